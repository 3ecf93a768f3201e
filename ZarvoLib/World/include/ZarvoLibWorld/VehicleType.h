#pragma once
// One kind of vehicle: its names, its models for three damage states in one or more look-alike
// variants, its physical size and mass, health and damage, scores, smashbreaker blast and
// afterflick handling, vehicle-select ratings and sounds. A value built once by one of the two
// constructors and copied into the type table (VehicleTypes.h); everything else reads its
// fields through a pointer into that table and never changes them.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibRendering/Effects.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace ZarvoLib {

class VehicleType {
public:
    // The models of a variant: undamaged, then the first and second damage models.
    enum EVehicleModel : int { E_UNDAMAGED = 0, E_DAMAGE_1 = 1, E_DAMAGE_2 = 2 };
    using ModelNames = vystl::map<EVehicleModel, vystl::wstring>;

    // Variant i takes element i of the three lists, which hold at least variantCount names each.
    VehicleType(StringId::EStringId displayName, const vystl::wstring& name, const vystl::wstring* models,
                int variantCount, const vystl::wstring* damage1Models, const vystl::wstring* damage2Models,
                VehicleTypes::eVehicleID id, float mass, int zudavScore, int explosionScore, int health,
                int impactDamage, AudioDictionary::Range engineAudio, bool hasEngineAudio,
                double engineVolume, int width, int length, int height, double afterflickForce,
                double smashbreakerRadius, double smashbreakerForce, double afterflickMultiplier,
                int smashbreakerRating, int afterflickRating, bool crashesPlayer, float driveForceScale,
                bool countsAsEscape, AudioDictionary::EAudio carSelectAudio,
                Explosion::EAudioSize explosionAudioSize, Audio::EImpactSize impactSize);
    // One variant of the three models.
    VehicleType(StringId::EStringId displayName, const vystl::wstring& name, const vystl::wstring& model,
                const vystl::wstring& damage1Model, const vystl::wstring& damage2Model,
                VehicleTypes::eVehicleID id, float mass, int zudavScore, int explosionScore, int health,
                int impactDamage, AudioDictionary::Range engineAudio, bool hasEngineAudio,
                double engineVolume, int width, int length, int height, double afterflickForce,
                double smashbreakerRadius, double smashbreakerForce, double afterflickMultiplier,
                int smashbreakerRating, int afterflickRating, bool crashesPlayer, float driveForceScale,
                bool countsAsEscape, AudioDictionary::EAudio carSelectAudio,
                Explosion::EAudioSize explosionAudioSize, Audio::EImpactSize impactSize);

    int GetModelVariantCount() const { return static_cast<int>(maModelNames.size()); }
    // The model name stored under key in the variant; empty when the variant has none, or when
    // variant is not one of the type's variants.
    const vystl::wstring& GetModelName(EVehicleModel key, int variant) const;
    const vystl::wstring& GetModelName(EVehicleModel key) const { return GetModelName(key, 0); }
    // The smashbreaker charge, in percent, that the player gains when a vehicle of this type
    // first explodes: 10 for "car_generic", 12 for "truck_delivery", 15 for any other name.
    int getSmashbreakerPercentageOnFirstExplosion() const;

    StringId::EStringId meDisplayName;
    // The unique name, the key of every lookup ("car_generic", "medium_player_red").
    vystl::wstring mName;
    // One map per look-alike variant; at least one.
    vystl::vector<ModelNames> maModelNames;
    VehicleTypes::eVehicleID meVehicleID;
    // Kilograms.
    float mfMass;
    int miZudavScore;
    int miExplosionScore;
    // The health argument x KF_HEALTH_MULTIPLIER, truncated.
    int miHealth;
    // Health lost in one impact at full strength.
    int miImpactDamage;
    AudioDictionary::Range mEngineAudio;
    bool mbHasEngineAudio;
    float mfEngineVolume;
    // The physics box, in ground pixels (8 to the metre).
    int miWidth;
    int miLength;
    int miHeight;
    float mfAfterflickForce;
    float mfSmashbreakerRadius;
    float mfSmashbreakerForce;
    float mfAfterflickMultiplier;
    // Vehicle-select bars, drawn rating x 30.6 pixels long.
    int miSmashbreakerRating;
    int miAfterflickRating;
    // A touch by the player's vehicle counts as its impact.
    bool mbCrashesPlayer;
    float mfDriveForceScale;
    // Leaving the junction counts as an escape.
    bool mbCountsAsEscape;
    AudioDictionary::EAudio meCarSelectAudio;
    Explosion::EAudioSize meExplosionAudioSize;
    Audio::EImpactSize meImpactSize;
};

} // namespace ZarvoLib
