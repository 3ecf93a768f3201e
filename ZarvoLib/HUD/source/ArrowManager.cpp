/*
 * Shows arrows stacked at the screen edges where the stage's lanes meet them, timed to when
 * vehicles come on screen. LoadStage builds one ArrowLane per stage lane and fills it from the
 * traffic manager's list; AddSpecialArrow adds more by the same lane index. An unpaused Update
 * marks arrows finished, refreshes their times and sorts each lane, then lays the arrows out while
 * a running offset passes from one to the next. The lanes hold heap-allocated arrows that
 * ReleaseLanes frees. LoadContent has to run before LoadStage, since arrows copy its texture
 * pointers.
 */
#include "ZarvoLibHUD/ArrowManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <climits>

#include "PerformanceMonitors.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/TrafficSpline.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/GameModes.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

// No finite float exceeds this, so an arrow with this time sorts behind timed ones and fails the
// "less than KF_FAR_AWAY_DURATION" tests.
constexpr float KF_NO_ESTIMATE = FLT_MAX;
constexpr int KI_ARROW_IMAGE_LAYER = 1;
// The image's centre, because GetArrowInformation returns the middle of an arrow's slot as its
// position.
const Vector2 K_ARROW_HANDLE(0.5f, 0.5f);
// Where the stacks start: this far in from the screen edge.
constexpr float KF_EDGE_INSET = 88.0f;
constexpr float KF_TOP_BOTTOM_INSET = 46.0f;
// Half the length an arrow takes in its stack, at full length and far away.
constexpr float KF_HALF_STEP = 14.0f;
constexpr float KF_FAR_HALF_STEP = 6.0f;
// The arrow grows from half length at 3 s to full length at 2 s.
constexpr float KF_GROW_START = 3.0f;
// The blink: during the last 1.5 s, every 1/12 s of time to screen.
constexpr float KF_BLINK_START = 1.5f;
constexpr float KF_BLINK_ALPHA = 0.66f;
constexpr double KF_ARROW_PI = 3.14159265358979323846;

// The screen edge where the lane's first spline enters (entry lane) or leaves (exit lane).
int FindEdge(const SplineInfo* info, bool entry)
{
    // LoadStage passes null for a lane with no splines or with an index that FindSpline rejects.
    if (info == nullptr)
        return E_EDGE_NONE;
    if (entry) {
        // The flags are tested east, south, west, north and the first one set wins, so info
        // flagged both south and west gives the bottom edge.
        if (info->getFromEast())
            return E_EDGE_RIGHT;
        if (info->getFromSouth())
            return E_EDGE_BOTTOM;
        if (info->getFromWest())
            return E_EDGE_LEFT;
        if (info->getFromNorth())
            return E_EDGE_TOP;
        return E_EDGE_NONE;
    }
    if (info->getToEast())
        return E_EDGE_RIGHT;
    if (info->getToSouth())
        return E_EDGE_BOTTOM;
    if (info->getToWest())
        return E_EDGE_LEFT;
    if (info->getToNorth())
        return E_EDGE_TOP;
    return E_EDGE_NONE;
}

// A negative index, such as the -1 LoadStage stores for a lane without splines, or one past the
// end gives null, which callers have to test.
const TrafficSpline* FindSpline(int index)
{
    const vystl::vector<TrafficSpline*>& splines = *Ground::getTrafficLanes();
    if (index < 0 || static_cast<size_t>(index) >= splines.size())
        return nullptr;
    return splines[static_cast<size_t>(index)];
}

// The difference truncated toward zero, held to the int range.
int WholeSeconds(float difference)
{
    // The range is checked before the cast because converting a value that int cannot hold is
    // undefined. FLT_MAX minus 3.0 stops at INT_MAX, while 0.9 and -0.9 both become 0.
    const double truncated = std::trunc(static_cast<double>(difference));
    if (truncated >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (truncated <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(truncated);
}

// In these two modes a wave arrow shows only while its time is below KF_FAR_AWAY_DURATION;
// UpdateArrow exempts special arrows.
bool IsWaveArrowHiddenWhileFar()
{
    const GameModes::EGameMode mode = GameModes::getCurrentGameMode();
    return mode == GameModes::E_GAME_MODE_ARCADE || mode == GameModes::E_GAME_MODE_ENDLESS;
}

} // namespace

// The lane owns the new arrow until Release deletes it. The time argument counts for special
// arrows only; a wave arrow waits for UpdateTimeToScreen. The image is not put in the frame tree
// here, as UpdateArrow does that when the arrow is shown.
void ArrowLane::Add(ArrowId id, CGtTexture* nearTexture, CGtTexture* farTexture, int wave, float time,
                    bool special, bool tracked)
{
    Arrow* arrow = new Arrow();
    arrow->miLaneType = miLaneType;
    arrow->miEdge = miEdge;
    arrow->mbSpecial = special;
    arrow->mpNearTexture = nearTexture;
    arrow->mpFarTexture = farTexture;
    arrow->mId = id;
    arrow->mbTracked = tracked;
    arrow->mImage.setImageTexture(nearTexture);
    arrow->mImage.setScale(Vector2(1.0f, 1.0f));
    arrow->mImage.setHandle(K_ARROW_HANDLE);
    arrow->miWave = wave;
    arrow->mfTime = special ? time : KF_NO_ESTIMATE;
    maArrows.push_back(arrow);
}

void ArrowLane::Release()
{
    for (Arrow* arrow : maArrows) {
        // The tree refers to the image inside the arrow, so the image is detached before the
        // delete frees it.
        arrow->mImage.RemoveFromTree();
        delete arrow;
    }
    maArrows.clear();
}

ArrowManager::~ArrowManager()
{
    ReleaseLanes();
}

bool ArrowManager::Compare(const Arrow* a, const Arrow* b)
{
    // Sooner arrows go first, but times less than a second apart count as a tie: 4.2 and 4.9 give
    // 0, so the lower wave leads, then the lower id. For 4.2 against 5.4 the result is 1 and the
    // time decides.
    const int seconds = WholeSeconds(b->mfTime - a->mfTime);
    if (seconds != 0)
        return seconds > 0;
    if (a->miWave != b->miWave)
        return a->miWave < b->miWave;
    return a->mId.CompareTo(b->mId) < 0;
}

void ArrowManager::ReleaseLanes()
{
    for (ArrowLane& lane : maLanes)
        lane.Release();
    maLanes.clear();
    // With -1 as the previous wave, the next update does not mistake a current wave of 0 or more
    // for a loop back.
    miLastLoopedWave = -1;
}

void ArrowManager::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mpWaveNearTexture = mpSpecialNearTexture = mpWaveFarTexture = mpSpecialFarTexture = nullptr;
    // The second index is 0 for tracked arrows and 1 for untracked ones, as GetArrowInformation
    // reads it.
    for (float(&margins)[2] : mafEdgeMargins) {
        margins[0] = KF_TRACKED_MARGIN;
        margins[1] = KF_UNTRACKED_MARGIN;
    }
    // -1 means no monitor has been added yet, so a repeated Construct keeps the first one.
    if (mUpdateMon == -1)
        mUpdateMon = HUDMonitors::Add("Arrow Manager Update", mMonitorPage);
    miLastLoopedWave = -1;
    mArrowId = ArrowId(1, false);
}

void ArrowManager::LoadContent()
{
    HUDComponent::LoadContent();
    mpWaveNearTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ARROW);
    mpSpecialNearTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ARROW_AMBER);
    mpWaveFarTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ARROW_FAR);
    mpSpecialFarTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ARROW_FAR_AMBER);
    setPosition(getPosition() +
                ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_ARROWS));
}

void ArrowManager::UnloadContent()
{
    HUDComponent::UnloadContent();
    // Arrows hold copies of these texture pointers, so the lanes are released along with them.
    mpWaveNearTexture = mpSpecialNearTexture = mpWaveFarTexture = mpSpecialFarTexture = nullptr;
    ReleaseLanes();
}

void ArrowManager::UnloadStage()
{
    HUDComponent::UnloadStage();
    ReleaseLanes();
}

void ArrowManager::LoadStage()
{
    HUDComponent::LoadStage();
    ReleaseLanes();
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return;
    int number = 0;
    for (const std::unique_ptr<Lane>& stageLane : stage->maLanes) {
        // A lane's position in maLanes has to equal its position in the stage's list, because
        // miLaneIndex and AddSpecialArrow's laneIndex are used as direct indices. No stage lane
        // may be skipped here, even one without splines.
        ArrowLane lane;
        lane.miLaneNumber = number++;
        lane.miSplineIndex = stageLane->maSplines.empty() ? -1 : stageLane->maSplines[0];
        lane.miLaneType = static_cast<int>(stageLane->meType);
        const TrafficSpline* spline = FindSpline(lane.miSplineIndex);
        lane.miEdge =
            FindEdge(spline != nullptr ? spline->mpSplineInfo : nullptr, lane.miLaneType == Lane::E_START);
        // The lane is copied while it has no arrows; copying it later would leave two lists
        // pointing at the same ones.
        maLanes.push_back(lane);
    }
    for (const auto& record : WorldScreenObjects::mTrafficManager.getArrowInitialisationList()) {
        const int index = record->miLaneIndex;
        if (index < 0 || static_cast<size_t>(index) >= maLanes.size())
            continue; // a vehicle on a path that enters by no lane of the stage has no arrow
        maLanes[static_cast<size_t>(index)].Add(record->mArrow, mpWaveNearTexture, mpWaveFarTexture,
                                                record->miWave, KF_NO_ESTIMATE, false, false);
    }
}

void ArrowManager::AddSpecialArrow(ArrowId id, int wave, float time, int laneIndex, bool tracked)
{
    // An index outside the loaded lanes drops the request silently, as happens with every index
    // after ReleaseLanes.
    if (laneIndex < 0 || static_cast<size_t>(laneIndex) >= maLanes.size())
        return;
    maLanes[static_cast<size_t>(laneIndex)].Add(id, mpSpecialNearTexture, mpSpecialFarTexture, wave, time,
                                                true, tracked);
}

// Counts unfinished wave and special arrows in entry lanes, whether or not they are visible at the
// moment.
int ArrowManager::getNumIncoming() const
{
    int incoming = 0;
    for (const ArrowLane& lane : maLanes) {
        if (lane.miLaneType != Lane::E_START)
            continue;
        for (const Arrow* arrow : lane.maArrows)
            if (!arrow->mbFinished)
                ++incoming;
    }
    return incoming;
}

void ArrowManager::Update()
{
    HUDMonitors::Start(mUpdateMon);
    HUDComponent::Update();
    if (!getIsPaused()) {
        // The order matters: hidden arrows take no room and the offset grows in list order, so
        // finished flags and sorting have to be current before the layout.
        UpdateArrowsFinishedForThisWave();
        UpdateTimeToScreen();
        for (ArrowLane& lane : maLanes) {
            float runningOffset = 0.0f;
            for (Arrow* arrow : lane.maArrows)
                UpdateArrow(lane, *arrow, runningOffset);
        }
    }
    HUDMonitors::Stop(mUpdateMon);
}

void ArrowManager::UpdateArrowsFinishedForThisWave()
{
    // If the last wave was 5 and the current one is 2, arrows of waves 2 and up are reopened while
    // those of wave 1 stay finished.
    const int previous = miLastLoopedWave;
    const int current = WorldScreenObjects::mTrafficManager.getCurrentLoopedWave();
    miLastLoopedWave = current;
    for (ArrowLane& lane : maLanes) {
        for (Arrow* arrow : lane.maArrows) {
            // The traffic cycled back to an earlier wave: that wave's vehicles and the later ones
            // come again.
            if (previous > current && arrow->miWave >= current)
                arrow->mbFinished = false;
            // This follows the reopening, so an arrow whose vehicle is already on screen, crashed
            // or escaped is closed again in the same pass.
            if (!arrow->getIsTracked() || arrow->mbFinished)
                continue;
            if (WorldScreenObjects::IsTrafficVehicleCrashedOrEscaped(arrow->miWave, arrow->mId) ||
                WorldScreenObjects::IsWaveTrafficVehicleOnScreen(arrow->miWave, arrow->mId))
                arrow->mbFinished = true;
        }
    }
}

void ArrowManager::UpdateTimeToScreen()
{
    const float step = FrameClock::GetTimestep();
    for (ArrowLane& lane : maLanes) {
        for (Arrow* arrow : lane.maArrows) {
            if (arrow->mbSpecial) {
                // A special arrow runs on its own clock and stops at the first value at or below
                // zero: 0.01 less a step of 0.03 stays at -0.02.
                if (arrow->mfTime > 0.0f)
                    arrow->mfTime -= step;
            } else if (arrow->getIsTracked()) {
                arrow->mfTime =
                    WorldScreenObjects::TimeToWaveTrafficVehicleOnScreen(arrow->miWave, arrow->mId);
            } else {
                arrow->mfTime = KF_NO_ESTIMATE;
            }
        }
        std::sort(lane.maArrows.begin(), lane.maArrows.end(), Compare);
    }
}

void ArrowManager::UpdateArrow(ArrowLane& lane, Arrow& arrow, float& runningOffset)
{
    const bool shown = !arrow.mbFinished && (arrow.mbSpecial || !IsWaveArrowHiddenWhileFar() ||
                                             arrow.mfTime < Arrow::KF_FAR_AWAY_DURATION);
    arrow.mImage.setVisible(shown);
    // Leaving here keeps a hidden arrow from adding to runningOffset, so the arrows after it close
    // the gap.
    if (!arrow.mImage.getVisible())
        return;
    // An untracked arrow keeps the near image that Add gave it.
    if (arrow.getIsTracked())
        arrow.mImage.setImageTexture(arrow.mfTime < Arrow::KF_FAR_AWAY_DURATION ? arrow.mpNearTexture
                                                                                : arrow.mpFarTexture);
    Vector2 position;
    float rotation = 0.0f;
    Vector2 scale;
    Color colour;
    GetArrowInformation(lane, arrow, runningOffset, position, rotation, scale, colour);
    if (IsInTree() && !arrow.mImage.IsInTree())
        AddChild(&arrow.mImage, KI_ARROW_IMAGE_LAYER);
    arrow.mImage.setPosition(position);
    arrow.mImage.setRotation(rotation);
    arrow.mImage.setHandle(K_ARROW_HANDLE);
    arrow.mImage.setScale(scale);
    arrow.mImage.setColour(colour);
}

// runningOffset comes in as the end of the previous arrow's slot and goes out as the end of this
// one's. Half a slot is added before placing and half after, so the position is the slot's middle.
// A full-length arrow (half step 14) sits at 14 and ends at 28; a far one (half step 6) after it
// sits at 34 and ends at 40.
void ArrowManager::GetArrowInformation(const ArrowLane& lane, const Arrow& arrow, float& runningOffset,
                                       Vector2& position, float& rotation, Vector2& scale,
                                       Color& colour) const
{
    const Vector3 world =
        GetLanePositionAndDirectionOnscreen(lane.miSplineIndex, lane.miLaneType == Lane::E_START, rotation);
    // Only the coordinate along the edge survives from this projection; the switch below replaces
    // the other with a fixed inset.
    Vector2 edgePoint = WorldScreenCamera::WorldToScreenPosition(world, true);

    const bool tracked = arrow.getIsTracked();
    const float time = arrow.mfTime;
    float length = 1.0f;
    // At 2.5 s the length is 0.5 + 0.5 * 0.5 = 0.75 and the half step 14 * 0.75 = 10.5. Below 2 s
    // the min holds the length at 1.
    if (tracked && time < Arrow::KF_FAR_AWAY_DURATION)
        length = time >= KF_GROW_START ? 0.5f : std::min(1.0f, 0.5f + 0.5f * (KF_GROW_START - time));
    scale = tracked ? Vector2(1.0f, length) : Vector2(1.0f, 1.0f);
    const float half =
        tracked && time >= Arrow::KF_FAR_AWAY_DURATION ? KF_FAR_HALF_STEP : KF_HALF_STEP * length;
    runningOffset += half;

    // Without a usable edge the arrow collapses to zero size. The test also keeps miEdge a valid
    // index into mafEdgeMargins below.
    if (lane.miEdge < E_EDGE_LEFT || lane.miEdge > E_EDGE_BOTTOM) {
        position = Vector2(0.0f, 0.0f);
        scale = Vector2(0.0f, 0.0f);
        colour = Color::getWhite();
        return;
    }
    float exitRotation = 0.0f;
    switch (lane.miEdge) {
    case E_EDGE_LEFT:
        edgePoint.X = KF_EDGE_INSET;
        exitRotation = 270.0f;
        break;
    case E_EDGE_TOP:
        edgePoint.Y = KF_TOP_BOTTOM_INSET;
        exitRotation = 180.0f;
        break;
    case E_EDGE_RIGHT:
        edgePoint.X = static_cast<float>(HostScreen::getConsoleWidth()) - KF_EDGE_INSET;
        exitRotation = 90.0f;
        break;
    default:
        edgePoint.Y =
            static_cast<float>(HostScreen::getConsoleHeight()) +
            ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_ARROW_LANE).Y -
            KF_TOP_BOTTOM_INSET;
        exitRotation = 0.0f;
        break;
    }
    if (lane.miLaneType == Lane::E_END)
        rotation = exitRotation;
    const float distance = runningOffset + mafEdgeMargins[lane.miEdge][tracked ? 0 : 1];
    const double radians = static_cast<double>(rotation) * KF_ARROW_PI / 180.0;
    // With the fixed exit angles the stack grows inward: 90 degrees at the right edge has sine 1,
    // so X falls by the distance, while 270 at the left has sine -1, so X rises. Truncation leaves
    // whole screen coordinates.
    position = Vector2(std::trunc(edgePoint.X - distance * static_cast<float>(std::sin(radians))),
                       std::trunc(edgePoint.Y - distance * static_cast<float>(std::cos(radians))));
    colour = GetColour(arrow);
    runningOffset += half;
}

// Searches forward from the spline's start for an entry lane and backward from its end for an exit
// lane. A missing or empty spline gives the origin and rotation 0.
Vector3 ArrowManager::GetLanePositionAndDirectionOnscreen(int splineIndex, bool fromStart, float& rotation)
{
    const TrafficSpline* spline = FindSpline(splineIndex);
    if (spline == nullptr || spline->mPoints.empty()) {
        rotation = 0.0f;
        return Vector3(0.0f, 0.0f, 0.0f);
    }
    float distance = spline->getTotalLength();
    if (fromStart)
        spline->GetNextInPlayAreaPoint(0.0f, true, distance);
    else
        spline->GetPreviousInPlayAreaPoint(spline->getTotalLength(), true, distance);
    const double degrees =
        static_cast<double>(spline->GetRotationAlongSplineRadians(distance)) * 180.0 / KF_ARROW_PI;
    // Reverses the sense of the angle and folds a full turn to 0: 90 becomes 270, 0 stays 0 and
    // -90 becomes 90.
    rotation = static_cast<float>(std::fmod(360.0 - degrees, 360.0));
    return spline->PositionAlongSpline(distance);
}

Color ArrowManager::GetColour(const Arrow& arrow)
{
    if (!arrow.getIsTracked())
        return Color::getWhite();
    const float time = arrow.mfTime;
    if (time < KF_BLINK_START) {
        // Counts twelfths of a second from 3 s. At 1.45 s, 1.55 * 12 = 18.6 gives 18, which is
        // even and opaque; at 1.4 s, 19.2 gives 19, which is odd and dimmed.
        const long phase = static_cast<long>(std::floor((3.0f - time) * 0.5f * 24.0f));
        if (phase % 2 != 0)
            return Color(1.0f, 1.0f, 1.0f, KF_BLINK_ALPHA);
    }
    return Color(1.0f, 1.0f, 1.0f, 1.0f);
}

} // namespace ZarvoLib
