#include "CSNetwork/NetworkManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "CSNetwork/TelemetryEvent.h"

namespace {

using CSNetwork::NetworkManager;
using CSNetwork::TelemetryEvent;

// An event whose one attribute numbers it.
TelemetryEvent NumberedEvent(int number)
{
    TelemetryEvent event;
    event.Construct(1, 2, 3, nullptr);
    event.AddIntParameter(4, number);
    return event;
}

TEST(NetworkManager, SentEventsKeepTheLatestOnlyOverALongSession)
{
    constexpr int K_PER_UPDATE = 3;
    constexpr int K_KEPT = static_cast<int>(NetworkManager::KU_KEPT_SENT_EVENTS);
    // The number of events sent, and the first of those kept.
    struct Case {
        int sent;
        int firstKept;
    };
    const std::vector<Case> cases = {
        {K_PER_UPDATE, 0}, // well under the bound
        {K_KEPT - 1, 0}, // the last update fills it
        {K_KEPT + K_PER_UPDATE - 1, K_PER_UPDATE - 1}, // an update passes it
        {4 * K_KEPT + 2, 3 * K_KEPT + 2}, // many times over
    };
    for (const Case& c : cases) {
        NetworkManager manager;
        manager.Construct();
        for (int number = 0; number < c.sent; ++number) {
            manager.QueueTelemetryEvent(NumberedEvent(number));
            if ((number + 1) % K_PER_UPDATE == 0 || number + 1 == c.sent)
                manager.ProcessAfterSimulation();
        }
        const auto sent = manager.getSentEvents();
        ASSERT_EQ(static_cast<int>(sent.size()), c.sent - c.firstKept) << c.sent;
        for (size_t i = 0; i < sent.size(); ++i) {
            ASSERT_FALSE(sent[i].getAttributes().empty()) << c.sent;
            ASSERT_EQ(sent[i].getAttributes()[0].miValue, c.firstKept + static_cast<int>(i)) << c.sent;
        }
        EXPECT_TRUE(manager.getQueuedEvents().empty());
        manager.Destruct();
    }
}

} // namespace
