// Record strings, the string helpers, time intervals and object ids.
#include <gtest/gtest.h>

#include <cstring>

#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaStrings.h"
#include "CorvaTestSupport.h"

namespace CorvaTest {
namespace {

using namespace Corva;

// Checks record strings, the C string helpers, interval parsing and the printing of object ids. A
// TdfString either owns storage from its memory group, points into a buffer it does not own, or
// points at the shared empty text. The tests tell these states apart by comparing c_str pointers,
// by isOwned and by the allocator's live count. Setting a text moves a string to owned storage,
// copyToBuffer moves it out to a buffer, and release takes it back to the empty text.
class TdfStringTest : public RecordTest { };

TEST_F(TdfStringTest, SetWithItsOwnTextChangesNothing)
{
    TdfString s("abc", 1);
    const char* before = s.c_str();
    const int allocations = mAllocator.miAllocations;
    s.set(s.c_str());
    EXPECT_EQ(s.c_str(), before);
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(mAllocator.miAllocations, allocations);
    s.release();
}

TEST_F(TdfStringTest, SetReusesStorageForShorterTextsAndReallocatesForLonger)
{
    TdfString s(3);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.c_str(), TdfString::emptyText());
    EXPECT_EQ(s.getFlags(), TdfString::FLAG_COPY_ON_CONSTRUCT);

    s.set("hello");
    EXPECT_TRUE(s.isOwned());
    const char* storage = s.c_str();
    // Two characters fit where five were, so the pointer stays the same.
    s.set("hi");
    EXPECT_EQ(s.c_str(), storage);
    EXPECT_EQ(s.length(), 2u);
    s.set("");
    // An owned string keeps its storage when emptied.
    EXPECT_EQ(s.c_str(), storage);
    EXPECT_EQ(s.length(), 0u);
    EXPECT_TRUE(s.isOwned());
    // Thirteen characters do not fit the old storage. The live count of 1 shows that the old block
    // went back.
    s.set("a longer text");
    EXPECT_STREQ(s.c_str(), "a longer text");
    EXPECT_EQ(mAllocator.miLive, 1);
    s.set("abcdefgh", 3);
    EXPECT_STREQ(s.c_str(), "abc");
    s.release();
    EXPECT_EQ(s.c_str(), TdfString::emptyText());
    EXPECT_FALSE(s.isOwned());
    EXPECT_EQ(mAllocator.miLive, 0);
}

TEST_F(TdfStringTest, SetFromAPartOfItsOwnLongerTextKeepsIt)
{
    TdfString s("abcdef", 0);
    // The source lies inside the string's own storage, so the copy has to cope with overlap: from
    // offset 2, "abcdef" becomes "cdef".
    s.set(s.c_str() + 2);
    EXPECT_STREQ(s.c_str(), "cdef");
    // Growing from a text inside the old storage: the copy is made before the release.
    s.set("xy");
    TdfString t("0123456789", 0);
    s.set(t.c_str() + 1);
    EXPECT_STREQ(s.c_str(), "123456789");
    s.release();
    t.release();
}

TEST_F(TdfStringTest, CopyToBufferCopiesBeforeReleasingOwnedStorage)
{
    TdfString s("owned text", 0);
    char buffer[32];
    // The filler shows any byte written past the terminator; buffer[11] must still be Z.
    std::memset(buffer, 'Z', sizeof(buffer));
    char* next = s.copyToBuffer(s.c_str(), buffer);
    // Ten characters and a terminator make 11. The answer is the next free byte, so further
    // strings can be packed behind this one.
    EXPECT_EQ(next, buffer + 11);
    EXPECT_EQ(s.c_str(), buffer);
    EXPECT_STREQ(s.c_str(), "owned text");
    EXPECT_FALSE(s.isOwned());
    EXPECT_EQ(mAllocator.miLive, 0);
    EXPECT_EQ(buffer[11], 'Z');
    // Without a buffer nothing is copied and the string keeps the text it had.
    EXPECT_EQ(s.copyToBuffer("x", nullptr), nullptr);
    EXPECT_STREQ(s.c_str(), "owned text");
}

TEST_F(TdfStringTest, CopyConstructionOwnsACopyInTheGivenGroup)
{
    TdfString original("text", 1);
    TdfString copy(original, 0x81);
    EXPECT_NE(copy.c_str(), original.c_str());
    EXPECT_STREQ(copy.c_str(), "text");
    EXPECT_EQ(copy.getMemoryGroupId(), 0x81);
    EXPECT_EQ(mAllocator.miLastFlags, 0);
    // Copying an empty string allocates nothing, so there is nothing to release for it below.
    TdfString empty(TdfString(2), 1);
    EXPECT_FALSE(empty.isOwned());
    original.release();
    copy.release();
}

TEST_F(TdfStringTest, HelpersFollowTheirBounds)
{
    // An empty search text finds nothing here, whereas the standard strstr would answer the start
    // of the first text.
    EXPECT_EQ(corva_strstr("abc", ""), nullptr);
    EXPECT_EQ(corva_strstr("", "a"), nullptr);
    EXPECT_EQ(corva_strstr(nullptr, "a"), nullptr);
    const char* hay = "abcabc";
    EXPECT_EQ(corva_strstr(hay, "ca"), hay + 2);

    EXPECT_LT(corva_stricmp("abc", "ABD"), 0);
    EXPECT_EQ(corva_stricmp("Url", "URL"), 0);
    // Only ASCII letters fold.
    EXPECT_NE(corva_stricmp("\xC4", "\xE4"), 0);
    EXPECT_GT(corva_strcmp("b", "a"), 0);
    EXPECT_LT(corva_strcmp("a", "ab"), 0);
    // Bytes compare as signed characters.
    EXPECT_LT(corva_strcmp("\x80", "a"), 0);

    // Filled without a terminator, so the one found afterwards must come from the copy.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_STREQ(corva_strnzcpy(small, "abcdef", 4), "abc");
    EXPECT_STREQ(corva_strnzcpy(small, nullptr, 4), "");
    small[0] = 'q';
    // With size 0 not even a terminator is written.
    corva_strnzcpy(small, "abc", 0);
    EXPECT_EQ(small[0], 'q');

    char out[6];
    EXPECT_EQ(corva_snzprintf(out, sizeof(out), "%s", "12345"), 5);
    EXPECT_STREQ(out, "12345");
    // One byte too long: the text does not fit with its terminator.
    EXPECT_EQ(corva_snzprintf(out, sizeof(out), "%s", "123456"), 0);
    EXPECT_STREQ(out, "");
    out[0] = 'q';
    EXPECT_EQ(corva_snzprintf(out, 0, "%s", "1"), 0);
    EXPECT_EQ(out[0], 'q');

    TdfString lower("url", 0);
    TdfString upper("URM", 0);
    // Less in one direction and not in the other, the strict order that sorted containers need.
    EXPECT_TRUE(TdfStringCompareIgnoreCase(lower, upper));
    EXPECT_FALSE(TdfStringCompareIgnoreCase(upper, lower));
    lower.release();
    upper.release();
}

TEST_F(TdfStringTest, TimeIntervalsParseToMicroseconds)
{
    struct Row {
        const char* text;
        bool parsed;
        int64_t microseconds;
    };
    // For example, 2d1s is 2 * 86400 + 1 = 172801 seconds. The colon between groups is optional,
    // and a count may go up to the largest unsigned 32-bit number, 4294967295.
    const Row rows[] = {
        {"2d1s", true, 172801000000},
        {"1h:30m", true, 5400000000},
        {"250ms", true, 250000},
        {"0s", true, 0},
        {"1m:2m", true, 120000000}, // a later group of a unit replaces the earlier one
        {"4294967295s", true, 4294967295000000},
        {"90", false, -1},
        {"4294967296s", false, -1},
        {"", false, -1},
        {"5x", false, -1},
        {"s", false, -1},
        {"1h::2m", false, -1},
        {"-1s", false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Starts at -1, which no good row yields, so the failing rows also show that a refused
        // text leaves the value untouched.
        TimeValue value(-1);
        EXPECT_EQ(value.parseTimeInterval(row.text), row.parsed);
        EXPECT_EQ(value.mMicroseconds, row.microseconds);
    }
    EXPECT_FALSE(TimeValue(-1).parseTimeInterval(nullptr));
    EXPECT_EQ(TimeValue("0s", TIME_FORMAT_INTERVAL).mMicroseconds, 0);
    // Format 1 does not read the text as an interval: the result is 0, not 3000000.
    EXPECT_EQ(TimeValue("3s", static_cast<TimeFormat>(1)).mMicroseconds, 0);
}

TEST_F(TdfStringTest, ObjectIdPrintsEveryNumberUnsigned)
{
    // The two numbers of the type come first and the id last.
    EXPECT_EQ(std::string(CorvaObjectId{42, {4, 1}}.toString('/').c_str()), "4/1/42");
    // The bits of INT64_MIN read as unsigned are 2 to the power 63, so no minus sign appears.
    EXPECT_EQ(std::string(CorvaObjectId{INT64_MIN, {65535, 65535}}.toString('/').c_str()),
              "65535/65535/9223372036854775808");
    EXPECT_EQ(std::string(CORVA_OBJECT_ID_INVALID.toString(':').c_str()), "0:0:0");
    // The text comes from the temporary framework group.
    EXPECT_GT(mAllocator.miTemporary, 0);
}

} // namespace
} // namespace CorvaTest
