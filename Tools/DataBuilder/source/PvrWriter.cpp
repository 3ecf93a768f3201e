/*
 * Wraps PVRTC-compressed pixels in a PVR file: encode, put the header, append the data.
 * PutPvrHeader also serves the uncompressed writer, so the flags, data size and bit depth come
 * from the caller.
 */
#include "DataBuilder/PvrWriter.h"

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/PvrtcEncoder.h"

namespace DataBuilder {

void PutPvrHeader(ByteWriter& writer, int width, int height, uint32_t flags, uint32_t dataSize,
                  uint32_t bitsPerPixel)
{
    // Thirteen four-byte fields, 52 bytes in all; the height goes before the width.
    writer.PutU32LE(static_cast<uint32_t>(K_PVR_HEADER_SIZE));
    writer.PutU32LE(static_cast<uint32_t>(height));
    writer.PutU32LE(static_cast<uint32_t>(width));
    writer.PutU32LE(0); // mipmaps beyond level 0
    writer.PutU32LE(flags);
    writer.PutU32LE(dataSize);
    writer.PutU32LE(bitsPerPixel);
    // Red in the lowest byte means an uncompressed pixel's bytes lie in the order r, g, b, a.
    writer.PutU32LE(0x000000FFu); // red mask
    writer.PutU32LE(0x0000FF00u); // green mask
    writer.PutU32LE(0x00FF0000u); // blue mask
    writer.PutU32LE(0xFF000000u); // alpha mask
    writer.PutBytes("PVR!", 4);
    writer.PutU32LE(1); // surfaces
}

std::vector<uint8_t> BuildPvr(const uint8_t* rgba, int width, int height)
{
    std::vector<uint8_t> data;
    if (!EncodePvrtc4bpp(rgba, width, height, &data))
        return {};
    ByteWriter writer;
    PutPvrHeader(writer, width, height, 0x8019u, static_cast<uint32_t>(data.size()), 4);
    writer.PutBytes(data.data(), data.size());
    return writer.Bytes();
}

bool WritePvr(const std::filesystem::path& path, const uint8_t* rgba, int width, int height,
              std::string* error)
{
    std::vector<uint8_t> bytes = BuildPvr(rgba, width, height);
    // BuildPvr returns at least a header when it succeeds, so empty bytes can only mean that the
    // encoder refused the image.
    if (bytes.empty()) {
        if (error)
            *error = "PVRTC 4bpp needs power-of-two sizes of at least 8, not " + std::to_string(width) + "x" +
                     std::to_string(height);
        return false;
    }
    return WriteFileBytes(path, bytes, error);
}

} // namespace DataBuilder
