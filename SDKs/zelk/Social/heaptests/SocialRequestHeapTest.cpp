// The heap calls of the social module's requests, counted in process: a description is written
// into the core's kept one, its texts' room kept, and the requests asked at every refresh of the
// social screens are written into kept parameters, so that such a request made again makes no
// heap call from the module's call to its record in the queue.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FrameCounters/HeapCalls.h"
#include "SocialHeapCallStacks.h"
#include "SocialFixture.h"
#include "fnd/Conversions.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/SocialModule.h"

namespace {

// A token and ids too long to be kept inside their strings, as a signed-in session's are.
const std::string& SocialRequestHeapToken()
{
    static const std::string sToken(120, 't');
    return sToken;
}

TEST(SocialRequestHeapTest, ADescriptionWrittenAgainMakesNoHeapCall)
{
    const std::string& token = SocialRequestHeapToken();
    struct Case {
        const char* why;
        int state;
        fnd::Dictionary params;
        const char* apiCall;
        const char* query;
    };
    const Case cases[] = {
        {"friend ids",
         zelk::K_SOCIAL_FRIEND_ID_LIST,
         {{"params", ""}, {"quorvexId", "900000000000000001"}, {"authToken", token}},
         "/friends/user/900000000000000001/globalgroup/friendIds",
         ""},
        {"received invitations",
         zelk::K_SOCIAL_RETRIEVE_INVITATION,
         {{"params", "quorvexId=900000000000000001"}, {"authToken", token}},
         "/friends/retrieveInvitation",
         "quorvexId=900000000000000001"},
        {"avatars of users",
         zelk::K_SOCIAL_USER_AVATARS,
         {{"userIds", "900000000000000011;900000000000000012"}, {"authToken", token}},
         "/avatar/user/900000000000000011;900000000000000012/avatars",
         ""},
    };
    zelkTest::SocialHarness social;
    social.signIn(token);
    zelk::SocialModule* module = social.service().module();
    ASSERT_NE(module, nullptr);
    zelk::ModuleRequest request;
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (const Case& c : cases) {
        // The first description gives the kept one room for this kind.
        request.reset();
        module->prepareRequest(c.state, c.params, request);
        request.reset();
        FrameCounters::StartCountingHeapCalls();
        module->prepareRequest(c.state, c.params, request);
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << c.why << "\n" << SocialHeapCallStacks();
        EXPECT_TRUE(request.described) << c.why;
        EXPECT_EQ(request.apiCall, c.apiCall) << c.why;
        EXPECT_EQ(request.query, c.query) << c.why;
        ASSERT_EQ(request.headers.size(), 1u) << c.why;
        EXPECT_EQ(request.headers[0].first, "AuthToken") << c.why;
        EXPECT_EQ(request.headers[0].second, token) << c.why;
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

// The friend ids and the received invitations are asked at every refresh of the social screens,
// in play: from the second on, each goes from the module's call to its record in the queue
// without a heap call (parameters, description, URL and headers all written into kept room).
TEST(SocialRequestHeapTest, TheSocialScreensRequestsAreQueuedWithoutAHeapCall)
{
    const std::string& token = SocialRequestHeapToken();
    zelkTest::SocialHarness social;
    social.signIn(token);
    zelk::SocialModule* module = social.service().module();
    ASSERT_NE(module, nullptr);
    constexpr uint64_t K_OWN_ID = 900000000000000001u;
    struct Case {
        const char* why;
        std::function<int()> ask;
        const char* url;
    };
    const Case cases[] = {
        {"friend ids", [&] { return module->getFriendIdListPrivate(K_OWN_ID, token); },
         "https://friends.zelk.example/friends/user/900000000000000001/globalgroup/friendIds"},
        {"received invitations", [&] { return module->getPendingReceivedInvites(K_OWN_ID, token); },
         "https://friends.zelk.example/friends/retrieveInvitation?quorvexId=900000000000000001"},
    };
    zelk::RequestQueue& queue = social.engine().controller().requestsQ();
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            queue.clear();
            FrameCounters::StartCountingHeapCalls();
            const int requestId = c.ask();
            FrameCounters::StopCountingHeapCalls();
            ASSERT_GE(requestId, 0) << c.why;
            // The first round gives the kept parameters, description and record their room.
            if (round > 0) {
                EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0)
                    << c.why << ", round " << round << "\n"
                    << SocialHeapCallStacks();
            }
            ASSERT_EQ(queue.size(), 1u) << c.why;
            EXPECT_EQ(queue.back().url, c.url) << c.why;
            social.engine().controller().removeRequestFromController(requestId);
        }
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
    queue.clear();
}

} // namespace
