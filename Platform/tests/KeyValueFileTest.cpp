/*
 * Tests the reading and writing of key=value text files. Write refuses entries that the format
 * cannot hold, and what it accepts must read back unchanged. Read is lenient and passes over lines
 * it cannot use, while Load refuses the whole file at the first bad line and says why. The tests
 * work on real files in a temporary folder, so folder creation and the system's own error texts
 * are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/KeyValueFile.h"
#include "TestSupport/TempDir.h"

using namespace Platform;

TEST(KeyValueFile, ReadsWhatItWrites)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    const std::string path = home / "sub/file";
    // The line url=a=b is split at its first separator, which gives the key url and the value a=b.
    // A key may hold a space and a value may be empty.
    const KeyValueFile::Entries entries = {{"Bundle Version", "1.2"}, {"url", "a=b"}, {"empty", ""}};
    std::string error;
    ASSERT_TRUE(KeyValueFile::Write(path, entries, &error)) << error;
    KeyValueFile::Entries read;
    ASSERT_TRUE(KeyValueFile::Read(path, &read));
    EXPECT_EQ(read, entries);
    ASSERT_NE(KeyValueFile::Find(read, "url"), nullptr);
    EXPECT_EQ(*KeyValueFile::Find(read, "url"), "a=b");
    // Keys are compared with their case, and a key that is not there gives a null pointer.
    EXPECT_EQ(KeyValueFile::Find(read, "URL"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(KeyValueFile, SkipsCommentsBlankLinesAndCarriageReturns)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    const std::string path = home / "file";
    // Six lines go in and two entries come out: the comment, the blank line, the line without a
    // separator and the one with an empty key are dropped. The last line counts although no line
    // feed ends it. The stream is a temporary, so the file is flushed and closed before Read opens
    // it.
    std::ofstream(path) << "# comment\r\n\r\nkey=value\r\nno separator\n=no key\nlast=x";
    KeyValueFile::Entries read;
    ASSERT_TRUE(KeyValueFile::Read(path, &read));
    EXPECT_EQ(read, (KeyValueFile::Entries{{"key", "value"}, {"last", "x"}}));
    // The list still holds two entries at this point, so finding it empty afterwards shows that a
    // failed Read clears it.
    EXPECT_FALSE(KeyValueFile::Read(home / "missing", &read));
    EXPECT_TRUE(read.empty());
}

TEST(KeyValueFile, RefusesUnwritableEntriesAndKeepsTheOldFile)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    const std::string path = home / "file";
    ASSERT_TRUE(KeyValueFile::Write(path, {{"a", "1"}}, nullptr));
    // None of these would survive a round trip. The key a=b with the value 1 would come back as
    // the key a with the value b=1, the line break would cut the value short, and the last two
    // would be skipped on reading.
    for (const auto& bad :
         KeyValueFile::Entries{{"a=b", "1"}, {"a", "line\nbreak"}, {"", "x"}, {"#a", "x"}}) {
        std::string error;
        EXPECT_FALSE(KeyValueFile::Write(path, {bad}, &error));
        EXPECT_FALSE(error.empty());
    }
    KeyValueFile::Entries read;
    KeyValueFile::Read(path, &read);
    EXPECT_EQ(read, (KeyValueFile::Entries{{"a", "1"}}));
}

TEST(KeyValueFile, LoadRefusesWhatIsNotAFileOfTheFormatAndSaysWhy)
{
    TestSupport::TempDir home;
    std::filesystem::create_directories(home.Path() / "folder");
    // Each row is refused with exactly this reason, and lines are counted from 1. The NUL row
    // passes its length because a string made from the literal alone would end at the NUL. The
    // rows "a=\xc3" and "a=1\nhalf a li" also lack a final line feed, yet another reason is given:
    // the bytes and the separator are judged before the missing line feed.
    const struct {
        const char* what;
        std::string bytes; // none: the name is the folder
        const char* reason;
    } cases[] = {
        {"a carriage return inside a line", "a=1\nk=a\rb\n", "line 2 holds a carriage return inside it"},
        {"a NUL byte", std::string("a=1\0\n", 5), "line 1 holds a control character"},
        {"an escape", "a=\x1b[2J\n", "line 1 holds a control character"},
        {"bytes that are not UTF-8", "a=\xff\xfe\n", "line 1 holds bytes that are not UTF-8 text"},
        {"an overlong UTF-8 form", "a=\xc0\xaf\n", "line 1 holds bytes that are not UTF-8 text"},
        {"a UTF-8 sequence cut short", "a=\xc3", "line 1 holds bytes that are not UTF-8 text"},
        {"a last line cut short", "a=1\nb=2", "line 2 has no line feed: the file is cut short"},
        {"a line without a key", "a=1\nhalf a li", "line 2 is not a key=value line"},
        {"an empty key", "=1\n", "line 1 is not a key=value line"},
        {"a folder", "", "cannot be read: Is a directory"},
    };
    for (const auto& c : cases) {
        const std::string path = c.bytes.empty() ? home / "folder" : home.WriteFile("file", c.bytes);
        // The list starts with an entry so that a refusal which left it untouched would be
        // noticed.
        KeyValueFile::Entries entries = {{"stale", "entry"}};
        std::string reason;
        EXPECT_EQ(KeyValueFile::Load(path, &entries, &reason), KeyValueFile::ELoad::Refused) << c.what;
        EXPECT_TRUE(entries.empty()) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST(KeyValueFile, LoadReadsTextOfTheFormatAndTellsAMissingFile)
{
    TestSupport::TempDir home;
    const std::string path =
        home.WriteFile("file", "# comment\r\n\r\nCity=Z\xc3\xbcrich\r\nurl=a=b\n\ttabbed=\t1\nlast=x\n");
    KeyValueFile::Entries entries;
    std::string reason;
    ASSERT_EQ(KeyValueFile::Load(path, &entries, &reason), KeyValueFile::ELoad::Loaded) << reason;
    // Tabs are kept on both sides of the separator, as nothing is trimmed but the carriage return
    // at a line's end.
    EXPECT_EQ(entries, (KeyValueFile::Entries{
                           {"City", "Z\xc3\xbcrich"}, {"url", "a=b"}, {"\ttabbed", "\t1"}, {"last", "x"}}));
    // A missing file has a result of its own, so a caller can tell a first start from a damaged
    // file.
    EXPECT_EQ(KeyValueFile::Load(home / "missing", &entries, &reason), KeyValueFile::ELoad::Missing);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(reason, "cannot be read: No such file or directory");
}

TEST(KeyValueFile, AFolderThatCannotBeMadeGivesTheSystemsReason)
{
    TestSupport::TempDir home;
    // A plain file takes the name of the topmost folder that Write needs, so making the folders
    // fails before any data is written.
    home.WriteFile("Library", "a file where a folder should be");
    std::string error;
    EXPECT_FALSE(KeyValueFile::Write(home / "Library/Preferences/UserDefaults", {{"a", "1"}}, &error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}
