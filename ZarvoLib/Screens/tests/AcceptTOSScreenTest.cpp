// The terms screen and the account-flow base in the flow manager's own flow, against a stand-in
// platform that records every request and answers an operation when the test posts its result:
// accept and reject excluding each other, "continue" only with one of them, the reject
// confirmation, the opt-ins handed over before the terms are accepted (and only on the
// new-account page), the settings page's update with its two requests in either order, the
// follow-up request polled from the next frame, the single flow exit and where it leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "OnlinePlatform.h"
#include "TestSupport/NetworkTestAccess.h"
#include "TestSupport/TelemetryRecorder.h"
#include "TestSupport/TestStrings.h"
#include "WidgetTestSupport.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "XnaInput/GamePadState.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "InitialConnectScreen.h"
#include "ZarvoLibScreens/ScreenTransitions.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;
using F = FlowManager;
namespace ZN = ZarvoLib::Network;
using Input = ZN::NetworkInputInterface;
using State = ZN::NetworkManagerState;
using Screen = AcceptTOSScreen;

// What the stand-in platform saw, and the answers the test posted by operation id.
struct FakePlatform {
    std::vector<std::string> requests;
    std::map<std::string, int> ids;
    std::map<int, std::pair<int, int>> results;
    std::vector<std::u16string> queries;
    bool loggedIn = true;
    bool disconnected = false;
    bool vyEmail = true;
    bool thirdPartyEmail = false;
};
FakePlatform* gFake = nullptr;

void Note(const std::string& request, int id)
{
    gFake->requests.push_back(request);
    gFake->ids[request] = id;
}

class AcceptTOSScreenTest : public WidgetTest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        gFake = &mFake;
        Input::mAcceptTOSDelegate = [](int id, bool accepted) {
            Note(accepted ? "AcceptTOS(true)" : "AcceptTOS(false)", id);
        };
        Input::mFetchAccountInfoDelegate = [](int id) { Note("FetchAccountInfo", id); };
        Input::mCancelLoginDelegate = [](int id) { Note("CancelLogin", id); };
        Input::mUpdateSpammablesOnServerDelegate = [](int id) { Note("UpdateSpammablesOnServer", id); };
        Input::mUpdateStoredSpammablesDelegate = [](bool vy, bool partner) {
            Note(std::string("UpdateStoredSpammables(") + (vy ? "true" : "false") + "," +
                     (partner ? "true" : "false") + ")",
                 0);
        };
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring& query) {
            gFake->queries.emplace_back(query.c_str());
            Note("query", id);
        };
        State::mIsServerOpFinishedDelegate = [](int id) { return gFake->results.count(id) != 0; };
        State::mGetServerOpErrorDelegate = [](int id) { return gFake->results.at(id).first; };
        State::mGetServerOpSDKErrorDelegate = [](int id) { return gFake->results.at(id).second; };
        State::mIsLoggedInToCorvaDelegate = [] { return gFake->loggedIn; };
        State::mIsConnectedToCorvaDelegate = [] { return true; };
        State::mHasDisconnectedDelegate = [] { return gFake->disconnected; };
        State::mIsVyEmailAllowedDelegate = [] { return gFake->vyEmail; };
        State::mIsThirdPartyEmailAllowedDelegate = [] { return gFake->thirdPartyEmail; };
        State::mGetQuorvexEmailDelegate = [] { return vystl::wstring(u"player@example.test"); };
        State::mGetHTTPRequestBufferDelegate = [] { return vystl::wstring(u"{}"); };
        ZN::ServerOperation::ResetIds();
        mNetwork.SetLoggedInToFerroby(true);
        TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, true);
        View::mNetworkManager = &mNetwork;
        Profile::AddPlayerProfile(u"Sam");
        TelemetryTest::Bind();
        PopUpManager::Construct();
        ScreenTransitions::Construct();
        LevelMakers::Give();
        F::Initialize();
        F::mMainScreenFlow->Update();
    }
    void TearDown() override
    {
        PopUpManager::Release();
        F::Release();
        ScreenTransitions::maTransitions.clear();
        TelemetryTest::Unbind();
        Profile::Reset();
        View::mNetworkManager = nullptr;
        Input::mAcceptTOSDelegate = nullptr;
        Input::mFetchAccountInfoDelegate = nullptr;
        Input::mCancelLoginDelegate = nullptr;
        Input::mUpdateSpammablesOnServerDelegate = nullptr;
        Input::mUpdateStoredSpammablesDelegate = nullptr;
        Input::mGetFerrobyViewModelDelegate = nullptr;
        State::mIsServerOpFinishedDelegate = nullptr;
        State::mGetServerOpErrorDelegate = nullptr;
        State::mGetServerOpSDKErrorDelegate = nullptr;
        State::mIsLoggedInToCorvaDelegate = nullptr;
        State::mIsConnectedToCorvaDelegate = nullptr;
        State::mHasDisconnectedDelegate = nullptr;
        State::mIsVyEmailAllowedDelegate = nullptr;
        State::mIsThirdPartyEmailAllowedDelegate = nullptr;
        State::mGetQuorvexEmailDelegate = nullptr;
        State::mGetHTTPRequestBufferDelegate = nullptr;
        ZN::ServerOperation::ResetIds();
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        gFake = nullptr;
        WidgetFixture::TearDown();
    }
    static Screen* Terms() { return F::mAcceptTOSScreen; }
    static SignInMenu& Menu() { return Terms()->getSignInMenu(); }
    // One game update: the flow (and the current screen), then the network layer.
    void Frame()
    {
        F::mMainScreenFlow->Update();
        mNetwork.Update();
        InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        InputManager::maPadState[0] = Xna::Input::GamePadState();
    }
    // Enters the screen in the mode and runs it until its menu takes input.
    void Enter(int mode)
    {
        Terms()->mMode = mode;
        F::SnapToScreen(F::E_SCREEN_ACCEPT_TOS);
        Frame();
        for (int i = 0; i < 120 && Terms()->getState() != Screen::E_STATE_MENU_IDLE; ++i)
            Frame();
        ASSERT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_ACCEPT_TOS);
        ASSERT_EQ(Terms()->getState(), Screen::E_STATE_MENU_IDLE);
    }
    // Highlights the entry with the pad and chooses it with A in the next frame.
    void Choose(const vystl::wstring& key)
    {
        SignInMenu& menu = Menu();
        while (menu.getHighlightIndex() > 0 && menu.MoveUp()) { }
        for (int i = 0; i < menu.getNumEntries() && menu.GetEntryAt(menu.getHighlightIndex())->getId() != key;
             ++i)
            ASSERT_TRUE(menu.MoveDown()) << "no selectable entry " << std::string(key.begin(), key.end());
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::A));
        InputManager::maPadState[0] = pad;
        Frame();
    }
    // The operation's answer, seen by the platform from the next poll on.
    void Answer(const std::string& request, int error = 0, int sdkError = 0)
    {
        ASSERT_EQ(mFake.ids.count(request), 1u) << request;
        mFake.results[mFake.ids[request]] = {error, sdkError};
    }
    bool Requested(const std::string& request) const { return mFake.ids.count(request) != 0; }
    // Frames until the flow has moved on from the screen (3 s at most).
    F::EScreenState RunUntilLeft()
    {
        for (int i = 0; i < 90 && F::GetCurrentMainScreen() == F::E_SCREEN_ACCEPT_TOS; ++i)
            Frame();
        return F::GetCurrentMainScreen();
    }

    FakePlatform mFake;
    ZN::NetworkManager mNetwork;
    TestSupport::TestStrings mStrings;
};

TEST_F(AcceptTOSScreenTest, EachModeBuildsItsEntriesInOrder)
{
    const struct {
        int mode;
        std::vector<std::u16string> keys;
        bool back;
    } cases[] = {
        {0, {}, false},
        {1,
         {u"tos", u"privacy_policy", u"vyemail", u"3rdpartyemail", u"accept", u"reject", u"continue"},
         false},
        {2, {u"tos", u"privacy_policy", u"accept", u"reject", u"continue"}, false},
        {3, {u"tos", u"privacy_policy"}, true},
        {4, {u"reviewtos", u"vyemail", u"3rdpartyemail", u"friendsRecommendations", u"update"}, true},
    };
    for (const auto& c : cases) {
        Terms()->mMode = c.mode;
        F::SnapToScreen(F::E_SCREEN_ACCEPT_TOS);
        Frame();
        std::vector<std::u16string> keys;
        for (int i = 0; i < Menu().getNumEntries(); ++i)
            keys.emplace_back(Menu().GetEntryAt(i)->getId().c_str());
        EXPECT_EQ(keys, c.keys) << c.mode;
        EXPECT_EQ(Terms()->getHasBackButton(), c.back) << c.mode;
        EXPECT_EQ(Menu().getBackID(), c.back ? u"back" : u"") << c.mode;
        // Leaving keeps the mode as the last one and clears it.
        F::SnapToScreen(F::E_SCREEN_BLANK_1);
        Frame();
        EXPECT_EQ(Terms()->mLastMode, c.mode);
        EXPECT_EQ(Terms()->mMode, 0);
    }
    EXPECT_EQ(TelemetryTest::gRecorder.maEvents.size(), 1u) << "event 8 for the settings page only";
}

TEST_F(AcceptTOSScreenTest, AcceptAndRejectExcludeEachOtherAndContinueNeedsOne)
{
    Enter(Screen::E_MODE_ASSOCIATE_ACCOUNT);
    EXPECT_FALSE(Menu().GetEntry(u"continue")->getSelectable()) << "neither ticked";
    Choose(u"accept");
    EXPECT_TRUE(Menu().GetCheckBoxIsTrue(u"accept"));
    EXPECT_TRUE(Menu().GetEntry(u"continue")->getSelectable());
    Choose(u"reject");
    EXPECT_TRUE(Menu().GetCheckBoxIsTrue(u"reject"));
    EXPECT_FALSE(Menu().GetCheckBoxIsTrue(u"accept")) << "ticking reject unticks accept";
    Choose(u"accept");
    EXPECT_FALSE(Menu().GetCheckBoxIsTrue(u"reject")) << "and the other way";
    Choose(u"accept");
    EXPECT_FALSE(Menu().GetCheckBoxIsTrue(u"accept"));
    EXPECT_FALSE(Menu().GetEntry(u"continue")->getSelectable());
    EXPECT_TRUE(mFake.requests.empty()) << "nothing reaches the server";
}

TEST_F(AcceptTOSScreenTest, ContinueWithRejectAsksFirstAndYesLeavesTheFlowToTheSaveGameScreen)
{
    Enter(Screen::E_MODE_ASSOCIATE_ACCOUNT);
    Choose(u"reject");
    Choose(u"continue");
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(),
              StringId::POPUP_DECLINE_PRIVACY_POLICY);
    EXPECT_EQ(Terms()->getState(), Screen::E_STATE_MENU_IDLE);
    Screen::OnPopupFinished_RejectTosConfirm(u"no", Terms());
    EXPECT_TRUE(Menu().GetCheckBoxIsTrue(u"reject")) << "no: back to the menu as it was";
    EXPECT_FALSE(Terms()->getIsLeavingFlow());
    Screen::OnPopupFinished_RejectTosConfirm(u"yes", Terms());
    EXPECT_TRUE(Terms()->getIsLeavingFlow());
    EXPECT_EQ(RunUntilLeft(), F::E_SCREEN_AUTOSAVE) << "mode 2 goes on to the save-game screen";
    EXPECT_TRUE(mFake.requests.empty()) << "logged in: no cancel";
}

// In mode 1 the opt-ins are handed over before the terms are accepted; the account information is
// fetched by the follow-up request the success callback starts, polled from the next frame.
TEST_F(AcceptTOSScreenTest, OnANewAccountTheOptInsGoFirstAndTheFollowUpIsPolledFromTheNextFrame)
{
    mFake.vyEmail = true;
    mFake.thirdPartyEmail = true;
    Enter(Screen::E_MODE_CREATE_ACCOUNT);
    EXPECT_TRUE(Menu().GetCheckBoxIsTrue(u"vyemail")) << "ticked as the account allows";
    EXPECT_TRUE(Menu().GetCheckBoxIsTrue(u"3rdpartyemail"));
    Choose(u"3rdpartyemail");
    Choose(u"accept");
    Choose(u"continue");
    ASSERT_EQ(mFake.requests,
              (std::vector<std::string>{"UpdateStoredSpammables(true,false)", "AcceptTOS(true)"}));
    EXPECT_EQ(Terms()->getState(), Screen::E_STATE_WAITING_FOR_SERVER);
    Answer("AcceptTOS(true)");
    Frame();
    ASSERT_TRUE(Requested("FetchAccountInfo")) << "started from the success callback";
    const ZN::ServerOperation* followUp = Terms()->getCurrentOperation().mpOperation;
    ASSERT_NE(followUp, nullptr) << "current at the end of the same update";
    EXPECT_EQ(Terms()->getNextOperation().mpOperation, nullptr);
    // Answered before its first poll: seen in the next frame, not this one.
    Answer("FetchAccountInfo");
    Frame();
    EXPECT_EQ(Terms()->getState(), Screen::E_STATE_ANIMATING_OUT);
    EXPECT_EQ(Terms()->getNextScreen(), F::E_SCREEN_AUTOSAVE);
    EXPECT_EQ(RunUntilLeft(), F::E_SCREEN_AUTOSAVE);
}

TEST_F(AcceptTOSScreenTest, OnAnExistingAccountTheOptInsAreNotHandedOver)
{
    Enter(Screen::E_MODE_ASSOCIATE_ACCOUNT);
    Choose(u"accept");
    Choose(u"continue");
    EXPECT_EQ(mFake.requests, (std::vector<std::string>{"AcceptTOS(true)"}));
}

TEST_F(AcceptTOSScreenTest, RefusalsOfTheTermsEachHaveTheirAnswer)
{
    Enter(Screen::E_MODE_CREATE_ACCOUNT);
    Choose(u"accept");
    Choose(u"continue");
    Answer("AcceptTOS(true)", Screen::KI_ERROR_ACCOUNT_REQUIRED, 0x44);
    EXPECT_EQ(RunUntilLeft(), F::E_SCREEN_CREATE_ACCOUNT) << "16: the account is created first";
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);

    mFake = FakePlatform();
    Enter(Screen::E_MODE_ASSOCIATE_ACCOUNT);
    Choose(u"accept");
    Choose(u"continue");
    Answer("AcceptTOS(true)", Screen::KI_ERROR_TOO_YOUNG, 0x55);
    Frame();
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(), StringId::POPUP_TOO_YOUNG);
    Screen::OnPopupFinished_Quit(u"ok", Terms());
    EXPECT_EQ(RunUntilLeft(), F::E_SCREEN_AUTOSAVE);
}

// Update on the settings page: the e-mail choices handed over, then written to the account, and the
// friend-recommendation query sent with its telemetry; the pop-up waits for both answers, in
// either order, and only a successful query changes the stored preference.
TEST_F(AcceptTOSScreenTest, UpdateShowsTheSettingsPopUpOnlyAfterBothRequestsInEitherOrder)
{
    for (bool queryFirst : {true, false}) {
        mFake = FakePlatform();
        TelemetryTest::gRecorder = TelemetryTest::Recorder();
        mNetwork.GetNetworkViewModelManager()->setPlayerAllowsFriendsRecommendation(true);
        Enter(Screen::E_MODE_ACCOUNT_SETTINGS);
        EXPECT_TRUE(Menu().GetCheckBoxIsTrue(u"friendsRecommendations"));
        Choose(u"friendsRecommendations");
        Choose(u"update");
        EXPECT_EQ(Terms()->getState(), Screen::E_STATE_SENDING_SPAMMABLES);
        ASSERT_GE(mFake.requests.size(), 1u);
        EXPECT_EQ(mFake.requests[0], "UpdateStoredSpammables(true,false)");
        Frame();
        ASSERT_TRUE(Requested("UpdateSpammablesOnServer"));
        ASSERT_TRUE(Requested("query"));
        ASSERT_EQ(mFake.queries.size(), 1u);
        EXPECT_EQ(mFake.queries[0], u"&getComponent=friend_recommends&action=SetCanRecommendFriends"
                                    u"&recommendFriends=false");
        ASSERT_EQ(TelemetryTest::gRecorder.maEvents.size(), 2u) << "8 on entry, then 17";
        EXPECT_EQ(TelemetryTest::gRecorder.maEvents[1].Value("opto"), "false");
        Answer(queryFirst ? "query" : "UpdateSpammablesOnServer");
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "one answer is not enough";
        EXPECT_EQ(Terms()->getState(), Screen::E_STATE_SENDING_SPAMMABLES);
        EXPECT_EQ(mNetwork.GetNetworkViewModelManager()->getPlayerAllowsFriendsRecommendation(), !queryFirst);
        Answer(queryFirst ? "UpdateSpammablesOnServer" : "query");
        for (int i = 0; i < 3; ++i)
            Frame();
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1) << queryFirst;
        EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(),
                  StringId::POPUP_VY_ACCOUNT_SETTINGS_UPDATED);
        EXPECT_EQ(Terms()->getState(), Screen::E_STATE_MENU_IDLE);
        EXPECT_FALSE(mNetwork.GetNetworkViewModelManager()->getPlayerAllowsFriendsRecommendation());
        // The pop-up hid the real input while it was up.
        PopUpManager::Release();
        PopUpManager::Construct();
        InputManager::setShowRealInput(true);
        F::SnapToScreen(F::E_SCREEN_BLANK_1);
        Frame();
    }
}

TEST_F(AcceptTOSScreenTest, ARefusedRecommendationQueryKeepsThePreferenceAndShowsNoSuccess)
{
    mNetwork.GetNetworkViewModelManager()->setPlayerAllowsFriendsRecommendation(true);
    Enter(Screen::E_MODE_ACCOUNT_SETTINGS);
    Choose(u"friendsRecommendations");
    Choose(u"update");
    Frame();
    Answer("UpdateSpammablesOnServer");
    Answer("query", 7, 0);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(mNetwork.GetNetworkViewModelManager()->getPlayerAllowsFriendsRecommendation());
    EXPECT_EQ(Terms()->getState(), Screen::E_STATE_MENU_IDLE);
    EXPECT_TRUE(mNetwork.IsConnectionErrorShown());
}

// Review in mode 4 rebuilds the same screen as mode 3; back in mode 3 returns to mode 4; back in
// mode 4 leaves the flow to where it was entered from, as does leaving from connect to Ferroby.
TEST_F(AcceptTOSScreenTest, TheSettingsPagesSwapInPlaceAndBackLeavesToTheFlowsEntry)
{
    F::mInitialConnectScreen->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS);
    Enter(Screen::E_MODE_ACCOUNT_SETTINGS);
    Choose(u"reviewtos");
    for (int i = 0; i < 90 && Terms()->getState() != Screen::E_STATE_MENU_IDLE; ++i)
        Frame();
    EXPECT_EQ(Terms()->mMode, Screen::E_MODE_REVIEW_TERMS);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_ACCEPT_TOS);
    EXPECT_EQ(Menu().getNumEntries(), 2);
    Xna::Input::GamePadState pad;
    pad.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::B));
    InputManager::maPadState[0] = pad;
    Frame();
    for (int i = 0; i < 90 && Terms()->getState() != Screen::E_STATE_MENU_IDLE; ++i)
        Frame();
    EXPECT_EQ(Terms()->mMode, Screen::E_MODE_ACCOUNT_SETTINGS);
    InputManager::maPadState[0] = pad;
    Frame();
    EXPECT_TRUE(Terms()->getIsLeavingFlow());
    EXPECT_EQ(RunUntilLeft(), F::E_SCREEN_SETTINGS) << "back where the flow was entered";
}

// A failure and a lost connection in the same frame start one exit; not logged in, the exit first
// cancels the log-in, whose answer (either way) slides the menu out.
TEST_F(AcceptTOSScreenTest, TwoReasonsToLeaveInOneFrameStartOneExitThatCancelsALogInFirst)
{
    mFake.loggedIn = false;
    Enter(Screen::E_MODE_CREATE_ACCOUNT);
    Choose(u"accept");
    Choose(u"continue");
    Answer("AcceptTOS(true)", 5, 0x1234);
    mFake.disconnected = true;
    Frame();
    EXPECT_EQ(std::count(mFake.requests.begin(), mFake.requests.end(), "CancelLogin"), 1);
    EXPECT_EQ(Terms()->getLeavingState(), QuorvexScreen::E_LEAVING_CANCELLING_LOGIN);
    mFake.disconnected = false;
    Frame();
    EXPECT_EQ(std::count(mFake.requests.begin(), mFake.requests.end(), "CancelLogin"), 1);
    Answer("CancelLogin", 9, 0);
    Frame();
    EXPECT_EQ(Terms()->getLeavingState(), QuorvexScreen::E_LEAVING_MENU_OUT) << "a refused cancel leaves too";
    EXPECT_EQ(RunUntilLeft(), F::E_SCREEN_AUTOSAVE);
}

} // namespace

namespace {

// The terms screen signed in to the project's test servers on loopback (OnlinePlatform): the game
// signs in by itself as the device's player; on the settings page the e-mail opt-ins are handed to
// the platform and written to the account on the online server, the friend-recommendation choice
// goes to the web components as its query, and the telemetry leaves for the telemetry server. The
// game's step runs after the platform's two steps in every frame while a server is awaited.
class AcceptTOSScreenOnLoopbackTest : public AcceptTOSScreenTest {
protected:
    using Platform = CSNetworkTest::OnlinePlatform;
    using HI = Microsoft::Xna::Framework::HardwareInterface;

    void SetUp() override
    {
        AcceptTOSScreenTest::SetUp();
        // Not signed in until the game has signed in itself (no frame has seen the flags yet).
        TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, false);
        mNetwork.SetLoggedInToFerroby(false);
        TelemetryTest::Unbind();
        ASSERT_TRUE(mPlatform.Start()) << mPlatform.Errors();
        Platform::BindGameDelegates();
        // The operations of the two opt-in requests are noted on their way to the platform.
        siAccountUpdate = -1;
        siRecommendation = -1;
        Input::mUpdateSpammablesOnServerDelegate = [](int id) {
            siAccountUpdate = id;
            CSNetwork::NetworkInputInterface::UpdateSpammablesOnServer(id);
        };
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring& query) {
            if (std::u16string(query.c_str()).find(u"SetCanRecommendFriends") != std::u16string::npos)
                siRecommendation = id;
            CSNetwork::NetworkInputInterface::GetFerrobyViewModel(id, query);
        };
        HI::IsSignedInToFirstPartyOnline = [] { return true; };
        mNetwork.GetSilentSignInManager()->AttemptSilentSignIn();
        ASSERT_TRUE(RunUntil([this] { return mNetwork.HasEverSignedInThisBoot(); })) << mPlatform.OnlineLog();
        ASSERT_TRUE(mNetwork.GetNetworkManagerState()->IsLoggedInToServers());
    }
    void TearDown() override
    {
        Platform::UnbindGameDelegates();
        HI::IsSignedInToFirstPartyOnline = nullptr;
        mPlatform.Stop();
        AcceptTOSScreenTest::TearDown();
    }
    // Game frames with the platform's steps until the condition holds, 30 s at most.
    template <class Condition>
    bool RunUntil(Condition condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }
    // The platform's steps, noting the opt-in requests that have an answer (the platform reports
    // an answer in the update it came in only), then the game's frame.
    void Step()
    {
        mPlatform.Step();
        for (int operation : {siAccountUpdate, siRecommendation})
            if (operation >= 0 && CSNetwork::NetworkManagerState::IsServerOpFinished(operation))
                mAnswered.insert(operation);
        Frame();
    }
    // Ticks or unticks the check box.
    void Tick(const vystl::wstring& key, bool ticked)
    {
        if (Menu().GetCheckBoxIsTrue(key) != ticked)
            Choose(key);
        ASSERT_EQ(Menu().GetCheckBoxIsTrue(key), ticked);
    }
    // Whether the server has held a request so far.
    bool Held(Platform::EServer server)
    {
        return server == Platform::E_SERVER_ONLINE
                   ? mPlatform.CountOnlineLines("\"event\": \"held\"") != 0
                   : mPlatform.CountServerLines("held action=SetCanRecommendFriends") != 0;
    }
    bool Finished(int operation) const { return mAnswered.count(operation) != 0; }

    inline static int siAccountUpdate = -1;
    inline static int siRecommendation = -1;
    std::set<int> mAnswered;
    Platform mPlatform;
};

// "update" twice, each server answering first once: the answer that comes first is held by the
// game until the other has come, then the settings-updated pop-up shows; the online server stores
// the e-mail choices as the account's opt-ins, the web components log the query, the telemetry
// server receives event 17 with "opto", and the stored preference follows the query.
TEST_F(AcceptTOSScreenOnLoopbackTest, TheOptInsReachBothServersAndThePopUpWaitsForBothInEitherOrder)
{
    const struct {
        Platform::EServer first;
        bool vyEmail;
        bool partnerEmail;
        bool recommend;
        const char* optIns;
        const char* query;
    } cases[] = {
        {Platform::E_SERVER_ONLINE, false, true, false, "\"OPT1\": 0, \"OPT3\": 1,",
         "&getComponent=friend_recommends&action=SetCanRecommendFriends&recommendFriends=false\n"},
        {Platform::E_SERVER_WEB, true, false, true, "\"OPT1\": 1, \"OPT3\": 0,",
         "&getComponent=friend_recommends&action=SetCanRecommendFriends&recommendFriends=true\n"},
    };
    mNetwork.GetNetworkViewModelManager()->setPlayerAllowsFriendsRecommendation(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first == Platform::E_SERVER_ONLINE ? "online first" : "web first");
        const Platform::EServer second =
            c.first == Platform::E_SERVER_ONLINE ? Platform::E_SERVER_WEB : Platform::E_SERVER_ONLINE;
        mPlatform.Hold(second);
        Enter(Screen::E_MODE_ACCOUNT_SETTINGS);
        Tick(u"vyemail", c.vyEmail);
        Tick(u"3rdpartyemail", c.partnerEmail);
        Tick(u"friendsRecommendations", c.recommend);
        Choose(u"update");
        ASSERT_EQ(Terms()->getState(), Screen::E_STATE_SENDING_SPAMMABLES);
        const int firstOperation = c.first == Platform::E_SERVER_ONLINE ? siAccountUpdate : siRecommendation;
        const int secondOperation = c.first == Platform::E_SERVER_ONLINE ? siRecommendation : siAccountUpdate;
        // The first answer is in and the other request waits at its server.
        ASSERT_TRUE(RunUntil([&] { return Finished(firstOperation) && Held(second); }))
            << mPlatform.OnlineLog();
        Frames(10);
        EXPECT_FALSE(Finished(secondOperation));
        EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "one answer is not enough";
        EXPECT_EQ(Terms()->getState(), Screen::E_STATE_SENDING_SPAMMABLES);
        mPlatform.Release(second);
        ASSERT_TRUE(RunUntil([] { return PopUpManager::getNumPopUps() == 1; })) << mPlatform.OnlineLog();
        EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(),
                  StringId::POPUP_VY_ACCOUNT_SETTINGS_UPDATED);
        EXPECT_EQ(Terms()->getState(), Screen::E_STATE_MENU_IDLE);
        EXPECT_EQ(mPlatform.CountOnlineLines(c.optIns), 1u) << mPlatform.OnlineLog();
        EXPECT_EQ(mPlatform.CountServerLines(c.query), 1u) << mPlatform.mServer.output();
        EXPECT_EQ(mNetwork.GetNetworkViewModelManager()->getPlayerAllowsFriendsRecommendation(), c.recommend);
        EXPECT_EQ(CSNetwork::NetworkManagerState::IsVyEmailAllowed(), c.vyEmail);
        EXPECT_EQ(CSNetwork::NetworkManagerState::IsThirdPartyEmailAllowed(), c.partnerEmail);
        const std::string opto = std::string("/opto=") + (c.recommend ? "true" : "false");
        EXPECT_TRUE(RunUntil([&] {
            for (const std::string& packet : mPlatform.TelemetryReceived())
                if (packet.find(opto) != std::string::npos)
                    return true;
            return false;
        })) << "event 17 with "
            << opto;
        PopUpManager::Release();
        PopUpManager::Construct();
        InputManager::setShowRealInput(true);
        F::SnapToScreen(F::E_SCREEN_BLANK_1);
        Frame();
    }
    EXPECT_EQ(mPlatform.CountOnlineLines("\"event\": \"held\""), 1u) << "the account update waited once";
    EXPECT_EQ(mPlatform.CountServerLines("held action=SetCanRecommendFriends"), 1u) << "and the query once";
}

} // namespace
