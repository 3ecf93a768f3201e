#pragma once
// The world screen's scenery and effect managers for the process: the ground, the backdrop, the
// weather, the impacts (2D and 3D) and the barrier impact, the lightning, the ice cubes, the
// escape glows and the wipes. The world screen takes them as its own (WorldScreen::mGround, ...);
// the vehicles and the features, which sit below it, reach them here. Static; main thread only.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"

#include "ZarvoLibRendering/Backdrop.h"
#include "ZarvoLibRendering/EscapeGlowManager.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/IceCubeManager.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/LightningManager.h"
#include "ZarvoLibRendering/Weather.h"
#include "ZarvoLibRendering/WipeManager.h"

namespace ZarvoLib {

class WorldScreenScenery {
public:
    static inline Ground mGround;
    static inline Backdrop mBackdrop;
    static inline Weather mWeather;
    static inline ImpactManager mImpactManager;
    static inline ImpactManager3D m3DImpactManager;
    static inline LightningManager mLightningManager;
    static inline IceCubeManager mIceCubeManager;
    static inline EscapeGlowManager mEscapeGlowManager;
    static inline WipeManager mWipeManager;
    static inline BarrierImpact mBarrierImpact;

    // The screen position of a world point, with the world size made the size on the screen
    // (through the camera's projection when the ground is 3D, by its scale otherwise).
    static Microsoft::Xna::Framework::Vector2 WorldToScreenRect(Microsoft::Xna::Framework::Vector3* centre,
                                                                Microsoft::Xna::Framework::Vector2* size);
};

} // namespace ZarvoLib
