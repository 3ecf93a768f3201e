/*
 * Calls the hooks that a prepared game has bound and checks what comes back: texture loading by
 * name, score table requests, save files and the camera. The texture and save tests work on real
 * files, which they write before reading them back. Score requests wait for a game update, whereas
 * the deserialiser must have run by the time Load returns. Callbacks leave their results in
 * variables at namespace scope, which the tests set to a known state first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/PvrWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/ScopedGL.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"

namespace {

using Host = ZarvoHarness::ZarvoHarness;
using Microsoft::Xna::Framework::HardwareInterface;
using Score = Microsoft::Xna::Custom::ScoreTableInterface::Score;

class HostHooksTest : public ::testing::Test {
protected:
    HostHooksTest() : mGame(960, 640) { }

    // Writes an 8 x 8 .PVR texture under the data root (name as it lies on disk).
    static void WriteTexture(const std::string& name)
    {
        const std::string path = GameTest::PreparedGame::GetDataRoot() + name + ".PVR";
        // Four bytes a pixel make 256 bytes, all of the same value. The content does not matter,
        // because the tests tell textures apart by key and not by picture.
        std::vector<uint8_t> pixels(8 * 8 * 4, 128);
        std::string error;
        ASSERT_TRUE(DataBuilder::WritePvr(path, pixels.data(), 8, 8, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteTextureSize(path, 8, 8, &error)) << error;
    }
    // The registry key of the file the texture was read from.
    static uint32_t KeyOf(int texture)
    {
        const Quenlaris::Vdl::Texture* loaded =
            Quenlaris::Vdl::Registry::GetTexture(static_cast<unsigned>(texture));
        // A handle that is not registered gives 0, so a failed load shows up as a key mismatch and
        // not as a crash.
        return loaded ? loaded->GetCrc32() : 0;
    }
    // Builds the path exactly as WriteTexture does. The key is made from the path text, so a
    // different spelling of the same file would give a different key.
    static uint32_t KeyFor(const std::string& name)
    {
        return Quenlaris::Vdl::Texture::GenerateCrc32(
            (GameTest::PreparedGame::GetDataRoot() + name + ".PVR").c_str());
    }

    // The game is prepared and released on the null table.
    TestSupport::ScopedGL mGL{Platform::NullGL()};
    GameTest::PreparedGame mGame;
};

TEST_F(HostHooksTest, TextureNamesAreMadeSafe)
{
    const std::string name38(38, 'A');
    const std::string name39 = std::string(38, 'B') + "Z";
    const std::string name40 = std::string(38, 'C') + "YZ";
    const struct {
        const char16_t* asked;
        std::string onDisk;
    } cases[] = {
        // Semicolons become hyphens, the rest unchanged.
        {u"UI/Icon;Small;2", "UI/ICON-SMALL-2"},
        // A file name of 38 characters is kept; from 39 on it is cut to 38.
        {u"UI/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "UI/" + name38},
        {u"UI/BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBZ", "UI/" + std::string(38, 'B')},
        {u"UI\\Deep\\BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBZ", "UI/DEEP/" + std::string(38, 'B')},
        // Without a separator the whole name is the file name.
        {u"CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCYZ", std::string(38, 'C')},
    };
    // The names asked for mix case and separators, while the files lie in upper case with forward
    // slashes. Comparing keys shows which file was opened; the size alone would not, since all the
    // files are 8 x 8.
    for (const auto& c : cases) {
        WriteTexture(c.onDisk);
        const int texture = HardwareInterface::TextureLoadFunction(c.asked);
        EXPECT_GE(texture, 0) << c.onDisk;
        EXPECT_EQ(KeyOf(texture), KeyFor(c.onDisk)) << c.onDisk;
        EXPECT_EQ(HardwareInterface::TextureGetWidthFunction(texture), 8);
        // The texture is dropped before the next case, so nothing loaded here stays behind in the
        // registry.
        Quenlaris::Vdl::Registry::UnregisterTexture(static_cast<unsigned>(texture));
    }
    EXPECT_EQ(HardwareInterface::TextureLoadFunction(u"UI/MISSING"), -1);
    // The width of an invalid handle is a fixed 128 and not an error, so a caller that divides by
    // it still gets a usable number.
    EXPECT_EQ(HardwareInterface::TextureGetWidthFunction(-1), 128);
}

// Kept outside the test so that the callback needs no capture and can be passed as a plain
// function.
std::vector<std::pair<unsigned, size_t>> gAnswers;

TEST_F(HostHooksTest, ScoreTableZeroIsAnsweredAtTheNextUpdateAndOthersNever)
{
    gAnswers.clear();
    const auto callback = [](unsigned table, const vystl::vector<Score*>& scores) {
        gAnswers.emplace_back(table, scores.size());
    };
    HardwareInterface::LoadScoreTable(0, callback);
    EXPECT_TRUE(gAnswers.empty()) << "answered in an update, not at once";
    mGame.Game().Update(true);
    ASSERT_EQ(gAnswers.size(), 1u);
    // The answer names table 0 and carries no scores: the request is completed, but with an empty
    // list.
    EXPECT_EQ(gAnswers[0], (std::pair<unsigned, size_t>(0, 0)));
    mGame.Game().Update(true);
    EXPECT_EQ(gAnswers.size(), 1u) << "one answer per request";

    // A request for another table is never answered and simply stays waiting, which sets up the
    // replacement below.
    HardwareInterface::LoadScoreTable(2, callback);
    for (int i = 0; i < 5; ++i)
        mGame.Game().Update(true);
    EXPECT_EQ(gAnswers.size(), 1u);
    // A new request replaces the waiting one.
    HardwareInterface::LoadScoreTable(0, callback);
    mGame.Game().Update(true);
    // The total goes from 1 to 2, not 3, so the waiting request for table 2 was dropped and not
    // answered late.
    EXPECT_EQ(gAnswers.size(), 2u);
}

std::vector<uint8_t> gDeserialised;
int gDeserialiseCalls = 0;

// Takes ownership of the array, so the bytes are copied out before it is freed. An empty load
// returns false, like a deserialiser that found nothing to read.
bool Deserialise(uint8_t* data, int32_t size)
{
    ++gDeserialiseCalls;
    EXPECT_NE(data, nullptr) << "an array even for no bytes";
    gDeserialised.assign(data, data + size);
    delete[] data;
    return size > 0;
}

TEST_F(HostHooksTest, SaveAndLoadHandTheBytesToTheDeserialiser)
{
    using ZarvoLib::SaveGameInterface;
    // Filled with two bytes so that finding it empty later proves that the deserialiser ran and
    // was given size 0.
    gDeserialised.assign({9, 9});
    gDeserialiseCalls = 0;
    SaveGameInterface::Initialise(0, u"locale", u"title", u"description", u"extra");
    SaveGameInterface::FindEntry(u"0_25.SAV");
    EXPECT_FALSE(SaveGameInterface::FoundEntry());
    SaveGameInterface::Load(u"0_25.SAV", 1024, &Deserialise);
    EXPECT_EQ(gDeserialiseCalls, 1);
    EXPECT_TRUE(gDeserialised.empty()) << "no file: size 0";

    // The value 250 is above 127 and would come back changed if the bytes passed through a signed
    // type. Of the 1024 bytes allowed, just the 4 stored ones must be reported.
    uint8_t bytes[] = {1, 2, 3, 250};
    SaveGameInterface::Save(u"0_25.SAV", bytes, sizeof bytes);
    SaveGameInterface::FindEntry(u"0_25.SAV");
    EXPECT_TRUE(SaveGameInterface::FoundEntry());
    SaveGameInterface::Load(u"0_25.SAV", 1024, &Deserialise);
    EXPECT_EQ(gDeserialiseCalls, 2);
    EXPECT_EQ(gDeserialised, (std::vector<uint8_t>{1, 2, 3, 250}));

    EXPECT_FALSE(SaveGameInterface::IsBusy());
    EXPECT_TRUE(SaveGameInterface::IsDeviceAttached());
    EXPECT_TRUE(SaveGameInterface::IsEnoughSpaceForSaveGame());
    EXPECT_EQ(SaveGameInterface::GetMessageOptionCount(), 0);
    EXPECT_EQ(SaveGameInterface::GetMessage(), u"");
}

TEST_F(HostHooksTest, DeserialisingWithoutADeserialiserSucceeds)
{
    ZarvoLib::SaveGameInterface::Load(u"NONE.SAV", 16, nullptr);
    // With no deserialiser to call there is nothing that can fail, so the step counts as done.
    EXPECT_TRUE(Host::DoDeserialiseSaveGame());
}

TEST_F(HostHooksTest, CameraFramesAreNeverThere)
{
    // Starts at 99 so that the 0 below shows that the hook wrote the size and did not leave it
    // alone.
    unsigned size = 99;
    EXPECT_EQ(HardwareInterface::GrabWebCamFrame(&size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(HardwareInterface::GetPlatform(), "iOS");
    EXPECT_GT(HardwareInterface::GetRealTimeFrequencyFunction(), 0u);
}

} // namespace
