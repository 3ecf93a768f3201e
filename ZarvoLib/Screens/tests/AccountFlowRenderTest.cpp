// The account flow's screens drawn for real as the flow shows them at rest (the host's sprite
// renderer on a headless GL context, 640 x 360 with the canvas scaled by half, the data builder's
// default texture sheets, the dot-pattern test font), each compared with a golden image: initial
// connect and connect to Ferroby waiting on the server, the account description, the account
// creation form with typed texts, and the terms display at the top of its text (its down arrow
// under the box) and held down to its end (its up arrow above the box, the marker at the bottom).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "AccountFlowFixture.h"
#include "SupportedCharactersScope.h"
#include "TestSupport/TestStrings.h"
#include "TestSupport/UIRender.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibProfile/Profile.h"
#include "AcceptTOSScreen.h"
#include "ConnectToFerrobyScreen.h"
#include "CreateAccountDescriptionScreen.h"
#include "CreateAccountScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "InitialConnectScreen.h"
#include "ShowTOSScreen.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using F = FlowManager;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using State = ZarvoLib::Network::NetworkManagerState;

// The text has to be taller than the terms display's box. The last picture waits for the up arrow
// to show and the down arrow to go, which takes a text that scrolls. Changing a line here can
// change both pictures of the terms display.
const char16_t* const K_TERMS = u"1. These terms cover the game and its online services.\n"
                                u"2. Play fair and keep your password to yourself.\n"
                                u"3. Scores you upload may be shown to your friends.\n"
                                u"4. We may change these terms and will tell you when we do.\n"
                                u"5. You can close your account at any time.\n"
                                u"6. The online services may be unavailable at times.\n"
                                u"7. Be kind to other players.\n"
                                u"8. The game collects only what it needs to run.\n"
                                u"9. Questions go to the support address in the settings.\n"
                                u"10. Nothing here limits your rights as a consumer.\n"
                                u"11. These terms follow the law of your country.\n"
                                u"12. Thank you for playing.\n"
                                u"13. One more line so there is something to scroll.\n"
                                u"14. And the last one.\n";

// The screens, hooks and delegates used here are static and outlive a test, so whatever SetUp
// installs has to be undone in TearDown, or it would leak into the next test of the same program.
class AccountFlowRender : public TestSupport::UIRender {
protected:
    void SetUp() override
    {
        UIRender::SetUp();
        UseTestFont({&Fonts::m2dHelveticaStdCnBd, &Fonts::mVySSanConItaFont,
                     &Fonts::m2dHelveticaCondensedBoldItalicFont});
        // These strings end up as pixels in the golden images, so rewording one means the pictures
        // that show it have to be made again.
        const std::pair<StringId::EStringId, const char16_t*> texts[] = {
            {StringId::SIGN_IN_HEADING, u"ACCOUNT"},
            {StringId::SIGN_IN_SUBHEADING_CREATE, u"NEW"},
            {StringId::SIGN_IN_SUBHEADING_CONNECT, u"CONNECT"},
            {StringId::SIGN_IN_CONNECT_CONNECTING_TITLE, u"CONNECTING"},
            {StringId::SIGN_IN_CONNECT_CONNECTING_DOWNLOAD_LOGGING_IN_TITLE, u"LOGGING IN"},
            {StringId::SIGN_IN_CREATE_ACCOUNT_TITLE, u"CREATE"},
            {StringId::SIGN_IN_CREATE_ACCOUNT_SUBTITLE, u"FILL IN"},
            {StringId::SIGN_IN_CREATE_EMAIL, u"EMAIL"},
            {StringId::SIGN_IN_CREATE_PASSWORD, u"PASSWORD"},
            {StringId::SIGN_IN_CREATE_CONFIRM_PASSWORD, u"CONFIRM"},
            {StringId::MENU_CONTINUE_UPPER, u"SUBMIT"},
            {StringId::BUYNOW_POPUP_CANCEL, u"CANCEL"},
            {StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_TEXT,
             u"{0}, an account keeps your scores safe and lets you take on your friends."},
            {StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_CREATE, u"CREATE AN ACCOUNT"},
            {StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_DECLINE, u"NOT NOW"},
            {StringId::SIGN_IN_VIEW_TOS_TITLE, u"TERMS OF SERVICE"},
            {StringId::BUTTONPROMPT_BACK, u"BACK"},
            {StringId::BUTTONPROMPT_SELECT, u"SELECT"},
            {StringId::BUTTONPROMPT_ASSOCIATE_ACCOUNT, u"LINK"},
        };
        for (const auto& [id, text] : texts)
            mStrings.Put(id, text);
        // Read before the replacements below are installed; later, this would save the test's own
        // lambdas. The values fill SavedHardware by position, so their order must follow its
        // members.
        mSaved = {HI::IsPelmarServerUnavailableFunction, HI::IsSignedInToFirstPartyOnline,
                  HI::IsOnlineAllowed};
        HI::IsPelmarServerUnavailableFunction = [] { return false; };
        HI::IsSignedInToFirstPartyOnline = [] { return true; };
        HI::IsOnlineAllowed = [] { return true; };
        // The delegate hands out a bare pointer, which stays valid because K_TERMS refers to a
        // string literal that lives as long as the program.
        State::mGetTosUtf16StringDelegate = [] { return K_TERMS; };
        State::mGetSuggestedAccountEmailDelegate = [] { return vystl::wstring(u"sam@example.test"); };
        Profile::AddPlayerProfile(u"Sam");
        // A fixed step keeps the animations independent of the machine's speed, so that a screen
        // reaches the same pose in each run.
        View::SetGameTimestep(1.0f / 30.0f);
    }
    void TearDown() override
    {
        View::SetGameTimestep(0.0f);
        // Unlike the hardware hooks, these two delegates are cleared rather than put back: a
        // binding made before SetUp is not kept.
        State::mGetTosUtf16StringDelegate = nullptr;
        State::mGetSuggestedAccountEmailDelegate = nullptr;
        HI::IsPelmarServerUnavailableFunction = mSaved.pelmarUnavailable;
        HI::IsSignedInToFirstPartyOnline = mSaved.signedIn;
        HI::IsOnlineAllowed = mSaved.onlineAllowed;
        Profile::Reset();
        mStrings.Restore();
        UIRender::TearDown();
    }
    // Snaps to the screen and steps the flow until it is ready (then until the second condition
    // holds, with the pad as held), then draws it.
    void ExpectScreen(
        F::EScreenState screen, const std::function<bool()>& ready, const char* golden,
        const Microsoft::Xna::Framework::Input::GamePadState& held = {},
        const std::function<bool()>& then = [] { return true; })
    {
        // Names the picture in any failure below. The asserts in this helper only leave the
        // helper, so after a failed screen the test still goes on to the next one.
        SCOPED_TRACE(golden);
        F::SnapToScreen(screen);
        // This update runs whatever ready() would say, so the screen change gets a step before the
        // state is read. The conditions passed in look at a screen's state, not at which screen is
        // current, and the terms display is visited twice.
        F::mMainScreenFlow->Update();
        // Stops at the first update after which ready() holds, which fixes the frame that is
        // drawn. The limit of 300, ten seconds at 1/30 s a step, turns a screen that never settles
        // into a failure instead of a hang. ready() is asked again by the assert, so it must have
        // no side effects.
        for (int i = 0; i < 300 && !ready(); ++i)
            F::mMainScreenFlow->Update();
        ASSERT_TRUE(ready());
        const bool realInput = InputManager::getShowRealInput();
        InputManager::setShowRealInput(true);
        InputManager::maPadState[0] = held;
        // With the default condition this loop makes no update at all, so the picture shows the
        // very frame on which ready() first held.
        for (int i = 0; i < 300 && !then(); ++i)
            F::mMainScreenFlow->Update();
        // The pad and the input flag are put back before the assert, since a failing assert
        // returns at once and would leave the button held for the screens that follow.
        InputManager::maPadState[0] = Microsoft::Xna::Framework::Input::GamePadState();
        InputManager::setShowRealInput(realInput);
        ASSERT_TRUE(then());
        // A time of zero brings the scene up to date without moving its animations on.
        View::m2DScene->UpdateAnimation(0.0f);
        ExpectGolden(*View::m2DScene, golden);
        // Leaving for the blank screen makes the next call a real screen change, even when it asks
        // for the same screen again, as the two terms pictures do.
        F::SnapToScreen(F::E_SCREEN_BLANK_1);
        F::mMainScreenFlow->Update();
    }

    // The decltype members follow the hooks' own types, so a changed hook signature needs no edit
    // here.
    struct SavedHardware {
        decltype(HI::IsPelmarServerUnavailableFunction) pelmarUnavailable;
        decltype(HI::IsSignedInToFirstPartyOnline) signedIn;
        decltype(HI::IsOnlineAllowed) onlineAllowed;
    } mSaved{};
    TestSupport::TestStrings mStrings;
    // As a member, the scope is set up before SetUp runs and ends after TearDown.
    AccountFlowTest::SupportedCharactersScope mCharacters{AccountFlowTest::SupportedCharactersScope::K_PLAIN};
};

TEST_F(AccountFlowRender, EachAccountScreenAtRestMatchesItsGolden)
{
    // The pointers are checked with asserts because the code below dereferences them; going on
    // with a null one would crash the whole test program.
    ASSERT_NE(View::m2DScene, nullptr);
    ASSERT_NE(F::mInitialConnectScreen, nullptr);
    ExpectScreen(
        F::E_SCREEN_INITIAL_CONNECT,
        [] {
            return F::mInitialConnectScreen->getState() == InitialConnectScreen::E_STATE_WAITING_FOR_SERVER;
        },
        "initial_connect.png");
    ExpectScreen(
        F::E_SCREEN_CONNECT_TO_FERROBY,
        [] { return F::mConnectToFerrobyScreen->getState() == ConnectToFerrobyScreen::E_STATE_WAITING; },
        "connect_to_ferroby.png");
    ExpectScreen(
        F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION,
        [] {
            return F::mCreateAccountDescriptionScreen->getState() ==
                   CreateAccountDescriptionScreen::E_STATE_IDLE;
        },
        "create_account_description.png");
    ExpectScreen(
        F::E_SCREEN_CREATE_ACCOUNT,
        [] { return F::mCreateAccountScreen->getState() == CreateAccountScreen::E_STATE_EDITING_FORM; },
        "create_account.png");
    F::mAcceptTOSScreen->mLastMode = AcceptTOSScreen::E_MODE_CREATE_ACCOUNT;
    F::mShowTOSScreen->mDocument = ShowTOSScreen::E_DOCUMENT_TERMS_OF_SERVICE;
    ExpectScreen(
        F::E_SCREEN_SHOW_TOS,
        [] { return F::mShowTOSScreen->getState() == ShowTOSScreen::E_STATE_DISPLAYING_TEXT; },
        "show_tos.png");
    // Set again so that the second visit does not depend on what the first one left in the field.
    F::mShowTOSScreen->mDocument = ShowTOSScreen::E_DOCUMENT_TERMS_OF_SERVICE;
    // The button goes down only once the text is displayed, and is then held for up to 300 updates
    // while the text scrolls.
    ExpectScreen(
        F::E_SCREEN_SHOW_TOS,
        [] { return F::mShowTOSScreen->getState() == ShowTOSScreen::E_STATE_DISPLAYING_TEXT; },
        "show_tos_end.png", AccountFlowTest::Pad(Microsoft::Xna::Framework::Input::Buttons::DPadDown),
        [] {
            // Both arrows are needed: a hidden down arrow alone would also fit a text that never
            // scrolled, while the up arrow shows that the text has left its top.
            return !F::mShowTOSScreen->getDownArrow().getVisible() &&
                   F::mShowTOSScreen->getUpArrow().getVisible();
        });
}

} // namespace
