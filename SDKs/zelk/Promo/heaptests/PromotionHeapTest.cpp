// The heap calls of the promotion's reading of replies, counted in process (the counting allocator
// replaces malloc for the whole program): the replies of the other modules' states pass through
// the promotion first, in play too (the social refresh's news feed).

#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "FrameCounters/HeapCalls.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkpromo/Promotion.h"

namespace {

TEST(PromotionHeapTest, AReplyOfAnotherStatePassesThroughWithoutAHeapCall)
{
    zelkTest::CoreHarness core{"CFBundleVersion=1.2.3\nCFBundleIdentifier=com.zelk.game\n"};
    core.sdk().log().setSink([](const std::string&) {});
    zelk::Promotion promotion{core.sdk(), nullptr};
    zelk::ResponseRecord response;
    response.state = zelk::K_STATE_GET_CHALLENGE_FEEDS;
    response.requestId = 12;
    response.response = R"({"resultCode": 0, "newsFeed": []})";
    FrameCounters::StartCountingHeapCalls();
    core.sdk().replies().handle(response);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
}

} // namespace
