// After the rewards: the high-scores screen with the level's local table, its voice comment, the
// way back to the event select, crashing again and the final credits; and the event select's
// high-score panel showing the same table.
#include "MenuFlowFixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "TestSupport/TelemetryRecorder.h"
#include "Z4CharacterSet/SupportedCharacterSet.h"
#include "VySTL/allocator.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "EventSelectIntersection.h"
#include "EventSelectScreen.h"
#include "HiScoresScreen.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace {

using namespace MenuFlowTest;
using A = AudioDictionary;

class HiScoresFlowTest : public MenuFlowFixture {
protected:
    void TearDown() override
    {
        TelemetryTest::Unbind();
        MenuFlowFixture::TearDown();
    }
    static HiScoresScreen* Screen() { return static_cast<HiScoresScreen*>(F::mHiScoreScreen); }
    // The level played to its end with that score, as the world screen finishes it.
    static void Finish(const char16_t* level, Progression::EGameMode mode, int score, bool firstAttempt)
    {
        Progression::SetCurrentIntersection(0);
        Progression::SetCurrentGameMode(mode);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
        Progression::SetCurrentLevel(level);
        Progression::getCurrentSession()->StartRound();
        Progression::getCurrentSession()->setIsFirstAttempt(firstAttempt);
        Results::InitializeLevel();
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(score);
        Profile::FinishedLevel();
    }
    // One frame with pad button X held, then one without.
    void PressX()
    {
        namespace Xna = Microsoft::Xna::Framework;
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::X));
        SaveFlowTest::HI::mGamePadStates[0] = pad;
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        mpView->Draw(&mClock);
        Frame();
    }
    // Straight to the high scores from the front end.
    bool ToHighScores()
    {
        F::SnapToScreen(F::E_SCREEN_HISCORES);
        return RunToScreen(F::E_SCREEN_HISCORES, 10);
    }
};

// The whole way from a finished level: front-end load, rewards (pad A until they let go), the
// high scores with the player's row on top, the comment 1.8 s in, then pad A back to the event
// select of the level's junction.
TEST_F(HiScoresFlowTest, AFinishedLevelGoesThroughTheRewardsAndHighScoresBackToTheEventSelect)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    Finish(u"arcade1", Progression::E_GAME_MODE_ARCADE, 1234567, true);
    F::StartFrontEndLoad();
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_REWARDS, 200));
    const auto* rewards = static_cast<RewardScreen*>(F::mRewardScreen);
    ASSERT_TRUE(RunUntil(
        [this, rewards] {
            if (rewards->getPhase() == RewardScreen::E_PHASE_CONTINUE)
                return true;
            Frame(true);
            return false;
        },
        1000));
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_HISCORES, 10));
    VoiceOverQueue::ClearRequested();

    HiScoresScreen* screen = Screen();
    const IOSHighScoreTable& table = screen->getTable();
    EXPECT_EQ(table.getTitle().getText(), vystl::wstring(u"ZERU REZI"));
    EXPECT_EQ(table.getLevelName(), vystl::wstring(u"arcade1"));
    EXPECT_EQ(table.getState(), 1);
    const IOSHighScoreTableEntry& top = table.getEntry(0);
    EXPECT_TRUE(top.getVisible());
    EXPECT_TRUE(top.getIsPlayer());
    EXPECT_EQ(top.getNameText().getText(), Profile::GetCurrentPlayerName());
    EXPECT_EQ(top.getScoreText().getText(), LanguageManager::FormatCurrency(1234567));
    EXPECT_EQ(top.getNumberText().getText(), vystl::wstring(u"1"));
    EXPECT_FALSE(table.getEntry(1).getVisible()) << "empty places are hidden";
    EXPECT_FALSE(table.getEmptyMessage().getVisible());
    EXPECT_TRUE(screen->getContinueButton().getVisible());
    EXPECT_TRUE(screen->getZudavAgainOffered());

    // First attempt at the top of the table: one of the top-place lines, queued once after 1.8 s.
    EXPECT_TRUE(screen->getCommentPending());
    EXPECT_EQ(screen->getCommentLines().getFirst(), A::E_VO_REWARDS_CRASHWALL_TOP_1);
    EXPECT_EQ(screen->getCommentLines().getLast(), A::E_VO_REWARDS_CRASHWALL_TOP_6);
    ASSERT_TRUE(RunUntil([] { return !VoiceOverQueue::getRequested().empty(); }, 90));
    for (int i = 0; i < 30; ++i)
        Frame();
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.getFirst(), A::E_VO_REWARDS_CRASHWALL_TOP_1);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].miPriority, 1);

    Frame(true);
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 30));
    EXPECT_EQ(F::getLevelStartLocation(), 0);
}

// The front end's load on its way to the rewards makes the layouts of the screens after them: the
// high scores take theirs as they are entered and the event page its page, its vehicle and its
// badges' glints, so neither entry makes a layout. A level load drops what was not taken.
TEST_F(HiScoresFlowTest, TheEndScreensTakeTheLayoutsTheFrontEndsLoadMadeReady)
{
    using D = AnimationDictionary;
    const int glints = EventSelectScreen::KI_NUM_INTERSECTIONS * EventSelectIntersection::KI_NUM_EVENTS + 1;
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    Finish(u"arcade1", Progression::E_GAME_MODE_ARCADE, 1234567, true);
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_EVENT_SELECT), 0);
    F::StartFrontEndLoad();
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_REWARDS, 200));
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_CHALLENGE_RESULTS_COMPLETE), 1);
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_EVENT_SELECT), 1);
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_EVENT_4X4), 1);
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_GLINT), glints);

    // The entry takes the layout made ready and fills the table the load built and filled once
    // (the fonts drawing the names' characters, as the game's do).
    std::vector<uint8_t> drawable;
    for (char16_t unit = u' '; unit <= u'~'; ++unit)
        drawable.insert(drawable.end(), {static_cast<uint8_t>(unit), 0});
    SupportedCharacterSet::ConstructFromBytes(drawable.data(), drawable.size());
    auto* hiScores = Screen();
    hiScores->OnLeave();
    const size_t before = vystl::AllocationCount();
    hiScores->OnEnter();
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(hiScores->getTable().getEntry(0).getScoreText().getText(),
              LanguageManager::FormatCurrency(1234567));
    hiScores->OnLeave();
    SupportedCharacterSet::ConstructFromBytes(nullptr, 0);
    D::MakeInstancesReady(D::E_ANIM_CHALLENGE_RESULTS_COMPLETE, 1);
    ASSERT_TRUE(ToHighScores());
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_CHALLENGE_RESULTS_COMPLETE), 0);
    EXPECT_NE(Screen()->getAnimationSet(), nullptr);
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 30));
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_EVENT_SELECT), 0);
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_EVENT_4X4), 0);
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_GLINT), 0) << "every glint made ready was taken";
    EXPECT_NE(F::mpEventSelect->getAnimationSet(), nullptr);

    // A card is built anew on each entry: built again with its badges' glints made ready, its
    // level names, names, badges and lists make no heap call, and it reads as the first build.
    const auto* events = static_cast<const EventSelectScreen*>(F::mpEventSelect);
    using L = EventSelectScreen;
    const auto layer = [events](L::EList list) { return events->getList(list).at(1); };
    EventSelectIntersection::Layers layers;
    layers.mpVovaRa = layer(L::E_LIST_VOVARA);
    layers.mpRoadBlock = layer(L::E_LIST_ROADBLOCK);
    layers.mpZidiZudi = layer(L::E_LIST_ZIDIZUDI);
    layers.mpVovaRaHighScore = layer(L::E_LIST_VOVARA_LEADERBOARD);
    layers.mpRoadBlockHighScore = layer(L::E_LIST_ROADBLOCK_LEADERBOARD);
    layers.mpZidiZudiHighScore = layer(L::E_LIST_ZIDIZUDI_LEADERBOARD);
    EventSelectIntersection card;
    card.Construct(11, layers);
    D::MakeInstancesReady(D::E_ANIM_GLINT, EventSelectIntersection::KI_NUM_EVENTS);
    const size_t beforeCard = vystl::AllocationCount();
    card.Construct(11, layers);
    EXPECT_EQ(vystl::AllocationCount(), beforeCard);
    EXPECT_EQ(card.getLevelName(EventSelectIntersection::E_VOVARA), vystl::wstring(u"classic12"));
    EXPECT_EQ(card.getLevelName(EventSelectIntersection::E_ZIDIZUDI), vystl::wstring(u"endless12"));
    EXPECT_EQ(card.getName(EventSelectIntersection::E_ZIDIZUDI).getText(), vystl::wstring(u"ZIDI ZUDI"));
    EXPECT_NE(card.getNewBadge(EventSelectIntersection::E_VOVARA).mpAnimationSetInstance, nullptr);
    D::DropReadyInstances();

    // Made ready again, then a level load: the switch to the in-game sheets drops them.
    F::StartFrontEndLoad();
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_REWARDS, 200));
    ASSERT_EQ(D::getReadyInstanceCount(D::E_ANIM_GLINT), glints);
    F::SnapToScreen(F::E_SCREEN_LEVEL_LOAD);
    ASSERT_TRUE(RunUntil([] { return D::getReadyInstanceCount(D::E_ANIM_GLINT) == 0; }, 10));
    EXPECT_EQ(D::getReadyInstanceCount(D::E_ANIM_EVENT_SELECT), 0);
}

// Pad X crashes the same event again: telemetry "from" = "postevent", start location 1, the level
// load.
TEST_F(HiScoresFlowTest, CrashingAgainReloadsTheLevelAndSaysWhereFrom)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    Finish(u"classic1", Progression::E_GAME_MODE_CLASSIC, 5000, false);
    ASSERT_TRUE(ToHighScores());
    TelemetryTest::Bind();
    PressX();
    ASSERT_EQ(TelemetryTest::gRecorder.Count("RSTR"), 1);
    for (const TelemetryTest::Event& event : TelemetryTest::gRecorder.maEvents) {
        if (event.mString == "RSTR") {
            EXPECT_EQ(event.Value("from"), "postevent");
        }
    }
    EXPECT_EQ(F::getLevelStartLocation(), 1);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_LEVEL_LOAD);
}

// The first continue after the game counts as finished on a mode's last level shows the credits
// (saving the seen flag first, no crash-again offered); leaving the credits goes on to the event
// select. The next time the same level goes straight on, with crash-again offered again.
class FinalCreditsTest : public HiScoresFlowTest, public testing::WithParamInterface<const char16_t*> {
protected:
    // The seen flag of the first player in the save file as it is on disk now.
    bool SavedSeenFlag() const
    {
        PlayerListXMLData list;
        return SaveFlowTest::Parses(SaveFlowTest::ReadFile(Document("0_25.SAV")), &list) &&
               list.mPlayersData[0].mbHasPlayerSeenFinalCredits;
    }
};

TEST_P(FinalCreditsTest, ComeOnceSavedFirstAndLeadBackToTheSelection)
{
    const char16_t* level = GetParam();
    const Progression::EGameMode mode = level[0] == u'a'   ? Progression::E_GAME_MODE_ARCADE
                                        : level[0] == u'e' ? Progression::E_GAME_MODE_ENDLESS
                                                           : Progression::E_GAME_MODE_CLASSIC;
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_NE(Profile::CurrentRecord(), nullptr);
    Profile::CurrentRecord()->mbHasPlayerFinishedFinalZeruRezi = true;
    Finish(level, mode, 5000, false);
    ASSERT_FALSE(Profile::GetHasPlayerSeenFinalCredits());
    ASSERT_TRUE(ToHighScores());
    EXPECT_FALSE(SavedSeenFlag());
    EXPECT_FALSE(Screen()->getZudavAgainOffered());
    PressX();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_HISCORES) << "X does nothing without crash-again";
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS, 10));
    EXPECT_TRUE(Profile::GetHasPlayerSeenFinalCredits());
    EXPECT_TRUE(SavedSeenFlag()) << "the seen flag is on disk by the time the credits show";
    Frame(true);
    EXPECT_TRUE(RunUntil(
        [] {
            const int state = F::GetCurrentMainScreen();
            return (state == F::E_SCREEN_EVENT_SELECT || state == F::E_SCREEN_LOCATION_SELECT) &&
                   !F::mMainScreenFlow->getLeavingScreen();
        },
        30));

    Finish(level, mode, 5000, false);
    ASSERT_TRUE(ToHighScores());
    EXPECT_TRUE(Screen()->getZudavAgainOffered());
    Frame(true);
    EXPECT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() != F::E_SCREEN_HISCORES; }, 10));
    EXPECT_NE(F::GetCurrentMainScreen(), F::E_SCREEN_CREDITS);
}

INSTANTIATE_TEST_SUITE_P(LastLevels, FinalCreditsTest,
                         testing::Values(u"arcade18", u"endless18", u"classic18"));

// A mode's other levels never show the final credits, even after the game counts as finished.
TEST_F(HiScoresFlowTest, FinalCreditsOnlyAfterAModesLastLevel)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    Profile::CurrentRecord()->mbHasPlayerFinishedFinalZeruRezi = true;
    Finish(u"arcade17", Progression::E_GAME_MODE_ARCADE, 5000, false);
    ASSERT_TRUE(ToHighScores());
    EXPECT_TRUE(Screen()->getZudavAgainOffered());
    Frame(true);
    EXPECT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() != F::E_SCREEN_HISCORES; }, 10));
    EXPECT_NE(F::GetCurrentMainScreen(), F::E_SCREEN_CREDITS);
    EXPECT_FALSE(Profile::GetHasPlayerSeenFinalCredits());
}

// The comment decided on entry, by the session's first attempt, the player's place and the score
// before the round.
TEST_F(HiScoresFlowTest, TheCommentFollowsThePlaceAndTheScoreBefore)
{
    struct Case {
        const char* what;
        bool firstAttempt;
        int others[2]; // other players' scores in the table (0: none)
        int score; // this round's score (the player's entry when > 0)
        int before; // the player's score before the round
        int expectedFirst; // -1: no comment
    };
    const int top = A::E_VO_REWARDS_CRASHWALL_TOP_1, best = A::E_VO_REWARDS_CRASHWALL_PB_1;
    const Case cases[] = {
        {"first attempt, top place", true, {100, 0}, 500, 0, top},
        {"first attempt, second place", true, {900, 0}, 500, 0, best},
        {"later attempt, top place", false, {100, 0}, 500, 400, top},
        {"later attempt, better than before", false, {900, 800}, 500, 499, best},
        {"later attempt, no better than before", false, {900, 800}, 500, 500, -1},
    };
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    Progression::SetCurrentLevel(u"arcade2");
    const vystl::wstring player = Profile::GetCurrentPlayerName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HighScoreList& list = Profile::maHighScoreTables[u"arcade2"];
        list.Reset();
        for (int other : c.others)
            if (other > 0)
                list.AddScoreDirectlyToList(u"someone else", other, 0, 1);
        list.AddHighScore(player, c.score, 0, 1);
        list.PadOutScores();
        Progression::getCurrentSession()->setIsFirstAttempt(c.firstAttempt);
        Progression::getCurrentSession()->setPlayerScoreBefore(c.before);
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(c.score);
        ASSERT_TRUE(ToHighScores());
        if (c.expectedFirst < 0) {
            EXPECT_FALSE(Screen()->getCommentPending());
        } else {
            EXPECT_TRUE(Screen()->getCommentPending());
            EXPECT_EQ(Screen()->getCommentLines().getFirst(), c.expectedFirst);
        }
        F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 10));
    }
}

// The comment is queued 1.8 s after the screen is entered, once; a player who continues sooner
// hears none, neither on the next screen nor later.
TEST_F(HiScoresFlowTest, TheCommentComesAfterItsDelayOrNotAtAll)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "left after 1 s" : "stayed");
        Finish(u"arcade1", Progression::E_GAME_MODE_ARCADE, 1234567, true);
        ASSERT_TRUE(ToHighScores());
        ASSERT_TRUE(Screen()->getCommentPending());
        VoiceOverQueue::ClearRequested();
        // Frames of 1/30 s; reaching the screen took at most 10, so 1.8 s (54 frames) is still ahead.
        const int frames = leaveEarly ? 30 : 40;
        for (int i = 0; i < frames; ++i)
            Frame();
        EXPECT_TRUE(VoiceOverQueue::getRequested().empty()) << "not before 1.8 s";
        if (leaveEarly) {
            Frame(true);
            ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 30));
        }
        for (int i = 0; i < 60; ++i)
            Frame();
        EXPECT_EQ(VoiceOverQueue::getRequested().size(), leaveEarly ? 0u : 1u);
        F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 10));
    }
}

// A recommended event beaten (the friend's score lower than the player's) awards beat-you-win;
// a "popular" story does not.
TEST_F(HiScoresFlowTest, BeatingARecommendationsFriendAwardsTheAchievement)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        AchievementManager::mAchievementsAwarded.clear();
        Network::Recommendation recommendation(102, u"friend");
        recommendation.setRecommendationType(type);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
        Progression::SetCurrentLevel(u"arcade2");
        Progression::SetCurrentRecommendationData(&recommendation);
        HighScoreList& list = Profile::maHighScoreTables[u"arcade2"];
        list.Reset();
        list.AddScoreDirectlyToList(u"friend", 400, 0, 1);
        list.PadOutScores();
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(500);
        ASSERT_TRUE(ToHighScores());
        const auto& awarded = AchievementManager::mAchievementsAwarded;
        EXPECT_EQ(std::count(awarded.begin(), awarded.end(), E_ACHIEVEMENT_FIGHTING_BACK), type == 0 ? 1 : 0);
        EXPECT_FALSE(Screen()->getCommentPending());
        Progression::SetCurrentRecommendationData(nullptr);
        F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 10));
    }
}

} // namespace
