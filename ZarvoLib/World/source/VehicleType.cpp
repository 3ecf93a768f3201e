/*
 * Holds the fixed description of one kind of vehicle: its numbers, sounds and sizes, and for each
 * model variant the names of its undamaged and two damaged models. Both constructors end in the
 * one that takes lists, which works out the health and fills one name map per variant. The lookups
 * then read this data without changing it. GetModelName picks the map by variant and the name by
 * damage state, and gives an empty name when either is not there.
 */
#include "ZarvoLibWorld/VehicleType.h"

#include "ZarvoLibVehicleRows/VehicleRows.h"

namespace ZarvoLib {

namespace {

// The name of no model, made as the program starts: a static first used in play would
// register its destructor then, and the exit list's growth is a heap call.
const vystl::wstring gVehicleTypeNoModelName;

} // namespace

// The three model lists are read in step, so each must hold at least variantCount names, and entry
// i of each must belong to the same variant. The double parameters are narrowed to float as they
// are stored.
VehicleType::VehicleType(StringId::EStringId displayName, const vystl::wstring& name,
                         const vystl::wstring* models, int variantCount, const vystl::wstring* damage1Models,
                         const vystl::wstring* damage2Models, VehicleTypes::eVehicleID id, float mass,
                         int zudavScore, int explosionScore, int health, int impactDamage,
                         AudioDictionary::Range engineAudio, bool hasEngineAudio, double engineVolume,
                         int width, int length, int height, double afterflickForce, double smashbreakerRadius,
                         double smashbreakerForce, double afterflickMultiplier, int smashbreakerRating,
                         int afterflickRating, bool crashesPlayer, float driveForceScale, bool countsAsEscape,
                         AudioDictionary::EAudio carSelectAudio, Explosion::EAudioSize explosionAudioSize,
                         Audio::EImpactSize impactSize)
    : meDisplayName(displayName), mName(name), meVehicleID(id), mfMass(mass), miZudavScore(zudavScore),
      miExplosionScore(explosionScore), miImpactDamage(impactDamage), mEngineAudio(engineAudio),
      mbHasEngineAudio(hasEngineAudio), mfEngineVolume(static_cast<float>(engineVolume)), miWidth(width),
      miLength(length), miHeight(height), mfAfterflickForce(static_cast<float>(afterflickForce)),
      mfSmashbreakerRadius(static_cast<float>(smashbreakerRadius)),
      mfSmashbreakerForce(static_cast<float>(smashbreakerForce)),
      mfAfterflickMultiplier(static_cast<float>(afterflickMultiplier)),
      miSmashbreakerRating(smashbreakerRating), miAfterflickRating(afterflickRating),
      mbCrashesPlayer(crashesPlayer), mfDriveForceScale(driveForceScale), mbCountsAsEscape(countsAsEscape),
      meCarSelectAudio(carSelectAudio), meExplosionAudioSize(explosionAudioSize), meImpactSize(impactSize)
{
    // The product is rounded to single precision before it is cut: 115 gives 161, not 160.
    const float scaled = static_cast<float>(health) * VehicleTypes::KF_HEALTH_MULTIPLIER;
    // The cast drops the fraction and does not round to nearest: a scaled health of 90.9 would be
    // kept as 90.
    miHealth = static_cast<int>(scaled);
    for (int i = 0; i < variantCount; ++i) {
        // The reference is used only within this pass, since the next emplace_back may move the
        // maps.
        ModelNames& names = maModelNames.emplace_back();
        names.insert({E_UNDAMAGED, models[i]});
        names.insert({E_DAMAGE_1, damage1Models[i]});
        names.insert({E_DAMAGE_2, damage2Models[i]});
    }
}

// Passes the addresses of the single names as lists of length one, so the other constructor's loop
// runs once and GetModelName then accepts only variant 0.
VehicleType::VehicleType(StringId::EStringId displayName, const vystl::wstring& name,
                         const vystl::wstring& model, const vystl::wstring& damage1Model,
                         const vystl::wstring& damage2Model, VehicleTypes::eVehicleID id, float mass,
                         int zudavScore, int explosionScore, int health, int impactDamage,
                         AudioDictionary::Range engineAudio, bool hasEngineAudio, double engineVolume,
                         int width, int length, int height, double afterflickForce, double smashbreakerRadius,
                         double smashbreakerForce, double afterflickMultiplier, int smashbreakerRating,
                         int afterflickRating, bool crashesPlayer, float driveForceScale, bool countsAsEscape,
                         AudioDictionary::EAudio carSelectAudio, Explosion::EAudioSize explosionAudioSize,
                         Audio::EImpactSize impactSize)
    : VehicleType(displayName, name, &model, 1, &damage1Model, &damage2Model, id, mass, zudavScore,
                  explosionScore, health, impactDamage, engineAudio, hasEngineAudio, engineVolume, width,
                  length, height, afterflickForce, smashbreakerRadius, smashbreakerForce,
                  afterflickMultiplier, smashbreakerRating, afterflickRating, crashesPlayer, driveForceScale,
                  countsAsEscape, carSelectAudio, explosionAudioSize, impactSize)
{
}

const vystl::wstring& VehicleType::GetModelName(EVehicleModel key, int variant) const
{
    // Callers draw the variant below the count; an index outside it names no model rather than
    // reading past the variants.
    if (variant < 0 || variant >= GetModelVariantCount())
        return gVehicleTypeNoModelName;
    const ModelNames& names = maModelNames[static_cast<size_t>(variant)];
    // find leaves the map as it is; operator[] would add a blank entry for an absent key and
    // cannot be called on a const map.
    const auto found = names.find(key);
    // Both choices are const strings that outlive the call, so a reference comes back and not a
    // copy. A found name lives in this object and must not be used after the object is gone.
    return found == names.end() ? gVehicleTypeNoModelName : found->second;
}

// The choice goes by mName, not by the id or the display name, so a type whose name changes from
// one of these two drops to the general 15.
int VehicleType::getSmashbreakerPercentageOnFirstExplosion() const
{
    if (mName == VehicleRows::KS_CAR_GENERIC)
        return 10;
    if (mName == VehicleRows::KS_TRUCK_DELIVERY)
        return 12;
    return 15;
}

} // namespace ZarvoLib
