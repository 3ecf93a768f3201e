/*
 * Collects named byte blocks and lays them out as one archive: a 12-byte header, a table of
 * 12-byte entries, the NUL-terminated names, then the data back to back. Header and table numbers
 * are big-endian. Entries keep the order they were added in, and repeated names stay separate
 * entries. Offsets are computed before the names and data are written, so the loops in the build
 * must agree on order and sizes.
 */
#include "DataBuilder/BigFileWriter.h"

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

constexpr uint64_t K_HEADER_SIZE = 12;
constexpr uint64_t K_ENTRY_SIZE = 12;

} // namespace

bool BigFileWriter::AddEntry(const std::string& name, const std::vector<uint8_t>& data, std::string* error)
{
    if (name.empty() || name.find('\0') != std::string::npos) {
        if (error)
            *error = "archive entry names must be non-empty and hold no NUL byte";
        return false;
    }
    mEntries.push_back({name, data});
    return true;
}

bool BigFileWriter::AddEntry(const std::string& name, const std::string& data, std::string* error)
{
    return AddEntry(name, std::vector<uint8_t>(data.begin(), data.end()), error);
}

uint32_t BigFileWriter::GetHeaderSize() const
{
    uint64_t size = K_HEADER_SIZE + K_ENTRY_SIZE * mEntries.size();
    for (const Entry& entry : mEntries)
        size += entry.name.size() + 1;
    // The build checks the larger whole-archive total first, so this narrowing loses nothing
    // there.
    return uint32_t(size);
}

bool BigFileWriter::Build(std::vector<uint8_t>* bytes, std::string* error) const
{
    // Summed in 64 bits so that an oversized archive is detected instead of wrapping round.
    uint64_t total = K_HEADER_SIZE + K_ENTRY_SIZE * mEntries.size();
    for (const Entry& entry : mEntries)
        total += entry.name.size() + 1 + entry.data.size();
    if (total > UINT32_MAX) {
        if (error)
            *error = "archive would be larger than 4 GiB";
        return false;
    }

    const uint32_t headerSize = GetHeaderSize();
    const uint32_t tableOffset = uint32_t(K_HEADER_SIZE);
    ByteWriter writer;
    writer.PutU32BE(headerSize);
    writer.PutU32BE(tableOffset);
    writer.PutU32BE(uint32_t(mEntries.size()));

    uint32_t nameOffset = uint32_t(K_HEADER_SIZE + K_ENTRY_SIZE * mEntries.size());
    uint32_t dataOffset = headerSize;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        const uint32_t entryOffset = tableOffset + uint32_t(K_ENTRY_SIZE * i);
        // The name offset counts from the entry's own start, the data offset from the archive's.
        // With "A" (3 bytes) and "BC", names start at 36, so the entries at 12 and 24 store 24 and
        // 14; the data offsets are 41 and 44.
        writer.PutU32BE(nameOffset - entryOffset);
        writer.PutU32BE(dataOffset);
        writer.PutU32BE(uint32_t(mEntries[i].data.size()));
        nameOffset += uint32_t(mEntries[i].name.size() + 1);
        dataOffset += uint32_t(mEntries[i].data.size());
    }
    for (const Entry& entry : mEntries)
        writer.PutCString(entry.name);
    for (const Entry& entry : mEntries)
        writer.PutBytes(entry.data.data(), entry.data.size());

    *bytes = std::move(writer.Bytes());
    return true;
}

bool BigFileWriter::Write(const std::filesystem::path& path, std::string* error) const
{
    std::vector<uint8_t> bytes;
    return Build(&bytes, error) && WriteFileBytes(path, bytes, error);
}

} // namespace DataBuilder
