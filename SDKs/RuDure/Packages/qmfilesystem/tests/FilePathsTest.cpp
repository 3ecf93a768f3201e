/*
 * Checks the path and string helpers directly, with no manager or device running. Root lengths and
 * wildcards go through tables whose failing row is named by SCOPED_TRACE. Slash replacement and
 * UTF-16 conversion write into local buffers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qmfilesystem/FilePaths.h"
#include "qmfilesystem/PlatformStartup.h"

using namespace qm::core::filesys;

TEST(FilePaths, RootLength)
{
    // A share's root ends before the slash that follows it ("//server/share" is 14), while a
    // device's root includes that slash ("null:/" is 6). A colon with no name before it is no
    // root.
    const struct {
        const char* mpPath;
        size_t mnRoot;
    } cases[] = {
        {"", 0},
        {"relative/name", 0},
        {"/absolute", 1},
        {"\\absolute", 1},
        {"//server/share/file", 14},
        {"\\\\server\\share", 14},
        {"//server", 8},
        {"null:", 5},
        {"null:file", 5},
        {"null:/file", 6},
        {":", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mpPath);
        EXPECT_EQ(GetRootLength(c.mpPath, strlen(c.mpPath)), c.mnRoot);
        EXPECT_EQ(PathIsRooted(c.mpPath), c.mnRoot != 0);
    }
}

TEST(FilePaths, WildcardsIgnoreCase)
{
    // The whole text must match, so "a?" leaves the c of "abc" over. "*abd" on "abcabd" fails at
    // the first "ab" and has to retry further along.
    const struct {
        const char* mpText;
        const char* mpPattern;
        bool mbMatch;
    } cases[] = {
        {"music.SPS", "*.sps", true},
        {"music.sps", "MUSIC.???", true},
        {"music.sps", "*.txt", false},
        {"a", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abcabd", "*abd", true},
        {"abc", "a*c*", true},
        {"abc", "a?", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mpText) + " ~ " + c.mpPattern);
        EXPECT_EQ(NoCaseMatchesWildcardPattern(c.mpText, c.mpPattern), c.mbMatch);
    }
}

TEST(FilePaths, ReplaceSlashes)
{
    char text[] = "a\\b\\c/d";
    // A null source converts the text in place.
    ReplaceSlashes(text, nullptr);
    EXPECT_STREQ(text, "a/b/c/d");
    char copy[16];
    ReplaceSlashes(copy, "\\x");
    EXPECT_STREQ(copy, "/x");
}

TEST(StrlcpyUTF16ToUTF8, WritesWholeCharactersAndReturnsTheFullLength)
{
    char destination[4] = {1, 1, 1, 1};
    const char16_t text[] = {0x20AC, u'A', 0};
    // The three-byte character and the terminator fill the buffer; 'A' is dropped but still
    // counted, giving 3 + 1 = 4.
    EXPECT_EQ(StrlcpyUTF16ToUTF8(destination, sizeof(destination), text), 4u);
    EXPECT_STREQ(destination, "\xE2\x82\xAC");

    char wide[16];
    const char16_t mixed[] = {u'a', 0x00E9, 0xD83D, 0};
    // Each unit on its own: a lone surrogate is written as three bytes.
    EXPECT_EQ(StrlcpyUTF16ToUTF8(wide, sizeof(wide), mixed), 6u);
    EXPECT_STREQ(wide, "a\xC3\xA9\xED\xA0\xBD");
    // The last argument limits the units read: two units give 1 + 2 = 3 bytes.
    EXPECT_EQ(StrlcpyUTF16ToUTF8(wide, sizeof(wide), mixed, 2), 3u);
    EXPECT_STREQ(wide, "a\xC3\xA9");
    // With no buffer the call only measures.
    EXPECT_EQ(StrlcpyUTF16ToUTF8(nullptr, 0, mixed), 6u);
}
