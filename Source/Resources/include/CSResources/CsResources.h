#pragma once
// The resource service of the platform game object: the data root (the bundle's "IOS" folder,
// ending in "/") and the documents root (no trailing separator), the one place where the game's
// asset names become file paths, the table of loaded sound resources, and a small set of text
// files read line by line. Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace CsResource {

// The font service FontLoad hands its paths to (the platform game object's font manager).
class IFontLoader {
public:
    // The handle of the font whose path (an archive entry name without its extension) is given.
    virtual int LoadFont(const char* path) = 0;

protected:
    ~IFontLoader() = default;
};

class CsResources {
public:
    static constexpr size_t K_ROOT_PATH_SIZE = 1024;
    static constexpr int K_MAX_TEXT_FILES = 256;
    static constexpr size_t K_TEXT_LINE_SIZE = 1024;
    static constexpr int K_MAX_SOUND_RESOURCES = 1024;

    // Both roots are NUL-terminated; set by the application shell before Prepare.
    static char macDataRootPath[K_ROOT_PATH_SIZE];
    static char macDocRootPath[K_ROOT_PATH_SIZE];

    void Construct();
    // Clears the sound slots and channel counts again (not the byte total or the text files).
    bool Prepare();
    void Update() { }
    bool Release() { return true; }
    void Destruct() { }

    // Copy the path into the root; false (root unchanged) when it does not fit.
    static bool RegisterDataRoot(const char* path);
    static bool RegisterDocumentsRoot(const char* path);

    // Builds a file path from an asset name into dest (capacity size bytes):
    //   with dataRoot the destination becomes the data root, otherwise the path is appended to
    //   what dest holds (callers pass a cleared buffer);
    //   with platformFolder "IOS/" follows;
    //   then the name with backslashes turned into "/", a-z upper-cased, cut at a carriage return.
    // The data root keeps its case. Returns false, leaving dest empty, when the path (or the name
    // itself, which may be at most 1023 bytes) does not fit.
    // Callers: sound resources, text files and the API layer's files use the data root without
    // "IOS/"; fonts use "IOS/" without the data root (an archive entry name); archives are the
    // data root plus the archive name.
    static bool BuildFilePath(const char* name, char* dest, size_t size, bool platformFolder, bool dataRoot);
    // The same for a wide (UTF-16) name, converted to UTF-8 first.
    static bool BuildFilePath(const char16_t* name, char* dest, size_t size, bool platformFolder,
                              bool dataRoot);

    // Loads (or, streamed, only records the path of) the sound resource data root + name + ".SPS"
    // into the lowest free slot and returns the slot. A streamed resource keeps its path even when
    // the file cannot be opened; a loaded one that cannot be read leaves its slot free (the next
    // load gets the same index). -1 when every slot is in use or the path does not fit.
    int ReadSoundResource(const char16_t* name, bool streamed);
    // The loaded bytes, or the path of a streamed resource; null for a free or unknown slot.
    void* GetSoundResource(int slot) const;
    // From the sound header: bits 2-7 of byte 5, plus one; 0 when the header could not be read.
    int GetSoundResourceNumChannels(int slot) const;
    // Bytes of a sound read into memory; 0 for a streamed resource (a path), a free or unknown slot.
    uint32_t GetSoundResourceSize(int slot) const;
    void FreeSoundResource(int slot);
    // Bytes of every sound loaded so far (never reduced).
    uint32_t getSoundBytesLoaded() const { return muSoundBytesLoaded; }

    // Opens data root + normalised name for text reading. Handles are never reused: -1 when the
    // file cannot be opened or all 256 handles have been handed out.
    int FOpenAFunction(const char* name);
    // The next line (at most 1023 bytes, cut at the first carriage return or line feed), or null
    // at the end of the file or for a handle that is not open. Valid until the next call.
    const char* FReadALine(int handle);
    void FCloseA(int handle);

    // Fonts: "IOS/" + the normalised name (an archive entry name, no data root), loaded by the
    // font loader. -1 without a loader; 0 (the first font) when the path does not fit.
    void SetFontLoader(IFontLoader* loader) { mpFontLoader = loader; }
    int FontLoad(const char16_t* name);

    // Texture helpers over the 3D back end's registry (Vdl/Registry.h); texture ids are int
    // handles, -1 for none. The output pointers are not used.
    // Registers data root + normalised name: a name already registered is shared.
    int ReadTextureResource(const char* name, void* output);
    // A blank texture keyed by the name; a known name keeps its size.
    int CreateTextureResource(const char* name, int width, int height, void* output);
    // The same, named "proctexture<n>" with n counting the calls from 0.
    int CreateTextureResource(int width, int height, void* output);
    // The registered texture's size; 0 for an unknown id.
    int TextureGetWidth(int id) const;
    int TextureGetHeight(int id) const;

private:
    FILE* mapTextFiles[K_MAX_TEXT_FILES];
    char maTextLines[K_MAX_TEXT_FILES][K_TEXT_LINE_SIZE];
    int miTextFileCount;
    void* mapSoundResources[K_MAX_SOUND_RESOURCES];
    uint8_t maSoundChannels[K_MAX_SOUND_RESOURCES];
    uint32_t mauSoundBytes[K_MAX_SOUND_RESOURCES];
    uint32_t muSoundBytesLoaded;
    int miProcTextureCount = 0;
    IFontLoader* mpFontLoader = nullptr;
};

} // namespace CsResource
