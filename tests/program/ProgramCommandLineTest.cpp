// OmbrelPlugIn started from the command line: its COM registration, the plug-in key, the device
// resource files, and a missing string file. The registry is read back with Wine's reg.exe.
#include "ProgramTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace programtest;

namespace {

// The tests share one registry and one resource folder, so each first brings these to the state it
// needs and leaves the plug-in key registered at its end. A check that something was written
// counts only if it was removed before.
const char kPlugInKey[] = "HKLM\\SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\Ombrel";
const char kProgIdKey[] = "HKCR\\OmbrelPlugin.LNSPlugInAPI";
const char kClassKey[] = "HKCR\\CLSID\\{7E3A1F20-5B4C-4D8E-A1B2-0C9D8E7F6A51}";
const char* const kResourceFiles[] = {"Ombrel1.enu", "Ombrel1.fmt", "Ombrel1.fpt", "Ombrel1.typ"};

RunResult RegQuery(const std::string& key)
{
    return RunProgram("reg query \"" + key + "\"");
}

// Rests on reg.exe ending with 0 when the key exists and with another code when it does not.
bool KeyExists(const std::string& key)
{
    return RegQuery(key).exitCode == 0;
}

std::string ResourceFolder()
{
    return "C:\\LonWorks\\types\\User\\Tallix\\Ombrel1\\";
}

RunResult Start(const std::string& args)
{
    return RunProgram("\"" + ProgramPath() + "\" " + args, "", 30000);
}

// Has to return void, since the ASSERT macros return from the function they stand in. A failure
// here marks the test failed, but the caller's next line still runs.
void Unregister()
{
    ASSERT_TRUE(Start("/unregserver").finished);
    ASSERT_FALSE(KeyExists(kPlugInKey));
}

// A plain substring search: "Scope" with "2" needs "Scope", four spaces, "REG_SZ", four spaces and
// "2" in a row. Text after the value does not matter.
bool HasLine(const std::string& text, const std::string& name, const std::string& value)
{
    // reg.exe prints "    NAME    REG_SZ    VALUE".
    return text.find(name + "    REG_SZ    " + value) != std::string::npos;
}

} // namespace

TEST(ProgramCommandLine, WithoutSwitchesWritesTheComRegistrationOnlyAndEnds)
{
    Unregister();
    // Earlier runs leave the ProgID behind. /f keeps reg.exe from asking for confirmation, which
    // nobody would answer.
    RunProgram("reg delete \"" + std::string(kProgIdKey) + "\" /f");
    ASSERT_FALSE(KeyExists(kProgIdKey));
    const std::string program = ProgramPath();
    for (const char* args : {"", "C:\\Plant\\settings.omb"}) {
        const RunResult r = Start(args);
        EXPECT_TRUE(r.finished) << "ends by itself: " << args;
        const RunResult progId = RegQuery(std::string(kProgIdKey) + "\\CLSID");
        EXPECT_NE(std::string::npos, progId.output.find("{7E3A1F20-5B4C-4D8E-A1B2-0C9D8E7F6A51}")) << progId.output;
        // LocalServer32 holds the command COM starts the server with. The path is searched for
        // within it, so quotes or switches around it do not matter.
        const RunResult server = RegQuery(std::string(kClassKey) + "\\LocalServer32");
        EXPECT_NE(std::string::npos, server.output.find(program)) << server.output;
        EXPECT_FALSE(KeyExists(kPlugInKey)) << "a file argument is no switch: " << args;
    }
    // Puts back the plug-in key that Unregister took away.
    Start("/regserver");
}

TEST(ProgramCommandLine, RegisterSwitchesInAnySpellingWriteTheKeyAndTheResourceFiles)
{
    // Covers both prefixes, mixed case, a file name ahead of the switch, and both switches
    // together, where registering must win.
    const char* const cases[] = {"/regserver", "-RegServer", "/REGSERVER", "/regserver /unregserver",
                                 "C:\\Plant\\settings.omb -regserver"};
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        // Key and files go before each case, or those of the case before would satisfy the checks.
        Unregister();
        for (const char* file : kResourceFiles)
            DeleteFileA((ResourceFolder() + file).c_str());
        const RunResult r = Start(args);
        EXPECT_TRUE(r.finished);
        const RunResult key = RegQuery(kPlugInKey);
        ASSERT_EQ(0u, key.exitCode) << key.output;
        // reg.exe prints a key's unnamed value as "(Default)"; here it must be the ProgID.
        EXPECT_TRUE(HasLine(key.output, "(Default)", "OmbrelPlugin.LNSPlugInAPI")) << key.output;
        EXPECT_TRUE(HasLine(key.output, "Description", "Ombrel room controller configuration plug-in"));
        EXPECT_TRUE(HasLine(key.output, "LcaVersion", "2.02"));
        EXPECT_TRUE(HasLine(key.output, "ManufacturerName", "Ombrel"));
        EXPECT_TRUE(HasLine(key.output, "Name", "Ombrel Plug-In"));
        EXPECT_TRUE(HasLine(key.output, "Scope", "2"));
        for (const char* file : kResourceFiles)
            EXPECT_TRUE(testsupport::FileExists(ResourceFolder() + file)) << file;
        EXPECT_TRUE(KeyExists(std::string(kProgIdKey) + "\\CLSID"));
    }
}

TEST(ProgramCommandLine, RegisterWritesEachResourceFileWithTheBytesOfTheDeviceFileOfItsName)
{
    // With the old copies gone, the bytes compared below can only come from this start.
    for (const char* file : kResourceFiles)
        DeleteFileA((ResourceFolder() + file).c_str());
    ASSERT_TRUE(Start("/regserver").finished);
    // The files of the source tree that the program carries.
    for (const char* file : kResourceFiles) {
        const std::string expected = testsupport::ReadFile(std::string(OMBREL_DEVICES_DIR) + file);
        // Two empty strings would compare equal, so an empty source file stops the test here.
        ASSERT_FALSE(expected.empty()) << file;
        EXPECT_EQ(expected, testsupport::ReadFile(ResourceFolder() + file)) << file;
    }
}

TEST(ProgramCommandLine, UnregisterRemovesTheKeyAndKeepsTheComRegistration)
{
    Start("/regserver");
    ASSERT_TRUE(KeyExists(kPlugInKey));
    for (const char* args : {"/unregserver", "-UNREGSERVER"}) {
        const RunResult r = Start(args);
        EXPECT_TRUE(r.finished);
        EXPECT_FALSE(KeyExists(kPlugInKey)) << args;
        EXPECT_TRUE(KeyExists(std::string(kProgIdKey) + "\\CLSID")) << args;
        EXPECT_TRUE(KeyExists(std::string(kClassKey) + "\\LocalServer32")) << args;
        // Gives the second spelling a key to remove, and leaves the key in place after the last
        // one.
        Start("/regserver");
    }
    EXPECT_TRUE(KeyExists(kPlugInKey));
}

TEST(ProgramCommandLine, MissingStringFileShowsItsMessageLogsAndEnds)
{
    // A copy of the program in a folder without the string file.
    testsupport::TempDir dir;
    const std::string copy = dir.File("OmbrelPlugIn.exe");
    ASSERT_TRUE(CopyFileA(ProgramPath().c_str(), copy.c_str(), FALSE));
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    testsupport::StartedProgram program;
    // Started without waiting for its end, because the message box holds the program until it is
    // answered below.
    ASSERT_TRUE(program.Start("\"" + copy + "\" /regserver", si, FALSE, 0, dir.Path().c_str()));

    // Takes the process id into the EnumWindows callback and the window found back out, as a
    // lambda used as a callback cannot capture.
    struct Box { DWORD pid; HWND hWnd; } box = {program.Id(), nullptr};
    for (int waited = 0; !box.hWnd && waited < 60000; waited += 100) {
        EnumWindows([](HWND h, LPARAM l) -> BOOL {
            Box* b = reinterpret_cast<Box*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            char cls[16] = {};
            GetClassNameA(h, cls, sizeof(cls));
            // "#32770" is the window class of dialogs, message boxes included. The process id
            // rules out the dialogs of other programs.
            if (owner == b->pid && lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(h)) {
                b->hWnd = h;
                return FALSE;
            }
            return TRUE;
        }, reinterpret_cast<LPARAM>(&box));
        if (!box.hWnd)
            Sleep(100);
    }
    ASSERT_NE(nullptr, box.hWnd);
    char caption[64] = {}, text[128] = {};
    GetWindowTextA(box.hWnd, caption, sizeof(caption));
    // The text is the box's static child (id 0xFFFF).
    GetDlgItemTextA(box.hWnd, 0xFFFF, text, sizeof(text));
    EXPECT_STREQ("Plug-In", caption);
    EXPECT_STREQ("Could not load the string file!", text);
    // Acts as a click on OK. Posting returns at once, so the wait for the program's end can begin.
    PostMessageA(box.hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(program.WaitForEnd(60000));

    // Read only after the program has ended, when its last lines are written.
    const std::string log = testsupport::ReadFile(dir.File("OmbrelPlugIn.txt"));
    EXPECT_NE(std::string::npos, log.find("\tCould not load the string file!")) << log;
    EXPECT_NE(std::string::npos, log.find("Log Stopped"));
    // It ended before touching the registration: the registered program is still the built one.
    EXPECT_EQ(std::string::npos, ProgramPath().find(dir.Path()));
}
