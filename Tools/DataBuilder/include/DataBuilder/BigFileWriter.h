#pragma once
// Writes BigFile archives (MODELS.BIG, SPRITEFONT.BIG, BMPFONT.BIG): a read-only set of named
// files. All integers are unsigned 32-bit big-endian:
//   header      header-block size, entry-table offset, entry count
//   entry table at the table offset, 12 bytes an entry: name offset (counted from the entry
//               record itself), data offset (from the start of the file), data length
//   names       NUL-terminated, inside the header block (which covers header, table and names)
//   data        after the header block, in entry order, unaligned
// Entries keep the order they were added in; the reader takes the first of equal names (ASCII
// case ignored), so duplicates may be written on purpose.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

class BigFileWriter {
public:
    // Fails, saying why, for an empty name or one holding a NUL byte.
    bool AddEntry(const std::string& name, const std::vector<uint8_t>& data, std::string* error);
    bool AddEntry(const std::string& name, const std::string& data, std::string* error);

    size_t GetEntryCount() const { return mEntries.size(); }
    // Size of the header block: header, entry table and names.
    uint32_t GetHeaderSize() const;

    // The archive's bytes. Fails when the archive would pass 4 GiB.
    bool Build(std::vector<uint8_t>* bytes, std::string* error) const;
    bool Write(const std::filesystem::path& path, std::string* error) const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> mEntries;
};

} // namespace DataBuilder
