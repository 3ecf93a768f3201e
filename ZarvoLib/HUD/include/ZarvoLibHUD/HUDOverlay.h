#pragma once
// The in-game head-up display: the screen that the world screen runs as the sub-screen of its
// playing state. It holds the 29 HUD components (one static object of each class for the whole
// process), registers them by name, forwards every screen, level and stage event to all of them in
// name order, and each frame shows exactly the components that the current HUD set marks visible.
//
// A HUD set is a named visibility profile (component name to shown); the table holds ten, and the
// world screen, the features and the finales select one by name with ShowHUDSet. A set selected
// takes effect at the next Update, and not while the overlay is paused: Pause hides every shown
// component and pauses every running one, and Resume brings back exactly those.
//
// Construct must run before LoadContent and before the overlay is entered; until then the
// component map is empty and every forwarding operation does nothing. There is one overlay,
// WorldScreen::mHUDOverlay. Main thread only.

#include <array>
#include <string_view>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/IMixerDuckingQuery.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibWorld/HUDMessageID.h"
#include "ZarvoLibWorld/IHUDRequests.h"
#include "ZarvoLibWorld/IPauseButtonQuery.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibWidgets/BaseScreen.h"

namespace ZarvoLib {

class AfterflickPrompt;
class Aftermath;
class ArcadeEscapes;
class ArcadeMeter;
class ArrowManager;
class Bubble;
class BuildingHealthBarManager;
class BustedHUD;
class ClassicMeter;
class Countdown;
class DirectionalPrompt;
class Exclaim;
class FeatureCountdowns;
class FeatureScoreStack;
class HUDBarrierHit;
class HUDComponent;
class HUDFlickTrail;
class HUDMessageData;
class HUDMessageManager;
class HUDPause;
class HUDRadio;
class HUDScore;
class HUDScoring;
class HealthBubbleManager;
class IOSDirectionalPrompt;
class MixerInstance;
class SmashbreakerBar;
class SpecialVehiclePointers;
class SteerPrompt;
class TimerHUD;
class WheelOfFortune;
class You;
class Object;
class ObjectId;
class TrafficVehicle;
class Vehicle;
class VehicleType;

class HUDOverlay : public BaseScreen {
public:
    // The order of the component map, which is the order in which the overlay drives its
    // components: the 29 names in the game's fixed update order ("aftermath" first, "you" last;
    // otherwise by UTF-16 code unit, except that "aftermath" comes before "afterflick_prompt" and
    // "smashbreaker_bar" between "countdown" and "directional_prompt"), then any other name by
    // UTF-16 code unit, a shorter name before a longer one with the same start.
    struct ComponentOrder {
        bool operator()(const vystl::wstring& a, const vystl::wstring& b) const;
    };
    using ComponentMap = vystl::map<vystl::wstring, HUDComponent*, ComponentOrder>;
    using SetEntries = vystl::map<vystl::wstring, bool>;

    static constexpr int KI_NUM_COMPONENTS = 29;
    static constexpr int KI_NUM_HUD_SETS = 10;
    // The set name that stands for the current game mode's set.
    static constexpr const char16_t* K_CURRENT_MODE = IHUDRequests::K_CURRENT_MODE;

    HUDOverlay() = default;
    // Frees the maps and lists; neither destroys nor frees the components.
    ~HUDOverlay() override = default;

    // What the world's touch steering asks of the pause button (whether a finger holds it),
    // answering for the overlay's button; it lasts the program.
    static const IPauseButtonQuery& PauseButtonQuery();
    // What the mixer's ducking rules ask (the features needing quiet, the car select, the
    // aftermath, the HUD's messages and wheel of fortune); it lasts the program.
    static const IMixerDuckingQuery& MixerDuckingQuery();

    // Constructs the 29 components under the overlay (hidden, unpaused), registers them by name
    // and fills the HUD-set table. Lists are emptied first, so a repeated call rebuilds the same
    // state; the component map and the HUD-set table keep the nodes of the registered rows (what
    // else an update or a caller added is taken out), and are made again only when a row is
    // missing, so a level load does not make their some 320 nodes and names again.
    void Construct() override;
    // The performance monitors, once per process.
    void Initialise();

    // Names the component (the name is its key) and registers it; a name already registered keeps
    // its first component.
    void AddHUDComponent(vystl::wstring name, HUDComponent* component);
    // Adds the entry to the set (made empty when missing); an entry already there keeps its value.
    void AddHUDSetEntry(vystl::wstring set, vystl::wstring component, bool visible);
    // Selects a set by name, lower-cased by the ASCII rule; "current_mode" becomes the game
    // mode's set ("classic", "arcade" or "endless"; "arcade" for any other mode). Takes effect at
    // the next ShowOrHideHUDComponents. The name is written into room the overlay keeps from
    // Construct on, so selecting a set during play makes no heap call.
    void ShowHUDSet(std::u16string_view name);
    // Unless paused: hides the shown components that the current set does not show, and shows the
    // hidden ones it shows (and whose getShowable is true). A set or entry missing from the table
    // is added hidden.
    void ShowOrHideHUDComponents();

    // Screen slots: each forwards to every component in name order.
    void Destruct() override;
    void LoadContent() override;
    void UnloadContent() override;
    void OnStageTryAgain() override;
    void OnEnter() override;
    void OnLeave() override;
    // The debug stats switch, the HUD set, then every component's Update (shown or not) in name
    // order, then the smashbreaker sound once it has played.
    void Update() override;
    void Pause() override;
    void Resume() override;
    void RestartLevel() override;
    void Release() override;

    // The overlay's own sounds and those its components hold go (the world screen's end: none
    // may outlive the game's mixer).
    void DestroySounds();

    // Level and stage calls of the world screen.
    void LoadLevel();
    void UnloadLevel();
    void LoadStage();
    void UnloadStage();
    void OnZudavOverStart();

    // The HUD message queue: a request (owned from now on) and its id; clearing every queued and
    // shown message; whether a message shows and has not finished.
    static HUDMessageID RequestHUDMessage(HUDMessageData* request);
    static void ClearHUDMessages();
    static bool IsHudMessagePlaying();

    // Books points scored as the HUD shows them (floating texts, the super feature's power): into
    // the stacked feature score of the bonus type when one is shown (the oldest), else into the
    // arcade meter's running feature score when the arcade meter collects that type (never type
    // 0), else into the player's score. The points are passed on unchanged.
    static void PulseCollidingScore(EBonusScoreType bonusType, int points);
    // The wheel of fortune: a run starts (the wheel shows and plays; the HUD set "hud_message");
    // it is in play; its spin has just ended; the feature it chose; done with it (the simulation
    // runs again). The wheel asked for is passed on and not used.
    void TriggerWheelOfFortune(int wheel);
    static bool IsWheelOfFortunePlaying();
    static bool HasWheelOfFortuneJustFinished();
    static const vystl::wstring& WheelOfFortuneChosenFeatureName();
    static void WheelOfFortuneFinish();

    // The world's events. Each turns into floating score texts (handed to the scoring component,
    // which books their points as it takes them), marks on the mode meters, changes of single
    // components and cue sounds; some only in one game mode. A score below 1 shows no text
    // (except a skill shot and a chain bonus, which always show one). Screen positions are in the
    // 1280 x 720 layout; world positions are projected with WorldScreen::WorldToScreenPosition.
    //
    // The player's smashbreaker has become usable: unless busted or a super feature's end
    // sequence plays, the bubble grows in and the ding plays (freed once it has played).
    void OnSmashbreakerAvailable();
    // The player's smashbreaker was spent: unless busted, the bubble goes and is reset.
    void OnSmashbreakerUnavailable();
    // The player has been busted: the bubble goes, the busted display shows, the bar turns to its
    // busted artwork.
    void OnPlayerBusted();
    // The player's busted period ended: bubble, busted display and bar come back.
    void OnPlayerReleased();
    // The player's vehicle hit a force field: the no-entry sign is shown and restarted.
    void OnPlayerBarrierImpact();
    // The player drives in again: the "you" prompt shows.
    void OnDriveInAgain();
    // A vehicle dropped into a hole or was pushed out of the junction: one more vehicle lost in
    // the results, and the lost-vehicle sound.
    void OnVehicleFallingDownHole();
    void OnVehiclePushedOffScreen();
    // "0" in the no-score colour at the world position (metres); the flag has no effect.
    void AddZeroScoreHUDText(Microsoft::Xna::Framework::Vector3 position, bool traffic);
    // The aftermath (the slow end phase of a classic level) runs.
    bool getIsInAftermath() const;
    // The aftermath's multiplier.
    int getGetAftermathMultiplier() const;
    // The stage clock's answers: at least the seconds given are left; the time is up. Until a
    // timed stage loads there is all the time there is.
    bool IsTimeRemaining(float seconds) const;
    bool TimeUp() const;
    // A time bonus of the seconds flies to the stage clock from the player's vehicle on screen
    // (from the screen's centre while the player has no vehicle).
    void AddTimeOn(float seconds);
    // Outside the arcade mode true; in it, the escapes gauge's final animation has finished.
    bool IsFinalEscapedAnimationFinished() const;
    // The feature thresholds' moments (each also counted): in the arcade mode the escaped meter
    // comes up beside a feature's HUD message (true), elsewhere nothing (false); a threshold is
    // reached (in the arcade mode the meter plays its threshold animation and the escapes gauge
    // gives an escape back); the final threshold is reached, each frame it stays so (in the
    // arcade mode the meter's drumroll stops).
    bool ShowEscapedMeter();
    void ReachedThreshold();
    void ReachedFinalThreshold();
    int miEscapedMeterShown = 0;
    int miThresholdsReached = 0;
    int miFinalThresholdReached = 0;
    // The counts back to none, the aftermath switch off, all the time there is left on the stage
    // clock.
    void ResetWorldReports();

    // Scoring events. The int bonus types and captions are EBonusScoreType and
    // StringId::EStringId values.
    // A vehicle crashed (not the player's): the gold car's achievement, the mode meter's zudav
    // mark (classic or arcade, never for a parked vehicle) and a text captioned with its type.
    void OnVehicleCrashed(Vehicle* vehicle, Object* other, int points, int multiplier,
                          Microsoft::Xna::Framework::Vector2 screenPosition, int bonusType);
    // A score and, below it, a feature's bonus in the features colour.
    void OnFeatureScore(Microsoft::Xna::Framework::Vector2 screenPosition, int points, int multiplier,
                        Microsoft::Xna::Framework::Graphics::Color colour, int bonus, int bonusType,
                        int name);
    // A vehicle exploded outside rain: a chain text, and from a chain of 2 the chain's explosion
    // sound 0.4 s of simulation time later.
    void OnNonRainingVehicleExploded(VehicleType* type, int points, int chain, int multiplier,
                                     Microsoft::Xna::Framework::Vector2 screenPosition);
    // Always the super feature's explosion sound, then the text.
    void OnVehicleExplodedDuringSuperFeature(int points, Microsoft::Xna::Framework::Vector2 screenPosition,
                                             const ObjectId* id, int bonusType, int name);
    void OnVehicleExplodedDuringFeature(int points, int multiplier,
                                        Microsoft::Xna::Framework::Vector2 screenPosition, int bonusType,
                                        int name);
    // From 3 explosions: an exclamation (more explosions, a bigger one) and the combo's text.
    void OnExplosionComboEnded(Microsoft::Xna::Framework::Vector3 position, int count, int points,
                               int multiplier);
    void OnSkillShot(Microsoft::Xna::Framework::Vector3 position, int text, int points, int multiplier,
                     int sound, int bonusType);
    void OnScore(Microsoft::Xna::Framework::Vector2 screenPosition, int points, int multiplier, int bonusType,
                 Microsoft::Xna::Framework::Graphics::Color colour, int name);
    // A prop of a chain: the text, and from a chain of 3 its chain sound (one of six, rising).
    void OnChainedPropScore(Microsoft::Xna::Framework::Vector2 screenPosition, int points, int chain,
                            int multiplier, int name);
    void ShowChainBonusHUDText(int points, int chain, int multiplier,
                               Microsoft::Xna::Framework::Vector2 screenPosition,
                               Microsoft::Xna::Framework::Graphics::Color colour, int text, bool chained);
    // A traffic vehicle left the junction: in the arcade mode one more escape on the gauge, in
    // the classic mode the classic meter's escape mark and the aftermath's escape count, in both
    // the escape voice-over 0.6 s later; outside the endless mode the escape alert.
    void OnTrafficEscaped(TrafficVehicle* vehicle);
    // An ambulance escaped: in the arcade mode one escape given back; in the endless mode
    // 3,000,000 points straight to the player and a text that books them once more.
    void OnAmbulanceEscaped(TrafficVehicle* ambulance);
    // A special vehicle is called: an amber arrow on the lane with the index, counting down the
    // time (s); tracked: finished once its vehicle shows, crashes or escapes.
    void OnCallSpecialVehicle(ArrowId id, float time, int laneIndex, bool tracked);

    // The two delayed sounds: the explosion chain's (0.4 s) and the escape voice-over (0.6 s).
    struct ExplosionChainAudio {
        float mfDelay = 0.0f;
        int meSound = AudioDictionary::E_AUDIO_NONE;
        bool mbPending = false;
    };
    struct EscapedVehicleVo {
        float mfDelay = 0.6f;
        bool mbPending = false;
    };
    // Once per frame from Update: each pending sound's delay runs down by the simulation
    // timestep, and the sound plays (the voice-over is asked for) once it reaches 0.
    void UpdateDelayedSounds();
    const ExplosionChainAudio& getExplosionChainAudio() const { return mExplosionChainAudio; }
    const EscapedVehicleVo& getEscapedVehicleVo() const { return mEscapedVehicleVo; }
    // The sound slots, for tests.
    const MixerInstance* getChainedPropSound() const { return mChainedPropSound; }
    const MixerInstance* getEscapedSound() const { return mEscapedSound; }
    const MixerInstance* getExplosionSound() const { return mExplosionSound; }
    const MixerInstance* getSmashbreakerSound() const { return mSmashbreakerSound; }
    const MixerInstance* getLostVehicleSound() const { return mLostVehicleSound; }

    const ComponentMap& getHUDComponents() const { return mHUDComponents; }
    const vystl::map<vystl::wstring, SetEntries>& getHUDSets() const { return mHUDSets; }
    const vystl::wstring& getCurrentHUDSet() const { return mCurrentHUDSet; }
    bool getIsPaused() const { return mbPaused; }
    const vystl::vector<HUDComponent*>& getPausedComponents() const { return mPausedComponents; }
    const vystl::vector<HUDComponent*>& getHiddenComponents() const { return mHiddenComponents; }

    // The components, one of each for the process.
    static ArrowManager mArrowManager;
    static SmashbreakerBar mSmashbreakerBar;
    static ArcadeMeter mArcadeMeter;
    static ArcadeEscapes mArcadeEscapes;
    static ClassicMeter mClassicMeter;
    static Bubble mBubble;
    static AfterflickPrompt mAfterflickPrompt;
    static WheelOfFortune mWheelOfFortune;
    static HUDScore mHUDScore;
    static Aftermath mAftermath;
    static HealthBubbleManager mHealthBubbleManager;
    static BuildingHealthBarManager mBuildingHealthBars;
    static HUDBarrierHit mBarrierHit;
    static BustedHUD mBustedHUD;
    static TimerHUD mTimerHUD;
    static HUDScoring mHUDScoring;
    static HUDMessageManager mHUDMessageManager;
    static FeatureScoreStack mFeatureScoreStack;
    static You mYouPrompt;
    static Exclaim mExclaim;
    static SteerPrompt mSteerLRPrompt;
    static Countdown mCountdown;
    static FeatureCountdowns mCountdownQueue;
    static HUDRadio mRadio;
    static SpecialVehiclePointers mSpecialVehiclePointers;
    static DirectionalPrompt mDirectionalPrompt;
    static HUDFlickTrail mFlickTrail;
    static HUDPause mPauseButton;
    static IOSDirectionalPrompt mIOSDirectionalPrompt;

    // Performance monitors: -1 until Initialise.
    static inline int mMonitorPage = -1;
    static inline int mUpdateMon = -1;
    static inline int mShowHideComponentsMon = -1;
    static inline int mUpdateComponentsMon = -1;

    // Test switches: the aftermath counts as running; counts of the smashbreaker's and the player's
    // reports.
    bool mbInAftermath = false;
    int miSmashbreakerAvailable = 0;
    int miPlayerReleased = 0;
    int miSmashbreakerUnavailable = 0;
    int miPlayerBarrierImpacts = 0;

private:
    // Takes out of the component map and the HUD-set table what no registered row put there (the
    // sets and entries an update looked up, hidden, while missing; anything added by hand), then
    // answers whether they hold exactly the registered rows: each registered name with its
    // component, and each of the HUD sets with an entry per registered name showing it as the
    // row says. Makes no heap call.
    bool PruneTablesToTheRows();
    // Clears the pause flag and the pending escape sounds, as a level or stage starts again.
    void ResetSounds();
    // The sound slots that pause, resume and go with the overlay.
    std::array<MixerInstance**, 5> getSoundSlots()
    {
        return {&mChainedPropSound, &mEscapedSound, &mExplosionSound, &mSmashbreakerSound,
                &mLostVehicleSound};
    }

    ExplosionChainAudio mExplosionChainAudio;
    EscapedVehicleVo mEscapedVehicleVo;
    ComponentMap mHUDComponents;
    vystl::vector<HUDComponent*> mPausedComponents;
    vystl::vector<HUDComponent*> mHiddenComponents;
    MixerInstance* mChainedPropSound = nullptr;
    MixerInstance* mEscapedSound = nullptr;
    MixerInstance* mExplosionSound = nullptr;
    MixerInstance* mSmashbreakerSound = nullptr;
    MixerInstance* mLostVehicleSound = nullptr;
    bool mbPaused = false;
    vystl::wstring mCurrentHUDSet;
    vystl::map<vystl::wstring, SetEntries> mHUDSets;
};

} // namespace ZarvoLib
