#pragma once
// The settings screen's first page: the music, voice-over and effects sliders with their labels,
// and the subtitles check box. The sliders measure and move layers of the settings layout, so the
// page is built after the screen's layout exists. Only one slider follows a finger at a time: the
// one whose drag started first. Held by value by the settings screen, built on each entry and
// taken down on leaving. Main thread only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "SettingsCheckBox.h"
#include "SettingsSlider.h"

namespace ZarvoLib {

class AnimationLayer;
class AnimationSetInstance;

class SettingsScreenPage1 : public CGt2dFrame {
public:
    static constexpr const char16_t* K_BACKING_LAYER = u"UI\\ios_style\\SETTINGS_BACKING.png";
    static constexpr const char16_t* K_MUSIC_KNOB_LAYER = u"UI\\ios_style\\SETTINGS_YELLOW_BUTTON.png";
    static constexpr const char16_t* K_VOICE_KNOB_LAYER = u"UI\\ios_style\\SETTINGS_RED_BUTTON.png";
    static constexpr const char16_t* K_EFFECTS_KNOB_LAYER = u"UI\\ios_style\\SETTINGS_BLUE_BUTTON.png";
    // The labels' and the check box's left edge on the page (before the page scroll).
    static constexpr float KF_TEXT_X = 30.0f;
    static constexpr float KF_LABEL_HEIGHT = 40.0f;
    static constexpr float KF_CHECK_BOX_SCALE = 1.1f;

    SettingsScreenPage1() = default;
    ~SettingsScreenPage1() override = default;
    SettingsScreenPage1(const SettingsScreenPage1&) = delete;
    SettingsScreenPage1& operator=(const SettingsScreenPage1&) = delete;

    using CGt2dFrame::Construct;
    // Builds the labels, the sliders on the layout's layers (initial values from the music manager
    // and the mixer) and the check box (from the profile's subtitles setting).
    void Construct(AnimationSetInstance* layout);
    void Destruct();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // Music, voice-over, effects.
    float GetSlider1Value() const { return mMusicSlider.GetValue(); }
    float GetSlider2Value() const { return mVoiceSlider.GetValue(); }
    float GetSlider3Value() const { return mEffectsSlider.GetValue(); }
    void SetSlider1Value(float value) { mMusicSlider.SetValue(value); }
    // The labels and the check box move sideways with the page scroll.
    void UpdateSliderTextXOffset(float offset);
    // A tap of this frame on the visible box (not the label); plays the menu-select sound then.
    bool IsCheckBoxOneSelected();
    void SelectCheckBoxOne(bool ticked) { mCheckBox.SetTicked(ticked); }
    // A finger is held over the sliders' part of the page.
    bool IsUsingASlider() const;
    // canSlide: the sliders may follow a finger (the page is at rest).
    void Update(bool canSlide);

    const SettingsSlider& GetSlider(int index) const;
    const SettingsCheckBox& GetCheckBox() const { return mCheckBox; }
    const CGt2dObjectText& GetLabel(int index) const;

private:
    CGt2dObjectText mMusicLabel;
    CGt2dObjectText mVoiceLabel;
    CGt2dObjectText mEffectsLabel;
    SettingsSlider mMusicSlider;
    SettingsSlider mVoiceSlider;
    SettingsSlider mEffectsSlider;
    SettingsCheckBox mCheckBox;
    AnimationLayer* mpBacking = nullptr;
    AnimationLayer* mpMusicKnob = nullptr;
};

} // namespace ZarvoLib
