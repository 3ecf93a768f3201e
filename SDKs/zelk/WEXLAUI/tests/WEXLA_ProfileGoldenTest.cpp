// Golden drawings of the profile and settings screens' pieces from the draw recorder: the games
// row with a second row of tiles, the block pop-up over another user's profile, and the open
// password row after typing (its texts drawn hidden).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "uik/DrawRecorder.h"
#include "zelkui/WEXLA_ProfileFriendInfoCell.h"
#include "WEXLA_ProfileGamesCell.h"
#include "WEXLA_ProfileSettingsEditingPasswordCell.h"

namespace {

class ProfileGoldenTest : public uiTest::ProfileFixture {
protected:
    // The pictures need known sizes before any cell asks for them by name, as the sizes appear in
    // the golden lines (64x64 tiles, 20x20 marks).
    ProfileGoldenTest()
    {
        for (const char* name : {"game_placeholder.png", "more_games.png"})
            uik::Image::registerNamed(name, uik::Size{64, 64});
        for (const char* name : {"password_invalid.png", "password_valid.png"})
            uik::Image::registerNamed(name, uik::Size{20, 20});
    }
    // Draws the view with its subviews into a recorder and turns each command into one line of
    // text. The lists are compared in drawing order, so a piece drawn earlier or later than before
    // fails just as a moved one does.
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
    // All four games are launchable, so they keep their order and each gets a Launch button. The
    // screen adds the More Games tile as a fifth, which is what starts the second row.
    mSwitchboard.mLaunchableSellIds = {10, 20, 30, 40};
    main().goToProfile();
    postProfile(ownProfile(), {game(10, 110), game(20, 120), game(30, 130), game(40, 140)});
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileGamesCell>(
        ownScreen().cellForRow(*ownScreen().mMainTableView, uik::IndexPath{0, 1}));
    ASSERT_TRUE(cell);
    // The golden positions assume a 320-wide row. The height stays as the cell worked it out from
    // its number of tiles.
    cell->setFrame(uik::Rect(0, 0, 320, cell->frame().size.height));
    // Tiles step by 64 + 4 = 68 across (22, 90, 158, 226) and by 94 down (33, 127); the button
    // texts follow, from 103.516 to 197.516. The counter reads 4, leaving out the More Games tile.
    const std::vector<std::string> golden = {
        "text 22,9.35156 73.7812x17.2969 My Games 14pt",
        "text 288.18,10.5156 7.64062x14.9688 4 12pt",
        "image 22,33 64x64 game_placeholder.png",
        "text 32.2656,103.516 43.4688x14.9688 Launch 12pt",
        "image 90,33 64x64 game_placeholder.png",
        "text 100.266,103.516 43.4688x14.9688 Launch 12pt",
        "image 158,33 64x64 game_placeholder.png",
        "text 168.266,103.516 43.4688x14.9688 Launch 12pt",
        "image 226,33 64x64 game_placeholder.png",
        "text 236.266,103.516 43.4688x14.9688 Launch 12pt",
        "image 22,127 64x64 more_games.png",
        "text 32.2656,197.516 43.4688x14.9688 Launch 12pt",
    };
    EXPECT_EQ(drawn(*cell), golden);
}

TEST_F(ProfileGoldenTest, TheBlockPopupOverAnotherUsersProfile)
{
    main().goToFriendProfile(otherProfile(false));
    postProfile(otherProfile(false), {});
    // The compact info cell gives way to the expanded one, whose class the cast below expects and
    // which has the block action.
    friendScreen().switchLayout();
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileNotFriendInfoExpandedCell>(
        friendScreen().mMainTableView->cellForRow(uik::IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    cell->blockPressed();
    const std::vector<std::string> golden = {
        "fill 0,0 280x200",
        "text 10,12.1875 77.6719x19.625 Block Bo? 16pt",
        "text 10,52.5156 201.297x14.9688 A blocked user cannot reach you. 12pt",
        "text 54.7109,158.77 40.5781x18.4609 Block 15pt",
        "text 179.594,158.77 50.8125x18.4609 Cancel 15pt",
    };
    // The pop-up's own view is drawn, so positions count from its corner and nothing of the
    // profile beneath gets into the list. Both button texts are centred on their buttons, Block
    // around x 75 and Cancel around x 205.
    EXPECT_EQ(drawn(*cell->popupBlockUserViewController->view()), golden);
}

TEST_F(ProfileGoldenTest, TheOpenPasswordRowAfterTyping)
{
    auto profile = ownProfile();
    main().goToProfileSettings(fnd::Value(fnd::ObjectRef(profile)));
    auto& screen = dynamic_cast<zelk::WEXLA_ProfileSettingsViewController&>(
        *main().screenController(zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS));
    // The row has to be opened for editing before its cell is asked for, as the cast needs the
    // editing cell.
    screen.editSetting(uik::IndexPath{0, 6});
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(
        screen.cellForRow(*screen.mMainTableView, uik::IndexPath{0, 6}));
    ASSERT_TRUE(cell);
    // The same five characters go into both fields. The password is refused for its space, while
    // the confirmation is judged by length and equality and so gets the valid mark.
    cell->mPasswordTxtFieldView->setText("ab cd");
    cell->mConfirmPasswordTxtFieldView->setText("ab cd");
    // The checks run after both texts are set, because the confirmation is compared with the
    // password.
    cell->checkPasswordValidity();
    cell->checkConfirmValidity();
    cell->setFrame(uik::Rect(0, 0, 320, 170));
    // Each typed text appears as five bullets, one per character, and the refusal "No spaces"
    // stands right under the first field.
    const std::vector<std::string> golden = {
        "text 10,13.3516 66.2656x17.2969 Password 14pt", "text 87,13.3516 42x17.2969 ****** 14pt",
        "text 261.594,138.77 36.8125x18.4609 Save 15pt", "fill 10,54 200x28",
        "text 10,57.6055 50.1562x20.7891 ••••• 17pt",    "image 216,58 20x20 password_invalid.png",
        "text 10,84 51.3125x12.6406 No spaces 10pt",     "fill 10,118 200x28",
        "text 10,121.605 50.1562x20.7891 ••••• 17pt",    "image 216,122 20x20 password_valid.png",
    };
    EXPECT_EQ(drawn(*cell), golden);
}

} // namespace
