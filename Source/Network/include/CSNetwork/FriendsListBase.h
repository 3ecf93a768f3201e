#pragma once
// The player's first-party (Pelmar) friends, kept in step with two servers: the online services'
// friend list (association lists) and the web components' friends upload (a form post). After
// the first enumeration the initial sync runs once per sign-in: the friends the online list lacks
// are added in one batch, the online friends no longer here are removed in one batch, and the
// whole list is posted to the web components; afterwards each single change is uploaded to both,
// one at a time. A failed initial step stops all uploads until the list is reset. Losing the
// online sign-in after the sync drops the waiting changes and starts the sync again at the next
// sign-in. At most 100 friends and 10 waiting changes are kept (a further one is dropped: the next
// sync covers it). Main thread only.

#include <cstdint>

#include "CSNetwork/ServerOperation.h"
#include "HgxNetwork/PlayerName.h"

namespace HgxNetwork {
struct ServerServiceFriendsRequest;
}

namespace CSNetwork {
class CorvaAssociationListService;
class NetworkManager;
class Url;
} // namespace CSNetwork

namespace CSPlayer {

class PlayerManager;

class FriendsListBase {
public:
    static constexpr int32_t KI_MAX_FRIENDS = 100;
    static constexpr int32_t KI_MAX_PENDING_CHANGES = 10;
    static constexpr int32_t KI_UPLOAD_BODY_BYTES = 2132;
    static constexpr const char* KPC_PLATFORM = "iOS";

    enum EChange : int32_t { E_CHANGE_ADDED = 0, E_CHANGE_REMOVED = 1 };
    // 0 waits for the first enumeration; 1-6 the initial sync (2, 4 and 6 wait for a request);
    // 7 single changes; 8 stopped after a failure.
    enum EUploadState : int32_t {
        E_UPLOAD_WAITING = 0,
        E_UPLOAD_ADDS = 1,
        E_UPLOAD_ADDS_SENT = 2,
        E_UPLOAD_REMOVES = 3,
        E_UPLOAD_REMOVES_SENT = 4,
        E_UPLOAD_FERROBY = 5,
        E_UPLOAD_FERROBY_SENT = 6,
        E_UPLOAD_CHANGES = 7,
        E_UPLOAD_FAILED = 8,
    };

    struct PendingChange {
        HgxNetwork::PlayerName mName;
        int32_t miKind;
    };

    virtual ~FriendsListBase() = default;

    void Construct(const PlayerManager* owner);
    bool Prepare() { return true; }
    bool Release() { return true; }
    void Reset();
    void Destruct();

    // The first enumeration ended: the sync may start.
    void OnFriendsListEnumerated();
    bool IsAFriend(const HgxNetwork::PlayerName* name) const;
    // The name is cut to 19 bytes first.
    void AddFriend(const char* name);
    void RemoveFriend(const char* name);
    // Appends the friend names joined with "," to text (at most size bytes with the terminator).
    void GetFriendsListString(char* text, int size) const;
    void AddFriendUrlParameters(CSNetwork::Url* url) const;
    // The upload state machine; once every update.
    void Update();

    virtual void OnFriendAdded(int controller) = 0;
    virtual void OnFriendRemoved(int controller) = 0;

    int32_t GetUploadState() const { return miUploadState; }
    int32_t GetFriendCount() const { return miFriendCount; }
    const HgxNetwork::PlayerName& GetFriend(int32_t index) const { return maFriends[index]; }
    int32_t GetPendingCount() const { return miPendingCount; }
    const PendingChange& GetPending(int32_t index) const { return maPending[index]; }
    const char* GetUploadBody() const { return macUploadBody; }

protected:
    const PlayerManager* GetOwner() const { return mpOwner; }
    const CSNetwork::NetworkManager* GetNetworkManager() const;
    const CSNetwork::CorvaAssociationListService* GetAssociationListService() const;
    void ClearPending() { miPendingCount = 0; }

private:
    void UploadInitialFriendsListAdds();
    void UploadInitialFriendsListRemoves();
    void UploadInitialFriendsListFerroby();
    void UploadFriendAdd(const HgxNetwork::PlayerName* name);
    void UploadFriendRemoved(const HgxNetwork::PlayerName* name);
    // The web form and the online request of one change.
    void UploadFriendChange(const HgxNetwork::PlayerName* name, int32_t kind);
    // Posts the batch through the online operation; false (nothing sent) when it names nobody.
    bool PostCorvaBatch(int32_t type, HgxNetwork::ServerServiceFriendsRequest& request);
    void UpdateSingleChanges();
    void AppendPending(const HgxNetwork::PlayerName& name, int32_t kind);
    // Keeps the changes of the other kind in their order.
    void DropPending(int32_t kind);
    // Posts the form of the body to the friend-upload address; false when nothing could be sent.
    void PostFerrobyForm();
    void PostCorvaChange(int32_t type, const HgxNetwork::PlayerName& name);
    bool IsSyncAllowed() const;
    // Finishes the operation; 0 when it succeeded, its error otherwise.
    static int32_t FinishOperation(::Network::ServerOperation& operation);

    char macUploadBody[KI_UPLOAD_BODY_BYTES] = {};
    ::Network::ServerOperation mFerrobyOperation;
    ::Network::ServerOperation mCorvaOperation;
    HgxNetwork::PlayerName maFriends[KI_MAX_FRIENDS];
    int32_t miFriendCount = 0;
    PendingChange maPending[KI_MAX_PENDING_CHANGES] = {};
    int32_t miPendingCount = 0;
    int32_t miUploadState = E_UPLOAD_WAITING;
    const PlayerManager* mpOwner = nullptr;
};

} // namespace CSPlayer
