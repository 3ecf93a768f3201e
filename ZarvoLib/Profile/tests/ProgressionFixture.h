#pragma once
// Progression over the real catalogue and a profile store holding one new player (saving off), a
// bare screen flow that records where it is sent, and a clean HUD score and results record.
// Everything goes back to its start-up state afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"
#include "ZarvoLibScreens/ScreenFlowManager.h"

class ProgressionFixture : public testing::Test {
protected:
    using P = ZarvoLib::Progression;

    void SetUp() override
    {
        Clean();
        testing::internal::CaptureStderr();
        // The catalogue's levels are the level's to make: given here, not left to an earlier test.
        ZarvoLib::LevelMakers::GiveCatalogue();
        P::Construct();
        ZarvoLib::Profile::DisableSaving(true);
        ZarvoLib::Profile::AddPlayerProfile(u"Sam");
        testing::internal::GetCapturedStderr();
        ZarvoLib::FlowManager::mMainScreenFlow =
            new ZarvoLib::ScreenFlowManager<ZarvoLib::FlowManager::EScreenState>();
        mVehicleSelect =
            std::make_unique<ZarvoLib::PlaceholderScreen>(ZarvoLib::FlowManager::E_SCREEN_VEHICLE_SELECT);
        ZarvoLib::FlowManager::mMainScreenFlow->AddScreen(ZarvoLib::FlowManager::E_SCREEN_VEHICLE_SELECT,
                                                          mVehicleSelect.get());
    }
    void TearDown() override
    {
        delete ZarvoLib::FlowManager::mMainScreenFlow;
        ZarvoLib::FlowManager::mMainScreenFlow = nullptr;
        mVehicleSelect.reset();
        Clean();
    }
    static void Clean()
    {
        P::Reset();
        // With no current level after the progression's reset, no award is to win or won.
        ZarvoLib::StarAwardManager::Reset();
        ZarvoLib::Profile::Reset();
        ZarvoLib::Levels::Clear();
        ZarvoLib::HUDOverlay::mHUDScore.getStars().getStarQueue().Clear();
        ZarvoLib::HUDOverlay::mAftermath.mbInAftermathStandIn = false;
        ZarvoLib::Results::mbNewBestStarAward = false;
        ZarvoLib::Results::maVehiclesDestroyed.clear();
        ZarvoLib::Results::maBuildingsDestroyed.clear();
        ZarvoLib::Results::Reset();
        ZarvoLib::AchievementManager::Reset();
    }
    std::unique_ptr<ZarvoLib::PlaceholderScreen> mVehicleSelect;

    // The player's record of a level.
    static ZarvoLib::PlayerLevelData& Record(const vystl::wstring& level)
    {
        ZarvoLib::PlayerLevelData* record = ZarvoLib::Profile::GetCurrentProfilePlayerLevelData(level);
        EXPECT_NE(record, nullptr);
        return *record;
    }
    // Starts an attempt at the level as the event select screen does, its level opened first.
    static void Start(const vystl::wstring& level)
    {
        Record(level).meLevelState = ZarvoLib::PlayerLevelData::E_LEVEL_STATE_OPEN;
        P::SetCurrentIntersection(P::GetIntersectionIndexFromLevel(level));
        P::SetCurrentGameMode(static_cast<P::EGameMode>(ZarvoLib::Levels::LevelGameMode(level)));
        P::SetCurrentLevel(level);
    }
    // Gives the player stars level by level, in catalogue order, five (or what is left) at a time.
    static void GiveStars(int stars)
    {
        for (const auto& [name, level] : ZarvoLib::Levels::maAllLevels) {
            for (int i = 0; i < ZarvoLib::PlayerLevelData::KI_NUM_STARS && stars > 0; ++i, --stars)
                Record(name).maStarsWon[static_cast<size_t>(i)] = true;
        }
    }
};
