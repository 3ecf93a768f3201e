#pragma once
// The four players a game can tell apart; index 0 is player one.

namespace Microsoft {
namespace Xna {
namespace Framework {

namespace PlayerIndex {
enum EPlayerIndex : int {
    One = 0,
    Two = 1,
    Three = 2,
    Four = 3,
};
} // namespace PlayerIndex

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
