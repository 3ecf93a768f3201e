#pragma once
// What the debris of a broken prop looks like: the image set its pieces take (0 and 1 the
// concrete chips, with different ranges for each piece's random values; 2 leaves and twigs; 3
// dollar bills) and their tint (0 white, no tint; 1 to 4 the greens and browns of plants and
// wood). Here, below the prop rows that name them, rather than with the debris effect.

namespace ZarvoLib {

namespace EDebrisType {
enum EDebrisType : int { E_RUBBLE_SMALL = 0, E_RUBBLE_LARGE = 1, E_TREE = 2, E_DOLLAR_BILLS = 3 };
} // namespace EDebrisType

namespace EDebrisColourType {
enum EDebrisColourType : int { E_WHITE = 0, E_GREEN = 1, E_BROWN = 2, E_OCHRE = 3, E_OLIVE = 4 };
} // namespace EDebrisColourType

} // namespace ZarvoLib
