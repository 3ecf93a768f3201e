#pragma once
// The catalogue of prop types, built once while the game's top object initialises and read-only
// afterwards. The 121 prop rows (ZarvoLibPropRows/PropRows.h) each fill every column of a scratch
// record through the PropType setters (PropTable.cpp). A rotation pass then adds every
// kind of prop in eight headings: its common name followed by "_000" to "_315" in steps of 45
// degrees, each with the outline turned to match, 960 entries in all. Records never move, so a
// PropType* stays valid for the process. Main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibTypes/PropType.h"

namespace ZarvoLib {

class PropTypes {
public:
    // Builds the catalogue: the heading suffixes, the table, then the turned variants.
    static void Construct();
    // The entry named exactly name (case counts); null, logged once per name, when there is
    // none. Callers skip a placement whose type is not found.
    static PropType* FindPropType(const vystl::wstring& name);
    // Appends a pointer to every entry, in name order, after what types already holds.
    static void GetAllPropTypes(vystl::vector<PropType*>& types);

    // Ordered by UTF-16 code units compared as unsigned numbers: digits, then upper-case letters,
    // "_", lower-case letters.
    static vystl::map<vystl::wstring, PropType> maTypes;
    // The record the table fills row by row.
    static PropType mType;
    // "_045", "_090", "_135", "_180", "_225", "_270", "_315".
    static vystl::vector<vystl::wstring> maRotationExtensions;

private:
    static void SetRotationExtensions();
    // Stores a type per prop row (PropTable.cpp).
    static void SetTypes();
    static void AddRotated3DTypes();
    // Stores a copy of the scratch record under its name (the first of a name stays), then gives
    // the scratch record fresh storage, no outline and no alpha blend.
    static void AddProp();
};

} // namespace ZarvoLib
