/*
 * Draws a stage's distant scenery, up to four models, through the world camera's view but with a
 * projection of its own. LoadStage fills the models, Update holds them at the world origin, and
 * Draw renders those that are loaded. Draw must come before the world's own drawing, because it
 * clears the depth buffer after any solid model and then puts the camera's view-projection back in
 * force.
 */
#include "ZarvoLibRendering/Backdrop.h"

#include <utility>

#include "Vdl/Device.h"
#include "XnaGraphics/RenderStateEnums.h"
#include "XnaFramework/MathHelper.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibRendering/SceneryStages.h"
#include "ZarvoLibResources/Model3D.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;

Backdrop::Backdrop()
    : mProjectionMatrix(Matrix::CreatePerspectiveFieldOfView(MathHelper::ToRadians(KF_FIELD_OF_VIEW),
                                                             KF_ASPECT_RATIO, KF_NEAR_PLANE, KF_FAR_PLANE)),
      mpModel(new Model3D()), mpSkydome(new Model3D()), mpHorizon(new Model3D()), mpWall(new Model3D())
{
}

// The four models are owned through raw pointers for the object's whole life; loading and
// unloading change only their contents.
Backdrop::~Backdrop()
{
    delete mpWall;
    delete mpHorizon;
    delete mpSkydome;
    delete mpModel;
}

void Backdrop::LoadStage()
{
    SceneryStages::Scenery stage;
    if (!SceneryStages::getCurrentStage(stage))
        return;
    // The names are pointers into the local stage record and are dereferenced unchecked, so a
    // stage without one of the models must give an empty string, not null. An empty name leaves
    // its model untouched.
    const std::pair<Model3D*, const vystl::wstring*> models[] = {{mpModel, stage.mpBackdrop},
                                                                 {mpSkydome, stage.mpSkydome},
                                                                 {mpHorizon, stage.mpHorizon},
                                                                 {mpWall, stage.mpBackdropWall}};
    for (const auto& [model, name] : models)
        if (!name->empty())
            model->Load(*name);
}

void Backdrop::UnloadStage()
{
    for (Model3D* model : {mpModel, mpSkydome, mpHorizon, mpWall})
        model->Unload();
}

void Backdrop::Update()
{
    if (WorldScreenCamera::IsDrawingShadow())
        return;
    for (Model3D* model : {mpModel, mpSkydome, mpHorizon, mpWall}) {
        model->setPosition(Microsoft::Xna::Framework::Vector3());
        model->setRotationMatrix(Matrix::getIdentity());
        model->setScaleFloat(1.0f);
    }
}

void Backdrop::Draw(Camera& camera)
{
    const bool solids = mpHorizon->getIsLoaded() || mpWall->getIsLoaded() || mpModel->getIsLoaded();
    // Leaving here is before the view-projection is switched, so there is nothing to restore.
    if (!solids && !mpSkydome->getIsLoaded())
        return;
    // XNA multiplies row vectors, so the view comes first.
    const Matrix viewProjection = camera.getViewMatrix() * mProjectionMatrix;
    Rendering::DrawFromViewProjection(viewProjection);
    mDrawCamera.setViewProjectionMatrix(viewProjection);
    // Farthest first: the sky behind everything, then the solids by depth.
    if (mpSkydome->getIsLoaded())
        mpSkydome->Draw(mDrawCamera, false, false);
    for (Model3D* model : {mpHorizon, mpWall, mpModel})
        if (model->getIsLoaded())
            model->Draw(mDrawCamera, true, true);
    // Those depths are the backdrop's projection's: the world's draws start from a clear depth.
    if (solids)
        Quenlaris::Vdl::Device::Clear(Microsoft::Xna::Framework::Graphics::ClearOptions::DepthBuffer, 0.0f,
                                      0.0f, 0.0f, 0.0f, 1.0f, 0);
    Rendering::DrawFromViewProjection(camera.getViewProjectionMatrix());
}

} // namespace ZarvoLib
