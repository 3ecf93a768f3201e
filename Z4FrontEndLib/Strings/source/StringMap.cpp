/*
 * Fills the program's single map from the name table and hands out its address.
 */
#include "Z4Strings/StringMap.h"

#include <cassert>

#include "StringIdNames.h"

namespace ZarvoLib {

const StringMap StringMap::gStringMap;

StringMap::StringMap()
{
    for (std::size_t i = 0; i < K_STRING_ID_NAME_COUNT; ++i) {
        const StringIdName& entry = KA_STRING_ID_NAMES[i];
        const bool bInserted = emplace(entry.mpKey, entry.meId).second;
        // With assertions enabled, a repeated key stops the program here.
        assert(bInserted && "string id keys are unique");
        (void)bInserted;
    }
}

const StringMap* StringMap::getStringIds()
{
    return &gStringMap;
}

} // namespace ZarvoLib
