/*
 * Tests the shared character set end to end: a set is written under a temporary data root, loaded
 * by Construct through the bound path and platform hooks, then read back and used to replace
 * characters. The set and both hooks outlive a single test, so the fixture binds the hooks anew
 * each time and every test loads its own set before looking at it. Files go where the iOS path
 * leads unless a test changes the platform name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "TestSupport/TempDir.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"
#include "VySTL/allocator.h"
#include "Z4CharacterSet/SupportedCharacterSet.h"

using ZarvoLib::SupportedCharacterSet;

namespace {

// Construct asks for the platform on every call, so a test may change this between two loads.
vystl::string gPlatform;

vystl::string TestPlatform()
{
    return gPlatform;
}

// A data root of the test's own, bound as the application shell binds it.
class SupportedCharacterSetTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(CsResource::CsResources::RegisterDataRoot((mRoot.Path().string() + "/").c_str()));
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        // Set again for each test, because one of them leaves another name behind.
        gPlatform = "iOS";
        Microsoft::Xna::Framework::HardwareInterface::GetPlatform = &TestPlatform;
    }
    void TearDown() override
    {
        // The hooks are static, so they are cleared here and do not stay bound to this fixture's
        // folder.
        Microsoft::Xna::Framework::HardwareInterface::GetPlatform = nullptr;
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
    }

    std::filesystem::path FilePath() const { return DataBuilder::CharacterSetFilePath(mRoot.Path()); }
    void WriteSet(std::u16string_view characters)
    {
        std::string error;
        // A fatal assertion ends only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(DataBuilder::WriteCharacterSetFile(FilePath(), characters, &error)) << error;
    }
    void WriteBytes(const std::vector<uint8_t>& bytes)
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteFileBytes(FilePath(), bytes, &error)) << error;
    }
    // Loads a set first, so a test sees that Construct empties it.
    void LoadSomething()
    {
        WriteSet(u"xyz");
        SupportedCharacterSet::Construct();
        ASSERT_EQ(SupportedCharacterSet::getSupportedCharacters(), u"xyz");
    }

    TestSupport::TempDir mRoot{"charset"};
};

// Writes each unit low byte first, as the file stores it: 0x00E9 becomes 0xE9, 0x00.
std::vector<uint8_t> Units(std::u16string_view units)
{
    std::vector<uint8_t> bytes;
    for (char16_t unit : units) {
        bytes.push_back(uint8_t(unit & 0xFF));
        bytes.push_back(uint8_t(unit >> 8));
    }
    return bytes;
}

} // namespace

TEST_F(SupportedCharacterSetTest, TheDefaultDataSetLoadsAndKeepsItsTextsWhole)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultCharacterSet(mRoot.Path(), &error)) << error;
    SupportedCharacterSet::Construct();
    const std::u16string& expected = DataBuilder::DefaultCharacterSet();
    EXPECT_EQ(SupportedCharacterSet::getSupportedCharacters(),
              vystl::wstring(expected.begin(), expected.end()));

    EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"Z\u00fcrich d\u00e9j\u00e0 5 \u20ac", u"_"),
              u"Z\u00fcrich d\u00e9j\u00e0 5 \u20ac");
    // Of these five units, only the ó and the d are in the default set.
    EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"\u0141\u00f3d\u017a\u2603", u"_"),
              u"_\u00f3d__");
    // The line feed is in the default set and the tab is not, so only the tab is replaced.
    EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"Terms\n\tof use", u"_"), u"Terms\n_of use");
}

// Written into a kept text, the result is the copy's, whatever the text held before; a text the
// set holds whole is copied into the kept storage, with no heap call once it has room.
TEST_F(SupportedCharacterSetTest, TheTextWrittenInPlaceIsTheCopysAndAWholeTextTakesNoHeapCall)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultCharacterSet(mRoot.Path(), &error)) << error;
    SupportedCharacterSet::Construct();
    const char16_t* const texts[] = {u"Z\u00fcrich d\u00e9j\u00e0 5 \u20ac", u"\u0141\u00f3d\u017a\u2603",
                                     u"Terms\n\tof use", u""};
    // Starts with 47 units, so leftovers of the old text would show, and the storage has room for
    // the 25 units of the name below.
    vystl::wstring kept(u"a text longer than any of those written into it");
    for (const char16_t* text : texts) {
        SupportedCharacterSet::ReplaceIllegalCharacters(text, u"_", &kept);
        EXPECT_EQ(kept, SupportedCharacterSet::ReplaceIllegalCharacters(text, u"_"));
    }
    vystl::wstring self(u"\u0141\u00f3d\u017a");
    // Source and target are one string here, and its illegal characters take the path that builds
    // a separate result first.
    SupportedCharacterSet::ReplaceIllegalCharacters(self, u"_", &self);
    EXPECT_EQ(self, u"_\u00f3d_") << "written over its own text";

    const vystl::wstring name(u"A player with a long name");
    const vystl::wstring replacement(u"_");
    // The name and the replacement are built before the count is taken, so only allocations made
    // by the call itself can change it. The name must consist of supported characters, since the
    // replacing path builds a new string.
    const size_t before = vystl::AllocationCount();
    SupportedCharacterSet::ReplaceIllegalCharacters(name, replacement, &kept);
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(kept, name);
}

TEST_F(SupportedCharacterSetTest, NoUsableFileGivesAnEmptySetThatReplacesEveryCharacter)
{
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and receive the fixture as
        // their argument.
        void (*make)(SupportedCharacterSetTest* test);
    } cases[] = {
        {"missing file", [](SupportedCharacterSetTest*) {}},
        {"empty file", [](SupportedCharacterSetTest* test) { test->WriteBytes({}); }},
        {"one byte", [](SupportedCharacterSetTest* test) { test->WriteBytes({'a'}); }},
        {"only a unit 0",
         [](SupportedCharacterSetTest* test) {
             // The unit 0 comes first and ends the block, so the a after it is not loaded.
             test->WriteBytes({0, 0, 'a', 0});
         }},
        {"a folder in its place",
         [](SupportedCharacterSetTest* test) { std::filesystem::create_directories(test->FilePath()); }},
    };
    for (const auto& c : cases) {
        LoadSomething();
        // Removes the xyz file that LoadSomething wrote; otherwise the missing-file case would
        // find it.
        std::filesystem::remove_all(FilePath());
        c.make(this);
        SupportedCharacterSet::Construct();
        EXPECT_EQ(SupportedCharacterSet::getSupportedCharacters(), u"") << c.what;
        // The empty set lacks the question mark too, yet the inserted ones stay, because only
        // characters found in the original text are replaced.
        EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"ab", u"?"), u"??") << c.what;
        EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"", u"?"), u"") << c.what;
        // Removes a folder as well as a file, so the next case can write its set at this path.
        std::filesystem::remove_all(FilePath());
    }
}

TEST_F(SupportedCharacterSetTest, AnUnknownPlatformReadsTheGenericPathWhichTheDataSetLacks)
{
    WriteSet(u"abc");
    gPlatform = "Android";
    SupportedCharacterSet::Construct();
    // The iOS file with abc is still there, so an empty result shows that an unknown name does not
    // fall back to it.
    EXPECT_EQ(SupportedCharacterSet::getSupportedCharacters(), u"");

    // The generic path goes through the data root's upper-case name rule too.
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteCharacterSetFile(
        mRoot.Path() / "CONTENT" / "FONTS" / "EFIGS_CHARACTERSET.TXT", u"de", &error));
    SupportedCharacterSet::Construct();
    EXPECT_EQ(SupportedCharacterSet::getSupportedCharacters(), u"de");

    gPlatform = "PS3";
    ASSERT_TRUE(DataBuilder::WriteCharacterSetFile(mRoot.Path() / "PS3" / "FONTS" / "EFIGS_CHARACTERSET.BIN",
                                                   u"fg", &error));
    SupportedCharacterSet::Construct();
    // All three files exist by now with different contents, so fg can only come from the PS3 path.
    EXPECT_EQ(SupportedCharacterSet::getSupportedCharacters(), u"fg");
}

TEST_F(SupportedCharacterSetTest, TheFileIsReadInBlocksOf1024Bytes)
{
    // 512 units fill the first block exactly.
    std::u16string firstBlock;
    // Runs through A to Y; 512 units of two bytes make 1024.
    for (int i = 0; i < 512; ++i)
        firstBlock += char16_t(u'A' + i % 25); // no 'Z'
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::u16string expected;
    } cases[] = {
        // The 1,025th byte, alone in the second block, is no unit: 'Z' is not supported.
        {"odd length 1025",
         [&] {
             std::vector<uint8_t> bytes = Units(firstBlock);
             bytes.push_back('Z');
             return bytes;
         }(),
         firstBlock},
        {"odd length 1027",
         [&] {
             // 513 units and a stray byte: the second block has three bytes, which give the é and
             // drop the Z.
             std::vector<uint8_t> bytes = Units(firstBlock + u"\u00e9");
             bytes.push_back('Z');
             return bytes;
         }(),
         firstBlock + u"\u00e9"},
        {"odd length 7", {'a', 0, 'b', 0, 'c', 0, 'Z'}, u"abc"},
        // A unit 0 ends only its own block.
        {"unit 0 in the first block",
         [&] {
             // The explicit length of 4 keeps the units behind the 0, which a plain literal would
             // lose.
             std::vector<uint8_t> bytes = Units(std::u16string(u"ab\0Z", 4));
             // Pads the first block to its full size, so that cd starts the second one. All the
             // padding stands behind the unit 0 and is dropped with it.
             bytes.resize(1024, 'Z');
             const std::vector<uint8_t> second = Units(u"cd");
             bytes.insert(bytes.end(), second.begin(), second.end());
             return bytes;
         }(),
         u"abcd"},
        {"unit 0 in the second block",
         [&] {
             // The second block holds c, 0 and d; the first, already complete, is unaffected.
             std::vector<uint8_t> bytes = Units(firstBlock + std::u16string(u"c\0d", 3));
             return bytes;
         }(),
         firstBlock + u"c"},
    };
    for (const auto& c : cases) {
        WriteBytes(c.bytes);
        SupportedCharacterSet::Construct();
        EXPECT_EQ(SupportedCharacterSet::getSupportedCharacters(),
                  vystl::wstring(c.expected.begin(), c.expected.end()))
            << c.what;
        // In every case Z is either a stray byte, behind a unit 0 or absent, so it must come out
        // replaced.
        EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"Z", u"?"), u"?") << c.what;
        // The same bytes from memory give the same set.
        SupportedCharacterSet::ConstructFromBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(SupportedCharacterSet::getSupportedCharacters(),
                  vystl::wstring(c.expected.begin(), c.expected.end()))
            << c.what << " from memory";
    }
}

// The two sets overlap in b only: an a left over from the first load would give abc at the end,
// where -bc is expected.
TEST_F(SupportedCharacterSetTest, ConstructReplacesTheEarlierSet)
{
    WriteSet(u"ab");
    SupportedCharacterSet::Construct();
    EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"abc", u"-"), u"ab-");
    WriteSet(u"bc");
    SupportedCharacterSet::Construct();
    EXPECT_EQ(SupportedCharacterSet::ReplaceIllegalCharacters(u"abc", u"-"), u"-bc");
}
