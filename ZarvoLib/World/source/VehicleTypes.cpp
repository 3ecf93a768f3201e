/*
 * Builds the table of vehicle types from the constant rows and finds types in it by name.
 * SetVehicleTypes turns each row into a VehicleType through MakeBaseType, which takes either the
 * row's own models or one of the shared variant lists. FindExactVehicle searches the table and may
 * find nothing, while FindVehicle falls back to the first type and reports the name once on
 * stderr. The table has to be built before any lookup can succeed.
 */
#include <cstdio>

#include "VySTL/map.h"
#include "VyStdC/Strlcpy3Class.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace ZarvoLib {

// The lookups hand out pointers into this vector, so they hold only until SetVehicleTypes runs
// again.
vystl::vector<VehicleType> VehicleTypes::maTypes;
vystl::vector<vystl::wstring> VehicleTypes::maPlayerVehicles;
vystl::vector<vystl::wstring> VehicleTypes::maStartPlayerVehicles;

// The same index means the same variant in the undamaged, D1 and D2 lists, so an entry must be
// added, removed or moved in all three. The lengths, 6 here and 3 for vans and buses, are repeated
// as counts in MakeBaseType and must change with them.
const vystl::wstring VehicleTypes::KA_SALOON_MODELS[6] = {
    VehicleRows::KA_SALOON_MODELS[0], VehicleRows::KA_SALOON_MODELS[1], VehicleRows::KA_SALOON_MODELS[2],
    VehicleRows::KA_SALOON_MODELS[3], VehicleRows::KA_SALOON_MODELS[4], VehicleRows::KA_SALOON_MODELS[5]};
const vystl::wstring VehicleTypes::KA_SALOON_D1_MODELS[6] = {
    VehicleRows::KA_SALOON_D1_MODELS[0], VehicleRows::KA_SALOON_D1_MODELS[1],
    VehicleRows::KA_SALOON_D1_MODELS[2], VehicleRows::KA_SALOON_D1_MODELS[3],
    VehicleRows::KA_SALOON_D1_MODELS[4], VehicleRows::KA_SALOON_D1_MODELS[5]};
const vystl::wstring VehicleTypes::KA_SALOON_D2_MODELS[6] = {
    VehicleRows::KA_SALOON_D2_MODELS[0], VehicleRows::KA_SALOON_D2_MODELS[1],
    VehicleRows::KA_SALOON_D2_MODELS[2], VehicleRows::KA_SALOON_D2_MODELS[3],
    VehicleRows::KA_SALOON_D2_MODELS[4], VehicleRows::KA_SALOON_D2_MODELS[5]};
const vystl::wstring VehicleTypes::KA_VAN_MODELS[3] = {
    VehicleRows::KA_VAN_MODELS[0], VehicleRows::KA_VAN_MODELS[1], VehicleRows::KA_VAN_MODELS[2]};
const vystl::wstring VehicleTypes::KA_VAN_D1_MODELS[3] = {
    VehicleRows::KA_VAN_D1_MODELS[0], VehicleRows::KA_VAN_D1_MODELS[1], VehicleRows::KA_VAN_D1_MODELS[2]};
const vystl::wstring VehicleTypes::KA_VAN_D2_MODELS[3] = {
    VehicleRows::KA_VAN_D2_MODELS[0], VehicleRows::KA_VAN_D2_MODELS[1], VehicleRows::KA_VAN_D2_MODELS[2]};
const vystl::wstring VehicleTypes::KA_BUS_MODELS[3] = {
    VehicleRows::KA_BUS_MODELS[0], VehicleRows::KA_BUS_MODELS[1], VehicleRows::KA_BUS_MODELS[2]};
const vystl::wstring VehicleTypes::KA_BUS_D1_MODELS[3] = {
    VehicleRows::KA_BUS_D1_MODELS[0], VehicleRows::KA_BUS_D1_MODELS[1], VehicleRows::KA_BUS_D1_MODELS[2]};
const vystl::wstring VehicleTypes::KA_BUS_D2_MODELS[3] = {
    VehicleRows::KA_BUS_D2_MODELS[0], VehicleRows::KA_BUS_D2_MODELS[1], VehicleRows::KA_BUS_D2_MODELS[2]};

namespace {

using VehicleRows::Variants;

// Rows carry no volume of their own: this one value goes to each type that MakeBaseType makes.
constexpr double K_ENGINE_VOLUME = 0.6;

// Turns one constant row into a VehicleType. A null model name in the row becomes an empty string,
// since a string cannot be built from a null pointer.
VehicleType MakeBaseType(const VehicleRows::Row& row)
{
    const AudioDictionary::Range engine(row.engineFirst, row.engineLast);
    const auto explosionSize = static_cast<Explosion::EAudioSize>(row.explosionAudioSize);
    const auto impactSize = static_cast<Audio::EImpactSize>(row.impactSize);
    // The single form is a list of one.
    const vystl::wstring single[3] = {row.model ? row.model : u"", row.damage1Model ? row.damage1Model : u"",
                                      row.damage2Model ? row.damage2Model : u""};
    // These may point at the local strings above, which is enough because the constructor puts the
    // names into its own maps before this function returns.
    const vystl::wstring *models = &single[0], *damage1 = &single[1], *damage2 = &single[2];
    int count = 1;
    // A row that names a variant list has its own three model names ignored. A row with SALOONS
    // gets six variants, numbered 0 to 5; a row with NONE keeps the single set and has variant 0
    // only.
    switch (row.variants) {
    case Variants::SALOONS:
        models = VehicleTypes::KA_SALOON_MODELS, damage1 = VehicleTypes::KA_SALOON_D1_MODELS,
        damage2 = VehicleTypes::KA_SALOON_D2_MODELS, count = 6;
        break;
    case Variants::VANS:
        models = VehicleTypes::KA_VAN_MODELS, damage1 = VehicleTypes::KA_VAN_D1_MODELS,
        damage2 = VehicleTypes::KA_VAN_D2_MODELS, count = 3;
        break;
    case Variants::BUSES:
        models = VehicleTypes::KA_BUS_MODELS, damage1 = VehicleTypes::KA_BUS_D1_MODELS,
        damage2 = VehicleTypes::KA_BUS_D2_MODELS, count = 3;
        break;
    case Variants::NONE:
        break;
    }
    // The literal true is the crashesPlayer argument, so it holds for each row and cannot be set
    // from the table.
    return VehicleType(
        row.displayName, row.name, models, count, damage1, damage2, row.id, row.mass, row.zudavScore,
        row.explosionScore, row.health, row.impactDamage, engine, row.engineLoop, K_ENGINE_VOLUME, row.width,
        row.length, row.height, row.afterflickForce, row.smashbreakerRadius, row.smashbreakerForce,
        row.afterflickMultiplier, row.smashbreakerRating, row.afterflickRating, true, row.driveForceScale,
        row.countsAsEscape, row.carSelectAudio, explosionSize, impactSize);
}

// Says once per name that a lookup found no row: a misspelt name in stage or profile data
// would otherwise silently become the first type.
void ReportMissing(const vystl::wstring& name, const VehicleType* fallback)
{
    // The set lasts as long as the program and insert reports whether the name was new. A name
    // first reported before the table was built is therefore not reported again if it is still
    // missing afterwards.
    static vystl::set<vystl::wstring> sReported;
    if (!sReported.insert(name).second)
        return;
    const vystl::string narrow = Vy::StdC::Strlcpy<vystl::string>(name);
    if (fallback)
        std::fprintf(stderr, "Vehicle type '%s' not found; using '%s' instead\n", narrow.c_str(),
                     Vy::StdC::Strlcpy<vystl::string>(fallback->mName).c_str());
    else
        std::fprintf(stderr, "Vehicle type '%s' looked up before the vehicle table is built\n",
                     narrow.c_str());
}

} // namespace

// Clearing first lets this be called again without doubling the types. The rows keep their order,
// so the first row is the type that FindVehicle falls back to.
void VehicleTypes::SetVehicleTypes()
{
    maTypes.clear();
    for (const VehicleRows::Row& row : VehicleRows::KA_ROWS)
        maTypes.push_back(MakeBaseType(row));
}

// Compares whole names, case included, in table order. If two rows shared a name the earlier would
// win.
VehicleType* VehicleTypes::FindExactVehicle(std::u16string_view name)
{
    for (VehicleType& type : maTypes)
        if (type.mName == name)
            return &type;
    return nullptr;
}

// Gives null only while the table is empty, so after SetVehicleTypes has filled it a caller gets
// some type, though perhaps not the one it named.
VehicleType* VehicleTypes::FindVehicle(const vystl::wstring& name)
{
    if (VehicleType* type = FindExactVehicle(name))
        return type;
    // front must not be called on an empty vector, hence the test.
    VehicleType* fallback = maTypes.empty() ? nullptr : &maTypes.front();
    ReportMissing(name, fallback);
    return fallback;
}

} // namespace ZarvoLib
