// Texture files (.PVR, .PVRU and their .TXT side files) as the 3D back end reads them.
// Input: byte 0 chooses the format (bit 0: .PVRU, else .PVR) and the shader set (bit 1: simple,
// with "16BIT" in the name); bytes 1-2 and 3-4 are the side file's width and height
// (little-endian u16); the rest is the image file. GL calls go to the null table, so no context
// is needed.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzTarget.h"
#include "Platform/GLFunctions.h"
#include "ProcessFolder.h"
#include "Vdl/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string sFolder = [] {
        Platform::InstallGL(&Platform::NullGL());
        return FuzzSupport::MakeProcessFolder("zarvo-fuzz-texture").string();
    }();
    if (sFolder.empty() || size < 5)
        return 0;
    const bool pvru = data[0] & 1;
    const bool simple = data[0] & 2;
    const std::string base = sFolder + (simple ? "/IMAGE_16BIT" : "/IMAGE");
    const std::string path = base + (pvru ? ".PVRU" : ".PVR");

    if (FILE* side = std::fopen((base + ".TXT").c_str(), "w")) {
        std::fprintf(side, "%u\n%u\n", data[1] | data[2] << 8, data[3] | data[4] << 8);
        std::fclose(side);
    }
    FuzzSupport::WriteInput(path, data + 5, size - 5);
    Quenlaris::Vdl::Registry::SetShaderPreference(simple ? 0 : 1);
    const unsigned id = Quenlaris::Vdl::Registry::RegisterTexture(path.c_str(), true, false);
    if (id != Quenlaris::Vdl::Registry::K_NO_TEXTURE)
        Quenlaris::Vdl::Registry::UnregisterTexture(id);
    return 0;
}
