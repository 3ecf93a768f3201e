#pragma once
// Receives a picture from the mobile SDK's image cache and hands it to the gamer-picture manager
// as 32-bit pixels: red, green, blue, alpha, alpha premultiplied, rows top to bottom. The pixel
// buffer lives only during that call. An answer without an image, or an image whose pixels
// cannot be held (no size, or more than the buffer limit), reaches the manager as no pixels.

#include <cstddef>

// The SDK's picture (zelk/Zelk.h), which the bridge hands over as it is.
struct ZelkImage;
namespace PelmarSdk {
using Image = ZelkImage;
}

namespace CSNetwork {

class GamerPictureManageriOS;

class GamerPictureMarshaller {
public:
    // The largest picture converted: 4096 x 4096 pixels of 4 bytes.
    static constexpr size_t KU_MAX_BUFFER_BYTES = size_t{4096} * 4096 * 4;

    void setGamerPictureManageriOS(GamerPictureManageriOS* manager) { mpGamerPictureManageriOS = manager; }
    GamerPictureManageriOS* getGamerPictureManageriOS() const { return mpGamerPictureManageriOS; }

    // The image cache's answer (the target is the marshaller).
    static void imageLoaded(void* target, const PelmarSdk::Image* image);
    void ManipulateImagePixelData(const PelmarSdk::Image* image);

private:
    GamerPictureManageriOS* mpGamerPictureManageriOS = nullptr;
};

} // namespace CSNetwork
