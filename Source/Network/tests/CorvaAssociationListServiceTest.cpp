// The friend-list service against a hub whose requests the test answers by hand: the user look-ups
// of the user-sessions component, the list fetch and the mutual additions and removals of the
// association-list component, and the server's membership notifications. Results and updates are
// read from the service's own queues as the collection would move them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CSNetwork/CorvaAssociationListService.h"
#include "CorvaSDK/AssociationListAPI.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/gen/AssociationListsComponent.h"
#include "CorvaSDK/gen/UserSessionRecords.h"
#include "Heat2Decoder.h"
#include "Heat2Encoder.h"
#include "HubFixture.h"

namespace {

using namespace Corva;
using namespace Corva::Association;
using CSNetwork::CorvaAssociationListService;
using HgxNetwork::PlayerName;

// Returns the encoded form of a record as the wire would carry it. The buffer grows as needed, and
// the bytes between its start and its tail are the ones written.
std::vector<uint8_t> Encode(Tdf& record)
{
    RawBuffer buffer;
    buffer.setGrowable(true);
    Heat2Encoder encoder;
    encoder.setBuffer(buffer);
    encoder.visit(record, record);
    return std::vector<uint8_t>(buffer.data(), buffer.tail());
}

// Keeps each request's job on the scheduler, as the connection does, until the test answers it.
class HandConnection final : public RequestConnection {
public:
    explicit HandConnection(JobScheduler& scheduler) : mScheduler(scheduler) { }
    // Records what the tests check about a request, then schedules its job and hands back the id.
    // The details are copied into Sent by the request's type, so the tests need not keep the
    // request itself.
    JobId sendRequest(uint16_t componentId, uint16_t commandId, const Tdf* request, RpcJobBase* job,
                      JobId reservedId, uint32_t timeoutMs, uint32_t, void* object) override
    {
        Sent sent;
        // The component sits in the upper 16 bits and the command in the lower, the same layout as
        // the K_ constants below.
        sent.muCommand = (static_cast<uint32_t>(componentId) << 16) | commandId;
        if (const auto* identification = dynamic_cast<const UserIdentification*>(request))
            sent.mName = identification->mName.c_str();
        if (const auto* update = dynamic_cast<const UpdateListMembersRequest*>(request)) {
            for (size_t i = 0; i < update->mListMemberIdVector.size(); ++i)
                sent.mIds.push_back(update->mListMemberIdVector[i]->mCorvaId);
        }
        if (const auto* users = dynamic_cast<const LookupUsersRequest*>(request)) {
            // A batch look-up joins its names with commas, so "x1" and "x2" are recorded as
            // "x1,x2".
            for (size_t i = 0; i < users->mUserIdentificationList.size(); ++i)
                sent.mName +=
                    std::string(i > 0 ? "," : "") + users->mUserIdentificationList[i]->mName.c_str();
        }
        sent.mJob = mScheduler.scheduleJob(job, object, timeoutMs, reservedId);
        mSent.push_back(sent);
        return sent.mJob;
    }
    // Answers the request at that position in mSent, running the service's handler before it
    // returns, so a follow-up request is already at the end of mSent. Returns false when the job
    // is no longer on the scheduler, as after an earlier answer. A null record gives an empty
    // payload, which suits error replies.
    bool Reply(size_t index, int32_t error, Tdf* record)
    {
        auto* job = dynamic_cast<RpcJobBase*>(mScheduler.getJob(mSent.at(index).mJob));
        if (job == nullptr)
            return false;
        // Off the scheduler before the handler runs, so the job cannot be found a second time; it
        // is deleted by hand once the handler is done.
        mScheduler.removeJob(job, false);
        std::vector<uint8_t> bytes = record != nullptr ? Encode(*record) : std::vector<uint8_t>();
        RawBuffer payload(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // The buffer wraps bytes that are already there; this counts them as written, so the
        // decoder has something to read.
        payload.put(static_cast<uint32_t>(bytes.size()));
        Heat2Decoder decoder(true);
        job->handleReply(error, decoder, payload);
        deleteJob(job);
        return true;
    }

    // One request as sent. The name is filled for look-ups and the ids for list changes; other
    // requests leave both empty. The job id leads Reply back to the waiting job.
    struct Sent {
        uint32_t muCommand = 0;
        std::string mName;
        std::vector<int64_t> mIds;
        JobId mJob;
    };
    JobScheduler& mScheduler;
    std::vector<Sent> mSent;
};

// For example, K_ADD is component 25 (0x19) with command 1, which makes 0x00190001.
constexpr uint32_t K_LOOKUP_USER = (0x7802u << 16) | 12u;
constexpr uint32_t K_LOOKUP_USERS = (0x7802u << 16) | 13u;
constexpr uint32_t K_ADD = (25u << 16) | 1u;
constexpr uint32_t K_REMOVE = (25u << 16) | 2u;
constexpr uint32_t K_GET_LISTS = (25u << 16) | 6u;
// The reply to a look-up of a name nobody has. Its low half is 0x7802, the component of the
// look-ups.
constexpr int32_t K_NOT_FOUND = 0x00017802;

// Writes additions as "+13" and removals as "-11" into a single list, so a comparison checks their
// order as well.
struct FriendEvents : HgxNetwork::ICorvaFriendListener {
    virtual ~FriendEvents() = default;
    void OnFriendAdded(int64_t id) override { mEvents.push_back("+" + std::to_string(id)); }
    void OnFriendRemoved(int64_t id) override { mEvents.push_back("-" + std::to_string(id)); }
    std::vector<std::string> mEvents;
};

// A result copied out of the queue. mBytes holds the whole message, because a look-up's answer is
// longer than the common part and its extra fields are read from there.
struct Result {
    int32_t miOperation;
    int32_t miError;
    int32_t miSDKError;
    std::vector<uint8_t> mBytes;
};

// Runs the service on a real hub whose connection is the one above. A test posts requests, answers
// them by their position in mSent, then calls Collect and reads mResults, mUpdates and
// mFriendEvents. Nothing is answered by itself, so each intermediate state can be checked.
class AssociationListService : public CorvaTest::HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        makeHub(parameters());
        ASSERT_NE(mpHub, nullptr);
        // Uses the hub's own scheduler, so jobs scheduled by the connection are the ones the hub
        // looks up and runs.
        mpConnection = new HandConnection(mpHub->getScheduler());
        // The components need their connection before the service starts, because signing in sends
        // a request at once.
        mpHub->getComponentManager(0)->init(mpConnection, 0);
        mNotifications.Construct();
        mNotifications.AddListener(&mFriendEvents);
        mService.Construct(&mNotifications);
        ASSERT_TRUE(mService.Prepare());
        mService.Initialise(mpHub, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The order matters: the service lets go of the hub while it still exists, the users go
        // back to the hub's user manager before the hub is shut down, and the connection, which
        // the hub's components were given, is deleted after them.
        mService.Shutdown(mpHub, nullptr);
        mService.Destruct();
        for (UserManager::User* user : mUsers)
            mpHub->getUserManager()->releaseUser(user);
        Corva::CorvaHub::shutdown(mpHub);
        // Cleared so that the base class does not find a pointer to a hub already shut down.
        mpHub = nullptr;
        delete mpConnection;
        HubTest::TearDown();
    }
    void SetState(int32_t state, int32_t error = 0)
    {
        mpHub->getUserStateProvider(0)->setState(state, 0, error);
    }
    // Signs in and answers the fetch with the friend list of these members (all known users).
    // The list's members carry their first-party ids (5000 + online id); announced, the user
    // manager knows their users too.
    void SignInWithFriends(std::initializer_list<std::pair<int64_t, const char*>> members,
                           bool announced = true)
    {
        // Users are announced before the sign-in, so the user manager already knows them when the
        // list arrives.
        for (const auto& member : members) {
            if (announced)
                Announce(member.first, member.second, 5000 + static_cast<uint64_t>(member.first));
        }
        // The service sends the list fetch from within this state change, so it is the newest
        // request straight afterwards.
        SetState(CorvaStateProvider::STATE_AUTHENTICATED);
        ASSERT_EQ(mpConnection->mSent.back().muCommand, K_GET_LISTS);
        Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
        ListMembers* list = lists.mListMembersVector.pull_back();
        // Type 1 marks the friend list; Notify uses the same type for its changes.
        list->mInfo.mId.mListType = 1;
        list->mInfo.mId.mListName.set("friendList");
        for (const auto& member : members) {
            ListMemberId& id = list->mListMemberInfoVector.pull_back()->mListMemberId;
            id.mCorvaId = member.first;
            id.mPersonaName.set(member.second);
            // Member 11 gets first-party id 5011, the same value that Announce was given.
            id.mExternalId = 5000 + member.first;
        }
        ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1, 0, &lists));
        ASSERT_TRUE(mService.AreListsFetched());
    }
    void Announce(int64_t id, const char* name, uint64_t externalId)
    {
        // The acquired user is kept, because TearDown has to release each one.
        mUsers.push_back(mpHub->getUserManager()->acquireUser(id, name, externalId, 0, 0, nullptr,
                                                              UserManager::User::OWNED));
    }
    void Post(int32_t type, int32_t operation, const char* name = "")
    {
        // Subscriptions name no friend and leave the name empty. The operation number is what the
        // tests later look up with Find.
        HgxNetwork::ServerServiceFriendRequest request{{type, 0, operation}, PlayerName(name)};
        mService.ProcessServerServiceRequest(&request.mHeader);
    }
    void PostBatch(int32_t type, int32_t operation, std::initializer_list<const char*> names)
    {
        auto request = std::make_unique<HgxNetwork::ServerServiceFriendsRequest>();
        request->mHeader = {type, 0, operation};
        request->mFriends.miCount = 0;
        // miCount is both the next index and the final count. The loop does not check the array's
        // size, so a caller must pass no more names than it holds.
        for (const char* name : names)
            request->mFriends.maNames[request->mFriends.miCount++] = PlayerName(name);
        mService.ProcessServerServiceRequest(&request->mHeader);
    }
    // The user-sessions answer of a look-up by name.
    bool AnswerUser(size_t index, int64_t id, const char* name, uint64_t externalId)
    {
        // Takes the first-party id separately from the online id, so a test can give a value that
        // does not follow the 5000 rule.
        UserData data(MEM_GROUP_FRAMEWORK_TEMP);
        data.mUserInfo.mCorvaId = id;
        data.mUserInfo.mName.set(name);
        data.mUserInfo.mExternalId = externalId;
        return mpConnection->Reply(index, 0, &data);
    }
    // Answers the look-up of the name when it went to the server (a user the cache holds fresh is
    // answered on the next idle instead).
    void AnswerLookup(int64_t id, const char* name)
    {
        // The name alone does not show that a look-up is waiting, since answered requests stay in
        // mSent. The job must still be on the scheduler too; otherwise an idle lets the hub
        // deliver the cached answer.
        const HandConnection::Sent& last = mpConnection->mSent.back();
        if (last.muCommand == K_LOOKUP_USER && last.mName == name &&
            mpHub->getScheduler().getJob(last.mJob) != nullptr)
            ASSERT_TRUE(
                AnswerUser(mpConnection->mSent.size() - 1, id, name, 5000 + static_cast<uint64_t>(id)));
        else
            mpHub->idle();
    }
    bool AnswerAdded(size_t index, std::initializer_list<std::pair<int64_t, const char*>> members)
    {
        // The reply lists the members that were really added, and the friend events in the tests
        // follow from it.
        UpdateListMembersResponse response(MEM_GROUP_FRAMEWORK_TEMP);
        for (const auto& member : members) {
            ListMemberId& id = response.mListMemberInfoVector.pull_back()->mListMemberId;
            id.mCorvaId = member.first;
            id.mPersonaName.set(member.second);
        }
        return mpConnection->Reply(index, 0, &response);
    }
    // Delivers a change as the server would send it unasked: encoded and handed straight to the
    // component, without passing through the connection or answering a request.
    void Notify(int32_t kind, int64_t id, const char* name)
    {
        UpdateListWithMembersRequest notification(MEM_GROUP_FRAMEWORK_TEMP);
        notification.mListIdentification.mListType = 1;
        ListMemberInfoUpdate* update = notification.mListMemberInfoVector.pull_back();
        update->mUpdateType = kind;
        update->mListMemberInfo.mListMemberId.mCorvaId = id;
        update->mListMemberInfo.mListMemberId.mPersonaName.set(name);
        std::vector<uint8_t> bytes = Encode(notification);
        mpHub->getComponentManager(0)
            ->getComponentById(AssociationListsComponent::COMPONENT_ID)
            ->handleNotification(1, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // Moves the service's queues as the collection does and keeps what came.
    void Collect()
    {
        // The queues are local, so messages are copied out before they go. Repeated calls add to
        // mResults and mUpdates and do not replace them.
        HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceUpdate, 16, 2048, false> updates;
        HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceResult, 16, 2048, false> results;
        mService.MoveQueues(&updates, &results);
        for (int32_t i = 0; i < results.GetCount(); ++i) {
            const auto* result = results.GetMessage(i);
            const auto* bytes = reinterpret_cast<const uint8_t*>(result);
            mResults.push_back({result->miOperationId, result->miError, result->miSDKError,
                                std::vector<uint8_t>(bytes, bytes + results.GetLength(i))});
        }
        for (int32_t i = 0; i < updates.GetCount(); ++i) {
            // The length is checked before the cast, so a message of another kind stops the test
            // here instead of being read as a friend update.
            ASSERT_EQ(updates.GetLength(i), 64);
            const auto* update =
                reinterpret_cast<const HgxNetwork::ServerServiceFriendUpdate*>(updates.GetMessage(i));
            // Gives for example "30:name", with the subscription's operation number first.
            mUpdates.push_back(std::to_string(update->mUpdate.miOperationId) + ":" + update->macName);
        }
    }
    // Returns the first result with that operation number, or null when it has not been answered.
    // The pointer holds until the next Collect, which may move the vector's elements.
    const Result* Find(int32_t operation) const
    {
        for (const Result& result : mResults) {
            if (result.miOperation == operation)
                return &result;
        }
        return nullptr;
    }

    HandConnection* mpConnection = nullptr;
    HgxNetwork::CorvaFriendNotifications mNotifications;
    FriendEvents mFriendEvents;
    CorvaAssociationListService mService;
    std::vector<UserManager::User*> mUsers;
    std::vector<Result> mResults;
    std::vector<std::string> mUpdates;
};

// With ann as 11 and bob as 12 in the list, checks the questions the game can ask by name, index,
// online id and first-party id. Index 1 is bob, so the order of the list is kept.
TEST_F(AssociationListService, SigningInFetchesTheFriendListWhichAnswersTheQuestions)
{
    SignInWithFriends({{11, "ann"}, {12, "bob"}});
    EXPECT_TRUE(mService.HasFriendList());
    EXPECT_EQ(mService.GetNumServerFriends(), 2);
    PlayerName ann("ann");
    PlayerName cy("cy");
    EXPECT_TRUE(mService.IsServerFriend(&ann));
    EXPECT_FALSE(mService.IsServerFriend(&cy));
    EXPECT_STREQ(mService.GetServerFriendByIndex(1), "bob");
    EXPECT_STREQ(mService.GetFriendName(12), "bob");
    // An unknown id gives an empty string, not null.
    EXPECT_STREQ(mService.GetFriendName(99), "");
    EXPECT_TRUE(mService.IsFirstPartyUserServerFriend("5011")) << "ann's first-party id";
    EXPECT_FALSE(mService.IsFirstPartyUserServerFriend("5099"));
}

// A friend whose user the user manager does not know (the list names no persona, so none is
// waited for) is a first-party friend by the id the list carries.
TEST_F(AssociationListService, AFriendNotLookedUpIsKnownByTheFirstPartyIdOfTheList)
{
    SignInWithFriends({{11, ""}, {12, ""}}, false);
    EXPECT_TRUE(mService.IsFirstPartyUserServerFriend("5012")) << "bob's first-party id";
    EXPECT_FALSE(mService.IsFirstPartyUserServerFriend("5099"));
    // No member carries id 0, so a zero must not match a friend.
    EXPECT_FALSE(mService.IsFirstPartyUserServerFriend("0"));
}

// One posted request turns into two on the wire: the look-up of the name, then the addition with
// the id it returned (13). The second is sent from the first one's answer, so no idle is needed
// between them.
TEST_F(AssociationListService, AddByNameLooksTheUserUpThenAddsMutuallyAndTellsTheListeners)
{
    SignInWithFriends({{11, "ann"}});
    Post(HgxNetwork::E_REQUEST_ADD_FRIEND, 7, "cy");
    ASSERT_EQ(mpConnection->mSent.back().muCommand, K_LOOKUP_USER);
    EXPECT_EQ(mpConnection->mSent.back().mName, "cy");
    ASSERT_TRUE(AnswerUser(mpConnection->mSent.size() - 1, 13, "cy", 5013));
    ASSERT_EQ(mpConnection->mSent.back().muCommand, K_ADD);
    EXPECT_EQ(mpConnection->mSent.back().mIds, std::vector<int64_t>{13});
    ASSERT_TRUE(AnswerAdded(mpConnection->mSent.size() - 1, {{13, "cy"}}));
    Collect();
    ASSERT_NE(Find(7), nullptr);
    EXPECT_EQ(Find(7)->miError, 0);
    // The client error is 0 here because the server answered the list change; -1 appears where no
    // change was sent.
    EXPECT_EQ(Find(7)->miSDKError, 0);
    EXPECT_EQ(mFriendEvents.mEvents, std::vector<std::string>{"+13"});
    // ann from the list and the newly added cy; the count follows the server's answer without
    // another fetch.
    EXPECT_EQ(mService.GetNumServerFriends(), 2);
    EXPECT_EQ(mService.GetPendingCount(), 0);
}

// Four changes that leave the list as it was. The first three count as success because the wanted
// outcome already holds or there is nobody to change; a database error is a real failure and gives
// 1.
TEST_F(AssociationListService, SingleChangesCountNotFoundAndNoChangeAsSuccess)
{
    SignInWithFriends({{11, "ann"}});
    Post(HgxNetwork::E_REQUEST_ADD_FRIEND, 1, "ghost");
    // The look-up ends this request: with no id there is nothing to add.
    ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1, K_NOT_FOUND, nullptr));
    Post(HgxNetwork::E_REQUEST_ADD_FRIEND, 2, "ann");
    AnswerLookup(11, "ann");
    ASSERT_EQ(mpConnection->mSent.back().muCommand, K_ADD);
    const int32_t already = AssociationListsComponent::ASSOCIATIONLIST_ERR_MEMBER_ALREADY_IN_THE_LIST;
    ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1, already, nullptr));
    Post(HgxNetwork::E_REQUEST_REMOVE_FRIEND, 3, "ann");
    AnswerLookup(11, "ann");
    ASSERT_EQ(mpConnection->mSent.back().muCommand, K_REMOVE);
    const int32_t absent = AssociationListsComponent::ASSOCIATIONLIST_ERR_MEMBER_NOT_FOUND_IN_THE_LIST;
    ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1, absent, nullptr));
    Post(HgxNetwork::E_REQUEST_REMOVE_FRIEND, 4, "ann");
    AnswerLookup(11, "ann");
    ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1,
                                    AssociationListsComponent::ASSOCIATIONLIST_ERR_LIST_DB_ERROR, nullptr));
    Collect();
    struct Row {
        int32_t miOperation;
        int32_t miError;
        int32_t miSDKError;
        const char* mpWhy;
    };
    // The client error still tells the cases apart: the server's code is passed on for rows 2 to
    // 4, while the unknown user of row 1 gives -1.
    for (const Row& row :
         {Row{1, 0, -1, "a user nobody has"}, Row{2, 0, already, "already a friend"},
          Row{3, 0, absent, "not a friend"},
          Row{4, 1, AssociationListsComponent::ASSOCIATIONLIST_ERR_LIST_DB_ERROR, "a failure"}}) {
        const Result* result = Find(row.miOperation);
        ASSERT_NE(result, nullptr) << row.mpWhy;
        EXPECT_EQ(result->miError, row.miError) << row.mpWhy;
        EXPECT_EQ(result->miSDKError, row.miSDKError) << row.mpWhy;
    }
    // A change the server did not make must not be announced, even when it is answered as a
    // success.
    EXPECT_TRUE(mFriendEvents.mEvents.empty());
}

// No sign-in happens here, so there is no list to change. The single and the batch request are
// both answered with 1, and not even a look-up goes out.
TEST_F(AssociationListService, WithoutTheFriendListEveryChangeFailsAtOnce)
{
    Post(HgxNetwork::E_REQUEST_ADD_FRIEND, 5, "ann");
    PostBatch(HgxNetwork::E_REQUEST_REMOVE_FRIENDS, 6, {"ann"});
    Collect();
    ASSERT_NE(Find(5), nullptr);
    EXPECT_EQ(Find(5)->miError, 1);
    ASSERT_NE(Find(6), nullptr);
    EXPECT_EQ(Find(6)->miError, 1);
    EXPECT_TRUE(mpConnection->mSent.empty());
}

TEST_F(AssociationListService, ABatchWhoseNamesAreAllUnknownSucceedsWithoutAChange)
{
    SignInWithFriends({{11, "ann"}});
    PostBatch(HgxNetwork::E_REQUEST_ADD_FRIENDS, 8, {"x1", "x2"});
    ASSERT_EQ(mpConnection->mSent.back().muCommand, K_LOOKUP_USERS);
    EXPECT_EQ(mpConnection->mSent.back().mName, "x1,x2");
    // A batch look-up reports unknown names by leaving them out of a successful answer, unlike the
    // single look-up with its error.
    UserDataResponse none(MEM_GROUP_FRAMEWORK_TEMP);
    ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1, 0, &none));
    Collect();
    ASSERT_NE(Find(8), nullptr);
    EXPECT_EQ(Find(8)->miError, 0);
    EXPECT_EQ(Find(8)->miSDKError, -1);
    EXPECT_EQ(mpConnection->mSent.back().muCommand, K_LOOKUP_USERS) << "no list change sent";
}

// Of three names two are found, so the addition carries only 13 and 14; the missing name does not
// fail the batch.
TEST_F(AssociationListService, ABatchAddsTheUsersFound)
{
    SignInWithFriends({{11, "ann"}});
    PostBatch(HgxNetwork::E_REQUEST_ADD_FRIENDS, 9, {"cy", "nobody", "dee"});
    UserDataResponse found(MEM_GROUP_FRAMEWORK_TEMP);
    for (const auto& user : {std::pair<int64_t, const char*>{13, "cy"}, {14, "dee"}}) {
        UserData* data = found.mUserDataList.pull_back();
        data->mUserInfo.mCorvaId = user.first;
        data->mUserInfo.mName.set(user.second);
    }
    ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1, 0, &found));
    ASSERT_EQ(mpConnection->mSent.back().muCommand, K_ADD);
    // The ids go out in the order of the look-up's answer.
    EXPECT_EQ(mpConnection->mSent.back().mIds, (std::vector<int64_t>{13, 14}));
    ASSERT_TRUE(AnswerAdded(mpConnection->mSent.size() - 1, {{13, "cy"}, {14, "dee"}}));
    Collect();
    ASSERT_NE(Find(9), nullptr);
    EXPECT_EQ(Find(9)->miError, 0);
    // One event for each added member, in the order of the reply.
    EXPECT_EQ(mFriendEvents.mEvents, (std::vector<std::string>{"+13", "+14"}));
}

// The look-up for the game reports the user and changes no list. A missing user is still an answer
// without a game error; miFound tells the two apart.
TEST_F(AssociationListService, TheLookUpAnswersWithTheUsersIdsOrNotFound)
{
    SignInWithFriends({});
    Post(HgxNetwork::E_REQUEST_LOOKUP_CORVA_USER, 20, "cy");
    // 777 breaks the 5000 rule on purpose: the result must come from this answer and not from the
    // friend list.
    ASSERT_TRUE(AnswerUser(mpConnection->mSent.size() - 1, 13, "cy", 777));
    Post(HgxNetwork::E_REQUEST_LOOKUP_CORVA_USER, 21, "nobody");
    ASSERT_TRUE(mpConnection->Reply(mpConnection->mSent.size() - 1, K_NOT_FOUND, nullptr));
    Collect();
    ASSERT_NE(Find(20), nullptr);
    // The size is checked before the bytes are copied into the result structure.
    ASSERT_EQ(Find(20)->mBytes.size(), 32u);
    HgxNetwork::ServerServiceLookupUserResult found;
    std::memcpy(&found, Find(20)->mBytes.data(), sizeof(found));
    EXPECT_EQ(found.mResult.miError, 0);
    EXPECT_EQ(found.mResult.miSDKError, -1);
    EXPECT_EQ(found.miFound, 1);
    EXPECT_EQ(found.miExternalId, 777);
    EXPECT_EQ(found.miCorvaId, 13);
    HgxNetwork::ServerServiceLookupUserResult missing;
    ASSERT_EQ(Find(21)->mBytes.size(), 32u);
    std::memcpy(&missing, Find(21)->mBytes.data(), sizeof(missing));
    EXPECT_EQ(missing.mResult.miError, 0);
    // Unlike an addition, which gives -1 for an unknown name, the look-up passes the server's code
    // on.
    EXPECT_EQ(missing.mResult.miSDKError, K_NOT_FOUND);
    EXPECT_EQ(missing.miFound, 0);
    EXPECT_EQ(missing.miCorvaId, 0);
}

// Subscriptions stay open after an update: 30 and 31 both hear the addition, 32 the removal. They
// are answered only when the sign-in is lost, which also empties the subscription counts.
TEST_F(AssociationListService, EverySubscriptionHearsEachChangeAndLosingTheSignInAnswersThemWithTwo)
{
    SignInWithFriends({{11, "ann"}});
    Post(HgxNetwork::E_REQUEST_SUBSCRIBE_FRIEND_ADDED, 30);
    Post(HgxNetwork::E_REQUEST_SUBSCRIBE_FRIEND_ADDED, 31);
    Post(HgxNetwork::E_REQUEST_SUBSCRIBE_FRIEND_REMOVED, 32);
    EXPECT_EQ(mService.GetAddedSubscriptionCount(), 2);
    EXPECT_EQ(mService.GetRemovedSubscriptionCount(), 1);
    // The name has 23 characters, but the updates expected below carry its first 19,
    // "a-very-long-friend-".
    Notify(LISTUPDATETYPE_ADD, 15, "a-very-long-friend-name");
    Notify(LISTUPDATETYPE_REMOVE, 11, "ann");
    Collect();
    EXPECT_EQ(mUpdates,
              (std::vector<std::string>{"30:a-very-long-friend-", "31:a-very-long-friend-", "32:UNUSED"}));
    EXPECT_EQ(mFriendEvents.mEvents, (std::vector<std::string>{"+15", "-11"}));
    EXPECT_TRUE(mResults.empty()) << "subscriptions are not answered while signed in";

    // Back to connected but not authenticated, with an error. The service answers the open
    // subscriptions from within this change, before Collect runs.
    SetState(CorvaStateProvider::STATE_SERVER_CONNECTED, static_cast<int32_t>(0x800E0000u));
    Collect();
    for (int32_t operation : {30, 31, 32}) {
        ASSERT_NE(Find(operation), nullptr) << operation;
        EXPECT_EQ(Find(operation)->miError, HgxNetwork::E_SERVER_ERROR_DISCONNECTED);
    }
    EXPECT_EQ(mService.GetAddedSubscriptionCount(), 0);
    // Nothing may stay pending, or an operation could be answered twice after the next sign-in.
    EXPECT_EQ(mService.GetPendingCount(), 0);
}

// Six look-ups, 40 to 45, are posted and none is answered, so the first five keep their places and
// the sixth finds none free.
TEST_F(AssociationListService, ASixthCorvaJobIsRefusedWithNoRoom)
{
    SignInWithFriends({});
    for (int32_t operation = 40; operation < 46; ++operation)
        Post(HgxNetwork::E_REQUEST_LOOKUP_CORVA_USER, operation,
             ("user" + std::to_string(operation)).c_str());
    Collect();
    // The single result is the refusal of 45; the five waiting look-ups have produced nothing yet.
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].miOperation, 45);
    EXPECT_EQ(mResults[0].miError, HgxNetwork::E_SERVER_ERROR_NO_ROOM);
}

} // namespace
