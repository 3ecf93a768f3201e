#include "CSNetwork/NetworkManagerState.h"

namespace CSNetwork {

NetworkManagerState* NetworkManagerState::spInstance = nullptr;

void NetworkManagerState::Construct(NetworkManager* manager)
{
    mpManager = manager;
    spInstance = this;
}

bool NetworkManagerState::IsServerOpFinished(int)
{
    return false;
}
int NetworkManagerState::GetServerOpError(int)
{
    return 0;
}
int NetworkManagerState::GetServerOpSDKError(int)
{
    return 0;
}
bool NetworkManagerState::HasDisconnected()
{
    return false;
}
const char16_t* NetworkManagerState::GetConnectionErrorMessage()
{
    return nullptr;
}
bool NetworkManagerState::IsConnectedToCorva()
{
    return false;
}
bool NetworkManagerState::IsLoggedInToCorva()
{
    return false;
}
bool NetworkManagerState::DidLoginSucceed()
{
    return false;
}
bool NetworkManagerState::IsFirstLogin()
{
    return false;
}
bool NetworkManagerState::IsVyEmailAllowed()
{
    return false;
}
bool NetworkManagerState::IsThirdPartyEmailAllowed()
{
    return false;
}
bool NetworkManagerState::IsShareUsageAllowed()
{
    return false;
}
bool NetworkManagerState::EMailHasVyAccount()
{
    return false;
}
bool NetworkManagerState::HasDownloadedTosInfo()
{
    return false;
}
const char16_t* NetworkManagerState::GetTosUtf16String()
{
    return nullptr;
}
const char16_t* NetworkManagerState::GetPpUtf16String()
{
    return nullptr;
}
vystl::wstring NetworkManagerState::GetSuggestedAccountEmail()
{
    return vystl::wstring();
}
vystl::wstring NetworkManagerState::GetSuggestedLanguage()
{
    return vystl::wstring();
}
vystl::wstring NetworkManagerState::GetQuorvexEmail()
{
    return vystl::wstring();
}
int64_t NetworkManagerState::GetCorvaId()
{
    return 0;
}
vystl::wstring NetworkManagerState::GetHTTPRequestBuffer()
{
    return vystl::wstring();
}
bool NetworkManagerState::HasFriendsListActionFinished()
{
    return false;
}
bool NetworkManagerState::WasFriendsListActionSuccess()
{
    return false;
}
vystl::wstring NetworkManagerState::GetURLEncodedParam()
{
    return vystl::wstring();
}
int NetworkManagerState::GetNumFirstPartyFriendsWithThisGame()
{
    return 0;
}
int NetworkManagerState::GetNumFirstPartyFriends()
{
    return 0;
}
bool NetworkManagerState::IsServerRequestActive()
{
    return false;
}
bool NetworkManagerState::HasFriendsEnumerationFinished()
{
    return false;
}
bool NetworkManagerState::IsFriendRequestAlreadyPending(vystl::wstring)
{
    return false;
}
bool NetworkManagerState::GetBoolFromGameConfig(vystl::wstring, bool defaultValue)
{
    return defaultValue;
}
float NetworkManagerState::GetFloatFromGameConfig(vystl::wstring, float defaultValue)
{
    return defaultValue;
}
int NetworkManagerState::GetIntFromGameConfig(vystl::wstring, int defaultValue)
{
    return defaultValue;
}
vystl::wstring NetworkManagerState::GetFriendName(long long)
{
    return vystl::wstring();
}

} // namespace CSNetwork
