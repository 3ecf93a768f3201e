#include "fnd/JsonReader.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "HexValue.h"
#include "Platform/Utf8.h"
#include "fnd/KeyedArchiver.h"

namespace fnd {
namespace {

// A text up to this long sits in the string itself (the library's short-text room).
constexpr size_t K_JSON_SHORT_TEXT = 15;

// Gives the reason when the caller asked for one; a reason not asked for costs nothing.
void RefuseJson(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
}

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether a refused nesting's mark is still in the value (a name given again may have replaced
// it). Values read nest at most K_MAX_ARCHIVE_DEPTH deep, so this recursion is bounded.
bool HoldsTooDeepMark(const Value& value)
{
    if (value.type() == Value::Type::Data)
        return true;
    if (const Array* list = value.asArray()) {
        for (const Value& item : *list)
            if (HoldsTooDeepMark(item))
                return true;
    } else if (const Dictionary* dictionary = value.asDictionary()) {
        for (const auto& [name, item] : *dictionary)
            if (HoldsTooDeepMark(item))
                return true;
    }
    return false;
}

} // namespace

// One reading of one text: the syntax checked as it goes, values built into the reader's room.
// A list or dictionary nested too deep is checked without being built and leaves a mark (bytes,
// which JSON cannot say) where it stood, so that the refusal comes after the whole syntax is
// known good, as a reader that builds first and converts after would give it.
class JsonReader::Pass {
public:
    Pass(JsonReader& reader, std::string_view text) : mReader(reader), mText(text) { }

    // False when the text is no JSON value.
    bool run(Value& root)
    {
        // A byte order mark may stand first, whole.
        if (!mText.empty() && static_cast<unsigned char>(mText[0]) == 0xEF) {
            if (mText.size() < 3 || static_cast<unsigned char>(mText[1]) != 0xBB ||
                static_cast<unsigned char>(mText[2]) != 0xBF)
                return false;
            mAt = 3;
        }
        std::vector<Open>& open = mReader.mOpen;
        open.clear();
        Value* slot = &root;
        for (;;) {
            // A value is due, into slot (null: checked only).
            skipSpace();
            if (mAt >= mText.size())
                return false;
            const char c = mText[mAt];
            bool closed = true;
            if (c == '{' || c == '[') {
                ++mAt;
                const bool object = c == '{';
                Value* container = nullptr;
                if (slot) {
                    if (open.size() >= size_t(K_MAX_ARCHIVE_DEPTH)) {
                        *slot = Value(Bytes());
                        mbTooDeep = true;
                    } else {
                        *slot = object ? mReader.takeDictionary() : mReader.takeList();
                        container = slot;
                    }
                }
                open.push_back(Open{container, object});
                skipSpace();
                if (mAt < mText.size() && mText[mAt] == (object ? '}' : ']')) {
                    ++mAt;
                    open.pop_back();
                } else if (!next(open.back(), &slot)) {
                    return false;
                } else {
                    closed = false;
                }
            } else if (!scalar(slot)) {
                return false;
            }
            if (!closed)
                continue;
            // A value ended: close what it ends, or go on to the next member.
            for (;;) {
                skipSpace();
                if (open.empty())
                    return mAt == mText.size();
                if (mAt >= mText.size())
                    return false;
                const char separator = mText[mAt++];
                const Open& innermost = open.back();
                if (separator == (innermost.object ? '}' : ']')) {
                    open.pop_back();
                    continue;
                }
                if (separator != ',' || !next(innermost, &slot))
                    return false;
                break;
            }
        }
    }

    bool mbTooDeep = false;

private:
    void skipSpace()
    {
        while (mAt < mText.size() && IsJsonSpace(mText[mAt]))
            ++mAt;
    }

    // The slot of the next item of the open list or dictionary (a dictionary's name and colon
    // read here).
    bool next(const Open& open, Value** slot)
    {
        if (!open.object) {
            *slot = nullptr;
            if (Array* list = open.value ? open.value->asArray() : nullptr) {
                list->emplace_back();
                *slot = &list->back();
            }
            return true;
        }
        skipSpace();
        Dictionary* dictionary = open.value ? open.value->asDictionary() : nullptr;
        std::string name;
        if (!string(dictionary ? &name : nullptr))
            return false;
        skipSpace();
        if (mAt >= mText.size() || mText[mAt] != ':')
            return false;
        ++mAt;
        *slot = nullptr;
        if (!dictionary)
            return true;
        const size_t held = dictionary->indexOf(name);
        if (held != Dictionary::K_ABSENT) {
            // A name given again: its last value, at the place of its first.
            Value& value = dictionary->mEntries[held].second;
            mReader.recycle(value);
            mReader.giveText(std::move(name));
            *slot = &value;
            return true;
        }
        dictionary->mEntries.emplace_back(std::move(name), Value());
        dictionary->indexLast();
        *slot = &dictionary->mEntries.back().second;
        return true;
    }

    bool scalar(Value* slot)
    {
        const char c = mText[mAt];
        if (c == '"') {
            if (!slot)
                return string(nullptr);
            std::string text;
            if (!string(&text))
                return false;
            *slot = Value(std::move(text));
            return true;
        }
        if (c == '-' || IsDigit(c))
            return number(slot);
        static const struct {
            std::string_view word;
            Value value;
        } kWords[] = {{"true", Value(true)}, {"false", Value(false)}, {"null", Value()}};
        for (const auto& word : kWords)
            if (mText.substr(mAt, word.word.size()) == word.word) {
                mAt += word.word.size();
                if (slot)
                    *slot = word.value;
                return true;
            }
        return false;
    }

    // A string at mAt into out (null: checked only): UTF-8 with no raw control character, its
    // escapes decoded, a surrogate escape only as the first of a pair.
    bool string(std::string* out)
    {
        if (mAt >= mText.size() || mText[mAt] != '"')
            return false;
        const size_t start = ++mAt;
        bool escaped = false;
        for (;;) {
            if (mAt >= mText.size())
                return false;
            const auto byte = static_cast<unsigned char>(mText[mAt]);
            if (byte == '"')
                break;
            if (byte < 0x20)
                return false;
            if (byte == '\\') {
                escaped = true;
                if (!escape(nullptr))
                    return false;
                continue;
            }
            const size_t length = Platform::Utf8SequenceLength(mText, mAt);
            if (length == 0)
                return false;
            mAt += length;
        }
        const size_t end = mAt++;
        if (!out)
            return true;
        // Long texts take a kept text's room; short ones need none.
        if (end - start > K_JSON_SHORT_TEXT)
            *out = mReader.takeText();
        if (!escaped) {
            out->assign(mText.data() + start, end - start);
            return true;
        }
        out->clear();
        out->reserve(end - start);
        for (size_t at = start; at < end;) {
            const size_t plain = std::min(mText.find('\\', at), end);
            out->append(mText.data() + at, plain - at);
            if (plain == end)
                break;
            mAt = plain;
            escape(out);
            at = mAt;
        }
        mAt = end + 1;
        return true;
    }

    // A code unit of four hex digits after "\u" at mAt.
    bool unit(char32_t* unit)
    {
        if (mAt + 6 > mText.size() || mText[mAt] != '\\' || mText[mAt + 1] != 'u')
            return false;
        char32_t value = 0;
        for (size_t k = 2; k < 6; ++k) {
            const int digit = HexValue(mText[mAt + k]);
            if (digit < 0)
                return false;
            value = value * 16 + char32_t(digit);
        }
        mAt += 6;
        *unit = value;
        return true;
    }

    // The escape at mAt, appended to out when given.
    bool escape(std::string* out)
    {
        if (mAt + 1 >= mText.size())
            return false;
        const char kind = mText[mAt + 1];
        static const char kShort[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
        for (size_t k = 0; k + 1 < sizeof kShort; k += 2)
            if (kind == kShort[k]) {
                if (out)
                    *out += kShort[k + 1];
                mAt += 2;
                return true;
            }
        char32_t point = 0;
        if (!unit(&point))
            return false;
        if (point >= 0xDC00 && point <= 0xDFFF)
            return false;
        if (point >= 0xD800 && point <= 0xDBFF) {
            char32_t low = 0;
            if (!unit(&low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out)
            Platform::AppendUtf8(*out, point);
        return true;
    }

    // A number at mAt: an integer that fits 64 bits as an integer, any other as a double (one
    // beyond a double's range is refused).
    bool number(Value* slot)
    {
        const size_t start = mAt;
        const bool negative = mText[mAt] == '-';
        if (negative)
            ++mAt;
        if (mAt >= mText.size() || !IsDigit(mText[mAt]))
            return false;
        if (mText[mAt] == '0')
            ++mAt;
        else
            digits();
        bool integral = true;
        if (mAt < mText.size() && mText[mAt] == '.') {
            ++mAt;
            integral = false;
            if (digits() == 0)
                return false;
        }
        if (mAt < mText.size() && (mText[mAt] == 'e' || mText[mAt] == 'E')) {
            ++mAt;
            integral = false;
            if (mAt < mText.size() && (mText[mAt] == '+' || mText[mAt] == '-'))
                ++mAt;
            if (digits() == 0)
                return false;
        }
        const std::string_view token = mText.substr(start, mAt - start);
        if (integral) {
            uint64_t magnitude = 0;
            bool fits = true;
            for (const char digit : token.substr(negative ? 1 : 0)) {
                const auto d = uint64_t(digit - '0');
                if (magnitude > (UINT64_MAX - d) / 10) {
                    fits = false;
                    break;
                }
                magnitude = magnitude * 10 + d;
            }
            if (fits && !negative) {
                // Beyond the signed range: the double nearest, as the unsigned reading gives.
                if (slot)
                    *slot = magnitude <= uint64_t(INT64_MAX) ? Value(static_cast<long long>(magnitude))
                                                             : Value(double(magnitude));
                return true;
            }
            if (fits && magnitude <= uint64_t(INT64_MAX) + 1) {
                if (slot)
                    *slot = Value(static_cast<long long>(-static_cast<int64_t>(magnitude - 1) - 1));
                return true;
            }
        }
        const double value = mReader.readDouble(token);
        if (!std::isfinite(value))
            return false;
        if (slot)
            *slot = Value(value);
        return true;
    }

    size_t digits()
    {
        const size_t start = mAt;
        while (mAt < mText.size() && IsDigit(mText[mAt]))
            ++mAt;
        return mAt - start;
    }

    JsonReader& mReader;
    std::string_view mText;
    size_t mAt = 0;
};

JsonReader::JsonReader() = default;

void JsonReader::reserve(const Room& room)
{
    mOpen.reserve(size_t(K_MAX_ARCHIVE_DEPTH) + 1);
    recycle(mValue);
    mTexts.reserve(room.texts);
    while (mTexts.size() < room.texts) {
        mTexts.emplace_back();
        mTexts.back().reserve(room.textBytes);
    }
    mLists.reserve(room.lists);
    while (mLists.size() < room.lists) {
        Value list{Array()};
        list.asArray()->reserve(room.entries);
        mLists.push_back(std::move(list));
    }
    mDictionaries.reserve(room.dictionaries);
    while (mDictionaries.size() < room.dictionaries) {
        Value dictionary{Dictionary()};
        Dictionary& entries = *dictionary.asDictionary();
        entries.mEntries.reserve(room.entries);
        if (room.entries > Dictionary::K_COMPARED_ENTRIES)
            entries.rehash();
        mDictionaries.push_back(std::move(dictionary));
    }
}

const Value* JsonReader::read(std::string_view text, std::string* error)
{
    recycle(mValue);
    if (text.size() > K_MAX_JSON_BYTES) {
        if (error)
            *error = "the JSON text is longer than " + std::to_string(K_MAX_JSON_BYTES) + " bytes";
        return nullptr;
    }
    Pass pass(*this, text);
    if (!pass.run(mValue)) {
        RefuseJson(error, "the text is not JSON");
        return nullptr;
    }
    if (pass.mbTooDeep && HoldsTooDeepMark(mValue)) {
        if (error)
            *error = "JSON nests deeper than " + std::to_string(K_MAX_ARCHIVE_DEPTH) + " levels";
        return nullptr;
    }
    return &mValue;
}

Value JsonReader::take()
{
    Value taken = std::move(mValue);
    mValue = Value();
    return taken;
}

void JsonReader::recycle(Value& value)
{
    if (std::string* text = value.asString()) {
        giveText(std::move(*text));
    } else if (Array* list = value.asArray()) {
        for (Value& item : *list)
            recycle(item);
        list->clear();
        mLists.push_back(std::move(value));
    } else if (Dictionary* dictionary = value.asDictionary()) {
        for (auto& [name, item] : dictionary->mEntries) {
            giveText(std::move(name));
            recycle(item);
        }
        dictionary->clear();
        mDictionaries.push_back(std::move(value));
    }
    value = Value();
}

void JsonReader::giveText(std::string&& text)
{
    if (text.capacity() > K_JSON_SHORT_TEXT)
        mTexts.push_back(std::move(text));
}

std::string JsonReader::takeText()
{
    if (mTexts.empty())
        return std::string();
    std::string text = std::move(mTexts.back());
    mTexts.pop_back();
    return text;
}

Value JsonReader::takeList()
{
    if (mLists.empty())
        return Value(Array());
    Value list = std::move(mLists.back());
    mLists.pop_back();
    return list;
}

Value JsonReader::takeDictionary()
{
    if (mDictionaries.empty())
        return Value(Dictionary());
    Value dictionary = std::move(mDictionaries.back());
    mDictionaries.pop_back();
    return dictionary;
}

double JsonReader::readDouble(std::string_view token)
{
    // The C library reads the number as the locale writes it: its decimal point for ours.
    const char point = *std::localeconv()->decimal_point;
    char kept[64];
    char* text = kept;
    if (token.size() >= sizeof kept) {
        mNumber.assign(token);
        text = mNumber.data();
    } else {
        std::memcpy(kept, token.data(), token.size());
        kept[token.size()] = '\0';
    }
    for (size_t i = 0; i < token.size(); ++i)
        if (text[i] == '.')
            text[i] = point;
    return std::strtod(text, nullptr);
}

} // namespace fnd
