/*
 * Checks how Animator hands out integer handles and what it answers for each state of a timeline.
 * A handle is filled in by CreateTimeline and passed to the later calls, and clearing all
 * timelines makes the numbering start at 0 again. The tests also pin down the answers for handles
 * that name no timeline, the playing and finished states as the clock runs past the last key, and
 * the independence of a copied Animator.
 */
#include <gtest/gtest.h>

#include "Z4Animator/Animator.h"

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::Animator;
using ZarvoLib::Timeline;

TEST(AnimatorHandles, HandedOutInOrderAndRestartAfterClearingAll)
{
    Animator animator;
    int a = -1, b = -1, c = -1;
    animator.CreateTimeline(a);
    animator.CreateTimeline(b);
    animator.CreateTimeline(c);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_TRUE(animator.Exists(2));
    EXPECT_FALSE(animator.Exists(3));
    animator.ClearAllTimelines();
    EXPECT_FALSE(animator.Exists(0));
    // The variable still holds 2 from before; creating overwrites it with the first free number,
    // now 0.
    animator.CreateTimeline(c);
    EXPECT_EQ(c, 0);
}

TEST(AnimatorHandles, CreateOrClearKeepsAValidHandle)
{
    Animator animator;
    int h = -1;
    animator.CreateOrClearTimeline(h);
    EXPECT_EQ(h, 0);
    animator.SetType(h, Timeline::E_STEP);
    animator.AddKey(h, 0.0f, 1.0f);
    animator.AddKey(h, 2.0f, 3.0f, "end");
    animator.Play(h);
    animator.Update(1.0f);
    // Step type holds the first key's 1.0 at time 1; linear would give 2.0 here.
    EXPECT_EQ(animator.GetFloat(h), 1.0f);

    // The valid handle is kept and its timeline emptied, so no second timeline appears; keys,
    // clock and playing state go, the type stays.
    animator.CreateOrClearTimeline(h);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(animator.Exists(1));
    EXPECT_EQ(animator.GetTime(h), 0.0f);
    EXPECT_EQ(animator.GetDuration(h), 0.0f);
    EXPECT_FALSE(animator.KeyframeExists(h, "end"));
    animator.Update(1.0f);
    EXPECT_EQ(animator.GetTime(h), 0.0f) << "cleared timelines are stopped";
    animator.AddKey(h, 0.0f, 5.0f);
    animator.AddKey(h, 1.0f, 9.0f);
    animator.SetCurrentTime(h, 0.5f);
    // Halfway from 5 to 9 a linear timeline would read 7, so 5 proves that the step type is still
    // set.
    EXPECT_EQ(animator.GetFloat(h), 5.0f) << "the type survives clearing";

    // 7 names no timeline, so a new one is created and the variable receives the next handle, 1.
    int stale = 7;
    animator.CreateOrClearTimeline(stale);
    EXPECT_EQ(stale, 1);
}

TEST(AnimatorHandles, HandlesThatNameNoTimelineAreAnswered)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.AddKey(h, 0.0f, 1.0f, "k");
    animator.AddKey(h, 1.0f, 2.0f);
    // Covers the usual unset value, the first index past the only timeline, one far beyond it, and
    // the smallest int, written as a subtraction because its magnitude does not fit an int
    // literal.
    for (int bad : {-1, 1, 1000, -2147483647 - 1}) {
        animator.AddKey(bad, 0.5f, 100.0f);
        animator.AddKey(bad, 0.5f, Vector2(1.0f, 1.0f), "k");
        animator.AddKey(bad, 0.5f, Color(1, 2, 3));
        animator.Play(bad);
        animator.Pause(bad);
        animator.Stop(bad);
        animator.Reset(bad);
        animator.SetCurrentTime(bad, 3.0f);
        animator.SetType(bad, Timeline::E_STEP);
        animator.ClearKeyframesSafe(bad);

        EXPECT_FALSE(animator.Exists(bad));
        EXPECT_EQ(animator.GetFloat(bad), 0.0f);
        EXPECT_EQ(animator.GetVector2(bad).Y, 0.0f);
        EXPECT_EQ(animator.GetVector3(bad).Z, 0.0f);
        EXPECT_EQ(animator.GetColor(bad), Color::getBlack());
        EXPECT_EQ(animator.GetTime(bad), 0.0f);
        EXPECT_EQ(animator.GetDuration(bad), 0.0f);
        // Both answers are true for a handle without a timeline, so IsPlaying and IsFinished are
        // not opposites there.
        EXPECT_TRUE(animator.IsPlaying(bad));
        EXPECT_TRUE(animator.IsFinished(bad));
        EXPECT_FALSE(animator.HasReachedKey(bad, "k"));
        EXPECT_FALSE(animator.HasJustReachedKey(bad, "k"));
        EXPECT_FALSE(animator.KeyframeExists(bad, "k"));
    }
    // The real timeline is untouched.
    animator.SetCurrentTime(h, 0.5f);
    // Halfway from 1 to 2; a stray key of 100 at 0.5 would have changed it.
    EXPECT_NEAR(animator.GetFloat(h), 1.5f, 1e-6f);
    EXPECT_EQ(animator.GetDuration(h), 1.0f);
}

TEST(AnimatorHandles, PlayingAndFinished)
{
    Animator animator;
    EXPECT_TRUE(animator.AreAllFinished()) << "no timelines";

    int keyless = -1, h = -1;
    animator.CreateTimeline(keyless);
    EXPECT_TRUE(animator.IsFinished(keyless));
    // A timeline without keys counts as finished at once, so even after Play it is not reported as
    // playing.
    animator.Play(keyless);
    EXPECT_FALSE(animator.IsPlaying(keyless));

    animator.CreateTimeline(h);
    animator.AddKey(h, 0.0f, 0.0f);
    animator.AddKey(h, 1.0f, 8.0f);
    EXPECT_FALSE(animator.IsPlaying(h));
    EXPECT_FALSE(animator.AreAllFinished());
    animator.Update(0.5f);
    EXPECT_EQ(animator.GetTime(h), 0.0f) << "a stopped timeline does not move";

    animator.Play(h);
    EXPECT_TRUE(animator.IsPlaying(h));
    animator.Update(0.75f);
    animator.Pause(h);
    // Ignored because of the pause: the clock stays at 0.75 and Play resumes from there instead of
    // starting over.
    animator.Update(0.75f);
    EXPECT_EQ(animator.GetTime(h), 0.75f);
    EXPECT_FALSE(animator.IsPlaying(h));
    animator.Play(h);
    animator.Update(0.75f);
    EXPECT_EQ(animator.GetTime(h), 1.5f) << "the clock runs on past the last key";
    // IsPlaying turns false once the end is passed although updates still move the clock, as the
    // step to 2.5 below shows.
    EXPECT_FALSE(animator.IsPlaying(h));
    EXPECT_TRUE(animator.IsFinished(h));
    EXPECT_TRUE(animator.AreAllFinished());
    EXPECT_EQ(animator.GetFloat(h), 8.0f);
    animator.Update(1.0f);
    EXPECT_EQ(animator.GetTime(h), 2.5f) << "still playing";

    animator.Stop(h);
    EXPECT_EQ(animator.GetTime(h), 0.0f);
    EXPECT_EQ(animator.GetFloat(h), 0.0f);
    EXPECT_FALSE(animator.IsPlaying(h));

    animator.PlayAll();
    animator.Update(0.25f);
    EXPECT_EQ(animator.GetTime(h), 0.25f);
    animator.ResetAll();
    EXPECT_EQ(animator.GetTime(keyless), 0.0f);
    // ResetAll also stops the timelines, so this update leaves the clock at 0.
    animator.Update(0.25f);
    EXPECT_EQ(animator.GetTime(h), 0.0f);
    animator.SetCurrentTimeForAll(4.0f);
    EXPECT_EQ(animator.GetTime(keyless), 4.0f);
    EXPECT_EQ(animator.GetFloat(h), 8.0f);
}

TEST(AnimatorHandles, AnimatorsCopyAsValues)
{
    Animator original;
    int h = -1;
    original.CreateTimeline(h);
    original.AddKey(h, 0.0f, 1.0f);
    original.AddKey(h, 1.0f, 3.0f);
    Animator copy = original;
    copy.SetCurrentTime(h, 0.5f);
    // Clearing the original after the copy shows that the copy owns its keys: at 0.5 it still
    // reads 2, midway between 1 and 3.
    original.ClearAllTimelines();
    EXPECT_EQ(copy.GetFloat(h), 2.0f);
    EXPECT_FALSE(original.Exists(h));
}
