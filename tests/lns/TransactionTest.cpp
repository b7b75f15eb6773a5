// Transactions on the system: writes land at commit, whole, or not at all.
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

using namespace lnstest;

namespace {

// Gives one stored raw value as hex. values[1] is the device's second block, and index counts from
// 1, so 15 reads values[1][14]. Pass 1 or more: 0 would wrap to a huge subscript.
std::string Stored(const lnsdb::Network& network, const char* device, std::size_t index)
{
    for (const lnsdb::AppDevice& d : network.devices)
        if (d.name == device)
            return devfile::ToHex(d.values[1][index - 1]);
    // Not hex digits, so an absent device fails the caller's comparison and says why.
    return "no such device";
}

} // namespace

TEST(Transaction, CommitLandsEveryWriteAtOnce)
{
    LnsFixture lns;
    lns.OpenAll();
    // Taken before the transaction starts, so that the comparison below shows whether a write
    // reached the database early.
    std::string before = lns.Snapshot();
    ASSERT_EQ(S_OK, lns.system->StartTransaction()) << LastError();
    ASSERT_EQ(S_OK, lns.Property("FCU 11", "UCPT_Xph")->put_RawValue(MakeRaw("0101")));
    ASSERT_EQ(S_OK, lns.Property("FCU 11", "UCPT_Tnh")->put_RawValue(MakeRaw("0202")));
    ASSERT_EQ(S_OK, lns.Property("FCU 12", "UCPT_ApplCase")->put_RawValue(MakeRaw("9980")));
    EXPECT_EQ("0101", RawHex(lns.Property("FCU 11", "UCPT_Xph").Get())) << "the transaction reads its own writes";
    EXPECT_EQ(before, lns.Snapshot()) << "nothing lands before the commit";

    ASSERT_EQ(S_OK, lns.system->CommitTransaction()) << LastError();
    // The stored network is read here, not the property objects, which showed the new values
    // before the commit too. The three writes span two devices.
    lnsdb::Network landed = lns.ReadDatabase();
    EXPECT_EQ("0101", Stored(landed, "FCU 11", 15));
    EXPECT_EQ("0202", Stored(landed, "FCU 11", 16));
    EXPECT_EQ("9980", Stored(landed, "FCU 12", 11));
}

TEST(Transaction, CancelDropsTheWrites)
{
    LnsFixture lns;
    lns.OpenAll();
    std::string before = lns.Snapshot();
    ASSERT_EQ(S_OK, lns.system->StartTransaction());
    ASSERT_EQ(S_OK, lns.Property("FCU 11", "UCPT_Xph")->put_RawValue(MakeRaw("0101")));
    ASSERT_EQ(S_OK, lns.Property("PELL 21", "UCPT_Tandrel")->put_RawValue(MakeRaw("0003")));
    // Starts at -1, so that the 0 expected below must come from the call itself.
    short status = -1;
    ASSERT_EQ(S_OK, lns.system->CancelTransaction(&status)) << LastError();
    EXPECT_EQ(0, status);
    EXPECT_EQ(before, lns.Snapshot());
    // The pending values must be gone from the properties as well as from the database: both read
    // their old values again.
    EXPECT_EQ("00C8", RawHex(lns.Property("FCU 11", "UCPT_Xph").Get()));
    EXPECT_EQ("0000", RawHex(lns.Property("PELL 21", "UCPT_Tandrel").Get()));
}

TEST(Transaction, OnlyOneAtATimeAndNoCommitWithoutStart)
{
    LnsFixture lns;
    lns.OpenAll();
    EXPECT_EQ(LNS_E_TRANSACTION, lns.system->CommitTransaction());
    EXPECT_EQ("No transaction is open", LastError());
    short status = 0;
    EXPECT_EQ(LNS_E_TRANSACTION, lns.system->CancelTransaction(&status));
    // The refused start that follows must leave this transaction open, or the commit after it
    // would fail.
    ASSERT_EQ(S_OK, lns.system->StartTransaction());
    EXPECT_EQ(LNS_E_TRANSACTION, lns.system->StartTransaction());
    EXPECT_EQ("A transaction is already open", LastError());
    ASSERT_EQ(S_OK, lns.system->CommitTransaction());
    EXPECT_EQ(S_OK, lns.system->StartTransaction()) << "a new one may start after the commit";
    EXPECT_EQ(S_OK, lns.system->CancelTransaction(&status));
}

TEST(Transaction, ClosingTheSystemCancelsAnOpenTransaction)
{
    LnsFixture lns;
    lns.OpenAll();
    std::string before = lns.Snapshot();
    ASSERT_EQ(S_OK, lns.system->StartTransaction());
    ASSERT_EQ(S_OK, lns.Property("FCU 11", "UCPT_Xph")->put_RawValue(MakeRaw("0101")));
    // Close succeeds although a transaction is open. The write must be lost, not committed: after
    // the reopening the property reads 00C8, not 0101.
    ASSERT_EQ(S_OK, lns.system->Close());
    EXPECT_EQ(before, lns.Snapshot());
    ASSERT_EQ(S_OK, lns.system->Open());
    EXPECT_EQ("00C8", RawHex(lns.Property("FCU 11", "UCPT_Xph").Get()));
}

TEST(Transaction, ACorruptDatabaseIsNamedAndNeverOverwritten)
{
    // Used for its database file alone; the opening under test goes through OpenNetwork.
    LnsFixture other;
    testsupport::WriteFile(other.DatabaseFile(), "not json");
    OpenOutcome refusal = OpenNetwork("Test");
    EXPECT_EQ(LNS_E_DATABASE, refusal.status);
    EXPECT_NE(std::string::npos, refusal.description.find(other.DatabaseFile() + " cannot be read")) << refusal.description;
    EXPECT_EQ("not json", testsupport::ReadFile(other.DatabaseFile()));
}
