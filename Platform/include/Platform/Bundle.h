#pragma once
// The application bundle, standing in for the platform's: the folder <home>/<app>.app/
// (Platform::Paths::GetBundleDirectory) holding
//   Info         the information dictionary as key=value lines (CFBundleExecutable,
//                CFBundleIdentifier, "Bundle Version", "AppleId", ...)
//   InfoPlist    the bundle's string table of that name, key=value lines
//   IOS/         the resource folder of the game's data (the data root)
// The data builder writes the Info and InfoPlist files. One that is missing, cannot be read or
// is not of its format (KeyValueFile::Load) gives no values; the log names it and says why, once
// in the process for each reason.

#include <string>

#include "Platform/KeyValueFile.h"

namespace Platform {
namespace Bundle {

// The information dictionary's value for the key; empty when absent or when there is no Info file.
std::string GetInfoValue(const std::string& key);
bool HasInfoValue(const std::string& key);

// Says once in the process, for each file and reason, that a file of the bundle cannot be used:
// every reader of the bundle's files (the game's and the mobile SDK's) reports through it, so a
// damaged file is named once however many read it.
void ReportRefused(const std::string& path, const std::string& reason);

// Reports a bundle file that KeyValueFile::Load did not load (anything but ELoad::Loaded): the
// one line ReportRefused writes, and, for a missing file, the missing-files list too.
void ReportUnloaded(const std::string& path, KeyValueFile::ELoad load, const std::string& reason);

// CFBundleIdentifier.
std::string GetIdentifier();

// The text of the key in the bundle's string table (a file of that name in the bundle), or
// defaultValue when the table or the key is missing.
std::string GetLocalizedString(const std::string& key, const std::string& defaultValue,
                               const std::string& table);

// <bundle>/<name>.<type> (just <name> for an empty type), in exact case; empty when no such file.
std::string GetPathForResource(const std::string& name, const std::string& type);

// The folder of the game's data, <bundle>/IOS, without a trailing separator.
std::string GetResourceDirectory();

} // namespace Bundle
} // namespace Platform
