#include "CSNetwork/NetworkManagerState.h"

#include <cstring>
#include <string>

#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/NetworkManager.h"
#include "CSPelmar/PelmarInterfaceIOS.h"
#include "HgxCore/HgxUnicode.h"
#include "SignedOut.h"

namespace CSNetwork {

NetworkManagerState* NetworkManagerState::spInstance = nullptr;

void NetworkManagerState::Construct(NetworkManager* manager)
{
    mpManager = manager;
    spInstance = this;
}

namespace {

// The first result of this update with that operation id, or null.
const HgxNetwork::ServerServiceResult* FindResult(int operation)
{
    const NetworkManagerState* state = NetworkManagerState::GetNetworkManagerState();
    const HgxNetwork::ServerServiceResultsQueue* results =
        state != nullptr ? state->GetServerServiceResults() : nullptr;
    for (int32_t i = 0; results != nullptr && i < results->GetCount(); ++i) {
        if (results->GetLength(i) >= static_cast<int32_t>(sizeof(HgxNetwork::ServerServiceResult)) &&
            results->GetMessage(i)->miOperationId == operation)
            return results->GetMessage(i);
    }
    return nullptr;
}

const CorvaServiceCollection* Corva()
{
    const NetworkManagerState* state = NetworkManagerState::GetNetworkManagerState();
    const NetworkManager* manager = state != nullptr ? state->GetNetworkManager() : nullptr;
    return manager != nullptr ? manager->GetCorvaCollection() : nullptr;
}

// An 8-bit text of the online client (UTF-8) as the game's wide text.
vystl::wstring Widen(const char* text)
{
    // A UTF-8 sequence never gives more UTF-16 units than it has bytes.
    vystl::wstring wide(std::strlen(text) + 1, u'\0');
    const int32_t units =
        HgxUnicode::ConvertUtf8ToUtf16N(text, wide.data(), static_cast<int32_t>(wide.size()));
    wide.resize(units > 0 ? static_cast<size_t>(units) : 0);
    return wide;
}

// A game configuration key (UTF-16) as UTF-8.
std::string Utf8Key(const vystl::wstring& key)
{
    return WideToUtf8(key.c_str(), key.size());
}

// The downloaded game configuration, when it has arrived.
const CorvaUtilService* GameConfig()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr && corva->GetUtilService().HasReceived(E_DOWNLOADABLE_CONFIG_GAME)
               ? &corva->GetUtilService()
               : nullptr;
}

} // namespace

const HgxNetwork::ServerServiceUpdatesQueue* NetworkManagerState::GetServerServiceUpdates() const
{
    return mpManager != nullptr ? &mpManager->GetUpdates() : nullptr;
}

const HgxNetwork::ServerServiceResultsQueue* NetworkManagerState::GetServerServiceResults() const
{
    return mpManager != nullptr ? &mpManager->GetResults() : nullptr;
}

bool NetworkManagerState::IsServerOpFinished(int operation)
{
    return FindResult(operation) != nullptr;
}
int NetworkManagerState::GetServerOpError(int operation)
{
    const HgxNetwork::ServerServiceResult* result = FindResult(operation);
    return result != nullptr ? result->miError : 0;
}
int NetworkManagerState::GetServerOpSDKError(int operation)
{
    const HgxNetwork::ServerServiceResult* result = FindResult(operation);
    return result != nullptr ? result->miSDKError : 0;
}
bool NetworkManagerState::HasDisconnected()
{
    return spInstance != nullptr && spInstance->mpManager != nullptr &&
           spInstance->mpManager->HasDisconnected();
}
const char16_t* NetworkManagerState::GetConnectionErrorMessage()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr ? corva->GetConnectionService().GetConnectionMessage() : nullptr;
}
const char* NetworkManagerState::GetLastConnectionFailure()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr ? corva->GetConnectionService().GetLastFailure() : "";
}
bool NetworkManagerState::IsServerFriendsListValid() const
{
    if (mbServerFriendsListValid)
        return true;
    const CorvaServiceCollection* corva = mpManager != nullptr ? mpManager->GetCorvaCollection() : nullptr;
    return corva != nullptr && corva->GetAssociationListService().AreListsFetched() &&
           corva->GetAssociationListService().HasFriendList();
}

bool NetworkManagerState::IsConnectedToCorva()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr && corva->GetConnectionService().IsConnected();
}
bool NetworkManagerState::IsLoggedInToCorva()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr && corva->GetLoginService().IsAuthenticated();
}
bool NetworkManagerState::DidLoginSucceed()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr && corva->GetLoginService().DidLoginSucceed(0);
}
bool NetworkManagerState::IsFirstLogin()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr && corva->GetLoginService().IsFirstLogin(0);
}
bool NetworkManagerState::IsVyEmailAllowed()
{
    const CorvaServiceCollection* corva = Corva();
    bool vyEmailAllowed = false;
    if (corva != nullptr)
        corva->GetLoginService().GetSpammable(0, &vyEmailAllowed, nullptr, nullptr);
    return vyEmailAllowed;
}
bool NetworkManagerState::IsThirdPartyEmailAllowed()
{
    const CorvaServiceCollection* corva = Corva();
    bool partnerEmailAllowed = false;
    if (corva != nullptr)
        corva->GetLoginService().GetSpammable(0, nullptr, &partnerEmailAllowed, nullptr);
    return partnerEmailAllowed;
}
bool NetworkManagerState::IsShareUsageAllowed()
{
    const NetworkManager* manager = spInstance != nullptr ? spInstance->mpManager : nullptr;
    return manager != nullptr && manager->IsShareUsageAllowed();
}
bool NetworkManagerState::EMailHasVyAccount()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr && corva->GetLoginService().EMailHasVyAccount(0);
}
bool NetworkManagerState::HasDownloadedTosInfo()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr && corva->GetLoginService().HasDownloadedTosInfo();
}
const char16_t* NetworkManagerState::GetTosUtf16String()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr ? corva->GetLoginService().GetTermsOfService() : nullptr;
}
const char16_t* NetworkManagerState::GetPpUtf16String()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr ? corva->GetLoginService().GetPrivacyPolicy() : nullptr;
}
vystl::wstring NetworkManagerState::GetSuggestedAccountEmail()
{
    const CorvaServiceCollection* corva = Corva();
    const Corva::Authentication::CreateAccountParameters* parameters =
        corva != nullptr ? corva->GetLoginService().GetAccountParameters() : nullptr;
    return parameters != nullptr ? Widen(parameters->mEmail.c_str()) : vystl::wstring();
}
vystl::wstring NetworkManagerState::GetSuggestedLanguage()
{
    const CorvaServiceCollection* corva = Corva();
    const Corva::Authentication::CreateAccountParameters* parameters =
        corva != nullptr ? corva->GetLoginService().GetAccountParameters() : nullptr;
    return parameters != nullptr ? Widen(parameters->mLanguage.c_str()) : vystl::wstring();
}
vystl::wstring NetworkManagerState::GetQuorvexEmail()
{
    const CorvaServiceCollection* corva = Corva();
    const char* email = corva != nullptr ? corva->GetLoginService().GetLoggedInEMailAddress(0) : nullptr;
    return email != nullptr ? Widen(email) : vystl::wstring();
}
int64_t NetworkManagerState::GetCorvaId()
{
    const CorvaServiceCollection* corva = Corva();
    return corva != nullptr ? corva->GetCorvaId() : 0;
}
vystl::wstring NetworkManagerState::GetHTTPRequestBuffer()
{
    const NetworkManager* manager = spInstance != nullptr ? spInstance->mpManager : nullptr;
    if (manager == nullptr)
        return vystl::wstring();
    const char* reply = manager->GetHTTPReplyBuffer();
    const size_t length = ::strnlen(reply, NetworkManager::KI_HTTP_REPLY_BYTES);
    return Widen(std::string(reply, length).c_str());
}
std::string NetworkManagerState::GetStringFromDownloadedUrlConfig(const char* key)
{
    return std::string(GetDownloadedUrlConfigText(key));
}
const char* NetworkManagerState::GetDownloadedUrlConfigText(const char* key)
{
    const NetworkManager* manager = spInstance != nullptr ? spInstance->mpManager : nullptr;
    return manager != nullptr ? manager->GetDownloadedUrlConfigText(key) : "";
}
std::string NetworkManagerState::GetSessionKeyForLocalPlayer()
{
    return std::string(GetSessionKeyTextForLocalPlayer());
}
const char* NetworkManagerState::GetSessionKeyTextForLocalPlayer()
{
    const NetworkManager* manager = spInstance != nullptr ? spInstance->mpManager : nullptr;
    return manager != nullptr ? manager->GetSessionKeyText() : "";
}
namespace {
const CSPlayer::PlayerManager* Players()
{
    const NetworkInputInterface* input = NetworkInputInterface::GetNetworkInputInterface();
    return input != nullptr ? input->GetPlayers() : nullptr;
}
} // namespace
bool NetworkManagerState::HasFriendsListActionFinished()
{
    // With no player manager no friend request can have started: the action stands finished.
    const CSPlayer::PlayerManager* players = Players();
    return players == nullptr || players->HasFriendsListActionFinished();
}
bool NetworkManagerState::WasFriendsListActionSuccess()
{
    const CSPlayer::PlayerManager* players = Players();
    return players != nullptr && players->WasFriendsListActionSuccess();
}
vystl::wstring NetworkManagerState::GetURLEncodedParam()
{
    const NetworkManagerState* state = GetNetworkManagerState();
    const NetworkManager* manager = state != nullptr ? state->GetNetworkManager() : nullptr;
    return manager != nullptr ? Widen(manager->GetURLEncodedParam()) : vystl::wstring();
}
int NetworkManagerState::GetNumFirstPartyFriendsWithThisGame()
{
    const CSPlayer::PlayerManager* players = Players();
    return players != nullptr ? players->GetFriendsList().GetNumFirstPartyFriends() -
                                    players->GetFriendsList().GetNumSpammableFriends()
                              : 0;
}
int NetworkManagerState::GetNumFirstPartyFriends()
{
    const CSPlayer::PlayerManager* players = Players();
    return players != nullptr ? players->GetFriendsList().GetNumFirstPartyFriends() : 0;
}
bool NetworkManagerState::IsServerRequestActive()
{
    const NetworkManager* manager = spInstance != nullptr ? spInstance->mpManager : nullptr;
    return manager != nullptr && manager->IsServerRequestActive();
}
bool NetworkManagerState::HasFriendsEnumerationFinished()
{
    const CSPlayer::PlayerManager* players = Players();
    const CSGame::PelmarInterfaceIOS* bridge = players != nullptr ? players->GetPelmarInterface() : nullptr;
    return bridge != nullptr && bridge->HasFriendsEnumerationFinished();
}
bool NetworkManagerState::IsFriendRequestAlreadyPending(vystl::wstring name)
{
    const CSPlayer::PlayerManager* players = Players();
    return players != nullptr && players->GetFriendsList().IsFriendRequestAlreadyPending(
                                     WideToUtf8(name.c_str(), name.size()).c_str());
}
bool NetworkManagerState::GetBoolFromGameConfig(vystl::wstring key, bool defaultValue)
{
    const CorvaUtilService* config = GameConfig();
    return config != nullptr ? config->GetBoolValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_GAME,
                                                                          Utf8Key(key).c_str(), defaultValue)
                             : defaultValue;
}
float NetworkManagerState::GetFloatFromGameConfig(vystl::wstring key, float defaultValue)
{
    const CorvaUtilService* config = GameConfig();
    return config != nullptr ? config->GetFloatValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_GAME,
                                                                           Utf8Key(key).c_str(), defaultValue)
                             : defaultValue;
}
int NetworkManagerState::GetIntFromGameConfig(vystl::wstring key, int defaultValue)
{
    const CorvaUtilService* config = GameConfig();
    return config != nullptr ? config->GetIntValueFromDownloadableConfig(E_DOWNLOADABLE_CONFIG_GAME,
                                                                         Utf8Key(key).c_str(), defaultValue)
                             : defaultValue;
}
vystl::wstring NetworkManagerState::GetFriendName(long long corvaId)
{
    const CorvaServiceCollection* corva = Corva();
    if (corva == nullptr)
        return vystl::wstring();
    // The local player is named as the player manager names it, friends as the friend list does.
    const NetworkInputInterface* input = NetworkInputInterface::GetNetworkInputInterface();
    const CSPlayer::PlayerManager* players = input != nullptr ? input->GetPlayers() : nullptr;
    if (corvaId != 0 && corvaId == corva->GetCorvaId() && players != nullptr)
        return vystl::wstring(players->mLocalPlayerName.getBuffer());
    return Widen(corva->GetAssociationListService().GetFriendName(corvaId));
}

} // namespace CSNetwork
