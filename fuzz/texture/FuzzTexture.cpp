// Texture files (.PVR and .PVRU, with the side file's size) as the 3D back end decodes them, from
// memory. Input: byte 0 chooses the format (bit 0: .PVRU, else .PVR) and the 4:4:4:4 conversion
// (bit 1); bytes 1-2 and 3-4 are the side file's width and height (little-endian u16); the rest
// is the image file. A decoded image must hold every byte its upload reads.
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "Vdl/TextureFile.h"
#include "VyStdC/ByteOrder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const bool pvru = data[0] & 1;
    const bool convert = data[0] & 2;
    const unsigned sideWidth = Vy::StdC::ReadLittleEndian16(data + 1);
    const unsigned sideHeight = Vy::StdC::ReadLittleEndian16(data + 3);
    Quenlaris::Vdl::TextureImage image;
    std::string error;
    if (!Quenlaris::Vdl::DecodeTextureFile(std::vector<uint8_t>(data + 5, data + size), pvru, sideWidth,
                                           sideHeight, pvru && convert, &image, &error)) {
        FuzzSupport::Check(!error.empty(), "a refused file says why");
        return 0;
    }
    const size_t pixelSize = image.meType == GL_UNSIGNED_BYTE ? 4 : 2;
    FuzzSupport::Check(size_t(image.muUploadWidth) * image.muUploadHeight * pixelSize <=
                           image.GetPixelBytes(),
                       "the upload reads past the image");
    FuzzSupport::Check(pvru ||
                           (image.muUploadWidth == image.muWidth && image.muUploadHeight == image.muHeight),
                       "a PVRTC image is uploaded at its header's size");
    return 0;
}
