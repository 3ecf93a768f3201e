// Tag-field records, worked on in place in the caller's buffer.
#include "GreltSDK/TagField.h"

#include "GreltSDK/Binary7.h"

#include <cmath>
#include <cstddef>
#include <climits>
#include <cstring>

namespace {

constexpr char kSeparator = '\n';

bool IsControl(char c)
{
    return c >= 1 && c <= 31;
}

bool IsBlank(char c)
{
    return c == ' ' || IsControl(c);
}

char Fold(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(const char* text, const char* name, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (Fold(text[i]) != Fold(name[i]))
            return false;
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool Escaped(unsigned char c)
{
    return c < 32 || c == '"' || c == '%' || c == '=' || c == 127;
}

enum class Search { Found, Absent, GaveUp };

// Finds the named field's value; a '=' right after a blank makes the search give up, since the
// record's structure can no longer be trusted past it.
Search FindValue(const char* record, const char* name, const char** value)
{
    *value = nullptr;
    if (record == nullptr || name == nullptr || name[0] == 0)
        return Search::Absent;
    const size_t length = std::strlen(name);
    if (std::strlen(record) > length && SameName(record, name, length) && record[length] == '=') {
        *value = record + length + 1;
        return Search::Found;
    }
    for (const char* p = record + 1; *p != 0; ++p) {
        if (*p != '=')
            continue;
        if (IsBlank(p[-1]))
            return Search::GaveUp;
        const size_t offset = static_cast<size_t>(p - record);
        if (offset >= length && SameName(p - length, name, length) &&
            (offset == length || IsBlank(p[-static_cast<std::ptrdiff_t>(length) - 1]))) {
            *value = p + 1;
            return Search::Found;
        }
    }
    return Search::Absent;
}

// Where a value ends: at the next control character, or at the last space before a further '='.
const char* ValueEnd(const char* value)
{
    const char* end = value;
    while (*end != 0 && !IsControl(*end))
        ++end;
    const char* equals = static_cast<const char*>(std::memchr(value, '=', static_cast<size_t>(end - value)));
    if (equals != nullptr)
        for (const char* p = equals; p > value; --p)
            if (p[-1] == ' ')
                return p - 1;
    return end;
}

// Removes the field whose value starts at value (its name is nameLength long) and the control
// characters after it, and the spaces too when spacesToo; the rest of the record moves up.
void RemoveField(char* value, size_t nameLength, bool spacesToo)
{
    char* start = value - 1 - nameLength;
    char* end = const_cast<char*>(ValueEnd(value));
    while (IsControl(*end) || (spacesToo && *end == ' '))
        ++end;
    std::memmove(start, end, std::strlen(end) + 1);
}

// The writers of each value form: they count the value's characters, and with out set, write them.
struct RawValue {
    const char* text;
    int32_t Write(char* out) const
    {
        int32_t count = 0;
        bool quoted = false;
        for (const char* p = text; *p != 0; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c < (quoted ? ' ' : '!'))
                break;
            if (c == '"')
                quoted = !quoted;
            if (out != nullptr)
                out[count] = *p;
            ++count;
        }
        return count;
    }
};

struct StringValue {
    const char* text;
    int32_t Write(char* out) const
    {
        static const char kHex[] = "0123456789abcdef";
        const bool quote = std::strpbrk(text, " ,") != nullptr;
        int32_t count = 0;
        auto put = [&](char c) {
            if (out != nullptr)
                out[count] = c;
            ++count;
        };
        if (quote)
            put('"');
        for (const char* p = text; *p != 0; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (Escaped(c)) {
                put('%');
                put(kHex[c >> 4]);
                put(kHex[c & 15]);
            } else {
                put(*p);
            }
        }
        if (quote)
            put('"');
        return count;
    }
};

struct TextValue { // an already formatted number
    const char* text;
    int32_t Write(char* out) const
    {
        const int32_t count = static_cast<int32_t>(std::strlen(text));
        if (out != nullptr)
            std::memcpy(out, text, static_cast<size_t>(count));
        return count;
    }
};

struct BinaryValue {
    const unsigned char* data;
    int32_t length;
    int32_t Write(char* out) const
    {
        const int32_t count = static_cast<int32_t>((static_cast<int64_t>(length) * 8 + 6) / 7) + 1;
        if (out != nullptr) {
            out[0] = '^';
            Binary7Encode(reinterpret_cast<unsigned char*>(out + 1), count - 1, data, length, 0);
        }
        return count;
    }
};

template <typename Value>
int32_t Append(char* record, int32_t size, const char* name, const Value& value)
{
    if (record == nullptr || size < 1 || record[0] == '=')
        return -1;
    const int32_t valueLength = value.Write(nullptr);
    if (name == nullptr) {
        if (valueLength > size - 1)
            return -1;
        value.Write(record);
        record[valueLength] = 0;
        return valueLength;
    }
    const char* found = nullptr;
    const Search search = FindValue(record, name, &found);
    if (search == Search::GaveUp)
        return -1;
    const size_t nameLength = std::strlen(name);
    if (search == Search::Found)
        RemoveField(const_cast<char*>(found), nameLength, false);
    const int64_t length = static_cast<int64_t>(std::strlen(record));
    const int64_t lead = (length > 0 && !IsControl(record[length - 1])) ? 1 : 0;
    // name, '=', value, separator and terminator after the optional leading line feed.
    if (length + lead + static_cast<int64_t>(nameLength) + valueLength + 3 > size)
        return -1;
    char* p = record + length;
    if (lead != 0)
        *p++ = kSeparator;
    std::memcpy(p, name, nameLength);
    p += nameLength;
    *p++ = '=';
    p += value.Write(p);
    *p++ = kSeparator;
    *p = 0;
    return static_cast<int32_t>(p - record);
}

char* FormatDecimal(char* end, uint64_t magnitude)
{
    *--end = 0;
    do {
        *--end = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return end;
}

} // namespace

const char* TagFieldFind(const char* record, const char* name)
{
    const char* value = nullptr;
    FindValue(record, name, &value);
    return value;
}

int32_t TagFieldDelete(char* record, const char* name)
{
    const char* value = nullptr;
    if (FindValue(record, name, &value) != Search::Found)
        return -1;
    RemoveField(const_cast<char*>(value), std::strlen(name), true);
    size_t length = std::strlen(record);
    while (length > 0 && IsBlank(record[length - 1]))
        record[--length] = 0;
    return 0;
}

int32_t TagFieldSetRaw(char* record, int32_t size, const char* name, const char* value)
{
    if (value == nullptr) {
        if (record == nullptr)
            return -1;
        TagFieldDelete(record, name);
        return 0;
    }
    return Append(record, size, name, RawValue{value});
}

int32_t TagFieldSetString(char* record, int32_t size, const char* name, const char* text)
{
    if (text == nullptr) {
        if (record == nullptr)
            return -1;
        TagFieldDelete(record, name);
        return 0;
    }
    return Append(record, size, name, StringValue{text});
}

int32_t TagFieldSetNumber(char* record, int32_t size, const char* name, int32_t value)
{
    char digits[16];
    const int64_t wide = value;
    char* text = FormatDecimal(digits + sizeof(digits), static_cast<uint64_t>(wide < 0 ? -wide : wide));
    if (wide < 0)
        *--text = '-';
    return Append(record, size, name, TextValue{text});
}

int32_t TagFieldSetFloat(char* record, int32_t size, const char* name, float value)
{
    char buffer[40];
    const bool negative = std::signbit(value) && value != 0.0f;
    float magnitude = std::fabs(value);
    if (!std::isfinite(magnitude))
        magnitude = 0.0f;
    // The integer part is clamped to what 64 bits hold; the fraction is taken in single
    // precision, four digits, trailing zeros dropped (at least one digit).
    const uint64_t whole =
        magnitude >= 1.8e19f ? UINT64_MAX : static_cast<uint64_t>(std::trunc(static_cast<double>(magnitude)));
    const float scaled = magnitude * 10000.0f;
    int32_t fraction = static_cast<int32_t>(std::fmod(std::trunc(static_cast<double>(scaled)), 10000.0));
    char fractionText[8];
    int32_t count = 0;
    do {
        fractionText[count++] = static_cast<char>('0' + fraction / 1000);
        fraction = (fraction * 10) % 10000;
    } while (fraction != 0 && count < 4);
    char* text = FormatDecimal(buffer + 24, whole);
    if (negative)
        *--text = '-';
    char* end = buffer + 23;
    *end++ = '.';
    std::memcpy(end, fractionText, static_cast<size_t>(count));
    end[count] = 0;
    return Append(record, size, name, TextValue{text});
}

int32_t TagFieldSetBinary7(char* record, int32_t size, const char* name, const void* data, int32_t length)
{
    if (length < 0 || (data == nullptr && length > 0))
        return -1;
    return Append(record, size, name, BinaryValue{static_cast<const unsigned char*>(data), length});
}

int32_t TagFieldGetNumber(const char* value, int32_t defaultValue)
{
    if (value == nullptr)
        return defaultValue;
    uint32_t base = 10;
    if (*value == '$') {
        base = 16;
        ++value;
    }
    bool negative = false;
    if (*value == '+' || *value == '-')
        negative = *value++ == '-';
    uint32_t number = 0;
    for (int digit; (digit = HexDigit(*value)) >= 0 && static_cast<uint32_t>(digit) < base; ++value)
        number = number * base + static_cast<uint32_t>(digit);
    return static_cast<int32_t>(negative ? 0u - number : number);
}

int32_t TagFieldGetString(const char* value, char* out, int32_t outSize, const char* defaultText)
{
    if (value == nullptr) {
        if (defaultText == nullptr)
            return -1;
        const int32_t length = static_cast<int32_t>(std::strlen(defaultText));
        if (out == nullptr)
            return length;
        if (outSize < 1)
            return -1;
        const int32_t count = length < outSize - 1 ? length : outSize - 1;
        std::memcpy(out, defaultText, static_cast<size_t>(count));
        out[count] = 0;
        return count;
    }
    if (out != nullptr && outSize < 1)
        return -1;
    const bool quoted = *value == '"';
    const char* p = quoted ? value + 1 : value;
    const char stop = quoted ? '"' : ' ';
    const char* end = p;
    while (*end != 0 && *end != stop && !IsControl(*end))
        ++end;
    int32_t count = 0;
    const int32_t limit = out == nullptr ? INT32_MAX : outSize - 1;
    while (p < end && count < limit) {
        char c = *p++;
        if (c == '%' && p < end && *p == '%') {
            ++p;
        } else if (c == '%' && end - p >= 2 && HexDigit(p[0]) >= 0 && HexDigit(p[1]) >= 0) {
            c = static_cast<char>(HexDigit(p[0]) * 16 + HexDigit(p[1]));
            p += 2;
        }
        if (out != nullptr)
            out[count] = c;
        ++count;
    }
    if (out != nullptr)
        out[count] = 0;
    return count;
}

int32_t TagFieldFormat(char* text, char separator)
{
    if (text == nullptr)
        return 0;
    size_t read = 0, write = 0;
    while (IsControl(text[read])) // blanks before the first field separate nothing
        ++read;
    while (text[read] != 0) {
        if (!IsControl(text[read])) {
            text[write++] = text[read++];
            continue;
        }
        while (IsControl(text[read]))
            ++read;
        if (text[read] == 0) {
            if (separator == '\n')
                text[write++] = '\n';
            break;
        }
        if (text[read] == '=' && IsControl(text[read + 1])) {
            // A line of only '=' ends the fields; the rest keeps its lines.
            text[write++] = '\n';
            while (text[read] != 0) {
                if (!IsControl(text[read])) {
                    text[write++] = text[read++];
                    continue;
                }
                // Read before writing: the write may land on the character just read.
                char previous = text[read++];
                text[write++] = '\n';
                for (; IsControl(text[read]); previous = text[read++])
                    if (text[read] == previous)
                        text[write++] = '\n';
            }
            break;
        }
        text[write++] = separator;
    }
    text[write] = 0;
    return static_cast<int32_t>(write);
}
