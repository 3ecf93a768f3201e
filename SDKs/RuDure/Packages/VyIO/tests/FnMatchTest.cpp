/*
 * Tests FnMatch mainly by comparing it with the C library's fnmatch. Random patterns and a list of
 * awkward ones go through both matchers, with GlibcFlags translating the flags the two share.
 * E_FNM_PREFIX_DIR and E_FNM_DOS_PATHS cannot be compared that way, so the last test states its
 * expected answers itself.
 */
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <random>
#include <string>

#include "TestSupport.h"
#include "VyIO/FnMatch.h"

using namespace Vy::IO;

namespace {

bool Match(const std::string& pattern, const std::string& text, int flags)
{
    return FnMatch(Widen(pattern).c_str(), Widen(text).c_str(), flags);
}

// The C library's flags for ours; E_FNM_PREFIX_DIR and E_FNM_DOS_PATHS have no counterpart.
int GlibcFlags(int flags)
{
    int result = 0;
    if (flags & E_FNM_NO_SLASH)
        result |= FNM_PATHNAME;
    if (flags & E_FNM_NO_ESCAPE)
        result |= FNM_NOESCAPE;
    if (flags & E_FNM_PERIOD)
        result |= FNM_PERIOD;
    if (flags & E_FNM_LEADING_DIR)
        result |= FNM_LEADING_DIR;
    if (flags & E_FNM_CASE_FOLD)
        result |= FNM_CASEFOLD;
    return result;
}

} // namespace

TEST(FnMatch, CaseFoldingIsAFlag)
{
    EXPECT_FALSE(Match("*.ttf", "Font.TTF", 0));
    EXPECT_TRUE(Match("*.ttf", "Font.TTF", E_FNM_CASE_FOLD));
    EXPECT_TRUE(Match("[A-C]x", "bX", E_FNM_CASE_FOLD));
}

// Every pattern of a generated table answers as the C library's fnmatch does, under every
// combination of the flags the two share.
TEST(FnMatch, AgreesWithTheCLibrary)
{
    ASSERT_EQ(std::getenv("POSIXLY_CORRECT"), nullptr) << "the C library then refuses ^ as negation";
    // Mostly characters with a meaning in patterns, so that short random strings often form
    // brackets, ranges and escapes, including unfinished ones.
    const char patternAlphabet[] = "ab.A/*?[]!^-\\z";
    const char textAlphabet[] = "abAB./-z[]\\!";
    // A fixed seed gives the same table in each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    const int sharedFlags[] = {E_FNM_NO_SLASH, E_FNM_NO_ESCAPE, E_FNM_PERIOD, E_FNM_LEADING_DIR,
                               E_FNM_CASE_FOLD};
    int compared = 0;
    int matched = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string pattern;
        std::string text;
        // Patterns have 0 to 7 characters and texts 0 to 6, so empty ones are covered too.
        const int patternLength = int(random() % 8);
        // The size less 1 keeps the terminator of the alphabet from being picked.
        for (int k = 0; k < patternLength; ++k)
            pattern += patternAlphabet[random() % (sizeof patternAlphabet - 1)];
        const int textLength = int(random() % 7);
        for (int k = 0; k < textLength; ++k)
            text += textAlphabet[random() % (sizeof textAlphabet - 1)];
        // "[." opens a collating symbol in the C library, which the game's matcher does not know.
        if (pattern.find("[.") != std::string::npos)
            continue;
        // Each of the 32 values is a set of the five flags: 5 is binary 101 and picks
        // E_FNM_NO_SLASH and E_FNM_PERIOD.
        for (int combination = 0; combination < 32; ++combination) {
            int flags = 0;
            for (int bit = 0; bit < 5; ++bit) {
                if (combination & (1 << bit))
                    flags |= sharedFlags[bit];
            }
            // fnmatch returns 0 for a match; any other result counts as no match.
            const bool expected = ::fnmatch(pattern.c_str(), text.c_str(), GlibcFlags(flags)) == 0;
            // An assertion rather than an expectation, so the first difference ends the test
            // instead of flooding the output.
            ASSERT_EQ(Match(pattern, text, flags), expected)
                << "pattern \"" << pattern << "\" text \"" << text << "\" flags " << flags;
            ++compared;
            matched += expected;
        }
    }
    // The table must exercise both answers.
    EXPECT_GT(matched, compared / 50);
}

TEST(FnMatch, HandPickedCasesAgreeWithTheCLibrary)
{
    // No answers are listed, because the C library supplies them. The entries cover unclosed
    // brackets, "]" as first member, a reversed range, a trailing backslash, and leading dots.
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, // stars stay fast
        {"[]]", "]"},
        {"[!]]", "a"},
        {"[]", "]"},
        {"[a", "[a"},
        {"[a-", "a"},
        {"[a-]", "-"},
        {"[z-a]", "m"},
        {"[\\]]", "]"},
        {"\\", "\\"},
        {"*\\", "a\\"},
        {"a/*/c", "a/b/c"},
        {"a/*", "a/.b"},
        {"*/*", "x/y"},
        {".*", ".a"},
        {"*", ".a"},
        {"?a", ".a"},
        {"a*/", "ab/"},
        {"[.]a", ".a"},
        {"*?[.]", "a."},
    };
    for (const auto& c : cases) {
        // The casts give the braced list a single element type, which the loop needs.
        for (int flags : {0, int(E_FNM_NO_SLASH), int(E_FNM_PERIOD), int(E_FNM_NO_SLASH | E_FNM_PERIOD),
                          int(E_FNM_NO_ESCAPE), int(E_FNM_LEADING_DIR | E_FNM_NO_SLASH)}) {
            EXPECT_EQ(Match(c.pattern, c.text, flags), ::fnmatch(c.pattern, c.text, GlibcFlags(flags)) == 0)
                << c.pattern << " / " << c.text << " flags " << flags;
        }
    }
}

TEST(FnMatch, PrefixDirectoryAndDosPaths)
{
    struct Case {
        const char* pattern;
        const char* text;
        int flags;
        bool result;
    };
    const Case cases[] = {
        // The text is a leading directory of the pattern.
        {"a/b/*.c", "a/b", E_FNM_PREFIX_DIR, true},
        {"a/b/*.c", "a/b", 0, false},
        {"a/*/c", "a/x", E_FNM_PREFIX_DIR | E_FNM_NO_SLASH, true},
        {"a/*/c", "a/x", E_FNM_NO_SLASH, false},
        {"a*/c", "abc", E_FNM_PREFIX_DIR, true},
        {"a/b", "a/c", E_FNM_PREFIX_DIR, false},
        // DOS paths: backslash separates and never escapes.
        {"dir\\*.txt", "dir\\a.txt", E_FNM_DOS_PATHS | E_FNM_NO_SLASH, true},
        {"*.txt", "dir\\a.txt", E_FNM_DOS_PATHS | E_FNM_NO_SLASH, false},
        {"*.txt", "dir/a.txt", E_FNM_DOS_PATHS | E_FNM_NO_SLASH, true},
        {"dir\\*", "dir\\.x", E_FNM_DOS_PATHS | E_FNM_NO_SLASH | E_FNM_PERIOD, false},
        {"a\\b", "a\\b", E_FNM_DOS_PATHS, true},
        {"dir", "dir\\sub", E_FNM_DOS_PATHS | E_FNM_LEADING_DIR, true},
        {"dir", "dir/sub", E_FNM_DOS_PATHS | E_FNM_LEADING_DIR, false},
    };
    // Expectations let the remaining rows run after a failure, and each message names the row by
    // its pattern, text and flags.
    for (const Case& c : cases)
        EXPECT_EQ(Match(c.pattern, c.text, c.flags), c.result)
            << c.pattern << " / " << c.text << " flags " << c.flags;
}
