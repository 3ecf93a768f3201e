/*
 * Checks the text format that scripts input and application events by frame number, and how those
 * events are handed out. Parse or Load either fills the event list or fails, leaving the list
 * empty and a message in GetError. TakeEventsForFrame then moves through the list in order, so a
 * caller asks with rising frame numbers until IsFinished. The tests feed good and bad lines and
 * compare the events, the messages and the line numbers in them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/EventScript.h"
#include "Platform/Utf8.h"
#include "TestSupport/TempDir.h"

namespace {

using Platform::EventScript;

TEST(EventScriptTest, ReadsTouchesAndApplicationEvents)
{
    EventScript script;
    // The comment and the blank line yield no event, and a line may end in a carriage return and
    // newline, so eight lines give six events.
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
    // Everything due up to the frame and not yet taken comes out, not just that frame's own
    // events: those of frames 4 and 10 and both of frame 12 make four. A caller that skips frames
    // therefore loses nothing.
    EXPECT_EQ(script.TakeEventsForFrame(12).size(), 4u);
    EXPECT_FALSE(script.IsFinished());
    EXPECT_EQ(script.TakeEventsForFrame(100).size(), 1u);
    EXPECT_TRUE(script.IsFinished());
}

// The platform's test controls are events of their own and take nothing after them.
TEST(EventScriptTest, ReadsThePlatformsTestControls)
{
    EventScript script;
    ASSERT_TRUE(script.Parse("5 online-not-allowed\n6 platform-unavailable\n")) << script.GetError();
    ASSERT_EQ(script.GetEvents().size(), 2u);
    EXPECT_EQ(script.GetEvents()[0].meKind, EventScript::EKind::OnlineNotAllowed);
    EXPECT_EQ(script.GetEvents()[1].meKind, EventScript::EKind::PlatformUnavailable);
    // The same object parses again, and the failure must show although the earlier parse
    // succeeded.
    EXPECT_FALSE(script.Parse("5 online-not-allowed now\n"));
    EXPECT_NE(script.GetError().find("unexpected text"), std::string::npos) << script.GetError();
}

// Taking a frame's events into a kept vector empties it first, and keeps its storage.
TEST(EventScriptTest, TakesAFramesEventsIntoAKeptVector)
{
    EventScript script;
    ASSERT_TRUE(script.Parse("3 began 1 2\n3 ended 1 2\n5 quit\n")) << script.GetError();
    // Starts with a stale element, so that the empty result for frame 2 proves the vector was
    // cleared.
    std::vector<EventScript::Event> events(1);
    events.reserve(8);
    // Taken after reserve, which may move the storage. At most two events are written into room
    // for eight, so the address must stay the same to the end.
    const EventScript::Event* storage = events.data();
    script.TakeEventsForFrame(2, &events);
    EXPECT_TRUE(events.empty());
    script.TakeEventsForFrame(3, &events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].meKind, EventScript::EKind::TouchBegan);
    EXPECT_EQ(events[1].meKind, EventScript::EKind::TouchEnded);
    script.TakeEventsForFrame(9, &events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].meKind, EventScript::EKind::Quit);
    EXPECT_EQ(events.data(), storage);
    EXPECT_TRUE(script.IsFinished());
}

// Typed text is the rest of the line, kept as written (spaces and all), and must be UTF-8.
TEST(EventScriptTest, TypedTextIsTheRestOfTheLine)
{
    EventScript script;
    // Both spaces before "two words" count as separator, while the inner and trailing ones belong
    // to the text. A line with nothing after the word type is still an event, with empty text.
    ASSERT_TRUE(script.Parse("5 type ann@example.test\n"
                             "6 type  two words \n"
                             "7 type\n"
                             "8 type Gr\xC3\xBC\xC3\x9F\n"))
        << script.GetError();
    const auto& events = script.GetEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].meKind, EventScript::EKind::TypeText);
    EXPECT_EQ(events[0].mText, "ann@example.test");
    EXPECT_EQ(events[1].mText, "two words ");
    EXPECT_EQ(events[2].mText, "");
    // The bytes C3 BC and C3 9F decode to U+00FC and U+00DF.
    EXPECT_EQ(Platform::Utf16FromUtf8(events[3].mText), u"Gr\u00FC\u00DF");
    EventScript bad;
    // C3 opens a two-byte sequence, but the bracket after it is no continuation byte. The good
    // first line makes sure that the message counts lines.
    EXPECT_FALSE(bad.Parse("1 type ok\n2 type \xC3(\n"));
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(bad.GetError().rfind("line 2: typed text that is not UTF-8", 0), 0u) << bad.GetError();
}

TEST(EventScriptTest, KeyLinesNameTheEditingKeys)
{
    EventScript script;
    ASSERT_TRUE(script.Parse("3 key backspace\n3 key return\n4 key escape\n")) << script.GetError();
    const auto& events = script.GetEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].meKind, EventScript::EKind::KeyBackspace);
    EXPECT_EQ(events[1].meKind, EventScript::EKind::KeyReturn);
    EXPECT_EQ(events[2].meKind, EventScript::EKind::KeyEscape);
    EXPECT_EQ(events[2].miFrame, 4);
    // The name is missing, unknown, in the wrong case or followed by more text. None of these ends
    // in a newline, so the last line of a script is read without one.
    for (const char* bad : {"1 key", "1 key tab", "1 key Return", "1 key return now"}) {
        EventScript refused;
        EXPECT_FALSE(refused.Parse(bad)) << bad;
        EXPECT_EQ(refused.GetError().rfind("line 1: ", 0), 0u) << refused.GetError();
    }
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
        // A failure discards the lines that were already good: in the case where frame 4 follows
        // frame 5, the valid first quit must not remain.
        EXPECT_TRUE(script.GetEvents().empty());
        EXPECT_EQ(script.GetError().rfind("line ", 0), 0u) << script.GetError();
    }
}

// Numbers too small for a float read as 0 (the text means a coordinate of about 0); only those
// too large are out of range.
TEST(EventScriptTest, CoordinatesThatUnderflowReadAsZero)
{
    const struct {
        const char* text;
        float x;
        float y;
    } cases[] = {
        {"1 began 1e-300 2", 0.0f, 2.0f},
        {"1 began -1e-300 1e-50", 0.0f, 0.0f},
        {"1 began 1e-40 0.5", 1e-40f, 0.5f}, // a denormal float
        {"1 began 1000000 -1000000", 1000000.0f, -1000000.0f},
    };
    for (const auto& c : cases) {
        EventScript script;
        ASSERT_TRUE(script.Parse(c.text)) << c.text << ": " << script.GetError();
        ASSERT_EQ(script.GetEvents().size(), 1u) << c.text;
        // The comparison allows four float steps and treats -0 as equal to 0, so either sign of
        // zero passes for -1e-300. The denormal 1e-40 lies many thousands of steps from 0, so
        // flushing it to zero would fail.
        EXPECT_FLOAT_EQ(script.GetEvents()[0].mfX, c.x) << c.text;
        EXPECT_FLOAT_EQ(script.GetEvents()[0].mfY, c.y) << c.text;
    }
    EventScript script;
    // Overflow and underflow can both be reported as range errors by a number parser, so the two
    // have to be told apart: this one is refused.
    EXPECT_FALSE(script.Parse("1 began 1e300 2"));
}

TEST(EventScriptTest, MessagesSayWhatIsAcceptedAndQuoteTheLineEscapedAndCut)
{
    // The quoted line is cut after 80 characters, with the dots outside the quotes: "2 jump "
    // takes 7, which leaves 73 of the 100 letters. Control bytes appear as hex escapes, the line
    // ending is left out, and comment lines count towards the line number.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"1 began 1e30 2",
         "line 1: bad touch (a touch needs x and y, each a number from -1000000 to 1000000): "
         "\"1 began 1e30 2\""},
        {"1 began nan 2", "each a number from -1000000 to 1000000"},
        {"1 began 1 -inf", "each a number from -1000000 to 1000000"},
        {"99999999999 quit", "line 1: bad frame (a frame is a whole number from 0 to 2000000000): "
                             "\"99999999999 quit\""},
        {"# fine\n2 jump\x1b[2J\r\n", "line 2: unknown event: \"2 jump\\x1b[2J\""},
        {"1 quit now\x01", "line 1: unexpected text after the event: \"1 quit now\\x01\""},
        {"5 quit\n4 quit", "line 2: frame goes back: \"4 quit\""},
        {"1 url " + std::string(100, 'u') + "\n2 jump " + std::string(100, 'j'),
         "line 2: unknown event: \"2 jump " + std::string(73, 'j') + "\"..."},
    };
    for (const auto& c : cases) {
        EventScript script;
        EXPECT_FALSE(script.Parse(c.text));
        const std::string& error = script.GetError();
        // Searches for a part, since some cases give only the range text and not the whole
        // message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        for (const char byte : error)
            EXPECT_TRUE(byte >= ' ' && byte <= '~') << "a raw byte " << int(byte) << " in " << error;
    }
}

TEST(EventScriptTest, AFileThatCannotBeReadIsAnErrorWithTheSystemsReason)
{
    TestSupport::TempDir folder;
    // A directory takes the script's name. On Linux it can be opened for reading and fails only
    // when read, so this reaches a different failure from the missing file. Its expected text
    // starts at the closing quote because the temporary path varies.
    std::filesystem::create_directories(folder.Path() / "script.txt");
    const struct {
        std::string path;
        const char* error;
    } cases[] = {
        {"/nonexistent/script.txt", "cannot open '/nonexistent/script.txt': No such file or directory"},
        {folder / "script.txt", "': Is a directory"},
    };
    for (const auto& c : cases) {
        EventScript script;
        EXPECT_FALSE(script.Load(c.path));
        EXPECT_NE(script.GetError().find(c.error), std::string::npos) << script.GetError();
        EXPECT_TRUE(script.GetEvents().empty());
    }
    EventScript script;
    ASSERT_TRUE(script.Load(folder.WriteFile("good.txt", "3 quit\n"))) << script.GetError();
    EXPECT_EQ(script.GetEvents().size(), 1u);
}

} // namespace
