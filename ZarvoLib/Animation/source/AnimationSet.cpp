/*
 * Turns a binary animation layout into layer definitions and, on request, into playable instances.
 * A constructor takes the bytes from a file or from memory, checks the size declared in the
 * header, and lets ParseData read the set fields and the layer table. The key data stays as raw
 * bytes in mpData, and CreateAnimatorData decodes it anew for each instance. Read positions count
 * from the start of the file while mpData begins after the header, so every access subtracts
 * K_HEADER_SIZE. Reading or parsing that fails ends in Refuse, which leaves a set without layers.
 */
#include "ZarvoLibAnimation/AnimationSet.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "VyStdC/Strlcpy3Class.h"
#include "XnaCustom/BitConverter.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Custom::BitConverter;

// Bytes of one key: (time, x, y) or (time, value).
constexpr uint64_t K_VECTOR2_KEY_SIZE = 12;
constexpr uint64_t K_FLOAT_KEY_SIZE = 8;
// Read in slices, so that a file claiming a huge size costs only the bytes it really has.
constexpr size_t K_READ_SLICE = 64 * 1024;

// Reads up to count bytes; fewer only at the end of the file.
size_t ReadAll(System::IO::FileStream& stream, uint8_t* buffer, size_t count)
{
    size_t total = 0;
    while (total < count) {
        // For 100,000 bytes the requests are 65,536 and then 34,464, if each is met in full.
        const size_t ask = count - total < K_READ_SLICE ? count - total : K_READ_SLICE;
        const int got = stream.Read(buffer, static_cast<int>(total), static_cast<int>(ask));
        // Zero or a negative result ends the loop; a short positive read only makes it ask again
        // for the rest.
        if (got <= 0)
            break;
        total += static_cast<size_t>(got);
    }
    return total;
}

// The sum is taken in 64 bits so that large counts cannot wrap it: 2 position keys and 3 rotation
// keys make 2 * 12 + 3 * 8 = 48 bytes. The counts must not be negative, since the cast would turn
// -1 into a huge number. The sizes must match what CreateAnimatorData reads for each track.
uint64_t KeyBytes(const AnimationLayerDefinition& layer)
{
    return K_VECTOR2_KEY_SIZE * static_cast<uint64_t>(layer.mNumPositionKeys) +
           K_FLOAT_KEY_SIZE * static_cast<uint64_t>(layer.mNumRotationKeys) +
           K_VECTOR2_KEY_SIZE * static_cast<uint64_t>(layer.mNumScaleKeys) +
           K_FLOAT_KEY_SIZE * static_cast<uint64_t>(layer.mNumAlphaKeys) +
           K_VECTOR2_KEY_SIZE * static_cast<uint64_t>(layer.mNumHandleKeys) +
           K_FLOAT_KEY_SIZE * static_cast<uint64_t>(layer.mNumTintKeys);
}

} // namespace

AnimationSet::AnimationSet(const vystl::wstring& path)
{
    ParseFile(path);
}

// The name is only the label in a refusal message. ReadBytes copies the body, so the caller's
// buffer is not needed after the constructor returns.
AnimationSet::AnimationSet(const vystl::wstring& name, const uint8_t* data, size_t size)
{
    const char* reason = nullptr;
    if (!ReadBytes(data, size, &reason)) {
        Refuse(name, reason);
        return;
    }
    ParseData(name);
}

AnimationSet::~AnimationSet()
{
    for (AnimationLayerDefinition* definition : maLayerDefinitions)
        delete definition;
}

bool AnimationSet::ReadFile(const vystl::wstring& path, const char** reason)
{
    mpData.clear();
    System::IO::FileStream stream(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    if (!stream.IsOpen()) {
        *reason = "the file cannot be opened";
        return false;
    }
    uint8_t header[K_HEADER_SIZE];
    if (ReadAll(stream, header, sizeof header) < sizeof header) {
        *reason = "the file is shorter than its 12-byte header";
        return false;
    }
    size_t wanted = 0;
    if (!CheckDeclaredSize(header, &wanted, reason))
        return false;
    size_t got = 0;
    while (got < wanted) {
        const size_t slice = wanted - got < K_READ_SLICE ? wanted - got : K_READ_SLICE;
        mpData.resize(got + slice);
        const size_t n = ReadAll(stream, mpData.data() + got, slice);
        got += n;
        if (n < slice)
            break;
    }
    // The last resize may have gone past the bytes that came, so the buffer is emptied rather than
    // left with a tail that was never read.
    if (got < wanted) {
        mpData.clear();
        *reason = "the file ends before its declared size";
        return false;
    }
    return true;
}

// Bytes past the declared size are ignored: a 120-byte buffer that declares 100 keeps 88 bytes of
// body.
bool AnimationSet::ReadBytes(const uint8_t* data, size_t size, const char** reason)
{
    mpData.clear();
    if (size < static_cast<size_t>(K_HEADER_SIZE)) {
        *reason = "the file is shorter than its 12-byte header";
        return false;
    }
    size_t wanted = 0;
    if (!CheckDeclaredSize(data, &wanted, reason))
        return false;
    if (size - static_cast<size_t>(K_HEADER_SIZE) < wanted) {
        *reason = "the file ends before its declared size";
        return false;
    }
    mpData.assign(data + K_HEADER_SIZE, data + K_HEADER_SIZE + wanted);
    return true;
}

// The 4 bytes at offset 4 give the total size, header included, and wanted receives the body's
// length: 100 gives 88. A declared size of exactly 12 passes with an empty body, which ParseData
// then refuses because the set fields are not there.
bool AnimationSet::CheckDeclaredSize(const uint8_t* header, size_t* wanted, const char** reason)
{
    const uint32_t size = BitConverter::ToUInt32(header, 4);
    if (size < static_cast<uint32_t>(K_HEADER_SIZE)) {
        *reason = "the declared size is under the 12-byte header";
        return false;
    }
    // Offsets are 32-bit signed numbers.
    if (size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        *reason = "the declared size is over 2 GiB";
        return false;
    }
    *wanted = size - static_cast<size_t>(K_HEADER_SIZE);
    return true;
}

void AnimationSet::ParseFile(const vystl::wstring& path)
{
    const char* reason = nullptr;
    if (!ReadFile(path, &reason)) {
        Refuse(path, reason);
        return;
    }
    ParseData(path);
}

void AnimationSet::ParseData(const vystl::wstring& path)
{
    mReadPosition = K_HEADER_SIZE;
    int32_t count = 0;
    if (!ReadInt32(&mVersion) || !ReadFloat(&mIdleIn) || !ReadFloat(&mIdleOut) || !ReadInt32(&count)) {
        Refuse(path, "the set fields run past the declared size");
        return;
    }
    if (count < 0) {
        Refuse(path, "the layer count is negative");
        return;
    }
    mNumLayers = count;
    uint64_t keyBytes = 0;
    // Nothing is reserved from the claimed count. The loop ends at the first layer the bytes do
    // not hold, so the length of the data bounds the work.
    for (int32_t i = 0; i < count; ++i) {
        auto* layer = new AnimationLayerDefinition();
        // Stored before its fields are read, so that Refuse also frees a half-read layer.
        maLayerDefinitions.push_back(layer);
        if (!ReadString(&layer->mName) || !ReadString(&layer->mSource) || !ReadFloat(&layer->mStartTime) ||
            !ReadFloat(&layer->mEndTime) || !ReadInt32(&layer->mNumPositionKeys) ||
            !ReadInt32(&layer->mNumRotationKeys) || !ReadInt32(&layer->mNumScaleKeys) ||
            !ReadInt32(&layer->mNumAlphaKeys) || !ReadInt32(&layer->mNumHandleKeys) ||
            !ReadInt32(&layer->mNumTintKeys)) {
            Refuse(path, "the layer table runs past the declared size");
            return;
        }
        // This must come before KeyBytes, which casts the counts to unsigned numbers.
        if (layer->mNumPositionKeys < 0 || layer->mNumRotationKeys < 0 || layer->mNumScaleKeys < 0 ||
            layer->mNumAlphaKeys < 0 || layer->mNumHandleKeys < 0 || layer->mNumTintKeys < 0) {
            Refuse(path, "a key count is negative");
            return;
        }
        // The total fits in 64 bits: a layer takes at least 34 bytes of the table and adds less
        // than 1.3e11, and the body is under 2 GiB.
        keyBytes += KeyBytes(*layer);
    }
    mKeyDataPosition = mReadPosition;
    // The reads above never move past the end of mpData, so this cannot wrap. Bytes left over
    // after the keys are accepted.
    const uint64_t left = mpData.size() - static_cast<uint64_t>(mKeyDataPosition - K_HEADER_SIZE);
    if (keyBytes > left)
        Refuse(path, "the key counts need more bytes than the file has");
}

// Brings the set to the same empty state whichever step failed, except that mVersion keeps what
// was read. The idle times become -1, the value AnimationSetInstance takes as "no idle".
void AnimationSet::Refuse(const vystl::wstring& path, const char* reason)
{
    for (AnimationLayerDefinition* definition : maLayerDefinitions)
        delete definition;
    maLayerDefinitions.clear();
    mNumLayers = 0;
    mIdleIn = mIdleOut = -1.0f;
    mpData.clear();
    mReadPosition = mKeyDataPosition = K_HEADER_SIZE;
    const vystl::string name = Vy::StdC::Strlcpy<vystl::string>(path);
    std::fprintf(stderr, "Animation set '%s' refused: %s; it has no layers\n", name.c_str(), reason);
}

// On failure neither the value nor the read position changes. With 16 bytes of data the last index
// that works is 12, since 12 + 4 = 16.
template <class T>
bool AnimationSet::ReadWord(T* value, T (*convert)(const uint8_t*, int))
{
    const int64_t index = mReadPosition - K_HEADER_SIZE;
    if (index < 0 || static_cast<uint64_t>(index) + 4 > mpData.size())
        return false;
    *value = convert(mpData.data(), static_cast<int>(index));
    mReadPosition += 4;
    return true;
}

bool AnimationSet::ReadInt32(int32_t* value)
{
    return ReadWord(value, &BitConverter::ToInt32);
}

bool AnimationSet::ReadFloat(float* value)
{
    return ReadWord(value, &BitConverter::ToSingle);
}

bool AnimationSet::ReadString(vystl::wstring* text)
{
    const int64_t index = mReadPosition - K_HEADER_SIZE;
    if (index < 0 || static_cast<uint64_t>(index) >= mpData.size())
        return false;
    const uint8_t* start = mpData.data() + index;
    // ToString is given no length, so a terminator has to be found inside the data first.
    const void* end = std::memchr(start, 0, mpData.size() - static_cast<size_t>(index));
    if (end == nullptr)
        return false;
    *text = BitConverter::ToString(mpData.data(), static_cast<int>(index));
    // The extra 1 steps over the terminator: "STAR" moves the position by 5, an empty string by 1.
    mReadPosition += static_cast<int64_t>(static_cast<const uint8_t*>(end) - start) + 1;
    return true;
}

// Rewinds to the key data first, so it can be called any number of times, but all calls share
// mReadPosition and must not overlap. The caller owns the records; mpDefinition still points into
// this set, which must outlive that use.
vystl::vector<InitialAnimatorData*> AnimationSet::CreateAnimatorData()
{
    mReadPosition = mKeyDataPosition;
    vystl::vector<InitialAnimatorData*> records;
    for (const AnimationLayerDefinition* layer : maLayerDefinitions) {
        auto* record = new InitialAnimatorData();
        record->mpAnimator = new Animator();
        record->mpDefinition = layer;
        Animator& animator = *record->mpAnimator;
        // The order of the rows is the order of the tracks in the key data, and vector2 tells
        // 12-byte keys from 8-byte ones. Swapping rows would make every later key read from the
        // wrong place.
        const struct {
            int count;
            int* handle;
            bool vector2;
        } tracks[] = {
            {layer->mNumPositionKeys, &record->mPositionTimeline, true},
            {layer->mNumRotationKeys, &record->mRotationTimeline, false},
            {layer->mNumScaleKeys, &record->mScaleTimeline, true},
            {layer->mNumAlphaKeys, &record->mAlphaTimeline, false},
            {layer->mNumHandleKeys, &record->mHandleTimeline, true},
            {layer->mNumTintKeys, &record->mTintTimeline, false},
        };
        // A track without keys gets no timeline, and its handle keeps the value the new record
        // gave it.
        for (const auto& track : tracks)
            if (track.count > 0)
                animator.CreateTimeline(*track.handle);
        // The counts were checked against the bytes when the file was parsed.
        for (const auto& track : tracks) {
            for (int k = 0; k < track.count; ++k) {
                float time = 0.0f, x = 0.0f, y = 0.0f;
                ReadFloat(&time);
                ReadFloat(&x);
                if (track.vector2) {
                    ReadFloat(&y);
                    animator.AddKey(*track.handle, time, Animator::Vector2(x, y));
                } else {
                    animator.AddKey(*track.handle, time, x);
                }
            }
        }
        records.push_back(record);
    }
    return records;
}

// A refused set has no records, so it yields an instance with no layers. The caller owns the
// result.
AnimationSetInstance* AnimationSet::CreateInstance()
{
    vystl::vector<InitialAnimatorData*> records = CreateAnimatorData();
    auto* instance = new AnimationSetInstance(records, mIdleIn, mIdleOut);
    for (InitialAnimatorData* record : records) {
        // The layers were built from these records and go on playing through the animators, so the
        // pointer is cleared before the record is deleted.
        record->mpAnimator = nullptr;
        delete record;
    }
    return instance;
}

} // namespace ZarvoLib
