#pragma once
// The pad state of a player, as the host last wrote it into the hook table.

#include "XnaInput/GamePadState.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

class GamePad {
public:
    // A copy of the state of player's pad. The host keeps one pad, player one's (index 0); any
    // other player gets the state of a pad that is not connected.
    static GamePadState GetState(int player);
};

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
