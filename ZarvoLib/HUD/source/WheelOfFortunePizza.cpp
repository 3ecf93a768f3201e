/*
 * Builds and updates the wheel's disc and its slices, each showing a feature's icon on a coloured
 * backing. AddSegments makes the slices, FillSegments gives them their features and places them
 * around the rim, and Play clears the last result and queues the title voice-over. UpdateAnimation
 * then turns the highlighted and chosen indices, which the wheel writes, into slice states, and
 * each slice scales its images by its state. The disc owns its slices and deletes them in
 * AddSegments and Destruct.
 */
#include "ZarvoLibHUD/WheelOfFortunePizza.h"

#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;

namespace {

const Vector2 K_PIZZA_CENTRE_HANDLE(0.5f, 0.5f);
// The icon leans with its slice's middle, 15 degrees clockwise of the slice frame's upright.
constexpr float KF_ICON_ROTATION = -15.0f;
constexpr float KF_ICON_SCALE = 0.6f;
constexpr int KI_TITLE_PRIORITY = 3;
constexpr int KI_SECOND_PRIORITY = 2;

ImageDictionary::EImage BackImage(const FeatureDefinition* definition)
{
    if (definition != nullptr && definition->meType == FeatureDefinition::E_GOLD)
        return ImageDictionary::E_IMAGE_ICON_BACK_GOLD;
    if (definition != nullptr && definition->meType == FeatureDefinition::E_BAD)
        return ImageDictionary::E_IMAGE_ICON_BACK_RED;
    // A slice without a feature gets the same backing as one whose type is neither gold nor bad.
    return ImageDictionary::E_IMAGE_ICON_BACK_GREEN;
}

} // namespace

// Accepts null, which hides the icon but still shows a backing, so that the disc has no gap.
void WheelOfFortuneSegment::SetFeature(FeatureDefinition* definition)
{
    mpFeature = definition;
    mSegmentIconImage = definition != nullptr
                            ? CGt2dObjectImage(ImageDictionary::GetTexture(definition->meImage))
                            : CGt2dObjectImage();
    mSegmentIconImage.setVisible(definition != nullptr);
    mBackImage = CGt2dObjectImage(ImageDictionary::GetTexture(BackImage(definition)));
    // The slice's size is that of its backing texture, so it is measured after the new backing is
    // set and before the images are placed by it.
    MeasureSizes();
    // Kept as a member because UpdateAnimation multiplies it afresh each time. A feature scale of
    // 1.5 gives 0.9 here.
    mfIconScale = definition != nullptr ? definition->mfWheelIconScale * KF_ICON_SCALE : 1.0f;
    const Vector2 place = getInnerSize() * 0.5f + mImageOffset;
    mSegmentIconImage.setPosition(place);
    mSegmentIconImage.setScaleFloat(mfIconScale);
    mSegmentIconImage.setHandle(K_PIZZA_CENTRE_HANDLE);
    mSegmentIconImage.setRotation(KF_ICON_ROTATION);
    mBackImage.setPosition(place);
    mBackImage.setScaleFloat(1.0f);
    mBackImage.setHandle(K_PIZZA_CENTRE_HANDLE);
}

void WheelOfFortuneSegment::MeasureSizes()
{
    MeasureChildren();
    const Vector2 size = mBackImage.getTextureSize();
    setOriginalSize(size);
    setInnerSize(size);
}

void WheelOfFortuneSegment::OnAddToTree()
{
    AddChild(&mBackImage, 0);
    AddChild(&mSegmentIconImage, 0);
    MeasureSizes();
    Arrange();
}

void WheelOfFortuneSegment::OnRemoveFromTree()
{
    mBackImage.RemoveFromTree();
    mSegmentIconImage.RemoveFromTree();
}

bool WheelOfFortuneSegment::UpdateAnimation(float /*elapsedSeconds*/)
{
    // Computed from the base scale rather than from the current one, so the enlargement does not
    // build up over frames.
    const float enlarge = miState == E_HIGHLIGHTED || miState == E_CHOSEN ? KF_ENLARGED_SCALE : 1.0f;
    mBackImage.setScaleFloat(enlarge);
    mSegmentIconImage.setScaleFloat(mfIconScale * enlarge);
    return false;
}

WheelOfFortunePizza::~WheelOfFortunePizza()
{
    Destruct();
}

void WheelOfFortunePizza::LoadContent()
{
    AudioMixer::CreateInstance(mpAppearSound, AudioDictionary::E_PIZZA_APPEAR);
    mDiscImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_WHEEL_FORTUNE_PIZZA));
    mDiscImage.setPosition(getInnerSize() * 0.5f);
    mDiscImage.setHandle(K_PIZZA_CENTRE_HANDLE);
}

void WheelOfFortunePizza::AddSegments()
{
    // Repeated calls are allowed: old slices leave the tree before they are deleted, so the tree
    // keeps no pointer to freed memory.
    for (WheelOfFortuneSegment* segment : maSegments) {
        segment->RemoveFromTree();
        delete segment;
    }
    maSegments.clear();
    for (int i = 0; i < KI_NUM_SEGMENTS; ++i)
        maSegments.push_back(new WheelOfFortuneSegment);
    // A feature a slice: filling the slices in play makes no heap call for the list.
    maFeatures.reserve(KI_NUM_SEGMENTS);
}

// Keeps maFeatures parallel to the slices, with a null entry where there is no feature. It fills
// only slices that exist, so AddSegments must have run.
void WheelOfFortunePizza::FillSegments(const vystl::vector<vystl::wstring>& names)
{
    maFeatures.clear();
    for (size_t i = 0; i < maSegments.size(); ++i) {
        // A list shorter than the disc leaves the remaining slices without a feature.
        FeatureDefinition* definition =
            i < names.size() ? FeatureManager::GetFeatureDefinition(names[i]) : nullptr;
        maFeatures.push_back(definition);
        maSegments[i]->SetFeature(definition);
    }
    for (size_t i = 0; i < maSegments.size(); ++i) {
        // Slice i stands 30 degrees further clockwise from the top. Slice 3 is at 90 degrees,
        // where the sine is 1 and the cosine 0, so it lies directly to the right of the centre,
        // turned by -90.
        const float radians = MathHelper::ToRadians(30.0f * static_cast<float>(i));
        WheelOfFortuneSegment& segment = *maSegments[i];
        segment.setPosition(getInnerSize() * 0.5f +
                            Vector2(KF_RADIUS * std::sin(radians), -KF_RADIUS * std::cos(radians)));
        segment.setRotation(-30.0f * static_cast<float>(i));
        segment.setHandle(K_PIZZA_CENTRE_HANDLE);
    }
}

void WheelOfFortunePizza::Play()
{
    if (mpAppearSound != nullptr)
        mpAppearSound->Play();
    // The old choice must be forgotten, since UpdateAnimation would otherwise never update that
    // slice's state again.
    miChosenSegment = -1;
    for (WheelOfFortuneSegment* segment : maSegments)
        segment->miState = WheelOfFortuneSegment::E_NORMAL;
    // Starts the countdown to a second voice-over, which UpdateAnimation queues.
    mfVoiceOverDelay = KF_VOICE_OVER_DELAY;
    VoiceOverQueue::AddToQueue(new VoiceOverRequest(
        AudioDictionary::Range(AudioDictionary::E_VO_TITLE_PIZZA_OF_FORTUNE), KI_TITLE_PRIORITY));
}

// Runs from the wheel's UnloadContent and again from the destructor; the second pass finds an
// empty slice list.
void WheelOfFortunePizza::Destruct()
{
    miHighlightedSegment = miChosenSegment = -1;
    // The disc leaves the tree while its slices still exist, because OnRemoveFromTree goes through
    // them.
    if (IsInTree())
        RemoveFromTree();
    for (WheelOfFortuneSegment* segment : maSegments) {
        segment->RemoveFromTree();
        delete segment;
    }
    maSegments.clear();
    mfVoiceOverDelay = -1.0f;
    DestroySounds();
}

void WheelOfFortunePizza::DestroySounds()
{
    AudioMixer::DestroyInstance(mpAppearSound);
}

void WheelOfFortunePizza::MeasureSizes()
{
    setOriginalSize(Vector2(KF_SIZE, KF_SIZE));
    setInnerSize(Vector2(KF_SIZE, KF_SIZE));
}

void WheelOfFortunePizza::OnAddToTree()
{
    AddChild(&mDiscImage, 0);
    for (WheelOfFortuneSegment* segment : maSegments)
        AddChild(segment, 0);
    MeasureSizes();
    Arrange();
}

void WheelOfFortunePizza::OnRemoveFromTree()
{
    mDiscImage.RemoveFromTree();
    for (WheelOfFortuneSegment* segment : maSegments)
        segment->RemoveFromTree();
}

bool WheelOfFortunePizza::UpdateAnimation(float elapsedSeconds)
{
    // Queued once, on the update where the delay drops below zero; from then on the negative value
    // keeps this block from running. The countdown uses the game timestep and not the argument.
    if (mfVoiceOverDelay >= 0.0f) {
        mfVoiceOverDelay -= FrameClock::GetGameTimestep();
        if (mfVoiceOverDelay < 0.0f)
            VoiceOverQueue::AddToQueue(
                new VoiceOverRequest(AudioDictionary::Range(AudioDictionary::E_VO_PIZZA_OF_FORTUNE1,
                                                            AudioDictionary::E_VO_PIZZA_OF_FORTUNE5),
                                     KI_SECOND_PRIORITY));
    }
    // The chosen slice is skipped so that it stays marked even if the highlight moves.
    for (int i = 0; i < static_cast<int>(maSegments.size()); ++i)
        if (i != miChosenSegment)
            maSegments[static_cast<size_t>(i)]->miState = i == miHighlightedSegment
                                                              ? WheelOfFortuneSegment::E_HIGHLIGHTED
                                                              : WheelOfFortuneSegment::E_NORMAL;
    return CGt2dFrame::UpdateAnimation(elapsedSeconds);
}

} // namespace ZarvoLib
