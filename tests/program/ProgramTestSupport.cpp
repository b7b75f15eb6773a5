/*
 * Runs command lines through testsupport::RunProgram and turns what they print into maps, JSON and
 * lines that tests can compare. NetworkFixture ties these together: it points two environment
 * variables into its temporary folder, then has lnshost.exe build the network there. Its queries
 * each start lnshost.exe again, so they read what is stored rather than state kept in the test.
 */
#include "ProgramTestSupport.h"

#include "PlugInWindow.h"


namespace programtest {

namespace {

// The raw string keeps both backslashes of each pair, which JSON then reads as one. Dump and
// DevicePath spell out "Plant", "PlantSys" or "Floor 1" themselves, so renaming them here means
// changing those too.
const char kNetwork[] = R"({
  "network": "Plant", "system": "PlantSys", "importDirectory": "C:\\LonWorks\\import",
  "subsystems": [{"name": "Floor 1", "devices": [{"name": "FCU 11", "interface": "Ombrel1"},
                                                 {"name": "FCU 12", "interface": "Ombrel1"}]}]
})";

std::string Quote(const std::string& arg)
{
    return "\"" + arg + "\"";
}

} // namespace

RunResult RunProgram(const std::string& commandLine, const std::string& folder, DWORD timeoutMs)
{
    RunResult result;
    result.exitCode = testsupport::RunProgram(commandLine, &result.output, timeoutMs, folder);
    // Both a failed start and a time-out come back as -1.
    result.finished = result.exitCode != DWORD(-1);
    return result;
}

std::string ProgramPath()
{
    HKEY hKey = nullptr;
    char path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{7E3A1F20-5B4C-4D8E-A1B2-0C9D8E7F6A51}\\LocalServer32", 0, KEY_READ,
                      &hKey) == ERROR_SUCCESS) {
        RegQueryValueExA(hKey, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
        RegCloseKey(hKey);
    }
    return path;
}

std::string ProgramLog()
{
    std::string path = ProgramPath();
    // Replaces the last four characters: a path ending in "PlugIn.exe" becomes one ending in
    // "PlugIn.txt".
    return path.substr(0, path.size() - 4) + ".txt";
}

RunResult Lnshost(const std::vector<std::string>& args, DWORD timeoutMs, const std::string& folder)
{
    std::string line = Quote(testsupport::ModuleDir() + "lnshost.exe");
    for (const std::string& arg : args)
        line += " " + Quote(arg);
    return RunProgram(line, folder, timeoutMs);
}

std::map<std::string, std::string> Values(const std::string& output)
{
    std::map<std::string, std::string> values;
    for (const auto& reading : testsupport::PropertyReadings(output))
        values[reading.first] = reading.second;
    return values;
}

std::string DevicePath(const std::string& subsystem, const std::string& device)
{
    return "LcaNetwork:Plant//LcaSystem:PlantSys//LcaSubsystem:" + subsystem + "//LcaAppDevice:" + device;
}

NetworkFixture::NetworkFixture()
    : m_database("LNS_DATABASE_DIR", dir.Path()), m_report("AFX_EXIT_REPORT", dir.File("exit-report.txt"))
{
    const std::string description = dir.File("plant.json");
    testsupport::WriteFile(description, kNetwork);
    // Must follow the member initializers: the child inherits this process's environment, so
    // LNS_DATABASE_DIR has to be set before lnshost.exe starts.
    Lnshost({"network", "create", description, "--force"});
}

NetworkFixture::~NetworkFixture()
{
    // The body runs before the members are destroyed, so plug-in processes get up to ten seconds
    // to end while their folder and exit report path still exist.
    WaitForNoPlugIn(10000);
}

nlohmann::json NetworkFixture::Dump(const std::string& device) const
{
    const RunResult r = Lnshost({"network", "dump", "Plant", "Floor 1/" + device});
    // With exceptions turned off, output that is not JSON gives a discarded value, which RawValues
    // checks for.
    return nlohmann::json::parse(r.output, nullptr, false);
}

std::map<std::string, std::string> NetworkFixture::RawValues(const std::string& device) const
{
    std::map<std::string, std::string> values;
    const nlohmann::json dump = Dump(device);
    if (dump.is_discarded())
        return values;
    for (const auto& block : dump["blocks"])
        for (const auto& property : block["properties"])
            values[property["type"].get<std::string>()] = property["raw"].get<std::string>();
    return values;
}

std::map<std::string, long> NetworkFixture::Counters() const
{
    std::map<std::string, long> counts;
    for (const auto& entry : Values(Lnshost({"counters"}).output))
        counts[entry.first] = std::stol(entry.second);
    return counts;
}

void NetworkFixture::ResetCounters() const
{
    Lnshost({"counters", "--reset"});
}

std::vector<std::string> NetworkFixture::ExitReports() const
{
    return testsupport::SplitCrLf(testsupport::ReadFile(dir.File("exit-report.txt")));
}

bool WaitForNoPlugIn(DWORD timeoutMs)
{
    // Looks before it checks the time, so a time-out of 0 still looks once; 250 looks at 0, 100,
    // 200 and 300 ms.
    for (DWORD waited = 0;; waited += 100) {
        if (plugwin::ProcessesNamed("OmbrelPlugIn.exe").empty())
            return true;
        if (waited >= timeoutMs)
            return false;
        Sleep(100);
    }
}

} // namespace programtest
