/*
 * Checks the finished prop catalogue as a whole and by sample rows. The catalogue is static and
 * built once before the fixture's tests, which then only look things up in it. It holds 120 kinds
 * in eight headings each, where a turned entry copies its kind and rotates the outline. The tests
 * go from names and lookup to turning, to fixed values and values carried over between rows, and
 * then to rules that hold across the catalogue, such as outlines that physics can use. The
 * hardware test at the end rebuilds the catalogue for several devices and afterwards puts the
 * default one back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <box2d/box2d.h>

#include "TypesTestSupport.h"
#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Matrix.h"
#include "ZarvoLibGeometry/PolygonHelper.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/PhysicsShapes.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using TypesTest::Narrow;
using TypesTest::Wide;
using ZarvoLib::PropType;
using ZarvoLib::PropTypes;

// The index times 45 is the heading in degrees, so entry 3 is _135. The turning test relies on
// this order to work out its angles.
const char* const K_HEADINGS[] = {"_000", "_045", "_090", "_135", "_180", "_225", "_270", "_315"};

// Shares one built catalogue among its tests. Nothing is rebuilt between them, so a test that
// changed an entry would affect those that run after it.
class PropTypesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { TypesTest::BuildPropTypes(); }

    // Returns a reference even for a missing name: the failure is recorded and a default record
    // stands in, so the caller's checks go on to fail normally and do not follow a null pointer.
    static const PropType& Get(const std::string& name)
    {
        const PropType* type = PropTypes::FindPropType(Wide(name));
        EXPECT_NE(type, nullptr) << name;
        static const PropType sNone;
        return type ? *type : sNone;
    }

    // Compares the points in order, so an outline with the same corners but another starting point
    // or direction fails. The size check leaves only this helper when it fails, which keeps the
    // loop from reading past the end, and the calling test goes on.
    static void ExpectOutline(const PropType& type, std::initializer_list<Vector2> points, float tolerance)
    {
        ASSERT_EQ(type.maCollisionPoints.size(), points.size()) << Narrow(type.mName);
        size_t i = 0;
        for (const Vector2& p : points) {
            EXPECT_NEAR(type.maCollisionPoints[i].X, p.X, tolerance) << Narrow(type.mName) << " point " << i;
            EXPECT_NEAR(type.maCollisionPoints[i].Y, p.Y, tolerance) << Narrow(type.mName) << " point " << i;
            ++i;
        }
    }
};

// 120 kinds times 8 headings make the 960 entries. In code unit order capitals come before small
// letters, which puts Antenna first and wooden_fence last.
TEST_F(PropTypesTest, EveryKindIsCataloguedInEightHeadingsInCodeUnitOrder)
{
    EXPECT_EQ(PropTypes::maTypes.size(), 960u);
    EXPECT_EQ(PropTypes::maRotationExtensions,
              (vystl::vector<vystl::wstring>{u"_045", u"_090", u"_135", u"_180", u"_225", u"_270", u"_315"}));

    vystl::vector<PropType*> all;
    PropTypes::GetAllPropTypes(all);
    ASSERT_EQ(all.size(), 960u);
    EXPECT_EQ(all.front()->mName, u"Antenna_000");
    EXPECT_EQ(all.back()->mName, u"wooden_fence_315");
    // Appended after what the list holds, in name order, pointing into the catalogue.
    PropTypes::GetAllPropTypes(all);
    EXPECT_EQ(all.size(), 1920u);
    EXPECT_EQ(all[960], all[0]);
    // Strictly increasing names also show that none occurs twice.
    for (size_t i = 1; i < 960; ++i)
        EXPECT_LT(all[i - 1]->mName, all[i]->mName);
    // The list holds pointers to the catalogue's own records and not to copies, so a change made
    // through the list changes the catalogue.
    EXPECT_EQ(all[0], &PropTypes::maTypes.begin()->second);

    // Names are case-sensitive.
    EXPECT_NE(PropTypes::FindPropType(u"Tree04_000"), nullptr);
    EXPECT_NE(PropTypes::FindPropType(u"money_bag_000_090"), nullptr);
    EXPECT_NE(PropTypes::FindPropType(u"manhole_cover_270"), nullptr);
    EXPECT_NE(PropTypes::FindPropType(u"manhole_cover"), nullptr);
}

TEST_F(PropTypesTest, AnUnknownNameFindsNothingAndIsSaidOnce)
{
    // The names fail for different reasons: wrong case, a missing heading, a heading that does not
    // exist, and no name at all. They must not have been looked up earlier in the run, since a
    // name that was already reported prints nothing.
    for (const char16_t* name : {u"tree04_000", u"Lamppost", u"Lamppost_360", u""}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(PropTypes::FindPropType(name), nullptr) << Narrow(name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Prop type '" + Narrow(name) + "' not found\n");
    }
    // The same name as the first in the loop: it is still not found, but the message is not
    // repeated. That keeps a missing type that is asked for again and again from filling the
    // output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(PropTypes::FindPropType(u"tree04_000"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Starts from the common names and rebuilds what each of the eight entries should be. The values
// must equal those of the unturned entry, and the outline must be that entry's outline turned by
// the heading.
TEST_F(PropTypesTest, EachHeadingIsItsKindTurnedWithItsOutline)
{
    std::set<std::string> commonNames;
    for (const auto& [name, type] : PropTypes::maTypes)
        commonNames.insert(Narrow(type.getCommonName()));
    ASSERT_EQ(commonNames.size(), 120u);

    for (const std::string& common : commonNames) {
        // money_bag_000 and manhole_cover are kinds of their own name with no heading of
        // their own: their seven turned names keep their outline unturned.
        const bool headed = PropTypes::FindPropType(Wide(common + "_000")) != nullptr;
        const PropType& first = Get(headed ? common + "_000" : common);
        // A kind with a _000 entry is compared from _045 on, as that entry is the reference
        // itself. For the other two kinds, index 0 stands for the plain name, which has no
        // heading, so the loop begins there.
        for (int h = headed ? 1 : 0; h < 8; ++h) {
            const std::string name = common + K_HEADINGS[h];
            const PropType& variant = Get(h == 0 ? common : name);
            EXPECT_EQ(Narrow(variant.mName), h == 0 ? common : name);
            EXPECT_EQ(Narrow(variant.getCommonName()), common);
            // Everything but the name and the outline is the kind's.
            EXPECT_EQ(variant.meDisplayName, first.meDisplayName) << name;
            EXPECT_EQ(variant.mFamilyName, first.mFamilyName) << name;
            EXPECT_EQ(variant.getTotalHealth(), first.getTotalHealth()) << name;
            EXPECT_EQ(variant.miDestroyedScore, first.miDestroyedScore) << name;
            EXPECT_EQ(variant.mbSmashable, first.mbSmashable) << name;
            EXPECT_EQ(variant.mbAlphaBlend, first.mbAlphaBlend) << name;
            EXPECT_EQ(variant.meDestroyedAudio, first.meDestroyedAudio) << name;
            EXPECT_EQ(variant.maPropModels.size(), first.maPropModels.size()) << name;
            for (const auto& [image, model] : first.maPropModels)
                EXPECT_EQ(variant.maPropModels.at(image).mModelName, model.mModelName) << name;

            const float angle =
                Microsoft::Xna::Framework::MathHelper::ToRadians(45.0f * static_cast<float>(h));
            // The angle is measured from the unturned outline and not from the previous heading.
            // For _135 it is 3 x 45 = 135 degrees in one turn.
            const auto turn = Microsoft::Xna::Framework::Matrix::CreateRotationZ(headed ? angle : 0.0f);
            ASSERT_EQ(variant.maCollisionPoints.size(), first.maCollisionPoints.size()) << name;
            for (size_t i = 0; i < first.maCollisionPoints.size(); ++i) {
                const Vector2 expected = Vector2::Transform(first.maCollisionPoints[i], turn);
                // Compared exactly and without a tolerance, which works because the expected point
                // comes from the same conversion, matrix and transform. Turning in repeated steps
                // of 45 degrees could differ in the last bits.
                EXPECT_EQ(variant.maCollisionPoints[i].X, expected.X) << name << " point " << i;
                EXPECT_EQ(variant.maCollisionPoints[i].Y, expected.Y) << name << " point " << i;
            }
        }
    }
}

TEST_F(PropTypesTest, TurnedOutlinesKeepTheirFractions)
{
    // gas_pumps_090 is a row of its own: it keeps gas_pumps_000's values and models, and its
    // own four points give way to gas_pumps_000's outline turned a quarter.
    const PropType& pumps = Get("gas_pumps_090");
    // A quarter turn takes (x, y) to (-y, x), so the corner (-32, -8) of the unturned pumps
    // becomes (8, -32). The tolerance is needed because the cosine of 90 degrees does not come out
    // as exactly 0 in floats.
    ExpectOutline(pumps, {{8, -32}, {8, 32}, {-8, 32}, {-8, -32}}, 1e-4f);
    EXPECT_EQ(pumps.maPropModels.size(), 3u);
    EXPECT_EQ(pumps.maPropModels.at(PropType::E_NORMAL).mModelName, u"Props/Models/gas_pumps");
    EXPECT_EQ(pumps.mFamilyName, u"");

    const PropType& store = Get("building_commercial02_045");
    // The unturned corner is (-82, -48). Turned by 45 degrees it gives x = (-82 + 48) x 0.7071 =
    // -24.04 and y = (-82 - 48) x 0.7071 = -91.92.
    ExpectOutline(store, {{-24.04f, -91.92f}, {91.92f, 24.04f}, {24.04f, 91.92f}, {-91.92f, -24.04f}},
                  0.005f);
    // Not rounded to whole pixels.
    EXPECT_NE(store.maCollisionPoints[0].X, std::round(store.maCollisionPoints[0].X));
}

// Samples rows of different sorts in full: two buildings, a smashable pole, an explosive barrel, a
// tree, a money bag and a manhole cover. A column read from the wrong place would show up in at
// least one of these values.
TEST_F(PropTypesTest, TheRowsOtherCodeReliesOnHoldTheirValues)
{
    const PropType& store = Get("building_commercial01_000");
    EXPECT_EQ(store.meDisplayName, ZarvoLib::StringId::PROPTYPE_GENERAL_STORE);
    EXPECT_EQ(store.mFamilyName, u"building_commercial01");
    EXPECT_FALSE(store.mbMoveable);
    EXPECT_FALSE(store.mbSmashable);
    EXPECT_TRUE(store.mbExplosive);
    EXPECT_TRUE(store.mbLeavesCollisionWhenDestroyed);
    EXPECT_EQ(store.meDebrisType, 1);
    EXPECT_EQ(store.meDebrisColour, 0);
    EXPECT_EQ(store.miUndamagedHealth, 1);
    // The undamaged health of 1 leaves 4 points for the two damage bands together.
    EXPECT_EQ(store.getTotalHealth(), 5);
    EXPECT_EQ(store.miSlightDamageScore, 12000);
    EXPECT_EQ(store.miFullDamageScore, 120000);
    EXPECT_EQ(store.miDestroyedScore, 1200000);
    EXPECT_EQ(store.mfSmashbreakerRadius, 0.0f);
    EXPECT_EQ(store.mfSmashbreakerForce, 7000.0f);
    EXPECT_EQ(store.maPropModels.at(PropType::E_SLIGHT_DAMAGE).mModelName,
              u"Buildings/Models/Building_commercial01_b");
    EXPECT_EQ(store.maPropModels.at(PropType::E_BASE).mModelName,
              u"Buildings/Models/Building_commercial01_d");
    EXPECT_EQ(store.maPropModels.count(PropType::E_SMASHED), 0u);
    // A tolerance of 0 is right here because an unturned outline keeps the whole numbers of its
    // row. The six corners form an L, which physics later has to cut up.
    ExpectOutline(store, {{-60, -28}, {4, -28}, {4, -44}, {68, -44}, {68, 40}, {-60, 40}}, 0);
    EXPECT_TRUE(store.getIsBuilding());

    // The sorority house takes all but its names, models and outline from the house before it.
    const PropType& sorority = Get("building_sorority_house_000");
    EXPECT_EQ(sorority.meDisplayName, ZarvoLib::StringId::PROPTYPE_FRATERNITY_HOUSE);
    EXPECT_EQ(sorority.mFamilyName, u"building_fraternity_house");
    EXPECT_EQ(sorority.miUndamagedHealth, 1);
    // Together with the undamaged point this makes 1 + 4 + 4 = 9 hits of one point.
    EXPECT_EQ(sorority.miSlightDamageHealth, 4);
    EXPECT_EQ(sorority.miFullDamageHealth, 4);
    EXPECT_EQ(sorority.miSlightDamageScore, 40000);
    EXPECT_EQ(sorority.miFullDamageScore, 400000);
    EXPECT_EQ(sorority.miDestroyedScore, 4000000);
    EXPECT_EQ(sorority.maPropModels.at(PropType::E_NORMAL).mModelName,
              u"Buildings/Models/building_sorority_house_a");
    ExpectOutline(sorority, {{-80, -48}, {80, -48}, {80, 48}, {-80, 48}}, 0);

    const PropType& lamppost = Get("Lamppost_000");
    EXPECT_TRUE(lamppost.mbMoveable && lamppost.mbSmashable);
    EXPECT_FALSE(lamppost.mbExplosive || lamppost.mbLeavesCollisionWhenDestroyed);
    EXPECT_EQ(lamppost.getTotalHealth(), 1);
    EXPECT_EQ(lamppost.miDestroyedScore, 1000);
    EXPECT_EQ(lamppost.meDestroyedAudio, ZarvoLib::AudioDictionary::E_AUDIO_METAL_POLE_IMPACT);
    EXPECT_EQ(lamppost.mfDestroyedAudioVolume, 0.3f);
    EXPECT_EQ(lamppost.maPropModels.at(PropType::E_SMASHED).mModelName,
              u"Props/Models/lamppost_street_smashed");
    EXPECT_EQ(lamppost.maPropModels.at(PropType::E_BASE).mImagePoint.Y, 99.0f);
    ExpectOutline(lamppost, {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, 0);

    const PropType& barrel = Get("barrel_explosive_000");
    EXPECT_FALSE(barrel.mbMoveable);
    EXPECT_TRUE(barrel.mbSmashable && barrel.mbExplosive);
    // The single point stands in the slight-damage health here, while the lamppost's total is the
    // same. What counts for the first impact is the sum.
    EXPECT_EQ(barrel.miSlightDamageHealth, 1);
    EXPECT_EQ(barrel.getTotalHealth(), 1);
    EXPECT_EQ(barrel.maPropModels.size(), 1u);
    EXPECT_EQ(barrel.maPropModels.at(PropType::E_NORMAL).mImagePoint.X, 24.0f);
    EXPECT_EQ(barrel.meDestroyedAudio, ZarvoLib::AudioDictionary::E_AUDIO_PROP_METAL_CONTAINER);
    ExpectOutline(barrel, {{-8, -5}, {8, -5}, {8, 5}, {-8, 5}}, 0);

    const PropType& tree = Get("tree01_000");
    EXPECT_FALSE(tree.mbMoveable || tree.mbSmashable || tree.mbExplosive);
    EXPECT_TRUE(tree.mbLeavesCollisionWhenDestroyed);
    EXPECT_EQ(tree.meDestroyedAudio, ZarvoLib::AudioDictionary::E_AUDIO_PROP_FOLIAGE);
    EXPECT_EQ(tree.mfDestroyedAudioVolume, 1.0f);
    EXPECT_EQ(tree.getTotalHealth(), 3);
    EXPECT_EQ(tree.miSlightDamageScore, 500);
    EXPECT_EQ(tree.miDestroyedScore, 0);
    EXPECT_EQ(tree.meDebrisColour, 1);
    EXPECT_EQ(tree.meDebrisType, 2);
    EXPECT_EQ(tree.maPropModels.at(PropType::E_FULL_DAMAGE).mModelName, u"Props/Models/Tree01_c");

    const PropType& bag = Get("money_bag_000");
    // Here _000 belongs to the kind's own name and is not a heading, so its turned entries are
    // called money_bag_000_045 and so on.
    EXPECT_EQ(bag.getCommonName(), u"money_bag_000");
    EXPECT_EQ(bag.getTotalHealth(), 1);
    EXPECT_EQ(bag.miDestroyedScore, 0);
    ASSERT_EQ(bag.maPropModels.size(), 1u);
    EXPECT_EQ(bag.maPropModels.at(PropType::E_NORMAL).mModelName, u"Props/Models/Moneybag_large");
    EXPECT_EQ(bag.maPropModels.at(PropType::E_NORMAL).mImagePoint.Y, 40.0f);
    EXPECT_EQ(bag.maCollisionPoints.size(), 6u);

    const PropType& manhole = Get("manhole_cover");
    EXPECT_TRUE(manhole.maPropModels.empty());
    // This outline starts at (1, 1) and is not centred on the origin, so it would move away from
    // its place if it were turned.
    ExpectOutline(manhole, {{1, 1}, {17, 1}, {17, 17}, {1, 17}}, 0);
}

// A row that leaves a column unset takes the value of the row before it, so the order of the rows
// is part of the data. Moving or inserting a row can change others that rely on it, and the groups
// below guard such runs of values.
TEST_F(PropTypesTest, ColumnsARowDoesNotSetCarryOver)
{
    const PropType& barrel = Get("barrel_000");
    EXPECT_EQ(barrel.miUndamagedHealth, 0);
    EXPECT_EQ(barrel.miSlightDamageHealth, 1);
    EXPECT_EQ(barrel.miFullDamageHealth, 0);

    for (const char* name :
         {"barrel_000", "phonebooth_000", "haybale_000", "wall_brick_000", "picket_fence_000", "tree01_000",
          "bus_stop_000", "Windmill_000", "traffic_cone_000", "Beach_Umbrella_000"}) {
        EXPECT_EQ(Get(name).mfSmashbreakerRadius, 15.0f) << name;
        EXPECT_EQ(Get(name).mfSmashbreakerForce, 8000.0f) << name;
    }
    // These are signs, goals and a buoy, yet they carry the foliage sound. It is the value their
    // rows inherit, so it belongs to the expected data.
    for (const char* name : {"billboard02_000", "billboard03_000", "Sign_AutoRepair_000", "Sign_Motel_000",
                             "Football_Goals_000", "Buoy_000"})
        EXPECT_EQ(Get(name).meDestroyedAudio, ZarvoLib::AudioDictionary::E_AUDIO_PROP_FOLIAGE) << name;

    // Only seven rows name a family; the rows that keep the family of the row before keep an
    // empty one.
    std::set<std::string> families;
    // Looking at _000 entries alone counts each kind once and not eight times. The money bag and
    // manhole cover have no such version and drop out.
    for (const auto& [name, type] : PropTypes::maTypes)
        if (!type.mFamilyName.empty() && type.GetVersion() == u"_000")
            families.insert(Narrow(name));
    EXPECT_EQ(families,
              (std::set<std::string>{"Building_aircraft_hangar01_000", "Building_aircraft_hangar02_000",
                                     "Building_aircraft_hangar03_000", "building_commercial01_000",
                                     "building_fraternity_house_000", "building_hotel_000",
                                     "building_sorority_house_000"}));
    for (const char* name : {"wall_brick_grey_000", "wall_brick_short_grey_000", "gas_pumps_090"})
        EXPECT_EQ(Get(name).mFamilyName, u"") << name;

    // Before the trees only the first row tints its debris.
    for (const char* name : {"building_hotel_000", "money_bag_000", "Lamppost_000", "wall_brick_000",
                             "Chain_link_fence_long_000"})
        EXPECT_EQ(Get(name).meDebrisColour, 0) << name;
}

// The 120 kinds share 92 display names. Comparing the sets finds both a name in the range that no
// prop uses and a prop whose name lies outside the range, as an unset one would.
TEST_F(PropTypesTest, EveryDisplayNameOfPropsIsUsed)
{
    std::set<int> used;
    for (const auto& [name, type] : PropTypes::maTypes)
        used.insert(type.meDisplayName);
    std::set<int> expected;
    for (int id = ZarvoLib::StringId::PROPTYPE_AIRPLANE;
         id <= ZarvoLib::StringId::PROPTYPE_WRECKED_HELICOPTER; ++id)
        expected.insert(id);
    EXPECT_EQ(expected.size(), 92u);
    EXPECT_EQ(used, expected);
}

// Takes each outline through the same steps physics needs: scale to metres, split into convex
// pieces, and turn each piece into a Box2D shape. The area of the pieces is then compared with
// that of the outline, so gaps and overlaps come to light.
TEST_F(PropTypesTest, EveryOutlineCutsIntoPhysicsPolygonsThatCoverIt)
{
    for (const auto& [name, type] : PropTypes::maTypes) {
        vystl::vector<Vector2> metres;
        double area = 0;
        for (size_t i = 0; i < type.maCollisionPoints.size(); ++i) {
            // 8 pixels make a metre, so the areas below are divided by 8 x 8 = 64.
            metres.push_back(type.maCollisionPoints[i] / 8.0f);
            const Vector2& a = type.maCollisionPoints[i];
            const Vector2& b = type.maCollisionPoints[(i + 1) % type.maCollisionPoints.size()];
            // The shoelace formula, summed over the edges, with the remainder closing the outline
            // from its last point to its first. The products are taken in double so that large
            // outlines do not lose digits. The sign depends on the direction of the points.
            area += (static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y) / 2 / 64;
        }
        ASSERT_GE(metres.size(), 3u) << Narrow(name);
        const auto pieces = Box2D::XNA::Common::PolygonHelper::SplitIntoConvexPolys(metres);
        ASSERT_FALSE(pieces.empty()) << Narrow(name);
        double covered = 0;
        for (const auto& piece : pieces) {
            // Box2D takes no more than this number of vertices in one polygon, so a rounder
            // outline has to be split even if it is convex.
            EXPECT_LE(piece.size(), static_cast<size_t>(b2_maxPolygonVertices)) << Narrow(name);
            b2PolygonShape shape;
            EXPECT_TRUE(ZarvoLib::PhysicsShapes::SetConvexPiece(shape, piece)) << Narrow(name);
            for (size_t i = 0; i < piece.size(); ++i) {
                const Vector2& a = piece[i];
                const Vector2& b = piece[(i + 1) % piece.size()];
                // No absolute value is taken here, so each piece has to run counter-clockwise to
                // add to the sum. One that ran the other way would be subtracted and make the
                // comparison fail.
                covered += (static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y) / 2;
            }
        }
        // The tolerance is a thousandth of the outline's area. The lamppost is 8 by 8 pixels, or 1
        // m², so its pieces may be off by 0.001 m².
        EXPECT_NEAR(covered, std::fabs(area), 1e-3 * std::fabs(area)) << Narrow(name);
    }
}

TEST_F(PropTypesTest, EveryKindHasAModelForItsFirstStateAndBuildingsHaveFour)
{
    for (const auto& [name, type] : PropTypes::maTypes) {
        // The manhole cover has an outline but no models at all, so the rules below cannot apply
        // to it.
        if (type.getCommonName() == u"manhole_cover")
            continue;
        ASSERT_EQ(type.maPropModels.count(PropType::E_NORMAL), 1u) << Narrow(name);
        for (const auto& [image, model] : type.maPropModels)
            EXPECT_FALSE(model.mModelName.empty()) << Narrow(name);
        if (type.getIsBuilding()) {
            EXPECT_EQ(type.maPropModels.size(), 4u) << Narrow(name);
            EXPECT_FALSE(type.mbMoveable || type.mbSmashable) << Narrow(name);
            EXPECT_TRUE(type.mbExplosive && type.mbLeavesCollisionWhenDestroyed) << Narrow(name);
            EXPECT_GT(type.getTotalHealth(), 1) << Narrow(name);
        }
        // A smashable prop shows something once smashed.
        if (type.mbSmashable && type.maPropModels.size() > 1) {
            EXPECT_EQ(type.maPropModels.count(PropType::E_SMASHED), 1u) << Narrow(name);
        }
    }
}

// Stands outside the fixture because it builds its own catalogue for each device. The listed kinds
// are those with leaves, and on the devices marked false they are drawn without blending like
// everything else.
TEST(PropTypesHardware, LeavesBlendExceptOnTheWeakestHardware)
{
    const std::set<std::string> blended = {"brick_planter_long",
                                           "brick_planter_short",
                                           "brick_planter_2_long",
                                           "brick_planter_2_short",
                                           "tree01",
                                           "tree02",
                                           "tree03",
                                           "Tree04",
                                           "Tree05",
                                           "bush",
                                           "bush_brown",
                                           "bush_yellow",
                                           "bush_blue",
                                           "fern",
                                           "fir_tree",
                                           "palm_tree",
                                           "shrub"};
    ASSERT_EQ(blended.size(), 17u);
    const struct {
        const char* hardware;
        bool blends;
    } cases[] = {
        {"iPhone", false}, {"iPad1", false}, {"iPhone4", false}, {"iPhone4,1", true}, {"iPad3,1", true}};
    for (const auto& c : cases) {
        TypesTest::BuildPropTypes(c.hardware);
        ASSERT_EQ(PropTypes::maTypes.size(), 960u);
        int count = 0;
        for (const auto& [name, type] : PropTypes::maTypes) {
            const bool listed = blended.count(Narrow(type.getCommonName())) == 1;
            EXPECT_EQ(type.mbAlphaBlend, c.blends && listed) << c.hardware << " " << Narrow(name);
            // Adds 1 for each blended entry. The total of 17 x 8 = 136 catches what the check per
            // entry cannot: a listed kind that is no longer in the catalogue.
            count += type.mbAlphaBlend;
        }
        EXPECT_EQ(count, c.blends ? 17 * 8 : 0) << c.hardware;
    }
    // The catalogue is static, so the last device's version would stay in place for tests that run
    // afterwards. This builds the default one again.
    TypesTest::BuildPropTypes();
}

} // namespace
