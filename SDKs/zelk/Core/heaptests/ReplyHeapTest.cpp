// The heap calls of the replies' reading in play, counted in process (the counting allocator
// replaces malloc for the whole program): the reply handler reads into room it made as the SDK
// started, so even the first reply of each kind the session gets is read without a heap call.

#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "FrameCounters/HeapCalls.h"
#include "SessionReplies.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkengine/Engine.h"

namespace {

using zelkTest::CoreHarness;

const char* const K_REPLY_HEAP_INFO =
    "CFBundleVersion=1.2.3\nDisableDeviceUDID=YES\nCFBundleIdentifier=com.zelk.game\n";

// Counts the replies it is handed, and those that came as their text; keeps nothing.
class ReplyHeapCountingModule : public zelk::Module {
public:
    void prepareRequest(int, const fnd::Dictionary&, zelk::ModuleRequest&) override { }
    void networkDone(int, int, const fnd::Dictionary& reply) override
    {
        ++miReplies;
        if (const std::string* data = reply["data"].asString())
            miRawBytes += int(data->size());
    }
    void networkError(int, int) override { }
    int miReplies = 0;
    int miRawBytes = 0;
};

std::string ReplyHeapCallStacks()
{
    std::string stacks;
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        stacks.append(stack).append("\n");
    return stacks;
}

TEST(ReplyHeapTest, EveryReplyOfASessionIsReadWithoutAHeapCallFromTheFirstOn)
{
    CoreHarness core{K_REPLY_HEAP_INFO};
    core.sdk().log().setSink([](const std::string&) {});
    ReplyHeapCountingModule module;
    core.engine().addModule(&module);
    zelk::ResponseRecord response;
    response.state = zelk::K_STATE_MODULE_REQUEST;
    response.moduleId = module.moduleId();
    response.moduleState = 3;
    int raw = 0;
    FrameCounters::KeepProgramHeapCallStacks(4);
    for (const fndtest::SessionReply& reply : fndtest::K_SESSION_REPLIES) {
        response.response = std::string(reply.text);
        ++response.requestId;
        FrameCounters::StartCountingHeapCalls();
        core.sdk().replies().handle(response);
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << reply.what << "\n"
                                                                   << ReplyHeapCallStacks();
        raw += reply.text.front() == '<' ? int(reply.text.size()) : 0;
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
    // Each reached the module, the XML ones as their whole text.
    EXPECT_EQ(module.miReplies, int(std::size(fndtest::K_SESSION_REPLIES)));
    EXPECT_GT(raw, 0);
    EXPECT_EQ(module.miRawBytes, raw);
    core.engine().removeModule(&module);
}

} // namespace
