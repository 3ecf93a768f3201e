#pragma once
// The request side of the platform network layer. Signed-out form: it only keeps its links.

namespace CSPlayer {
class PlayerManager;
}

namespace CSNetwork {

class NetworkManager;
class NetworkManagerState;

class NetworkInputInterface {
public:
    void Construct(const NetworkManagerState* state, NetworkManager* manager,
                   CSPlayer::PlayerManager* players)
    {
        mpState = state;
        mpManager = manager;
        mpPlayers = players;
    }

private:
    const NetworkManagerState* mpState = nullptr;
    NetworkManager* mpManager = nullptr;
    CSPlayer::PlayerManager* mpPlayers = nullptr;
};

} // namespace CSNetwork
