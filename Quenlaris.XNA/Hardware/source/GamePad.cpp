#include "XnaHardware/GamePad.h"

#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

GamePadState GamePad::GetState(int player)
{
    if (player < 0 || player >= HardwareInterface::KI_NUM_GAME_PADS)
        return GamePadState();
    return HardwareInterface::mGamePadStates[player];
}

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
