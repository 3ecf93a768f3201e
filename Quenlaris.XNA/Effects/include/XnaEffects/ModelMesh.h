#pragma once
// The drawable mesh of a model seen by the game: the back end's mesh with one effect per part
// (a view over the part's effect instance, in part order) and the mesh's bounding sphere.
// Made and destroyed by its Model.

#include "VySTL/vector.h"
#include "XnaFramework/BoundingSphere.h"

namespace Quenlaris {
namespace Vdl {
class ModelMesh;
}
} // namespace Quenlaris

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class Effect;

class ModelMesh {
public:
    // One effect over each part's instance; the sphere from the model file.
    explicit ModelMesh(Quenlaris::Vdl::ModelMesh* mesh);
    // Destroys the effects (the instances belong to the back end's mesh).
    ~ModelMesh();
    ModelMesh(const ModelMesh&) = delete;
    ModelMesh& operator=(const ModelMesh&) = delete;

    const BoundingSphere& getBoundingSphere() const { return mBoundingSphere; }
    // One per part, in part order.
    const vystl::vector<Effect*>& getEffects() const { return maEffects; }
    Quenlaris::Vdl::ModelMesh* getMesh() const { return mpMesh; }

    // Begins every part's effect in part order (technique, program, instance values), then the
    // back end draws each part with its material values. While a model batch is open
    // (Quenlaris::Vdl::ModelBatch) the parts are queued with their techniques and instance values
    // instead, when the mesh can merge.
    void Draw();
    // The simple shader set's draws; the caller has made the simple program current and set its
    // uniforms.
    void DrawSimple();
    void DrawSimpleIlluminance();

private:
    Quenlaris::Vdl::ModelMesh* mpMesh;
    vystl::vector<Effect*> maEffects;
    BoundingSphere mBoundingSphere;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
