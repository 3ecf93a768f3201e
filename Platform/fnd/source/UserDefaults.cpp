/*
 * Keeps a dictionary of settings in memory, loaded once from a file in the preferences directory,
 * and writes the whole dictionary back after each change. Reads go to memory alone. Changes pass
 * through setObject() or removeObjectForKey(), which both end in save().
 */
#include "fnd/UserDefaults.h"

#include <filesystem>

#include "Platform/LogText.h"
#include "Platform/Utf8.h"
#include "fnd/Conversions.h"

namespace fnd {
namespace {

// Searches arrays and dictionaries to any depth, so a record cannot slip in inside a container.
bool HoldsRecord(const Value& value)
{
    if (value.asObject())
        return true;
    if (const Array* array = value.asArray()) {
        for (const Value& item : *array)
            if (HoldsRecord(item))
                return true;
    }
    if (const Dictionary* dictionary = value.asDictionary()) {
        for (const auto& entry : *dictionary)
            if (HoldsRecord(entry.second))
                return true;
    }
    return false;
}

} // namespace

UserDefaults::UserDefaults(const FileManager& files) : mFiles(files)
{
    // The defaults hold plain values only, so no record class is read.
    static const ClassRegistry sNoClasses;
    std::string error;
    // A load error is logged and does not stop construction; the defaults go on with what the call
    // returned.
    mValues = mFiles.loadDictionaryFile(path(), sNoClasses, &error);
    if (!error.empty())
        Platform::Log("user defaults: %s", error.c_str());
}

std::string UserDefaults::path() const
{
    return (std::filesystem::path(mFiles.sandbox().preferencesDirectory()) / "UserDefaults.archive").string();
}

// Returns a reference, not a copy, so it should not be held across a later change.
const Value& UserDefaults::objectForKey(const std::string& key) const
{
    return mValues[key];
}

std::string UserDefaults::stringForKey(const std::string& key) const
{
    const Value& value = mValues[key];
    // A number is given as its text; a value of another kind, such as an array, reads as empty.
    return (value.asString() || value.isNumber()) ? stringValue(value) : std::string();
}

int64_t UserDefaults::integerForKey(const std::string& key) const
{
    return longLongValue(mValues[key]);
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    return boolValue(mValues[key]);
}

double UserDefaults::doubleForKey(const std::string& key) const
{
    return doubleValue(mValues[key]);
}

bool UserDefaults::setObject(const std::string& key, Value value, std::string* error)
{
    if (value.isNull())
        return removeObjectForKey(key, error);
    // A record could be written but not read back, since the constructor loads with no classes
    // registered.
    if (HoldsRecord(value)) {
        if (error)
            *error = "user defaults hold no records (key " + Platform::QuoteForLog(key) + ")";
        return false;
    }
    if (!Platform::IsValidUtf8(key)) {
        if (error)
            *error = "user defaults keys are UTF-8 text (key " + Platform::QuoteForLog(key) + ")";
        return false;
    }
    // Checked before it is kept: a value the archive cannot hold would stop every later save.
    std::string reason;
    if (!KeyedArchiver::archivedData(value, &reason)) {
        if (error)
            *error = "user defaults cannot hold the value of " + Platform::QuoteForLog(key) + ": " + reason;
        return false;
    }
    // The value is in memory before the file is written, so a false from save() means it was kept
    // but not stored, unlike the refusals above, which change nothing.
    mValues.set(key, std::move(value));
    return save(error);
}

bool UserDefaults::removeObjectForKey(const std::string& key, std::string* error)
{
    // Removing an absent key succeeds without touching the file.
    if (!mValues.remove(key))
        return true;
    return save(error);
}

bool UserDefaults::save(std::string* error)
{
    return mFiles.archiveToFile(Value(mValues), path(), error);
}

} // namespace fnd
