// The HUD's mode meters and the smashbreaker bar in real levels of the default data set, played
// without touches: traffic crashes into traffic and escapes, and the meters follow the level.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlay.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/BustedHUD.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/CrashedSegment.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::CrashedSegment;
using ZarvoLib::CrashedSegments;
using ZarvoLib::FeatureThresholdManager;
using ZarvoLib::HUDOverlay;
using ZarvoLib::WorldScreen;

// The ordinary segments of the bar in the given state.
int Segments(const CrashedSegments& bar, int state)
{
    int count = 0;
    for (const CrashedSegment* segment : bar.maSegments)
        if (!segment->IsEndSegment() && segment->miState == state)
            ++count;
    return count;
}

// The count as the meter's start piece writes it: at least two digits.
vystl::wstring CountText(int count)
{
    std::string digits = std::to_string(count);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return vystl::wstring(std::u16string(digits.begin(), digits.end()).c_str());
}

// The player's smashbreaker can blast now and a driving traffic vehicle is within half its reach
// of the player's car (nearer vehicles are pushed harder and crash more surely).
bool BlastWouldCatchTraffic()
{
    ZarvoLib::Player& player = WorldScreen::mPlayer;
    if (!player.getHasAVehicle())
        return false;
    ZarvoLib::BasePlayerVehicle* car = player.getCurrentPlayerVehicle();
    const ZarvoLib::Smashbreaker* smashbreaker = car->getSmashbreaker();
    if (smashbreaker == nullptr || !smashbreaker->getSmashbreakerTriggerable())
        return false;
    const float reach = car->GetSmashbreakerRadius() * 0.5f;
    for (int i = 0; i < WorldScreen::mTrafficManager.getCarCount(); ++i) {
        ZarvoLib::Vehicle* vehicle = WorldScreen::mTrafficManager.GetVehicle(i);
        if (vehicle != nullptr && !vehicle->getIsUnloaded() &&
            vehicle->getCurrentState() == ZarvoLib::Vehicle::E_VEHICLE_STATE_DRIVING &&
            (vehicle->getPosition() - car->getPosition()).Length() < reach)
            return true;
    }
    return false;
}

// Classic: the meter shows a segment for each vehicle of the level; each crash fills one, each
// escape marks one, and the count shows the vehicles left. The smashbreaker bar shows once the
// first crash has charged the smashbreaker.
TEST(MeterPlay, TheClassicMeterCountsTheLevelsCrashesAndEscapes)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    const ZarvoLib::ClassicMeter& meter = HUDOverlay::mClassicMeter;
    const ZarvoLib::TrafficManager& traffic = WorldScreen::mTrafficManager;
    ASSERT_TRUE(run.RunUntil([&] { return meter.IsInTree() && meter.mbBarFilled; }, 150))
        << "the meter shows with its bar once traffic is on its way";
    const int total = traffic.getNumTotal();
    ASSERT_GT(total, 0);
    EXPECT_EQ(meter.miTotalVehicles, total);
    EXPECT_EQ(static_cast<int>(meter.mCrashedSegments.maSegments.size()), total + 1) << "and the end segment";

    bool barShown = false;
    int mismatches = 0;
    run.RunUntil(
        [&] {
            barShown = barShown || HUDOverlay::mSmashbreakerBar.IsInTree();
            const int crashed = Segments(meter.mCrashedSegments, CrashedSegment::E_STATE_FILLED);
            const int escaped = Segments(meter.mCrashedSegments, CrashedSegment::E_STATE_ESCAPED);
            const bool matches = escaped == traffic.getNumEscaped() &&
                                 meter.miVehiclesLeft == total - crashed - escaped &&
                                 meter.mStartPiece.mCountText.getText() == CountText(meter.miVehiclesLeft);
            if (!matches && ++mismatches == 1)
                ADD_FAILURE() << "at play frame " << run.getPlayFrame() << ": filled " << crashed
                              << ", marked " << escaped << ", escaped " << traffic.getNumEscaped()
                              << ", left " << meter.miVehiclesLeft << " of " << total;
            return traffic.getNumEscaped() >= 3 && traffic.getNumCrashed() >= 3;
        },
        1500);
    EXPECT_GE(traffic.getNumEscaped(), 3);
    EXPECT_GE(Segments(meter.mCrashedSegments, CrashedSegment::E_STATE_FILLED), 3);
    EXPECT_TRUE(barShown) << "the smashbreaker bar shows once a crash has charged it";
    EXPECT_TRUE(WorldScreen::mPlayer.getSmashbreakerAvailable());
}

// Zeru Rezi: the meter's bar is the current threshold; each crash counted toward it fills a
// segment until the threshold is reached, which stops the counting.
TEST(MeterPlay, TheArcadeMeterFillsWithCrashesUpToTheThreshold)
{
    Game run(u"arcade1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    EXPECT_EQ(ZarvoLib::Progression::getCurrentGameMode(), ZarvoLib::Progression::E_GAME_MODE_ARCADE);
    const ZarvoLib::ArcadeMeter& meter = HUDOverlay::mArcadeMeter;
    ASSERT_TRUE(run.RunUntil([&] { return meter.IsInTree(); }, 150));
    const int threshold = FeatureThresholdManager::GetThreshold();
    ASSERT_GT(threshold, 0);
    EXPECT_EQ(static_cast<int>(meter.mCrashedSegments.maSegments.size()), threshold + 1);

    int mismatches = 0;
    // The last frame a tap was given for (its touch lands over the next two frames).
    int lastTap = -10;
    const bool reached = run.RunUntil(
        [&] {
            if (!meter.getCanUpdateThresholds())
                return true;
            const int filled = Segments(meter.mCrashedSegments, CrashedSegment::E_STATE_FILLED);
            if (filled != FeatureThresholdManager::GetCount() && ++mismatches == 1)
                ADD_FAILURE() << "at play frame " << run.getPlayFrame() << ": filled " << filled
                              << ", counted " << FeatureThresholdManager::GetCount() << " of " << threshold;
            // The player blasts from the wreck whenever the smashbreaker is ready and traffic has
            // come close to it, so the crashes go on to the threshold before the level's five
            // escapes end it.
            if (run.getPlayFrame() > lastTap + 2 && BlastWouldCatchTraffic()) {
                lastTap = run.getPlayFrame();
                run.TapCentre();
            }
            return false;
        },
        2400);
    ASSERT_TRUE(reached) << "counted " << FeatureThresholdManager::GetCount() << " of " << threshold;
    EXPECT_EQ(meter.miThresholdState, ZarvoLib::ArcadeMeter::E_REACHED);
    EXPECT_EQ(Segments(meter.mCrashedSegments, CrashedSegment::E_STATE_EMPTY), 0) << "the bar shows full";
}

} // namespace
