#pragma once
// The ids of every localised text of the game. Code and the game's tables hold ids, never texts;
// the language manager keeps one text per id for the current language. The numbers are fixed:
// they are stored in the game's tables, and the language files name each text by its id's name
// (see StringMap.h). A number that no id names is unused. The ids come from StringIdList.inc.

#include <cstdint>

namespace ZarvoLib {
namespace StringId {

enum EStringId : std::int32_t {
#define ZARVO_STRING_ID(name, number) name = number,
#include "Z4Strings/StringIdList.inc"
};

// One text row per number 0 .. K_COUNT - 1 in the language manager.
inline constexpr std::int32_t K_COUNT = 1885;

// "No id": a text object that was given no id, or whose text was set directly. Code that may hold
// it checks that an id is below K_COUNT before asking for its text.
inline constexpr EStringId K_NONE = static_cast<EStringId>(K_COUNT);

} // namespace StringId
} // namespace ZarvoLib
