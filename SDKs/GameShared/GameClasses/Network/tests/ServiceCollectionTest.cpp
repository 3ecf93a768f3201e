// The service collection: routing by request type, replacement of a provider, cancellations to
// every service, and the arrays it takes from the heap; and player-name equality.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HgxMemory/HeapMalloc.h"
#include "HgxNetwork/NetworkServiceCollection.h"
#include "HgxNetwork/PlayerName.h"

namespace {

using namespace HgxNetwork;

// Services that write to one shared log, so that the order of calls across services can be
// compared as well as their targets. The log and the name are held by pointer and must outlive the
// service.
class RecordingService : public NetworkServiceBase {
public:
    RecordingService(std::vector<int> types, std::vector<std::string>* log, const char* name)
        : mTypes(std::move(types)), mpLog(log), mpName(name)
    {
    }
    // Reached through the collection's Prepare; the tests never call it themselves. The order of
    // the services in the array decides who registers last for a type.
    void RegisterServices(NetworkServiceCollection* collection) override
    {
        for (int type : mTypes)
            collection->RegisterServiceProvider(type, this);
    }
    void ProcessServerServiceRequest(const ServerServiceRequest* request) override
    {
        mpLog->push_back(std::string(mpName) + " request " + std::to_string(request->miOperationId));
    }
    void CancelServerOperation(int operation) override
    {
        mpLog->push_back(std::string(mpName) + " cancel " + std::to_string(operation));
    }
    const char* GetDebugName() override { return mpName; }

private:
    std::vector<int> mTypes;
    std::vector<std::string>* mpLog;
    const char* mpName;
};

// Gives each test its own heap over a block inside the fixture. A collection has to be released in
// the test body, since TearDown destructs the heap its arrays came from.
class ServiceCollection : public ::testing::Test {
protected:
    void SetUp() override { mHeap.Construct(maBlock, sizeof(maBlock)); }
    void TearDown() override { mHeap.Destruct(); }

    alignas(16) unsigned char maBlock[64 * 1024] = {};
    HgxMemory::HeapMalloc mHeap;
};

TEST_F(ServiceCollection, RoutesEachRequestToItsTypesProvider)
{
    std::vector<std::string> log;
    RecordingService http({26, 27}, &log, "http");
    RecordingService login({1, 27}, &log, "login");
    NetworkServiceBase* services[] = {&http, &login};
    NetworkServiceCollection collection;
    collection.Construct();
    ASSERT_TRUE(collection.Prepare(&mHeap, services, 2, KI_NUM_REQUEST_TYPES));

    HgxContainers::FixedMessageQueue<ServerServiceRequest, 16, 10240, true> requests;
    // Each request is posted with its type as the tag.
    for (const ServerServiceRequest request :
         {ServerServiceRequest{26, 0, 1}, ServerServiceRequest{27, 0, 2}, ServerServiceRequest{1, 0, 3},
          ServerServiceRequest{40, 0, 4}, ServerServiceRequest{99, 0, 5}})
        ASSERT_TRUE(requests.Post(&request, sizeof(request), request.miType));
    ServerOperationCancelQueue cancels;
    // No request has the id 9: a cancellation is passed on without regard to who handled what.
    cancels.maIds[0] = 9;
    cancels.muCount = 1;
    collection.Dispatch(&requests, &cancels);
    // Type 27 was registered last by the login service; types 40 and 99 have nobody.
    const std::vector<std::string> expected = {"http request 1", "login request 2", "login request 3",
                                               "http cancel 9", "login cancel 9"};
    // Requests come out in posting order and before the cancellations, which go to the services in
    // array order. Requests 4 and 5 leave no line in the log.
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(collection.Release());
    EXPECT_EQ(collection.GetServiceCount(), 0);
    EXPECT_EQ(collection.GetProvider(26), nullptr);
}

// One collection goes through all three preparations without another Construct, so a failed
// Prepare must leave it empty and ready to be prepared again.
TEST_F(ServiceCollection, PrepareFailsCleanlyWithoutHeapRoom)
{
    std::vector<std::string> log;
    RecordingService http({26}, &log, "http");
    NetworkServiceBase* services[] = {&http};
    NetworkServiceCollection collection;
    collection.Construct();
    EXPECT_FALSE(collection.Prepare(nullptr, services, 1, KI_NUM_REQUEST_TYPES));
    EXPECT_EQ(collection.GetProvider(26), nullptr);
    // 1 << 20 is 1,048,576 request types, more than the 65,536-byte block could hold even at one
    // byte each.
    EXPECT_FALSE(collection.Prepare(&mHeap, services, 1, 1 << 20));
    EXPECT_EQ(collection.GetServiceCount(), 0);
    // A later preparation with room still works.
    EXPECT_TRUE(collection.Prepare(&mHeap, services, 1, KI_NUM_REQUEST_TYPES));
    EXPECT_EQ(collection.GetProvider(26), &http);
    collection.Release();
}

// A shorter name that is a prefix of the other is not equal to it. In the last case the 26 letters
// are cut after S, the 19th, which leaves the same letters as the second name.
TEST(PlayerNameTest, EqualityIgnoresCaseAndSpaces)
{
    const struct {
        const char* first;
        const char* second;
        bool equal;
    } cases[] = {
        {"Road Runner", "roadrunner", true},
        {"Player1", "PLAYER1", true},
        {"Player1", "Player2", false},
        {"", "", true},
        {"abc", "abcd", false},
        // Only 19 bytes are kept.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrs", true},
    };
    // Both sides are built as PlayerName, so the cut to 19 bytes has happened before the
    // comparison.
    for (const auto& c : cases)
        EXPECT_EQ(PlayerName(c.first) == PlayerName(c.second), c.equal) << c.first << " / " << c.second;
}

} // namespace
