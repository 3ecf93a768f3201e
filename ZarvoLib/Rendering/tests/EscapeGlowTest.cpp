// Escape glows: one per vehicle, red and turned with a voice-over line or green, upright and
// silent for an ambulance; kept inside the screen; gone once their vehicle crashes or their
// finishing fade is over.

#include <set>

#include "CameraFixture.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "EscapeGlow.h"
#include "ZarvoLibRendering/IEscapeGlowWorld.h"

namespace CameraTest {
namespace {

using ZarvoLib::EscapeGlow;
using ZarvoLib::EscapeGlowManager;
using ZarvoLib::HostScreen;
using ZarvoLib::ObjectId;
using ZarvoLib::VoiceOverQueue;
using Color = Microsoft::Xna::Framework::Graphics::Color;
using Vector2 = Microsoft::Xna::Framework::Vector2;

// The traffic as the glows see it: which vehicles are in it, where, and which crash.
class FakeWorld final : public ZarvoLib::IEscapeGlowWorld {
public:
    bool IsInTraffic(const ObjectId& id) const override { return maInTraffic.count(id.miSerial) != 0; }
    Vector3 CarPosition(const ObjectId& /*id*/) const override { return mPosition; }
    bool IsCrashing(const ObjectId& id) const override { return maCrashing.count(id.miSerial) != 0; }
    bool AreGlowsHidden() const override { return mbHidden; }
    float GetBottomOffset() const override { return 115.0f; }

    // Both sets hold serial numbers and start empty, so a vehicle counts as gone from the traffic,
    // and as not crashing, until a test inserts it.
    std::set<int> maInTraffic;
    std::set<int> maCrashing;
    Vector3 mPosition;
    bool mbHidden = false;
};

class EscapeGlowTest : public CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        // The base SetUp has to come first, because the static camera is copied from mCamera here.
        WorldScreen::mCamera = mCamera;
        // The world is set through a static call while mWorld belongs to a single test, so each
        // SetUp has to set it afresh.
        EscapeGlowManager::SetWorld(&mWorld);
    }
    void TearDown() override
    {
        mManager.Clear();
        WorldScreen::mCamera = Camera();
        CameraFixture::TearDown();
    }

    FakeWorld mWorld;
    EscapeGlowManager mManager;
    ObjectId mCar{7};
    ObjectId mAmbulance{9};
};

TEST_F(EscapeGlowTest, ASecondGlowForOneVehicleAddsNothingAndQueuesNoVoiceOver)
{
    mManager.AddEscapeGlow(&mCar, false);
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.getFirst(),
              ZarvoLib::AudioDictionary::E_VO_PROMPT_ESCAPING_1);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.getLast(),
              ZarvoLib::AudioDictionary::E_VO_PROMPT_ESCAPING_4);
    // The vehicle alone decides what counts as a duplicate: asking again in the other colour
    // neither adds a glow nor recolours the first.
    for (bool green : {false, true}) {
        mManager.AddEscapeGlow(&mCar, green);
        EXPECT_EQ(mManager.getNumGlows(), 1) << green;
        EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u) << green;
    }
    EXPECT_EQ(mManager.Find(&mCar)->getColour(), Color::getRed()) << "the first glow stays";
}

TEST_F(EscapeGlowTest, AnAmbulancesGlowIsGreenUprightAndSilent)
{
    mManager.AddEscapeGlow(&mAmbulance, true);
    const EscapeGlow* green = mManager.Find(&mAmbulance);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getColour(), Color::getGreen());
    EXPECT_EQ(green->getRotation(), 0.0f);
    // Checked before the red glow is added, so the one request counted at the end must be the red
    // glow's.
    EXPECT_TRUE(VoiceOverQueue::getRequested().empty());

    mManager.AddEscapeGlow(&mCar, false);
    const EscapeGlow* red = mManager.Find(&mCar);
    EXPECT_EQ(red->getColour(), Color::getRed());
    EXPECT_EQ(red->getRotation(), 45.0f);
    EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u);
}

TEST_F(EscapeGlowTest, TheBoxKeepsInsideTheScreenOnlyTheBottomMayHangOff)
{
    const float w = static_cast<float>(HostScreen::getConsoleWidth());
    const float h = static_cast<float>(HostScreen::getConsoleHeight());
    ASSERT_GT(w, 0.0f);
    // Half the box is 50 by 30, which gives the limits 50, w - 50 and 30 in the table. At the
    // bottom, a centre at h + 80 puts the lower side at h + 110, within the 115 allowed, so it
    // stays; h + 500 comes up to h + 85.
    const Vector2 box(100.0f, 60.0f);
    const struct {
        const char* mWhy;
        Vector2 mCentre;
        Vector2 mExpected;
    } cases[] = {
        {"inside: kept", {400.0f, 300.0f}, {400.0f, 300.0f}},
        {"at the right edge: the box's right side on the edge", {w + 30.0f, 300.0f}, {w - 50.0f, 300.0f}},
        {"at the left edge", {-20.0f, 300.0f}, {50.0f, 300.0f}},
        {"at the top", {400.0f, 10.0f}, {400.0f, 30.0f}},
        {"below the bottom edge by less than the offset: kept", {400.0f, h + 80.0f}, {400.0f, h + 80.0f}},
        {"far below: up to the offset under the edge", {400.0f, h + 500.0f}, {400.0f, h + 115.0f - 30.0f}},
    };
    for (const auto& c : cases) {
        // The bottom limit is applied before the top one, so the top wins when both cannot hold.
        // The tall box below, with half height h + 200, first goes up to h + 115 - (h + 200) = -85
        // and then down to h + 200.
        const Vector2 at = EscapeGlow::ConfineToScreen(c.mCentre, box, 115.0f);
        EXPECT_EQ(at.X, c.mExpected.X) << c.mWhy;
        EXPECT_EQ(at.Y, c.mExpected.Y) << c.mWhy;
    }
    // A box taller than the space: pushed up from the bottom, then back down from the top.
    EXPECT_EQ(EscapeGlow::ConfineToScreen({400.0f, 0.0f}, Vector2(10.0f, 2.0f * h + 400.0f), 115.0f).Y,
              h + 200.0f);
}

TEST_F(EscapeGlowTest, AGlowOfACrashingVehicleIsGoneAtTheNextUpdate)
{
    mManager.AddEscapeGlow(&mCar, false);
    mManager.AddEscapeGlow(&mAmbulance, true);
    // Neither vehicle is in the traffic set, yet this update drops no glow, so the later loss is
    // due to the crash.
    mManager.Update();
    EXPECT_EQ(mManager.getNumGlows(), 2);
    mWorld.maCrashing.insert(mCar.miSerial);
    mManager.Update();
    EXPECT_EQ(mManager.getNumGlows(), 1);
    EXPECT_EQ(mManager.Find(&mCar), nullptr);
    EXPECT_EQ(mManager.GetPosition(&mCar).X, 0.0f) << "no glow, no position";
    EXPECT_NE(mManager.Find(&mAmbulance), nullptr);
}

TEST_F(EscapeGlowTest, AGlowWhoseVehicleLeftFinishesInOneSecond)
{
    mManager.AddEscapeGlow(&mCar, false);
    // Draw starts the finish for a vehicle that is not in the traffic; the flag is checked before
    // any update has run.
    mManager.Draw();
    // Not to be used once the loop below has run, because the updates take the glow out of the
    // manager.
    const EscapeGlow* glow = mManager.Find(&mCar);
    ASSERT_TRUE(glow->getIsFinishing()) << "not in the traffic at its first draw";
    int updates = 0;
    // The limit of 100 turns a glow that never ends into a failed check instead of an endless
    // loop.
    while (mManager.getNumGlows() != 0 && updates < 100) {
        mManager.Update();
        ++updates;
    }
    EXPECT_EQ(mManager.getNumGlows(), 0);
    EXPECT_NEAR(updates * kStep, 1.0f, 2 * kStep);
}

} // namespace
} // namespace CameraTest
