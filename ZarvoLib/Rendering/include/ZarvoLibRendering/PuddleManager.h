#pragma once
// The puddles that vehicles leave when they thaw. A puddle grows to full size in 0.6 s, stays
// half transparent until 2.8 s and fades out by 4.0 s of simulation time (it does not age while
// the game is paused), then goes. At most 20 are kept, as many as the sprite manager's puddle
// group draws: a 21st pushes the oldest out. Each update lays one quad per puddle.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class CGtTexture;
class SpriteManager3d;

class PuddleManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    static constexpr int KI_MAX_PUDDLES = 20;
    static constexpr float KF_Z_PUDDLE = 0.014f;

    class Puddle {
    public:
        // Turned by a whole number of degrees drawn from the game's generator.
        explicit Puddle(Vector3 position);
        // Ages by the step (s) and lays its quad on the puddle group of the sprites.
        void Update(float step, SpriteManager3d& sprites);
        float GetAlpha() { return mAnimator.GetFloat(miAlphaTimeline); }
        float GetScale() { return mAnimator.GetFloat(miScaleTimeline); }
        bool IsFinished() const { return mAnimator.IsFinished(miAlphaTimeline); }
        Vector3 getPosition() const { return mPosition; }
        int getAngle() const { return miAngle; }

    private:
        CGtTexture* mpTexture = nullptr;
        Vector3 mPosition;
        int miAngle = 0;
        Animator mAnimator;
        int miAlphaTimeline = -1;
        int miScaleTimeline = -1;
        Vector3 mRight;
        Vector3 mDown;
    };

    // A new puddle at the position (metres); the oldest goes first while 20 are kept.
    void AddPuddle(Vector3 position);
    // Every puddle ages by the step (s of simulation time) and lays its quad; the finished ones go.
    void Update(float step, SpriteManager3d& sprites);
    // Each removes every puddle.
    void Reset() { maPuddles.clear(); }
    void LoadStage() { Reset(); }
    void UnloadStage() { Reset(); }

    int getPuddleCount() const { return static_cast<int>(maPuddles.size()); }
    Puddle& getPuddle(int index) { return *maPuddles[static_cast<size_t>(index)]; }

private:
    vystl::vector<std::unique_ptr<Puddle>> maPuddles;
};

} // namespace ZarvoLib
