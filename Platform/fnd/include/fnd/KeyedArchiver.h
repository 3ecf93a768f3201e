#pragma once
// Keyed archives of values: the project's own byte format standing in for the platform's keyed
// archiver (the SDK only needs its own archives back, never the platform's). A record is written
// as its class name and its fields by key; reading asks a class registry for a factory by that
// name, so a record archived under an old class name ("VyMTX_UserInfo") loads as the class that
// replaced it once the old name is registered as an alias.
//
// Format (all integers little-endian): the 8 bytes "FNDKA\x01\r\n", then one value:
//   tag byte, then by tag
//   0 null; 1 false; 2 true; 3 integer (8 bytes, two's complement); 4 double (8 bytes, IEEE 754);
//   5 text (length, then UTF-8 bytes); 6 bytes (length, then the bytes); 7 date (8-byte double,
//   seconds since 1970); 8 array (count, then the values); 9 dictionary (count, then for each
//   entry a key as a length and UTF-8 bytes, then its value); 10 record (class name as a length
//   and bytes, then its fields as the body of a dictionary: count, keys and values).
//   Lengths and counts are unsigned LEB128 (7 bits a byte, at most 10 bytes).
// The archive must end where its one value ends. Reading refuses, with a reason and no partial
// value: a wrong header, an unknown tag, a length or count past the end of the input, text that
// is not UTF-8, a key twice in one dictionary or record, nesting deeper than K_MAX_DEPTH, an
// unknown class name, a record whose initWithCoder refuses, and bytes after the value. Any cut
// of an archive is refused, since the value's extent is the whole archive.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fnd/Value.h"

namespace fnd {

// Arrays, dictionaries and records nested inside each other deeper than this are refused (when
// read) and not written: the readers recurse, and outside data must not choose the depth.
constexpr int K_MAX_ARCHIVE_DEPTH = 64;

// What a record writes its fields into.
class KeyedEncoder {
public:
    void encode(std::string key, Value value) { mFields.set(std::move(key), std::move(value)); }
    // Numbers of the SDK's records travel as their decimal text.
    void encodeIntAsText(std::string key, int64_t value) { encode(std::move(key), std::to_string(value)); }
    // A missing text writes no key, so it reads back missing.
    void encodeText(std::string key, const std::optional<std::string>& text)
    {
        if (text)
            encode(std::move(key), *text);
    }
    const Dictionary& fields() const { return mFields; }

private:
    Dictionary mFields;
};

// What a record reads its fields from. Absent keys read as null, the empty text, 0 or false.
class KeyedDecoder {
public:
    explicit KeyedDecoder(const Dictionary& fields) : mFields(fields) { }
    bool contains(std::string_view key) const { return mFields.contains(key); }
    const Value& decode(std::string_view key) const { return mFields[key]; }
    // The text, or an empty text when the key is absent or holds no text.
    std::string decodeString(std::string_view key) const;
    // The text, or nothing when the key is absent or holds no text.
    std::optional<std::string> decodeOptionalString(std::string_view key) const
    {
        const std::string* text = decode(key).asString();
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    // intValue / longLongValue / boolValue of the value (Conversions.h): numbers stored as text
    // read back as numbers.
    int32_t decodeInt(std::string_view key) const;
    int64_t decodeInt64(std::string_view key) const;
    bool decodeBool(std::string_view key) const;
    template <class T>
    std::shared_ptr<T> decodeObject(std::string_view key) const
    {
        return decode(key).asObjectOf<T>();
    }
    const Dictionary& fields() const { return mFields; }

private:
    const Dictionary& mFields;
};

// Maps class names in archives to factories. Tests make their own registries; the SDK registers
// its records in ClassRegistry::shared() once at start.
class ClassRegistry {
public:
    using Factory = std::function<ObjectRef()>;

    static ClassRegistry& shared();

    // Replaces an earlier factory of the name.
    void registerClass(std::string className, Factory factory);
    // Records archived under oldName load through the factory of className.
    void registerAlias(std::string oldName, std::string className);
    template <class T>
    void registerClass()
    {
        registerClass(T().className(), [] { return std::make_shared<T>(); });
    }
    // A new record for the name (an alias followed once), or null when the name is unknown.
    ObjectRef make(const std::string& className) const;
    void clear();

private:
    std::map<std::string, Factory, std::less<>> mFactories;
    std::map<std::string, std::string, std::less<>> mAliases;
};

namespace KeyedArchiver {

// The archive of the value, or nothing (with the reason in *error) when it nests deeper than
// K_MAX_ARCHIVE_DEPTH or holds text that is not UTF-8 (both would be refused when read).
std::optional<Bytes> archivedData(const Value& root, std::string* error = nullptr);

} // namespace KeyedArchiver

namespace KeyedUnarchiver {

// The value of the archive, or nothing with the reason in *error (see the header comment).
std::optional<Value> unarchive(const uint8_t* data, size_t size, const ClassRegistry& registry,
                               std::string* error = nullptr);
inline std::optional<Value> unarchive(const Bytes& data, const ClassRegistry& registry,
                                      std::string* error = nullptr)
{
    return unarchive(data.data(), data.size(), registry, error);
}

} // namespace KeyedUnarchiver

} // namespace fnd
