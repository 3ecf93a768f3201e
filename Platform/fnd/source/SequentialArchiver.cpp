/*
 * Writes and reads a plain sequence of items, each led by a type byte. An integer follows as four
 * little-endian bytes; a text or value as a four-byte length and its content; nil is the type byte
 * alone. The reader must ask for items in the order they were written, as nothing names them. Both
 * sides keep only their first error, and the decoder reads nothing more after it.
 */
#include "fnd/SequentialArchiver.h"

#include <limits>

#include "Platform/Utf8.h"

namespace fnd {
namespace {

// These numbers go into the archive as they stand, so changing one makes existing archives
// unreadable.
enum ItemType : uint8_t {
    kItemNil = 0,
    kItemText = 1,
    kItemInteger = 2,
    kItemValue = 3,
};

const char* itemTypeName(uint8_t type)
{
    switch (type) {
    case kItemNil:
        return "nil";
    case kItemText:
        return "a text";
    case kItemInteger:
        return "an integer";
    case kItemValue:
        return "a value";
    default:
        return "an unknown type";
    }
}

void putLittleEndian32(Bytes& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

} // namespace

// The text "hi" becomes 01 02 00 00 00 68 69, while an empty text is a type byte and a zero
// length, which keeps it distinct from nil.
void SequentialEncoder::encodeText(const std::optional<std::string>& text)
{
    if (!text) {
        mOut.push_back(kItemNil);
        return;
    }
    if (!Platform::IsValidUtf8(*text))
        return fail("a text is not UTF-8");
    if (text->size() > std::numeric_limits<uint32_t>::max())
        return fail("a text is 4 GiB or longer");
    mOut.push_back(kItemText);
    putLittleEndian32(mOut, uint32_t(text->size()));
    mOut.insert(mOut.end(), text->begin(), text->end());
}

void SequentialEncoder::encodeInt32(int32_t value)
{
    mOut.push_back(kItemInteger);
    // The cast keeps the two's complement bits: -2 is written as FE FF FF FF.
    putLittleEndian32(mOut, uint32_t(value));
}

void SequentialEncoder::encodeValue(const Value& value)
{
    if (value.isNull()) {
        mOut.push_back(kItemNil);
        return;
    }
    std::string error;
    // The value is a complete keyed archive nested inside this one, so its length lets the decoder
    // hand over just those bytes.
    const std::optional<Bytes> archive = KeyedArchiver::archivedData(value, &error);
    if (!archive)
        return fail(error);
    if (archive->size() > std::numeric_limits<uint32_t>::max())
        return fail("a value is 4 GiB or longer");
    mOut.push_back(kItemValue);
    putLittleEndian32(mOut, uint32_t(archive->size()));
    mOut.insert(mOut.end(), archive->begin(), archive->end());
}

// Nothing is written for the failed item, yet later calls still append, so the output is only good
// when no error was recorded.
void SequentialEncoder::fail(std::string reason)
{
    if (mError.empty())
        mError = std::move(reason) + " at byte " + std::to_string(mOut.size());
}

bool SequentialDecoder::fail(const std::string& reason)
{
    if (mError.empty())
        mError = "cannot read the archive: " + reason + " at byte " + std::to_string(mAt);
    return false;
}

// Steps past the type byte only when it is accepted; on a refusal the position stays on it, and
// the error names that byte.
std::optional<uint8_t> SequentialDecoder::getType(uint8_t wanted, bool nilAllowed)
{
    if (!ok())
        return std::nullopt;
    if (mAt >= mSize) {
        fail(std::string("the archive ends where ") + itemTypeName(wanted) + " is expected");
        return std::nullopt;
    }
    const uint8_t type = mp[mAt];
    if (type != wanted && !(nilAllowed && type == kItemNil)) {
        fail(std::string(itemTypeName(type)) + " (type " + std::to_string(type) + ") where " +
             itemTypeName(wanted) + " is expected");
        return std::nullopt;
    }
    ++mAt;
    return type;
}

std::optional<size_t> SequentialDecoder::getLength()
{
    // The position never passes the size, so this subtraction cannot wrap. Comparing the length
    // with what is left, below, likewise avoids a sum that could overflow.
    if (mSize - mAt < 4) {
        fail("the archive is cut short in a length");
        return std::nullopt;
    }
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint32_t(mp[mAt + size_t(i)]) << (8 * i);
    mAt += 4;
    if (length > mSize - mAt) {
        fail("a length runs past the end of the archive");
        return std::nullopt;
    }
    return size_t(length);
}

std::optional<std::string> SequentialDecoder::decodeText()
{
    const std::optional<uint8_t> type = getType(kItemText, true);
    // An empty optional also differs from kItemText, so this covers both a failure and a nil. The
    // caller tells them apart by the decoder's error state.
    if (type != kItemText)
        return std::nullopt;
    const std::optional<size_t> length = getLength();
    if (!length)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(mp + mAt), *length);
    if (!Platform::IsValidUtf8(text)) {
        fail("a text is not UTF-8");
        return std::nullopt;
    }
    // Moved only after the check, so a bad text is reported at its first byte.
    mAt += *length;
    return text;
}

// Returns 0 on failure, which a stored 0 looks like as well; nil is not accepted here.
int32_t SequentialDecoder::decodeInt32()
{
    if (!getType(kItemInteger, false))
        return 0;
    if (mSize - mAt < 4) {
        fail("the archive is cut short in an integer");
        return 0;
    }
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= uint32_t(mp[mAt + size_t(i)]) << (8 * i);
    mAt += 4;
    return int32_t(bits);
}

Value SequentialDecoder::decodeValue()
{
    const std::optional<uint8_t> type = getType(kItemValue, true);
    if (type != kItemValue)
        return Value();
    const std::optional<size_t> length = getLength();
    if (!length)
        return Value();
    std::string error;
    // The nested archive is limited to its own length and to the classes in mRegistry.
    std::optional<Value> value = KeyedUnarchiver::unarchive(mp + mAt, *length, mRegistry, &error);
    if (!value) {
        fail("a value is refused (" + error + ")");
        return Value();
    }
    mAt += *length;
    return std::move(*value);
}

} // namespace fnd
