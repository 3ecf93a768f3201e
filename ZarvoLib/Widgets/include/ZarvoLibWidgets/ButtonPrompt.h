#pragma once
// A small pulsing hint: an icon and a short localised text side by side, telling the player what a
// button or touch does. The prompt and its two parts draw nothing while voice-over subtitles are
// on screen. The owner calls Update once a frame to keep the pulse going.

#include "VySTL/string.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class ButtonPrompt : public CGt2dFrame {
public:
    enum ETextAlignment : int {
        // The text, then the image.
        E_TEXT_FIRST = 0,
        // The image, then the text.
        E_IMAGE_FIRST = 1,
    };
    static constexpr float KF_IMAGE_SCALE = 0.6f;
    static constexpr float KF_TEXT_BOX_WIDTH = 250.0f;
    static constexpr float KF_GAP = 5.0f;
    static constexpr float KF_DEFAULT_TEXT_HEIGHT = 28.0f;
    // The pulse: (seconds, scale) keys.
    static constexpr float KF_PULSE_PEAK_TIME = 0.23f;
    static constexpr float KF_PULSE_END_TIME = 0.46f;
    static constexpr float KF_PULSE_PEAK = 1.05f;

    class ButtonPromptImage : public CGt2dObjectImage {
    public:
        ButtonPromptImage() = default;
        explicit ButtonPromptImage(CGtTexture* cell) : CGt2dObjectImage(cell) { }
        void Render() override;
        bool mbHideWhileSubtitles = true;
    };
    class ButtonPromptText : public CGt2dObjectText {
    public:
        void Render() override;
        bool mbHideWhileSubtitles = true;
    };

    ButtonPrompt() = default;
    ~ButtonPrompt() override = default;

    // The full builder: the image of the UI image name, the text of the string id, laid out by the
    // alignment; a new pulse timeline is made and played on every call.
    void Initialise(const vystl::wstring& imageName, StringId::EStringId id, ETextAlignment alignment,
                    CGt2dFont* font, float textHeight, CGt2dObjectText::ETextEffect effect);
    using CGt2dFrame::Construct;
    // Initialise in the italic condensed font at height 28 without effect.
    void Construct(const vystl::wstring& imageName, StringId::EStringId id, ETextAlignment alignment);
    // Text only: the pad's A-button image is made, hidden, and still takes its width. The pulse
    // timeline is made once and kept by later calls.
    void Construct(StringId::EStringId id, ETextAlignment alignment, CGt2dFont* font, float textHeight,
                   CGt2dObjectText::ETextEffect effect);
    // Places image and text by the alignment and sizes the prompt to them.
    void ArrangePrompt();
    // Advances the pulse by the game timestep, loops it keeping the overshoot, and scales the
    // prompt about its centre.
    void Update();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void Render() override;

    const ButtonPromptImage& getImage() const { return mImage; }
    const ButtonPromptText& getText() const { return mText; }
    float getPulseTime() const { return mAnimator.GetTime(miPulseTimeline); }
    float getPulseValue() { return mAnimator.GetFloat(miPulseTimeline); }

private:
    void AddPulseKeys();

    ButtonPromptImage mImage;
    ButtonPromptText mText;
    bool mbHideWhileSubtitles = true;
    Animator mAnimator;
    int miPulseTimeline = -1;
    ETextAlignment meAlignment = E_TEXT_FIRST;
};

} // namespace ZarvoLib
