#include "CSNetwork/GamerPictureMarshaller.h"

#include <cstdint>
#include <memory>
#include <new>

#include "CSNetwork/GamerPictureManageriOS.h"
#include "CSPelmar/PelmarSdk.h"

namespace CSNetwork {

namespace {

// The image drawn into a premultiplied RGBA buffer of its own size; null when it cannot be held.
std::unique_ptr<uint8_t[]> CreateARGBBitmapContext(const PelmarSdk::Image& image)
{
    if (image.miWidth <= 0 || image.miHeight <= 0)
        return nullptr;
    const size_t bytes = static_cast<size_t>(image.miWidth) * static_cast<size_t>(image.miHeight) * 4;
    if (bytes > GamerPictureMarshaller::KU_MAX_BUFFER_BYTES || image.maPixels.size() < bytes)
        return nullptr;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bytes]);
    if (buffer == nullptr)
        return nullptr;
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned alpha = image.maPixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            buffer[i + c] = static_cast<uint8_t>((image.maPixels[i + c] * alpha + 127) / 255);
        buffer[i + 3] = static_cast<uint8_t>(alpha);
    }
    return buffer;
}

} // namespace

void GamerPictureMarshaller::imageLoaded(void* target, const PelmarSdk::Image* image)
{
    if (target != nullptr)
        static_cast<GamerPictureMarshaller*>(target)->ManipulateImagePixelData(image);
}

void GamerPictureMarshaller::ManipulateImagePixelData(const PelmarSdk::Image* image)
{
    if (mpGamerPictureManageriOS == nullptr)
        return;
    std::unique_ptr<uint8_t[]> buffer = image != nullptr ? CreateARGBBitmapContext(*image) : nullptr;
    if (buffer == nullptr) {
        mpGamerPictureManageriOS->DownloadFinished(nullptr, 0, 0);
        return;
    }
    mpGamerPictureManageriOS->DownloadFinished(buffer.get(), image->miWidth, image->miHeight);
}

} // namespace CSNetwork
