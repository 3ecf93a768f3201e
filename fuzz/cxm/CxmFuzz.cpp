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
#include <vector>

#include "DataBuilder/BigFileWriter.h"
#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultModels.h"
#include "FuzzTarget.h"
#include "MemoryFile.h"
#include "Platform/GLFunctions.h"
#include "Platform/Paths.h"
#include "ProcessFolder.h"
#include "Vdl/CXMFile.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Model.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"

namespace {

namespace Vdl = Quenlaris::Vdl;

// At exit, before the registry's tables and the home folder go: what preparation made is given
// back.
void CleanUp()
{
    Quenlaris::Vdl::Registry::Release();
}

bool PrepareOnce()
{
    static const bool prepared = [] {
        Platform::InstallGL(&Platform::NullGL());
        const std::filesystem::path home = FuzzSupport::MakeProcessFolder("cxm-fuzz");
        if (home.empty()) {
            std::fprintf(stderr, "cxm fuzz: no folder for the bundle\n");
            return false;
        }
        Platform::Paths::SetHomeDirectory(home.string());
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

// The archive with the input as "MODELS/CUBE.CXM".
bool BuildArchive(const uint8_t* data, size_t size, std::vector<uint8_t>* bytes)
{
    DataBuilder::BigFileWriter writer;
    std::string error;
    return writer.AddEntry("MODELS/CUBE.CXM", std::vector<uint8_t>(data, data + size), &error) &&
           writer.Build(bytes, &error);
}

} // namespace

// libFuzzer prepares here, so that what preparation keeps is not taken for a leak of the first
// input; the replay driver prepares on the first input instead.
extern "C" void FuzzTargetPrepare()
{
    PrepareOnce();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadAlone(data, size);
    if (!PrepareOnce())
        return 0;
    std::vector<uint8_t> archive;
    if (!BuildArchive(data, size, &archive))
        return 0;
    const FuzzSupport::MemoryFile file("cxm-fuzz", archive.data(), archive.size());
    if (!file.IsOpen())
        return 0;
    HgxMemory::HeapMalloc* heap = Vdl::Registry::GetRegistryAllocator();
    Vdl::Model::mAllModels.Close(heap);
    if (Vdl::Model::mAllModels.Load(file.Path().c_str(), heap)) {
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
    return 0;
}
