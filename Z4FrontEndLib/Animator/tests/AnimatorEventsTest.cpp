/*
 * Checks when Animator reports named keys as reached or just reached while its clock is stepped,
 * paused, reset or set directly. EventScript builds one playing timeline and polls its names after
 * each update, so a key that is reported twice or missed shows up in the counts. The table test
 * runs many clock histories through that driver; the other tests call Animator directly to check
 * exact name matching, steps that must not move the clock, and the absence of heap calls in steady
 * frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "VySTL/allocator.h"
#include "Z4Animator/Animator.h"

using ZarvoLib::Animator;

namespace {

const char* const K_NAMES[] = {"zero", "a", "b", "c", "d"};

// A timeline with named keys at 0 ("zero"), 0.5 ("a"), 1.0 ("b" then "c") and 2.0 ("d"), and a
// frame driver that polls every name once per frame, as the game's objects do, counting reports.
struct EventScript {
    Animator animator;
    int h = -1;
    std::map<std::string, int> reports;

    EventScript()
    {
        animator.CreateTimeline(h);
        animator.AddKey(h, 0.0f, 0.0f, "zero");
        animator.AddKey(h, 0.5f, 1.0f, "a");
        animator.AddKey(h, 1.0f, 2.0f, "b");
        animator.AddKey(h, 1.0f, 3.0f, "c");
        animator.AddKey(h, 2.0f, 4.0f, "d");
        animator.Play(h);
    }
    void Poll()
    {
        // A name's first use creates its count at 0, so names that are never reported still show
        // up as 0.
        for (const char* name : K_NAMES)
            reports[name] += animator.HasJustReachedKey(h, name) ? 1 : 0;
    }
    void Frame(float dt)
    {
        // The update must come first: a poll asks about the latest clock move, so polling before
        // it would answer for the frame before.
        animator.Update(dt);
        Poll();
    }
    void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
    std::vector<int> Counts()
    {
        // Same order as the counts column of the cases table, which is compared element by
        // element.
        return {reports["zero"], reports["a"], reports["b"], reports["c"], reports["d"]};
    }
};

} // namespace

TEST(AnimatorEvents, NamedKeyIsJustReachedOnTheUpdateThatCrossesIt)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.AddKey(h, 0.0f, 0.0f);
    animator.AddKey(h, 1.0f, 1.0f, "hit");
    animator.AddKey(h, 2.0f, 0.0f);
    animator.SetCurrentTime(h, 0.9f);
    animator.Play(h);
    // The clock goes from 0.9 to 1.1 and so passes the key at 1.0; the next update, from 1.1 to
    // 1.3, passes nothing.
    animator.Update(0.2f);
    EXPECT_TRUE(animator.HasJustReachedKey(h, "hit"));
    EXPECT_TRUE(animator.HasJustReachedKey(h, "hit")) << "asking again in the same frame";
    // Names must match whole: neither a prefix nor a trailing space counts.
    EXPECT_FALSE(animator.HasJustReachedKey(h, "hi"));
    EXPECT_FALSE(animator.HasJustReachedKey(h, "hit "));
    animator.Update(0.2f);
    EXPECT_FALSE(animator.HasJustReachedKey(h, "hit"));
    EXPECT_TRUE(animator.HasReachedKey(h, "hit"));
    // Reached, unlike just reached, stays true however far the clock runs on; only moving it back
    // before the key undoes it.
    animator.Update(5.0f);
    EXPECT_TRUE(animator.HasReachedKey(h, "hit"));
    animator.Reset(h);
    EXPECT_FALSE(animator.HasReachedKey(h, "hit"));
    EXPECT_FALSE(animator.HasJustReachedKey(h, "hit"));
}

TEST(AnimatorEvents, EachKeyIsReportedOncePerPass)
{
    // "zero" is expected 0 times throughout, because the clock starts on that key and no step ever
    // crosses it.
    const struct {
        const char* what;
        void (*run)(EventScript&);
        std::vector<int> counts; // zero, a, b, c, d
    } cases[] = {
        {"small steps", [](EventScript& s) { s.Frames(30, 0.1f); }, {0, 1, 1, 1, 1}},
        {"one step past every key", [](EventScript& s) { s.Frames(3, 5.0f); }, {0, 1, 1, 1, 1}},
        {"a step onto a key's time",
         [](EventScript& s) {
             // This step ends exactly on "a" at 0.5, and the second quarter step after it ends
             // exactly on 1.0. A key on the border between two steps must be reported by one of
             // them, not by both or neither.
             s.Frame(0.5f);
             s.Frames(4, 0.25f);
         },
         {0, 1, 1, 1, 0}},
        {"paused right after a key",
         [](EventScript& s) {
             s.Frame(0.6f);
             s.animator.Pause(s.h);
             // Updates while paused still bring the previous time up to the clock, so "a" is not
             // reported again on each paused frame.
             s.Frames(10, 0.1f);
             s.animator.Play(s.h);
             s.Frames(10, 0.1f);
         },
         {0, 1, 1, 1, 0}},
        {"zero and negative steps right after a key",
         [](EventScript& s) {
             s.Frame(1.2f);
             // A step that is not positive leaves the clock at 1.2 but ends the report of "a", "b"
             // and "c"; the final ten steps reach 2.2 and add "d".
             s.Frames(5, 0.0f);
             s.Frames(5, -0.1f);
             s.Frames(10, 0.1f);
         },
         {0, 1, 1, 1, 1}},
        {"reset and played again",
         [](EventScript& s) {
             s.Frames(25, 0.1f);
             s.animator.Reset(s.h);
             // Polled straight after the reset, with the clock back at 0, to show that the jump
             // from about 2.5 reports nothing.
             s.Poll();
             s.animator.Play(s.h);
             s.Frames(25, 0.1f);
         },
         {0, 2, 2, 2, 2}},
        {"reset while paused after a key",
         [](EventScript& s) {
             s.Frame(0.6f);
             s.animator.Pause(s.h);
             s.animator.Reset(s.h);
             s.Frames(5, 0.1f);
         },
         {0, 1, 0, 0, 0}},
        // A loop section from 0.6 to 1.9: the clock carries its overshoot back to 0.6 instead of
        // updating, so the keys inside the loop come round again on the next lap.
        {"wrapped back into a loop",
         [](EventScript& s) {
             s.Frames(18, 0.1f); // 1.8
             s.animator.SetCurrentTimeForAll(0.7f);
             // The move from 1.8 back to 0.7 must report nothing, though "a" lies before 0.7; "b"
             // and "c" come round again on the way to 1.2.
             s.Poll();
             s.Frames(5, 0.1f); // 1.2
         },
         {0, 1, 2, 2, 0}},
        {"jumped forward past a reported key",
         [](EventScript& s) {
             s.Frame(1.1f);
             s.animator.SetCurrentTime(s.h, 1.5f);
             s.Poll();
             // Setting the clock forward counts as crossing: 1.5 to 2.5 passes "d" at 2.0, while
             // 1.1 to 1.5 passes no key.
             s.animator.SetCurrentTime(s.h, 2.5f);
             s.Poll();
             s.Frames(3, 0.1f);
         },
         {0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // A fresh script for each case keeps clock and counts from leaking into the next.
        EventScript script;
        c.run(script);
        EXPECT_EQ(script.Counts(), c.counts) << c.what;
    }
}

TEST(AnimatorEvents, ZeroOrNegativeStepKeepsClockAndValue)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.AddKey(h, 0.0f, 0.0f);
    animator.AddKey(h, 1.0f, 10.0f);
    animator.Play(h);
    animator.Update(0.5f);
    for (float dt : {0.0f, -1.0f, -0.0f}) {
        animator.Update(dt);
        EXPECT_EQ(animator.GetTime(h), 0.5f);
        EXPECT_NEAR(animator.GetFloat(h), 5.0f, 1e-5f);
    }
}

TEST(AnimatorEvents, ReachedQueriesStopAtTheClock)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.AddKey(h, 1.0f, 0.0f, "first");
    animator.AddKey(h, 3.0f, 0.0f, "later");
    animator.SetCurrentTime(h, 2.0f);
    EXPECT_TRUE(animator.HasReachedKey(h, "first"));
    EXPECT_FALSE(animator.HasReachedKey(h, "later"));
    EXPECT_TRUE(animator.KeyframeExists(h, "later"));
    EXPECT_FALSE(animator.HasReachedKey(h, ""));
    animator.SetCurrentTime(h, 3.0f);
    EXPECT_TRUE(animator.HasReachedKey(h, "later"));
}

TEST(AnimatorEvents, SteadyFramesAllocateNothing)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.SetType(h, ZarvoLib::Timeline::E_SPLINE);
    // Keys run from 0 to 1.9; the one named key, at 1.0, has a name too long for in-place storage,
    // so a query that built a string from it would show in the allocation count.
    for (int k = 0; k < 20; ++k)
        animator.AddKey(h, float(k) * 0.1f, float(k % 3),
                        k == 10 ? "a key name longer than the short-string buffer" : "");
    animator.Play(h);
    // Taken after the setup, since adding keys may allocate; only the frames that follow are
    // measured.
    const std::size_t before = vystl::AllocationCount();
    int reports = 0;
    // A hundred steps of 1/30 cover about 3.3 units of time, so the loop also exercises the
    // stretch after the last key.
    for (int frame = 0; frame < 100; ++frame) {
        animator.Update(1.0f / 30.0f);
        reports += animator.HasJustReachedKey(h, "a key name longer than the short-string buffer") ? 1 : 0;
        animator.GetColor(h);
        animator.GetVector3(h);
    }
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(reports, 1);
}
