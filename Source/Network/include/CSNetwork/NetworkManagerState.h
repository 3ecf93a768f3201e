#pragma once
// State queries of the platform network layer. Signed-out form: the online friends list never
// becomes valid unless a test says so.

namespace CSNetwork {

class NetworkManager;

class NetworkManagerState {
public:
    void Construct(NetworkManager* manager) { mpManager = manager; }
    bool IsServerFriendsListValid() const { return mbServerFriendsListValid; }
    void SetServerFriendsListValid(bool valid) { mbServerFriendsListValid = valid; }
    bool IsLoggedInToCorva() const { return false; }

private:
    NetworkManager* mpManager = nullptr;
    bool mbServerFriendsListValid = false;
};

} // namespace CSNetwork
