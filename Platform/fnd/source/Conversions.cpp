/*
 * Turns a Value into an integer, a double, a truth value or text, and fills printf-like patterns
 * from a list of values. The public conversions switch on the value's type and hand texts to the
 * parsers above them, which tolerate leading blanks and ignore what follows the part they read. A
 * type with no numeric meaning gives zero or false. Text output is split in two: stringValue()
 * writes scalars, Describe() writes lists, dictionaries and bytes, and each passes the rest to the
 * other. format() builds on these conversions for its arguments.
 */
#include "fnd/Conversions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace fnd {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view SkipSpace(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return text.substr(at);
}

// Sign and leading digits, saturating at the 64-bit limits.
int64_t LeadingInteger(std::string_view text)
{
    // "  -42abc" gives -42, and a text without leading digits gives 0.
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Accumulated as a negative number, whose range holds the smallest value.
    int64_t total = 0;
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With total at
        // -922337203685477580, a digit 8 still fits and lands exactly on the lowest value, while a
        // 9 saturates.
        if (total < (lowest + digit) / 10)
            return negative ? lowest : std::numeric_limits<int64_t>::max();
        total = total * 10 - digit;
    }
    if (negative)
        return total;
    // The lowest value has no positive counterpart, so negating it would overflow:
    // "9223372036854775808" gives the largest value instead.
    return total == lowest ? std::numeric_limits<int64_t>::max() : -total;
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int32_t Narrow(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

int64_t DoubleToInteger(double value)
{
    // NaN compares false with both limits below and would otherwise reach the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    // As a double this constant rounds up to 2^63, one more than the largest int64_t, so the
    // comparison must include equality to keep that value from the cast.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

// Gives the shortest text that reads back as the same double, whatever the locale: 0.1 gives "0.1"
// and 1.0 gives "1". to_chars writes no terminating zero, so result.ptr marks the end.
std::string DoubleText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string DateText(const Date& date)
{
    CalendarFields fields;
    if (!calendarFields(date, 0, &fields))
        return "(invalid date)";
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %02d:%02d:%02d +0000",
                  static_cast<long long>(fields.year), fields.month, fields.day, fields.hour, fields.minute,
                  fields.second);
    return buffer;
}

// Appends to out and recurses with depth + 1 for nested items. Items are indented four spaces
// deeper than their container, whose closing bracket stands at the container's own depth. The
// opening bracket gets no indent, because the caller has already written what precedes it on the
// line.
void Describe(const Value& value, int depth, std::string* out)
{
    const std::string indent(size_t(depth + 1) * 4, ' ');
    const std::string closing(size_t(depth) * 4, ' ');
    switch (value.type()) {
    case Value::Type::List: {
        const Array& array = *value.asArray();
        out->append("(");
        for (size_t i = 0; i < array.size(); ++i) {
            out->append(i == 0 ? "\n" : ",\n").append(indent);
            Describe(array[i], depth + 1, out);
        }
        // An empty list stays on one line as "()", whereas an empty dictionary still spans two.
        out->append(array.empty() ? ")" : "\n" + closing + ")");
        return;
    }
    case Value::Type::Dictionary: {
        const Dictionary& dictionary = *value.asDictionary();
        out->append("{\n");
        for (const auto& [key, item] : dictionary) {
            out->append(indent).append(key).append(" = ");
            Describe(item, depth + 1, out);
            out->append(";\n");
        }
        out->append(closing).append("}");
        return;
    }
    case Value::Type::Data: {
        static const char kHex[] = "0123456789abcdef";
        const Bytes& bytes = *value.asBytes();
        out->append("<");
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Bytes are grouped in fours, so 01 02 03 04 05 is written as <01020304 05>.
            if (i > 0 && i % 4 == 0)
                out->append(" ");
            out->push_back(kHex[bytes[i] >> 4]);
            out->push_back(kHex[bytes[i] & 15]);
        }
        out->append(">");
        return;
    }
    // stringValue() sends the types it does not handle back to here through describe(). A new
    // Value type therefore needs a case in one of the two switches, or they would call each other
    // without end.
    default:
        out->append(stringValue(value));
        return;
    }
}

double TextDouble(std::string_view text)
{
    text = SkipSpace(text);
    // from_chars accepts a leading minus but not a plus.
    if (text.size() > 0 && text[0] == '+')
        text.remove_prefix(1);
    // Only decimal numbers: from_chars would also read "inf" and "nan".
    const std::string_view digits = (!text.empty() && text[0] == '-') ? text.substr(1) : text;
    // A digit, or a point followed by a digit, must come after the sign: "-.5" is read, while "."
    // and "inf" give 0.
    const bool decimal =
        !digits.empty() && ((digits[0] >= '0' && digits[0] <= '9') ||
                            (digits.size() > 1 && digits[0] == '.' && digits[1] >= '0' && digits[1] <= '9'));
    if (!decimal)
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return (!text.empty() && text[0] == '-') ? -HUGE_VAL : HUGE_VAL;
    return result.ec == std::errc() ? value : 0.0;
}

// Judges by the first character left after blanks, one sign and leading zeros: "007" and "yes" are
// true, "000", "no" and an empty text are false.
bool TextBool(std::string_view text)
{
    text = SkipSpace(text);
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    while (!text.empty() && text[0] == '0')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char c = text[0];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

} // namespace

// Fractions are cut toward zero, for doubles and texts alike: 3.9 and "3.9" both give 3.
int64_t longLongValue(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Bool:
        return *value.asBool() ? 1 : 0;
    case Value::Type::Integer:
        return *value.asInteger();
    case Value::Type::Double:
        return DoubleToInteger(*value.asDouble());
    case Value::Type::String:
        return LeadingInteger(*value.asString());
    default:
        return 0;
    }
}

// Goes through 64 bits first, so a large double or text is clamped to the 32-bit limits as well.
int32_t intValue(const Value& value)
{
    return Narrow(longLongValue(value));
}

double doubleValue(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Bool:
        return *value.asBool() ? 1.0 : 0.0;
    case Value::Type::Integer:
        return double(*value.asInteger());
    case Value::Type::Double:
        return *value.asDouble();
    case Value::Type::String:
        return TextDouble(*value.asString());
    default:
        return 0.0;
    }
}

// Numbers and texts follow different rules: the double 0.5 is true, but the text "0.5" is false,
// since TextBool() meets the point once the zero is skipped.
bool boolValue(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Bool:
        return *value.asBool();
    case Value::Type::Integer:
        return *value.asInteger() != 0;
    case Value::Type::Double:
        return *value.asDouble() != 0.0;
    case Value::Type::String:
        return TextBool(*value.asString());
    default:
        return false;
    }
}

std::string stringValue(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return "(null)";
    case Value::Type::Bool:
        return *value.asBool() ? "1" : "0";
    case Value::Type::Integer:
        return std::to_string(*value.asInteger());
    case Value::Type::Double:
        return DoubleText(*value.asDouble());
    case Value::Type::String:
        return *value.asString();
    case Value::Type::Date:
        return DateText(*value.asDate());
    case Value::Type::Object:
        return (*value.asObject())->description();
    default:
        return describe(value);
    }
}

std::string describe(const Value& value)
{
    std::string out;
    Describe(value, 0, &out);
    return out;
}

// Walks the pattern once, copying plain characters and replacing directives with arguments taken
// in order. Surplus arguments are ignored.
std::string format(std::string_view pattern, const std::vector<Value>& arguments)
{
    static const Value sNull;
    std::string out;
    size_t next = 0;
    // Returns a reference, so the fallback for a missing argument is a static null: "%d" then
    // prints 0 and "%@" prints "(null)".
    auto takeArgument = [&]() -> const Value& { return next < arguments.size() ? arguments[next++] : sNull; };
    size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (c != '%') {
            out.push_back(c);
            ++at;
            continue;
        }
        // "%" [flags] [width] [.precision] [length] conversion
        size_t end = at + 1;
        while (end < pattern.size() && std::string_view("-+ #0").find(pattern[end]) != std::string_view::npos)
            ++end;
        while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9')
            ++end;
        if (end < pattern.size() && pattern[end] == '.') {
            ++end;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9')
                ++end;
        }
        const size_t lengthStart = end;
        while (end < pattern.size() && (pattern[end] == 'l' || pattern[end] == 'h'))
            ++end;
        // A directive cut off by the end of the pattern is copied as it stands, so "100%" keeps
        // its percent sign.
        if (end >= pattern.size()) {
            out.append(pattern.substr(at));
            break;
        }
        const char conversion = pattern[end];
        // The printf directive up to its length letters; the length is added below.
        const std::string directive = std::string(pattern.substr(at, lengthStart - at));
        char buffer[512];
        switch (conversion) {
        case '%':
            out.push_back('%');
            break;
        case '@':
            out.append(describe(takeArgument()));
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            // The value is passed as 64 bits, so the pattern's own length letters are replaced by
            // "ll": "%05hd" becomes "%05lld", and 42 prints as 00042.
            const std::string full = directive + "ll" + conversion;
            std::snprintf(buffer, sizeof buffer, full.c_str(),
                          static_cast<long long>(longLongValue(takeArgument())));
            out.append(buffer);
            break;
        }
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'e':
        case 'E': {
            const std::string full = directive + conversion;
            std::snprintf(buffer, sizeof buffer, full.c_str(), doubleValue(takeArgument()));
            out.append(buffer);
            break;
        }
        case 's': {
            const std::string full = directive + 's';
            const std::string text = stringValue(takeArgument());
            std::snprintf(buffer, sizeof buffer, full.c_str(), text.c_str());
            // A plain "%s" bypasses the buffer and keeps the whole text; with a width or precision
            // the result is limited to the buffer's 511 characters.
            out.append(directive == "%" ? text : std::string(buffer));
            break;
        }
        case 'c': {
            const std::string text = stringValue(takeArgument());
            if (!text.empty())
                out.push_back(text[0]);
            break;
        }
        default:
            // An unknown conversion is copied unchanged and takes no argument, so later directives
            // keep theirs.
            out.append(pattern.substr(at, end + 1 - at));
            break;
        }
        at = end + 1;
    }
    return out;
}

} // namespace fnd
