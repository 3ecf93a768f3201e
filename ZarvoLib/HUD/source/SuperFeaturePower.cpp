/*
 * Shows how much super-feature power the player kept and turns it into score. The message works
 * out the fill time, starts its own timelines for the banner and the bar's scale, and hands the
 * bar its start, length and percentage; after that each UpdateAnimation updates the bar too. The
 * bar runs a separate animator whose named keys launch the slots, start the fill sound and finally
 * announce, store and score the result. Both sets of timelines are started by ShowMessage, so
 * times changed in one have to be matched in the other.
 */
#include <algorithm>

#include "XnaGraphics/Rectangle.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "HUDMessageSuperFeaturePower.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "SuperFeaturePowerBar.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/StarAwardEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using Microsoft::Xna::Framework::Graphics::Rectangle;

namespace {

constexpr Vector2 K_POWER_CENTRE_HANDLE{0.5f, 0.5f};
// The star overlaps the full bar's right end by this much.
constexpr float KF_STAR_OVERLAP = 20.0f;
// The star stays half transparent for a result below 100; StopFilling makes it opaque at 100.
constexpr float KF_STAR_ALPHA = 0.5f;
constexpr float KF_PERCENTAGE_HEIGHT = 60.0f;
constexpr float KF_TITLE_HEIGHT = 42.0f;
constexpr Vector2 K_TITLE_POSITION{165.0f, -5.0f};
constexpr Vector2 K_ICON_POSITION{90.0f, 90.0f};
// Where the unused escape slots fly: the first slot's target, the step between targets, and the
// delay between slots.
constexpr Vector2 K_FIRST_SLOT_TARGET{108.0f, 212.0f};
// The k-th slot flown, counted from 0, aims at x = 108 + 160 * k, so the third goes to 428.
constexpr float KF_SLOT_TARGET_STEP = 160.0f;
constexpr float KF_SLOT_DELAY = 0.5f;
// The bar starts filling this long after the slots start flying.
constexpr float KF_FILL_LEAD = 0.5f;
// The voice-over queue's ordinary priority.
constexpr int KI_VOICE_OVER_PRIORITY = 8;

// These names tie the keys added in SetFillTimes to the tests in UpdateBarFilling and Update,
// which react to a key by its name and not by its time.
constexpr const char* K_START_FILLING = "start_filling";
constexpr const char* K_START_FILLING_BAR = "start_filling_bar";
constexpr const char* K_FILLED = "filled";

// The announcement of a percentage: its sound, the lighting variant (0 leaves the lighting as it
// is) and the voice-over line.
struct Announcement {
    // Compared exactly, with no rounding to the nearest row: 50 gets the fallback row, whose -1
    // also keeps it from passing the test for 100 in StopFilling.
    int miPercentage;
    AudioDictionary::EAudio meSound;
    int miLightingVersion;
    AudioDictionary::EAudio meVoiceOver;
};

constexpr Announcement KA_ANNOUNCEMENTS[] = {
    {0, AudioDictionary::E_MONEY_NONE, 0, AudioDictionary::E_VO_EXCLAMATION_OH_NO},
    {20, AudioDictionary::E_POWER_BAR_TEXT_PULSE_1, 1, AudioDictionary::E_VO_EXCLAMATION_OH_MAN},
    {40, AudioDictionary::E_POWER_BAR_TEXT_PULSE_2, 2, AudioDictionary::E_VO_EXCLAMATION_WOAH},
    {60, AudioDictionary::E_POWER_BAR_TEXT_PULSE_3, 3, AudioDictionary::E_VO_EXCLAMATION_GNARLEY},
    {80, AudioDictionary::E_POWER_BAR_TEXT_PULSE_4, 4, AudioDictionary::E_VO_EXCLAMATION_SWEET},
    {100, AudioDictionary::E_POWER_BAR_TEXT_PULSE_5, 5, AudioDictionary::E_VO_EXCLAMATION_MAX_CARNAGE},
};
// Any percentage not in the table: the 20 % sound, the lighting unchanged, the 0 % line.
constexpr Announcement K_OTHER_ANNOUNCEMENT{-1, AudioDictionary::E_POWER_BAR_TEXT_PULSE_1, 0,
                                            AudioDictionary::E_VO_EXCLAMATION_OH_NO};

// Always gives a row, and the rows are constants that live as long as the program, so the
// reference can be kept.
const Announcement& AnnouncementOf(int percentage)
{
    for (const Announcement& row : KA_ANNOUNCEMENTS)
        if (row.miPercentage == percentage)
            return row;
    return K_OTHER_ANNOUNCEMENT;
}

// The title of the power bar by super-feature type.
constexpr StringId::EStringId KA_TITLES[] = {
    StringId::POWER_BAR_UFO_TITLE,        StringId::POWER_BAR_TORNADO_TITLE,
    StringId::POWER_BAR_PLANE_TITLE,      StringId::POWER_BAR_SUPER_METEOR_TITLE,
    StringId::POWER_BAR_TIDAL_WAVE_TITLE, StringId::POWER_BAR_MONSTER_TITLE,
};

} // namespace

SuperFeaturePowerBar::SuperFeaturePowerBar()
{
    mAnimator.CreateTimeline(miPulseTimeline);
    mAnimator.CreateTimeline(miFillTimeline);
    // The number's scale goes 0, 1.2, 1, 1.2, 1 within 1.1 s: it pops up from nothing, beats once
    // more and ends at its normal size.
    mAnimator.AddKey(miPulseTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miPulseTimeline, 0.5f, 1.2f);
    mAnimator.AddKey(miPulseTimeline, 0.7f, 1.0f);
    mAnimator.AddKey(miPulseTimeline, 0.9f, 1.2f);
    mAnimator.AddKey(miPulseTimeline, 1.1f, 1.0f);

    mEmptyBar =
        CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SUPER_FEATURE_BAR_EMPTY));
    mFullBar = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SUPER_FEATURE_BAR_FULL));
    mStar = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SUPER_FEATURE_BAR_STAR));
    // The layout is measured from the pictures, so their textures have to be set before this
    // point.
    const Vector2 full = mFullBar.getInnerSize();
    const float width = full.X + mStar.getInnerSize().X - KF_STAR_OVERLAP;
    mStar.setPosition(Vector2(width, full.Y * 0.5f));
    mStar.setHandle(K_POWER_CENTRE_HANDLE);
    mStar.setVisible(false);
    mStar.setAlpha(KF_STAR_ALPHA);

    mPercentageText.Construct(Fonts::m2dTorvaneFont, StringId::FORMAT_PERCENTAGE, KF_PERCENTAGE_HEIGHT,
                              CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
    mPercentageText.SetStringParam(0, u"0");
    mPercentageText.setColour(Color(166, 15, 15));
    mPercentageText.setOutlineColour(Color::getWhite());
    mPercentageText.setOutlineOffset(Vector2(2.0f, 2.0f));
    mPercentageText.setDropShadowColour(Color(Color::getBlack(), 0.8f));
    mPercentageText.setDropShadowOffset(Vector2(3.0f, 6.0f));
    mPercentageText.setHandle(K_POWER_CENTRE_HANDLE);
    // Star and number share one point and a centred handle, so the number stays in the middle of
    // the star whether it has one digit or three.
    mPercentageText.setPosition(mStar.getPosition());

    mTitleText.Construct(Fonts::m2dHUDMessageFont, StringId::EMPTY_STRING, KF_TITLE_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mTitleText.setColour(Color(250, 198, 6));
    mTitleText.setOutlineColour(Color(35, 31, 32));
    mTitleText.setOutlineOffset(Vector2(2.0f, 2.0f));
    mTitleText.setPosition(K_TITLE_POSITION);

    mIcon.setPosition(K_ICON_POSITION);
    mIcon.setHandle(K_POWER_CENTRE_HANDLE);

    // The frame takes the measured width and the bar's height as its own size, which the centred
    // handle set by the message relates to.
    setInnerSize(Vector2(width, full.Y));
    setOriginalSize(Vector2(width, full.Y));
}

SuperFeaturePowerBar::~SuperFeaturePowerBar()
{
    DestroySounds();
}

// Called when the message unloads and again from the destructor, and either sound may not have
// been created by then because both are made only in the course of a fill.
void SuperFeaturePowerBar::DestroySounds()
{
    AudioMixer::DestroyInstance(mpFillSound);
    AudioMixer::DestroyInstance(mpResultSound);
}

// Old keys go first, so that each showing has just its own three. With start 4.5 and fill 3, the
// slots fly at 4.5, the bar starts at 5.0 and is full at 7.5. The fill has to be longer than
// KF_FILL_LEAD to keep the keys in order; the message passes at least 1.
void SuperFeaturePowerBar::SetFillTimes(float start, float fill, int percentage)
{
    mAnimator.ClearKeyframesSafe(miFillTimeline);
    mAnimator.AddKey(miFillTimeline, start, 0.0f, K_START_FILLING);
    mAnimator.AddKey(miFillTimeline, start + KF_FILL_LEAD, 0.0f, K_START_FILLING_BAR);
    mAnimator.AddKey(miFillTimeline, start + fill, 1.0f, K_FILLED);
    mAnimator.Play(miFillTimeline);
    miTargetPercentage = percentage;
    // The timeline runs from 0 to 1 whatever the result; this fraction scales it, so 60 % takes
    // the bar to 0.6 of its width.
    mfTargetFraction = static_cast<float>(percentage) / 100.0f;
}

void SuperFeaturePowerBar::UpdateBarFilling()
{
    if (mAnimator.HasJustReachedKey(miFillTimeline, K_START_FILLING)) {
        const vystl::vector<ArcadeEscapedSegment*>& segments = HUDOverlay::mArcadeEscapes.getSegments();
        int k = 0;
        // Segments before the escaped count are used up, so the loop starts after them. With 3
        // escaped out of 5, segment 3 flies at once to x = 108 and segment 4 half a second later
        // to x = 268. The lower bound of 0 keeps a negative count from turning into a huge index
        // in the cast.
        for (size_t i = static_cast<size_t>(std::max(0, WorldScreenObjects::getNumEscaped()));
             i < segments.size(); ++i) {
            const float fk = static_cast<float>(k);
            segments[i]->StartSuperFeatureAnimation(
                KF_SLOT_DELAY * fk, K_FIRST_SLOT_TARGET + Vector2(KF_SLOT_TARGET_STEP * fk, 0.0f));
            ++k;
        }
    }
    if (mAnimator.HasJustReachedKey(miFillTimeline, K_START_FILLING_BAR)) {
        AudioMixer::CreateInstance(mpFillSound, AudioDictionary::E_POWER_BAR_FILL);
        mpFillSound->Play();
    }
    // Until the first key is reached the fraction keeps its former value.
    if (mAnimator.HasReachedKey(miFillTimeline, K_START_FILLING))
        mfCurrentFraction = mfTargetFraction * mAnimator.GetFloat(miFillTimeline);
    mPercentageText.setText(LanguageManager::FormatPercentage(static_cast<int>(mfCurrentFraction * 100.0f)));
    if (mAnimator.IsPlaying(miPulseTimeline))
        mPercentageText.setScaleFloat(mAnimator.GetFloat(miPulseTimeline));
}

// The animator has to advance first, because the tests for a key just reached refer to this step.
// The end of the fill is handled before the bar is cropped, so the last step is drawn in the same
// call.
void SuperFeaturePowerBar::Update()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    UpdateBarFilling();
    if (mAnimator.HasJustReachedKey(miFillTimeline, K_FILLED)) {
        StopFilling();
        if (mpFillSound != nullptr)
            mpFillSound->Stop();
        // From here the kept power is a fraction for the super feature and a whole percentage for
        // the star awards.
        SuperFeatureManager::SetSuperFeaturePower(mfTargetFraction);
        StarAwardEvents::Get().OnSuperFeaturePowerSet(miTargetPercentage);
        const EBonusScoreType bonus = SuperFeatureManager::GetCurrentBonusType();
        // The score is proportional to the power: 60 % gives 0.6 * 10,000,000 = 6,000,000 points.
        // The same figure goes to the results and to the score shown on the overlay.
        const int points = static_cast<int>(mfTargetFraction * static_cast<float>(KI_FULL_POWER_SCORE));
        Results::AddSuperFeatureScore(bonus, points);
        HUDOverlay::PulseCollidingScore(bonus, points);
    }
    // The full bar is cropped and not scaled, so its picture isn't squeezed: at a fraction of 0.5,
    // a texture 400 wide shows its left 200 pixels.
    const Vector2 texture = mFullBar.getTextureSize();
    mFullBar.setSourceRect(
        Rectangle(0, 0, static_cast<int>(mfCurrentFraction * texture.X), static_cast<int>(texture.Y)));
}

// Works from the whole target percentage and not from the running fraction, so that the exact
// table match in AnnouncementOf can succeed.
void SuperFeaturePowerBar::StopFilling()
{
    mAnimator.Play(miPulseTimeline);
    const Announcement& announcement = AnnouncementOf(miTargetPercentage);
    AudioMixer::CreateInstance(mpResultSound, announcement.meSound);
    mpResultSound->Play();
    mStar.setVisible(true);
    mIcon.setAlpha(1.0f);
    // Keeps the highest percentage: after 80, a result of 40 leaves 80 in place.
    Results::miBestSuperFeaturePercentage =
        std::max(Results::miBestSuperFeaturePercentage, miTargetPercentage);
    mPercentageText.setText(LanguageManager::FormatPercentage(miTargetPercentage));
    // Version 0 means no change, so a result of 0 % or one outside the table keeps the lighting
    // chosen before.
    if (announcement.miLightingVersion > 0)
        LightingMixer::miSuperFeatureLightingVersion = announcement.miLightingVersion;
    if (announcement.miPercentage == 100)
        mStar.setAlpha(1.0f);
    VoiceOverQueue::AddToQueue(
        new VoiceOverRequest(AudioDictionary::Range(announcement.meVoiceOver), KI_VOICE_OVER_PRIORITY));
}

void SuperFeaturePowerBar::OnAddToTree()
{
    // All parts share layer 0, so their order in this list is the only order given to them: the
    // empty bar comes before the full bar that covers it.
    CGt2dFrame* const parts[] = {&mEmptyBar, &mFullBar, &mStar, &mPercentageText, &mTitleText, &mIcon};
    for (CGt2dFrame* part : parts)
        AddChild(part, 0);
}

void SuperFeaturePowerBar::OnRemoveFromTree()
{
    CGt2dFrame* const parts[] = {&mEmptyBar, &mFullBar, &mStar, &mPercentageText, &mTitleText, &mIcon};
    for (CGt2dFrame* part : parts)
        part->RemoveFromTree();
}

// The message.

namespace {

constexpr int KI_BAR_LAYER = 3;
// The banner's own time before the bar, and the time the message adds to the fill.
constexpr float KF_BANNER_OUT_TIME = 3.5f;
constexpr float KF_POWER_BAR_IN_TIME = 4.0f;
// The bar grows to full size between 4.0 and 4.5 s, and the fill's start time is the moment it
// gets there.
constexpr float KF_FILL_START = 4.5f;
// Made up of the 4.5 s before the fill and 1.5 s after it, in which the result can be read and the
// bar shrinks away.
constexpr float KF_TIME_BESIDE_FILL = 6.0f;
constexpr const char* K_POWER_SCALE_OUT = "scale_out";
constexpr const char* K_POWER_PLAY_SOUND = "play_sound";

} // namespace

HUDMessageSuperFeaturePower::HUDMessageSuperFeaturePower(CGt2dFrame* parent) : HUDMessage(parent) { }

HUDMessageSuperFeaturePower::~HUDMessageSuperFeaturePower()
{
    AudioMixer::DestroyInstance(mpDropSound);
}

void HUDMessageSuperFeaturePower::LoadContent()
{
    HUDMessage::LoadContent();
    AudioMixer::CreateInstance(mpDropSound, AudioDictionary::E_MONEY_REMOVE);
}

// Releases the bar's sounds as well, since the bar is a member and lives on after the content is
// unloaded.
void HUDMessageSuperFeaturePower::UnloadContent()
{
    HUDMessage::UnloadContent();
    mPowerBar.DestroySounds();
    AudioMixer::DestroyInstance(mpDropSound);
}

// The fill lasts half a second per unit of raw power plus one. A raw power of 4 gives a fill of 3
// s and a duration of 9 s: the bar is full at 7.5, holds its size until 8.5 and is gone at 8.8.
void HUDMessageSuperFeaturePower::ShowMessage(HUDMessageData* request)
{
    const float fill = static_cast<float>(SuperFeatureManager::getRawPowerNumber()) * 0.5f + 1.0f;
    const float duration = fill + KF_TIME_BESIDE_FILL;
    // Set before the base class starts the message, so that it already finds the length of this
    // showing.
    mfDuration = duration;
    HUDMessage::ShowMessage(request);

    mAnimator.CreateTimeline(miBannerOutTimeline);
    mAnimator.CreateTimeline(miBarScaleTimeline);
    // The banner shrinks from 3.5 to 4.0 s, and the bar's first key stands at the same 4.0, so the
    // one is gone as the other appears.
    mAnimator.AddKey(miBannerOutTimeline, KF_BANNER_OUT_TIME, 1.0f, K_POWER_SCALE_OUT);
    mAnimator.AddKey(miBannerOutTimeline, KF_POWER_BAR_IN_TIME, 0.0f);
    mAnimator.AddKey(miBarScaleTimeline, KF_POWER_BAR_IN_TIME, 0.0f, K_POWER_PLAY_SOUND);
    mAnimator.AddKey(miBarScaleTimeline, KF_FILL_START, 1.0f);
    // Whatever the fill's length, this key lies one second after the bar is full, which leaves
    // time to read the percentage.
    mAnimator.AddKey(miBarScaleTimeline, duration - 0.5f, 1.0f);
    mAnimator.AddKey(miBarScaleTimeline, duration - 0.2f, 0.0f);
    mAnimator.Play(miBannerOutTimeline);
    mAnimator.Play(miBarScaleTimeline);

    mPowerBar.setHandle(K_POWER_CENTRE_HANDLE);
    mPowerBar.setPosition(Vector2(static_cast<float>(HostScreen::getConsoleWidth() / 2),
                                  static_cast<float>(HostScreen::getConsoleHeight() / 2)));
    mPowerBar.SetFillTimes(KF_FILL_START, fill, SuperFeatureManager::getPowerPercentage());

    CGt2dObjectImage& icon = mPowerBar.getIcon();
    icon.setImageTexture(ImageDictionary::GetTexture(request->meImage));
    const ImageDictionary::ImageData* iconData = ImageDictionary::GetImageData(request->meImage);
    // An image with no entry in the dictionary is drawn at its texture's own size.
    icon.setInnerSize(icon.getTextureSize() * (iconData != nullptr ? iconData->mfScale : 1.0f));

    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage != nullptr) {
        // Without a stage, or with a type outside the title table, the title keeps the string it
        // had.
        const int type = SuperFeatureManager::GetSuperFeatureType(stage->GetStageSuperFeature());
        if (type >= 0 && type < static_cast<int>(sizeof(KA_TITLES) / sizeof(KA_TITLES[0])))
            mPowerBar.getTitleText().setStringID(KA_TITLES[type]);
    }
}

// The base class alone decides when the message is finished; the bar's progress has no say in it.
bool HUDMessageSuperFeaturePower::UpdateAnimation(float elapsedSeconds)
{
    const bool finished = HUDMessage::UpdateAnimation(elapsedSeconds);
    mPowerBar.Update();
    mPowerBar.setScaleFloat(mAnimator.GetFloat(miBarScaleTimeline));
    // The drop sound goes with the bar's entrance, but only if the escapes have reached their
    // maximum, so that no slot is left to fly into the bar.
    if (mAnimator.HasJustReachedKey(miBarScaleTimeline, K_POWER_PLAY_SOUND) &&
        WorldScreenObjects::mTrafficManager.getNumEscaped() >= WorldScreenObjects::KI_MAX_ESCAPED_VEHICLES &&
        mpDropSound != nullptr)
        mpDropSound->Play();
    // Before the 3.5 s key the content's scale isn't touched here, which leaves the banner's
    // entrance to the base class.
    if (mAnimator.HasReachedKey(miBannerOutTimeline, K_POWER_SCALE_OUT))
        ScaleContent(mAnimator.GetFloat(miBannerOutTimeline));
    return finished;
}

void HUDMessageSuperFeaturePower::OnAddToTree()
{
    AddChild(&mPowerBar, KI_BAR_LAYER);
    HUDMessage::OnAddToTree();
}

void HUDMessageSuperFeaturePower::OnRemoveFromTree()
{
    mPowerBar.RemoveFromTree();
    HUDMessage::OnRemoveFromTree();
}

} // namespace ZarvoLib
