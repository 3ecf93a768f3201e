#pragma once
// Decoding a texture file's bytes into an image, apart from any GL upload (Texture uploads it).
//
//   .PVR   52-byte header (u32 LE words; word 1 height, word 2 width), then PVRTC 4bpp level 0,
//          decoded in software to RGBA8 of the header's size;
//   .PVRU  the same header, then RGBA8 pixels, rows in GL order; the pixels uploaded are the side
//          file's width x height. With convertTo4444 they are converted in place to RGBA 4:4:4:4.
// An image whose size needs more data than the file holds is refused.

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quenlaris {
namespace Vdl {

class TextureImage {
public:
    // The size the texture takes: the header's.
    unsigned muWidth = 0;
    unsigned muHeight = 0;
    // The size of the pixels to upload (for .PVRU the side file's, possibly 0 x 0).
    unsigned muUploadWidth = 0;
    unsigned muUploadHeight = 0;
    GLenum meFormat = GL_RGBA;
    GLenum meType = GL_UNSIGNED_BYTE;

    const std::uint8_t* GetPixels() const { return mBytes.data() + mPixelOffset; }
    // The bytes from GetPixels on (at least what the upload size needs).
    std::size_t GetPixelBytes() const { return mBytes.size() - mPixelOffset; }

private:
    friend bool DecodeTextureFile(std::vector<std::uint8_t> file, bool pvru, unsigned sideWidth,
                                  unsigned sideHeight, bool convertTo4444, TextureImage* image,
                                  std::string* error);

    // The decoded pixels, or (for .PVRU) the file itself with the pixels after its header.
    std::vector<std::uint8_t> mBytes;
    std::size_t mPixelOffset = 0;
};

constexpr std::size_t K_TEXTURE_HEADER_SIZE = 52;

// Decodes a .PVR (pvru false) or .PVRU file's bytes; sideWidth and sideHeight are the side file's
// (0 where it gives none). False with the reason in error ("is shorter than its header", ...),
// leaving image as it was.
bool DecodeTextureFile(std::vector<std::uint8_t> file, bool pvru, unsigned sideWidth, unsigned sideHeight,
                       bool convertTo4444, TextureImage* image, std::string* error);

} // namespace Vdl
} // namespace Quenlaris
