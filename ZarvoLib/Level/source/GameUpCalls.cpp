/*
 * Collects the game's answers to the questions its lower layers ask, and hands them over when the
 * program starts. For each layer a builder fills a plain struct with addresses and sources, and
 * Bind passes each struct to its layer's own Bind. The layers can then call upwards without naming
 * the game's classes. The constant at the end exists to run Bind during static initialisation.
 */
#include "GameUpCalls.h"

#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/GameFlow.h"
#include "ZarvoLibScreens/VoiceOverSubtitles.h"

namespace ZarvoLib {

AudioUpCalls GameUpCalls::Audio()
{
    AudioUpCalls calls;
    // The parentheses matter in these builders: Get() runs now and its result's address is kept,
    // while a function named without them is only stored for a later call. Calls made now run
    // during static initialisation, where the order between source files is not fixed, so they
    // must not rely on another file's globals being ready.
    calls.mpSubtitles = &VoiceOverSubtitles::Get();
    calls.mpListener = &FindPlayerVehicleListener;
    calls.mpLocation = &Progression::getCurrentLocationIndex;
    return calls;
}

RenderingUpCalls GameUpCalls::Rendering()
{
    RenderingUpCalls calls;
    calls.mSceneryStages = StageScenery();
    calls.mRenderedWorld = WorldScreenRenderedWorld();
    calls.mpSkidRemoved = &WorldScreen::RemoveSkidReference;
    return calls;
}

WorldUpCalls GameUpCalls::World()
{
    WorldUpCalls calls;
    calls.mpPlayEvents = &WorldScreenPlayEvents();
    calls.mpHUDRequests = &WorldScreenHUDRequests();
    calls.mPlayedStages = ProgressionPlayedStages();
    calls.mpPauseButtonQuery = &HUDOverlay::PauseButtonQuery();
    calls.mpPlayerColourQuery = &Progression::GetCurrentPlayerColour;
    calls.mpPlayerSession = &Progression::CurrentSessionAnswers();
    calls.mpStarAwardEvents = &StarAwardManager::HUDEvents();
    return calls;
}

HUDUpCalls GameUpCalls::HUD()
{
    HUDUpCalls calls;
    calls.mpPlayerProgress = &Profile::PlayerProgressAnswers();
    calls.mpMainScreenFlow = &FlowManager::ScreenFlow();
    // The cast picks the SpawnPopUp overload that matches the pointer type.
    calls.mPopUps = {&PopUpManager::getPopUpActive,
                     static_cast<HUDPopUps::SpawnWithOptions>(&PopUpManager::SpawnPopUp)};
    return calls;
}

FlowUpCalls GameUpCalls::Flow()
{
    FlowUpCalls calls;
    calls.mpViewFlow = &GameFlow::Get();
    calls.mpPlayScreen = &WorldScreenPlayScreen();
    calls.mpTipsProfile = &Profile::TipsLevels();
    calls.mpStagePreparation = &PrepareStage;
    calls.mpWorldScreenRequests = &WorldScreenRequestsAnswers();
    calls.mpVehicleSelectionReset = &FlowManager::ResetVehicleSelection;
    return calls;
}

NetworkUpCalls GameUpCalls::NetworkCalls()
{
    NetworkUpCalls calls;
    calls.mpProfileSyncSource = &Profile::SyncAnswers();
    calls.mpReportUploaded = &Profile::OnGameReportUploaded;
    calls.mpViewModelProfile = &Profile::ViewModelAnswers();
    calls.mpChallengeLevels = &Levels::ChallengeLevel;
    calls.mpSignInGame = &FlowManager::SignInAnswers();
    return calls;
}

// No builder reads another's result, so no data passes between these six steps.
void GameUpCalls::Bind()
{
    NetworkUpCalls::Bind(NetworkCalls());
    AudioUpCalls::Bind(Audio());
    RenderingUpCalls::Bind(Rendering());
    WorldUpCalls::Bind(World());
    HUDUpCalls::Bind(HUD());
    FlowUpCalls::Bind(Flow());
}

} // namespace ZarvoLib

// Bound when the program starts, before anything asks: every answer lasts the program. The name
// is the one the level's library has the linker keep (Level/CMakeLists.txt), as no code names it.
extern "C" const bool ZarvoGameUpCallsBound = (ZarvoLib::GameUpCalls::Bind(), true);
