// The overlays over every screen: the touch glow's flash, the server-communication badge's
// visibility, pulse and spin, and the saving indicator's switch and arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TestSupport/DefaultHooks.h"
#include "TestSupport/NetworkTestAccess.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibScreens/AutoSaveComponent.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"
#include "ZarvoLibScreens/TouchComponent.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Vector2;

// The badge's expected values rest on this step: 15 of them make half a second.
constexpr float K_FRAME = 1.0f / 30.0f;

// Input and in-game state is static and outlives a test, so what SetUp and the tests change is put
// back in TearDown.
class TouchComponentTest : public testing::Test {
protected:
    void SetUp() override
    {
        InputManager::setShowRealInput(true);
        // The glow image's size, which the tree gives it.
        mGlow.setOriginalSize(Vector2(64.0f, 64.0f));
        mGlow.setInnerSize(Vector2(0.0f, 0.0f));
    }
    void TearDown() override
    {
        Touch({});
        InputManager::setShowRealInput(false);
        FlowManager::mbInGame = false;
    }
    static void Touch(const vystl::vector<Vector2>& points)
    {
        // The same points go into both lists, so each one reads as a touch that begins in this
        // step. An empty vector clears both.
        InputManager::mTouchInputState.AddTouchPoints(points);
        InputManager::mTouchInputState.AddTouchDownPoints(points);
    }
    // One step with a touch going down at point, or none.
    void Step(float dt, const Vector2* point = nullptr)
    {
        Touch(point ? vystl::vector<Vector2>{*point} : vystl::vector<Vector2>{});
        mGlow.UpdateAnimation(dt);
        // Cleared straight after the update, so a touch lasts exactly one step and the next Step
        // without a point cannot restart the flash.
        Touch({});
    }

    // Declared before the glow, so the hooks are in place when it is constructed and still there
    // when it is destroyed.
    TestSupport::DefaultHooks mHooks;
    TouchComponent mGlow;
};

TEST_F(TouchComponentTest, TheFlashLooksAsItsValueSays)
{
    struct Row {
        float value, scale, alpha;
    };
    // Scale is half the value. Alpha holds at 0.58 up to 0.5, and the later rows fit a straight
    // fall to zero at 1: at 0.7, 0.58 * (1 - 0.2 / 0.5) = 0.348.
    for (const Row& row :
         {Row{0.0f, 0.0f, 0.58f}, Row{0.5f, 0.25f, 0.58f}, Row{0.7f, 0.35f, 0.348f}, Row{1.0f, 0.5f, 0.0f}}) {
        EXPECT_FLOAT_EQ(TouchComponent::ScaleFor(row.value), row.scale) << row.value;
        EXPECT_NEAR(TouchComponent::AlphaFor(row.value), row.alpha, 1e-5f) << row.value;
    }
}

TEST_F(TouchComponentTest, ATouchFlashesTheGlowThereForAFifthOfASecond)
{
    Step(K_FRAME);
    EXPECT_FLOAT_EQ(mGlow.getScale().X, 0.0f) << "unseen before the first touch";

    const Vector2 first(300.0f, 200.0f), second(500.0f, 100.0f);
    Step(K_FRAME, &first);
    EXPECT_FLOAT_EQ(mGlow.getPosition().X, 300.0f);
    // The step that takes the touch only places the glow: its own time is not counted into the
    // flash, so the scale is still 0.
    EXPECT_FLOAT_EQ(mGlow.getScale().X, 0.0f);
    Step(0.05f);
    EXPECT_GT(mGlow.getScale().X, 0.0f);
    // A touch 0.05 s after the first restarts the flash at its own point.
    Step(K_FRAME, &second);
    EXPECT_FLOAT_EQ(mGlow.getPosition().X, 500.0f);
    EXPECT_FLOAT_EQ(mGlow.getPosition().Y, 100.0f);
    EXPECT_FLOAT_EQ(mGlow.getScale().X, 0.0f);
    // Together 0.2 s, the whole flash, which ends on the table's last row: scale 0.5, alpha 0.
    Step(0.1f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(mGlow.getScale().X, 0.5f) << "0.2 s after the touch";
    EXPECT_NEAR(mGlow.getAlpha(), 0.0f, 1e-5f);
    // A third of a second past the end, to show that the flash holds its final value and does not
    // loop.
    for (int i = 0; i < 10; ++i)
        Step(K_FRAME);
    EXPECT_FLOAT_EQ(mGlow.getScale().X, 0.5f) << "and so until the next touch";
    EXPECT_NEAR(mGlow.getAlpha(), 0.0f, 1e-5f);
}

TEST_F(TouchComponentTest, TouchesUnderAPopUpFlashButNotDuringPlay)
{
    const Vector2 point(100.0f, 100.0f);
    InputManager::setShowRealInput(false);
    Step(K_FRAME, &point);
    Step(0.05f);
    EXPECT_GT(mGlow.getScale().X, 0.0f) << "under a pop-up";
    // The glow has to see the touch although real input is hidden, yet must leave the shared flag
    // as it found it.
    EXPECT_FALSE(InputManager::getShowRealInput()) << "real input stays hidden for the others";

    InputManager::setShowRealInput(true);
    FlowManager::mbInGame = true;
    Step(K_FRAME, &point);
    Step(0.05f);
    // Alpha is checked, not scale. The flash from the pop-up part is still unfinished here, so it
    // has to be dark as well as the new touch.
    EXPECT_FLOAT_EQ(mGlow.getAlpha(), 0.0f) << "during play";
}

class ServerCommunicationComponentTest : public testing::Test {
protected:
    // The badge finds the network manager through this static pointer. It points at a fixture
    // member, so TearDown clears it before that member is destroyed.
    void SetUp() override { View::mNetworkManager = &mNetwork; }
    void TearDown() override
    {
        View::mNetworkManager = nullptr;
        // Only the test that needs a flow creates one; for the others this deletes a null pointer,
        // which does nothing.
        delete FlowManager::mMainScreenFlow;
        FlowManager::mMainScreenFlow = nullptr;
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            mBadge.UpdateAnimation(K_FRAME);
    }

    Network::NetworkManager mNetwork;
    ServerCommunicationComponent mBadge;
};

TEST_F(ServerCommunicationComponentTest, ANetworkOperationShowsTheBadgePulsingAndTurning)
{
    Steps(3);
    EXPECT_FALSE(mBadge.getVisible()) << "no operation";
    TestSupport::NetworkTestAccess::SetNetworkOperationActive(mNetwork, true);
    // Taken before the first shown step, so the turn measured below covers all 15 frames.
    const float startAngle = mBadge.getRing().getRotation();
    // The bright image rises from near 0 to full over the first half second (alpha is kept in
    // 1/255 steps).
    Steps(1);
    EXPECT_LT(mBadge.getBright().getAlpha(), 0.15f);
    float brightest = 0.0f;
    // Starts at 1 because one step has already run. The maximum is kept since the pulse need not
    // be at its peak on the last frame; 14 frames at 2 per second already give 0.933, just above
    // the limit.
    for (int i = 1; i < 15; ++i) {
        Steps(1);
        EXPECT_TRUE(mBadge.getVisible());
        brightest = std::max(brightest, mBadge.getBright().getAlpha());
    }
    EXPECT_GT(brightest, 0.92f);
    // Each of the two steps turns the ring by -60 degrees.
    EXPECT_NEAR(mBadge.getRing().getRotation() - startAngle, -120.0f, 0.01f) << "two steps in 0.5 s";
    EXPECT_FLOAT_EQ(mBadge.getBarFill(), 0.0f) << "nothing extends the bar";

    // Hidden and shown again: the pulse starts again from alpha 0.
    TestSupport::NetworkTestAccess::SetNetworkOperationActive(mNetwork, false);
    Steps(1);
    EXPECT_FALSE(mBadge.getVisible());
    TestSupport::NetworkTestAccess::SetNetworkOperationActive(mNetwork, true);
    Steps(1);
    // Alpha rises by 2 per second, so two frames give 2 * 2 / 30 = 0.133, allowing one 1/255 step
    // for rounding.
    EXPECT_NEAR(mBadge.getBright().getAlpha(), 4.0f * K_FRAME, 1.0f / 255.0f) << "two frames into the pulse";
}

TEST_F(ServerCommunicationComponentTest, TheScreensThatShowTheirOwnProgressKeepTheViewsBadgeHidden)
{
    BaseScreen connect;
    FlowManager::mMainScreenFlow = new ScreenFlowManager<FlowManager::EScreenState>();
    FlowManager::mMainScreenFlow->AddScreen(FlowManager::E_SCREEN_CONNECT_TO_FERROBY, &connect);
    FlowManager::mMainScreenFlow->SnapToScreen(FlowManager::E_SCREEN_CONNECT_TO_FERROBY);
    FlowManager::mMainScreenFlow->Update();
    // The same operation that shows the badge in the test above, so only the current screen can be
    // what hides it.
    TestSupport::NetworkTestAccess::SetNetworkOperationActive(mNetwork, true);
    Steps(2);
    EXPECT_FALSE(mBadge.getVisible());

    // An embedded badge in manual mode follows its own request there.
    ServerCommunicationComponent manual;
    manual.Construct(true);
    manual.UpdateAnimation(K_FRAME);
    // The operation is still active, so staying hidden shows that manual mode ignores it; the
    // request below then shows the badge even on this screen.
    EXPECT_FALSE(manual.getVisible());
    manual.setShowRequest(true);
    manual.UpdateAnimation(K_FRAME);
    EXPECT_TRUE(manual.getVisible());
}

TEST(AutoSaveComponentTest, OnItsOwnSwitchItShowsWhenOnAndTheArrowTurnsOnceIn1Point2Seconds)
{
    AutoSaveComponent indicator;
    indicator.Construct(false);
    // A zero step applies the visibility without turning the arrow, so the angles below count from
    // 0.
    indicator.UpdateAnimation(0.0f);
    EXPECT_FALSE(indicator.getVisible());
    indicator.TurnOn();
    indicator.UpdateAnimation(0.3f);
    EXPECT_TRUE(indicator.getVisible());
    // 0.3 s is a quarter of the 1.2 s turn, hence -90 degrees; the hidden 0.3 s below adds the
    // next quarter.
    EXPECT_NEAR(indicator.getArrow().getRotation(), -90.0f, 0.01f);
    indicator.TurnOff();
    indicator.UpdateAnimation(0.3f);
    EXPECT_FALSE(indicator.getVisible());
    EXPECT_NEAR(indicator.getArrow().getRotation(), -180.0f, 0.01f) << "it turns while hidden too";
}

} // namespace
