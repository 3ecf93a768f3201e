#pragma once
// A GL texture of the 3D back end, counted by reference and keyed by the CRC-32 of its path
// without the extension (so an image's .PVR and .PVRU share a key). Created and shared only
// through the registry's texture table (Vdl/Registry.h).
//
// Files, read whole from the data root:
//   .PVR   52-byte header (u32 LE words; word 1 height, word 2 width), then PVRTC 4bpp level 0,
//          decoded in software and uploaded as RGBA8;
//   .PVRU  the same header, then RGBA8 pixels, rows in GL order; the upload size comes from the
//          side file. On the simple shader set, a path containing "16BIT" is converted in place
//          to RGBA 4:4:4:4;
//   .TXT   the side file: width and height, one decimal number a line.
// Uploads are checked against the bytes read: an image whose size needs more data than the file
// holds gives no texture.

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
    // They lie in a buffer shared by every load: valid only until the next one. Null when the
    // load used a temporary buffer or uploaded nothing.
    const uint8_t* GetPixels() const { return mpPixels; }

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
    const uint8_t* mpPixels;
};

} // namespace Vdl
} // namespace Quenlaris
