// The registry's texture table.
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "Vdl/Registry.h"
#include "Vdl/Texture.h"

namespace Quenlaris {
namespace Vdl {

// Both tables point to the same textures, one by texture id and one by CRC key. An entry has to
// enter and leave both together, as StoreTexture and UnregisterTexture do.
vystl::hash_map<unsigned, Texture*> Registry::gTextures;
vystl::hash_map<uint32_t, Texture*> Registry::gTextureCrcMap;

namespace {

// The data root followed by the normalised name, or the name itself.
bool BuildTexturePath(const char* name, bool fullPath, char* path, size_t size)
{
    if (fullPath) {
        // The length must stay below size so that strcpy has room for the terminator.
        if (std::strlen(name) >= size)
            return false;
        std::strcpy(path, name);
        return true;
    }
    return Registry::BuildDataPath(name, path, size);
}

} // namespace

unsigned Registry::StoreTexture(Texture* texture)
{
    gTextures[texture->GetId()] = texture;
    gTextureCrcMap[texture->GetCrc32()] = texture;
    return texture->GetId();
}

unsigned Registry::RegisterTexture(const char* name, uint32_t key, bool fullPath, bool flag)
{
    char path[K_MAX_PATH + 1];
    if (!BuildTexturePath(name, fullPath, path, sizeof path)) {
        std::fprintf(stderr, "Registry: texture path for '%s' is too long\n", name);
        return K_NO_TEXTURE;
    }
    // A key of 0 asks for the CRC of the built path. For names under the data root that path is
    // normalised, so "a\b.png" and "A/B.PNG" share one texture. Any other key is used as given,
    // without comparing paths.
    if (key == 0)
        key = Texture::GenerateCrc32(path);
    auto known = gTextureCrcMap.find(key);
    if (known != gTextureCrcMap.end()) {
        // Each further registration adds a reference, which needs its own UnregisterTexture call.
        known->second->AddRef();
        return known->second->GetId();
    }
    Texture* texture = new Texture();
    if (!texture->Prepare(giShaderPreference, path, flag, key)) {
        delete texture;
        return K_NO_TEXTURE;
    }
    return StoreTexture(texture);
}

unsigned Registry::RegisterTexture(const char* name, bool fullPath, bool flag)
{
    return RegisterTexture(name, 0, fullPath, flag);
}

unsigned Registry::CreateTexture(const char* name, unsigned width, unsigned height, bool, unsigned)
{
    // The key comes from the bare name, without the data root. A name already known returns the
    // existing texture, whatever width and height are asked for.
    const uint32_t key = Texture::GenerateCrc32(name);
    auto known = gTextureCrcMap.find(key);
    if (known != gTextureCrcMap.end()) {
        known->second->AddRef();
        return known->second->GetId();
    }
    Texture* texture = new Texture();
    texture->Prepare(name, width, height, 1, GL_UNSIGNED_BYTE, GL_RGBA);
    // Without a GL texture name (no context) there is no texture; storing it under name 0 would
    // lose any other texture stored there.
    if (texture->GetId() == 0) {
        delete texture;
        return K_NO_TEXTURE;
    }
    return StoreTexture(texture);
}

Texture* Registry::GetTexture(unsigned id)
{
    auto found = gTextures.find(id);
    return found == gTextures.end() ? nullptr : found->second;
}

int Registry::UnregisterTexture(unsigned id)
{
    auto found = gTextures.find(id);
    if (found == gTextures.end())
        return 0;
    Texture* texture = found->second;
    const int left = texture->Release();
    // While references remain, the texture keeps both table entries. A result of 0 means that it
    // is gone or that the id was unknown.
    if (left > 0)
        return left;
    gTextures.erase(found);
    // The key is read from the texture, so this has to come before the delete.
    gTextureCrcMap.erase(texture->GetCrc32());
    delete texture;
    return 0;
}

} // namespace Vdl
} // namespace Quenlaris
