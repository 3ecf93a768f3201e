/*
 * Checks the scripted HTTP client on a virtual clock. The tests start requests, move the loop's
 * time by hand and look at which results have come at each moment, so a time-out of forty seconds
 * is tested without waiting for it.
 */
#include <gtest/gtest.h>

#include "FakeHttp.h"

namespace {

class FakeHttpTest : public ::testing::Test {
protected:
    // The order matters: the loop needs the clock and the client needs the loop. They are
    // destroyed in reverse, so the client can still stop its timers.
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    fndTest::FakeHttp mHttp{mLoop};
    std::vector<fnd::HttpResult> mResults;

    fnd::HttpClient::RequestId get(const std::string& url)
    {
        fnd::HttpRequest request;
        request.url = url;
        return mHttp.start(request, [this](const fnd::HttpResult& result) { mResults.push_back(result); });
    }
};

TEST_F(FakeHttpTest, ASilentServerFailsTheRequestAtItsFortySecondTimeOutOnce)
{
    mHttp.scriptSilence("GET", "https://director.test/config");
    get("https://director.test/config");
    // get() sets no time-out, so the forty seconds are the request's default: nothing at 39.99,
    // the failure at 40.
    mLoop.advance(39.99);
    EXPECT_TRUE(mResults.empty());
    mLoop.advance(0.01);
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_FALSE(mResults[0].received);
    EXPECT_TRUE(mResults[0].timedOut);
    mLoop.advance(100.0);
    EXPECT_EQ(mResults.size(), 1u) << "exactly one result";
    EXPECT_EQ(mHttp.pendingCount(), 0u);
}

TEST_F(FakeHttpTest, RepliesComeOnTheLoopNeverInsideStartAndCancelledOnesNever)
{
    fnd::HttpResult notFound;
    notFound.status = 404;
    notFound.body = fnd::Bytes{'n', 'o'};
    mHttp.scriptReply("GET", "https://x.test/missing", notFound, 1.0);
    get("https://x.test/missing");
    get("https://x.test/unscripted");
    const auto cancelled = get("https://x.test/missing");
    EXPECT_TRUE(mResults.empty());
    mHttp.cancel(cancelled);
    // This moves no time: the unscripted request fails now, while the reply with a delay of one
    // second still waits.
    mLoop.runDue();
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_FALSE(mResults[0].received);
    EXPECT_NE(mResults[0].error.find("no scripted reply"), std::string::npos);
    mLoop.advance(1.0);
    ASSERT_EQ(mResults.size(), 2u);
    EXPECT_TRUE(mResults[1].received);
    EXPECT_EQ(mResults[1].status, 404);
    mLoop.advance(60.0);
    EXPECT_EQ(mResults.size(), 2u) << "no time-out after a reply, nothing for the cancelled request";
    // The cancelled request counts too, since start() records each request before anything else
    // can happen to it.
    EXPECT_EQ(mHttp.requests().size(), 3u);
}

TEST_F(FakeHttpTest, AHungRequestNeverAnswersNotEvenAtItsTimeOut)
{
    mHttp.scriptHang("GET", "https://x.test/hang");
    get("https://x.test/hang");
    mLoop.advance(100.0);
    EXPECT_TRUE(mResults.empty());
    EXPECT_EQ(mHttp.pendingCount(), 1u);
}

} // namespace
