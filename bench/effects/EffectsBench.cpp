// The project's CPU time for one frame of effects as the world screen runs them: 12 spark bursts
// at full hit speed (360 sparks, of which the spark group holds 200), 3 explosions with their
// smoke, 5 fires in 3D and 3 debris bursts, each updated and drawn, then the 3D sprite batches
// and the 2D sprite batch sent to GL. The reference writes the same number of quads into one
// client-memory array and draws them with one call. The GL calls go to a table that does
// nothing, so the figures are the game-side work (ratio: see bench/common/Ratio.h). The effects
// are held at one moment (a step of a microsecond after a start-up at 1/30 s) so that every
// timed frame does the same work.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "Ratio.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Debris.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using namespace ZarvoLib;

// Step for the 14 start-up frames: 14 / 30 s is about 0.47 s of effect time.
constexpr float KF_START_STEP = 1.0f / 30.0f;
// Step for the held frames. It is small enough that 10000 timed frames move the effects on by only
// 0.01 s, so the last one draws much the same scene as the first.
constexpr float KF_HELD_STEP = 1e-6f;

// 16 x 16 pixels of four bytes, 1024 in all and each 255, which reads as opaque white whatever the
// channel order.
DataBuilder::SheetImage White(const std::string& name)
{
    return {name, 16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)};
}

// Narrows the dictionary's 16-bit path one character at a time, which keeps the text intact for
// plain ASCII paths. The sheet image must carry the same name as the dictionary entry.
std::string ImagePath(int id)
{
    const vystl::wstring& path = ImageDictionary::GetImageData(id)->mPath;
    return std::string(path.begin(), path.end());
}

// Every image the effects draw, as plain white cells on one in-game sheet.
std::vector<DataBuilder::SheetImage> EffectImages()
{
    std::vector<DataBuilder::SheetImage> images;
    for (int id : {198, 221, 225, 226, 227, 228, 229, 230, 231, 232, 233})
        images.push_back(White(ImagePath(id)));
    images.push_back(White(ImagePath(ImageDictionary::E_IMAGE_IMPACT_PARTICLE)));
    // Frame numbers have two digits: frame 7 becomes Explosion04_07 and frame 12 becomes
    // Explosion04_12.
    for (int frame = 0; frame < 32; ++frame)
        images.push_back(White("Effects/Explosion04/Explosion04_" + std::string(frame < 10 ? "0" : "") +
                               std::to_string(frame)));
    for (int frame = 0; frame < Fire::KI_NUM_FRAMES; ++frame)
        images.push_back(
            White("Effects/Fire/Fire_Alpha_" + std::string(frame < 10 ? "0" : "") + std::to_string(frame)));
    return images;
}

// Five fires in a column at x = -20, with y = -8, -4, 0, 4 and 8 for i = 0 to 4.
Vector3 FirePosition(int i)
{
    return Vector3(-20.0f, 4.0f * static_cast<float>(i) - 8.0f, 0.0f);
}

// Holds the loaded game and the running effects that both sides work from. The prepared game is
// declared first, so it is destroyed last, after the effects that were built on it.
struct Fixture {
    std::unique_ptr<GameTest::PreparedGame> game;
    ImpactManager3D impacts;
    Explosion explosions[3];
    Fire fires[5];
    std::vector<std::unique_ptr<Debris>> debris;
    std::vector<Gfx::VertexPositionColorTexture> referenceVertices;
    std::vector<uint16_t> referenceIndices;
    // Taken once from a held frame. It sizes the reference arrays and its draw call, so both sides
    // handle the same number of quads.
    int quads = 0;
    // Set at the very end of the constructor. Each early return leaves it false, and the benchmark
    // then skips.
    bool ready = false;

    Fixture()
    {
        if (!SpriteTest::GetView())
            return;
        game = std::make_unique<GameTest::PreparedGame>(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT,
                                                        [](const std::filesystem::path& bundle) {
                                                            std::string error;
                                                            DataBuilder::WriteDefaultEffects(bundle, &error);
                                                        });
        std::string error;
        const DataBuilder::SheetPage page{"INGAMEHIRES_SPRITES", DataBuilder::SheetFamily::IN_GAME,
                                          EffectImages()};
        // The sheets have to be in the data root before the texture sheet manager is asked to load
        // them below.
        if (!DataBuilder::WriteTextureSheets(GameTest::PreparedGame::GetDataRoot(), {page}, &error))
            return;
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        // Loading goes in steps: each call returns false until the work is done, so both loads are
        // repeated here until they finish, general sheets first.
        while (!TextureSheetManager::Load()) { }
        while (!TextureSheetManager::LoadInGameTextureSheets()) { }
        if (View::mGraphicsDevice == nullptr || View::mTexturedEffect == nullptr)
            return;

        // The camera sits 50 units above the ground looking straight down. The orthographic view
        // spans x from -32 to 32 and y from -18 to 18, which takes in every position used below,
        // and sprite size does not depend on depth.
        Camera& camera = WorldScreen::mCamera;
        camera.mPosition.mWorldMatrix = Matrix::CreateTranslation(0, 0, 50);
        camera.mViewMatrix = Matrix::CreateLookAt(Vector3(0, 0, 50), Vector3(0, 0, 0), Vector3(0, 1, 0));
        camera.mProjectionMatrix = Matrix::CreateOrthographic(64.0f, 36.0f, 1.0f, 100.0f);
        camera.setViewProjectionMatrix(camera.mViewMatrix * camera.mProjectionMatrix);
        WorldScreen::mSpriteManager3d.LoadLevel();
        Explosion::LoadLevel();
        Fire::LoadLevel();

        View::mfSimTimestep = View::mfGameTimestep = KF_START_STEP;
        // A fixed seed gives the effects the same random numbers on each run, so the quad count
        // and the work stay comparable between runs.
        View::mRNG = System::Random(7);
        // A grid of 4 columns and 3 rows, 5 units apart: i = 6 lands at (10, 5).
        for (int i = 0; i < 12; ++i)
            impacts.AddNewImpact(
                Vector3(static_cast<float>(i % 4) * 5.0f, static_cast<float>(i / 4) * 5.0f, 0),
                Vector2(30.0f, 0.0f));
        const Explosion::AudioParams audio(Explosion::E_AUDIO_SIZE_SMALL);
        for (int i = 0; i < 3; ++i)
            explosions[i].Construct(0.5f, Explosion::E_STYLE_DEFAULT, Vector3(-10.0f, 6.0f * i - 6.0f, 0),
                                    &audio);
        for (int i = 0; i < 5; ++i)
            fires[i].Construct(Vector2(), 17 * i, 1.0f, 0.5f, 0.0f, AudioDictionary::EMixerType{}, nullptr,
                               MixerInstance::EProximityType{}, true);
        for (int i = 0; i < 3; ++i)
            debris.push_back(std::make_unique<Debris>(i, Vector3(10.0f, 6.0f * i - 6.0f, 0), Vector2(1, 0),
                                                      1.0f, 2.0f, 0.5f, 0, i));
        // 0.47 s in: the sparks fly, the explosions' smoke has started, the debris still spreads.
        for (int step = 0; step < 14; ++step)
            Frame();
        // From here on time all but stands still. One frame at this step must run before the
        // count, so that the batches hold what a timed frame holds.
        View::mfSimTimestep = View::mfGameTimestep = KF_HELD_STEP;
        Frame();
        quads = CountQuads();
        // Needs the count from the line above, as it sizes its arrays by it.
        PrepareReference();
        ready = true;
    }

    // Quads of one frame: those the 3D batches hold, and one per 2D sprite the effects draw.
    int CountQuads() const
    {
        // Valid only after a frame: Frame clears the 3D batches at its start and not at its end,
        // so their counts are still those of the last frame drawn.
        int count = 0;
        for (const SpriteManager3d::Batch& batch : WorldScreen::mSpriteManager3d.maBatches)
            count += batch.miQuadCount;
        // One quad for the explosion itself and one for each smoke item: an explosion with 10
        // smoke items adds 11. The fires are drawn in 3D, so they are not added here.
        for (const Explosion& explosion : explosions)
            count += 1 + static_cast<int>(explosion.getSmoke().maItems.size());
        for (const auto& burst : debris)
            count += static_cast<int>(burst->maParticles.size());
        return count;
    }

    // Runs one whole frame in the order the batches need: clear, update, draw the 2D sprites, add
    // the fires, then send the 3D batches.
    void Frame()
    {
        game->Game().RenderBegin();
        // Must come before the updates, because the impacts queue their sparks while updating and
        // have no draw call here. Without it, quads would pile up from frame to frame.
        WorldScreen::mSpriteManager3d.Clear();
        impacts.Update();
        for (Explosion& explosion : explosions)
            explosion.Update();
        for (Fire& fire : fires)
            fire.Update();
        for (auto& burst : debris)
            burst->Update();
        // Back-to-front mode sorts the sprites by depth when the batch ends, so the cost of
        // sorting is part of the timed frame.
        View::mSpriteBatch->Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::BackToFront,
                                  Gfx::SaveStateMode::None, Matrix::getIdentity());
        for (Explosion& explosion : explosions)
            explosion.Draw(WorldScreen::mCamera, explosion.getPosition());
        for (auto& burst : debris)
            burst->Draw();
        View::mSpriteBatch->End();
        // The fires go into the 3D batches, so they are drawn before the two calls below that send
        // those batches.
        for (int i = 0; i < 5; ++i)
            fires[i].Draw(WorldScreen::mCamera, FirePosition(i), 1.0f, 1.0f);
        WorldScreen::mSpriteManager3d.DrawOnGround();
        WorldScreen::mSpriteManager3d.DrawOverObjects();
        game->Game().RenderEnd();
    }

    // Indices depend only on the quad count, so they are built once and stay out of the timed
    // work. Indices are 16-bit, which covers 65536 vertices, or 16384 quads.
    void PrepareReference()
    {
        referenceVertices.resize(static_cast<size_t>(quads) * 4);
        referenceIndices.resize(static_cast<size_t>(quads) * 6);
        for (int q = 0; q < quads; ++q) {
            const uint16_t base = static_cast<uint16_t>(q * 4);
            // Two triangles sharing the edge between corners 1 and 2. Quad 2 starts at vertex 8
            // and gets 8, 9, 10, 10, 9, 11.
            const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
            for (int k = 0; k < 6; ++k)
                referenceIndices[static_cast<size_t>(q * 6 + k)] = static_cast<uint16_t>(base + order[k]);
        }
    }

    // The same quads written into one array and drawn with one call.
    void ReferenceFrame()
    {
        const Microsoft::Xna::Framework::Vector4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
        const Platform::GLFunctions& gl = Platform::GL();
        // Vertices are written afresh on each call, as the effects side also rebuilds its quads
        // every frame. Quads lie in rows of 32: q = 70 goes to x = 6, y = 2.
        for (int q = 0; q < quads; ++q) {
            const float x = static_cast<float>(q % 32);
            const float y = static_cast<float>(q / 32);
            Gfx::VertexPositionColorTexture* v = &referenceVertices[static_cast<size_t>(q) * 4];
            v[0] = Gfx::VertexPositionColorTexture(Vector3(x, y, 0), kWhite, Vector2(0, 1));
            v[1] = Gfx::VertexPositionColorTexture(Vector3(x, y + 1, 0), kWhite, Vector2(0, 0));
            v[2] = Gfx::VertexPositionColorTexture(Vector3(x + 1, y, 0), kWhite, Vector2(1, 1));
            v[3] = Gfx::VertexPositionColorTexture(Vector3(x + 1, y + 1, 0), kWhite, Vector2(1, 0));
        }
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Gfx::VertexPositionColorTexture),
                               referenceVertices.data());
        gl.DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, referenceIndices.data());
    }
};

// Built on the first call and kept until the program exits. The benchmark library may call the
// function several times while it settles the iteration count, and the loading is then not
// repeated.
Fixture& GetFixture()
{
    static Fixture sFixture;
    return sFixture;
}

void BM_EffectsFrame(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!fixture.ready) {
        state.SkipWithError("no GL context or no effect data");
        return;
    }
    // Installed only after the fixture has loaded with the GL table in place before. The early
    // return above leaves that table untouched.
    const Platform::GLFunctions* previous = Platform::InstallGL(&Platform::NullGL());
    RunRatio(
        state, [&] { fixture.Frame(); }, [&] { fixture.ReferenceFrame(); });
    {
        // Counts calls over one extra frame outside the timed loop, so recording adds nothing to
        // the times. The inner scope ends the recorder before the earlier table is put back.
        Platform::GLRecorder recorder(false);
        fixture.Frame();
        state.counters["draw_calls"] = recorder.Count("DrawElements") + recorder.Count("DrawArrays");
        state.counters["gl_calls"] = static_cast<double>(recorder.GetCalls().size());
    }
    state.counters["quads"] = fixture.quads;
    // Read from the batch as the recorded frame left it. The 12 bursts make more sparks than the
    // group holds, so this shows how many were really drawn.
    state.counters["spark_quads"] =
        WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_SPARK, 0).miQuadCount;
    // The fixture outlives this function, so later calls and its destruction at exit find the
    // table that was there before.
    Platform::InstallGL(previous);
}

BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
