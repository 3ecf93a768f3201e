#include "XnaDevice/Texture2D.h"

#include "Vdl/Registry.h"
#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

Texture2D::Texture2D(const vystl::wstring& name)
{
    miHandle = HardwareInterface::TextureLoadFunction(name);
    miWidth = HardwareInterface::TextureGetWidthFunction(miHandle);
    miHeight = HardwareInterface::TextureGetHeightFunction(miHandle);
}

Texture2D::Texture2D(GraphicsDevice* /*device*/, int width, int height, int handle)
    : miHeight(height), miWidth(width), miHandle(handle)
{
}

Texture2D::Texture2D(GraphicsDevice* /*device*/, int width, int height, int /*levels*/,
                     TextureUsage::ETextureUsage /*usage*/, SurfaceFormat::ESurfaceFormat /*format*/)
    : miHeight(height), miWidth(width), miHandle(-1)
{
    miHandle = HardwareInterface::TextureCreateFunction(width, height);
}

Texture2D::~Texture2D()
{
    if (miHandle != -1)
        Quenlaris::Vdl::Registry::UnregisterTexture(static_cast<unsigned>(miHandle));
}

Texture2D* Texture2D::FromFile(GraphicsDevice* /*device*/, const vystl::wstring& name)
{
    return new Texture2D(name);
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
