#pragma once
// The value type of the mobile SDK's foundation stand-in: null, a boolean, a 64-bit integer, a
// double, UTF-8 text, bytes, a date, an array, a dictionary that keeps its keys in insertion
// order, or a record (a shared Object). Values copy deeply, except records, which are shared:
// two values holding one record see the same record. Equality is deep; records compare with
// Object::isEqual. A Value is not thread-safe; one thread owns it at a time.
//
// The conversions that Foundation's number and text objects answer (intValue, boolValue, the
// "%@" text) are in Conversions.h.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fnd/Date.h"

namespace fnd {

class Object;
class Value;
class Dictionary;
class KeyedEncoder;
class KeyedDecoder;

using ObjectRef = std::shared_ptr<Object>;
using Bytes = std::vector<uint8_t>;
using Array = std::vector<Value>;

// A record that travels inside values (a user, an avatar): shared, never copied by a Value.
// Records that go into keyed archives name their class and write and read their fields by key
// (KeyedArchiver.h); the class name is what the archive's class registry maps back to a factory.
class Object {
public:
    virtual ~Object();
    virtual std::string className() const = 0;
    // Writes the record's fields; the default writes none.
    virtual void encodeWithCoder(KeyedEncoder& coder) const;
    // Reads the fields of a record made by the registry's factory; false refuses the archive.
    // The default reads none.
    virtual bool initWithCoder(const KeyedDecoder& coder);
    // The default is identity.
    virtual bool isEqual(const Object& other) const;
    // The "%@" text; the default is "<ClassName>".
    virtual std::string description() const;
};

// The memory of Boxed's values: blocks of a pool that takes its memory from the heap once
// (Value.cpp), so that values boxed and dropped again and again, as each request and reply of
// the SDK boxes its parameters and results, reuse the blocks of those dropped before instead of
// calling the heap. When the pool is all in use a box comes from the heap as before.
void* allocateValueBox(size_t size);
void releaseValueBox(void* box) noexcept;

// Deep-copying owner of a value kept apart, so that Value can hold the containers that hold Values.
template <class T>
class Boxed {
public:
    Boxed() : mp(make()) { }
    explicit Boxed(T value) : mp(make(std::move(value))) { }
    Boxed(const Boxed& other) : mp(make(*other.mp)) { }
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other)
    {
        if (this != &other)
            mp.reset(make(*other.mp));
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    T& get() { return *mp; }
    const T& get() const { return *mp; }

private:
    struct Release {
        void operator()(T* value) const noexcept
        {
            value->~T();
            releaseValueBox(value);
        }
    };
    template <class... Args>
    static T* make(Args&&... args)
    {
        void* box = allocateValueBox(sizeof(T));
        try {
            return new (box) T(std::forward<Args>(args)...);
        } catch (...) {
            releaseValueBox(box);
            throw;
        }
    }

    std::unique_ptr<T, Release> mp;
};

class Value {
public:
    // Data holds Bytes, List an Array.
    enum class Type { Null, Bool, Integer, Double, String, Data, Date, List, Dictionary, Object };

    Value() = default;
    Value(std::nullptr_t) { }
    Value(bool value) : mData(value) { }
    Value(int value) : mData(int64_t(value)) { }
    Value(long value) : mData(int64_t(value)) { }
    Value(long long value) : mData(int64_t(value)) { }
    Value(unsigned value) : mData(int64_t(value)) { }
    Value(double value) : mData(value) { }
    Value(const char* text);
    Value(std::string text) : mData(std::move(text)) { }
    Value(std::string_view text) : mData(std::string(text)) { }
    Value(Bytes bytes) : mData(std::move(bytes)) { }
    Value(Date date) : mData(date) { }
    Value(Array array);
    Value(Dictionary dictionary);
    Value(ObjectRef object);

    Type type() const { return Type(mData.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const
    {
        return type() == Type::Bool || type() == Type::Integer || type() == Type::Double;
    }

    // The held value, or null when the value is of another type.
    const bool* asBool() const { return std::get_if<bool>(&mData); }
    const int64_t* asInteger() const { return std::get_if<int64_t>(&mData); }
    const double* asDouble() const { return std::get_if<double>(&mData); }
    const std::string* asString() const { return std::get_if<std::string>(&mData); }
    // The held text to change in place (its room kept), or null when the value is no text.
    std::string* asString() { return std::get_if<std::string>(&mData); }
    const Bytes* asBytes() const { return std::get_if<Bytes>(&mData); }
    const Date* asDate() const { return std::get_if<Date>(&mData); }
    const Array* asArray() const;
    Array* asArray();
    const Dictionary* asDictionary() const;
    Dictionary* asDictionary();
    const ObjectRef* asObject() const { return std::get_if<ObjectRef>(&mData); }

    // The record as the asked class, or null when the value holds no record of that class.
    template <class T>
    std::shared_ptr<T> asObjectOf() const
    {
        const ObjectRef* object = asObject();
        return object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
    }

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Bytes, Date, Boxed<Array>,
                 Boxed<Dictionary>, ObjectRef>
        mData;
};

// A dictionary with text keys that enumerates in insertion order; setting a key already there
// replaces its value in place (its position is kept). Look-ups compare the keys of a small
// dictionary in turn and hash those of a larger one; clear() keeps the room of both the entries
// and the hash slots, so a dictionary filled again to its former size takes no memory.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    // Null when the key is absent.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The value, or a null value when absent.
    const Value& operator[](std::string_view key) const;
    void set(std::string key, Value value);
    // Room for count entries, so that setting that many new keys grows no list (look-ups past
    // the entries compared in turn still make their slots as they grow).
    void reserve(size_t count) { mEntries.reserve(count); }
    // True when the key was there.
    bool remove(std::string_view key);
    void clear();

    std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return mEntries.end(); }
    const std::vector<Entry>& entries() const { return mEntries; }

    // Equal when both hold the same keys with equal values, in any order (as Foundation's).
    friend bool operator==(const Dictionary& a, const Dictionary& b);

private:
    // The JSON reader fills kept dictionaries in place and takes their keys back for the next text.
    friend class JsonReader;

    // Up to this many entries a look-up compares keys in turn and no slot is made.
    static constexpr size_t K_COMPARED_ENTRIES = 8;
    static constexpr size_t K_ABSENT = SIZE_MAX;
    // The entry's index of key, K_ABSENT when there is none.
    size_t indexOf(std::string_view key) const;
    // The slot of key: the one holding its entry, else the empty one where it would go.
    size_t slotOf(std::string_view key) const;
    // Makes the slots anew for the entries (at least twice as many slots, a power of two).
    void rehash();
    // Indexes the entry just appended at the end.
    void indexLast();
    std::vector<Entry> mEntries;
    // Open addressing by the key's hash: 0 is an empty slot, n the entry at n - 1. Empty while
    // the dictionary has never held more than K_COMPARED_ENTRIES entries.
    std::vector<uint32_t> mSlots;
};

} // namespace fnd
