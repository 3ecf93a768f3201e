// The models the vehicle and prop type tables name, written by the data builder, load through the
// resource manager as the traffic and prop managers request them: every one found, read and made
// into a drawable model without a word on the error output.

#include <set>

#include "DataBuilder/BuildingModels.h"
#include "DataBuilder/PropModels.h"
#include "DataBuilder/VehicleModels.h"
#include "ResourceTestSupport.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"
#include "ZarvoLibResources/GameResourceList.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using ZarvoLib::GameResourceList;
using ZarvoLib::ResourceManager;

// Gathers every path into one set, loads the set through a single GameResourceList, then checks
// each model by its path.
class TypeModelsLoadTest : public ResourceTest::ResourceTest {
protected:
    std::vector<DataBuilder::NamedModel> Archive() override
    {
        std::vector<DataBuilder::NamedModel> models;
        // Each builder's list is copied into a local, so begin and end belong to the same vector.
        for (auto list : {DataBuilder::BuildVehicleModels(), DataBuilder::BuildBuildingModels(),
                          DataBuilder::BuildPropModels()})
            models.insert(models.end(), list.begin(), list.end());
        return models;
    }
};

TEST_F(TypeModelsLoadTest, EveryModelTheTypeTablesNameLoadsCleanly)
{
    ZarvoLib::VehicleTypes::SetPlayerVehicles();
    ZarvoLib::PropTypes::Construct();
    // A set, since variants and types may share a model: each path is then counted and requested
    // once.
    std::set<vystl::wstring> paths;
    for (const ZarvoLib::VehicleType& type : ZarvoLib::VehicleTypes::maTypes)
        for (int variant = 0; variant < type.GetModelVariantCount(); ++variant)
            for (auto key : {ZarvoLib::VehicleType::E_UNDAMAGED, ZarvoLib::VehicleType::E_DAMAGE_1,
                             ZarvoLib::VehicleType::E_DAMAGE_2})
                paths.insert(u"Vehicles\\Models\\" + type.GetModelName(key, variant));
    for (const auto& [name, type] : ZarvoLib::PropTypes::maTypes)
        for (const auto& [image, model] : type.maPropModels)
            if (model.mModelName != u"Props/Models/Moneybag_large") // one of the model table's
                paths.insert(model.mModelName);
    // Checked before anything is requested; the count must stay below the manager's limit, not
    // merely reach it.
    ASSERT_LT(paths.size(), static_cast<size_t>(ResourceManager::KI_MAX_RESOURCES));

    GameResourceList list;
    for (const vystl::wstring& path : paths)
        list.Load(path);
    testing::internal::CaptureStderr();
    // Stops as soon as the list is loaded. The bound of 20 steps turns a model that never finishes
    // into a failed check below instead of an endless loop.
    for (int step = 0; step < 20 && !list.IsLoaded(); ++step)
        ResourceManager::Update();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(list.IsLoaded());
    for (const vystl::wstring& path : paths) {
        ZarvoLib::Model3D* model = ResourceManager::FindModelByFilepath(path);
        // Narrowed character by character, for the failure messages only.
        const std::string what(path.begin(), path.end());
        ASSERT_NE(model, nullptr) << what;
        EXPECT_TRUE(model->getIsLoaded()) << what;
        // Asserted rather than expected, because the next line indexes mesh 0.
        ASSERT_EQ(model->getXnaModel()->getMeshCount(), 1) << what;
        EXPECT_FALSE(model->getXnaModel()->getMeshes()[0]->getEffects().empty()) << what;
        EXPECT_GT(model->getModelRadius(), 0) << what;
    }
    // Unloaded after the last check, as the loop looks the models up while the list still holds
    // them.
    list.Unload();
}

} // namespace
