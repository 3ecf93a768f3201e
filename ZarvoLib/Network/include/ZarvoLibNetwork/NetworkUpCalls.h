#pragma once
// The up-calls of the game's network layer (Network, in the base layer): what it asks of the
// profile, the level catalogue and the screen flow above it, each through a handler of its own,
// listed here and given together through NetworkUpCalls::Bind by the game's binding (GameUpCalls,
// in Level) when the program starts:
// - IProfileSyncSource (NetworkProfileSyncManager::SetSource): the profile's scores and
//   challenge records waiting for the services;
// - NetworkHTTPRequestManager::ReportUploadedHandler: the profile, once a game report is uploaded;
// - IViewModelProfile (NetworkViewModelManager::SetProfile): the profile's high-score tables;
// - Challenge::LevelLookup: the level catalogue, for a challenge's level;
// - ISignInGame (SilentSignInManager::SetGame): the screen flow, for the silent sign-in.
// The base layer's other up-calls, which programs without the level answer too, are
// PulseUpCalls'.

#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/IProfileSyncSource.h"
#include "ZarvoLibNetwork/ISignInGame.h"
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"

namespace ZarvoLib {

// The handlers; a null one gives none, so that up-call answers as its own header says.
struct NetworkUpCalls {
    Network::IProfileSyncSource* mpProfileSyncSource = nullptr;
    Network::NetworkHTTPRequestManager::ReportUploadedHandler mpReportUploaded = nullptr;
    Network::IViewModelProfile* mpViewModelProfile = nullptr;
    Network::Challenge::LevelLookup mpChallengeLevels = nullptr;
    Network::ISignInGame* mpSignInGame = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static NetworkUpCalls Bind(const NetworkUpCalls& calls);
};

} // namespace ZarvoLib
