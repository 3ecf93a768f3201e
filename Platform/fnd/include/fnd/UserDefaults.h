#pragma once
// The SDK's user defaults, standing in for the platform's: values by key in one keyed archive,
// <sandbox>/Library/Preferences/UserDefaults.archive, read when made and written through
// (atomically) on every change, so they outlive the process. Values are any Value but records;
// a file that cannot be read, or holds no dictionary, is moved aside with a message and the
// defaults start empty. Secrets do not belong here: they go to the CredentialStore.
// Main thread, or one thread at a time.

#include <cstdint>
#include <string>

#include "fnd/FileManager.h"

namespace fnd {

class UserDefaults {
public:
    explicit UserDefaults(const FileManager& files);

    std::string path() const;

    // Null when absent.
    const Value& objectForKey(const std::string& key) const;
    // The text, or a number's text (stringValue); empty when absent or of another type.
    std::string stringForKey(const std::string& key) const;
    // longLongValue / boolValue / doubleValue of the value (Conversions.h); 0 or false when absent.
    int64_t integerForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;

    // A null value removes the key; a record is refused (false), as are values the archive
    // cannot hold. False with the reason when the file cannot be written; the value is kept in
    // memory all the same, as the platform's defaults keep it.
    bool setObject(const std::string& key, Value value, std::string* error = nullptr);
    bool removeObjectForKey(const std::string& key, std::string* error = nullptr);

    const Dictionary& dictionaryRepresentation() const { return mValues; }

private:
    bool save(std::string* error);

    const FileManager& mFiles;
    Dictionary mValues;
};

} // namespace fnd
