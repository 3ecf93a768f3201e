// One manhole's eruption as its quads and sounds show it: the cover shaking and rising, the column
// full at 1.75 s with its waves and fountain, the switch to the over-objects batches while active,
// the water going out with the lid's clang, and the spray's turn held while paused.
#include "FeatureFixture.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/Manhole.h"

namespace FeatureTest {
namespace {

using Microsoft::Xna::Framework::Vector3;
using Batch = SpriteManager3d::EBatch;

const Vector3 K_AT(50.0f, 60.0f, 0.0f);

class ManholeTest : public FeatureFixture {
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        WorldScreen::mSpriteManager3d.LoadLevel();
        FeatureManager::SetFeatureActive(u"manhole", true);
        View::mfSimTimestep = View::mfGameTimestep = KF_STEP;
        mSpray.mSize = Microsoft::Xna::Framework::Vector2(64.0f, 64.0f);
    }
    void TearDown() override
    {
        FeatureManager::SetFeatureActive(u"manhole", false);
        WorldScreen::mSpriteManager3d.UnloadLevel();
        FeatureFixture::TearDown();
    }
    static int Quads(Batch batch) { return WorldScreen::mSpriteManager3d.GetBatch(batch, 0).miQuadCount; }
    // Updates then draws the manholes once, with fresh batches; the simulated time it ran to.
    void Step(std::initializer_list<Manhole*> manholes)
    {
        WorldScreen::mSpriteManager3d.Clear();
        for (Manhole* manhole : manholes) {
            manhole->Update();
            manhole->Draw();
        }
        mfTime += KF_STEP;
    }

    ZarvoLib::CGtTexture mSpray;
    float mfTime = 0.0f;
};

TEST_F(ManholeTest, ItRisesSpraysWhileTheFeatureRunsAndGoesOutWithOnlyTheFirstPlayingTheBlastAndLoop)
{
    Manhole first(K_AT, 3, AudioDictionary::E_MANHOLE_CLANG_01, true);
    Manhole other(K_AT + Vector3(30.0f, 0.0f, 0.0f), 4, AudioDictionary::E_MANHOLE_CLANG_02, false);
    first.StartAnimatingManhole(0.25f);
    other.StartAnimatingManhole(0.25f);
    // The delay: idle, waiting.
    for (int i = 0; i < 7; ++i)
        Step({&first, &other});
    EXPECT_TRUE(first.mbWaitingToStart);
    EXPECT_FALSE(first.mbIsAnimating);
    EXPECT_EQ(first.mpBlastAudio, nullptr);
    Step({&first, &other});
    // "started": the blast on the first manhole only.
    EXPECT_TRUE(first.mbIsAnimating);
    EXPECT_FALSE(first.mbWaitingToStart);
    EXPECT_NE(first.mpBlastAudio, nullptr);
    EXPECT_EQ(other.mpBlastAudio, nullptr);
    mfTime = 0.0f;

    // Rising: the cover shakes over the hole and the tower is nothing until 1.4875 s.
    bool shook = false;
    while (mfTime + KF_STEP < Manhole::KF_RISE_START) {
        Step({&first, &other});
        const Vector3 cover = first.getCoverPosition();
        EXPECT_LE(std::abs(cover.X - K_AT.X), Manhole::KF_SHAKE + 1e-5f) << mfTime;
        EXPECT_LE(std::abs(cover.Y - K_AT.Y), Manhole::KF_SHAKE + 1e-5f) << mfTime;
        shook = shook || cover.X != K_AT.X;
        EXPECT_EQ(first.GetTowerScale(), 0.0f) << mfTime;
        EXPECT_FALSE(first.getIsActive());
    }
    EXPECT_TRUE(shook);
    while (mfTime + KF_STEP < Manhole::KF_RISE_END) {
        Step({&first, &other});
        EXPECT_FALSE(first.getIsActive()) << mfTime;
    }
    EXPECT_GT(first.GetTowerScale(), 0.8f);
    Step({&first, &other});
    // Full at 1.75 s: spraying, two rings of waves, ten fountain droplets, the loop on the first.
    EXPECT_TRUE(first.getIsActive());
    EXPECT_TRUE(first.mbIsSpraying);
    EXPECT_EQ(first.getWaves().size(), 2u);
    EXPECT_EQ(first.maSprayParticles.size(), 10u);
    EXPECT_NE(first.mpLoopAudio, nullptr);
    EXPECT_EQ(other.mpLoopAudio, nullptr);
    EXPECT_TRUE(other.getIsActive());
    for (int i = 0; i < 64; ++i)
        Step({&first, &other});
    // Bobbing on the column: up to 2 units back from its raised place.
    EXPECT_GT(first.getCoverPosition().Y, K_AT.Y - Manhole::KF_RISE_HEIGHT);
    EXPECT_LE(first.getCoverPosition().Y, K_AT.Y - Manhole::KF_RISE_HEIGHT + 2.0f + 1e-4f);

    // The feature ends: the water goes out; the lid clangs on every manhole at 0.5 s.
    FeatureManager::SetFeatureActive(u"manhole", false);
    Step({&first, &other});
    EXPECT_EQ(first.mpLoopAudio, nullptr);
    EXPECT_TRUE(first.getIsActive()) << "going out";
    for (int i = 1; i < 16; ++i)
        Step({&first, &other});
    EXPECT_TRUE(first.getIsActive());
    EXPECT_EQ(first.mpLidAudio, nullptr);
    Step({&first, &other});
    for (const Manhole* manhole : {&first, &other}) {
        EXPECT_FALSE(manhole->getIsActive());
        EXPECT_FALSE(manhole->mbIsAnimating);
        EXPECT_NE(manhole->mpLidAudio, nullptr) << "every manhole clangs its own lid";
    }
    EXPECT_EQ(first.mpLidAudio->getAudio(), AudioDictionary::E_MANHOLE_CLANG_01);
    EXPECT_EQ(other.mpLidAudio->getAudio(), AudioDictionary::E_MANHOLE_CLANG_02);
    for (int i = 0; i < 16; ++i)
        Step({&first, &other});
    EXPECT_NEAR(first.getCoverPosition().Y, K_AT.Y, 1e-4f) << "settled onto the hole by 1 s";
}

TEST_F(ManholeTest, TheCoverAndItsSprayDrawOverTheObjectsExactlyWhileActive)
{
    Manhole manhole(K_AT, 5, AudioDictionary::E_MANHOLE_CLANG_01, false);
    Step({&manhole});
    EXPECT_EQ(Quads(SpriteManager3d::E_BATCH_MANHOLE), 1) << "the hole";
    EXPECT_EQ(Quads(SpriteManager3d::E_BATCH_MANHOLE_COVER), 1);
    EXPECT_EQ(Quads(SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY), 0) << "no spray while idle";
    EXPECT_EQ(Quads(SpriteManager3d::E_BATCH_MANHOLE_SPRAY), 0) << "no tower while idle";

    manhole.StartAnimatingManhole(0.0f);
    struct Expect {
        Batch cover;
        Batch spray;
        int waves;
    };
    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        if (i == 120)
            FeatureManager::SetFeatureActive(u"manhole", false);
        Step({&manhole});
        if (!manhole.mbIsAnimating)
            continue;
        const bool active = manhole.getIsActive();
        const Expect e = active ? Expect{SpriteManager3d::E_BATCH_MANHOLE_COVER_OVER,
                                         SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY_OVER, 2}
                                : Expect{SpriteManager3d::E_BATCH_MANHOLE_COVER,
                                         SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY, 0};
        const Expect other = active ? Expect{SpriteManager3d::E_BATCH_MANHOLE_COVER,
                                             SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY, 0}
                                    : Expect{SpriteManager3d::E_BATCH_MANHOLE_COVER_OVER,
                                             SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY_OVER, 0};
        ASSERT_EQ(Quads(e.cover), 1) << i;
        ASSERT_EQ(Quads(e.spray), 1) << i;
        ASSERT_EQ(Quads(other.cover), 0) << i;
        ASSERT_EQ(Quads(other.spray), 0) << i;
        ASSERT_EQ(Quads(SpriteManager3d::E_BATCH_MANHOLE_SPRAY), 1) << "the tower " << i;
        if (active) {
            ASSERT_EQ(Quads(SpriteManager3d::E_BATCH_MANHOLE_WAVE), e.waves) << i;
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
    EXPECT_FALSE(manhole.mbIsAnimating) << "out by the end";
}

TEST_F(ManholeTest, WhileThePlayIsPausedTheSprayIsDrawnUnturned)
{
    Manhole manhole(K_AT, 6, AudioDictionary::E_MANHOLE_CLANG_01, false);
    manhole.mpCoverSprayTexture = &mSpray;
    manhole.StartAnimatingManhole(0.0f);
    for (int i = 0; i < 40; ++i)
        Step({&manhole});
    const SpriteManager3d::Batch& spray =
        WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY, 0);
    const float width = 64.0f / Ground::getGroundScale();
    // Turned by a random whole angle while running: after a few frames some corner is off the axes.
    bool turned = false;
    for (int i = 0; i < 5 && !turned; ++i) {
        Step({&manhole});
        ASSERT_EQ(spray.miQuadCount, 1);
        turned = std::abs(std::abs(spray.mpVertices[1].Position.X - spray.mpVertices[2].Position.X) - width) >
                 1e-3f;
    }
    EXPECT_TRUE(turned);
    View::mfSimTimestep = 0.0f;
    WorldScreen::mSpriteManager3d.Clear();
    manhole.Draw();
    ASSERT_EQ(spray.miQuadCount, 1);
    // The edges along -Y and -X: the opposite corners differ by the width along both axes.
    EXPECT_NEAR(std::abs(spray.mpVertices[1].Position.X - spray.mpVertices[2].Position.X), width, 1e-4f);
    EXPECT_NEAR(std::abs(spray.mpVertices[1].Position.Y - spray.mpVertices[2].Position.Y), width, 1e-4f);
}

TEST_F(ManholeTest, ANewStartDuringAnEruptionWaitsItsDelayAndBeginsAgainFromStarted)
{
    Manhole manhole(K_AT, 8, AudioDictionary::E_MANHOLE_CLANG_01, false);
    manhole.StartAnimatingManhole(0.0f);
    for (int i = 0; i < 80; ++i)
        Step({&manhole});
    ASSERT_TRUE(manhole.getIsActive());
    manhole.StartAnimatingManhole(0.5f);
    EXPECT_EQ(manhole.GetStartDelay(), 0.5f);
    for (int i = 0; i < 15; ++i)
        Step({&manhole});
    EXPECT_TRUE(manhole.getIsActive()) << "the running eruption goes on through the delay";
    Step({&manhole});
    EXPECT_FALSE(manhole.getIsActive()) << "started again";
    EXPECT_TRUE(manhole.getWaves().empty());
    EXPECT_TRUE(manhole.maSprayParticles.empty());
}

} // namespace
} // namespace FeatureTest
