#pragma once
// JSON text to values and back, for the SDK's replies and request bodies (the reader is
// JsonReader's, the writer nlohmann's; no exception leaves them). Objects keep their names in text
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

#include "fnd/JsonReader.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace fnd {

std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);
// Compact text, names in the dictionary's order.
std::optional<std::string> toJson(const Value& value, std::string* error = nullptr);

// Appends the text as a JSON string, escaped as toJson escapes it: the quote, the backslash and
// the control characters (the common ones by their short escapes, the others as \u00xx); every
// other byte as it is, so the caller checks that the text is UTF-8.
void appendJsonText(std::string& out, std::string_view text);

// Writes JSON straight into a caller's text (kept from call to call, so that writing takes no
// memory once it has room) as toJson writes the same value: compact, names in the order written,
// the same escapes. toJson refuses a text that is not UTF-8, and so refuses the whole value: such
// a text makes valid() false. Values other than texts are written through toJson.
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out) : mOut(out) { }
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // An object's member name; its value follows.
    void name(std::string_view name);
    void text(std::string_view text);
    void value(const Value& value);
    // A member holding a text.
    void member(std::string_view name, std::string_view text)
    {
        this->name(name);
        this->text(text);
    }
    bool valid() const { return mbValid; }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);
    std::string& mOut;
    bool mbFirst = true; // nothing written yet in the open object or array
    bool mbAfterName = false;
    bool mbValid = true;
};

} // namespace fnd
