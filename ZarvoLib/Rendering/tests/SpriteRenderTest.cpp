// The 3D sprite batches drawn for real: the platform binds every hook (textures read from the
// data folder, draws on the sprite tests' 640 x 360 GL context), the back end's default effects
// are prepared, and a small sheet of plain white images stands for the scorch mark, the car
// shadow and the glint. The world camera looks straight down on the ground with 10 pixels to the
// metre; the world's x is mirrored as the game draws it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/Texture2D.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/Manhole.h"
#include "ZarvoLibRendering/UFOCircle.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::SpriteManager3d;
using ZarvoLib::View;
using ZarvoLib::WorldScreen;

constexpr float KF_PIXELS_PER_METRE = 10.0f;

DataBuilder::SheetImage White(const std::string& name)
{
    return {name, 16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)};
}

// A disc of the colour filling a square of the side on transparent black (premultiplied: the
// colour is opaque).
DataBuilder::SheetImage Disc(const std::string& name, int side, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 4), 0);
    const int half = side / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int dx = x - half;
            const int dy = y - half;
            if (dx * dx + dy * dy > (half - 1) * (half - 1))
                continue;
            uint8_t* pixel = &pixels[static_cast<size_t>((y * side + x) * 4)];
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
            pixel[3] = 255;
        }
    }
    return {name, side, side, pixels};
}

// A 32 x 32 orange disc, standing for an explosion frame.
DataBuilder::SheetImage Fireball(const std::string& name)
{
    return Disc(name, 32, 250, 140, 30);
}

// A ring of the colour in a square of the side: the band between 60% and 100% of the radius.
DataBuilder::SheetImage Ring(const std::string& name, int side, uint8_t r, uint8_t g, uint8_t b)
{
    DataBuilder::SheetImage image = Disc(name, side, r, g, b);
    const int half = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = x - half;
            const int dy = y - half;
            if (dx * dx + dy * dy < (half * 6 / 10) * (half * 6 / 10))
                for (int c = 0; c < 4; ++c)
                    image.rgba[static_cast<size_t>((y * side + x) * 4 + c)] = 0;
        }
    return image;
}

// A band of scorch: dark brown fading to transparent toward its top and bottom edges.
DataBuilder::SheetImage Scorch(const std::string& name)
{
    constexpr int K_W = 64;
    constexpr int K_H = 16;
    std::vector<uint8_t> pixels(K_W * K_H * 4, 0);
    for (int y = 0; y < K_H; ++y)
        for (int x = 0; x < K_W; ++x) {
            const int edge = std::min(y, K_H - 1 - y);
            const auto alpha = static_cast<uint8_t>(std::min(255, 64 + edge * 48));
            uint8_t* pixel = &pixels[static_cast<size_t>((y * K_W + x) * 4)];
            pixel[0] = static_cast<uint8_t>(90 * alpha / 255);
            pixel[1] = static_cast<uint8_t>((x < K_W / 2 ? 50 : 35) * alpha / 255);
            pixel[2] = static_cast<uint8_t>(20 * alpha / 255);
            pixel[3] = alpha;
        }
    return {name, K_W, K_H, pixels};
}

class SpriteRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        mpView = SpriteTest::GetView();
        ASSERT_NE(mpView, nullptr) << Platform::GLContext::GetError();
        mpGame = std::make_unique<GameTest::PreparedGame>(
            SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT, [](const std::filesystem::path& bundle) {
                std::string error;
                ASSERT_TRUE(DataBuilder::WriteDefaultEffects(bundle, &error)) << error;
            });
        std::string error;
        const DataBuilder::SheetPage page{
            "INGAMEHIRES_SPRITES",
            DataBuilder::SheetFamily::IN_GAME,
            {White("Effects/scorchmark"), White("Effects/car_shadow"), White("Effects/glint"),
             White("Effects/impact_particle"), Fireball("Effects/Explosion04/Explosion04_00"),
             Disc("Effects/Manhole/manhole", 32, 20, 20, 24),
             Disc("Effects/Manhole/manhole_cover", 24, 120, 120, 130),
             Ring("Effects/Manhole/manhole_cover_spray", 48, 200, 230, 255),
             Disc("Effects/Manhole/manhole_spray", 32, 90, 160, 230),
             Ring("Effects/Manhole/manhole_wave", 48, 150, 200, 240), Disc("Effects/blob", 16, 220, 240, 255),
             Scorch("Effects/ufo_scorch")}};
        ASSERT_TRUE(DataBuilder::WriteTextureSheets(GameTest::PreparedGame::GetDataRoot(), {page}, &error))
            << error;
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        while (!ZarvoLib::TextureSheetManager::Load()) { }
        while (!ZarvoLib::TextureSheetManager::LoadInGameTextureSheets()) { }

        // The game's view, made as the game prepared, holds the device and the textured effect.
        ASSERT_NE(View::mGraphicsDevice, nullptr);
        ASSERT_NE(View::mTexturedEffect, nullptr);
        WorldScreen::mCamera.mPosition.mWorldMatrix = Matrix::CreateTranslation(0, 0, 50);
        WorldScreen::mCamera.mViewMatrix =
            Matrix::CreateLookAt(Vector3(0, 0, 50), Vector3(0, 0, 0), Vector3(0, 1, 0));
        WorldScreen::mCamera.mProjectionMatrix =
            Matrix::CreateOrthographic(SpriteTest::K_WIDTH / KF_PIXELS_PER_METRE,
                                       SpriteTest::K_HEIGHT / KF_PIXELS_PER_METRE, 1.0f, 100.0f);
        mSprites.LoadLevel();
    }

    void TearDown() override
    {
        mSprites.UnloadLevel();
        WorldScreen::mCamera = ZarvoLib::Camera();
        ZarvoLib::TextureSheetManager::Release();
        ZarvoLib::CGtTextureArray::maTextures.clear();
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        mpGame.reset();
    }

    // A square of side metres on the ground, centred at (x, y).
    void Square(SpriteManager3d::EBatch group, int layer, float x, float y, float side, Color colour)
    {
        mSprites.GetBatch(group, layer)
            .AddQuad(Vector3(x, y, 0), Vector3(side, 0, 0), Vector3(0, -side, 0), colour);
    }

    // Clears, draws the passes asked for and reads the frame.
    Platform::RgbaImage Render(bool ground, bool over)
    {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        ZarvoHarness::ZarvoHarness::mGraphicsDevice->Clear(Color(30, 34, 40, 255));
        if (ground)
            mSprites.DrawOnGround();
        if (over)
            mSprites.DrawOverObjects();
        mpGame->Game().RenderEnd();
        Platform::RgbaImage image;
        EXPECT_TRUE(mpView->ReadPixels(&image));
        return image;
    }

    // The pixel where the ground point (x, y) is drawn (x mirrored, y up).
    static const uint8_t* At(const Platform::RgbaImage& image, float x, float y)
    {
        const int column = static_cast<int>(SpriteTest::K_WIDTH / 2 - x * KF_PIXELS_PER_METRE);
        const int row = static_cast<int>(SpriteTest::K_HEIGHT / 2 - y * KF_PIXELS_PER_METRE);
        return image.Row(row) + column * 4;
    }

    static void ExpectGolden(const Platform::RgbaImage& image, const char* name)
    {
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + name, 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;
    }

    Platform::GLView* mpView = nullptr;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
    SpriteManager3d mSprites;
};

TEST_F(SpriteRenderTest, TwentyOneScorchMarksInOneUpdateDrawTwenty)
{
    for (int i = 0; i < 21; ++i)
        Square(SpriteManager3d::E_BATCH_SCORCH_MARK, 0, -24.0f + 8.0f * static_cast<float>(i % 7),
               8.0f - 8.0f * static_cast<float>(i / 7), 4.0f, Color(230, 120, 40, 255));
    Render(true, false); // the first draw of a state compiles; the second is compared
    const Platform::RgbaImage image = Render(true, false);
    int drawn = 0;
    for (int i = 0; i < 21; ++i)
        drawn += At(image, -24.0f + 8.0f * static_cast<float>(i % 7),
                    8.0f - 8.0f * static_cast<float>(i / 7))[0] > 200;
    EXPECT_EQ(drawn, 20);
    EXPECT_LT(At(image, 24.0f, -8.0f)[0], 60) << "the 21st, last of the bottom row, is not drawn";
    ExpectGolden(image, "twenty-scorch-marks.png");
}

TEST_F(SpriteRenderTest, LayersOrderAGroupAndTheNextGroupDrawsOverIt)
{
    // Added in the other order: layer 3 first, then layer 0; then the next group's quad.
    Square(SpriteManager3d::E_BATCH_SCORCH_MARK, 3, 2.0f, 2.0f, 8.0f, Color(220, 40, 40, 255));
    Square(SpriteManager3d::E_BATCH_SCORCH_MARK, 0, 0.0f, 0.0f, 8.0f, Color(40, 200, 60, 255));
    Square(SpriteManager3d::E_BATCH_CAR_SHADOW, 0, 4.5f, 4.5f, 4.0f, Color(50, 80, 230, 255));
    // Half-transparent, premultiplied: half the green shows through.
    Square(SpriteManager3d::E_BATCH_CAR_SHADOW, 0, -3.0f, -3.0f, 2.0f, Color(0, 0, 100, 128));
    Render(true, false);
    const Platform::RgbaImage image = Render(true, false);
    const uint8_t* overlap = At(image, 1.0f, 1.0f);
    EXPECT_GT(overlap[0], 200) << "layer 3 over layer 0";
    EXPECT_LT(overlap[1], 80);
    EXPECT_GT(At(image, -3.0f, 2.0f)[1], 180) << "layer 0 alone";
    EXPECT_GT(At(image, 5.0f, 5.0f)[2], 200) << "the next group over layer 3";
    const uint8_t* blended = At(image, -3.0f, -3.0f);
    EXPECT_NEAR(blended[1], 100, 6);
    EXPECT_NEAR(blended[2], 130, 6);
    ExpectGolden(image, "layers-and-groups.png");
}

TEST_F(SpriteRenderTest, EachPassDrawsOnlyItsOwnBatches)
{
    Square(SpriteManager3d::E_BATCH_SCORCH_MARK, 0, -10.0f, 0.0f, 6.0f, Color(230, 120, 40, 255));
    Square(SpriteManager3d::E_BATCH_GLINT, 0, 10.0f, 0.0f, 6.0f, Color(240, 240, 120, 255));
    Render(true, true);
    const Platform::RgbaImage ground = Render(true, false);
    EXPECT_GT(At(ground, -10.0f, 0.0f)[0], 200);
    EXPECT_LT(At(ground, 10.0f, 0.0f)[0], 60) << "the glint draws over the objects only";
    const Platform::RgbaImage over = Render(false, true);
    EXPECT_LT(At(over, -10.0f, 0.0f)[0], 60);
    EXPECT_GT(At(over, 10.0f, 0.0f)[0], 200);
    ExpectGolden(ground, "ground-pass.png");

    // After Clear nothing draws.
    mSprites.Clear();
    const Platform::RgbaImage cleared = Render(true, true);
    EXPECT_LT(At(cleared, -10.0f, 0.0f)[0], 60);
    EXPECT_LT(At(cleared, 10.0f, 0.0f)[0], 60);
}

TEST_F(SpriteRenderTest, TwelveBurstsOfThirtySparksDrawTwoHundredBesideAnExplosionFrame)
{
    using ZarvoLib::Explosion;
    const float simStep = View::mfSimTimestep;
    const float gameStep = View::mfGameTimestep;
    View::mfSimTimestep = View::mfGameTimestep = 1.0f / 30.0f;
    View::mRNG = System::Random(33);
    WorldScreen::mSpriteManager3d.LoadLevel();
    Explosion::LoadLevel();
    // The 2D effects are placed through the camera's combined matrix.
    WorldScreen::mCamera.setViewProjectionMatrix(WorldScreen::mCamera.mViewMatrix *
                                                 WorldScreen::mCamera.mProjectionMatrix);

    Explosion explosion;
    const Explosion::AudioParams audio(Explosion::E_AUDIO_SIZE_SMALL);
    ASSERT_TRUE(explosion.Construct(0.5f, Explosion::E_STYLE_DEFAULT, Vector3(-14.0f, 0.0f, 0.0f), &audio));
    ASSERT_EQ(explosion.GetFrame(), 0);

    // Twelve hits at full speed ask for 360 spark quads in one update; the spark group holds 200.
    ZarvoLib::ImpactManager3D impacts;
    for (int i = 0; i < 12; ++i)
        impacts.AddNewImpact(
            Vector3(2.0f + 5.0f * static_cast<float>(i % 4), -8.0f + 8.0f * static_cast<float>(i / 4), 0.0f),
            Microsoft::Xna::Framework::Vector2(30.0f, 0.0f));
    int asked = 0;
    for (const ZarvoLib::Impact3D* impact : impacts.maImpacts)
        asked += impact->miCount;
    ASSERT_EQ(asked, 360);
    impacts.Update();
    EXPECT_EQ(WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_SPARK, 0).miQuadCount, 200)
        << "the 160 beyond the group's capacity are dropped";

    auto render = [&] {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        ZarvoHarness::ZarvoHarness::mGraphicsDevice->Clear(Color(30, 34, 40, 255));
        WorldScreen::mSpriteManager3d.DrawOnGround();
        View::mSpriteBatch->Begin(Microsoft::Xna::Framework::Graphics::SpriteBlendMode::AlphaBlend,
                                  Microsoft::Xna::Framework::Graphics::SpriteSortMode::Deferred,
                                  Microsoft::Xna::Framework::Graphics::SaveStateMode::None,
                                  Matrix::getIdentity());
        explosion.Draw(WorldScreen::mCamera, Vector3(-14.0f, 0.0f, 0.0f));
        View::mSpriteBatch->End();
        mpGame->Game().RenderEnd();
        Platform::RgbaImage image;
        EXPECT_TRUE(mpView->ReadPixels(&image));
        return image;
    };
    render();
    const Platform::RgbaImage image = render();
    EXPECT_GT(At(image, -14.0f, 0.0f)[0], 200) << "the explosion's first frame";
    // The last row of bursts (y = 8 m) asked for quads beyond the capacity: nothing of it shows.
    for (float x = 0.0f; x < 20.0f; x += 0.1f)
        for (float y = 6.0f; y < 10.0f; y += 0.1f)
            ASSERT_LT(At(image, x, y)[0], 100) << x << ", " << y;
    ExpectGolden(image, "sparks-and-explosion.png");

    impacts.Clear();
    Explosion::UnloadLevel();
    WorldScreen::mSpriteManager3d.UnloadLevel();
    View::mfSimTimestep = simStep;
    View::mfGameTimestep = gameStep;
}

// A manhole spraying half a second after its column filled: the hole, the raised cover with its
// spray over the tower, the two rings of waves spreading and the fountain's first droplets.
TEST_F(SpriteRenderTest, ASprayingManhole)
{
    const float simStep = View::mfSimTimestep;
    const float gameStep = View::mfGameTimestep;
    View::mfSimTimestep = View::mfGameTimestep = 1.0f / 30.0f;
    WorldScreen::mSpriteManager3d.LoadLevel();
    ZarvoLib::FeatureManager::SetFeatureActive(u"manhole", true);
    ZarvoLib::Manhole manhole(Vector3(0.0f, 4.0f, 0.0f), 12, ZarvoLib::AudioDictionary::E_MANHOLE_CLANG_01,
                              false);
    manhole.StartAnimatingManhole(0.0f);
    for (int i = 0; i < 68; ++i) {
        WorldScreen::mSpriteManager3d.Clear();
        manhole.Update();
        manhole.Draw();
    }
    ASSERT_TRUE(manhole.getIsActive());
    auto render = [&] {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        ZarvoHarness::ZarvoHarness::mGraphicsDevice->Clear(Color(60, 64, 70, 255));
        WorldScreen::mSpriteManager3d.DrawOnGround();
        WorldScreen::mSpriteManager3d.DrawOverObjects();
        mpGame->Game().RenderEnd();
        Platform::RgbaImage image;
        EXPECT_TRUE(mpView->ReadPixels(&image));
        return image;
    };
    render();
    const Platform::RgbaImage image = render();
    // The hole stays dark where the raised cover no longer lies over it.
    EXPECT_LT(At(image, 0.0f, 4.0f + 1.0f)[0], 100);
    ExpectGolden(image, "manhole-spraying.png");

    ZarvoLib::FeatureManager::SetFeatureActive(u"manhole", false);
    WorldScreen::mSpriteManager3d.UnloadLevel();
    View::mfSimTimestep = simStep;
    View::mfGameTimestep = gameStep;
}

// The UFO's scorched ring most of the way round its turn, seen from above its centre.
TEST_F(SpriteRenderTest, TheUFOCircleMostOfTheWayRound)
{
    const float gameStep = View::mfGameTimestep;
    View::mfGameTimestep = 1.0f / 30.0f;
    constexpr float KF_PIXELS_PER_METRE_HERE = 2.5f;
    // The world's x is mirrored as it is drawn: the camera looks down on (-80, 80).
    WorldScreen::mCamera.mViewMatrix =
        Matrix::CreateLookAt(Vector3(-80, 80, 50), Vector3(-80, 80, 0), Vector3(0, 1, 0));
    WorldScreen::mCamera.mProjectionMatrix =
        Matrix::CreateOrthographic(SpriteTest::K_WIDTH / KF_PIXELS_PER_METRE_HERE,
                                   SpriteTest::K_HEIGHT / KF_PIXELS_PER_METRE_HERE, 1.0f, 100.0f);
    WorldScreen::mSpriteManager3d.LoadLevel();
    ZarvoLib::UFOCircle circle;
    circle.Play();
    for (int i = 0; i < 87; ++i)
        circle.Update(false);
    circle.Update(true);
    EXPECT_EQ(WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_UFO_SCORCH, 0).miQuadCount, 18)
        << "264 degrees: seventeen whole segments and part of the eighteenth";
    auto render = [&] {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        ZarvoHarness::ZarvoHarness::mGraphicsDevice->Clear(Color(150, 150, 140, 255));
        WorldScreen::mSpriteManager3d.DrawOnGround();
        mpGame->Game().RenderEnd();
        Platform::RgbaImage image;
        EXPECT_TRUE(mpView->ReadPixels(&image));
        return image;
    };
    render();
    ExpectGolden(render(), "ufo-circle.png");

    WorldScreen::mSpriteManager3d.UnloadLevel();
    View::mfGameTimestep = gameStep;
}

} // namespace
