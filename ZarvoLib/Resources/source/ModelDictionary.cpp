#include "ZarvoLibResources/ModelDictionary.h"

#include "ZarvoLibResources/LoadBudget.h"
#include "ZarvoLibResources/Model3D.h"

namespace ZarvoLib {

#define ZARVO_MODEL_ROW(id, path) {nullptr, ModelDictionary::id, path},
ModelDictionary::ModelData ModelDictionary::maModelData[KI_NUM_MODELS] = {
    ZARVO_MODEL_DICTIONARY_ROWS(ZARVO_MODEL_ROW)};
#undef ZARVO_MODEL_ROW

static_assert(ModelDictionary::KI_NUM_MODELS == 53, "the model table has 53 rows");

Model3D* ModelDictionary::GetModel(EModel id)
{
    if (id < 0 || id >= KI_NUM_MODELS)
        return nullptr;
    return maModelData[id].mpModel;
}

bool ModelDictionary::LoadContent()
{
    LoadBudget budget;
    budget.Start();
    for (ModelData& row : maModelData) {
        if (row.mPath.empty() || row.mpModel)
            continue; // loaded by an earlier share, or nothing to load: no time spent
        // The row keeps the model whatever the load reads, so it is never loaded again.
        row.mpModel = new Model3D();
        row.mpModel->Load(row.mPath);
        if (budget.IsSpent())
            return false;
    }
    return true;
}

void ModelDictionary::Release()
{
    for (ModelData& row : maModelData) {
        delete row.mpModel;
        row.mpModel = nullptr;
    }
}

} // namespace ZarvoLib
