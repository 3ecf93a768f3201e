#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/TdfFactory.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"

namespace CorvaTest {
namespace {

using namespace Corva;

int32_t gVersion = -1;
int32_t gOpen = 1;
int32_t scriptedStatus(uint32_t selector)
{
    return selector == 0x76657273u /* vers */ ? gVersion : (selector == 0x6F70656Eu /* open */ ? gOpen : 0);
}

CorvaHub::InitParameters named()
{
    CorvaHub::InitParameters parameters;
    std::strcpy(parameters.ClientName, "client");
    std::strcpy(parameters.ClientVersion, "1.0");
    std::strcpy(parameters.ClientSkuId, "sku");
    std::strcpy(parameters.ServiceName, "service");
    return parameters;
}

// The hub tests leave the allocator table empty, so initialize fills it.
class CorvaHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStatics();
        gVersion = -1;
        gOpen = 1;
        CorvaHub::setNetStatusFunction(&scriptedStatus);
    }
    void TearDown() override
    {
        CorvaHub::shutdown(mpHub);
        ResetStatics();
        EXPECT_EQ(mAllocator.miLive.load(), 0);
    }

    FlagRecordingAllocator mAllocator;
    CorvaHub* mpHub = nullptr;
};

TEST_F(CorvaHubTest, InitializeChecksInOrderAndCreatesNothingOnFailure)
{
    struct Case {
        const char* what;
        void (*change)(CorvaHub::InitParameters&);
        int32_t version;
        int32_t open;
        int32_t expected;
    };
    const Case cases[] = {
        {"no client name", [](CorvaHub::InitParameters& p) { p.ClientName[0] = 0; }, -1, 1,
         SDK_ERR_NO_CLIENT_NAME_PROVIDED},
        {"no version", [](CorvaHub::InitParameters& p) { p.ClientVersion[0] = 0; }, -1, 1,
         SDK_ERR_NO_CLIENT_VERSION_PROVIDED},
        {"no sku", [](CorvaHub::InitParameters& p) { p.ClientSkuId[0] = 0; }, -1, 1,
         SDK_ERR_NO_CLIENT_SKU_ID_PROVIDED},
        {"no service", [](CorvaHub::InitParameters& p) { p.ServiceName[0] = 0; }, 0x1234, 0,
         SDK_ERR_NO_SERVICE_NAME_PROVIDED},
        {"other version", [](CorvaHub::InitParameters&) {}, 0x080E0400, 1, SDK_ERR_GS_VERSION_MISMATCH},
        {"not started", [](CorvaHub::InitParameters&) {}, 0x080E0500, 0, SDK_ERR_GRELTSOCK_UNINITIALIZED},
    };
    for (const Case& c : cases) {
        CorvaHub::InitParameters parameters = named();
        c.change(parameters);
        gVersion = c.version;
        gOpen = c.open;
        EXPECT_EQ(CorvaHub::initialize(&mpHub, parameters, &mAllocator), c.expected) << c.what;
        EXPECT_EQ(mpHub, nullptr) << c.what;
        EXPECT_FALSE(Allocator::isSet(0)) << c.what;
        EXPECT_EQ(mAllocator.miAllocations.load(), 0) << c.what;
    }
    for (const int32_t version : {-1, 0x080E0500}) {
        gVersion = version;
        gOpen = 1;
        CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
        EXPECT_EQ(CorvaHub::initialize(&mpHub, named(), &mAllocator), 0) << version;
        ASSERT_NE(mpHub, nullptr);
    }
    CorvaHub* again = mpHub;
    EXPECT_EQ(CorvaHub::initialize(&again, named(), &mAllocator), SDK_ERR_CORVA_HUB_ALREADY_INITIALIZED);
}

TEST_F(CorvaHubTest, SlotsSetBeforeInitializeKeepTheirAllocators)
{
    TestSupport::CountingAllocator own;
    Allocator::setAllocator(12, &own);
    ASSERT_EQ(CorvaHub::initialize(&mpHub, named(), &mAllocator), 0);
    EXPECT_EQ(Allocator::getAllocator(12), &own);
    EXPECT_EQ(Allocator::getAllocator(1), &mAllocator);
    EXPECT_EQ(Allocator::getAllocator(0x81), &mAllocator);
    // The hub itself lives in the framework group.
    EXPECT_GT(mAllocator.miLive.load(), 0);
    CorvaHub::shutdown(mpHub);
    mpHub = nullptr;
    Allocator::resetAll();
}

TEST_F(CorvaHubTest, SetsUpUsersComponentsAndTheWireDecoder)
{
    CorvaHub::InitParameters parameters = named();
    parameters.UserCount = 2;
    ASSERT_EQ(CorvaHub::initialize(&mpHub, parameters, &mAllocator), 0);
    for (uint32_t user = 0; user < 2; ++user) {
        EXPECT_EQ(mpHub->getUserStateProvider(user)->getState(), CorvaStateProvider::STATE_DISCONNECTED);
        EXPECT_NE(mpHub->getComponentManager(user)->getComponentById(UserSessions::COMPONENT_ID), nullptr);
        EXPECT_EQ(mpHub->getComponentManager(user)->getUserIndex(), user);
    }
    EXPECT_EQ(mpHub->getComponentManager(2), nullptr);
    // One component-manager set: the hub's managers are the ones the main connection sends for,
    // so what the user and QoS managers send reaches the server.
    Corva::ConnectionManager::ConnectionManager* connection = mpHub->getConnectionManager();
    ASSERT_NE(connection, nullptr);
    for (uint32_t user = 0; user < 2; ++user) {
        EXPECT_EQ(connection->getComponentManager(user), mpHub->getComponentManager(user));
        EXPECT_NE(mpHub->getComponentManager(user)->getConnection(), nullptr);
    }
    EXPECT_STREQ(mpHub->getErrorName(0x00017802, 1), "USER_ERR_USER_NOT_FOUND");
    EXPECT_STREQ(mpHub->getErrorName(0x00017802, 2), "");
    EXPECT_NE(dynamic_cast<Heat2Decoder*>(&TdfDecoder::notificationDecoder()), nullptr);
    // The census record arrives as a variable member, so the hub's program must register it.
    EXPECT_NE(TdfFactory::get().find(UserManagerCensusData::TDF_ID), nullptr);
    EXPECT_STREQ(getCorvaSdkVersionString(), "3.15.4.0");
}

// Counts the state changes it hears.
class CountingStateHandler final : public CorvaStateEventHandler {
public:
    void onCorvaStateChange(CorvaStateProvider*, uint32_t, int32_t, int32_t, int32_t) override
    {
        ++miChanges;
    }
    int miChanges = 0;
};

TEST_F(CorvaHubTest, AUserIndexEqualToTheUserCountReachesNobody)
{
    CorvaHub::InitParameters parameters = named();
    parameters.UserCount = 2;
    ASSERT_EQ(CorvaHub::initialize(&mpHub, parameters, &mAllocator), 0);
    // Every user has its login manager; a user that is not there has none.
    EXPECT_NE(mpHub->getLoginManager(0), nullptr);
    EXPECT_NE(mpHub->getLoginManager(1), mpHub->getLoginManager(0));
    for (const uint32_t user : {2u, 0xFFFFFFFFu})
        EXPECT_EQ(mpHub->getLoginManager(user), nullptr) << user;

    // Registrations for user 2 land on no provider, and a removal for user 2 takes nothing from
    // user 1.
    CountingStateHandler lastUser, outside;
    mpHub->addUserStateEventHandler(&lastUser, 1);
    mpHub->addUserStateEventHandler(&outside, 2);
    mpHub->addUserStateAPIEventHandler(&outside, 2);
    mpHub->addUserStateFrameworkEventHandler(&outside, 2);
    mpHub->removeUserStateEventHandler(&lastUser, 2);
    mpHub->removeUserStateFrameworkEventHandler(&lastUser, 2);
    mpHub->onCorvaStateChange(nullptr, 1, 3, 9, 0);
    mpHub->onCorvaStateChange(nullptr, 2, 3, 9, 0);
    EXPECT_EQ(lastUser.miChanges, 1);
    EXPECT_EQ(outside.miChanges, 0);
    mpHub->removeUserStateEventHandler(&lastUser, 1);
    mpHub->onCorvaStateChange(nullptr, 1, 9, 3, 0);
    EXPECT_EQ(lastUser.miChanges, 1);
}

// Counts its ticks and calls the hub's idle again from inside.
class NestingIdler final : public Idler {
public:
    explicit NestingIdler(CorvaHub* hub) : mpHub(hub) { }
    void idle(uint32_t, uint32_t) override
    {
        ++miTicks;
        mpHub->idle();
    }
    CorvaHub* mpHub;
    int miTicks = 0;
};

TEST_F(CorvaHubTest, IdleDoesNotNestAndRunsTheSchedulersJobs)
{
    ASSERT_EQ(CorvaHub::initialize(&mpHub, named(), &mAllocator), 0);
    NestingIdler nesting(mpHub);
    mpHub->getIdlers().addDispatchee(&nesting);
    int ran = 0;
    struct Count : Job {
        int* mpRan;
        explicit Count(int* ranCount) : mpRan(ranCount) { }
        void execute() override { ++*mpRan; }
    };
    mpHub->getScheduler().scheduleJob(newJob<Count>(MEM_GROUP_FRAMEWORK, &ran));
    mpHub->idle();
    EXPECT_EQ(nesting.miTicks, 1);
    EXPECT_EQ(ran, 1);
    mpHub->idle();
    EXPECT_EQ(nesting.miTicks, 2);
    mpHub->getIdlers().removeDispatchee(&nesting);
}

} // namespace
} // namespace CorvaTest

namespace CorvaTest {
namespace {

class LoggedApi final : public Corva::API {
public:
    explicit LoggedApi(Corva::CorvaHub* hub) : API(hub) { }
    void logStartupParameters() override { ++miLogged; }
    int miLogged = 0;
};

// Stands in for a provider of user groups; the hub only stores its address.
Corva::UserGroupProvider* fakeProvider(uintptr_t n)
{
    return reinterpret_cast<Corva::UserGroupProvider*>(n * 16);
}

TEST_F(CorvaHubTest, ApisFollowUserZeroAndRegisterOncePerFreeId)
{
    ASSERT_EQ(Corva::CorvaHub::initialize(&mpHub, named(), &mAllocator), 0);
    // Id 11's API lives in group 12 and is destroyed by the hub.
    auto* api = new (Corva::Allocator::alloc(12, sizeof(LoggedApi))) LoggedApi(mpHub);
    for (const uint16_t id : {0, 32}) {
        mpHub->createAPI(id, api);
        EXPECT_EQ(api->miLogged, 0) << id;
    }
    mpHub->createAPI(11, api);
    mpHub->createAPI(11, api);
    EXPECT_EQ(api->miLogged, 1);
    EXPECT_EQ(mpHub->getAPI(11), api);
    // The hub hears a new state and passes it down to user 0's provider, which the API mirrors.
    mpHub->onCorvaStateChange(nullptr, 0, 3, 9, 0);
    EXPECT_EQ(api->getState(), 9);
    EXPECT_EQ(mpHub->getUserStateProvider(0)->getState(), 9);
    // The state helper of user 0 watches its provider and the API, and never rises.
    EXPECT_EQ(mpHub->getStateHelper(0)->getState(), 1);
    mpHub->onCorvaStateChange(nullptr, 1, 3, 9, 0); // no such user: ignored
}

TEST_F(CorvaHubTest, UserGroupProvidersOnePerObjectTypeSorted)
{
    ASSERT_EQ(Corva::CorvaHub::initialize(&mpHub, named(), &mAllocator), 0);
    const Corva::CorvaObjectType a{25, 1}, b{4, 9}, c{25, 0};
    EXPECT_TRUE(mpHub->addUserGroupProvider(a, fakeProvider(1)));
    EXPECT_TRUE(mpHub->addUserGroupProvider(b, fakeProvider(2)));
    EXPECT_TRUE(mpHub->addUserGroupProvider(c, fakeProvider(3)));
    EXPECT_FALSE(mpHub->addUserGroupProvider(a, fakeProvider(4)));
    EXPECT_FALSE(mpHub->addUserGroupProvider(Corva::CorvaObjectType{1, 1}, nullptr));
    EXPECT_EQ(mpHub->getUserGroupProvider(a), fakeProvider(1));
    EXPECT_EQ(mpHub->getUserGroupProvider(c), fakeProvider(3));
    // Removal ignores which provider it names, but not a null one.
    EXPECT_FALSE(mpHub->removeUserGroupProvider(a, nullptr));
    EXPECT_TRUE(mpHub->removeUserGroupProvider(a, fakeProvider(9)));
    EXPECT_FALSE(mpHub->removeUserGroupProvider(a, fakeProvider(1)));
    EXPECT_EQ(mpHub->getUserGroupProvider(a), nullptr);
    EXPECT_EQ(mpHub->getUserGroupProvider(b), fakeProvider(2));
}

} // namespace
} // namespace CorvaTest
