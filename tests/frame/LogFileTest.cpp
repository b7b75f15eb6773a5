/*
 * Runs CLogFile and LogMessage against files in temporary folders and checks the bytes that reach
 * the disk. Start makes a log the one g_pCurrentLogFile points to and writes a three-line banner
 * and a version line. LogMessage then appends stamped lines without being handed a log, and the
 * destructor adds the closing banner and clears the pointer. Tests that expect the closing banner
 * therefore end the log's life before they read the file.
 */
#include "CLogFile.h"
#include "LogMessage.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::SplitCrLf;
using testsupport::TempDir;

// Has no capture group, so the message text stays group 1 in kStamped.
const std::string kTime = R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})";
// The time takes 19 characters, so the top line is 26 + 19 + 29 = 74 wide, the same as
// kBannerBottom.
const std::regex kBannerTop("^-{26}" + kTime + "-{29}$");
const std::string kBannerBottom(74, '-');
const std::regex kStamped("^\\[" + kTime + "\\]\t(.*)$");

// The text after the time stamp, or a note that the line carries none.
std::string StampedText(const std::string& line)
{
    std::smatch m;
    return std::regex_match(line, m, kStamped) ? m[1].str() : "<no stamp: " + line + ">";
}

// Checks the three lines that begin at index at; the title in the middle carries no time stamp.
void ExpectBanner(const std::vector<std::string>& lines, size_t at, const char* title)
{
    // Keeps the indexing below inside the vector. A failure returns from this helper alone, and
    // the calling test goes on.
    ASSERT_GE(lines.size(), at + 3);
    EXPECT_TRUE(std::regex_match(lines[at], kBannerTop)) << lines[at];
    EXPECT_EQ(lines[at + 1], title);
    EXPECT_EQ(lines[at + 2], kBannerBottom);
}

TEST(LogFile, OneRunWritesBannersVersionAndStampedLines)
{
    TempDir dir;
    const std::string path = dir.File("run.txt");
    {
        CLogFile log;
        log.Start(path.c_str());
        // LogMessage takes no log argument, so this pointer decides where its lines go.
        EXPECT_EQ(g_pCurrentLogFile, &log);
        CLogMessage msg;
        LogMessage(msg, "CPlugInDoc::SetNetworkName - COM Error : %s", "no such network");
        EXPECT_STREQ(msg.m_strText, "CPlugInDoc::SetNetworkName - COM Error : no such network");
        LogMessage(msg, "value %d %.2f", 42, 21.376);
    }
    EXPECT_EQ(g_pCurrentLogFile, nullptr);

    const std::string bytes = ReadFile(path);
    // Every line ends in CR LF; no bare LF anywhere.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at " << i;
        }
    }

    const std::vector<std::string> lines = SplitCrLf(bytes);
    // Opening banner 3, version 1, messages 2, closing banner 3.
    ASSERT_EQ(lines.size(), 9u);
    ExpectBanner(lines, 0, "Log Started");
    EXPECT_EQ(StampedText(lines[3]), "Version information: 2.0.0.5");
    EXPECT_EQ(StampedText(lines[4]), "CPlugInDoc::SetNetworkName - COM Error : no such network");
    EXPECT_EQ(StampedText(lines[5]), "value 42 21.38");
    ExpectBanner(lines, 6, "Log Stopped");
}

TEST(LogFile, NothingIsWrittenBeforeStart)
{
    TempDir dir;
    const std::string path = dir.File("never.txt");
    {
        CLogFile log;
        // A constructed log is not current until Start. A log left over from another test would
        // take the message below.
        ASSERT_EQ(g_pCurrentLogFile, nullptr);
        CLogMessage msg;
        LogMessage(msg, "dropped");
        log.Write("dropped too");
        // With no current log the text is not even formatted into msg.
        EXPECT_TRUE(msg.m_strText.IsEmpty());
    }
    // The destructor has run by now, so a log that was never started writes no closing banner
    // either.
    EXPECT_FALSE(testsupport::FileExists(path));
}

TEST(LogFile, NothingIsWrittenOnceDestructionHasBegun)
{
    TempDir dir;
    const std::string path = dir.File("stopped.txt");
    auto log = std::make_unique<CLogFile>();
    log->Start(path.c_str());
    log.reset();
    CLogMessage msg;
    LogMessage(msg, "after the end");
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    // 3 + 1 + 3 lines; a message accepted after the reset would be an eighth. The closing banner
    // starts at index 4, which puts its title at 5.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "Log Stopped");
}

TEST(LogFile, LinesAccumulateOverRuns)
{
    TempDir dir;
    const std::string path = dir.File("runs.txt");
    for (int run = 1; run <= 2; ++run) {
        CLogFile log;
        log.Start(path.c_str());
        CLogMessage msg;
        LogMessage(msg, "run %d", run);
    }
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    // Each run adds 3 + 1 + 1 + 3 = 8 lines, so the second run starts at index 8 and its message
    // is at 8 + 4 = 12.
    ASSERT_EQ(lines.size(), 16u);
    ExpectBanner(lines, 0, "Log Started");
    EXPECT_EQ(StampedText(lines[4]), "run 1");
    ExpectBanner(lines, 5, "Log Stopped");
    ExpectBanner(lines, 8, "Log Started");
    EXPECT_EQ(StampedText(lines[12]), "run 2");
    ExpectBanner(lines, 13, "Log Stopped");
}

TEST(LogFile, UnwritableFileLosesLinesAndTheProgramRunsOn)
{
    TempDir dir;
    // A folder that does not exist: every line is lost.
    {
        CLogFile log;
        log.Start(dir.File("missing\\folder\\log.txt").c_str());
        CLogMessage msg;
        LogMessage(msg, "lost");
    }
    EXPECT_FALSE(testsupport::FileExists(dir.File("missing")));

    // A file held open without sharing: lines written meanwhile are lost, later ones land.
    const std::string path = dir.File("locked.txt");
    // Declared after dir and so destroyed before it, which lets the closing banner be written
    // while the folder still exists.
    CLogFile log;
    log.Start(path.c_str());
    CLogMessage msg;
    // Share mode 0 makes other opens fail until CloseHandle. This open itself succeeds only if the
    // log holds no handle of its own between writes.
    HANDLE hLock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    LogMessage(msg, "while locked");
    CloseHandle(hLock);
    LogMessage(msg, "after the lock");
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    // The log is still alive, so there is no closing banner: 3 + 1 + 1 lines, without the one
    // written during the lock.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(StampedText(lines[4]), "after the lock");
}

TEST(LogFile, NullTextArgumentPrintsNull)
{
    TempDir dir;
    const std::string path = dir.File("null.txt");
    {
        CLogFile log;
        log.Start(path.c_str());
        CLogMessage msg;
        // A typed variable passes %s the const char* it expects from a variable argument list.
        const char* none = nullptr;
        LogMessage(msg, "name %s", none);
    }
    EXPECT_EQ(StampedText(SplitCrLf(ReadFile(path))[4]), "name (null)");
}

TEST(LogFile, ThreadsNeverInterleaveALine)
{
    TempDir dir;
    const std::string path = dir.File("threads.txt");
    const int kThreads = 6, kLines = 150;
    // Long lines give a torn or mixed write more room to show up in the match against body.
    const std::string padding(200, 'x');
    {
        CLogFile log;
        log.Start(path.c_str());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t, &padding] {
                for (int i = 0; i < kLines; ++i) {
                    CLogMessage msg;
                    LogMessage(msg, "thread %d line %d %s", t, i, padding.c_str());
                }
            });
        // Joining inside the log's scope keeps the threads from using the log or padding after
        // their end.
        for (std::thread& thread : threads)
            thread.join();
    }
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    // 3 + 1 + 6 * 150 + 3 = 907 lines; the messages are at indexes 4 to 903.
    ASSERT_EQ(lines.size(), size_t(3 + 1 + kThreads * kLines + 3));
    // The line number expected next from each thread. Lines of different threads may mix in any
    // order, but each thread must count up from 0 without a gap.
    std::vector<int> next(kThreads, 0);
    const std::regex body("^thread (\\d) line (\\d+) " + padding + "$");
    for (size_t i = 4; i < lines.size() - 3; ++i) {
        std::smatch m;
        const std::string text = StampedText(lines[i]);
        ASSERT_TRUE(std::regex_match(text, m, body)) << lines[i];
        const int t = std::stoi(m[1]);
        EXPECT_EQ(std::stoi(m[2]), next[t]++) << "each thread's lines keep their order";
    }
}

TEST(LogFile, ClearEmptiesTheFile)
{
    TempDir dir;
    const std::string path = dir.File("clear.txt");
    CLogFile log;
    log.Start(path.c_str());
    log.Clear();
    EXPECT_EQ(ReadFile(path), "");
    log.Write("again");
    // Clear writes no new banner, so the next line is the first in the file.
    EXPECT_EQ(StampedText(SplitCrLf(ReadFile(path))[0]), "again");
}

} // namespace
