#pragma once
// The default data set's English (United States) texts: one for every string id of the game (the
// number formats, the empty string and the texts every language shares excepted, see
// LangWriter.h), and the texts the other languages fall back to while their tables lack an id.

#include <cstddef>
#include <string_view>

namespace DataBuilder {

// The English text of a string id named so (without the trailing space five keys have), or null
// when the data set has none for it. "{0}", "{1}", ... stand for the values the game puts in.
const char16_t* EnglishText(std::u16string_view name);

// The table is kept sorted by name for the look-up.
bool EnglishTextsAreSorted();

// How many strings have an English text.
size_t EnglishTextCount();

} // namespace DataBuilder
