// The world render pass's shader globals, over probe effects that declare chosen names: the
// table holds what each effect declares, a frame writes the camera, the lighting in force and
// the point lights into every row with a view-projection, the shadow light covers what the
// camera sees, and the technique is named only while drawing from the camera.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DataBuilder/EffectDescriptionWriter.h"
#include "DataBuilder/ShaderSourceWriter.h"
#include "TestSupport/BackEndTestSupport.h"
#include "Vdl/Device.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaFramework/BoundingFrustum.h"
#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Plane.h"
#include "XnaFramework/Ray.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibRendering/PointLights.h"

namespace {

using Microsoft::Xna::Framework::BoundingFrustum;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Plane;
using Microsoft::Xna::Framework::Ray;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::Rendering;

// A probe vertex shader using every name it is given (all feed the output, so all stay active).
std::string ProbeVertex(const std::vector<std::pair<std::string, std::string>>& uniforms)
{
    // The text gathers the declarations while the sum gathers one expression that uses them. World
    // and ViewProjection are declared for each probe, so callers must not list them again.
    std::string text = "attribute vec3 Position;\nuniform mat4 World;\nuniform mat4 ViewProjection;\n";
    std::string sum = "vec4(0.0)";
    for (const auto& [type, name] : uniforms) {
        text += "uniform " + type + " " + name + ";\n";
        // Each uniform is widened to a vec4 so that all can be added up. A matrix gives its first
        // column, and {"vec3", "LightDirection"} adds " + vec4(LightDirection, 0.0)". A type not
        // named here is treated as a float.
        if (type == "mat4")
            sum += " + " + name + "[0]";
        else if (type == "vec4")
            sum += " + " + name;
        else if (type == "vec3")
            sum += " + vec4(" + name + ", 0.0)";
        else
            sum += " + vec4(" + name + ")";
    }
    // The World and ViewProjection strings written here are searched for, letter by letter, when
    // the water shader is made. A change to their spelling or spacing must be made there too.
    return text +
           "varying vec4 vSum;\nvoid main()\n{\n    gl_Position = ViewProjection * World * vec4(Position, "
           "1.0);\n"
           "    vSum = " +
           sum + ";\n}\n";
}

// The object colour and the flash amount are declared here and not in the vertex shader, so each
// probe effect has them through its fragment half.
const char* const kProbeFragment = R"(precision mediump float;
uniform vec4 ObjectColour;
uniform float FlashAmount;
varying vec4 vSum;
void main()
{
    gl_FragColor = vSum * ObjectColour + vec4(FlashAmount);
}
)";

// Every global name of the table, with its shader type.
const std::vector<std::pair<std::string, std::string>> kEveryGlobal = {
    {"float", "Time"},
    {"vec3", "LightDirection"},
    {"vec4", "LightColor"},
    {"vec3", "PointLight1Position"},
    {"float", "PointLight1Range"},
    {"vec3", "PointLight1Attenuation"},
    {"vec4", "PointLight1Color"},
    {"float", "ShowPointLight1"},
    {"vec3", "PointLight2Position"},
    {"float", "PointLight2Range"},
    {"vec3", "PointLight2Attenuation"},
    {"vec4", "PointLight2Color"},
    {"float", "ShowPointLight2"},
    {"vec3", "Light1Direction"},
    {"vec4", "Light1Color"},
    {"vec3", "Light2Direction"},
    {"vec4", "Light2Color"},
    {"vec3", "Light3Direction"},
    {"vec4", "Light3Color"},
    {"vec3", "Light4Direction"},
    {"vec4", "Light4Color"},
    {"vec3", "Light5Direction"},
    {"vec4", "Light5Color"},
    {"vec4", "AmbientColor"},
    {"mat4", "LightViewProj"},
    {"float", "DepthBias"},
    {"vec3", "ViewPosition"},
};

// The fixture writes the probe effects to disk and starts each test from a fresh camera and a
// default lighting definition. The camera, lighting, point lights and parameter table are static
// and outlive a test, so what a test changes in them has to be put back.
class RenderingTest : public BackEndTest::BackEndTest {
protected:
    void SetUp() override
    {
        BackEndTest::BackEndTest::SetUp();
        // A fatal assertion leaves only the function it stands in. Without this check the set-up
        // would go on after the base class had failed.
        if (HasFatalFailure())
            return;
        const std::filesystem::path folder = mBundle / "IOS" / "SHADERS";
        std::string error;
        // DrawModel declares every name. DrawWater has no view-projection (so it is never
        // written). DrawSpecular does not exist. DrawIlluminance has a side light but no point
        // light.
        const auto water = ProbeVertex({{"vec3", "LightDirection"}, {"vec4", "AmbientColor"}});
        // The water shader is cut from the generated text by taking out the ViewProjection
        // declaration and then its use. Both must go: a use without its declaration would not
        // compile. If the declaration were not found, erase would throw, as its position would be
        // past the end.
        std::string waterVertex = water;
        const std::string marker = "uniform mat4 ViewProjection;\n";
        waterVertex.erase(waterVertex.find(marker), marker.size());
        const std::string from = "gl_Position = ViewProjection * World";
        waterVertex.replace(waterVertex.find(from), from.size(), "gl_Position = World");
        for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
                 {"ProbeAll.VSH", ProbeVertex(kEveryGlobal)},
                 {"ProbeWater.VSH", waterVertex},
                 {"ProbeGlow.VSH", ProbeVertex({{"vec3", "LightDirection"},
                                                {"vec3", "Light1Direction"},
                                                {"vec3", "Light2Direction"},
                                                {"vec4", "AmbientColor"}})},
                 {"Probe.FSH", kProbeFragment}})
            ASSERT_TRUE(DataBuilder::WriteShaderSource(folder / name, text, &error)) << error;
        // Each effect has one technique, given with its vertex and fragment shader names without
        // their extensions. The technique has the name that Rendering gives while drawing from the
        // camera.
        const std::vector<DataBuilder::EffectDescription> effects = {
            {"DrawModel", {{"DrawWithShadowMap", "ProbeAll", "Probe"}}},
            {"DrawWater", {{"DrawWithShadowMap", "ProbeWater", "Probe"}}},
            {"DrawIlluminance", {{"DrawWithShadowMap", "ProbeGlow", "Probe"}}},
        };
        ASSERT_TRUE(DataBuilder::WriteEffectDescription(folder / "EFFECTS.XML", effects, &error)) << error;
        Prepare(1);

        ZarvoLib::View::miScreenWidth = 640;
        ZarvoLib::View::miScreenHeight = 360;
        ZarvoLib::Camera& camera = ZarvoLib::WorldScreen::mCamera;
        // The shared camera is replaced whole, so no distance or matrix from an earlier test is
        // carried over. The render properties are updated last, after the camera has been moved to
        // its look-at point.
        camera = ZarvoLib::Camera();
        camera.Reset();
        camera.SnapCameraToLookAt(ZarvoLib::WorldScreen::K_SCREEN_CENTRE);
        camera.UpdateRenderProperties();
        ZarvoLib::LightingMixer::mCurrentLightingDefinition = ZarvoLib::LightingDefinition();
    }

    void TearDown() override
    {
        // A test may end while drawing from the camera, and the technique test expects an empty
        // name at its start. The parameter table is released before the base class takes down its
        // own set-up.
        Rendering::StopDrawingFromCamera();
        Rendering::ReleaseGlobalParameters();
        ZarvoLib::WorldScreen::mCamera = ZarvoLib::Camera();
        ZarvoLib::PointLights::mLight1 = ZarvoLib::PointLightBase();
        BackEndTest::BackEndTest::TearDown();
    }

    // Reads a parameter's stored value as floats, with the size in bytes divided by 4, so a matrix
    // of 64 bytes gives 16. A slot the effect does not declare, or one without storage, gives an
    // empty list, so a comparison fails instead of reading through null.
    static std::vector<float> Value(int effect, int slot)
    {
        const auto* parameter = Rendering::GetGlobalParameter(effect, slot);
        if (!parameter || !parameter->getValueAddress())
            return {};
        const auto* floats = static_cast<const float*>(parameter->getValueAddress());
        return std::vector<float>(floats, floats + parameter->getValueSize() / 4);
    }

    // The elements are listed row by row, the order in which the stored matrix is compared with
    // them.
    static std::vector<float> Floats(const Matrix& m)
    {
        return {m.M11, m.M12, m.M13, m.M14, m.M21, m.M22, m.M23, m.M24,
                m.M31, m.M32, m.M33, m.M34, m.M41, m.M42, m.M43, m.M44};
    }
    static std::vector<float> Floats(const Vector3& v) { return {v.X, v.Y, v.Z}; }
    static std::vector<float> Floats(const Vector4& v) { return {v.X, v.Y, v.Z, v.W}; }
};

// These rows follow the table's order of effects. The specular row keeps its place although no
// such effect is written, so illuminance is still row 3.
constexpr int kModel = 0, kWater = 1, kSpecular = 2, kIlluminance = 3;

TEST_F(RenderingTest, TheTableHoldsWhatEachEffectDeclaresAndNothingElse)
{
    // The set-up does not build the table, so the flag must still be false here. It turns true
    // with the call below.
    EXPECT_FALSE(Rendering::mbEffectCacheValid);
    Rendering::CreateDrawModelGlobalParameters();
    EXPECT_TRUE(Rendering::mbEffectCacheValid);
    for (int slot = 0; slot < Rendering::KI_NUM_GLOBAL_PARAMETERS; ++slot) {
        const auto* parameter = Rendering::GetGlobalParameter(kModel, slot);
        // One slot has no name to look up, so it stays null even for the effect that declares all
        // the names.
        if (slot == Rendering::E_UNNAMED) {
            EXPECT_EQ(parameter, nullptr);
            continue;
        }
        ASSERT_NE(parameter, nullptr) << slot;
        // The per-object values belong to each model's effect instance, not to the effect.
        const bool perObject = slot == Rendering::E_WORLD || slot == Rendering::E_FLASH_AMOUNT ||
                               slot == Rendering::E_OBJECT_COLOUR;
        // Both sides are booleans, so this checks two things at once: a per-object slot has no
        // storage here, and any other slot has some.
        EXPECT_EQ(parameter->getValueAddress() == nullptr, perObject) << parameter->getName();
    }
    EXPECT_EQ(Rendering::GetGlobalParameter(kWater, Rendering::E_VIEW_PROJECTION), nullptr);
    // Water has no view-projection but its other names are still looked up. Being in the table and
    // being written each frame are separate matters.
    EXPECT_NE(Rendering::GetGlobalParameter(kWater, Rendering::E_AMBIENT_COLOR), nullptr);
    for (int slot = 0; slot < Rendering::KI_NUM_GLOBAL_PARAMETERS; ++slot)
        EXPECT_EQ(Rendering::GetGlobalParameter(kSpecular, slot), nullptr) << "no such effect: " << slot;
    EXPECT_NE(Rendering::GetGlobalParameter(kIlluminance, Rendering::E_LIGHT2_DIRECTION), nullptr);
    EXPECT_EQ(Rendering::GetGlobalParameter(kIlluminance, Rendering::E_POINT_LIGHT1_POSITION), nullptr);
    EXPECT_EQ(Rendering::GetGlobalParameter(kIlluminance, Rendering::E_LIGHT_COLOR), nullptr);
    // An index outside the table gives null. The probe declares 27 listed names and World,
    // ViewProjection, ObjectColour and FlashAmount, 31 in all. With the unnamed slot that makes
    // 32, so 31 is the last slot and 32 is one past it.
    EXPECT_EQ(Rendering::GetGlobalParameter(-1, 0), nullptr);
    EXPECT_EQ(Rendering::GetGlobalParameter(0, 32), nullptr);
}

TEST_F(RenderingTest, AFrameWritesTheCameraTheLightingAndThePointLightsWhereARowHasAViewProjection)
{
    ZarvoLib::LightingDefinition& lighting = ZarvoLib::LightingMixer::mCurrentLightingDefinition;
    // Each light gets a different colour, so a value that lands in another light's slot shows up
    // as a mismatch.
    lighting.mLightColour = {30.0f, 0.5f, 0.8f};
    lighting.mLight1Colour = {200.0f, 0.4f, 0.3f};
    lighting.mLight2Colour = {100.0f, 0.3f, 0.2f};
    lighting.mLight3Colour = {60.0f, 0.1f, 0.45f};
    lighting.mLight4Colour = {300.0f, 0.2f, 0.25f};
    lighting.mAmbientColour = {220.0f, 0.25f, 0.15f};
    ZarvoLib::PointLights::mLight1.setPosition(Vector3(10.0f, 20.0f, 10.0f));
    ZarvoLib::PointLights::mLight1.setRange(1500.0f);
    ZarvoLib::PointLights::mLight1.setAttenuation(Vector3(0.6f, 1.0f, 1.0f));
    ZarvoLib::PointLights::mLight1.setColor(Color(255, 128, 0, 255));
    ZarvoLib::PointLights::mLight1.setShow(true);
    ZarvoLib::View::mfSimTime = 12.5f;
    ZarvoLib::Camera& camera = ZarvoLib::WorldScreen::mCamera;

    Rendering::CreateDrawModelGlobalParameters();
    // The table must exist before a frame can write into it. The light's direction is read after
    // this call, because the update works it out anew from the lighting.
    Rendering::UpdateGlobalParameters(camera);

    const Vector3 light = Rendering::getLightDirection();
    // The side lights are the main light turned about Z, laid flat and brought back to length 1.
    // With the default light (0.4545, 0.4545, -0.7660), a turn of 180 degrees gives (-0.7071,
    // -0.7071, 0). A light pointing straight down would have no flat part to normalize, so this
    // needs a slanting one.
    const auto flat = [&](float degrees) {
        Vector3 v = Vector3::Transform(
            light, Matrix::CreateRotationZ(Microsoft::Xna::Framework::MathHelper::ToRadians(degrees)));
        v.Z = 0;
        return Vector3::Normalize(v);
    };
    const auto colour = [](const ZarvoLib::ColorHSV& c) { return c.GetColor().ToVector4(); };
    // The second point light is left alone by this test, so its slots show the defaults: not
    // shown, and white.
    const std::vector<std::pair<int, std::vector<float>>> expected = {
        {Rendering::E_VIEW_PROJECTION, Floats(camera.getViewProjectionMatrix())},
        {Rendering::E_TIME, {12.5f}},
        {Rendering::E_VIEW_POSITION, Floats(camera.getWorldPosition())},
        {Rendering::E_LIGHT_VIEW_PROJ, Floats(Rendering::getLightsViewProjectionMatrix())},
        {Rendering::E_LIGHT_DIRECTION, Floats(light)},
        {Rendering::E_LIGHT_COLOR, Floats(colour(lighting.mLightColour))},
        {Rendering::E_POINT_LIGHT1_POSITION, {10.0f, 20.0f, 10.0f}},
        {Rendering::E_POINT_LIGHT1_RANGE, {1500.0f}},
        {Rendering::E_POINT_LIGHT1_ATTENUATION, {0.6f, 1.0f, 1.0f}},
        {Rendering::E_POINT_LIGHT1_COLOR, Floats(Color(255, 128, 0, 255).ToVector4())},
        {Rendering::E_SHOW_POINT_LIGHT1, {1.0f}},
        {Rendering::E_SHOW_POINT_LIGHT2, {0.0f}},
        {Rendering::E_POINT_LIGHT2_COLOR, {1.0f, 1.0f, 1.0f, 1.0f}},
        {Rendering::E_LIGHT1_DIRECTION, Floats(flat(180.0f))},
        {Rendering::E_LIGHT1_COLOR, Floats(colour(lighting.mLight1Colour))},
        {Rendering::E_LIGHT2_DIRECTION, Floats(flat(270.0f))},
        {Rendering::E_LIGHT2_COLOR, Floats(colour(lighting.mLight2Colour))},
        {Rendering::E_LIGHT3_DIRECTION, {0.0f, 0.0f, -1.0f}},
        {Rendering::E_LIGHT3_COLOR, Floats(colour(lighting.mLight3Colour))},
        {Rendering::E_LIGHT4_DIRECTION, Floats(flat(90.0f))},
        {Rendering::E_LIGHT4_COLOR, Floats(colour(lighting.mLight4Colour))},
        // Looked up, never written.
        {Rendering::E_LIGHT5_DIRECTION, {0.0f, 0.0f, 0.0f}},
        {Rendering::E_LIGHT5_COLOR, {0.0f, 0.0f, 0.0f, 0.0f}},
        {Rendering::E_AMBIENT_COLOR, Floats(colour(lighting.mAmbientColour))},
        {Rendering::E_DEPTH_BIAS, {0.001f}},
    };
    // The lists are compared exactly, with no tolerance. The expected values must therefore be
    // worked out in steps that round the same way as the written ones.
    for (const auto& [slot, values] : expected)
        EXPECT_EQ(Value(kModel, slot), values)
            << ZarvoLib::Model3D::KA_PARAMETER_NAMES[static_cast<size_t>(slot)];
    // A row without a view-projection is never written; a row without the first point light
    // gets no side light, point light or depth bias.
    EXPECT_EQ(Value(kWater, Rendering::E_LIGHT_DIRECTION), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(Value(kIlluminance, Rendering::E_LIGHT_DIRECTION), Floats(light));
    // Light1Direction does arrive in this row, although the row has no point light.
    // Light2Direction is declared as well but keeps its zeros.
    EXPECT_EQ(Value(kIlluminance, Rendering::E_LIGHT1_DIRECTION), Floats(flat(180.0f)));
    EXPECT_EQ(Value(kIlluminance, Rendering::E_LIGHT2_DIRECTION), (std::vector<float>{0, 0, 0}));
    // The values reach the programs: none is left current, so the next draw uploads them.
    EXPECT_EQ(Quenlaris::Vdl::Device::muBoundVp, 0u);
}

TEST_F(RenderingTest, TheLightsDirectionComesFromThePresetsTwoTurns)
{
    // The expected direction is (cos x sin z, cos x cos z, -sin x). For 50 and 45 degrees, cos 50
    // is 0.6428 and sin 45 is 0.7071, which gives 0.4545 for X and Y, and -sin 50 gives -0.7660
    // for Z.
    struct Case {
        float x, z;
        Vector3 light;
    } const cases[] = {
        {50.0f, 45.0f, {0.4545f, 0.4545f, -0.7660f}}, // the defaults
        {90.0f, 0.0f, {0.0f, 0.0f, -1.0f}}, // straight down
        {0.0f, 90.0f, {1.0f, 0.0f, 0.0f}}, // level, across x
    };
    for (const Case& c : cases) {
        ZarvoLib::LightingMixer::mCurrentLightingDefinition.mfLightRotationX = c.x;
        ZarvoLib::LightingMixer::mCurrentLightingDefinition.mfLightRotationZ = c.z;
        // The direction is set as part of making the matrix, so this call must come before it is
        // read, even though the matrix itself is not used.
        Rendering::CreateLightViewProjectionMatrix();
        const Vector3 light = Rendering::getLightDirection();
        EXPECT_NEAR(light.X, c.light.X, 1e-4f) << c.x << " " << c.z;
        EXPECT_NEAR(light.Y, c.light.Y, 1e-4f) << c.x << " " << c.z;
        EXPECT_NEAR(light.Z, c.light.Z, 1e-4f) << c.x << " " << c.z;
    }
}

TEST_F(RenderingTest, LightViewProjIsBitIdenticalOverFramesOfTheSameLightingAndCamera)
{
    Rendering::CreateDrawModelGlobalParameters();
    ZarvoLib::Camera& camera = ZarvoLib::WorldScreen::mCamera;
    Rendering::UpdateGlobalParameters(camera);
    // The values are copied out, because the next update writes into the same parameter.
    const std::vector<float> first = Value(kModel, Rendering::E_LIGHT_VIEW_PROJ);
    // The comparisons below read 64 bytes from this list, so it must hold all 16 floats. An empty
    // list would be read past its end.
    ASSERT_EQ(first.size(), 16u);
    Rendering::UpdateGlobalParameters(camera);
    const std::vector<float> second = Value(kModel, Rendering::E_LIGHT_VIEW_PROJ);
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), 64), 0);
    // Another turn of the light gives another matrix.
    ZarvoLib::LightingMixer::mCurrentLightingDefinition.mfLightRotationZ = 80.0f;
    Rendering::UpdateGlobalParameters(camera);
    EXPECT_NE(std::memcmp(first.data(), Value(kModel, Rendering::E_LIGHT_VIEW_PROJ).data(), 64), 0);
}

TEST_F(RenderingTest, TheShadowLightCoversTheGroundTheCameraSees)
{
    ZarvoLib::Camera& camera = ZarvoLib::WorldScreen::mCamera;
    for (float distance : {125.0f, 220.0f}) {
        // Setting the distance does not move the camera by itself. The offset, the matrix and the
        // render properties are worked out again in this order, and then the shadow matrix is made
        // from the camera's new view.
        camera.mPosition.mfDistance = distance;
        camera.mPosition.UpdateOffset();
        camera.mPosition.SetCameraMatrixFromLookAt();
        camera.UpdateRenderProperties();
        const Matrix shadow = Rendering::CreateLightViewProjectionMatrix();
        const BoundingFrustum frustum(camera.getViewProjectionMatrix());
        // The first four corners lie on the near plane and the next four on the far plane, in the
        // same order, so corner i + 4 is the far end of the edge from corner i.
        const Vector3* corners = frustum.GetCorners();
        for (int i = 0; i < 4; ++i) {
            // Where the corner's ray meets the ground, in the render space.
            const Ray ray(corners[i], Vector3::Normalize(corners[i + 4] - corners[i]));
            float t = 0;
            // The plane is z = 0, the ground. A ray that runs level or away from it has no meeting
            // point and t would mean nothing, so the test stops there.
            ASSERT_TRUE(ray.Intersects(Plane(0, 0, 1, 0), t));
            const Vector3 ground = corners[i] + ray.Direction * t;
            const Vector4 clip = Vector4::Transform(Vector4(ground.X, ground.Y, ground.Z, 1.0f), shadow);
            // After division by W, a point is inside the light's view when X and Y lie from -1 to
            // 1 and Z from 0 to 1, as in XNA's clip space. The extra 0.0001 leaves room for
            // rounding at the edges.
            EXPECT_LE(std::fabs(clip.X / clip.W), 1.0001f) << distance << " corner " << i;
            EXPECT_LE(std::fabs(clip.Y / clip.W), 1.0001f) << distance << " corner " << i;
            EXPECT_GE(clip.Z / clip.W, -0.0001f) << distance << " corner " << i;
            EXPECT_LE(clip.Z / clip.W, 1.0001f) << distance << " corner " << i;
        }
    }
}

TEST_F(RenderingTest, TheTechniqueIsNamedOnlyWhileDrawingFromTheCamera)
{
    EXPECT_EQ(Rendering::getTechnique(), "");
    Rendering::StartDrawingFromCamera();
    EXPECT_EQ(Rendering::getTechnique(), "DrawWithShadowMap");
    // Starting to draw also takes the frustum from the camera, so models are tested against the
    // view they are drawn with.
    EXPECT_TRUE(Rendering::getCameraFrustum().mMatrix ==
                ZarvoLib::WorldScreen::mCamera.getViewProjectionMatrix());
    Rendering::StopDrawingFromCamera();
    EXPECT_EQ(Rendering::getTechnique(), "");
}

} // namespace
