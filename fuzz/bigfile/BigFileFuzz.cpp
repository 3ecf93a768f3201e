// Loads the input as an archive, then copies every entry it names into a memory stream and reads
// it back. A malformed archive must be refused cleanly; a loaded one must never read outside its
// header block or its file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BigFileHeader.h"
#include "FuzzTarget.h"
#include "MemoryFile.h"
#include "ZarvoIO/BigFile.h"

namespace {

// One fixed heap for the whole run, as the font manager keeps one for its archives.
HgxMemory::HeapMalloc* GetHeap()
{
    static std::vector<uint8_t> sBlock(4 << 20);
    static HgxMemory::HeapMalloc* sHeap = [] {
        auto* heap = new HgxMemory::HeapMalloc;
        heap->Construct(sBlock.data(), int(sBlock.size()));
        return heap;
    }();
    return sHeap;
}

// The names the archive's own table gives, when its header block holds together.
std::vector<std::string> EntryNames(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    if (size < 4)
        return names;
    const uint32_t headerSize =
        uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
    if (headerSize > size)
        return names;
    std::vector<uint8_t> block(data, data + headerSize);
    char error[256];
    if (!ZarvoIO::BigFileHeader::FixUp(block.data(), headerSize, size, error, sizeof error))
        return names;
    const uint32_t count = ZarvoIO::BigFileHeader::GetEntryCount(block.data());
    for (uint32_t entry = 0; entry < count && entry < 64; ++entry)
        names.emplace_back(ZarvoIO::BigFileHeader::GetName(block.data(), entry));
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::MemoryFile file("bigfile-fuzz", data, size);
    if (!file.IsOpen())
        return 0;

    HgxMemory::HeapMalloc* heap = GetHeap();
    ZarvoIO::BigFile archive;
    if (archive.Load(file.Path().c_str(), heap)) {
        std::vector<std::string> names = EntryNames(data, size);
        names.push_back("MISSING.NAME");
        for (const std::string& name : names) {
            ZarvoIO::BigFileMemoryStream stream;
            stream.Construct(heap);
            if (archive.GetEntry(name.c_str(), &stream)) {
                uint8_t buffer[64];
                while (stream.Read(buffer, sizeof buffer) > 0) { }
            }
            stream.Close();
        }
        archive.Close(heap);
    }
    return 0;
}
