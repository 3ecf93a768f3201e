#pragma once
// The 3D back end's static registry: the data root, the shader preference, the effects read
// from the effect description, the models, the static vertex and index buffers, and the texture
// table (one place where textures are created, shared by key and released). Main thread only.
//
// Start-up, once the GL context exists: SetShaderPreference, SetDefaultRenderTarget, Construct,
// RegisterDataRoot, Prepare. Prepare may be called again: it releases what the last call made
// (see Release) and reads everything afresh.
//
// Files, looked up as bundle resources in exact case (Platform::Bundle::GetPathForResource):
//   VdlVertex.vsh, VdlVertex.fsh              the default shader
//   IOS/SHADERS/EFFECTS.XML                   effect description, full shader set
//   IOS/SHADERS/EFFECTS_SIMPLE.XML            effect description, simple shader set
//   IOS/SHADERS/<entry point>.VSH and .FSH    the techniques' sources
// and under the data root: MODELS.BIG (the model archive; models are its entries).

#include <cstddef>
#include <cstdint>

#include "VySTL/hash_map.h"
#include "VySTL/map.h"
#include "VySTL/vector.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace Quenlaris {
namespace Vdl {

class AppDomain; // the host's application domain; not used here
struct BufferRecord;
class Effect;
class EffectInstance;
class Model;
class Shader;
class Texture;

class Registry {
public:
    // The id answered when no texture could be made (-1 as an int handle).
    static constexpr unsigned K_NO_TEXTURE = 0xFFFFFFFFu;
    static constexpr size_t K_MAX_PATH = 1024;
    // The registry heap (effect value tables, instances, meshes and parts) and the staging heap
    // (one model file while it is read).
    static constexpr size_t K_REGISTRY_HEAP_SIZE = 1024 * 1024;
    static constexpr size_t K_STAGING_HEAP_SIZE = 1024 * 1024;
    // The effect description is read on a temporary heap of this size, of which the XML loader's
    // node arena takes K_EFFECT_XML_ARENA_SIZE; the file gets the rest.
    static constexpr int K_EFFECT_XML_HEAP_SIZE = 204792;
    static constexpr int K_EFFECT_XML_ARENA_SIZE = 163840;

    // Entries of gSimpleDrawModelParams and gSimpleDrawIlluminanceParams: uniform locations
    // (-1 when the program lacks the uniform), then the sampler's texture unit (GL_TEXTURE0 + n).
    enum ESimpleParam {
        SIMPLE_VIEW_PROJECTION,
        SIMPLE_LIGHT_DIRECTION,
        SIMPLE_LIGHT_COLOR,
        SIMPLE_LIGHT1_DIRECTION,
        SIMPLE_LIGHT1_COLOR,
        SIMPLE_AMBIENT_COLOR,
        SIMPLE_OBJECT_COLOUR,
        SIMPLE_FLASH_AMOUNT,
        SIMPLE_WORLD,
        SIMPLE_TEXTURE_SAMPLER,
        SIMPLE_TEXTURE_UNIT,
        SIMPLE_EMISSIVE_COLOUR_AND_FACTOR, // illuminance only
        SIMPLE_MODEL_PARAM_COUNT = SIMPLE_TEXTURE_UNIT + 1,
        SIMPLE_ILLUMINANCE_PARAM_COUNT = SIMPLE_EMISSIVE_COLOUR_AND_FACTOR + 1,
    };
    static int gSimpleDrawModelParams[SIMPLE_MODEL_PARAM_COUNT];
    static int gSimpleDrawIlluminanceParams[SIMPLE_ILLUMINANCE_PARAM_COUNT];

    // Takes the registry and staging blocks (once; later calls do nothing).
    static void Construct(AppDomain* domain);
    // Compiles the default shader, reads the effect description of the shader preference and
    // compiles every technique, sets the depth function to less-or-equal, makes the context's
    // depth test the one the device's cache holds, and opens the model archive. An effect
    // description that cannot be read whole leaves no effect, with a message on stderr. Returns
    // true; false only before Construct.
    static bool Prepare(void* context);
    // Gives back what Prepare made: the effects, the default shader and the model archive;
    // registered models stay registered but empty. Effect instances made by
    // CreateEffectInstance must be released before. Returns true (done in one call).
    static bool Release();
    static bool IsSimpleMode() { return giShaderPreference == 0; }
    static HgxMemory::HeapMalloc* GetRegistryAllocator();
    static HgxMemory::HeapMalloc* GetStagingAllocator();

    // Null for an unknown id.
    static Effect* GetEffect(unsigned id);
    // The first effect, in id order, whose name equals name ignoring ASCII case; null when none.
    static Effect* GetEffect(const char* name);
    static unsigned GetEffectCount() { return static_cast<unsigned>(gLoadedEffects.size()); }
    // A new instance of the named effect from the registry heap; null when no effect has the
    // name. The registry never frees it: its owner calls Release(GetRegistryAllocator()) and then
    // GetRegistryAllocator()->Free(instance).
    static EffectInstance* CreateEffectInstance(const char* name);
    // The effects recorded at preparation with the simple shader set; null with the full set.
    static Effect* GetSimpleDrawModelEffect() { return gpSimpleDrawModelEffect; }
    static Effect* GetSimpleDrawIlluminanceEffect() { return gpSimpleDrawIlluminanceEffect; }
    // The default shader compiled at preparation (nothing binds it).
    static Shader* GetDefaultShader() { return gpDefaultShader; }

    // Copies stride x count bytes, uploads them to a new static GL buffer and returns its name.
    static unsigned RegisterVertexBuffer(const void* data, unsigned stride, unsigned count);
    static unsigned RegisterIndexBuffer(const void* data, unsigned stride, unsigned count);
    // Deletes the GL buffer and its record; an unknown id changes nothing.
    static void UnregisterVertexBuffer(unsigned id);
    static void UnregisterIndexBuffer(unsigned id);
    // Null for an unknown id.
    static BufferRecord* GetVertexBuffer(unsigned id);
    static BufferRecord* GetIndexBuffer(unsigned id);
    // Bytes registered so far (never lowered).
    static size_t GetTotalVertexBufferSize() { return uTotalVBSize; }
    static size_t GetTotalIndexBufferSize() { return uTotalIBSize; }

    // Reads the model of that name (normalised, without the data root) and returns its id: the
    // most recently freed id, or else the number of models held. A model that cannot be read is
    // registered all the same, empty.
    static unsigned RegisterModel(const char* name);
    // Null for an unknown id.
    static Model* GetModel(unsigned id);
    // Frees the model and its mesh and puts the id up for reuse; an unknown id changes nothing.
    static void UnregisterModel(unsigned id);

    // 0 for the simple shader set (oldest devices), 1 for the full set.
    static void SetShaderPreference(int preference) { giShaderPreference = preference; }
    static int GetShaderPreference() { return giShaderPreference; }
    static void SetDefaultRenderTarget(unsigned target) { muDefaultRenderTarget = target; }
    static unsigned GetDefaultRenderTarget() { return muDefaultRenderTarget; }
    // The folder asset names are relative to, ending with "/"; kept to K_MAX_PATH characters.
    static void RegisterDataRoot(const char* path);
    static const char* GetDataRootPath() { return gacDataRootPath; }

    // Copies the name with "\" turned into "/", ASCII letters upper-cased, ".." removing the
    // component before it, and a carriage return ending it. False when the result does not fit
    // in size bytes with its terminator.
    static bool NormalisePath(const char* name, char* out, size_t size);
    // The data root followed by the normalised name (the root itself is not normalised). False
    // when it does not fit in size bytes with its terminator.
    static bool BuildDataPath(const char* name, char* out, size_t size);

    // Reads the texture file: the name itself when fullPath is set, otherwise the data root
    // followed by the normalised name. A known key gets one more reference and its id back.
    // key 0 computes the key from the final path. K_NO_TEXTURE when nothing could be read.
    static unsigned RegisterTexture(const char* name, uint32_t key, bool fullPath, bool flag);
    static unsigned RegisterTexture(const char* name, bool fullPath, bool flag);
    // A blank texture keyed by the name as given; a known key gets one more reference and keeps
    // its size. The last two arguments are not used.
    static unsigned CreateTexture(const char* name, unsigned width, unsigned height, bool unused,
                                  unsigned unusedValue);
    // Null for an unknown id.
    static Texture* GetTexture(unsigned id);
    // Textures registered and not yet released.
    static unsigned GetTextureCount() { return static_cast<unsigned>(gTextures.size()); }
    // Releases one reference of a known id: returns the references left; at none, removes and
    // deletes the texture and returns 0. An unknown id changes nothing (returns 0).
    static int UnregisterTexture(unsigned id);

private:
    static unsigned StoreTexture(Texture* texture);
    static void ReleaseEffects();
    static void LoadEffects(const char* path);
    static void RecordSimpleEffect(Effect* effect);
    static unsigned RegisterBuffer(vystl::hash_map<unsigned, BufferRecord*>& table, unsigned target,
                                   const void* data, unsigned stride, unsigned count);
    static void UnregisterBuffer(vystl::hash_map<unsigned, BufferRecord*>& table, unsigned id);

    static bool gbConstructed;
    static vystl::map<unsigned, Effect*> gLoadedEffects;
    static Effect* gpSimpleDrawModelEffect;
    static Effect* gpSimpleDrawIlluminanceEffect;
    static Shader* gpDefaultShader;
    static vystl::hash_map<unsigned, BufferRecord*> gVertexBuffers;
    static vystl::hash_map<unsigned, BufferRecord*> gIndexBuffers;
    static size_t uTotalVBSize;
    static size_t uTotalIBSize;
    static vystl::map<unsigned, Model*> gModels;
    static vystl::vector<unsigned> gModelFreeList;

    static int giShaderPreference;
    static unsigned muDefaultRenderTarget;
    static char gacDataRootPath[K_MAX_PATH + 1];
    // A texture is in both tables or in neither.
    static vystl::hash_map<unsigned, Texture*> gTextures;
    static vystl::hash_map<uint32_t, Texture*> gTextureCrcMap;
};

} // namespace Vdl
} // namespace Quenlaris
