#pragma once
// The catalogue of vehicle types: 26 base rows (VehicleRows.h) (the seven player vehicles in red, ids 0 to 6 from
// lightest to heaviest, then the traffic, special and junkyard types, ids 7 to 25) and, after
// them, the player vehicles in their eight other colours, 82 rows in all. SetPlayerVehicles
// builds it once while the game's top object initialises; afterwards no row is added, removed or
// moved, so a VehicleType* into it stays valid for the process. Main thread only.
//
// Player vehicle names follow one grammar: base name, "_", colour name ("medium_player_red");
// their model names end in the colour the same way ("player_truck_01_red").

#include <string_view>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"

namespace ZarvoLib {

class VehicleType;

// A base row's number (eVehicleID and its names, which its coloured rows keep; saved with high
// scores) comes from VehicleRows::VehicleIds.
class VehicleTypes : public VehicleRows::VehicleIds {
public:
    static constexpr int KI_NUM_PLAYER_VEHICLES = VehicleRows::KI_NUM_PLAYER_VEHICLES;

    // Scales every health of the base rows (truncated after a single-precision product).
    static constexpr float KF_HEALTH_MULTIPLIER = 1.4f;
    // Scale the health damage that a blast of, and an impact by, a vehicle other than the
    // player's does.
    static constexpr float KF_TRAFFIC_SMASHBREAKER_DAMAGE_AMOUNT = 0.67f;
    static constexpr float KF_TRAFFIC_IMPACT_HEALTH_AMOUNT = 1.0f;

    // Builds the whole catalogue: the base rows, the list of player vehicles, their coloured rows
    // and the list of vehicles every profile starts with.
    static void SetPlayerVehicles();
    // Empties the table and appends the 26 base rows.
    static void SetVehicleTypes();
    // Appends, for each player vehicle in turn, its rows in the colours other than red (in
    // colour index order); black ones get stronger handling.
    static void CreateColouredTypes();

    static vystl::vector<VehicleType>* GetVehicleTypes() { return &maTypes; }
    // The first row named exactly name (case counts). A name no row has gives the first row
    // ("lightest_player_red"), as stage and profile data rely on, and is logged once; before the
    // table is built every name gives null (logged).
    static VehicleType* FindVehicle(const vystl::wstring& name);
    // The first row named exactly name; null when no row has it (nothing logged).
    static VehicleType* FindExactVehicle(std::u16string_view name);
    // The named player vehicle in the colour the session's current player chose for it; the
    // colour part of name is ignored. Falls back as FindVehicle does.
    static VehicleType* FindColouredVehicle(const vystl::wstring& name);
    // The name of the colour the session's current player chose for a player vehicle class (a
    // player vehicle name without its colour, "medium_player"); the default colour ("red") when
    // no player is in turn. The progression gives its own when the program starts; without one
    // (null), every player vehicle keeps the default colour.
    using PlayerColourQuery = vystl::wstring (*)(const vystl::wstring& vehicleClass);
    static void SetPlayerColourQuery(PlayerColourQuery query) { mpPlayerColourQuery = query; }

    // The part of name before its last "_"; all of it when it has none.
    static vystl::wstring GetBaseName(const vystl::wstring& name);
    // The same part written into base, whose room is reused (no heap call once it has room).
    static void GetBaseName(const vystl::wstring& name, vystl::wstring* base);
    // The same part as a view into name.
    static std::u16string_view BaseNameOf(std::u16string_view name);
    // Whether name is base, "_", colour (SetVehicleName's form), told without making it.
    static bool IsColouredName(std::u16string_view name, std::u16string_view base,
                               std::u16string_view colour);
    // The part of name after its last "_"; all of it when it has none.
    static vystl::wstring GetColourName(const vystl::wstring& name);
    // GetBaseName (name), "_", colour.
    static vystl::wstring SetVehicleName(const vystl::wstring& name, const vystl::wstring& colour);
    // The same written into coloured, whose room is reused; coloured may be name itself.
    static void SetVehicleName(const vystl::wstring& name, std::u16string_view colour,
                               vystl::wstring* coloured);
    // Writes into model the model name cut after its last "_" (which stays) followed by colour;
    // just colour when the name has no "_". Looks nothing up and answers true.
    static bool DoesModelExist(const vystl::wstring& modelName, const vystl::wstring& colour,
                               vystl::wstring& model);
    // The vehicle-select picture of a player vehicle name: E_IMAGE_PLAYER_BUGGY + vehicle id + 7 x
    // colour index, with the id of the red vehicle of that base name (0 when there is none) and
    // the index of the colour (0 when the last part is no colour name).
    static ImageDictionary::EImage GetVehicleImage(const vystl::wstring& name);
    // Whether every profile has this vehicle from the start (exact name).
    static bool IsStartVehicle(const vystl::wstring& name);

    static inline PlayerColourQuery mpPlayerColourQuery = nullptr;
    // The rows, in the order they were added.
    static vystl::vector<VehicleType> maTypes;
    // The names of the player vehicles in red, lightest first.
    static vystl::vector<vystl::wstring> maPlayerVehicles;
    // The vehicles every profile has from the start: "medium_player_red".
    static vystl::vector<vystl::wstring> maStartPlayerVehicles;

    // The model lists of the traffic types with look-alike variants: element i of the three
    // lists of a group makes variant i (undamaged, first damage, second damage).
    static const vystl::wstring KA_SALOON_MODELS[6];
    static const vystl::wstring KA_SALOON_D1_MODELS[6];
    static const vystl::wstring KA_SALOON_D2_MODELS[6];
    static const vystl::wstring KA_VAN_MODELS[3];
    static const vystl::wstring KA_VAN_D1_MODELS[3];
    static const vystl::wstring KA_VAN_D2_MODELS[3];
    static const vystl::wstring KA_BUS_MODELS[3];
    static const vystl::wstring KA_BUS_D1_MODELS[3];
    static const vystl::wstring KA_BUS_D2_MODELS[3];
};

} // namespace ZarvoLib

// The record the table holds; included last because it names the table's vehicle ids.
#include "ZarvoLibWorld/VehicleType.h"
