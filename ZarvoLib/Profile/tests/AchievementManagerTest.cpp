// Achievements against a recording platform (game service, feed stories), a recording telemetry
// sink and the save stand-in: thresholds, earning, the pop-up queue, deferred saves and the
// platform sync.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "SavingPlatform.h"
#include "TestSupport/DefaultHooks.h"
#include "TestSupport/TelemetryRecorder.h"
#include "TestSupport/TestStrings.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace {

using namespace ZarvoLib;
using AM = AchievementManager;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using TelemetryTest::gRecorder;

// The platform's achievement service and feed: earned (loaded or reported) achievements, and
// every call.
struct FakeService {
    // Filled by the EarnAchievement hook or set directly by a test, and read back by the
    // HasAchievementBeenEarnt hook.
    std::set<int> maEarned;
    std::vector<std::string> maCalls;
    // Compares whole entries, so "Earn 1" does not count an "Earn 19".
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(maCalls.begin(), maCalls.end(), call));
    }
};
// The hook lambdas capture nothing and reach the service through this global; SetUp replaces it so
// that no test sees the calls of another.
FakeService gService;

// A vehicle of the given object type and nothing else.
class TypedVehicle : public Vehicle {
public:
    // The type is a set of bits, so a combination such as vehicle plus gas tanker comes in as an
    // int and is cast back to the enum.
    explicit TypedVehicle(int type) { meType = static_cast<EType>(type); }
};

// Runs each test with the platform hooks, telemetry and saving replaced by recorders. The
// achievements keep their state in statics, so SetUp and TearDown both put it back to a known
// start.
class AchievementManagerTest : public ProgressionFixture {
protected:
    void SetUp() override
    {
        ProgressionFixture::SetUp();
        gService = FakeService();
        // The hooks are bound before Construct below, which already calls SetupAchievements.
        HI::SetupAchievements = [](int count) {
            gService.maCalls.push_back("Setup " + std::to_string(count));
        };
        HI::EarnAchievement = [](int n) {
            gService.maCalls.push_back("Earn " + std::to_string(n));
            gService.maEarned.insert(n);
        };
        HI::HasAchievementBeenEarnt = [](int n) { return gService.maEarned.count(n) != 0; };
        HI::PostPelmarAchievement = [](const vystl::string& key) {
            gService.maCalls.push_back("Feed " + std::string(key.begin(), key.end()));
        };
        TelemetryTest::Bind();
        mSaving.Start();
        AM::Reset();
        AM::Construct();
        // Drops the setup call that Construct has just logged, so a test's log starts empty and
        // can be compared as a whole.
        gService.maCalls.clear();
        // Outside play an award saves at once, and without a game service sign-in it gets a
        // pop-up. Tests that need the other behaviour switch these flags themselves.
        FlowManager::mbInGame = false;
        View::mbSignedIntoGamecentre = false;
        View::privateSignInChanged = false;
        VoiceOverQueue::mbShowingSubtitles = false;
        WorldScreen::mPlayer.Reset();
        // The results are static counters; an exploded vehicle left from another test would, for
        // one, block damage limitation.
        Results::InitializeLevel();
    }
    void TearDown() override
    {
        // Undoes what SetUp bound, then resets the static flags, since these outlive the fixture
        // object. The base fixture goes last, as it was set up first.
        TelemetryTest::Unbind();
        mSaving.Stop();
        AM::Reset();
        FlowManager::mbInGame = false;
        View::mbSignedIntoGamecentre = false;
        View::privateSignInChanged = false;
        VoiceOverQueue::mbShowingSubtitles = false;
        View::SetGameTimestep(0.0f);
        mStrings.Restore();
        Results::InitializeLevel();
        ProgressionFixture::TearDown();
    }
    static bool Awarded(EAchievement n)
    {
        return std::find(AM::mAchievementsAwarded.begin(), AM::mAchievementsAwarded.end(), n) !=
               AM::mAchievementsAwarded.end();
    }
    // The awarded list without razed to the ground, which this fixture's stage (no props, so no
    // building standing) earns at every power-bar report.
    static vystl::vector<EAchievement> AwardedBesideRazed()
    {
        // Keeps the order of earning, so tests can compare it with an ordered list.
        vystl::vector<EAchievement> awarded;
        for (const EAchievement n : AM::mAchievementsAwarded)
            if (n != E_ACHIEVEMENT_RAZED_TO_THE_GROUND)
                awarded.push_back(n);
        return awarded;
    }
    static PlayerXMLData& Player()
    {
        // The cast is not checked at run time; it relies on the first profile's data being a
        // PlayerXMLData.
        return *static_cast<PlayerXMLData*>(Profile::maPlayerList[0].mpPlayerData);
    }
    // The replaced text stays in force until TearDown restores the strings.
    void SetText(StringId::EStringId id, const vystl::wstring& text) { mStrings.Put(id, text); }
    // Runs Update for that many frames of dt seconds.
    static void Frames(int count, float dt)
    {
        // The timestep is static and keeps its value after the loop, until another call or
        // TearDown changes it.
        View::SetGameTimestep(dt);
        for (int i = 0; i < count; ++i)
            AM::Update();
    }

    // The achievement service's hooks are bound over the stand-ins.
    TestSupport::DefaultHooks mHooks;
    // Started and stopped by hand in SetUp and TearDown. Tests call Run before they look at Saves,
    // so that a requested save has been carried out.
    SavingPlatform mSaving;
    TestSupport::TestStrings mStrings;
};

// Each condition at its threshold and one step below.
TEST_F(AchievementManagerTest, EachAchievementFiresAtItsThresholdAndNotOneBelow)
{
    // mAt runs straight after mBelow on the same state, so for conditions that add up it supplies
    // just the missing last step.
    struct Case {
        const char* mWhat;
        EAchievement meAchievement;
        std::function<void()> mBelow;
        std::function<void()> mAt;
    };
    const std::vector<Case> cases = {
        {"hat trick", E_ACHIEVEMENT_HAT_TRICK, [] { AM::OnChallengeWon(2); }, [] { AM::OnChallengeWon(3); }},
        {"maximum carnage", E_ACHIEVEMENT_MAXIMUM_CARNAGE, [] { AM::OnSuperFeaturePowerBar(99); },
         [] { AM::OnSuperFeaturePowerBar(100); }},
        {"chain reaction", E_ACHIEVEMENT_CHAIN_REACTION, [] { AM::OnExplosionChain(6); },
         [] { AM::OnExplosionChain(7); }},
        {"big bang", E_ACHIEVEMENT_THE_BIG_BANG, [] { AM::OnExplosionCombo(24); },
         [] { AM::OnExplosionCombo(25); }},
        {"trail of destruction", E_ACHIEVEMENT_TRAIL_OF_DESTRUCTION, [] { AM::OnDemolitionChain(14); },
         [] { AM::OnDemolitionChain(15); }},
        {"longshot", E_ACHIEVEMENT_LONGSHOT, [] { AM::OnSkillshot(49.99f); }, [] { AM::OnSkillshot(50.0f); }},
        {"scattershot", E_ACHIEVEMENT_SCATTERSHOT,
         [] {
             // Four skillshots after the smashbreaker are one short; the fifth comes from the next
             // step. A distance of 1 keeps longshot out of it.
             AM::OnPlayerSmashbreakerTriggered();
             for (int i = 0; i < 4; ++i)
                 AM::OnSkillshot(1.0f);
         },
         [] { AM::OnSkillshot(1.0f); }},
        {"expensive taste", E_ACHIEVEMENT_EXPENSIVE_TASTE,
         [] {
             // One gold and two sports cars are not enough; the third sports car completes the
             // set. The power-bar report makes the check run, and its 0 stays clear of maximum
             // carnage.
             Results::miGoldCarsExploded = 1;
             Results::miSportsCarsExploded = 2;
             AM::OnSuperFeaturePowerBar(0);
         },
         [] {
             Results::miSportsCarsExploded = 3;
             AM::OnSuperFeaturePowerBar(0);
         }},
        {"maximum withdrawal", E_ACHIEVEMENT_MAXIMUM_WITHDRAWL,
         [] {
             // 8,999,999 plus the 1 of the next step makes exactly 9,000,000. If the limousine's
             // 5,000,000 counted, the award would already come here.
             AM::OnBankTruckSpawned();
             AM::OnMoneyBagCollected(E_BONUS_BANK_VAN, 8999999);
             AM::OnMoneyBagCollected(E_BONUS_LIMOUSINE, 5000000); // limousine money never counts
         },
         [] { AM::OnMoneyBagCollected(E_BONUS_BANK_VAN, 1); }},
        {"let one go", E_ACHIEVEMENT_DID_YOU_LET_ONE_GO,
         [] {
             // Neither a null vehicle nor an ordinary car earns this one.
             AM::OnVehicleEscaped(nullptr);
             const TypedVehicle car(Object::E_TYPE_VEHICLE);
             AM::OnVehicleEscaped(&car);
         },
         [] {
             // The escape is recognised by the gas tanker bit beside the vehicle bit.
             const TypedVehicle tanker(Object::E_TYPE_VEHICLE | Object::E_TYPE_GAS_TANKER);
             AM::OnVehicleEscaped(&tanker);
         }},
        {"blast zone", E_ACHIEVEMENT_BLAST_ZONE,
         [] {
             // Nineteen impacts after the trigger; the twentieth follows in the next step.
             AM::OnPlayerSmashbreakerTriggered();
             for (int i = 0; i < 19; ++i)
                 AM::OnPlayerSmashbreakerImpact();
         },
         [] { AM::OnPlayerSmashbreakerImpact(); }},
        {"pure gold", E_ACHIEVEMENT_PURE_GOLD,
         [] {
             // Gold car scores add up over calls: 29,999,999 and then 1 reach 30,000,000.
             AM::OnEventStart();
             AM::OnGoldCarScore(29999999);
         },
         [] { AM::OnGoldCarScore(1); }},
        {"blind luck", E_ACHIEVEMENT_BLIND_LUCK,
         [] {
             // Both steps play the same fog from start to end and differ only in the game mode:
             // classic awards nothing, arcade does.
             P::SetCurrentGameMode(P::E_GAME_MODE_CLASSIC);
             AM::OnFogStart();
             AM::OnFogEnd();
         },
         [] {
             P::SetCurrentGameMode(P::E_GAME_MODE_ARCADE);
             AM::OnFogStart();
             AM::OnFogEnd();
         }},
        {"set 'em up", E_ACHIEVEMENT_SET_EM_UP,
         [] {
             // The score must be above 30,000,000, not just reach it, hence the single point
             // between the two steps.
             P::SetCurrentGameMode(P::E_GAME_MODE_CLASSIC);
             AM::OnScoreUpdated(30000000);
         },
         [] { AM::OnScoreUpdated(30000001); }},
        {"button masher", E_ACHIEVEMENT_BUTTON_MASHER,
         [] {
             // The mode is set here and still holds when the thirtieth press is reported in the
             // next step.
             P::SetCurrentGameMode(P::E_GAME_MODE_ENDLESS);
             AM::OnZudavBreakerFired(29);
         },
         [] { AM::OnZudavBreakerFired(30); }},
        {"damage limitation", E_ACHIEVEMENT_DAMAGE_LIMITATION, [] { AM::OnAftermath(4); },
         [] { AM::OnAftermath(5); }},
        {"sinking feeling", E_ACHIEVEMENT_THAT_SINKING_FEELING,
         [] {
             // Mode and level have to be in place before the sinks are reported, as sinks are
             // counted only there. Three reports with two different names make two holes.
             P::SetCurrentGameMode(P::E_GAME_MODE_ARCADE);
             Start(u"arcade16");
             AM::OnEventStart();
             AM::OnHoleTriggered(u"hole_a_sunk");
             AM::OnHoleTriggered(u"hole_b_sunk");
             AM::OnHoleTriggered(u"hole_b_sunk"); // the same hole counts once
             AM::OnSuperFeaturePowerBar(0);
         },
         [] {
             // The third different hole completes the count, but it is the power-bar report after
             // it that leads to the award.
             AM::OnHoleTriggered(u"pool_sunk");
             AM::OnSuperFeaturePowerBar(0);
         }},
    };
    // Every case starts from an empty awarded list, fresh results and no game mode, so the cases
    // do not depend on their order.
    for (const Case& c : cases) {
        AM::Reset();
        AM::Construct();
        Results::InitializeLevel();
        P::SetCurrentGameMode(P::E_GAME_MODE_NONE);
        c.mBelow();
        EXPECT_TRUE(AwardedBesideRazed().empty()) << c.mWhat << ": awarded below the threshold";
        c.mAt();
        // Comparing the whole list also shows that no other achievement came along and that this
        // one is listed once.
        EXPECT_EQ(AwardedBesideRazed(), (vystl::vector<EAchievement>{c.meAchievement})) << c.mWhat;
    }
}

// The world, the features, the HUD and the scoring record tell the moments the achievements count
// through the world's events, which the achievements hear from the program's start.
TEST_F(AchievementManagerTest, TheWorldsEventsReachTheAchievements)
{
    AM::Reset();
    AM::Construct();
    Results::InitializeLevel();
    // Goes through the listener interface instead of calling the achievements directly, so it
    // fails if they are not registered.
    WorldEvents::Tell(&IWorldEventsListener::OnAftermath, 4);
    EXPECT_TRUE(AM::mAchievementsAwarded.empty()) << "a multiplier of 4 is below damage limitation";
    WorldEvents::Tell(&IWorldEventsListener::OnAftermath, 5);
    EXPECT_EQ(AM::mAchievementsAwarded, (vystl::vector<EAchievement>{E_ACHIEVEMENT_DAMAGE_LIMITATION}));

    P::SetCurrentGameMode(P::E_GAME_MODE_ARCADE);
    Start(u"arcade16");
    AM::OnEventStart();
    WorldEvents::Tell(&IWorldEventsListener::OnHoleTriggered, vystl::wstring(u"hole_a_sunk"));
    // The name is kept because both the arcade mode and arcade16 were set before the event was
    // told.
    EXPECT_EQ(AM::maHoles.size(), 1u) << "the sunk hole is counted";
}

// Each block reaches the needed count but leaves another condition unmet. Awards stay in the list,
// so the one check after the blocks covers them all.
TEST_F(AchievementManagerTest, ConditionsThatMustHoldBesideTheCount)
{
    // Any exploded vehicle prevents damage limitation.
    Results::miNumExplodedVehicles = 1;
    // A multiplier of 9 is well over the 5 needed, so only the exploded vehicle can hold the award
    // back.
    AM::OnAftermath(9);
    // Set 'em up only in Vova Ra and with at most two smashbreakers fired.
    P::SetCurrentGameMode(P::E_GAME_MODE_ARCADE);
    // Over 30,000,000, but in the arcade mode rather than the classic one.
    AM::OnScoreUpdated(40000000);
    // Button masher only in Zidi Zudi.
    AM::OnZudavBreakerFired(40);
    // Sinks count only in Zeru Rezi, and only in arcade16.
    P::SetCurrentGameMode(P::E_GAME_MODE_CLASSIC);
    // Three different names would be enough for sinking feeling; in this mode they are not even
    // stored.
    for (const char16_t* hole : {u"a", u"b", u"c"})
        AM::OnHoleTriggered(hole);
    EXPECT_TRUE(AM::maHoles.empty());
    P::SetCurrentGameMode(P::E_GAME_MODE_ARCADE);
    Start(u"arcade15");
    for (const char16_t* hole : {u"a", u"b", u"c"})
        AM::OnHoleTriggered(hole);
    // Asks for the check in arcade15, where three sinks must not lead to the award.
    AM::OnSuperFeaturePowerBar(0);
    // Sinks of a previous event do not count.
    AM::OnEventStart();
    Start(u"arcade16");
    // In arcade16 this report would award if the three sinks from before the event start were
    // still held.
    AM::OnSuperFeaturePowerBar(0);
    // A smashbreaker or an escape after the fog started prevents blind luck.
    AM::OnFogStart();
    // Falls between fog start and fog end, the only span in which it matters for blind luck.
    AM::OnPlayerSmashbreakerTriggered();
    AM::OnFogEnd();
    AM::OnFogStart();
    // Even an escape without a vehicle spoils blind luck, although it earns nothing by itself.
    AM::OnVehicleEscaped(nullptr);
    AM::OnFogEnd();
    // A new money bag starts the bank-van total again.
    AM::OnMoneyBagCollected(E_BONUS_BANK_VAN, 8000000);
    // Without the restart the two bags would make 16,000,000, well over the 9,000,000 needed.
    AM::OnBankTruckSpawned();
    AM::OnMoneyBagCollected(E_BONUS_BANK_VAN, 8000000);
    EXPECT_TRUE(AwardedBesideRazed().empty());

    // A skillshot of 50 counts towards scattershot as well.
    AM::OnPlayerSmashbreakerTriggered();
    // The first skillshot already earns longshot and the fifth earns scattershot, hence the order
    // below. The four further longshots do not list it again.
    for (int i = 0; i < 5; ++i)
        AM::OnSkillshot(60.0f);
    EXPECT_EQ(AwardedBesideRazed(),
              (vystl::vector<EAchievement>{E_ACHIEVEMENT_LONGSHOT, E_ACHIEVEMENT_SCATTERSHOT}));
}

TEST_F(AchievementManagerTest, EarningRecordsTelemetryTheProfileFlagTheFeedStoryAndThePlatform)
{
    AM::AwardAchievement(E_ACHIEVEMENT_LONGSHOT);
    // Carries out the save the award asked for; the count below relies on it.
    SavingPlatform::Run();

    ASSERT_EQ(gRecorder.maEvents.size(), 1u);
    // Module, group and string are joined so that one comparison covers all three; the last digits
    // are the achievement's number, 7.
    EXPECT_EQ(gRecorder.maEvents[0].mModule + gRecorder.maEvents[0].mGroup + gRecorder.maEvents[0].mString,
              "PROGACHI0007");
    EXPECT_TRUE(Player().mabHasGotAchievement[7]);
    EXPECT_EQ(SavingPlatform::Saves(), 1) << "outside play the profile saves at once";
    // The whole log is compared, so the order counts too: the feed story goes out before the
    // platform is told.
    EXPECT_EQ(gService.maCalls, (std::vector<std::string>{"Feed torvanezarvo_news_Longshot", "Earn 7"}));
    EXPECT_EQ(AM::mAchievementsNeedingCustomUi.size(), 1u);

    // An achievement without a feed key posts no story.
    gService.maCalls.clear();
    AM::AwardAchievement(E_ACHIEVEMENT_SCATTERSHOT);
    EXPECT_EQ(gService.maCalls, (std::vector<std::string>{"Earn 8"}));

    // A second award of the same achievement earns nothing and, the profile holding it, shows
    // nothing.
    gService.maCalls.clear();
    // With both records emptied, whatever the second award sent would show up by itself.
    gRecorder.maEvents.clear();
    AM::AwardAchievement(E_ACHIEVEMENT_LONGSHOT);
    EXPECT_TRUE(gService.maCalls.empty());
    EXPECT_TRUE(gRecorder.maEvents.empty());
    // Longshot and scattershot, one each; the repeated longshot added none.
    EXPECT_EQ(AM::mAchievementsNeedingCustomUi.size(), 2u);
}

// Three situations in which an award brings no pop-up, each with a different achievement so that
// an earlier award cannot influence the next.
TEST_F(AchievementManagerTest, WhoSeesAPopUp)
{
    // Signed in to the game service: earned, no pop-up.
    View::mbSignedIntoGamecentre = true;
    AM::AwardAchievement(E_ACHIEVEMENT_HAT_TRICK);
    EXPECT_TRUE(Player().mabHasGotAchievement[1]);
    EXPECT_EQ(gService.Count("Earn 1"), 1);
    EXPECT_TRUE(AM::mAchievementsNeedingCustomUi.empty());

    // Held by the profile but not yet in this run's list: earned again, no pop-up.
    View::mbSignedIntoGamecentre = false;
    // Sets only the profile's flag; the awarded list does not know the achievement, so the
    // platform is still told.
    Player().mabHasGotAchievement[2] = true;
    AM::AwardAchievement(E_ACHIEVEMENT_FIGHTING_BACK);
    EXPECT_EQ(gService.Count("Earn 2"), 1);
    EXPECT_TRUE(AM::mAchievementsNeedingCustomUi.empty());

    // The signed-in user changed: listed, not earned.
    View::privateSignInChanged = true;
    AM::AwardAchievement(E_ACHIEVEMENT_MAXIMUM_CARNAGE);
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_MAXIMUM_CARNAGE));
    EXPECT_FALSE(Player().mabHasGotAchievement[3]);
    EXPECT_EQ(gService.Count("Earn 3"), 0);
    View::privateSignInChanged = false;
    AM::AwardAchievement(E_ACHIEVEMENT_MAXIMUM_CARNAGE);
    // The first call put it in the awarded list, and an achievement found there is not earned
    // again, even with the sign-in flag back to false.
    EXPECT_EQ(gService.Count("Earn 3"), 0) << "not earned later in the same run either";
}

TEST_F(AchievementManagerTest, TheTextShowsTheThresholdNotTheValueReached)
{
    // {0} marks the place where the number goes in, for the currency format as well as for the
    // achievement texts.
    SetText(StringId::FORMAT_CURRENCY, u"${0}");
    SetText(StringId::ACHIEVEMENT_PURE_GOLD, u"Gold worth {0}!");
    SetText(StringId::ACHIEVEMENT_CHAIN_REACTION, u"Chain of {0}");
    SetText(StringId::ACHIEVEMENT_LONGSHOT, u"Long {0}");
    // 45,000,000, 12 and 80 all lie above their thresholds of 30,000,000, 7 and 50, so the text
    // reveals which of the two numbers was used.
    AM::OnGoldCarScore(45000000);
    AM::OnExplosionChain(12);
    AM::OnSkillshot(80.0f);
    ASSERT_EQ(AM::mAchievementsNeedingCustomUi.size(), 3u);
    // The expected text is built with the same formatter, so the test does not depend on how a
    // language groups its digits.
    EXPECT_EQ(AM::mAchievementsNeedingCustomUi[0]->mText,
              u"Gold worth " + LanguageManager::FormatCurrency(30000000) + u"!");
    // Makes sure the formatter really prints the amount; otherwise the comparison above could pass
    // with the number missing on both sides.
    EXPECT_NE(LanguageManager::FormatCurrency(30000000).find(u"30"), vystl::wstring::npos);
    EXPECT_EQ(AM::mAchievementsNeedingCustomUi[1]->mText, u"Chain of " + LanguageManager::FormatNumber(7));
    EXPECT_EQ(AM::mAchievementsNeedingCustomUi[2]->mText, u"Long {0}")
        << "no parameter leaves the text as it is";
}

TEST_F(AchievementManagerTest, PopUpsShowOneAfterTheOtherForTheirTimePausedAndHiddenBySubtitles)
{
    SetText(StringId::ACHIEVEMENT_HAT_TRICK, u"Hat");
    SetText(StringId::ACHIEVEMENT_FIGHTING_BACK, u"Back");
    // Both awards are queued at once, yet nothing shows until the first Update takes one from the
    // queue.
    AM::OnChallengeWon(3);
    AM::OnBeatYouWin();
    EXPECT_FALSE(AM::getIsShowingAchievement());

    Frames(1, 0.5f); // the first becomes current
    EXPECT_TRUE(AM::getIsShowingAchievement());
    EXPECT_EQ(AM::getCurrentAchievement(), u"Hat");

    // A subtitle hides it and stops its clock.
    VoiceOverQueue::mbShowingSubtitles = true;
    // Ten seconds pass, far more than a pop-up's 2.5, and it still comes back afterwards, so its
    // clock stood still.
    Frames(20, 0.5f);
    EXPECT_FALSE(AM::getIsShowingAchievement());
    VoiceOverQueue::mbShowingSubtitles = false;
    EXPECT_TRUE(AM::getIsShowingAchievement());

    // The frame that made the pop-up current does not count towards its time, so four frames of
    // 0.5 make 2.0 seconds.
    Frames(4, 0.5f); // 2.0 s shown
    EXPECT_EQ(AM::getCurrentAchievement(), u"Hat");
    Frames(1, 0.5f); // 2.5 s: gone, the next starts a frame later
    EXPECT_FALSE(AM::getIsShowingAchievement());
    Frames(1, 0.5f);
    EXPECT_EQ(AM::getCurrentAchievement(), u"Back");
    // Five frames of 0.5 are again the full 2.5 seconds, so the second pop-up is given its own
    // time from the start.
    Frames(5, 0.5f);
    EXPECT_FALSE(AM::getIsShowingAchievement());
    EXPECT_EQ(AM::getCurrentAchievement(), u"");
}

TEST_F(AchievementManagerTest, DuringPlayOnlyTheDeferredSaveIsMarkedAndQuitLevelThenSavesOnce)
{
    Start(u"classic1");
    Profile::GetCurrentProfilePlayerLevelData(u"classic1")->meLevelState =
        PlayerLevelData::E_LEVEL_STATE_PLAYED;
    // With this flag on, an award only marks the profile for saving, and the save waits until the
    // level is left.
    FlowManager::mbInGame = true;
    AM::AwardAchievement(E_ACHIEVEMENT_LONGSHOT);
    AM::AwardAchievement(E_ACHIEVEMENT_HAT_TRICK);
    // Gives a wrongly requested save the chance to happen, so that the 0 below means something.
    SavingPlatform::Run();
    EXPECT_EQ(SavingPlatform::Saves(), 0);
    EXPECT_TRUE(Profile::mbSaveOnFinishedLevel);

    Profile::QuitLevel();
    SavingPlatform::Run();
    // Two awards during play lead to one save, after which the mark is cleared.
    EXPECT_EQ(SavingPlatform::Saves(), 1);
    EXPECT_FALSE(Profile::mbSaveOnFinishedLevel);
}

TEST_F(AchievementManagerTest, ThePlatformSyncRunsOnceInBothDirections)
{
    Player().mabHasGotAchievement[3] = true; // the profile has it, the platform does not
    // Set directly and not through the hook, so the log holds no "Earn" entry for it.
    gService.maEarned = {5}; // the platform has it, the profile lost it
    // The first Update does the sync: number 3 goes to the platform and number 5 comes back to the
    // profile.
    AM::Update();
    SavingPlatform::Run();
    EXPECT_EQ(gService.Count("Earn 3"), 1);
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_MAXIMUM_CARNAGE));
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_THE_BIG_BANG));
    EXPECT_TRUE(Player().mabHasGotAchievement[5]) << "the profile takes back what the platform knows";
    // Both directions together cost one save.
    EXPECT_EQ(SavingPlatform::Saves(), 1);
    EXPECT_TRUE(gRecorder.maEvents.empty()) << "the sync sends no telemetry";

    gService.maCalls.clear();
    // The log was emptied just before, so a second sync would leave its calls here.
    AM::Update();
    EXPECT_TRUE(gService.maCalls.empty()) << "once per run";

    // Awarding a synced achievement earns nothing more and, held now, shows nothing.
    AM::AwardAchievement(E_ACHIEVEMENT_THE_BIG_BANG);
    EXPECT_TRUE(gService.maCalls.empty());
    EXPECT_TRUE(AM::mAchievementsNeedingCustomUi.empty());
}

TEST_F(AchievementManagerTest, ConstructRegistersTwentyAndFillsTheTables)
{
    // SetUp removed its own setup call from the log, so the one found below comes from this call.
    AM::Construct();
    EXPECT_EQ(gService.maCalls, (std::vector<std::string>{"Setup 20"}));
    // Checks the first and the last entry, which would catch a table shifted by one.
    EXPECT_EQ(AM::mAchievementStringIdMap[0], StringId::ACHIEVEMENT_ZUDAV_ALL_STAR);
    EXPECT_EQ(AM::mAchievementStringIdMap[19], StringId::ACHIEVEMENT_RAZED_TO_THE_GROUND);
    int keyed = 0;
    // Each test yields 0 or 1, so the sum is the number of achievements that have a feed story.
    for (const vystl::string& key : AM::mAchievementStringPelmarFeedMap)
        keyed += !key.empty();
    EXPECT_EQ(keyed, 10);
    EXPECT_TRUE(AM::mAchievementStringPelmarFeedMap[4].empty());
}

TEST_F(AchievementManagerTest, AllStarNeedsEveryStarOfEveryLevel)
{
    // One star short of the full 270, the closest case that must not award.
    GiveStars(270 - 1);
    AM::OnStarsSavedToProfile();
    EXPECT_FALSE(Awarded(E_ACHIEVEMENT_ALL_STAR));
    GiveStars(270);
    AM::OnStarsSavedToProfile();
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_ALL_STAR));
    // Not a profile player: nothing to check.
    AM::Reset();
    // Reset emptied the list just before, so the all-star award from above cannot hide what this
    // index leads to.
    Profile::miCurrentPlayerProfileIndex = 4;
    AM::OnStarsSavedToProfile();
    EXPECT_TRUE(AM::mAchievementsAwarded.empty());
}

TEST_F(AchievementManagerTest, RazedWhenNoBuildingIsStanding)
{
    using Props = vystl::vector<AM::PropState>;
    // The props are passed in directly, so the rule is tested without building a stage.
    struct Case {
        const char* mWhat;
        Props maProps;
        bool mbExpected;
    };
    // A prop is given as name, state number and whether it has collision. In these rows a building
    // stands with collision and a state of 0 or 4, and no longer with 5 or 6. A prop is a building
    // if the word appears anywhere in its name, in any case.
    const Case cases[] = {
        {"no props", {}, true},
        {"no building", {{u"tree_oak", 0, true}}, true},
        {"a standing building", {{u"Building_airport_terminal", 0, true}}, false},
        {"exploded", {{u"Building_airport_terminal", 5, true}, {u"tree", 0, true}}, true},
        {"destroyed, any case", {{u"BUILDING_shed01", 6, true}}, true},
        {"without collision", {{u"building_shed01", 3, false}}, true},
        {"one of two still standing", {{u"building_a", 5, true}, {u"building_b", 4, true}}, false},
        {"too short a name", {{u"building", 0, true}}, false},
        {"the word inside, in mixed case", {{u"old_BuIlDiNg_x", 0, true}}, false},
        {"the word cut short", {{u"buildin_g", 0, true}, {u"xbuildin", 0, true}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AM::AreAllBuildingsDestroyed(c.maProps), c.mbExpected) << c.mWhat;
    // A stage without props has no building standing: the zudav over earns it.
    AM::OnZudavOver();
    // The fixture's stage has no props, which is the first row of the table above.
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_RAZED_TO_THE_GROUND));
}

} // namespace

namespace {

using ZarvoLib::VehicleType;
using ZarvoLib::VehicleTypes;

// Only the name differs between the types made here; all other values are the same, so a different
// outcome can come only from the name.
VehicleType ExplodingType(const vystl::wstring& name)
{
    return VehicleType(StringId::VEHICLE_SALOON, name, u"body", u"body_D1", u"body_D2",
                       VehicleTypes::E_CAR_GENERIC, 2000, 10, 20, 100, 25,
                       AudioDictionary::Range(AudioDictionary::E_AUDIO_TRAFFIC_SMALL,
                                              AudioDictionary::E_AUDIO_TRAFFIC_SMALL_2),
                       true, 0.6, 17, 42, 12, 10, 11.67, 7500, 1.165, 7, 5, true, 1.0f, false,
                       AudioDictionary::KI_NUM_ROWS, Explosion::E_AUDIO_SIZE_SMALL, Audio::E_IMPACT_SMALL);
}

} // namespace

// The world screen's explosions and money bags reach the achievements: the gold car's points
// (score x chain), the chain length and the bank van's bags.
TEST_F(AchievementManagerTest, TheWorldScreensReportsReachTheAchievements)
{
    P::SetCurrentGameMode(P::E_GAME_MODE_ENDLESS);
    // The name decides whose points are counted: those of car_classic go to the gold car total,
    // those of car_saloon do not.
    VehicleType gold = ExplodingType(u"car_classic");
    VehicleType plain = ExplodingType(u"car_saloon");
    const Microsoft::Xna::Framework::Vector3 at(80.0f, 85.0f, 0.0f);
    // Points of another car, 29,999,997 of the gold car and 6 in a chain award nothing.
    WorldScreen::OnVehicleExploded(&plain, nullptr, 29999999, 1, at, E_BONUS_NONE);
    // 9,999,999 times the chain of 3 is 29,999,997, which leaves 3 points to go.
    WorldScreen::OnVehicleExploded(&gold, nullptr, 9999999, 3, at, E_BONUS_NONE);
    // A chain of 6 is one below chain reaction's 7.
    WorldScreen::OnVehicleExploded(&plain, nullptr, 1, 6, at, E_BONUS_NONE);
    EXPECT_TRUE(AM::mAchievementsAwarded.empty());
    // 3 points in a chain of 1 bring the total to exactly 30,000,000.
    WorldScreen::OnVehicleExploded(&gold, nullptr, 3, 1, at, E_BONUS_NONE);
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_PURE_GOLD)) << "the gold car's 30,000,000 in all";
    WorldScreen::OnVehicleExploded(&plain, nullptr, 1, 7, at, E_BONUS_NONE);
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_CHAIN_REACTION));

    // Bags of sizes 0, 1 and 2 are worth 3, 2 and 1 million: 9 million of the bank van award.
    AM::OnBankTruckSpawned();
    WorldScreen::OnMoneyBagCollected(E_BONUS_BANK_VAN, 0, at);
    WorldScreen::OnMoneyBagCollected(E_BONUS_BANK_VAN, 1, at);
    WorldScreen::OnMoneyBagCollected(E_BONUS_BANK_VAN, 2, at);
    // The bags so far are worth 3, 2, 1 and 2 million, 8 in all; the last one of size 2 adds the
    // ninth million.
    WorldScreen::OnMoneyBagCollected(E_BONUS_BANK_VAN, 1, at);
    EXPECT_FALSE(Awarded(E_ACHIEVEMENT_MAXIMUM_WITHDRAWL));
    WorldScreen::OnMoneyBagCollected(E_BONUS_BANK_VAN, 2, at);
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_MAXIMUM_WITHDRAWL));
    // Drops the reports these calls left with the world screen, so that they do not reach a later
    // test.
    WorldScreen::ClearReports();
}
