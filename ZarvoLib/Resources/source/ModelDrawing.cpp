// Model3D's drawing: the frustum test, the render state, and the full or the simple path.
#include <cstring>

#include "Vdl/Effect.h"
#include "Vdl/Model.h"
#include "Vdl/ModelBatch.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"
#include "Vdl/SimplePass.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaEffects/Effect.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/EffectTechniqueCollection.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"
#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelCamera.h"
#include "ZarvoLibResources/ModelDrawState.h"
#include "SimpleFrameLights.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;
using Registry = Quenlaris::Vdl::Registry;

// The simple passes' light from behind dips a quarter down.
constexpr float KF_SIMPLE_BACK_LIGHT_Z = -0.25f;
// Side lights' share of the simple passes' ambient light, and the ambient light's gain when the
// main light comes from nearly straight above (its direction's z below the threshold).
constexpr float KF_SIMPLE_SIDE_LIGHT_SHARE = 0.2f;
constexpr float KF_STEEP_LIGHT_Z = -0.8f;
constexpr float KF_STEEP_LIGHT_AMBIENT_GAIN = 2.0f;

void CopyMatrix(const Matrix& m, float* out)
{
    const float values[16] = {m.M11, m.M12, m.M13, m.M14, m.M21, m.M22, m.M23, m.M24,
                              m.M31, m.M32, m.M33, m.M34, m.M41, m.M42, m.M43, m.M44};
    std::memcpy(out, values, sizeof values);
}

void CopyVector(const Vector3& v, float* out)
{
    out[0] = v.X;
    out[1] = v.Y;
    out[2] = v.Z;
}

void CopyVector(const Vector4& v, float* out)
{
    out[0] = v.X;
    out[1] = v.Y;
    out[2] = v.Z;
    out[3] = v.W;
}

Vector4 LightColour(const ColorHSV& colour)
{
    return colour.GetColor().ToVector4();
}

// The values every model of the frame shares: the camera's and the lights'.
void MakeFrame(const ModelCamera& camera, Quenlaris::Vdl::SimplePass::Frame* frame)
{
    const SimpleFrameLights lights =
        MakeSimpleFrameLights(ModelDrawState::getLightDirection(), LightingMixer::mCurrentLightingDefinition);
    CopyMatrix(camera.getViewProjectionMatrix(), frame->mafViewProjection);
    CopyVector(lights.mLightDirection, frame->mafLightDirection);
    CopyVector(lights.mLightColour, frame->mafLightColour);
    CopyVector(lights.mLight1Direction, frame->mafLight1Direction);
    CopyVector(lights.mLight1Colour, frame->mafLight1Colour);
    CopyVector(lights.mAmbientColour, frame->mafAmbientColour);
}

} // namespace

SimpleFrameLights MakeSimpleFrameLights(Vector3 light, const LightingDefinition& lighting)
{
    SimpleFrameLights lights;
    lights.mLightDirection = light;
    lights.mLightColour = LightColour(lighting.mLightColour);
    Vector3 back = Vector3::Transform(light, Matrix::CreateRotationZ(MathHelper::ToRadians(180.0f)));
    back.Z = KF_SIMPLE_BACK_LIGHT_Z;
    lights.mLight1Direction = Vector3::Normalize(back);
    lights.mLight1Colour = LightColour(lighting.mLight1Colour);
    const float gain = light.Z < KF_STEEP_LIGHT_Z ? KF_STEEP_LIGHT_AMBIENT_GAIN : 1.0f;
    lights.mAmbientColour = (LightColour(lighting.mAmbientColour) +
                             LightColour(lighting.mLight2Colour) * KF_SIMPLE_SIDE_LIGHT_SHARE +
                             LightColour(lighting.mLight4Colour) * KF_SIMPLE_SIDE_LIGHT_SHARE) *
                            gain;
    return lights;
}

void Model3D::Draw(ModelCamera& camera)
{
    Draw(camera, true, true);
}

void Model3D::Draw(ModelCamera& camera, bool depthTest, bool depthWrites)
{
    // Nothing of an invisible or unloaded model touches the device.
    if (mColour.A == 0 || !mbIsLoaded || !mpXnaModel)
        return;
    mTransformedBoundingSphere = mBoundingSphere.Transform(mWorldMatrix);
    Microsoft::Xna::Framework::ContainmentType::EContainmentType containment;
    ModelDrawState::getCameraFrustum().Contains(mTransformedBoundingSphere, containment);
    if (containment == Microsoft::Xna::Framework::ContainmentType::Disjoint)
        return;

    if (HostGraphics::getDevice()) {
        using namespace Microsoft::Xna::Framework::Graphics;
        RenderState& state = HostGraphics::getDevice()->getRenderState();
        state.setAlphaBlendEnable(mbAlphaBlendEnable);
        state.setSourceBlend(meSourceBlend);
        state.setDestinationBlend(meDestinationBlend);
        state.setDepthBufferEnable(depthTest);
        state.setDepthBufferWriteEnable(depthWrites);
        state.setAlphaFunction(CompareFunction::Greater);
        state.setAlphaTestEnable(true);
    }

    const unsigned flags = mpXnaModel->getFlags();
    if (flags != 0) {
        if (flags & Quenlaris::Vdl::Model::K_HAS_MODEL_PARTS)
            DrawSimple(camera);
        if (flags & Quenlaris::Vdl::Model::K_HAS_ILLUMINANCE_PARTS)
            DrawSimpleIlluminance(camera);
        if (flags & Quenlaris::Vdl::Model::K_HAS_WATER_PARTS)
            DrawSimple(camera);
        return;
    }

    const Vector4 colour = mColour.ToVector4();
    const auto& meshes = mpXnaModel->getMeshes();
    for (size_t m = 0; m < meshes.size(); ++m) {
        const auto& effects = meshes[m]->getEffects();
        for (size_t e = 0; e < effects.size(); ++e) {
            Microsoft::Xna::Framework::Graphics::Effect* effect = effects[e];
            effect->setCurrentTechnique(effect->getTechniques()[ModelDrawState::getTechnique()]);
            // An effect without one of the three parameters simply does not get it.
            const ParameterRecord& record = mapMeshParameters[m][e];
            if (EffectParameter* world = record[KI_WORLD_PARAMETER])
                world->SetValue(mWorldMatrix);
            if (EffectParameter* objectColour = record[KI_OBJECT_COLOUR_PARAMETER])
                objectColour->SetValue(colour);
            if (EffectParameter* flash = record[KI_FLASH_AMOUNT_PARAMETER])
                flash->SetValue(mfFlashAmount);
        }
        meshes[m]->Draw();
    }
}

namespace {

// One simple pass: the program of the effect, the frame's values when it became current, the
// model's own values and the sampler's unit; then the meshes draw. While a model batch is open the
// meshes that can merge are queued with the pass instead (Quenlaris::Vdl::ModelBatch), and the pass
// is bound again before each mesh drawn at once, as a batch drawn in between binds its own values.
template <typename DrawMesh>
void DrawSimplePass(Quenlaris::Vdl::Effect* effect, const int* params, bool illuminance,
                    const ModelCamera& camera, const Microsoft::Xna::Framework::Graphics::Model& model,
                    const Matrix& world, const Vector4& colour, float flash, DrawMesh drawMesh)
{
    Quenlaris::Vdl::Shader* shader = effect ? effect->GetTechnique(0) : nullptr;
    if (!shader)
        return;
    Quenlaris::Vdl::SimplePass pass;
    pass.mpShader = shader;
    pass.mpParams = params;
    pass.mbIlluminance = illuminance;
    MakeFrame(camera, &pass.mFrame);
    CopyMatrix(world, pass.mafWorld);
    CopyVector(colour, pass.mafObjectColour);
    pass.mfFlashAmount = flash;
    if (!Quenlaris::Vdl::ModelBatch::IsOpen()) {
        pass.Bind(pass.mafWorld);
        for (auto* mesh : model.getMeshes())
            drawMesh(mesh);
        return;
    }
    for (auto* mesh : model.getMeshes()) {
        if (Quenlaris::Vdl::ModelBatch::QueueSimple(mesh->getMesh(), pass))
            continue;
        pass.Bind(pass.mafWorld);
        drawMesh(mesh);
    }
}

} // namespace

void Model3D::DrawSimple(ModelCamera& camera)
{
    if (!mpXnaModel)
        return;
    DrawSimplePass(Registry::GetSimpleDrawModelEffect(), Registry::gSimpleDrawModelParams, false, camera,
                   *mpXnaModel, mWorldMatrix, mColour.ToVector4(), mfFlashAmount,
                   [](auto* mesh) { mesh->DrawSimple(); });
}

void Model3D::DrawSimpleIlluminance(ModelCamera& camera)
{
    if (!mpXnaModel)
        return;
    DrawSimplePass(Registry::GetSimpleDrawIlluminanceEffect(), Registry::gSimpleDrawIlluminanceParams, true,
                   camera, *mpXnaModel, mWorldMatrix, mColour.ToVector4(), mfFlashAmount,
                   [](auto* mesh) { mesh->DrawSimpleIlluminance(); });
}

} // namespace ZarvoLib
