// Helpers of the room-controller document tests: raw values, the log, message boxes, and a
// document on the test network with its views.
#pragma once

#include "COmbrelPluginDoc.h"
#include "CLogFile.h"
#include "LnsTestSupport.h"

#include <atomic>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CConfiguration;
class CFanControlSettings;
class CHeatCoolGraph;
class COutsideTempInfluence;
class CSetpointCorrection;
class CSwitchDiffNightView;

namespace configtest {

// A byte array with the given lower bound, and the bytes of a raw value (empty when not an array).
_variant_t RawOf(std::initializer_list<BYTE> bytes, LONG lLowerBound = 1);
std::vector<BYTE> BytesOf(const VARIANT& raw);

// Closes every message box with the caption "Plug-In" of this process that appears while it lives,
// keeping their texts; boxes of other processes are left alone.
class MessageBoxWatcher
{
public:
    MessageBoxWatcher();
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    std::vector<std::string> Texts();

private:
    void Run();

    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_texts;
    std::thread m_thread;
};

// The process's log in a folder of its own, for the lifetime of the object.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    std::string Text() const;

private:
    testsupport::TempDir m_dir;
    std::unique_ptr<CLogFile> m_log;
};

// What an automation call gave its caller: the error code and description of a dispatch exception,
// code 0 when it succeeded.
struct DispatchError
{
    WORD wCode = 0;
    std::string description;
};
DispatchError PutText(CCmdTarget* pTarget, DISPID dispid, const char* pszValue);
DispatchError SendCommand(CCmdTarget* pTarget, long lCommand, short nObjectType, const std::string& path);

// Raw values of the room controllers FCU 11 (extended) and PELL 21 (the other kind) in the
// document's tests: a distinct value in every property, by type name.
extern const std::pair<const char*, const char*> kDistinctValues[25];

// The document on the open test network, with the eight views in the order the tab views create them.
class DocumentFixture : public lnstest::LnsFixture
{
public:
    DocumentFixture();
    // Without view objects: the test's own page windows join the document.
    explicit DocumentFixture(bool bWithViews);
    ~DocumentFixture();

    // Creates the object-server host and sets NetworkName "Test", as LNS does.
    void Open();
    // The menu command "Apply &Changes" sent to the document.
    void Apply();
    // Command 13 for an app device of the test network.
    DispatchError Configure(const char* subsystem, const char* device);
    // A property's bytes in the database file, in hex; and a change of them written into the file.
    std::string Stored(const char* device, const char* typeName);
    // Every property of the device's second block: type name to hex.
    std::map<std::string, std::string> StoredAll(const char* device);
    void Store(const char* device, const char* typeName, const std::string& hex);

    COmbrelPluginDoc* doc = nullptr;
    CHeatCoolGraph* heatCool = nullptr;
    CSwitchDiffNightView* switchDiff = nullptr;
    CSetpointCorrection* setpointCorrection = nullptr;
    COutsideTempInfluence* outsideTemp = nullptr;
    CFanControlSettings* fan = nullptr;
    CConfiguration* configuration = nullptr;

private:
    std::vector<CView*> m_views;
};

std::string PathOf(const char* network, const char* system, const char* subsystem, const char* device);

} // namespace configtest
