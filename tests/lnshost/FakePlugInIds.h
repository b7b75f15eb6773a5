// Class id, ProgID and menu command of the fake plug-in the lnshost tests drive.
#pragma once

#include <guiddef.h>

// {5B1F7C2E-8D4A-4E6B-9A3C-0F1E2D3C4B5A}
static const CLSID CLSID_FakePlugIn = {0x5b1f7c2e, 0x8d4a, 0x4e6b, {0x9a, 0x3c, 0x0f, 0x1e, 0x2d, 0x3c, 0x4b, 0x5a}};
#define FAKE_PLUGIN_CLSID "{5B1F7C2E-8D4A-4E6B-9A3C-0F1E2D3C4B5A}"
#define FAKE_PLUGIN_PROGID "LnsHostTest.FakePlugIn"
// The class the command-line tests register, served by the same program with its start marked.
#define FAKE_PLUGIN_MARKED_CLSID "{5B1F7C2E-8D4A-4E6B-9A3C-0F1E2D3C4B5B}"
#define FAKE_PLUGIN_MARKED_PROGID "LnsHostTest.MarkedFakePlugIn"
const unsigned kApplyMenuId = 32816;
