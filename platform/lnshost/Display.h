// Whether this session has a display that windows can be made on. A plug-in shows its windows, so a
// session without one (no X display under Wine, for example over ssh) cannot run it.
#pragma once

namespace lnshost {

bool DisplayAvailable();

} // namespace lnshost
