/*
 * Opens an archive, keeps its header block in a heap the caller supplies and finds entries in it
 * by name. Load has BigFileHeader::FixUp check and convert the block, and stores block and open
 * file together only on success, so a failed Load leaves the object as it was. A lookup searches
 * that block, then either positions the archive's own file at the entry or has a stream copy the
 * data. Close ends both and needs the heap that was given to Load.
 */
#include "ZarvoIO/BigFile.h"

#include <cerrno>
#include <cinttypes>
#include <sys/stat.h>

#include "BigFileHeader.h"
#include "Platform/MissingFiles.h"
#include "VyStdC/ByteOrder.h"
#include "VyStdC/String.h"

namespace ZarvoIO {
namespace {

constexpr unsigned K_HEADER_ALIGNMENT = 4;

void Refuse(const char* path, const char* reason)
{
    std::fprintf(stderr, "BigFile: '%s' refused: %s\n", path, reason);
}

} // namespace

bool BigFile::Load(const char* path, HgxMemory::HeapMalloc* heap)
{
    if (!path || !heap)
        return false;
    if (mpHeader || mpFile) {
        Refuse(path, "an archive is already loaded in this object");
        return false;
    }
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        Platform::ReportIfMissing(path, errno);
        std::fprintf(stderr, "BigFile: can't open archive '%s'\n", path);
        return false;
    }

    struct stat status;
    uint8_t first[BigFileHeader::K_HEADER_SIZE];
    if (::fstat(::fileno(file), &status) != 0 || std::fread(first, 1, sizeof first, file) != sizeof first) {
        Refuse(path, "the file is shorter than the 12-byte header");
        std::fclose(file);
        return false;
    }
    const uint64_t fileSize = uint64_t(status.st_size);
    // The block can't be allocated before its size is known, so the size comes from the first
    // word, still big-endian here. The whole block, these 12 bytes included, is read again after
    // the seek back to 0.
    const uint32_t headerSize = Vy::StdC::ReadBigEndian32(first);
    char reason[256];
    if (headerSize < BigFileHeader::K_HEADER_SIZE || headerSize > fileSize) {
        std::snprintf(reason, sizeof reason,
                      "header size %" PRIu32 " does not fit the file of %" PRIu64 " bytes", headerSize,
                      fileSize);
        Refuse(path, reason);
        std::fclose(file);
        return false;
    }

    auto* block = static_cast<uint8_t*>(heap->Malloc(headerSize, K_HEADER_ALIGNMENT));
    if (!block) {
        std::snprintf(reason, sizeof reason, "no room for the header block of %" PRIu32 " bytes", headerSize);
        Refuse(path, reason);
        std::fclose(file);
        return false;
    }
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(block, 1, headerSize, file) != headerSize) {
        Refuse(path, "the header block cannot be read");
    } else if (!BigFileHeader::FixUp(block, headerSize, fileSize, reason, sizeof reason)) {
        Refuse(path, reason);
    } else {
        mpHeader = block;
        mpFile = file;
        return true;
    }
    // Both failing branches arrive here with block and file held only by locals, so they are given
    // back before returning.
    heap->Free(block);
    std::fclose(file);
    return false;
}

int BigFile::FindEntry(const char* name) const
{
    if (!mpHeader || !name)
        return -1;
    const uint32_t count = BigFileHeader::GetEntryCount(mpHeader);
    for (uint32_t entry = 0; entry < count; ++entry) {
        if (Vy::StdC::Stricmp(BigFileHeader::GetName(mpHeader, entry), name) == 0)
            return int(entry);
    }
    return -1;
}

// The result is the archive's own handle, not a new one: the caller must not close it, and the
// next GetEntry of either kind may move it. Nothing marks the entry's end, so the caller has to
// limit its reads to the entry's length.
FILE* BigFile::GetEntry(const char* name)
{
    const int entry = FindEntry(name);
    if (entry < 0 ||
        std::fseek(mpFile, long(BigFileHeader::GetDataOffset(mpHeader, uint32_t(entry))), SEEK_SET) != 0)
        return nullptr;
    return mpFile;
}

bool BigFile::GetEntry(const char* name, BigFileMemoryStream* stream)
{
    const int entry = FindEntry(name);
    if (entry < 0 || !stream)
        return false;
    return stream->Create(mpFile, BigFileHeader::GetDataOffset(mpHeader, uint32_t(entry)),
                          BigFileHeader::GetDataLength(mpHeader, uint32_t(entry)));
}

void BigFile::Close(HgxMemory::HeapMalloc* heap)
{
    if (mpFile)
        std::fclose(mpFile);
    mpFile = nullptr;
    if (mpHeader && heap)
        heap->Free(mpHeader);
    mpHeader = nullptr;
}

} // namespace ZarvoIO
