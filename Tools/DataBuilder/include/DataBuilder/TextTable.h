#pragma once
// A language's own texts in the default data set: one table per language, each in its own source
// file (FrenchTexts.cpp, ItalianTexts.cpp, GermanTexts.cpp, SpanishTexts.cpp; English has
// EnglishTexts.h), keyed by string-id name. In a text, "{0}", "{1}", ... stand for the values the
// game puts in: a translation keeps the placeholders of the English text, in the order its language
// reads best, and writes only characters of the game's character set.

#include <span>
#include <string_view>

namespace DataBuilder {

struct NamedText {
    std::u16string_view name;
    const char16_t* text;
};

// One language's table. The texts are sorted by name (the look-up relies on it; the tests check
// it). Until the table holds every string id, the language files write the English text marked
// with the language for the ids it lacks; once it does, complete is set and the tests fail on any
// id it lacks.
struct TextTable {
    std::span<const NamedText> texts;
    bool complete = false;
};

// The text named so, or null when the table has none.
const char16_t* FindText(std::span<const NamedText> texts, std::u16string_view name);
bool IsSortedByName(std::span<const NamedText> texts);

const TextTable& FrenchTexts();
const TextTable& ItalianTexts();
const TextTable& GermanTexts();
const TextTable& SpanishTexts();

} // namespace DataBuilder
