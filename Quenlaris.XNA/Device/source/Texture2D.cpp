/*
 * Ties a platform texture's lifetime to a game object. The constructors load, wrap or create a
 * texture through its handle, and the destructor gives one reference back to the registry. SetData
 * looks the texture up by that handle on each call and uploads a converted copy of the pixels.
 */
#include "XnaDevice/Texture2D.h"

#include "VySTL/vector.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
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

// Adds no reference, yet the destructor releases one, so the caller hands over a reference it
// holds.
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
    // -1 must be caught before the cast, which would turn it into the largest unsigned id.
    if (miHandle != -1)
        Quenlaris::Vdl::Registry::UnregisterTexture(static_cast<unsigned>(miHandle));
}

void Texture2D::SetData(const Color* pixels, int count)
{
    if (pixels == nullptr || miWidth <= 0 || miHeight <= 0 || count != miWidth * miHeight || miHandle == -1)
        return;
    Quenlaris::Vdl::Texture* texture = Quenlaris::Vdl::Registry::GetTexture(static_cast<unsigned>(miHandle));
    // The registry may have no texture under this id; the call then ends without effect.
    if (texture == nullptr)
        return;
    // The back end takes bytes in R, G, B, A order.
    vystl::vector<unsigned char> bytes(static_cast<size_t>(count) * 4);
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        bytes[i * 4 + 0] = pixels[i].R;
        bytes[i * 4 + 1] = pixels[i].G;
        bytes[i * 4 + 2] = pixels[i].B;
        bytes[i * 4 + 3] = pixels[i].A;
    }
    texture->SetPixelData(bytes.data(), static_cast<unsigned>(miWidth), static_cast<unsigned>(miHeight));
}

Texture2D* Texture2D::FromFile(GraphicsDevice* /*device*/, const vystl::wstring& name)
{
    return new Texture2D(name);
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
