#pragma once
// The feature score records of the level (Results), 0 to 17: the kind of feature or super
// feature whose points a scoring event counts for.

namespace ZarvoLib {

enum EBonusScoreType : int {
    E_BONUS_NONE = 0,
    E_BONUS_RAIN = 1,
    E_BONUS_SNOW = 2,
    E_BONUS_GAS_TANKER = 3,
    E_BONUS_SINKHOLE = 4,
    E_BONUS_BANK_VAN = 5,
    E_BONUS_LIMOUSINE = 6,
    E_BONUS_TAXI = 7,
    E_BONUS_MANHOLE = 8,
    E_BONUS_ICE_CREAM_VAN = 9,
    E_BONUS_MISSILE_TRUCK = 10,
    E_BONUS_TORNADO = 11,
    E_BONUS_PLANE = 12,
    E_BONUS_UFO = 13,
    E_BONUS_TIDAL_WAVE = 14,
    E_BONUS_SUPER_METEOR = 15,
    E_BONUS_MONSTER = 16,
    E_BONUS_DETONATOR = 17,
};

} // namespace ZarvoLib
