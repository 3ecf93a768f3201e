/*
 * Shows a button picture and a caption side by side and makes the pair pulse in size. Both
 * Construct overloads prepare the picture and text, lay them out with ArrangePrompt and start a
 * timeline; Update advances that timeline, loops it and scales the whole frame by its value. The
 * frame, the picture and the text each check for subtitles in their own Render, since each of them
 * is drawn separately.
 */
#include "ZarvoLibWidgets/ButtonPrompt.h"

#include <algorithm>

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

// The pad's A button, the picture of the text-only prompt (hidden, but it keeps its width).
constexpr const char16_t* K_A_BUTTON = u"A";

// Asked at every draw rather than stored as visibility, so the pulse runs on under subtitles and
// the prompt returns by itself when they end.
bool HiddenBySubtitles(bool hideWhileSubtitles)
{
    return hideWhileSubtitles && VoiceOverQueue::getShowingSubtitles();
}

} // namespace

void ButtonPrompt::ButtonPromptImage::Render()
{
    if (!HiddenBySubtitles(mbHideWhileSubtitles))
        CGt2dObjectImage::Render();
}

void ButtonPrompt::ButtonPromptText::Render()
{
    if (!HiddenBySubtitles(mbHideWhileSubtitles))
        CGt2dObjectText::Render();
}

void ButtonPrompt::Render()
{
    if (!HiddenBySubtitles(mbHideWhileSubtitles))
        CGt2dFrame::Render();
}

void ButtonPrompt::Initialise(const vystl::wstring& imageName, StringId::EStringId id,
                              ETextAlignment alignment, CGt2dFont* font, float textHeight,
                              CGt2dObjectText::ETextEffect effect)
{
    CGt2dFrame::Construct();
    meAlignment = alignment;
    mImage = ButtonPromptImage(UIImageDictionary::GetTexture(imageName));
    // The assignment above replaces the whole image object, so the flag, scale and handle have to
    // be set after it.
    mImage.mbHideWhileSubtitles = true;
    mImage.setScaleFloat(KF_IMAGE_SCALE);
    mImage.setHandle({0.5f, 0.5f});
    mText.Construct(font, id, textHeight, effect);
    mText.setHandle({0.0f, 0.5f});
    mText.setBoxWidth(KF_TEXT_BOX_WIDTH);
    mText.setWordWrap(true);
    // The layout reads both measured sizes, so it has to follow the image scale and the text
    // set-up.
    ArrangePrompt();
    mAnimator.CreateTimeline(miPulseTimeline);
    AddPulseKeys();
    mAnimator.Play(miPulseTimeline);
}

void ButtonPrompt::Construct(const vystl::wstring& imageName, StringId::EStringId id,
                             ETextAlignment alignment)
{
    Initialise(imageName, id, alignment, Fonts::m2dHelveticaStdMedCnItalic, KF_DEFAULT_TEXT_HEIGHT,
               CGt2dObjectText::E_TEXT_EFFECT_NONE);
}

void ButtonPrompt::Construct(StringId::EStringId id, ETextAlignment alignment, CGt2dFont* font,
                             float textHeight, CGt2dObjectText::ETextEffect effect)
{
    CGt2dFrame::Construct();
    mbHideWhileSubtitles = true;
    meAlignment = alignment;
    mImage = ButtonPromptImage(UIImageDictionary::GetTexture(K_A_BUTTON));
    mImage.mbHideWhileSubtitles = true;
    mImage.setScaleFloat(KF_IMAGE_SCALE);
    mImage.setHandle({0.5f, 0.5f});
    // Hidden only after being given a texture and scale, so ArrangePrompt still measures it.
    mImage.setVisible(false);
    mText.Construct(font, id, textHeight, effect);
    mText.setHandle({0.0f, 0.5f});
    mText.setBoxWidth(KF_TEXT_BOX_WIDTH);
    mText.setWordWrap(true);
    ArrangePrompt();
    // A prompt built a second time keeps its running pulse: keys are not added twice and the time
    // does not jump back.
    if (!mAnimator.Exists(miPulseTimeline)) {
        mAnimator.CreateTimeline(miPulseTimeline);
        AddPulseKeys();
        mAnimator.Play(miPulseTimeline);
    }
}

// The first and last keys are both 1, so the size does not jump when the pulse loops.
void ButtonPrompt::AddPulseKeys()
{
    mAnimator.AddKey(miPulseTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miPulseTimeline, KF_PULSE_PEAK_TIME, KF_PULSE_PEAK);
    mAnimator.AddKey(miPulseTimeline, KF_PULSE_END_TIME, 1.0f);
}

// The image is placed by its centre and the text by its left middle, as their handles say. With a
// 30 wide image, an 87.5 wide text and a gap of 5, text first puts the image centre at 87.5 + 5 +
// 15 = 107.5.
void ButtonPrompt::ArrangePrompt()
{
    const Vector2 image = mImage.getInnerSize();
    const Vector2 text = mText.getInnerSize();
    const float height = std::max(image.Y, text.Y);
    if (meAlignment == E_TEXT_FIRST) {
        mText.setPosition({0.0f, height / 2.0f});
        mImage.setPosition({text.X + KF_GAP + image.X / 2.0f, height / 2.0f});
    } else if (meAlignment == E_IMAGE_FIRST) {
        mImage.setPosition({image.X / 2.0f, height / 2.0f});
        mText.setPosition({image.X + KF_GAP, height / 2.0f});
    }
    const Vector2 size(image.X + text.X + KF_GAP, height);
    setInnerSize(size);
    setOriginalSize(size);
}

void ButtonPrompt::Update()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    if (!mAnimator.IsPlaying(miPulseTimeline)) {
        // Loop without losing the time that ran past the end.
        const float time = mAnimator.GetTime(miPulseTimeline);
        const float duration = mAnimator.GetDuration(miPulseTimeline);
        // Time and duration have to be read before this reset. A 0.5 s step over a 0.46 s pulse
        // restarts it at 0.04 s.
        mAnimator.Reset(miPulseTimeline);
        mAnimator.Play(miPulseTimeline);
        mAnimator.SetCurrentTime(miPulseTimeline, time - duration);
    }
    ScaleWithHandle(mAnimator.GetFloat(miPulseTimeline), Vector2(0.5f, 0.5f));
}

void ButtonPrompt::OnAddToTree()
{
    AddChild(&mImage, 0);
    AddChild(&mText, 0);
}

void ButtonPrompt::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
    mText.RemoveFromTree();
}

} // namespace ZarvoLib
