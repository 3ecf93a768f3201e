#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "HgxDev/ConfigFileParser.h"
#include "HgxDev/Tokenizer.h"

namespace {

// Reads a configuration text the way the platform game object reads "SKUCONFIG.INI": at most
// 511 bytes into a zeroed 512-byte buffer, so the text is always terminated.
struct SkuConfigBuffer {
    explicit SkuConfigBuffer(const std::string& fileBytes)
    {
        std::memset(mac, 0, sizeof(mac));
        std::memcpy(mac, fileBytes.data(), std::min(fileBytes.size(), sizeof(mac) - 1));
    }
    char mac[512];
};

// The network environment the network layer takes from the parser: one of the four names, and
// PROD when the setting is missing or holds anything else.
std::string NetworkEnvOf(const std::string& fileBytes)
{
    SkuConfigBuffer file(fileBytes);
    HgxDev::ConfigFileParser parser;
    parser.Construct();
    parser.Prepare(file.mac);
    char value[256];
    if (!parser.GetVariableValueAsString("NetworkEnv", value, sizeof(value))) {
        return "PROD";
    }
    for (const char* known : {"DEV", "TEST", "CERT", "PROD"}) {
        if (std::strcmp(value, known) == 0) {
            return value;
        }
    }
    return "PROD";
}

TEST(ConfigFileParser, ReadsTheNetworkEnvironmentForms)
{
    struct Case {
        const char* text;
        const char* env;
    };
    const Case cases[] = {
        {"NetworkEnv = PROD\r\n", "PROD"},
        {"NetworkEnv=DEV", "DEV"}, // the value may be the last token
        {"NetworkEnv = TEST\r\n", "TEST"},
        {"\n\n==NetworkEnv===CERT\n", "CERT"}, // empty lines, repeated "="
        {"NetworkEnv\nTEST", "TEST"}, // the value on the next line
        {"Network Env = D E V\n", "DEV"}, // white space dropped inside tokens
        {"\tNetworkEnv\t=\tCERT\t\r\n", "CERT"},
        {"Other = 1\nNetworkEnv = TEST\nMore = 2\n", "TEST"},
        {"NetworkEnv", "PROD"}, // only the name: not found
        {"", "PROD"}, // an empty (or missing) file
        {"NetworkEnv = STAGING\n", "PROD"}, // an unknown value
        {"networkenv = DEV\n", "PROD"}, // names are case-sensitive
        {"NetworkEnvironment = DEV\n", "DEV"}, // a token that begins with the name
        {"NetworkEnv = \n", "PROD"}, // an empty value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NetworkEnvOf(c.text), c.env);
    }
}

TEST(ConfigFileParser, OnlyTheFirst511BytesOfTheFileCount)
{
    std::string padding(480, '#');
    padding += '\n';
    // The name ends within 511 bytes, the value starts after them: the name is the last token of
    // the buffer, which is never compared.
    EXPECT_EQ(NetworkEnvOf(padding + "NetworkEnv" + std::string(40, ' ') + "= DEV\n"), "PROD");
    EXPECT_EQ(NetworkEnvOf(padding + "NetworkEnv = DEV\n"), "DEV");
    // A file that fills the whole buffer and beyond is still terminated.
    EXPECT_EQ(NetworkEnvOf(std::string(2000, 'x')), "PROD");
}

TEST(ConfigFileParser, ValueIsCutToTheOutputSizeAndMissingNameLeavesOutput)
{
    char text[] = "Key = ABCDEFGH\n";
    HgxDev::ConfigFileParser parser;
    parser.Construct();
    parser.Prepare(text);
    char out[8];
    std::memset(out, 0x5A, sizeof(out));
    ASSERT_TRUE(parser.GetVariableValueAsString("Key", out, 5));
    EXPECT_STREQ(out, "ABCD");
    EXPECT_EQ(out[5], 0x5A);

    std::strcpy(out, "keep");
    EXPECT_FALSE(parser.GetVariableValueAsString("Missing", out, sizeof(out)));
    EXPECT_STREQ(out, "keep");

    HgxDev::ConfigFileParser unprepared;
    unprepared.Construct();
    EXPECT_FALSE(unprepared.FindVariable("Key"));
}

TEST(ConfigFileParser, FindVariableLeavesTheCursorAfterTheName)
{
    char text[] = "A = 1\nB = 2\n";
    HgxDev::ConfigFileParser parser;
    parser.Construct();
    parser.Prepare(text);
    ASSERT_TRUE(parser.FindVariable("B"));
    char token[16];
    EXPECT_FALSE(parser.GetNextToken(token, sizeof(token))); // "2" is the last token
    EXPECT_STREQ(token, "2");
    // A value that begins with the name also matches: names and values are not told apart.
    ASSERT_TRUE(parser.FindVariable("1"));
    EXPECT_TRUE(parser.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "B");
}

TEST(Tokenizer, CutsLongTokensAndKeepsTheRest)
{
    char text[] = "abcdefg,hi";
    HgxDev::Tokenizer tokenizer;
    tokenizer.Construct(false);
    tokenizer.Prepare(text, ",", 1, nullptr, 0);
    char token[4];
    EXPECT_TRUE(tokenizer.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "abc");
    EXPECT_TRUE(tokenizer.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "def");
    EXPECT_TRUE(tokenizer.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "g");
    EXPECT_FALSE(tokenizer.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "hi");
    EXPECT_FALSE(tokenizer.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "");
}

TEST(Tokenizer, WhiteSpaceOnlyTextGivesAnEmptyTokenAndTheEnd)
{
    char text[] = " \t \r ";
    HgxDev::Tokenizer tokenizer;
    tokenizer.Construct(true);
    tokenizer.Prepare(text, "=", 1, "x", 1); // the default white space replaces "x"
    char token[8] = "junk";
    EXPECT_FALSE(tokenizer.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "");

    char custom[] = "axbx";
    tokenizer.Construct(false);
    tokenizer.Prepare(custom, "=", 1, "x", 1);
    EXPECT_FALSE(tokenizer.GetNextToken(token, sizeof(token)));
    EXPECT_STREQ(token, "ab");

    // A one-byte buffer only ever receives the terminator and the cursor does not move.
    tokenizer.Prepare(custom, "=", 1, "x", 1);
    char tiny[1] = {'z'};
    EXPECT_TRUE(tokenizer.GetNextToken(tiny, sizeof(tiny)));
    EXPECT_EQ(tiny[0], '\0');
}

} // namespace
