/*
 * Implements a value that is null or holds a bool, number, string, bytes, date, array, dictionary
 * or object, and the dictionary such a value can contain. Arrays and dictionaries sit in boxes
 * whose memory comes from one pool shared by the whole program. A dictionary keeps its entries in
 * the order they were added: a small one is searched entry by entry, a larger one through a table
 * of slots that has to follow every added or removed entry. Equality goes down through nested
 * values.
 */
#include "fnd/Value.h"

#include <algorithm>
#include <cmath>

#include "fnd/KeyedArchiver.h"
#include "fnd/MemoryPool.h"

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

namespace {

// Room for some ten thousand boxes of arrays and dictionaries at once, taken at the first box.
constexpr size_t K_VALUE_BOX_MEMORY = size_t(1) << 20;

MemoryPool& ValueBoxMemory()
{
    // Never freed: boxes are released up to the program's very end.
    static MemoryPool* const spPool = new MemoryPool(K_VALUE_BOX_MEMORY);
    return *spPool;
}

} // namespace

void* allocateValueBox(size_t size)
{
    void* box = ValueBoxMemory().allocate(size);
    if (!box)
        throw std::bad_alloc();
    return box;
}

void releaseValueBox(void* box) noexcept
{
    ValueBoxMemory().release(box);
}

Value::Value(const char* text)
{
    // A null text is the null value, as nil is.
    if (text)
        mData = std::string(text);
}

Value::Value(Array array) : mData(Boxed<Array>(std::move(array))) { }

Value::Value(Dictionary dictionary) : mData(Boxed<Dictionary>(std::move(dictionary))) { }

// A null reference leaves the value null, so a value of type Object has an object behind it;
// operator== relies on this when it dereferences both sides.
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
    // Types are not converted: the integer 1 and the double 1.0 differ. Equal types also mean that
    // the as...() pointers below are not null.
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

// A key given twice keeps its first place and takes its last value: {a:1, b:2, a:3} becomes a:3,
// b:2.
Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        set(entry.first, entry.second);
}

// Finds the slot holding the key, or the empty slot where it would go, by stepping on from its
// hash. A slot holds an entry's index plus one, and 0 means empty. The table must not be empty,
// its size must be a power of two for the mask to work, and one slot must be free or a search for
// an absent key would not end.
size_t Dictionary::slotOf(std::string_view key) const
{
    const size_t mask = mSlots.size() - 1;
    size_t slot = std::hash<std::string_view>()(key) & mask;
    while (mSlots[slot] != 0 && mEntries[mSlots[slot] - 1].first != key)
        slot = (slot + 1) & mask;
    return slot;
}

void Dictionary::rehash()
{
    // The size doubles until at most half the slots are filled: 17 entries need 34, so 32 becomes
    // 64. The table does not shrink.
    size_t slots = 32;
    while (slots < 2 * mEntries.size())
        slots *= 2;
    mSlots.assign(std::max(slots, mSlots.size()), 0);
    for (size_t i = 0; i < mEntries.size(); ++i)
        mSlots[slotOf(mEntries[i].first)] = uint32_t(i + 1);
}

// Call it right after an entry is appended. Up to K_COMPARED_ENTRIES entries there is no table;
// the first entry beyond that builds one for all of them.
void Dictionary::indexLast()
{
    if (mSlots.empty()) {
        if (mEntries.size() > K_COMPARED_ENTRIES)
            rehash();
        return;
    }
    // At most half the slots full, so that a probe ends soon.
    if (2 * mEntries.size() > mSlots.size()) {
        rehash();
        return;
    }
    mSlots[slotOf(mEntries.back().first)] = uint32_t(mEntries.size());
}

size_t Dictionary::indexOf(std::string_view key) const
{
    if (mSlots.empty()) {
        for (size_t i = 0; i < mEntries.size(); ++i)
            if (mEntries[i].first == key)
                return i;
        return K_ABSENT;
    }
    const uint32_t held = mSlots[slotOf(key)];
    return held == 0 ? K_ABSENT : held - 1;
}

// The pointer leads into mEntries, so adding or removing a key can leave it dangling.
const Value* Dictionary::find(std::string_view key) const
{
    const size_t index = indexOf(key);
    return index == K_ABSENT ? nullptr : &mEntries[index].second;
}

Value* Dictionary::find(std::string_view key)
{
    const size_t index = indexOf(key);
    return index == K_ABSENT ? nullptr : &mEntries[index].second;
}

const Value& Dictionary::operator[](std::string_view key) const
{
    // An absent key reads as null, just like a key stored with a null value; find() tells the two
    // apart.
    static const Value sNull;
    const Value* value = find(key);
    return value ? *value : sNull;
}

void Dictionary::set(std::string key, Value value)
{
    // Replacing a value moves no entry, so the slots stay right.
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    mEntries.emplace_back(std::move(key), std::move(value));
    indexLast();
}

bool Dictionary::remove(std::string_view key)
{
    const size_t index = indexOf(key);
    if (index == K_ABSENT)
        return false;
    mEntries.erase(mEntries.begin() + std::ptrdiff_t(index));
    // The entries after it moved down one: their slots are made again.
    if (!mSlots.empty())
        rehash();
    return true;
}

void Dictionary::clear()
{
    // The table keeps its size, so a dictionary that once had one goes on using it, however few
    // entries follow.
    mEntries.clear();
    std::fill(mSlots.begin(), mSlots.end(), 0u);
}

bool operator==(const Dictionary& a, const Dictionary& b)
{
    if (a.size() != b.size())
        return false;
    // Order does not count. With equal sizes and no key held twice, finding each entry of a in b
    // is enough.
    for (const auto& [key, value] : a) {
        const Value* other = b.find(key);
        if (!other || !(*other == value))
            return false;
    }
    return true;
}

} // namespace fnd
