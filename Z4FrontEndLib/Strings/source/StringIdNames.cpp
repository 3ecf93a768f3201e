/*
 * Expands the id list into a constant table of ids and keys, with its length checked at compile
 * time.
 */
#include "StringIdNames.h"

#include <iterator>

namespace ZarvoLib {

constinit const StringIdName KA_STRING_ID_NAMES[] = {
#define ZARVO_STRING_ID(name, number) {StringId::name, u"" #name},
#define ZARVO_STRING_ID_KEYED(name, number, key) {StringId::name, key},
#include "Z4Strings/StringIdList.inc"
};
static_assert(std::size(KA_STRING_ID_NAMES) == K_STRING_ID_NAME_COUNT);

} // namespace ZarvoLib
