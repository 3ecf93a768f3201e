#pragma once
// The map from a string id's name, as the language files name their texts, to the id. It is
// filled once during static initialisation, before main, from the names compiled into the
// program, and only read afterwards (no lock needed); it lives until normal exit. The language
// loader is its reader:
//
//     const StringMap* pIds = StringMap::getStringIds();
//     StringMap::const_iterator it = pIds->find(name);   // name: vystl::wstring
//     if (it != pIds->end()) { StringId::EStringId id = it->second; ... }
//
// Keys match exactly, unit by unit: case counts, and so does every space (a few keys end with
// one). Ids without a name in the list are not in the map.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class StringMap : public vystl::map<vystl::wstring, StringId::EStringId> {
public:
    // Holds exactly the named ids, each under its key.
    StringMap();

    // The program's map. Not to be used from another static initialiser.
    static const StringMap* getStringIds();

private:
    static const StringMap gStringMap;
};

} // namespace ZarvoLib
