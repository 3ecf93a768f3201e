#pragma once
// The small animated picture of the body gesture that picks a pop-up answer when a motion-sensing
// device is connected: a flip-book of frames per gesture, looped by a table of frame timings
// counted in game update steps. A still icon shows one picture and never animates. The owner
// calls Update every frame and shows the icon only while a device is connected.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibInput/NaturalInputState.h"
#include "ZarvoLibRendering/TextureSet.h"

namespace ZarvoLib {

class MotionGestureIcon : public CGt2dFrame {
public:
    static constexpr int KI_NUM_GESTURES = 6;
    static constexpr int KI_FRAME_DIGITS = 2;
    static constexpr const char16_t* K_PLACEHOLDER = u"Screens/MenuArrows";

    // The picture frame shown until end update steps into the loop.
    struct TimeToFrame {
        float mfEnd;
        int miFrame;
    };

    MotionGestureIcon();
    ~MotionGestureIcon() override = default;
    MotionGestureIcon(const MotionGestureIcon&) = delete;
    MotionGestureIcon& operator=(const MotionGestureIcon&) = delete;

    // Enters the shared timing tables (a gesture already present keeps its own) and this icon's
    // image prefixes.
    void InitialiseData();
    using CGt2dFrame::Construct;
    // A hidden icon with a placeholder picture; no frames are loaded.
    void Construct(NaturalInputState::EGesture gesture, float scale);
    // An icon with its gesture's frames; a still one is shown at once and never animates.
    void Construct(NaturalInputState::EGesture gesture, float scale, bool still);
    // Shows the frame for the time into the loop, then advances and loops the time. Nothing while
    // still or hidden.
    void Update();
    // The frame index time seconds into the gesture's loop at the current game timestep; 0 for a
    // gesture without a table or past the table's end.
    static int GetAnimationFrame(NaturalInputState::EGesture gesture, float time);
    // The last frame number loaded for the gesture.
    static int GetLastFrame(NaturalInputState::EGesture gesture);

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void MeasureSizes() override;

    NaturalInputState::EGesture getGesture() const { return meGesture; }
    float getAnimationTime() const { return mfAnimationTime; }
    bool getIsStill() const { return mbStill; }
    const CGt2dObjectImage& getImage() const { return mImage; }
    const TextureSet& getFrames(int gesture) const { return maFrameTextures[gesture]; }

    static vystl::map<int, vystl::vector<TimeToFrame>> mAnimationFrameTimings;

private:
    CGt2dObjectImage mImage;
    bool mbStill = false;
    TextureSet maFrameTextures[KI_NUM_GESTURES];
    float mfAnimationTime = 0.0f;
    float mfScale = 1.0f;
    vystl::map<int, vystl::wstring> maImagePrefixes;
    NaturalInputState::EGesture meGesture = NaturalInputState::E_GESTURE_JUMP;
};

} // namespace ZarvoLib
