// The heap calls of the feed replies' events, counted in process: an event kept and filled again
// for the next reply takes no memory while its stories fit the room of the last ones.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameCounters/HeapCalls.h"
#include "SocialHeapCallStacks.h"
#include "fnd/Conversions.h"
#include "zelksocial/ContentReplies.h"

namespace {

TEST(FeedEventHeapTest, AKeptFeedEventFilledAgainTakesNoMemory)
{
    // No case asks for more stories the second time than the first, since a longer list would not
    // be covered by the room already taken.
    struct Case {
        const char* why;
        bool challenge;
        size_t firstStories;
        size_t againStories;
    };
    const Case cases[] = {
        {"news, as many stories", false, 3, 3},
        {"news, fewer stories", false, 3, 1},
        {"challenges, none again", true, 2, 0},
        {"challenges, as many stories", true, 2, 2},
    };
    // Made before any counting, and shared by the cases, so their own memory stays out of the
    // counts.
    std::vector<std::shared_ptr<zelk::NewsFeed_Content>> stories;
    for (int i = 0; i < 3; ++i)
        stories.push_back(std::make_shared<zelk::NewsFeed_Content>());
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (const Case& c : cases) {
        const std::vector<std::shared_ptr<zelk::NewsFeed_Content>> first(
            stories.begin(), stories.begin() + long(c.firstStories));
        const std::vector<std::shared_ptr<zelk::NewsFeed_Content>> again(
            stories.begin(), stories.begin() + long(c.againStories));
        fnd::Value event;
        // This uncounted fill takes the room that the counted one below must reuse.
        zelk::ContentReplies::fillFeedEvent(event, c.challenge, "0", first);
        // Built outside the counted stretch, and different from the first "0", so finding it
        // afterwards proves the field was rewritten.
        const std::string code = "-10004";
        FrameCounters::StartCountingHeapCalls();
        zelk::ContentReplies::fillFeedEvent(event, c.challenge, code, again);
        FrameCounters::StopCountingHeapCalls();
        // Checked after counting has stopped, so that what the test library allocates is not
        // counted.
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << c.why << "\n" << SocialHeapCallStacks();
        const fnd::Dictionary* fields = event.asDictionary();
        ASSERT_NE(fields, nullptr) << c.why;
        // Still two fields after two fills: the refill replaces and does not append. With no
        // stories, the list stays under its key, empty.
        ASSERT_EQ(fields->size(), 2u) << c.why;
        EXPECT_EQ(fields->entries()[0].first, "resultCode") << c.why;
        EXPECT_EQ(fnd::stringValue(fields->entries()[0].second), code) << c.why;
        EXPECT_EQ(fields->entries()[1].first, c.challenge ? "challengesFeedData" : "newsFeedData") << c.why;
        const fnd::Array* list = fields->entries()[1].second.asArray();
        ASSERT_NE(list, nullptr) << c.why;
        EXPECT_EQ(list->size(), c.againStories) << c.why;
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

} // namespace
