// Golden drawings of the profile and settings screens' pieces from the draw recorder: the games
// row with a second row of tiles, the block pop-up over another user's profile, and the open
// password row after typing (its texts drawn hidden).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "uik/DrawRecorder.h"
#include "zelkui/WEXLA_ProfileFriendInfoCell.h"
#include "zelkui/WEXLA_ProfileGamesCell.h"
#include "zelkui/WEXLA_ProfileSettingsEditingPasswordCell.h"

namespace {

class ProfileGoldenTest : public uiTest::ProfileFixture {
protected:
    ProfileGoldenTest()
    {
        for (const char* name : {"game_placeholder.png", "more_games.png"})
            uik::Image::registerNamed(name, uik::Size{64, 64});
        for (const char* name : {"password_invalid.png", "password_valid.png"})
            uik::Image::registerNamed(name, uik::Size{20, 20});
    }
    static std::vector<std::string> drawn(const uik::View& view)
    {
        uik::DrawRecorder recorder;
        view.drawHierarchy(recorder);
        std::vector<std::string> out;
        for (const uik::DrawCommand& command : recorder.commands())
            out.push_back(uiTest::Describe(command));
        return out;
    }
};

TEST_F(ProfileGoldenTest, TheGamesRowWithASecondRowOfTiles)
{
    mSwitchboard.mLaunchableSellIds = {10, 20, 30, 40};
    main().goToProfile();
    postProfile(ownProfile(), {game(10, 110), game(20, 120), game(30, 130), game(40, 140)});
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileGamesCell>(
        ownScreen().cellForRow(*ownScreen().mMainTableView, uik::IndexPath{0, 1}));
    ASSERT_TRUE(cell);
    cell->setFrame(uik::Rect(0, 0, 320, cell->frame().size.height));
    const std::vector<std::string> golden = {
        "text 22,9.6 61.6x16.8 My Games 14pt",     "text 288.7,10.8 6.6x14.4 4 12pt",
        "image 22,33 64x64 game_placeholder.png",  "text 34.2,103.8 39.6x14.4 Launch 12pt",
        "image 90,33 64x64 game_placeholder.png",  "text 102.2,103.8 39.6x14.4 Launch 12pt",
        "image 158,33 64x64 game_placeholder.png", "text 170.2,103.8 39.6x14.4 Launch 12pt",
        "image 226,33 64x64 game_placeholder.png", "text 238.2,103.8 39.6x14.4 Launch 12pt",
        "image 22,127 64x64 more_games.png",       "text 34.2,197.8 39.6x14.4 Launch 12pt",
    };
    EXPECT_EQ(drawn(*cell), golden);
}

TEST_F(ProfileGoldenTest, TheBlockPopupOverAnotherUsersProfile)
{
    main().goToFriendProfile(otherProfile(false));
    postProfile(otherProfile(false), {});
    friendScreen().switchLayout();
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileNotFriendInfoExpandedCell>(
        friendScreen().mMainTableView->cellForRow(uik::IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    cell->blockPressed();
    const std::vector<std::string> golden = {
        "fill 0,0 280x200",
        "text 10,12.4 79.2x19.2 Block Bo? 16pt",
        "text 10,52.8 211.2x14.4 A blocked user cannot reach you. 12pt",
        "text 54.375,159 41.25x18 Block 15pt",
        "text 180.25,159 49.5x18 Cancel 15pt",
    };
    EXPECT_EQ(drawn(*cell->popupBlockUserViewController->view()), golden);
}

TEST_F(ProfileGoldenTest, TheOpenPasswordRowAfterTyping)
{
    auto profile = ownProfile();
    main().goToProfileSettings(fnd::Value(fnd::ObjectRef(profile)));
    auto& screen = dynamic_cast<zelk::WEXLA_ProfileSettingsViewController&>(
        *main().screenController(zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS));
    screen.editSetting(uik::IndexPath{0, 6});
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(
        screen.cellForRow(*screen.mMainTableView, uik::IndexPath{0, 6}));
    ASSERT_TRUE(cell);
    cell->mPasswordTxtFieldView->setText("ab cd");
    cell->mConfirmPasswordTxtFieldView->setText("ab cd");
    cell->checkPasswordValidity();
    cell->checkConfirmValidity();
    cell->setFrame(uik::Rect(0, 0, 320, 170));
    const std::vector<std::string> golden = {
        "text 10,13.6 61.6x16.8 Password 14pt", "text 82,13.6 46.2x16.8 ****** 14pt",
        "text 263.5,139 33x18 Save 15pt",       "fill 10,54 200x28",
        "text 10,57.8 46.75x20.4 ••••• 17pt",   "image 216,58 20x20 password_invalid.png",
        "text 10,84 49.5x12 No spaces 10pt",    "fill 10,118 200x28",
        "text 10,121.8 46.75x20.4 ••••• 17pt",  "image 216,122 20x20 password_valid.png",
    };
    EXPECT_EQ(drawn(*cell), golden);
}

} // namespace
