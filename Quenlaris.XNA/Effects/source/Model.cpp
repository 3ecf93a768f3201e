/*
 * Registers a model with the back end by name and wraps its mesh for the game.
 */
#include "XnaEffects/Model.h"

#include "Vdl/Model.h"
#include "Vdl/Registry.h"
#include "VyStdC/Strlcpy3Class.h"
#include "XnaEffects/ModelMesh.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace Vdl = Quenlaris::Vdl;

Model::Model(const vystl::wstring& name)
{
    const vystl::string narrow = Vy::StdC::Strlcpy<vystl::string>(name);
    muId = Vdl::Registry::RegisterModel(narrow.c_str());
    const Vdl::Model* model = Vdl::Registry::GetModel(muId);
    // An unknown id leaves the flags at 0 and the mesh list empty.
    if (!model)
        return;
    muFlags = model->GetFlags();
    if (model->GetMeshCount() > 0 && model->GetMesh())
        maMeshes.push_back(new ModelMesh(model->GetMesh()));
}

Model::~Model()
{
    // The wrappers outlive the back-end mesh briefly; their destructor deletes only their own
    // effects and never touches that mesh.
    Vdl::Registry::UnregisterModel(muId);
    for (ModelMesh* mesh : maMeshes)
        delete mesh;
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
