#pragma once
// The playback state of a sound instance, as the platform's sound slots report it.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {

namespace SoundState {
enum ESoundState : int { Playing = 0, Paused = 1, Stopped = 2 };
}

} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
