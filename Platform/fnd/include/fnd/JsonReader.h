#pragma once
// Reads JSON text into a value the reader keeps, so that reading the next text reuses the room of
// the last one's texts, lists and dictionaries: once the reader has held texts as large and as
// many, reading takes no memory. parseJson (Json.h) reads through a reader of its own and answers
// as this one does: the same values and the same refusals with the same reasons.
//
// What it takes: one JSON value with white space around it, a UTF-8 byte order mark before it;
// objects keep their names in text order, a name given twice keeps its last value at the place of
// its first; integers that fit 64 bits stay integers, other numbers are doubles. Refused with a
// reason: text that is not one JSON value (trailing text and NUL bytes included, strings that are
// not UTF-8 or hold raw control characters, unpaired surrogate escapes, numbers beyond a double),
// nesting deeper than K_MAX_ARCHIVE_DEPTH and text longer than K_MAX_JSON_BYTES. It reads in one
// pass with a stack of its own, so however deep the text nests it does not recurse.
//
// The value read is valid until the next read, which takes its room back. One thread at a time.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Value.h"

namespace fnd {

constexpr size_t K_MAX_JSON_BYTES = 16u * 1024u * 1024u;

class JsonReader {
public:
    // The room made ahead: texts longer than a short text's own room (15 bytes) and each of
    // at most textBytes, and lists and dictionaries of at most entries entries each.
    struct Room {
        size_t texts = 0;
        size_t textBytes = 0;
        size_t lists = 0;
        size_t dictionaries = 0;
        size_t entries = 0;
    };

    JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Makes the room ahead (the kept pieces of the last value read join it).
    void reserve(const Room& room);
    // The value of the text, null when the text is refused (error, when given, says why).
    const Value* read(std::string_view text, std::string* error = nullptr);
    // The value read last, handed over; the reader keeps none of its room.
    Value take();

private:
    // A list or dictionary read into (null while a refused nesting is only checked).
    struct Open {
        Value* value;
        bool object;
    };
    class Pass;
    // Takes the room of the value's pieces back and leaves it null.
    void recycle(Value& value);
    // Keeps a text's room for a later one (a short text has none to keep).
    void giveText(std::string&& text);
    std::string takeText();
    Value takeList();
    Value takeDictionary();
    // The double a number's text (already checked as JSON) says.
    double readDouble(std::string_view token);

    Value mValue;
    std::vector<std::string> mTexts;
    std::vector<Value> mLists;
    std::vector<Value> mDictionaries;
    std::vector<Open> mOpen;
    // A number's text for the C library's reader: NUL-ended, the locale's decimal point.
    std::string mNumber;
};

} // namespace fnd
