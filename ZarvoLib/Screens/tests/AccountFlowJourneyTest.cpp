// A new player's whole account journey in the headless game over a scratch documents folder: from
// the main menu (a guest save loaded) into the account flow, through the account description, the
// terms (their text read to the end on the terms display) and the account creation form (two
// passwords refused by the online services, then one taken), to the save-game screen, which moves
// the guest save to the new account and hands over to the connect-to-Ferroby screen; that one syncs
// the profile (the guest's high score goes up as the new account's), asks the web components for
// the friend-recommendation opt-in and leaves the flow back to the main menu.
//
// Every request the game makes goes through the platform network layer to the project's test
// servers on loopback: the online test server (which keeps the account the game creates), the
// web-components server, the telemetry server, and a plain HTTP server holding the legal
// documents. Only the social platform's own sign-in for a device whose player has no account is a
// stand-in: it sends the device's token (which the server refuses), then takes the online
// services' account road as the platform's account screens do (create an account, the country and
// birth date) and reports the terms the sign-in then shows. The device's account id is the one
// the online services signed in to. Typing goes through the host's scripted keyboard.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AccountFlowFixture.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSVirtualKeyboard/VirtualKeyboardManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaSDK/gen/AuthenticationRecords.h"
#include "OnlinePlatform.h"
#include "SaveFlowFixture.h"
#include "SupportedCharactersScope.h"
#include "TestSupport/NetworkTestAccess.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/TextTestFont.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "AcceptTOSScreen.h"
#include "ConnectToFerrobyScreen.h"
#include "CreateAccountDescriptionScreen.h"
#include "CreateAccountScreen.h"
#include "InitialConnectScreen.h"
#include "ShowTOSScreen.h"

namespace {

using namespace ZarvoLib;
using namespace SaveFlowTest;
using F = FlowManager;
using Input = ZarvoLib::Network::NetworkInputInterface;
using GameState = ZarvoLib::Network::NetworkManagerState;

using Platform = CSNetwork::NetworkManagerState;

// The device's token: the online services know no account for it.
constexpr const char* K_UNLINKED_DEVICE_TOKEN = "pelmar-unlinked-31";
// The guest's score on the first level, not yet uploaded.
constexpr int K_GUEST_HIGH_SCORE = 73519;

CS::VirtualKeyboardManager* gJourneyKeyboard = nullptr;
std::function<void(int)> gPlatformSignIn;

class AccountFlowJourneyTest : public SaveFlowFixture {
protected:
    void SetUp() override
    {
        SaveFlowFixture::SetUp();
        gJourneyKeyboard = &mKeyboardManager;
        std::ofstream(mLegalFolder.Path() / "tos.txt", std::ios::binary) << Terms();
        std::ofstream(mLegalFolder.Path() / "privacy.txt", std::ios::binary) << "Privacy from the host.";
        ASSERT_TRUE(mLegalHost.WaitForText("Serving HTTP")) << mLegalHost.errors();
        const std::string host = "http://127.0.0.1:" + std::to_string(mLegalPort);
        ::setenv("ZARVO_LEGAL_DOC_HOST", host.c_str(), 1);
        const bool started = mPlatform.Start();
        ::unsetenv("ZARVO_LEGAL_DOC_HOST");
        ASSERT_TRUE(started) << mPlatform.Errors();
        mPlatform.mManager.SetAuthTokenSource([] { return std::string(K_UNLINKED_DEVICE_TOKEN); });
        CSNetworkTest::OnlinePlatform::BindGameDelegates();
        BindTheRestAsTheHostDoes();
        gPlatformSignIn = [this](int operation) { StartPlatformSignIn(operation); };
        Input::mPelmarLogInDelegate = [](int operation) { gPlatformSignIn(operation); };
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
            StepPlatformSignIn();
            // The device's account is the one the online services signed in to.
            State().miQuorvexId = Platform::IsLoggedInToCorva() ? Platform::GetCorvaId() : 0;
            mKeyboard.Update();
            // The servers' answers take real time to arrive; the game's own time is the stepped clock.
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
        CSNetworkTest::OnlinePlatform::UnbindGameDelegates();
        mPlatform.Stop();
        gPlatformSignIn = nullptr;
        gJourneyKeyboard = nullptr;
        SaveFlowFixture::TearDown();
    }

    // The platform's requests and state queries the account screens use beyond those the
    // platform fixture binds, bound as the host binds them.
    static void BindTheRestAsTheHostDoes()
    {
        using PlatformInput = CSNetwork::NetworkInputInterface;
        Input::mFetchTosInfoDelegate = &PlatformInput::FetchTosInfo;
        Input::mAcceptTOSDelegate = &PlatformInput::AcceptTOS;
        Input::mCreateAccountDelegate = &PlatformInput::CreateAccount;
        Input::mAddPersonaDelegate = &PlatformInput::AddPersona;
        GameState::mDidLoginSucceedDelegate = &Platform::DidLoginSucceed;
        GameState::mHasDownloadedTosInfoDelegate = &Platform::HasDownloadedTosInfo;
        GameState::mGetTosUtf16StringDelegate = &Platform::GetTosUtf16String;
        GameState::mGetPpUtf16StringDelegate = &Platform::GetPpUtf16String;
        GameState::mGetSuggestedAccountEmailDelegate = &Platform::GetSuggestedAccountEmail;
        GameState::mGetSuggestedLanguageDelegate = &Platform::GetSuggestedLanguage;
        GameState::mGetConnectionErrorMessageDelegate = &Platform::GetConnectionErrorMessage;
        GameState::mGetCorvaIdDelegate = &Platform::GetCorvaId;
    }

    // The legal host's terms: sixty lines, far more than the terms display's box holds.
    static std::string Terms()
    {
        std::string terms;
        for (int i = 0; i < 60; ++i)
            terms += "Clause " + std::string(1, static_cast<char>('a' + i % 26)) + " applies.\n";
        return terms;
    }

    std::size_t Online(const std::string& text) { return mPlatform.CountOnlineLines(text); }

    Corva::LoginManager::LoginManager* Login() const
    {
        return mPlatform.mCorva.GetHub() != nullptr ? mPlatform.mCorva.GetHub()->getLoginManager(0) : nullptr;
    }
    bool InState(Corva::LoginManager::LoginStateId state) const
    {
        return Login() != nullptr && Login()->getStateMachine() != nullptr &&
               Login()->getStateMachine()->getStateId() == state;
    }

    // The social platform's sign-in of a device whose player has no account: the device's token
    // goes to the online services, which refuse it; the platform's account screens then choose to
    // create an account and give the country and birth date; once the sign-in shows the terms, the
    // game's log-in is answered with them (19).
    void StartPlatformSignIn(int operation)
    {
        mSignInOperation = operation;
        mSignInStep = 1;
        ++mPlatformSignIns;
        Login()->login(nullptr, nullptr, K_UNLINKED_DEVICE_TOKEN, Corva::Authentication::AUTHTOKEN);
    }
    void StepPlatformSignIn()
    {
        if (mSignInStep == 1 && Login()->getLastLoginError() != 0) {
            Login()->prepareForCreateAccount();
            mSignInStep = 2;
        } else if (mSignInStep == 2 && InState(Corva::LoginManager::LOGIN_STATE_COUNTRY_SELECTION)) {
            Login()->setCreateAccountInfo("US", 3, 4, 1990);
            mSignInStep = 3;
        } else if (mSignInStep == 3 && Platform::GetTosUtf16String() != nullptr &&
                   Platform::GetTosUtf16String()[0] != u'\0') {
            mPlatform.mManager.PostLocalResult(mSignInOperation, InitialConnectScreen::KI_ERROR_DISPLAY_TOS);
            mSignInStep = 0;
        }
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
        return Served([&] {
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
    SavedHardware mSaved{};
    TestSupport::TempDir mLegalFolder{"legal"};
    int mLegalPort = GreltTest::FreePort();
    GreltTest::PythonPeer mLegalHost{{"-m", "http.server", std::to_string(mLegalPort), "--bind", "127.0.0.1",
                                      "--directory", mLegalFolder.Path().string()}};
    CSNetworkTest::OnlinePlatform mPlatform;
    int mSignInOperation = 0;
    int mSignInStep = 0;
    int mPlatformSignIns = 0;
    // The save file of the account the server creates first.
    const std::string mAccountSave = "902_25.SAV";
    CS::VirtualKeyboardManager mKeyboardManager;
    OSKB::OnscreenKeyboard mKeyboard;
    TestSupport::TextTestFont mFont;
    AccountFlowTest::SupportedCharactersScope mCharacters{AccountFlowTest::SupportedCharactersScope::K_PLAIN};
};

TEST_F(AccountFlowJourneyTest, ANewPlayerCreatesAnAccountKeepsTheGuestSaveAndReturnsToTheMainMenu)
{
    // A guest's progress from earlier runs; the device is signed in to its online service.
    WriteFile(Document("0_25.SAV"), SaveBytes(u"", 4, 0, K_GUEST_HIGH_SCORE));
    StartGame();
    View::mOnscreenKeyboard = &mKeyboard;
    // The default data set has no fonts: the account screens' texts are laid out in the test font.
    if (!Fonts::IsLoaded(Fonts::mVySSanConItaFont))
        Fonts::mVySSanConItaFont = mFont.Get();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_EQ(View::mSelectedSaveGameFileName, u"0_25.SAV");
    State().mbSignedInOnline = true;
    TestSupport::NetworkTestAccess::SetAttemptsBlocked(*View::mNetworkManager->GetSilentSignInManager(),
                                                       true);
    bool accountReadWhenGuestDeleted = false;
    State().mOnDelete = [&](const std::string& name) {
        if (name == "0_25.SAV")
            accountReadWhenGuestDeleted = Parses(ReadFile(Document(mAccountSave)));
    };

    // Initial connect: connect, terms information and the log-in, which asks for the device's
    // sign-in; the device has no account, so the sign-in shows the terms for a new one.
    F::mInitialConnectScreen->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
    F::SnapToScreen(F::E_SCREEN_INITIAL_CONNECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION,
                            [] {
                                return F::mCreateAccountDescriptionScreen->getState() ==
                                       CreateAccountDescriptionScreen::E_STATE_IDLE;
                            }))
        << F::GetCurrentMainScreen() << "\n"
        << mPlatform.OnlineLog();
    EXPECT_EQ(mPlatformSignIns, 1);
    EXPECT_FALSE(Platform::DidLoginSucceed()) << "the device's token was refused";
    EXPECT_EQ(Online("\"command\": 42, \"component\": 1,"), 1u) << "the terms information";
    EXPECT_EQ(Online("\"command\": 51, \"component\": 1,"), 1u) << "the age check";
    EXPECT_EQ(std::u16string(Platform::GetTosUtf16String()).substr(0, 17), u"Clause a applies.");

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
    EXPECT_EQ(Online("\"command\": 241, \"component\": 1,"), 1u) << "the documents accepted";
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

    // The account is created on the server without a persona; the creation screen adds one, which
    // signs the new account in, and stores the opt-ins on it.
    ASSERT_TRUE(Served([] {
        return F::GetCurrentMainScreen() == F::E_SCREEN_AUTOSAVE && PopUpManager::getPopUpActive();
    })) << F::GetCurrentMainScreen()
        << "\n"
        << mPlatform.OnlineLog();
    EXPECT_EQ(Online("\"command\": 10, \"component\": 1,"), 3u) << "three creations asked for";
    EXPECT_EQ(Online("\"event\": \"account created\", \"mail\": \"new@example.test\", \"port\": \"main\", "
                     "\"user\": 902"),
              1u);
    EXPECT_EQ(Online("\"command\": 80, \"component\": 1,"), 1u) << "one persona added";
    EXPECT_EQ(Online("\"event\": \"user added\", \"port\": \"main\", \"user\": 902"), 1u);
    EXPECT_EQ(Online("\"command\": 20, \"component\": 1,"), 1u) << "the opt-ins stored on the account";
    EXPECT_TRUE(Platform::IsLoggedInToCorva());
    EXPECT_EQ(Platform::GetCorvaId(), 902);
    EXPECT_EQ(Online("Brand-new-7"), 0u) << "no password in the server's log";
    PopUpManager::Release();
    InputManager::setShowRealInput(true);
    AutosaveScreen::OnPopupFinished_UseGuestSaveGame(u"guest", Screen());

    // Connect to Ferroby: the opt-in query goes to the server, then the flow returns to the menu.
    ASSERT_TRUE(Served([] { return F::GetCurrentMainScreen() == F::E_SCREEN_CONNECT_TO_FERROBY; }))
        << F::GetCurrentMainScreen();
    ASSERT_TRUE(Served([] {
        return F::GetCurrentMainScreen() == F::E_SCREEN_MAIN_MENU && !F::mMainScreenFlow->getLeavingScreen();
    })) << F::GetCurrentMainScreen()
        << "\n"
        << mPlatform.mServer.output();
    EXPECT_EQ(mPlatform.CountServerLines("&getComponent=friend_recommends&action=GetCanRecommendFriends"), 1u)
        << mPlatform.mServer.output();
    EXPECT_TRUE(View::mNetworkManager->HasEverSignedInThisBoot());
    EXPECT_TRUE(Profile::getSeenConnectToFerrobyMessage());
    // The profile sync uploaded the guest's high score as the new account's (the server logs the
    // request and then its report).
    EXPECT_EQ(Online("\"event\": \"game report\""), 1u) << mPlatform.OnlineLog();
    EXPECT_EQ(Online("\"GAME\": {\"RES\": [[902, {"), 1u) << mPlatform.OnlineLog();
    EXPECT_EQ(Online("\"SCRE\": " + std::to_string(K_GUEST_HIGH_SCORE)), 2u);
    EXPECT_EQ(Profile::GetNextPlayerLevelRequiringSync(), nullptr);

    // The guest's progress is the account's now; the guest file went only once that was written.
    EXPECT_TRUE(accountReadWhenGuestDeleted);
    EXPECT_FALSE(fs::exists(Document("0_25.SAV")));
    PlayerListXMLData account;
    ASSERT_TRUE(Parses(ReadFile(Document(mAccountSave)), &account));
    EXPECT_EQ(account.mPlayersData[0].QuorvexId, 902);
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"902_25.SAV");
    EXPECT_EQ(Profile::AmountOfStarsWon(u"arcade1"), 4);
}

} // namespace
