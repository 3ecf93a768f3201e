/*
 * Calls the static facade and then looks into the game object behind it to see that the request
 * arrived or the right answer came back. Each test gets a new 960 x 640 game running on a null GL
 * table, so nothing is really drawn. Tests that need textures or fonts first write them under the
 * game's data root, then load them by name. The keyboard test also depends on one game update,
 * because pads are bound there.
 */
#include <gtest/gtest.h>

#include <string>

#include "CSInterface/CSPS3Interface.h"
#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/PreparedGame.h"
#include "Vdl/Registry.h"

namespace {

using CSInterface::CSPS3Interface;

class FacadeServicesTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so the GL table is in place
    // before the game is built. Declaring mGame ahead of mpPreviousGL would reverse that.
    FacadeServicesTest() : mpPreviousGL(Platform::InstallGL(&Platform::NullGL())), mGame(960, 640) { }
    ~FacadeServicesTest() override { Platform::InstallGL(mpPreviousGL); }

    // Writes a 4 x 4 .PVRU texture with its side file under the data root.
    static void WriteTexture(const std::string& name)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails again at its own checks.
        const std::string path = GameTest::PreparedGame::GetDataRoot() + name;
        // Sixteen pixels of four bytes make 64 bytes, each set to 200. The content does not matter
        // to the tests, only that a file of the right size exists.
        std::vector<uint8_t> pixels(4 * 4 * 4, 200);
        std::string error;
        ASSERT_TRUE(DataBuilder::WritePvru(path, pixels.data(), 4, 4, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteTextureSize(path, 4, 4, &error)) << error;
    }

    const Platform::GLFunctions* mpPreviousGL;
    GameTest::PreparedGame mGame;
};

TEST_F(FacadeServicesTest, TextureNamesGetTheExtensionOfTheirKind)
{
    // High-resolution texture sheets are uncompressed; everything else is compressed.
    WriteTexture("TEXTURESHEETS/HIRES/SHEET.PVRU");
    WriteTexture("UI/LOGO.PVRU");
    // The file on disk is in capitals while this name is mixed, so the load also proves that the
    // spelling of the name is not taken literally.
    const int sheet = CSPS3Interface::TextureLoad(u"TextureSheets/HIRES/sheet");
    EXPECT_GE(sheet, 0);
    EXPECT_EQ(CSPS3Interface::TextureLoad(u"TEXTURESHEETS\\HIRES\\SHEET"), sheet) << "one texture";
    // Two loads gave one handle, and one removal is enough to drop it: the second attempt finds
    // nothing and returns 0.
    EXPECT_EQ(Quenlaris::Vdl::Registry::UnregisterTexture(static_cast<unsigned>(sheet)), 1);
    EXPECT_EQ(Quenlaris::Vdl::Registry::UnregisterTexture(static_cast<unsigned>(sheet)), 0);
    // The file written has the uncompressed ending. A plain UI name is looked up with the
    // compressed one, so the load must fail although a logo file is there.
    EXPECT_EQ(CSPS3Interface::TextureLoad(u"UI/LOGO"), -1) << "looked for UI/LOGO.PVR";
    // The folder matches but HIRES is absent, so this too is looked up as compressed, and no such
    // file was written.
    EXPECT_EQ(CSPS3Interface::TextureLoad(u"TextureSheets/LOWRES/SHEET"), -1);
}

TEST_F(FacadeServicesTest, KeyboardNeedsABoundPadAndHandsOverItsTexts)
{
    // The input manager binds player one in its first update.
    EXPECT_FALSE(CSPS3Interface::ShowVirtualKeyboard(0, u"Title", u"Text", false, false, 16));
    EXPECT_EQ(CSPS3Interface::GetVirtualKeyboardState(), -1);
    mGame.Game().Update(true);
    EXPECT_FALSE(CSPS3Interface::ShowVirtualKeyboard(1, u"Title", u"Text", false, false, 16))
        << "there is only player one";
    // Player 0 is accepted now. The state moves to 0 and the title has reached the manager, while
    // the result text is still empty because nothing was entered.
    EXPECT_TRUE(CSPS3Interface::ShowVirtualKeyboard(0, u"Title", u"Text", false, false, 16));
    EXPECT_EQ(CSPS3Interface::GetVirtualKeyboardState(), 0);
    EXPECT_EQ(vystl::wstring(mGame.Game().GetVirtualKeyboardManager()->GetTitle()), u"Title");
    EXPECT_EQ(CSPS3Interface::GetVirtualKeyboardText(), u"");
    CSPS3Interface::HideVirtualKeyboard();
    EXPECT_EQ(CSPS3Interface::GetVirtualKeyboardState(), -1);
    EXPECT_TRUE(CSPS3Interface::ShowAchievements(0));
    // An index without a pad gets false, while player 0 just got true from the same call.
    EXPECT_FALSE(CSPS3Interface::ShowAchievements(7));
}

TEST_F(FacadeServicesTest, UserNameKeepsNineteenUnitsAndAnAsciiCopy)
{
    // Until the platform names the player, the name says so (the game then shows its own word).
    EXPECT_EQ(CSPS3Interface::GetCurrentUserName(), u"NOT_YET_SET");
    EXPECT_FALSE(mGame.Game().GetPlayerManager()->mbLocalPlayerNameSet);
    // The name is longer than the buffer holds and is cut after 19 units, at the "p" of "player".
    // The accented letter has no ASCII form and becomes a question mark, so both texts keep the
    // same length.
    CSPS3Interface::SetCurrentUserName(u"Zo\u00E9 the very long player name");
    EXPECT_EQ(CSPS3Interface::GetCurrentUserName(), u"Zo\u00E9 the very long p");
    const CSPlayer::PlayerManager* players = mGame.Game().GetPlayerManager();
    EXPECT_STREQ(players->mLocalPlayerNameAscii.getBuffer(), "Zo? the very long p");
    EXPECT_TRUE(players->mbLocalPlayerNameSet);
    // A short name after a long one shows that the buffer is emptied first. Appending to the full
    // buffer would have left the old name standing.
    CSPS3Interface::SetCurrentUserName(u"Al");
    EXPECT_EQ(CSPS3Interface::GetCurrentUserName(), u"Al");
    EXPECT_EQ(CSPS3Interface::GetCurrentQuorvexId(), 0);
}

TEST_F(FacadeServicesTest, ServicesWithoutACounterpartGiveFixedAnswers)
{
    EXPECT_EQ(CSPS3Interface::GrabWebCamFrame(nullptr, 0), 0u);
    EXPECT_EQ(CSPS3Interface::GetLoadedScoreTableIndex(), 0);
    EXPECT_EQ(CSPS3Interface::GetScoreTableUserCount(), 0u);
    EXPECT_EQ(CSPS3Interface::GetPlatform(), "iOS");
    EXPECT_EQ(CSPS3Interface::GetRefreshRate(), 30);
    EXPECT_TRUE(CSPS3Interface::WantToBypassIntro());
    EXPECT_FALSE(CSPS3Interface::ShowJapaneseRatings());
    EXPECT_STREQ(CSPS3Interface::GetPelmarQuorvexAuthToken(), "");
    EXPECT_EQ(CSPS3Interface::GetHardwareLanguage(), u"en-us");
    EXPECT_GT(CSPS3Interface::GetRealTimeFrequency(), 0u);
}

TEST_F(FacadeServicesTest, FontsLoadMeasureAndDrawThroughTheFontManager)
{
    // Just two of the default recipes are built, which keeps the test small and leaves other font
    // names missing.
    const std::vector<DataBuilder::GameFontRecipe> fonts = {DataBuilder::DefaultGameFonts()[2],
                                                            DataBuilder::DefaultGameFonts()[8]};
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteFontArchives(GameTest::PreparedGame::GetDataRoot(), fonts,
                                               DataBuilder::DefaultCharacterSet(), &error))
        << error;
    // A font handle with nothing loaded has a line spacing of 100, and the same value comes back
    // below for handle 2.
    EXPECT_EQ(CSPS3Interface::MeasureLineSpacing(0), 100) << "nothing loaded yet";
    EXPECT_EQ(CSPS3Interface::FontLoad(u"Fonts/HUDMessage"), 0);
    // Lower case and a backslash still find the font. Handles are given out in loading order, so
    // this second font gets 1.
    EXPECT_EQ(CSPS3Interface::FontLoad(u"fonts\\digital"), 1);
    // A missing font yields 0, which is also the handle of the first font loaded, so the result
    // cannot be used to detect a failure.
    EXPECT_EQ(CSPS3Interface::FontLoad(u"Fonts/Missing"), 0);
    CsFontManager::CsFontManager* manager = mGame.Game().GetFontManager();
    EXPECT_EQ(CSPS3Interface::MeasureLineSpacing(1), manager->MeasureLineSpacing(1));
    EXPECT_GT(CSPS3Interface::MeasureLineSpacing(0), 48);
    EXPECT_EQ(CSPS3Interface::MeasureLineSpacing(2), 100);
    Vy::Text::Point size;
    // An ASSERT is needed here because the size is compared below and would be meaningless if the
    // call had failed.
    ASSERT_TRUE(manager->GetFontSize(1, u"12:30", size));
    EXPECT_GT(size.mX, 0.0f);
    EXPECT_EQ(CSPS3Interface::MeasureStringX(1, u"12:30"), size.mX);
    EXPECT_EQ(CSPS3Interface::MeasureStringY(1, u"12:30"), size.mY);
    // An unloaded font measures zero width, unlike its line spacing, which falls back to 100.
    EXPECT_EQ(CSPS3Interface::MeasureStringX(5, u"12:30"), 0.0f);

    CSGraphics::SpriteDrawBufferManager& buffer = mGame.Game().GetGraphicsSystem()->GetBufferManager();
    // The count is taken first and only the difference is checked, so vertices already in the
    // buffer do not matter.
    const int before = buffer.GetVertexCount();
    CSPS3Interface::FontDraw(1, u"12:30", 10, 20, 255, 255, 255, 255, 0, 1, 1, true, 1, 1, 0, 0, 0, 255,
                             false, 0, 0, 0, 0, 0, 0, false);
    // The text has five characters. Each is drawn five times, once for the glyph and four times
    // for the outline, with four vertices per copy: 5 * 5 * 4 = 100.
    EXPECT_EQ(buffer.GetVertexCount() - before, 5 * 20) << "glyph and four outline copies";
    CSPS3Interface::FontDraw(7, u"12:30", 10, 20, 255, 255, 255, 255, 0, 1, 1, true, 1, 1, 0, 0, 0, 255,
                             false, 0, 0, 0, 0, 0, 0, false);
    // Handle 7 was never loaded, so drawing with it adds nothing and the difference is still 100.
    EXPECT_EQ(buffer.GetVertexCount() - before, 5 * 20);
}

TEST_F(FacadeServicesTest, SocialPlatformRequestsReachThePelmarInterface)
{
    CSPS3Interface::ParameterMap parameters{{"score", "1200"}};
    CSPS3Interface::PostPelmarAchievement("first_crash");
    CSPS3Interface::PostNewsFeedStory("high_score", &parameters);
    CSPS3Interface::ShowPelmarLogoMessage("pelmar_logo_message", &parameters);
    CSPS3Interface::TriggerPelmarMessage();
    CSPS3Interface::ShowPelmarIcon(true);
    CSPS3Interface::ShowPelmarFriends();
    CSPS3Interface::ShowMoreGames();
    // The log must match in content and in call order. ShowPelmarFriends appears under the name of
    // the interface call it makes, and the true passed to ShowPelmarIcon appears as 1.
    const std::vector<std::string> expected = {"PostPelmarAchievement first_crash",
                                               "PostNewsFeedStory high_score",
                                               "ShowPelmarLogoMessage pelmar_logo_message",
                                               "TriggerPelmarMessage",
                                               "ShowPelmarIcon 1",
                                               "ShowAddFriendUI",
                                               "ShowMoreGames"};
    EXPECT_EQ(mGame.Game().GetPelmarInterface()->GetRequests(), expected);
}

TEST_F(FacadeServicesTest, QuitRequestReachesTheHardwareObject)
{
    EXPECT_FALSE(mGame.Game().GetQuitRequested());
    CSPS3Interface::RequestQuitGame(true);
    EXPECT_TRUE(mGame.Game().GetQuitRequested());
    // A request can be withdrawn: passing false clears the flag and is not merely ignored.
    CSPS3Interface::RequestQuitGame(false);
    EXPECT_FALSE(mGame.Game().GetQuitRequested());
}

} // namespace
