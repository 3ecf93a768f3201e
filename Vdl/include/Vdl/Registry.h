#pragma once
// The 3D back end's static registry: the data root, the shader preference and the texture table
// (one place where textures are created, shared by key and released). Effects, models and
// buffers join it in their own files. Main thread only.

#include <cstddef>
#include <cstdint>

#include "VySTL/hash_map.h"

namespace Quenlaris {
namespace Vdl {

class Texture;

class Registry {
public:
    // The id answered when no texture could be made (-1 as an int handle).
    static constexpr unsigned K_NO_TEXTURE = 0xFFFFFFFFu;
    static constexpr size_t K_MAX_PATH = 1024;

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
    // Releases one reference of a known id: returns the references left; at none, removes and
    // deletes the texture and returns 0. An unknown id changes nothing (returns 0).
    static int UnregisterTexture(unsigned id);

private:
    static unsigned StoreTexture(Texture* texture);

    static int giShaderPreference;
    static unsigned muDefaultRenderTarget;
    static char gacDataRootPath[K_MAX_PATH + 1];
    // A texture is in both tables or in neither.
    static vystl::hash_map<unsigned, Texture*> gTextures;
    static vystl::hash_map<uint32_t, Texture*> gTextureCrcMap;
};

} // namespace Vdl
} // namespace Quenlaris
