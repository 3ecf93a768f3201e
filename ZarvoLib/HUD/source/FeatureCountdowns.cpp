/*
 * Runs a queue of countdowns that lose time together, while the front one alone is visible and
 * starts voices. AddCountdown appends, Update ticks the queue and deletes what has run below zero,
 * and CountdownFinished lets callers poll by type. The queue owns its countdowns through raw
 * pointers and frees them through DeleteCountdown, which takes a countdown off the tree first.
 */
#include "ZarvoLibHUD/FeatureCountdowns.h"

#include "XnaFramework/Vector3.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

namespace {

constexpr float KF_COUNTDOWNS_TEXT_HEIGHT = 30.0f;

// The voice of each of the last ten seconds, 10 first.
constexpr AudioDictionary::EAudio K_VOICES[DetonatorCountdown::KI_NUM_VOICES] = {
    AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_10, AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_9,
    AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_8,  AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_7,
    AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_6,  AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_5,
    AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_4,  AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_3,
    AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_2,  AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_1,
};

// The slot of the voice of n seconds (1 to 10).
constexpr int VoiceSlot(int n)
{
    // With ten voices, 10 maps to slot 0 and 1 to slot 9. Any other n falls outside the array, so
    // callers check the range first.
    return DetonatorCountdown::KI_NUM_VOICES - n;
}

} // namespace

DetonatorCountdown::DetonatorCountdown(float time, bool spoken, ECountdownType type)
    : meType(type), mfTime(time), mbSpoken(spoken)
{
    mText.Construct(Fonts::m2dFuturaBoldFont, LanguageManager::FormatNumber(0), true,
                    KF_COUNTDOWNS_TEXT_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mText.setHandle(Vector2(0.5f, 0.5f));
}

DetonatorCountdown::~DetonatorCountdown()
{
    DestroyVoices();
}

// A queued countdown passes here twice, from DeleteCountdown and again from its destructor, so a
// second run over the same slots has to stay harmless.
void DetonatorCountdown::DestroyVoices()
{
    for (MixerInstance*& voice : mapVoices)
        AudioMixer::DestroyInstance(voice);
}

const MixerInstance* DetonatorCountdown::getVoice(int n) const
{
    return n >= 1 && n <= KI_NUM_VOICES ? mapVoices[VoiceSlot(n)] : nullptr;
}

void DetonatorCountdown::OnAddToTree()
{
    AddChild(&mText, 0);
}

void DetonatorCountdown::OnRemoveFromTree()
{
    mText.RemoveFromTree();
}

void DetonatorCountdown::Update(bool front)
{
    setVisible(front);
    // Voices are serviced ahead of the early return and for hidden countdowns too, so one that has
    // started goes on being updated.
    for (MixerInstance*& voice : mapVoices)
        AudioMixer::UpdatePlayOnceThenDestroy(voice);
    if (mfTime < 0.0f) {
        mText.setVisible(false);
        return;
    }
    const float old = mfTime;
    mfTime -= FrameClock::GetTimestep();
    // One more than the whole seconds left: a step from 10.0 to 9.98 goes from 11 to 10 and speaks
    // ten. Just past zero, -0.01 gives 0, which the range test below turns away.
    const int shown = static_cast<int>(mfTime + 1.0f);
    mText.setText(System::StringUtils::wToString(static_cast<int>(mfTime) + 1));

    Player& player = WorldScreenObjects::mPlayer;
    if (player.getHasAVehicle()) {
        Object* vehicle = player.getCurrentPlayerVehicle();
        const Vector2 size = vehicle->getDimensions2D();
        // Half the width right and half the height down: a 4 by 2 vehicle gives an offset of 2,
        // -1. With no vehicle the text keeps its last place.
        const Vector3 corner = vehicle->getPosition() + Vector3(size.X / 2.0f, -size.Y / 2.0f, 0.0f);
        mText.setPosition(WorldScreenCamera::WorldToScreenPosition(corner, true));
    }

    if (mbSpoken && front && shown != static_cast<int>(old + 1.0f) && shown >= 1 && shown <= KI_NUM_VOICES) {
        MixerInstance*& voice = mapVoices[VoiceSlot(shown)];
        AudioMixer::CreateLocalisedInstance(voice, K_VOICES[VoiceSlot(shown)]);
        voice->Play();
    }
}

FeatureCountdowns::~FeatureCountdowns()
{
    for (DetonatorCountdown* countdown : maDetonatorCountdowns)
        DeleteCountdown(countdown);
}

void FeatureCountdowns::OnAddToTree()
{
    for (DetonatorCountdown* countdown : maDetonatorCountdowns)
        AddChild(countdown, 0);
    HUDComponent::OnAddToTree();
}

void FeatureCountdowns::OnRemoveFromTree()
{
    for (DetonatorCountdown* countdown : maDetonatorCountdowns)
        countdown->RemoveFromTree();
}

void FeatureCountdowns::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    setPosition(Vector2(0.0f, 0.0f));
}

void FeatureCountdowns::DeleteCountdown(DetonatorCountdown* countdown)
{
    // A deleted countdown must not stay a child of the queue, shown or not.
    countdown->RemoveFromTree();
    countdown->DestroyVoices();
    delete countdown;
}

void FeatureCountdowns::UnloadContent()
{
    for (DetonatorCountdown* countdown : maDetonatorCountdowns)
        DeleteCountdown(countdown);
    maDetonatorCountdowns.clear();
}

// Nothing is deleted here: a time of -1 makes CountdownFinished true at once, and the next Update
// removes the countdown.
void FeatureCountdowns::Reset()
{
    HUDComponent::Reset();
    for (DetonatorCountdown* countdown : maDetonatorCountdowns) {
        countdown->setTime(-1.0f);
        countdown->setSpoken(false);
    }
}

void FeatureCountdowns::Update()
{
    // After an erase the index stays, because the next countdown has moved into it. When the front
    // one ends, its successor is therefore updated as the front in the same pass.
    for (size_t i = 0; i < maDetonatorCountdowns.size();) {
        DetonatorCountdown* countdown = maDetonatorCountdowns[i];
        countdown->Update(i == 0);
        if (countdown->getTime() < 0.0f) {
            DeleteCountdown(countdown);
            maDetonatorCountdowns.erase(maDetonatorCountdowns.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void FeatureCountdowns::AddCountdown(float time, bool spoken, DetonatorCountdown::ECountdownType type)
{
    auto* countdown = new DetonatorCountdown(time, spoken, type);
    maDetonatorCountdowns.push_back(countdown);
    // Outside the tree the countdown just waits in the queue, and OnAddToTree attaches it later.
    if (IsInTree())
        AddChild(countdown, 0);
}

// A type with no countdown in the queue also counts as finished, whether it ran out or was never
// added.
bool FeatureCountdowns::CountdownFinished(DetonatorCountdown::ECountdownType type) const
{
    for (const DetonatorCountdown* countdown : maDetonatorCountdowns)
        if (countdown->getType() == type && countdown->getTime() >= 0.0f)
            return false;
    return true;
}

} // namespace ZarvoLib
