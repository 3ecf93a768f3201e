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

// Reads the entries in file order; false (entries empty) when the file cannot be read.
bool Read(const std::string& path, Entries* entries);

// Whether the entry can be written as one key=value line: a non-empty key that does not start
// with "#" and holds no "=" or line break, and a value without a line break.
bool IsRepresentable(const std::string& key, const std::string& value);

// The value of the first entry with the key, or null.
const std::string* Find(const Entries& entries, const std::string& key);

// Writes the entries to a temporary file in the same folder, flushes it to disk and renames it
// over the old file, so a failed write keeps the old one. Entries that cannot be represented
// (a key with "=", a line break, or an empty key) are refused. On failure says why in error.
bool Write(const std::string& path, const Entries& entries, std::string* error);

} // namespace KeyValueFile
} // namespace Platform
