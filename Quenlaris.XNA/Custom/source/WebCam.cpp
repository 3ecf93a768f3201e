/*
 * Keeps the camera settings in statics shared by the whole program and forwards requests to the
 * camera hooks, wrapping the frame texture's platform handle in a Texture2D.
 */
#include "XnaCustom/WebCam.h"

#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Custom {

using Framework::HardwareInterface;
using Framework::Graphics::Texture2D;

bool WebCam::mbDenoise = false;
float WebCam::mfBrightness = 0.5f;
float WebCam::mfSaturation = 0.5f;

void WebCam::setDenoise(bool denoise)
{
    // The flag starts false, so a first call with false sends nothing.
    if (denoise == mbDenoise)
        return;
    mbDenoise = denoise;
    HardwareInterface::SetWebCamProperties(mfBrightness, mfSaturation, denoise);
}

void WebCam::SetAlphaMaskFromFile(const vystl::string& name)
{
    HardwareInterface::SetWebCamAlphaMaskFromFile(name);
}

Texture2D* WebCam::CreateFrameGrabTexture()
{
    // The handle must exist first: both size hooks are asked about it.
    const int handle = HardwareInterface::CreateWebCamFrameTexture();
    return new Texture2D(nullptr, HardwareInterface::TextureGetWidthFunction(handle),
                         HardwareInterface::TextureGetHeightFunction(handle), handle);
}

Texture2D* WebCam::CreateFrameGrabTexture(uint8_t* data, unsigned size)
{
    Texture2D* texture = CreateFrameGrabTexture();
    // The data goes to the handle the new texture reports.
    HardwareInterface::UpdateWebCamFrameTexture(texture->getHandle(), data, size);
    return texture;
}

} // namespace Custom
} // namespace Xna
} // namespace Microsoft
