// The default data set against the type tables: the data builder makes a model for every model
// path the vehicle and prop tables name, the models match the tables' sizes and outlines, and the
// junctions place only types the tables have.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "DataBuilder/BuildingModels.h"
#include "DataBuilder/DefaultJunctions.h"
#include "DataBuilder/FeatureModels.h"
#include "DataBuilder/PropModels.h"
#include "DataBuilder/VehicleModels.h"
#include "TypesTestSupport.h"

namespace {

using TypesTest::Narrow;
using ZarvoLib::PropType;
using ZarvoLib::PropTypes;
using ZarvoLib::VehicleType;
using ZarvoLib::VehicleTypes;

// A model's extent: x across, y up, z along (ground pixels / 8 in x and z).
struct Extent {
    // Starts inside out, so the first vertex measured replaces both ends of each axis. If nothing
    // is measured, x0 stays 1e9 and x1 stays -1e9, which makes the width negative.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
};

Extent ExtentOf(const DataBuilder::CxmModel& model)
{
    Extent e;
    for (const auto& v : model.vertices) {
        e.x0 = std::min(e.x0, v.position[0]), e.x1 = std::max(e.x1, v.position[0]);
        e.y0 = std::min(e.y0, v.position[1]), e.y1 = std::max(e.y1, v.position[1]);
        e.z0 = std::min(e.z0, v.position[2]), e.z1 = std::max(e.z1, v.position[2]);
    }
    return e;
}

// The models are built once and shared by the tests, which only read them and the static type
// tables. A test that changed either would affect the ones run after it.
class TypeModelsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both static tables have to be filled before a test runs, as the tests walk maTypes
        // directly and an empty table would give their loops nothing to check.
        VehicleTypes::SetPlayerVehicles();
        TypesTest::BuildPropTypes();
        for (const auto& list : {DataBuilder::BuildFeatureModels(), DataBuilder::BuildVehicleModels(),
                                 DataBuilder::BuildBuildingModels(), DataBuilder::BuildPropModels()})
            for (const auto& named : list)
                sModels.insert({DataBuilder::ModelEntryName(named.path), named.model});
    }
    static void TearDownTestSuite() { sModels.clear(); }

    // The model of a path as the game names it, null when the data set has none.
    static const DataBuilder::CxmModel* Find(const vystl::wstring& path)
    {
        // The table's path goes through the same ModelEntryName as the builder's path did in the
        // set-up, so the two spellings meet in one form.
        const auto found = sModels.find(DataBuilder::ModelEntryName(Narrow(path)));
        // The pointer is into the map itself and holds until the suite is torn down, since nothing
        // is inserted or erased between.
        return found == sModels.end() ? nullptr : &found->second;
    }
    // How the traffic manager names a vehicle model for the resource manager.
    static vystl::wstring VehiclePath(const vystl::wstring& model) { return u"Vehicles\\Models\\" + model; }

    static std::map<std::string, DataBuilder::CxmModel> sModels;
};

std::map<std::string, DataBuilder::CxmModel> TypeModelsTest::sModels;

TEST_F(TypeModelsTest, EveryModelTheTablesNameIsInTheDataSetAndNoOtherTypeModelIs)
{
    // A set, so a model shared by several types or variants counts once.
    std::set<std::string> named;
    for (const VehicleType& type : VehicleTypes::maTypes)
        for (int variant = 0; variant < type.GetModelVariantCount(); ++variant)
            for (VehicleType::EVehicleModel key :
                 {VehicleType::E_UNDAMAGED, VehicleType::E_DAMAGE_1, VehicleType::E_DAMAGE_2}) {
                const vystl::wstring path = VehiclePath(type.GetModelName(key, variant));
                EXPECT_NE(Find(path), nullptr) << Narrow(type.mName) << ": " << Narrow(path);
                // Added even when the model was not found, so the count below measures what the
                // tables name, not what the data set holds.
                named.insert(DataBuilder::ModelEntryName(Narrow(path)));
            }
    for (const auto& [name, type] : PropTypes::maTypes)
        for (const auto& [image, model] : type.maPropModels) {
            EXPECT_NE(Find(model.mModelName), nullptr) << Narrow(name) << ": " << Narrow(model.mModelName);
            named.insert(DataBuilder::ModelEntryName(Narrow(model.mModelName)));
        }
    // The sum is 126 + 75 + 188 + 1 + 171 + 52 + 1 = 614 distinct entry names. Adding or removing
    // a type, variant or prop image with its own model changes it, and this line must follow.
    EXPECT_EQ(named.size(), 7u * 9 * 2 + 25 * 3 + 47 * 4 + 1 + 57 * 3 + 13 * 4 + 1);

    // A model of the vehicles, buildings and props that no table names would be a misspelt path.
    for (const auto& list : {DataBuilder::BuildVehicleModels(), DataBuilder::BuildBuildingModels(),
                             DataBuilder::BuildPropModels()})
        for (const auto& model : list)
            EXPECT_EQ(named.count(DataBuilder::ModelEntryName(model.path)), 1u) << model.path;
}

TEST_F(TypeModelsTest, VehicleModelsFillTheirPhysicsBoxes)
{
    for (const VehicleType& type : VehicleTypes::maTypes) {
        // The cast comes before the division to keep the fraction: a width of 84 gives 10.5, not
        // 10.
        const float width = static_cast<float>(type.miWidth) / 8,
                    length = static_cast<float>(type.miLength) / 8,
                    height = static_cast<float>(type.miHeight) / 8;
        for (int variant = 0; variant < type.GetModelVariantCount(); ++variant)
            for (VehicleType::EVehicleModel key :
                 {VehicleType::E_UNDAMAGED, VehicleType::E_DAMAGE_1, VehicleType::E_DAMAGE_2}) {
                const vystl::wstring path = VehiclePath(type.GetModelName(key, variant));
                const DataBuilder::CxmModel* model = Find(path);
                // Stops the test here, as the model is dereferenced next.
                ASSERT_NE(model, nullptr) << Narrow(path);
                const Extent e = ExtentOf(*model);
                const std::string what = Narrow(type.mName) + " " + Narrow(path);
                // Never larger than the box (a burnt-out wreck leans a little); an undamaged
                // model (the junkyard's wrecks aside) fills it, centred.
                EXPECT_LE(e.x1 - e.x0, width * (key == VehicleType::E_DAMAGE_2 ? 1.15f : 1.05f)) << what;
                EXPECT_LE(e.z1 - e.z0, length * 1.05f) << what;
                // Height is the top measured from y = 0, not y1 - y0, so parts below the ground do
                // not count.
                EXPECT_LE(e.y1, height * 1.08f) << what;
                // Relies on the order of the vehicle ids: those from E_CAR_JUNKYARD upwards skip
                // the fill and centring checks.
                if (key == VehicleType::E_UNDAMAGED && type.meVehicleID < VehicleTypes::E_CAR_JUNKYARD) {
                    // The sum of both ends is twice the centre, so 0.1 lets the centre lie 0.05
                    // off.
                    EXPECT_NEAR(e.x0 + e.x1, 0, 0.1f) << what;
                    EXPECT_NEAR(e.z0 + e.z1, 0, 0.3f) << what;
                    // With the upper bound above, a box 10 wide takes undamaged models from 9 to
                    // 10.5 wide.
                    EXPECT_GE(e.x1 - e.x0, width * 0.9f) << what;
                    EXPECT_GE(e.z1 - e.z0, length * 0.95f) << what;
                    EXPECT_GE(e.y1, height * 0.85f) << what;
                }
            }
    }
}

TEST_F(TypeModelsTest, PropOutlinesLieWithinTheirModels)
{
    for (const auto& [name, type] : PropTypes::maTypes) {
        if (type.GetVersion() != u"_000" || type.maCollisionPoints.empty() || type.maPropModels.empty())
            continue;
        // The lookup throws if a prop has models but none for E_NORMAL.
        const DataBuilder::CxmModel* model = Find(type.maPropModels.at(PropType::E_NORMAL).mModelName);
        ASSERT_NE(model, nullptr) << Narrow(name);
        const Extent e = ExtentOf(*model);
        Extent outline;
        for (const auto& p : type.maCollisionPoints) {
            // Collision points are flat ground pixels: their X is the model's x and their Y its z,
            // so a point at (40, -16) becomes x = 5, z = -2. The outline's y range stays unset.
            outline.x0 = std::min(outline.x0, p.X / 8), outline.x1 = std::max(outline.x1, p.X / 8);
            outline.z0 = std::min(outline.z0, p.Y / 8), outline.z1 = std::max(outline.z1, p.Y / 8);
        }
        // Nothing collides where nothing is drawn.
        const float slack = 0.3f;
        // The slack of 0.3 is 2.4 ground pixels.
        EXPECT_GE(outline.x0, e.x0 - slack) << Narrow(name);
        EXPECT_LE(outline.x1, e.x1 + slack) << Narrow(name);
        EXPECT_GE(outline.z0, e.z0 - slack) << Narrow(name);
        EXPECT_LE(outline.z1, e.z1 + slack) << Narrow(name);
        // And a building's whole footprint collides (rotor blades reach past a helicopter's).
        if (type.getIsBuilding() && type.mCommonName.find(u"helicopter") == vystl::wstring::npos) {
            // Together with the slack this brackets each side: for a model edge at x0 = -10 the
            // outline's edge must lie between -10.3 and -7.5.
            const float reach = 2.5f;
            EXPECT_GE(e.x0, outline.x0 - reach) << Narrow(name);
            EXPECT_LE(e.x1, outline.x1 + reach) << Narrow(name);
            EXPECT_GE(e.z0, outline.z0 - reach) << Narrow(name);
            EXPECT_LE(e.z1, outline.z1 + reach) << Narrow(name);
        }
    }
}

TEST_F(TypeModelsTest, TheDefaultJunctionsPlaceOnlyCataloguedTypes)
{
    std::vector<DataBuilder::PropsFileRecord> records;
    // Junctions are numbered from 1, and the last number is included.
    for (int junction = 1; junction <= DataBuilder::K_DEFAULT_JUNCTION_COUNT; ++junction) {
        const std::vector<DataBuilder::PropsFileRecord> more = DataBuilder::MakeJunctionProps(junction);
        // A junction without records would otherwise pass unnoticed, as the loop below would have
        // nothing of it to check.
        ASSERT_FALSE(more.empty()) << "junction " << junction;
        records.insert(records.end(), more.begin(), more.end());
    }
    for (const DataBuilder::PropsFileRecord& record : records) {
        const vystl::wstring name = TypesTest::Wide(record.name);
        if (record.kind == DataBuilder::PropsFileRecord::kParkedVehicle) {
            const VehicleType* type = VehicleTypes::FindVehicle(name);
            ASSERT_NE(type, nullptr);
            // Finding some vehicle is not enough: its name must equal the record's exactly.
            EXPECT_EQ(type->mName, name) << record.name;
        } else {
            EXPECT_NE(PropTypes::FindPropType(name), nullptr) << record.name;
        }
    }
}

} // namespace
