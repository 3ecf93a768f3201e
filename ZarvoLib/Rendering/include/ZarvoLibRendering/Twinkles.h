#pragma once
// Sparkles glinting at random places on an object: each sparkle waits its start time, grows, spins
// and shrinks again over its duration, and is then moved to a new random place on the object's box
// and starts over. The owner calls Update once per update with the object's frame; the sparkles are
// camera-facing quads of the 3D sprite manager's glint batch. A default-constructed set holds no
// sparkles and draws nothing. Simulation time; main thread only.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class Twinkles {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // One sparkle: its scale, alpha and turn over its life.
    class Twinkle {
    public:
        Twinkle(float start, float duration);
        // Advances the sparkle by the simulation step and adds its quad.
        void Update();
        // The sparkle's timelines rewound and played again.
        void Restart();
        bool IsFinished() const { return mAnimator.IsFinished(miAlphaTimeline); }
        float getScale() { return mAnimator.GetFloat(miScaleTimeline); }

        Animator mAnimator;
        Vector3 mPosition;
        bool mbPlaced = false;
        int miScaleTimeline = -1;
        int miAlphaTimeline = -1;
        int miRotationTimeline = -1;
    };

    // The quads stand this high (world units, along Z) over the height given to Update, this many
    // units across at full size.
    static constexpr float KF_LIFT = 3.0f;
    static constexpr float KF_SIZE = 4.0f;

    Twinkles() = default;
    // count sparkles of the duration (s); the first starts at firstStart, each next one startStep
    // later.
    Twinkles(float duration, int count, float firstStart, float startStep);

    // The object's position (its Z replaced by height), box (width, height, length), forward and
    // right vectors; every sparkle advances and draws, and one that has finished is placed anew.
    void Update(const Vector3& position, const Vector3& dimensions, const Vector3& forward,
                const Vector3& right, float height);

    const vystl::vector<std::unique_ptr<Twinkle>>& getTwinkles() const { return maTwinkles; }

    Vector3 mPosition;
    Vector3 mDimensions;
    Vector3 mForward;
    Vector3 mRight;

private:
    // A random place on the object's box, from the game's generator.
    void Place(Twinkle& twinkle);

    vystl::vector<std::unique_ptr<Twinkle>> maTwinkles;
    float mfNextStart = 0.0f;
    float mfDuration = 0.0f;
    int miCount = 0;
};

} // namespace ZarvoLib
