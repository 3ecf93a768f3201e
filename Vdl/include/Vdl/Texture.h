#pragma once
// A GL texture of the 3D back end, counted by reference and keyed by the CRC-32 of its path
// without the extension (so an image's .PVR and .PVRU share a key). Created and shared only
// through the registry's texture table (Vdl/Registry.h).
//
// Files are read whole from the data root and decoded by DecodeTextureFile (Vdl/TextureFile.h):
// .PVR and .PVRU images, with the side file .TXT (width and height, one decimal number a line)
// giving a .PVRU's upload size. On the simple shader set, a .PVRU whose path contains "16BIT" is
// converted to RGBA 4:4:4:4. A file that cannot be decoded gives no texture.

#include <GLES2/gl2.h>

#include <cstdint>

namespace Quenlaris {
namespace Vdl {

class Texture {
public:
    Texture() { Construct(); }
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // All fields 0, reference count 1.
    void Construct();
    // Returns the new count.
    int AddRef() { return ++miReferences; }
    // Returns the new count; at 0 deletes the GL texture.
    int Release();

    unsigned GetWidth() const { return muWidth; }
    unsigned GetHeight() const { return muHeight; }
    unsigned GetId() const { return muId; }
    uint32_t GetCrc32() const { return muKey; }
    int GetReferenceCount() const { return miReferences; }
    bool IsLoaded() const { return mbLoaded; }
    GLenum GetType() const { return meType; }
    GLenum GetFormat() const { return meFormat; }
    // The pixels of the last load, as uploaded (RGBA8, or 4:4:4:4 after the 16-bit conversion).
    // They are kept for the last load of any texture only: valid until the next one. Null when
    // the load uploaded nothing.
    const uint8_t* GetPixels() const { return mpPixels; }
    // Whether the last upload holds no texel of alpha zero (Vdl/TextureCoverage.h); false before
    // any upload and for a load that uploaded nothing.
    bool HasNoClearTexel() const { return mbNoClearTexel; }

    // The name key: CRC-32 of the characters before the path's last "." (the whole path when it
    // has none).
    static uint32_t GenerateCrc32(const char* path);

    // Loads the file. shaderPreference 0 is the simple shader set; key 0 computes the key from
    // the path. False (and no GL texture) for a path without an extension, a file that cannot be
    // opened, or an image larger than its data.
    bool Prepare(int shaderPreference, const char* path, bool unused, uint32_t key);
    // A blank texture of opaque white pixels; nearest filtering, repeat wrapping.
    bool Prepare(const char* name, unsigned width, unsigned height, unsigned levels, GLenum type,
                 GLenum format);
    // Uploads width × height pixels in the stored format and type; the stored size is kept.
    void SetPixelData(const unsigned char* pixels, unsigned width, unsigned height);
    // Textures are read as loose files: nothing to do.
    void Preload(const char* path);

private:
    void DeleteGLTexture();

    unsigned muId;
    unsigned muWidth, muHeight;
    unsigned muLevels;
    GLenum meType;
    GLenum meFormat;
    uint32_t muKey;
    int miReferences;
    bool mbLoaded;
    bool mbNoClearTexel;
    const uint8_t* mpPixels;
};

} // namespace Vdl
} // namespace Quenlaris
