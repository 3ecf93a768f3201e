// Reads the input as a model file: first through the file reader alone, then as the only entry
// of the model archive (as "MODELS/CUBE.CXM", beside the default cube's texture), registered,
// drawn by every path and unregistered. GL calls go to the
// null table, so no driver is needed. The registry is prepared once on a bundle holding the
// default effects (whose techniques compile to nothing on the null table, but whose names the
// parts look up).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "DataBuilder/BigFileWriter.h"
#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultModels.h"
#include "Platform/GLFunctions.h"
#include "Platform/Paths.h"
#include "Vdl/CXMFile.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Model.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"

namespace {

namespace Vdl = Quenlaris::Vdl;

std::filesystem::path& Home()
{
    static std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("cxm-fuzz-" + std::to_string(::getpid()));
    return home;
}

// At exit, before the registry's tables go: what preparation made is given back.
void CleanUp()
{
    Quenlaris::Vdl::Registry::Release();
    std::error_code ec;
    std::filesystem::remove_all(Home(), ec);
}

bool PrepareOnce()
{
    static const bool prepared = [] {
        Platform::InstallGL(&Platform::NullGL());
        Platform::Paths::SetHomeDirectory(Home().string());
        const std::string bundle = Platform::Paths::GetBundleDirectory();
        std::string error;
        // The cube's texture lets the input's materials find "MODELS/CUBE.PVR".
        if (!DataBuilder::WriteDefaultEffects(bundle, &error) ||
            !DataBuilder::WriteDefaultModels(bundle + "/IOS", &error)) {
            std::fprintf(stderr, "cxm fuzz: %s\n", error.c_str());
            return false;
        }
        std::atexit(CleanUp);
        Vdl::Registry::SetShaderPreference(1);
        Vdl::Registry::Construct(nullptr);
        Vdl::Registry::RegisterDataRoot((bundle + "/IOS/").c_str());
        return Vdl::Registry::Prepare(nullptr);
    }();
    return prepared;
}

void ReadAlone(const uint8_t* data, size_t size)
{
    Zarvo::Graphics::CXMFile file;
    if (!file.Load(data, size))
        return;
    Zarvo::Graphics::CXMFile::Material material;
    for (uint32_t i = 0; i < file.GetMaterialCount() && i < 256; ++i)
        file.GetMaterial(i, &material);
    for (uint32_t i = 0; i < file.GetPartCount() && i < 256; ++i)
        file.CheckPart(i);
}

// The archive with the input as "MODELS/CUBE.CXM", in a memory file.
int WriteArchive(const uint8_t* data, size_t size)
{
    DataBuilder::BigFileWriter writer;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!writer.AddEntry("MODELS/CUBE.CXM", std::vector<uint8_t>(data, data + size), &error) ||
        !writer.Build(&bytes, &error))
        return -1;
    const int fd = ::memfd_create("cxm-fuzz", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// libFuzzer prepares here, so that what preparation keeps is not taken for a leak of the first
// input; the replay driver prepares on the first input instead.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadAlone(data, size);
    if (!PrepareOnce())
        return 0;
    const int fd = WriteArchive(data, size);
    if (fd < 0)
        return 0;
    HgxMemory::HeapMalloc* heap = Vdl::Registry::GetRegistryAllocator();
    Vdl::Model::mAllModels.Close(heap);
    if (Vdl::Model::mAllModels.Load(("/proc/self/fd/" + std::to_string(fd)).c_str(), heap)) {
        // The size's lowest bit picks the shader set the parts are classed for.
        Vdl::Registry::SetShaderPreference((size & 1) ? 0 : 1);
        const unsigned id = Vdl::Registry::RegisterModel("models/cube");
        if (Vdl::Model* model = Vdl::Registry::GetModel(id)) {
            if (Vdl::ModelMesh* mesh = model->GetMesh()) {
                for (unsigned i = 0; i < mesh->GetPartCount(); ++i)
                    mesh->GetEffectInstance(static_cast<int>(i))->SetCurrentTechnique(0);
                mesh->Draw();
                mesh->DrawSimple();
                mesh->DrawSimpleIlluminance();
            }
        }
        Vdl::Registry::UnregisterModel(id);
        Vdl::Model::mAllModels.Close(heap);
    }
    ::close(fd);
    return 0;
}
