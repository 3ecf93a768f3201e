// The touch script the player writes: every line is what the program's script reader reads back,
// and the events handed to the game are those read back.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Platform/EventScript.h"
#include "ScriptedPlayer/TouchScript.h"

namespace {

using ScriptedPlayer::TouchScript;
using EKind = TouchScript::EKind;

TEST(TouchScriptTest, TouchesAreWrittenToATenthOfAPointAndReadBackAsWritten)
{
    TouchScript script;
    script.Touch(12, EKind::TouchBegan, {240.04f, 159.96f});
    script.Touch(13, EKind::TouchMoved, {-0.04f, 319.951f});
    script.Touch(14, EKind::TouchEnded, {1.25f, 2.0f});
    script.Quit(20);
    const std::vector<std::string> expected = {"12 began 240.0 160.0", "13 moved 0.0 320.0",
                                               "14 ended 1.3 2.0", "20 quit"};
    EXPECT_EQ(script.getLines(), expected) << "a tenth of a point, and no negative zero";

    // Replaying the text gives the game the very events the player gave it.
    Platform::EventScript reader;
    ASSERT_TRUE(reader.Parse(script.Text({"a comment", ""}))) << reader.GetError();
    ASSERT_EQ(reader.GetEvents().size(), 4u);
    for (int frame : {12, 13, 14, 20}) {
        const auto given = script.EventsOfFrame(frame);
        const auto replayed = reader.TakeEventsForFrame(frame);
        ASSERT_EQ(given.size(), 1u) << frame;
        ASSERT_EQ(replayed.size(), 1u) << frame;
        EXPECT_EQ(given[0].meKind, replayed[0].meKind) << frame;
        EXPECT_EQ(given[0].mfX, replayed[0].mfX) << frame;
        EXPECT_EQ(given[0].mfY, replayed[0].mfY) << frame;
    }
    EXPECT_TRUE(script.EventsOfFrame(15).empty());
}

TEST(TouchScriptTest, TheTextStartsWithItsCommentsAndHoldsOneLinePerEvent)
{
    TouchScript script;
    script.Touch(3, EKind::TouchBegan, {1, 2});
    script.Touch(3, EKind::TouchEnded, {1, 2});
    EXPECT_EQ(script.Text({"Played on classic1.", ""}),
              "# Played on classic1.\n#\n3 began 1.0 2.0\n3 ended 1.0 2.0\n");
}

TEST(TouchScriptTest, ALineForAnEarlierFrameIsRefused)
{
    TouchScript script;
    script.Touch(10, EKind::TouchBegan, {1, 2});
    EXPECT_THROW(script.Touch(9, EKind::TouchEnded, {1, 2}), std::logic_error);
    EXPECT_EQ(script.getLines().size(), 1u) << "the refused line is not kept";
}

} // namespace
