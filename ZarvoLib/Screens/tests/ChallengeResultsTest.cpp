// The challenge results screen and its result line on the widgets' test bench (the test font is 10
// pixels a character at height 16), entered through the main flow: the strip's slide and the
// continue button, the trophy animations, the arrived results one line at a time with one
// voice-over, where the screen leaves to, and the reports against a stand-in web platform and
// against the platform network layer and the project's test server on loopback, with the pending
// record a failed report leaves in the profile and the profile sync that sends it later.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FerrobyPlatform.h"
#include "FerrobyWebStandIn.h"
#include "TestSupport/FakeSoundHooks.h"
#include "TestSupport/NetworkTestAccess.h"
#include "TestSupport/TestStrings.h"
#include "WidgetTestSupport.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/GamePadState.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/ChallengeRecords.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ChallengeCompleteLine.h"
#include "ChallengeCompleteScreen.h"
#include "ChallengeHistoryPopUp.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ScreenFlowManager.h"
#include "ZarvoLibScreens/ScreenTransitions.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using Input = ZarvoLib::Network::NetworkInputInterface;
using State = ZarvoLib::Network::NetworkManagerState;
using namespace ZarvoLib;
namespace ZN = ZarvoLib::Network;
using F = FlowManager;
using O = ChallengeOutcome;

const WidgetTest::SheetCell K_RESULT_CELLS[] = {
    {u"UI/ios_style/FERROBY_RECOMMENDS_BOX", 640, 140},
    {u"UI/ios_style/FERROBY_CHALLENGES_TROPHY", 100, 140},
    {u"UI/ios_style/FERROBY_CHALLENGES_NOTROPHY", 100, 140},
    {u"UI/ios_style/FERROBY_CHALLENGES_BOX_COLOUR2", 640, 140},
    {u"UI/ios_style/CHALLENGE_STRIP", 1000, 80},
    {u"UI/ios_style/CHALLENGE_SENT", 1000, 80},
    {u"UI/ios_style/CHALLENGE_MESSAGE_BACKING", 1000, 80},
};

// The stand-in web platform (queries are recorded; each finishes when the test answers it), signed
// in or not.
struct FakeWeb : FerrobyWebTest::WebQueries {
    FakeWeb() { reply = u"{}"; }
    bool loggedIn = false;
};
FakeWeb* gWeb = nullptr;

// The challenges of a page reply, in its lists' order.
ZN::FerrobyReplyContents ReadPage(const std::u16string& json)
{
    ZN::FerrobyReplyReader reader;
    reader.Construct(1 << 20);
    ZN::FerrobyReplyContents contents;
    EXPECT_TRUE(reader.Read(ZN::E_FERROBY_PAGE, json.c_str(), json.size(), contents));
    reader.Destruct();
    return contents;
}

class ChallengeResultsTest : public WidgetTest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WidgetTest::AddCells(&mSheet, K_RESULT_CELLS);
        Fonts::m2dHelveticaStdBd = mFont.Get();
        Fonts::m2dHelveticaStdMedCn = mFont.Get();
        gWeb = &mWeb;
        FerrobyWebTest::Bind(&mWeb);
        State::mIsConnectedToCorvaDelegate = [] { return gWeb->loggedIn; };
        State::mIsLoggedInToCorvaDelegate = [] { return gWeb->loggedIn; };
        mStrings.Put(StringId::FORMAT_CURRENCY, u"${0}");
        mStrings.Put(StringId::CHALLENGE_SENT, u"Challenge sent!");
        mStrings.Put(StringId::CHALLENGE_RESULT_DRAW, u"It's a draw!");
        View::mNetworkManager = &mNetwork;
        Profile::DisableSaving(true);
        Profile::AddPlayerProfile(u"Sam");
        ScreenTransitions::Construct();
        LevelMakers::Give();
        F::Initialize();
        F::mMainScreenFlow->Update();
        VoiceOverQueue::ClearRequested();
    }
    void TearDown() override
    {
        PopUpManager::Release();
        F::Release();
        ScreenTransitions::maTransitions.clear();
        Progression::SetCurrentChallengeData(nullptr);
        SetPlayerScore(0);
        Profile::Reset();
        Profile::DisableSaving(false);
        VoiceOverQueue::Reset();
        View::mNetworkManager = nullptr;
        FerrobyWebTest::Unbind();
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        gWeb = nullptr;
        Fonts::m2dHelveticaStdBd = nullptr;
        Fonts::m2dHelveticaStdMedCn = nullptr;
        mStrings.Restore();
        WidgetFixture::TearDown();
    }

    // The level's score as the world screen holds it. No level is loaded here: the star awards a
    // score is checked against are emptied first, so none left by another test is read.
    static void SetPlayerScore(int score)
    {
        StarAwardManager::maCurrentLevelStarAwardsToWin.clear();
        StarAwardManager::maCurrentLevelStarsWon.clear();
        WorldScreenObjects::mPlayer.AddScore(score - WorldScreenObjects::mPlayer.getScore());
    }
    // One game frame: the network layer, then the flow and its current screen.
    void Step()
    {
        mNetwork.Update();
        F::mMainScreenFlow->Update();
        InputManager::maPreviousPadState[0] = InputManager::maPadState[0];
    }
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    // One frame with the pad's button pressed this frame.
    void Press(Xna::Input::Buttons::EButtons button)
    {
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(button));
        InputManager::maPadState[0] = pad;
        Step();
        InputManager::maPadState[0] = Xna::Input::GamePadState();
    }
    void PressA() { Press(Xna::Input::Buttons::A); }
    // The web platform answers the latest query.
    void Answer(bool success)
    {
        ASSERT_FALSE(mWeb.ids.empty());
        mWeb.results[mWeb.ids.back()] = success ? 0 : 1;
    }
    void Enter(O::EResultsType type)
    {
        // Through the blank screen, so that the results are entered anew.
        F::SnapToScreen(F::E_SCREEN_BLANK_1);
        Step();
        F::mChallengeCompleteScreen->setResultsType(type);
        F::SnapToScreen(F::E_SCREEN_CHALLENGE_COMPLETE);
        Step();
        ASSERT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CHALLENGE_COMPLETE);
    }
    ChallengeCompleteScreen& Screen() { return *F::mChallengeCompleteScreen; }

    // Rival 42 on your turn: 3 games played, your streak 1, the rival's new score 500, event 103.
    ZN::FerrobyReplyContents mPage = ReadPage(u"{\"YourTurn\": [{\"TheirId\": \"42\", \"TotalPlayed\": "
                                              u"\"3\", \"YourStreak\": \"1\", \"TheirStreak\": "
                                              u"\"0\", \"NewScore\": \"500\", \"EventId\": \"103\"}]}");
    FakeWeb mWeb;
    ZN::NetworkManager mNetwork;
    TestSupport::FakeSoundHooks mSounds;
    TestSupport::TestStrings mStrings;
};

// A won game: the report goes at once; continue shows only once the strip has slid in (2.0 s) and
// does nothing until the trophy has finished pulsing (1.5 s more); signed in, the screen leaves to
// the challenge screen.
TEST_F(ChallengeResultsTest, ContinueWaitsForTheStripAndTheTrophy)
{
    mWeb.loggedIn = true;
    mNetwork.SetLoggedInToFerroby(true);
    TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, true);
    Progression::SetCurrentChallengeData(&mPage.maYourTurn[0]);
    SetPlayerScore(900);
    Enter(O::E_RESULTS_COMPLETED);
    EXPECT_EQ(Screen().getResultKind(), O::E_KIND_YOU_KEEP_TROPHY);
    EXPECT_EQ(Screen().getRecord().miYourStreak, 2);
    Step();
    ASSERT_EQ(mWeb.queries.size(), 1u);
    EXPECT_EQ(mWeb.queries[0], u"&getComponent=challenges&action=Complete&corvaid=42&score=900");
    Answer(true);
    // The strip slides for 2.0 s from the line's start (the entry frame counts).
    int frame = 2;
    for (; frame < 57; ++frame) {
        Step();
        ASSERT_FALSE(Screen().getContinueButton().getVisible()) << frame;
    }
    Steps(6);
    frame += 6;
    ASSERT_TRUE(Screen().getContinueButton().getVisible());
    EXPECT_FALSE(Screen().getRequestPending()) << "the report has been answered";
    PressA();
    ++frame;
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_CHALLENGE_COMPLETE) << "the trophy still pulses";
    EXPECT_FALSE(Screen().getLine().IsFinished());
    Steps(50);
    ASSERT_TRUE(Screen().getLine().IsFinished());
    PressA();
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_CHALLENGE_SCREEN);
    EXPECT_EQ(Screen().getResultsType(), O::E_RESULTS_NONE);
    EXPECT_FALSE(Profile::GetCompleteChallengeData()->mbIsValid) << "a report that arrived leaves no record";
}

// Signed out: the report fails at once and waits in the profile; the screen leaves to the main menu.
TEST_F(ChallengeResultsTest, SignedOutTheReportWaitsInTheProfileAndTheScreenLeavesToTheMainMenu)
{
    Progression::SetCurrentChallengeData(&mPage.maYourTurn[0]);
    SetPlayerScore(500);
    Enter(O::E_RESULTS_COMPLETED);
    EXPECT_EQ(Screen().getResultKind(), O::E_KIND_DRAW);
    Steps(3);
    EXPECT_FALSE(Screen().getRequestPending());
    const CompleteChallengeData* pending = Profile::GetCompleteChallengeData();
    EXPECT_TRUE(pending->mbIsValid);
    EXPECT_EQ(pending->miTheirCorvaId, 42);
    EXPECT_EQ(pending->miYourScore, 500);
    Steps(120);
    ASSERT_TRUE(Screen().getLine().IsFinished());
    PressA();
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_MAIN_MENU);
}

// Entered with no challenge to read (none current, or an empty stack): an empty line, no report and
// nothing written to the profile; continue still leaves (signed in: to the challenge screen).
TEST_F(ChallengeResultsTest, WithoutAChallengeNothingIsReportedOrStored)
{
    mWeb.loggedIn = true;
    mNetwork.SetLoggedInToFerroby(true);
    for (O::EResultsType type : {O::E_RESULTS_COMPLETED, O::E_RESULTS_RIVALS, O::E_RESULTS_FORFEIT}) {
        SCOPED_TRACE(type);
        Enter(type);
        Steps(110);
        EXPECT_TRUE(mWeb.queries.empty());
        EXPECT_FALSE(Profile::GetCompleteChallengeData()->mbIsValid);
        EXPECT_FALSE(Profile::GetAbortChallengeData()->mbIsValid);
        EXPECT_TRUE(Profile::GetChallengeHistoryList().empty());
        ASSERT_TRUE(Screen().getLine().IsFinished());
        PressA();
        EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_CHALLENGE_SCREEN) << "signed in";
    }
}

// Three arrived results make three lines, top of the stack first, each rival's count recorded as
// seen; no report is sent and only the first line speaks.
TEST_F(ChallengeResultsTest, ThreeArrivedResultsShowThreeLinesWithOneVoiceOver)
{
    ZN::FerrobyReplyContents page = ReadPage(u"{\"TheirTurn\": ["
                                             u"{\"TheirId\": \"7\", \"TotalPlayed\": \"2\", "
                                             u"\"YourLastScore\": \"10\", \"TheirLastScore\": \"20\"},"
                                             u"{\"TheirId\": \"8\", \"TotalPlayed\": \"5\", "
                                             u"\"YourLastScore\": \"10\", \"TheirLastScore\": \"30\"},"
                                             u"{\"TheirId\": \"9\", \"TotalPlayed\": \"6\", "
                                             u"\"YourLastScore\": \"10\", \"TheirLastScore\": \"40\"}]}");
    ASSERT_EQ(page.maTheirTurn.size(), 3u);
    F::mChallengeCompleteScreen->SetArrivedResults(
        {&page.maTheirTurn[0], &page.maTheirTurn[1], &page.maTheirTurn[2]});
    Enter(O::E_RESULTS_RIVALS);
    std::vector<std::int64_t> rivals;
    for (int line = 0; line < 3; ++line) {
        rivals.push_back(Screen().getRecord().miRivalId);
        EXPECT_EQ(Screen().getResultKind(), O::E_KIND_THEY_TOOK_TROPHY) << line;
        EXPECT_FALSE(Screen().getContinueButton().getVisible()) << "each line slides in again";
        Steps(110);
        ASSERT_TRUE(Screen().getLine().IsFinished()) << line;
        PressA();
    }
    EXPECT_EQ(rivals, (std::vector<std::int64_t>{9, 8, 7}));
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_MAIN_MENU);
    EXPECT_TRUE(mWeb.queries.empty()) << "arrived results are not reported";
    const vystl::vector<ChallengeHistoryData> rows = Profile::GetChallengeHistoryList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ChallengeHistoryData{9, 6}));
    EXPECT_EQ(rows[1], (ChallengeHistoryData{8, 5}));
    EXPECT_EQ(rows[2], (ChallengeHistoryData{7, 2}));
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.getFirst(), AudioDictionary::E_VO_CHALLENGES_LOSE_1);
}

// The pad's B (Escape) does what continue does, and only when continue would: nothing while the
// trophy pulses or a report is out, the next arrived line while there is one, and then the way
// out (signed in to the challenge screen, signed out to the main menu).
TEST_F(ChallengeResultsTest, BackDoesWhatContinueDoes)
{
    ZN::FerrobyReplyContents page = ReadPage(u"{\"TheirTurn\": ["
                                             u"{\"TheirId\": \"7\", \"TotalPlayed\": \"2\", "
                                             u"\"YourLastScore\": \"10\", \"TheirLastScore\": \"20\"},"
                                             u"{\"TheirId\": \"8\", \"TotalPlayed\": \"5\", "
                                             u"\"YourLastScore\": \"10\", \"TheirLastScore\": \"30\"}]}");
    const struct {
        O::EResultsType type;
        bool signedIn;
        int lines;
        F::EScreenState leavesTo;
    } cases[] = {
        {O::E_RESULTS_COMPLETED, false, 1, F::E_SCREEN_MAIN_MENU},
        {O::E_RESULTS_COMPLETED, true, 1, F::E_SCREEN_CHALLENGE_SCREEN},
        {O::E_RESULTS_RIVALS, true, 2, F::E_SCREEN_CHALLENGE_SCREEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.signedIn ? " signed in" : " signed out"));
        mWeb.loggedIn = c.signedIn;
        mNetwork.SetLoggedInToFerroby(c.signedIn);
        TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, c.signedIn);
        Progression::SetCurrentChallengeData(&mPage.maYourTurn[0]);
        if (c.type == O::E_RESULTS_RIVALS)
            F::mChallengeCompleteScreen->SetArrivedResults({&page.maTheirTurn[0], &page.maTheirTurn[1]});
        SetPlayerScore(900);
        Enter(c.type);
        for (int line = 0; line < c.lines; ++line) {
            const std::int64_t rival = Screen().getRecord().miRivalId;
            Step();
            if (!mWeb.ids.empty())
                Answer(true);
            Steps(70);
            ASSERT_FALSE(Screen().getLine().IsFinished());
            Press(Xna::Input::Buttons::B);
            EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_CHALLENGE_COMPLETE) << "the trophy still pulses";
            EXPECT_EQ(Screen().getRecord().miRivalId, rival);
            Steps(50);
            ASSERT_TRUE(Screen().getLine().IsFinished());
            Press(Xna::Input::Buttons::B);
            if (line + 1 < c.lines) {
                EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_CHALLENGE_COMPLETE) << "the next line";
                EXPECT_NE(Screen().getRecord().miRivalId, rival);
            }
        }
        EXPECT_EQ(F::GetNextMainScreen(), c.leavesTo);
        EXPECT_EQ(Screen().getResultsType(), O::E_RESULTS_NONE);
        // The next case starts afresh: no query of this one, nor a pop-up of the screen left to.
        mWeb.queries.clear();
        mWeb.ids.clear();
        PopUpManager::Release();
        InputManager::setShowRealInput(true);
    }
}

// A sent challenge reads as sent once its report is answered, and its second voice-over waits for
// the answer.
TEST_F(ChallengeResultsTest, ASentChallengeShowsSentAndSpeaksAgainOnlyAfterTheAnswer)
{
    mWeb.loggedIn = true;
    mNetwork.SetLoggedInToFerroby(true);
    ZN::FerrobyReplyContents page =
        ReadPage(u"{\"Starts\": [{\"TheirId\": \"41\", \"TotalPlayed\": \"0\"}]}");
    Progression::SetCurrentChallengeData(&page.maStarts[0]);
    SetPlayerScore(1000);
    Enter(O::E_RESULTS_SENT);
    EXPECT_EQ(Screen().getResultKind(), O::E_KIND_SENT);
    Step();
    ASSERT_EQ(mWeb.queries.size(), 1u);
    EXPECT_EQ(mWeb.queries[0].rfind(u"&getComponent=challenges&action=SetResults&corvaid=41&event=", 0), 0u);
    Steps(200);
    EXPECT_EQ(Screen().getVoiceOverState(), 1) << "waits for the report";
    EXPECT_TRUE(Screen().getRequestPending());
    PressA();
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_CHALLENGE_COMPLETE) << "continue waits for the report";
    Answer(true);
    Steps(2);
    EXPECT_EQ(Screen().getHeadline().getFirstCopy().getText(), vystl::wstring(u"Challenge sent!"));
    EXPECT_FALSE(Profile::GetSendChallengeData()->mbIsValid);
}

// The line alone: nothing moves before SlidInCompete; animation 1 slides the rival's trophy to the
// player's slot over 1.5 s and then finishes.
TEST_F(ChallengeResultsTest, TheRivalsTrophySlidesToThePlayerOverOneAndAHalfSeconds)
{
    ChallengeCompleteLine line;
    line.Construct(900, 500, 1, 0, 0, 3, u"Bo", StringId::CHALLENEGE_RESULT_YOU_TAKE_TROPHY, O::E_SCORE_NEW,
                   O::E_SCORE_OLD, O::E_ANIM_YOU_TAKE, AudioDictionary::E_AUDIO_NONE, 0);
    const Xna::Vector2 start = line.getTrophyRight().getPosition();
    EXPECT_EQ(start.X, 740.0f);
    EXPECT_FALSE(line.getTrophyLeft().getVisible());
    EXPECT_FALSE(line.getTrophyRight().getVisible());
    for (int frame = 0; frame < 100; ++frame)
        line.Update();
    EXPECT_EQ(line.getTrophyRight().getPosition().X, start.X) << "nothing moves before the line is in place";
    EXPECT_FALSE(line.IsFinished());
    line.SlidInCompete();
    float previous = start.X;
    int frames = 0;
    while (!line.IsFinished() && frames < 100) {
        line.Update();
        ++frames;
        if (!line.IsFinished()) {
            EXPECT_TRUE(line.getTrophyRight().getVisible());
            EXPECT_LE(line.getTrophyRight().getPosition().X, previous);
            previous = line.getTrophyRight().getPosition().X;
        }
    }
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 46);
    EXPECT_NEAR(previous, 0.0f, 1.0f) << "at the player's slot";
    EXPECT_EQ(line.getColourBox().getColour(), Gfx::Color::getFriendsGreen()) << "no event";
}

// A static line: each side's trophy by its streak, the junction sign in place of the rival's
// score; a forfeited score shows as the money text of 0.
TEST_F(ChallengeResultsTest, AStaticLineShowsTheTrophiesOfTheStreaks)
{
    ChallengeCompleteLine line;
    line.Construct(-1, 700, 2, 0, 0, 0, u"Bo", StringId::EMPTY_STRING, O::E_SCORE_FORFEIT, O::E_SCORE_OLD,
                   O::E_ANIM_STATIC, AudioDictionary::E_AUDIO_NONE, 0);
    EXPECT_TRUE(line.getTrophyLeft().getVisible());
    EXPECT_FALSE(line.getTrophyRight().getVisible());
    EXPECT_FALSE(line.getTheirScoreText().getVisible());
    EXPECT_TRUE(line.getJunctionSign().getVisible());
    EXPECT_EQ(line.getYourScoreText().getText(), vystl::wstring(u"$0"));
    line.Update();
    EXPECT_FALSE(line.IsFinished());
    line.SlidInCompete();
    line.Update();
    EXPECT_TRUE(line.IsFinished());
}

// The history pop-up, opened as the challenge screen opens it, over the stand-in web platform.
class ChallengeHistoryPopUpTest : public ChallengeResultsTest {
protected:
    void SetUp() override
    {
        ChallengeResultsTest::SetUp();
        // The pop-ups go into a scene of their own, where their frames are placed.
        mScene.Construct(70);
        View::m2DScene = &mScene;
        mWeb.loggedIn = true;
        mNetwork.SetLoggedInToFerroby(true);
        // The friends list names rival 42.
        State::mGetFriendNameDelegate = [](long long id) { return vystl::wstring(id == 42 ? u"Bo" : u""); };
        mWeb.reply =
            u"{\"TheirId\": 42, \"TheirName\": \"Bo\", \"Played\": \"12345\", \"You\": {\"Won\": \"5\", "
            u"\"Best\": \"3\", \"Current\": \"1\"}, \"Them\": {\"Won\": \"0\", \"Best\": \"-2\", "
            u"\"Current\": "
            u"\"0\"}}";
    }
    void TearDown() override
    {
        PopUpManager::Release();
        View::m2DScene = nullptr;
        mScene.RemoveFromTreeRecursively();
        ChallengeResultsTest::TearDown();
    }
    static void Choice(vystl::wstring item, void* user)
    {
        auto* self = static_cast<ChallengeHistoryPopUpTest*>(user);
        self->mChoices.emplace_back(item.c_str());
    }
    void Open(bool showPlay, bool showForfeit)
    {
        ChallengeHistoryPopUp::Spawn(u"back", 42, &Choice, this, showPlay, showForfeit, u"");
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    }
    ChallengeHistoryPopUp* PopUp() { return dynamic_cast<ChallengeHistoryPopUp*>(PopUpManager::getPopUp(0)); }
    // One frame: the network layer, then the pop-ups.
    void Frame(std::vector<Xna::Vector2> touches = {}, bool pressB = false)
    {
        mNetwork.Update();
        Tap(touches);
        Xna::Input::GamePadState pad;
        if (pressB)
            pad.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::B));
        InputManager::maPadState[0] = pad;
        PopUpManager::Update();
        InputManager::maPreviousPadState[0] = InputManager::maPadState[0];
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        Tap({});
    }
    static Xna::Vector2 Centre(const CGt2dFrame& frame)
    {
        return frame.getWorldBoundingBoxPosition() + frame.getWorldBoundingBoxSize() * 0.5f;
    }
    // Frames until the pop-up waits for input with its statistics shown.
    void OpenWithHistory(bool showPlay, bool showForfeit)
    {
        Open(showPlay, showForfeit);
        Frame();
        ASSERT_EQ(mWeb.queries.size(), 1u);
        EXPECT_EQ(mWeb.queries[0], u"&getComponent=challenges&action=GetHistory&corvaid=42");
        Answer(true);
        for (int frame = 0; frame < 20 && !PopUp()->getStatsShown(); ++frame)
            Frame();
        ASSERT_TRUE(PopUp()->getStatsShown());
        mScene.Sync();
    }

    CGt2dScene mScene;
    std::vector<std::u16string> mChoices;
};

TEST_F(ChallengeHistoryPopUpTest, BAfterTheHistoryGoesBackSilentlyAfterTheFade)
{
    OpenWithHistory(true, true);
    const ChallengePopUpBody& body = PopUp()->getChallengeBody();
    EXPECT_EQ(body.getLine(0).getValue().getText(), vystl::wstring(u"12345")) << "no separators";
    EXPECT_EQ(body.getLine(4).getValue().getText(), vystl::wstring(u"-2"));
    Frame({}, true);
    ASSERT_EQ(PopUp()->getState(), ZarvoLib::PopUp::E_STATE_CLOSING);
    // 0.5 s of fade-out.
    for (int frame = 0; frame < 14; ++frame) {
        Frame();
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1) << frame;
    }
    for (int frame = 0; frame < 3 && PopUpManager::getNumPopUps() > 0; ++frame)
        Frame();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    EXPECT_EQ(mChoices, (std::vector<std::u16string>{u"back"}));
    EXPECT_EQ(LastMenuSound(), AudioDictionary::E_AUDIO_COUNT) << "B plays no sound";
}

TEST_F(ChallengeHistoryPopUpTest, TouchesPickTheirButtonsAndBWinsOverAPlayTouch)
{
    struct Case {
        const char* what;
        bool showForfeit;
        int button; // 0 back, 1 forfeit, 2 play
        bool pressB;
        const char16_t* expect; // null: no choice
        AudioDictionary::EAudio sound;
    };
    const Case cases[] = {
        {"B with a play touch", true, 2, true, u"back", AudioDictionary::E_AUDIO_COUNT},
        {"the back button", true, 0, false, u"back", AudioDictionary::E_MENU_BACK},
        {"the forfeit button", true, 1, false, u"forfeit", AudioDictionary::E_MENU_SELECT},
        {"the play button", true, 2, false, u"play", AudioDictionary::E_MENU_SELECT},
        {"forfeit not offered", false, 1, false, nullptr, AudioDictionary::E_AUDIO_COUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mChoices.clear();
        mWeb.queries.clear();
        mWeb.ids.clear();
        AudioMixer::DestroyInstance(View::mMenuNavigate);
        OpenWithHistory(true, c.showForfeit);
        const ChallengePopUpBody& body = PopUp()->getChallengeBody();
        const CGt2dFrame* buttons[] = {&body.mBackButton, &body.mForfeitButton, &body.mPlayButton};
        Frame({Centre(*buttons[c.button])}, c.pressB);
        EXPECT_EQ(LastMenuSound(), c.sound);
        if (c.expect == nullptr) {
            EXPECT_EQ(PopUp()->getState(), ZarvoLib::PopUp::E_STATE_WAITING);
            PopUpManager::Release();
            continue;
        }
        for (int frame = 0; frame < 30 && PopUpManager::getNumPopUps() > 0; ++frame)
            Frame();
        EXPECT_EQ(mChoices, (std::vector<std::u16string>{c.expect}));
    }
}

TEST_F(ChallengeHistoryPopUpTest, AFailedHistoryRemovesThePopUpAtOnceWithNoChoice)
{
    Open(true, true);
    Frame();
    Answer(false);
    Frame();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "gone while still opening";
    EXPECT_EQ(mChoices, (std::vector<std::u16string>{u""}));
}

TEST_F(ChallengeHistoryPopUpTest, TheStatisticsShowInTheFirstIdleFrame)
{
    Open(false, true);
    Frame();
    Answer(true);
    Frame();
    const ChallengePopUpBody& body = PopUp()->getChallengeBody();
    EXPECT_TRUE(body.getRetrievingText().getVisible());
    EXPECT_FALSE(body.getLine(0).getVisible());
    EXPECT_FALSE(PopUp()->getStatsShown()) << "still opening";
    while (PopUp()->getState() == ZarvoLib::PopUp::E_STATE_OPENING)
        Frame();
    EXPECT_FALSE(PopUp()->getStatsShown()) << "the frame that turned idle only arrives";
    Frame();
    EXPECT_TRUE(PopUp()->getStatsShown()) << "the first idle frame";
    EXPECT_FALSE(body.getRetrievingText().getVisible());
    EXPECT_TRUE(body.getLine(0).getVisible());
    EXPECT_EQ(body.getRivalNameText().getText(), vystl::wstring(u"Bo"));
    EXPECT_FALSE(body.mPlayButton.getVisible());
    EXPECT_TRUE(body.mForfeitButton.getVisible());
    EXPECT_FALSE(body.getJunctionSign().getVisible()) << "no event";
    for (int i = 0; i < ChallengePopUpBody::KI_NUM_STARS; ++i)
        EXPECT_FALSE(body.getStar(i).getVisible());
    EXPECT_EQ(body.getTint().getColour(), Gfx::Color(0, 146, 71, 255));
}

TEST_F(ChallengeHistoryPopUpTest, ALostConnectionClosesThePopUpAndAPendingRequestIsHandedBack)
{
    Open(true, true);
    Frame();
    State::mHasDisconnectedDelegate = [] { return true; };
    Frame();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    EXPECT_EQ(mChoices, (std::vector<std::u16string>{u""}));
    State::mHasDisconnectedDelegate = nullptr;
    // The request still ends in the queue, with nobody left to read it.
    Answer(true);
    Frame();
    EXPECT_EQ(mNetwork.GetNetworkViewModelManager()->getPendingRequestCount(), 0u);
}

// The reports against the platform network layer and the project's test server on loopback.
class ChallengeResultsOnLoopbackTest : public ChallengeResultsTest {
protected:
    void SetUp() override
    {
        ChallengeResultsTest::SetUp();
        ASSERT_TRUE(mPlatform.Start()) << mPlatform.mServer.errors();
        CSNetworkTest::FerrobyPlatform::BindGameDelegates();
        mWeb.loggedIn = true;
        mNetwork.SetLoggedInToFerroby(true);
        TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, true);
        Progression::SetCurrentChallengeData(&mPage.maYourTurn[0]);
    }
    void TearDown() override
    {
        mPlatform.Stop();
        ChallengeResultsTest::TearDown();
    }
    // Frames (the platform's steps, then the game's) until the screen's report has ended, 30 s at
    // most.
    bool RunUntilReported()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            mPlatform.Step();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (Screen().getRequestPending() && std::chrono::steady_clock::now() < limit);
        return !Screen().getRequestPending();
    }
    std::size_t Logged(const std::string& text) { return mPlatform.CountServerLines(text); }

    CSNetworkTest::FerrobyPlatform mPlatform;
};

TEST_F(ChallengeResultsOnLoopbackTest, EachResultReachesTheServerAsItsQuery)
{
    SetPlayerScore(900);
    Enter(O::E_RESULTS_COMPLETED);
    ASSERT_TRUE(RunUntilReported());
    EXPECT_EQ(Logged("&getComponent=challenges&action=Complete&corvaid=42&score=900\n"), 1u);

    ZN::FerrobyReplyContents page =
        ReadPage(u"{\"Starts\": [{\"TheirId\": \"41\", \"TotalPlayed\": \"0\"}]}");
    Progression::SetCurrentChallengeData(&page.maStarts[0]);
    Enter(O::E_RESULTS_SENT);
    ASSERT_TRUE(RunUntilReported());
    EXPECT_EQ(Logged("&getComponent=challenges&action=SetResults&corvaid=41&event="), 1u);

    Progression::SetCurrentChallengeData(&mPage.maYourTurn[0]);
    Enter(O::E_RESULTS_FORFEIT);
    ASSERT_TRUE(RunUntilReported());
    EXPECT_EQ(Logged("&getComponent=challenges&action=AbortChallenge&friend=42\n"), 1u);
    for (bool pending :
         {Profile::GetCompleteChallengeData()->mbIsValid, Profile::GetSendChallengeData()->mbIsValid,
          Profile::GetAbortChallengeData()->mbIsValid})
        EXPECT_FALSE(pending) << "every report arrived";
}

// A forfeit whose report fails stays in the profile; the profile sync of a later sign-in sends it.
TEST_F(ChallengeResultsOnLoopbackTest, AFailedReportWaitsInTheProfileAndTheNextSyncSendsIt)
{
    mPlatform.Configure("ferroby/nothing");
    Enter(O::E_RESULTS_FORFEIT);
    ASSERT_TRUE(RunUntilReported());
    const AbortChallengeData* pending = Profile::GetAbortChallengeData();
    ASSERT_TRUE(pending->mbIsValid);
    EXPECT_EQ(pending->miFriendCorvaId, 42);
    EXPECT_EQ(Logged("action=AbortChallenge&friend=42\n"), 1u) << "tried once, on the wrong path";

    // Signed in again, with the right address.
    mPlatform.Configure("ferroby/view_model");
    mNetwork.SetLoggedInToFerroby(true);
    Input::mSetIsLoggedInToFerroby(true);
    ZN::NetworkProfileSyncManager* sync = mNetwork.GetProfileSyncManager();
    sync->Start();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!sync->IsIdle() && std::chrono::steady_clock::now() < limit) {
        mPlatform.Step();
        mNetwork.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sync->IsIdle());
    EXPECT_EQ(Logged("/ferroby/view_model?"), 1u);
    EXPECT_EQ(Logged("action=AbortChallenge&friend=42\n"), 2u);
    EXPECT_FALSE(Profile::GetAbortChallengeData()->mbIsValid) << "sent: the record is cleared";
}

} // namespace
