#pragma once
// JSON text to values and back, for the SDK's replies and request bodies (nlohmann's reader and
// writer behind these two calls; no exception leaves them). Objects keep their names in text
// order; a name given twice keeps its last value, at the place of its first. Numbers: integers
// that fit 64 bits stay integers, others (fractions, exponents, larger integers) are doubles.
// Reading refuses, with a reason: text that is not one JSON value (trailing text included, after a
// NUL byte too), nesting deeper than K_MAX_ARCHIVE_DEPTH, numbers too large for a double ("1e999",
// which the reader refuses itself) and text longer than K_MAX_JSON_BYTES. Writing refuses
// what JSON cannot hold: bytes, dates, records, text that is not UTF-8 and infinite or NaN numbers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace fnd {

constexpr size_t K_MAX_JSON_BYTES = 16u * 1024u * 1024u;

std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);
// Compact text, names in the dictionary's order.
std::optional<std::string> toJson(const Value& value, std::string* error = nullptr);

} // namespace fnd
