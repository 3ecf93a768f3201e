// The wheel's pointer: the rotation a peg pushes it to, and when a peg catches and releases it.
#include <gtest/gtest.h>

#include "ZarvoLibHUD/WheelOfFortunePointerData.h"

namespace {

using ZarvoLib::WheelOfFortunePointerData;
using State = WheelOfFortunePointerData::ECatchState;
constexpr State K_FORWARD = WheelOfFortunePointerData::E_CATCH_FORWARD;
constexpr State K_BACKWARD = WheelOfFortunePointerData::E_CATCH_BACKWARD;
constexpr State K_NONE = WheelOfFortunePointerData::E_CATCH_NONE;

// The two curves mirror each other about 180: the backward rotation at an angle is 360 minus the
// forward rotation at the negated angle, so 188 at 0 pairs with 172, and 222 at 13 with 138 at
// -13.
TEST(WheelOfFortunePointerData, APegPushesThePointerAlongItsCurve)
{
    struct Case {
        State meState;
        // Degrees past the slice border; at 0 the border is right at the pointer.
        float mfPegAngle;
        float mfRotation;
    };
    // The first forward piece climbs 4 degrees per peg degree, so -3 gives 188 - 12 = 176. With no
    // peg holding, the answer is 0 at every angle, not the 180 where the curves begin.
    const Case cases[] = {
        {K_FORWARD, 0.0f, 188.0f},    {K_FORWARD, 5.0f, 207.0f},    {K_FORWARD, 7.5f, 212.5f},
        {K_FORWARD, 13.0f, 222.0f},   {K_FORWARD, 14.0f, 222.0f}, // held at the last point
        {K_FORWARD, -3.0f, 176.0f}, // the first piece extended
        {K_BACKWARD, 0.0f, 172.0f},   {K_BACKWARD, 2.0f, 180.0f},   {K_BACKWARD, 3.0f, 184.0f},
        {K_BACKWARD, -13.0f, 138.0f}, {K_BACKWARD, -14.0f, 138.0f}, {K_NONE, 0.0f, 0.0f},
        {K_NONE, 13.0f, 0.0f},        {K_NONE, -14.9f, 0.0f},
    };
    const WheelOfFortunePointerData pointer;
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(pointer.GetPointerAngle(c.mfPegAngle, c.meState), c.mfRotation)
            << "state " << c.meState << " at " << c.mfPegAngle;
}

// A catch needs the start crossed within the step, -2 forward or 2 backward; landing exactly on it
// is not enough. A release needs the peg strictly beyond an end.
TEST(WheelOfFortunePointerData, PegsCatchAndReleaseThePointerInTheTurningDirection)
{
    struct Case {
        const char* mpWhat;
        bool mbForward;
        State meBefore;
        float mfPrevious;
        float mfPegAngle;
        State meAfter;
    };
    // Peg angles wrap every 30 degrees: a forward step of 15 from 14 reaches 29, which reads as -1
    // for the next peg.
    const Case cases[] = {
        {"free, forward into the curve", true, K_NONE, -3.0f, -1.0f, K_FORWARD},
        {"held, forward past its end", true, K_FORWARD, 12.0f, 14.0f, K_NONE},
        {"free, forward past the next border in one step", true, K_NONE, 14.0f, -1.0f, K_FORWARD},
        {"held, exactly at the curve's end", true, K_FORWARD, 12.0f, 13.0f, K_FORWARD},
        {"free, exactly at the curve's start", true, K_NONE, -3.0f, -2.0f, K_NONE},
        {"free, already inside the curve", true, K_NONE, 1.0f, 2.0f, K_NONE},
        {"held forward, turning back out of it", false, K_FORWARD, -1.0f, -3.0f, K_NONE},
        {"held backward, turning forward past its start", true, K_BACKWARD, 1.0f, 3.0f, K_NONE},
        {"free, backward into the curve", false, K_NONE, 3.0f, 1.0f, K_BACKWARD},
        {"held, backward past its end", false, K_BACKWARD, -12.0f, -14.0f, K_NONE},
        {"free, backward past the next border in one step", false, K_NONE, -14.0f, 1.0f, K_BACKWARD},
        {"held, exactly at the backward curve's end", false, K_BACKWARD, -12.0f, -13.0f, K_BACKWARD},
        {"free, backward but going the forward curve's way", false, K_NONE, -3.0f, -1.0f, K_NONE},
    };
    for (const Case& c : cases) {
        WheelOfFortunePointerData pointer;
        // Direction is given separately because a wrapped step such as 14 to -1 looks like a
        // backward turn.
        pointer.mbForward = c.mbForward;
        State state = c.meBefore;
        // The result only reports a change; whether it was a catch or a release shows in the state
        // written back.
        EXPECT_EQ(pointer.IsCatching(c.mfPegAngle, c.mfPrevious, &state), c.meAfter != c.meBefore)
            << c.mpWhat;
        EXPECT_EQ(state, c.meAfter) << c.mpWhat;
    }
}

} // namespace
