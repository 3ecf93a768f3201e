#include "DataBuilder/TextTable.h"

#include <algorithm>

namespace DataBuilder {

namespace {

bool NameBefore(const NamedText& a, const NamedText& b)
{
    return a.name < b.name;
}

} // namespace

const char16_t* FindText(std::span<const NamedText> texts, std::u16string_view name)
{
    const auto found = std::lower_bound(texts.begin(), texts.end(), NamedText{name, nullptr}, NameBefore);
    return found != texts.end() && found->name == name ? found->text : nullptr;
}

bool IsSortedByName(std::span<const NamedText> texts)
{
    // Strictly ascending: a name given twice would leave one of its texts unreachable.
    return std::adjacent_find(texts.begin(), texts.end(), [](const NamedText& a, const NamedText& b) {
               return !NameBefore(a, b);
           }) == texts.end();
}

} // namespace DataBuilder
