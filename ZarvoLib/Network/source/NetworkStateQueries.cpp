/*
 * Answers questions about the connection by combining the platform's delegates with the network
 * manager's own Ferroby state, and finds the names shown for friends.
 */
#include "ZarvoLibNetwork/NetworkStateQueries.h"

#include "Z4Language/LanguageManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"

namespace ZarvoLib {
namespace Network {

bool NetworkStateQueries::HasDisconnected() const
{
    if (mpManager->IsFerrobyConnectionLost())
        return true;
    return mHasDisconnectedDelegate != nullptr && mHasDisconnectedDelegate();
}

bool NetworkStateQueries::IsLoggedInToServers() const
{
    return IsConnectedToCorva() && IsLoggedInToCorva() && mpManager->IsLoggedInToFerroby();
}

vystl::wstring NetworkStateQueries::GetFriendName(long long corvaId)
{
    if (mGetFriendNameDelegate == nullptr)
        return vystl::wstring();
    vystl::wstring name = mGetFriendNameDelegate(corvaId);
    // The placeholder is swapped for the language string YOU; other names, empty ones included,
    // are returned unchanged.
    if (name == vystl::wstring(u"NOT_YET_SET"))
        return LanguageManager::FindString(StringId::YOU);
    return name;
}

} // namespace Network
} // namespace ZarvoLib
