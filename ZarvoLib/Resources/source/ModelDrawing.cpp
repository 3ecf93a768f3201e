// Model3D's drawing: the frustum test, the render state, and the full or the simple path.
#include <GLES2/gl2.h>

#include "Platform/GLFunctions.h"
#include "Vdl/Effect.h"
#include "Vdl/Model.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"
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

void UploadMatrix(int location, const Matrix& m)
{
    const float values[16] = {m.M11, m.M12, m.M13, m.M14, m.M21, m.M22, m.M23, m.M24,
                              m.M31, m.M32, m.M33, m.M34, m.M41, m.M42, m.M43, m.M44};
    Platform::GL().UniformMatrix4fv(location, 1, GL_FALSE, values);
}

void UploadVector(int location, const Vector3& v)
{
    const float values[3] = {v.X, v.Y, v.Z};
    Platform::GL().Uniform3fv(location, 1, values);
}

void UploadVector(int location, const Vector4& v)
{
    const float values[4] = {v.X, v.Y, v.Z, v.W};
    Platform::GL().Uniform4fv(location, 1, values);
}

Vector4 LightColour(const ColorHSV& colour)
{
    return colour.GetColor().ToVector4();
}

// The values every model of the frame shares, sent when the program became current.
void UploadFrameUniforms(const int* params, const ModelCamera& camera)
{
    const SimpleFrameLights lights =
        MakeSimpleFrameLights(ModelDrawState::getLightDirection(), LightingMixer::mCurrentLightingDefinition);
    UploadMatrix(params[Registry::SIMPLE_VIEW_PROJECTION], camera.getViewProjectionMatrix());
    UploadVector(params[Registry::SIMPLE_LIGHT_DIRECTION], lights.mLightDirection);
    UploadVector(params[Registry::SIMPLE_LIGHT_COLOR], lights.mLightColour);
    UploadVector(params[Registry::SIMPLE_LIGHT1_DIRECTION], lights.mLight1Direction);
    UploadVector(params[Registry::SIMPLE_LIGHT1_COLOR], lights.mLight1Colour);
    UploadVector(params[Registry::SIMPLE_AMBIENT_COLOR], lights.mAmbientColour);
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
// model's own values and the sampler's unit; then the mesh draws.
template <typename DrawMesh>
void DrawSimplePass(Quenlaris::Vdl::Effect* effect, const int* params, const ModelCamera& camera,
                    const Microsoft::Xna::Framework::Graphics::Model& model, const Matrix& world,
                    const Vector4& colour, float flash, DrawMesh drawMesh)
{
    Quenlaris::Vdl::Shader* shader = effect ? effect->GetTechnique(0) : nullptr;
    if (!shader)
        return;
    if (shader->Bind())
        UploadFrameUniforms(params, camera);
    const Platform::GLFunctions& gl = Platform::GL();
    UploadVector(params[Registry::SIMPLE_OBJECT_COLOUR], colour);
    gl.Uniform1f(params[Registry::SIMPLE_FLASH_AMOUNT], flash);
    UploadMatrix(params[Registry::SIMPLE_WORLD], world);
    const int unit = params[Registry::SIMPLE_TEXTURE_UNIT];
    gl.ActiveTexture(static_cast<GLenum>(unit));
    gl.Uniform1i(params[Registry::SIMPLE_TEXTURE_SAMPLER], unit - static_cast<int>(GL_TEXTURE0));
    for (auto* mesh : model.getMeshes())
        drawMesh(mesh);
}

} // namespace

void Model3D::DrawSimple(ModelCamera& camera)
{
    if (!mpXnaModel)
        return;
    DrawSimplePass(Registry::GetSimpleDrawModelEffect(), Registry::gSimpleDrawModelParams, camera,
                   *mpXnaModel, mWorldMatrix, mColour.ToVector4(), mfFlashAmount,
                   [](auto* mesh) { mesh->DrawSimple(); });
}

void Model3D::DrawSimpleIlluminance(ModelCamera& camera)
{
    if (!mpXnaModel)
        return;
    DrawSimplePass(Registry::GetSimpleDrawIlluminanceEffect(), Registry::gSimpleDrawIlluminanceParams, camera,
                   *mpXnaModel, mWorldMatrix, mColour.ToVector4(), mfFlashAmount,
                   [](auto* mesh) { mesh->DrawSimpleIlluminance(); });
}

} // namespace ZarvoLib
