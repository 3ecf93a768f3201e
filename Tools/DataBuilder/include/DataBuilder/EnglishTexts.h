#pragma once
// The default data set's English texts for the strings the game shows. Strings without a text of
// their own here get a placeholder made from their name.

#include <cstddef>
#include <string_view>

namespace DataBuilder {

// The English text of a string, or null when the data set has none for it. "{0}", "{1}", ... stand
// for the values the game puts in.
const char16_t* EnglishText(std::u16string_view name);

// The table is kept sorted by name for the look-up.
bool EnglishTextsAreSorted();

// How many strings have an English text.
size_t EnglishTextCount();

} // namespace DataBuilder
