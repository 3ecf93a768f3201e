// The heap calls of a post to observers, counted in process (the counting allocator replaces
// malloc for the whole program). The data manager posts its batches to the social screens'
// observers while a level plays.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "FrameCounters/HeapCalls.h"
#include "fnd/NotificationCenter.h"

namespace {

// Handlers holding more than a function object keeps in place, as the screens' do: a post that
// copied them, or listed its observers first, would call the heap.
TEST(NotificationCenterHeapTest, APostToItsObserversMakesNoHeapCall)
{
    fnd::NotificationCenter center;
    std::vector<int> calls;
    calls.reserve(8);
    const std::array<void*, 4> bulk{};
    for (int i = 0; i < 3; ++i)
        center.addObserver("DM_NEWS", [&calls, bulk, i](const fnd::Notification&) {
            (void)bulk;
            calls.push_back(i);
        });
    center.addObserver("OTHER", [&calls, bulk](const fnd::Notification&) {
        (void)bulk;
        calls.push_back(9);
    });
    const fnd::Notification news{"DM_NEWS", fnd::Value(), fnd::Dictionary()};
    center.post(news);
    calls.clear();

    FrameCounters::StartCountingHeapCalls();
    center.post(news);
    center.post(news);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

} // namespace
