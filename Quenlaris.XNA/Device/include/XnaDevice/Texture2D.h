#pragma once
// A platform texture seen by the game: its handle (a texture id of the 3D back end's registry,
// -1 for none) and its size in texels. It holds no pixels; it owns one reference to the platform
// texture and gives it back when destroyed.

#include "VySTL/string.h"
#include "XnaDevice/DeviceTypes.h"
#include "XnaGraphics/Color.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class GraphicsDevice;

class Texture2D {
public:
    // Loads the named texture through the texture-load hook and asks the size hooks for its
    // size. No error is reported: the handle the hook answers is kept as it comes.
    explicit Texture2D(const vystl::wstring& name);
    // Wraps an existing platform texture of the given size.
    Texture2D(GraphicsDevice* device, int width, int height, int handle);
    // A blank platform texture of the given size from the texture-create hook; levels, usage and
    // format are not used.
    Texture2D(GraphicsDevice* device, int width, int height, int levels, TextureUsage::ETextureUsage usage,
              SurfaceFormat::ESurfaceFormat format);
    // Releases the reference unless the handle is -1.
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // A new texture loaded by name; the caller owns it.
    static Texture2D* FromFile(GraphicsDevice* device, const vystl::wstring& name);

    // Replaces the texture's pixels with count colours, rows from the top, width by height of
    // them; nothing happens when count differs from that or there is no platform texture.
    void SetData(const Color* pixels, int count);

    int getWidth() const { return miWidth; }
    int getHeight() const { return miHeight; }
    int getHandle() const { return miHandle; }

private:
    int miHeight = 0;
    int miWidth = 0;
    int miHandle = -1;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
