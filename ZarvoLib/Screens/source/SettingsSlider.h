#pragma once
// One horizontal volume slider of the settings page. The track and the knob are layers of the
// settings layout, which the slider measures and moves; of its own it draws only a tinted bar whose
// width shows the value. The value (0 silent to 1 full) is where a held finger lies along the
// track, set while the finger stays within a margin around it; the owner reads the value each
// frame and applies it. Held by value by the settings page; the layers are not owned. Main thread
// only.

#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class AnimationLayer;

class SettingsSlider : public CGt2dFrame {
public:
    // A hold this far left or right of the track (pixels), or this far above or below it, still
    // drives the slider; beyond it the hold does nothing.
    static constexpr float KF_SIDE_MARGIN = 20.0f;
    static constexpr float KF_END_MARGIN = 5.0f;
    // The bar's place is given in the layout's space; these move it into the slider frame's, whose
    // page stands at the backing's resting corner.
    static constexpr float KF_BAR_OFFSET_X = 255.0f;
    static constexpr float KF_BAR_OFFSET_Y = 265.0f;

    SettingsSlider() = default;
    ~SettingsSlider() override = default;
    SettingsSlider(const SettingsSlider&) = delete;
    SettingsSlider& operator=(const SettingsSlider&) = delete;

    using CGt2dFrame::Construct;
    // offset and size: the track relative to the backing layer's top-left corner (pixels of the
    // layout). Turns on the knob's press feedback. A missing layer leaves the slider inert.
    virtual void Construct(Vector2 offset, Vector2 size, AnimationLayer* backing, AnimationLayer* knob,
                           float value, Color colour);
    // The track in screen pixels, from the backing layer's current corner.
    void UpdateBounds();
    // Follows a held finger when enabled, then places the knob and the bar for the value.
    void Update(bool enabled);

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    float GetValue() const { return mfValue; }
    // No clamping, nothing else: the knob moves at the next Update.
    void SetValue(float value) { mfValue = value; }
    // No drag of this slider is in progress.
    bool IsIdle() const { return mbIdle; }
    // (left, top, right, bottom) in screen pixels.
    Vector4 GetBounds() const { return mBounds; }
    const CGt2dObjectImage& GetBar() const { return mBar; }

private:
    Vector2 mOffset;
    Vector2 mSize;
    AnimationLayer* mpBacking = nullptr;
    AnimationLayer* mpKnob = nullptr;
    float mfValue = 0.0f;
    Vector4 mBounds;
    CGt2dObjectImage mBar;
    bool mbIdle = true;
};

} // namespace ZarvoLib
