#include "Vdl/Texture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "HgxCore/Crc32.h"
#include "Platform/GLFunctions.h"
#include "Vdl/PvrtcDecoder.h"
#include "VyStdC/ByteOrder.h"

namespace Quenlaris {
namespace Vdl {
namespace {

constexpr size_t K_HEADER_SIZE = 52;
// Files up to this size are read into one shared buffer instead of a fresh allocation.
constexpr size_t K_TEXTURE_BUFFER_SIZE = 4194804;
uint8_t gacTextureBuffer[K_TEXTURE_BUFFER_SIZE];
// Decoded PVRTC pixels of the last .PVR load.
std::vector<uint8_t> gDecodedPixels;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The side file's width and height; 0 for what it does not give.
void ReadSideFile(const char* path, size_t dot, unsigned* width, unsigned* height)
{
    std::string sidePath(path, dot);
    sidePath += ".TXT";
    File side(std::fopen(sidePath.c_str(), "r"));
    if (!side)
        return;
    int w = 0, h = 0;
    if (std::fscanf(side.get(), "%d", &w) == 1 && w > 0)
        *width = static_cast<unsigned>(w);
    if (std::fscanf(side.get(), "%d", &h) == 1 && h > 0)
        *height = static_cast<unsigned>(h);
}

// A whole file, in the shared buffer when it fits, else in the temporary block.
const uint8_t* ReadWhole(FILE* file, size_t* size, std::unique_ptr<uint8_t[]>* temporary)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return nullptr;
    const long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return nullptr;
    uint8_t* buffer = gacTextureBuffer;
    if (static_cast<size_t>(length) > K_TEXTURE_BUFFER_SIZE) {
        temporary->reset(new (std::nothrow) uint8_t[length]);
        buffer = temporary->get();
        if (!buffer)
            return nullptr;
    }
    *size = std::fread(buffer, 1, static_cast<size_t>(length), file);
    return buffer;
}

void SetParameters(GLint filter)
{
    const Platform::GLFunctions& gl = Platform::GL();
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

} // namespace

Texture::~Texture()
{
    DeleteGLTexture();
}

void Texture::Construct()
{
    muId = 0;
    muWidth = muHeight = 0;
    muLevels = 0;
    meType = 0;
    meFormat = 0;
    muKey = 0;
    miReferences = 1;
    mbLoaded = false;
    mpPixels = nullptr;
}

int Texture::Release()
{
    if (--miReferences == 0)
        DeleteGLTexture();
    return miReferences;
}

void Texture::DeleteGLTexture()
{
    if (muId) {
        Platform::GL().DeleteTextures(1, &muId);
        muId = 0;
    }
}

uint32_t Texture::GenerateCrc32(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    const size_t length = dot ? static_cast<size_t>(dot - path) : std::strlen(path);
    return HgxCore::CalculateCrc32(path, length);
}

bool Texture::Prepare(int shaderPreference, const char* path, bool /*unused*/, uint32_t key)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return false;
    const bool isPvr = std::strcmp(dot, ".PVR") == 0;
    const bool isPvru = std::strcmp(dot, ".PVRU") == 0;
    const bool sixteenBit = std::strstr(path, "16BIT") != nullptr;

    unsigned sideWidth = 0, sideHeight = 0;
    ReadSideFile(path, static_cast<size_t>(dot - path), &sideWidth, &sideHeight);
    muWidth = sideWidth;
    muHeight = sideHeight;

    File file(std::fopen(path, "rb"));
    if (!file) {
        std::fprintf(stderr, "Texture: cannot open '%s'\n", path);
        return false;
    }
    const Platform::GLFunctions& gl = Platform::GL();
    gl.GenTextures(1, &muId);
    gl.BindTexture(GL_TEXTURE_2D, muId);
    SetParameters(GL_LINEAR);
    mpPixels = nullptr;

    if (isPvr || isPvru) {
        size_t size = 0;
        std::unique_ptr<uint8_t[]> temporary;
        const uint8_t* bytes = ReadWhole(file.get(), &size, &temporary);
        if (!bytes || size < K_HEADER_SIZE) {
            std::fprintf(stderr, "Texture: '%s' is shorter than its header\n", path);
            DeleteGLTexture();
            return false;
        }
        const uint32_t headerHeight = Vy::StdC::ReadLittleEndian32(bytes + 4);
        const uint32_t headerWidth = Vy::StdC::ReadLittleEndian32(bytes + 8);
        const size_t payload = size - K_HEADER_SIZE;
        uint8_t* pixels = const_cast<uint8_t*>(bytes) + K_HEADER_SIZE;

        if (isPvr) {
            const size_t needed =
                headerWidth <= 4096 && headerHeight <= 4096
                    ? Pvrtc::GetDataSize(static_cast<int>(headerWidth), static_cast<int>(headerHeight))
                    : 0;
            if (needed == 0 || needed > payload) {
                std::fprintf(stderr, "Texture: '%s' has no PVRTC 4bpp data for %ux%u\n", path, headerWidth,
                             headerHeight);
                DeleteGLTexture();
                return false;
            }
            gDecodedPixels.resize(static_cast<size_t>(headerWidth) * headerHeight * 4);
            Pvrtc::Decode4bpp(pixels, payload, static_cast<int>(headerWidth), static_cast<int>(headerHeight),
                              gDecodedPixels.data());
            meType = GL_UNSIGNED_BYTE;
            meFormat = GL_RGBA;
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(headerWidth),
                          static_cast<GLsizei>(headerHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          gDecodedPixels.data());
            mpPixels = gDecodedPixels.data();
        } else {
            const size_t count = static_cast<size_t>(sideWidth) * sideHeight;
            if (count * 4 > payload) {
                std::fprintf(stderr, "Texture: '%s' holds fewer pixels than its side file's %ux%u\n", path,
                             sideWidth, sideHeight);
                DeleteGLTexture();
                return false;
            }
            meFormat = GL_RGBA;
            meType = GL_UNSIGNED_BYTE;
            if (shaderPreference == 0 && sixteenBit) {
                // Halve the memory: keep the top four bits of R, G, B and A, in that order from
                // the highest bits down, in place.
                uint16_t* out = reinterpret_cast<uint16_t*>(pixels);
                for (size_t i = 0; i < count; ++i) {
                    const uint8_t* p = pixels + i * 4;
                    const uint16_t value = static_cast<uint16_t>((p[0] >> 4) << 12 | (p[1] >> 4) << 8 |
                                                                 (p[2] >> 4) << 4 | (p[3] >> 4));
                    std::memcpy(out + i, &value, sizeof value);
                }
                meType = GL_UNSIGNED_SHORT_4_4_4_4;
            }
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(sideWidth),
                          static_cast<GLsizei>(sideHeight), 0, GL_RGBA, meType, pixels);
            mpPixels = temporary ? nullptr : pixels;
        }
        muWidth = headerWidth;
        muHeight = headerHeight;
    }
    // Any other extension: the texture keeps its parameters and the side file's size, no image.

    muKey = key ? key : GenerateCrc32(path);
    mbLoaded = true;
    return true;
}

bool Texture::Prepare(const char* name, unsigned width, unsigned height, unsigned levels, GLenum type,
                      GLenum format)
{
    muWidth = width;
    muHeight = height;
    muLevels = levels;
    meType = type;
    meFormat = format;
    muKey = GenerateCrc32(name);
    const Platform::GLFunctions& gl = Platform::GL();
    gl.GenTextures(1, &muId);
    gl.BindTexture(GL_TEXTURE_2D, muId);
    std::vector<uint8_t> white(static_cast<size_t>(width) * height * 4, 255);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                  format, type, white.data());
    SetParameters(GL_NEAREST);
    return true;
}

void Texture::SetPixelData(const unsigned char* pixels, unsigned width, unsigned height)
{
    const Platform::GLFunctions& gl = Platform::GL();
    gl.BindTexture(GL_TEXTURE_2D, muId);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                  meFormat, meType, pixels);
    SetParameters(GL_NEAREST);
}

void Texture::Preload(const char* /*path*/) { }

} // namespace Vdl
} // namespace Quenlaris
