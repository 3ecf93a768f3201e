// The association-list API without a server: a holding connection keeps each request's job so the
// test answers it when it likes, notifications reach the API through the component's handler, and
// the user manager learns users as the server would announce them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/AssociationListAPI.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/TdfDecoder.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/gen/AssociationListsComponent.h"
#include "HoldingConnection.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Association;

// The external fields default to zero, so most rows need only an id and a name, as in {11, "ann"}.
struct MemberRow {
    int64_t mCorvaId;
    const char* mName;
    uint64_t mExternalId = 0;
    int32_t mExternalType = 0;
};

void fillId(ListMemberId& id, const MemberRow& row)
{
    id.mCorvaId = row.mCorvaId;
    id.mPersonaName.set(row.mName);
    id.mExternalId = row.mExternalId;
    id.mExternalSystemId = row.mExternalType;
}

// Appends one list to a fetch reply. A totalCount of 0 stands for "not given", and the API is then
// expected to count the members sent.
void addList(Lists& lists, uint32_t type, const char* name, std::initializer_list<MemberRow> members,
             uint32_t totalCount = 0)
{
    ListMembers* list = lists.mListMembersVector.pull_back();
    list->mInfo.mId.mListType = type;
    list->mInfo.mId.mListName.set(name);
    // The object id is derived from the type, so type 2 gets id 102, which the group lookup test
    // relies on.
    list->mInfo.mCorvaObjectId = CorvaObjectId{100 + type, AssociationList::ENTITY_TYPE};
    list->mTotalCount = totalCount;
    for (const MemberRow& row : members)
        fillId(list->mListMemberInfoVector.pull_back()->mListMemberId, row);
}

// Names of the list's members in vector order.
std::string names(const AssociationList* list)
{
    std::string text;
    for (const AssociationListMember* member : list->getMemberVector()) {
        if (!text.empty())
            text += ',';
        text += member->getPersonaName();
    }
    return text;
}

// Member ids by online id, as the caller builds them.
struct Ids {
    // Only the online id is filled in. An expected name in an answer therefore comes from the
    // server's reply and not from the request.
    Ids(std::initializer_list<int64_t> corvaIds)
    {
        for (int64_t id : corvaIds)
            mVector.pull_back()->mCorvaId = id;
    }
    // In calls such as Ids({12}).mVector the temporary lives until the end of the full expression,
    // so the vector is valid during the call but not after it.
    ListMemberIdVector mVector{MEM_GROUP_FRAMEWORK_TEMP};
};

// Records each listener call as one line of text in order of arrival. Names are copied during the
// call, so the tests can compare them after the member or list is gone.
struct Heard : AssociationListAPIListener {
    void onMemberAdded(AssociationListMember& member, AssociationList&) override
    {
        mEvents.push_back(std::string("added ") + member.getPersonaName());
    }
    void onMemberUpdated(AssociationList&, AssociationListMember& member) override
    {
        mEvents.push_back(std::string("updated ") + member.getPersonaName());
    }
    void onMemberRemoved(AssociationListMember& member, AssociationList&) override
    {
        mEvents.push_back(std::string("removed ") + member.getPersonaName());
    }
    void onListRemoved(AssociationList& list) override
    {
        mEvents.push_back(std::string("list removed ") + list.getListName());
    }
    void onMembersRemoved(AssociationList& list) override
    {
        mEvents.push_back(std::string("members removed ") + list.getListName());
    }
    std::vector<std::string> mEvents;
};

// Records the callbacks of requests, apart from the listener events in Heard, so a test can tell
// an answer from an announcement.
struct Answers {
    void lists(int32_t error, JobId) { mEvents.push_back("lists " + std::to_string(error)); }
    void added(AssociationList*, const ListMemberInfoVector* members, int32_t error, JobId)
    {
        std::string text = "added ";
        text += std::to_string(error);
        // A null vector is written as " null" while an empty one adds nothing, so "added 0" and
        // "added 0 null" are different results.
        for (size_t i = 0; members != nullptr && i < members->size(); ++i) {
            text += ' ';
            text += (*members)[i]->mListMemberId.mPersonaName.c_str();
        }
        mEvents.push_back(text + (members == nullptr ? " null" : ""));
    }
    void removed(AssociationList*, const ListMemberIdVector* ids, int32_t error, JobId)
    {
        std::string text = "removed ";
        text += std::to_string(error);
        for (size_t i = 0; ids != nullptr && i < ids->size(); ++i) {
            text += ' ';
            text += std::to_string((*ids)[i]->mCorvaId);
        }
        mEvents.push_back(text + (ids == nullptr ? " null" : ""));
    }
    std::vector<std::string> mEvents;
};

// Turns an update request into text while it is being sent, for example "friendList/1 12 MUTA
// VALD": list name and type, then the ids, then the flags that are set. Other request types give
// an empty text.
std::string describeUpdate(const Tdf* request)
{
    const auto* update = dynamic_cast<const UpdateListMembersRequest*>(request);
    if (update == nullptr)
        return "";
    std::string text = std::string(update->mListIdentification.mListName.c_str()) + "/" +
                       std::to_string(update->mListIdentification.mListType);
    for (size_t i = 0; i < update->mListMemberIdVector.size(); ++i) {
        text += ' ';
        text += std::to_string(update->mListMemberIdVector[i]->mCorvaId);
    }
    text += update->mMutualAction ? " MUTA" : "";
    text += update->mValidateAdd ? " VALA" : "";
    text += update->mValidateDelete ? " VALD" : "";
    return text;
}

// Gives each test a hub on a holding connection, the API with its listener attached, and the
// authenticated state. Tests then use announce, fetch and notify to play the server's part.
class AssociationListApiTest : public HoldingHubTest {
protected:
    void SetUp() override
    {
        // The base class provides mpHub and mpConnection, so it must run first.
        HoldingHubTest::SetUp();
        ASSERT_NE(mpHub, nullptr);
        mpConnection->mDescribe = &describeUpdate;
        AssociationListAPI::createAPI(mpHub, AssociationListAPI::AssociationListApiParams());
        mpApi = AssociationListAPI::getAPI(mpHub);
        ASSERT_NE(mpApi, nullptr);
        mpApi->addListener(&mHeard);
        // Set only after the API exists and listens. Leaving this state is what drops the lists
        // again.
        setState(CorvaStateProvider::STATE_AUTHENTICATED);
    }
    void TearDown() override
    {
        // Users taken in announce are given back while the hub still exists, because the base
        // class's TearDown comes next.
        for (UserManager::User* user : mUsers)
            mpHub->getUserManager()->releaseUser(user);
        HoldingHubTest::TearDown();
    }
    // The user manager learns the user, as the server's announcement would bring it.
    void announce(int64_t corvaId, const char* name, uint64_t externalId = 0)
    {
        // Each call acquires the user once and is paired with one release in TearDown, so
        // announcing the same id twice needs two entries.
        mUsers.push_back(mpHub->getUserManager()->acquireUser(corvaId, name, externalId, 0, 0, nullptr,
                                                              UserManager::User::OWNED));
    }
    // Fetches and answers with the lists; the index of the request.
    size_t fetch(Lists& lists, int32_t error = 0)
    {
        // The wanted list always names type 1. The reply decides what the API ends up holding, so
        // tests can answer with other types too.
        ListInfoVector wanted(MEM_GROUP_FRAMEWORK_TEMP);
        wanted.pull_back()->mId.mListType = 1;
        mpApi->getLists(wanted, GetListsCb::bind<Answers, &Answers::lists>(&mAnswers), 0xFFFFFFFFu, 0);
        // The request just sent is the last one held, so this index picks it out when a test
        // fetches more than once.
        const size_t index = mpConnection->mSent.size() - 1;
        EXPECT_TRUE(mpConnection->reply(index, error, &lists));
        return index;
    }
    // Plays a membership notification. The update type is a plain integer, so a test can also send
    // a value the API does not know, such as 7.
    void notify(uint32_t type, std::initializer_list<std::pair<int32_t, MemberRow>> changes)
    {
        UpdateListWithMembersRequest notification(MEM_GROUP_FRAMEWORK_TEMP);
        notification.mListIdentification.mListType = type;
        for (const auto& change : changes) {
            ListMemberInfoUpdate* update = notification.mListMemberInfoVector.pull_back();
            update->mUpdateType = change.first;
            fillId(update->mListMemberInfo.mListMemberId, change.second);
        }
        // The record is encoded and handed over as bytes, so the test also covers the decoding
        // that a real notification goes through.
        Bytes bytes = encodeRecord(notification);
        component()->handleNotification(AssociationListsComponent::NOTIFY_NOTIFY_UPDATE_LIST_MEMBERSHIP,
                                        bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    Component* component()
    {
        // The proxy of user 0 is the one that receives the notifications.
        return mpHub->getComponentManager(0)->getComponentById(AssociationListsComponent::COMPONENT_ID);
    }

    AssociationListAPI* mpApi = nullptr;
    Heard mHeard;
    Answers mAnswers;
    std::vector<UserManager::User*> mUsers;
};

TEST_F(AssociationListApiTest, FetchSendsTheListsWantedAndKeepsEveryTypeEvenWithOneName)
{
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    // The member has neither id nor name, so the fetch can answer at once without a user being
    // announced.
    addList(lists, 1, "friendList", {{0, ""}});
    addList(lists, 2, "friendList", {});
    fetch(lists);
    // The component id is in the upper 16 bits and the command in the lower: 25 and 6 give
    // 1638406.
    EXPECT_EQ(mpConnection->mSent[0].mCommand, (25u << 16) | 6u);
    // The fetch passed 0xFFFFFFFF as timeout, yet the request carries 10000 ms, so the all-ones
    // value is not taken as a duration.
    EXPECT_EQ(mpConnection->mSent[0].mTimeoutMs, 10000u);
    EXPECT_EQ(mAnswers.mEvents, std::vector<std::string>{"lists 0"}) << "no named member to wait for";

    ASSERT_NE(mpApi->getListByType(1), nullptr);
    ASSERT_NE(mpApi->getListByType(2), nullptr);
    EXPECT_NE(mpApi->getListByType(1), mpApi->getListByType(2));
    EXPECT_EQ(mpApi->getListByName("friendList"), mpApi->getListByType(1)) << "the first of the name";
    EXPECT_EQ(mpApi->getListByName("FriendList"), nullptr) << "case counts";
    EXPECT_EQ(mpApi->getLists().size(), 2u);
    // The whole object id has to match: 102 with the list's entity type finds list 2, while 102
    // with type {4, 1} finds nothing.
    EXPECT_EQ(mpApi->getUserGroupById(CorvaObjectId{102, AssociationList::ENTITY_TYPE}),
              static_cast<UserGroup*>(mpApi->getListByType(2)));
    EXPECT_EQ(mpApi->getUserGroupById(CorvaObjectId{102, CorvaObjectType{4, 1}}), nullptr);
    EXPECT_EQ(mpApi->getListByType(1)->getMemberCount(), 1u) << "no total count: the members sent";
    EXPECT_TRUE(mHeard.mEvents.empty()) << "new lists and their first members are not announced";
}

TEST_F(AssociationListApiTest, ASecondListMembersOfAHeldTypeResetsItAndKeepsItsInfo)
{
    announce(11, "ann");
    announce(12, "bob");
    announce(13, "cy");
    Lists first(MEM_GROUP_FRAMEWORK_TEMP);
    addList(first, 1, "friendList", {{11, "ann"}, {12, "bob"}});
    // Same type as the line before, within one reply. The second entry replaces the members but
    // not the name, and its total of 40 wins over the one member sent.
    addList(first, 1, "otherName", {{13, "cy"}}, 40);
    fetch(first);
    AssociationList* list = mpApi->getListByType(1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(mpApi->getLists().size(), 1u);
    EXPECT_STREQ(list->getListName(), "friendList");
    EXPECT_EQ(names(list), "cy");
    EXPECT_EQ(list->getMemberCount(), 40u);
    EXPECT_EQ(list->getMemberByPersonaName("ann"), nullptr);

    Lists later(MEM_GROUP_FRAMEWORK_TEMP);
    addList(later, 1, "renamed", {{12, "bob"}});
    fetch(later);
    // The pointer from the first fetch must stay valid, since callers may keep it across a
    // refresh.
    EXPECT_EQ(mpApi->getListByType(1), list);
    EXPECT_EQ(names(list), "bob");
    EXPECT_EQ(mpApi->getListByName("renamed"), nullptr);
    EXPECT_TRUE(mHeard.mEvents.empty());
}

TEST_F(AssociationListApiTest, TheFetchAnswersOnlyOnceEveryNamedMemberHasItsUser)
{
    announce(11, "ann");
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    // One known member, one not yet known and one without a name: only the middle one can hold the
    // answer back.
    addList(lists, 1, "friendList", {{11, "ann"}, {12, "bob"}, {13, ""}});
    fetch(lists);
    // Two idle passes show that the answer is really waiting and is not merely one pass late.
    mpHub->idle();
    mpHub->idle();
    EXPECT_TRUE(mAnswers.mEvents.empty()) << "bob is not known yet; an unnamed member never holds it up";
    announce(12, "bob");
    mpHub->idle();
    EXPECT_EQ(mAnswers.mEvents, std::vector<std::string>{"lists 0"});
    // By the time the answer arrives, the member is already linked to its user.
    EXPECT_NE(mpApi->getListByType(1)->getMemberByCorvaId(12)->getCachedUser(), nullptr);
}

TEST_F(AssociationListApiTest, AFailedFetchLeavesTheListsAndStillAnswers)
{
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    addList(lists, 1, "friendList", {});
    // The reply carries both an error and a list. The list must be ignored, and the callback gets
    // the error unchanged.
    fetch(lists, makeComponentError(13, 25));
    EXPECT_EQ(mAnswers.mEvents,
              std::vector<std::string>{"lists " + std::to_string(makeComponentError(13, 25))});
    EXPECT_EQ(mpApi->getListByType(1), nullptr);
}

TEST_F(AssociationListApiTest, NotificationsAddNewMembersAndRemoveKnownOnesOnly)
{
    announce(11, "ann");
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    addList(lists, 1, "friendList", {{11, "ann"}});
    fetch(lists);
    AssociationList* list = mpApi->getListByType(1);

    // Of the four changes only the first has an effect: ann is already a member, 99 is unknown and
    // 7 is no valid update type. The count goes from 1 to 2 with a single event.
    notify(1, {{LISTUPDATETYPE_ADD, {12, "bob"}},
               {LISTUPDATETYPE_ADD, {11, "ann again"}},
               {LISTUPDATETYPE_REMOVE, {99, "nobody"}},
               {7, {14, "odd type"}}});
    EXPECT_EQ(names(list), "ann,bob");
    EXPECT_EQ(list->getMemberCount(), 2u);
    EXPECT_EQ(mHeard.mEvents, std::vector<std::string>{"added bob"});

    notify(1, {{LISTUPDATETYPE_REMOVE, {11, "ann"}}});
    EXPECT_EQ(names(list), "bob");
    EXPECT_EQ(list->getMemberCount(), 1u);
    EXPECT_EQ(mHeard.mEvents.back(), "removed ann") << "the member is still readable while heard";
    EXPECT_EQ(list->getMemberByPersonaName("ann"), nullptr);

    // Two events were heard so far, bob added and ann removed, and the total must stay at 2.
    notify(5, {{LISTUPDATETYPE_ADD, {15, "elsewhere"}}});
    EXPECT_EQ(mHeard.mEvents.size(), 2u) << "a list type not held drops the notification";
}

// Counts decodes, so a dropped notification shows it was never read.
class CountingDecoder final : public TdfDecoder {
public:
    // Reports success without touching the buffer, so the test body can be arbitrary bytes.
    bool decode(RawBuffer&, Tdf&) override
    {
        ++miCount;
        return true;
    }
    int miCount = 0;
};

TEST_F(AssociationListApiTest, ANotificationOfAnotherIdIsDroppedWithoutDecoding)
{
    CountingDecoder decoder;
    // The notification decoder is shared by all components, and this one lives on the test's
    // stack. It has to be taken out again before the test returns.
    TdfDecoder::setNotificationDecoder(&decoder);
    const uint8_t body[] = {1, 2, 3};
    // Id 2 is refused before decoding, while id 1 with the same bytes reaches the decoder once.
    component()->handleNotification(2, body, sizeof(body));
    EXPECT_EQ(decoder.miCount, 0);
    component()->handleNotification(1, body, sizeof(body));
    EXPECT_EQ(decoder.miCount, 1);
    TdfDecoder::setNotificationDecoder(nullptr);
}

TEST_F(AssociationListApiTest, MutualAddAndRemoveSendTheListAndAnswerWithTheServersChange)
{
    announce(11, "ann");
    announce(12, "bob");
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    addList(lists, 1, "friendList", {{11, "ann"}});
    fetch(lists);
    AssociationList* list = mpApi->getListByType(1);

    // With false as last argument the add carries VALD but not VALA. The remove further down
    // mirrors this with VALA but not VALD.
    list->addUsersToListMutual(Ids({12}).mVector, AddUsersToListCb::bind<Answers, &Answers::added>(&mAnswers),
                               false);
    ASSERT_EQ(mpConnection->mSent.size(), 2u);
    EXPECT_EQ(mpConnection->mSent[1].mCommand, (25u << 16) | 1u);
    EXPECT_EQ(mpConnection->mSent[1].mText, "friendList/1 12 MUTA VALD");
    UpdateListMembersResponse added(MEM_GROUP_FRAMEWORK_TEMP);
    fillId(added.mListMemberInfoVector.pull_back()->mListMemberId, {12, "bob"});
    fillId(added.mListMemberInfoVector.pull_back()->mListMemberId, {11, "ann"});
    // The server reports ann as both removed and added. Removals apply first, so the list goes
    // from "ann" to empty to "bob,ann", and the count is 1 - 1 + 2 = 2.
    fillId(*added.mRemovedListMemberIdVector.pull_back(), {11, "ann"});
    ASSERT_TRUE(mpConnection->reply(1, 0, &added));
    EXPECT_EQ(mAnswers.mEvents.back(), "added 0 bob ann");
    EXPECT_EQ(names(list), "bob,ann");
    EXPECT_EQ(list->getMemberCount(), 2u);
    EXPECT_TRUE(mHeard.mEvents.empty()) << "ann was removed and added again: no removal to tell";

    list->removeUsersFromListMutual(
        Ids({12, 11}).mVector, RemoveUsersFromListCb::bind<Answers, &Answers::removed>(&mAnswers), false);
    EXPECT_EQ(mpConnection->mSent[2].mCommand, (25u << 16) | 2u);
    EXPECT_EQ(mpConnection->mSent[2].mText, "friendList/1 12 11 MUTA VALA");
    UpdateListMembersResponse removed(MEM_GROUP_FRAMEWORK_TEMP);
    // Two removals were asked for but the server confirms only bob. The list follows the reply, so
    // ann stays.
    fillId(*removed.mRemovedListMemberIdVector.pull_back(), {12, "bob"});
    ASSERT_TRUE(mpConnection->reply(2, 0, &removed));
    EXPECT_EQ(mAnswers.mEvents.back(), "removed 0 12");
    EXPECT_EQ(names(list), "ann");
    EXPECT_EQ(list->getMemberCount(), 1u);
    // A removal through a reply is told once for the whole list, unlike a notification, which
    // names each member.
    EXPECT_EQ(mHeard.mEvents, std::vector<std::string>{"members removed friendList"});

    list->removeUsersFromListMutual(Ids({11}).mVector,
                                    RemoveUsersFromListCb::bind<Answers, &Answers::removed>(&mAnswers), true);
    const int32_t error = AssociationListsComponent::ASSOCIATIONLIST_ERR_MEMBER_NOT_FOUND_IN_THE_LIST;
    // Index 3 is the fourth request, after the fetch, the add and the first remove. The failed
    // reply carries no record, so the callback gets null ids.
    ASSERT_TRUE(mpConnection->reply(3, error, nullptr));
    EXPECT_EQ(mAnswers.mEvents.back(), "removed " + std::to_string(error) + " null");
    EXPECT_EQ(names(list), "ann") << "an error changes nothing";
}

TEST_F(AssociationListApiTest, AnAddAnswerWaitsForTheNewMembersUsers)
{
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    addList(lists, 1, "friendList", {});
    fetch(lists);
    AssociationList* list = mpApi->getListByType(1);
    list->addUsersToListMutual(Ids({21}).mVector, AddUsersToListCb::bind<Answers, &Answers::added>(&mAnswers),
                               true);
    UpdateListMembersResponse added(MEM_GROUP_FRAMEWORK_TEMP);
    fillId(added.mListMemberInfoVector.pull_back()->mListMemberId, {21, "dee"});
    ASSERT_TRUE(mpConnection->reply(1, 0, &added));
    // The server has answered, but dee's user is still unknown, so the callback must not run yet.
    mpHub->idle();
    EXPECT_EQ(mAnswers.mEvents.size(), 1u) << "only the fetch so far";
    announce(21, "dee");
    mpHub->idle();
    EXPECT_EQ(mAnswers.mEvents.back(), "added 0 dee") << "the copy outlived the reply";
}

TEST_F(AssociationListApiTest, IndexesKeepTheFirstMemberOfAKeyAndLoseItWithEither)
{
    announce(31, "one");
    // The same id is announced under both names, so neither of the two members below keeps the
    // fetch from answering.
    announce(31, "two");
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    // Two members share id 31, and two have only an external id, one of them with type 0xFFFF.
    addList(lists, 1, "friendList", {{31, "one"}, {31, "two"}, {0, "", 77, 4}, {0, "", 88, 0xFFFF}});
    fetch(lists);
    AssociationList* list = mpApi->getListByType(1);
    EXPECT_EQ(list->getMemberVector().size(), 4u);
    ASSERT_NE(list->getMemberByCorvaId(31), nullptr);
    EXPECT_STREQ(list->getMemberByCorvaId(31)->getPersonaName(), "one");
    // An unnamed member is not indexed by name, so the empty text finds nothing although two such
    // members exist.
    EXPECT_EQ(list->getMemberByPersonaName(""), nullptr);
    ListMemberId external(MEM_GROUP_FRAMEWORK_TEMP);
    fillId(external, {0, "", 77, 4});
    // With id 0 and no name, the external id is what finds the member.
    EXPECT_EQ(list->getMemberByMemberId(external), list->getMemberVector()[2]);
    fillId(external, {0, "", 88, 0xFFFF});
    EXPECT_EQ(list->getMemberByMemberId(external), list->getMemberVector()[3]);

    // Removes the indexed member "one". "two" stays in the vector, so the size goes from 4 to 3,
    // but id 31 no longer finds anything.
    notify(1, {{LISTUPDATETYPE_REMOVE, {31, "one"}}});
    EXPECT_EQ(list->getMemberVector().size(), 3u);
    EXPECT_EQ(list->getMemberByCorvaId(31), nullptr) << "the second one was never in the index";
}

TEST_F(AssociationListApiTest, LeavingTheAuthenticatedStateReleasesEveryList)
{
    Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
    addList(lists, 1, "friendList", {});
    addList(lists, 2, "blocked", {});
    fetch(lists);
    // Still connected but no longer authenticated, which is enough to drop the lists. The events
    // come in the order the lists were fetched.
    setState(CorvaStateProvider::STATE_SERVER_CONNECTED);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(mHeard.mEvents, (std::vector<std::string>{"list removed friendList", "list removed blocked"}));
    EXPECT_EQ(mpApi->getListByType(1), nullptr);
    EXPECT_EQ(mpApi->getListByName("blocked"), nullptr);
    EXPECT_TRUE(mpApi->getLists().empty());
}

TEST(AssociationListHash, IsThirtyTwoBitFnv1)
{
    EXPECT_EQ(fnv1Hash(""), 2166136261u);
    // FNV-1 multiplies by the prime first and then applies XOR with the byte; FNV-1a does it the
    // other way round. The unsigned product wraps to 32 bits, giving 0x050C5D1F, and XOR with 0x61
    // makes 0x050C5D7E.
    EXPECT_EQ(fnv1Hash("a"), (2166136261u * 16777619u) ^ 'a');
}

} // namespace
} // namespace CorvaTest
