// The view's static services: text, sizes, hardware checks, packed vehicle ids, save names,
// sprites and the simulation speed requests.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "TestSupport/Gt2dTestHooks.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::SimSpeedManager;
using ZarvoLib::View;

// The fraction of a second is dropped, not rounded: 75.9 gives 1:15 and 59.99 stays at 0:59
// instead of turning over to 1:00. Minutes carry no leading zero, and seconds are padded to two
// digits, so 5 reads 0:05.
TEST(ViewServices, FormatTimeWritesWholeMinutesAndTwoDigitSeconds)
{
    const struct {
        float seconds;
        const char16_t* text;
    } cases[] = {
        {75.9f, u"1:15"},   {5.0f, u"0:05"},   {0.0f, u"0:00"},
        {600.0f, u"10:00"}, {59.99f, u"0:59"}, {3599.0f, u"59:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(View::FormatTime(c.seconds), c.text) << c.seconds;
    // The float nearest to 2.345 lies slightly above it, so rounding to two decimals goes up to
    // 2.35.
    EXPECT_EQ(View::FormatFloat(2.345f), u"2.35");
}

// The fraction is split over two opposite sides. For 0.15 on 1280 by 720 the margins are 0.075 *
// 1280 = 96 and 0.075 * 720 = 54, the size is 0.85 of each side (1088 by 612), and the bottom
// right is the top left plus the size.
TEST(ViewServices, SafeAreaLeavesHalfTheFractionOnEachSide)
{
    const struct {
        float fraction;
        Xna::Vector2 topLeft, size, bottomRight;
    } cases[] = {
        {0.15f, {96.0f, 54.0f}, {1088.0f, 612.0f}, {1184.0f, 666.0f}},
        {0.0f, {0.0f, 0.0f}, {1280.0f, 720.0f}, {1280.0f, 720.0f}},
        {0.1f, {64.0f, 36.0f}, {1152.0f, 648.0f}, {1216.0f, 684.0f}},
    };
    for (const auto& c : cases) {
        Xna::Vector2 topLeft, size, bottomRight;
        View::CalculateSafeArea(c.fraction, topLeft, size, bottomRight);
        // The first element names std::pair so that the list's element type can be deduced; the
        // two bare brace pairs after it convert to that type.
        for (auto [got, want] :
             {std::pair{topLeft, c.topLeft}, {size, c.size}, {bottomRight, c.bottomRight}}) {
            // Fractions such as 0.15 have no exact float, so a thousandth of a pixel is allowed.
            EXPECT_NEAR(got.X, want.X, 1e-3f) << c.fraction;
            EXPECT_NEAR(got.Y, want.Y, 1e-3f) << c.fraction;
        }
    }
}

// Both strings have to be lowered: the last case has a capital in the text and another in the
// prefix, so lowering one side alone would fail it. An empty prefix matches.
TEST(ViewServices, StartsWithNoCaseComparesLowerCaseAtTheStart)
{
    const struct {
        const char16_t* text;
        const char16_t* prefix;
        bool starts;
    } cases[] = {
        {u"Button A", u"button", true},
        {u"BUTTON", u"button", true},
        {u"abc", u"", true},
        {u"ab", u"abc", false}, // a prefix longer than the text
        {u"xabc", u"abc", false}, // only at position 0
        {u"\u00C9t\u00E9", u"\u00E9T", true}, // beyond ASCII
    };
    for (const auto& c : cases)
        EXPECT_EQ(View::StartsWithNoCase(c.text, c.prefix), c.starts);
}

// The two checks match differently. Low performance needs the whole string, so "iPad1" counts and
// "iPad1,1" does not, while a phone needs only the start "iPhone", which lets "iPhone4S" through
// but not "iPhon".
TEST(ViewServices, HardwareStringChecks)
{
    const struct {
        const char* model;
        bool lowPerformance;
        bool phone;
    } cases[] = {
        {"iPad1", true, false},    {"iPhone", true, true},    {"iPhone4", true, true},
        {"iPhone4S", false, true}, {"iPad1,1", false, false}, {"iPhon", false, false},
        {"unknown", false, false},
    };
    for (const auto& c : cases) {
        // The answers follow the model set last: from "iPhone4" to "iPhone4S" low performance must
        // change from true to false.
        View::SetIOSHardwareString(c.model);
        EXPECT_EQ(View::IsLowPerformanceHardware(), c.lowPerformance) << c.model;
        EXPECT_EQ(View::IsAniPhone(), c.phone) << c.model;
        // The props, effects and steering below the view ask it through the host screen.
        EXPECT_EQ(ZarvoLib::HostScreen::IsLowPerformanceHardware(), c.lowPerformance) << c.model;
        EXPECT_EQ(ZarvoLib::HostScreen::IsAniPhone(), c.phone) << c.model;
    }
    View::ResetStatics();
    EXPECT_STREQ(View::mIOSPlatformString, "unknown");
}

// Type 4 and colour 2 pack to 4 * 4 + 2 = 18, and 18 splits back into the same pair. Type -1
// stands outside this: its colour is lost in packing, so (-1, 3) becomes -1 and unpacks to colour
// 0.
TEST(ViewServices, ColouredVehicleIdsPackTypeAndColour)
{
    EXPECT_EQ(View::PackColouredVehicleId(-1, 3), -1);
    EXPECT_EQ(View::PackColouredVehicleId(4, 2), 18);
    // The 99s show that unpacking writes both outputs, for -1 too.
    int type = 99, colour = 99;
    View::UnpackColouredVehicleId(-1, type, colour);
    EXPECT_EQ(type, -1);
    EXPECT_EQ(colour, 0);
    View::UnpackColouredVehicleId(18, type, colour);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(colour, 2);
}

// With y growing downwards, angle 0 points up the screen and a positive angle turns
// counter-clockwise, so 90 degrees points left. The tolerances absorb the float error of the sine
// and cosine of 90 degrees.
TEST(ViewServices, VectorsFromAnglesPointAlongMinusSinMinusCos)
{
    const Xna::Vector2 up = View::Vector2FromAngleDegrees(0.0f);
    EXPECT_NEAR(up.X, 0.0f, 1e-6f);
    EXPECT_NEAR(up.Y, -1.0f, 1e-6f);
    const Xna::Vector3 left = View::Vector3FromAngleDegrees(90.0f);
    EXPECT_NEAR(left.X, -1.0f, 1e-6f);
    EXPECT_NEAR(left.Y, 0.0f, 1e-5f);
    EXPECT_EQ(left.Z, 0.0f);
}

// A save name is the account id in decimal followed by the extension. Id 0 gives the same name as
// the guest's, so an account without an id shares the guest save.
TEST(ViewServices, SaveGameNamesCarryTheAccountAndTheFormatVersion)
{
    EXPECT_EQ(View::getSaveGameExtension(), u"_25.SAV");
    EXPECT_EQ(View::getGuestSaveGameFilename(), u"0_25.SAV");
    HI::GetCurrentQuorvexId = [] { return int64_t(1234567890123); };
    EXPECT_EQ(View::getSaveGameFilename(), u"1234567890123_25.SAV");
    HI::GetCurrentQuorvexId = [] { return int64_t(0); };
    EXPECT_EQ(View::getSaveGameFilename(), u"0_25.SAV");
    // The hook is static and outlasts the test, so it is cleared here.
    HI::GetCurrentQuorvexId = nullptr;
}

TEST(ViewServices, SdFontSizeMultiplier)
{
    HI::IsInSD = [] { return true; };
    EXPECT_EQ(View::getSDFontSizeMultiplier(), 1.5f);
    HI::IsInSD = [] { return false; };
    EXPECT_EQ(View::getSDFontSizeMultiplier(), 1.0f);
    HI::IsInSD = nullptr;
}

// The recorded origin is the fraction times the source rectangle's size, in texels, and the
// recorded scale is the wanted size divided by that same rectangle's size.
TEST(ViewServices, DrawSpriteTakesOriginAsAFractionAndSizeInPixels)
{
    TestSupport::Gt2dTestHooks hooks;
    Gfx::SpriteBatch batch(hooks.GetDevice());
    // DrawSprite draws through this static pointer. It has to be null again before the local batch
    // goes out of scope.
    View::mSpriteBatch = &batch;
    // A created texture of 16 x 8 texels (the recording hooks' size).
    Gfx::Texture2D texture(hooks.GetDevice(), 16, 8, 1, Gfx::TextureUsage::None, Gfx::SurfaceFormat::Color);
    Xna::Vector2 position(10.0f, 20.0f), origin(0.5f, 1.0f), size(32.0f, 4.0f);
    Gfx::Color colour(1, 2, 3, 4);
    batch.Begin();
    View::DrawSprite(&texture, &position, nullptr, &colour, 0.25f, &origin, &size, Gfx::SpriteEffects::None,
                     0.5f, true);
    // A cell at (32, 16) of a sheet, and a rectangle within it.
    ZarvoLib::CGtTextureArray::SetTexture(77, &texture);
    ZarvoLib::CGtTexture cell(&texture, Gfx::Rectangle(32, 16, 8, 8), Xna::Vector2(8.0f, 8.0f));
    Gfx::Rectangle inside(2, 4, 4, 2);
    View::DrawSprite(&cell, &position, &inside, &colour, 0.0f, &origin, &size, Gfx::SpriteEffects::None, 0.0f,
                     false);
    batch.End();
    View::mSpriteBatch = nullptr;
    // The table entry is removed while the texture still lives, so no entry is left for a
    // destroyed local.
    ZarvoLib::CGtTextureArray::maTextures.erase(77);

    // Arrays compare all their elements in one expectation, and gtest prints them when they
    // differ.
    const auto rect = [](const Gfx::Rectangle& r) { return std::array<int, 4>{r.X, r.Y, r.Width, r.Height}; };
    const auto vec = [](const Xna::Vector2& v) { return std::array<float, 2>{v.X, v.Y}; };
    const auto& sprites = TestSupport::Recorded().sprites;
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(rect(sprites[0].source), (std::array<int, 4>{0, 0, 16, 8})) << "the whole texture";
    // (0.5, 1.0) of 16 by 8 texels is (8, 8); the scale below is 32 / 16 = 2 and 4 / 8 = 0.5.
    EXPECT_EQ(vec(sprites[0].origin), (std::array<float, 2>{8.0f, 8.0f}));
    EXPECT_EQ(vec(sprites[0].scale), (std::array<float, 2>{2.0f, 0.5f}));
    EXPECT_EQ(sprites[0].rotation, 0.25f);
    EXPECT_EQ(rect(sprites[1].source), (std::array<int, 4>{34, 20, 4, 2}))
        << "moved by the cell's place on the sheet";
    // The inner rectangle of 4 by 2 counts here, not the 8 by 8 cell: the origin is 0.5 * 4 and
    // 1.0 * 2, the scale 32 / 4 and 4 / 2.
    EXPECT_EQ(vec(sprites[1].origin), (std::array<float, 2>{2.0f, 2.0f}));
    EXPECT_EQ(vec(sprites[1].scale), (std::array<float, 2>{8.0f, 2.0f}));
}

// The speed requests are static, so they are reset before each test and again after it.
class SimSpeedTest : public ::testing::Test {
protected:
    void SetUp() override { SimSpeedManager::Reset(); }
    void TearDown() override { SimSpeedManager::Reset(); }
    static void Request(std::initializer_list<std::pair<SimSpeedManager::ESimSpeedReason, float>> requests)
    {
        for (const auto& [reason, speed] : requests)
            SimSpeedManager::SetSimulationSpeed(reason, speed);
    }
};

TEST_F(SimSpeedTest, TheLowestRequestWinsAndTiesGoToTheLowerReason)
{
    using S = SimSpeedManager;
    EXPECT_EQ(S::GetSimulationSpeed(), 1.0f);
    EXPECT_EQ(S::GetSimulationSpeedReason(), S::E_SIM_SPEED_NONE);

    // Releasing the pop-up with 1.0 brings back 0.5, because the slow motion request was kept
    // while the lower one won.
    Request({{S::E_SIM_SPEED_SLOW_MOTION, 0.5f}, {S::E_SIM_SPEED_POP_UP, 0.0f}});
    EXPECT_EQ(S::GetSimulationSpeed(), 0.0f);
    EXPECT_EQ(S::GetSimulationSpeedReason(), S::E_SIM_SPEED_POP_UP);
    Request({{S::E_SIM_SPEED_POP_UP, 1.0f}});
    EXPECT_EQ(S::GetSimulationSpeed(), 0.5f);
    EXPECT_EQ(S::GetSimulationSpeedReason(), S::E_SIM_SPEED_SLOW_MOTION);

    // Try-again is requested second and still wins the tie at 0, so the order of the requests does
    // not decide.
    Request({{S::E_SIM_SPEED_FEATURE_MESSAGE, 0.0f}, {S::E_SIM_SPEED_TRY_AGAIN, 0.0f}});
    EXPECT_EQ(S::GetSimulationSpeedReason(), S::E_SIM_SPEED_TRY_AGAIN) << "a tie goes to the lower number";
}

TEST_F(SimSpeedTest, RequestsAboveOneChangeNothingAndRequestsDoNotCount)
{
    using S = SimSpeedManager;
    Request({{S::E_SIM_SPEED_AFTERMATH, 2.0f}});
    EXPECT_EQ(S::GetSimulationSpeed(), 1.0f);
    EXPECT_EQ(S::GetSimulationSpeedReason(), S::E_SIM_SPEED_NONE);

    // Paused twice, resumed once: resumed.
    Request({{S::E_SIM_SPEED_LEVEL_PAUSE, 0.0f}, {S::E_SIM_SPEED_LEVEL_PAUSE, 0.0f}});
    EXPECT_EQ(S::GetSimulationSpeed(), 0.0f);
    Request({{S::E_SIM_SPEED_LEVEL_PAUSE, 1.0f}});
    EXPECT_EQ(S::GetSimulationSpeed(), 1.0f);
    EXPECT_EQ(S::GetSimulationSpeedReason(), S::E_SIM_SPEED_NONE);
    // One entry belongs to the aftermath and one to the level pause, although the pause was set
    // three times.
    EXPECT_EQ(S::maSimSpeedRequests.size(), 2u) << "entries stay once made";
}

} // namespace

namespace {

using ZarvoLib::AudioMixer;
using ZarvoLib::MusicManager;
using ZarvoLib::PlayerID;
using ZarvoLib::Profile;
using ZarvoLib::Progression;

TEST(ViewChoosePlayer, StartsTheChosenPlayersOwnSessionAndAppliesTheirVolumes)
{
    Profile::Reset();
    Profile::DisableSaving(true);
    ZarvoLib::LevelMakers::GiveCatalogue();
    Progression::Construct();
    testing::internal::CaptureStderr();
    Profile::AddPlayerProfile(u"Sam");
    testing::internal::GetCapturedStderr();
    const PlayerID sam = Profile::GetPlayerID(0);
    // Three different values, none equal to the 1.0 given to the mixer below, so a volume left
    // alone or applied to the wrong channel shows up.
    Profile::setCurrentPlayerVoVolume(0.25f);
    Profile::setCurrentPlayerEffectsVolume(0.5f);
    Profile::setCurrentPlayerMusicVolume(0.75f);
    ZarvoLib::Session& session = *Progression::getCurrentSession();
    const PlayerID earlier(u"earlier leader");
    session.AddPlayer(earlier, u"Earlier");
    // With another leader in place, choosing Sam has to clear the session and start it anew.
    session.setSessionLeaderID(earlier);
    AudioMixer::setVoVolume(1.0f);
    AudioMixer::setEffectsVolume(1.0f);
    const float music = MusicManager::mfMusicVolume;

    View::ChoosePlayer(sam);
    ASSERT_EQ(session.maPlayers.size(), 1u) << "the earlier leader's session was cleared";
    EXPECT_EQ(session.maPlayers[0].mPlayerID, sam);
    EXPECT_EQ(session.getSessionLeaderID(), sam);
    EXPECT_FLOAT_EQ(AudioMixer::getVoVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AudioMixer::getEffectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(MusicManager::mfMusicVolume, 0.75f);

    // Choosing the leader again keeps whoever joined the session since.
    session.AddPlayer(earlier, u"Earlier");
    // Sam already leads, so the session is not cleared and holds Sam and the player added above.
    View::ChoosePlayer(sam);
    EXPECT_EQ(session.maPlayers.size(), 2u);

    MusicManager::mfMusicVolume = music;
    AudioMixer::setVoVolume(1.0f);
    AudioMixer::setEffectsVolume(1.0f);
    // The session, profiles and volumes are shared by the whole program, so they are put back for
    // the tests that follow.
    session.ClearSession();
    session.setSessionLeaderID(PlayerID());
    Profile::Reset();
}

} // namespace
