#pragma once
// Writes the platform stand-ins' key=value text files: the bundle's "Info" (its information
// dictionary) and its string tables such as "InfoPlist". One "key=value" line per entry, UTF-8;
// the first "=" separates, so keys may not hold "=", and neither keys nor values may hold a line
// break.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace DataBuilder {

using KeyValueEntries = std::vector<std::pair<std::string, std::string>>;

// Fails, saying why, for an entry the format cannot hold.
bool BuildKeyValueText(const KeyValueEntries& entries, std::string* text, std::string* error);
bool WriteKeyValueFile(const std::filesystem::path& path, const KeyValueEntries& entries, std::string* error);

// The default bundle: "Info" (executable, identifier, version, store id) and the "InfoPlist"
// texts of the update alerts and their buttons, written into the bundle folder.
bool WriteDefaultBundleInfo(const std::filesystem::path& bundle, std::string* error);

} // namespace DataBuilder
