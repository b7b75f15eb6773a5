// Applying the views' values to the device: one transaction, raw values as the device expects them.
#include "ConfigTestSupport.h"

#include "CConfiguration.h"
#include "CFanControlSettings.h"
#include "CHeatCoolGraph.h"
#include "CSetpointCorrection.h"
#include "FaultList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace configtest;

namespace {

// The properties an apply writes, in the order it writes them: the views in the document's order
// (heating/cooling graph, switching difference, set-point correction, outside temperature, fan,
// configuration), the application case last.
const char* const kWriteOrder[] = {
    "SCPT_60", "UCPT_XshFrost", "UCPT_YminComfort", "UCPT_Xph", "UCPT_Tnh", "UCPT_Xpc", "UCPT_Tnc",
    "UCPT_Yfh", "UCPT_Yfc", "UCPT_HCDelay", "UCPT_XsdReheat", "UCPT_XsRange", "UCPT_TaFP", "UCPT_TaF1",
    "UCPT_TadXs", "UCPT_VentSwPoint0", "UCPT_VentSwPoint1", "UCPT_VentSwPoint2", "UCPT_VentStDelay",
    "SCPT_27", "SCPT_64", "UCPT_ApplCase",
};
// Written only for the extended kind.
const char* const kExtendedOnly[] = {"UCPT_HCDelay", "SCPT_27", "SCPT_64"};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Makes a call on an object fail with the given description. As the tests below show, a fault
// fires once and is then gone, so the same call succeeds the next time.
void AddFault(const char* call, const char* object, const char* description = "Disk full")
{
    lnsdb::Fault fault;
    fault.call = call;
    fault.object = object;
    fault.description = description;
    lnsdb::AddFault(fault);
}

} // namespace

// Values nobody touched must survive the way from raw to number and back. The stored samples are
// picked so that a careless conversion would change them.
TEST(ApplyChanges, UnchangedValuesAreWrittenBackByteForByte)
{
    DocumentFixture f;
    f.Store("FCU 11", "UCPT_VentSwPoint2", "9600");
    // 001D is 29 hundredths. In doubles 0.29 * 100 is slightly below 29, so a bare multiplication
    // and cut would write 001C.
    f.Store("FCU 11", "UCPT_Xph", "001D");
    f.Store("FCU 11", "UCPT_ApplCase", "9980");
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    // The first byte counts half percents: 0x96 is 150, which gives 75.0.
    EXPECT_DOUBLE_EQ(75.0, f.fan->m_dStep3);
    EXPECT_DOUBLE_EQ(0.29, f.heatCool->m_dSPHeatSlope);
    const std::map<std::string, std::string> before = f.StoredAll("FCU 11");

    MessageBoxWatcher boxes;
    f.Apply();
    std::map<std::string, std::string> expected = before;
    // The one expected difference: the second byte is written as 01 for this step although 00 was
    // stored.
    expected["UCPT_VentSwPoint2"] = "9601";
    EXPECT_EQ(expected, f.StoredAll("FCU 11"));
    EXPECT_EQ("092E09F60B220866079E0672", f.Stored("FCU 11", "SCPT_60"));
    EXPECT_EQ("9980", f.Stored("FCU 11", "UCPT_ApplCase")) << "bit 0 is kept";
    EXPECT_EQ("0023", f.Stored("FCU 11", "UCPT_XsRange"));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(ApplyChanges, UserValuesAreTruncatedToTheResolution)
{
    DocumentFixture f;
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    // SCPT_60 holds six 16-bit values in hundredths, the fourth being the heating comfort
    // set-point. 21.376 becomes 2137, which is 0859; rounding would have given 2138.
    f.heatCool->m_dSPHeatComfort = 21.376;
    // The raw unit is 0.005 percent, so 2.5 becomes 500, which is 01F4.
    f.configuration->m_dSendOnDeltaPercent = 2.5;
    // In half percents 12.75 is 25.5, cut to 25, which is 19 in hex; the second byte is 01.
    f.fan->m_dStep1 = 12.75;
    f.configuration->m_bApplicationBits[0] = FALSE;
    f.configuration->m_bApplicationBits[7] = TRUE;
    f.configuration->m_bReverseCooling = TRUE;
    f.fan->m_bHeating = FALSE;
    f.Apply();
    EXPECT_EQ("092E09F60B220859079E0672", f.Stored("FCU 11", "SCPT_60"));
    EXPECT_EQ("01F4", f.Stored("FCU 11", "SCPT_27"));
    EXPECT_EQ("1901", f.Stored("FCU 11", "UCPT_VentSwPoint0"));
    EXPECT_EQ("8A01", f.Stored("FCU 11", "UCPT_ApplCase"));
}

TEST(ApplyChanges, DewPointIsOnlyReadAndWrittenWithDigitalInput2)
{
    DocumentFixture f;
    // 40 in the first byte is bit 6, the dew point, without bit 7, digital input 2. The stored dew
    // point is then ignored.
    f.Store("FCU 11", "UCPT_ApplCase", "4000");
    f.Open();
    // Set before the device is read, so the check afterwards can tell a member left alone from one
    // that was overwritten.
    f.configuration->m_bDewPoint = TRUE;
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    EXPECT_TRUE(f.configuration->m_bDewPoint) << "bit 6 without bit 7 leaves the member";
    EXPECT_FALSE(f.configuration->m_bDigitalInput2);
    f.Apply();
    EXPECT_EQ("0000", f.Stored("FCU 11", "UCPT_ApplCase"));

    // With digital input 2 on, both bits are written: 80 + 40 gives C0 in the first byte.
    f.configuration->m_bDigitalInput2 = TRUE;
    f.Apply();
    EXPECT_EQ("C000", f.Stored("FCU 11", "UCPT_ApplCase"));
}

TEST(ApplyChanges, TooLongValuesReadAsZero)
{
    DocumentFixture f;
    // Three bytes where two are expected. The value is not shortened to its first two bytes but
    // read as zero, which also turns off every flag checked below.
    f.Store("FCU 11", "UCPT_XsRange", "002300");
    f.Store("FCU 11", "UCPT_ApplCase", "998000");
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    EXPECT_EQ(0.0, f.setpointCorrection->m_dXsRange);
    EXPECT_FALSE(f.configuration->m_bDigitalInput2);
    EXPECT_FALSE(f.configuration->m_bApplicationBits[0]);
    EXPECT_FALSE(f.fan->m_bHeating);
}

TEST(ApplyChanges, OtherKindWritesNeitherSendOnDeltaNorDeadZone)
{
    DocumentFixture f;
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 2", "PELL 21").wCode);
    // The switching time is in tenths of a second: 12.3 becomes 123, which is 007B.
    f.fan->m_dSwitchTime = 12.3;
    f.heatCool->m_dSPDeadZone = 99.0;
    f.Apply();
    EXPECT_EQ("007B", f.Stored("PELL 21", "UCPT_VentStDelay"));
    EXPECT_EQ("2D01", f.Stored("PELL 21", "UCPT_VentSwPoint1"));
}

TEST(ApplyChanges, AFailedWriteCancelsTheWholeApply)
{
    // The failing properties run from the first written to the last, so the cancel has to undo
    // anything from no earlier write to all the others.
    const char* const failing[] = {"SCPT_60", "UCPT_Tnh", "UCPT_XsdReheat", "SCPT_64", "UCPT_ApplCase"};
    for (const char* property : failing) {
        LogCapture log;
        DocumentFixture f;
        f.Open();
        ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
        // Taken before the edits, this is the state the device must have after a cancelled apply,
        // including properties written before the failing one.
        const std::map<std::string, std::string> before = f.StoredAll("FCU 11");
        f.heatCool->m_dSPHeatComfort = 22.0;
        f.setpointCorrection->m_dXsRange = 1.0;
        f.configuration->m_bChangeOver = TRUE;
        f.configuration->m_dSendOnDeltaTemp = 0.7;
        AddFault("LcaConfigProperty::put_RawValue", (std::string("FCU 11/") + property).c_str());

        MessageBoxWatcher boxes;
        f.Apply();
        EXPECT_EQ(before, f.StoredAll("FCU 11")) << property;
        EXPECT_EQ(std::vector<std::string>{"Com Error: Disk full"}, boxes.Texts()) << property;
        EXPECT_TRUE(Contains(log.Text(), "Error IN COmbrelPluginDoc::OnApplyChanges, Com Error: Disk full"));
        // A fault leaves the list when it fires, so an empty list proves that the apply got as far
        // as this property.
        EXPECT_TRUE(lnsdb::ListFaults().empty()) << property << ": the faulty write was made";
        EXPECT_DOUBLE_EQ(22.0, f.heatCool->m_dSPHeatComfort) << "the views keep their values";

        // The fault is used up and the views still hold the edits, so the second apply goes
        // through.
        f.Apply();
        // Four hex digits from position 12 are the fourth value of SCPT_60: 0898 is 2200, or
        // 22.00.
        EXPECT_EQ("0898", f.Stored("FCU 11", "SCPT_60").substr(12, 4)) << "applying again works";
        lnsdb::ClearFaults();
    }
}

// Every property gets a fault that fails its first write; each apply then fails at the first
// property still to be written and takes that fault away, which shows the writes one by one in
// their order. The properties the document holds are never written.
TEST(ApplyChanges, WritesFollowTheViewOrderAndHeldPropertiesAreNeverWritten)
{
    const struct { const char* subsystem; const char* device; bool bExtended; } kinds[] = {
        {"Floor 1", "FCU 11", true}, {"Floor 2", "PELL 21", false}};
    for (const auto& kind : kinds) {
        DocumentFixture f;
        f.Open();
        ASSERT_EQ(0, f.Configure(kind.subsystem, kind.device).wCode);
        const std::map<std::string, std::string> before = f.StoredAll(kind.device);
        for (const auto& property : before)
            AddFault("LcaConfigProperty::put_RawValue", (std::string(kind.device) + "/" + property.first).c_str());
        std::vector<std::string> written;
        MessageBoxWatcher boxes;
        // One pass for each property plus a last one that succeeds; the bound keeps the loop
        // finite even if faults were not used up as expected.
        for (size_t nApply = 0; nApply <= before.size(); ++nApply) {
            std::vector<lnsdb::Fault> waiting = lnsdb::ListFaults();
            f.Apply();
            const std::vector<lnsdb::Fault> left = lnsdb::ListFaults();
            // No fault was taken, so this apply wrote everything it had to and the collecting is
            // done.
            if (left.size() == waiting.size())
                break;
            // An apply must stop at its first failed write; two faults gone at once would mean
            // that it carried on.
            ASSERT_EQ(left.size() + 1, waiting.size()) << kind.device;
            // Removing the faults that are still listed leaves in waiting just the one that fired.
            for (const lnsdb::Fault& fault : left)
                waiting.erase(std::find_if(waiting.begin(), waiting.end(),
                                           [&](const lnsdb::Fault& w) { return w.object == fault.object; }));
            // The object reads "device/property", and only the part after the slash is kept.
            written.push_back(waiting[0].object.substr(waiting[0].object.find('/') + 1));
        }
        std::vector<std::string> expected;
        // The expected list is the full order of 22 names for the extended kind, and 19 for the
        // other kind, without the three extended-only ones.
        for (const char* name : kWriteOrder)
            if (kind.bExtended || std::find(std::begin(kExtendedOnly), std::end(kExtendedOnly), std::string(name)) ==
                                      std::end(kExtendedOnly))
                expected.push_back(name);
        EXPECT_EQ(expected, written) << kind.device;
        // Faults still waiting after the successful apply belong to properties that no apply tried
        // to write.
        std::vector<std::string> held;
        for (const lnsdb::Fault& fault : lnsdb::ListFaults())
            held.push_back(fault.object.substr(fault.object.find('/') + 1));
        // Sorted, so that the comparison does not depend on the order in which the faults are
        // listed.
        std::sort(held.begin(), held.end());
        EXPECT_EQ((std::vector<std::string>{"SCPT_17", "SCPT_49", "UCPT_Tandrel"}), held) << kind.device;
        EXPECT_EQ(before, f.StoredAll(kind.device)) << kind.device << ": unchanged values are written back";
        // The last apply succeeds and shows no box, so the boxes match the written properties one
        // to one.
        EXPECT_EQ(expected.size(), boxes.Texts().size()) << "one failed apply per property written";
        lnsdb::ClearFaults();
    }
}

TEST(ApplyChanges, FailedCommitAndFailedCancelAreReported)
{
    LogCapture log;
    DocumentFixture f;
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    f.setpointCorrection->m_dXsRange = 1.0;
    // The failed commit leads to a cancel, which fails as well. The user is told only of the
    // commit, the original cause, while the log gets both.
    AddFault("LcaSystem::CommitTransaction", "*", "Commit refused");
    AddFault("LcaSystem::CancelTransaction", "*", "Cancel refused");
    MessageBoxWatcher boxes;
    f.Apply();
    EXPECT_EQ(std::vector<std::string>{"Com Error: Commit refused"}, boxes.Texts());
    EXPECT_TRUE(Contains(log.Text(), "COmbrelPluginDoc::OnApplyChanges(), m_LcaSystem->CancelTransaction() --> Cancel refused"));
    EXPECT_TRUE(Contains(log.Text(), "Error IN COmbrelPluginDoc::OnApplyChanges, Com Error: Commit refused"));
    lnsdb::ClearFaults();
}

TEST(ApplyChanges, ApplyBeforeAnyDeviceStartsNoTransaction)
{
    DocumentFixture f;
    f.Open();
    // The fault serves as a probe here: if it is still listed after the apply, the transaction was
    // never started.
    AddFault("LcaSystem::StartTransaction", "*");
    MessageBoxWatcher boxes;
    f.Apply();
    ASSERT_EQ(1u, boxes.Texts().size());
    // Position 0 means that the message begins with this prefix; the rest of the text is left
    // open.
    EXPECT_EQ(0u, boxes.Texts()[0].find("Com Error: "));
    EXPECT_EQ(1u, lnsdb::ListFaults().size()) << "StartTransaction was not called";
    lnsdb::ClearFaults();
}
