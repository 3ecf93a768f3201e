#pragma once
// Foundation's conversions of values, as the SDK's code relies on them: numbers travel as
// decimal text, so a text answers intValue as a number does, and a missing value is written
// "(null)".
//
// Text rules (Foundation's documented ones):
//   intValue / longLongValue: leading white space is skipped, then an optional "+" or "-" and
//     the decimal digits that follow; anything else gives 0; a number past the range gives the
//     nearest limit.
//   doubleValue: leading white space, then a decimal number in the C locale; 0 otherwise.
//   boolValue: true when, after leading white space, an optional sign and any zeros, the next
//     character is one of "YyTt" or a digit 1 to 9.
// Numbers: intValue truncates a double towards zero (limits past the range, 0 for NaN);
// boolValue is whether the number is not zero. Null, bytes, dates, arrays, dictionaries and
// records give 0 and false.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Value.h"

namespace fnd {

// Text converts as a text value: intValue("42") reads the text.
int32_t intValue(const Value& value);
int64_t longLongValue(const Value& value);
double doubleValue(const Value& value);
bool boolValue(const Value& value);

// The value's text as stringValue gives it: the text itself, numbers in decimal (a boolean as
// "1" or "0", a double in the shortest form that reads back the same), and describe() for the
// rest.
std::string stringValue(const Value& value);

// The "%@" text: "(null)" for null, the text itself, numbers as stringValue, bytes as
// "<0a1b2c3d ...>" (hex, a space every four bytes), a date as "2026-12-14 17:27:24 +0000",
// arrays as "(\n    a,\n    b\n)", dictionaries as "{\n    key = value;\n}" (nested levels indented
// by four more spaces), records as Object::description.
std::string describe(const Value& value);

// printf-like formatting with values as the arguments, standing in for Foundation's string
// formats: "%@" writes describe(), "%d" "%i" "%ld" "%lld" "%u" "%x" "%X" the value's
// longLongValue, "%f" "%g" "%e" its doubleValue (flags, width and precision as printf's), "%s"
// and "%c" its stringValue (first byte for "%c"), "%%" a percent sign. A conversion without an
// argument left writes as a null argument would ("(null)" or 0); an unknown conversion is copied
// as it stands.
std::string format(std::string_view pattern, const std::vector<Value>& arguments);

} // namespace fnd
