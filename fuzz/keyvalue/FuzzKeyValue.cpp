// Feeds bytes to the settings-file reader as a file. A file it loads must hold only entries the
// writer can write back (a loaded defaults file never stops later saves); a file it refuses
// leaves no entries and a reason of printable ASCII (no byte of the file reaches the terminal).
// The lenient reader must never give an entry the strict one would not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "MemoryFile.h"
#include "Platform/KeyValueFile.h"

using FuzzSupport::Check;
namespace KeyValueFile = Platform::KeyValueFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::MemoryFile file("keyvalue-fuzz", data, size);
    if (!file.IsOpen())
        return 0;
    KeyValueFile::Entries entries;
    std::string reason;
    const KeyValueFile::ELoad result = KeyValueFile::Load(file.Path(), &entries, &reason);
    Check(result != KeyValueFile::ELoad::Missing, "an open file was taken as missing");
    if (result == KeyValueFile::ELoad::Loaded) {
        for (const auto& [key, value] : entries)
            Check(KeyValueFile::IsRepresentable(key, value), "a loaded entry cannot be written back");
        KeyValueFile::Entries lenient;
        Check(KeyValueFile::Read(file.Path(), &lenient) && lenient == entries,
              "the two readers disagree on a file of the format");
    } else {
        Check(entries.empty(), "a refused file left entries");
        Check(!reason.empty(), "a refused file without a reason");
        for (const char c : reason)
            Check(c >= ' ' && c <= '~', "a reason holds a byte that is not printable");
    }
    return 0;
}
