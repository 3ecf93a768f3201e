/*
 * Loads a folder's "Info" file into a dictionary and answers questions from it and from the folder
 * itself. The constructor fills mInfo once, turning a comma-separated text of URL schemes into a
 * nested list that urlSchemes() later flattens. pathForResource() does not use mInfo and asks the
 * disk at the time of the call.
 */
#include "fnd/Bundle.h"

#include <filesystem>

#include "Platform/Bundle.h"
#include "Platform/KeyValueFile.h"
#include "Platform/LogText.h"
#include "Platform/Paths.h"

namespace fnd {
namespace {

// Strips spaces from both ends of an item and drops empty ones: "a, b,," gives "a" and "b". After
// the last item start becomes size + 1, which ends the loop.
Array SplitList(const std::string& text)
{
    Array items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string item = text.substr(start, end - start);
        while (!item.empty() && item.front() == ' ')
            item.erase(item.begin());
        while (!item.empty() && item.back() == ' ')
            item.pop_back();
        if (!item.empty())
            items.emplace_back(std::move(item));
        start = end + 1;
    }
    return items;
}

} // namespace

Bundle::Bundle(std::string folder) : mFolder(std::move(folder))
{
    const std::string infoPath = (std::filesystem::path(mFolder) / "Info").string();
    Platform::KeyValueFile::Entries entries;
    std::string reason;
    // Reported as the game's readers of the file report it, so the file is named once.
    Platform::Bundle::ReportUnloaded(infoPath, Platform::KeyValueFile::Load(infoPath, &entries, &reason),
                                     reason);
    for (auto& [key, value] : entries) {
        if (key == "CFBundleURLSchemes") {
            // "game, mail" becomes a one-element list holding a dictionary whose own list is
            // "game" and "mail". urlSchemes() walks this same nesting, so the two must change
            // together.
            Dictionary type{{"CFBundleURLSchemes", Value(SplitList(value))}};
            mInfo.set("CFBundleURLTypes", Value(Array{Value(std::move(type))}));
        } else {
            mInfo.set(key, Value(value));
        }
    }
}

Bundle Bundle::mainBundle()
{
    return Bundle(Platform::Paths::GetBundleDirectory());
}

std::vector<std::string> Bundle::urlSchemes() const
{
    std::vector<std::string> schemes;
    const Array* types = mInfo["CFBundleURLTypes"].asArray();
    if (!types)
        return schemes;
    for (const Value& type : *types) {
        const Dictionary* fields = type.asDictionary();
        const Array* list = fields ? (*fields)["CFBundleURLSchemes"].asArray() : nullptr;
        if (!list)
            continue;
        for (const Value& scheme : *list)
            if (const std::string* text = scheme.asString())
                schemes.push_back(*text);
    }
    return schemes;
}

// An empty result means not found. A slash, "." or ".." is refused before the disk is asked, and
// the error_code form makes a failed check count as not found instead of throwing.
std::string Bundle::pathForResource(const std::string& name, const std::string& type) const
{
    const std::string file = type.empty() ? name : name + "." + type;
    if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..")
        return std::string();
    const std::filesystem::path path = std::filesystem::path(mFolder) / file;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

} // namespace fnd
