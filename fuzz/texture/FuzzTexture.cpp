// Texture files (.PVR, .PVRU and their .TXT side files) as the 3D back end reads them.
// Input: byte 0 chooses the format (bit 0: .PVRU, else .PVR) and the shader set (bit 1: simple,
// with "16BIT" in the name); bytes 1-2 and 3-4 are the side file's width and height
// (little-endian u16); the rest is the image file. GL calls go to the null table, so no context
// is needed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/GLFunctions.h"
#include "Vdl/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Never destroyed, so the exit handler can still use it.
    static const std::string& sFolder = *[] {
        auto* folder = new std::string("/tmp/zarvo-fuzz-texture-" + std::to_string(getpid()));
        mkdir(folder->c_str(), 0700);
        std::atexit([] {
            for (const char* name : {"/IMAGE.PVR", "/IMAGE.PVRU", "/IMAGE.TXT", "/IMAGE_16BIT.PVR",
                                     "/IMAGE_16BIT.PVRU", "/IMAGE_16BIT.TXT"})
                std::remove((sFolder + name).c_str());
            rmdir(sFolder.c_str());
        });
        Platform::InstallGL(&Platform::NullGL());
        return folder;
    }();
    if (size < 5)
        return 0;
    const bool pvru = data[0] & 1;
    const bool simple = data[0] & 2;
    const std::string base = sFolder + (simple ? "/IMAGE_16BIT" : "/IMAGE");
    const std::string path = base + (pvru ? ".PVRU" : ".PVR");

    if (FILE* side = std::fopen((base + ".TXT").c_str(), "w")) {
        std::fprintf(side, "%u\n%u\n", data[1] | data[2] << 8, data[3] | data[4] << 8);
        std::fclose(side);
    }
    if (FILE* image = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 5, 1, size - 5, image);
        std::fclose(image);
    }
    Quenlaris::Vdl::Registry::SetShaderPreference(simple ? 0 : 1);
    const unsigned id = Quenlaris::Vdl::Registry::RegisterTexture(path.c_str(), true, false);
    if (id != Quenlaris::Vdl::Registry::K_NO_TEXTURE)
        Quenlaris::Vdl::Registry::UnregisterTexture(id);
    return 0;
}
