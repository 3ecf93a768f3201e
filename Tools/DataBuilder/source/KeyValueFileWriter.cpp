#include "DataBuilder/KeyValueFileWriter.h"

#include "DataBuilder/OutputFiles.h"
#include "Platform/KeyValueFile.h"

namespace DataBuilder {

bool BuildKeyValueText(const KeyValueEntries& entries, std::string* text, std::string* error)
{
    text->clear();
    for (const auto& [key, value] : entries) {
        // The same rule as the stand-ins that read these files.
        if (!Platform::KeyValueFile::IsRepresentable(key, value)) {
            if (error)
                *error = "entry \"" + key + "\" cannot be written as a key=value line";
            return false;
        }
        *text += key + "=" + value + "\n";
    }
    return true;
}

bool WriteKeyValueFile(const std::filesystem::path& path, const KeyValueEntries& entries, std::string* error)
{
    std::string text;
    return BuildKeyValueText(entries, &text, error) && WriteFileText(path, text, error);
}

bool WriteDefaultBundleInfo(const std::filesystem::path& bundle, std::string* error)
{
    const KeyValueEntries info = {
        {"CFBundleExecutable", "zarvo"},
        {"CFBundleIdentifier", "org.zarvo.game"},
        {"Bundle Version", "1.0.0"},
        {"AppleId", "100000001"},
        // What the mobile SDK reads: its server environment ("live", "stage", "int" or "dev"; a
        // "-custom" suffix keeps the addresses the director sends), its debug log, how long its
        // replies are cached (seconds), the version it reports (three numbers), and whether it
        // leaves the device's own identifier out of its requests (it does: no hardware identifier
        // leaves the device unless a setting asks for it).
        {"ServerEnvironment", "live"},
        {"DebugEnabled", "NO"},
        {"CacheTime", "3600"},
        {"CFBundleVersion", "1.0.0"},
        {"DisableDeviceUDID", "YES"},
    };
    const KeyValueEntries strings = {
        {"UPDATE_REQUIRED_TITLE", "Update required"},
        {"UPDATE_REQUIRED", "A newer version of the game is needed to play online. Please update."},
        {"UPDATE_RECOMMENDED_TITLE", "Update available"},
        {"UPDATE_RECOMMENDED", "A newer version of the game is available. Update now?"},
        {"MENU_OK", "OK"},
        {"MENU_YES", "Yes"},
        {"MENU_NO", "No"},
    };
    return WriteKeyValueFile(bundle / "Info", info, error) &&
           WriteKeyValueFile(bundle / "InfoPlist", strings, error);
}

} // namespace DataBuilder
