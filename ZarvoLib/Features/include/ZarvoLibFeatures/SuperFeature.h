#pragma once
// The base of the six finale super features (tornado, UFO, plane, super meteor, tidal wave,
// monster) that sweep the junction at the end of an arcade stage. It holds what every finale
// shares: its timelines and random numbers, its type and score record, the voice-over timing from
// the start message (title line after 0.3 s, a comment line after 2.35 s of game time, neither
// once triggered) and the time its score shows. The six objects live for the whole process; the
// super-feature manager drives them. Main thread only.

#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibWorld/ESuperFeature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Camera;

class SuperFeature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Game seconds after the start message began before the title and the comment voice-over.
    static constexpr float KF_TITLE_VO_DELAY = 0.3f;
    static constexpr float KF_COMMENT_VO_DELAY = 2.35f;

    SuperFeature(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
                 AudioDictionary::Range comment)
        : meType(type), meBonusType(bonus), mTitleVO(title), mCommentVO(comment)
    {
    }
    virtual ~SuperFeature() = default;
    SuperFeature(const SuperFeature&) = delete;
    SuperFeature& operator=(const SuperFeature&) = delete;

    // Timelines and fixed data, once per process.
    virtual void Initialize() { }
    virtual void LoadGlobal() { }
    virtual void UnloadGlobal() { }
    virtual void LoadLevel() { }
    virtual void UnloadLevel() { }
    virtual void LoadStage() { Clear(); }
    virtual void UnloadStage() { Clear(); }
    virtual void OnStageTryAgain() { Clear(); }
    virtual void RestartLevel() { Clear(); }
    virtual EBonusScoreType getBonusType() const { return meBonusType; }
    virtual float GetTimeFromEnd() const;
    // Not playing, not triggered, not started, no voice-over queued, no score showing.
    virtual void Clear();
    // Cleared, then triggered and playing.
    virtual void Trigger();
    // The voice-over timing and the score's time.
    virtual void Update(StepTime step);
    virtual bool HasHitPosition(Vector3 /*position*/) const { return false; }
    virtual void Draw(Camera& /*camera*/) { }
    virtual void DrawOverObjectsInWorld(Camera& /*camera*/) { }
    virtual void DrawObjectsInWorld(Camera& /*camera*/) { }
    virtual bool getIsPlaying() const { return mbIsPlaying; }
    virtual bool ShouldShowFeatureScore() const { return mfFeatureScoreTime >= 0.0f; }
    virtual Vector3 GetDesiredCameraLookAtPosition() const { return Vector3(); }
    virtual float GetDesiredCameraElevation() const;
    virtual float GetDesiredCameraDistance() const;
    virtual bool getHasTriggered() const { return mbHasTriggered; }
    // The finale's music, and its own sound (748 for none).
    virtual AudioDictionary::EAudio GetMusic() const { return AudioDictionary::E_SUPER_TT_MUSIC; }
    virtual AudioDictionary::EAudio GetAudio() const { return AudioDictionary::E_AUDIO_COUNT; }

    ESuperFeature::ESuperFeature getType() const { return meType; }

    Animator mAnimator;
    System::Random mRandom;
    // Game seconds left of the feature's score on the HUD; -1 when not showing.
    float mfFeatureScoreTime = -1.0f;
    ESuperFeature::ESuperFeature meType;
    EBonusScoreType meBonusType;
    // Game seconds since the start message began (while started).
    float mfTimeSinceStart = 0.0f;
    bool mbStarted = false;
    bool mbPlayedTitleVO = false;
    bool mbPlayedCommentVO = false;
    bool mbHasTriggered = false;
    // Each finale sets it in its update to whether its master timeline still plays.
    bool mbIsPlaying = false;
    AudioDictionary::Range mTitleVO;
    AudioDictionary::Range mCommentVO;
};

// The finale under a type whose class is not built yet: a trigger is logged and the finale ends
// at once (at its next update), so the stage's end sequence runs on to the end of the level. While
// it plays, its hit test answers what tests and tools set.
class UnbuiltSuperFeature : public SuperFeature {
public:
    using SuperFeature::SuperFeature;

    void Trigger() override;
    void Update(StepTime step) override;
    bool HasHitPosition(Vector3 /*position*/) const override { return mbIsPlaying && mbHitsEverywhere; }

    // Stand-in: whether the finale hits every point while it plays.
    static inline bool mbHitsEverywhere = false;
};

} // namespace ZarvoLib
