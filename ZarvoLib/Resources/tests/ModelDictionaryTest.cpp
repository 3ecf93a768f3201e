/*
 * Tests the static table of feature models against the data set that the archive is built from,
 * and then its loading and release. LoadContent fills the rows that have no model yet, stops when
 * its time budget is spent and returns true once the table is complete, so a caller repeats it
 * until then. GetModel reads the same table by id, and Release empties it. The table is shared by
 * all the tests here, and each of them counts on finding it empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceTestSupport.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"

namespace {

using ResourceTest::LoadClock;
using ZarvoLib::Model3D;
using ZarvoLib::ModelDictionary;

class ModelDictionaryTest : public ResourceTest::ResourceTest {
protected:
    static int Loaded()
    {
        int loaded = 0;
        // A row counts as loaded when its pointer is set, and each such test adds 0 or 1.
        for (const auto& row : ModelDictionary::maModelData)
            loaded += row.mpModel != nullptr;
        return loaded;
    }
};

TEST_F(ModelDictionaryTest, EveryRowIsItsIdAndNamesAModelOfTheDefaultDataSet)
{
    const std::vector<DataBuilder::NamedModel> models = DataBuilder::BuildFeatureModels();
    // The counts have to agree first, because the loop below uses the table's ids to index the
    // builder's list. The two must also stay in the same order.
    ASSERT_EQ(models.size(), size_t(ModelDictionary::KI_NUM_MODELS));
    for (int id = 0; id < ModelDictionary::KI_NUM_MODELS; ++id) {
        const auto& row = ModelDictionary::maModelData[id];
        EXPECT_EQ(row.meModel, id);
        EXPECT_EQ(row.mpModel, nullptr);
        const std::string& path = models[size_t(id)].path;
        // The path is widened character by character, which is enough for plain ASCII names.
        EXPECT_EQ(row.mPath, vystl::wstring(path.begin(), path.end())) << id;
    }
    // Two rows are spelled out because their paths differ in the case of "models", which the table
    // must keep as written.
    EXPECT_EQ(ModelDictionary::maModelData[ModelDictionary::E_MODEL_CHUNK_01].mPath,
              u"Features/models/chunk01");
    EXPECT_EQ(ModelDictionary::maModelData[ModelDictionary::E_MODEL_TUG_BOAT].mPath,
              u"Features/Models/tug_boat");
}

TEST_F(ModelDictionaryTest, EveryRowLoadsAModelWithItsPartsFromTheDefaultArchive)
{
    testing::internal::CaptureStderr();
    // One call is expected to finish the whole table, so these loads have to fit within a single
    // call's budget.
    EXPECT_TRUE(ModelDictionary::LoadContent());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every path is in the archive and reads cleanly";
    for (int id = 0; id < ModelDictionary::KI_NUM_MODELS; ++id) {
        Model3D* model = ModelDictionary::GetModel(static_cast<ModelDictionary::EModel>(id));
        ASSERT_NE(model, nullptr) << id;
        EXPECT_TRUE(model->getIsLoaded()) << id;
        ASSERT_EQ(model->getXnaModel()->getMeshCount(), 1) << id;
        EXPECT_FALSE(model->getXnaModel()->getMeshes()[0]->getEffects().empty()) << id;
        EXPECT_GT(model->getModelRadius(), 0) << id;
    }
    // The two rows of one path hold two models.
    EXPECT_NE(ModelDictionary::GetModel(ModelDictionary::E_MODEL_LOBSTER_FOOT_L),
              ModelDictionary::GetModel(ModelDictionary::E_MODEL_LOBSTER_FOOT_R));
    // The right foot's row names the left foot's path on purpose here, and each row still owns a
    // model, so deleting both is sound.
    EXPECT_EQ(ModelDictionary::GetModel(ModelDictionary::E_MODEL_LOBSTER_FOOT_R)->getModelPath(),
              u"Features/Models/lobster_foot_l");
}

TEST_F(ModelDictionaryTest, ReleaseDeletesEveryModelAndALaterLoadLoadsThemAgain)
{
    ASSERT_TRUE(ModelDictionary::LoadContent());
    ASSERT_EQ(Loaded(), ModelDictionary::KI_NUM_MODELS);
    ModelDictionary::Release();
    // The pointers must be cleared as well as the models deleted: LoadContent passes over a row
    // whose pointer is set and would never fill it again.
    EXPECT_EQ(Loaded(), 0);
    EXPECT_EQ(ModelDictionary::GetModel(ModelDictionary::E_MODEL_TUG_BOAT), nullptr);
    ASSERT_TRUE(ModelDictionary::LoadContent());
    EXPECT_EQ(Loaded(), ModelDictionary::KI_NUM_MODELS);
    EXPECT_TRUE(ModelDictionary::GetModel(ModelDictionary::E_MODEL_TUG_BOAT)->getIsLoaded());
}

TEST_F(ModelDictionaryTest, IdsOutsideTheTableAndRowsNotLoadedGiveNull)
{
    for (int id : {-1, 0, 52, 53, 1000})
        EXPECT_EQ(ModelDictionary::GetModel(static_cast<ModelDictionary::EModel>(id)), nullptr) << id;
    ASSERT_TRUE(ModelDictionary::LoadContent());
    EXPECT_NE(ModelDictionary::GetModel(ModelDictionary::E_MODEL_TUG_BOAT), nullptr);
    // With every row loaded, a null can only mean that the id lies outside the table, so 53 is
    // past its end.
    EXPECT_EQ(ModelDictionary::GetModel(static_cast<ModelDictionary::EModel>(53)), nullptr);
    EXPECT_EQ(ModelDictionary::GetModel(static_cast<ModelDictionary::EModel>(-1)), nullptr);
}

TEST_F(ModelDictionaryTest, EachCallLoadsUntilItsBudgetIsSpentAndAtLeastOneRow)
{
    // A load of 0.5 s overruns the budget by itself, yet each call still loads one row, so loading
    // always moves on. The second column shows that the budget starts afresh with each call.
    const struct {
        double cost;
        int firstCall;
        int secondCall;
    } cases[] = {
        // After row 0 the call has spent 0.15 s, after row 1 0.3 s.
        {0.15, 2, 4},
        {0.5, 1, 2},
    };
    for (const auto& c : cases) {
        LoadClock::Install(c.cost);
        EXPECT_FALSE(ModelDictionary::LoadContent());
        EXPECT_EQ(Loaded(), c.firstCall) << c.cost;
        Model3D* first = ModelDictionary::GetModel(ModelDictionary::E_MODEL_MONEYBAG_LARGE);
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(ModelDictionary::LoadContent());
        EXPECT_EQ(Loaded(), c.secondCall) << c.cost;
        EXPECT_EQ(ModelDictionary::GetModel(ModelDictionary::E_MODEL_MONEYBAG_LARGE), first)
            << "not loaded again";
        // Two calls were made above. The limit of 100 ends the test if LoadContent never reports
        // completion, and leaves room for one row a call.
        int calls = 2;
        while (!ModelDictionary::LoadContent())
            ASSERT_LT(++calls, 100);
        EXPECT_EQ(Loaded(), ModelDictionary::KI_NUM_MODELS);
        // The next case expects an empty table, so each model is deleted and its pointer cleared.
        for (auto& row : ModelDictionary::maModelData) {
            delete row.mpModel;
            row.mpModel = nullptr;
        }
    }
}

TEST_F(ModelDictionaryTest, ACallWithEveryRowLoadedCreatesNothing)
{
    ASSERT_TRUE(ModelDictionary::LoadContent());
    Model3D* before[ModelDictionary::KI_NUM_MODELS];
    for (int id = 0; id < ModelDictionary::KI_NUM_MODELS; ++id)
        before[id] = ModelDictionary::maModelData[id].mpModel;
    // The costly clock goes in only after the table is full. If a passed row were charged like a
    // load, the first would spend the budget and the call would return false.
    LoadClock::Install(0.5);
    EXPECT_TRUE(ModelDictionary::LoadContent()) << "passing loaded rows costs only the time test";
    for (int id = 0; id < ModelDictionary::KI_NUM_MODELS; ++id)
        EXPECT_EQ(ModelDictionary::maModelData[id].mpModel, before[id]) << id;
}

} // namespace
