/*
 * Renders a small scene through Model and BasicEffect and compares the picture with a stored
 * image. SetUp writes a checked texture into the test bundle, which the test then registers and
 * puts on the floor. Each frame clears, draws the opaque floor and cube, and blends the panel over
 * them last. After three frames the pixels are read back and tested twice: a few against values
 * worked out from the scene's colours, then the whole image against the golden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport/EffectsTestSupport.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GoldenImage.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Registry.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/Texture2D.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"

namespace Vdl = Quenlaris::Vdl;
namespace Graphics = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;

namespace {

// Width and height in texels. The pixel buffer, the written file and the Texture2D all use it and
// have to agree.
constexpr int K_FLOOR_SIZE = 32;

// The cube on a checked floor in front of a pale panel: the cube through Model (its parts'
// effects, instance values set through their parameters, the lights as the back end's globals),
// the floor through a textured BasicEffect, the panel through an untextured, half-transparent one.
class ModelRenderTest : public XnaEffectsTest::PreparedBackEndTest {
protected:
    void SetUp() override
    {
        // The base comes first because the texture goes into the bundle directory. A failed ASSERT
        // returns only from the function it stands in, so the failure has to be queried before
        // going on.
        XnaEffectsTest::PreparedBackEndTest::SetUp();
        if (!HasFatalFailure())
            WriteFloorTexture();
    }

    void WriteFloorTexture()
    {
        std::vector<uint8_t> pixels(K_FLOOR_SIZE * K_FLOOR_SIZE * 4);
        for (int y = 0; y < K_FLOOR_SIZE; ++y)
            for (int x = 0; x < K_FLOOR_SIZE; ++x) {
                uint8_t* p = &pixels[static_cast<size_t>(y * K_FLOOR_SIZE + x) * 4];
                // Squares of 4 texels, light where the sum of the square's column and row is even:
                // texel (3, 0) gives 0 and is light, (4, 0) gives 1 and is dark, (4, 4) gives 2
                // and is light again.
                const bool light = ((x / 4) + (y / 4)) % 2 == 0;
                // The red values, 200 and 40, lie far enough apart for the test to tell the
                // squares by red alone after filtering and blending.
                p[0] = light ? 200 : 40, p[1] = light ? 190 : 70, p[2] = light ? 170 : 60, p[3] = 255;
            }
        // The test registers this file as "TEXTURES/FLOOR.PVRU", without the "IOS" directory.
        const std::filesystem::path file = mBundle / "IOS" / "TEXTURES" / "FLOOR.PVRU";
        std::string error;
        ASSERT_TRUE(DataBuilder::WritePvru(file, pixels.data(), K_FLOOR_SIZE, K_FLOOR_SIZE, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteTextureSize(file, K_FLOOR_SIZE, K_FLOOR_SIZE, &error)) << error;
    }

    // The game writes camera and lights into the back end's global memory of each effect.
    static void SetGlobal(Vdl::Effect* effect, const char* name, const void* value, size_t size)
    {
        // Each technique is asked for its own memory and skipped if it has none for the name, so
        // an effect that lacks a global is simply left alone. The size must fit the global, as
        // nothing here checks it.
        for (unsigned t = 0; t < effect->GetNumTechniques(); ++t)
            if (void* memory = effect->GetGlobalValueMemory(t, name))
                std::memcpy(memory, value, size);
    }

    static Vector3 Normalised(Vector3 v)
    {
        // The vector must not be zero, or the division gives non-finite values. For (-0.5, -0.8,
        // -0.35) the length is about 1.006, so x becomes about -0.497.
        const float length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
        return Vector3(v.X / length, v.Y / length, v.Z / length);
    }

    void SetLights(Vdl::Effect* effect)
    {
        // Vectors are rows multiplied on the left, so the view has to be the first factor.
        const Matrix viewProjection = mView * mProjection;
        // Copied into plain arrays so that exactly three packed floats, 12 bytes, are handed over
        // whatever else a Vector3 may hold.
        const float eye[3] = {mEye.X, mEye.Y, mEye.Z};
        const Vector3 key = Normalised(Vector3(-0.5f, -0.8f, -0.35f));
        const Vector3 fill = Normalised(Vector3(0.7f, 0.2f, 0.6f));
        const float keyDirection[3] = {key.X, key.Y, key.Z};
        const float fillDirection[3] = {fill.X, fill.Y, fill.Z};
        const float keyColour[3] = {0.95f, 0.9f, 0.8f};
        const float fillColour[3] = {0.15f, 0.2f, 0.35f};
        const float ambient[3] = {0.2f, 0.2f, 0.24f};
        SetGlobal(effect, "ViewProjection", &viewProjection.M11, 64);
        SetGlobal(effect, "EyePosition", eye, 12);
        SetGlobal(effect, "LightDirection", keyDirection, 12);
        SetGlobal(effect, "LightColor", keyColour, 12);
        SetGlobal(effect, "Light1Direction", fillDirection, 12);
        SetGlobal(effect, "Light1Color", fillColour, 12);
        SetGlobal(effect, "AmbientColor", ambient, 12);
    }

    // The corners must run around the edge of the quad, as the indices split it along the diagonal
    // from corner 0 to corner 2. They are given in world space, hence the identity world matrix.
    void DrawQuad(Graphics::BasicEffect& effect, const Vector3 (&corners)[4])
    {
        Graphics::VertexPositionColorTexture vertices[4];
        const Vector2 uv[4] = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
        for (int i = 0; i < 4; ++i) {
            vertices[i].Position = corners[i];
            vertices[i].TextureCoordinate = uv[i];
        }
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        // The matrices have to be set before Begin, which uploads them; later changes would miss
        // this draw.
        effect.setView(mView);
        effect.setProjection(mProjection);
        effect.setWorld(Matrix::getIdentity());
        effect.Begin();
        for (Graphics::EffectPass* pass : effect.getCurrentTechnique()->getPasses()) {
            pass->Begin();
            mDevice.DrawUserIndexedPrimitives(Graphics::PrimitiveType::TriangleList, vertices, 0, 4, indices,
                                              0, 2);
            pass->End();
        }
        effect.End();
    }

    void DrawFrame(Graphics::Model& model, Graphics::BasicEffect& floor, Graphics::BasicEffect& panel)
    {
        Graphics::RenderState& state = mDevice.getRenderState();
        // The cache believes depth testing is on while a fresh context has it off.
        state.setDepthBufferEnable(false);
        state.setDepthBufferEnable(true);
        // A GL clear leaves the depth buffer untouched while depth writes are off, so they are
        // switched on before Clear.
        state.setDepthBufferWriteEnable(true);
        state.setAlphaBlendEnable(false);
        mDevice.Clear(Graphics::Color(24, 28, 40, 255));

        // The floor is a single sheet, so with culling off the winding of its corners doesn't
        // matter.
        state.setCullMode(Graphics::CullMode::None);
        DrawQuad(floor, {Vector3(-4, -1.6f, -4), Vector3(4, -1.6f, -4), Vector3(4, -1.6f, 4),
                         Vector3(-4, -1.6f, 4)});

        state.setCullMode(Graphics::CullMode::CullCounterClockwiseFace);
        Graphics::ModelMesh* mesh = model.getMeshes()[0];
        for (Graphics::Effect* effect : mesh->getEffects()) {
            // Globals belong to the back-end effect and the values below to the part's instance;
            // both must be in place before the mesh is drawn.
            SetLights(effect->getEffectInstance()->GetEffect());
            effect->getParameters()["World"]->SetValue(mWorld);
            effect->getParameters()["ObjectColour"]->SetValue(Vector4(1.0f, 0.85f, 0.7f, 1.0f));
            // This parameter is optional, so it is tested for null, while every part's effect must
            // have the two above.
            if (Graphics::EffectParameter* flash = effect->getParameters()["FlashAmount"])
                flash->SetValue(0.0f);
        }
        mesh->Draw();

        state.setCullMode(Graphics::CullMode::None);
        // Blending mixes with what is already in the colour buffer, so the panel follows the
        // opaque floor and cube. Depth testing is still on and keeps it behind the cube.
        state.setAlphaBlendEnable(true);
        state.setSourceBlend(Graphics::Blend::SourceAlpha);
        state.setDestinationBlend(Graphics::Blend::InverseSourceAlpha);
        DrawQuad(panel, {Vector3(-5, -1.6f, -3), Vector3(5, -1.6f, -3), Vector3(5, 3.5f, -3),
                         Vector3(-5, 3.5f, -3)});
        state.setAlphaBlendEnable(false);
    }

    // Has to stay above mView, whose initialiser reads it: members are initialised in the order of
    // declaration.
    Vector3 mEye{0.0f, 2.0f, 5.5f};
    // With row vectors the left factor acts first: the turn about y, then the tilt about x.
    Matrix mWorld = Matrix::CreateRotationY(0.6f) * Matrix::CreateRotationX(0.3f);
    Matrix mView = Matrix::CreateLookAt(mEye, Vector3(0.0f, -0.3f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    Matrix mProjection = Matrix::CreatePerspectiveFieldOfView(0.8f, 640.0f / 360.0f, 0.5f, 20.0f);
};

TEST_F(ModelRenderTest, CubeThroughModelAndBasicEffectMatchesTheGolden)
{
    Graphics::Model model(u"MODELS/CUBE");
    ASSERT_EQ(model.getMeshCount(), 1);
    const unsigned floorId = Vdl::Registry::RegisterTexture("TEXTURES/FLOOR.PVRU", false, false);
    ASSERT_NE(floorId, Vdl::Registry::K_NO_TEXTURE);
    // Declared before the effects that use it, so it is destroyed after them.
    Graphics::Texture2D floorTexture(&mDevice, K_FLOOR_SIZE, K_FLOOR_SIZE, static_cast<int>(floorId));

    Graphics::BasicEffect floor(&mDevice);
    floor.setTextureEnabled(true);
    floor.setTexture(&floorTexture);
    Graphics::BasicEffect panel(&mDevice);
    // Texturing stays off, so the panel is drawn plain, with 30 percent of its own colour.
    panel.setAlpha(0.3f);

    // Each frame sets its state again and clears, so all three should look alike. Only the last is
    // read, and it would show state left over from the earlier ones.
    for (int frame = 0; frame < 3; ++frame)
        DrawFrame(model, floor, panel);
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));

    // Independent of the golden: the sky shows the clear colour under the pale panel, the floor
    // shows both checker colours, and the cube covers the centre.
    const uint8_t* sky = image.Row(5) + 5 * 4;
    // This corner lies outside the panel's left edge, so the red of the clear colour comes through
    // unmixed.
    EXPECT_NEAR(sky[0], 24, 2);
    const uint8_t* panelPixel = image.Row(60) + 100 * 4;
    // White at alpha 0.3 over a red of 24 gives 24 + 231 × 0.3, about 93.
    EXPECT_NEAR(panelPixel[0], 24 + (255 - 24) * 0.3, 3);
    int light = 0, dark = 0;
    // Takes every second pixel of a row near the bottom, 320 samples. Reds from 70 to 150, such as
    // blurred edges between squares, count for neither colour.
    for (int x = 0; x < 640; x += 2) {
        const uint8_t* p = image.Row(340) + x * 4;
        light += p[0] > 150;
        dark += p[0] < 70;
    }
    EXPECT_GT(light, 20);
    EXPECT_GT(dark, 20);
    const uint8_t* centre = image.Row(170) + 320 * 4;
    // The clear colour sums to 24 + 28 + 40 = 92, so bare background fails here.
    EXPECT_GT(centre[0] + centre[1] + centre[2], 150);

    // The checks above don't end the test when they fail, so the comparison still runs and both
    // results are reported.
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/cube_model_basic_effect.png", 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

} // namespace
