#pragma once
// The finales of the arcade mode. When the zudav count reaches a stage's final threshold the world
// screen's end-stage sequence hands the stage over to the stage's super feature: the manager shows
// the start message with the finale's power (from the escapes), triggers the feature, follows it
// to its end, fades the music out, shows the end message and then reports the finale over
// (getIsFinished), whereupon the world screen finishes the level. It owns one object of each of
// the six finales for the whole process, picks the stage's one at stage load, answers the world
// objects' questions (is a finale playing, does it hit this point) and forwards the draw passes.
//
// A stage that names no super feature (or no known one) has none: the queries then answer their
// "none" values, and a hand-over without one is a stage data error that ends the level at once.
// A type without a finale class of its own would be an unbuilt super feature that ends at once.
// All static; main thread only.

#include <memory>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibFeatures/Monster.h"
#include "ZarvoLibFeatures/Plane.h"
#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibFeatures/SuperMeteor.h"
#include "ZarvoLibFeatures/TidalWave.h"
#include "ZarvoLibFeatures/Tornado.h"
#include "ZarvoLibFeatures/UFO.h"
#include "ZarvoLibWorld/HUDMessageID.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Camera;
class MixerInstance;

// Whether a finale plays and whether the stage's finale was reached are SuperFeatureState's, so
// the areas below the features ask them there.
class SuperFeatureManager : public SuperFeatureState {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The super features' keys, by ESuperFeature (case matters).
    static constexpr const char16_t* KA_KEYS[] = {u"UFO",          u"tornado",    u"plane",
                                                  u"super_meteor", u"tidal_wave", u"monster"};
    // The music falls from full to silent over this long (game seconds) before the end message.
    static constexpr float KF_MUSIC_FADE_TIME = 1.3f;
    // The hit test counts a band this wide (metres) around the play area.
    static constexpr float KF_HIT_MARGIN = -10.0f;

    // The name table and the start messages' main lines.
    static void Initialise();
    // Creates the six finales (once per game) and initialises each.
    static void Construct();
    // The end of the game's world: the finales' sounds and effects go and the finales are deleted,
    // so that none outlives the mixer; the next game's world constructs them again.
    static void Destroy();
    static void LoadGlobal();
    static void UnloadGlobal();
    static void LoadLevel();
    static void UnloadLevel();
    // Picks the stage's finale (none for a stage without a known name) and loads it.
    static void LoadStage();
    static void UnloadStage();
    static void OnStageTryAgain();
    static void RestartLevel();

    // The end sequence, called by the world screen. The start message with the finale's power
    // (the name is not used: the finale was picked at stage load).
    static void PlayStartHUDMessage(const vystl::wstring& name);
    static bool IsStartHudMessageFinished();
    // Starts the finale, its music and its screen effects.
    static void TriggerSuperFeature();
    // Every frame of the world screen, paused or not.
    static void Update(StepTime step);
    static bool getIsFinished() { return mbFinished; }
    static void setIsFinished(bool finished) { mbFinished = finished; }

    // The end sequence runs (from the start message to the end of the end message).
    static bool getIsPlayingEndMessage() { return mbPlayingEndHUD; }
    static bool getPlayingCurrentSuperFeature();
    static EBonusScoreType GetCurrentBonusType();
    static bool ShouldShowFeatureScore();
    static bool getIsPlayingTornado() { return IsTypePlaying(ESuperFeature::E_TORNADO); }
    static bool getIsPlayingUFO() { return IsTypePlaying(ESuperFeature::E_UFO); }
    static bool getIsPlayingPlane() { return IsTypePlaying(ESuperFeature::E_PLANE); }
    static bool getIsPlayingMeteor() { return IsTypePlaying(ESuperFeature::E_METEOR); }
    static bool getIsPlayingTidalWave() { return IsTypePlaying(ESuperFeature::E_TIDAL_WAVE); }
    static bool getIsPlayingMonster() { return IsTypePlaying(ESuperFeature::E_MONSTER); }
    // Some finale of the stage plays: false whenever every question above answers false.
    static bool getIsPlayingAny();
    // The type of a key; -1 for a name that is no key.
    static int GetSuperFeatureType(const vystl::wstring& name);
    // The score record of the key's finale; none for a name that is no key.
    static EBonusScoreType GetSuperFeatureBonusType(const vystl::wstring& name);
    static bool IsSuperFeaturePlaying(const vystl::wstring& name);
    // The HUD image of the type; image 20 for any other value.
    static ImageDictionary::EImage GetSuperFeatureImage(int type);
    // Whether the playing finale of the type hits the point (metres); never more than 10 m outside
    // the play area.
    static bool HasHitPosition(const Vector3& position, ESuperFeature::ESuperFeature type);

    // The power: raw 4 (no escape) down to -1 (five or more), as a percentage 100 down to 0; the
    // power the HUD's power bar settled on (1 is a full bar).
    static int getRawPowerNumber() { return miSuperFeatureRawPower; }
    static int getPowerPercentage();
    static void SetSuperFeaturePower(float power) { mfSuperFeaturePower = power; }
    static float GetFeaturePower() { return mfSuperFeaturePower; }

    // Where the camera goes when the finale is triggered.
    static Vector3 GetDesiredCameraLookAtPosition();
    static float GetDesiredCameraElevation();
    static float GetDesiredCameraDistance();

    static void DrawObjectsInWorld(Camera& camera);
    static void Draw(Camera& camera);
    static void DrawOverObjectsInWorld(Camera& camera);

    // The tornado's and the UFO's answers (the tornado: where its funnel is at a height, and the
    // radius and centre of the layer that carries an object; the UFO: whether it is landing, and
    // the point under it).
    static bool getIsUFOLanding();
    static Vector3 getUFOPosition();
    static Vector3 GetTornadoPosition(float height);
    static Vector3 GetTornadoLayerPosition(const ObjectId* object);
    static float GetTornadoLayerRadius(const ObjectId* object);
    // The monster's foot push on a vehicle at the position; its footprints gone (the ground's
    // stage transitions).
    static Vector2 GetMonsterFootForce(const Vector3& position);
    // The tidal wave's push on a vehicle at the position, and whether it wets the ground.
    static Vector2 GetTidalWaveForce(const Vector3& position);
    static bool getIsGroundWet();
    static void ClearMonsterFootprints();

    // The six finales in the order tornado, UFO, plane, super meteor, tidal wave, monster.
    static inline vystl::vector<SuperFeature*> maSuperFeature;
    static inline Tornado* mTornado = nullptr;
    static inline UFO* mUFO = nullptr;
    static inline Plane* mPlane = nullptr;
    static inline SuperMeteor* mMeteor = nullptr;
    static inline TidalWave* mTidalWave = nullptr;
    static inline Monster* mMonster = nullptr;
    static inline SuperFeature* mCurrentSuperFeature = nullptr;
    static inline vystl::map<vystl::wstring, ESuperFeature::ESuperFeature> mSuperFeatureDefinitions;
    static inline vystl::map<int, StringId::EStringId> mStartHUDMessageLine;
    static inline float mfSuperFeaturePower = 0.0f;
    static inline int miSuperFeatureRawPower = 0;
    static inline bool mbPlayingStartHUD = false;
    static inline bool mbPlayingEndHUD = false;
    static inline bool mbFinished = false;
    static inline bool mbFadingMusic = false;
    static inline float mfMusicFade = 0.0f;
    static inline MixerInstance* mMusicInstance = nullptr;
    static inline MixerInstance* mFeatureAudioInstance = nullptr;
    static inline HUDMessageID mStartHUDMessageID;
    static inline HUDMessageID mEndHUDMessageID;

    // Test and tool aids: the finale of the type (or key) plays and no other does, creating the
    // finales first; and everything back to "nothing plays".
    static void SetPlaying(ESuperFeature::ESuperFeature type);
    static void SetPlaying(const vystl::wstring& name);
    static void ResetStandIn();

private:
    static bool IsTypePlaying(ESuperFeature::ESuperFeature type);
    static SuperFeature* FindByType(int type);
    // Picks the finale the name keys; none for an empty or unknown name.
    static void SelectCurrent(const vystl::wstring& name);
    static void UpdateEndHUDMessage();
    // A hand-over without a finale: the stage's data names none, so the level ends.
    static void EndWithoutFinale(const char* step);

    static inline vystl::vector<std::unique_ptr<SuperFeature>> maStore;
    // The level was ended for want of a finale in this stage (once a stage).
    static inline bool mbEndedWithoutFinale = false;
};

} // namespace ZarvoLib
