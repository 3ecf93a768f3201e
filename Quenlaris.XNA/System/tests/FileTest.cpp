/*
 * Exercises the file classes against real files in a temporary folder that serves as the data
 * root. The fixture binds the path delegate before each test and clears it afterwards, so names go
 * through the resource service's path rule. Files are written under upper-case names and opened
 * under other spellings to cover that rule as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CSResources/CsResources.h"
#include "TestSupport/TempDir.h"
#include "XnaSystem/FileStream.h"
#include "XnaSystem/StreamReader.h"

using namespace System::IO;

namespace {

class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash lets ReadFile and the tests append a bare file name.
        mRoot = mFolder.Path().string() + "/";
        CsResource::CsResources::RegisterDataRoot(mRoot.c_str());
        // As the application shell binds it.
        FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    }
    // The delegate is static, so a binding left in place would carry over into later tests.
    void TearDown() override { FileStream::mBuildFilePathDelegate = nullptr; }
    void WriteFile(const std::string& name, const std::string& bytes) { mFolder.WriteFile(name, bytes); }
    std::string ReadFile(const std::string& name)
    {
        std::ifstream in(mRoot + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    TestSupport::TempDir mFolder;
    std::string mRoot;
};

std::string Narrow(const vystl::wstring& text)
{
    // Cuts each UTF-16 unit to a char, which is lossless only for ASCII text like that used here.
    return std::string(text.begin(), text.end());
}

} // namespace

TEST_F(FileTest, FileStreamReadsByAssetName)
{
    WriteFile("UI/LAYOUT.ANIMBIN", "0123456789");
    // Backslash and lower case must resolve to the file written above as UI/LAYOUT.ANIMBIN.
    FileStream stream(u"ui\\layout.animbin", FileMode::Open, FileAccess::Read);
    ASSERT_TRUE(stream.IsOpen());
    uint8_t buffer[16] = {};
    // The offset moves only the destination; reading still starts at the file's first byte.
    EXPECT_EQ(stream.Read(buffer, 2, 4), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), 4), "0123");
    // Four of the ten bytes are gone, so a request for 16 gets the remaining 6.
    EXPECT_EQ(stream.Read(buffer, 0, 16), 6);
    EXPECT_EQ(stream.Read(buffer, 0, 16), 0);
    stream.Close(); // does nothing
    EXPECT_TRUE(stream.IsOpen());

    EXPECT_TRUE(File::Exists(u"Ui/Layout.animbin"));
    EXPECT_FALSE(File::Exists(u"missing.bin"));

    FileStream missing(u"missing.bin", FileMode::Open, FileAccess::Read);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Read(buffer, 0, 4), 0);
}

TEST_F(FileTest, OpenModesFollowTheTable)
{
    WriteFile("DATA.BIN", "keep");
    {
        FileStream stream(u"data.bin", FileMode::Truncate, FileAccess::Read); // w+b
        EXPECT_TRUE(stream.IsOpen());
    }
    // The inner scope has closed the stream by now; opening alone emptied the file, without any
    // write.
    EXPECT_EQ(ReadFile("DATA.BIN"), "");

    {
        FileStream stream(u"new.bin", FileMode::OpenOrCreate, FileAccess::Read); // r+b: no file made
        EXPECT_FALSE(stream.IsOpen());
    }
    {
        FileStream stream(u"new.bin", FileMode::Create, FileAccess::Write); // wb
        EXPECT_TRUE(stream.IsOpen());
    }
    EXPECT_TRUE(std::filesystem::exists(mRoot + "NEW.BIN"));

    // Mode 9 lies outside the table's 1 to 6, so no open is tried even though NEW.BIN now exists.
    FileStream bad(u"new.bin", FileMode::EFileMode(9), FileAccess::Read);
    EXPECT_FALSE(bad.IsOpen());
}

TEST_F(FileTest, WithoutTheDelegateNothingOpens)
{
    WriteFile("A.TXT", "a");
    // The file exists, so only the missing delegate can make these opens fail.
    FileStream::mBuildFilePathDelegate = nullptr;
    EXPECT_FALSE(FileStream(u"a.txt", FileMode::Open, FileAccess::Read).IsOpen());
    EXPECT_FALSE(File::Exists(u"a.txt"));
    EXPECT_EQ(Narrow(StreamReader(u"a.txt").ReadLine()), "");
}

TEST_F(FileTest, ReadLineSplitsAndDropsLineEnds)
{
    const char text[] = "a\r\nb\nc\rdropped\nwith\0nul\nlast";
    // The explicit length keeps the embedded NUL and leaves out the literal's own terminator.
    WriteFile("LINES.TXT", std::string(text, sizeof text - 1));
    StreamReader reader(u"lines.txt");
    ASSERT_TRUE(reader.IsOpen());
    // The text after the carriage return and after the NUL is consumed with its line, so "dropped"
    // and "nul" never appear. The two empty entries are reads past the end.
    const char* expected[] = {"a", "b", "c", "with", "last", "", ""};
    for (const char* line : expected)
        EXPECT_EQ(Narrow(reader.ReadLine()), line);
    reader.Close();
    EXPECT_EQ(Narrow(reader.ReadLine()), "");
}

TEST_F(FileTest, LongLinesComeBackInPiecesOf1023)
{
    const std::string longLine(2500, 'x');
    WriteFile("LONG.TXT", longLine + "\nnext\n");
    StreamReader reader(u"long.txt");
    EXPECT_EQ(reader.ReadLine().size(), 1023u);
    EXPECT_EQ(reader.ReadLine().size(), 1023u);
    // 2500 - 2 x 1023 = 454; this read also takes the line feed, so the next one starts at "next".
    EXPECT_EQ(reader.ReadLine().size(), 454u);
    EXPECT_EQ(Narrow(reader.ReadLine()), "next");
}

TEST_F(FileTest, ReadTakesRawLittleEndianUnits)
{
    // Bytes 41 00, AC 20 and a lone 5A: two whole units, then half of one.
    WriteFile("CHARS.BIN", std::string("A\0\xac\x20Z", 5));
    StreamReader reader(u"chars.bin");
    char16_t units[4] = {};
    // Index 1 leaves units[0] untouched, and the third requested unit fails for want of its high
    // byte.
    EXPECT_EQ(reader.Read(units, 1, 3), 2) << "a half unit at the end is not a unit";
    EXPECT_EQ(units[1], u'A');
    EXPECT_EQ(units[2], u'\u20ac');
}
