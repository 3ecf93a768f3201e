#pragma once
// The world screen's scenery and effect managers for the process: the ground, the backdrop, the
// weather, the impacts (2D and 3D) and the barrier impact, the lightning, the ice cubes, the
// escape glows and the wipes. The world screen takes them as its own (WorldScreen::mGround, ...);
// the vehicles and the features, which sit below it, reach them here. Static; main thread only.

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
};

} // namespace ZarvoLib
