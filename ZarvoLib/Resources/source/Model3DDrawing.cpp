/*
 * Draws a model unless it is unloaded, fully transparent or outside the camera frustum. It sets
 * just the world matrix, colour and flash; the camera argument is not read.
 */
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibResources/Model3D.h"

namespace ZarvoLib {

void Model3D::Draw(Camera& /*camera*/)
{
    if (!mbIsLoaded || mColour.A == 0 || mpXnaModel == nullptr)
        return;
    mBoundingSphere.Transform(mWorldMatrix, mTransformedBoundingSphere);
    Microsoft::Xna::Framework::ContainmentType::EContainmentType containment;
    Rendering::getCameraFrustum().Contains(mTransformedBoundingSphere, containment);
    // A sphere that merely crosses the frustum's edge is still drawn.
    if (containment == Microsoft::Xna::Framework::ContainmentType::Disjoint)
        return;
    const auto& meshes = mpXnaModel->getMeshes();
    // Records and meshes pair up by index, as Load filled them.
    for (size_t i = 0; i < meshes.size() && i < mapMeshParameters.size(); ++i) {
        // Each effect of the mesh gets its values before the mesh draws with them.
        for (const ParameterRecord& record : mapMeshParameters[i]) {
            if (record[KI_WORLD_PARAMETER] != nullptr)
                record[KI_WORLD_PARAMETER]->SetValue(mWorldMatrix);
            if (record[KI_OBJECT_COLOUR_PARAMETER] != nullptr)
                record[KI_OBJECT_COLOUR_PARAMETER]->SetValue(mColour.ToVector4());
            if (record[KI_FLASH_AMOUNT_PARAMETER] != nullptr)
                record[KI_FLASH_AMOUNT_PARAMETER]->SetValue(mfFlashAmount);
        }
        meshes[i]->Draw();
    }
}

} // namespace ZarvoLib
