#include "ZarvoLibNetwork/SilentSignInManager.h"

#include <cstdio>

#include "Platform/LogText.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibNetwork/ISignInGame.h"
#include "ZarvoLibNetwork/NetworkManager.h"

namespace ZarvoLib {
namespace Network {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;

bool IsSignedInToFirstPartyOnline()
{
    return HI::IsSignedInToFirstPartyOnline != nullptr && HI::IsSignedInToFirstPartyOnline();
}

} // namespace

bool SilentSignInManager::IsFullySignedIn() const
{
    return mpManager->GetNetworkManagerState()->IsLoggedInToServers();
}

void SilentSignInManager::AttemptSilentSignIn()
{
    if (mbAttemptsBlocked)
        return;
    if (!mpManager->HasEverSignedInThisBoot() && mbAttempted) {
        Platform::LogOnce("Network: never signed in, so no second silent sign-in");
        return;
    }
    if (!IsSignedInToFirstPartyOnline()) {
        Platform::LogOnce("Network: not signed in to the device's online service, so no silent sign-in");
        return;
    }
    if (IsFullySignedIn()) {
        Platform::LogOnce("Network: already signed in, so no silent sign-in");
        return;
    }
    if (mbAttempted && !mbSucceeded) {
        // The player has not been seen signed in since the last attempt.
        Platform::LogOnce("Network: a silent sign-in was already made, no other starts");
        mpManager->ShowConnectionError();
        return;
    }
    Platform::Log("Network: silent sign-in starts");
    mbSucceeded = false;
    mbAttempted = true;
    miLastError = 0;
    NetworkRequests* requests = mpManager->GetNetworkInputInterface();
    if (!NetworkStateQueries::IsConnectedToCorva()) {
        meState = E_STATE_CONNECTING;
        mpOperation.reset(requests->Connect(true));
    } else if (!NetworkManagerState::IsLoggedInToCorva()) {
        meState = E_STATE_LOGGING_IN;
        mpOperation.reset(requests->LogIn());
    } else {
        StartSync();
    }
}

void SilentSignInManager::StartSync()
{
    meState = E_STATE_SYNCHRONISING;
    miLastError = 0;
    mpManager->SetLoggedInToFerroby(true);
    if (NetworkInputInterface::mSetIsLoggedInToFerroby != nullptr)
        NetworkInputInterface::mSetIsLoggedInToFerroby(true);
    mpManager->GetProfileSyncManager()->Start();
}

void SilentSignInManager::Fail(int error, int sdkError)
{
    // The cause in words when the connection failed; otherwise the lower-level error.
    const char* failure = NetworkManagerState::mGetLastConnectionFailureDelegate != nullptr
                              ? NetworkManagerState::mGetLastConnectionFailureDelegate()
                              : nullptr;
    char cause[200];
    if (failure != nullptr && failure[0] != '\0')
        std::snprintf(cause, sizeof cause, "%s", failure);
    else
        std::snprintf(cause, sizeof cause, "online services error 0x%08X", static_cast<unsigned>(sdkError));
    miLastError = error;
    mpManager->SetLoggedInToFerroby(false);
    if (NetworkInputInterface::mSetIsLoggedInToFerroby != nullptr)
        NetworkInputInterface::mSetIsLoggedInToFerroby(false);
    mpOperation.reset();
    if (meState == E_STATE_LOGGING_IN) {
        // A log-in left half done is cancelled, so the platform holds none.
        Platform::Log("Network: silent sign-in failed (%d): %s; the log-in is cancelled", error, cause);
        meState = E_STATE_CANCELLING;
        mpOperation.reset(mpManager->GetNetworkInputInterface()->CancelLogin());
        return;
    }
    Platform::Log("Network: silent sign-in failed (%d): %s", error, cause);
    meState = E_STATE_IDLE;
}

void SilentSignInManager::SignedInUserChanged()
{
    if (meState == E_STATE_CANCELLING ||
        (meState == E_STATE_IDLE && !NetworkManagerState::IsLoggedInToCorva()))
        return;
    // The web components' log-in is left as it is: its fall would be taken for a lost connection.
    // Without the online services' log-in the player is not signed in to the servers anyway.
    Platform::Log("Network: another player signed in, the last one's log-in ends");
    meState = E_STATE_CANCELLING;
    mpOperation.reset(mpManager->GetNetworkInputInterface()->CancelLogin());
}

bool SilentSignInManager::MayStartByItself() const
{
    if (!mpManager->HasEverSignedInThisBoot() && mbAttempted)
        return false;
    if (!IsSignedInToFirstPartyOnline() || IsFullySignedIn() || spGame == nullptr)
        return false;
    const std::int64_t device = HI::GetCurrentQuorvexId != nullptr ? HI::GetCurrentQuorvexId() : 0;
    return spGame->GetProfileQuorvexId() == device && !spGame->IsSignInScreenShowing();
}

void SilentSignInManager::FollowSignedInUser()
{
    const std::int64_t current = HI::GetCurrentQuorvexId != nullptr ? HI::GetCurrentQuorvexId() : 0;
    if (!NetworkManagerState::IsLoggedInToCorva()) {
        mbFollowsUser = false;
        return;
    }
    if (!mbFollowsUser) {
        // The user of the log-in, as first seen with it in place.
        miLoggingInQuorvexId = current;
        mbFollowsUser = true;
        return;
    }
    if (meState != E_STATE_IDLE || current == miLoggingInQuorvexId)
        return;
    // The device's user changed while no screen that handles it showed (an automatic sign-in of
    // the platform's service that ended after the game had signed in by itself, for example).
    miLoggingInQuorvexId = current;
    if (HI::ResetFriendsList != nullptr)
        HI::ResetFriendsList();
    SignedInUserChanged();
}

void SilentSignInManager::Update()
{
    FollowSignedInUser();
    if (mpOperation != nullptr) {
        mpOperation->Update();
        if (!mpOperation->IsFinished())
            return;
        if (mpOperation->IsSuccessful()) {
            mpOperation.reset();
        } else if (mpOperation->GetError() == KI_ERROR_DISPLAY_LOGIN) {
            // Log-in details are wanted: the device's own account signs in instead.
            mpOperation.reset(mpManager->GetNetworkInputInterface()->PelmarLogIn());
            return;
        } else {
            Fail(mpOperation->GetError(), mpOperation->GetSDKError());
            return;
        }
    }
    switch (meState) {
    case E_STATE_IDLE:
        if (MayStartByItself())
            AttemptSilentSignIn();
        break;
    case E_STATE_CONNECTING:
        meState = E_STATE_LOGGING_IN;
        miLastError = 0;
        mpOperation.reset(mpManager->GetNetworkInputInterface()->LogIn());
        break;
    case E_STATE_LOGGING_IN:
        StartSync();
        break;
    case E_STATE_SYNCHRONISING:
        if (!mpManager->GetProfileSyncManager()->IsIdle())
            break;
        Platform::Log("Network: silent sign-in finished");
        meState = E_STATE_IDLE;
        if (spGame != nullptr)
            spGame->SetSeenConnectToFerrobyMessage();
        mpManager->FlagHasSignedInThisBoot();
        break;
    case E_STATE_CANCELLING:
        meState = E_STATE_IDLE;
        break;
    }
}

} // namespace Network
} // namespace ZarvoLib
