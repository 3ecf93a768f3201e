/*
 * Defines the hook pointers, all null at the start, and the one shared copy of the pad and
 * keyboard states.
 */
#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

#define ZARVO_DEFINE_HOOK(result, name, parameters) result(*HardwareInterface::name) parameters = nullptr;
ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_DEFINE_HOOK)
#undef ZARVO_DEFINE_HOOK

namespace {
#define ZARVO_COUNT_HOOK(result, name, parameters) +1
// Expands to 0 +1 +1 and so on, so adding a hook to the list without raising KI_NUM_HOOKS stops
// the build.
constexpr int K_DECLARED_HOOKS = 0 ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_COUNT_HOOK);
#undef ZARVO_COUNT_HOOK
static_assert(K_DECLARED_HOOKS == HardwareInterface::KI_NUM_HOOKS, "the table holds 120 hooks");
} // namespace

Input::GamePadState HardwareInterface::mGamePadStates[KI_NUM_GAME_PADS];
Input::KeyboardState HardwareInterface::mKeyboardState;

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
