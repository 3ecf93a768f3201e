/*
 * Each test runs between SetUp, which sends every allocator group to one counting allocator, and
 * TearDown, which removes the global hooks and then expects no live allocation. A test must
 * therefore have released everything it took by the time its body ends. Take empties a service's
 * queue, so a second call sees only answers posted since the first. Tests that need a hub call
 * MakeHub themselves; TearDown shuts that hub down.
 */
#pragma once
// What the online services' tests without a server share: the answers a service posted, taken
// from its queue, and a fixture that counts the client's memory and can make a hub that never
// connects.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/TdfDecoder.h"
#include "HgxNetwork/CorvaServiceBase.h"
#include "TestSupport/CountingAllocator.h"

namespace HgxNetworkTest {

using namespace HgxNetwork;

struct Answer {
    int32_t miOperation;
    int32_t miError;
    int32_t miCorvaError;
    bool operator==(const Answer& other) const
    {
        return miOperation == other.miOperation && miError == other.miError &&
               miCorvaError == other.miCorvaError;
    }
};

inline std::vector<Answer> Take(CorvaServiceBase& service)
{
    HgxContainers::FixedMessageQueue<ServerServiceResult, 16, 1024, false> results;
    HgxContainers::FixedMessageQueue<ServerServiceUpdate, 16, 256, false> updates;
    // Updates are moved out too but dropped; only the results become answers.
    service.MoveQueues(&updates, &results);
    std::vector<Answer> answers;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
        const ServerServiceResult* result = results.GetMessage(i);
        answers.push_back({result->miOperationId, result->miError, result->miSDKError});
    }
    return answers;
}

class CorvaServiceTest : public ::testing::Test {
protected:
    static int32_t StartedStatus(uint32_t selector) { return selector == 0x6F70656Eu /* open */ ? 1 : -1; }
    void SetUp() override
    {
        for (unsigned group = 0; group < Corva::Allocator::K_SLOT_COUNT; ++group)
            Corva::Allocator::setAllocator(static_cast<Corva::MemoryGroupId>(group), &mAllocator);
        Corva::CorvaHub::setNetStatusFunction(&StartedStatus);
    }
    // The order matters: the hub was made with mAllocator, so it goes while the hooks and
    // allocators are still in place, and the live count is read last.
    void TearDown() override
    {
        if (mpHub != nullptr)
            Corva::CorvaHub::shutdown(mpHub);
        Corva::CorvaHub::setNetStatusFunction(nullptr);
        Corva::TdfDecoder::setNotificationDecoder(nullptr);
        Corva::Allocator::resetAll();
        EXPECT_EQ(mAllocator.miLive.load(), 0);
    }
    void MakeHub()
    {
        Corva::CorvaHub::InitParameters parameters;
        std::strcpy(parameters.ClientName, "zarvo");
        std::strcpy(parameters.ClientVersion, "1.0");
        std::strcpy(parameters.ClientSkuId, "30412");
        std::strcpy(parameters.ServiceName, "zarvo-test");
        // A failed ASSERT leaves only MakeHub, not the calling test, which would go on with the
        // hub unmade.
        ASSERT_EQ(Corva::CorvaHub::initialize(&mpHub, parameters, &mAllocator), 0);
    }

    TestSupport::CountingAllocator mAllocator;
    Corva::CorvaHub* mpHub = nullptr;
};

inline ServerServiceRequest Request(int32_t type, int32_t operation)
{
    return {type, 0, operation};
}

} // namespace HgxNetworkTest
