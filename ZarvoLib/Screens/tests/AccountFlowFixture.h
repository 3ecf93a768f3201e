/*
 * Installs lambdas in the game's static network, state and hardware hooks, so the real flow,
 * screens and network manager run with no service behind them. A screen's call reaches a hook,
 * Note files its name and id, and the operation stays unfinished until Answer or AnswerAll puts a
 * result under that id, which the state hooks then report. The lambdas capture nothing and reach
 * the running test through gFake and gKeyboard, so both must be set while any hook can be called.
 * SetUp fills the static state and TearDown empties or restores it. In between, a test alternates
 * input helpers with Frame, which steps everything by one update.
 */
#pragma once
// The account-flow screens in the flow manager's own flow, against a stand-in platform that
// records every request by name and answers an operation when the test posts its result, with the
// scripted on-screen keyboard of the host and settable platform answers (the social platform's
// sign-in and its UI, online play allowed). Shared by the account screens' tests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CSVirtualKeyboard/VirtualKeyboardManager.h"
#include "TestSupport/NetworkTestAccess.h"
#include "TestSupport/TestStrings.h"
#include "WidgetTestSupport.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "XnaInput/GamePadState.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "QuorvexScreen.h"
#include "ZarvoLibScreens/ScreenTransitions.h"
#include "ZarvoLibScreens/SignInMenu.h"

namespace AccountFlowTest {

namespace Xna = Microsoft::Xna::Framework;
using F = ZarvoLib::FlowManager;
namespace ZN = ZarvoLib::Network;
using Input = ZN::NetworkInputInterface;
using State = ZN::NetworkManagerState;
using HI = Microsoft::Xna::Framework::HardwareInterface;

// What the stand-in platform saw, the answers the test posted by operation id, and its state.
struct FakePlatform {
    // Keeps every call in order, repeats included, so this is the list to use for counting or
    // ordering requests.
    std::vector<std::string> requests;
    // Holds only the latest id for a name. If Connect is noted with id 1 and later with id 4, this
    // maps it to 4 while allIds keeps both.
    std::map<std::string, int> ids;
    std::vector<int> allIds;
    // Maps an operation id to its error and SDK error, in that order. The presence of an entry is
    // what makes an operation finished, so a failure is posted here too.
    std::map<int, std::pair<int, int>> results;
    std::vector<std::u16string> createdAccounts;
    bool connected = false;
    bool tosInfo = false;
    bool loggedIn = false;
    bool loginSucceeded = false;
    bool disconnected = false;
    // Null means there is no error. The state hook hands this pointer out unchanged, so the text
    // it points to must outlive its use; a string literal does.
    const char16_t* connectionError = nullptr;
    // The state hook returns a pointer into this string, so assigning new text can leave a pointer
    // fetched earlier dangling. Set it before the screen that reads it asks for it. The same holds
    // for privacy.
    std::u16string tos;
    std::u16string privacy;
    std::u16string suggestedEmail;
    std::u16string suggestedLanguage = u"en";
    // The device.
    bool pelmarUnavailable = false;
    // The device starts out signed in and allowed online, while the service starts out
    // disconnected and logged out. A test sets only what differs from that.
    bool signedInToFirstParty = true;
    bool onlineAllowed = true;
    bool systemUIOpen = false;
    bool signInChanged = false;
    int signInUIShown = 0;
    int friendsListResets = 0;
    int bootTelemetry = 0;
};
// Being inline, this is one variable shared by every source file that includes the header. It is
// null outside a running test.
inline FakePlatform* gFake = nullptr;
inline CS::VirtualKeyboardManager* gKeyboard = nullptr;

// The pad with that button (or d-pad direction) held.
inline Xna::Input::GamePadState Pad(Xna::Input::Buttons::EButtons button)
{
    namespace In = Xna::Input;
    const auto on = In::ButtonState::Pressed, off = In::ButtonState::Released;
    In::GamePadState pad;
    // Only DPadUp and DPadDown become d-pad states; any other value is passed on as a button.
    if (button == In::Buttons::DPadUp)
        pad.setDPad(In::GamePadDPad(on, off, off, off));
    else if (button == In::Buttons::DPadDown)
        pad.setDPad(In::GamePadDPad(off, on, off, off));
    else
        pad.setButtons(In::GamePadButtons(button));
    return pad;
}

inline void Note(const std::string& request, int id)
{
    // The three records are written together, since each answers a different question: the order
    // of calls, the latest id of a name, and every id handed out.
    gFake->requests.push_back(request);
    gFake->ids[request] = id;
    gFake->allIds.push_back(id);
}

class AccountFlowFixture : public WidgetTest::WidgetFixture {
protected:
    void SetUp() override
    {
        // The base class goes first because mFont, used just below, comes from it.
        WidgetFixture::SetUp();
        gFake = &mFake;
        gKeyboard = &mKeyboardManager;
        ZarvoLib::Fonts::mVySSanConItaFont = mFont.Get();
        Input::mConnectDelegate = [](int id, bool) { Note("Connect", id); };
        Input::mFetchTosInfoDelegate = [](int id) { Note("FetchTosInfo", id); };
        Input::mLogInDelegate = [](int id) { Note("LogIn", id); };
        Input::mPelmarLogInDelegate = [](int id) { Note("PelmarLogIn", id); };
        Input::mAddPersonaDelegate = [](int id) { Note("AddPersona", id); };
        Input::mFetchAccountInfoDelegate = [](int id) { Note("FetchAccountInfo", id); };
        Input::mCancelLoginDelegate = [](int id) { Note("CancelLogin", id); };
        Input::mAcceptTOSDelegate = [](int id, bool accepted) {
            // The choice is part of the recorded name, so a test can tell accepting from declining
            // and must answer the one that was made.
            Note(accepted ? "AcceptTOS(true)" : "AcceptTOS(false)", id);
        };
        Input::mUpdateSpammablesOnServerDelegate = [](int id) { Note("UpdateSpammablesOnServer", id); };
        // This hook is given no id, so it is filed under 0, and AnswerAll then also stores a
        // result for 0.
        Input::mUpdateStoredSpammablesDelegate = [](bool, bool) { Note("UpdateStoredSpammables", 0); };
        Input::mCreateAccountDelegate = [](int id, vystl::wstring email, vystl::wstring password,
                                           vystl::wstring language) {
            Note("CreateAccount", id);
            // Joins the three values with bars: email m, password p and language en are stored as
            // m|p|en.
            gFake->createdAccounts.push_back(std::u16string(email.c_str()) + u"|" + password.c_str() + u"|" +
                                             language.c_str());
        };
        Input::mClearConnectionErrorMessageDelegate = [] { gFake->connectionError = nullptr; };
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring&) { Note("query", id); };
        // Does nothing, but gives the game something to call; the value passed is not recorded.
        Input::mSetIsLoggedInToFerroby = [](bool) {};
        State::mIsServerOpFinishedDelegate = [](int id) { return gFake->results.count(id) != 0; };
        // at() throws for an id with no result, so the error may be asked for only once the
        // finished hook has returned true for that id.
        State::mGetServerOpErrorDelegate = [](int id) { return gFake->results.at(id).first; };
        State::mGetServerOpSDKErrorDelegate = [](int id) { return gFake->results.at(id).second; };
        State::mIsConnectedToCorvaDelegate = [] { return gFake->connected; };
        State::mHasDownloadedTosInfoDelegate = [] { return gFake->tosInfo; };
        State::mIsLoggedInToCorvaDelegate = [] { return gFake->loggedIn; };
        State::mDidLoginSucceedDelegate = [] { return gFake->loginSucceeded; };
        State::mHasDisconnectedDelegate = [] { return gFake->disconnected; };
        State::mGetConnectionErrorMessageDelegate = [] { return gFake->connectionError; };
        State::mGetTosUtf16StringDelegate = [] { return gFake->tos.c_str(); };
        State::mGetPpUtf16StringDelegate = [] { return gFake->privacy.c_str(); };
        State::mGetSuggestedAccountEmailDelegate = [] {
            return vystl::wstring(gFake->suggestedEmail.c_str());
        };
        State::mGetSuggestedLanguageDelegate = [] {
            return vystl::wstring(gFake->suggestedLanguage.c_str());
        };
        // Every operation sees the same reply body, an empty JSON object.
        State::mGetHTTPRequestBufferDelegate = [] { return vystl::wstring(u"{}"); };
        ZN::TelemetryInterface::mSendBootTelemetry = [] { ++gFake->bootTelemetry; };
        // The values are matched to SavedHardware by position and must be read before the
        // assignments below. Several of these hooks take no arguments and return a bool, so
        // swapping two could compile and restore the wrong one.
        mSavedHardware = {HI::IsPelmarServerUnavailableFunction,
                          HI::IsSignedInToFirstPartyOnline,
                          HI::IsOnlineAllowed,
                          HI::ShowSignInUI,
                          HI::SystemUIOpen,
                          HI::SignInChanged,
                          HI::ResetFriendsList};
        HI::IsPelmarServerUnavailableFunction = [] { return gFake->pelmarUnavailable; };
        HI::IsSignedInToFirstPartyOnline = [] { return gFake->signedInToFirstParty; };
        HI::IsOnlineAllowed = [] { return gFake->onlineAllowed; };
        HI::ShowSignInUI = [](bool) { ++gFake->signInUIShown; };
        HI::SystemUIOpen = [] { return gFake->systemUIOpen; };
        HI::SignInChanged = [] { return gFake->signInChanged; };
        HI::ResetFriendsList = [] { ++gFake->friendsListResets; };
        HI::ShowVirtualKeyboardFunction = [](int player, const vystl::wstring& title,
                                             const vystl::wstring& description, bool first, bool second,
                                             int maximum) {
            return gKeyboard->Show(player, title.c_str(), description.c_str(), first, second, maximum);
        };
        HI::HideVirtualKeyboardFunction = [] { gKeyboard->Hide(); };
        HI::GetVirtualKeyboardStateFunction = [] { return gKeyboard->GetStatus(); };
        HI::GetVirtualKeyboardTextFunction = [] { return vystl::wstring(gKeyboard->GetResultText()); };
        ZarvoLib::View::mOnscreenKeyboard = &mKeyboard;
        // Ids are static and outlive a test; resetting them before the flow starts keeps numbering
        // independent of the tests run earlier.
        ZN::ServerOperation::ResetIds();
        ZarvoLib::View::mNetworkManager = &mNetwork;
        TestSupport::NetworkTestAccess::SetAttemptsBlocked(*mNetwork.GetSilentSignInManager(), true);
        ZarvoLib::Profile::AddPlayerProfile(u"Sam");
        ZarvoLib::PopUpManager::Construct();
        ZarvoLib::ScreenTransitions::Construct();
        ZarvoLib::LevelMakers::Give();
        // The flow starts only after the hooks, the network manager, the profile and the pop-ups
        // are in place, since from here on the screens may use any of them.
        F::Initialize();
        // One update has already run when the test body begins, so any request it makes is already
        // in the record.
        F::mMainScreenFlow->Update();
        ZarvoLib::InputManager::setShowRealInput(true);
    }
    void TearDown() override
    {
        // Pop-ups and flow are released while the hooks, the network manager and gFake are still
        // valid, in case their shutdown calls into them.
        ZarvoLib::PopUpManager::Release();
        F::Release();
        ZarvoLib::ScreenTransitions::maTransitions.clear();
        ZarvoLib::Profile::Reset();
        ZarvoLib::View::mNetworkManager = nullptr;
        ZarvoLib::View::mOnscreenKeyboard = nullptr;
        // The four keyboard hooks are cleared instead of restored, because SetUp does not save
        // them.
        HI::ShowVirtualKeyboardFunction = nullptr;
        HI::HideVirtualKeyboardFunction = nullptr;
        HI::GetVirtualKeyboardStateFunction = nullptr;
        HI::GetVirtualKeyboardTextFunction = nullptr;
        HI::IsPelmarServerUnavailableFunction = mSavedHardware.pelmarUnavailable;
        HI::IsSignedInToFirstPartyOnline = mSavedHardware.signedIn;
        HI::IsOnlineAllowed = mSavedHardware.onlineAllowed;
        HI::ShowSignInUI = mSavedHardware.showSignInUI;
        HI::SystemUIOpen = mSavedHardware.systemUIOpen;
        HI::SignInChanged = mSavedHardware.signInChanged;
        HI::ResetFriendsList = mSavedHardware.resetFriendsList;
        ZN::TelemetryInterface::mSendBootTelemetry = nullptr;
#define ACCOUNT_FLOW_CLEAR_INPUT(result, name, parameters) Input::name = nullptr;
        // The list macro applies the clearing macro to each delegate it names, so a delegate added
        // to that list is cleared here without a further edit.
        ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(ACCOUNT_FLOW_CLEAR_INPUT)
#undef ACCOUNT_FLOW_CLEAR_INPUT
#define ACCOUNT_FLOW_CLEAR_STATE(result, name, parameters) State::name = nullptr;
        ZARVO_NETWORK_MANAGER_STATE_DELEGATES(ACCOUNT_FLOW_CLEAR_STATE)
#undef ACCOUNT_FLOW_CLEAR_STATE
        ZN::ServerOperation::ResetIds();
        // The pad states are static, so a button left held here would reach the next test.
        ZarvoLib::InputManager::maPadState[0] = Xna::Input::GamePadState();
        ZarvoLib::InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        ZarvoLib::Fonts::mVySSanConItaFont = nullptr;
        // Cleared only after the hooks that dereference it have been removed or restored.
        gFake = nullptr;
        gKeyboard = nullptr;
        WidgetFixture::TearDown();
    }
    // One game update: the flow (and the current screen), the network layer, then the keyboard
    // object as the host steps it; the pad is released.
    void Frame()
    {
        // The flow runs before the network layer, so a request made by a screen is already
        // recorded when the network manager updates in the same frame.
        F::mMainScreenFlow->Update();
        mNetwork.Update();
        mKeyboard.Update();
        // Moving the current state into the previous one makes a press last one frame. Press(A),
        // Frame, Press(A), Frame shows the second A as still held, so a fresh press needs an empty
        // Frame in between.
        ZarvoLib::InputManager::maPreviousPadState[0] = ZarvoLib::InputManager::maPadState[0];
        ZarvoLib::InputManager::maPadState[0] = Xna::Input::GamePadState();
    }
    void Press(Xna::Input::Buttons::EButtons button)
    {
        // Only sets the state; nothing sees it until the next Frame, and a second Press before
        // that replaces the first.
        ZarvoLib::InputManager::maPadState[0] = Pad(button);
    }
    // Frames while the flow shows the screen (3 s at most); the screen shown then.
    F::EScreenState RunWhileOn(F::EScreenState screen, int frames = 90)
    {
        // The screen is checked before each frame, so no frame runs if another screen is already
        // showing. If the result equals the screen passed in, the limit was reached.
        for (int i = 0; i < frames && F::GetCurrentMainScreen() == screen; ++i)
            Frame();
        return F::GetCurrentMainScreen();
    }
    template <class Condition>
    bool RunUntil(Condition condition, int frames = 120)
    {
        // The condition is evaluated before every frame and once more for the result, so it must
        // be free of side effects. With the default limit, that is at most 120 frames.
        for (int i = 0; i < frames && !condition(); ++i)
            Frame();
        return condition();
    }
    // Highlights the entry with the pad and chooses it with A in the next frame.
    void Choose(ZarvoLib::SignInMenu& menu, const vystl::wstring& key)
    {
        // The highlight is moved by calling the menu directly, so no frames pass; only A goes
        // through the pad. Starting from the top lets the downward search reach entries above the
        // old highlight.
        while (menu.getHighlightIndex() > 0 && menu.MoveUp()) { }
        for (int i = 0; i < menu.getNumEntries() && menu.GetEntryAt(menu.getHighlightIndex())->getId() != key;
             ++i)
            ASSERT_TRUE(menu.MoveDown()) << "no selectable entry " << std::string(key.begin(), key.end());
        // A failed ASSERT above returns from this helper only, so the calling test carries on
        // unless it checks for a fatal failure itself.
        Press(Xna::Input::Buttons::A);
        Frame();
    }
    // Chooses the edit box, then types the text on the host's keyboard and closes it.
    void Type(ZarvoLib::SignInMenu& menu, const vystl::wstring& key, const std::u16string& text)
    {
        Choose(menu, key);
        // The frame inside Choose delivers A; this second one lets the keyboard request get
        // through before its status is checked.
        Frame();
        ASSERT_EQ(mKeyboardManager.GetStatus(), CS::VirtualKeyboardManager::KI_STATUS_SHOWING);
        ASSERT_TRUE(mKeyboardManager.Finish(text.c_str()));
        // Finish only leaves the text with the host keyboard; this frame lets the game poll the
        // status and fetch it.
        Frame();
    }
    // The operation's answer, seen by the platform from the next poll on.
    void Answer(const std::string& request, int error = 0, int sdkError = 0)
    {
        ASSERT_EQ(mFake.ids.count(request), 1u) << request;
        // Answers the latest operation of that name and replaces any result already posted for it.
        // The check above keeps the index lookup from quietly creating id 0 for a name never
        // requested.
        mFake.results[mFake.ids[request]] = {error, sdkError};
    }
    // Every request made so far answered with success (a test that moves on past screens it left).
    void AnswerAll()
    {
        // emplace leaves existing entries alone, so an error posted earlier with Answer survives.
        // Operations started after this call stay unanswered.
        for (int id : mFake.allIds)
            mFake.results.emplace(id, std::make_pair(0, 0));
    }
    bool Requested(const std::string& request) const
    {
        // Stays true for the rest of the test once the request has been made; it does not tell a
        // new request from an old one.
        return mFake.ids.count(request) != 0;
    }
    // Takes every pop-up away; a closing pop-up gives the real input back.
    static void ClosePopUps()
    {
        // Release drops the pop-ups without going through their normal closing, so the input has
        // to be switched back by hand.
        ZarvoLib::PopUpManager::Release();
        ZarvoLib::InputManager::setShowRealInput(true);
    }
    // The top pop-up's body text id; EMPTY_STRING when none shows.
    static ZarvoLib::StringId::EStringId TopPopUpBody()
    {
        const int count = ZarvoLib::PopUpManager::getNumPopUps();
        if (count == 0)
            return ZarvoLib::StringId::EMPTY_STRING;
        // The newest pop-up is last in the list: with two showing, index 1 is read.
        return ZarvoLib::PopUpManager::getPopUp(count - 1)->getBody().getBody().getStringID();
    }

    // The member order must match the initializer list in SetUp. decltype keeps each type in step
    // with its hook.
    struct SavedHardware {
        decltype(HI::IsPelmarServerUnavailableFunction) pelmarUnavailable;
        decltype(HI::IsSignedInToFirstPartyOnline) signedIn;
        decltype(HI::IsOnlineAllowed) onlineAllowed;
        decltype(HI::ShowSignInUI) showSignInUI;
        decltype(HI::SystemUIOpen) systemUIOpen;
        decltype(HI::SignInChanged) signInChanged;
        decltype(HI::ResetFriendsList) resetFriendsList;
    };

    // GoogleTest builds a new fixture object for each test, so these members start fresh. The
    // static pointers to them are cleared in TearDown, before the members are destroyed.
    FakePlatform mFake;
    SavedHardware mSavedHardware{};
    ZN::NetworkManager mNetwork;
    CS::VirtualKeyboardManager mKeyboardManager;
    OSKB::OnscreenKeyboard mKeyboard;
    TestSupport::TestStrings mStrings;
};

} // namespace AccountFlowTest
