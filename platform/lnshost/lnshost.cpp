// lnshost: the LNS host stand-in. Creates, lists and dumps network databases, injects faults, reads
// call counters, and drives a plug-in out of process as an LNS host does.
#include "MessageBoxAnswerer.h"
#include "NetworkCommands.h"
#include "PluginDriver.h"
#include "PluginProcess.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage:\n"
    "  lnshost network create FILE.json [--force]\n"
    "  lnshost network dump NAME [SUBSYSTEM/DEVICE]\n"
    "  lnshost network list\n"
    "  lnshost fault add CALL OBJECT HRESULT DESCRIPTION [--always] | fault clear | fault list\n"
    "  lnshost counters [--reset]\n"
    "  lnshost plugin PROGID --network NAME [--interface NIF] [--remote] [--send CMD TYPE PATH]...\n"
    "                 [--get PROP]... [--set PROP VALUE]... [--visible] [--menu ID] [--answer-boxes] [--wait-close]\n";

int Usage()
{
    std::printf("%s", kUsage);
    return 2;
}

struct Action
{
    std::string kind;                 // "send", "get", "set", "menu", "visible"
    std::vector<std::string> args;
};

struct PluginOptions
{
    std::string progId;
    std::string network;
    std::string networkInterface;
    bool remote = false;
    bool answerBoxes = false;
    bool waitClose = false;
    std::vector<Action> actions;
};

bool ParsePluginOptions(const std::vector<std::string>& a, PluginOptions& o)
{
    if (a.size() < 3)
        return false;
    o.progId = a[2];
    for (std::size_t i = 3; i < a.size(); ++i) {
        std::size_t left = a.size() - i - 1;
        if (a[i] == "--network" && left >= 1) o.network = a[++i];
        else if (a[i] == "--interface" && left >= 1) o.networkInterface = a[++i];
        else if (a[i] == "--remote") o.remote = true;
        else if (a[i] == "--answer-boxes") o.answerBoxes = true;
        else if (a[i] == "--wait-close") o.waitClose = true;
        else if (a[i] == "--visible") o.actions.push_back({"visible", {}});
        else if (a[i] == "--get" && left >= 1) { o.actions.push_back({"get", {a[i + 1]}}); i += 1; }
        else if (a[i] == "--menu" && left >= 1) { o.actions.push_back({"menu", {a[i + 1]}}); i += 1; }
        else if (a[i] == "--set" && left >= 2) { o.actions.push_back({"set", {a[i + 1], a[i + 2]}}); i += 2; }
        else if (a[i] == "--send" && left >= 3) { o.actions.push_back({"send", {a[i + 1], a[i + 2], a[i + 3]}}); i += 3; }
        else return false;
    }
    return !o.network.empty();
}

void RunAction(const Action& action, lnshost::PluginDriver& driver, const lnshost::PluginProcess& process)
{
    if (action.kind == "send") {
        driver.SendCommand(std::atol(action.args[0].c_str()), static_cast<short>(std::atoi(action.args[1].c_str())), action.args[2]);
    } else if (action.kind == "get") {
        std::printf("%s=%s\n", action.args[0].c_str(), driver.Get(action.args[0]).c_str());
        std::fflush(stdout);
    } else if (action.kind == "set") {
        driver.Put(action.args[0], lnshost::PluginDriver::ValueOf(action.args[1]));
    } else if (action.kind == "visible") {
        driver.Put("Visible", lnshost::PluginDriver::ValueOf("true"));
    } else if (action.kind == "menu") {
        HWND window = process.MainWindow();
        if (!window)
            throw lnshost::DispatchError("error: the plug-in has no main window");
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(std::atoi(action.args[0].c_str()), 0), 0, SMTO_NORMAL, 60000, &result);
    }
}

// A plug-in that ends by itself ends with exit code 0; any other code means it was ended from
// outside or crashed: said in a line, and exit code 3.
int ReportEnd(DWORD exitCode)
{
    if (exitCode == 0)
        return 0;
    if (exitCode > 0xFFFF)
        std::printf("plugin process ended with exit code 0x%08lX\n", static_cast<unsigned long>(exitCode));
    else
        std::printf("plugin process ended with exit code %lu\n", static_cast<unsigned long>(exitCode));
    std::fflush(stdout);
    return 3;
}

int PluginCommand(const PluginOptions& o)
{
    std::unique_ptr<lnshost::MessageBoxAnswerer> answerer;
    int code = 0;
    try {
        lnshost::PluginDriver driver(o.progId);
        lnshost::PluginProcess process(driver.ClassId());
        driver.Create();
        process.Find();
        if (o.answerBoxes)
            answerer = std::make_unique<lnshost::MessageBoxAnswerer>(process.Id());
        if (!o.networkInterface.empty())
            driver.Put("NetworkInterfaceName", lnshost::PluginDriver::ValueOf(o.networkInterface));
        if (o.remote)
            driver.Put("Remote", lnshost::PluginDriver::ValueOf("true"));
        driver.Put("NetworkName", lnshost::PluginDriver::ValueOf(o.network));
        for (const Action& action : o.actions)
            RunAction(action, driver, process);
        driver.Release();
        if (o.waitClose)
            code = ReportEnd(process.WaitForExit());
    } catch (const lnshost::DispatchError& e) {
        std::printf("%s\n", e.what());
        code = 1;
    }
    answerer.reset();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> a(argv, argv + argc);
    if (a.size() < 2)
        return Usage();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = 2;
    const std::string& what = a[1];
    std::string sub = a.size() > 2 ? a[2] : "";
    if (what == "network" && sub == "create" && (a.size() == 4 || (a.size() == 5 && a[4] == "--force")))
        code = lnshost::CreateNetworkCommand(a[3], a.size() == 5);
    else if (what == "network" && sub == "dump" && (a.size() == 4 || a.size() == 5))
        code = lnshost::DumpNetworkCommand(a[3], a.size() == 5 ? a[4] : "");
    else if (what == "network" && sub == "list" && a.size() == 3)
        code = lnshost::ListNetworksCommand();
    else if (what == "fault")
        code = lnshost::FaultCommand(std::vector<std::string>(a.begin() + 2, a.end()));
    else if (what == "counters" && (a.size() == 2 || (a.size() == 3 && a[2] == "--reset")))
        code = lnshost::CountersCommand(a.size() == 3);
    else if (what == "plugin") {
        PluginOptions options;
        code = ParsePluginOptions(a, options) ? PluginCommand(options) : Usage();
    } else
        code = Usage();
    CoUninitialize();
    return code;
}
