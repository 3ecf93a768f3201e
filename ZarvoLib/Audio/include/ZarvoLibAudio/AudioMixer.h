#pragma once
// The game's mixer: creates, tracks, updates and frees every sound that plays (MixerInstance).
// Once per frame it works out one volume per mixer category (the mix file's percentage and the
// player's voice-over or effects volume, lowered by the ducking rules and cut by the threshold),
// attenuates positioned sounds by their distance from the player vehicle (the listener), pans them
// by their sideways offset from it, and writes each playing sound's volume to the platform.
//
// Callers keep MixerInstance pointers as handles: CreateInstance makes an instance into a handle
// (freeing at once one the handle still held), Play plays it, and DestroyInstance, or
// UpdatePlayOnceThenDestroy for a one-shot sound polled every frame, hands it back and clears the
// handle; the mixer frees handed-back instances at the start of its next Update. The top game
// object calls Update every frame, and Construct then Load once in its deferred load: until
// Construct every category is at 0 and every sound silent.
//
// Volumes are factors (1 is full) unless a name says percent; distances are world units. Static;
// main thread only, no locks.

#include "VySTL/string.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibAudio/IMixerDuckingQuery.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/SimpleLinkedList.h"

namespace ZarvoLib {

class ObjectId;

class AudioMixer {
public:
    using EAudio = AudioDictionary::EAudio;
    using EMixerType = AudioDictionary::EMixerType;
    using SoundEffect = Microsoft::Xna::Framework::Audio::SoundEffect;
    using SoundEffectInstance = Microsoft::Xna::Framework::Audio::SoundEffectInstance;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The most instances alive at once, and the most handed back between two updates.
    static constexpr int KI_MAX_SOUNDS = 1000;
    static constexpr int KI_NUM_CATEGORIES = AudioDictionary::KI_NUM_MIXER_TYPES;
    // Per-category status: normal, solo or muted.
    enum EStatus : int { E_STATUS_MUTED = 0, E_STATUS_SOLO = 1, E_STATUS_NORMAL = 2 };
    // The mix file: a text file of integers, one per line.
    static constexpr const char16_t* K_AUDIO_MIX_FILE = u"Audio/audio_mix_v4.bin";

    // Every category at 50 %, every status normal, both player volumes 1 and the ducking rules at
    // their start; the instances and the mix-file values stay.
    static void Construct();
    // Reads the mix file; a missing file leaves every value as it is.
    static void Load();
    // The frame's step: frees handed-back instances, works out the category volumes, applies solo
    // and mute, moves positioned sounds with the listener and sets every playing sound's volume.
    static void Update();

    // The full form: an instance of the sound (taken over; may be null) for the row id (748 for
    // none) in the category, following the object when given (the id is copied). An instance the
    // handle held is stopped and freed first. The sound is set silent until Play. With every one
    // of the KI_MAX_SOUNDS places taken, the new instance is made without its sound (freed at
    // once) and is not tracked: it never plays and is freed when handed back.
    static void CreateInstance(MixerInstance*& instance, EAudio id, EMixerType category,
                               SoundEffectInstance* sound, const ObjectId* object,
                               MixerInstance::EProximityType proximity);
    // The full form with no object and proximity type 0 (the music players, with id 748).
    static void CreateInstance(MixerInstance*& instance, EAudio id, EMixerType category,
                               SoundEffectInstance* sound);
    // An instance of the row's loaded sound in the row's category. A row not loaded yet, and an id
    // that names no row, give an instance without a sound: it never plays.
    static void CreateInstance(MixerInstance*& instance, EAudio id, const ObjectId* object,
                               MixerInstance::EProximityType proximity);
    static void CreateInstance(MixerInstance*& instance, EAudio id);
    // CreateInstance(instance, id), then plays it: the one-shot sounds of the features, the HUD and
    // the world's effects. The handle always holds an instance after it.
    static void CreateAndPlay(MixerInstance*& instance, EAudio id);
    // The same as CreateInstance(instance, id): the sound table loaded the row from the current
    // language's resource.
    static void CreateLocalisedInstance(MixerInstance*& instance, EAudio id);
    // Stops the sound (unless disposed), hands the instance back and clears the handle; nothing for
    // a null handle. The instance is freed at the start of the next Update, or at once when
    // KI_MAX_SOUNDS instances are already waiting.
    static void DestroyInstance(MixerInstance*& instance);
    // DestroyInstance once the sound has stopped (or there is none); nothing while it plays or is
    // paused.
    static void UpdatePlayOnceThenDestroy(MixerInstance*& instance);
    // Pauses every playing instance; resumes every paused one (the level's pause).
    static void PauseAllAudio();
    static void ResumeAllAudio();
    // The same for one instance; nothing for a null handle or an instance without a sound.
    static void PauseSound(MixerInstance*& instance);
    static void ResumeSound(MixerInstance*& instance);
    // The world screen calls these when the simulation pauses and resumes; they do nothing.
    static void PauseSimAudio() { }
    static void ResumeSimAudio() { }
    // Frees a sound and clears the pointer; nothing for null (the music's tracks).
    static void DisposeSoundEffect(SoundEffect*& effect);
    static float getVoVolume() { return mfVoVolume; }
    static void setVoVolume(float volume) { mfVoVolume = volume; }
    static float getEffectsVolume() { return mfEffectsVolume; }
    static void setEffectsVolume(float volume) { mfEffectsVolume = volume; }
    // The playing instances of the category at the last update.
    static int GetNumberOfSounds(EMixerType category);
    // This frame's volume factor of the category; 0 for a value that names no category.
    static float GetCategoryVolume(EMixerType category);
    // Frees the handed-back instances, the last handed back first.
    static void UpdateRemoveOldInstances();

    // This frame's category volumes and counts (the first steps of Update), and the five ducking
    // rules it runs in this order.
    static void UpdateCategoryVolumes();
    static void UpdateSpecialRuleFeatures();
    static void UpdateSpecialRuleCarSelect();
    static void UpdateSpecialRuleAftermath();
    static void UpdateSpecialRuleRadioVo();
    static void UpdateSpecialRuleHUDMessage();
    // The game's answers the ducking rules ask; without a query (null, the default) nothing asks
    // for ducking. The query outlives its use: the HUD's, which lasts the program, is given when
    // the program starts (through AssetUpCalls). Returns the one it replaces.
    static const IMixerDuckingQuery* SetDuckingQuery(const IMixerDuckingQuery* query)
    {
        const IMixerDuckingQuery* replaced = mpDuckingQuery;
        mpDuckingQuery = query;
        return replaced;
    }
    static inline const IMixerDuckingQuery* mpDuckingQuery = nullptr;
    // The radio voice-over rule is ducking or fading. Nothing calls it.
    static bool IsRadioVOPlaying() { return mRadioVoFade.getVolume() < 1.0f; }

    // The listener of positioned sounds: the player's vehicle while it has a physics body. False
    // (and the position untouched) when there is none.
    static bool FindListener(Vector3& position);
    // The player vehicle's time since it was last still in the air or under afterflick, seconds;
    // negative while there is none.
    static float GetListenerTimeSinceStill();

    // Mix-file values: proximity radii (world units) and fall-offs (the percent a sound keeps at
    // its radius), the stereo width (at 50 a source 80 units to the side pans fully), the
    // threshold (the total category volume in percent past which further categories are cut) and
    // the master fader (percent).
    static inline float mfBuildingsRadius = 160.0f;
    static inline float mfVehicleExplosionsRadius = 80.0f;
    static inline float mfVehicleImpactsRadius = 80.0f;
    static inline float mfVehicleRadius = 80.0f;
    static inline float mfPropsRadius = 20.0f;
    static inline float mfBuildingsFallOff = 25.0f;
    static inline float mfVehicleExplosionsFallOff = 25.0f;
    static inline float mfVehicleImpactsFallOff = 25.0f;
    static inline float mfVehicleFallOff = 25.0f;
    static inline float mfPropsFallOff = 25.0f;
    static inline float mfStereo = 50.0f;
    static inline float mfThreshold = 1000.0f;
    static inline float mfMasterFader = 100.0f;
    // The player's settings.
    static inline float mfVoVolume = 1.0f;
    static inline float mfEffectsVolume = 1.0f;
    // Per category: its volume in percent (mix file), this frame's volume factor, the playing
    // instances at the last update, and its status.
    static inline float mafCategoryVolumePercentage[KI_NUM_CATEGORIES] = {};
    static inline float mafTempCategoryVolume[KI_NUM_CATEGORIES] = {};
    static inline int maiNumberOfSounds[KI_NUM_CATEGORIES] = {};
    static inline int maeStatus[KI_NUM_CATEGORIES] = {};

    // Every live instance, in creation order.
    static SimpleLinkedList<MixerInstance*> maInstances;
    // The instances handed back since the last update.
    struct RemoveList {
        MixerInstance* maItems[KI_MAX_SOUNDS] = {};
        int miCapacity = KI_MAX_SOUNDS;
        int miCount = 0;
    };
    static RemoveList maRemoveList;

    // The ducking rules' state. In each rule fade, volume 1 means not ducking.
    static inline Audio::Fade mFeatureFade;
    static inline Audio::Fade mFeatureFadeShort;
    // The ducking of the last feature that asked for it: it governs the fade back, in the menus too
    // when a play is left during the feature, and has no effect once the fade is full.
    static inline std::optional<FeatureDucking> mRecentlyNeedingDuckingFeature;
    static inline Audio::Fade mCarSelectFade;
    static inline Audio::Fade mAftermathFade;
    static inline Audio::Fade mRadioVoFade;
    static inline float mfHUDMessageTimeout = 0.0f;
    static inline bool mbFadingHUDIn = false;
    static inline bool mbFadingHUDOut = false;
    static inline bool mbPreviouslyPlayingHUDMessage = false;
    static inline float mfHUDMessageFadeValue = 0.0f;

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miLoad = 0;
        int miUpdate = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }
    // Back to the start values (tests): the mix-file values, the player volumes, every category's
    // volume, count and status, the ducking rules and the counters. The live instances stay (their
    // handles own them), and so does the ducking query the program gives.
    static void Reset();

private:
    // Takes the instance out of the list and frees it with its sound.
    static void Free(MixerInstance* instance);

    static Counters mCounters;
};

} // namespace ZarvoLib
