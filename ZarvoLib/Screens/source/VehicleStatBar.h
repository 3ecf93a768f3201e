#pragma once
// One rating bar of the vehicle select screen: a label, then a fill in the bar's colour whose
// length shows the value (30.6 layout units per rating point, so the full rating 7 fills 214.2)
// and an end cap at the fill's right end. SlideTo moves the shown value to a new rating over
// 0.3 s, starting from wherever the bar stands, so a slide interrupted by the next one never jumps.
// The owner calls Update once a frame. Main thread only.

#include "XnaGraphics/Color.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class VehicleStatBar : public CGt2dFrame {
public:
    static constexpr const char16_t* K_END_IMAGE = u"UI\\ios_style\\BREAK_BAR_END";
    // Fill length per rating point and the fill's height, in layout units.
    static constexpr float KF_UNIT = 30.6f;
    static constexpr float KF_HEIGHT = 59.0f;
    static constexpr float KF_FILL_X = 349.0f;
    static constexpr float KF_LABEL_HEIGHT = 62.0f;
    // The label stays this wide at the most, clear of the bar, down to the smallest height.
    static constexpr float KF_LABEL_MAX_WIDTH = KF_FILL_X - 14.0f;
    static constexpr float KF_LABEL_MIN_HEIGHT = 30.0f;
    static constexpr float KF_SLIDE_SECONDS = 0.3f;

    VehicleStatBar() = default;
    ~VehicleStatBar() override;
    VehicleStatBar(const VehicleStatBar&) = delete;
    VehicleStatBar& operator=(const VehicleStatBar&) = delete;

    using CGt2dFrame::Construct;
    // The label, the fill sized to value and the end cap, all in colour; no slide.
    void Construct(int value, StringId::EStringId label, Color colour);
    // The fill's length for a rating, without changing the shown value.
    void SetFill(float rating);
    // Slides the shown value from where it stands to rating over 0.3 s.
    void SlideTo(float rating);
    // Advances the slide by the game's time step.
    void Update();
    // Releases the label's text and the slide.
    void Destruct();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    float getValue() const { return mfValue; }
    const CGt2dObjectText& getLabel() const { return mLabel; }
    const CGt2dObjectImage& getBar() const { return mBar; }
    const CGt2dObjectImage& getBarEnd() const { return mBarEnd; }

private:
    CGt2dObjectText mLabel;
    CGt2dObjectImage mBar;
    CGt2dObjectImage mBarEnd;
    float mfValue = 0.0f;
    Animator mAnimator;
    int miTimeline = -1;
};

} // namespace ZarvoLib
