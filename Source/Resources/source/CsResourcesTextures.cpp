// The resource service's texture helpers: thin calls into the 3D back end's texture table.
#include <cstdio>

#include "CSResources/CsResources.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"

namespace CsResource {

namespace Vdl = Quenlaris::Vdl;

int CsResources::ReadTextureResource(const char* name, void* /*output*/)
{
    // The registry's unsigned id is handed back signed, so a failed registration can reach the
    // caller as -1. The output pointer is not used.
    return static_cast<int>(Vdl::Registry::RegisterTexture(name, false, false));
}

int CsResources::CreateTextureResource(const char* name, int width, int height, void* /*output*/)
{
    return static_cast<int>(Vdl::Registry::CreateTexture(name, static_cast<unsigned>(width),
                                                         static_cast<unsigned>(height), false, 0));
}

int CsResources::CreateTextureResource(int width, int height, void* output)
{
    char name[32];
    // The counter moves on with every call, giving proctexture0, then proctexture1. Eleven
    // letters, at most eleven characters of a 32-bit int and the terminator need 23 bytes, so the
    // buffer never cuts a name.
    std::snprintf(name, sizeof name, "proctexture%d", miProcTextureCount++);
    return CreateTextureResource(name, width, height, output);
}

int CsResources::TextureGetWidth(int id) const
{
    const Vdl::Texture* texture = Vdl::Registry::GetTexture(static_cast<unsigned>(id));
    // An id the registry has no texture for measures 0. An id of -1 is looked up as the largest
    // unsigned value.
    return texture ? static_cast<int>(texture->GetWidth()) : 0;
}

int CsResources::TextureGetHeight(int id) const
{
    const Vdl::Texture* texture = Vdl::Registry::GetTexture(static_cast<unsigned>(id));
    return texture ? static_cast<int>(texture->GetHeight()) : 0;
}

} // namespace CsResource
