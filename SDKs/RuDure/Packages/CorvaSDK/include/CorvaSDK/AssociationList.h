#pragma once
// One association list of the signed-in user, as the association-list API keeps it: the list's
// description as the server sent it, and its members in arrival order, indexed by online id,
// by persona name and by external or online reference. An index keeps one member per key (the
// first one indexed); removing a member erases every index entry under its keys, whichever member
// the entry named. Members are allocated from the list's memory group; the list, its member vector
// and its indexes from the API's group. Lists and members belong to the API: callers read them
// and never keep them past a removal the listeners hear of. Runs inside the hub's idle.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CorvaSDK/ContainerAllocator.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/UserGroup.h"
#include "CorvaSDK/gen/AssociationListsRecords.h"

namespace Corva {

namespace UserManager {
class User;
}

namespace Association {

class AssociationList;
class AssociationListAPI;

// One member: the server's record and the member's user once the user manager knows it.
class AssociationListMember : public ListMemberInfo {
public:
    explicit AssociationListMember(MemoryGroupId group = MEM_GROUP_DEFAULT) : ListMemberInfo(group) { }

    AssociationList* getList() const { return mpList; }
    // The cached user; without one, the user manager's by online id (when not 0), else by external
    // id (when not 0). The answer, null or not, is cached.
    const UserManager::User* getUser();
    const UserManager::User* getCachedUser() const { return mpUser; }

    int64_t getCorvaId() const { return mListMemberId.mCorvaId; }
    const char* getPersonaName() const { return mListMemberId.mPersonaName.c_str(); }

private:
    friend class AssociationList;
    friend class AssociationListAPI;
    AssociationList* mpList = nullptr;
    const UserManager::User* mpUser = nullptr;
};

// (list, the members now in the list or null on error, error, job id).
using AddUsersToListCb = Functor4<AssociationList*, const ListMemberInfoVector*, int32_t, JobId>;
// (list, the members taken out or null on error, error, job id).
using RemoveUsersFromListCb = Functor4<AssociationList*, const ListMemberIdVector*, int32_t, JobId>;

class AssociationList : public UserGroup, public ListInfo {
public:
    static constexpr CorvaObjectType ENTITY_TYPE{25, 1};
    // The external type of a reference that holds an online id.
    static constexpr int32_t K_CORVA_REFERENCE_TYPE = 0xFFFF;

    AssociationList(MemoryGroupId group, AssociationListAPI* api, MemoryGroupId memberGroup);
    ~AssociationList() override;
    AssociationList(const AssociationList&) = delete;
    AssociationList& operator=(const AssociationList&) = delete;

    CorvaObjectId getCorvaObjectId() const override { return mCorvaObjectId; }
    AssociationListAPI* getAPI() const { return mpApi; }
    uint32_t getListType() const { return mId.mListType; }
    const char* getListName() const { return mId.mListName.c_str(); }

    using MemberVector = std::vector<AssociationListMember*, corva_vystl_allocator<AssociationListMember*>>;
    const MemberVector& getMemberVector() const { return mMembers; }
    // The server's total count, moved by additions and removals.
    uint32_t getMemberCount() const { return muTotalCount; }
    uint32_t getOffset() const { return muOffset; }
    AssociationListMember* getMemberByCorvaId(int64_t corvaId) const;
    // Null for the empty name; names compare byte for byte.
    AssociationListMember* getMemberByPersonaName(const char* name) const;
    AssociationListMember* getMemberByMemberId(const ListMemberId& id) const;

    // Sends "addUsersToList" (mutual; VALA from the flag) or "removeUsersFromList" (mutual; VALD
    // from the flag) for the ids; the callback hears once. The id of the request's job.
    JobId addUsersToListMutual(const ListMemberIdVector& ids, const AddUsersToListCb& callback, bool flag);
    JobId removeUsersFromListMutual(const ListMemberIdVector& ids, const RemoveUsersFromListCb& callback,
                                    bool flag);

private:
    friend class AssociationListAPI;
    friend struct AssociationListAccess;
    template <class K>
    using Index = std::unordered_map<K, AssociationListMember*, std::hash<K>, std::equal_to<K>,
                                     corva_vystl_allocator<std::pair<const K, AssociationListMember*>>>;
    struct NameHash {
        size_t operator()(const char* text) const;
    };
    struct NameEqual {
        bool operator()(const char* a, const char* b) const;
    };
    using NameIndex =
        std::unordered_map<const char*, AssociationListMember*, NameHash, NameEqual,
                           corva_vystl_allocator<std::pair<const char* const, AssociationListMember*>>>;

    // A member copied from the record, indexed (no listener hears); null when memory ran out.
    AssociationListMember* createMember(const ListMemberInfo& info);
    void addMemberToIndicies(AssociationListMember* member);
    void removeMemberFromIndicies(AssociationListMember* member);
    void destroyMember(AssociationListMember* member);
    // Every member freed without telling listeners.
    void clearMembers();
    // Sets the members from a fetch (offset and total count too; the list info stays).
    void resetMembers(const ListMembers& members);
    // Applies an add or remove answer; tells the listeners of removals unless every removed id
    // was also added.
    void applyUpdate(const UpdateListMembersResponse& response);
    // The answer of an add, once every named member's user is known (rescheduled until then).
    void finishAdd(UpdateListMembersResponse* copy, AddUsersToListCb callback, JobId id);
    // True when every member with an online id and a name has its user (looked up on the way).
    bool haveAllUsers();

    AssociationListAPI* mpApi;
    MemoryGroupId mMemberGroup;
    uint32_t muOffset = 0;
    uint32_t muTotalCount = 0;
    MemberVector mMembers;
    Index<int64_t> mByCorvaId;
    Index<uint64_t> mByCorvaReference;
    Index<uint64_t> mByExternalReference;
    NameIndex mByPersonaName;
};

} // namespace Association
} // namespace Corva
