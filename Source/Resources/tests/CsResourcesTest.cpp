/*
 * Checks how the resource service turns names into paths and hands out sounds, text files and
 * fonts, using real files in a temporary folder. The fixture registers that folder as the data
 * root before each test, and the tests write their files under upper-case names because lookups
 * normalise to upper case. Sound slots are recycled after a free, whereas text handles are used up
 * for good, so the expected numbers depend on the order of calls within a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/SndAssetWriter.h"
#include "TestSupport/TempDir.h"

using CsResource::CsResources;

namespace {

// Members are destroyed in reverse order, so the service goes before the folder that holds its
// files.
class CsResourcesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The root is joined to names as plain text, so it must bring its own closing slash.
        mRoot = mFolder.Path().string() + "/";
        mResources = std::make_unique<CsResources>();
        mResources->Construct();
        // The root is static state of the class, not of this instance, so each test registers its
        // own folder again. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(CsResources::RegisterDataRoot(mRoot.c_str()));
        ASSERT_TRUE(mResources->Prepare());
    }

    void WriteFile(const std::string& name, const std::string& bytes) { mFolder.WriteFile(name, bytes); }
    // A whole sound asset of so many channels and samples, as the data builder writes it; its
    // bytes.
    std::string WriteSound(const std::string& name, int channels, size_t samples = 256)
    {
        // One inner vector per channel, each filled with the same constant level: two channels of
        // 256 samples make two vectors of 256 floats.
        const std::vector<std::vector<float>> planar(size_t(channels), std::vector<float>(samples, 0.25f));
        DataBuilder::SndAsset asset;
        std::string error;
        EXPECT_TRUE(DataBuilder::WriteSndAsset(planar, DataBuilder::SndAssetRecipe(), &asset, &error))
            << error;
        const std::string bytes(asset.memory.begin(), asset.memory.end());
        WriteFile(name, bytes);
        return bytes;
    }

    TestSupport::TempDir mFolder;
    std::string mRoot;
    std::unique_ptr<CsResources> mResources;
};

} // namespace

TEST_F(CsResourcesTest, BuildFilePathRules)
{
    // The initial text is what the destination holds before the call. It is kept as a prefix, its
    // case unchanged, unless the data root is asked for, which replaces it.
    struct Case {
        const char* initial;
        const char* name;
        bool platformFolder;
        bool dataRoot;
        std::string result;
    };
    // The rows cover backslashes turned to slashes, letters raised to upper case, the IOS folder
    // placed after the root, and a name ending at its first line break.
    const Case cases[] = {
        {"", "Ui\\Intro\\Menu.pvr", false, true, mRoot + "UI/INTRO/MENU.PVR"},
        {"", "fonts\\Big.spritefont", true, false, "IOS/FONTS/BIG.SPRITEFONT"},
        {"", "a.txt\r\nrest", true, true, mRoot + "IOS/A.TXT"},
        {"prefix/", "name", false, false, "prefix/NAME"},
        {"ignored", "name", false, true, mRoot + "NAME"},
    };
    for (const Case& c : cases) {
        char dest[512];
        std::strcpy(dest, c.initial);
        EXPECT_TRUE(CsResources::BuildFilePath(c.name, dest, sizeof dest, c.platformFolder, c.dataRoot));
        EXPECT_EQ(std::string(dest), c.result);
    }

    char wide[512] = "";
    // The wide overload writes UTF-8: the accented letter becomes two bytes and keeps its lower
    // case, while the plain letters are raised.
    EXPECT_TRUE(CsResources::BuildFilePath(u"caf\u00e9\\x.sps", wide, sizeof wide, false, false));
    EXPECT_STREQ(wide, "CAF\xc3\xa9/X.SPS");
}

TEST_F(CsResourcesTest, BuildFilePathIsBounded)
{
    const std::string expected = mRoot + "DIR/NAME.TXT";
    // Sentinel bytes after the capacity catch a write past it.
    std::string buffer(expected.size() + 1 + 4, '#');
    // The tightest capacity that works: the path's length plus one byte for the terminator.
    EXPECT_TRUE(CsResources::BuildFilePath("dir/name.txt", buffer.data(), expected.size() + 1, false, true));
    EXPECT_EQ(std::string(buffer.c_str()), expected);
    EXPECT_EQ(buffer.substr(expected.size() + 1), "####");

    // One byte less leaves no room for the terminator, so the call must fail and empty the
    // destination.
    buffer.assign(expected.size() + 4, '#');
    EXPECT_FALSE(CsResources::BuildFilePath("dir/name.txt", buffer.data(), expected.size(), false, true));
    EXPECT_EQ(buffer[0], '\0') << "a path that does not fit is not handed out cut";
    EXPECT_EQ(buffer.substr(expected.size()), "####");

    char small[8] = "IOS/";
    // The prefix counts towards the capacity: 4 characters, 9 more for the name and the terminator
    // need 14 bytes, and there are 8. Failure clears the prefix too.
    EXPECT_FALSE(CsResources::BuildFilePath("long.name", small, sizeof small, false, false));
    EXPECT_STREQ(small, "");
    EXPECT_FALSE(CsResources::BuildFilePath("x", small, 0, false, true));

    // A name longer than the 1024-byte work buffer fails, even into a large destination.
    const std::string longName(1024, 'a');
    std::string large(4096, '\0');
    // The terminator has to fit in the work buffer as well, so 1024 characters fail and the 1023
    // left by substr(1) pass.
    EXPECT_FALSE(CsResources::BuildFilePath(longName.c_str(), large.data(), large.size(), false, false));
    EXPECT_TRUE(
        CsResources::BuildFilePath(longName.substr(1).c_str(), large.data(), large.size(), false, false));

    // Roots that do not fit are refused and the old root stays.
    EXPECT_FALSE(CsResources::RegisterDataRoot(std::string(1024, 'r').c_str()));
    EXPECT_STREQ(CsResources::macDataRootPath, mRoot.c_str());
}

TEST_F(CsResourcesTest, SoundSlotsAreReusedLowestFirst)
{
    // The sum of both file sizes, which the service's byte count must match once both are loaded.
    const size_t loaded = WriteSound("ENGINE.SPS", 1).size() + WriteSound("CRASH.SPS", 2).size();
    WriteSound("MUSIC/THEME.SPS", 2, 1000);

    // The name comes without folder root or extension; the service adds .SPS and finds ENGINE.SPS.
    EXPECT_EQ(mResources->ReadSoundResource(u"engine", false), 0);
    EXPECT_EQ(mResources->ReadSoundResource(u"Crash", false), 1);
    EXPECT_EQ(mResources->GetSoundResourceNumChannels(0), 1);
    EXPECT_EQ(mResources->GetSoundResourceNumChannels(1), 2);
    // A loaded slot points at the asset's own bytes, which begin with 'H'; a streamed slot points
    // at its path text instead.
    EXPECT_EQ(static_cast<const char*>(mResources->GetSoundResource(1))[0], 'H');
    EXPECT_EQ(mResources->getSoundBytesLoaded(), loaded);

    mResources->FreeSoundResource(0);
    EXPECT_EQ(mResources->GetSoundResource(0), nullptr);
    EXPECT_EQ(mResources->ReadSoundResource(u"music\\theme", true), 0) << "the first one's slot";
    EXPECT_EQ(std::string(static_cast<const char*>(mResources->GetSoundResource(0))),
              mRoot + "MUSIC/THEME.SPS");
    EXPECT_EQ(mResources->GetSoundResourceNumChannels(0), 2);
    // Slot 0's engine sound was freed above, yet the total is the same: freeing does not lower it.
    EXPECT_EQ(mResources->getSoundBytesLoaded(), loaded) << "streamed sounds are not loaded";

    // A missing loaded sound leaves its slot free; a missing streamed one keeps its path.
    EXPECT_EQ(mResources->ReadSoundResource(u"missing", false), 2);
    EXPECT_EQ(mResources->GetSoundResource(2), nullptr);
    // Slot 2 comes back a second time because the failed load before it left the slot empty.
    EXPECT_EQ(mResources->ReadSoundResource(u"missing", true), 2);
    EXPECT_NE(mResources->GetSoundResource(2), nullptr);
    EXPECT_EQ(mResources->GetSoundResourceNumChannels(2), 0);

    // Goes through every slot, filled or not, so freeing an empty one has to be harmless.
    for (int slot = 0; slot < CsResources::K_MAX_SOUND_RESOURCES; ++slot)
        mResources->FreeSoundResource(slot);
}

// A sound file that holds no whole asset is named once with the reason and plays as silence: its
// slot holds nothing, loaded or streamed, as for a missing file.
TEST_F(CsResourcesTest, ADamagedSoundIsNamedOnceAndHoldsNothing)
{
    const std::string whole = WriteSound("WHOLE.SPS", 1);
    // Half the file keeps a good beginning but loses the end of its data.
    WriteFile("CUT.SPS", whole.substr(0, whole.size() / 2));
    std::string flipped = whole;
    // Inverting the first 16 bytes spoils the beginning while the file keeps its full length.
    for (size_t i = 0; i < 16; ++i)
        flipped[i] = char(~flipped[i]);
    WriteFile("FLIPPED.SPS", flipped);
    WriteFile("EMPTY.SPS", "");
    // Starts with the right letter, but two bytes are too few for a header.
    WriteFile("TINY.SPS", "Hx");
    const struct {
        const char16_t* name;
        const char* file;
        const char* reason;
    } cases[] = {
        {u"cut", "CUT.SPS", "it is cut short: a chunk runs past its end"},
        {u"flipped", "FLIPPED.SPS", "it does not begin with a header chunk"},
        {u"empty", "EMPTY.SPS", "it is empty"},
        {u"tiny", "TINY.SPS", "its header cannot be read"},
    };
    for (const auto& c : cases) {
        // The loaded pass has to come first: it is the one expected to log, and the streamed pass
        // then proves the same file stays quiet.
        for (const bool streamed : {false, true}) {
            testing::internal::CaptureStderr();
            const int slot = mResources->ReadSoundResource(c.name, streamed);
            const std::string log = testing::internal::GetCapturedStderr();
            ASSERT_GE(slot, 0) << c.file;
            EXPECT_EQ(mResources->GetSoundResource(slot), nullptr) << c.file;
            EXPECT_EQ(mResources->GetSoundResourceNumChannels(slot), 0) << c.file;
            // Named by the first load, whether loaded or streamed, and never again.
            const std::string named =
                "Sound '" + mRoot + c.file + "' is damaged (" + c.reason + "); it plays as silence\n";
            EXPECT_EQ(log, streamed ? std::string() : named) << c.file;
        }
    }
    // Slot 0 is still the lowest free one after eight damaged loads, so none of them kept a slot.
    EXPECT_EQ(mResources->ReadSoundResource(u"whole", false), 0);
    EXPECT_NE(mResources->GetSoundResource(0), nullptr);
    mResources->FreeSoundResource(0);
}

TEST_F(CsResourcesTest, EverySoundSlotInUseRefusesTheLoad)
{
    // No such file exists, but a streamed sound keeps its path anyway and so occupies a slot.
    // Repeating one name takes a new slot each time.
    for (int slot = 0; slot < CsResources::K_MAX_SOUND_RESOURCES; ++slot)
        ASSERT_EQ(mResources->ReadSoundResource(u"stream", true), slot);
    EXPECT_EQ(mResources->ReadSoundResource(u"stream", true), -1);
    for (int slot = 0; slot < CsResources::K_MAX_SOUND_RESOURCES; ++slot)
        mResources->FreeSoundResource(slot);
}

TEST_F(CsResourcesTest, TextFilesYieldEachLineOnce)
{
    // Mixes both kinds of line ending; neither may show up in the lines read.
    WriteFile("DATA/TABLE.CSV", "first,1\r\nsecond,2\nthird\n");
    const int handle = mResources->FOpenAFunction("data\\table.csv");
    ASSERT_EQ(handle, 0);
    EXPECT_STREQ(mResources->FReadALine(handle), "first,1");
    EXPECT_STREQ(mResources->FReadALine(handle), "second,2");
    EXPECT_STREQ(mResources->FReadALine(handle), "third");
    // The final newline ends the third line and does not start an empty fourth.
    EXPECT_EQ(mResources->FReadALine(handle), nullptr);
    mResources->FCloseA(handle);
    EXPECT_EQ(mResources->FReadALine(handle), nullptr);
    mResources->FCloseA(handle); // closing twice is harmless

    EXPECT_EQ(mResources->FOpenAFunction("missing.txt"), -1);
    // Handle 1 follows 0 directly, so the failed open in between used none up.
    EXPECT_EQ(mResources->FOpenAFunction("data/table.csv"), 1) << "handles are never reused";
    EXPECT_EQ(mResources->FReadALine(7), nullptr);
    EXPECT_EQ(mResources->FReadALine(-1), nullptr);
}

TEST_F(CsResourcesTest, TextHandlesRunOutAfter256)
{
    WriteFile("A.TXT", "a\n");
    // Each file is closed before the next is opened, so the limit is on opens over the service's
    // lifetime, not on files open together.
    for (int i = 0; i < CsResources::K_MAX_TEXT_FILES; ++i) {
        const int handle = mResources->FOpenAFunction("a.txt");
        ASSERT_EQ(handle, i);
        mResources->FCloseA(handle);
    }
    EXPECT_EQ(mResources->FOpenAFunction("a.txt"), -1);
}

TEST_F(CsResourcesTest, FontLoadHandsTheLoaderItsArchiveEntryPath)
{
    struct RecordingLoader final : CsResource::IFontLoader {
        int LoadFont(const char* path) override
        {
            // Stored as a string, so the later checks do not depend on how long the caller's
            // pointer lasts.
            mPaths.push_back(path);
            return 7;
        }
        std::vector<std::string> mPaths;
    } loader;
    EXPECT_EQ(mResources->FontLoad(u"Fonts\\Digital"), -1) << "no loader yet";
    mResources->SetFontLoader(&loader);
    EXPECT_EQ(mResources->FontLoad(u"Fonts\\Digital"), 7);
    EXPECT_EQ(mResources->FontLoad(u"fonts/\u00e9t\u00e9"), 7);
    // A name that cannot make a path asks for nothing and gives the first font.
    EXPECT_EQ(mResources->FontLoad(std::u16string(2000, u'a').c_str()), 0);
    // Only the two good names reached the loader; the call made before it was set and the overlong
    // name did not.
    ASSERT_EQ(loader.mPaths.size(), 2u);
    // "IOS/" and the normalised name, without the data root: an archive entry name.
    EXPECT_EQ(loader.mPaths[0], "IOS/FONTS/DIGITAL");
    EXPECT_EQ(loader.mPaths[1], "IOS/FONTS/\xc3\xa9T\xc3\xa9");
}
