#pragma once
// A model seen by the game: a model registered in the 3D back end under its name (read from the
// model archive), with one ModelMesh, or none when the model could not be read. Made from its
// name directly or by the content manager's Load; destroyed by its owner, which unregisters it
// from the back end.

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class ModelMesh;

class Model {
public:
    // name: the model's asset name (for example u"MODELS/CUBE"), ASCII.
    explicit Model(const vystl::wstring& name);
    // Unregisters the model (the back end frees its mesh, buffers, instances and texture
    // references), then destroys the meshes.
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    const vystl::vector<ModelMesh*>& getMeshes() const { return maMeshes; }
    int getMeshCount() const { return static_cast<int>(maMeshes.size()); }
    // The back end's model id.
    unsigned getId() const { return muId; }
    // The simple-draw classes of the parts (Quenlaris::Vdl::Model::K_HAS_*_PARTS).
    unsigned getFlags() const { return muFlags; }

private:
    unsigned muId = 0;
    unsigned muFlags = 0;
    vystl::vector<ModelMesh*> maMeshes;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
