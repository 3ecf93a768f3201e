#pragma once
// The small animated badge that tells the player the game is talking to its online services: a
// diamond with a pulsing bright image and a ring turning in steps, a bar with an end cap and the
// caption CONTACTING_SERVER. The view owns one for the whole run in automatic mode (shown exactly
// while the network layer has an operation in flight, except on the screens that show their own
// progress); a menu may embed one in manual mode and switch it with setShowRequest. Main thread
// only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class ServerCommunicationComponent : public CGt2dFrame {
public:
    static constexpr const char16_t* K_BAR_IMAGE = u"FERROBY_BRACKET_MID";
    static constexpr const char16_t* K_END_CAP_IMAGE = u"FERROBY_BRACKET_END";
    static constexpr const char16_t* K_DIAMOND_IMAGE = u"FERROBY_DIAMOND";
    static constexpr const char16_t* K_DARK_IMAGE = u"FERROBY_DARK";
    static constexpr const char16_t* K_BRIGHT_IMAGE = u"FERROBY_BRIGHT";
    static constexpr const char16_t* K_RING_IMAGE = u"FERROBY_RING";
    // The pulse lasts 1 s; the ring turns by -60 degrees every 0.2 s; the bar fills at 4 a second.
    static constexpr float KF_SPIN_STEP_TIME = 0.2f;
    static constexpr float KF_SPIN_STEP_DEGREES = -60.0f;
    static constexpr float KF_FILL_RATE = 4.0f;

    ServerCommunicationComponent();
    ~ServerCommunicationComponent() override;

    using CGt2dFrame::Construct;
    // Resets the frame and the animation; manual: visibility follows the show request.
    virtual void Construct(bool manualMode);
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Visibility, pulse, spin and bar; never finished.
    bool UpdateAnimation(float dt) override;

    void setShowRequest(bool show) { mbShowRequest = show; }
    void setExtend(bool extend) { mbExtend = extend; }
    float getPulsePhase() const { return mfPulsePhase; }
    float getBarFill() const { return mfBarFill; }
    const CGt2dObjectImage& getBright() const { return mBright; }
    const CGt2dObjectImage& getRing() const { return mRing; }

private:
    CGt2dObjectImage mBar;
    CGt2dObjectImage mEndCap;
    CGt2dObjectText mCaption;
    CGt2dFrame mClipFrame;
    CGt2dObjectImage mDiamond;
    CGt2dObjectImage mDark;
    CGt2dObjectImage mBright;
    CGt2dObjectImage mRing;
    float mfFullBarScale = 100.0f;
    float mfBarFill = 0.0f;
    float mfPulsePhase = 0.0f;
    float mfSpinTimer = 0.0f;
    bool mbExtend = false;
    bool mbManualMode = false;
    bool mbShowRequest = false;
};

} // namespace ZarvoLib
