// The heap calls of the social operations' results, counted in process: an operation's results
// take the room of those a finished operation left, so the same operations started again (as
// the screens' refreshes in play start them) fill their results without the heap.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FrameCounters/HeapCalls.h"
#include "OperationsFixture.h"
#include "SocialHeapCallStacks.h"
#include "zelksocial/SocialOperation.h"

namespace {

class ResultsHeapOperation : public zelk::SocialOperation {
public:
    using SocialOperation::SocialOperation;
    void succeed(const char* key) { setSuccessResult(key, fnd::Array{}); }
    void keep(const fnd::Value& data) { keepResults(data); }
    void fillList(const char* key, int count)
    {
        fnd::Array& list = successListRoom(key);
        for (int i = 0; i < count; ++i)
            list.emplace_back(i);
    }
};

TEST(OperationResultsHeapTest, ResultsAfterAFinishedOperationTakeItsRoom)
{
    const fnd::Value feed(fnd::Dictionary{{"resultCode", "0"}, {"challengesFeedData", fnd::Array{}}});
    struct Case {
        const char* why;
        std::function<void(ResultsHeapOperation&)> fill;
        fnd::Value expected;
    };
    const Case cases[] = {
        {"a success result", [](ResultsHeapOperation& op) { op.succeed("invitations"); },
         fnd::Value(fnd::Dictionary{{"invitations", fnd::Array{}}, {"resultCode", "0"}})},
        {"a reply's dictionary kept", [&](ResultsHeapOperation& op) { op.keep(feed); }, feed},
        {"a success list filled in place", [](ResultsHeapOperation& op) { op.fillList("userInfo", 3); },
         fnd::Value(fnd::Dictionary{{"userInfo", fnd::Array{fnd::Value(0), fnd::Value(1), fnd::Value(2)}},
                                    {"resultCode", "0"}})},
    };
    zelkTest::OperationsHarness harness;
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (const Case& c : cases) {
        {
            ResultsHeapOperation first(harness.functions());
            c.fill(first);
        }
        ResultsHeapOperation again(harness.functions());
        FrameCounters::StartCountingHeapCalls();
        c.fill(again);
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << c.why << "\n" << SocialHeapCallStacks();
        EXPECT_EQ(again.completedResults(), c.expected) << c.why;
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

// Results take the room left with their own keys even when results of other keys were left
// after it (the screens' refresh runs several operations whose results differ).
TEST(OperationResultsHeapTest, ResultsTakeTheRoomLeftWithTheirKeys)
{
    const fnd::Value feed(fnd::Dictionary{{"resultCode", "0"}, {"challengesFeedData", fnd::Array{}}});
    zelkTest::OperationsHarness harness;
    {
        ResultsHeapOperation feeds(harness.functions());
        feeds.keep(feed);
        ResultsHeapOperation users(harness.functions());
        users.fillList("userInfo", 2);
        ResultsHeapOperation friends(harness.functions());
        friends.succeed("friendsList");
    }
    FrameCounters::KeepProgramHeapCallStacks(8);
    ResultsHeapOperation again(harness.functions());
    FrameCounters::StartCountingHeapCalls();
    again.keep(feed);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << SocialHeapCallStacks();
    FrameCounters::KeepProgramHeapCallStacks(0);
    EXPECT_EQ(again.completedResults(), feed);
}

} // namespace
