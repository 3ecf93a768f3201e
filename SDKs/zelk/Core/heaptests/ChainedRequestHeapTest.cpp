// The heap calls of the chained-request manager's bookkeeping, counted in process (the counting
// allocator replaces malloc for the whole program). The social screens' refresh in play drives a
// few chained requests: each reply walks the held requests, and each step maps its child request
// to its parent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "FrameCounters/HeapCalls.h"
#include "zelkengine/ChainedRequest.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/Engine.h"
#include "zelkengine/Switchboard.h"

namespace {

using zelkTest::CoreHarness;

constexpr int K_CHAINED_HEAP_REPLY = 4242;

// A request that waits for one reply under its child id, then is complete and sends nothing.
class ChainedHeapStep : public zelk::ChainedRequest {
public:
    ChainedHeapStep(zelk::Engine& engine, int childId) : ChainedRequest(engine), miChild(childId) { }

    bool isWaitingForResponseFromRequestId(int requestId, int event) const override
    {
        return !mbAnswered && requestId == miChild && event == K_CHAINED_HEAP_REPLY;
    }
    void handleResponseFromRequestId(int, int, const fnd::Value&) override { mbAnswered = true; }
    bool isComplete() const override { return mbAnswered; }

    const int miChild;
    bool mbAnswered = false;
};

class ChainedRequestHeapTest : public testing::Test {
protected:
    ChainedRequestHeapTest()
    {
        mCore.sdk().log().setSink([](const std::string&) {});
    }

    // Three requests held, each with its child mapped; the ids start at first.
    std::vector<std::shared_ptr<ChainedHeapStep>> Hold(int first)
    {
        std::vector<std::shared_ptr<ChainedHeapStep>> steps;
        for (int i = 0; i < 3; ++i) {
            auto step = std::make_shared<ChainedHeapStep>(mCore.engine(), first + 100 + i);
            step->initOriginalRequestId(first + i, 1, 2);
            manager().addChainedRequest(step);
            steps.push_back(step);
        }
        return steps;
    }
    // Maps each child to its parent and delivers each child's reply, as a refresh does.
    void Answer(int first)
    {
        for (int i = 0; i < 3; ++i)
            manager().addParentChildRequestIdMappingWithParentId(first + i, first + 100 + i);
        for (int i = 0; i < 3; ++i)
            manager().handleResponseFromRequestId(first + 100 + i, K_CHAINED_HEAP_REPLY, fnd::Value());
    }
    zelk::ChainedRequestManager& manager() { return mCore.engine().chainedRequests(); }

    CoreHarness mCore{"CFBundleVersion=1.2.3\nCFBundleIdentifier=com.zelk.game\n"};
};

// Once the manager has run a refresh, the next one's replies and child mappings make no heap
// call: each walk takes the requests from the manager's kept room and the child-to-parent list
// keeps its room when entries leave.
TEST_F(ChainedRequestHeapTest, RepliesAndChildMappingsOfARefreshMakeNoHeapCall)
{
    const auto warm = Hold(10);
    Answer(10);
    for (const auto& step : warm)
        ASSERT_TRUE(step->mbAnswered);
    EXPECT_EQ(manager().getParentRequestIdOfChildRequestId(110), -1) << "a reply drops its child's mapping";

    const auto steps = Hold(20);
    FrameCounters::StartCountingHeapCalls();
    Answer(20);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    for (const auto& step : steps)
        EXPECT_TRUE(step->mbAnswered);
    EXPECT_EQ(manager().heldCount(), 6u) << "finished requests leave on the completion tick";
}

// The owners of a refresh's requests are recorded and forgotten (as each one's event is routed)
// in the switchboard's kept room.
TEST_F(ChainedRequestHeapTest, RequestOwnersAreRecordedAndForgottenWithoutAHeapCall)
{
    zelk::Switchboard& switchboard = mCore.engine().switchboard();
    for (int id = 30; id < 33; ++id)
        switchboard.setOwnerRequestId(2, id);
    for (int id = 30; id < 33; ++id)
        switchboard.forgetOwner(id);

    FrameCounters::StartCountingHeapCalls();
    for (int id = 40; id < 43; ++id)
        switchboard.setOwnerRequestId(2, id);
    const int owner = switchboard.ownerOf(41);
    for (int id = 40; id < 43; ++id)
        switchboard.forgetOwner(id);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    EXPECT_EQ(owner, 2);
    EXPECT_FALSE(switchboard.isSBRequest(41));
}

} // namespace
