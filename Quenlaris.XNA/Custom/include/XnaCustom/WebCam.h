#pragma once
// The camera's settings and frame textures, all through the camera hooks (which have no camera
// behind them on this platform).

#include <cstdint>

#include "VySTL/string.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class Texture2D;
}
} // namespace Framework

namespace Custom {

class WebCam {
public:
    // A change stores the flag and sends it with the stored brightness and saturation.
    static void setDenoise(bool denoise);
    static void SetAlphaMaskFromFile(const vystl::string& name);
    // A new texture over the camera's frame texture, sized by the texture size hooks; the caller
    // owns it.
    static Framework::Graphics::Texture2D* CreateFrameGrabTexture();
    // The same, then hands data (size bytes) to the frame texture.
    static Framework::Graphics::Texture2D* CreateFrameGrabTexture(uint8_t* data, unsigned size);

    static bool mbDenoise;
    static float mfBrightness;
    static float mfSaturation;
};

} // namespace Custom
} // namespace Xna
} // namespace Microsoft
