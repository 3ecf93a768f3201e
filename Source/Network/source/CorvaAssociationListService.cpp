/*
 * Carries out the game's friend requests on the Corva friend list and tells the game when that
 * list changes. Adding or removing runs as two jobs: a user look-up turns names or ids into Corva
 * ids, then ChangeMembers edits the list, and the edit's callback answers the request. Two small
 * tables tie each running job to its game operation and, for look-ups before an edit, to the
 * action wanted. Callbacks take their entries out, so a job without an operation entry answers
 * nothing. Subscriptions stay open instead, and list events queue updates for them until
 * MoveQueues hands them over.
 */
#include "CSNetwork/CorvaAssociationListService.h"

#include <cstdlib>
#include <cstring>

#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/gen/AssociationListsComponent.h"
#include "HgxNetwork/NetworkServiceCollection.h"

namespace CSNetwork {

namespace {

using Corva::Association::AssociationList;
using Corva::Association::AssociationListAPI;
using Corva::Association::AssociationListsComponent;
using HgxNetwork::E_SERVER_ERROR_FAILED;
using HgxNetwork::E_SERVER_ERROR_NONE;

constexpr uint8_t KU_ACTION_REMOVE = 0;
constexpr uint8_t KU_ACTION_ADD = 1;
// Never stored in the look-up table, since the callers of RecordLookup pass only the two actions
// above. TakeLookupAction can therefore return it to mean that the job has no entry.
constexpr uint8_t KU_NO_ACTION = 0xFF;
constexpr const char* KPC_REMOVED_NAME = "UNUSED";

// Job ids are compared only in the bits of KU_JOB_MASK. Two ids that differ outside the mask count
// as the same job, so table searches must come through here and not compare the raw values.
bool SameJob(uint32_t a, uint32_t b)
{
    return (a & CorvaAssociationListService::KU_JOB_MASK) == (b & CorvaAssociationListService::KU_JOB_MASK);
}

// Chooses the row of maSubscriptions and maSubscriptionCounts: 0 for added, 1 for any other type.
// Callers must therefore pass one of the two subscription types.
int32_t SubscriptionIndex(int32_t type)
{
    return type == HgxNetwork::E_REQUEST_SUBSCRIBE_FRIEND_ADDED ? 0 : 1;
}

} // namespace

// Keeps the notifications pointer without owning it. It may be null, as each use below checks it
// first.
void CorvaAssociationListService::Construct(HgxNetwork::CorvaFriendNotifications* notifications)
{
    CorvaServiceBase::Construct(nullptr, 0);
    mpApi = nullptr;
    mpNotifications = notifications;
    miLookupJobCount = 0;
    miJobOperationCount = 0;
    mbListsFetched = false;
    miAddedSubscriptions = 0;
    miRemovedSubscriptions = 0;
    maSubscriptionCounts[0] = 0;
    maSubscriptionCounts[1] = 0;
    mFriendUpdates.Clear();
}

void CorvaAssociationListService::Destruct()
{
    mbListsFetched = false;
    mpApi = nullptr;
    miLookupJobCount = 0;
    miJobOperationCount = 0;
    maSubscriptionCounts[0] = 0;
    maSubscriptionCounts[1] = 0;
    mFriendUpdates.Clear();
    CorvaServiceBase::Destruct();
}

// Each type listed here needs its own case in ProcessServerServiceRequest; a type registered
// without one would be answered there with a failure.
void CorvaAssociationListService::RegisterServices(HgxNetwork::NetworkServiceCollection* collection)
{
    using namespace HgxNetwork;
    for (int32_t type :
         {E_REQUEST_ADD_FRIEND, E_REQUEST_ADD_FRIEND_BY_CORVA_ID, E_REQUEST_ADD_FRIENDS,
          E_REQUEST_REMOVE_FRIEND, E_REQUEST_REMOVE_FRIEND_BY_CORVA_ID, E_REQUEST_REMOVE_FRIENDS,
          E_REQUEST_LOOKUP_CORVA_USER, E_REQUEST_SUBSCRIBE_FRIEND_ADDED, E_REQUEST_SUBSCRIBE_FRIEND_REMOVED})
        collection->RegisterServiceProvider(type, this);
}

// Runs once a hub exists. The list API has to be created on the hub before getAPI can fetch it,
// and the two listener registrations made here are undone in Shutdown. The lists themselves are
// not requested yet: that waits for the authenticated state in onCorvaStateChange.
void CorvaAssociationListService::Initialise(Corva::CorvaHub* hub,
                                             HgxMemory::HeapMallocRefCoreAllocator* allocator,
                                             Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter)
{
    CorvaServiceBase::Initialise(hub, allocator, adapter);
    AssociationListAPI::AssociationListApiParams params;
    params.maxLists = 5;
    AssociationListAPI::createAPI(hub, params);
    mpApi = AssociationListAPI::getAPI(hub);
    if (hub != nullptr)
        hub->addUserStateEventHandler(this, 0);
    if (mpApi != nullptr)
        mpApi->addListener(this);
    mbListsFetched = false;
}

// Undoes Initialise while the hub is still alive. The base class is shut down last because
// GetHub() is needed for the steps before it, and mpApi is cleared so that later list queries find
// no list and return their empty answers.
void CorvaAssociationListService::Shutdown(Corva::CorvaHub* hub,
                                           HgxMemory::HeapMallocRefCoreAllocator* allocator)
{
    mbListsFetched = false;
    if (GetHub() != nullptr) {
        GetHub()->removeUserStateEventHandler(this, 0);
        // Callbacks still due must not reach a service that left.
        GetHub()->getScheduler().removeByAssociatedObject(this);
    }
    if (mpApi != nullptr) {
        mpApi->removeListener(this);
        mpApi->deactivate();
    }
    mpApi = nullptr;
    CorvaServiceBase::Shutdown(hub, allocator);
}

// The friend list found by name. Null without the API or when the API has no such list, so callers
// must check it. Edits, the request checks and the friend count go through this one.
AssociationList* CorvaAssociationListService::FriendList() const
{
    return mpApi != nullptr ? mpApi->getListByName(KPC_FRIEND_LIST_NAME) : nullptr;
}

// The friend list found by type, with the same null rule as FriendList. The queries about single
// members (by name, index or id) read this one.
AssociationList* CorvaAssociationListService::ListOfType() const
{
    return mpApi != nullptr ? mpApi->getListByType(KU_FRIEND_LIST_TYPE) : nullptr;
}

bool CorvaAssociationListService::HasFriendList() const
{
    return FriendList() != nullptr;
}

// Returns false, storing nothing, when all KI_JOBS places are taken. The job's callback could then
// not find its operation, so a caller must check for room before starting a job or answer the
// operation itself when this fails.
bool CorvaAssociationListService::RecordJob(Corva::JobId job, int32_t operation)
{
    if (miJobOperationCount >= KI_JOBS)
        return false;
    maJobOperations[miJobOperationCount++] = {job.get(), operation};
    return true;
}

bool CorvaAssociationListService::RecordLookup(Corva::JobId job, uint8_t action)
{
    if (miLookupJobCount >= KI_JOBS)
        return false;
    maLookupJobs[miLookupJobCount++] = {job.get(), action};
    return true;
}

// Finds the job's operation and removes the entry, so a second call for the same job gives -1. The
// last entry fills the gap: with three entries and a match at 0, entry 2 moves to 0 and the count
// becomes 2. The order of entries is thus not kept, and nothing here depends on it.
int32_t CorvaAssociationListService::TakeJobOperation(Corva::JobId job)
{
    for (int32_t i = 0; i < miJobOperationCount; ++i) {
        if (SameJob(maJobOperations[i].muJob, job.get())) {
            const int32_t operation = maJobOperations[i].miOperationId;
            maJobOperations[i] = maJobOperations[--miJobOperationCount];
            return operation;
        }
    }
    return -1;
}

// Works like TakeJobOperation on the other table. The look-up callbacks for adding and removing
// call both, and do so before their first return, so that neither table keeps a place for a
// finished job.
uint8_t CorvaAssociationListService::TakeLookupAction(Corva::JobId job)
{
    for (int32_t i = 0; i < miLookupJobCount; ++i) {
        if (SameJob(maLookupJobs[i].muJob, job.get())) {
            const uint8_t action = maLookupJobs[i].mbAction;
            maLookupJobs[i] = maLookupJobs[--miLookupJobCount];
            return action;
        }
    }
    return KU_NO_ACTION;
}

// Ends an operation: the result is posted first, then the operation is freed. The id must not be
// used again afterwards, so callers return straight after this.
void CorvaAssociationListService::Answer(int32_t operation, int32_t error, int32_t corvaError)
{
    PostResult(operation, error, corvaError);
    FreeOperation(operation);
}

// Sorts requests by type. Look-ups and batches are answered later from their callbacks unless they
// fail to start. When TakeEntry refuses the request, nothing further is done with it here.
void CorvaAssociationListService::ProcessServerServiceRequest(const HgxNetwork::ServerServiceRequest* request)
{
    using namespace HgxNetwork;
    const int32_t operation = request->miOperationId;
    if (!TakeEntry(request->miType, operation))
        return;
    switch (request->miType) {
    case E_REQUEST_ADD_FRIEND:
    case E_REQUEST_REMOVE_FRIEND:
    case E_REQUEST_ADD_FRIEND_BY_CORVA_ID:
    case E_REQUEST_REMOVE_FRIEND_BY_CORVA_ID:
    case E_REQUEST_LOOKUP_CORVA_USER:
        StartLookup(request);
        return;
    case E_REQUEST_ADD_FRIENDS:
    case E_REQUEST_REMOVE_FRIENDS:
        // The type is what tells which larger structure the request really is, so this cast is
        // valid only under these two cases. StartLookup relies on the same rule for its casts.
        StartBatch(reinterpret_cast<const ServerServiceFriendsRequest*>(request));
        return;
    case E_REQUEST_SUBSCRIBE_FRIEND_ADDED:
    case E_REQUEST_SUBSCRIBE_FRIEND_REMOVED: {
        const int32_t index = SubscriptionIndex(request->miType);
        // A subscription gets no answer here. Its operation id is kept, because PostFriendUpdates
        // sends each later update under that id.
        if (maSubscriptionCounts[index] < KI_PENDING_OPERATIONS)
            maSubscriptions[index][maSubscriptionCounts[index]++] = operation;
        ++(index == 0 ? miAddedSubscriptions : miRemovedSubscriptions);
        return;
    }
    default:
        Answer(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
}

// Starts the look-up of one user, by name or by Corva id. A plain look-up changes nothing, so it
// needs neither the friend list nor a place in the action table; adding and removing need both.
// Each path either answers the operation at once or leaves it recorded under a valid job for the
// callback to finish.
void CorvaAssociationListService::StartLookup(const HgxNetwork::ServerServiceRequest* request)
{
    using namespace HgxNetwork;
    const int32_t operation = request->miOperationId;
    const bool lookup = request->miType == E_REQUEST_LOOKUP_CORVA_USER;
    Corva::UserManager::UserManager* users = GetHub() != nullptr ? GetHub()->getUserManager() : nullptr;
    if (users == nullptr || (!lookup && FriendList() == nullptr)) {
        Answer(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    // Both tables must have room before a job starts: a sixth job is refused.
    if (miJobOperationCount >= KI_JOBS || (!lookup && miLookupJobCount >= KI_JOBS)) {
        Answer(operation, E_SERVER_ERROR_NO_ROOM, KI_NO_CORVA_ERROR);
        return;
    }
    using Callback = Corva::UserManager::UserManager::LookupCallback;
    Corva::JobId job;
    if (lookup) {
        PlayerName name = reinterpret_cast<const ServerServiceFriendRequest*>(request)->mName;
        // Works on a copy whose last byte is forced to zero, so a name that fills the whole array
        // without a terminator cannot make the look-up read past it. Such a name loses its final
        // byte.
        name.macName[PlayerName::KI_SIZE - 1] = '\0';
        job = users->lookupUserByName(
            name.macName, Callback::bind<CorvaAssociationListService,
                                         &CorvaAssociationListService::LookupCorvaUser_LookupUserCb>(this));
    } else {
        const Callback callback =
            Callback::bind<CorvaAssociationListService,
                           &CorvaAssociationListService::LookupUserForAddOrRemove_LookupUserCb>(this);
        if (request->miType == E_REQUEST_ADD_FRIEND || request->miType == E_REQUEST_REMOVE_FRIEND) {
            PlayerName name = reinterpret_cast<const ServerServiceFriendRequest*>(request)->mName;
            name.macName[PlayerName::KI_SIZE - 1] = '\0';
            job = users->lookupUserByName(name.macName, callback);
        } else {
            job = users->lookupUserByCorvaId(
                reinterpret_cast<const ServerServiceFriendByIdRequest*>(request)->miCorvaId, callback);
        }
        const bool add =
            request->miType == E_REQUEST_ADD_FRIEND || request->miType == E_REQUEST_ADD_FRIEND_BY_CORVA_ID;
        // Recorded only for a valid job. Otherwise the entry would hold its place with no callback
        // coming to remove it.
        if (job.isValid())
            RecordLookup(job, add ? KU_ACTION_ADD : KU_ACTION_REMOVE);
    }
    if (!job.isValid()) {
        Answer(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    RecordJob(job, operation);
}

// The same two-job path for a whole array of names, with one job and one action for all of them.
// The action is taken from the request type now, because the callback receives only the job and
// the users found.
void CorvaAssociationListService::StartBatch(const HgxNetwork::ServerServiceFriendsRequest* request)
{
    using namespace HgxNetwork;
    const int32_t operation = request->mHeader.miOperationId;
    Corva::UserManager::UserManager* users = GetHub() != nullptr ? GetHub()->getUserManager() : nullptr;
    if (users == nullptr || FriendList() == nullptr) {
        Answer(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    if (miJobOperationCount >= KI_JOBS || miLookupJobCount >= KI_JOBS) {
        Answer(operation, E_SERVER_ERROR_NO_ROOM, KI_NO_CORVA_ERROR);
        return;
    }
    // The names are copied and terminated: the request's own bytes are the game's.
    FriendArray names = request->mFriends;
    // The count comes from the request and is held to the array's bounds: -1 gives 0, and a count
    // above KI_CAPACITY gives KI_CAPACITY. The loop below then stays inside maNames.
    const int32_t count = names.miCount < 0                          ? 0
                          : names.miCount > FriendArray::KI_CAPACITY ? FriendArray::KI_CAPACITY
                                                                     : names.miCount;
    Corva::UserManager::NameVector list{
        Corva::corva_vystl_allocator<const char*>(Corva::MEM_GROUP_FRAMEWORK_TEMP)};
    for (int32_t i = 0; i < count; ++i) {
        names.maNames[i].macName[PlayerName::KI_SIZE - 1] = '\0';
        // The list receives pointers into the local copy, not texts, so names must stay alive and
        // unmoved until lookupUsersByName has been called.
        list.push_back(names.maNames[i].macName);
    }
    using Callback = Corva::UserManager::UserManager::LookupUsersCallback;
    const Corva::JobId job = users->lookupUsersByName(
        list,
        Callback::bind<CorvaAssociationListService,
                       &CorvaAssociationListService::LookupUserBatchForAddOrRemove_LookupUsersCb>(this));
    if (!job.isValid()) {
        Answer(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    RecordLookup(job, request->mHeader.miType == E_REQUEST_ADD_FRIENDS ? KU_ACTION_ADD : KU_ACTION_REMOVE);
    RecordJob(job, operation);
}

// The second half of an add or remove. The operation arrives here without a table entry, since the
// look-up callback has taken it, so it must be answered or recorded again under the new job. The
// list is fetched afresh because it may have gone while the look-up ran.
void CorvaAssociationListService::ChangeMembers(uint8_t action, const int64_t* corvaIds, int32_t count,
                                                int32_t operation)
{
    AssociationList* list = FriendList();
    if (list == nullptr) {
        Answer(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    Corva::Association::ListMemberIdVector ids(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    for (int32_t i = 0; i < count; ++i) {
        if (Corva::Association::ListMemberId* id = ids.pull_back())
            id->mCorvaId = corvaIds[i];
    }
    Corva::JobId job;
    if (action == KU_ACTION_ADD)
        job = list->addUsersToListMutual(
            ids,
            Corva::Association::AddUsersToListCb::bind<CorvaAssociationListService,
                                                       &CorvaAssociationListService::AddUsersToListCB>(this),
            true);
    else
        job = list->removeUsersFromListMutual(
            ids,
            Corva::Association::RemoveUsersFromListCb::bind<
                CorvaAssociationListService, &CorvaAssociationListService::RemoveUsersFromListCB>(this),
            true);
    // The look-up's job left the table just before, so there is room for this one.
    if (!job.isValid() || !RecordJob(job, operation))
        Answer(operation, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
}

// Links the two jobs. For an add with operation 7, StartLookup records job A with 7 and with the
// add action; this callback takes both entries and ChangeMembers records job B with 7;
// AddUsersToListCB then finds 7 through job B and answers it.
void CorvaAssociationListService::LookupUserForAddOrRemove_LookupUserCb(int32_t error, Corva::JobId job,
                                                                        const Corva::UserManager::User* user)
{
    const uint8_t action = TakeLookupAction(job);
    const int32_t operation = TakeJobOperation(job);
    if (operation < 0)
        return;
    // An unknown user is not an error to the game: the operation ends without error and the list
    // is left alone.
    if (error == KI_USER_ERR_USER_NOT_FOUND) {
        Answer(operation, E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
        return;
    }
    if (error != 0 || user == nullptr || action == KU_NO_ACTION) {
        Answer(operation, E_SERVER_ERROR_FAILED, error);
        return;
    }
    const int64_t id = user->getId();
    ChangeMembers(action, &id, 1, operation);
}

// The batch form of the callback above. Names that gave no user are passed over, so the change
// covers just the users found, and a batch in which none was found ends without error.
void CorvaAssociationListService::LookupUserBatchForAddOrRemove_LookupUsersCb(
    int32_t error, Corva::JobId job, const Corva::UserManager::UserVector& users)
{
    const uint8_t action = TakeLookupAction(job);
    const int32_t operation = TakeJobOperation(job);
    if (operation < 0)
        return;
    if (error != 0 || action == KU_NO_ACTION) {
        Answer(operation, E_SERVER_ERROR_FAILED, error);
        return;
    }
    // Sized for the largest batch StartBatch can send; the check in the loop holds to that size
    // whatever the number of users returned.
    int64_t ids[HgxNetwork::FriendArray::KI_CAPACITY];
    int32_t count = 0;
    for (const Corva::UserManager::User* user : users) {
        if (user != nullptr && count < HgxNetwork::FriendArray::KI_CAPACITY)
            ids[count++] = user->getId();
    }
    if (count == 0) {
        Answer(operation, E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
        return;
    }
    ChangeMembers(action, ids, count, operation);
}

// Answers a plain look-up, which has no action entry to take. The result starts zeroed, so miFound
// stays 0 unless a user came back. A user not found gives no game error but keeps Corva's code in
// miSDKError; other failures give the failed error with their code.
void CorvaAssociationListService::LookupCorvaUser_LookupUserCb(int32_t error, Corva::JobId job,
                                                               const Corva::UserManager::User* user)
{
    const int32_t operation = TakeJobOperation(job);
    if (operation < 0)
        return;
    HgxNetwork::ServerServiceLookupUserResult result{};
    result.mResult.miOperationId = operation;
    if (error == 0 && user != nullptr) {
        result.mResult.miError = E_SERVER_ERROR_NONE;
        result.mResult.miSDKError = KI_NO_CORVA_ERROR;
        result.miFound = 1;
        result.miExternalId = static_cast<int64_t>(user->getExternalId());
        result.miCorvaId = user->getId();
    } else {
        result.mResult.miError =
            error == KI_USER_ERR_USER_NOT_FOUND ? E_SERVER_ERROR_NONE : E_SERVER_ERROR_FAILED;
        result.mResult.miSDKError = error;
    }
    // Posts the whole look-up result through its leading mResult, so the size must be that of the
    // full structure or the found flag and ids would be lost.
    PostResult(&result.mResult, static_cast<int32_t>(sizeof(result)));
    FreeOperation(operation);
}

namespace {

// The add callback lists members as ListMemberInfo and the remove callback as ListMemberId. These
// two overloads let AnswerListChange read the Corva id from either.
int64_t CorvaIdOf(const Corva::Association::ListMemberInfo& member)
{
    return member.mListMemberId.mCorvaId;
}

int64_t CorvaIdOf(const Corva::Association::ListMemberId& member)
{
    return member.mCorvaId;
}

} // namespace

// Shared end of adding and removing. For an add, error 0 tells the notifications about each member
// and answers without error; the already-in-the-list code answers without error but tells nobody,
// as nothing changed; other codes answer failed. The notifications are told even when the job has
// no operation left, and only the answer depends on one.
template <class Members>
void CorvaAssociationListService::AnswerListChange(
    const Members* members, int32_t error, Corva::JobId job, int32_t unchangedError,
    void (HgxNetwork::CorvaFriendNotifications::*tell)(int64_t))
{
    const int32_t operation = TakeJobOperation(job);
    // A member already there (or already gone) counts as the change made.
    int32_t gameError = error == 0 || error == unchangedError ? E_SERVER_ERROR_NONE : E_SERVER_ERROR_FAILED;
    for (size_t i = 0; error == 0 && members != nullptr && mpNotifications != nullptr && i < members->size();
         ++i)
        (mpNotifications->*tell)(CorvaIdOf(*(*members)[i]));
    if (operation >= 0)
        Answer(operation, gameError, error);
}

void CorvaAssociationListService::AddUsersToListCB(AssociationList*,
                                                   const Corva::Association::ListMemberInfoVector* members,
                                                   int32_t error, Corva::JobId job)
{
    AnswerListChange(members, error, job,
                     AssociationListsComponent::ASSOCIATIONLIST_ERR_MEMBER_ALREADY_IN_THE_LIST,
                     &HgxNetwork::CorvaFriendNotifications::OnFriendAdded);
}

void CorvaAssociationListService::RemoveUsersFromListCB(AssociationList*,
                                                        const Corva::Association::ListMemberIdVector* members,
                                                        int32_t error, Corva::JobId job)
{
    AnswerListChange(members, error, job,
                     AssociationListsComponent::ASSOCIATIONLIST_ERR_MEMBER_NOT_FOUND_IN_THE_LIST,
                     &HgxNetwork::CorvaFriendNotifications::OnFriendRemoved);
}

// Queues one update per recorded subscription of the type, each under its own operation id. The
// structure starts zeroed and the copy leaves its last byte alone, so a long name is cut but still
// terminated. The updates wait in mFriendUpdates for MoveQueues.
void CorvaAssociationListService::PostFriendUpdates(int32_t type, const char* name)
{
    const int32_t index = SubscriptionIndex(type);
    for (int32_t i = 0; i < maSubscriptionCounts[index]; ++i) {
        HgxNetwork::ServerServiceFriendUpdate update{};
        update.mUpdate.miOperationId = maSubscriptions[index][i];
        std::strncpy(update.macName, name != nullptr ? name : "", sizeof(update.macName) - 1);
        mFriendUpdates.Post(&update, static_cast<int32_t>(sizeof(update)), 0);
    }
}

void CorvaAssociationListService::onMemberAdded(Corva::Association::AssociationListMember& member,
                                                AssociationList&)
{
    PostFriendUpdates(HgxNetwork::E_REQUEST_SUBSCRIBE_FRIEND_ADDED, member.getPersonaName());
    if (mpNotifications != nullptr)
        mpNotifications->OnFriendAdded(member.getCorvaId());
}

// Subscribers get the fixed KPC_REMOVED_NAME, not the member's name, so an update of this kind
// says that somebody left but not who. The notifications receive the Corva id.
void CorvaAssociationListService::onMemberRemoved(Corva::Association::AssociationListMember& member,
                                                  AssociationList&)
{
    PostFriendUpdates(HgxNetwork::E_REQUEST_SUBSCRIBE_FRIEND_REMOVED, KPC_REMOVED_NAME);
    if (mpNotifications != nullptr)
        mpNotifications->OnFriendRemoved(member.getCorvaId());
}

void CorvaAssociationListService::onCorvaStateChange(Corva::CorvaStateProvider*, uint32_t, int32_t oldState,
                                                     int32_t newState, int32_t error)
{
    // True only when an error takes the client from beyond authenticating back to that state or
    // below. A change with error 0, such as an orderly log-out, leaves the tables and
    // subscriptions as they are.
    if (error != 0 && oldState > Corva::CorvaStateProvider::STATE_AUTHENTICATING &&
        newState <= Corva::CorvaStateProvider::STATE_AUTHENTICATING) {
        CompleteAll(HgxNetwork::E_SERVER_ERROR_DISCONNECTED, KI_NO_CORVA_ERROR);
        if (GetHub() != nullptr) {
            // The jobs leave the scheduler before their entries are dropped, while the ids are
            // still known. A callback that came all the same would find no entry and return
            // without answering a second time.
            for (int32_t i = 0; i < miJobOperationCount; ++i)
                GetHub()->getScheduler().removeJob(Corva::JobId(maJobOperations[i].muJob));
        }
        miJobOperationCount = 0;
        miLookupJobCount = 0;
        miAddedSubscriptions = 0;
        miRemovedSubscriptions = 0;
        maSubscriptionCounts[0] = 0;
        maSubscriptionCounts[1] = 0;
    }
    // Reached on each change to the authenticated state, so the lists are requested again after a
    // reconnection.
    if (newState == Corva::CorvaStateProvider::STATE_AUTHENTICATED)
        GetLists();
}

void CorvaAssociationListService::GetLists()
{
    if (mpApi == nullptr)
        return;
    Corva::Association::ListInfoVector lists(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    if (Corva::Association::ListInfo* info = lists.pull_back()) {
        info->mId.mListType = KU_FRIEND_LIST_TYPE;
        info->mStatusFlags.setBits(1u);
    }
    mpApi->getLists(lists,
                    Corva::Association::GetListsCb::bind<CorvaAssociationListService,
                                                         &CorvaAssociationListService::GetListsCB>(this),
                    0xFFFFFFFFu, 0);
}

void CorvaAssociationListService::GetListsCB(int32_t error, Corva::JobId)
{
    if (error == 0)
        mbListsFetched = true;
}

// Moves the waiting updates out, then lets the base class move its part. The local queue is
// emptied even when updates is null, so updates not taken in that call are dropped and do not pile
// up.
void CorvaAssociationListService::MoveQueues(HgxNetwork::ServerServiceUpdatesQueue* updates,
                                             HgxNetwork::ServerServiceResultsQueue* results)
{
    if (updates != nullptr)
        updates->Append(mFriendUpdates);
    mFriendUpdates.Clear();
    CorvaServiceBase::MoveQueues(updates, results);
}

// Compares by persona name, on a terminated copy because the search takes a plain C string and
// macName may fill its array. A null name or a missing list reads as no friend.
bool CorvaAssociationListService::IsServerFriend(const HgxNetwork::PlayerName* name) const
{
    AssociationList* list = ListOfType();
    if (list == nullptr || name == nullptr)
        return false;
    char text[HgxNetwork::PlayerName::KI_SIZE];
    std::memcpy(text, name->macName, sizeof(text));
    text[sizeof(text) - 1] = '\0';
    return list->getMemberByPersonaName(text) != nullptr;
}

// An index at or past the end, or no list, gives an empty text and never null, as GetFriendName
// also does for an unknown id. The text otherwise comes from the member itself, so it should not
// be kept across list changes.
const char* CorvaAssociationListService::GetServerFriendByIndex(unsigned int index) const
{
    AssociationList* list = ListOfType();
    if (list == nullptr || index >= list->getMemberVector().size())
        return "";
    return list->getMemberVector()[index]->getPersonaName();
}

int CorvaAssociationListService::GetNumServerFriends() const
{
    AssociationList* list = FriendList();
    return list != nullptr ? static_cast<int>(list->getMemberCount()) : 0;
}

const char* CorvaAssociationListService::GetFriendName(long long corvaId) const
{
    AssociationList* list = ListOfType();
    const Corva::Association::AssociationListMember* member =
        list != nullptr ? list->getMemberByCorvaId(corvaId) : nullptr;
    return member != nullptr ? member->getPersonaName() : "";
}

// Compares numbers, not texts: "0042" and "42" both become 42 and match the same member.
bool CorvaAssociationListService::IsFirstPartyUserServerFriend(const std::string& firstPartyId) const
{
    if (mpApi == nullptr || FriendList() == nullptr)
        return false;
    AssociationList* list = ListOfType();
    if (list == nullptr)
        return false;
    const uint64_t wanted = std::strtoull(firstPartyId.c_str(), nullptr, 10);
    for (Corva::Association::AssociationListMember* member : list->getMemberVector()) {
        // A member whose user nothing has looked up yet is known by the first-party id the list
        // itself carries for it; without that a friend would read as no friend until looked up.
        const Corva::UserManager::User* user = member->getUser();
        const uint64_t external = user != nullptr ? user->getExternalId()
                                                  : static_cast<uint64_t>(member->mListMemberId.mExternalId);
        // Zero is excluded because strtoull returns 0 for text without leading digits. Without
        // this check such text would match a member whose external id is 0.
        if (external != 0 && external == wanted)
            return true;
    }
    return false;
}

} // namespace CSNetwork
