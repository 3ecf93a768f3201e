/*
 * Turns asset names into file paths and uses them to load sounds, open text files and name fonts.
 * BuildFilePath is the common first step, and a path that does not fit stops the request. Sounds
 * live in a table whose index is the handle, in blocks taken from the shared allocator, while text
 * files get handles that only count upwards. A sound file that is missing or damaged is reported
 * and leaves its slot without data, so callers see a null resource and not an error code.
 * Construct must run before the roots are registered, because it empties them.
 */
#include "CSResources/CsResources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CSHardware/CSHardware.h"
#include "HgxMemory/HgxCoreAllocator.h"
#include "Platform/LogText.h"
#include "Platform/MissingFiles.h"
#include "VyAudioCore/players/SndAssetCheck.h"
#include "VySTL/string.h"
#include "VyStdC/String.h"
#include "VyStdC/Strlcpy3Class.h"

namespace CsResource {
namespace {

const char K_SOUND_ALLOCATION_NAME[] = "Sound";
constexpr unsigned K_SOUND_PATH_FLAGS = 16;
constexpr unsigned K_SOUND_DATA_FLAGS = 128;
constexpr size_t K_NAME_WORK_SIZE = 1024;
constexpr size_t K_SOUND_HEADER_SIZE = 12;

// The game classes' shared allocator, through which sound blocks come and go.
Vy::Allocator::ICoreAllocator* SharedAllocator()
{
    return HgxMemory::HgxCoreAllocator::GetDefaultAllocator();
}

// The length test leaves room for the terminator: at most 1023 bytes fit. It comes before the
// copy, so a refused path leaves the old root in place.
bool CopyRoot(char* root, const char* path)
{
    if (!path || std::strlen(path) >= CsResources::K_ROOT_PATH_SIZE)
        return false;
    std::strcpy(root, path);
    return true;
}

// Appends text to dest (holding length bytes); false when it does not fit.
bool Append(char* dest, size_t size, size_t& length, const char* text)
{
    const size_t textLength = std::strlen(text);
    // The extra one is the terminator. With size 8 and 5 bytes held, "ab" needs 5 + 2 + 1 = 8 and
    // fits, while "abc" needs 9 and is refused with dest untouched.
    if (length + textLength + 1 > size)
        return false;
    std::memcpy(dest + length, text, textLength + 1);
    length += textLength;
    return true;
}

// Bits 2 to 7 of byte 5 of the sound header, plus one.
uint8_t ChannelsFromHeader(const uint8_t* header)
{
    // The two low bits are shifted out: a byte of 0x04 gives 1 + 1 = 2 channels, and 0x00 gives 1.
    return uint8_t((header[5] >> 2) + 1);
}

// A sound file that is there but holds no whole sound asset is named once, with the reason; the
// sound then plays as silence, as a missing one does.
void ReportDamagedSound(const char* path, const char* reason)
{
    if (Platform::IsFirstReport(std::string("damaged sound ") + path))
        Platform::Log("Sound '%s' is damaged (%s); it plays as silence", path, reason);
}

// The whole file from its start, or false when it cannot be read whole.
bool ReadWholeFile(FILE* file, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    uint8_t buffer[16384];
    for (;;) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes->insert(bytes->end(), buffer, buffer + got);
        // A short read means either the end of the file or an error, and only the stream's error
        // flag tells them apart. A file of exactly 16384 bytes takes a second read, which returns
        // 0.
        if (got < sizeof buffer)
            return !std::ferror(file);
    }
}

} // namespace

char CsResources::macDataRootPath[K_ROOT_PATH_SIZE];
char CsResources::macDocRootPath[K_ROOT_PATH_SIZE];

void CsResources::Construct()
{
    macDataRootPath[0] = 0;
    macDocRootPath[0] = 0;
    miTextFileCount = 0;
    std::memset(mapTextFiles, 0, sizeof mapTextFiles);
    std::memset(mapSoundResources, 0, sizeof mapSoundResources);
    std::memset(maSoundChannels, 0, sizeof maSoundChannels);
    std::memset(mauSoundBytes, 0, sizeof mauSoundBytes);
    muSoundBytesLoaded = 0;
}

bool CsResources::Prepare()
{
    // The roots, the open text files and the byte total are left as they are, so roots registered
    // after Construct survive this.
    std::memset(mapSoundResources, 0, sizeof mapSoundResources);
    std::memset(maSoundChannels, 0, sizeof maSoundChannels);
    std::memset(mauSoundBytes, 0, sizeof mauSoundBytes);
    return true;
}

bool CsResources::RegisterDataRoot(const char* path)
{
    return CopyRoot(macDataRootPath, path);
}

bool CsResources::RegisterDocumentsRoot(const char* path)
{
    return CopyRoot(macDocRootPath, path);
}

bool CsResources::BuildFilePath(const char* name, char* dest, size_t size, bool platformFolder, bool dataRoot)
{
    if (!dest || size == 0)
        return false;
    size_t length = 0;
    if (dataRoot)
        dest[0] = 0;
    else
        length = strnlen(dest, size);

    char work[K_NAME_WORK_SIZE];
    // The name's length is tested here because it is copied into work without a limit further
    // down. The order of the two appends puts the data root in front of "IOS/".
    const bool fits = name && std::strlen(name) < sizeof work && length < size &&
                      (!dataRoot || Append(dest, size, length, macDataRootPath)) &&
                      (!platformFolder || Append(dest, size, length, "IOS/"));
    if (fits) {
        std::strcpy(work, name);
        // Only the name is converted, in its own buffer, so the root already in dest keeps its
        // case.
        CSHardware::CSHardware::MakeFileNameHardwareSpecific(work);
        if (Append(dest, size, length, work))
            return true;
    }
    // Never hand out a cut path: it could name another file.
    dest[0] = 0;
    return false;
}

bool CsResources::BuildFilePath(const char16_t* name, char* dest, size_t size, bool platformFolder,
                                bool dataRoot)
{
    if (!name) {
        if (dest && size)
            dest[0] = 0;
        return false;
    }
    // The name limit applies to the converted bytes, so a name with characters outside ASCII
    // reaches it with fewer characters.
    const vystl::string name8 = Vy::StdC::Strlcpy<vystl::string>(vystl::wstring(name));
    return BuildFilePath(name8.c_str(), dest, size, platformFolder, dataRoot);
}

int CsResources::FontLoad(const char16_t* name)
{
    if (mpFontLoader == nullptr)
        return -1;
    // Must start empty: without the data root, BuildFilePath appends to what the buffer holds.
    char path[K_NAME_WORK_SIZE] = {};
    if (!BuildFilePath(name, path, sizeof path, true, false))
        return 0;
    return mpFontLoader->LoadFont(path);
}

int CsResources::ReadSoundResource(const char16_t* name, bool streamed)
{
    int slot = 0;
    while (slot < K_MAX_SOUND_RESOURCES && mapSoundResources[slot])
        ++slot;
    if (slot == K_MAX_SOUND_RESOURCES)
        return -1;

    char path[K_ROOT_PATH_SIZE + K_NAME_WORK_SIZE];
    size_t length = 0;
    if (!BuildFilePath(name, path, sizeof path, false, true))
        return -1;
    length = std::strlen(path);
    // Added after the conversion, and it can still fail: a root and a name of 1023 bytes each need
    // 2046 + 4 + 1 = 2051 bytes, and the buffer has 2048.
    if (!Append(path, sizeof path, length, ".SPS"))
        return -1;

    Vy::Allocator::ICoreAllocator* allocator = SharedAllocator();
    if (streamed) {
        auto* copy =
            static_cast<char*>(allocator->Alloc(length + 1, K_SOUND_ALLOCATION_NAME, K_SOUND_PATH_FLAGS));
        if (!copy)
            return -1;
        std::memcpy(copy, path, length + 1);
        // Entered before the file is opened, so a file that is missing now still leaves its path
        // in the slot.
        mapSoundResources[slot] = copy;
        maSoundChannels[slot] = 0;
        mauSoundBytes[slot] = 0;
        if (FILE* file = std::fopen(path, "rb")) {
            // The file is checked whole now (sound files are small), so that a damaged one is
            // named at once and never handed to the stream player.
            std::vector<uint8_t> bytes;
            const char* damage = ReadWholeFile(file, &bytes)
                                     ? Vy::Audio::Core::SndAssetCheck(bytes.data(), bytes.size())
                                     : "it cannot be read";
            std::fclose(file);
            if (damage) {
                ReportDamagedSound(path, damage);
                // The size must be the one allocated, terminator included. The slot is emptied
                // again, yet its index is returned, and looking it up gives null.
                allocator->Free(copy, length + 1);
                mapSoundResources[slot] = nullptr;
                return slot;
            }
            maSoundChannels[slot] =
                bytes.size() >= K_SOUND_HEADER_SIZE ? ChannelsFromHeader(bytes.data()) : 0;
        } else {
            Platform::ReportIfMissing(path, errno);
        }
        return slot;
    }

    FILE* file = std::fopen(path, "rb");
    if (!file) {
        Platform::ReportIfMissing(path, errno);
        return slot;
    }
    // Stays -1 when seeking fails. Both -1 and 0 are turned away below, but only an empty file is
    // reported as damaged.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::rewind(file);
    if (size <= 0 || size > long(UINT32_MAX)) {
        std::fclose(file);
        if (size == 0)
            ReportDamagedSound(path, "it is empty");
        return slot;
    }
    muSoundBytesLoaded += uint32_t(size);
    auto* block =
        static_cast<uint8_t*>(allocator->Alloc(size_t(size), K_SOUND_ALLOCATION_NAME, K_SOUND_DATA_FLAGS));
    const char* damage = nullptr;
    // The asset check runs only on a completely read block. After a short read damage stays null,
    // so the block is dropped without a damage report.
    if (block && std::fread(block, 1, size_t(size), file) == size_t(size) &&
        !(damage = Vy::Audio::Core::SndAssetCheck(block, size_t(size)))) {
        mapSoundResources[slot] = block;
        mauSoundBytes[slot] = uint32_t(size);
        // The channel count needs the header's byte 5.
        maSoundChannels[slot] = size > 5 ? ChannelsFromHeader(block) : 0;
    } else if (block) {
        // A file that cannot be read whole, or holds no whole asset, is treated as missing:
        // nothing half-read or damaged is kept.
        if (damage)
            ReportDamagedSound(path, damage);
        allocator->Free(block, size_t(size));
    }
    std::fclose(file);
    return slot;
}

void* CsResources::GetSoundResource(int slot) const
{
    return slot >= 0 && slot < K_MAX_SOUND_RESOURCES ? mapSoundResources[slot] : nullptr;
}

int CsResources::GetSoundResourceNumChannels(int slot) const
{
    // A free slot also gives 0, since its count is cleared together with its pointer.
    return slot >= 0 && slot < K_MAX_SOUND_RESOURCES ? maSoundChannels[slot] : 0;
}

uint32_t CsResources::GetSoundResourceSize(int slot) const
{
    return slot >= 0 && slot < K_MAX_SOUND_RESOURCES && mapSoundResources[slot] ? mauSoundBytes[slot] : 0;
}

void CsResources::FreeSoundResource(int slot)
{
    if (slot < 0 || slot >= K_MAX_SOUND_RESOURCES)
        return;
    if (mapSoundResources[slot])
        SharedAllocator()->Free(mapSoundResources[slot], 0);
    // The null pointer marks the slot as free, and the next load may take it. An index kept after
    // this call can then refer to another sound.
    mapSoundResources[slot] = nullptr;
    maSoundChannels[slot] = 0;
    mauSoundBytes[slot] = 0;
}

int CsResources::FOpenAFunction(const char* name)
{
    // Closing a file does not lower the count, so this limits the files opened since Construct,
    // not those open at once.
    if (miTextFileCount >= K_MAX_TEXT_FILES)
        return -1;
    char path[K_ROOT_PATH_SIZE + K_NAME_WORK_SIZE];
    if (!BuildFilePath(name, path, sizeof path, false, true))
        return -1;
    FILE* file = std::fopen(path, "r");
    if (!file) {
        Platform::ReportIfMissing(path, errno);
        return -1;
    }
    mapTextFiles[miTextFileCount] = file;
    // The first file gets handle 0. A failed open returns earlier and uses up no handle.
    return miTextFileCount++;
}

const char* CsResources::FReadALine(int handle)
{
    if (handle < 0 || handle >= miTextFileCount || !mapTextFiles[handle])
        return nullptr;
    // Each handle has its own buffer, so reading one file leaves the last line of another intact.
    char* line = maTextLines[handle];
    // A line longer than 1023 bytes is not skipped; the next call returns its continuation.
    if (!std::fgets(line, int(K_TEXT_LINE_SIZE), mapTextFiles[handle]))
        return nullptr;
    // Cuts "ab\r\n" at index 2, leaving "ab". A last line without a line end is unchanged, as the
    // write lands on its terminator.
    line[std::strcspn(line, "\r\n")] = 0;
    return line;
}

void CsResources::FCloseA(int handle)
{
    if (handle < 0 || handle >= miTextFileCount || !mapTextFiles[handle])
        return;
    std::fclose(mapTextFiles[handle]);
    // Marks the handle as closed, so a later read returns null and a second close does nothing.
    mapTextFiles[handle] = nullptr;
}

} // namespace CsResource
