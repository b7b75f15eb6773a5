/*
 * Tests how CStringTokenizer cuts a text into the runs between delimiter bytes. Runs of delimiters
 * count as one, so empty tokens do not occur. The tail tests check that looking at the rest does
 * not advance the position, and the last test changes the delimiters between two calls of Next.
 */
#include "CStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Calls Next until it fails. The token must then be empty, so a caller cannot take the last token
// for a new one.
std::vector<std::string> AllTokens(const char* text, const char* delimiters)
{
    CStringTokenizer tokenizer(text, delimiters);
    std::vector<std::string> tokens;
    CString token;
    while (tokenizer.Next(token))
        tokens.push_back(token.GetString());
    EXPECT_TRUE(token.IsEmpty()) << "the token is emptied when Next ends";
    return tokens;
}

struct SplitCase
{
    const char* text;
    const char* delimiters;
    std::vector<std::string> tokens;
};

class TokenizerSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(TokenizerSplit, GivesTheRunsBetweenDelimiters)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(AllTokens(c.text, c.delimiters), c.tokens);
}

// The cases with bytes above 127 matter because such a char is negative where char is signed,
// which breaks a lookup that uses it as an index.
INSTANTIATE_TEST_SUITE_P(Cases, TokenizerSplit, testing::Values(
    SplitCase{"", "/", {}},
    SplitCase{"//a//b", "/", {"a", "b"}},
    SplitCase{"//a//b", "//", {"a", "b"}},          // a delimiter text is a set of bytes
    SplitCase{"////", "/", {}},
    SplitCase{"a/b\\c/", "\\/", {"a", "b", "c"}},
    SplitCase{"abc", "", {"abc"}},
    SplitCase{"12|7|30", "|", {"12", "7", "30"}},
    SplitCase{"x\xE9y\xE9\xE9z", "\xE9", {"x", "y", "z"}},   // bytes above 127 as delimiters
    SplitCase{"\xFC\xE4-\xFF", "-", {"\xFC\xE4", "\xFF"}}    // and as token characters
));

TEST(TokenizerTail, RestAfterTheDelimitersWithoutMovingThePosition)
{
    CStringTokenizer tokenizer("key = value", "=");
    CString token;
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_STREQ(token, "key ");
    EXPECT_STREQ(tokenizer.Tail(), " value");
    // Asked twice on purpose: a Tail that moved the position would give a different answer or
    // spoil the following Next.
    EXPECT_STREQ(tokenizer.Tail(), " value");
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_STREQ(token, " value");
    EXPECT_FALSE(tokenizer.Next(token));
}

TEST(TokenizerTail, EmptyWhenOnlyDelimitersRemain)
{
    CStringTokenizer empty("", "=");
    EXPECT_STREQ(empty.Tail(), "");

    CStringTokenizer tokenizer("a===", "=");
    CString token;
    ASSERT_TRUE(tokenizer.Next(token));
    // The three "=" after "a" are skipped as one run, which leaves nothing.
    EXPECT_STREQ(tokenizer.Tail(), "");
}

TEST(TokenizerTail, WholeTextBeforeTheFirstNext)
{
    CStringTokenizer tokenizer("==a=b", "=");
    EXPECT_STREQ(tokenizer.Tail(), "a=b");
}

TEST(TokenizerDelimiters, ChangingThemKeepsThePosition)
{
    CStringTokenizer tokenizer("a/b c/d", "/");
    CString token;
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_STREQ(token, "a");
    // The position stands on the "/" that ended "a", since Next does not consume the delimiter.
    // With a blank as the new delimiter that slash becomes part of the token "/b".
    tokenizer.SetDelimiters(" ");
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_STREQ(token, "/b");
    tokenizer.SetDelimiters("");      // no delimiter at all: the rest is one token
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_STREQ(token, " c/d");
}

} // namespace
