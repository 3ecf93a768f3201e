// The heap calls of the social module's XML reading in play, counted in process (the counting
// allocator replaces malloc for the whole program): the module's reader made its room as the
// module was made, so even the first XML reply of a session is read and looked up without a heap
// call.

#include <gtest/gtest.h>

#include <string>

#include "FrameCounters/HeapCalls.h"
#include "SocialHeapCallStacks.h"
#include "SessionReplies.h"
#include "zelksocial/SocialXmlReader.h"

namespace {

TEST(SocialXmlHeapTest, TheSessionsXmlRepliesAreReadAndLookedUpWithoutAHeapCallFromTheFirstOn)
{
    zelk::SocialXmlReader xml;
    std::string text;
    text.reserve(256);
    std::string data;
    int replies = 0;
    int ids = 0;
    FrameCounters::KeepProgramHeapCallStacks(4);
    for (const fndtest::SessionReply& reply : fndtest::K_SESSION_REPLIES) {
        if (!reply.text.starts_with("<?xml"))
            continue;
        data.assign(reply.text);
        FrameCounters::StartCountingHeapCalls();
        const bool read = xml.read(data);
        const int code = xml.errorCode();
        // The look-ups of the friend list, invitation and avatar states.
        for (const char* list : {"users", "invitations", "user", "invitation"})
            for (const fnd::XmlElement& element : xml.elementsNamed(list))
                for (auto child = element.firstChild(); child; child = child->nextSibling())
                    if (auto id = child->firstChild("userId")) {
                        id->stringValue(text);
                        ++ids;
                    }
        FrameCounters::StopCountingHeapCalls();
        EXPECT_TRUE(read) << reply.what;
        EXPECT_EQ(code, 0) << reply.what;
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << reply.what << "\n"
                                                                   << SocialHeapCallStacks();
        ++replies;
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
    EXPECT_EQ(replies, 3);
    // The avatars reply's user id was found under its users list.
    EXPECT_EQ(ids, 1);
    EXPECT_EQ(text, "9000001");
}

} // namespace
