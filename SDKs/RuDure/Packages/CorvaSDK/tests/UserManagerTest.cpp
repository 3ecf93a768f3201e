// The user manager: acquisition and release across the in-use and cache lists, eviction, the
// notifications of the user-sessions service, log-in and log-out of a user index, and lookups
// answered from the cache while fresh (on the stepped clock) or sent to the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "Heat2TestRecords.h"
#include "HubFixture.h"
#include "RecordingConnection.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Corva::UserManager::User;

class Events final : public Corva::UserManager::UserEventListener {
public:
    void onExtendedUserDataInfoChanged(int64_t id) override { mLog.push_back("data " + std::to_string(id)); }
    void onUserAdded(const User& user) override { mLog.push_back(std::string("added ") + user.getName()); }
    void onUserUpdated(const User& user) override
    {
        mLog.push_back(std::string("updated ") + user.getName());
    }
    void onUserRemoved(const User& user) override
    {
        mLog.push_back(std::string("removed ") + user.getName());
    }
    std::vector<std::string> mLog;
};

class UserManagerTest : public HubTest {
protected:
    void start(uint32_t maxCached = 0)
    {
        CorvaHub::InitParameters p = parameters();
        p.MaxCachedUsers = maxCached;
        makeHub(p);
        ASSERT_NE(mpHub, nullptr);
        mpUsers = mpHub->getUserManager();
        ASSERT_NE(mpUsers, nullptr);
        mpUsers->addListener(&mEvents);
        mpHub->getComponentManager(0)->init(&mConnection, 0);
    }
    void TearDown() override
    {
        if (mpHub != nullptr) {
            mpHub->getComponentManager(0)->init(nullptr, 0);
        }
        HubTest::TearDown();
    }
    void notify(uint16_t id, Tdf& record)
    {
        Bytes body = encodeRecord(record);
        mpHub->getComponentManager(0)->handleNotification(UserSessions::COMPONENT_ID, id, body.data(),
                                                          static_cast<uint32_t>(body.size()));
    }
    void announce(int64_t id, const char* name)
    {
        NotifyUserAdded added;
        added.mUserInfo.mCorvaId = id;
        added.mUserInfo.mName.set(name);
        added.mExtendedData->mCountry.set("de");
        notify(UserSessions::NOTIFY_USER_ADDED, added);
    }
    static void fill(UserData& data, int64_t id, const char* name, uint32_t locale)
    {
        data.mUserInfo.mCorvaId = id;
        data.mUserInfo.mName.set(name);
        data.mUserInfo.mAccountLocale = locale;
    }

    Corva::UserManager::UserManager* mpUsers = nullptr;
    Events mEvents;
    RecordingConnection mConnection;
};

TEST_F(UserManagerTest, AUserAnnouncedTwiceHoldsOneReferenceAndIsRemovedOnce)
{
    start();
    announce(42, "ana");
    announce(42, "ana");
    User* user = mpUsers->getUser(42);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getReferenceCount(), 1);
    EXPECT_EQ(user->getNotificationBits(), 1);
    ASSERT_NE(user->getExtendedData(), nullptr);
    EXPECT_STREQ(user->getExtendedData()->mCountry.c_str(), "de");
    EXPECT_STREQ(user->getIdText(), "42");
    EXPECT_EQ((std::vector<std::string>{"added ana", "data 42"}), mEvents.mLog);

    NotifyUserRemoved removed;
    removed.mCorvaId = 42;
    notify(UserSessions::NOTIFY_USER_REMOVED, removed);
    EXPECT_EQ(user->getReferenceCount(), 0);
    EXPECT_EQ(mEvents.mLog.back(), "removed ana");
    EXPECT_EQ(mpUsers->getCacheHead(), user) << "kept in the cache";
    notify(UserSessions::NOTIFY_USER_REMOVED, removed); // no announcement left: nothing
    EXPECT_EQ(mEvents.mLog.size(), 3u);

    UserStatus status;
    status.mCorvaId = 42;
    status.mStatusFlags.setBits(6);
    notify(UserSessions::NOTIFY_USER_UPDATED, status);
    EXPECT_EQ(user->getFlags(), 6u);
    status.mCorvaId = 43;
    notify(UserSessions::NOTIFY_USER_UPDATED, status); // unknown id: ignored
    EXPECT_EQ(mEvents.mLog.back(), "updated ana");
}

TEST_F(UserManagerTest, AFullCacheEvictsItsLastUserSilentlyOrGrowsPastItsCapacity)
{
    start(2);
    User* a = mpUsers->acquireUser(1, "a", 0, 0, 0, nullptr, User::CACHED);
    User* b = mpUsers->acquireUser(2, "b", 0, 0, 0, nullptr, User::CACHED);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mpUsers->getCacheHead(), b) << "newest first";
    (void)a;
    mpUsers->acquireUser(3, "c", 0, 0, 0, nullptr, User::CACHED);
    EXPECT_EQ(mpUsers->getUser(1), nullptr) << "the oldest looked-up user went";
    EXPECT_NE(mpUsers->getUser(2), nullptr);
    EXPECT_EQ(mpUsers->getUserCount(), 2u);
    EXPECT_TRUE(mEvents.mLog.empty()) << "cached users come and go silently";

    // All in use: a third user is allocated past the capacity and freed when released.
    User* owned2 = mpUsers->acquireUser(2, "", 0, 0, 0, nullptr, User::OWNED);
    User* owned3 = mpUsers->acquireUser(3, "", 0, 0, 0, nullptr, User::OWNED);
    User* extra = mpUsers->acquireUser(4, "d", 0, 0, 0, nullptr, User::OWNED);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(mpUsers->getAllocatedCount(), 3u);
    mpUsers->releaseUser(extra);
    EXPECT_EQ(mpUsers->getAllocatedCount(), 2u);
    EXPECT_EQ(mpUsers->getUser(4), nullptr);
    mpUsers->releaseUser(owned2);
    mpUsers->releaseUser(owned3);
    EXPECT_EQ(mEvents.mLog.back(), "removed c");
}

TEST_F(UserManagerTest, AUserKnownByNameGetsItsIdLater)
{
    start();
    User* byName = mpUsers->acquireUser(0, "Bo", 0, 0, 0, nullptr, User::CACHED);
    ASSERT_NE(byName, nullptr);
    EXPECT_STREQ(byName->getIdText(), "");
    User* same = mpUsers->acquireUser(77, "bo", 0, 0, 0x656E5553, nullptr, User::CACHED);
    EXPECT_EQ(same, byName) << "names match without regard to case";
    EXPECT_EQ(mpUsers->getUser(77), byName);
    EXPECT_EQ(byName->getAccountLocale(), 0x656E5553u);
    mpUsers->acquireUser(77, "", 0, 0, 1, nullptr, User::CACHED);
    EXPECT_EQ(byName->getAccountLocale(), 0x656E5553u) << "the locale is taken only while 0";
    EXPECT_STREQ(byName->getName(), "bo");
}

TEST_F(UserManagerTest, LoggingOutReleasesTheLocalUserAndTheUsersAnnouncedToIt)
{
    start();
    signIn(*mpHub, 500, "me", "key");
    UserStateProvider* state = mpHub->getUserStateProvider(0);
    state->setState(CorvaStateProvider::STATE_AUTHENTICATING, 0, 0);
    state->setState(CorvaStateProvider::STATE_AUTHENTICATED, 0, 0);
    ASSERT_NE(mpUsers->getLocalUser(0), nullptr);
    EXPECT_EQ(mpUsers->getLocalUser(0)->mpUser->getId(), 500);
    announce(42, "ana");
    announce(43, "ben");
    User* ben = mpUsers->getUser(43);
    mpUsers->acquireUser(43, "", 0, 0, 0, nullptr, User::OWNED); // held elsewhere too

    state->setState(CorvaStateProvider::STATE_DISCONNECTED, 0, 0);
    EXPECT_EQ(mpUsers->getLocalUser(0), nullptr);
    EXPECT_EQ(mpUsers->getUser(500)->getReferenceCount(), 0);
    EXPECT_EQ(mpUsers->getUser(42)->getReferenceCount(), 0);
    EXPECT_EQ(ben->getReferenceCount(), 1) << "still referenced elsewhere";
    EXPECT_EQ(ben->getNotificationBits(), 0);
    EXPECT_EQ(mpUsers->getInUseHead(), ben);
    mpUsers->releaseUser(ben);
}

TEST_F(UserManagerTest, ALookupIsAnsweredFromTheCacheWithinASecondOfARefresh)
{
    start();
    UserData data;
    fill(data, 9, "cy", 0x656E5553);
    User* user = mpUsers->acquireUser(data, User::CACHED);
    ASSERT_NE(user, nullptr);
    struct Answer {
        int32_t error = -1;
        const User* user = nullptr;
        int calls = 0;
        void take(int32_t e, JobId, const User* u)
        {
            error = e;
            user = u;
            ++calls;
        }
    } answer;
    using Callback = Corva::UserManager::UserManager::LookupCallback;
    const Callback callback = Callback::bind<Answer, &Answer::take>(&answer);

    advanceMs(1000);
    const JobId cached = mpUsers->lookupUserByName("CY", callback);
    EXPECT_TRUE(cached.isValid());
    EXPECT_EQ(answer.calls, 0) << "answered on the next idle, not at once";
    mpHub->idle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.error, 0);
    EXPECT_EQ(answer.user, user);
    EXPECT_TRUE(mConnection.mSent.empty());

    advanceMs(1);
    mpUsers->lookupUserByCorvaId(9, callback);
    ASSERT_EQ(mConnection.mSent.size(), 1u) << "1,001 ms after the refresh the server is asked";
    EXPECT_EQ(mConnection.mSent[0], (uint32_t{UserSessions::COMPONENT_ID} << 16) | 12u);

    // An empty name or a locale of 0 is never fresh.
    UserData other;
    fill(other, 10, "dee", 0);
    mpUsers->acquireUser(other, User::CACHED);
    mpUsers->lookupUserByCorvaId(10, callback);
    EXPECT_EQ(mConnection.mSent.size(), 2u);

    // The server's answer is acquired as a cached user.
    mpUsers->onLookupReply(&data, 0, JobId(5), callback);
    EXPECT_EQ(answer.user, user);
    EXPECT_EQ(user->getReferenceCount(), 0);
    mpUsers->onLookupReply(nullptr, SDK_ERR_RPC_TIMEOUT, JobId(6), callback);
    EXPECT_EQ(answer.error, SDK_ERR_RPC_TIMEOUT);
    EXPECT_EQ(answer.user, nullptr);
}

// Keeps what a look-up by names sends and runs its job on the next idle with the error set, as
// a request whose answer never comes.
class BatchConnection final : public RequestConnection {
public:
    explicit BatchConnection(JobScheduler& scheduler) : mScheduler(scheduler) { }
    JobId sendRequest(uint16_t, uint16_t commandId, const Tdf* request, RpcJobBase* job, JobId reservedId,
                      uint32_t, uint32_t, void* object) override
    {
        mCommands.push_back(commandId);
        if (const auto* batch = dynamic_cast<const LookupUsersRequest*>(request)) {
            mLookupType = batch->mLookupType;
            for (size_t i = 0; i < batch->mUserIdentificationList.size(); ++i)
                mNames.push_back(batch->mUserIdentificationList[i]->mName.c_str());
        }
        job->setError(SDK_ERR_RPC_TIMEOUT);
        return mScheduler.scheduleJob(job, object, 0, reservedId);
    }
    JobScheduler& mScheduler;
    std::vector<uint16_t> mCommands;
    std::vector<std::string> mNames;
    int32_t mLookupType = -1;
};

struct BatchAnswer {
    int calls = 0;
    int32_t error = -1;
    std::vector<std::string> names;
    void take(int32_t e, JobId, const Corva::UserManager::UserVector& users)
    {
        ++calls;
        error = e;
        names.clear();
        for (const User* user : users)
            names.push_back(user->getName());
    }
};

TEST_F(UserManagerTest, ALookupByNamesAsksOnlyForTheNamesNotFreshInTheCache)
{
    using Manager = Corva::UserManager::UserManager;
    using Corva::UserManager::NameVector;
    start();
    BatchConnection connection(mpHub->getScheduler());
    mpHub->getComponentManager(0)->init(&connection, 0);
    BatchAnswer answer;
    const auto callback = Manager::LookupUsersCallback::bind<BatchAnswer, &BatchAnswer::take>(&answer);

    // No names: error 0 and no users, on the next idle.
    NameVector none{corva_vystl_allocator<const char*>(MEM_GROUP_DEFAULT)};
    EXPECT_TRUE(mpUsers->lookupUsersByName(none, callback).isValid());
    EXPECT_EQ(answer.calls, 0);
    mpHub->idle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.error, 0);
    EXPECT_TRUE(answer.names.empty());
    EXPECT_TRUE(connection.mCommands.empty());

    // A fresh cached user is answered from the cache, the others asked for by persona name; a
    // request that fails still gives the cached ones.
    UserData data;
    fill(data, 9, "cy", 0x656E5553);
    mpUsers->acquireUser(data, User::CACHED);
    NameVector names{corva_vystl_allocator<const char*>(MEM_GROUP_DEFAULT)};
    names.push_back("ann");
    names.push_back("CY");
    names.push_back("bob");
    mpUsers->lookupUsersByName(names, callback);
    ASSERT_EQ(connection.mCommands, std::vector<uint16_t>{13});
    EXPECT_EQ(connection.mLookupType, int32_t{PERSONA_NAME});
    EXPECT_EQ(connection.mNames, (std::vector<std::string>{"ann", "bob"}));
    mpHub->idle();
    EXPECT_EQ(answer.calls, 2);
    EXPECT_EQ(answer.error, SDK_ERR_RPC_TIMEOUT);
    EXPECT_EQ(answer.names, std::vector<std::string>{"cy"});

    // The server's users join the results as cached users.
    UserDataResponse response;
    UserData* first = static_cast<UserData*>(response.mUserDataList.new_element());
    fill(*first, 11, "ann", 0x656E5553);
    response.mUserDataList.push_back(first);
    Corva::UserManager::UserVector results{corva_vystl_allocator<User*>(MEM_GROUP_DEFAULT)};
    mpUsers->onLookupUsersReply(&response, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], mpUsers->getUser(11));
    EXPECT_EQ(results[0]->getReferenceCount(), 0);
    mpHub->getComponentManager(0)->init(&mConnection, 0);
}

TEST_F(UserManagerTest, ALookupByNamesThatCouldOverfillTheCacheFailsUnsent)
{
    using Manager = Corva::UserManager::UserManager;
    start(2);
    mpUsers->acquireUser(1, "in-use", 0, 0, 0, nullptr, User::OWNED);
    BatchAnswer answer;
    Corva::UserManager::NameVector names{corva_vystl_allocator<const char*>(MEM_GROUP_DEFAULT)};
    names.push_back("ann");
    names.push_back("bob");
    mpUsers->lookupUsersByName(names,
                               Manager::LookupUsersCallback::bind<BatchAnswer, &BatchAnswer::take>(&answer));
    mpHub->idle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.error, ERR_SYSTEM);
    EXPECT_TRUE(mConnection.mSent.empty()) << "one user in use and two names pass a bound of two";
    names.pop_back();
    mpUsers->lookupUsersByName(names,
                               Manager::LookupUsersCallback::bind<BatchAnswer, &BatchAnswer::take>(&answer));
    EXPECT_EQ(mConnection.mSent, std::vector<uint32_t>{(uint32_t{UserSessions::COMPONENT_ID} << 16) | 13u});
}

TEST_F(UserManagerTest, HardwareFlagsGoOutAndADuplicateLoginDisconnects)
{
    start();
    struct Sink {
        int32_t error = 0;
        void take(int32_t e) { error = e; }
    } sink;
    // The local user's hardware flags go out with no one waiting for the answer.
    signIn(*mpHub, 500, "me", "key");
    mpHub->getUserStateProvider(0)->setState(CorvaStateProvider::STATE_AUTHENTICATED, 0, 0);
    ASSERT_NE(mpUsers->getLocalUser(0), nullptr);
    const_cast<Corva::UserManager::LocalUser*>(mpUsers->getLocalUser(0))->updateHardwareFlags(*mpHub);
    ASSERT_EQ(mConnection.mSent.size(), 1u);
    EXPECT_EQ(mConnection.mSent[0], (uint32_t{UserSessions::COMPONENT_ID} << 16) | 8u);
    mpUsers->setDisconnectHandler(Functor1<int32_t>::bind<Sink, &Sink::take>(&sink));
    UserSessionDisconnectReason reason;
    reason.mDisconnectReason = 1;
    notify(UserSessions::NOTIFY_USER_SESSION_DISCONNECTED, reason);
    EXPECT_EQ(sink.error, 0) << "other reasons are ignored";
    reason.mDisconnectReason = DUPLICATE_LOGIN;
    notify(UserSessions::NOTIFY_USER_SESSION_DISCONNECTED, reason);
    EXPECT_EQ(sink.error, ERR_DUPLICATE_LOGIN);
}

} // namespace
} // namespace CorvaTest
