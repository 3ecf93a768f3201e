#pragma once
// The collapse of the road at the stage's sinkhole during the quake: eight chunk models laid
// around the hole drop into it one after another, each after its own delay, and the collapse is
// drawn for 10 s of simulation time from PlayQuakeChunks. The fall runs on the simulation step
// (a paused game freezes it). Neither a new play nor Reset puts the chunks back; only LoadStage
// does, so a second collapse in the same stage goes on from where the first left them.
// The ground owns the one instance. Main thread only.

#include <array>

#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class Camera;
class Model3D;

class QuakeChunks {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_NUM_CHUNKS = 8;
    // Drawn this long after PlayQuakeChunks (s of simulation time).
    static constexpr float KF_PLAY_TIME = 10.0f;
    // A chunk starts to fall this long after its delay (s), and its timeline ends a second later.
    static constexpr float KF_FALL_START = 0.6f;
    static constexpr float KF_GRAVITY = -9.81f;
    // The fall's scale: distance per second of velocity at the 30 updates a second it was tuned at.
    static constexpr float KF_FALL_SCALE = 30.0f;

    class QuakeChunk {
    public:
        // At the position (m), chunk index's model placed there; falls delay + 0.6 s after play.
        void Initialize(int index, Vector3 position, float delay);
        // Ages by the step (s); once started, falls faster.
        void Update(float step);
        void Play();
        void Stop();
        void ClearTimelines() { mAnimator.ClearAllTimelines(); }
        bool getIsFalling() const { return mAnimator.HasReachedKey(miTimeline, "anim_start"); }
        // Metres below the resting position.
        float getDrop() const { return -mfHeight; }
        float getVerticalVelocity() const { return mfVerticalVelocity; }
        Vector3 getPosition() const { return mPosition; }
        Model3D* getModel() const { return mpModel; }

    private:
        float mfVerticalVelocity = 0.0f;
        Animator mAnimator;
        Vector3 mPosition;
        // Metres from the resting position along z (0 or below).
        float mfHeight = 0.0f;
        Model3D* mpModel = nullptr;
        int miTimeline = -1;
    };

    QuakeChunks() { Initialize(); }
    // Idle, the clock at 0.
    void Initialize();
    // Every chunk at its place around the sinkhole (m), its model placed there.
    void LoadStage(Vector3 sinkhole);
    void UnloadStage();
    // A running collapse ends at once (the chunks stay where they are).
    void Reset();
    // The chunks fall by the simulation step (s); the collapse ends 10 s after its play.
    void Update(float step);
    // The chunk models with the camera, while the collapse runs.
    void Draw(Camera& camera);
    // The collapse starts: every chunk's timeline from 0.
    void PlayQuakeChunks();

    bool getIsPlaying() const { return mbIsPlaying; }
    float getTime() const { return mfTime; }
    const QuakeChunk& getChunk(int index) const { return maChunks[static_cast<size_t>(index)]; }
    // Each chunk's offset from the sinkhole (m) and start delay (s).
    static Vector3 GetChunkOffset(int index);
    static float GetChunkDelay(int index);

private:
    std::array<QuakeChunk, KI_NUM_CHUNKS> maChunks{};
    bool mbIsPlaying = false;
    float mfTime = 0.0f;
};

} // namespace ZarvoLib
