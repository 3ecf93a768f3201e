#pragma once
// The saved records' fields are listed once, by a function fields(record, visit) that calls
// visit.Field(key, member) (and the other forms below) in stream order. Writing walks the list
// with a FieldWriter, reading with a FieldReader into a record that starts from its defaults, so
// a record's writer and reader can never disagree on keys, types or order.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "DeserialisationHelper.h"
#include "SerialisationHelper.h"

namespace ZarvoLib {
namespace RecordStream {

// The pattern with "{0}" replaced by index in decimal ("mabHasGotAchievement_{0}", 3 gives
// "mabHasGotAchievement_3").
vystl::wstring IndexedKey(std::u16string_view pattern, int index);
// The same key written into key, whose storage is reused (no heap call once it has room).
void IndexedKey(std::u16string_view pattern, int index, vystl::wstring* key);
// The text's first maxUnits code units, one fewer when the cut would split a surrogate pair.
std::u16string_view Bounded(std::u16string_view text, std::size_t maxUnits);

class FieldWriter {
public:
    explicit FieldWriter(SerialisationHelper& out) : mOut(out) { }

    void Field(std::u16string_view key, std::int32_t value) { mOut.AddInt32(key, value); }
    void Field(std::u16string_view key, std::int64_t value) { mOut.AddInt64(key, value); }
    void Field(std::u16string_view key, float value) { mOut.AddFloat(key, value); }
    void Field(std::u16string_view key, bool value) { mOut.AddBool(key, value); }
    void Field(std::u16string_view key, const vystl::wstring& value) { mOut.AddString(key, value); }
    // An enumeration is stored as its int32 value.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::u16string_view key, E value) { mOut.AddInt32(key, static_cast<std::int32_t>(value)); }
    // A string of which at most maxUnits code units are written.
    void Field(std::u16string_view key, const vystl::wstring& value, std::size_t maxUnits)
    {
        mOut.AddString(key, Bounded(value, maxUnits));
    }
    // One field per element, under IndexedKey(pattern, index), written into the stream's kept key.
    template <class T, std::size_t N>
    void Indexed(std::u16string_view pattern, const std::array<T, N>& values)
    {
        for (std::size_t i = 0; i < N; ++i) {
            vystl::wstring& key = mOut.KeptKey();
            IndexedKey(pattern, static_cast<int>(i), &key);
            Field(key, values[i]);
        }
    }
    // A keyed count, then one embedded block per element: the last maxCount elements.
    template <class Record>
    void List(std::u16string_view key, const vystl::vector<Record>& list,
              std::size_t maxCount = static_cast<std::size_t>(INT32_MAX))
    {
        const std::size_t count = std::min(list.size(), maxCount);
        mOut.AddInt32(key, static_cast<std::int32_t>(count));
        for (std::size_t i = list.size() - count; i < list.size(); ++i)
            mOut.AddRecord(list[i]);
    }
    // An embedded block with no key.
    template <class Record>
    void Block(const Record& record)
    {
        mOut.AddRecord(record);
    }
    // A keyed count of flags, then each flag as a byte with no key.
    template <std::size_t N>
    void Flags(std::u16string_view key, const std::array<bool, N>& flags)
    {
        mOut.AddInt32(key, static_cast<std::int32_t>(N));
        for (const bool flag : flags)
            mOut.AddRawBool(flag);
    }

private:
    SerialisationHelper& mOut;
};

// Stops at the first field that cannot be read: every later call does nothing.
class FieldReader {
public:
    explicit FieldReader(DeserialisationHelper& in) : mIn(in) { }

    bool IsGood() const { return mbGood; }

    void Field(std::u16string_view key, std::int32_t& value)
    {
        Read([&] { return mIn.TryReadInt32(key, value); });
    }
    void Field(std::u16string_view key, std::int64_t& value)
    {
        Read([&] { return mIn.TryReadInt64(key, value); });
    }
    void Field(std::u16string_view key, float& value)
    {
        Read([&] { return mIn.TryReadFloat(key, value); });
    }
    void Field(std::u16string_view key, bool& value)
    {
        Read([&] { return mIn.TryReadBool(key, value); });
    }
    void Field(std::u16string_view key, vystl::wstring& value)
    {
        Read([&] { return mIn.TryReadString(key, value); });
    }
    // Any int32 is kept as it stands (the enumerations have int32 as their underlying type).
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::u16string_view key, E& value)
    {
        std::int32_t number = 0;
        Field(key, number);
        if (mbGood)
            value = static_cast<E>(number);
    }
    // The bound is the writer's; a reader takes the whole string.
    void Field(std::u16string_view key, vystl::wstring& value, std::size_t /*maxUnits*/)
    {
        Field(key, value);
    }
    template <class T, std::size_t N>
    void Indexed(std::u16string_view pattern, std::array<T, N>& values)
    {
        for (std::size_t i = 0; i < N; ++i)
            Field(IndexedKey(pattern, static_cast<int>(i)), values[i]);
    }
    // Each element is read into a fresh one with its defaults. A count of 0 or less reads none;
    // a count larger than the stream holds fails at the first missing block.
    template <class Record>
    void List(std::u16string_view key, vystl::vector<Record>& list, std::size_t /*maxCount*/ = 0)
    {
        std::int32_t count = 0;
        Field(key, count);
        for (std::int32_t i = 0; mbGood && i < count; ++i) {
            Record element;
            Block(element);
            if (mbGood)
                list.push_back(std::move(element));
        }
    }
    template <class Record>
    void Block(Record& record)
    {
        Read([&] {
            return mIn.TryReadBlock([&](const std::uint8_t* bytes, int size, std::string* reason) {
                return Record::TryReadFromBytes(bytes, size, record, reason);
            });
        });
    }
    template <std::size_t N>
    void Flags(std::u16string_view key, std::array<bool, N>& flags)
    {
        std::int32_t count = 0;
        Field(key, count);
        Read([&] { return mIn.TryReadRawBools(count, flags.data(), static_cast<std::int32_t>(N)); });
    }

private:
    template <class Step>
    void Read(Step step)
    {
        mbGood = mbGood && step();
    }

    DeserialisationHelper& mIn;
    bool mbGood = true;
};

// Whether bytes after a record's last field fail its read.
enum class ETrailingBytes { Refused, Ignored };

// The record's fields, in the list's order, appended to out.
template <class Record, class Fields>
void WriteFields(const Record& record, SerialisationHelper& out, Fields fields)
{
    FieldWriter writer(out);
    fields(record, writer);
}

// The record's stream (its WriteFields) as a new[] array of size bytes.
template <class Record>
std::uint8_t* Write(const Record& record, int& size)
{
    SerialisationHelper out;
    record.WriteFields(out);
    return out.GetBytes(size);
}

// Reads a record into a copy holding its defaults and moves it into destination only when every
// field was read; otherwise destination is untouched and reason (when not null) says why.
template <class Record, class Fields>
bool Read(const std::uint8_t* bytes, int size, Record& destination, std::string* reason,
          ETrailingBytes trailing, Fields fields)
{
    DeserialisationHelper in(bytes, size);
    Record record;
    FieldReader reader(in);
    fields(record, reader);
    if (!reader.IsGood() || (trailing == ETrailingBytes::Refused && !in.TryReadEnd()))
        return in.ReportFailure(reason);
    destination = std::move(record);
    return true;
}

} // namespace RecordStream
} // namespace ZarvoLib
