#pragma once
// The prop rows as the data builder reads them: a look (a model maker) is keyed by its row's name
// and its models go at the path the row names, so the props and the buildings the data builder
// makes are exactly the rows of the prop type table; the junction plans place props by the rows'
// names.

#include <string>

#include "ZarvoLibPropRows/PropRows.h"

namespace DataBuilder {
namespace PropRowModels {

namespace PropRows = ZarvoLib::PropRows;

// The path starts with the folder.
constexpr bool InFolder(const char16_t* path, const char16_t* folder)
{
    for (; *folder; ++path, ++folder)
        if (*path != *folder)
            return false;
    return true;
}

// The first row of the name; null when there is none.
constexpr const PropRows::Row* RowNamed(const char16_t* name)
{
    for (const PropRows::Row& row : PropRows::KA_ROWS)
        if (PropRows::SameText(row.name, name))
            return &row;
    return nullptr;
}

// How many looks of the list are keyed by the name.
template <typename L, size_t N>
constexpr int CountLooks(const L (&looks)[N], const char16_t* name)
{
    int count = 0;
    for (const L& look : looks)
        count += PropRows::SameText(look.name, name) ? 1 : 0;
    return count;
}

// A row's name or path as the data files write it (the table's text is ASCII).
inline std::string Narrow(const char16_t* text)
{
    std::string narrow;
    for (; *text; ++text)
        narrow += static_cast<char>(*text);
    return narrow;
}

// The model path of the row of the name (which must exist), as the archive names it.
inline std::string PathOf(const char16_t* name)
{
    return Narrow(RowNamed(name)->models.path);
}

} // namespace PropRowModels
} // namespace DataBuilder
