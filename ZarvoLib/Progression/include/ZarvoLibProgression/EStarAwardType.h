#pragma once
// What a star award measures. Where an award has parameters, the first is a number, the threshold
// to reach (a score, a count, a percentage or a multiplier); names of vehicle types or building
// prop types follow it; the two set types take three numbers. A value equal to the threshold
// reaches it, and every count is taken over the current attempt.

#include <cstdint>

namespace ZarvoLib {
namespace EStarAwardType {

enum EStarAwardType : std::int32_t {
    // Score.
    E_STAR_AWARD_SCORE = 0,
    // Count of zudav-count feature thresholds passed (arcade stages; the last never counts).
    E_STAR_AWARD_FEATURE_THRESHOLDS = 1,
    // Percentage of super-feature power.
    E_STAR_AWARD_SUPER_FEATURE_POWER = 2,
    // Aftermath multiplier in force when the aftermath starts.
    E_STAR_AWARD_AFTERMATH_MULTIPLIER = 3,
    // Count, vehicle type name.
    E_STAR_AWARD_VEHICLE_TYPE_DESTROYED = 4,
    // Count, vehicle type name; only vehicles destroyed during the aftermath.
    E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH = 5,
    // Count, then one or more vehicle type names counted together.
    E_STAR_AWARD_VEHICLE_TYPES_DESTROYED = 6,
    // Count, building name.
    E_STAR_AWARD_BUILDING_TYPE_DESTROYED = 7,
    // Count, building name; only buildings destroyed during the aftermath.
    E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH = 8,
    // Count, then one or more building names counted together.
    E_STAR_AWARD_BUILDING_TYPES_DESTROYED = 9,
    // Count of vehicles blown up by the last hurrah.
    E_STAR_AWARD_LAST_HURRAH_VEHICLES = 10,
    // Largest explosion combo.
    E_STAR_AWARD_EXPLOSION_COMBO = 11,
    // Largest explosion chain reaction.
    E_STAR_AWARD_EXPLOSION_CHAIN = 12,
    // Longest prop-destruction chain.
    E_STAR_AWARD_PROP_CHAIN = 13,
    // Punts, shunts and dunks together.
    E_STAR_AWARD_SKILLSHOTS = 14,
    // Incredible punts, shunts and dunks together.
    E_STAR_AWARD_INCREDIBLE_SKILLSHOTS = 15,
    E_STAR_AWARD_PUNTS = 16,
    E_STAR_AWARD_SHUNTS = 17,
    E_STAR_AWARD_DUNKS = 18,
    // Punts, shunts, dunks: each count reaches its own number.
    E_STAR_AWARD_SKILLSHOT_SET = 19,
    E_STAR_AWARD_INCREDIBLE_PUNTS = 20,
    E_STAR_AWARD_INCREDIBLE_SHUNTS = 21,
    E_STAR_AWARD_INCREDIBLE_DUNKS = 22,
    // Incredible punts, shunts, dunks: each count reaches its own number.
    E_STAR_AWARD_INCREDIBLE_SKILLSHOT_SET = 23,
    // No parameters: the player's vehicle falls down a hole (outside the last hurrah).
    E_STAR_AWARD_FELL_DOWN_HOLE = 24,
    // No parameters: as above, while the aftermath runs.
    E_STAR_AWARD_FELL_DOWN_HOLE_IN_AFTERMATH = 25,
    // No parameters: the ambulance escapes the junction.
    E_STAR_AWARD_AMBULANCE_ESCAPE = 26,
};

} // namespace EStarAwardType
} // namespace ZarvoLib
