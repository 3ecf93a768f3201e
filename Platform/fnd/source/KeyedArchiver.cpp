/*
 * Turns a Value tree into a byte archive and back. An archive is a fixed header followed by one
 * value: a tag byte, then a payload whose shape the tag decides, with containers holding further
 * values. Writer and Reader recurse over the tree under the same depth limit. A record is stored
 * as its class name and a dictionary of fields, which KeyedEncoder collects and KeyedDecoder hands
 * back. Reading makes the object through a ClassRegistry, so its class has to be registered,
 * directly or by an alias, before the archive is opened.
 */
#include "fnd/KeyedArchiver.h"

#include <cstring>

#include "Platform/LogText.h"
#include "Platform/Utf8.h"
#include "fnd/Conversions.h"

namespace fnd {
namespace {

// readHeader compares all eight bytes, so changing one makes archives already written unreadable.
constexpr uint8_t kHeader[8] = {'F', 'N', 'D', 'K', 'A', 0x01, '\r', '\n'};

// These numbers are stored in the archives. Renumbering a tag would change the meaning of existing
// data, so a new kind of value needs an unused number.
enum Tag : uint8_t {
    kNull = 0,
    kFalse = 1,
    kTrue = 2,
    kInteger = 3,
    kDouble = 4,
    kText = 5,
    kBytes = 6,
    kDate = 7,
    kArray = 8,
    kDictionary = 9,
    kRecord = 10,
};

class Writer {
public:
    // Appends value in its tagged form. On false, mOut ends in a partly written value and must not
    // be used; archivedData returns before taking it.
    bool write(const Value& value, int depth)
    {
        switch (value.type()) {
        case Value::Type::Null:
            mOut.push_back(kNull);
            return true;
        case Value::Type::Bool:
            mOut.push_back(*value.asBool() ? kTrue : kFalse);
            return true;
        case Value::Type::Integer:
            mOut.push_back(kInteger);
            putFixed(uint64_t(*value.asInteger()));
            return true;
        case Value::Type::Double:
            mOut.push_back(kDouble);
            putDouble(*value.asDouble());
            return true;
        case Value::Type::String:
            mOut.push_back(kText);
            return putText(*value.asString());
        case Value::Type::Data:
            mOut.push_back(kBytes);
            putLength(value.asBytes()->size());
            mOut.insert(mOut.end(), value.asBytes()->begin(), value.asBytes()->end());
            return true;
        case Value::Type::Date:
            mOut.push_back(kDate);
            putDouble(value.asDate()->secondsSince1970);
            return true;
        case Value::Type::List:
            if (!enter(depth))
                return false;
            mOut.push_back(kArray);
            putLength(value.asArray()->size());
            for (const Value& item : *value.asArray())
                if (!write(item, depth + 1))
                    return false;
            return true;
        case Value::Type::Dictionary:
            if (!enter(depth))
                return false;
            mOut.push_back(kDictionary);
            return putFields(*value.asDictionary(), depth);
        case Value::Type::Object: {
            if (!enter(depth))
                return false;
            const Object& object = **value.asObject();
            mOut.push_back(kRecord);
            if (!putText(object.className()))
                return false;
            // The object puts its fields into a fresh encoder, and they are then written just as a
            // dictionary's are. The record itself counts as a level, so its field values are
            // written at depth + 1.
            KeyedEncoder coder;
            object.encodeWithCoder(coder);
            return putFields(coder.fields(), depth);
        }
        }
        return false;
    }

    Bytes take() { return std::move(mOut); }
    const std::string& error() const { return mError; }

private:
    bool enter(int depth)
    {
        if (depth < K_MAX_ARCHIVE_DEPTH)
            return true;
        mError = "values nest deeper than " + std::to_string(K_MAX_ARCHIVE_DEPTH) + " levels";
        return false;
    }

    // Writes the lowest byte first whatever the machine's own order, so 1 becomes a 01 byte and
    // seven 00 bytes. Negative integers arrive as their two's complement bits, and Reader casts
    // them back.
    void putFixed(uint64_t bits)
    {
        for (int i = 0; i < 8; ++i)
            mOut.push_back(uint8_t(bits >> (8 * i)));
    }

    // Copies the bit pattern instead of converting the number, so infinities, NaN and negative
    // zero can be stored too.
    void putDouble(double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        putFixed(bits);
    }

    // Writes seven bits per byte, lowest first, with the high bit set on every byte but the last.
    // For 300 the low seven bits are 0x2C, written as 0xAC, and the remaining 2 follows as 0x02.
    // The loop tests at its end so that a length of 0 still produces its one byte.
    void putLength(uint64_t length)
    {
        do {
            const uint8_t low = uint8_t(length & 0x7F);
            length >>= 7;
            mOut.push_back(length ? uint8_t(low | 0x80) : low);
        } while (length);
    }

    bool putText(const std::string& text)
    {
        if (!Platform::IsValidUtf8(text)) {
            mError = "a text is not UTF-8";
            return false;
        }
        putLength(text.size());
        mOut.insert(mOut.end(), text.begin(), text.end());
        return true;
    }

    bool putFields(const Dictionary& fields, int depth)
    {
        putLength(fields.size());
        for (const auto& [key, item] : fields) {
            if (!putText(key) || !write(item, depth + 1))
                return false;
        }
        return true;
    }

    Bytes mOut;
    std::string mError;
};

// Keeps mAt at or below mSize throughout, so that mSize - mAt in the size checks cannot wrap
// around. The data and the registry are borrowed and must outlive the reader.
class Reader {
public:
    Reader(const uint8_t* data, size_t size, const ClassRegistry& registry)
        : mp(data), mSize(size), mRegistry(registry)
    {
    }

    bool read(Value* out, int depth)
    {
        uint8_t tag = 0;
        if (!getByte(&tag))
            return false;
        switch (tag) {
        case kNull:
            *out = Value();
            return true;
        case kFalse:
        case kTrue:
            *out = Value(tag == kTrue);
            return true;
        case kInteger: {
            uint64_t bits = 0;
            if (!getFixed(&bits))
                return false;
            *out = Value(static_cast<long long>(bits));
            return true;
        }
        case kDouble:
        case kDate: {
            uint64_t bits = 0;
            if (!getFixed(&bits))
                return false;
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            *out = tag == kDouble ? Value(value) : Value(Date{value});
            return true;
        }
        case kText: {
            std::string text;
            if (!getText(&text))
                return false;
            *out = Value(std::move(text));
            return true;
        }
        case kBytes: {
            uint64_t length = 0;
            if (!getLength(&length))
                return false;
            *out = Value(Bytes(mp + mAt - length, mp + mAt));
            return true;
        }
        case kArray: {
            uint64_t count = 0;
            if (!enter(depth) || !getCount(&count))
                return false;
            Array array;
            array.reserve(size_t(count));
            for (uint64_t i = 0; i < count; ++i) {
                // The element is added first and then read in place; if its read fails, the whole
                // array is dropped with it.
                array.emplace_back();
                if (!read(&array.back(), depth + 1))
                    return false;
            }
            *out = Value(std::move(array));
            return true;
        }
        case kDictionary: {
            Dictionary fields;
            if (!enter(depth) || !getFields(&fields, depth))
                return false;
            *out = Value(std::move(fields));
            return true;
        }
        case kRecord:
            return enter(depth) && readRecord(out, depth);
        default:
            return fail("unknown value tag " + std::to_string(tag));
        }
    }

    // Has to run before read: mAt starts at 0, and without this step the first header byte would
    // be taken for a tag.
    bool readHeader()
    {
        if (mSize < sizeof kHeader || std::memcmp(mp, kHeader, sizeof kHeader) != 0)
            return fail("not an archive of this format (wrong header)");
        mAt = sizeof kHeader;
        return true;
    }

    bool atEnd() const { return mAt == mSize; }
    size_t offset() const { return mAt; }
    const std::string& error() const { return mError; }
    // Keeps only the first reason, so a caller further out cannot cover the inner cause. The
    // position is where reading stood when the failure was found. The result is false in every
    // case, which lets a check end in "return fail(...)".
    bool fail(std::string reason)
    {
        if (mError.empty())
            mError = std::move(reason) + " at byte " + std::to_string(mAt);
        return false;
    }

private:
    bool enter(int depth)
    {
        return depth < K_MAX_ARCHIVE_DEPTH ||
               fail("values nest deeper than " + std::to_string(K_MAX_ARCHIVE_DEPTH) + " levels");
    }

    bool getByte(uint8_t* out)
    {
        if (mAt >= mSize)
            return fail("the archive is cut short");
        *out = mp[mAt++];
        return true;
    }

    bool getFixed(uint64_t* out)
    {
        if (mSize - mAt < 8)
            return fail("the archive is cut short");
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t(mp[mAt + size_t(i)]) << (8 * i);
        mAt += 8;
        *out = bits;
        return true;
    }

    bool getVarint(uint64_t* out)
    {
        uint64_t value = 0;
        // At most ten bytes, at shifts 0 to 63. Nine bytes supply 63 bits, so the tenth has room
        // for a single bit and may only be 0 or 1; anything larger, including a byte that asks for
        // an eleventh, is refused. The largest 64-bit value is nine 0xFF bytes and then 0x01.
        for (int shift = 0; shift < 70; shift += 7) {
            uint8_t byte = 0;
            if (!getByte(&byte))
                return false;
            if (shift == 63 && byte > 1)
                return fail("a length is too large");
            value |= uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) {
                *out = value;
                return true;
            }
        }
        return fail("a length is too large");
    }

    // A byte length, checked against what is left and stepped over: the bytes are at
    // mp + mAt - length afterwards.
    bool getLength(uint64_t* out)
    {
        if (!getVarint(out))
            return false;
        // Compared at full width before the cast below, so a length too big for size_t is refused
        // rather than cut down to a small one.
        if (*out > mSize - mAt)
            return fail("a length runs past the end of the archive");
        mAt += size_t(*out);
        return true;
    }

    // Every element takes at least one byte, so a count past what is left is refused before
    // anything is reserved for it.
    bool getCount(uint64_t* out)
    {
        if (!getVarint(out))
            return false;
        return *out <= mSize - mAt || fail("a count runs past the end of the archive");
    }

    bool getText(std::string* out)
    {
        uint64_t length = 0;
        if (!getLength(&length))
            return false;
        out->assign(reinterpret_cast<const char*>(mp + mAt - length), size_t(length));
        return Platform::IsValidUtf8(*out) || fail("a text is not UTF-8");
    }

    bool getFields(Dictionary* fields, int depth)
    {
        uint64_t count = 0;
        if (!getCount(&count))
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            std::string key;
            if (!getText(&key))
                return false;
            // Checked before the value is read, so a repeated key is refused at once instead of
            // replacing the earlier field.
            if (fields->contains(key))
                return fail("a key appears twice");
            Value item;
            if (!read(&item, depth + 1))
                return false;
            fields->set(std::move(key), std::move(item));
        }
        return true;
    }

    bool readRecord(Value* out, int depth)
    {
        std::string className;
        if (!getText(&className))
            return false;
        // Made before the fields are read, so an unknown class is refused without walking through
        // them. A factory that returns null ends in the same error.
        ObjectRef object = mRegistry.make(className);
        if (!object)
            return fail("unknown class " + Platform::QuoteForLog(className));
        Dictionary fields;
        if (!getFields(&fields, depth))
            return false;
        // The object itself decides whether its fields are acceptable, and out receives it only
        // after it has agreed.
        if (!object->initWithCoder(KeyedDecoder(fields)))
            return fail("a record of class " + Platform::QuoteForLog(className) + " refused its fields");
        *out = Value(std::move(object));
        return true;
    }

    const uint8_t* mp;
    size_t mSize;
    size_t mAt = 0;
    const ClassRegistry& mRegistry;
    std::string mError;
};

} // namespace

// A value that is not a string reads as empty text, so callers cannot tell it from a stored empty
// string.
std::string KeyedDecoder::decodeString(std::string_view key) const
{
    const std::string* text = decode(key).asString();
    return text ? *text : std::string();
}

int32_t KeyedDecoder::decodeInt(std::string_view key) const
{
    return intValue(decode(key));
}

int64_t KeyedDecoder::decodeInt64(std::string_view key) const
{
    return longLongValue(decode(key));
}

bool KeyedDecoder::decodeBool(std::string_view key) const
{
    return boolValue(decode(key));
}

// Built on the first call, so code that registers classes during static initialization does not
// depend on the order in which source files are initialized.
ClassRegistry& ClassRegistry::shared()
{
    static ClassRegistry sRegistry;
    return sRegistry;
}

// Registering a name again replaces its earlier factory.
void ClassRegistry::registerClass(std::string className, Factory factory)
{
    mFactories[std::move(className)] = std::move(factory);
}

void ClassRegistry::registerAlias(std::string oldName, std::string className)
{
    mAliases[std::move(oldName)] = std::move(className);
}

// A factory under the name itself wins over an alias. An alias is followed one step only: if A
// points to B and B to C, with just C registered, making A gives null. The target is looked up
// here, so an alias may be registered before its class.
ObjectRef ClassRegistry::make(const std::string& className) const
{
    auto factory = mFactories.find(className);
    if (factory == mFactories.end()) {
        const auto alias = mAliases.find(className);
        if (alias == mAliases.end())
            return nullptr;
        factory = mFactories.find(alias->second);
        if (factory == mFactories.end())
            return nullptr;
    }
    return factory->second();
}

void ClassRegistry::clear()
{
    mFactories.clear();
    mAliases.clear();
}

std::optional<Bytes> KeyedArchiver::archivedData(const Value& root, std::string* error)
{
    Writer writer;
    const Bytes header(std::begin(kHeader), std::end(kHeader));
    if (!writer.write(root, 0)) {
        if (error)
            *error = writer.error();
        return std::nullopt;
    }
    Bytes body = writer.take();
    body.insert(body.begin(), header.begin(), header.end());
    return body;
}

std::optional<Value> KeyedUnarchiver::unarchive(const uint8_t* data, size_t size,
                                                const ClassRegistry& registry, std::string* error)
{
    Reader reader(data, size, registry);
    Value root;
    bool ok = reader.readHeader() && reader.read(&root, 0);
    // The value must use up the archive exactly; a complete value with even one byte after it is
    // refused.
    if (ok && !reader.atEnd())
        ok = reader.fail("bytes follow the archive's value");
    if (!ok) {
        if (error)
            *error = "cannot read the archive: " + reader.error();
        return std::nullopt;
    }
    return root;
}

} // namespace fnd
