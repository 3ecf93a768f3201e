#include "ZarvoLibRendering/FloorPicture.h"

#include <cstring>
#include <utility>

#include "Vdl/DepthOnlyPass.h"
#include "Vdl/Device.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/KeptPicture.h"
#include "Vdl/ModelMesh.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaEffects/Effect.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDrawState.h"

namespace ZarvoLib {
namespace {

template <typename T>
void Append(std::vector<uint8_t>& key, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    key.insert(key.end(), bytes, bytes + sizeof value);
}

// Whether the render pass hands the effect of that name the clock (its pictures change by
// themselves from frame to frame).
bool ReadsTheClock(const char* effect)
{
    for (int e = 0; e < Rendering::KI_NUM_EFFECTS; ++e)
        if (Rendering::mEffectNames[static_cast<size_t>(e)] == effect)
            return Rendering::GetGlobalParameter(e, Rendering::E_TIME) != nullptr;
    return false;
}

} // namespace

struct FloorPicture::Kept {
    Quenlaris::Vdl::KeptPicture mPicture;
    // The floor's depth laid down again after the copy.
    Quenlaris::Vdl::DepthOnlyPass mDepth;
    // As the floor's draws left it when the picture was drawn, and as it stood before Show.
    Quenlaris::Vdl::Device::State mAfterFloor{};
    Quenlaris::Vdl::Device::State mBeforeShow{};
};

FloorPicture::FloorPicture() : mpKept(new Kept()) { }

FloorPicture::~FloorPicture()
{
    delete mpKept;
}

FloorPicture::EMode FloorPicture::Begin(bool steady, const Camera& camera, const Model3D* const* models,
                                        int count)
{
    meMode = EMode::Direct;
    if (!steady || !MakeKey(camera, models, count)) {
        mbLastKey = false;
        return meMode;
    }
    if (mpKept->mPicture.IsHeld() && maKey == maHeldKey && !TexturesChangedSinceHeld() &&
        mpKept->mPicture.IsHeldForTarget()) {
        meMode = EMode::Showing;
    } else if (mbLastKey && maKey == maLastKey && mpKept->mPicture.BeginDrawing()) {
        meMode = EMode::Drawing;
        maHeldKey = maKey;
        muHeldTextureStamp = Quenlaris::Vdl::FrameTracker::GetTextureStamp();
    }
    std::swap(maKey, maLastKey);
    mbLastKey = true;
    return meMode;
}

bool FloorPicture::Show()
{
    if (meMode == EMode::Direct)
        return false;
    if (meMode == EMode::Drawing) {
        mpKept->mAfterFloor = Quenlaris::Vdl::Device::GetState();
        mpKept->mPicture.EndDrawing();
    }
    mpKept->mBeforeShow = Quenlaris::Vdl::Device::GetState();
    mpKept->mPicture.Show();
    if (mpKept->mPicture.ShowsDepth())
        return false;
    mpKept->mDepth.Begin();
    return true;
}

void FloorPicture::Finish()
{
    if (meMode == EMode::Direct)
        return;
    meMode = EMode::Direct;
    mpKept->mDepth.End();
    // What the floor's draws set (the models' blending, depth and alpha test through the render
    // state, their textures) as they left it; the rest (culling, stencil, colour writes) as it
    // was before the copy and the depth. The program stays the one the depth's draws left
    // bound: a floor program not bound since the frame's shared values changed would otherwise
    // be taken for current with the values of an earlier frame.
    const Quenlaris::Vdl::Device::State& floor = mpKept->mAfterFloor;
    Quenlaris::Vdl::Device::State state = mpKept->mBeforeShow;
    state.muBoundVp = Quenlaris::Vdl::Device::muBoundVp;
    state.miActiveTexture = floor.miActiveTexture;
    state.miTexture = floor.miTexture;
    namespace Graphics = Microsoft::Xna::Framework::Graphics;
    if (Graphics::GraphicsDevice* device = HostGraphics::getDevice()) {
        Graphics::RenderState& render = device->getRenderState();
        render.setAlphaBlendEnable(floor.mbAlphaBlendEnable);
        render.setSourceBlend(static_cast<Graphics::Blend::EBlend>(floor.meSourceBlend));
        render.setDestinationBlend(static_cast<Graphics::Blend::EBlend>(floor.meDestBlend));
        render.setDepthBufferEnable(floor.mbDepthBufferEnabled);
        render.setDepthBufferWriteEnable(floor.mbDepthBufferWriteEnabled);
        render.setAlphaFunction(
            static_cast<Graphics::CompareFunction::ECompareFunction>(floor.meAlphaFunction));
        render.setAlphaTestEnable(floor.mbAlphaTestEnable);
    }
    state.mbAlphaBlendEnable = floor.mbAlphaBlendEnable;
    state.meSourceBlend = floor.meSourceBlend;
    state.meDestBlend = floor.meDestBlend;
    state.mbDepthBufferEnabled = floor.mbDepthBufferEnabled;
    state.mbDepthBufferWriteEnabled = floor.mbDepthBufferWriteEnabled;
    state.meAlphaFunction = floor.meAlphaFunction;
    state.mbAlphaTestEnable = floor.mbAlphaTestEnable;
    Quenlaris::Vdl::Device::SetState(state);
}

void FloorPicture::Forget()
{
    if (meMode == EMode::Drawing)
        mpKept->mPicture.EndDrawing();
    meMode = EMode::Direct;
    mpKept->mDepth.End();
    mpKept->mPicture.Forget();
    mbLastKey = false;
}

void FloorPicture::Prepare(const Model3D* const* models, int count)
{
    const size_t bytes = KeyBound(count);
    maKey.reserve(bytes);
    maLastKey.reserve(bytes);
    maHeldKey.reserve(bytes);
    size_t textures = 0;
    for (int i = 0; i < count; ++i) {
        const Model3D* model = models[i];
        if (model == nullptr || model->getXnaModel() == nullptr)
            continue;
        for (const auto* mesh : model->getXnaModel()->getMeshes())
            if (const Quenlaris::Vdl::ModelMesh* parts = mesh->getMesh())
                textures += parts->GetPartCount();
    }
    maTextures.reserve(textures);
    mpKept->mPicture.Prepare();
}

size_t FloorPicture::KeyBound(int count)
{
    // The sizes of what MakeKey appends, read from the calls it appends (never made here).
    const Camera* camera = nullptr;
    const Model3D* model = nullptr;
    size_t bytes =
        sizeof(camera->getViewMatrix()) + sizeof(camera->getViewProjectionMatrix()) +
        sizeof(ModelDrawState::getLightDirection()) +
        6 * sizeof(LightingMixer::mCurrentLightingDefinition.mLightColour.GetColor().getPackedValue());
    // The render pass's shared values: the table may not be made yet at a load.
    bytes += Rendering::GetGlobalValueBytesBound();
    const size_t drawn = sizeof(model->getXnaModel()) + sizeof(model->getWorldMatrix()) +
                         sizeof(model->getColour().getPackedValue()) + sizeof(model->getFlashAmount()) +
                         sizeof(model->mbAlphaBlendEnable) + sizeof(model->meSourceBlend) +
                         sizeof(model->meDestinationBlend);
    return bytes + static_cast<size_t>(count > 0 ? count : 0) * drawn;
}

bool FloorPicture::MakeKey(const Camera& camera, const Model3D* const* models, int count)
{
    maKey.clear();
    maTextures.clear();
    Append(maKey, camera.getViewMatrix());
    Append(maKey, camera.getViewProjectionMatrix());
    Append(maKey, ModelDrawState::getLightDirection());
    const LightingDefinition& lighting = LightingMixer::mCurrentLightingDefinition;
    for (const ColorHSV* colour :
         {&lighting.mLightColour, &lighting.mLight1Colour, &lighting.mLight2Colour, &lighting.mLight3Colour,
          &lighting.mLight4Colour, &lighting.mAmbientColour})
        Append(maKey, colour->GetColor().getPackedValue());
    // The render pass's shared values but the clock, which only effects that read it are handed
    // (and a model drawn with one is not kept).
    for (int e = 0; e < Rendering::KI_NUM_EFFECTS; ++e) {
        for (int slot = 0; slot < Rendering::KI_NUM_GLOBAL_PARAMETERS; ++slot) {
            const Rendering::EffectParameter* parameter = Rendering::GetGlobalParameter(e, slot);
            if (parameter == nullptr || slot == Rendering::E_TIME || parameter->getValueAddress() == nullptr)
                continue;
            const auto* value = static_cast<const uint8_t*>(parameter->getValueAddress());
            maKey.insert(maKey.end(), value, value + parameter->getValueSize());
        }
    }
    for (int i = 0; i < count; ++i) {
        const Model3D* model = models[i];
        const bool drawn = model != nullptr && model->getIsLoaded() && model->getXnaModel() != nullptr;
        Append(maKey, drawn ? model->getXnaModel() : nullptr);
        if (!drawn)
            continue;
        Append(maKey, model->getWorldMatrix());
        Append(maKey, model->getColour().getPackedValue());
        Append(maKey, model->getFlashAmount());
        Append(maKey, model->mbAlphaBlendEnable);
        Append(maKey, model->meSourceBlend);
        Append(maKey, model->meDestinationBlend);
        for (const auto* mesh : model->getXnaModel()->getMeshes()) {
            for (const auto* effect : mesh->getEffects()) {
                const Quenlaris::Vdl::EffectInstance* instance = effect->getEffectInstance();
                if (instance != nullptr && instance->GetEffect() != nullptr &&
                    ReadsTheClock(instance->GetEffect()->GetName()))
                    return false;
            }
            if (const Quenlaris::Vdl::ModelMesh* parts = mesh->getMesh())
                for (unsigned p = 0; p < parts->GetPartCount(); ++p)
                    maTextures.push_back(parts->GetPart(p)->muTexture);
        }
    }
    return true;
}

bool FloorPicture::TexturesChangedSinceHeld() const
{
    for (unsigned texture : maTextures)
        if (Quenlaris::Vdl::FrameTracker::HasTextureChangedSince(texture, muHeldTextureStamp))
            return true;
    return false;
}

} // namespace ZarvoLib
