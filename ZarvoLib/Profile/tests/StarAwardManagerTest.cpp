// Star awards won during scripted attempts at catalogue levels, the refusals, the destruction
// tests, and the profile's view of the awards won.

#include <gtest/gtest.h>

#include "VySTL/allocator.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ProgressionFixture.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibWorld/StarAwardEvents.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace {

using namespace ZarvoLib;
using SAM = StarAwardManager;

class StarAwardManagerTest : public ProgressionFixture {
protected:
    void TearDown() override
    {
        for (StringId::EStringId id : {StringId::STAR_THRESHOLD_DESCRIPTION, StringId::FORMAT_CURRENCY,
                                       StringId::FORMAT_THOUSANDS_SEPARATOR})
            LanguageManager::Strings[id].mText.clear();
        ProgressionFixture::TearDown();
    }
    // The indices of the awards to win and of those won, in list order.
    static std::vector<int> Indices(const vystl::vector<StarAward*>& awards)
    {
        std::vector<int> indices;
        for (const StarAward* award : awards)
            indices.push_back(award->miIndex);
        return indices;
    }
    static std::vector<int> ToWin() { return Indices(SAM::maCurrentLevelStarAwardsToWin); }
    static std::vector<int> Won() { return Indices(SAM::maCurrentLevelStarsWon); }
};

// An award won in play writes its text into the manager's kept text and the HUD's queue copies it
// into one of its own: winning two at once makes no heap call for their texts or their places in
// the queue.
TEST_F(StarAwardManagerTest, AwardsWonInPlayMakeNoHeapCallForTheirTexts)
{
    LanguageManager::Strings[StringId::STAR_THRESHOLD_DESCRIPTION].mText = u"Score {0} and more than enough";
    LanguageManager::Strings[StringId::FORMAT_CURRENCY].mText = u"${0}";
    LanguageManager::Strings[StringId::FORMAT_THOUSANDS_SEPARATOR].mText = u",";
    Start(u"classic1");
    // The level's load makes the HUD's stars.
    HUDOverlay::mHUDScore.getStars().Construct();
    const size_t before = vystl::AllocationCount();
    SAM::OnScoreUpdated(35000000);
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(Won(), std::vector<int>({0, 1}));
    auto& stars = HUDOverlay::mHUDScore.getStars().getStarQueue();
    ASSERT_EQ(stars.getCount(), 2);
    EXPECT_EQ(*stars.Peek(0)->mpText, u"Score $10,000,000 and more than enough");
    EXPECT_EQ(*stars.Peek(1)->mpText, u"Score $30,000,000 and more than enough");
}

TEST_F(StarAwardManagerTest, OneScoreWinsEveryThresholdItPassesInOrder)
{
    LanguageManager::Strings[StringId::STAR_THRESHOLD_DESCRIPTION].mText = u"Score {0}";
    LanguageManager::Strings[StringId::FORMAT_CURRENCY].mText = u"${0}";
    LanguageManager::Strings[StringId::FORMAT_THOUSANDS_SEPARATOR].mText = u",";
    Start(u"classic1"); // 10,000,000, 30,000,000, 80,000,000
    SAM::OnScoreUpdated(9000000);
    EXPECT_TRUE(Won().empty());
    EXPECT_FALSE(Results::mbNewBestStarAward);
    SAM::OnScoreUpdated(35000000);
    EXPECT_EQ(Won(), std::vector<int>({0, 1}));
    EXPECT_EQ(ToWin(), std::vector<int>({2, 3, 4}));
    EXPECT_TRUE(Results::mbNewBestStarAward);
    auto& stars = HUDOverlay::mHUDScore.getStars().getStarQueue();
    ASSERT_EQ(stars.getCount(), 2);
    EXPECT_EQ(stars.Peek(0)->miIndex, 0);
    EXPECT_EQ(stars.Peek(1)->miIndex, 1);
    EXPECT_EQ(*stars.Peek(0)->mpText, u"Score $10,000,000");
    EXPECT_EQ(*stars.Peek(1)->mpText, u"Score $30,000,000");
    // The profile learns of them during the run and keeps them when the level ends.
    EXPECT_TRUE(Profile::DoesPlayerHaveStarAward(1));
    EXPECT_FALSE(Profile::DoesPlayerHaveStarAward(2));
    EXPECT_EQ(Profile::AmountOfStarsWon(), 0);
    Profile::SaveStarAwardsToProfile();
    EXPECT_EQ(Profile::AmountOfStarsWon(), 2);
    EXPECT_EQ(Record(u"classic1").maStarsWon, (std::array<bool, 5>{true, true, false, false, false}));
}

TEST_F(StarAwardManagerTest, ArcadeScoreAndMeterThresholds)
{
    Start(u"arcade1"); // meter 1, meter 2, power 20, score 50,000,000, then the level's own
    SAM::OnScoreUpdated(49999999);
    EXPECT_TRUE(Won().empty());
    // The player's score reaches the star awards as the world tells its listeners.
    WorldEvents::Tell(&IWorldEventsListener::OnScoreUpdated, 50000000);
    EXPECT_EQ(Won(), std::vector<int>({3}));
    SAM::OnArcadeMeterFilled(1);
    // The features tell the world's listeners, the star awards among them.
    WorldEvents::Tell(&IWorldEventsListener::OnArcadeMeterFilled, 2);
    EXPECT_EQ(Won(), std::vector<int>({3, 0, 1}));
    SAM::OnArcadeMeterFilled(3);
    EXPECT_EQ(Won(), std::vector<int>({3, 0, 1})) << "the third threshold wins nothing";
    SAM::OnSuperFeaturePowerSet(19);
    EXPECT_EQ(ToWin(), std::vector<int>({2, 4}));
}

// The HUD tells the aftermath's multiplier and the power bar's percentage; the star awards hear.
TEST_F(StarAwardManagerTest, TheHUDsAftermathAndPowerBarWinTheirAwards)
{
    Start(u"classic2"); // three scores, an aftermath multiplier of 3, an explosion chain of 3
    StarAwardEvents::Get().OnAftermath(2);
    EXPECT_TRUE(Won().empty());
    StarAwardEvents::Get().OnAftermath(3);
    EXPECT_EQ(Won(), std::vector<int>({3}));

    Start(u"arcade1"); // meter 1, meter 2, power 20, score 50,000,000, then the level's own
    StarAwardEvents::Get().OnSuperFeaturePowerSet(19);
    EXPECT_TRUE(Won().empty());
    StarAwardEvents::Get().OnSuperFeaturePowerSet(20);
    EXPECT_EQ(Won(), std::vector<int>({2}));
}

// The vehicles tell each last-hurrah explosion to the world's listeners; the scoring record counts
// it and only then tells the star awards the count, so the fifth vehicle wins the award for five,
// whichever of the two listeners the program added first.
TEST_F(StarAwardManagerTest, TheLastHurrahAwardIsWonByTheVehicleThatMakesTheCount)
{
    Start(u"endless1"); // index 4: 5 vehicles blown up by the last hurrah
    Results::miVehiclesBlownUpByLastHurrah = 0;
    for (int i = 0; i < 4; ++i)
        WorldEvents::Tell(&IWorldEventsListener::OnVehicleBlownUpByLastHurrah);
    EXPECT_EQ(Results::miVehiclesBlownUpByLastHurrah, 4);
    EXPECT_TRUE(Won().empty());
    WorldEvents::Tell(&IWorldEventsListener::OnVehicleBlownUpByLastHurrah);
    EXPECT_EQ(Results::miVehiclesBlownUpByLastHurrah, 5);
    EXPECT_EQ(Won(), std::vector<int>({4}));
    Results::miVehiclesBlownUpByLastHurrah = 0;
}

TEST_F(StarAwardManagerTest, TheSkillShotSetNeedsEveryCount)
{
    Start(u"classic16"); // index 4: 2 punts, 2 shunts and 2 dunks
    const struct {
        int punts, shunts, dunks;
        bool won;
    } steps[] = {{6, 0, 0, false}, {6, 6, 1, false}, {2, 2, 2, true}};
    for (const auto& s : steps) {
        SAM::OnSkillshot(s.punts, s.shunts, s.dunks);
        EXPECT_EQ(Profile::DoesPlayerHaveStarAward(4), s.won) << s.punts << s.shunts << s.dunks;
    }
}

TEST_F(StarAwardManagerTest, BuildingsOfSeveralTypesCountTogether)
{
    Start(u"endless7"); // index 3: 5 of building_boat01 and building_boat02 together
    Results::maBuildingsDestroyed[u"building_boat01"].miDestroyed = 2;
    Results::maBuildingsDestroyed[u"building_boat02"].miDestroyed = 2;
    SAM::OnBuildingExploded();
    EXPECT_TRUE(Won().empty());
    Results::maBuildingsDestroyed[u"building_boat02"].miDestroyed = 3;
    SAM::OnBuildingExploded();
    EXPECT_EQ(Won(), std::vector<int>({3}));
}

TEST_F(StarAwardManagerTest, AnAftermathAwardIsTestedOnlyWhileTheAftermathRuns)
{
    Start(u"classic16"); // index 3: 1 car_classic destroyed during the aftermath
    Results::maVehiclesDestroyed[u"car_classic"] = {3, 1};
    SAM::OnVehicleExploded();
    EXPECT_TRUE(Won().empty());
    HUDOverlay::mAftermath.mbInAftermathStandIn = true;
    SAM::OnVehicleExploded();
    EXPECT_EQ(Won(), std::vector<int>({3}));
}

TEST_F(StarAwardManagerTest, FallsAndTheAmbulance)
{
    Start(u"classic7"); // index 4: a fall during the aftermath
    SAM::OnFellDownHole();
    EXPECT_TRUE(Won().empty());
    HUDOverlay::mAftermath.mbInAftermathStandIn = true;
    SAM::OnFellDownHole();
    EXPECT_EQ(Won(), std::vector<int>({4}));

    HUDOverlay::mAftermath.mbInAftermathStandIn = false;
    Start(u"arcade3"); // index 4: any fall
    SAM::OnFellDownHole();
    EXPECT_EQ(Won(), std::vector<int>({4}));
    Start(u"arcade11"); // index 4: the ambulance escapes
    SAM::OnAmbulanceEscape();
    EXPECT_EQ(Won(), std::vector<int>({4}));
}

TEST_F(StarAwardManagerTest, RefusedAwardsStayToWin)
{
    // Each level's first three awards are score awards.
    const struct {
        const char* what;
        const char16_t* level;
        std::function<void()> arrange;
    } cases[] = {
        {"a party session", u"classic1", [] { Progression::getCurrentSession()->mbIsInParty = true; }},
        {"a locked intersection", u"classic2",
         [] { Record(u"classic2").meLevelState = PlayerLevelData::E_LEVEL_STATE_LOCKED; }},
        {"awards the profile holds", u"classic1",
         [] {
             Record(u"classic1").maStarsWon = {true, true, true, false, false};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *Progression::getCurrentSession() = Session();
        Record(c.level).maStarsWon = {};
        Results::mbNewBestStarAward = false;
        HUDOverlay::mHUDScore.getStars().getStarQueue().Clear();
        Start(c.level);
        c.arrange();
        SAM::OnScoreUpdated(90000000);
        SAM::OnScoreUpdated(90000000);
        EXPECT_TRUE(Won().empty());
        EXPECT_EQ(ToWin(), std::vector<int>({0, 1, 2, 3, 4}));
        EXPECT_FALSE(Results::mbNewBestStarAward);
        EXPECT_TRUE(HUDOverlay::mHUDScore.getStars().getStarQueue().IsEmpty());
    }
}

TEST_F(StarAwardManagerTest, ResetBringsBackTheAwardsWonInTheAttempt)
{
    Start(u"classic1");
    SAM::OnScoreUpdated(90000000);
    ASSERT_EQ(Won(), std::vector<int>({0, 1, 2}));
    SAM::Reset();
    EXPECT_TRUE(Won().empty());
    EXPECT_EQ(ToWin(), std::vector<int>({0, 1, 2, 3, 4}));
}

TEST_F(StarAwardManagerTest, DestructionTestsOnTheirOwnAwards)
{
    Start(u"arcade1");
    using V = vystl::vector<StarAwardParam>;
    const auto name = [](const char16_t* text) { return StarAwardParam(vystl::wstring(text)); };
    const std::unique_ptr<StarAward> awards[] = {
        std::make_unique<StarAward>(0, EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::K_NONE,
                                    V{StarAwardParam(0), name(u"car_sports")}),
        std::make_unique<StarAward>(1, EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::K_NONE,
                                    V{StarAwardParam(0)}),
        std::make_unique<StarAward>(2, EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::K_NONE,
                                    V{StarAwardParam(1)}),
        std::make_unique<StarAward>(3, EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::K_NONE,
                                    V{StarAwardParam(2), name(u"car_sports")}),
        std::make_unique<StarAward>(4, EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED,
                                    StringId::K_NONE, V{StarAwardParam(4), name(u"shed"), name(u"barn")}),
    };
    SAM::maCurrentLevelStarAwardsToWin.clear();
    for (const auto& award : awards)
        SAM::maCurrentLevelStarAwardsToWin.push_back(award.get());
    Results::maVehiclesDestroyed[u"car_sports"] = {5, 1};
    Results::maBuildingsDestroyed[u"shed"] = {3, 3};
    Results::maBuildingsDestroyed[u"barn"] = {1, 0};

    EXPECT_TRUE(SAM::HasVehicleTypeBeenDestroyedEnough(0, false)) << "a threshold of 0 is met at once";
    EXPECT_TRUE(SAM::HaveMultipleVehicleTypesBeenDestroyedEnough(1)) << "no names: a sum of 0 meets 0";
    EXPECT_FALSE(SAM::HaveMultipleVehicleTypesBeenDestroyedEnough(2)) << "no names: a sum of 0 misses 1";
    EXPECT_TRUE(SAM::HasVehicleTypeBeenDestroyedEnough(3, false));
    EXPECT_FALSE(SAM::HasVehicleTypeBeenDestroyedEnough(3, true)) << "one destroyed in the aftermath";
    EXPECT_TRUE(SAM::HaveMultipleBuildingTypesBeenDestroyedEnough(4)) << "3 + 1, plain counts";
    EXPECT_FALSE(SAM::HasBuildingTypeBeenDestroyedEnough(5, false)) << "a position outside the list";
    EXPECT_FALSE(SAM::HasBuildingTypeBeenDestroyedEnough(-1, false));

    // A name never counted reads 0 and is not added.
    SAM::maCurrentLevelStarAwardsToWin[3]->maParams[1] = name(u"unknown");
    EXPECT_FALSE(SAM::HasVehicleTypeBeenDestroyedEnough(3, false));
    EXPECT_EQ(Results::maVehiclesDestroyed.count(u"unknown"), 0u);
    SAM::maCurrentLevelStarAwardsToWin.clear();
}

} // namespace
