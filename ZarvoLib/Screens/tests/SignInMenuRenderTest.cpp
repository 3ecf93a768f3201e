// The sign-in menu and the terms screen drawn for real (the host's sprite renderer on a headless
// GL context, 640 x 360 with the canvas scaled by half, the data builder's default texture sheets,
// the dot-pattern test font): the menu at rest in each of its four modes, and the terms screen's
// menu in its four modes as the flow shows it, each compared with a golden image.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TestSupport/TestStrings.h"
#include "TestSupport/UIRender.h"
#include "ZarvoLibFonts/Fonts.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "SignInEditBoxMenuEntry.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using F = FlowManager;

// Supplies both tests with the fonts and replacement texts they draw. The tests call
// UseFontsAndTexts themselves before building or entering a menu, and TearDown puts the strings
// back.
class SignInMenuRender : public TestSupport::UIRender {
protected:
    // The test font, and short texts for the ids the menus show (no language file is loaded).
    void UseFontsAndTexts()
    {
        UseTestFont({&Fonts::m2dHelveticaStdCnBd, &Fonts::mVySSanConItaFont,
                     &Fonts::m2dHelveticaCondensedBoldItalicFont});
        // The texts are part of the golden images, so changing one means new pictures wherever it
        // is shown. The account subtitle keeps its two placeholders, {0} and {1}.
        const std::pair<StringId::EStringId, const char16_t*> texts[] = {
            {StringId::SIGN_IN_HEADING, u"ACCOUNT"},
            {StringId::SIGN_IN_SUBHEADING_CREATE, u"NEW"},
            {StringId::SIGN_IN_SUBHEADING_ASSOCIATE, u"LINK"},
            {StringId::SIGN_IN_SUBHEADING_SETTINGS, u"SETTINGS"},
            {StringId::SIGN_IN_CREATE_ACCOUNT_TITLE, u"CREATE"},
            {StringId::SIGN_IN_CREATE_ACCOUNT_SUBTITLE, u"FILL IN"},
            {StringId::SIGN_IN_CREATE_EMAIL, u"EMAIL"},
            {StringId::SIGN_IN_CREATE_PASSWORD, u"PASSWORD"},
            {StringId::SIGN_IN_TOS_ACCEPT_TITLE, u"TERMS"},
            {StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_TOS, u"READ THEM"},
            {StringId::SIGN_IN_TOS_VIEW_TOS, u"VIEW TERMS"},
            {StringId::SIGN_IN_TOS_VIEW_PRIVACY, u"VIEW PRIVACY"},
            {StringId::SIGN_IN_TOS_ACCEPT, u"ACCEPT"},
            {StringId::SIGN_IN_TOS_REJECT, u"REJECT"},
            {StringId::SIGN_IN_TOS_VY_EMAIL, u"OUR MAIL"},
            {StringId::SIGN_IN_TOS_3RD_PARTY_EMAIL, u"PARTNER MAIL"},
            {StringId::FRIENDS_REC_OPT_IN, u"RECOMMEND ME"},
            {StringId::SIGN_IN_VY_ACCOUNT_UPDATE_SPAMMABLE, u"UPDATE"},
            {StringId::SIGN_IN_SETTINGS_REVIEW_TOS, u"REVIEW TERMS"},
            {StringId::SIGN_IN_VY_ACCOUNT_TITLE, u"YOUR ACCOUNT"},
            {StringId::SIGN_IN_VY_ACCOUNT_SUBTITLE, u"{0} AT {1}"},
            {StringId::BUTTONPROMPT_CONTINUE, u"CONTINUE"},
        };
        for (const auto& [id, text] : texts)
            mStrings.Put(id, text);
    }
    void TearDown() override
    {
        // The strings are restored while the base fixture is still set up, so the replacements do
        // not reach later tests.
        mStrings.Restore();
        UIRender::TearDown();
    }
    TestSupport::TestStrings mStrings;
};

TEST_F(SignInMenuRender, EachModeAtRestMatchesItsGolden)
{
    UseFontsAndTexts();
    const struct {
        SignInMenu::EMode mode;
        const char* golden;
    } cases[] = {
        {SignInMenu::E_MODE_FULL, "sign_in_menu_full.png"},
        {SignInMenu::E_MODE_BUSY, "sign_in_menu_busy.png"},
        {SignInMenu::E_MODE_TITLE_ONLY, "sign_in_menu_title_only.png"},
        {SignInMenu::E_MODE_NO_BACKING, "sign_in_menu_no_backing.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // A new scene and menu for each mode, so no entry or animation state carries over from the
        // previous picture.
        CGt2dScene scene;
        scene.Construct(70);
        SignInMenu menu;
        menu.Construct();
        menu.SetMode(c.mode);
        menu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_CREATE);
        menu.SetHeading(StringId::SIGN_IN_CREATE_ACCOUNT_TITLE, StringId::SIGN_IN_CREATE_ACCOUNT_SUBTITLE);
        // The busy menu is drawn with its titles and no entries. The other three modes get the
        // same five entries, so their pictures differ by mode alone.
        if (c.mode != SignInMenu::E_MODE_BUSY) {
            menu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_EMAIL, u"Email", u"player@example.test",
                                 StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_EMAIL,
                                 SignInEditBoxMenuEntry::KE_ENTRY_BOX_EMAIL, 256);
            menu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_PASSWORD, u"Password", u"abc",
                                 StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_PASSWORD,
                                 SignInEditBoxMenuEntry::KE_ENTRY_BOX_PASSWORD, 16);
            menu.AddSeparatorEntry(u"separator");
            // One check box is added with true and the other with false, so the picture covers
            // both values.
            menu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_ACCEPT, u"accept", true);
            menu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_REJECT, u"reject", false);
        }
        scene.AddChild(&menu, 10);
        menu.AnimateIn();
        // Has to be set before the loop, as the menu's updates take no time argument of their own.
        View::SetGameTimestep(1.0f / 30.0f);
        vystl::wstring selected, current;
        // At a thirtieth of a second per update, 600 updates give the menu 20 seconds to come to
        // rest. The limit turns a menu that never settles into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 600 && !menu.getIsIdle(); ++i)
            menu.Update(selected, current, false);
        ASSERT_TRUE(menu.getIsIdle());
        // A step of zero seconds, so no animation time passes between the menu coming to rest and
        // the picture.
        scene.UpdateAnimation(0.0f);
        ExpectGolden(scene, c.golden);
        // The menu is declared after the scene and so is destroyed first; it is taken out of the
        // tree before that, and before its own Destruct.
        scene.RemoveFromTreeRecursively();
        menu.Destruct();
    }
    // The time step is shared by the whole process, so it is put back to zero for whatever runs
    // next.
    View::SetGameTimestep(0.0f);
}

TEST_F(SignInMenuRender, TheTermsScreenInEachModeMatchesItsGolden)
{
    UseFontsAndTexts();
    // This test uses the flow's own terms screen and the view's scene instead of local ones, so
    // both must exist before the loop touches them.
    ASSERT_NE(F::mAcceptTOSScreen, nullptr);
    ASSERT_NE(View::m2DScene, nullptr);
    View::SetGameTimestep(1.0f / 30.0f);
    for (int mode = 1; mode <= 4; ++mode) {
        // The mode's number picks the golden: mode 2 is compared with accept_tos_mode_2.png.
        const std::string golden = "accept_tos_mode_" + std::to_string(mode) + ".png";
        SCOPED_TRACE(golden);
        // Set ahead of the snap, so the mode is in place when the next update enters the screen.
        F::mAcceptTOSScreen->mMode = mode;
        F::SnapToScreen(F::E_SCREEN_ACCEPT_TOS);
        // The request takes effect in this update. Reading the screen's state before it would show
        // what the previous mode left behind, which could already be the idle state.
        F::mMainScreenFlow->Update();
        // Up to 300 more updates, 10 seconds at this time step; the assertion below reports a menu
        // that has not become idle by then.
        for (int i = 0; i < 300 && F::mAcceptTOSScreen->getState() != AcceptTOSScreen::E_STATE_MENU_IDLE; ++i)
            F::mMainScreenFlow->Update();
        ASSERT_EQ(F::mAcceptTOSScreen->getState(), AcceptTOSScreen::E_STATE_MENU_IDLE);
        // Past the heading's help line settling on the first entry's.
        F::mMainScreenFlow->Update();
        View::m2DScene->UpdateAnimation(0.0f);
        ExpectGolden(*View::m2DScene, golden.c_str());
        // Leaving for a blank screen makes the next mode enter the terms screen afresh. The snap
        // is just a request, so the update after it is needed to carry it out, also after the last
        // mode.
        F::SnapToScreen(F::E_SCREEN_BLANK_1);
        F::mMainScreenFlow->Update();
    }
    View::SetGameTimestep(0.0f);
}

} // namespace
