/*
 * Turns texture files into GL textures and keeps what later code asks about them: size, key,
 * format and whether any texel is fully clear. The Prepare() that takes a path reads the side
 * file, then the texture file, has DecodeTextureFile() make an image of it, and only then creates
 * the GL texture and uploads. The other Prepare() makes a white texture of a given size, which
 * SetPixelData() can fill later. Wherever a GL texture is created, refilled or deleted,
 * FrameTracker is told its id.
 */
#include "Vdl/Texture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HgxCore/Crc32.h"
#include "Platform/GLFunctions.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/PvrtcDecoder.h"
#include "Vdl/TextureCoverage.h"
#include "Vdl/TextureFile.h"
#include "Vdl/TextureSideFile.h"
#include "Platform/LogText.h"
#include "VyIO/WholeFile.h"
#include "VyStdC/ByteOrder.h"

namespace Quenlaris {
namespace Vdl {
namespace {

// The pixels of the last load (see Texture::GetPixels).
TextureImage& LastImage()
{
    // One image serves all textures: a pointer taken from it holds only until the next load of an
    // image replaces it.
    static TextureImage sImage;
    return sImage;
}

// A damaged file is named once, however many models ask for its texture.
void ReportDamage(const std::string& path, const std::string& reason, const char* consequence)
{
    if (Platform::IsFirstReport("damaged texture file " + path))
        Platform::Log("Texture: '%s' %s; %s", path.c_str(), reason.c_str(), consequence);
}

// The side file's width and height; 0 for both when there is none or it is damaged (named once).
void ReadSideFile(const char* path, size_t dot, unsigned* width, unsigned* height)
{
    // The name is cut before its dot, so "A/B.PVRU" leads to "A/B.TXT".
    std::string sidePath(path, dot);
    sidePath += ".TXT";
    struct FileCloser {
        void operator()(FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<FILE, FileCloser> side(std::fopen(sidePath.c_str(), "rb"));
    if (!side)
        return;
    // A side file is a few bytes; one longer than this is not one.
    char text[256];
    const size_t length = std::fread(text, 1, sizeof text, side.get());
    std::string reason;
    // Asked first, because a read that fails part way also gives a short length and would pass for
    // a short file.
    if (std::ferror(side.get()))
        reason = "cannot be read";
    else if (length == sizeof text)
        reason = "holds more than a width and a height";
    else if (ParseTextureSideFile(text, length, width, height, &reason))
        return;
    else
        reason = "is damaged: " + reason;
    ReportDamage(sidePath, reason, "the texture takes no size from it");
}

// Works on the texture bound to GL_TEXTURE_2D, so the caller binds first. The filter must be one
// without mipmaps: just level 0 is uploaded, and GL treats a texture as incomplete when its
// minifying filter wants levels it lacks.
void SetParameters(GLint filter)
{
    const Platform::GLFunctions& gl = Platform::GL();
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

} // namespace

// Deletes the GL texture whatever the reference count says; after a Release() that reached zero,
// muId is 0 and nothing is left to do.
Texture::~Texture()
{
    DeleteGLTexture();
}

// Sets muId to 0 without deleting anything, so it is meant for an object that holds no GL texture.
// The count starts at 1: a single Release() then deletes the texture.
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
    mbNoClearTexel = false;
    mpPixels = nullptr;
}

// Answers the references left. At zero the GL texture goes, but the object itself is not freed
// here.
int Texture::Release()
{
    if (--miReferences == 0)
        DeleteGLTexture();
    return miReferences;
}

void Texture::DeleteGLTexture()
{
    if (muId) {
        // Told while muId still names this texture; once deleted, GL may give the same number to
        // another.
        FrameTracker::NoteTextureChange(muId);
        Platform::GL().DeleteTextures(1, &muId);
        muId = 0;
    }
}

// The extension is left out of the key, so "A/B.PVR" and "A/B.PVRU" have the same one. A path
// without a dot is hashed whole.
uint32_t Texture::GenerateCrc32(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    const size_t length = dot ? static_cast<size_t>(dot - path) : std::strlen(path);
    return HgxCore::CalculateCrc32(path, length);
}

// Takes the file by value so that uncompressed pixels can stay in its buffer instead of being
// copied. On failure *error has the reason and *image is left as it was.
bool DecodeTextureFile(std::vector<uint8_t> file, bool pvru, unsigned sideWidth, unsigned sideHeight,
                       bool convertTo4444, TextureImage* image, std::string* error)
{
    if (file.size() < K_TEXTURE_HEADER_SIZE) {
        *error = "is shorter than its header";
        return false;
    }
    // The height comes before the width in the header.
    const uint32_t headerHeight = Vy::StdC::ReadLittleEndian32(file.data() + 4);
    const uint32_t headerWidth = Vy::StdC::ReadLittleEndian32(file.data() + 8);
    const uint8_t* payload = file.data() + K_TEXTURE_HEADER_SIZE;
    const size_t payloadSize = file.size() - K_TEXTURE_HEADER_SIZE;
    TextureImage decoded;
    decoded.muWidth = headerWidth;
    decoded.muHeight = headerHeight;
    if (!pvru) {
        // The limit is tested before the casts to int, so neither side can turn negative; a larger
        // side counts as having no data. At the limit the decoded image takes 4096 * 4096 * 4
        // bytes, 64 MiB.
        const size_t needed =
            headerWidth <= 4096 && headerHeight <= 4096
                ? Pvrtc::GetDataSize(static_cast<int>(headerWidth), static_cast<int>(headerHeight))
                : 0;
        if (needed == 0 || needed > payloadSize) {
            *error = "has no PVRTC 4bpp data for " + std::to_string(headerWidth) + "x" +
                     std::to_string(headerHeight);
            return false;
        }
        decoded.mBytes.resize(static_cast<size_t>(headerWidth) * headerHeight * 4);
        Pvrtc::Decode4bpp(payload, payloadSize, static_cast<int>(headerWidth), static_cast<int>(headerHeight),
                          decoded.mBytes.data());
        decoded.muUploadWidth = headerWidth;
        decoded.muUploadHeight = headerHeight;
    } else {
        // The pixel count comes from the side file, not the header: the header's size is what the
        // texture reports, the side file's is what is uploaded.
        const size_t count = static_cast<size_t>(sideWidth) * sideHeight;
        if (count * 4 > payloadSize) {
            *error = "holds fewer pixels than its side file's " + std::to_string(sideWidth) + "x" +
                     std::to_string(sideHeight);
            return false;
        }
        decoded.mBytes = std::move(file);
        // The header stays at the front of the buffer, and the offset makes the pixels start
        // behind it.
        decoded.mPixelOffset = K_TEXTURE_HEADER_SIZE;
        decoded.muUploadWidth = sideWidth;
        decoded.muUploadHeight = sideHeight;
        if (convertTo4444) {
            // Halve the memory: keep the top four bits of R, G, B and A, in that order from the
            // highest bits down, in place.
            uint8_t* pixels = decoded.mBytes.data() + K_TEXTURE_HEADER_SIZE;
            // Going upwards in place is sound because texel i is read at byte 4 * i and written at
            // 2 * i, never over a texel still to be read. The bytes 255, 128, 64, 16 become
            // 0xF841.
            for (size_t i = 0; i < count; ++i) {
                const uint8_t* p = pixels + i * 4;
                const uint16_t value = static_cast<uint16_t>((p[0] >> 4) << 12 | (p[1] >> 4) << 8 |
                                                             (p[2] >> 4) << 4 | (p[3] >> 4));
                std::memcpy(pixels + i * 2, &value, sizeof value);
            }
            decoded.meType = GL_UNSIGNED_SHORT_4_4_4_4;
        }
    }
    *image = std::move(decoded);
    return true;
}

// Each failure returns before a GL texture is made, though the side file's size may be set by
// then. The extension is matched in capitals only.
bool Texture::Prepare(int shaderPreference, const char* path, bool /*unused*/, uint32_t key)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return false;
    const bool isPvr = std::strcmp(dot, ".PVR") == 0;
    const bool isPvru = std::strcmp(dot, ".PVRU") == 0;

    unsigned sideWidth = 0, sideHeight = 0;
    ReadSideFile(path, static_cast<size_t>(dot - path), &sideWidth, &sideHeight);
    muWidth = sideWidth;
    muHeight = sideHeight;

    std::vector<uint8_t> file;
    std::string error;
    if (!Vy::IO::ReadWholeFile(path, &file, &error)) {
        // Uses the same report key as ReportDamage(), so a file is named once whether it could not
        // be read or not be decoded.
        if (Platform::IsFirstReport("damaged texture file " + std::string(path)))
            Platform::Log("Texture: %s", error.c_str());
        return false;
    }
    TextureImage image;
    const bool hasImage = isPvr || isPvru;
    if (hasImage) {
        const bool convertTo4444 = isPvru && shaderPreference == 0 && std::strstr(path, "16BIT") != nullptr;
        if (!DecodeTextureFile(std::move(file), isPvru, sideWidth, sideHeight, convertTo4444, &image,
                               &error)) {
            ReportDamage(path, error, "the texture is left out");
            return false;
        }
    }
    // Any other extension: the texture keeps its parameters and the side file's size, no image.

    const Platform::GLFunctions& gl = Platform::GL();
    gl.GenTextures(1, &muId);
    gl.BindTexture(GL_TEXTURE_2D, muId);
    FrameTracker::NoteTextureChange(muId);
    SetParameters(GL_LINEAR);
    mpPixels = nullptr;
    mbNoClearTexel = false;
    if (hasImage) {
        meFormat = image.meFormat;
        meType = image.meType;
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.muUploadWidth),
                      static_cast<GLsizei>(image.muUploadHeight), 0, image.meFormat, image.meType,
                      image.GetPixels());
        // Must read the pixels before the image is moved away below.
        mbNoClearTexel = Vdl::HasNoClearTexel(image.GetPixels(),
                                              static_cast<size_t>(image.muUploadWidth) * image.muUploadHeight,
                                              image.meFormat, image.meType);
        // Replaces the side file's size with the one in the header.
        muWidth = image.muWidth;
        muHeight = image.muHeight;
        LastImage() = std::move(image);
        // Taken from the kept image, since the local one has given up its bytes and ends with this
        // call.
        mpPixels = LastImage().GetPixels();
    }
    // A key of 0 stands for none given.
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
    FrameTracker::NoteTextureChange(muId);
    // Four bytes a texel, all 255, read as opaque white both as 8-bit RGBA and as 4444, which uses
    // just half of them. The level count is only recorded; one level is uploaded.
    std::vector<uint8_t> white(static_cast<size_t>(width) * height * 4, 255);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                  format, type, white.data());
    mbNoClearTexel = Vdl::HasNoClearTexel(white.data(), static_cast<size_t>(width) * height, format, type);
    SetParameters(GL_NEAREST);
    return true;
}

// Needs a Prepare() before it, for the GL texture and for meFormat and meType, which say how the
// pixels are read. The upload defines the image anew, so its size may differ from the earlier one,
// but muWidth and muHeight keep their values. Filtering becomes GL_NEAREST even if the texture was
// loaded with GL_LINEAR.
void Texture::SetPixelData(const unsigned char* pixels, unsigned width, unsigned height)
{
    const Platform::GLFunctions& gl = Platform::GL();
    gl.BindTexture(GL_TEXTURE_2D, muId);
    FrameTracker::NoteTextureChange(muId);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                  meFormat, meType, pixels);
    mbNoClearTexel = Vdl::HasNoClearTexel(pixels, static_cast<size_t>(width) * height, meFormat, meType);
    SetParameters(GL_NEAREST);
}

void Texture::Preload(const char* /*path*/) { }

} // namespace Vdl
} // namespace Quenlaris
