#pragma once
// Pictures as the SDK keeps them: downloaded bytes become a picture only when they decode as a
// JPEG or a PNG image (libjpeg, the platform's PNG reader: stored samples, no gamma applied), and a
// picture is kept and written as a JPEG file of quality 80. Bytes that are no such image, an image
// above K_MAX_PICTURE_SIDE pixels on a side or input above K_MAX_PICTURE_BYTES give no picture,
// with the reason; nothing here crashes on bad bytes. Any thread: the functions share no state.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uik/Image.h"

namespace zelk {

constexpr size_t K_MAX_PICTURE_BYTES = 16u * 1024u * 1024u;
constexpr int K_MAX_PICTURE_SIDE = 4096;
// The JPEG quality pictures are written with (the platform's 0.8).
constexpr int K_PICTURE_JPEG_QUALITY = 80;

// A decoded picture: 8-bit RGB rows, top first.
struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// The pixels of JPEG or PNG bytes (a PNG's alpha is laid over white, in its stored samples), or
// nothing with the reason.
std::optional<PixelPicture> decodePicture(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
// The pixels as a JPEG file's bytes of the quality; empty for an empty picture.
std::vector<uint8_t> encodeJpeg(const PixelPicture& picture, int quality = K_PICTURE_JPEG_QUALITY);

// A picture of the bytes, named by the address it came from: its size is the decoded size in
// pixels and its bytes are the JPEG the cache writes. Nothing when the bytes are no picture.
uik::ImageRef makePicture(const std::vector<uint8_t>& bytes, const std::string& name,
                          std::string* error = nullptr);

} // namespace zelk
