#pragma once
// The friends list over the Pelmar bridge: once connected to the online services with a Pelmar
// user signed in, it enumerates the Pelmar friends (again whenever the SDK reports a change, and
// when a friend without a user name turns up), keeps their Quorvex ids, finds the friends who are
// gone, and feeds the upload state machine of FriendsListBase. It also runs the game's add-friend
// action: the name is looked up on the online services, then a Pelmar invitation goes to the
// user's first-party id (0 when nobody has the name; the SDK answers that). Main thread only.

#include <cstdint>
#include <functional>

#include "CSNetwork/FriendsListBase.h"

namespace CSGame {
class PelmarInterfaceIOS;
}

namespace CSPlayer {

class FriendsListIOS : public FriendsListBase {
public:
    static constexpr int32_t KI_ID_BYTES = 32;
    // 0 waits for a connection and a Pelmar sign-in, 1 enumerates, 2 enumerated.
    enum EEnumerationState : int32_t { E_ENUM_WAITING = 0, E_ENUM_RUNNING = 1, E_ENUM_DONE = 2 };

    void Construct(const CSNetwork::NetworkManager* manager, const PlayerManager* owner);
    bool Prepare();
    bool Release();
    void Reset();
    void Destruct();
    void Update();

    void OnFriendAdded(int controller) override;
    void OnFriendRemoved(int controller) override;

    void SendFriendRequest(const HgxNetwork::PlayerName& name);
    bool IsFriendRequestAlreadyPending(const char* name) const;
    bool HasActionFinished() const { return mbActionFinished; }
    bool WasActionSuccess() const { return mbActionSuccess; }
    int GetNumFirstPartyFriends() const;
    // The Pelmar friends who are no online friends yet.
    int GetNumSpammableFriends() const;
    void SpamFriends(const char16_t*, const char16_t*) { }
    int32_t GetEnumerationState() const { return miEnumerationState; }
    const char* GetFirstPartyId(int32_t index) const { return maFirstPartyIds[index]; }

    // Tests fill the counts the boot telemetry reports (negative: computed as usual).
    void SetCounts(int firstParty, int spammable)
    {
        miFirstPartyOverride = firstParty;
        miSpammableOverride = spammable;
    }

private:
    CSGame::PelmarInterfaceIOS* Bridge() const;
    void StartEnumeration();
    void UpdateEnumeration();
    void UpdateFriendRequest();

    HgxNetwork::PlayerName maPreviousFriends[KI_MAX_FRIENDS];
    int32_t miPreviousCount = 0;
    bool mbActionFinished = true;
    bool mbActionSuccess = false;
    int32_t miEnumerationState = E_ENUM_WAITING;
    HgxNetwork::PlayerName maPendingRequests[KI_MAX_FRIENDS];
    int32_t miPendingRequestCount = 0;
    char maFirstPartyIds[KI_MAX_FRIENDS][KI_ID_BYTES] = {};
    int32_t miFirstPartyCount = 0;
    ::Network::ServerOperation mRequestOperation;
    int miFirstPartyOverride = -1;
    int miSpammableOverride = -1;
};

} // namespace CSPlayer
