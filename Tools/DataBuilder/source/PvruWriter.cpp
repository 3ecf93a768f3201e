/*
 * Writes an image uncompressed: the PVR header at 32 bits a pixel, then the rgba bytes unchanged.
 */
#include "DataBuilder/PvruWriter.h"

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/PvrWriter.h"

namespace DataBuilder {

std::vector<uint8_t> BuildPvru(const uint8_t* rgba, int width, int height)
{
    // A negative side counts as 0, so the product cannot wrap; 2 x 3 pixels give 24 bytes.
    const size_t size = static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4;
    ByteWriter writer;
    PutPvrHeader(writer, width, height, 0x8012u, static_cast<uint32_t>(size), 32);
    if (size)
        writer.PutBytes(rgba, size);
    return writer.Bytes();
}

bool WritePvru(const std::filesystem::path& path, const uint8_t* rgba, int width, int height,
               std::string* error)
{
    return WriteFileBytes(path, BuildPvru(rgba, width, height), error);
}

} // namespace DataBuilder
