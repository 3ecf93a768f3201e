#pragma once
// Non-keyed archives: a record writes its fields one after another with no keys and reads them
// back in the same order, so writer and reader must agree on the order and the type of each item.
//
// Format (integers little-endian), a sequence of items, each a type byte and then by type:
//   0 nil (a missing text or value); 1 text (4-byte length, then UTF-8 bytes); 2 integer (4 bytes,
//   two's complement); 3 value (4-byte length, then the keyed archive of the value, KeyedArchiver.h:
//   records, lists and dates travel this way).
// Reading refuses, with a reason and the offset: an item cut short, a length past the end of the
// buffer, a type byte other than the one the reader asks for (nil is taken where a text or a
// value is asked for), text that is not UTF-8 and a value whose keyed archive is refused. After
// the first refusal every read gives nil or 0 and reads nothing more.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace fnd {

class SequentialEncoder {
public:
    // A missing text writes nil.
    void encodeText(const std::optional<std::string>& text);
    void encodeInt32(int32_t value);
    // A null value writes nil.
    void encodeValue(const Value& value);

    // False once an item could not be written (text that is not UTF-8, a value the keyed
    // archive refuses, an item of 4 GiB or more); error() says which.
    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }
    const Bytes& data() const { return mOut; }

private:
    void fail(std::string reason);

    Bytes mOut;
    std::string mError;
};

class SequentialDecoder {
public:
    // Records inside values are made through the registry, which must outlive the decoder.
    SequentialDecoder(const uint8_t* data, size_t size, const ClassRegistry& registry)
        : mp(data), mSize(size), mRegistry(registry)
    {
    }

    // The text, or nothing for nil.
    std::optional<std::string> decodeText();
    int32_t decodeInt32();
    // The value, or null for nil.
    Value decodeValue();

    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }
    // Whether every byte has been read.
    bool atEnd() const { return mAt == mSize; }
    // Refuses the buffer (a reader that finds an item it cannot use); keeps the first reason.
    // Returns false.
    bool fail(const std::string& reason);

private:
    // The item's type byte when it is one of the two; nothing (and a refusal) otherwise.
    std::optional<uint8_t> getType(uint8_t wanted, bool nilAllowed);
    // A 4-byte length checked against what is left; the bytes are at mp + mAt afterwards.
    std::optional<size_t> getLength();

    const uint8_t* mp;
    size_t mSize;
    size_t mAt = 0;
    const ClassRegistry& mRegistry;
    std::string mError;
};

} // namespace fnd
