#pragma once

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace ContainmentType {

enum EContainmentType { Disjoint = 0, Contains = 1, Intersects = 2 };

} // namespace ContainmentType
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
