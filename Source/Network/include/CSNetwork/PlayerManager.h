#pragma once
// The platform's players. Signed-out form: one local guest, no first-party friends.

namespace CSNetwork {
class NetworkManager;
}

namespace CSPlayer {

class FriendsListIOS {
public:
    int GetNumFirstPartyFriends() const { return miNumFirstPartyFriends; }
    int GetNumSpammableFriends() const { return miNumSpammableFriends; }
    void Reset()
    {
        miNumFirstPartyFriends = 0;
        miNumSpammableFriends = 0;
    }
    // Tests fill the counts the boot telemetry reports.
    void SetCounts(int firstParty, int spammable)
    {
        miNumFirstPartyFriends = firstParty;
        miNumSpammableFriends = spammable;
    }

private:
    int miNumFirstPartyFriends = 0;
    int miNumSpammableFriends = 0;
};

class PlayerManager {
public:
    void Construct(const CSNetwork::NetworkManager* manager) { mpManager = manager; }
    bool Prepare() { return true; }
    // Does nothing.
    void HACKPreNetworkUpdate() {}
    void UpdatePostNetwork() {}
    bool Release() { return true; }
    void Destruct() { mFriendsList.Reset(); }

    bool SignInChanged() const { return false; }
    bool SystemUIOpen() const { return false; }
    bool ProfileSettingsChanged() const { return false; }

    FriendsListIOS& GetFriendsList() { return mFriendsList; }
    const FriendsListIOS& GetFriendsList() const { return mFriendsList; }

private:
    const CSNetwork::NetworkManager* mpManager = nullptr;
    FriendsListIOS mFriendsList;
};

} // namespace CSPlayer
