#pragma once
// One of the 18 intersections (road junctions) of the catalogue: the internal names of its three
// levels (Zidi Zudi, Zeru Rezi, Vova Ra, all with the same number), the index of its location in
// the catalogue, its location's name and its number within the location (1 to 3).
//
// Its display name ("WINDRUSH & 1ST" in English) is built from the current language the first
// time it is asked for and then kept, also across a change of language.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {

class Intersection {
public:
    // The ordinal suffixes of intersection numbers 1, 2 and 3, the same in every language.
    static constexpr const char16_t* KA_ORDINAL_SUFFIXES[3] = {u"ST", u"ND", u"RD"};

    Intersection(vystl::wstring name, std::int32_t locationIndex, std::int32_t intersectionNumber,
                 const vystl::vector<vystl::wstring>& levelNames);

    // The text of EVENTSELECT_EVENTNAME with the location's name in "{0}" and the number, as the
    // language writes numbers, in "{1}", followed by the number's ordinal suffix; built once.
    // A number outside 1 to 3 has no suffix.
    vystl::wstring GetIntersectionName();

    vystl::vector<vystl::wstring> maLevelNames;
    std::int32_t miLocationIndex;
    // Empty until GetIntersectionName first builds it.
    vystl::wstring mIntersectionName;
    vystl::wstring mName;
    std::int32_t miIntersectionNumber;
    // Indexed by the intersection number minus 1; set when the display name is first built.
    vystl::wstring maOrdinalSuffixes[3];
};

} // namespace ZarvoLib
