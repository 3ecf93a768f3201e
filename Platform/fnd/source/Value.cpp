#include "fnd/Value.h"

#include <cmath>

#include "fnd/KeyedArchiver.h"

namespace fnd {
namespace {

// Equal numbers, and NaN equal to NaN, so that a value equals itself and its archived copy.
bool SameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

Object::~Object() = default;

void Object::encodeWithCoder(KeyedEncoder&) const { }

bool Object::initWithCoder(const KeyedDecoder&)
{
    return true;
}

bool Object::isEqual(const Object& other) const
{
    return this == &other;
}

std::string Object::description() const
{
    // Built by appends: g++ 12 warns falsely (-Wrestrict) on a chain of operator+ here.
    std::string text("<");
    text.append(className()).append(">");
    return text;
}

Value::Value(const char* text)
{
    // A null text is the null value, as nil is.
    if (text)
        mData = std::string(text);
}

Value::Value(Array array) : mData(Boxed<Array>(std::move(array))) { }

Value::Value(Dictionary dictionary) : mData(Boxed<Dictionary>(std::move(dictionary))) { }

Value::Value(ObjectRef object)
{
    if (object)
        mData = std::move(object);
}

const Array* Value::asArray() const
{
    const auto* boxed = std::get_if<Boxed<Array>>(&mData);
    return boxed ? &boxed->get() : nullptr;
}

Array* Value::asArray()
{
    auto* boxed = std::get_if<Boxed<Array>>(&mData);
    return boxed ? &boxed->get() : nullptr;
}

const Dictionary* Value::asDictionary() const
{
    const auto* boxed = std::get_if<Boxed<Dictionary>>(&mData);
    return boxed ? &boxed->get() : nullptr;
}

Dictionary* Value::asDictionary()
{
    auto* boxed = std::get_if<Boxed<Dictionary>>(&mData);
    return boxed ? &boxed->get() : nullptr;
}

bool operator==(const Value& a, const Value& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::Type::Null:
        return true;
    case Value::Type::Bool:
        return *a.asBool() == *b.asBool();
    case Value::Type::Integer:
        return *a.asInteger() == *b.asInteger();
    case Value::Type::Double:
        return SameNumber(*a.asDouble(), *b.asDouble());
    case Value::Type::String:
        return *a.asString() == *b.asString();
    case Value::Type::Data:
        return *a.asBytes() == *b.asBytes();
    case Value::Type::Date:
        return SameNumber(a.asDate()->secondsSince1970, b.asDate()->secondsSince1970);
    case Value::Type::List:
        return *a.asArray() == *b.asArray();
    case Value::Type::Dictionary:
        return *a.asDictionary() == *b.asDictionary();
    case Value::Type::Object:
        return (*a.asObject())->isEqual(**b.asObject());
    }
    return false;
}

Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        set(entry.first, entry.second);
}

const Value* Dictionary::find(std::string_view key) const
{
    const auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
}

Value* Dictionary::find(std::string_view key)
{
    const auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
}

const Value& Dictionary::operator[](std::string_view key) const
{
    static const Value sNull;
    const Value* value = find(key);
    return value ? *value : sNull;
}

void Dictionary::set(std::string key, Value value)
{
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    mIndex.emplace(key, mEntries.size());
    mEntries.emplace_back(std::move(key), std::move(value));
}

bool Dictionary::remove(std::string_view key)
{
    const auto it = mIndex.find(key);
    if (it == mIndex.end())
        return false;
    const size_t index = it->second;
    mIndex.erase(it);
    mEntries.erase(mEntries.begin() + std::ptrdiff_t(index));
    for (auto& [name, position] : mIndex)
        if (position > index)
            --position;
    return true;
}

void Dictionary::clear()
{
    mEntries.clear();
    mIndex.clear();
}

bool operator==(const Dictionary& a, const Dictionary& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [key, value] : a) {
        const Value* other = b.find(key);
        if (!other || !(*other == value))
            return false;
    }
    return true;
}

} // namespace fnd
