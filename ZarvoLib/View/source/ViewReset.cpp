// The view's statics back to their start values, with the managers that keep view-wide state.
// Apart from ViewStatics.cpp, whose members the game's readers use without the managers.
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace ZarvoLib {

void View::ResetStatics()
{
    mbSkipMenusPreference = mbDrawShadowsPreference = mbSimpleShadersPreference = false;
    mbIsShowingAchievements = mbIsMusicPlaying = mbSignedIntoGamecentre = false;
    mbWantToShowAchievements = false;
    SetIOSHardwareString("unknown");
    privateSignInChanged = false;
    mGameTime = GameTime();
    mfGameTimestep = mfSimTimestep = mfSimTime = 0.0f;
    mSimAnimator.ClearAllTimelines();
    mRNG = System::Random();
    muSeed = System::Random::K_DEFAULT_SEED;
    miLevelsStarted = 0;
    meLoadState = E_LOAD_STATE_CONSTRUCTED;
    Frame = 0;
    miDrawCount = 0;
    ResetStopwatch();
    SimSpeedManager::Reset();
    InputManager::setShowRealInput(false);
    getFlow().ResetScreenTransitions();
    Results::Reset();
}

} // namespace ZarvoLib
