// The HUD component base: attaching to its permanent parent when shown, and the fade while the
// player's vehicle is underneath, stepped at 1/32 s of simulation time.
#include <gtest/gtest.h>

#include "HUDTestSupport.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;

class DeepComponent : public HUDComponent {
public:
    int getDepthFromParent() const override { return 14; }
};

// A component that fades only half way.
class HalfFadeComponent : public HUDComponent {
public:
    float getFadedAlpha() const override { return 0.5f; }
};

class HUDComponentTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // The world camera's identity projection puts the world origin at the screen's centre.
        AdoptPlayerVehicle();
        mCentre = WorldScreen::WorldToScreenPosition(Vector3(0.0f, 0.0f, 0.0f), true);
    }

    // The player is given a vehicle at the world origin (the fixture's reset deletes it).
    static void AdoptPlayerVehicle()
    {
        auto* vehicle = new BasePlayerVehicle();
        ASSERT_TRUE(vehicle->Object::Initialise(Object::E_TYPE_PLAYER_VEHICLE));
        vehicle->setPosition(Vector3(0.0f, 0.0f, 0.0f));
        WorldScreen::mPlayer.AdoptVehicle(vehicle);
    }

    // The component shown at position with its fade reset, then stepped n times.
    void ShowAt(HUDComponent& component, Vector2 position)
    {
        component.Construct(&mParent);
        component.setPosition(position);
        component.Show();
    }
    static void Step(HUDComponent& component, int steps)
    {
        for (int i = 0; i < steps; ++i)
            component.Update();
    }

    CGt2dFrame mParent;
    Vector2 mCentre;
};

TEST_F(HUDComponentTest, ShowAttachesOnceAtItsDepthAndHideDetaches)
{
    DeepComponent component;
    component.Construct(&mParent);
    EXPECT_FALSE(component.getIsShown());
    component.Show();
    component.Show();
    ASSERT_EQ(mParent.getChildren().size(), 1u);
    EXPECT_EQ(component.getParentFrame(), &mParent);
    EXPECT_EQ(component.getLayer(), 14);
    EXPECT_TRUE(component.getIsShown());
    component.Hide();
    EXPECT_TRUE(mParent.getChildren().empty());
    EXPECT_FALSE(component.getIsShown());
}

TEST_F(HUDComponentTest, ConstructingAShownComponentAgainLeavesNoStaleChild)
{
    HUDComponent component;
    component.Construct(&mParent);
    component.setName(u"score");
    component.Show();
    component.Construct(&mParent);
    EXPECT_TRUE(mParent.getChildren().empty());
    EXPECT_FALSE(component.getIsShown());
    EXPECT_TRUE(component.getName().empty());
    component.Show();
    EXPECT_EQ(mParent.getChildren().size(), 1u);
    component.Hide();
}

TEST_F(HUDComponentTest, AFadeOutFromFullAlphaReachesItsFloorAtThreeQuartersOfASecond)
{
    HUDComponent component;
    ShowAt(component, mCentre);
    Step(component, 23);
    EXPECT_GT(component.getFadeAlpha(), 0.25f);
    Step(component, 1); // 0.75 s
    EXPECT_FLOAT_EQ(component.getFadeAlpha(), 0.25f);
    EXPECT_NEAR(component.getAlpha(), 0.25f, 1.0f / 255.0f);
    // The clock runs on to just under 0 (1 s), the alpha held at its floor.
    Step(component, 9);
    EXPECT_FLOAT_EQ(component.getFadeAlpha(), 0.25f);
    EXPECT_LT(component.getFadeTime(), 0.0f);
    const float stopped = component.getFadeTime();
    Step(component, 4);
    EXPECT_EQ(component.getFadeTime(), stopped);

    // The vehicle leaves: the fade back in holds 0.25 for about a quarter of a second, then
    // reaches full alpha a second after it started.
    component.setPosition(mCentre + Vector2(300.0f, 0.0f));
    Step(component, 8);
    EXPECT_FLOAT_EQ(component.getFadeAlpha(), 0.25f);
    Step(component, 2);
    EXPECT_GT(component.getFadeAlpha(), 0.25f);
    Step(component, 21);
    EXPECT_LT(component.getFadeAlpha(), 1.0f);
    Step(component, 2);
    EXPECT_FLOAT_EQ(component.getFadeAlpha(), 1.0f);
    component.Hide();
}

// The floor is the component's own faded alpha, not a fixed 0.25.
TEST_F(HUDComponentTest, AComponentThatFadesLessStopsAtItsOwnFadedAlpha)
{
    HalfFadeComponent component;
    ShowAt(component, mCentre);
    Step(component, 16);
    EXPECT_FLOAT_EQ(component.getFadeAlpha(), 0.5f);
    Step(component, 40);
    EXPECT_FLOAT_EQ(component.getFadeAlpha(), 0.5f);
    EXPECT_NEAR(component.getAlpha(), 0.5f, 1.0f / 255.0f);
    component.Hide();
}

TEST_F(HUDComponentTest, WhenTheComponentFades)
{
    struct Case {
        const char* what;
        Vector2 offset; // of the component from the vehicle's screen point
        Vector4 box;
        bool lastHurrah;
        bool hasVehicle;
        bool fades;
    };
    const Case cases[] = {
        {"the vehicle under the position", {0, 0}, {}, false, true, true},
        {"49 pixels beyond the box", {49, -49}, {}, false, true, true},
        {"exactly 50 pixels beyond the box", {50, 0}, {}, false, true, false},
        {"exactly 50 pixels above", {0, 50}, {}, false, true, false},
        {"the box reaches the vehicle", {120, 0}, {-100, -10, 0, 10}, false, true, true},
        {"during the last hurrah", {0, 0}, {}, true, true, false},
        {"with no player vehicle", {0, 0}, {}, false, false, false},
    };
    for (const Case& c : cases) {
        class BoxComponent : public HUDComponent {
        public:
            Vector4 getCollisionBox() const override { return mBox; }
            Vector4 mBox;
        } component;
        component.mBox = c.box;
        LastHurrah::mbInLastHurrah = c.lastHurrah;
        WorldScreen::mPlayer.Reset();
        if (c.hasVehicle)
            AdoptPlayerVehicle();
        ShowAt(component, mCentre + c.offset);
        Step(component, 8);
        EXPECT_EQ(component.getFadeAlpha() < 1.0f, c.fades) << c.what;
        component.Hide();
    }
}

TEST_F(HUDComponentTest, TheLastHurrahBringsAFadedComponentBack)
{
    HUDComponent component;
    ShowAt(component, mCentre);
    Step(component, 40);
    ASSERT_FLOAT_EQ(component.getFadeAlpha(), 0.25f);
    LastHurrah::mbInLastHurrah = true;
    Step(component, 40);
    EXPECT_FLOAT_EQ(component.getFadeAlpha(), 1.0f);
    component.Hide();
}

TEST_F(HUDComponentTest, NoFadeWhileHiddenOrWhileTheSimulationIsPaused)
{
    HUDComponent component;
    ShowAt(component, mCentre);
    Step(component, 8);
    const float alpha = component.getFadeAlpha();
    View::mfSimTimestep = 0.0f;
    Step(component, 8);
    EXPECT_EQ(component.getFadeAlpha(), alpha);
    View::mfSimTimestep = KF_STEP;
    component.Hide();
    Step(component, 8);
    EXPECT_EQ(component.getFadeAlpha(), alpha);
    // A stage load resets the fade.
    component.LoadStage();
    EXPECT_EQ(component.getFadeAlpha(), 1.0f);
    EXPECT_EQ(component.getFadeTime(), 1.0f);
}

TEST_F(HUDComponentTest, TheMonitorPageIsRegisteredOnce)
{
    static int sPages = 0;
    HUDTest::HI::AddPerformanceMonitorPage = [](const vystl::string& name) {
        EXPECT_EQ(name, "HUD Components");
        return sPages++;
    };
    HUDComponent::mMonitorPage = -1;
    HUDComponent a, b;
    a.Construct(&mParent);
    b.Construct(&mParent);
    EXPECT_EQ(sPages, 1);
    EXPECT_EQ(HUDComponent::mMonitorPage, 0);
    HUDTest::HI::AddPerformanceMonitorPage = nullptr;
}

} // namespace
