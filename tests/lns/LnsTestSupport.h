// Helpers of the object-server tests: a network database in a folder of its own, the registered
// object server opened as a plug-in opens it, and COM error descriptions.
#pragma once

#include "LcaObjectServer.h"
#include "NetworkModel.h"
#include "TestSupport.h"

#include <wrl/client.h>

#include <string>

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

// Runs a program to its end and gives its exit code and output.
int RunProgram(const std::string& commandLine, std::string& output, DWORD timeoutMs = 30000);
std::string PeerProgram();                  // lns_peer.exe next to the test program

} // namespace lnstest
