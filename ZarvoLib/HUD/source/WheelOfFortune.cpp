#include "ZarvoLibHUD/WheelOfFortune.h"

#include <cmath>

#include "LayoutPoint.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibHUD/HUDMessageData.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;

namespace {

constexpr auto K_PAD = Microsoft::Xna::Framework::PlayerIndex::One;
constexpr float KF_PI = 3.1415927f;
constexpr float KF_TWO_PI = 6.2831855f;
constexpr float KF_DEGREES_PER_RADIAN = 57.29578f;

// The angle brought into [0, 360).
float Wrap(float angle)
{
    while (angle < 0.0f)
        angle += 360.0f;
    return static_cast<float>(std::fmod(angle, 360.0f));
}

// The hold point in virtual-screen coordinates.
Vector2 HoldPoint()
{
    return HUDLayout::LayoutPoint(InputManager::mTouchInputState.GetHoldPoint());
}

} // namespace

void SwipeHelper::Clear(Vector2 pivot)
{
    *this = SwipeHelper();
    mPivot = pivot;
}

void SwipeHelper::Update(float /*dt*/)
{
    const float stick = InputManager::GetPadState(K_PAD).getThumbSticks().getLeft().X;
    const bool active = InputManager::mTouchInputState.IsHolding() || stick != 0.0f;
    if (miState == 0) {
        mfTime = 0.0f;
        mfAngleDelta = 0.0f;
        if (mfAngularSpeed > 0.1f || mfAngularSpeed < -0.1f) {
            mfAngularSpeed *= 0.88f;
            if (mfAngularSpeed >= -0.1f && mfAngularSpeed <= 0.1f)
                mfAngularSpeed = 0.0f;
        }
        if (active) {
            miState = 1;
            mStartPoint = HoldPoint();
            mLastPoint = mStartPoint;
            mfTotalAngle = mfAngleDelta = mfAngularSpeed = 0.0f;
        }
        return;
    }
    mfTime += FrameClock::GetGameTimestep();
    if (active) {
        float delta = stick;
        if (stick == 0.0f) {
            const Vector2 point = HoldPoint();
            delta = static_cast<float>(
                std::atan2(static_cast<double>(point.Y - mPivot.Y), point.X - mPivot.X) -
                std::atan2(static_cast<double>(mLastPoint.Y - mPivot.Y), mLastPoint.X - mPivot.X));
            if (delta > KF_PI)
                delta -= KF_TWO_PI;
            if (delta < -KF_PI)
                delta += KF_TWO_PI;
            delta *= KF_DEGREES_PER_RADIAN;
            mLastPoint = point;
        }
        mfAngleDelta = delta;
        mfTotalAngle += delta;
        return;
    }
    miState = 0;
    // A release in the frame tracking began has no time to divide by: no speed, no swipe.
    mfAngularSpeed = mfTime > 0.0f ? mfTotalAngle / mfTime : 0.0f;
    if ((mfTotalAngle > KF_SWIPE_MIN_ANGLE && mfAngularSpeed > KF_SWIPE_MIN_SPEED) ||
        (mfTotalAngle < -KF_SWIPE_MIN_ANGLE && mfAngularSpeed < -KF_SWIPE_MIN_SPEED))
        mbSwiped = true;
}

void WheelOfFortune::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    float width = 0.0f;
    float height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    mCentre = Vector2(640.0f, height * 4.0f == width * 3.0f ? 480.0f : 430.0f);
    mSwipeHelper.Clear(mCentre);
    mbClicked = mbJustFinished = mbCanClick = false;
    mbSpinForward = true;
    mfAngle = 0.0f;
    mfTime = mfSpinTime = mfResultTime = -1.0f;
    miHighlightedSegment = miChosenSegment = -1;
}

void WheelOfFortune::SetWheel(int /*wheel*/)
{
    maFeatures.clear();
    if (const Stage* stage = Progression::getCurrentStage())
        maFeatures = stage->maWheelFeatures;
}

int WheelOfFortune::HighlightIndex(float angle)
{
    const float w = angle > 0.0f ? 720.0f - angle : 0.0f;
    return static_cast<int>(std::floor(w * KI_NUM_SEGMENTS / 360.0f)) % KI_NUM_SEGMENTS;
}

void WheelOfFortune::Play()
{
    Reset();
    mfTime = 0.0f;
    mbJustFinished = false;
    mbCanClick = false;
    miChosenSegment = -1;
    mfResultTime = -1.0f;
    mfAngle = Wrap(static_cast<float>(std::floor(mRandom.NextDouble() * KI_NUM_SEGMENTS)) * KF_SEGMENT_ANGLE);
    miHighlightedSegment = HighlightIndex(mfAngle);
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
}

void WheelOfFortune::Update()
{
    mbJustFinished = false;
    if (mbIsPaused)
        return;
    if (getCanClick())
        mSwipeHelper.Update(0.0f);
    if (mfTime < 0.0f)
        return;
    const float dt = FrameClock::GetGameTimestep();
    const float before = mfTime;
    mfTime += dt;
    if (before < KF_MESSAGE_TIME && mfTime >= KF_MESSAGE_TIME)
        HUDOverlay::RequestHUDMessage(
            new HUDMessageData(HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_VEHICLE_PIZZAVAN,
                               ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f,
                               StringId::HUDMESSAGE_PIZZAOFFORTUNE_STARTTOPLINE,
                               StringId::HUDMESSAGE_PIZZAOFFORTUNE_STARTMIDLINE,
                               StringId::HUDMESSAGE_PIZZAOFFORTUNE_STARTBOTLINE, Vector2(0.0f, 190.0f),
                               AudioDictionary::E_HUD_MESSAGE_POSITIVE));
    if (before < KF_CAN_CLICK_TIME && mfTime >= KF_CAN_CLICK_TIME && !mbClicked)
        mbCanClick = true;
    if (mfSpinTime >= 0.0f)
        mfSpinTime += dt;
    UpdateSpin(dt);
    if (mfSpinTime >= 0.9f * mfSpinPeriod && mfResultTime < 0.0f) {
        // The spin has ended: the slice under the pointer is the result.
        mfSpinTime = -1.0f;
        miChosenSegment = miHighlightedSegment;
        mbJustFinished = true;
        mfResultTime = 0.0f;
    } else if (mfResultTime >= 0.0f) {
        mfResultTime += dt;
        if (mfResultTime >= KF_RESULT_TIME) {
            mfTime = -1.0f;
            mfResultTime = -1.0f;
        }
    }
}

float WheelOfFortune::SpinSpeed() const
{
    if (mfSpinTime < 0.0f)
        return 0.0f;
    // The speed curve's keys: (time as a share of T, speed as a share of v).
    static constexpr float KA_KEYS[5][2] = {
        {0.0f, 1.5f}, {0.3f, 1.0f}, {0.5f, 0.5f}, {0.7f, 0.1f}, {0.9f, 0.0f}};
    const float share = mfSpinTime / mfSpinPeriod;
    for (int i = 1; i < 5; ++i)
        if (share < KA_KEYS[i][0]) {
            const float t = (share - KA_KEYS[i - 1][0]) / (KA_KEYS[i][0] - KA_KEYS[i - 1][0]);
            return mfSpinSpeed * (KA_KEYS[i - 1][1] + (KA_KEYS[i][1] - KA_KEYS[i - 1][1]) * t);
        }
    return 0.0f;
}

void WheelOfFortune::UpdateSpin(float dt)
{
    if (getCanClick()) {
        if (mSwipeHelper.getIsTracking())
            mfAngle += mSwipeHelper.mfAngleDelta;
        else
            mfAngle += mSwipeHelper.mfAngularSpeed * dt;
    } else if (mfSpinTime >= 0.0f) {
        const float speed = SpinSpeed();
        mfAngle += mbSpinForward ? speed * dt : -speed * dt;
    }
    mfAngle = Wrap(mfAngle);
    miHighlightedSegment = HighlightIndex(mfAngle);
}

void WheelOfFortune::Click()
{
    if (!getCanClick())
        return;
    mSwipeHelper.mbSwiped = false;
    const float speed = mSwipeHelper.mfAngularSpeed != 0.0f ? mSwipeHelper.mfAngularSpeed : KF_CLICK_SPEED;
    SetClicked(speed >= 0.0f, std::fabs(speed));
}

void WheelOfFortune::SetClicked(bool forward, float speed)
{
    mfSpinPeriod = 6.0f + 2.0f * static_cast<float>(GameRandom::Get().NextDouble());
    mfSpinSpeed = speed;
    mfSpinTime = 0.0f;
    mbCanClick = false;
    mbClicked = true;
    mbSpinForward = forward;
    mSwipeHelper.Clear(mCentre);
}

vystl::wstring WheelOfFortune::getChosenFeatureName() const
{
    if (miChosenSegment < 0 || miChosenSegment >= static_cast<int>(maFeatures.size()))
        return vystl::wstring();
    return maFeatures[static_cast<size_t>(miChosenSegment)];
}

void WheelOfFortune::WheelOfFortuneFinish()
{
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
}

void WheelOfFortune::Cancel()
{
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
    Hide();
    mfTime = -1.0f;
}

void WheelOfFortune::Reset()
{
    HUDComponent::Reset();
    mbCanClick = false;
    mbClicked = false;
    // A spin cut short stays cut short: the next run must not finish it without input.
    mfSpinTime = -1.0f;
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
    Hide();
    mfTime = -1.0f;
}

} // namespace ZarvoLib
