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
    const KeyValueFile::Entries entries = {{"Bundle Version", "1.2"}, {"url", "a=b"}, {"empty", ""}};
    std::string error;
    ASSERT_TRUE(KeyValueFile::Write(path, entries, &error)) << error;
    KeyValueFile::Entries read;
    ASSERT_TRUE(KeyValueFile::Read(path, &read));
    EXPECT_EQ(read, entries);
    ASSERT_NE(KeyValueFile::Find(read, "url"), nullptr);
    EXPECT_EQ(*KeyValueFile::Find(read, "url"), "a=b");
    EXPECT_EQ(KeyValueFile::Find(read, "URL"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(KeyValueFile, SkipsCommentsBlankLinesAndCarriageReturns)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    const std::string path = home / "file";
    std::ofstream(path) << "# comment\r\n\r\nkey=value\r\nno separator\n=no key\nlast=x";
    KeyValueFile::Entries read;
    ASSERT_TRUE(KeyValueFile::Read(path, &read));
    EXPECT_EQ(read, (KeyValueFile::Entries{{"key", "value"}, {"last", "x"}}));
    EXPECT_FALSE(KeyValueFile::Read(home / "missing", &read));
    EXPECT_TRUE(read.empty());
}

TEST(KeyValueFile, RefusesUnwritableEntriesAndKeepsTheOldFile)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    const std::string path = home / "file";
    ASSERT_TRUE(KeyValueFile::Write(path, {{"a", "1"}}, nullptr));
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
