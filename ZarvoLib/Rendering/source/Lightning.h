#pragma once
// One lightning strike: a bolt image standing on a point of the junction with an impact glow at its
// foot, shown for 0.2 s of game time, and the shared point light (PointLights::mLight1) flashed on
// the junction from 0.01 s to 0.15 s. Owned by the lightning manager, which deletes it once it is
// finished. Main thread only.

#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class CGtTexture;

class Lightning {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // A strike at the world point (metres); one of the three bolt images is drawn from the game's
    // generator. Its timeline starts at the first update.
    explicit Lightning(Vector3 position);

    // Advances the strike by the game timestep. lightHolders counts the strikes that hold the
    // shared light on: a strike takes it at "show_light" and lets go at "stop_light", and the light
    // goes out only when the last holder lets go, so one strike never hides another's flash.
    void Update(int& lightHolders);
    // Into the view's open sprite batch; nothing once the strike is over.
    void Draw();

    bool getIsFinished() const { return mbIsFinished; }
    Vector3 getPosition() const { return mPosition; }

    // Point-light values while a strike flashes: range (metres) and attenuation.
    static constexpr float KF_LIGHT_RANGE = 1500.0f;
    static constexpr float KF_LIGHT_HEIGHT = 10.0f;

private:
    void ReleaseLight(int& lightHolders);

    CGtTexture* mpBoltTexture = nullptr;
    CGtTexture* mpImpactTexture = nullptr;
    Vector3 mPosition;
    bool mbIsFinished = false;
    bool mbIsVisible = true;
    bool mbHoldsLight = false;
    Animator mAnimator;
    int miTimeline = 0;
};

} // namespace ZarvoLib
