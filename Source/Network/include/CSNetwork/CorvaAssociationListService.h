#pragma once
// The player's friends on the online services: the association list "friendList" (type 1) of the
// signed-in user. Once the user is authenticated the lists are fetched; the game then adds and
// removes friends one at a time or in batches (by name or online id, always as mutual
// friendships), looks users up, and hears of every change of the list through its subscriptions
// (types 45 and 46, answered only when the sign-in is lost) and through the collection's
// friend-change listeners. A user that is not found counts as success (a batch leaves it out);
// adding a member already there or removing one that is not counts as success too. Every Corva job
// of the service is recorded with the operation it answers: at most 5 at once, and a request that
// would need a sixth is refused with 7. Main thread; the callbacks run inside the hub's idle.

#include <cstdint>
#include <string>

#include "CorvaSDK/AssociationListAPI.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/StateProvider.h"
#include "HgxNetwork/CorvaFriendNotifications.h"
#include "HgxNetwork/CorvaServiceBase.h"
#include "HgxNetwork/FriendRequestMessages.h"

namespace CSNetwork {

class CorvaAssociationListService : public HgxNetwork::CorvaServiceBase,
                                    public Corva::CorvaStateEventHandler,
                                    public Corva::Association::AssociationListAPIListener {
public:
    static constexpr int32_t KI_JOBS = 5;
    static constexpr uint32_t KU_FRIEND_LIST_TYPE = 1;
    static constexpr const char* KPC_FRIEND_LIST_NAME = "friendList";
    static constexpr int32_t KI_UPDATE_BYTES = KI_UPDATE_MESSAGES * 64;
    // Job ids compare without their delayed bit.
    static constexpr uint32_t KU_JOB_MASK = 0xF7FFFFFFu;
    // The look-up's answer for a name nobody has.
    static constexpr int32_t KI_USER_ERR_USER_NOT_FOUND = 0x00017802;

    // The collection's listeners hear of each friend added or removed.
    void Construct(HgxNetwork::CorvaFriendNotifications* notifications);
    bool Prepare() { return CorvaServiceBase::Prepare(); }
    bool Release() { return true; }
    void Destruct();

    void RegisterServices(HgxNetwork::NetworkServiceCollection* collection) override;
    void ProcessServerServiceRequest(const HgxNetwork::ServerServiceRequest* request) override;
    void CancelServerOperation(int) override { }
    const char* GetDebugName() override { return "Association List Service"; }
    // Makes the hub's association-list API and listens to it and to user 0's state.
    void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                    Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter) override;
    void Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator) override;

    void onCorvaStateChange(Corva::CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;
    void onMemberAdded(Corva::Association::AssociationListMember& member,
                       Corva::Association::AssociationList& list) override;
    void onMemberUpdated(Corva::Association::AssociationList&,
                         Corva::Association::AssociationListMember&) override
    {
    }
    void onMemberRemoved(Corva::Association::AssociationListMember& member,
                         Corva::Association::AssociationList& list) override;
    void onListRemoved(Corva::Association::AssociationList&) override { }
    void onMembersRemoved(Corva::Association::AssociationList&) override { }

    // Appends the service's updates (64 bytes each) and results to the frame's and empties them.
    void MoveQueues(HgxNetwork::ServerServiceUpdatesQueue* updates,
                    HgxNetwork::ServerServiceResultsQueue* results);

    // Questions about the server's friend list; callers ask only while it exists.
    bool IsServerFriend(const HgxNetwork::PlayerName* name) const;
    const char* GetServerFriendByIndex(unsigned int index) const;
    int GetNumServerFriends() const;
    const char* GetFriendName(long long corvaId) const;
    // Whether a member of the friend list has the first-party id given as decimal text.
    bool IsFirstPartyUserServerFriend(const std::string& firstPartyId) const;
    bool AreListsFetched() const { return mbListsFetched; }
    bool HasFriendList() const;
    int32_t GetAddedSubscriptionCount() const { return miAddedSubscriptions; }
    int32_t GetRemovedSubscriptionCount() const { return miRemovedSubscriptions; }

    // The Corva callbacks.
    void LookupUserForAddOrRemove_LookupUserCb(int32_t error, Corva::JobId job,
                                               const Corva::UserManager::User* user);
    void LookupUserBatchForAddOrRemove_LookupUsersCb(int32_t error, Corva::JobId job,
                                                     const Corva::UserManager::UserVector& users);
    void LookupCorvaUser_LookupUserCb(int32_t error, Corva::JobId job, const Corva::UserManager::User* user);
    void AddUsersToListCB(Corva::Association::AssociationList* list,
                          const Corva::Association::ListMemberInfoVector* members, int32_t error,
                          Corva::JobId job);
    void RemoveUsersFromListCB(Corva::Association::AssociationList* list,
                               const Corva::Association::ListMemberIdVector* members, int32_t error,
                               Corva::JobId job);
    void GetListsCB(int32_t error, Corva::JobId job);

private:
    struct LookupJob {
        uint32_t muJob;
        uint8_t mbAction; // 1 add, 0 remove
    };
    struct JobOperation {
        uint32_t muJob;
        int32_t miOperationId;
    };
    Corva::Association::AssociationList* FriendList() const;
    Corva::Association::AssociationList* ListOfType() const;
    // Records the job for the operation; false (nothing recorded) when the table is full.
    bool RecordJob(Corva::JobId job, int32_t operation);
    bool RecordLookup(Corva::JobId job, uint8_t action);
    // Takes the job's entry out; -1 (or action 0xFF) when none.
    int32_t TakeJobOperation(Corva::JobId job);
    uint8_t TakeLookupAction(Corva::JobId job);
    // Answers the operation and frees its entry.
    void Answer(int32_t operation, int32_t error, int32_t corvaError);
    // Starts a mutual add or remove of the users' online ids for the operation.
    void ChangeMembers(uint8_t action, const int64_t* corvaIds, int32_t count, int32_t operation);
    void StartLookup(const HgxNetwork::ServerServiceRequest* request);
    void StartBatch(const HgxNetwork::ServerServiceFriendsRequest* request);
    void PostFriendUpdates(int32_t type, const char* name);
    // Answers a list change's operation and tells the listeners of each member changed.
    template <class Members>
    void AnswerListChange(const Members* members, int32_t error, Corva::JobId job, int32_t unchangedError,
                          void (HgxNetwork::CorvaFriendNotifications::*tell)(int64_t));
    void GetLists();

    Corva::Association::AssociationListAPI* mpApi = nullptr;
    HgxNetwork::CorvaFriendNotifications* mpNotifications = nullptr;
    LookupJob maLookupJobs[KI_JOBS] = {};
    int32_t miLookupJobCount = 0;
    JobOperation maJobOperations[KI_JOBS] = {};
    int32_t miJobOperationCount = 0;
    bool mbListsFetched = false;
    int32_t miAddedSubscriptions = 0;
    int32_t miRemovedSubscriptions = 0;
    // The waiting subscriptions by type (45 first), kept beside the base's pending table.
    int32_t maSubscriptions[2][KI_PENDING_OPERATIONS] = {};
    int32_t maSubscriptionCounts[2] = {};
    HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceUpdate, KI_UPDATE_MESSAGES, KI_UPDATE_BYTES,
                                     false>
        mFriendUpdates;
};

} // namespace CSNetwork
