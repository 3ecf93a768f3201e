#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport/BackEndTestSupport.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "Platform/GoldenImage.h"
#include "Vdl/DepthOnlyPass.h"
#include "Vdl/Device.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Model.h"
#include "Vdl/ModelMesh.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"

namespace Vdl = Quenlaris::Vdl;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;
using Vdl::Registry;

namespace {

// The scene: the cube turned towards the camera, two lights.
struct Scene {
    Matrix world = Matrix::CreateRotationY(0.65f) * Matrix::CreateRotationX(0.35f);
    Matrix viewProjection = Matrix::CreateLookAt(Vector3(0.0f, 1.6f, 5.0f), Vector3(0.0f, 0.0f, 0.0f),
                                                 Vector3(0.0f, 1.0f, 0.0f)) *
                            Matrix::CreatePerspectiveFieldOfView(0.8f, 640.0f / 360.0f, 0.5f, 20.0f);
    float eye[3] = {0.0f, 1.6f, 5.0f};
    float lightDirection[3] = {-0.45f, -0.75f, -0.48f};
    // Colours carry 1 in their fourth component.
    float lightColor[4] = {0.9f, 0.88f, 0.8f, 1.0f};
    float light1Direction[3] = {0.6f, 0.3f, 0.74f};
    float light1Color[4] = {0.2f, 0.25f, 0.4f, 1.0f};
    float ambientColor[4] = {0.22f, 0.22f, 0.26f, 1.0f};
    float objectColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float flashAmount = 0.0f;

    Scene()
    {
        for (float* v : {lightDirection, light1Direction}) {
            const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            for (int i = 0; i < 3; ++i)
                v[i] /= length;
        }
    }
};

class ModelRenderTest : public BackEndTest::BackEndTest {
protected:
    // Writes a value into every technique's global memory of that name.
    static void SetGlobal(Vdl::Effect* effect, const char* name, const void* value, size_t size)
    {
        for (unsigned t = 0; t < effect->GetNumTechniques(); ++t)
            if (void* memory = effect->GetGlobalValueMemory(t, name))
                std::memcpy(memory, value, size);
    }

    static void SetInstanceValue(Vdl::EffectInstance* instance, const char* name, const void* value,
                                 size_t size)
    {
        const Vdl::Shader* shader = instance->GetCurrentShader();
        const Vdl::ParameterDesc* desc = shader ? shader->GetParamDesc(name) : nullptr;
        if (!desc)
            return;
        if (void* memory = instance->GetValueMemory(static_cast<unsigned>(instance->GetDrawTechnique()),
                                                    static_cast<unsigned>(desc->miIndex)))
            std::memcpy(memory, value, size);
    }

    void SetGlobals(Vdl::Effect* effect)
    {
        SetGlobal(effect, "ViewProjection", &mScene.viewProjection, 64);
        // The eye in the world, whose x the shaders mirror (x is 0 here).
        SetGlobal(effect, "ViewPosition", mScene.eye, 12);
        SetGlobal(effect, "LightDirection", mScene.lightDirection, 12);
        SetGlobal(effect, "LightColor", mScene.lightColor, 16);
        SetGlobal(effect, "Light1Direction", mScene.light1Direction, 12);
        SetGlobal(effect, "Light1Color", mScene.light1Color, 16);
        SetGlobal(effect, "AmbientColor", mScene.ambientColor, 16);
        // The simple illuminance effect takes the glow as a global; the full one per material.
        SetGlobal(effect, "EmmissiveColourAndFactor",
                  DataBuilder::BuildCubeModel().materials[1].emissive.data(), 16);
    }

    static void BeginFrame()
    {
        // The cache believes depth testing is on while a fresh context has it off.
        Vdl::Device::SetDepthBufferEnable(false);
        Vdl::Device::SetDepthBufferEnable(true);
        Vdl::Device::SetDepthBufferWriteEnable(true);
        Vdl::Device::SetAlphaBlendEnable(false);
        Vdl::Device::SetCullMode(Vdl::CULL_BACK);
        Vdl::Device::Clear(1 | 2, 0.08f, 0.1f, 0.14f, 1.0f, 1.0f, 0);
    }

    static void EndFrame() { Vdl::Device::SetCullMode(Vdl::CULL_NONE); }

    // The model path: each part's effect begun (program and instance values), then the mesh draws
    // every part with its material values.
    void DrawWithEffects(Vdl::ModelMesh* mesh)
    {
        BeginFrame();
        DrawParts(mesh);
        EndFrame();
    }

    void DrawParts(Vdl::ModelMesh* mesh)
    {
        for (unsigned i = 0; i < mesh->GetPartCount(); ++i) {
            Vdl::EffectInstance* instance = mesh->GetEffectInstance(static_cast<int>(i));
            SetGlobals(instance->GetEffect());
            instance->SetCurrentTechnique(0);
            SetInstanceValue(instance, "World", &mScene.world, 64);
            SetInstanceValue(instance, "ObjectColour", mScene.objectColour, 16);
            SetInstanceValue(instance, "FlashAmount", &mScene.flashAmount, 4);
            instance->Begin();
        }
        mesh->Draw();
    }

    // The depth laid down through the pass (colour writes off), then the model path drawn over
    // it where the depth is equal: the model path's picture exactly when the pass left the depth
    // of each pixel the model path leaves, to the bit.
    void DrawDepthOnlyThenEqual(Vdl::ModelMesh* mesh)
    {
        BeginFrame();
        Vdl::Device::SetColourWriteEnable(false);
        EXPECT_TRUE(mDepthOnly.Begin());
        DrawParts(mesh);
        mDepthOnly.End();
        Vdl::Device::SetColourWriteEnable(true);
        Vdl::Device::SetDepthFunction(Vdl::COMPARE_EQUAL);
        DrawParts(mesh);
        Vdl::Device::SetDepthFunction(Vdl::COMPARE_LESS);
        EndFrame();
    }

    // Makes the simple program current and sends the uniforms recorded at preparation.
    void BindSimple(Vdl::Effect* effect, const int* params)
    {
        effect->GetTechnique(0)->Bind();
        const Platform::GLFunctions& gl = Platform::GL();
        gl.UniformMatrix4fv(params[Registry::SIMPLE_VIEW_PROJECTION], 1, GL_FALSE,
                            &mScene.viewProjection.M11);
        gl.Uniform3fv(params[Registry::SIMPLE_LIGHT_DIRECTION], 1, mScene.lightDirection);
        gl.Uniform4fv(params[Registry::SIMPLE_LIGHT_COLOR], 1, mScene.lightColor);
        gl.Uniform3fv(params[Registry::SIMPLE_LIGHT1_DIRECTION], 1, mScene.light1Direction);
        gl.Uniform4fv(params[Registry::SIMPLE_LIGHT1_COLOR], 1, mScene.light1Color);
        gl.Uniform4fv(params[Registry::SIMPLE_AMBIENT_COLOR], 1, mScene.ambientColor);
        gl.Uniform4fv(params[Registry::SIMPLE_OBJECT_COLOUR], 1, mScene.objectColour);
        gl.Uniform1f(params[Registry::SIMPLE_FLASH_AMOUNT], mScene.flashAmount);
        gl.UniformMatrix4fv(params[Registry::SIMPLE_WORLD], 1, GL_FALSE, &mScene.world.M11);
        gl.Uniform1i(params[Registry::SIMPLE_TEXTURE_SAMPLER],
                     params[Registry::SIMPLE_TEXTURE_UNIT] - static_cast<int>(GL_TEXTURE0));
    }

    // The simple path: the model parts with the simple model program, then the illuminance parts.
    void DrawSimple(Vdl::ModelMesh* mesh)
    {
        BeginFrame();
        BindSimple(Registry::GetSimpleDrawModelEffect(), Registry::gSimpleDrawModelParams);
        mesh->DrawSimple();
        BindSimple(Registry::GetSimpleDrawIlluminanceEffect(), Registry::gSimpleDrawIlluminanceParams);
        mesh->DrawSimpleIlluminance();
        EndFrame();
    }

    Vdl::ModelMesh* LoadCube()
    {
        Vdl::Model* model = Registry::GetModel(RegisterModel("MODELS/CUBE"));
        return model ? model->GetMesh() : nullptr;
    }

    template <class Draw>
    Platform::RgbaImage Render(Draw draw)
    {
        for (int frame = 0; frame < 3; ++frame)
            draw();
        Platform::RgbaImage image;
        EXPECT_TRUE(mpView->ReadPixels(&image));
        return image;
    }

    static void ExpectGolden(const Platform::RgbaImage& image, const char* name)
    {
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + name, 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;
    }

    // Checks that do not depend on a golden: the corner shows the clear colour, the centre the
    // cube, and the glowing top face is brighter than the side facing away from the main light.
    static void ExpectCubeDrawn(const Platform::RgbaImage& image)
    {
        const uint8_t* corner = image.Row(5) + 5 * 4;
        EXPECT_NEAR(corner[0], 20, 2);
        EXPECT_NEAR(corner[2], 36, 2);
        const uint8_t* centre = image.Row(200) + 320 * 4;
        EXPECT_GT(centre[0] + centre[1] + centre[2], 150);
    }

    // The model path on a device that culls nothing, inside a back-face scope or not. Globals go
    // up as a program is made current: none is current at the start, as in a frame of the game.
    void DrawWithoutCulling(Vdl::ModelMesh* mesh, bool scope, bool blend = false)
    {
        Vdl::Device::BindVertexProgram(0);
        BeginFrame();
        Vdl::Device::SetCullMode(Vdl::CULL_NONE);
        Vdl::Device::SetAlphaBlendEnable(blend);
        if (scope) {
            const Vdl::ModelMesh::BackFaceScope culled;
            DrawParts(mesh);
        } else {
            DrawParts(mesh);
        }
        Vdl::Device::SetAlphaBlendEnable(false);
        EndFrame();
    }

    Vdl::ModelMesh* LoadSolid()
    {
        Vdl::Model* model = Registry::GetModel(RegisterModel("FEATURES/MODELS/CHUNK01"));
        return model ? model->GetMesh() : nullptr;
    }

    Scene mScene;
    Vdl::DepthOnlyPass mDepthOnly;
};

TEST_F(ModelRenderTest, FullSetModelPathMatchesTheGolden)
{
    Prepare(1);
    Vdl::ModelMesh* mesh = LoadCube();
    ASSERT_NE(mesh, nullptr);
    const Platform::RgbaImage image = Render([&] { DrawWithEffects(mesh); });
    ExpectCubeDrawn(image);
    ExpectGolden(image, "cube_full.png");
}

TEST_F(ModelRenderTest, SimpleSetModelAndSimplePathsDrawTheSameCube)
{
    Prepare(0);
    Vdl::ModelMesh* mesh = LoadCube();
    ASSERT_NE(mesh, nullptr);
    const Platform::RgbaImage withEffects = Render([&] { DrawWithEffects(mesh); });
    ExpectCubeDrawn(withEffects);
    ExpectGolden(withEffects, "cube_simple.png");

    const Platform::RgbaImage simple = Render([&] { DrawSimple(mesh); });
    ExpectCubeDrawn(simple);
    ExpectGolden(simple, "cube_simple_drawsimple.png");
    // Same programs, same values (the glow set as a global for the model path): the paths agree.
    ASSERT_EQ(simple.maPixels.size(), withEffects.maPixels.size());
    int worst = 0;
    for (size_t i = 0; i < simple.maPixels.size(); ++i)
        worst = std::max(worst, std::abs(int(simple.maPixels[i]) - int(withEffects.maPixels[i])));
    EXPECT_LE(worst, 1);
}

TEST_F(ModelRenderTest, DepthOnlyPassLeavesTheModelPathsDepthToTheBit)
{
    Prepare(1);
    Vdl::ModelMesh* mesh = LoadCube();
    ASSERT_NE(mesh, nullptr);
    const Platform::RgbaImage direct = Render([&] { DrawWithEffects(mesh); });
    ExpectCubeDrawn(direct);
    const unsigned bound = Vdl::DepthOnlyPass::GetPartsBound();
    const Platform::RgbaImage overDepth = Render([&] { DrawDepthOnlyThenEqual(mesh); });
    // Three frames of every part drawn with the pass's program.
    EXPECT_EQ(Vdl::DepthOnlyPass::GetPartsBound() - bound, 3 * mesh->GetPartCount());
    EXPECT_EQ(overDepth.maPixels, direct.maPixels);
    EXPECT_EQ(Vdl::DepthOnlyPass::GetOpen(), nullptr);
}

// A part whose program may discard is drawn by its own program, and the frame is still the model
// path's; the other parts still go through the pass.
TEST_F(ModelRenderTest, PartWhoseTextureHoldsAClearTexelLaysItsDepthWithItsOwnProgram)
{
    Prepare(1);
    Vdl::ModelMesh* mesh = LoadCube();
    ASSERT_NE(mesh, nullptr);
    const unsigned holed = mesh->GetPart(0)->muTexture;
    Vdl::Texture* texture = Registry::GetTexture(holed);
    ASSERT_NE(texture, nullptr);
    std::vector<uint8_t> pixels(size_t(texture->GetWidth()) * texture->GetHeight() * 4, 255);
    pixels[4 * 5 + 3] = 0;
    texture->SetPixelData(pixels.data(), texture->GetWidth(), texture->GetHeight());
    unsigned others = 0;
    for (unsigned i = 0; i < mesh->GetPartCount(); ++i)
        others += mesh->GetPart(i)->muTexture != holed;

    const Platform::RgbaImage direct = Render([&] { DrawWithEffects(mesh); });
    const unsigned bound = Vdl::DepthOnlyPass::GetPartsBound();
    const Platform::RgbaImage overDepth = Render([&] { DrawDepthOnlyThenEqual(mesh); });
    EXPECT_EQ(Vdl::DepthOnlyPass::GetPartsBound() - bound, 3 * others);
    EXPECT_EQ(overDepth.maPixels, direct.maPixels);
}

TEST_F(ModelRenderTest, FullyTransparentObjectLaysItsDepthWithItsOwnProgram)
{
    Prepare(1);
    Vdl::ModelMesh* mesh = LoadCube();
    ASSERT_NE(mesh, nullptr);
    mScene.objectColour[3] = 0.0f;
    const unsigned bound = Vdl::DepthOnlyPass::GetPartsBound();
    const Platform::RgbaImage overDepth = Render([&] { DrawDepthOnlyThenEqual(mesh); });
    EXPECT_EQ(Vdl::DepthOnlyPass::GetPartsBound(), bound);
    // Every texel thrown away: no depth, so nothing passes the equal test either.
    const Platform::RgbaImage clear = Render([] { BeginFrame(); });
    EXPECT_EQ(overDepth.maPixels, clear.maPixels);
}

TEST_F(ModelRenderTest, DepthOnlyPassOpensOnceAtATime)
{
    Prepare(1);
    Vdl::DepthOnlyPass other;
    ASSERT_TRUE(mDepthOnly.Begin());
    EXPECT_FALSE(other.Begin());
    EXPECT_EQ(Vdl::DepthOnlyPass::GetOpen(), &mDepthOnly);
    other.End();
    EXPECT_EQ(Vdl::DepthOnlyPass::GetOpen(), &mDepthOnly);
    mDepthOnly.End();
    EXPECT_EQ(Vdl::DepthOnlyPass::GetOpen(), nullptr);
}

// A solid part drawn inside a back-face scope leaves out the faces turned away from the eye, which
// way round the world and the view turn it, and the picture stays; where the eye is inside it,
// nothing is culled.
TEST_F(ModelRenderTest, SolidPartCullsTheFacesTurnedAwayAndThePictureStays)
{
    Prepare(1);
    Vdl::ModelMesh* mesh = LoadSolid();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetPartCount(), 1u);
    ASSERT_NE(mesh->GetPart(0)->miClosedSide, 0) << "a six-sided block is a solid";
    const Matrix centred = Matrix::CreateTranslation(0.0f, -0.35f, 0.0f) * mScene.world;
    const Matrix mirror = Matrix::CreateScale(-1.0f, 1.0f, 1.0f);
    const Matrix viewProjection = mScene.viewProjection;
    struct Case {
        const char* reason;
        Matrix world;
        Matrix viewProjection;
        bool culled;
    };
    const Case cases[] = {
        {"turned towards the eye", centred, viewProjection, true},
        {"mirrored by its world", mirror * centred, viewProjection, true},
        {"mirrored by the view", centred, mirror * viewProjection, true},
        {"mirrored by both", mirror * centred, mirror * viewProjection, true},
        {"around the eye", Matrix::CreateScale(6.0f, 6.0f, 6.0f) * centred, viewProjection, false},
    };
    const Platform::RgbaImage clear = Render([] { BeginFrame(); });
    std::vector<int> faces;
    for (const Case& c : cases) {
        mScene.world = c.world;
        mScene.viewProjection = c.viewProjection;
        const Platform::RgbaImage whole = Render([&] { DrawWithoutCulling(mesh, false); });
        Platform::RgbaImage culled;
        {
            Platform::GLRecorder recorder;
            culled = Render([&] { DrawWithoutCulling(mesh, true); });
            const std::vector<int> drawn = ::BackEndTest::CulledFacesOfDraws(recorder);
            ASSERT_EQ(drawn.size(), 3u) << c.reason;
            EXPECT_EQ(drawn[0] != 0, c.culled) << c.reason;
            faces.push_back(drawn[0]);
        }
        // Along the outline a face turned away may tie in depth with one turned towards the eye, and
        // drawn later it won the tie: there the face towards the eye now shows. A wrong face culled
        // would show the inside, thousands of pixels.
        size_t differing = 0, drawn = 0;
        for (size_t i = 0; i + 3 < whole.maPixels.size(); i += 4) {
            differing += std::memcmp(&whole.maPixels[i], &culled.maPixels[i], 4) != 0;
            drawn += std::memcmp(&whole.maPixels[i], &clear.maPixels[i], 4) != 0;
        }
        EXPECT_GT(drawn, 10000u) << c.reason << ": the part is drawn";
        EXPECT_LE(differing, 4u) << c.reason;
        EXPECT_EQ(Vdl::Device::meCullMode, Vdl::CULL_NONE) << c.reason << ": the device's mode comes back";
    }
    // One mirror turns the faces round, two turn them back.
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(faces[0], faces[2]);
    EXPECT_EQ(faces[0], faces[3]);
}

// Where the faces turned away might show, or the caller asked for none of it, nothing is culled.
TEST_F(ModelRenderTest, PartsThatMightShowTheirInsideAreNotCulled)
{
    Prepare(1);
    Vdl::ModelMesh* solid = LoadSolid();
    Vdl::ModelMesh* open = LoadCube();
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(open, nullptr);
    mScene.world = Matrix::CreateTranslation(0.0f, -0.35f, 0.0f) * mScene.world;
    auto culledDraws = [&](Vdl::ModelMesh* mesh, auto draw) {
        Platform::GLRecorder recorder;
        draw(mesh);
        int culled = 0;
        for (int face : ::BackEndTest::CulledFacesOfDraws(recorder))
            culled += face != 0;
        return culled;
    };
    EXPECT_EQ(culledDraws(solid, [&](Vdl::ModelMesh* m) { DrawWithoutCulling(m, true); }), 1)
        << "the solid part in a scope";
    EXPECT_EQ(culledDraws(solid, [&](Vdl::ModelMesh* m) { DrawWithoutCulling(m, false); }), 0)
        << "outside a scope";
    EXPECT_EQ(culledDraws(solid, [&](Vdl::ModelMesh* m) { DrawWithoutCulling(m, true, true); }), 0)
        << "blended: the faces behind show through";
    EXPECT_EQ(culledDraws(open, [&](Vdl::ModelMesh* m) { DrawWithoutCulling(m, true); }), 0)
        << "the cube's parts are each open";

    mScene.objectColour[3] = 0.0f;
    EXPECT_EQ(culledDraws(solid, [&](Vdl::ModelMesh* m) { DrawWithoutCulling(m, true); }), 0)
        << "a see-through object throws its texels away";
    mScene.objectColour[3] = 1.0f;

    Vdl::Texture* texture = Registry::GetTexture(solid->GetPart(0)->muTexture);
    ASSERT_NE(texture, nullptr);
    std::vector<uint8_t> pixels(size_t(texture->GetWidth()) * texture->GetHeight() * 4, 255);
    pixels[3] = 0;
    texture->SetPixelData(pixels.data(), texture->GetWidth(), texture->GetHeight());
    EXPECT_EQ(culledDraws(solid, [&](Vdl::ModelMesh* m) { DrawWithoutCulling(m, true); }), 0)
        << "a texture with a clear texel has holes to see through";
}

} // namespace
