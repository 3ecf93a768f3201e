// The HUD's side of the world's events: floating score texts, meter marks, single components and
// cue sounds, and the two delayed sounds.
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "You.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using EAudio = AudioDictionary::EAudio;

// A plain cast with no range check, so a row worked out from a count has to be clamped before it
// comes here.
constexpr EAudio Sound(int row)
{
    return static_cast<EAudio>(row);
}

// "Audio/Alerts/escaped".
constexpr EAudio K_ESCAPED_SOUND = AudioDictionary::E_ESCAPE;
// "Audio/Alerts/chainreaction01", the super feature's explosion.
constexpr EAudio K_SUPER_FEATURE_EXPLOSION_SOUND = AudioDictionary::E_CHAIN_REACTION1;
// "Audio/Black Hole/Black Hole Fall_2": a vehicle is lost.
constexpr EAudio K_LOST_VEHICLE_SOUND = AudioDictionary::E_VEHICLE_FALLING_DOWN_HOLE;
// The chained-prop alerts: chainreaction0N for a chain of N from 3 to 8, then chainreaction09.
constexpr int KI_FIRST_PROP_CHAIN_LENGTH = 3;
// Added to the chain length itself: a chain of 3 gives E_CHAIN_REACTION1 + 2. The sum only works
// while the alerts stay in consecutive rows of the dictionary.
constexpr int KI_PROP_CHAIN_SOUND_OFFSET = AudioDictionary::E_CHAIN_REACTION1 - 1;
constexpr int KI_LAST_PROP_CHAIN_SOUND = AudioDictionary::E_CHAIN_REACTION9;
// The explosion combo's exclamations: the first to the seventh for a count of 3 to 9, then
// "hallelujah" (the eighth).
constexpr int KI_FIRST_COMBO_COUNT = 3;
// Added to the combo count: 3 gives E_EXCLAMATION_1 and 10 gives the row seven further on. The
// exclamations must stay consecutive and in this order.
constexpr int KI_COMBO_SOUND_OFFSET = AudioDictionary::E_EXCLAMATION_1 - KI_FIRST_COMBO_COUNT;
constexpr int KI_LAST_COMBO_SOUND = AudioDictionary::E_EXCLAMATION_8;
constexpr float KF_COMBO_VO_INTERVAL = 10.0f;
constexpr int KI_COMBO_VO_PRIORITY = 7;
// The chain explosions, by chain length from 2.
constexpr int KI_FIRST_CHAIN_EXPLOSION_SOUND = AudioDictionary::E_EXPLOSION_CHAIN_1;
constexpr int KI_LAST_CHAIN_EXPLOSION_SOUND = AudioDictionary::E_EXPLOSION_CHAIN_9;
constexpr float KF_CHAIN_EXPLOSION_DELAY = 0.4f;
// The escape voice-over: one line of the seven.
constexpr int KI_FIRST_ESCAPE_VO = AudioDictionary::E_VEHICLE_ESCAPED_OFF_SCREEN1;
constexpr int KI_LAST_ESCAPE_VO = AudioDictionary::E_VEHICLE_ESCAPED_OFF_SCREEN7;
constexpr float KF_ESCAPE_VO_DELAY = 0.6f;
constexpr float KF_ESCAPE_VO_INTERVAL = 18.0f;
constexpr int KI_ESCAPE_VO_PRIORITY = 6;
// The endless mode's prize for an escaping ambulance (the text books it once more).
constexpr int KI_AMBULANCE_ESCAPE_SCORE = 3000000;
// Texts of vehicles stand this far above the event's position.
constexpr float KF_TEXT_RAISE = 20.0f;

EBonusScoreType BonusType(int value)
{
    return static_cast<EBonusScoreType>(value);
}

StringId::EStringId Caption(int value)
{
    return static_cast<StringId::EStringId>(value);
}

// Screen Y grows downwards, so subtracting moves the text up: a Y of 300 becomes 280.
Vector2 Raised(Vector2 position)
{
    return Vector2(position.X, position.Y - KF_TEXT_RAISE);
}

Vector2 ScreenPosition(Vector3 world)
{
    return WorldScreenCamera::WorldToScreenPosition(world, true);
}

// A vehicle without a type still gets its score text, only with an empty caption.
StringId::EStringId TypeCaption(const VehicleType* type)
{
    return type != nullptr ? type->meDisplayName : StringId::EMPTY_STRING;
}

// The one way by which texts reach the scoring list. The callers keep no pointer and delete
// nothing afterwards, so a text must be fully set up before it is handed over.
void Hand(BaseScore* text)
{
    HUDOverlay::mHUDScoring.AddScore(text);
}

GameModes::EGameMode Mode()
{
    return GameModes::getCurrentGameMode();
}

// Where an escape mark starts: the vehicle's escape glow, which stays inside the screen's edges
// while the vehicle itself is already past them; zero when the vehicle has no glow.
Vector2 EscapePosition(TrafficVehicle* vehicle)
{
    return vehicle != nullptr ? WorldScreenScenery::mEscapeGlowManager.GetPosition(vehicle->getId())
                              : Vector2(0.0f, 0.0f);
}

} // namespace

// Two sources are joined here: the overlay's own flag and the state of mAftermath. Either one is
// enough.
bool HUDOverlay::getIsInAftermath() const
{
    return mbInAftermath || mAftermath.IsInAftermath();
}

// Points of 0 or less show nothing. The points and the multiplier travel separately, so the text
// receives the unmultiplied value.
void HUDOverlay::OnScore(Vector2 screenPosition, int points, int multiplier, int bonusType, Color colour,
                         int name)
{
    if (points >= 1)
        Hand(new AnimatedHUDText(points, multiplier, nullptr, screenPosition, BonusType(bonusType), colour,
                                 Caption(name)));
}

// Can show two texts for one event. Each has its own test, so a bonus appears even when the points
// are 0, and the other way round.
void HUDOverlay::OnFeatureScore(Vector2 screenPosition, int points, int multiplier, Color colour, int bonus,
                                int bonusType, int name)
{
    // The points are raised by KF_TEXT_RAISE while the bonus stays at the event's position, which
    // keeps the two apart. The bonus type goes with the bonus text only.
    if (points >= 1)
        Hand(new AnimatedHUDText(points, multiplier, nullptr, Raised(screenPosition), E_BONUS_NONE, colour,
                                 Caption(name)));
    if (bonus >= 1)
        Hand(new AnimatedHUDText(bonus, multiplier, nullptr, screenPosition, BonusType(bonusType),
                                 Results::K_FEATURES_COLOUR, Caption(name)));
}

// The text and the alert are decided separately: a chain of 3 or more sounds even when it brings
// no points.
void HUDOverlay::OnChainedPropScore(Vector2 screenPosition, int points, int chain, int multiplier, int name)
{
    if (points >= 1)
        Hand(new AnimatedHUDText(points, multiplier, nullptr, screenPosition, E_BONUS_NONE,
                                 Results::K_DEMOLITIONS_COLOUR, Caption(name)));
    // A chain of 5 plays E_CHAIN_REACTION1 + 4. A chain of 12 would run past the last alert, so
    // the minimum holds it at E_CHAIN_REACTION9.
    if (chain >= KI_FIRST_PROP_CHAIN_LENGTH)
        AudioMixer::CreateAndPlay(
            mChainedPropSound, Sound(std::min(chain + KI_PROP_CHAIN_SOUND_OFFSET, KI_LAST_PROP_CHAIN_SOUND)));
}

void HUDOverlay::OnVehicleCrashed(Vehicle* vehicle, Object* /*other*/, int points, int multiplier,
                                  Vector2 screenPosition, int bonusType)
{
    // The null test must come before getIsPlayer. The player's own vehicle gets no text, no meter
    // mark and no gold car event.
    if (points < 1 || vehicle == nullptr || vehicle->getIsPlayer())
        return;
    // Listeners are told the multiplied total: 500 points at a multiplier of 3 are reported as
    // 1500, whereas the text below gets 500 and 3.
    if (vehicle->IsGoldCar())
        WorldEvents::Tell(&IWorldEventsListener::OnGoldCarScore, points * multiplier);
    // getType is a set of bits, so parked vehicles are picked out with a mask rather than by
    // equality. They still get their score text but leave the meters alone.
    if ((vehicle->getType() & Object::E_TYPE_PARKED_VEHICLE) == 0) {
        if (Mode() == GameModes::E_GAME_MODE_CLASSIC)
            mClassicMeter.DisplayZudav();
        else if (Mode() == GameModes::E_GAME_MODE_ARCADE)
            mArcadeMeter.DisplayZudav();
    }
    // A bonus type of 0 means a plain crash and takes the crash colour; any other value takes the
    // features colour.
    Hand(new AnimatedHUDText(points, multiplier, nullptr, Raised(screenPosition), BonusType(bonusType),
                             bonusType == 0 ? Results::K_CRASHES_COLOUR : Results::K_FEATURES_COLOUR,
                             TypeCaption(vehicle->getVehicleType())));
}

void HUDOverlay::OnVehicleExplodedDuringFeature(int points, int multiplier, Vector2 screenPosition,
                                                int bonusType, int name)
{
    if (points >= 1)
        Hand(new AnimatedHUDText(points, multiplier, nullptr, Raised(screenPosition), BonusType(bonusType),
                                 Results::K_FEATURES_COLOUR, Caption(name)));
}

// The explosion sounds whatever the points are; only the text depends on them. The multiplier is
// fixed at 1, and the id is passed on to the text.
void HUDOverlay::OnVehicleExplodedDuringSuperFeature(int points, Vector2 screenPosition, const ObjectId* id,
                                                     int bonusType, int name)
{
    // The instance is created first because the volume is set on it before it starts.
    // mExplosionSound is also the slot that UpdateDelayedSounds uses for the delayed chain
    // explosion.
    AudioMixer::CreateInstance(mExplosionSound, K_SUPER_FEATURE_EXPLOSION_SOUND);
    mExplosionSound->setVolume(1.0f);
    mExplosionSound->Play();
    if (points >= 1)
        Hand(new AnimatedHUDText(points, 1, id, Raised(screenPosition), BonusType(bonusType),
                                 Results::K_FEATURES_COLOUR, Caption(name)));
}

// Unlike the score texts, this one is made for any points, even 0. The position is in the world
// and is projected here, and the sound row is cast as it comes, so the caller must pass a valid
// one.
void HUDOverlay::OnSkillShot(Vector3 position, int text, int points, int multiplier, int sound, int bonusType)
{
    Hand(new SkillShotHUDText(ScreenPosition(position), Sound(sound), BonusType(bonusType), Caption(text),
                              points, multiplier,
                              bonusType == 0 ? Results::K_SKILL_COLOUR : Results::K_FEATURES_COLOUR));
}

// Counts below 3 get neither voice nor text.
void HUDOverlay::OnExplosionComboEnded(Vector3 position, int count, int points, int multiplier)
{
    if (count < KI_FIRST_COMBO_COUNT)
        return;
    // A count of 3 picks the first exclamation and 9 the seventh; from 10 on the minimum keeps it
    // at the eighth.
    const EAudio line = Sound(std::min(count + KI_COMBO_SOUND_OFFSET, KI_LAST_COMBO_SOUND));
    VoiceOverQueue::AddToQueue(
        new VoiceOverRequest(AudioDictionary::Range(line), KF_COMBO_VO_INTERVAL, KI_COMBO_VO_PRIORITY));
    Hand(new ExplosionCombo(points, multiplier, ScreenPosition(position), count));
}

// Points are not tested here, so a caller that wants no text for 0 points has to test them itself.
void HUDOverlay::ShowChainBonusHUDText(int points, int chain, int multiplier, Vector2 screenPosition,
                                       Color colour, int text, bool chained)
{
    Hand(new ChainScoreBonus(chain, points, multiplier, screenPosition, colour, Caption(text), chained));
}

// Shows the chain text at once and leaves the sound to UpdateDelayedSounds. Without points there
// is neither text nor sound.
void HUDOverlay::OnNonRainingVehicleExploded(VehicleType* type, int points, int chain, int multiplier,
                                             Vector2 screenPosition)
{
    if (points < 1)
        return;
    Hand(new ChainScoreBonus(chain, points, multiplier, screenPosition, Results::K_EXPLOSIONS_COLOUR,
                             TypeCaption(type), false));
    // A single explosion has no chain sound. The index starts at 0 for a chain of 2 and is capped
    // at 8 for a chain of 10 or more, which matches the nine sounds of the range.
    if (chain >= 2) {
        const AudioDictionary::Range range(Sound(KI_FIRST_CHAIN_EXPLOSION_SOUND),
                                           Sound(KI_LAST_CHAIN_EXPLOSION_SOUND));
        // There is one slot, not a queue: another chain explosion within the 0.4 s replaces the
        // sound and starts the wait again, so only the latest is heard.
        mExplosionChainAudio.mfDelay = KF_CHAIN_EXPLOSION_DELAY;
        mExplosionChainAudio.meSound = range.GetByIndex(std::min(chain - 2, 8));
        mExplosionChainAudio.mbPending = true;
    }
}

void HUDOverlay::AddZeroScoreHUDText(Vector3 position, bool /*traffic*/)
{
    ZeroScore* text = new ZeroScore(Results::K_NO_SCORE_COLOUR, ScreenPosition(position));
    // The handle is set before the text is handed over, because the text is not touched here after
    // that.
    text->setHandle(Vector2(0.0f, 0.5f));
    Hand(text);
}

// The game mode decides what an escape shows. Arcade and classic mark it and schedule a voice
// line; endless does nothing at all; other modes only play the alert.
void HUDOverlay::OnTrafficEscaped(TrafficVehicle* vehicle)
{
    const GameModes::EGameMode mode = Mode();
    if (mode == GameModes::E_GAME_MODE_ARCADE) {
        mArcadeEscapes.SetEscapedIncreased(EscapePosition(vehicle));
        // Writing the pair again restarts the 0.6 s wait, so several escapes in quick succession
        // lead to one voice line, after the last of them.
        mEscapedVehicleVo = {KF_ESCAPE_VO_DELAY, true};
    } else if (mode == GameModes::E_GAME_MODE_CLASSIC) {
        mClassicMeter.DisplayEscaped(EscapePosition(vehicle));
        // Classic mode also tells the aftermath about the escape; arcade does not.
        mAftermath.VechicleEscaped();
        mEscapedVehicleVo = {KF_ESCAPE_VO_DELAY, true};
    }
    if (mode != GameModes::E_GAME_MODE_ENDLESS)
        AudioMixer::CreateAndPlay(mEscapedSound, K_ESCAPED_SOUND);
}

// The reverse of a normal escape: arcade counts it downwards, and endless pays a prize. Other
// modes ignore it, and there is no alert in any mode.
void HUDOverlay::OnAmbulanceEscaped(TrafficVehicle* ambulance)
{
    const GameModes::EGameMode mode = Mode();
    if (mode == GameModes::E_GAME_MODE_ARCADE) {
        // A null ambulance is tolerated here, since EscapePosition turns it into the zero
        // position. The endless branch reads the vehicle directly and therefore tests it first.
        mArcadeEscapes.SetEscapedDecreased(EscapePosition(ambulance));
    } else if (mode == GameModes::E_GAME_MODE_ENDLESS && ambulance != nullptr) {
        WorldScreenObjects::mPlayer.AddScore(KI_AMBULANCE_ESCAPE_SCORE);
        Hand(new AnimatedHUDText(KI_AMBULANCE_ESCAPE_SCORE, 1, ambulance->getId(),
                                 ScreenPosition(ambulance->getPosition()), E_BONUS_NONE,
                                 Results::K_FEATURES_COLOUR, TypeCaption(ambulance->getVehicleType())));
    }
}

// Adds to the lost traffic total in Results, which OnVehiclePushedOffScreen shares, along with the
// sound slot.
void HUDOverlay::OnVehicleFallingDownHole()
{
    ++Results::miTrafficLost;
    AudioMixer::CreateAndPlay(mLostVehicleSound, K_LOST_VEHICLE_SOUND);
}

void HUDOverlay::OnVehiclePushedOffScreen()
{
    ++Results::miTrafficLost;
    AudioMixer::CreateAndPlay(mLostVehicleSound, K_LOST_VEHICLE_SOUND);
}

void HUDOverlay::OnDriveInAgain()
{
    mYouPrompt.Show();
}

void HUDOverlay::OnCallSpecialVehicle(ArrowId id, float time, int laneIndex, bool tracked)
{
    // The wave is read when the call is made, so the arrow belongs to the wave running at that
    // moment.
    mArrowManager.AddSpecialArrow(id, WorldScreenObjects::mTrafficManager.getCurrentLoopedWave(), time,
                                  laneIndex, tracked);
}

// Has to run once a frame, as each call takes one timestep off the waits. The two sounds are
// independent and may both fire in the same call.
void HUDOverlay::UpdateDelayedSounds()
{
    if (mExplosionChainAudio.mbPending) {
        mExplosionChainAudio.mfDelay -= FrameClock::GetTimestep();
        // The wait ends on the first call at or below zero. With steps of 0.25 s, a wait of 0.4 s
        // goes to 0.15 and then -0.10, so the sound starts on the second call.
        if (mExplosionChainAudio.mfDelay <= 0.0f) {
            AudioMixer::CreateAndPlay(mExplosionSound, Sound(mExplosionChainAudio.meSound));
            // Clearing the flag makes the sound play once; otherwise it would start again on every
            // later frame.
            mExplosionChainAudio.mbPending = false;
        }
    }
    if (mEscapedVehicleVo.mbPending) {
        mEscapedVehicleVo.mfDelay -= FrameClock::GetTimestep();
        if (mEscapedVehicleVo.mfDelay <= 0.0f) {
            // The whole range of escape lines goes into the request, so no particular line is
            // chosen here.
            VoiceOverQueue::AddToQueue(new VoiceOverRequest(
                AudioDictionary::Range(Sound(KI_FIRST_ESCAPE_VO), Sound(KI_LAST_ESCAPE_VO)),
                KF_ESCAPE_VO_INTERVAL, KI_ESCAPE_VO_PRIORITY));
            mEscapedVehicleVo.mbPending = false;
        }
    }
}

} // namespace ZarvoLib
