#pragma once
// Creation options of the graphics device and of blank textures. The platform decides all of
// them itself: the values are accepted and not used.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace DeviceType {
enum EDeviceType : int { Hardware = 1, Reference = 2, NullReference = 4 };
}

namespace TextureUsage {
enum ETextureUsage : int { None = 0 };
}

namespace SurfaceFormat {
enum ESurfaceFormat : int { Color = 1 };
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
