// The view's binding of the assets and sound layer's up-calls that programs without the level
// answer too (AssetUpCalls): the view is the lowest area that names every answer (the HUD's, the
// features', the world's and its own), and every program that holds one of them links the view.
// Nothing names this file, so the view's library has the linker keep its binding
// (View/CMakeLists.txt). It stays out of ViewStatics.cpp, which programs that hold none of these
// answers (the fuzz targets that compile the view's statics alone) build.
#include "ZarvoLibAudio/AssetUpCalls.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

AssetUpCalls View::AssetAnswers()
{
    AssetUpCalls calls;
    // The mixer's ducking rules ask the HUD (which asks the features) what needs quiet.
    calls.mpDuckingQuery = &HUDOverlay::MixerDuckingQuery();
    // The lighting blends to the preset of an active feature or playing finale.
    calls.mpLightingFeatureQuery = &FeatureManager::LightingFeatureQuery();
    // The sounds that follow an object hear it where it is while it has a body.
    calls.mpObjectSource = &Object::FindSoundPosition;
    // The fonts load through the view's content manager.
    calls.mpContentSource = [] { return mContent; };
    return calls;
}

} // namespace ZarvoLib

// Bound when the program starts, before anything asks: every answer lasts the program. The name
// is the one the view's library has the linker keep (View/CMakeLists.txt), as no code names it.
extern "C" const bool ZarvoAssetUpCallsBound =
    (ZarvoLib::AssetUpCalls::Bind(ZarvoLib::View::AssetAnswers()), true);
