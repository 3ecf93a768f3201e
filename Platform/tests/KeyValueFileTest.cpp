#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/KeyValueFile.h"
#include "Platform/TestFolder.h"

using namespace Platform;

TEST(KeyValueFile, ReadsWhatItWrites)
{
    TestFolder home;
    home.UseAsHome();
    const std::string path = home.Path() + "/sub/file";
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
    TestFolder home;
    home.UseAsHome();
    const std::string path = home.Path() + "/file";
    std::ofstream(path) << "# comment\r\n\r\nkey=value\r\nno separator\n=no key\nlast=x";
    KeyValueFile::Entries read;
    ASSERT_TRUE(KeyValueFile::Read(path, &read));
    EXPECT_EQ(read, (KeyValueFile::Entries{{"key", "value"}, {"last", "x"}}));
    EXPECT_FALSE(KeyValueFile::Read(home.Path() + "/missing", &read));
    EXPECT_TRUE(read.empty());
}

TEST(KeyValueFile, RefusesUnwritableEntriesAndKeepsTheOldFile)
{
    TestFolder home;
    home.UseAsHome();
    const std::string path = home.Path() + "/file";
    ASSERT_TRUE(KeyValueFile::Write(path, {{"a", "1"}}, nullptr));
    for (const auto& bad : KeyValueFile::Entries{{"a=b", "1"}, {"a", "line\nbreak"}, {"", "x"}, {"#a", "x"}}) {
        std::string error;
        EXPECT_FALSE(KeyValueFile::Write(path, {bad}, &error));
        EXPECT_FALSE(error.empty());
    }
    KeyValueFile::Entries read;
    KeyValueFile::Read(path, &read);
    EXPECT_EQ(read, (KeyValueFile::Entries{{"a", "1"}}));
}
