/*
 * Builds the base vehicle types from a fixed table and finds them by name. SetVehicleTypes passes
 * each row to MakeBaseType, which takes either the row's own three models or a shared group of
 * look-alike models, and appends the result, so a type's place in the list is its id. FindVehicle
 * searches that list and falls back to its first type for an unknown name, with a message printed
 * once per name. The list must be built before a lookup can return anything but null. Lookups
 * return pointers into the list, so building it again makes earlier ones invalid.
 */
#include <cstdio>

#include "VySTL/map.h"
#include "VyStdC/Strlcpy3Class.h"
#include "ZarvoLibTypes/VehicleTypes.h"

namespace ZarvoLib {

vystl::vector<VehicleType> VehicleTypes::maTypes;
vystl::vector<vystl::wstring> VehicleTypes::maPlayerVehicles;
vystl::vector<vystl::wstring> VehicleTypes::maStartPlayerVehicles;

// The three saloon lists run in parallel: the same index in each is one variant undamaged, after
// the first damage and after the second. Index 1, for example, is car_02, car_02_D1 and car_02_D2.
// Their length must agree with the count set in MakeBaseType.
const vystl::wstring VehicleTypes::KA_SALOON_MODELS[6] = {u"car_01", u"car_02", u"car_03",
                                                          u"car_04", u"car_05", u"car_06"};
// The first variant's damaged names carry no number: car_D1 belongs to car_01.
const vystl::wstring VehicleTypes::KA_SALOON_D1_MODELS[6] = {u"car_D1",    u"car_02_D1", u"car_03_D1",
                                                             u"car_04_D1", u"car_05_D1", u"car_06_D1"};
const vystl::wstring VehicleTypes::KA_SALOON_D2_MODELS[6] = {u"car_D2",    u"car_02_D2", u"car_03_D2",
                                                             u"car_04_D2", u"car_05_D2", u"car_06_D2"};
// The vans follow the saloons' pattern with three variants, and again the first one's damaged
// names have no number.
const vystl::wstring VehicleTypes::KA_VAN_MODELS[3] = {u"van_01", u"van_02", u"van_03"};
const vystl::wstring VehicleTypes::KA_VAN_D1_MODELS[3] = {u"van_D1", u"van_02_D1", u"van_03_D1"};
const vystl::wstring VehicleTypes::KA_VAN_D2_MODELS[3] = {u"van_D2", u"van_02_D2", u"van_03_D2"};
// The buses are arranged like the vans. The first damaged pair, bus_D1 and bus_D2, also serves the
// junkyard bus row, so renaming a model means changing both places.
const vystl::wstring VehicleTypes::KA_BUS_MODELS[3] = {u"bus_01", u"bus_02", u"bus_03"};
const vystl::wstring VehicleTypes::KA_BUS_D1_MODELS[3] = {u"bus_D1", u"bus_02_D1", u"bus_03_D1"};
const vystl::wstring VehicleTypes::KA_BUS_D2_MODELS[3] = {u"bus_D2", u"bus_02_D2", u"bus_03_D2"};

namespace {

using A = AudioDictionary;
using S = StringId::EStringId;

// Traffic types with look-alike variants name one of these groups of model lists.
enum class Variants { NONE, SALOONS, VANS, BUSES };

// One base row. Every row has the engine volume 0.6 and crashes the player.
struct BaseRow {
    // The key that FindVehicle compares, so it has to be unique: of two equal names the later row
    // could not be found.
    const char16_t* name;
    S displayName;
    // The single form's models (undamaged, first damage, second damage), unless variants names
    // a group of lists.
    const char16_t *model, *damage1Model, *damage2Model;
    // With any value but NONE the three model pointers above are not used, and the rows concerned
    // leave them null.
    Variants variants;
    float mass;
    // The rows fill the fields by position through C++20's parenthesised aggregate initialisation.
    // Neighbouring numbers of the same type can therefore be swapped in a row without the compiler
    // objecting, and a new field must be added to every row at the same place.
    int zudavScore, explosionScore, health, impactDamage;
    int width, length, height;
    double afterflickForce, smashbreakerRadius, smashbreakerForce, afterflickMultiplier;
    int smashbreakerRating, afterflickRating;
    // The two ends of the range of engine sounds. A vehicle with a single engine sound gives it
    // twice, as the player rows do.
    A::EAudio engineFirst, engineLast;
    bool engineLoop;
    // Set to NONE in the rows that are not player vehicles.
    A::EAudio carSelectAudio;
    // Cast to Explosion::EAudioSize without a check, so a row must hold a value of that enum.
    int explosionAudioSize;
    // Cast in the same way, to Audio::EImpactSize.
    int impactSize;
    // True for the three rows that use variants (car_generic, truck_delivery and bus_city) and
    // false for the others.
    bool countsAsEscape;
    // 1 in every row except the dumpster's, which has 0.7.
    float driveForceScale;
};

// The number of audio rows stands for having no sound. Variants::NONE does not clash with this
// name because Variants is a scoped enum.
constexpr A::EAudio NONE = A::KI_NUM_ROWS;
constexpr A::EAudio SMALL = A::E_AUDIO_TRAFFIC_SMALL, SMALL_2 = A::E_AUDIO_TRAFFIC_SMALL_2;
constexpr A::EAudio MEDIUM = A::E_AUDIO_TRAFFIC_MEDIUM, MEDIUM_2 = A::E_AUDIO_TRAFFIC_MEDIUM_2;

// In id order. Player rows show their first damage model in both damage states; the junkyard
// rows (23 to 25) are already wrecks, so their undamaged model is a damaged one.
const BaseRow K_BASE_ROWS[VehicleTypes::KI_NUM_BASE_TYPES] = {
    // name, display name, models, variants,
    // mass, zudav score, explosion score, health, impact damage, width, length, height,
    // afterflick force, smashbreaker radius and force, afterflick multiplier, ratings,
    // engine sounds, engine loop, select sound, explosion and impact sound sizes, escape, drive
    BaseRow(u"lightest_player_red", S::VEHICLE_DUST_STORM_BUGGY, u"player_buggy_01_red",
            u"player_buggy_D1_red", u"player_buggy_D1_red", Variants::NONE, 1000, 10000, 10000, 30, 120, 22,
            44, 16, 10, 11.25, 9960, 1.5, 1, 7, A::E_AUDIO_ENGINE_BUGGY, A::E_AUDIO_ENGINE_BUGGY, false,
            A::E_AUDIO_SELECT_BUGGY, 1, 0, false, 1.0f),
    BaseRow(u"lighter_player_red", S::VEHICLE_P12_SPORTS_CAR, u"player_sports_01_red",
            u"player_sports_D1_red", u"player_sports_D1_red", Variants::NONE, 1200, 10000, 10000, 30, 130, 22,
            46, 12, 10.4, 12, 10292, 1.33, 2, 6, A::E_AUDIO_ENGINE_P12, A::E_AUDIO_ENGINE_P12, false,
            A::E_AUDIO_SELECT_P12, 1, 0, false, 1.0f),
    BaseRow(u"light_player_red", S::VEHICLE_VEGAS_SALOON, u"player_car_01_red", u"player_car_D1_red",
            u"player_car_D1_red", Variants::NONE, 1500, 10000, 10000, 30, 140, 22, 50, 12, 11, 13.125, 10790,
            1.165, 3, 5, A::E_AUDIO_ENGINE_VEGAS_SALOON, A::E_AUDIO_ENGINE_VEGAS_SALOON, false,
            A::E_AUDIO_SELECT_VEGAS_SALOON, 1, 0, false, 1.0f),
    BaseRow(u"medium_player_red", S::VEHICLE_4x4_VELKRANE, u"player_truck_01_red", u"player_truck_D1_red",
            u"player_truck_D1_red", Variants::NONE, 2000, 10000, 10000, 30, 150, 24, 52, 24, 12, 15, 11620, 1,
            4, 4, A::E_AUDIO_ENGINE_4X4, A::E_AUDIO_ENGINE_4X4, false, A::E_AUDIO_SELECT_4X4, 1, 0, false,
            1.0f),
    BaseRow(u"heavy_player_red", S::VEHICLE_B_TEAM_VAN, u"player_van_01_red", u"player_van_D1_red",
            u"player_van_D1_red", Variants::NONE, 2750, 10000, 10000, 30, 160, 26, 58, 25, 12.8, 15.95, 12035,
            0.835, 5, 3, A::E_AUDIO_ENGINE_B_TEAM_VAN, A::E_AUDIO_ENGINE_B_TEAM_VAN, false,
            A::E_AUDIO_SELECT_B_TEAM_VAN, 1, 0, false, 1.0f),
    BaseRow(u"heavier_player_red", S::VEHICLE_ARMOURED_TRUCK, u"player_ambulance_01_red",
            u"player_ambulance_D1_red", u"player_ambulance_D1_red", Variants::NONE, 3800, 10000, 10000, 30,
            170, 24, 66, 27, 13.8, 17.25, 12616, 0.67, 6, 2, A::E_AUDIO_ENGINE_STRONG_BOX,
            A::E_AUDIO_ENGINE_STRONG_BOX, true, A::E_AUDIO_SELECT_STRONG_BOX, 1, 0, false, 1.0f),
    BaseRow(u"heaviest_player_red", S::VEHICLE_GARBAGE_TRUCK, u"player_garbagetruck_01_red",
            u"player_garbagetruck_D1_red", u"player_garbagetruck_D1_red", Variants::NONE, 5000, 10000, 10000,
            30, 180, 26, 74, 32, 15, 18.75, 13280, 0.5, 7, 1, A::E_AUDIO_ENGINE_TRASH_MASTER,
            A::E_AUDIO_ENGINE_TRASH_MASTER, true, A::E_AUDIO_SELECT_TRASH_MASTER, 1, 0, false, 1.0f),
    BaseRow(u"car_generic", S::VEHICLE_SALOON, nullptr, nullptr, nullptr, Variants::SALOONS, 2000, 10000,
            20000, 90, 25, 17, 42, 12, 10, 10, 7000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 0, 0, true, 1.0f),
    BaseRow(u"truck_delivery", S::VEHICLE_DELIVERY_TRUCK, nullptr, nullptr, nullptr, Variants::VANS, 2500,
            30000, 60000, 115, 25, 21, 53, 19, 10, 11.67, 7500, 1, 7, 5, MEDIUM, MEDIUM_2, true, NONE, 0, 1,
            true, 1.0f),
    BaseRow(u"bus_city", S::VEHICLE_CITY_BUS, nullptr, nullptr, nullptr, Variants::BUSES, 3000, 75000, 150000,
            140, 40, 22, 79, 23, 10, 13.33, 8000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 1, 2, true, 1.0f),
    BaseRow(u"car_taxi", S::VEHICLE_TAXI, u"taxi_01", u"taxi_D1", u"taxi_D2", Variants::NONE, 2000, 20000,
            20000, 90, 25, 16, 40, 14, 10, 10, 7000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 0, 0, false, 1.0f),
    BaseRow(u"car_police", S::VEHICLE_POLICE_CAR, u"police_01", u"police_D1", u"police_D2", Variants::NONE,
            2000, 50000, 100000, 90, 25, 16, 40, 14, 10, 10, 7000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 0, 0,
            false, 1.0f),
    BaseRow(u"limousine", S::VEHICLE_LIMOUSINE, u"limo_01", u"limo_D1", u"limo_D2", Variants::NONE, 2500,
            100000, 200000, 115, 25, 16, 72, 12, 10, 11.67, 7500, 1, 7, 5, MEDIUM, MEDIUM_2, true, NONE, 1, 1,
            false, 1.0f),
    BaseRow(u"truck_bank", S::VEHICLE_BANK_TRUCK, u"bank_01", u"bank_D1", u"bank_D2", Variants::NONE, 4000,
            100000, 200000, 75, 40, 22, 60, 27, 10, 16.66, 9000, 1, 7, 5, MEDIUM, MEDIUM_2, true, NONE, 1, 1,
            false, 1.0f),
    BaseRow(u"ambulance", S::VEHICLE_AMBULANCE, u"ambulance_01", u"ambulance_D1", u"ambulance_D2",
            Variants::NONE, 2500, 1000, 2000, 115, 40, 21, 49, 22, 10, 11.67, 7500, 1, 7, 5, MEDIUM, MEDIUM_2,
            true, NONE, 1, 1, false, 1.0f),
    BaseRow(u"gas_tanker", S::VEHICLE_GAS_TANKER, u"gastanker_01", u"gastanker_D1", u"gastanker_D2",
            Variants::NONE, 4000, 0, 100000, 1, 40, 24, 74, 30, 10, 25, 11000, 1, 7, 5,
            A::E_AUDIO_GAS_TANKER_ENGINE_LOOP, A::E_AUDIO_GAS_TANKER_ENGINE_LOOP, true, NONE, 3, 2, false,
            1.0f),
    BaseRow(u"bulldozer", S::VEHICLE_BULLDOZER, u"bulldozer_01", u"bulldozer_D1", u"bulldozer_D2",
            Variants::NONE, 5000, 0, 3000000, 300, 90, 50, 60, 36, 10, 20, 8000, 1, 7, 5,
            A::E_AUDIO_BULLDOZER_ENGINE_LOOP, A::E_AUDIO_BULLDOZER_ENGINE_LOOP, true, NONE, 2, 2, false,
            1.0f),
    BaseRow(u"car_classic", S::VEHICLE_GOLD_CLASSIC, u"gold_01", u"gold_D1", u"gold_D2", Variants::NONE, 2500,
            2000000, 4000000, 175, 25, 22, 52, 17, 10, 11.67, 7500, 1, 7, 5, MEDIUM, MEDIUM_2, true, NONE, 0,
            1, false, 1.0f),
    BaseRow(u"truck_pizza", S::VEHICLE_PIZZA_VAN, u"pizza_01", u"pizza_D1", u"pizza_D2", Variants::NONE, 2500,
            30000, 60000, 60, 25, 19, 53, 34, 10, 11.67, 7500, 1, 7, 5, MEDIUM, MEDIUM_2, true, NONE, 1, 1,
            false, 1.0f),
    // "red_d2" is spelt with a lower-case d.
    BaseRow(u"car_sports", S::VEHICLE_SPORTS_CAR, u"red_01", u"red_D1", u"red_d2", Variants::NONE, 2000,
            1000000, 2000000, 115, 25, 18, 34, 12, 10, 10, 7000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 0, 0,
            false, 1.0f),
    BaseRow(u"dumpster", S::VEHICLE_DUMPSTER, u"dumpster_01", u"dumpster_D1", u"dumpster_D2", Variants::NONE,
            1750, 1000, 0, 10000, 25, 16, 30, 14, 10, 10, 7000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 0, 1,
            false, 0.7f),
    BaseRow(u"truck_icecream", S::VEHICLE_ICECREAM_VAN, u"icecream_01", u"icecream_D1", u"icecream_D2",
            Variants::NONE, 2500, 30000, 60000, 60, 40, 19, 53, 34, 10, 11.67, 7500, 1, 7, 5, MEDIUM,
            MEDIUM_2, true, NONE, 1, 1, false, 1.0f),
    // No "_" before the number in these three names.
    BaseRow(u"truck_missile", S::VEHICLE_MISSILE_TRUCK, u"missile_truck01", u"missile_truckD1",
            u"missile_truckD2", Variants::NONE, 2500, 100000, 200000, 60, 40, 22, 76, 43, 10, 11.67, 7500, 1,
            7, 5, A::E_AUDIO_MISSILE_TRUCK_ENGINE_LOOP, A::E_AUDIO_MISSILE_TRUCK_ENGINE_LOOP, true, NONE, 2,
            2, false, 1.0f),
    BaseRow(u"car_junkyard", S::VEHICLE_JUNKYARD_SALOON, u"car_D1", u"car_D1", u"car_D2", Variants::NONE,
            2000, 0, 10000, 90, 25, 17, 42, 12, 10, 10, 7000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 0, 0,
            false, 1.0f),
    BaseRow(u"truck_junkyard", S::VEHICLE_JUNKYARD_TRUCK, u"van_D1", u"van_D1", u"van_D2", Variants::NONE,
            2500, 0, 30000, 115, 25, 21, 53, 19, 10, 11.67, 7500, 1, 7, 5, MEDIUM, MEDIUM_2, true, NONE, 0, 0,
            false, 1.0f),
    BaseRow(u"bus_junkyard", S::VEHICLE_JUNKYARD_BUS, u"bus_D1", u"bus_D1", u"bus_D2", Variants::NONE, 3000,
            0, 75000, 140, 40, 22, 79, 23, 10, 13.33, 8000, 1, 7, 5, SMALL, SMALL_2, true, NONE, 1, 0, false,
            1.0f),
};

// Held here and not in the rows because it is the same for every vehicle.
constexpr double K_ENGINE_VOLUME = 0.6;

// Turns one table row into a complete VehicleType. The id is the row's index, so the rows must
// stand in the order of eVehicleID; moving a row would give its vehicle another's id.
VehicleType MakeBaseType(const BaseRow& row, int id)
{
    // The cast checks nothing; the caller's loop keeps the id below KI_NUM_BASE_TYPES.
    const auto vehicleId = static_cast<VehicleTypes::eVehicleID>(id);
    const AudioDictionary::Range engine(row.engineFirst, row.engineLast);
    const auto explosionSize = static_cast<Explosion::EAudioSize>(row.explosionAudioSize);
    const auto impactSize = static_cast<Audio::EImpactSize>(row.impactSize);
    // The single form is a list of one.
    const vystl::wstring single[3] = {row.model ? row.model : u"", row.damage1Model ? row.damage1Model : u"",
                                      row.damage2Model ? row.damage2Model : u""};
    // The defaults point into the local array, one entry for each damage state, so they are valid
    // only during this call. For the taxi they are taxi_01, taxi_D1 and taxi_D2 with a count of 1.
    // Null row pointers were turned into empty strings above, since a string must not be built
    // from a null pointer.
    const vystl::wstring *models = &single[0], *damage1 = &single[1], *damage2 = &single[2];
    int count = 1;
    // A group replaces all three lists together with the count. The count must equal the arrays'
    // length, because the constructor receives bare pointers and cannot tell where a list ends.
    switch (row.variants) {
    case Variants::SALOONS:
        // car_generic comes here and gets six variants; its own model fields, which are null, are
        // dropped.
        models = VehicleTypes::KA_SALOON_MODELS, damage1 = VehicleTypes::KA_SALOON_D1_MODELS,
        damage2 = VehicleTypes::KA_SALOON_D2_MODELS, count = 6;
        break;
    // truck_delivery takes this case: van_01 to van_03 with their damaged forms, and a count of 3.
    case Variants::VANS:
        models = VehicleTypes::KA_VAN_MODELS, damage1 = VehicleTypes::KA_VAN_D1_MODELS,
        damage2 = VehicleTypes::KA_VAN_D2_MODELS, count = 3;
        break;
    case Variants::BUSES:
        models = VehicleTypes::KA_BUS_MODELS, damage1 = VehicleTypes::KA_BUS_D1_MODELS,
        damage2 = VehicleTypes::KA_BUS_D2_MODELS, count = 3;
        break;
    // Keeps the one-entry lists set up before the switch.
    case Variants::NONE:
        break;
    }
    // The arguments go by position and many are plain numbers, so their order has to follow the
    // constructor exactly. The literal true is the setting, common to all rows, that the vehicle
    // crashes the player.
    return VehicleType(
        row.displayName, row.name, models, count, damage1, damage2, vehicleId, row.mass, row.zudavScore,
        row.explosionScore, row.health, row.impactDamage, engine, row.engineLoop, K_ENGINE_VOLUME, row.width,
        row.length, row.height, row.afterflickForce, row.smashbreakerRadius, row.smashbreakerForce,
        row.afterflickMultiplier, row.smashbreakerRating, row.afterflickRating, true, row.driveForceScale,
        row.countsAsEscape, row.carSelectAudio, explosionSize, impactSize);
}

// Says once per name that a lookup found no row: a misspelt name in stage or profile data
// would otherwise silently become the first type.
void ReportMissing(const vystl::wstring& name, const VehicleType* fallback)
{
    // Kept for the whole run, so a name looked up every frame is reported once and not every
    // frame.
    static vystl::set<vystl::wstring> sReported;
    // The second part of insert's result is false when the name was already in the set.
    if (!sReported.insert(name).second)
        return;
    // The names are wide strings while the %s of fprintf expects narrow ones, so they are
    // converted first.
    const vystl::string narrow = Vy::StdC::Strlcpy<vystl::string>(name);
    // A null fallback means that the list was empty, which is a matter of call order and not of a
    // misspelt name, so it gets its own message. A name reported in that way is not reported again
    // after the table is built.
    if (fallback)
        std::fprintf(stderr, "Vehicle type '%s' not found; using '%s' instead\n", narrow.c_str(),
                     Vy::StdC::Strlcpy<vystl::string>(fallback->mName).c_str());
    else
        std::fprintf(stderr, "Vehicle type '%s' looked up before the vehicle table is built\n",
                     narrow.c_str());
}

} // namespace

// Clearing first lets this be called again without doubling the list. Any VehicleType pointer
// obtained before such a call must be looked up again.
void VehicleTypes::SetVehicleTypes()
{
    maTypes.clear();
    // Appending in id order makes maTypes[id] the type with that id.
    for (int id = 0; id < KI_NUM_BASE_TYPES; ++id)
        maTypes.push_back(MakeBaseType(K_BASE_ROWS[id], id));
}

// Finds a type by its exact name, case included, with a linear search. The pointer refers to the
// shared entry in the list, so a change made through it is seen by every later lookup.
VehicleType* VehicleTypes::FindVehicle(const vystl::wstring& name)
{
    for (VehicleType& type : maTypes)
        if (type.mName == name)
            return &type;
    // An unknown name gives the first row, lightest_player_red, so a result that is not null does
    // not prove that the name exists. Before SetVehicleTypes has run there is no first row and the
    // result is null.
    VehicleType* fallback = maTypes.empty() ? nullptr : &maTypes.front();
    ReportMissing(name, fallback);
    return fallback;
}

} // namespace ZarvoLib
