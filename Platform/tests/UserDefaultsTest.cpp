/*
 * Checks that the defaults outlive the process by going through a real file under a temporary home
 * directory. The store is static state shared by every test here, so each one first makes its own
 * directory the home and calls Reset before it reads a value; without that, values of an earlier
 * test would still be in memory. A second Reset after a change stands for a restart: what is then
 * read can only have come from the file. Some tests write that file by hand first, to see how odd
 * contents are loaded.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "Platform/KeyValueFile.h"
#include "Platform/UserDefaults.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"

using namespace Platform;

TEST(UserDefaults, ValuesPersistAcrossAFreshStart)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    UserDefaults::Reset();
    EXPECT_FALSE(UserDefaults::HasKey("AppRunCount"));
    EXPECT_EQ(UserDefaults::GetInteger("AppRunCount"), 0);
    UserDefaults::SetInteger("AppRunCount", 3);
    UserDefaults::SetBool("showfps_preference", true);
    // The value holds an equals sign itself, so a line must be split at its first one only.
    UserDefaults::SetString("name", "value=with equals");
    UserDefaults::SetStringArray("AppleLanguages", {"fr", "en"});

    UserDefaults::Reset(); // as a new process: everything comes from the file
    EXPECT_EQ(UserDefaults::GetInteger("AppRunCount"), 3);
    EXPECT_TRUE(UserDefaults::GetBool("showfps_preference"));
    EXPECT_EQ(UserDefaults::GetString("name"), "value=with equals");
    EXPECT_EQ(UserDefaults::GetStringArray("AppleLanguages"), (std::vector<std::string>{"fr", "en"}));

    UserDefaults::RemoveKey("name");
    UserDefaults::Reset();
    // The removal has to reach the file too: had it changed memory alone, the key would be back
    // after the Reset.
    EXPECT_FALSE(UserDefaults::HasKey("name"));

    // Reading the file past UserDefaults pins down its place under the home and its form: the
    // integer 3 is kept as the text "3".
    KeyValueFile::Entries entries;
    ASSERT_TRUE(KeyValueFile::Read(home / "Library/Preferences/UserDefaults", &entries));
    ASSERT_NE(KeyValueFile::Find(entries, "AppRunCount"), nullptr);
    EXPECT_EQ(*KeyValueFile::Find(entries, "AppRunCount"), "3");
}

TEST(UserDefaults, AnEntryTheFileCannotHoldIsRefusedAndLaterChangesStillPersist)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    UserDefaults::Reset();
    // Each row would break the form of one key=value entry a line: an equals sign or a line break
    // in the key, no key at all, a key starting with #, and a line break in the value.
    const struct {
        const char* key;
        const char* value;
    } refused[] = {
        {"AppRunCount_a=b", "1"}, {"AppRunCount_a\nb", "1"}, {"", "1"}, {"#c", "1"}, {"text", "two\nlines"}};
    testing::internal::CaptureStderr();
    for (const auto& entry : refused)
        UserDefaults::SetString(entry.key, entry.value);
    // A good change after the refused ones: if a refused entry stayed among the values to be
    // saved, this 4 would not reach the file either.
    UserDefaults::SetInteger("AppRunCount", 4);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("cannot be stored"), std::string::npos) << messages;

    UserDefaults::Reset();
    EXPECT_EQ(UserDefaults::GetInteger("AppRunCount"), 4);
    for (const auto& entry : refused)
        EXPECT_FALSE(UserDefaults::HasKey(entry.key)) << entry.key;
}

TEST(UserDefaults, ChangesNotifyObservers)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    UserDefaults::Reset();
    int calls = 0;
    // The observer holds a reference to a local variable, so it must be removed before the test
    // returns; a change made by a later test would otherwise write to a dead variable.
    const int id = UserDefaults::AddChangeObserver([&calls] { ++calls; });
    UserDefaults::SetInteger("a", 1);
    UserDefaults::SetBool("b", false);
    // Storing false under a key that had no value counts as a change as well.
    EXPECT_EQ(calls, 2);
    UserDefaults::RemoveChangeObserver(id);
    UserDefaults::SetInteger("a", 2);
    EXPECT_EQ(calls, 2);
}

TEST(UserDefaults, LanguagesDefaultToTheEnvironment)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    UserDefaults::Reset();
    const char* saved = std::getenv("LANG");
    // Copied at once, because setenv may invalidate the pointer getenv gave; afterwards that
    // pointer serves only to tell an unset variable from an empty one.
    const std::string savedLang = saved ? saved : "";
    const struct {
        const char* lang;
        const char* language;
    } cases[] = {{"fr_FR.UTF-8", "fr"}, {"en_GB.UTF-8", "en-GB"}, {"C", "en"}, {"de", "de"}, {"", "en"}};
    // There is no Reset between the rows, so the default must be worked out from LANG at each call
    // and not remembered. The region is dropped from fr_FR but kept for en_GB, written with a
    // hyphen.
    for (const auto& c : cases) {
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(UserDefaults::GetStringArray("AppleLanguages"), std::vector<std::string>{c.language})
            << c.lang;
    }
    // The environment belongs to the whole process, so later tests must find it as it was,
    // including not set at all.
    if (saved)
        ::setenv("LANG", savedLang.c_str(), 1);
    else
        ::unsetenv("LANG");
}

TEST(UserDefaults, NumbersBeyondTheIntRangeAreHeldAtTheLimit)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    // 2147483648 is one past the largest int, while the numbers of twenty digits overflow 64 bits
    // too, so the wider parse must hold at its limit as well. Text after the digits is ignored,
    // and no digits at all read as 0.
    const struct {
        const char* stored;
        int read;
    } cases[] = {
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"3000000000", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-3000000000", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"12abc", 12},
        {"abc", 0},
    };
    for (const auto& c : cases) {
        home.WriteFile("Library/Preferences/UserDefaults", std::string("AppRunCount=") + c.stored + "\n");
        UserDefaults::Reset();
        EXPECT_EQ(UserDefaults::GetInteger("AppRunCount"), c.read) << c.stored;
    }
}

// A file the defaults cannot load would stop every later save (or be replaced unseen): it is
// kept beside, and the defaults start afresh and persist again.
TEST(UserDefaults, AFileThatCannotBeLoadedIsMovedAsideAndSavingGoesOn)
{
    // The first case holds a good line, AppRunCount=7, yet 0 is expected below: one bad line makes
    // the whole file unloadable. The second gives its length, 23, because a string built from the
    // bare literal would end at the first zero byte.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a carriage return inside a line", "AppRunCount=7\nk=a\rb\n"},
        {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=\x1b[31m\xff", 23)},
    };
    for (const auto& c : cases) {
        TestSupport::TempDir home;
        home.UseAsHome();
        UserDefaults::Reset();
        const std::string path = UserDefaults::GetFilePath();
        // The bad file is put in place after the Reset and before the first read, since it is that
        // read which loads the file, reports the trouble and moves it aside.
        home.WriteFile("Library/Preferences/UserDefaults", c.bytes);

        testing::internal::CaptureStderr();
        EXPECT_EQ(UserDefaults::GetInteger("AppRunCount"), 0) << c.what;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("moved aside to '" + path + ".unloaded'"), std::string::npos) << messages;
        // The message may quote nothing raw from the file: control characters such as an escape
        // could upset a terminal or a log.
        for (const char byte : messages)
            EXPECT_TRUE(byte == '\n' || (byte >= ' ' && byte <= '~'))
                << c.what << ": a raw byte " << int(byte);
        EXPECT_EQ(TestSupport::ReadFile(path + ".unloaded"), c.bytes) << c.what;
        EXPECT_TRUE(std::filesystem::exists(path)) << c.what << ": a fresh file is written";

        // Two rounds, as the first shows that the fresh file takes a save and the second that a
        // file loaded from such a save can be changed again.
        UserDefaults::SetInteger("AppRunCount", 1);
        UserDefaults::Reset();
        EXPECT_EQ(UserDefaults::GetInteger("AppRunCount"), 1) << c.what;
        UserDefaults::SetInteger("AppRunCount", 2);
        UserDefaults::Reset();
        EXPECT_EQ(UserDefaults::GetInteger("AppRunCount"), 2) << c.what;
    }
    // The last temporary home is gone by now; this drops the values that were loaded from it.
    UserDefaults::Reset();
}
