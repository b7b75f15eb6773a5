// lnshost: the LNS host stand-in. Creates, lists and dumps network databases, injects faults, reads
// call counters, and drives a plug-in out of process as an LNS host does.
#include "Arguments.h"
#include "Display.h"
#include "MessageBoxAnswerer.h"
#include "NetworkCommands.h"
#include "PluginDriver.h"
#include "PluginProcess.h"
#include "WholeNumber.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage:\n"
    "  lnshost help | --help | -h\n"
    "  lnshost network create FILE.json [--force]\n"
    "  lnshost network dump NAME [SUBSYSTEM/DEVICE]\n"
    "  lnshost network list\n"
    "  lnshost fault add CALL OBJECT HRESULT DESCRIPTION [--always] | fault clear | fault list\n"
    "  lnshost counters [--reset]\n"
    "  lnshost plugin PROGID --network NAME [--interface NIF] [--remote] [--send CMD TYPE PATH]...\n"
    "                 [--get PROP]... [--set PROP VALUE]... [--visible] [--menu ID] [--answer-boxes] [--wait-close]\n";

// The usage alone, as asked for (exit code 0); after a refused command line the caller exits with 2.
int Usage()
{
    std::printf("%s", kUsage);
    return 0;
}

// One step of a plug-in's run, its arguments checked.
using Action = std::function<void(lnshost::PluginDriver&, const lnshost::PluginProcess&)>;

// What ReadPluginOptions gathers and PluginCommand carries out. The actions run in command-line
// order; the other options take effect at fixed points of the run, wherever they were written.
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

// The command is 32-bit and the object type 16-bit; each travels as the same bits in the signed
// VARIANT type the call takes.
Action SendAction(lnshost::Arguments& a)
{
    // The three reads consume arguments, so their order is the order on the command line. Casting
    // keeps the bits: 4294967295 travels as the long -1 and 65535 as the short -1.
    long long command = a.Number("--send", "command", 0, 0xFFFFFFFF);
    long long objectType = a.Number("--send", "object type", 0, 0xFFFF);
    std::string path = a.Value("--send", "path");
    // Captures by copy, because the action runs long after this function has returned.
    return [=](lnshost::PluginDriver& driver, const lnshost::PluginProcess&) {
        driver.SendCommand(static_cast<long>(command), static_cast<short>(objectType), path);
    };
}

Action MenuAction(lnshost::Arguments& a)
{
    WORD id = static_cast<WORD>(a.Number("--menu", "id", 0, 0xFFFF));
    return [=](lnshost::PluginDriver&, const lnshost::PluginProcess& process) {
        // Looked up when the action runs, not while parsing: the process does not exist earlier,
        // and a preceding action may have made the window visible.
        HWND window = process.MainWindow();
        if (!window)
            throw lnshost::DispatchError("error: the plug-in has no main window");
        DWORD_PTR result = 0;
        // A high word of 0 marks the command as coming from a menu. The call waits for the plug-in
        // to handle it, for at most 60 seconds, before the next action starts.
        SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_NORMAL, 60000, &result);
    };
}

// A value written as a whole number goes as VT_I4 and must fit it.
Action SetAction(lnshost::Arguments& a)
{
    std::string property = a.Value("--set", "property");
    std::string value = a.Value("--set", "value");
    // Without this check ValueOf would quietly send 2147483648 as text, since it does not fit
    // VT_I4. Checking here refuses it before any plug-in is started.
    if (lnsdb::IsWholeNumber(value))
        lnshost::Arguments::NumberOf(value, "--set", "value", INT32_MIN, INT32_MAX);
    return [=](lnshost::PluginDriver& driver, const lnshost::PluginProcess&) {
        // The VARIANT is built inside the action because Put clears the one it is given.
        driver.Put(property, lnshost::PluginDriver::ValueOf(value));
    };
}

Action GetAction(lnshost::Arguments& a)
{
    std::string property = a.Value("--get", "property");
    return [=](lnshost::PluginDriver& driver, const lnshost::PluginProcess&) {
        std::printf("%s=%s\n", property.c_str(), driver.Get(property).c_str());
        // Flushed so that a program reading the output through a pipe gets the value before later
        // steps, which may wait for a long time.
        std::fflush(stdout);
    };
}

// Options may come in any order after the ProgID. Repeating --network or --interface replaces the
// earlier value, while --get, --set, --send, --menu and --visible each append another action.
PluginOptions ReadPluginOptions(lnshost::Arguments& a)
{
    PluginOptions o;
    o.progId = a.Value("plugin", "ProgID");
    while (!a.AtEnd()) {
        std::string option = a.Take();
        if (option == "--network") {
            o.network = a.Value(option, "network name");
        } else if (option == "--interface") {
            o.networkInterface = a.Value(option, "interface name");
        } else if (option == "--remote") {
            o.remote = true;
        } else if (option == "--answer-boxes") {
            o.answerBoxes = true;
        } else if (option == "--wait-close") {
            o.waitClose = true;
        } else if (option == "--visible") {
            // An action rather than a flag like --remote, so its place among the other actions
            // counts: "--get A --visible" reads A before the window is shown.
            o.actions.push_back([](lnshost::PluginDriver& driver, const lnshost::PluginProcess&) {
                driver.Put("Visible", lnshost::PluginDriver::ValueOf("true"));
            });
        } else if (option == "--get") {
            o.actions.push_back(GetAction(a));
        } else if (option == "--set") {
            o.actions.push_back(SetAction(a));
        } else if (option == "--send") {
            o.actions.push_back(SendAction(a));
        } else if (option == "--menu") {
            o.actions.push_back(MenuAction(a));
        } else {
            throw lnshost::Arguments::Unexpected("plugin", option);
        }
    }
    // Can only be decided after the loop, as --network may be the last option.
    if (o.network.empty())
        throw lnshost::ArgumentError("--network: a network name is required");
    return o;
}

// A plug-in that ends by itself ends with exit code 0; any other code means it was ended from
// outside or crashed: said in a line, and exit code 3.
int ReportEnd(DWORD exitCode)
{
    if (exitCode == 0)
        return 0;
    // Large codes are usually system status values, which are recognised in hexadecimal: an access
    // violation prints as 0xC0000005, whereas a code of 1 prints as 1.
    if (exitCode > 0xFFFF)
        std::printf("plugin process ended with exit code 0x%08lX\n", static_cast<unsigned long>(exitCode));
    else
        std::printf("plugin process ended with exit code %lu\n", static_cast<unsigned long>(exitCode));
    std::fflush(stdout);
    return 3;
}

// Runs one plug-in session from creation to release. Returns 0 on success, 1 without a display or
// after a DispatchError, and with --wait-close the result of ReportEnd.
int PluginCommand(const PluginOptions& o)
{
    // Declared outside the try block so that it outlives the driver, including when an exception
    // unwinds the block.
    std::unique_ptr<lnshost::MessageBoxAnswerer> answerer;
    int code = 0;
    // Checked before anything is created, so no plug-in process is left behind on this path.
    if (!lnshost::DisplayAvailable()) {
        std::printf("error: no display is available for the plug-in's windows\n");
        return 1;
    }
    try {
        lnshost::PluginDriver driver(o.progId);
        // Must stand between the driver, which supplies the class ID, and Create: the processes
        // already running have to be noted before the new one appears.
        lnshost::PluginProcess process(driver.ClassId());
        driver.Create();
        process.Find();
        // Needs the process ID from Find, and starts before the first property is put so that it
        // covers all the calls that follow.
        if (o.answerBoxes)
            answerer = std::make_unique<lnshost::MessageBoxAnswerer>(process.Id());
        // The interface and the remote setting go first and the network name last, whatever the
        // order of the options, so the object has both when it receives the name.
        if (!o.networkInterface.empty())
            driver.Put("NetworkInterfaceName", lnshost::PluginDriver::ValueOf(o.networkInterface));
        if (o.remote)
            driver.Put("Remote", lnshost::PluginDriver::ValueOf("true"));
        driver.Put("NetworkName", lnshost::PluginDriver::ValueOf(o.network));
        for (const Action& action : o.actions)
            action(driver, process);
        // The reference has to be given up before the wait. A server normally stays alive while a
        // client holds its object, and WaitForExit has no time limit.
        driver.Release();
        if (o.waitClose)
            code = ReportEnd(process.WaitForExit());
    } catch (const lnshost::DispatchError& e) {
        std::printf("%s\n", e.what());
        code = 1;
    }
    // The driver is already destroyed here, and the object released with it, on the normal path
    // and after an exception alike.
    answerer.reset();
    return code;
}

// Reads four positional arguments in the order of the usage text, then the optional flag.
lnsdb::Fault ReadFault(lnshost::Arguments& a)
{
    lnsdb::Fault fault;
    fault.call = a.Value("fault add", "call");
    fault.object = a.Value("fault add", "object");
    // Read as an unsigned 32-bit number, because failure codes have the top bit set: 2147500037
    // (0x80004005) becomes the negative HRESULT -2147467259.
    fault.status = static_cast<HRESULT>(static_cast<unsigned long>(a.Number("fault add", "status", 0, 0xFFFFFFFF)));
    fault.description = a.Value("fault add", "description");
    // A fault applies once unless --always is given.
    fault.once = !a.TakeFlag("--always");
    return fault;
}

// The command a command line (not empty) names, its arguments checked whole: nothing has run yet.
std::function<int()> ReadCommand(lnshost::Arguments& a)
{
    const std::string what = a.Take();
    std::function<int()> command;
    if (what == "help" || what == "--help" || what == "-h") {
        a.End(what);
        command = Usage;
    } else if (what == "network" || what == "fault") {
        const std::string sub = a.Value(what, "subcommand");
        // Serves both to select the command and to name it in the messages about its arguments.
        const std::string where = what + " " + sub;
        if (where == "network create") {
            std::string file = a.Value(where, "description file");
            bool force = a.TakeFlag("--force");
            // Each command copies its arguments into the closure, since the locals are gone when
            // main calls it.
            command = [=] { return lnshost::CreateNetworkCommand(file, force); };
        } else if (where == "network dump") {
            std::string name = a.Value(where, "network name");
            std::string device = a.OptionalValue().value_or("");
            command = [=] { return lnshost::DumpNetworkCommand(name, device); };
        } else if (where == "network list") {
            command = [] { return lnshost::ListNetworksCommand(); };
        } else if (where == "fault add") {
            lnsdb::Fault fault = ReadFault(a);
            command = [=] { return lnshost::AddFaultCommand(fault); };
        } else if (where == "fault clear") {
            command = [] { return lnshost::ClearFaultsCommand(); };
        } else if (where == "fault list") {
            command = [] { return lnshost::ListFaultsCommand(); };
        } else {
            throw lnshost::ArgumentError(what + ": unknown subcommand \"" + sub + "\"");
        }
        // Shared by all the network and fault subcommands: each branch takes just its own
        // arguments, and anything left over is refused here before the command is handed back.
        a.End(where);
    } else if (what == "counters") {
        bool reset = a.TakeFlag("--reset");
        a.End(what);
        command = [=] { return lnshost::CountersCommand(reset); };
    } else if (what == "plugin") {
        PluginOptions options = ReadPluginOptions(a);
        // Reading the options has checked them, but the plug-in starts only when the returned
        // function is called.
        command = [=] { return PluginCommand(options); };
    } else {
        throw lnshost::ArgumentError("lnshost: unknown command \"" + what + "\"");
    }
    return command;
}

} // namespace

// A command line that is refused prints "error: ARGUMENT: what is wrong" and the usage, exits with 2,
// and runs nothing.
int main(int argc, char** argv)
{
    // ReadCommand takes the first argument without testing for one, so an empty command line is
    // dealt with here.
    if (argc < 2) {
        Usage();
        return 2;
    }
    // Declared outside the try block so that the command runs after it: only errors in the
    // arguments lead to the usage text and exit code 2.
    std::function<int()> command;
    try {
        lnshost::Arguments args(std::vector<std::string>(argv + 1, argv + argc));
        command = ReadCommand(args);
    } catch (const lnshost::ArgumentError& e) {
        std::printf("error: %s\n", e.what());
        Usage();
        return 2;
    }
    // Initialises COM on the thread that runs the command. The plug-in driver is a local of
    // PluginCommand, so its object is released before CoUninitialize.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = command();
    CoUninitialize();
    return code;
}
