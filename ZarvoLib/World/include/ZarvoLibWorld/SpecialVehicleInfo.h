#pragma once
// The record of one special-vehicle call, kept by the feature that calls the vehicle: the spline,
// lane and road the traffic manager chose (TrafficManager::CallSpecialVehicle), the countdown to
// the spawn, the spawned vehicle's id and the call's two sounds (the feature's call sound and the
// zudav cue). The feature updates it once a frame, spawns when it reports ready and asks it about
// its vehicle.
//
// The record owns its sounds: destruction and assignment release the target's sounds first, and
// a copy carries none (a sound belongs to one record only), so assigning a fresh record over a
// live one never loses an instance.

#include "VySTL/string.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/StepTime.h"
#include "ZarvoLibWorld/TrafficSpline.h"

namespace ZarvoLib {

namespace Audio {
class Fade;
}

class SpecialVehicleInfo {
public:
    // The zudav cue's sound.
    static constexpr AudioDictionary::EAudio KE_ZUDAV_CUE = AudioDictionary::E_RECORD_SCRATCH_1;

    SpecialVehicleInfo() = default;
    ~SpecialVehicleInfo() { StopAndDestroyAudio(); }
    // Copies everything but the sounds.
    SpecialVehicleInfo(const SpecialVehicleInfo& other);
    // Releases this record's sounds, then copies everything but the sounds.
    SpecialVehicleInfo& operator=(const SpecialVehicleInfo& other);

    void Initialize(bool playsAudio) { mbPlaysAudio = playsAudio; }
    // Once a frame: counts the delay down on the simulation step and the timer on the game step;
    // a crashing vehicle silences the call sound and (when the record plays audio) sounds the
    // zudav cue once.
    void Update(StepTime step);
    // Puts the vehicle on its spline through the traffic manager.
    void Spawn();
    // The call sound follows the fade's volume and the vehicle (or stays at the spline's start
    // point once the vehicle is gone); a finished fade releases it.
    void UpdateAudioInstance(const Audio::Fade* fade);
    void StopAndDestroyAudio();

    // True in exactly the update in which the delay runs out.
    bool getIsReadyToSpawn() const { return mfPreviousDelay >= 0.0f && mfDelay < 0.0f; }
    bool getIsReadyToPlayAudio() const { return mfPreviousTimer <= mfAudioDelay && mfAudioDelay < mfTimer; }
    bool getHasSpawned() const { return mbHasSpawned; }
    bool getIsValid() const;
    bool getIsCrashing() const;
    bool getIsPhysical() const;
    // On the road and not crashing, or still on its way.
    bool getIsActive() const;
    bool getIsCrashedOrEscaped() const;

    vystl::wstring mKind;
    vystl::wstring mTypeName;
    TrafficSpline mSpline;
    int miSplineIndex = -1;
    float mfStartDistance = 0.0f;
    int miRoad = 0;
    int miLane = -1;
    ArrowId mArrowId;
    float mfCallDelay = 0.0f;
    float mfDelay = -1.0f;
    float mfPreviousDelay = -1.0f;
    MixerInstance* mpCallAudio = nullptr;
    float mfAudioDelay = 0.0f;
    float mfTimer = 0.0f;
    float mfPreviousTimer = 0.0f;
    ObjectId mId;
    float mfSpeed = 0.0f;
    bool mbHasSpawned = false;
    bool mbPlaysAudio = false;
    MixerInstance* mpZudavAudio = nullptr;
    bool mbZudavCuePlayed = false;

private:
    void CopyAllButSounds(const SpecialVehicleInfo& other);
};

} // namespace ZarvoLib
