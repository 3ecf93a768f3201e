#include "ZarvoLibRendering/Backdrop.h"

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibResources/Model3D.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;

Backdrop::Backdrop()
    : mProjectionMatrix(Matrix::CreatePerspectiveFieldOfView(MathHelper::ToRadians(KF_FIELD_OF_VIEW),
                                                             KF_ASPECT_RATIO, KF_NEAR_PLANE, KF_FAR_PLANE)),
      mpModel(new Model3D())
{
}

Backdrop::~Backdrop()
{
    delete mpModel;
}

void Backdrop::LoadStage()
{
    const Stage* stage = Progression::getCurrentStage();
    if (stage != nullptr && !stage->mBackdrop.empty())
        mpModel->Load(stage->mBackdrop);
}

void Backdrop::UnloadStage()
{
    mpModel->Unload();
}

void Backdrop::Update()
{
    if (WorldScreenCamera::IsDrawingShadow())
        return;
    mpModel->setPosition(Microsoft::Xna::Framework::Vector3());
    mpModel->setRotationMatrix(Matrix::getIdentity());
    mpModel->setScaleFloat(1.0f);
}

void Backdrop::Draw(Camera& camera)
{
    if (!mpModel->getIsLoaded())
        return;
    const Matrix viewProjection = camera.getViewMatrix() * mProjectionMatrix;
    Rendering::DrawFromViewProjection(viewProjection);
    mDrawCamera.setViewProjectionMatrix(viewProjection);
    mpModel->Draw(mDrawCamera, false, false);
    Rendering::DrawFromViewProjection(camera.getViewProjectionMatrix());
}

} // namespace ZarvoLib
