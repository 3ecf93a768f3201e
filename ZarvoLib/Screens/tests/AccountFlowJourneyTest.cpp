// A new player's whole account journey in the headless game over a scratch documents folder: from
// the main menu (a guest save loaded) into the account flow, through the account description, the
// terms (their text read to the end on the terms display) and the account creation form (two
// passwords refused by the online services, then one taken), to the save-game screen, which moves
// the guest save to the new account and hands over to the connect-to-Ferroby screen; that one asks
// the project's web-components test server on loopback for the friend-recommendation opt-in and
// leaves the flow back to the main menu.
//
// The online services' sign-in is a scripted stand-in answering as the online test server does
// (the log-in asks for the terms without an account, accepting them asks for the account, the
// field rules refuse "abc" as too short and "password" as invalid); the web components are the
// real platform layer and server. Typing goes through the host's scripted keyboard.
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "AccountFlowFixture.h"
#include "CSVirtualKeyboard/VirtualKeyboardManager.h"
#include "FerrobyPlatform.h"
#include "SaveFlowFixture.h"
#include "SupportedCharactersScope.h"
#include "TestSupport/TextTestFont.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibScreens/AcceptTOSScreen.h"
#include "ZarvoLibScreens/ConnectToFerrobyScreen.h"
#include "ZarvoLibScreens/CreateAccountDescriptionScreen.h"
#include "ZarvoLibScreens/CreateAccountScreen.h"
#include "ZarvoLibScreens/InitialConnectScreen.h"
#include "ZarvoLibScreens/ShowTOSScreen.h"

namespace {

using namespace ZarvoLib;
using namespace SaveFlowTest;
using F = FlowManager;
using Input = ZarvoLib::Network::NetworkInputInterface;
using GameState = ZarvoLib::Network::NetworkManagerState;

// The online services as the scripted sign-in leaves them, and every request the game made.
struct OnlineServices {
    std::vector<std::string> requests;
    std::map<int, std::pair<int, int>> results;
    std::vector<std::u16string> passwordsTried;
    bool connected = false;
    bool tosInfo = false;
    bool loggedIn = false;
    std::u16string terms;
};
OnlineServices* gOnline = nullptr;
CS::VirtualKeyboardManager* gJourneyKeyboard = nullptr;

// Records the request and answers it at once (seen by the game's next poll).
void Serve(const std::string& request, int id, int error = 0, int sdkError = 0)
{
    gOnline->requests.push_back(request);
    gOnline->results[id] = {error, sdkError};
}

class AccountFlowJourneyTest : public SaveFlowFixture {
protected:
    void SetUp() override
    {
        SaveFlowFixture::SetUp();
        gOnline = &mOnline;
        gJourneyKeyboard = &mKeyboardManager;
        ASSERT_TRUE(mPlatform.Start()) << mPlatform.mServer.errors();
        CSNetworkTest::FerrobyPlatform::BindGameDelegates();
        spPlatformFinished = GameState::mIsServerOpFinishedDelegate;
        spPlatformError = GameState::mGetServerOpErrorDelegate;
        spPlatformSDKError = GameState::mGetServerOpSDKErrorDelegate;
        GameState::mIsServerOpFinishedDelegate = [](int id) {
            return gOnline->results.count(id) != 0 || spPlatformFinished(id);
        };
        GameState::mGetServerOpErrorDelegate = [](int id) {
            return gOnline->results.count(id) != 0 ? gOnline->results.at(id).first : spPlatformError(id);
        };
        GameState::mGetServerOpSDKErrorDelegate = [](int id) {
            return gOnline->results.count(id) != 0 ? gOnline->results.at(id).second : spPlatformSDKError(id);
        };
        BindOnlineServices();
        mSaved = {HI::IsPelmarServerUnavailableFunction, HI::IsOnlineAllowed, HI::SystemUIOpen};
        HI::IsPelmarServerUnavailableFunction = [] { return false; };
        HI::IsOnlineAllowed = [] { return true; };
        HI::SystemUIOpen = [] { return false; };
        HI::ShowVirtualKeyboardFunction = [](int player, const vystl::wstring& title,
                                             const vystl::wstring& description, bool first, bool second,
                                             int maximum) {
            return gJourneyKeyboard->Show(player, title.c_str(), description.c_str(), first, second, maximum);
        };
        HI::HideVirtualKeyboardFunction = [] { gJourneyKeyboard->Hide(); };
        HI::GetVirtualKeyboardStateFunction = [] { return gJourneyKeyboard->GetStatus(); };
        HI::GetVirtualKeyboardTextFunction = [] { return vystl::wstring(gJourneyKeyboard->GetResultText()); };
        mBeforeFrame = [this] {
            mPlatform.Step();
            mKeyboard.Update();
            // The server's answers take real time to arrive; the game's own time is the stepped clock.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
    }
    void TearDown() override
    {
        StopGame();
        if (Fonts::mVySSanConItaFont == mFont.Get())
            Fonts::mVySSanConItaFont = nullptr;
        mBeforeFrame = nullptr;
        View::mOnscreenKeyboard = nullptr;
        HI::ShowVirtualKeyboardFunction = nullptr;
        HI::HideVirtualKeyboardFunction = nullptr;
        HI::GetVirtualKeyboardStateFunction = nullptr;
        HI::GetVirtualKeyboardTextFunction = nullptr;
        HI::IsPelmarServerUnavailableFunction = mSaved.pelmarUnavailable;
        HI::IsOnlineAllowed = mSaved.onlineAllowed;
        HI::SystemUIOpen = mSaved.systemUIOpen;
#define JOURNEY_CLEAR_INPUT(result, name, parameters) Input::name = nullptr;
        ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(JOURNEY_CLEAR_INPUT)
#undef JOURNEY_CLEAR_INPUT
#define JOURNEY_CLEAR_STATE(result, name, parameters) GameState::name = nullptr;
        ZARVO_NETWORK_MANAGER_STATE_DELEGATES(JOURNEY_CLEAR_STATE)
#undef JOURNEY_CLEAR_STATE
        mPlatform.Stop();
        gOnline = nullptr;
        gJourneyKeyboard = nullptr;
        SaveFlowFixture::TearDown();
    }

    // The stand-in of the online services' sign-in: a new player's e-mail has no account yet.
    static void BindOnlineServices()
    {
        Input::mConnectDelegate = [](int id, bool) {
            gOnline->connected = true;
            Serve("Connect", id);
        };
        Input::mFetchTosInfoDelegate = [](int id) {
            gOnline->tosInfo = true;
            Serve("FetchTosInfo", id);
        };
        // The terms are to be accepted and no account signed in.
        Input::mLogInDelegate = [](int id) {
            Serve("LogIn", id, InitialConnectScreen::KI_ERROR_DISPLAY_TOS);
        };
        Input::mAcceptTOSDelegate = [](int id, bool) {
            Serve("AcceptTOS", id, AcceptTOSScreen::KI_ERROR_ACCOUNT_REQUIRED, -1);
        };
        Input::mUpdateStoredSpammablesDelegate = [](bool, bool) {
            gOnline->requests.push_back("UpdateStoredSpammables");
        };
        Input::mCreateAccountDelegate = [](int id, vystl::wstring, vystl::wstring password, vystl::wstring) {
            gOnline->passwordsTried.emplace_back(password.c_str());
            if (password == vystl::wstring(u"abc")) {
                Serve("CreateAccount", id, CreateAccountScreen::KI_ERROR_PASSWORD_TOO_SHORT, 0x00150001);
            } else if (password == vystl::wstring(u"password")) {
                Serve("CreateAccount", id, CreateAccountScreen::KI_ERROR_PASSWORD_INVALID, 0x000C0001);
            } else {
                // The account exists and is signed in; the device account is now that one.
                gOnline->loggedIn = true;
                State().miQuorvexId = 42;
                State().mUserName = u"Sam";
                Serve("CreateAccount", id);
            }
        };
        Input::mUpdateSpammablesOnServerDelegate = [](int id) { Serve("UpdateSpammablesOnServer", id); };
        Input::mFetchAccountInfoDelegate = [](int id) { Serve("FetchAccountInfo", id); };
        Input::mCancelLoginDelegate = [](int id) { Serve("CancelLogin", id); };
        Input::mUploadGameReportDelegate = [](int id, int, int, int, int, int, bool) {
            Serve("UploadGameReport", id);
        };
        GameState::mIsConnectedToCorvaDelegate = [] { return gOnline->connected; };
        GameState::mHasDownloadedTosInfoDelegate = [] { return gOnline->tosInfo; };
        GameState::mIsLoggedInToCorvaDelegate = [] { return gOnline->loggedIn; };
        GameState::mDidLoginSucceedDelegate = [] { return false; };
        GameState::mHasDisconnectedDelegate = [] { return false; };
        GameState::mIsVyEmailAllowedDelegate = [] { return true; };
        GameState::mIsThirdPartyEmailAllowedDelegate = [] { return false; };
        GameState::mGetTosUtf16StringDelegate = [] { return gOnline->terms.c_str(); };
        GameState::mGetPpUtf16StringDelegate = [] { return u""; };
        GameState::mGetSuggestedAccountEmailDelegate = [] { return vystl::wstring(); };
        GameState::mGetSuggestedLanguageDelegate = [] { return vystl::wstring(u"en"); };
        GameState::mGetQuorvexEmailDelegate = [] { return vystl::wstring(u"new@example.test"); };
    }

    // One frame with the pad's buttons held.
    void FrameWith(Xna::Input::Buttons::EButtons buttons)
    {
        if (mBeforeFrame)
            mBeforeFrame();
        HI::mGamePadStates[0] = AccountFlowTest::Pad(buttons);
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        mpView->Draw(&mClock);
        ++miFrame;
    }
    bool RunToScreen(
        F::EScreenState screen, const std::function<bool()>& ready = [] { return true; })
    {
        return RunUntil([&] {
            return F::GetCurrentMainScreen() == screen && !F::mMainScreenFlow->getLeavingScreen() && ready();
        });
    }
    // Highlights the entry with the pad (one press a frame, up to the top first), then A.
    void Choose(SignInMenu& menu, const vystl::wstring& key)
    {
        for (int i = 0; i < 20 && menu.getHighlightIndex() > 0 &&
                        menu.GetEntryAt(menu.getHighlightIndex())->getId() != key;
             ++i) {
            FrameWith(Xna::Input::Buttons::DPadUp);
            Frame();
        }
        for (int i = 0; i < 20 && menu.GetEntryAt(menu.getHighlightIndex())->getId() != key; ++i) {
            FrameWith(Xna::Input::Buttons::DPadDown);
            Frame();
        }
        ASSERT_EQ(menu.GetEntryAt(menu.getHighlightIndex())->getId(), key);
        Frame(true);
        Frame();
    }
    void Type(SignInMenu& menu, const vystl::wstring& key, const char16_t* text)
    {
        Choose(menu, key);
        ASSERT_TRUE(RunUntil([this] {
            return mKeyboardManager.GetStatus() == CS::VirtualKeyboardManager::KI_STATUS_SHOWING;
        }));
        ASSERT_TRUE(mKeyboardManager.Finish(text));
        ASSERT_TRUE(RunUntil([] { return !View::mOnscreenKeyboard->getVisible(); }));
        Frame();
    }
    // The pop-up's "ok", as the player would.
    static void Ok(void (*callback)(vystl::wstring, void*), void* screen)
    {
        ASSERT_TRUE(PopUpManager::getPopUpActive());
        PopUpManager::Release();
        InputManager::setShowRealInput(true);
        callback(u"ok", screen);
    }

    struct SavedHardware {
        decltype(HI::IsPelmarServerUnavailableFunction) pelmarUnavailable;
        decltype(HI::IsOnlineAllowed) onlineAllowed;
        decltype(HI::SystemUIOpen) systemUIOpen;
    };
    inline static bool (*spPlatformFinished)(int) = nullptr;
    inline static int (*spPlatformError)(int) = nullptr;
    inline static int (*spPlatformSDKError)(int) = nullptr;

    OnlineServices mOnline;
    SavedHardware mSaved{};
    CSNetworkTest::FerrobyPlatform mPlatform;
    CS::VirtualKeyboardManager mKeyboardManager;
    OSKB::OnscreenKeyboard mKeyboard;
    TestSupport::TextTestFont mFont;
    AccountFlowTest::SupportedCharactersScope mCharacters{AccountFlowTest::SupportedCharactersScope::K_PLAIN};
};

TEST_F(AccountFlowJourneyTest, ANewPlayerCreatesAnAccountKeepsTheGuestSaveAndReturnsToTheMainMenu)
{
    // A guest's progress from earlier runs; the device is signed in to its online service.
    WriteFile(Document("0_25.SAV"), SaveBytes(u"", 4));
    StartGame();
    View::mOnscreenKeyboard = &mKeyboard;
    // The default data set has no fonts: the account screens' texts are laid out in the test font.
    if (Fonts::mVySSanConItaFont == nullptr)
        Fonts::mVySSanConItaFont = mFont.Get();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_EQ(View::mSelectedSaveGameFileName, u"0_25.SAV");
    State().mbSignedInOnline = true;
    View::mNetworkManager->GetSilentSignInManager()->setAttemptsBlocked(true);
    bool accountReadWhenGuestDeleted = false;
    State().mOnDelete = [&](const std::string& name) {
        if (name == "0_25.SAV")
            accountReadWhenGuestDeleted = Parses(ReadFile(Document("42_25.SAV")));
    };
    std::u16string terms;
    for (int i = 0; i < 60; ++i)
        terms += u"Clause " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" applies.\n";
    mOnline.terms = terms;

    // Initial connect: connect, terms information, log-in, which asks for terms without an account.
    F::mInitialConnectScreen->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
    F::SnapToScreen(F::E_SCREEN_INITIAL_CONNECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION, [] {
        return F::mCreateAccountDescriptionScreen->getState() == CreateAccountDescriptionScreen::E_STATE_IDLE;
    })) << F::GetCurrentMainScreen();
    EXPECT_EQ(mOnline.requests, (std::vector<std::string>{"Connect", "FetchTosInfo", "LogIn"}));

    // Account description: create.
    Choose(F::mCreateAccountDescriptionScreen->getSignInMenu(), u"create_account");
    AcceptTOSScreen* accept = F::mAcceptTOSScreen;
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_ACCEPT_TOS,
                            [accept] { return accept->getState() == AcceptTOSScreen::E_STATE_MENU_IDLE; }));
    EXPECT_EQ(accept->mMode, AcceptTOSScreen::E_MODE_CREATE_ACCOUNT);

    // The terms display, read to the end, returns to the terms in the same mode.
    F::mShowTOSScreen->mDocument = ShowTOSScreen::E_DOCUMENT_TERMS_OF_SERVICE;
    F::SnapToScreen(F::E_SCREEN_SHOW_TOS);
    ShowTOSScreen* display = F::mShowTOSScreen;
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SHOW_TOS, [display] {
        return display->getState() == ShowTOSScreen::E_STATE_DISPLAYING_TEXT;
    }));
    const CGt2dObjectText& body = display->getBodyText();
    const float end = body.getContentHeight() - body.getTextHeight();
    ASSERT_GT(end, 0.0f);
    for (int i = 0; i < 200 && display->getDownArrow().getVisible(); ++i)
        FrameWith(Xna::Input::Buttons::DPadDown);
    EXPECT_FLOAT_EQ(body.getScrollY(), end);
    EXPECT_FALSE(display->getDownArrow().getVisible());
    FrameWith(Xna::Input::Buttons::B);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_ACCEPT_TOS,
                            [accept] { return accept->getState() == AcceptTOSScreen::E_STATE_MENU_IDLE; }));
    EXPECT_EQ(accept->mMode, AcceptTOSScreen::E_MODE_CREATE_ACCOUNT);

    // Accepted: the account must be created first.
    Choose(accept->getSignInMenu(), u"accept");
    Choose(accept->getSignInMenu(), u"continue");
    CreateAccountScreen* create = F::mCreateAccountScreen;
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREATE_ACCOUNT, [create] {
        return create->getState() == CreateAccountScreen::E_STATE_EDITING_FORM;
    }));
    SignInMenu& form = create->getSignInMenu();
    Type(form, u"Email", u"new@example.test");
    const struct {
        const char16_t* password;
        StringId::EStringId popUp;
    } refused[] = {{u"abc", StringId::POPUP_PASSWORD_TOO_SHORT},
                   {u"password", StringId::POPUP_PASSWORD_TOO_SHORT}};
    for (const auto& r : refused) {
        Type(form, u"Password", r.password);
        Type(form, u"Confirm Password", r.password);
        Choose(form, u"Submit");
        ASSERT_TRUE(RunUntil([] { return PopUpManager::getPopUpActive(); }));
        EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(), r.popUp);
        Ok(&CreateAccountScreen::OnPopupFinished_General, create);
        EXPECT_EQ(form.GetEnteredText(u"Email"), u"new@example.test") << "the form as typed";
    }
    Type(form, u"Password", u"Brand-new-7");
    Type(form, u"Confirm Password", u"Brand-new-7");
    Choose(form, u"Submit");

    // The save-game screen: the account has no save yet, and the guest's is offered.
    ASSERT_TRUE(RunUntil([] {
        return F::GetCurrentMainScreen() == F::E_SCREEN_AUTOSAVE && PopUpManager::getPopUpActive();
    })) << F::GetCurrentMainScreen();
    EXPECT_EQ(mOnline.passwordsTried, (std::vector<std::u16string>{u"abc", u"password", u"Brand-new-7"}));
    PopUpManager::Release();
    InputManager::setShowRealInput(true);
    AutosaveScreen::OnPopupFinished_UseGuestSaveGame(u"guest", Screen());

    // Connect to Ferroby: the opt-in query goes to the server, then the flow returns to the menu.
    ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() == F::E_SCREEN_CONNECT_TO_FERROBY; }))
        << F::GetCurrentMainScreen();
    ASSERT_TRUE(RunToMainMenu()) << F::GetCurrentMainScreen() << "\n" << mPlatform.mServer.output();
    EXPECT_EQ(mPlatform.CountServerLines("&getComponent=friend_recommends&action=GetCanRecommendFriends"), 1u)
        << mPlatform.mServer.output();
    EXPECT_TRUE(View::mNetworkManager->HasEverSignedInThisBoot());
    EXPECT_TRUE(Profile::getSeenConnectToFerrobyMessage());

    // The guest's progress is the account's now; the guest file went only once that was written.
    EXPECT_TRUE(accountReadWhenGuestDeleted);
    EXPECT_FALSE(fs::exists(Document("0_25.SAV")));
    PlayerListXMLData account;
    ASSERT_TRUE(Parses(ReadFile(Document("42_25.SAV")), &account));
    EXPECT_EQ(account.mPlayersData[0].QuorvexId, 42);
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"42_25.SAV");
    EXPECT_EQ(Profile::AmountOfStarsWon(u"arcade1"), 4);
    const std::vector<std::string> signIn(mOnline.requests.begin(), mOnline.requests.begin() + 6);
    EXPECT_EQ(signIn, (std::vector<std::string>{"Connect", "FetchTosInfo", "LogIn", "UpdateStoredSpammables",
                                                "AcceptTOS", "CreateAccount"}));
}

} // namespace
