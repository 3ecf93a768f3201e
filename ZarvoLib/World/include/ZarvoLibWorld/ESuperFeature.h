#pragma once
// The six finale super features, by number (the super feature manager's table and the world's
// questions about where a finale reaches use the same numbers).

namespace ZarvoLib {

namespace ESuperFeature {
enum ESuperFeature : int {
    E_UFO = 0,
    E_TORNADO = 1,
    E_PLANE = 2,
    E_METEOR = 3,
    E_TIDAL_WAVE = 4,
    E_MONSTER = 5,
};
} // namespace ESuperFeature

} // namespace ZarvoLib
