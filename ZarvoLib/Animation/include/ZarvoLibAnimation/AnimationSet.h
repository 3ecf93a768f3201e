#pragma once
// One animated screen layout read from an .ANIMBIN file (all numbers little-endian, offsets from
// the start of the file):
//   0   4 bytes   not interpreted
//   4   u32       total file size, these 12 header bytes included
//   8   4 bytes   not interpreted
//   12  i32       version (any value)
//   16  f32       idle-in time in seconds, -1 for no idle section
//   20  f32       idle-out time in seconds, -1 for none
//   24  i32       number of layers N
//   28            N layer records: name and source (8-bit characters up to a NUL, each byte one
//                 wide character), f32 start and end time, then i32 key counts of the six tracks
//                 position, rotation, scale, alpha, handle, tint
//   then          the keys of each layer in record order, track by track in that order, packed:
//                 (time, x, y) for position, scale and handle; (time, value) for rotation
//                 (degrees), alpha (0..1) and tint (0..1); times in seconds, any order
//
// The set reads its file once, in its constructor, and keeps the bytes; every CreateInstance
// builds fresh animators from them, so one set gives any number of independent instances.
// A file that cannot be read, or whose size or counts disagree with its bytes (a declared size
// under 12 or beyond the file's end, a negative count, a string without its NUL, keys past the
// end), is refused with a message on stderr: the set then has no layers, and its instances are
// empty frames. Bytes after the declared size, or after the last key, are ignored.
// Update thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibAnimation/AnimationLayerDefinition.h"
#include "ZarvoLibAnimation/InitialAnimatorData.h"

namespace ZarvoLib {

class AnimationSetInstance;

class AnimationSet {
public:
    // The names of the file's parts. The format is positional: the reader does not use them.
    static constexpr const char16_t* K_VERSION_STRING = u"Version";
    static constexpr const char16_t* K_IDLE_TIMES = u"Idle In Out";
    static constexpr const char16_t* K_LAYER_STRING = u"Layer";
    static constexpr const char16_t* K_SOURCE_STRING = u"Source";
    static constexpr const char16_t* K_START_END_TIME = u"Start End Time";
    static constexpr const char16_t* K_POSITION_STRING = u"Position";
    static constexpr const char16_t* K_ROTATION_STRING = u"Rotation";
    static constexpr const char16_t* K_TINT_STRING = u"Tint";
    static constexpr const char16_t* K_SCALE_STRING = u"Scale";
    static constexpr const char16_t* K_ALPHA_STRING = u"Alpha";
    static constexpr const char16_t* K_HANDLE_STRING = u"Handle";

    // The header bytes the size at offset 4 includes.
    static constexpr int K_HEADER_SIZE = 12;

    // Reads and parses the file (a name under the data folder, "\\" separators allowed).
    explicit AnimationSet(const vystl::wstring& path);
    // Parses a file's bytes held in memory (size of them at data); name only names the set in
    // messages.
    AnimationSet(const vystl::wstring& name, const uint8_t* data, size_t size);
    ~AnimationSet();
    AnimationSet(const AnimationSet&) = delete;
    AnimationSet& operator=(const AnimationSet&) = delete;

    // Loads the bytes after the 12-byte header. False, keeping no data and saying why in
    // reason, when the file cannot be opened, is shorter than its header, or declares a size
    // under 12 or beyond its end.
    bool ReadFile(const vystl::wstring& path, const char** reason);
    // The same checks as ReadFile on a file's bytes in memory.
    bool ReadBytes(const uint8_t* data, size_t size, const char** reason);
    // ReadFile, then the set fields and the layer table, checked against the bytes read. A
    // refused file leaves the set without layers, and says so on stderr.
    void ParseFile(const vystl::wstring& path);

    // One record per layer in file order, each with a new animator holding the layer's keys
    // (linear timelines, created in track order for the tracks that have keys). The caller owns
    // the records and, until a layer takes it over, each record's animator.
    vystl::vector<InitialAnimatorData*> CreateAnimatorData();
    // A new instance of the layout (owned by the caller).
    AnimationSetInstance* CreateInstance();

    const vystl::vector<AnimationLayerDefinition*>& getLayerDefinitions() const { return maLayerDefinitions; }
    float getIdleIn() const { return mIdleIn; }
    float getIdleOut() const { return mIdleOut; }
    int getNumLayers() const { return mNumLayers; }
    int getVersion() const { return mVersion; }

private:
    // Bounds-checked reads at mReadPosition, which they advance; false past the end.
    bool ReadInt32(int32_t* value);
    bool ReadFloat(float* value);
    bool ReadString(vystl::wstring* text);
    // A 4-byte value through its converter.
    template <class T>
    bool ReadWord(T* value, T (*convert)(const uint8_t*, int));
    // The declared size's bytes after the header; false with the reason when the size is under
    // the header or beyond 2 GiB.
    static bool CheckDeclaredSize(const uint8_t* header, size_t* wanted, const char** reason);
    // The set fields and the layer table of the bytes read, checked against them.
    void ParseData(const vystl::wstring& name);
    // Back to an empty set, with the reason on stderr.
    void Refuse(const vystl::wstring& path, const char* reason);

    vystl::vector<AnimationLayerDefinition*> maLayerDefinitions;
    float mIdleIn = -1.0f;
    float mIdleOut = -1.0f;
    int mNumLayers = 0;
    // The file's bytes from offset 12 to its declared size.
    vystl::vector<uint8_t> mpData;
    // File offsets (buffer index + 12): the next read, and where the key data starts.
    int64_t mReadPosition = K_HEADER_SIZE;
    int64_t mKeyDataPosition = K_HEADER_SIZE;
    int mVersion = 0;
};

} // namespace ZarvoLib
