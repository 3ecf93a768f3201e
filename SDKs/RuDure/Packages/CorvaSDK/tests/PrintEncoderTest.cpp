// The diagnostic text of records: the worked listing, each kind's format, collections, blobs,
// unions, secrets that never print, and a line too long for the buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaTestSupport.h"
#include "Heat2TestRecords.h"
#include "PrintEncoder.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Lines = std::vector<std::string>;

class PrintEncoderTest : public RecordTest {
protected:
    // The record's lines (newlines dropped); ok is visit's result.
    Lines print(Tdf& record, int32_t baseLevel = 0, uint32_t bufferSize = 1024, bool* ok = nullptr)
    {
        Lines lines;
        std::vector<uint8_t> storage(bufferSize);
        RawBuffer buffer(storage.data(), bufferSize);
        PrintEncoder printer(baseLevel);
        printer.setBuffer(buffer);
        printer.setLineCallback(
            [](const char* line, void* context) {
                std::string text(line);
                if (!text.empty() && text.back() == '\n')
                    text.pop_back();
                static_cast<Lines*>(context)->push_back(text);
            },
            &lines);
        const bool result = printer.visit(record, record);
        if (ok != nullptr)
            *ok = result;
        return lines;
    }
};

TEST_F(PrintEncoderTest, TheListMemberInfoListing)
{
    Association::ListMemberInfo info;
    info.mListMemberId.mCorvaId = 1234;
    info.mListMemberId.mPersonaName.set("abc");
    info.mListMemberId.mExternalSystemId = XBOX;
    const Lines expected = {
        "  ListMemberInfo = {",
        "    LMID = {",
        "      BLID = 1234 (0x00000000000004D2)",
        "      PNAM = \"abc\"",
        "      XREF = 0 (0x0000000000000000)",
        "      XTYP = XBOX (1) (0x00000001)",
        "    }",
        "    TIME = 0 (0x0000000000000000)",
        "  }",
    };
    EXPECT_EQ(print(info, 1), expected);
}

TEST_F(PrintEncoderTest, EachKindPrintsAtItsWidth)
{
    AllKinds record;
    record.mI8 = 0;
    record.mI16 = -1;
    record.mEnum = 77;
    record.mName.set("");
    record.mU8 = 0;
    const Lines lines = print(record);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const char* expected[] = {
        "  I8 = 0 (0x00)", // zero at the member's full width
        "  I16 = -1 (0xFFFF)", // a negative as its two's complement of its width
        "  ENUM = UNKNOWN (77) (0x0000004D)", // a value its map does not name
        "  STR = \"\"", // an empty string
        "  U8 = 0 (0x00)",
        "  BOOL = true",
        "  FLT = 1.50000000",
        "  COLS = [", // an empty list: its two bracket lines only
        "  UNIO (union : 127) = {", // a union holding nothing
        "  OID = 0/0/0",
        "  OTYP = 0/0",
    };
    for (const char* line : expected)
        EXPECT_TRUE(has(line)) << line;
    const auto cols = std::find(lines.begin(), lines.end(), "  COLS = [");
    ASSERT_NE(cols, lines.end());
    EXPECT_EQ(*(cols + 1), "  ]");
    const auto unio = std::find(lines.begin(), lines.end(), "  UNIO (union : 127) = {");
    ASSERT_NE(unio, lines.end());
    EXPECT_EQ(*(unio + 1), "  }");
}

TEST_F(PrintEncoderTest, CollectionsAndUnionsNestTheirLines)
{
    ConfigHolder config;
    config.mConfig["a"].set("b");
    config.mConfig["c"].set("d");
    EXPECT_EQ(print(config), (Lines{"ConfigHolder = {", "  CONF = [", "    (\"a\", \"b\")",
                                    "    (\"c\", \"d\")", "  ]", "}"}));

    Int64ListHolder list;
    list.mValues.push_back(5);
    list.mValues.push_back(-3);
    EXPECT_EQ(print(list), (Lines{"Int64ListHolder = {", "  VAL = [", "    [0] = 5 (0x0000000000000005)",
                                  "    [1] = -3 (0xFFFFFFFFFFFFFFFD)", "  ]", "}"}));

    AddressHolder address;
    address.mAddress.switchActiveMember(TestUnion::MEMBER_OTHER);
    EXPECT_EQ(print(address), (Lines{"AddressHolder = {", "  ADDR (union : 1) = {", "    VALU = {",
                                     "      LBL = \"x\"", "    }", "  }", "}"}));
}

TEST_F(PrintEncoderTest, BlobsPrintAsHexRows)
{
    AllKinds record;
    uint8_t bytes[17];
    for (int i = 0; i < 17; ++i)
        bytes[i] = static_cast<uint8_t>('a' + i);
    bytes[1] = 0;
    record.mBlob.setData(bytes, 17);
    const Lines lines = print(record);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "  BLOB = {");
    EXPECT_EQ(lines[2], "    61 00 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70 a.cdefghijklmnop");
    EXPECT_EQ(lines[3], "    71 " + std::string(45, ' ') + "q" + std::string(15, ' '));
    EXPECT_EQ(lines[4], "  }");

    char row[128];
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(logBinary(row, sizeof(row), abc, 3, 0), 65u);
    EXPECT_EQ(std::string(row), "61 62 63 " + std::string(39, ' ') + "abc" + std::string(13, ' ') + "\n");
    EXPECT_EQ(logBinary(row, 40, abc, 3, 0), 0u) << "a row that does not fit is left out";
}

TEST_F(PrintEncoderTest, SecretsAreRedacted)
{
    Secrets secrets;
    fillSecrets(secrets, "hunter2-secret");
    const Lines lines = print(secrets);
    EXPECT_EQ(lines, (Lines{"Secrets = {", "  AUTH = <redacted>", "  CPWD = <redacted>", "  KEY = <redacted>",
                            "  NAME = \"plain\"", "  PASS = <redacted>", "  PCTK = <redacted>",
                            "  SKEY = <redacted>", "  TOKN = <redacted>", "}"}));
}

TEST_F(PrintEncoderTest, OnlyALineLongerThanTheBufferFails)
{
    StringHolder record;
    record.mValue.set(std::string(100, 'w').c_str());
    bool ok = true;
    print(record, 0, 64, &ok);
    EXPECT_FALSE(ok);

    Int64ListHolder many;
    for (int i = 0; i < 50; ++i)
        many.mValues.push_back(i);
    EXPECT_EQ(print(many, 0, 64, &ok).size(), 54u);
    EXPECT_TRUE(ok) << "lines are handed over one by one";
}

} // namespace
} // namespace CorvaTest
