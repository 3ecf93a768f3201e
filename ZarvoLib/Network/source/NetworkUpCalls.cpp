/*
 * Installs the game's callbacks in the network classes that use them and returns the ones they
 * replaced, so binding the returned value restores the earlier set.
 */
#include "ZarvoLibNetwork/NetworkUpCalls.h"

#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace ZarvoLib {

NetworkUpCalls NetworkUpCalls::Bind(const NetworkUpCalls& calls)
{
    // There is no partial bind: all five members are passed on, including those the caller left
    // unset.
    NetworkUpCalls replaced;
    replaced.mpProfileSyncSource = Network::NetworkProfileSyncManager::SetSource(calls.mpProfileSyncSource);
    replaced.mpReportUploaded =
        Network::NetworkHTTPRequestManager::SetReportUploadedHandler(calls.mpReportUploaded);
    replaced.mpViewModelProfile = Network::NetworkViewModelManager::SetProfile(calls.mpViewModelProfile);
    replaced.mpChallengeLevels = Network::Challenge::SetLevelLookup(calls.mpChallengeLevels);
    replaced.mpSignInGame = Network::SilentSignInManager::SetGame(calls.mpSignInGame);
    return replaced;
}

} // namespace ZarvoLib
