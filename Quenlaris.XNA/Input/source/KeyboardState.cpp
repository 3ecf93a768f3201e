#include "XnaInput/KeyboardState.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

KeyboardState::KeyboardState(const vystl::vector<Keys::EKeys>& keys)
{
    for (Keys::EKeys key : keys)
        mau8Keys[static_cast<unsigned>(key) & 0xFF] = 1;
}

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
