/*
 * Checks a single prop record apart from the catalogue: its defaults, how names yield a version
 * and mark a building, how its setters treat earlier values, and that a copy is independent. The
 * records are built by hand in each test, so no shared state or build step is needed. Much of it
 * turns on the full name and the common name, since the version is worked out from the two and not
 * stored. The last test covers the list of placed props, which refer to their types by number.
 */
#include <gtest/gtest.h>

#include "TypesTestSupport.h"
#include "ZarvoLibTypes/PropType.h"
#include "ZarvoLibWorld/PropsDefinition.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using TypesTest::Narrow;
using ZarvoLib::PropType;

TEST(PropType, ADefaultRecordIsDestroyedByItsFirstImpactAndHasNothingElse)
{
    const PropType type;
    EXPECT_EQ(type.mName, u"unknown");
    EXPECT_EQ(type.getCommonName(), u"");
    // With an empty common name nothing is cut from the front, so the version of a default record
    // is its whole name.
    EXPECT_EQ(type.GetVersion(), u"unknown");
    EXPECT_EQ(type.meDisplayName, ZarvoLib::StringId::EMPTY_STRING);
    EXPECT_EQ(type.mfMass, 100.0f);
    EXPECT_TRUE(type.mbMoveable);
    EXPECT_FALSE(type.mbSmashable || type.mbExplosive || type.mbLeavesCollisionWhenDestroyed ||
                 type.mbAlphaBlend);
    // The single point sits in the full-damage health, so one point of damage uses up the total.
    EXPECT_EQ(type.getTotalHealth(), 1);
    EXPECT_EQ(type.miFullDamageHealth, 1);
    EXPECT_EQ(type.miSlightDamageScore + type.miFullDamageScore + type.miDestroyedScore, 0);
    EXPECT_EQ(type.mfSmashbreakerRadius, 15.0f);
    EXPECT_EQ(type.mfSmashbreakerForce, 8000.0f);
    EXPECT_EQ(type.meDestroyedAudio, ZarvoLib::AudioDictionary::KI_NUM_ROWS);
    EXPECT_EQ(type.mfDestroyedAudioVolume, 0.0f);
    EXPECT_EQ(type.meDebrisType, 0);
    EXPECT_EQ(type.meDebrisColour, 0);
    EXPECT_TRUE(type.maPropModels.empty());
    EXPECT_TRUE(type.maCollisionPoints.empty());
    EXPECT_FALSE(type.getIsBuilding());
}

// The version is found by cutting as many characters off the name as the common name has. Lamppost
// has 8, so Lamppost_000 leaves _000.
TEST(PropType, TheVersionIsWhatTheNameHasBeyondTheCommonName)
{
    const struct {
        const char16_t *name, *version, *full, *result;
    } cases[] = {
        {u"Lamppost", u"_000", u"Lamppost_000", u"_000"},
        {u"manhole_cover", u"", u"manhole_cover", u""},
        {u"gas_pumps", u"_090", u"gas_pumps_090", u"_090"},
    };
    for (const auto& c : cases) {
        PropType type;
        type.SetName(c.name, c.version);
        EXPECT_EQ(type.mName, c.full);
        EXPECT_EQ(type.getCommonName(), c.name);
        EXPECT_EQ(type.GetVersion(), c.result) << Narrow(c.full);
    }
    // The front is not compared, and a common name longer than the name leaves nothing.
    PropType type;
    // Three characters are cut because xyz has three, although the letters differ. The 16
    // characters of the next common name exceed the 7 of the name, which has to give an empty
    // result and not a cut beyond the end.
    type.mName = u"abc_045";
    type.mCommonName = u"xyz";
    EXPECT_EQ(type.GetVersion(), u"_045");
    type.mCommonName = u"much_longer_name";
    EXPECT_EQ(type.GetVersion(), u"");
}

// The first letter may be of either case, but the rest must match exactly and stand at the very
// start. The bare word is long enough to count, while one letter less is not.
TEST(PropType, BuildingsAreNamedFromTheirFirstCharacter)
{
    const struct {
        const char16_t* name;
        bool building;
    } cases[] = {
        {u"building_barn_000", true}, {u"Building_statue_01_000", true},
        {u"building", true},          {u"buildin", false},
        {u"BUILDING_barn", false},    {u"xbuilding_barn", false},
        {u"Lamppost_000", false},     {u"bUilding", false},
    };
    for (const auto& c : cases) {
        PropType type;
        type.mName = c.name;
        EXPECT_EQ(type.getIsBuilding(), c.building) << Narrow(c.name);
    }
}

TEST(PropType, SettersWriteTheirFieldsAndTheFirstModelOfAStateStays)
{
    PropType type;
    type.SetScore(1, 2, 3);
    // The form with one value sets the destruction score and also puts the other two back to 0, so
    // the 1 and 2 from the call before do not survive.
    type.SetScore(1000);
    EXPECT_EQ(type.miSlightDamageScore, 0);
    EXPECT_EQ(type.miFullDamageScore, 0);
    EXPECT_EQ(type.miDestroyedScore, 1000);
    type.SetHealth(1, 2, 2);
    EXPECT_EQ(type.getTotalHealth(), 5);

    type.SetNormalModel(u"first", 66, 99);
    // A state that already has a model keeps it and the new one is dropped without notice. To
    // replace a model the whole set must be cleared first, as is done further down.
    type.SetNormalModel(u"second", 1, 2);
    type.SetBaseModel(u"base", 0, 0);
    ASSERT_EQ(type.maPropModels.size(), 2u);
    EXPECT_EQ(type.maPropModels.at(PropType::E_NORMAL).mModelName, u"first");
    EXPECT_EQ(type.maPropModels.at(PropType::E_NORMAL).mImagePoint.X, 66.0f);
    EXPECT_EQ(type.maPropModels.at(PropType::E_NORMAL).mImagePoint.Y, 99.0f);
    type.ClearPropModels();
    type.SetNormalModel(u"second", 1, 2);
    EXPECT_EQ(type.maPropModels.at(PropType::E_NORMAL).mModelName, u"second");

    type.AddCollisionPoint(-60, -28);
    ASSERT_EQ(type.maCollisionPoints.size(), 1u);
    EXPECT_EQ(type.maCollisionPoints[0].X, -60.0f);
    EXPECT_EQ(type.maCollisionPoints[0].Y, -28.0f);
    type.ClearCollisionPoints();
    EXPECT_TRUE(type.maCollisionPoints.empty());
}

TEST(PropType, ACloneIsEqualAndHasItsOwnStorage)
{
    PropType source;
    source.SetName(u"barrel", u"_000");
    source.SetFamilyName(u"barrels");
    source.SetDisplayName(ZarvoLib::StringId::PROPTYPE_BARREL);
    source.SetHealth(0, 1, 0);
    source.SetExplosive(true);
    source.SetDestroyedAudio(ZarvoLib::AudioDictionary::E_AUDIO_PROP_METAL_CONTAINER, 0.3f);
    source.SetNormalModel(u"Props/Models/barrel", 24, 28);
    source.AddCollisionPoint(-8, -5);

    PropType clone = source.Clone();
    EXPECT_EQ(clone.mName, source.mName);
    EXPECT_EQ(clone.mCommonName, source.mCommonName);
    EXPECT_EQ(clone.mFamilyName, source.mFamilyName);
    EXPECT_EQ(clone.meDisplayName, source.meDisplayName);
    EXPECT_EQ(clone.getTotalHealth(), 1);
    EXPECT_TRUE(clone.mbExplosive);
    EXPECT_EQ(clone.meDestroyedAudio, source.meDestroyedAudio);
    EXPECT_EQ(clone.mfDestroyedAudioVolume, 0.3f);
    EXPECT_EQ(clone.maPropModels.at(PropType::E_NORMAL).mModelName, u"Props/Models/barrel");

    // Changes the copy's outline, models and name after copying. If any of them were shared, the
    // source would show a second point, a second model or a longer name.
    clone.AddCollisionPoint(8, 5);
    clone.SetSmashedModel(u"smashed", 0, 0);
    clone.mName += u"x";
    EXPECT_EQ(source.maCollisionPoints.size(), 1u);
    EXPECT_EQ(source.maPropModels.size(), 1u);
    EXPECT_EQ(source.mName, u"barrel_000");
}

TEST(PropsDefinition, ClearEmptiesTheListAndAppendingStartsAgain)
{
    ZarvoLib::PropsDefinition props;
    props.maProps.emplace_back(0, Vector2(8, 16), true);
    props.maProps.emplace_back(1, Vector2(-4, 2), false);
    props.Clear();
    EXPECT_TRUE(props.maProps.empty());
    // The new entry must land at index 0 with its own values and nothing left over from the two
    // cleared entries.
    props.maProps.emplace_back(2, Vector2(1, 2), false);
    ASSERT_EQ(props.maProps.size(), 1u);
    EXPECT_EQ(props.maProps[0].miType, 2);
    EXPECT_EQ(props.maProps[0].mPosition.Y, 2.0f);
    EXPECT_FALSE(props.maProps[0].mbHasCollision);
}

} // namespace
