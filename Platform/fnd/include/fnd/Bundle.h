#pragma once
// The application bundle as the SDK reads it, standing in for the platform's: the information
// dictionary and the resources of a bundle folder (by default Platform::Paths' bundle, whose files
// the data builder writes).
// The information dictionary is the bundle's "Info" file of key=value lines (the same file the
// game's bundle stand-in reads, Platform/KeyValueFile.h); every value is text, and the SDK's
// code reads numbers and flags with the conversions (intValue, boolValue). One key is turned into
// the structure the platform's dictionary has: "CFBundleURLSchemes", a comma-separated list of the
// link schemes the application declares, gives "CFBundleURLTypes" = ({CFBundleURLSchemes = (...)}).
// A missing or refused Info file gives an empty dictionary and one message.

#include <string>
#include <string_view>
#include <vector>

#include "fnd/Value.h"

namespace fnd {

class Bundle {
public:
    explicit Bundle(std::string folder);
    // The run's application bundle.
    static Bundle mainBundle();

    const std::string& bundlePath() const { return mFolder; }
    const Dictionary& infoDictionary() const { return mInfo; }
    // Null when absent.
    const Value& objectForInfoDictionaryKey(std::string_view key) const { return mInfo[key]; }
    // The link schemes of CFBundleURLTypes.
    std::vector<std::string> urlSchemes() const;
    // <bundle>/<name>.<type> (<name> alone for an empty type) when that file exists; empty
    // otherwise. Names that would leave the bundle ("/" or "..") find nothing.
    std::string pathForResource(const std::string& name, const std::string& type) const;

private:
    std::string mFolder;
    Dictionary mInfo;
};

} // namespace fnd
