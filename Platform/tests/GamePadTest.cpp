#include <gtest/gtest.h>

#include <cmath>

#include "Platform/GamePad.h"

namespace {

using Platform::GamePad::EAxis;
using Platform::GamePad::EButton;
using Platform::GamePad::ESource;
namespace GamePad = Platform::GamePad;

class GamePadTest : public testing::Test {
protected:
    void SetUp() override { GamePad::Reset(); }
    void TearDown() override { GamePad::Reset(); }
};

TEST_F(GamePadTest, APressReleasedBeforeTheReadIsSeenOnce)
{
    // Enter pressed and let go between two updates: the game still sees A once.
    GamePad::SetButton(ESource::Keyboard, EButton::A, true);
    GamePad::SetButton(ESource::Keyboard, EButton::A, false);
    EXPECT_TRUE(GamePad::Read().IsDown(EButton::A));
    EXPECT_FALSE(GamePad::Read().IsDown(EButton::A));

    // A held button stays down read after read, and only it.
    GamePad::SetButton(ESource::Controller, EButton::Y, true);
    for (int read = 0; read < 3; ++read) {
        const GamePad::State state = GamePad::Read();
        EXPECT_TRUE(state.IsDown(EButton::Y)) << read;
        EXPECT_FALSE(state.IsDown(EButton::A)) << read;
        EXPECT_FALSE(state.IsDown(EButton::Start)) << read;
    }
}

// Escape pressed over the mobile SDK's screens is theirs: the game sees neither the press nor the
// hold after it (it would take the hold's first read as a press of its own), and the next press
// is the game's again.
TEST_F(GamePadTest, ATakenPressIsHiddenFromTheGameUntilTheButtonIsLetGo)
{
    EXPECT_FALSE(GamePad::TakePress(EButton::B)) << "nothing pressed";
    GamePad::SetButton(ESource::Keyboard, EButton::B, true);
    EXPECT_TRUE(GamePad::HasPress(EButton::B));
    EXPECT_TRUE(GamePad::TakePress(EButton::B));
    EXPECT_FALSE(GamePad::HasPress(EButton::B));
    EXPECT_FALSE(GamePad::TakePress(EButton::B)) << "a press is taken once";
    for (int read = 0; read < 3; ++read)
        EXPECT_FALSE(GamePad::Read().IsDown(EButton::B)) << "held, read " << read;
    GamePad::SetButton(ESource::Keyboard, EButton::B, false);
    EXPECT_FALSE(GamePad::Read().IsDown(EButton::B));
    GamePad::SetButton(ESource::Controller, EButton::B, true);
    EXPECT_TRUE(GamePad::Read().IsDown(EButton::B)) << "the next press is the game's";

    // Pressed, taken, let go and pressed again before the game reads: the second press shows.
    GamePad::Reset();
    GamePad::SetButton(ESource::Keyboard, EButton::B, true);
    EXPECT_TRUE(GamePad::TakePress(EButton::B));
    GamePad::SetButton(ESource::Keyboard, EButton::B, false);
    GamePad::SetButton(ESource::Keyboard, EButton::B, true);
    EXPECT_TRUE(GamePad::Read().IsDown(EButton::B));

    // A hold the game has already read is no new press: it is not taken from the game.
    GamePad::Reset();
    GamePad::SetButton(ESource::Keyboard, EButton::B, true);
    EXPECT_TRUE(GamePad::Read().IsDown(EButton::B));
    EXPECT_FALSE(GamePad::TakePress(EButton::B));
    EXPECT_TRUE(GamePad::Read().IsDown(EButton::B));
    EXPECT_FALSE(GamePad::Read().IsDown(EButton::A)) << "only the button taken";
}

TEST_F(GamePadTest, AButtonIsDownWhileEitherSourceHoldsIt)
{
    GamePad::SetButton(ESource::Keyboard, EButton::Start, true);
    GamePad::SetButton(ESource::Controller, EButton::Start, true);
    GamePad::SetButton(ESource::Keyboard, EButton::Start, false);
    GamePad::Read();
    EXPECT_TRUE(GamePad::Read().IsDown(EButton::Start)) << "the controller still holds it";

    // The window losing the keyboard lets go of the keys only.
    GamePad::SetButton(ESource::Keyboard, EButton::B, true);
    GamePad::Read();
    GamePad::ReleaseAll(ESource::Keyboard);
    const GamePad::State state = GamePad::Read();
    EXPECT_FALSE(state.IsDown(EButton::B));
    EXPECT_TRUE(state.IsDown(EButton::Start));
}

TEST_F(GamePadTest, AxesAreHeldToTheirRangeAndGoWithTheController)
{
    const struct {
        EAxis axis;
        float value;
        float expected;
    } cases[] = {
        {EAxis::LeftX, 0.25f, 0.25f},        {EAxis::LeftY, -1.5f, -1.0f}, {EAxis::RightY, 2.0f, 1.0f},
        {EAxis::LeftTrigger, -0.5f, 0.0f}, // a trigger has no negative side
        {EAxis::RightTrigger, 0.75f, 0.75f}, {EAxis::RightX, NAN, 0.0f},
    };
    for (const auto& c : cases) {
        GamePad::SetAxis(c.axis, c.value);
        EXPECT_EQ(GamePad::Read().Axis(c.axis), c.expected) << static_cast<int>(c.axis);
    }
    GamePad::ReleaseAll(ESource::Keyboard);
    EXPECT_EQ(GamePad::Read().Axis(EAxis::RightTrigger), 0.75f) << "keys move no axis";
    GamePad::ReleaseAll(ESource::Controller);
    for (const auto& c : cases)
        EXPECT_EQ(GamePad::Read().Axis(c.axis), 0.0f) << static_cast<int>(c.axis);
}

} // namespace
