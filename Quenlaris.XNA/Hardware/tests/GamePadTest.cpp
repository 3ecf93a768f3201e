/*
 * Checks that a pad read is a copy of the shared state, that other players get an unconnected pad,
 * and that the hook table starts out null. The hook test holds only if no earlier test in the same
 * process leaves a hook bound.
 */
#include <gtest/gtest.h>

#include "XnaHardware/GamePad.h"
#include "XnaHardware/HardwareInterface.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Input::GamePad;
using Microsoft::Xna::Framework::Input::GamePadState;

TEST(GamePad, GetStateCopiesPlayerOnesPadAndNoOtherPlayerHasOne)
{
    HardwareInterface::mGamePadStates[0].setIsConnected(true);
    HardwareInterface::mGamePadStates[0].setIsBound(true);
    GamePadState copy = GamePad::GetState(0);
    EXPECT_TRUE(copy.getIsConnected());
    EXPECT_TRUE(copy.getIsBound());
    // A copy: changing it leaves the host's state alone.
    copy.setIsConnected(false);
    EXPECT_TRUE(HardwareInterface::mGamePadStates[0].getIsConnected());

    // Only slot 0 was marked above, so an index wrongly mapped to it would read as connected.
    for (int player : {-1, 1, 3}) {
        const GamePadState other = GamePad::GetState(player);
        EXPECT_FALSE(other.getIsConnected()) << player;
        EXPECT_FALSE(other.getIsBound()) << player;
    }
    // The array is static, so the marks would otherwise reach later tests.
    HardwareInterface::mGamePadStates[0] = GamePadState();
}

TEST(HardwareInterface, EveryHookIsNullUntilTheHostBindsIt)
{
    int hooks = 0;
// The text form of the name makes a failure say which hook was bound.
#define ZARVO_CHECK_HOOK(result, name, parameters)                                                           \
    EXPECT_EQ(HardwareInterface::name, nullptr) << #name;                                                    \
    ++hooks;
    ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_CHECK_HOOK)
#undef ZARVO_CHECK_HOOK
    EXPECT_EQ(hooks, HardwareInterface::KI_NUM_HOOKS);
}

} // namespace
