// The registry's construction and preparation.
#include <cstdio>
#include <cstring>
#include <new>

#include "BundleResource.h"
#include "RegistryHeaps.h"
#include "Vdl/Device.h"
#include "Vdl/Model.h"
#include "Vdl/ModelBatch.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"

namespace Quenlaris {
namespace Vdl {

HgxMemory::HeapMalloc gRegistryAllocator;
HgxMemory::HeapMalloc gStagingAllocator;

bool Registry::gbConstructed = false;
Shader* Registry::gpDefaultShader = nullptr;

namespace {

// The blocks live for the process, as the registry does (operator new[] aligns them to 16).
unsigned char* gpRegistryBuffer = nullptr;
unsigned char* gpStagingBuffer = nullptr;

} // namespace

void Registry::Construct(AppDomain* /*domain*/)
{
    if (gbConstructed)
        return;
    gpRegistryBuffer = new unsigned char[K_REGISTRY_HEAP_SIZE];
    gpStagingBuffer = new unsigned char[K_STAGING_HEAP_SIZE];
    gRegistryAllocator.Construct(gpRegistryBuffer, static_cast<int>(K_REGISTRY_HEAP_SIZE));
    gStagingAllocator.Construct(gpStagingBuffer, static_cast<int>(K_STAGING_HEAP_SIZE));
    gbConstructed = true;
}

HgxMemory::HeapMalloc* Registry::GetRegistryAllocator()
{
    return gbConstructed ? &gRegistryAllocator : nullptr;
}

HgxMemory::HeapMalloc* Registry::GetStagingAllocator()
{
    return gbConstructed ? &gStagingAllocator : nullptr;
}

bool Registry::Prepare(void* /*context*/)
{
    if (!gbConstructed) {
        std::fprintf(stderr, "Registry: Prepare before Construct\n");
        return false;
    }
    // Every step can run again: what an earlier call made is released first.
    Release();

    // The default shader; nothing binds it later.
    gpDefaultShader = new Shader();
    gpDefaultShader->Prepare(nullptr, GetBundleResourcePath("VdlVertex", "vsh").c_str(),
                             GetBundleResourcePath("VdlVertex", "fsh").c_str(), 0,
                             ParameterDesc::SCOPE_GLOBAL);

    const char* description = IsSimpleMode() ? "IOS/SHADERS/EFFECTS_SIMPLE" : "IOS/SHADERS/EFFECTS";
    LoadEffects(GetBundleResourcePath(description, "XML").c_str());

    Device::SetDepthFunction(COMPARE_LEQUAL);
    // The context must hold the depth test the cache believes in, or the first draw that asks
    // for the test (the cache seeing no change) would draw without it.
    Device::ApplyDepthBufferEnable();

    // Textures are read as loose files under the data root: TEXTURES.BIG is never opened.
    char path[K_MAX_PATH + 1];
    if (!BuildDataPath("MODELS.BIG", path, sizeof path))
        std::fprintf(stderr, "Registry: the model archive's path is too long\n");
    else if (!Model::mAllModels.Load(path, &gRegistryAllocator))
        std::fprintf(stderr, "Registry: no model archive; every model will be empty\n");
    return true;
}

bool Registry::Release()
{
    // Parts still waiting to merge are drawn; the merge's buffers go with the context.
    ModelBatch::Flush();
    ModelBatch::Release();
    // Models keep their ids but lose their meshes, whose instances belong to the effects.
    for (auto& entry : gModels)
        entry.second->Destroy();
    ReleaseEffects();
    if (gbConstructed)
        Model::mAllModels.Close(&gRegistryAllocator);
    delete gpDefaultShader;
    gpDefaultShader = nullptr;
    return true;
}

} // namespace Vdl
} // namespace Quenlaris
