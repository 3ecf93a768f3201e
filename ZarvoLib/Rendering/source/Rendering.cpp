/*
 * Computes the camera, light and shadow values that the effects share and writes them into one
 * table of parameters, a row for each effect and a column for each slot.
 * CreateDrawModelGlobalParameters builds the table from the effect registry and has to run before
 * the writes have any effect. UpdateGlobalParameters then derives the shadow light's matrix and
 * the light direction from the camera and the current lighting, and WriteRow copies them to each
 * row. StartDrawingFromCamera and DrawFromViewProjection set the frustum for a pass, and the
 * latter also replaces the view-projection in the table.
 */
#include "ZarvoLibRendering/Rendering.h"

#include <algorithm>
#include <map>
#include <string>

#include "Vdl/Device.h"
#include "Vdl/Effect.h"
#include "Vdl/ParameterDesc.h"
#include "Vdl/Registry.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaFramework/BoundingBox.h"
#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Plane.h"
#include "XnaFramework/Ray.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibRendering/PointLights.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::BoundingBox;
using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Plane;
using Microsoft::Xna::Framework::Ray;
using Microsoft::Xna::Framework::Vector4;
namespace EffectParameterClass = Microsoft::Xna::Framework::Graphics::EffectParameterClass;
namespace EffectParameterType = Microsoft::Xna::Framework::Graphics::EffectParameterType;

const std::array<vystl::string, Rendering::KI_NUM_EFFECTS> Rendering::mEffectNames = {
    "DrawModel", "DrawWater", "DrawSpecular", "DrawIlluminance"};

namespace {

// The shadow box spans the camera's footprint on the ground: at most this far along a corner
// ray, or the second distance along a ray that never reaches the ground.
constexpr float KF_MAX_FOOTPRINT_DISTANCE = 300.0f;
constexpr float KF_MISSED_GROUND_DISTANCE = 400.0f;
// The height above which the near corners are brought down, and how far along a corner ray
// that may happen.
constexpr float KF_CEILING_HEIGHT = 25.0f;
constexpr float KF_CEILING_REACH = 5.0f;
constexpr int KI_NUM_SHADOW_POINTS = 10;

// The colour of a lighting preset as the shaders take it: red, green, blue and 1.
Vector4 ShaderColour(const ColorHSV& colour)
{
    return colour.GetColor().ToVector4();
}

Vector4 ShaderColour(const Microsoft::Xna::Framework::Graphics::Color& colour)
{
    return colour.ToVector4();
}

// The direction turned about z by the angle (degrees), flattened onto the ground and normalised:
// the side lights' directions.
Rendering::Vector3 TurnedFlat(Rendering::Vector3 direction, float degrees)
{
    Rendering::Vector3 turned = Rendering::Vector3::Transform(
        direction, Rendering::Matrix::CreateRotationZ(MathHelper::ToRadians(degrees)));
    // The z part is dropped before normalising, so the result has length 1 along the ground; the
    // direction must not be vertical, or no length is left to divide by.
    turned.Z = 0.0f;
    return Rendering::Vector3::Normalize(turned);
}

// The ten points whose light-space box the shadow light covers.
void ShadowPoints(const Rendering::BoundingFrustum& frustum, Rendering::Vector3 points[KI_NUM_SHADOW_POINTS])
{
    using Vector3 = Rendering::Vector3;
    // GetCorners gives the near corners at 0-3 and the far ones at 4-7 in the same order, so
    // corner i + 4 minus corner i runs along one edge of the view.
    const Vector3* corners = frustum.GetCorners();
    Vector3 directions[4];
    for (int i = 0; i < 4; ++i)
        directions[i] = Vector3::Normalize(corners[i + 4] - corners[i]);

    // 0-3: where each corner ray meets the ground.
    const Plane ground(0.0f, 0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        const Ray ray(corners[i], directions[i]);
        float t = 0.0f;
        // A corner at height 50 whose ray falls 0.1 per unit meets the ground at t = 500 and is
        // held to 300; a ray that rises from above the ground never meets it and takes 400.
        if (!ray.Intersects(ground, t))
            points[i] = corners[i] + directions[i] * KF_MISSED_GROUND_DISTANCE;
        else if (t <= 0.0f)
            points[i] = corners[i];
        else
            points[i] = corners[i] + directions[i] * std::min(t, KF_MAX_FOOTPRINT_DISTANCE);
    }

    // 4-9: the near corners, brought down to the ceiling plane where that lies close along
    // their rays.
    const Plane ceiling(0.0f, 0.0f, 1.0f, -KF_CEILING_HEIGHT);
    bool above[4];
    int aboveCount = 0;
    for (int i = 0; i < 4; ++i) {
        above[i] = corners[i].Z - KF_CEILING_HEIGHT > 0.0f;
        aboveCount += above[i] ? 1 : 0;
    }
    // Copies of point 0 add nothing to the box, so these two only count if they are replaced
    // below.
    points[8] = points[0];
    points[9] = points[0];
    if (aboveCount == 0) {
        for (int i = 0; i < 4; ++i)
            points[4 + i] = corners[i];
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const Ray ray(corners[i], directions[i]);
        float t = 0.0f;
        // From z = 27, a ray falling 0.5 per unit reaches the ceiling at t = 4 and the corner
        // moves there; falling 0.1 it would need t = 20, beyond the reach, and the corner stays. A
        // ray that misses the plane has its corner set straight down to z = 25 if it was above.
        if (ray.Intersects(ceiling, t))
            points[4 + i] = t > 0.0f && t < KF_CEILING_REACH ? corners[i] + directions[i] * t : corners[i];
        else
            points[4 + i] = above[i] ? Vector3(corners[i].X, corners[i].Y, KF_CEILING_HEIGHT) : corners[i];
    }
    if (aboveCount < 4) {
        const Vector3 along = corners[1] - corners[0];
        float t = 0.0f;
        if (Ray(corners[0], along).Intersects(ceiling, t)) {
            points[8] = corners[0] + along * t;
            points[9] = corners[1] + along * t;
        }
    }
}

} // namespace

void Rendering::ReleaseGlobalParameters()
{
    for (auto& row : mGlobalParameters) {
        for (EffectParameter*& slot : row) {
            // A parameter may sit in one slot only: each name has one slot.
            delete slot;
            slot = nullptr;
        }
    }
    mbEffectCacheValid = false;
}

// An upper bound: a parameter used by several techniques is counted once for each, at 4 bytes a
// component. A 4 by 4 matrix in two techniques adds 128 bytes.
size_t Rendering::GetGlobalValueBytesBound()
{
    size_t bytes = 0;
    for (int e = 0; e < KI_NUM_EFFECTS; ++e) {
        const Quenlaris::Vdl::Effect* effect = Quenlaris::Vdl::Registry::GetEffect(mEffectNames[e].c_str());
        if (!effect)
            continue;
        for (unsigned t = 0; t < effect->GetNumTechniques(); ++t)
            for (unsigned i = 0; i < effect->GetNumParameters(t); ++i)
                if (const Quenlaris::Vdl::ParameterDesc* desc = effect->GetParameterDesc(t, i))
                    bytes += 4u * static_cast<size_t>(desc->miColumns) * static_cast<size_t>(desc->miRows);
    }
    return bytes;
}

// Builds each effect's row by collecting its parameters by name over all techniques, then moving
// those with a slot name into the row. Old entries are deleted first, so it can be called again.
// An unregistered effect is left with an empty row, which the writers skip.
void Rendering::CreateDrawModelGlobalParameters()
{
    for (int e = 0; e < KI_NUM_EFFECTS; ++e) {
        auto& row = mGlobalParameters[static_cast<size_t>(e)];
        for (EffectParameter*& slot : row) {
            delete slot;
            slot = nullptr;
        }
        const Quenlaris::Vdl::Effect* effect = Quenlaris::Vdl::Registry::GetEffect(mEffectNames[e].c_str());
        if (!effect)
            continue;
        std::map<std::string, EffectParameter*> byName;
        for (unsigned t = 0; t < effect->GetNumTechniques(); ++t) {
            for (unsigned i = 0; i < effect->GetNumParameters(t); ++i) {
                const Quenlaris::Vdl::ParameterDesc* desc = effect->GetParameterDesc(t, i);
                // The first technique that has a name supplies its parameter and value memory;
                // later ones with the same name are skipped.
                if (!desc || byName.count(desc->macName) != 0)
                    continue;
                byName[desc->macName] = new EffectParameter(
                    desc->macName, nullptr, desc->miIndex, effect->GetGlobalValueMemory(t, desc->macName),
                    static_cast<EffectParameterClass::EEffectParameterClass>(desc->miKind),
                    static_cast<EffectParameterType::EEffectParameterType>(desc->miClass), desc->miColumns,
                    desc->miRows);
            }
        }
        for (int slot = 0; slot < KI_NUM_GLOBAL_PARAMETERS; ++slot) {
            const char* name = Model3D::KA_PARAMETER_NAMES[static_cast<size_t>(slot)];
            if (!name)
                continue;
            auto found = byName.find(name);
            if (found != byName.end()) {
                row[static_cast<size_t>(slot)] = found->second;
                // Ownership passes to the row, so the entry has to leave the map before the loop
                // below deletes what remains.
                byName.erase(found);
            }
        }
        for (auto& unused : byName)
            delete unused.second;
    }
    mbEffectCacheValid = true;
}

Rendering::EffectParameter* Rendering::GetGlobalParameter(int effect, int slot)
{
    if (effect < 0 || effect >= KI_NUM_EFFECTS || slot < 0 || slot >= KI_NUM_GLOBAL_PARAMETERS)
        return nullptr;
    return mGlobalParameters[static_cast<size_t>(effect)][static_cast<size_t>(slot)];
}

Rendering::Matrix Rendering::CreateLightViewProjectionMatrix()
{
    return CreateLightViewProjectionMatrix(WorldScreenCamera::mCamera);
}

// Fits an orthographic light view around the shadow points. A first view from the origin only
// measures their box along the light's axes; the box centre is taken back to world space and a
// second view is built there. It also stores mLightDirection as a side effect.
Rendering::Matrix Rendering::CreateLightViewProjectionMatrix(const Camera& camera)
{
    const LightingDefinition& lighting = LightingMixer::mCurrentLightingDefinition;
    // With rotations X 45 and Z 0, d is (0, -0.71, 0.71) and the light becomes (0, 0.71, -0.71),
    // down and towards +y.
    const Matrix turn = Matrix::CreateRotationX(MathHelper::ToRadians(-lighting.mfLightRotationX)) *
                        Matrix::CreateRotationZ(MathHelper::ToRadians(lighting.mfLightRotationZ));
    const Vector3 d = Vector3::Transform(-Vector3::getUnitY(), turn);
    // The light travels against d, in the render space (x mirrored).
    const Vector3 light(d.X, -d.Y, -d.Z);
    mLightDirection = light;

    const Matrix firstView = Matrix::CreateLookAt(Vector3(), -light, Vector3::getUp());
    Vector3 points[KI_NUM_SHADOW_POINTS];
    ShadowPoints(BoundingFrustum(camera.getViewProjectionMatrix()), points);
    for (Vector3& p : points)
        p = Vector3::Transform(p, firstView);
    const BoundingBox box = BoundingBox::CreateFromPoints(points, KI_NUM_SHADOW_POINTS);
    const Vector3 extent = box.Max - box.Min;
    const Vector3 centre = Vector3::Transform(box.Min + extent / 2.0f, Matrix::Invert(firstView));
    const Matrix view = Matrix::CreateLookAt(centre, centre + light, Vector3::getUp());
    // Near and far lie a full box depth either side of the centre: a box 40 deep spans -20 to 20
    // between planes at -40 and 40.
    const Matrix projection = Matrix::CreateOrthographic(extent.X, extent.Y, -extent.Z, extent.Z);
    return view * projection;
}

void Rendering::UpdateGlobalParameters(Camera& camera)
{
    // This call comes first because it sets mLightDirection, from which the side lights are
    // turned.
    mLightsViewProjectionMatrix = CreateLightViewProjectionMatrix(camera);
    // Light 1 from behind, lights 2 and 4 from the sides.
    const Vector3 sideLights[3] = {TurnedFlat(mLightDirection, 180.0f), TurnedFlat(mLightDirection, 270.0f),
                                   TurnedFlat(mLightDirection, 90.0f)};
    for (int e = 0; e < KI_NUM_EFFECTS; ++e)
        WriteRow(e, camera, sideLights);
    ForgetCurrentProgram();
}

void Rendering::WriteRow(int effect, const Camera& camera, const Vector3 sideLights[3])
{
    auto& row = mGlobalParameters[static_cast<size_t>(effect)];
    if (!row[E_VIEW_PROJECTION])
        return;
    const LightingDefinition& lighting = LightingMixer::mCurrentLightingDefinition;
    // Effects differ in the parameters they have, so a slot left null is skipped.
    auto set = [&row](int slot, const auto& value) {
        if (EffectParameter* parameter = row[static_cast<size_t>(slot)])
            parameter->SetValue(value);
    };
    // The five slots of a point light must be consecutive and in this order: position, range,
    // attenuation, colour, show.
    auto setPointLight = [&set](int first, const PointLightBase& light) {
        set(first, light.getPosition());
        set(first + 1, light.getRange());
        set(first + 2, light.getAttenuation());
        set(first + 3, ShaderColour(light.getColor()));
        set(first + 4, light.getShow());
    };

    set(E_VIEW_PROJECTION, camera.getViewProjectionMatrix());
    set(E_TIME, FrameClock::GetTime());
    set(E_VIEW_POSITION, camera.getWorldPosition());
    set(E_LIGHT_VIEW_PROJ, mLightsViewProjectionMatrix);
    set(E_LIGHT_DIRECTION, mLightDirection);
    set(E_LIGHT_COLOR, ShaderColour(lighting.mLightColour));
    // The first point light's slot stands for the whole group: without it, lights 2 to 4 and the
    // depth bias are not written either.
    if (row[E_POINT_LIGHT1_POSITION]) {
        setPointLight(E_POINT_LIGHT1_POSITION, PointLights::mLight1);
        setPointLight(E_POINT_LIGHT2_POSITION, PointLights::mLight2);
        set(E_LIGHT2_DIRECTION, sideLights[1]);
        set(E_LIGHT2_COLOR, ShaderColour(lighting.mLight2Colour));
        set(E_LIGHT3_DIRECTION, Vector3(0.0f, 0.0f, -1.0f));
        set(E_LIGHT3_COLOR, ShaderColour(lighting.mLight3Colour));
        set(E_LIGHT4_DIRECTION, sideLights[2]);
        set(E_LIGHT4_COLOR, ShaderColour(lighting.mLight4Colour));
        set(E_DEPTH_BIAS, KF_DEPTH_BIAS);
    }
    set(E_LIGHT1_DIRECTION, sideLights[0]);
    set(E_LIGHT1_COLOR, ShaderColour(lighting.mLight1Colour));
    set(E_AMBIENT_COLOR, ShaderColour(lighting.mAmbientColour));
}

void Rendering::StartDrawingFromCamera()
{
    StartDrawingFromCamera(WorldScreenCamera::mCamera);
}

void Rendering::StartDrawingFromCamera(const Camera& camera)
{
    mTechnique = K_CAMERA_TECHNIQUE;
    mCameraFrustum.SetMatrix(camera.getViewProjectionMatrix());
}

void Rendering::StopDrawingFromCamera()
{
    mTechnique.clear();
}

// Replaces the view-projection alone; time, lights and the rest keep the values of the last
// UpdateGlobalParameters, and the next one puts the camera's matrix back.
void Rendering::DrawFromViewProjection(const Matrix& viewProjection)
{
    for (auto& row : mGlobalParameters)
        if (EffectParameter* parameter = row[E_VIEW_PROJECTION])
            parameter->SetValue(viewProjection);
    mCameraFrustum.SetMatrix(viewProjection);
    ForgetCurrentProgram();
}

// Called after new values are written to the table, so that no program bound before them stays
// current.
void Rendering::ForgetCurrentProgram()
{
    Quenlaris::Vdl::Device::BindVertexProgram(0);
}

} // namespace ZarvoLib
