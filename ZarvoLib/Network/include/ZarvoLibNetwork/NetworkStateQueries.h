#pragma once
// The game's queries of the platform network layer's state: the state delegates, plus the answers
// that mix in the game's own connection flags.

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"

namespace ZarvoLib {
namespace Network {

class NetworkManager;

class NetworkStateQueries : public NetworkManagerState {
public:
    explicit NetworkStateQueries(const NetworkManager* manager) : mpManager(manager) { }

    // True in the one update after the web-component login fell, otherwise the platform's answer.
    bool HasDisconnected() const;
    // Connected and logged in to the online services and to the web components, asked in that
    // order.
    bool IsLoggedInToServers() const;
    // The player's name for that id; the platform's "NOT_YET_SET" (the local player's name not yet
    // read) becomes the localised "you". Empty when no platform answers.
    static vystl::wstring GetFriendName(long long corvaId);

    static bool IsConnectedToCorva()
    {
        return mIsConnectedToCorvaDelegate != nullptr && mIsConnectedToCorvaDelegate();
    }

private:
    const NetworkManager* mpManager;
};

} // namespace Network
} // namespace ZarvoLib
