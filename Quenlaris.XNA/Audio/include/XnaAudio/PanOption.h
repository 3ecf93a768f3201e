#pragma once
// How the platform pans a sound instance. The values (0 is the default) are passed through the
// hooks to the platform's sound slots, which store and return them unchanged; any int is valid.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {

namespace PanOption {
enum EPanOption : int {};
}

} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
