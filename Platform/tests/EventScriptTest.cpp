#include <gtest/gtest.h>

#include "Platform/EventScript.h"

namespace {

using Platform::EventScript;

TEST(EventScriptTest, ReadsTouchesAndApplicationEvents)
{
    EventScript script;
    ASSERT_TRUE(script.Parse("# a tap, a pause and a quit\n"
                             "3 began 100 50.5\r\n"
                             "4 ended 101 50\n"
                             "\n"
                             "10 resign\n"
                             "12 active\n"
                             "12 notification HUB PAGE\n"
                             "20 quit\n"))
        << script.GetError();
    const auto& events = script.GetEvents();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].meKind, EventScript::EKind::TouchBegan);
    EXPECT_EQ(events[0].mfY, 50.5f);
    EXPECT_EQ(events[4].mText, "HUB PAGE");
    EXPECT_TRUE(script.TakeEventsForFrame(2).empty());
    EXPECT_EQ(script.TakeEventsForFrame(3).size(), 1u);
    EXPECT_EQ(script.TakeEventsForFrame(12).size(), 4u);
    EXPECT_FALSE(script.IsFinished());
    EXPECT_EQ(script.TakeEventsForFrame(100).size(), 1u);
    EXPECT_TRUE(script.IsFinished());
}

TEST(EventScriptTest, BadLinesAreRefusedWithTheirLineNumber)
{
    const char* const bad[] = {
        "x began 1 2",    "1 began 1",      "1 began 1 y", "1 jump",
        "5 quit\n4 quit", "1 quit now",     "-1 quit",     "99999999999 quit",
        "1 began nan 2",  "1 began 1e30 2", "1",
    };
    for (const char* text : bad) {
        EventScript script;
        EXPECT_FALSE(script.Parse(text)) << text;
        EXPECT_TRUE(script.GetEvents().empty());
        EXPECT_EQ(script.GetError().rfind("line ", 0), 0u) << script.GetError();
    }
}

TEST(EventScriptTest, MissingFileIsAnError)
{
    EventScript script;
    EXPECT_FALSE(script.Load("/nonexistent/script.txt"));
    EXPECT_NE(script.GetError().find("cannot open"), std::string::npos);
}

} // namespace
