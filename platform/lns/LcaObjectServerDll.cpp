// The object server DLL's module entry, what its entry points serve (the object server's class and its
// self-registration) and the exported counters.
#include "CallCounters.h"
#include "CLcaObjectServer.h"

#include "CClassFactory.h"
#include "InprocServer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

comserver::CClassFactory<lnscom::CLcaObjectServer> g_factory;

} // namespace

const comserver::InprocServer& comserver::ThisServer()
{
    static const InprocServer server = {CLSID_ObjectServer, g_factory,
                                        {"{104B7F00-06EE-11CF-9AE0-0020AFD34749}", "LNS object server",
                                         "LcaObjectServer.ObjectServer", false, nullptr},
                                        LIBID_LcaObjectServerLib};
    return server;
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        comserver::ThisModule().SetHandle(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// Calls of one member ("LcaConfigProperty::get_RawValue") in this process.
long WINAPI LnsCallCount(const char* call)
{
    return call ? lnsdb::CallCount(call) : 0;
}

// All counts as "call=count" lines; returns the length needed (with the terminating zero).
int WINAPI LnsCallCounts(char* buffer, int size)
{
    std::string text;
    for (const auto& [call, count] : lnsdb::CallCounts())
        text += call + "=" + std::to_string(count) + "\n";
    if (buffer && size > 0) {
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size() + 1);
}

void WINAPI LnsResetCallCounts()
{
    lnsdb::ResetCallCounts();
}

// Object-server objects alive in this process.
long WINAPI LnsLiveObjects()
{
    return lnsdb::LiveObjects();
}

} // extern "C"
