/*
 * Checks what the VehicleType constructor stores and what the getters make of it: scaled health,
 * doubles kept as floats, model names by damage state and variant, and the percentage charged for
 * a first explosion. MakeType fills one fixed argument list in which only the name and health
 * vary, so most tests differ in a single input. The model name test builds its own type through
 * the constructor form that takes arrays of variants.
 */
#include <gtest/gtest.h>

#include "TestSupport/NarrowText.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using TestSupport::Narrow;
using ZarvoLib::AudioDictionary;
using ZarvoLib::VehicleType;
using ZarvoLib::VehicleTypes;

// Health goes in unscaled: 90 here is stored as 126. One name for each damage state gives the type
// a single model variant.
VehicleType MakeType(const vystl::wstring& name, int health)
{
    return VehicleType(ZarvoLib::StringId::VEHICLE_SALOON, name, u"body", u"body_D1", u"body_D2",
                       VehicleTypes::E_CAR_GENERIC, 2000, 10, 20, health, 25,
                       AudioDictionary::Range(AudioDictionary::E_AUDIO_TRAFFIC_SMALL,
                                              AudioDictionary::E_AUDIO_TRAFFIC_SMALL_2),
                       true, 0.6, 17, 42, 12, 10, 11.67, 7500, 1.165, 7, 5, true, 1.0f, false,
                       AudioDictionary::KI_NUM_ROWS, ZarvoLib::Explosion::E_AUDIO_SIZE_SMALL,
                       ZarvoLib::Audio::E_IMPACT_SMALL);
}

TEST(VehicleType, HealthIsScaledByOnePointFourInSinglePrecisionThenCut)
{
    // The single-precision product of 115 and 1.4 rounds up to 161 before it is cut; in double
    // precision it would be 160.
    const struct {
        int argument, stored;
    } cases[] = {{30, 42},   {60, 84},   {75, 105}, {90, 126},      {115, 161}, {140, 196},
                 {175, 245}, {300, 420}, {1, 1},    {10000, 14000}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeType(u"car", c.argument).miHealth, c.stored) << c.argument;
}

// The comparisons are exact, so each member must hold the nearest float: 11.67 as a double would
// not equal 11.67f.
TEST(VehicleType, DoublesAreNarrowedAndTheEngineRangeIsKept)
{
    const VehicleType type = MakeType(u"car", 90);
    EXPECT_EQ(type.mfSmashbreakerRadius, 11.67f);
    EXPECT_EQ(type.mfAfterflickMultiplier, 1.165f);
    EXPECT_EQ(type.mfEngineVolume, 0.6f);
    EXPECT_EQ(type.mEngineAudio.getFirst(), AudioDictionary::E_AUDIO_TRAFFIC_SMALL);
    EXPECT_EQ(type.mEngineAudio.getLast(), AudioDictionary::E_AUDIO_TRAFFIC_SMALL_2);
    // A range made without arguments starts at KI_NUM_ROWS, which stands for no row.
    EXPECT_EQ(AudioDictionary::Range().getFirst(), AudioDictionary::KI_NUM_ROWS);
}

TEST(VehicleType, ModelNamesAreFoundByKeyAndVariantAndOtherwiseEmpty)
{
    const vystl::wstring models[] = {u"a", u"b"}, d1[] = {u"a1", u"b1"}, d2[] = {u"a2", u"b2"};
    // The one count, 2, covers all three arrays, so they must be equally long.
    const VehicleType listed(ZarvoLib::StringId::VEHICLE_SALOON, u"car", models, 2, d1, d2,
                             VehicleTypes::E_CAR_GENERIC, 2000, 10, 20, 90, 25, AudioDictionary::Range(),
                             true, 0.6, 17, 42, 12, 10, 10, 7000, 1, 7, 5, true, 1.0f, true,
                             AudioDictionary::KI_NUM_ROWS, ZarvoLib::Explosion::E_AUDIO_SIZE_SMALL,
                             ZarvoLib::Audio::E_IMPACT_SMALL);
    EXPECT_EQ(listed.GetModelVariantCount(), 2);
    EXPECT_EQ(MakeType(u"car", 90).GetModelVariantCount(), 1);

    const struct {
        int key, variant;
        const char16_t* name;
    } cases[] = {
        {VehicleType::E_UNDAMAGED, 0, u"a"},
        {VehicleType::E_DAMAGE_1, 1, u"b1"},
        {VehicleType::E_DAMAGE_2, 1, u"b2"},
        // A key no variant holds, and variants the type does not have.
        {3, 0, u""},
        {VehicleType::E_UNDAMAGED, 2, u""},
        {VehicleType::E_UNDAMAGED, -1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed.GetModelName(static_cast<VehicleType::EVehicleModel>(c.key), c.variant), c.name)
            << c.key << " " << c.variant;
    // Leaving the variant out means variant 0, hence "a2" and not "b2".
    EXPECT_EQ(listed.GetModelName(VehicleType::E_DAMAGE_2), u"a2");
}

// The whole name is compared, case included: one unit short, a suffix or a capital letter all fall
// back to 15.
TEST(VehicleType, OnlyTheExactNamesChargeLessOnTheFirstExplosion)
{
    const struct {
        const char16_t* name;
        int percent;
    } cases[] = {
        {u"car_generic", 10},
        {u"truck_delivery", 12},
        {u"car_generic_2", 15},
        {u"truck_deliver", 15},
        {u"Car_generic", 15},
        {u"bus_city", 15},
        {u"", 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeType(c.name, 90).getSmashbreakerPercentageOnFirstExplosion(), c.percent)
            << Narrow(c.name);
}

} // namespace
