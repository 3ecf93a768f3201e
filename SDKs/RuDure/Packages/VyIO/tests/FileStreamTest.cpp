/*
 * Exercises FileStream on real files in a temporary folder: how each disposition treats a present
 * or absent file, how the position moves, when Open is refused and how paths convert. A stream
 * gets its path first, then Open, and its state afterwards is 0, an errno value or
 * K_STATE_NOT_OPEN. Results on disk are read back through TestSupport::ReadFile after Close,
 * independently of the stream.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TestSupport.h"
#include "TestSupport/ReadFile.h"
#include "VyIO/FileStream.h"

using namespace Vy::IO;

TEST(FileStream, CreationDispositions)
{
    struct Case {
        int access;
        int disposition;
        bool exists;
        bool opens;
        int state; // after Open
        const char* contents; // after Open, or null when the file should not exist
    };
    // E_CD_DEFAULT depends on the access: for reading, an absent file is an error, while for
    // writing it is created. The E_CD_CREATE_NEW row with an existing file also checks that the
    // refusal leaves "old" untouched.
    const Case cases[] = {
        {E_ACCESS_FLAG_WRITE, E_CD_CREATE_NEW, true, false, EEXIST, "old"},
        {E_ACCESS_FLAG_WRITE, E_CD_CREATE_NEW, false, true, 0, ""},
        {E_ACCESS_FLAG_WRITE, E_CD_CREATE_ALWAYS, true, true, 0, ""},
        {E_ACCESS_FLAG_READ, E_CD_OPEN_EXISTING, true, true, 0, "old"},
        {E_ACCESS_FLAG_READ, E_CD_OPEN_EXISTING, false, false, ENOENT, nullptr},
        {E_ACCESS_FLAG_READ_WRITE, E_CD_OPEN_ALWAYS, false, true, 0, ""},
        {E_ACCESS_FLAG_READ_WRITE, E_CD_OPEN_ALWAYS, true, true, 0, "old"},
        {E_ACCESS_FLAG_WRITE, E_CD_TRUNCATE_EXISTING, true, true, 0, ""},
        {E_ACCESS_FLAG_WRITE, E_CD_TRUNCATE_EXISTING, false, false, ENOENT, nullptr},
        {E_ACCESS_FLAG_READ, E_CD_DEFAULT, false, false, ENOENT, nullptr},
        {E_ACCESS_FLAG_WRITE, E_CD_DEFAULT, false, true, 0, ""},
    };
    TestSupport::TempDir folder;
    int index = 0;
    for (const Case& c : cases) {
        // The index moves on here, so messages below number the rows from 1 while the file names
        // start at file0.
        const std::string path = folder / ("file" + std::to_string(index++));
        if (c.exists)
            folder.WriteFile(std::filesystem::path(path).filename().string(), "old");
        FileStream stream;
        stream.SetPath(path.c_str());
        EXPECT_EQ(stream.GetState(), FileStream::K_STATE_NOT_OPEN);
        EXPECT_EQ(stream.Open(c.access, c.disposition), c.opens) << index;
        EXPECT_EQ(stream.GetState(), c.state) << index;
        // A failed Open must leave no access flags behind.
        EXPECT_EQ(stream.GetAccessFlags(), c.opens ? c.access : 0) << index;
        // Closed before the file is read back, so that everything written has reached it.
        stream.Close();
        // Null contents mean that the failed Open must not have created the file.
        if (c.contents)
            EXPECT_EQ(TestSupport::ReadFile(path), c.contents) << index;
        else
            EXPECT_FALSE(std::filesystem::exists(path)) << index;
    }
}

TEST(FileStream, WritesReadsAndSeeks)
{
    TestSupport::TempDir folder;
    const std::string path = folder / "data.bin";
    FileStream stream;
    stream.SetPath(path.c_str());
    ASSERT_TRUE(stream.Open(E_ACCESS_FLAG_READ_WRITE, E_CD_CREATE_ALWAYS));
    ASSERT_TRUE(stream.Write("0123456789", 10));
    EXPECT_EQ(stream.GetSize(), 10u);
    EXPECT_EQ(stream.GetPosition(), 10);
    EXPECT_EQ(stream.GetPosition(E_POSITION_TYPE_END), 0);
    EXPECT_EQ(stream.GetPosition(E_POSITION_TYPE_CURRENT), 0);

    // One byte before the end of 10 is position 9, which leaves 1 byte available.
    ASSERT_TRUE(stream.SetPosition(-1, E_POSITION_TYPE_END));
    EXPECT_EQ(stream.GetAvailable(), 1u);
    ASSERT_TRUE(stream.SetPosition(3));
    // 3 and then 2 further is position 5, so the read below asks for 16 bytes and gets the 5 that
    // remain.
    ASSERT_TRUE(stream.SetPosition(2, E_POSITION_TYPE_CURRENT));
    char buffer[16] = {};
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 5u);
    // The buffer began as zeros, so the 5 bytes read are already terminated.
    EXPECT_EQ(std::string(buffer), "56789");
    // At the end of the file a read gives 0, unlike the error value a closed stream gives below.
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);

    // The position is still 10 here, so the file is cut to a size below it.
    ASSERT_TRUE(stream.SetSize(4));
    EXPECT_EQ(stream.GetSize(), 4u);
    EXPECT_TRUE(stream.Flush());
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(TestSupport::ReadFile(path), "0123");

    // A closed stream reads and writes nothing.
    EXPECT_EQ(stream.Read(buffer, 1), K_SIZE_TYPE_ERROR);
    EXPECT_FALSE(stream.Write("x", 1));
    EXPECT_EQ(stream.GetSize(), K_SIZE_TYPE_ERROR);
    EXPECT_EQ(stream.GetAvailable(), K_SIZE_TYPE_ERROR);
}

TEST(FileStream, OpenOnlyWhileClosedAndWithAccess)
{
    TestSupport::TempDir folder;
    folder.WriteFile("a", "a");
    FileStream stream;
    stream.SetPath((folder / "a").c_str());
    // Without read or write access there is nothing to open, even though the file exists.
    EXPECT_FALSE(stream.Open(0, E_CD_OPEN_EXISTING));
    ASSERT_TRUE(stream.Open(E_ACCESS_FLAG_READ, E_CD_OPEN_EXISTING));
    EXPECT_FALSE(stream.Open(E_ACCESS_FLAG_READ, E_CD_OPEN_EXISTING));
    stream.SetPath("elsewhere"); // ignored while open
    char path[256];
    stream.GetPath(path, sizeof path);
    // The first path is still reported, so the SetPath above had no effect.
    EXPECT_EQ(std::string(path), folder / "a");
}

TEST(FileStream, PathsConvertBetweenWidthsAndOutgrowTheObject)
{
    TestSupport::TempDir folder;
    // Longer than the 96 bytes kept inside the object, with characters of 2 and 3 UTF-8 bytes.
    const std::u16string name = u"caf\u00e9-\u20ac-" + std::u16string(120, u'x');
    const std::u16string widePath = Widen(folder.Path()) + u"/" + name;
    FileStream stream(widePath.c_str());
    ASSERT_TRUE(stream.Open(E_ACCESS_FLAG_WRITE, E_CD_CREATE_NEW));
    stream.Close();

    std::string utf8(512, '\0');
    const size_t length8 = stream.GetPath(utf8.data(), utf8.size());
    // The returned length leaves out the terminator, so this trims the string to the path alone.
    utf8.resize(length8);
    EXPECT_TRUE(std::filesystem::exists(utf8));
    // The name takes 3 bytes more in UTF-8 than it has units, 1 for U+00E9 and 2 for U+20AC, so
    // this offset is where it starts. The 9 bytes are 3 letters, 2 for U+00E9, the hyphen and 3
    // for U+20AC.
    EXPECT_EQ(utf8.substr(utf8.size() - name.size() - 3, 9), "caf\xc3\xa9-\xe2\x82\xac");

    char16_t wide[512];
    EXPECT_EQ(stream.GetPath(wide, 512), widePath.size());
    EXPECT_EQ(std::u16string(wide), widePath);
    char32_t wide32[512];
    EXPECT_EQ(stream.GetPath(wide32, 512), widePath.size());
    // Index 5 of the name is U+20AC, after "caf", U+00E9 and the hyphen.
    EXPECT_EQ(wide32[widePath.size() - name.size() + 5], U'\u20ac');

    // A short buffer gets a terminated prefix and the length the whole path needs.
    char16_t small[4];
    EXPECT_EQ(stream.GetPath(small, 4), widePath.size());
    EXPECT_EQ(small[3], 0);

    FileStream stream32;
    // Copying unit by unit is enough, since no character of the name needs a surrogate pair.
    const std::u32string path32(widePath.begin(), widePath.end());
    stream32.SetPath(path32.c_str());
    // Only an existing file may be opened here, so success shows that the 32-bit path leads to the
    // file created above.
    EXPECT_TRUE(stream32.Open(E_ACCESS_FLAG_READ, E_CD_OPEN_EXISTING));
}
