/*
 * Reads values and finds resources in the bundle directory. The Info and string table getters go
 * through Lookup, which loads the key/value file again on every call and reports a load that did
 * not succeed. An absent key then ends as an empty string, false or the caller's default.
 */
#include "Platform/Bundle.h"

#include <cstdio>

#include <sys/stat.h>

#include "Platform/KeyValueFile.h"
#include "Platform/LogText.h"
#include "Platform/MissingFiles.h"
#include "Platform/Paths.h"

namespace Platform {
namespace Bundle {
void ReportRefused(const std::string& path, const std::string& reason)
{
    // Path and reason together form the key, so the same file refused for a different reason
    // counts as a new report.
    if (IsFirstReport("Bundle: " + path + "\n" + reason))
        std::fprintf(stderr, "Bundle: '%s' is refused (%s); its values are taken as absent\n", path.c_str(),
                     reason.c_str());
}

void ReportUnloaded(const std::string& path, KeyValueFile::ELoad load, const std::string& reason)
{
    if (load == KeyValueFile::ELoad::Loaded)
        return;
    if (load == KeyValueFile::ELoad::Missing)
        ReportMissingFile(path.c_str());
    ReportRefused(path, reason);
}

namespace {

// The files are a few lines long and read rarely, so each call reads them afresh; a test can
// rewrite them between calls. A file that is missing, cannot be read or is damaged gives no
// values at all.
const std::string* Lookup(const std::string& file, const std::string& key, KeyValueFile::Entries* entries)
{
    const std::string path = Paths::GetBundleDirectory() + "/" + file;
    std::string reason;
    ReportUnloaded(path, KeyValueFile::Load(path, entries, &reason), reason);
    // The result points into the caller's entries, so they must outlive its use; the getters copy
    // the string before returning.
    return KeyValueFile::Find(*entries, key);
}

} // namespace

std::string GetInfoValue(const std::string& key)
{
    KeyValueFile::Entries entries;
    const std::string* value = Lookup("Info", key, &entries);
    return value ? *value : std::string();
}

bool HasInfoValue(const std::string& key)
{
    KeyValueFile::Entries entries;
    return Lookup("Info", key, &entries) != nullptr;
}

std::string GetIdentifier()
{
    return GetInfoValue("CFBundleIdentifier");
}

std::string GetLocalizedString(const std::string& key, const std::string& defaultValue,
                               const std::string& table)
{
    // The table name becomes a file name, so a slash or ".." could lead out of the bundle
    // directory.
    if (table.empty() || table.find('/') != std::string::npos || table == "..")
        return defaultValue;
    KeyValueFile::Entries entries;
    const std::string* value = Lookup(table, key, &entries);
    return value ? *value : defaultValue;
}

std::string GetPathForResource(const std::string& name, const std::string& type)
{
    // The name "a" with type "png" gives "a.png"; an empty type adds no dot.
    const std::string path = Paths::GetBundleDirectory() + "/" + name + (type.empty() ? "" : "." + type);
    struct stat status;
    // stat also succeeds for a folder, so a folder's path is returned too.
    return ::stat(path.c_str(), &status) == 0 ? path : std::string();
}

std::string GetResourceDirectory()
{
    return Paths::GetBundleDirectory() + "/IOS";
}

} // namespace Bundle
} // namespace Platform
