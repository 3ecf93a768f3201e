// The heap calls of the social module's results, counted in process: the result of each reply is
// written into a dictionary the module keeps, with room made as the module is made, and handed to
// the event's handler where it is, so the social screens' replies in play (an empty friend list,
// no invitations) reach their handler without a heap call from the first on.

#include <gtest/gtest.h>

#include <string>

#include "FrameCounters/HeapCalls.h"
#include "SocialFixture.h"
#include "SocialHeapCallStacks.h"
#include "fnd/Conversions.h"
#include "zelksocial/SocialModule.h"

namespace {

TEST(SocialResultHeapTest, TheSocialScreensRepliesReachTheirHandlerWithoutAHeapCall)
{
    struct Case {
        const char* why;
        int state;
        const char* reply;
        int event;
    };
    const Case cases[] = {
        {"an empty friend list", zelk::K_SOCIAL_FRIEND_ID_LIST,
         R"(<?xml version="1.0" encoding="UTF-8"?><users></users>)", zelk::K_EVENT_FRIEND_IDS},
        {"no invitations", zelk::K_SOCIAL_RETRIEVE_INVITATION,
         R"(<?xml version="1.0" encoding="UTF-8"?><invitations></invitations>)",
         zelk::K_EVENT_RECEIVED_INVITATIONS},
        {"a refused invitation", zelk::K_SOCIAL_RETRIEVE_INVITATION,
         R"(<?xml version="1.0" encoding="UTF-8"?><error code="-10201"/>)",
         zelk::K_EVENT_RECEIVED_INVITATIONS_FAILED},
    };
    zelkTest::SocialHarness social;
    social.signIn();
    zelk::SocialModule* module = social.service().module();
    ASSERT_NE(module, nullptr);
    int event = 0;
    std::string error;
    size_t entries = 0;
    // The count stops as the handler is called: what is counted is the module's own work.
    module->setEventHandler([&](int sent, int, const fnd::Value& data, bool) {
        FrameCounters::StopCountingHeapCalls();
        event = sent;
        const fnd::Dictionary* result = data.asDictionary();
        error = result ? fnd::stringValue((*result)["error"]) : "<no dictionary>";
        entries = result ? result->size() : 0;
    });
    FrameCounters::KeepProgramHeapCallStacks(4);
    for (const Case& c : cases) {
        fnd::Dictionary reply{{"data", std::string(c.reply)}, {"dataSize", int(std::string(c.reply).size())}};
        FrameCounters::StartCountingHeapCalls();
        module->networkDone(7, c.state, reply);
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << c.why << "\n" << SocialHeapCallStacks();
        EXPECT_EQ(event, c.event) << c.why;
        EXPECT_EQ(entries, 1u) << c.why << ": the error code alone";
        EXPECT_EQ(error, c.event == zelk::K_EVENT_FRIEND_IDS || c.event == zelk::K_EVENT_RECEIVED_INVITATIONS
                             ? "0"
                             : "-10201")
            << c.why;
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

} // namespace
