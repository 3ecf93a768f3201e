#pragma once
// The association-list API of the online client: a copy of the server's lists that associate the
// signed-in user with other users (the game's "friendList", type 1, is one). It fetches lists
// with their members, finds them by type, name and object id, sends mutual additions and
// removals, applies the server's membership notifications and tells its listeners of every change
// after the first fetch. A fetch or an addition is answered only once the user manager knows every
// member that has both an online id and a name; there is no time limit on that wait. The lists
// live while the user is signed in: leaving the authenticated state releases them all.
// Everything runs inside the hub's idle on the thread that idles the client.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CorvaSDK/AssociationList.h"
#include "CorvaSDK/Dispatcher.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/UserManager.h"

namespace Corva {

class CorvaHub;

namespace Association {

class AssociationListsComponent;

class AssociationListAPIListener {
public:
    virtual ~AssociationListAPIListener() = default;
    virtual void onMemberAdded(AssociationListMember& member, AssociationList& list) = 0;
    virtual void onMemberUpdated(AssociationList& list, AssociationListMember& member) = 0;
    virtual void onMemberRemoved(AssociationListMember& member, AssociationList& list) = 0;
    virtual void onListRemoved(AssociationList& list) = 0;
    virtual void onMembersRemoved(AssociationList& list) = 0;
};

// (error, job id of the fetch).
using GetListsCb = Functor2<int32_t, JobId>;

class AssociationListAPI final : public API, public UserGroupProvider, public UserManager::UserEventListener {
public:
    static constexpr uint16_t API_ID = 11;
    static constexpr MemoryGroupId MEMORY_GROUP = 12;
    // Members and the copies of addition answers live in this short-lived group.
    static constexpr MemoryGroupId MEMBER_GROUP = MEM_GROUP_FRAMEWORK_TEMP;
    static constexpr uint32_t REQUEST_TIMEOUT_MS = 10000;

    struct AssociationListApiParams {
        uint32_t maxLists = 5;
    };

    // Nothing when the hub already holds an API at this id. The allocator serves the API's memory
    // group when that group has none yet (null: the default allocator).
    static void createAPI(CorvaHub* hub, const AssociationListApiParams& params,
                          Vy::Allocator::ICoreAllocator* allocator = nullptr);
    static AssociationListAPI* getAPI(CorvaHub* hub);

    AssociationListAPI(CorvaHub* hub, const AssociationListApiParams& params);
    ~AssociationListAPI() override;

    void addListener(AssociationListAPIListener* listener) { mListeners.addDispatchee(listener); }
    void removeListener(AssociationListAPIListener* listener) { mListeners.removeDispatchee(listener); }

    // Sends "getLists" for the list infos; the callback hears (error, job id) once every fetched
    // member with an online id and a name has its user.
    JobId getLists(const ListInfoVector& lists, const GetListsCb& callback, uint32_t maxResultCount,
                   uint32_t offset);
    AssociationList* getListByType(uint32_t type) const;
    // Names compare byte for byte, so case counts.
    AssociationList* getListByName(const char* name) const;
    UserGroup* getUserGroupById(const CorvaObjectId& id) override;
    // The lists in the order they were made.
    const std::vector<AssociationList*, corva_vystl_allocator<AssociationList*>>& getLists() const
    {
        return mLists;
    }

    void logStartupParameters() override { }
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;
    void onUserUpdated(const UserManager::User& user) override;

    // The server's membership notification (the component's handler); null does nothing.
    void onNotifyUpdateListMembership(const UpdateListWithMembersRequest* notification);

    // What the jobs of the API and its lists call.
    void onGetListsReply(const Lists* response, int32_t error, JobId id, const GetListsCb& callback);
    void waitForUsers(int32_t error, JobId id, GetListsCb callback);
    AssociationListsComponent* getComponent() const { return mpComponent; }
    Dispatcher<AssociationListAPIListener, 8>& listeners() { return mListeners; }

private:
    struct NameHash {
        size_t operator()(const char* text) const;
    };
    struct NameEqual {
        bool operator()(const char* a, const char* b) const;
    };
    void resetList(const ListMembers& members);
    void releaseAssociationLists();
    void destroyList(AssociationList* list);

    AssociationListsComponent* mpComponent = nullptr;
    uint32_t muMaxLists;
    std::vector<AssociationList*, corva_vystl_allocator<AssociationList*>> mLists;
    struct ObjectIdHash {
        size_t operator()(const CorvaObjectId& id) const { return static_cast<uint32_t>(id.mId) % 11u; }
    };
    std::unordered_map<CorvaObjectId, AssociationList*, ObjectIdHash, std::equal_to<CorvaObjectId>,
                       corva_vystl_allocator<std::pair<const CorvaObjectId, AssociationList*>>>
        mByObjectId;
    std::unordered_map<uint32_t, AssociationList*, std::hash<uint32_t>, std::equal_to<uint32_t>,
                       corva_vystl_allocator<std::pair<const uint32_t, AssociationList*>>>
        mByType;
    std::unordered_map<const char*, AssociationList*, NameHash, NameEqual,
                       corva_vystl_allocator<std::pair<const char* const, AssociationList*>>>
        mByName;
    Dispatcher<AssociationListAPIListener, 8> mListeners;
};

// The 32-bit FNV-1 hash of the text's bytes: start 2166136261, multiply by 16777619, then XOR.
uint32_t fnv1Hash(const char* text);

} // namespace Association
} // namespace Corva
