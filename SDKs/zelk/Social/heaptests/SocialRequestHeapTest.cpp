// The heap calls of the social module's request descriptions, counted in process: a description
// takes room only for its own texts and lists, each made once in its final size (no path grown a
// character at a time, no list of path keys, no token copied twice, no entry list grown).

#include <gtest/gtest.h>

#include <string>

#include "FrameCounters/HeapCalls.h"
#include "SocialHeapCallStacks.h"
#include "SocialFixture.h"
#include "fnd/Conversions.h"
#include "zelksocial/SocialModule.h"

namespace {

TEST(SocialRequestHeapTest, ADescriptionTakesRoomOnlyForItsOwnTextsAndLists)
{
    // A token and ids too long to be kept inside their strings, as a signed-in session's are.
    const std::string token(120, 't');
    struct Case {
        const char* why;
        int state;
        fnd::Dictionary params;
        const char* apiCall;
    };
    const Case cases[] = {
        {"friend ids",
         zelk::K_SOCIAL_FRIEND_ID_LIST,
         {{"params", ""}, {"quorvexId", "900000000000000001"}, {"authToken", token}},
         "/friends/user/900000000000000001/globalgroup/friendIds"},
        {"avatars of users",
         zelk::K_SOCIAL_USER_AVATARS,
         {{"userIds", "900000000000000011;900000000000000012"}, {"authToken", token}},
         "/avatar/user/900000000000000011;900000000000000012/avatars"},
    };
    zelkTest::SocialHarness social;
    social.signIn(token);
    zelk::SocialModule* module = social.service().module();
    ASSERT_NE(module, nullptr);
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (const Case& c : cases) {
        FrameCounters::StartCountingHeapCalls();
        fnd::Dictionary description = module->prepareRequest(c.state, c.params);
        FrameCounters::StopCountingHeapCalls();
        const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
        EXPECT_EQ(fnd::stringValue(description["apiCall"]), c.apiCall) << c.why;
        const fnd::Dictionary* headers = description["requestHeaders"].asDictionary();
        ASSERT_NE(headers, nullptr) << c.why;
        EXPECT_EQ(fnd::stringValue((*headers)["AuthToken"]), token) << c.why;
        // The entry lists of the description and of its headers, the server's address, the path,
        // the token and the box of the headers' dictionary: each once.
        EXPECT_LE(calls, 6) << c.why << "\n" << SocialHeapCallStacks();
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

} // namespace
