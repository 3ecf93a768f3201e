// The registry's model table.
#include <cstdio>

#include "RegistryHeaps.h"
#include "Vdl/Model.h"
#include "Vdl/Registry.h"

namespace Quenlaris {
namespace Vdl {

vystl::map<unsigned, Model*> Registry::gModels;
// Ids of unregistered models, reused last in, first out.
vystl::vector<unsigned> Registry::gModelFreeList;

unsigned Registry::RegisterModel(const char* name)
{
    // The model is stored and given an id even when its name is refused or Construct has not run,
    // so callers always get an id that GetModel can find.
    Model* model = new Model();
    char normalised[K_MAX_PATH + 1];
    if (!gbConstructed)
        std::fprintf(stderr, "Registry: model '%s' registered before Construct; it is empty\n", name);
    else if (!NormalisePath(name, normalised, sizeof normalised))
        std::fprintf(stderr, "Registry: model name '%s' is too long; the model is empty\n", name);
    else
        model->Construct(normalised, &gStagingAllocator, &gRegistryAllocator);

    unsigned id;
    if (!gModelFreeList.empty()) {
        id = gModelFreeList.back();
        gModelFreeList.pop_back();
    } else {
        // With no free id, the ids in use are exactly 0 to size - 1, so size is unused. After 0, 1
        // and 2, unregistering 1 makes the next model 1 and the one after it 3.
        id = static_cast<unsigned>(gModels.size());
    }
    model->SetId(id);
    gModels[id] = model;
    return id;
}

Model* Registry::GetModel(unsigned id)
{
    auto found = gModels.find(id);
    return found == gModels.end() ? nullptr : found->second;
}

void Registry::UnregisterModel(unsigned id)
{
    auto found = gModels.find(id);
    // Returning here for an unknown id keeps a second call from putting the same id on the free
    // list twice.
    if (found == gModels.end())
        return;
    gModelFreeList.push_back(id);
    delete found->second; // destroys the mesh
    gModels.erase(found);
}

} // namespace Vdl
} // namespace Quenlaris
