#pragma once
// The text format of the stand-ins' small settings files (bundle information, string tables,
// user defaults): one "key=value" line per entry, UTF-8. The first "=" separates, so keys hold
// no "=" while values may; neither holds a line break. Blank lines and lines starting with "#"
// are ignored; a carriage return before the line feed is dropped.

#include <string>
#include <utility>
#include <vector>

namespace Platform {
namespace KeyValueFile {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Reads the entries in file order, passing over lines that hold no entry; false (entries empty)
// when the file cannot be read.
bool Read(const std::string& path, Entries* entries);

// What Load made of a file.
enum class ELoad {
    Loaded,
    Missing, // there is no such file
    Refused, // the file cannot be read, or is not a file of this format
};

// Reads the entries as Read does, but only from a file in this format: UTF-8 text without
// control characters other than tabs, no carriage return inside a line, every line blank, a
// comment or "key=value" with a key, and the last line ended by a line feed (as Write ends it). Otherwise (or when the file is there but cannot be read)
// the file is refused: entries are empty and reason says why ("line 3 ...", or the system's
// reason), with no byte of the file in it.
ELoad Load(const std::string& path, Entries* entries, std::string* reason);

// Whether the entry can be written as one key=value line: a non-empty key that does not start
// with "#" and holds no "=" or line break, and a value without a line break.
bool IsRepresentable(const std::string& key, const std::string& value);

// The value of the first entry with the key, or null.
const std::string* Find(const Entries& entries, const std::string& key);

// Writes the entries to a temporary file in the same folder (made first when missing), flushes
// it to disk and renames it over the old file, so a failed write keeps the old one. Entries that
// cannot be represented (a key with "=", a line break, or an empty key) are refused. On failure
// says why in error, with the system's reason.
bool Write(const std::string& path, const Entries& entries, std::string* error);

} // namespace KeyValueFile
} // namespace Platform
