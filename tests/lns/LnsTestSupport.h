// Helpers of the object-server tests: a network database in a folder of its own, the registered
// object server opened as a plug-in opens it, and COM error descriptions.
#pragma once

#include "LcaObjectServer.h"
#include "NetworkModel.h"
#include "TestSupport.h"

#include <wrl/client.h>

#include <string>
#include <vector>

namespace lnstest {

using Microsoft::WRL::ComPtr;

// The network every test starts from (network "Test", system "TestSys"):
//   Floor 1: FCU 11, FCU 12 (Ombrel1); Floor 1 / Zone A: FCU 13 (Ombrel1)
//   Floor 2: PELL 21 (PELL8), PELL 22 (PELL7), FCU 12 again
//   no subsystem: Loose (Ombrel1)
extern const char* const kTestNetwork;

// A VARIANT cleared when it goes; passes by value as a VARIANT argument.
class Var
{
public:
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    Var(Var&& o) noexcept : v(o.v) { VariantInit(&o.v); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
    operator VARIANT() const { return v; }
    VARIANT* operator&() { return &v; }

    VARIANT v;
};

std::string DeviceFolder();                 // the device files next to the test program
std::string Hex(const VARIANT& raw);        // "08FC..." of a byte array
Var MakeRaw(const std::string& hex, LONG lowerBound = 0);
Var MakeText(const char* text);
Var MakeIndex(long index);
std::string RawHex(LcaConfigProperty* property);   // its raw value as hex
std::string LastError();                    // description of the last COM error on this thread
std::string Text(BSTR text);                // takes ownership

// A database folder (LNS_DATABASE_DIR) holding the test network; COM initialised on this thread.
class LnsFixture
{
public:
    LnsFixture();
    ~LnsFixture();

    const std::string& Folder() const { return m_dir.Path(); }
    std::string DatabaseFile() const { return m_dir.File("Test.db"); }
    lnsdb::Network ReadDatabase() const;    // the database as committed, read afresh
    std::string Snapshot() const;           // the same, as JSON text

    // The open sequence of a plug-in: server, network "Test", system 1 (with LON1), "All".
    void OpenAll();
    ComPtr<LcaAppDevice> Device(const char* name);
    ComPtr<LcaConfigProperty> Property(const char* device, const char* typeName);
    ComPtr<LcaNetworkVariable> Variable(const char* device, const char* name);

    ComPtr<LcaObjectServer> server;
    ComPtr<LcaNetwork> network;
    ComPtr<LcaSystem> system;
    ComPtr<LcaSubsystems> subsystems;
    ComPtr<LcaSubsystem> all;

private:
    testsupport::TempDir m_dir;
};

std::string ThisProgram();                  // the test program's file

// A process of a program, started suspended: it runs (does nothing) until it is ended.
class SuspendedProcess
{
public:
    explicit SuspendedProcess(const std::string& program);

    // "<process id>-<process start time>", as the object server stamps the files of a process.
    const std::string& Stamp() const { return m_stamp; }
    DWORD Id() const { return m_program.Id(); }
    void End() { m_program.End(); }

private:
    testsupport::StartedProgram m_program;
    std::string m_stamp;
};

// The stamp of a process that has ended.
std::string EndedProcessStamp();

// The names of the files in a folder that match a pattern ("calls*"), sorted.
std::vector<std::string> FileNames(const std::string& folder, const char* pattern);

// Runs a program to its end and gives its exit code and output.
int RunProgram(const std::string& commandLine, std::string& output, DWORD timeoutMs = 30000);
std::string PeerProgram();                  // lns_peer.exe next to the test program

// Runs SQL on a network database file, as another program would.
void EditDatabase(const std::string& path, const char* sql);

// Opens network NAME as a plug-in does, with a server of its own: the status of the step that
// failed (S_OK when none did) and its description.
struct OpenOutcome
{
    HRESULT status = S_OK;
    std::string description;
};
OpenOutcome OpenNetwork(const std::string& name);

} // namespace lnstest
