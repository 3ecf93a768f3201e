/*
 * Pairs a back-end mesh with one effect view per part, and draws it at once or through an open
 * batch.
 */
#include "XnaEffects/ModelMesh.h"

#include "Vdl/ModelBatch.h"
#include "Vdl/ModelMesh.h"
#include "XnaEffects/Effect.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

ModelMesh::ModelMesh(Quenlaris::Vdl::ModelMesh* mesh) : mpMesh(mesh)
{
    // A null mesh leaves no effects, and the draw methods then do nothing.
    if (!mesh)
        return;
    for (unsigned part = 0; part < mesh->GetPartCount(); ++part) {
        auto* effect = new Effect();
        effect->Construct(nullptr, mesh->GetEffectInstance(static_cast<int>(part)));
        maEffects.push_back(effect);
    }
    const float* sphere = mesh->GetBoundingSphere();
    // The four floats are the centre's x, y and z, then the radius.
    mBoundingSphere = BoundingSphere(Vector3(sphere[0], sphere[1], sphere[2]), sphere[3]);
}

ModelMesh::~ModelMesh()
{
    for (Effect* effect : maEffects)
        delete effect;
}

void ModelMesh::Draw()
{
    if (!mpMesh)
        return;
    if (Quenlaris::Vdl::ModelBatch::IsOpen()) {
        // Techniques are selected before Queue because the batch records them. If Queue returns
        // false, the mesh is drawn directly below, where Begin selects them again.
        for (Effect* effect : maEffects)
            effect->SelectTechnique();
        if (Quenlaris::Vdl::ModelBatch::Queue(mpMesh))
            return;
    }
    for (Effect* effect : maEffects)
        effect->Begin();
    mpMesh->Draw();
}

void ModelMesh::DrawSimple()
{
    if (mpMesh)
        mpMesh->DrawSimple();
}

void ModelMesh::DrawSimpleIlluminance()
{
    if (mpMesh)
        mpMesh->DrawSimpleIlluminance();
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
