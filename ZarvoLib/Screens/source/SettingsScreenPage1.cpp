/*
 * Places three volume rows and a check box over layers of an animation layout and decides which
 * slider may follow the finger. Construct looks up the layers and hands them to the sliders, so it
 * has to run before Update and the hit tests. Each frame Update offers the held finger to the
 * sliders in turn, and their idle flags settle which one has it. Volumes leave only through the
 * slider getters; nothing here writes them back to the music manager or the mixer.
 */
#include "SettingsScreenPage1.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Vector2 = CGt2dFrame::Vector2;
using Color = CGt2dFrame::Color;

// One row of the page: its label and slider.
struct SliderRow {
    StringId::EStringId meLabel;
    Vector2 mLabelPosition;
    Vector2 mOffset;
    const char16_t* mpKnobLayer;
    Color mColour;
};

const Vector2 K_TRACK_SIZE(314.0f, 58.0f);

// The order music, voice-over, effects is shared with the arrays in Construct and with GetSlider
// and GetLabel, so a row cannot be moved alone.
const SliderRow K_ROWS[3] = {
    {StringId::SETTINGS_MUSIC_VOLUME, Vector2(30.0f, 54.0f), Vector2(406.0f, 28.0f),
     SettingsScreenPage1::K_MUSIC_KNOB_LAYER, Color(239, 159, 33, 255)},
    {StringId::SETTINGS_VO_VOLUME, Vector2(30.0f, 142.0f), Vector2(406.0f, 117.0f),
     SettingsScreenPage1::K_VOICE_KNOB_LAYER, Color(234, 33, 39, 255)},
    {StringId::SETTINGS_EFFECTS_VOLUME, Vector2(30.0f, 228.0f), Vector2(406.0f, 204.0f),
     SettingsScreenPage1::K_EFFECTS_KNOB_LAYER, Color(83, 147, 206, 255)},
};

// The X holds only until the first UpdateSliderTextXOffset, which replaces it with KF_TEXT_X plus
// the offset; the Y stays.
const Vector2 K_CHECK_BOX_POSITION(40.0f, 310.0f);

// The part of the page, from the backing's corner, where a held finger means a slider and not the
// page scroll: the three tracks and the room left of them.
constexpr float K_SLIDER_AREA_LEFT = 250.0f;
// The tracks end at X 406 + 314 = 720 and Y 204 + 58 = 262, so the right and bottom limits leave
// room for the sliders' hold margins around them.
constexpr float K_SLIDER_AREA_RIGHT = 800.0f;
constexpr float K_SLIDER_AREA_BOTTOM = 300.0f;

AnimationLayer* Layer(AnimationSetInstance* layout, const char16_t* source)
{
    return layout ? layout->GetLayerBySourceName(source) : nullptr;
}

} // namespace

void SettingsScreenPage1::Construct(AnimationSetInstance* layout)
{
    CGt2dObjectText* labels[3] = {&mMusicLabel, &mVoiceLabel, &mEffectsLabel};
    SettingsSlider* sliders[3] = {&mMusicSlider, &mVoiceSlider, &mEffectsSlider};
    for (int i = 0; i < 3; ++i) {
        labels[i]->Construct(Fonts::m2dHelveticaStdCnBd, K_ROWS[i].meLabel, KF_LABEL_HEIGHT,
                             CGt2dObjectText::E_TEXT_EFFECT_NONE);
        labels[i]->setPosition(K_ROWS[i].mLabelPosition);
    }
    // Found before the slider loop, which passes it on as the origin of each track.
    mpBacking = Layer(layout, K_BACKING_LAYER);
    mpMusicKnob = Layer(layout, K_MUSIC_KNOB_LAYER);
    const float values[3] = {MusicManager::mfMusicVolume, AudioMixer::getVoVolume(),
                             AudioMixer::getEffectsVolume()};
    for (int i = 0; i < 3; ++i)
        sliders[i]->Construct(K_ROWS[i].mOffset, K_TRACK_SIZE, mpBacking,
                              Layer(layout, K_ROWS[i].mpKnobLayer), values[i], K_ROWS[i].mColour);
    mCheckBox.Construct(Profile::GetPlayerUsesSubtitles(), StringId::SUBTITLES);
    mCheckBox.setPosition(K_CHECK_BOX_POSITION);
    mCheckBox.setScaleFloat(KF_CHECK_BOX_SCALE);
    const Vector2 size = mpBacking ? mpBacking->getInnerSize() : Vector2(0.0f, 0.0f);
    setInnerSize(size);
    setOriginalSize(size);
}

void SettingsScreenPage1::Destruct()
{
    mMusicLabel.Destruct();
    mVoiceLabel.Destruct();
    mEffectsLabel.Destruct();
    mCheckBox.Destruct();
}

void SettingsScreenPage1::OnAddToTree()
{
    AddChild(&mMusicLabel, 0);
    AddChild(&mVoiceLabel, 0);
    AddChild(&mEffectsLabel, 0);
    AddChild(&mMusicSlider, 0);
    AddChild(&mVoiceSlider, 0);
    AddChild(&mEffectsSlider, 0);
    AddChild(&mCheckBox, 20);
}

void SettingsScreenPage1::OnRemoveFromTree()
{
    mMusicLabel.RemoveFromTree();
    mVoiceLabel.RemoveFromTree();
    mEffectsLabel.RemoveFromTree();
    mMusicSlider.RemoveFromTree();
    mVoiceSlider.RemoveFromTree();
    mEffectsSlider.RemoveFromTree();
    mCheckBox.RemoveFromTree();
}

// X is built from the fixed KF_TEXT_X, not from the current place, so repeated calls do not add
// up: an offset of -100 gives X -70 however often it is set. The sliders are left out because they
// take their place from the backing layer.
void SettingsScreenPage1::UpdateSliderTextXOffset(float offset)
{
    for (CGt2dFrame* frame : {static_cast<CGt2dFrame*>(&mMusicLabel), static_cast<CGt2dFrame*>(&mVoiceLabel),
                              static_cast<CGt2dFrame*>(&mEffectsLabel), static_cast<CGt2dFrame*>(&mCheckBox)})
        frame->setPosition(Vector2(KF_TEXT_X + offset, frame->getPosition().Y));
}

// Only the first touch point counts. The tick itself is not changed here; that is left to
// SelectCheckBoxOne.
bool SettingsScreenPage1::IsCheckBoxOneSelected()
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchPoints() < 1 || !mCheckBox.GetBox().getVisible() ||
        !mCheckBox.GetBox().IsPointInsideBounds(touch.GetTouchPoint(0)))
        return false;
    View::PlayMenuSelect();
    return true;
}

bool SettingsScreenPage1::IsUsingASlider() const
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (!touch.IsHolding())
        return false;
    const Vector2 corner = mpBacking ? mpBacking->getTopLeft() : Vector2(0.0f, 0.0f);
    float left = corner.X + K_SLIDER_AREA_LEFT, top = corner.Y;
    float right = corner.X + K_SLIDER_AREA_RIGHT, bottom = corner.Y + K_SLIDER_AREA_BOTTOM;
    // The hold point is in screen pixels, so both corners are scaled like the page before the
    // comparison.
    if (getApplyGlobalScale()) {
        HI::ApplyGlobalScaleToPoint(left, top);
        HI::ApplyGlobalScaleToPoint(right, bottom);
    }
    const Vector2 hold = touch.GetHoldPoint();
    return hold.X > left && hold.X < right && hold.Y > top && hold.Y < bottom;
}

void SettingsScreenPage1::Update(bool canSlide)
{
    const bool ownMusic = View::mbIsMusicPlaying;
    if (mpMusicKnob)
        mpMusicKnob->setVisible(!ownMusic);
    // A slider following the finger is not idle and shuts out the other two until the finger
    // lifts, even if it wanders onto another track. All three are updated even when disabled,
    // since a slider turns idle again and places its knob and bar inside its own Update.
    mMusicSlider.Update(canSlide && !ownMusic && mVoiceSlider.IsIdle() && mEffectsSlider.IsIdle());
    mVoiceSlider.Update(canSlide && mMusicSlider.IsIdle() && mEffectsSlider.IsIdle());
    mEffectsSlider.Update(canSlide && mMusicSlider.IsIdle() && mVoiceSlider.IsIdle());
}

const SettingsSlider& SettingsScreenPage1::GetSlider(int index) const
{
    // Any index other than 0 or 1 gives the effects slider.
    return index == 0 ? mMusicSlider : index == 1 ? mVoiceSlider : mEffectsSlider;
}

const CGt2dObjectText& SettingsScreenPage1::GetLabel(int index) const
{
    return index == 0 ? mMusicLabel : index == 1 ? mVoiceLabel : mEffectsLabel;
}

} // namespace ZarvoLib
