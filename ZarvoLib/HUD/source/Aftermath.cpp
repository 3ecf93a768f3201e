/*
 * Starts the aftermath once the classic meter's bar is filled with no vehicle still to come, then
 * counts down from 4 to 0 while nothing burns and the player is not busy. TriggerAftermath
 * announces the phase and pauses the simulation; Update resumes it after KF_TRIGGER_PAUSE, and
 * UpdateShouldCountdown starts or cancels the count that the two animation methods display. The
 * flags are set in the order mbTriggered, mbInAftermath, mbOver, and Reset clears them.
 * LoadContent must build the frames before OnAddToTree lists them, and UnloadContent unlists them
 * before freeing them.
 */
#include "ZarvoLibHUD/Aftermath.h"

#include <algorithm>

#include "MeterSounds.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/Songs.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibTypes/PropManager.h"
#include "ZarvoLibTypes/WorldScreenProps.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/CrashedSegment.h"
#include "ZarvoLibHUD/CrashedSegments.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/StarAwardEvents.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;
using EAudio = AudioDictionary::EAudio;

// Sounds are kept as plain row numbers where a range or an offset is worked out, and turned into
// the enum only here.
constexpr EAudio AftermathSound(int row)
{
    return static_cast<EAudio>(row);
}

// "Audio/Countdown/countout_clock", the tick of each second.
constexpr EAudio K_TICK_SOUND = AudioDictionary::E_COUNTDOWN_TICK;
// "Zudav Over sfx_01": the countdown has run out.
constexpr EAudio K_END_SOUND = AudioDictionary::E_ZUDAV_OVER_AFTERMATH;
// The line 3.15 s after the trigger: the first, or one of three once more than 5 stars are won.
constexpr int KI_SECOND_VO_FIRST = AudioDictionary::E_VO_AFTERMATH2;
constexpr int KI_SECOND_VO_LAST = AudioDictionary::E_VO_AFTERMATH4;
constexpr int KI_SECOND_VO_STARS = 5;
constexpr float KF_SECOND_VO_TIME = 3.15f;
// The random line 2 s into a countdown.
constexpr int KI_COUNTDOWN_VO_FIRST = AudioDictionary::E_VO_COUNTDOWN_AFTERMATH1;
constexpr int KI_COUNTDOWN_VO_LAST = AudioDictionary::E_VO_COUNTDOWN_AFTERMATH3;
constexpr float KF_COUNTDOWN_VO_TIME = 2.0f;
// The title lines for multipliers 5, 4, 3 and any other.
constexpr int KI_TITLE_VO_FIVE = AudioDictionary::E_VO_TITLE_AFTERMATH_FIVE_X;
// "Audio/Alerts/medal_hiscore", the aftermath message's sound.
constexpr EAudio K_MESSAGE_SOUND = AudioDictionary::E_MEDAL_HI;
constexpr int KI_MESSAGE_PRIORITY = 3;

// The wreck of the player's vehicle counts as busy while it still moves faster than this (m/s).
constexpr float KF_WRECK_AT_REST_SPEED = 0.5f;

// Layout (1280 x 720 layout pixels).
const Vector2 K_CLOCK_POSITION(135.0f, 95.0f);
const Vector2 K_AFTERMATH_CENTRE_HANDLE(0.5f, 0.5f);
// The needle turns about a point 61.8% of the way down its picture, not its middle; setPosition
// puts that point on the clock's centre.
const Vector2 K_NEEDLE_HANDLE(0.5f, 0.618421f);
const Vector2 K_DIGIT_POSITION(134.0f, 97.0f);
const Vector2 K_CLOCK_FIRE_POSITION(135.0f, 125.0f);
constexpr float KF_CLOCK_FIRE_SCALE = 0.8f;
constexpr float KF_LETTERS_X = 205.0f;
constexpr float KF_LETTERS_Y = 55.0f;
constexpr float KF_LETTER_HEIGHT = 70.0f;
constexpr float KF_MULTIPLIER_X = 105.0f;
constexpr float KF_MULTIPLIER_Y = 60.0f;
constexpr float KF_MULTIPLIER_HEIGHT = 60.0f;
constexpr float KF_DIGIT_HEIGHT = 50.0f;
const Vector2 K_OUTLINE_OFFSET(2.0f, 2.0f);
const Vector2 K_DIGIT_OUTLINE_OFFSET(1.0f, 1.0f);
constexpr int KI_SEGMENT_LAYER = 3;
constexpr int KI_BASE_LAYER = 0;
constexpr int KI_AFTERMATH_TEXT_LAYER = 5;
constexpr int KI_AFTERMATH_FIRE_LAYER = 1;
constexpr int KI_NEEDLE_LAYER = 3;
// The letters' pulse: one cycle per second, each letter 0.15 s behind the one before.
constexpr float KF_AFTERMATH_PULSE_RATE = 1.0f;
constexpr float KF_PULSE_LAG = -0.15f;

// Tied to the rest of the count: the timeline's first key (4.0), the 4 s in the needle's formula
// and the digits 3 to 0 set in UpdateCountdownAnimation all assume this start.
constexpr int KI_COUNTDOWN_START = 4;

// An index past the end gives an empty string, so a text shorter than the row of frames blanks the
// frames left over.
vystl::wstring Character(const vystl::wstring& text, int i)
{
    return static_cast<size_t>(i) < text.size() ? vystl::wstring(1, text[static_cast<size_t>(i)])
                                                : vystl::wstring();
}

float AftermathStringWidth(const CGt2dFont* font, const vystl::wstring& text, float height)
{
    // A missing font measures 0, so every advance becomes 0 and the characters of a word land on
    // the same x.
    return font != nullptr ? font->GetStringWidth(text, height) : 0.0f;
}

// How far character i moves the next one along: the pair's width minus the next character's
// (so kerning counts), or the last character's own width.
float Advance(const CGt2dFont* font, const vystl::wstring& text, int i, float height)
{
    // If a pair measures 78 and its second character alone 40, the next character starts 38
    // further on, whatever the first one measures by itself.
    if (static_cast<size_t>(i) + 1 < text.size())
        return AftermathStringWidth(font, text.substr(static_cast<size_t>(i), 2), height) -
               AftermathStringWidth(font, Character(text, i + 1), height);
    return AftermathStringWidth(font, Character(text, i), height);
}

// "x<multiplier>" in the language's format.
vystl::wstring MultiplierString(int multiplier)
{
    return System::StringUtils::Format(LanguageManager::FindString(StringId::FORMAT_X),
                                       LanguageManager::FormatNumber(multiplier), 0);
}

// A fire made afresh at the position and scale, inactive, its frames loaded.
void FreshFire(HUDFire& fire, Vector2 position, float scale)
{
    // Both frames are taken out of the tree before the assignment below overwrites them.
    fire.mFireImage.RemoveFromTree();
    fire.RemoveFromTree();
    fire = HUDFire();
    // Position and scale are set after the assignment, which would wipe them, and before
    // LoadContent.
    fire.mFirePosition = position;
    fire.mfFireScale = scale;
    fire.LoadContent();
}

// A fire that stops: it stays active, shows, and fades out unless it already does.
void FadeFireOut(HUDFire& fire)
{
    fire.mFireImage.setVisible(true);
    // The test keeps a running fade-out going; setting 0 in each update would hold it at its
    // start.
    if (fire.mfFadeOut < 0.0f)
        fire.mfFadeOut = 0.0f;
}

// A fire that starts: fading in from 0, or from where a running fade-out has got to.
void StartFadeIn(HUDFire& fire)
{
    // The two clocks mirror each other: a fade-out that has reached 0.3 starts the fade-in at 0.7,
    // so the fire does not jump in strength. A fade-in already running is left alone.
    if (fire.mfFadeIn < 0.0f)
        fire.mfFadeIn = fire.mfFadeOut < 0.0f ? 0.0f : 1.0f - fire.mfFadeOut;
}

// Holds the countdown back while the player can still cause something: a moving wreck, a fresh
// crash, a fall, a triggered smashbreaker, its afterflick, or a pending return by driving in
// again. The last two count even without a vehicle.
bool PlayerIsBusy()
{
    Player& player = WorldScreenObjects::mPlayer;
    if (player.getHasAVehicle()) {
        BasePlayerVehicle* vehicle = player.getCurrentPlayerVehicle();
        // A wreck that has come to rest no longer counts as crashing, or the countdown could
        // never start after the player's own last crash.
        const bool moving = vehicle->getVelocity().Length() > KF_WRECK_AT_REST_SPEED;
        if ((vehicle->getIsCrashing() && moving) || vehicle->getJustCrashed() || vehicle->getIsFallingOut())
            return true;
        if (player.getIsSmashbreakerAfterflickActive())
            return true;
        const Smashbreaker* smashbreaker = vehicle->getSmashbreaker();
        if (smashbreaker != nullptr && smashbreaker->getSmashbreakerTriggered())
            return true;
    } else if (player.getIsSmashbreakerAfterflickActive()) {
        return true;
    }
    return PlayEvents::Get().getDriveInAgainPending();
}

// Whether a segment of the classic meter's bar, its end segment excepted, still waits for a vehicle.
bool MeterHasVehiclesToCome(const ClassicMeter& meter)
{
    const vystl::vector<CrashedSegment*>& segments = meter.mCrashedSegments.maSegments;
    // Written as i + 1 < size rather than i < size - 1, because the size is unsigned and an empty
    // bar would wrap round. With no segment, or only the end one, nothing is to come.
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i]->IsEmpty())
            return true;
    }
    return false;
}

} // namespace

Aftermath::~Aftermath()
{
    DestroySounds();
}

// Shared by the destructor alone; UnloadContent makes the same three calls itself, so a new sound
// member has to be added in both places.
void Aftermath::DestroySounds()
{
    AudioMixer::DestroyInstance(mpEndSound);
    AudioMixer::DestroyInstance(mpTickSound);
    mCountdownRandomAudio.DestroyInstance();
}

void Aftermath::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mCountdownLetterColour = Color(59, 72, 76);
    mLetterPulseColourA = Color(100, 10, 10);
    mLetterPulseColourB = Color(240, 24, 24);
    mCountdownOutlineColour = Color(0.8f, 0.8f, 0.8f, 1.0f);
    // Both ends of the outline pulse are white, so the outlines stay white until one of these
    // colours is changed.
    mOutlinePulseColourA = Color(1.0f, 1.0f, 1.0f, 1.0f);
    mOutlinePulseColourB = Color(1.0f, 1.0f, 1.0f, 1.0f);
    mCountdownRandomAudio =
        RandomAudio(AftermathSound(KI_COUNTDOWN_VO_FIRST), AftermathSound(KI_COUNTDOWN_VO_LAST));
    miNumLetters = miNumMultiplierCharacters = miCurrentSegment = miNumEscaped = 0;
    miMultiplier = KI_START_MULTIPLIER;
    mfAftermathTime = mfSegmentDuration = mfCountdownTime = 0.0f;
    mbCountingDown = mbInAftermath = mbOver = mbTriggered = false;
    mbTitleVoiceOverQueued = mbVoiceOverQueued = mbRandomAudioPlayed = false;
    // -1 stands for a timeline not yet made; LoadContent has CreateOrClearTimeline fill in the
    // ids.
    miCountdownTimeline = miSegmentTimeline = -1;
}

void Aftermath::LoadContent()
{
    // Rebuilt frames must not stay listed in the tree.
    if (IsInTree())
        RemoveFromTree();
    CGt2dFont* letterFont = Fonts::m2dTorvaneFont;
    const vystl::wstring word = LanguageManager::FindString(StringId::AFTERMATH);
    // The translated word decides how many letters there are. Every loop over the letters and
    // their fires relies on this count matching the two arrays allocated next.
    miNumLetters = static_cast<int>(word.size());
    mpLetterFires = std::make_unique<HUDFire[]>(static_cast<size_t>(miNumLetters));
    mpLetterTexts = std::make_unique<CGt2dObjectText[]>(static_cast<size_t>(miNumLetters));

    FreshFire(mClockFire, K_CLOCK_FIRE_POSITION, 1.0f);
    // FreshFire loaded the fire at scale 1, so the smaller scale is given afterwards to both the
    // fire and its image.
    mClockFire.mfFireScale = KF_CLOCK_FIRE_SCALE;
    mClockFire.mFireImage.setScaleFloat(KF_CLOCK_FIRE_SCALE);

    maClockSegments.clear();
    mClockBase = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_AFTERMATHBASE));
    mClockBase.setPosition(K_CLOCK_POSITION);
    mClockBase.setHandle(K_AFTERMATH_CENTRE_HANDLE);

    float x = 0.0f;
    for (int i = 0; i < miNumLetters; ++i) {
        CGt2dObjectText& letter = mpLetterTexts[i];
        letter.Construct(letterFont, Character(word, i), true, KF_LETTER_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
        letter.setOutlineOffset(K_OUTLINE_OFFSET);
        letter.setPosition(Vector2(KF_LETTERS_X + x, KF_LETTERS_Y));
        // The fire stands one letter height below the letter's position: 55 + 70 = 125, level with
        // the clock's fire.
        FreshFire(mpLetterFires[i],
                  Vector2(letter.getPosition().X, letter.getPosition().Y + KF_LETTER_HEIGHT), 1.0f);
        x += Advance(letterFont, word, i, KF_LETTER_HEIGHT);
    }

    const vystl::wstring multiplier = MultiplierString(KI_START_MULTIPLIER);
    // The number of characters and their positions are fixed here from the starting multiplier.
    // Update later changes only the texts, so a longer string would lose its tail.
    miNumMultiplierCharacters = static_cast<int>(multiplier.size());
    mpMultiplierTexts = std::make_unique<CGt2dObjectText[]>(static_cast<size_t>(miNumMultiplierCharacters));
    x = 0.0f;
    for (int i = 0; i < miNumMultiplierCharacters; ++i) {
        CGt2dObjectText& character = mpMultiplierTexts[i];
        character.Construct(letterFont, Character(multiplier, i), true, KF_MULTIPLIER_HEIGHT,
                            CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
        character.setOutlineOffset(K_OUTLINE_OFFSET);
        character.setPosition(Vector2(KF_MULTIPLIER_X + x, KF_MULTIPLIER_Y));
        x += Advance(letterFont, multiplier, i, KF_MULTIPLIER_HEIGHT);
    }

    // OnAddToTree hands the tree the addresses of these elements, so the vector must not grow
    // while they are listed.
    maClockSegments.reserve(KI_NUM_SEGMENTS);
    for (int i = 0; i < KI_NUM_SEGMENTS; ++i) {
        // Adding i works only while the timer images follow one another in the enum, starting at
        // E_IMAGE_AFTERMATHTIMER01.
        maClockSegments.push_back(CGt2dObjectImage(ImageDictionary::GetTexture(
            static_cast<ImageDictionary::EImage>(ImageDictionary::E_IMAGE_AFTERMATHTIMER01 + i))));
        maClockSegments.back().setPosition(K_CLOCK_POSITION);
        maClockSegments.back().setHandle(K_AFTERMATH_CENTRE_HANDLE);
    }

    mNeedle = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_AFTERMATH_NEEDLE));
    mNeedle.setHandle(K_NEEDLE_HANDLE);
    mNeedle.setPosition(K_CLOCK_POSITION);
    mNeedle.setVisible(false);
    mNeedle.setScaleFloat(1.0f);

    mCountdownDigitText.Construct(Fonts::m2dDigitalFont, LanguageManager::FormatNumber(KI_COUNTDOWN_START),
                                  true, KF_DIGIT_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mCountdownDigitText.setHandle(K_AFTERMATH_CENTRE_HANDLE);
    mCountdownDigitText.setPosition(K_DIGIT_POSITION);
    mCountdownDigitText.setOutlineColour(Color::getRed());
    mCountdownDigitText.setOutlineOffset(K_DIGIT_OUTLINE_OFFSET);
    mCountdownDigitText.setColour(Color::getOrange());
    mCountdownDigitText.setVisible(false);

    // Three clock segments go by in each second of the count.
    mfSegmentDuration = 1.0f / 3.0f;
    mClockAnimator.CreateOrClearTimeline(miCountdownTimeline);
    mClockAnimator.AddKey(miCountdownTimeline, 0.0f, 4.0f, "four");
    mClockAnimator.AddKey(miCountdownTimeline, 1.0f, 3.0f, "three");
    mClockAnimator.AddKey(miCountdownTimeline, 2.0f, 2.0f, "two");
    mClockAnimator.AddKey(miCountdownTimeline, 3.0f, 1.0f, "one");
    mClockAnimator.AddKey(miCountdownTimeline, 4.0f, 0.0f, "over");
    // The timeline runs on for 4 s after "over", so IsFinished turns true only at 8 s. The end of
    // the count is told by the "over" key and mbOver, not by IsFinished.
    mClockAnimator.AddKey(miCountdownTimeline, 8.0f, 0.0f);
    mClockAnimator.CreateOrClearTimeline(miSegmentTimeline);
    // A segment starts to fade at 1/6 s and is gone at 1/3 s, when the next one takes over.
    mClockAnimator.AddKey(miSegmentTimeline, mfSegmentDuration * 0.5f, 1.0f);
    mClockAnimator.AddKey(miSegmentTimeline, mfSegmentDuration, 0.0f);

    setPosition(Vector2(0.0f, 0.0f));
}

void Aftermath::UnloadContent()
{
    // Must come first: the tree holds pointers into the arrays freed below, and OnRemoveFromTree
    // needs the counts that are set to 0 afterwards.
    RemoveFromTree();
    AudioMixer::DestroyInstance(mpEndSound);
    AudioMixer::DestroyInstance(mpTickSound);
    mCountdownRandomAudio.DestroyInstance();
    // The fire set is a static of HUDFire, so this drops it for every fire and not just for those
    // held here.
    HUDFire::maFireSet.Destruct();
    mClockAnimator.ClearAllTimelines();
    mpLetterTexts.reset();
    mpLetterFires.reset();
    mpMultiplierTexts.reset();
    miNumLetters = miNumMultiplierCharacters = 0;
    mCountdownDigitText.Destruct();
}

void Aftermath::OnAddToTree()
{
    for (CGt2dObjectImage& segment : maClockSegments)
        AddChild(&segment, KI_SEGMENT_LAYER);
    AddChild(&mClockBase, KI_BASE_LAYER);
    AddChild(&mCountdownDigitText, KI_AFTERMATH_TEXT_LAYER);
    AddChild(&mClockFire, KI_AFTERMATH_FIRE_LAYER);
    AddChild(&mNeedle, KI_NEEDLE_LAYER);
    for (int i = 0; i < miNumLetters; ++i) {
        AddChild(&mpLetterTexts[i], KI_AFTERMATH_TEXT_LAYER);
        AddChild(&mpLetterFires[i], KI_AFTERMATH_FIRE_LAYER);
    }
    for (int i = 0; i < miNumMultiplierCharacters; ++i)
        AddChild(&mpMultiplierTexts[i], KI_AFTERMATH_TEXT_LAYER);
    MeasureSizes();
    Arrange();
}

void Aftermath::OnRemoveFromTree()
{
    for (CGt2dObjectImage& segment : maClockSegments)
        segment.RemoveFromTree();
    mCountdownDigitText.RemoveFromTree();
    mClockBase.RemoveFromTree();
    mClockFire.RemoveFromTree();
    mNeedle.RemoveFromTree();
    for (int i = 0; i < miNumLetters; ++i) {
        mpLetterTexts[i].RemoveFromTree();
        mpLetterFires[i].RemoveFromTree();
    }
    for (int i = 0; i < miNumMultiplierCharacters; ++i)
        mpMultiplierTexts[i].RemoveFromTree();
}

// The box is left, top, right, bottom, from the clock's top left corner to the bottom right corner
// of the last letter. The bottom edge therefore comes from the letter, not from the clock.
Vector4 Aftermath::getCollisionBox() const
{
    const Vector2 topLeft = mClockBase.getTopLeft();
    // Before loading and after unloading there is no last letter to index, so the clock's base
    // alone makes the box.
    if (miNumLetters == 0) {
        const Vector2 size = mClockBase.getBoundingBoxSize();
        return Vector4(topLeft.X, topLeft.Y, topLeft.X + size.X, topLeft.Y + size.Y);
    }
    const CGt2dObjectText& last = mpLetterTexts[miNumLetters - 1];
    return Vector4(topLeft.X, topLeft.Y, last.getTopLeft().X + last.getBoundingBoxSize().X,
                   last.getTopLeft().Y + last.getBoundingBoxSize().Y);
}

// Puts the component back to before the trigger, so that a filled meter can start the aftermath
// again. mfCountdownTime needs no reset here, since UpdateShouldCountdown clears it whenever a
// count starts.
void Aftermath::Reset()
{
    mbIsPaused = false;
    ResetClock();
    mbCountingDown = mbInAftermath = mbOver = mbTriggered = false;
    mbTitleVoiceOverQueued = mbVoiceOverQueued = mbRandomAudioPlayed = false;
    mCountdownDigitText.setText(LanguageManager::FormatNumber(KI_COUNTDOWN_START));
    mCountdownDigitText.setVisible(false);
    mNeedle.setVisible(false);
    mClockAnimator.Reset(miCountdownTimeline);
    mClockAnimator.Reset(miSegmentTimeline);
    mClockFire.mbActive = false;
    miCurrentSegment = 0;
    miNumEscaped = 0;
    miMultiplier = KI_START_MULTIPLIER;
    mfAftermathTime = 0.0f;
}

// Rewinds the display to a full clock reading 4, for a new run and for a count that was cancelled.
// It leaves the flags alone; the callers set those.
void Aftermath::ResetClock()
{
    // White at full opacity brings back the segments that the count had faded out.
    for (CGt2dObjectImage& segment : maClockSegments)
        segment.setColour(Color::getWhite());
    mClockAnimator.Reset(miCountdownTimeline);
    mClockAnimator.Reset(miSegmentTimeline);
    mNeedle.setRotation(0.0f);
    mCountdownDigitText.setText(LanguageManager::FormatNumber(KI_COUNTDOWN_START));
    miCurrentSegment = 0;
}

// Called once per run, as Update tests mbTriggered first. Listeners and Results receive the
// multiplier as it stands now.
void Aftermath::TriggerAftermath()
{
    WorldEvents::Tell(&IWorldEventsListener::OnAftermath, miMultiplier);
    StarAwardEvents::Get().OnAftermath(miMultiplier);
    HUDOverlay::RequestHUDMessage(new HUDMessageData(
        HUDMessageData::E_AFTERMATH, KI_MESSAGE_PRIORITY, ImageDictionary::E_IMAGE_TOURISTTRAP_HOLE,
        ImageDictionary::E_IMAGE_HUDMESSAGE_AFTERMATH_BACKING, 1.0f, StringId::HUDMESSAGE_AFTERMATH_TOPLINE,
        StringId::HUDMESSAGE_AFTERMATH_MAINLINE, StringId::HUDMESSAGE_AFTERMATH_BOTTOMLINE,
        Vector2(0.0f, 0.0f), K_MESSAGE_SOUND));
    // The message set stays up for the length of the trigger pause; Update then asks for the
    // current mode's set again.
    HUDRequests::Get().ShowHUDSet(u"hud_message");
    Results::miAftermathMultiplier = miMultiplier;
    mbTriggered = true;
    // Update must resume with this same E_SIM_SPEED_AFTERMATH reason once KF_TRIGGER_PAUSE has
    // passed.
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_AFTERMATH);
    MusicManager::mDynamicMusicPlayer.Play(&Songs::maAftermath[0], &Songs::maAftermath[1]);
}

void Aftermath::Update()
{
    HUDComponent::Update();
    // Finished sounds are cleared away ahead of the pause test, so this goes on while the
    // component is paused.
    AudioMixer::UpdatePlayOnceThenDestroy(mpTickSound);
    AudioMixer::UpdatePlayOnceThenDestroy(mpEndSound);
    if (!getIsPaused()) {
        ClassicMeter& meter = HUDOverlay::mClassicMeter;
        if (meter.mbBarFilled && !MeterHasVehiclesToCome(meter)) {
            // Repeated in every unpaused update while the meter is complete, so a drumroll started
            // later is silenced as well.
            meter.miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
            MeterSounds::Silence(meter.mpDrumrollLoop, meter.mpDrumrollIntro, meter.mpDropSound);
            if (!mbTriggered)
                TriggerAftermath();
        }
        if (mbTriggered) {
            mfAftermathTime += FrameClock::GetGameTimestep();
            Results::mfAftermathTimer = mfAftermathTime;
            // mbInAftermath makes this a single step: the simulation resumes, the normal HUD set
            // returns and the component is shown. Until then UpdateCountdownAnimation does
            // nothing.
            if (mfAftermathTime > KF_TRIGGER_PAUSE && !mbInAftermath) {
                mbInAftermath = true;
                SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_AFTERMATH);
                HUDRequests::Get().ShowHUDSet(HUDOverlay::K_CURRENT_MODE);
                Show();
            }
            if (!mbVoiceOverQueued && mfAftermathTime > KF_SECOND_VO_TIME) {
                // The stars are the profile player's; a play without one (the menus skipped) has none.
                const IPlayerProgressQuery& progress = PlayerProgressQuery::Get();
                const int stars = progress.CurrentPlayerIsAProfilePlayer() ? progress.GetTotalStarsWon() : 0;
                const int last = stars > KI_SECOND_VO_STARS ? KI_SECOND_VO_LAST : KI_SECOND_VO_FIRST;
                VoiceOverQueue::AddToQueue(new VoiceOverRequest(
                    AudioDictionary::Range(AftermathSound(KI_SECOND_VO_FIRST), AftermathSound(last))));
                mbVoiceOverQueued = true;
            }
            // This line is queued in the update that triggers the aftermath, when the clock has
            // barely left 0, while the other one waits for 3.15 s.
            if (!mbTitleVoiceOverQueued) {
                VoiceOverQueue::AddToQueue(new VoiceOverRequest(GetTitleVoiceOverRange()));
                mbTitleVoiceOverQueued = true;
            }
            const vystl::wstring multiplier = MultiplierString(miMultiplier);
            for (int i = 0; i < miNumMultiplierCharacters; ++i)
                mpMultiplierTexts[i].setText(Character(multiplier, i));
            mClockFire.Update();
            UpdateCountdownAnimation();
            UpdateLettersEffect();
            // Runs after the two animation methods, so a count that starts or is cancelled here
            // shows from the next update on.
            UpdateShouldCountdown();
        }
    }
    // Only the classic mode controls this music, and it does so even while paused. The music stops
    // when no aftermath has been triggered and again once the count is over; in between, the
    // secondary music plays for as long as the count runs.
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_CLASSIC) {
        Audio::DynamicMusicPlayer& music = MusicManager::mDynamicMusicPlayer;
        if (((!mbInAftermath && !mbTriggered) || mbOver) && music.getIsPlaying())
            music.Stop();
        music.SetPlaySecondaryMusic(mbCountingDown);
    }
    mCountdownRandomAudio.Update();
}

void Aftermath::UpdateShouldCountdown()
{
    const bool burning = WorldScreenObjects::mTrafficManager.AnyVehiclesOnFire() ||
                         WorldScreenObjects::mParkedVehicleManager.AnyVehiclesOnFire() ||
                         WorldScreenProps::mPropManager.AreAnyPropsOnFire();
    // All conditions must hold in every update, not just at the start: a fire that breaks out at 2
    // s cancels the count, and the next one begins at 4 again.
    const bool should = mfAftermathTime > KF_COUNTDOWN_GRACE_PERIOD && !PlayerIsBusy() && !burning;
    if (!mbCountingDown && should) {
        mfCountdownTime = 0.0f;
        mbCountingDown = true;
    } else if (mbCountingDown && !should) {
        mbCountingDown = false;
        ResetClock();
    }
}

void Aftermath::UpdateCountdownAnimation()
{
    if (!mbInAftermath)
        return;
    if (mbCountingDown) {
        mfCountdownTime += FrameClock::GetGameTimestep();
        // mbRandomAudioPlayed is cleared by Construct and Reset but not by a cancelled count, so
        // the line is heard at most once per run however often the count restarts.
        if (mfCountdownTime > KF_COUNTDOWN_VO_TIME && !mbRandomAudioPlayed) {
            mCountdownRandomAudio.Play();
            mbRandomAudioPlayed = true;
        }
        // Starts both timelines at the beginning of a count. A timeline that has finished is not
        // played again until ResetClock rewinds it.
        if (!mClockAnimator.IsFinished(miCountdownTimeline) &&
            !mClockAnimator.IsPlaying(miCountdownTimeline)) {
            mClockAnimator.Play(miCountdownTimeline);
            mClockAnimator.Play(miSegmentTimeline);
        }
        // The current segment is coloured before the index moves on, so a finished segment is left
        // at the timeline's end value and stays faded.
        if (miCurrentSegment < static_cast<int>(maClockSegments.size()))
            maClockSegments[static_cast<size_t>(miCurrentSegment)].setColour(
                Color(Color::getWhite(), mClockAnimator.GetFloat(miSegmentTimeline)));
        if (mClockAnimator.IsFinished(miSegmentTimeline) && miCurrentSegment < KI_NUM_SEGMENTS - 1) {
            ++miCurrentSegment;
            // The time overshot is passed to the next segment: finishing at 0.35 s of 0.333 s
            // starts the next at about 0.017 s. Dropping it would make the segments fall a little
            // further behind the digits with each step.
            const float past =
                mClockAnimator.GetTime(miSegmentTimeline) - mClockAnimator.GetDuration(miSegmentTimeline);
            mClockAnimator.Reset(miSegmentTimeline);
            mClockAnimator.Play(miSegmentTimeline);
            // Has to follow Reset, which would rewind the carried time to 0.
            mClockAnimator.SetCurrentTime(miSegmentTimeline, past);
        }
        if (!mbOver) {
            // The needle runs backwards from a full turn: 360 degrees at 0 s, 270 at 1 s, 90 at 3
            // s and 0 from 4 s on. It is set before the "over" test below, so the update that ends
            // the count still brings it to 0.
            const float turn = (4.0f - mClockAnimator.GetTime(miCountdownTimeline)) * 0.25f;
            mNeedle.setRotation(turn < 0.0f ? 0.0f : (turn > 1.0f ? 360.0f : turn * 360.0f));
        }
        // The key at time 0 is reached from the start and never crossed: the digit shows "4" from
        // the clock's reset and the first tick is the one at 1 s.
        static constexpr const char* K_SECOND_KEYS[] = {"three", "two", "one"};
        for (int i = 0; i < 3; ++i) {
            if (mClockAnimator.HasJustReachedKey(miCountdownTimeline, K_SECOND_KEYS[i])) {
                AudioMixer::CreateInstance(mpTickSound, K_TICK_SOUND);
                mpTickSound->Play();
                // "three" (i = 0) shows 3, "two" shows 2 and "one" shows 1; the 0 belongs to
                // "over", which has its own sound.
                mCountdownDigitText.setText(LanguageManager::FormatNumber(3 - i));
            }
        }
        if (mClockAnimator.HasJustReachedKey(miCountdownTimeline, "over")) {
            mbOver = true;
            mCountdownDigitText.setText(LanguageManager::FormatNumber(0));
            AudioMixer::CreateInstance(mpEndSound, K_END_SOUND);
            mpEndSound->Play();
        }
        mCountdownDigitText.setVisible(true);
        mNeedle.setVisible(true);
        // The clock's fire gives way to the needle and digit, and comes back in the other branch
        // if the count is cancelled.
        if (mClockFire.mbActive)
            FadeFireOut(mClockFire);
    } else {
        mNeedle.setVisible(false);
        mCountdownDigitText.setVisible(false);
        mClockFire.mbActive = true;
        mClockFire.mFireImage.setVisible(true);
        StartFadeIn(mClockFire);
    }
    // The animator advances last, so a key crossed in this step is acted on by the next call.
    // Until the count is over it runs on the plain timestep, afterwards on the game timestep.
    mClockAnimator.Update(mbOver ? FrameClock::GetGameTimestep() : FrameClock::GetTimestep());
}

void Aftermath::UpdateLettersEffect()
{
    for (int i = 0; i < miNumLetters; ++i) {
        CGt2dObjectText& letter = mpLetterTexts[i];
        HUDFire& fire = mpLetterFires[i];
        if (mbCountingDown) {
            letter.setColour(mCountdownLetterColour);
            letter.setOutlineColour(mCountdownOutlineColour);
            if (fire.mbActive)
                FadeFireOut(fire);
        } else {
            // The third letter (i = 2) gets phase -0.3, so the pulse travels along the word from
            // its first letter.
            const float phase = static_cast<float>(i) * KF_PULSE_LAG;
            letter.setColour(
                Pulse::PulseColour(KF_AFTERMATH_PULSE_RATE, mLetterPulseColourA, mLetterPulseColourB, phase));
            letter.setOutlineColour(Pulse::PulseColour(KF_AFTERMATH_PULSE_RATE, mOutlinePulseColourA,
                                                       mOutlinePulseColourB, phase));
            if (!fire.mbActive) {
                fire.mbActive = true;
                fire.mFireImage.setVisible(true);
                StartFadeIn(fire);
            }
        }
        // Called in both states, since a fire fading out during the count needs its updates as
        // much as a burning one.
        fire.Update();
    }
    for (int i = 0; i < miNumMultiplierCharacters; ++i) {
        CGt2dObjectText& character = mpMultiplierTexts[i];
        // The multiplier sits on the clock where the countdown digit appears, so the two are shown
        // in turn.
        if (mbCountingDown) {
            character.setVisible(false);
            continue;
        }
        character.setVisible(true);
        character.setColour(mLetterPulseColourA);
        character.setOutlineColour(Pulse::PulseColour(KF_AFTERMATH_PULSE_RATE, mOutlinePulseColourA,
                                                      mOutlinePulseColourB,
                                                      static_cast<float>(i) * KF_PULSE_LAG));
    }
}

// Lowers the multiplier as escapes add up: the 1st and 2nd give 4, the 3rd to 5th give 3, and from
// the 6th on it stays at 2. Before the first escape it keeps KI_START_MULTIPLIER.
void Aftermath::VechicleEscaped()
{
    ++miNumEscaped;
    if (miNumEscaped >= 6)
        miMultiplier = 2;
    else if (miNumEscaped >= 3)
        miMultiplier = 3;
    else
        miMultiplier = 4;
}

AudioDictionary::Range Aftermath::GetTitleVoiceOverRange() const
{
    // The four title lines must follow one another in the dictionary, in the order 5, 4, 3, other.
    // A multiplier of 3 picks the row two after KI_TITLE_VO_FIVE, and 2 picks the row three after
    // it.
    const int offset = miMultiplier == 5 ? 0 : (miMultiplier == 4 ? 1 : (miMultiplier == 3 ? 2 : 3));
    return AudioDictionary::Range(AftermathSound(KI_TITLE_VO_FIVE + offset));
}

} // namespace ZarvoLib
