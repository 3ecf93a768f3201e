#include "ZarvoLibWidgets/MotionGestureIcon.h"

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

vystl::map<int, vystl::vector<MotionGestureIcon::TimeToFrame>> MotionGestureIcon::mAnimationFrameTimings;

namespace {

struct GestureData {
    const char16_t* prefix;
    std::initializer_list<MotionGestureIcon::TimeToFrame> timings;
};

// Jump, fireball, arms up, laying an egg, clapping, kick.
const GestureData K_GESTURES[MotionGestureIcon::KI_NUM_GESTURES] = {
    {u"UI/V2/MOTION/JUMP_", {{2, 0}, {4, 1}, {10, 2}, {14, 1}, {16, 0}}},
    {u"UI/V2/MOTION/HADO_", {{4, 0}, {8, 1}, {11, 2}, {14, 3}, {26, 4}, {30, 3}, {34, 0}}},
    {u"UI/V2/MOTION/ARMS_UP_", {{2, 0}, {6, 1}, {20, 2}, {24, 1}, {44, 0}}},
    {u"UI/V2/MOTION/EGG_", {{4, 0}, {7, 1}, {11, 2}, {20, 3}, {24, 2}, {28, 1}}},
    {u"UI/V2/MOTION/CLAP_", {{4, 0}, {7, 1}, {10, 2}, {20, 3}, {23, 1}, {27, 0}}},
    {u"UI/V2/MOTION/KICK_", {{4, 0}, {9, 1}, {12, 2}, {15, 3}, {28, 4}}},
};

// The time is a sum of float timesteps, which falls short of the exact multiple of a step: a
// step boundary is taken to be reached within this fraction of a step.
constexpr float KF_STEP_TOLERANCE = 1e-3f;

// The still icon's picture, the pad's B button.
constexpr const char16_t* K_STILL_IMAGE = u"B";

} // namespace

MotionGestureIcon::MotionGestureIcon()
{
    setVisible(false);
}

void MotionGestureIcon::InitialiseData()
{
    for (int gesture = 0; gesture < KI_NUM_GESTURES; ++gesture) {
        const GestureData& data = K_GESTURES[gesture];
        mAnimationFrameTimings.insert(
            {gesture, vystl::vector<TimeToFrame>(data.timings.begin(), data.timings.end())});
        maImagePrefixes.insert({gesture, data.prefix});
    }
}

int MotionGestureIcon::GetLastFrame(NaturalInputState::EGesture gesture)
{
    switch (static_cast<int>(gesture)) {
    case 1:
    case 5:
        return 4;
    case 3:
    case 4:
        return 3;
    case 7:
        return 0;
    default:
        return 2;
    }
}

void MotionGestureIcon::Construct(NaturalInputState::EGesture gesture, float scale)
{
    InitialiseData();
    meGesture = gesture;
    mfAnimationTime = 0.0f;
    mfScale = scale;
    mImage.setImageTexture(TextureSheetManager::GetTexture(K_PLACEHOLDER));
    setVisible(false);
    mImage.setScaleFloat(scale);
    setHandle({0.5f, 0.5f});
}

void MotionGestureIcon::Construct(NaturalInputState::EGesture gesture, float scale, bool still)
{
    InitialiseData();
    meGesture = gesture;
    mfAnimationTime = 0.0f;
    mfScale = scale;
    // Frame sets exist for the six animated gestures; another gesture (the still icon's) has
    // none to load.
    const int index = static_cast<int>(gesture);
    if (index >= 0 && index < KI_NUM_GESTURES)
        maFrameTextures[index].Initialize(maImagePrefixes[index], KI_FRAME_DIGITS, 0, GetLastFrame(gesture));
    mbStill = still;
    mImage.setImageTexture(UIImageDictionary::GetTexture(K_STILL_IMAGE));
    mImage.setScaleFloat(scale);
    setHandle({0.5f, 0.5f});
    setVisible(still);
}

int MotionGestureIcon::GetAnimationFrame(NaturalInputState::EGesture gesture, float time)
{
    const float step = FrameClock::GetGameTimestep();
    const float reached = time + step * KF_STEP_TOLERANCE;
    for (const TimeToFrame& entry : mAnimationFrameTimings[static_cast<int>(gesture)])
        if (entry.mfEnd * step > reached)
            return entry.miFrame;
    return 0;
}

void MotionGestureIcon::Update()
{
    if (mbStill || !getVisible())
        return;
    const int index = static_cast<int>(meGesture);
    const int frame = GetAnimationFrame(meGesture, mfAnimationTime);
    // An icon built without its frames (or a gesture without a set) keeps the picture it has.
    if (index >= 0 && index < KI_NUM_GESTURES && frame < maFrameTextures[index].miCount &&
        maFrameTextures[index].mpFrames)
        mImage.setImageTexture(maFrameTextures[index].mpFrames[frame]);
    mImage.setScaleFloat(mfScale);
    const float step = FrameClock::GetGameTimestep();
    mfAnimationTime += step;
    const vystl::vector<TimeToFrame>& timings = mAnimationFrameTimings[index];
    if (!timings.empty() && mfAnimationTime + step * KF_STEP_TOLERANCE >= timings.back().mfEnd * step)
        mfAnimationTime = 0.0f;
}

void MotionGestureIcon::OnAddToTree()
{
    AddChild(&mImage, 0);
    MeasureSizes();
}

void MotionGestureIcon::OnRemoveFromTree()
{
    RemoveChild(&mImage);
}

void MotionGestureIcon::MeasureSizes()
{
    CGt2dFrame::MeasureSizes();
}

} // namespace ZarvoLib
