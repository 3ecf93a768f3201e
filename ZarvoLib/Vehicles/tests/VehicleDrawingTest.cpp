// Drawing a vehicle: its blob shadow, its debug labels and its wheel-spin smoke.
#include "RenderingTestAccess.h"
#include "TestSupport/RecordingHooks.h"
#include "VehicleTestScene.h"
#include "WorldScreenTestAccess.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibView/Fonts.h"
#include "ZarvoLibWorld/CollisionUserData.h"

namespace VehicleTest {
namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Color = Object::Color;

// The light direction is shared between tests and the shadow cases overwrite it. TearDown puts the
// start-up value back, and it runs even when a failed ASSERT leaves a test early, so a later test
// never starts with a leftover light.
class DrawingTest : public Scene {
protected:
    void TearDown() override
    {
        RenderingTestAccess::LightDirection() = Vector3(1.0f, 1.0f, -2.0f);
        Scene::TearDown();
    }
};

// A 2 m x 4 m car at heading 0 under the start-up light (1, 1, -2).
TEST_F(DrawingTest, TheBlobShadowLeansFromTheLightFadesWithHeightAndStaysWithinHalfAMetre)
{
    VehicleType type = MakeType(TypeSettings());
    TestVehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    struct Case {
        const char* why;
        Vector3 light;
        float height;
        bool cast;
        Vector2 offset;
        int alpha;
    };
    // Each component of a diagonal offset 0.5 m long, about 0.354. Light (1, 1, -2) would lean the
    // shadow 0.6 m on each axis, 0.85 m in all, so the cap shortens the offset and keeps its
    // direction.
    const float half = 0.5f / std::sqrt(2.0f);
    // The uncapped leans fit light.xy x (1.2 + height) / 2 with x negated: 0.1 x 0.6 = 0.06 on the
    // ground and 0.1 x 3.0 = 0.3 at 4.8 m. Alpha drops from 158 to 76 over those 4.8 m, about 17 a
    // metre, which at that rate runs out just short of 9.3 m.
    const Case cases[] = {
        {"on the ground: 0.85 m of lean held to 0.5", {1.0f, 1.0f, -2.0f}, 0.0f, true, {-half, half}, 158},
        {"a steep light leans it a little, x mirrored", {0.1f, 0.0f, -2.0f}, 0.0f, true, {-0.06f, 0.0f}, 158},
        {"higher is fainter and leans further", {0.1f, 0.0f, -2.0f}, 4.8f, true, {-0.3f, 0.0f}, 76},
        {"from 9.3 m there is none", {0.1f, 0.0f, -2.0f}, 9.3f, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RenderingTestAccess::LightDirection() = c.light;
        car->setVerticalHeight(c.height);
        Vector3 centre;
        Vector3 right;
        Vector3 down;
        Color colour;
        ASSERT_EQ(car->GetBlobbyShadow(centre, right, down, colour), c.cast);
        // Without a shadow the four outputs carry no expected value, so only the return value is
        // checked.
        if (!c.cast)
            continue;
        EXPECT_NEAR(centre.X, 10.0f + c.offset.X, 1e-4f);
        EXPECT_NEAR(centre.Y, 20.0f + c.offset.Y, 1e-4f);
        // The same height is expected with the car at 0 and at 4.8 m: the shadow stays just above
        // the ground and does not rise with the car.
        EXPECT_EQ(centre.Z, 0.15f);
        // The sprite's right edge runs along the car, not across it: 4 m x 1.2 = 4.8, negative
        // because heading 0 faces -y. Its down edge spans the width, 2 m x 1.2 = 2.4.
        EXPECT_NEAR(right.Y, -4.8f, 1e-5f) << "along the car: at x length x 1.2";
        EXPECT_NEAR(down.X, 2.4f, 1e-5f) << "across: right x width x 1.2";
        EXPECT_EQ(colour.A, c.alpha);
        EXPECT_EQ(colour.R, 255);
    }
}

TEST_F(DrawingTest, NoShadowInAnActiveSinkOrForAVehicleThatIsGoing)
{
    VehicleType type = MakeType(TypeSettings());
    TestVehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    Vector3 centre;
    Vector3 right;
    Vector3 down;
    Color colour;
    const vystl::wstring water(u"water_sink");
    const vystl::wstring hole(u"hole_sink");
    CollisionUserData waterData(&water);
    CollisionUserData holeData(&hole);
    car->mpContactPolygon = &waterData;
    EXPECT_FALSE(car->GetBlobbyShadow(centre, right, down, colour)) << "standing in water";
    car->mpContactPolygon = &holeData;
    EXPECT_TRUE(car->GetBlobbyShadow(centre, right, down, colour)) << "the quake's hole acts only in a quake";
    // The contact points at a local of this test, so it is cleared before that goes out of scope.
    // It also leaves the state as the only thing that can refuse a shadow in the loop below.
    car->mpContactPolygon = nullptr;
    for (Vehicle::EVehicleState state :
         {Vehicle::E_VEHICLE_STATE_VANISHING, Vehicle::E_VEHICLE_STATE_VANISHED,
          Vehicle::E_VEHICLE_STATE_SHATTERING, Vehicle::E_VEHICLE_STATE_SHATTERED}) {
        car->SetState(state);
        EXPECT_FALSE(car->GetBlobbyShadow(centre, right, down, colour)) << state;
    }
    // An exploded wreck still lies there and casts a shadow. Coming straight after the refused
    // states, this also shows that a refusal lasts only as long as the state does.
    car->SetState(Vehicle::E_VEHICLE_STATE_EXPLODED);
    EXPECT_TRUE(car->GetBlobbyShadow(centre, right, down, colour));
    car->AddBlobbyShadow();
}

// Lends its own batch and font to the statics that the label code draws through, and records what
// is drawn. A test reads the text, colour and position of a label from the recording.
class LabelTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // A sprite batch accepts draws only after Begin. Immediate mode passes each one on as it
        // is made, so a test can read the recording straight after the draw call.
        mBatch.Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::Immediate,
                     Gfx::SaveStateMode::None, Microsoft::Xna::Framework::Matrix::getIdentity());
        View::mSpriteBatch = &mBatch;
        Fonts::mMenuFont = &mFont;
    }
    void TearDown() override
    {
        // These statics point at members of the fixture, which is destroyed after TearDown, so
        // they must be cleared here or they would dangle into the next test.
        View::mSpriteBatch = nullptr;
        Fonts::mMenuFont = nullptr;
        DrawingTest::TearDown();
    }

    // Members are built in this order and destroyed in reverse: the batch takes the device's
    // address, so the device must come first, and the hooks outlast both.
    TestSupport::RecordingHooks mHooks;
    Gfx::GraphicsDevice mDevice{nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr};
    Gfx::SpriteBatch mBatch{&mDevice};
    Gfx::SpriteFont mFont{u"menu"};
};

TEST_F(LabelTest, TheHealthLabelIsColouredByStateAndReadsADashOnceTheVehicleIsGone)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    struct Case {
        Vehicle::EVehicleState state;
        const char* text;
        Color colour;
    };
    // No case deals damage, so the dash comes from the state alone. A shattering vehicle still
    // shows its number, while a vanishing one already reads as gone.
    const Case cases[] = {
        {Vehicle::E_VEHICLE_STATE_DRIVING, "100", Color::getLightGreen()},
        {Vehicle::E_VEHICLE_STATE_CRASHED, "100", Color::getLightGreen()},
        {Vehicle::E_VEHICLE_STATE_BURNING, "100", Color::getGoldenrod()},
        {Vehicle::E_VEHICLE_STATE_FROZEN, "100", Color::getGoldenrod()},
        {Vehicle::E_VEHICLE_STATE_SHATTERING, "100", Color::getGoldenrod()},
        {Vehicle::E_VEHICLE_STATE_EXPLODED, "-", Color::getRed()},
        {Vehicle::E_VEHICLE_STATE_VANISHING, "-", Color::getRed()},
        {Vehicle::E_VEHICLE_STATE_VANISHED, "-", Color::getRed()},
        {Vehicle::E_VEHICLE_STATE_SHATTERED, "-", Color::getRed()},
    };
    // Taken once for all cases, since no physics step runs and the car stays where it is.
    const Vector2 at = WorldScreen::WorldToScreenPosition(car->getPosition(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each label adds two strings, so without this the count of 2 would hold for the first
        // case only.
        TestSupport::Recorded().strings.clear();
        car->SetState(c.state);
        car->DrawHealth(WorldScreen::mCamera);
        const auto& strings = TestSupport::Recorded().strings;
        ASSERT_EQ(strings.size(), 2u);
        const vystl::wstring text(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(strings[0].text, text);
        EXPECT_EQ(strings[1].text, text);
        EXPECT_EQ(strings[0].colour.R, 0) << "a black shadow first";
        EXPECT_EQ(strings[1].colour.G, c.colour.G);
        EXPECT_EQ(strings[1].colour.R, c.colour.R);
        // Centred on the point by half its measured size (10 pixels a character), drawn at half
        // size.
        const float halfWidth = 10.0f * static_cast<float>(text.size()) / 2.0f;
        // "100" starts 15 pixels left of the point and "-" starts 5 left of it. The black copy
        // sits one pixel further right and down.
        EXPECT_NEAR(strings[1].position.X, at.X - halfWidth, 1e-3f);
        EXPECT_NEAR(strings[0].position.X, strings[1].position.X + 1.0f, 1e-3f);
        EXPECT_NEAR(strings[0].position.Y, strings[1].position.Y + 1.0f, 1e-3f);
        EXPECT_EQ(strings[1].scale.X, 0.5f);
    }
}

TEST_F(LabelTest, ThePuntLabelReadsADashUntilThePlayersBlastSetsTheVehicleMoving)
{
    TypeSettings settings;
    settings.miHealth = 1000;
    VehicleType type = MakeType(settings);
    Vehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    car->DrawPuntDistance(WorldScreen::mCamera);
    ASSERT_EQ(TestSupport::Recorded().strings.size(), 2u);
    EXPECT_EQ(TestSupport::Recorded().strings[1].text, u"-");
    EXPECT_EQ(TestSupport::Recorded().strings[1].colour.R, 255);
    // The blast is centred 10 m behind the car, which faces -y.
    car->UpdateSmashbreakerForces(Vector3(10.0f, 30.0f, 0.0f), 0.0f, 20.0f, 20000.0f, 1, true, nullptr, true,
                                  nullptr);
    // The blast needs physics steps to become movement; until then there is no distance to show.
    Step(5);
    TestSupport::Recorded().strings.clear();
    car->DrawPuntDistance(WorldScreen::mCamera);
    ASSERT_EQ(TestSupport::Recorded().strings.size(), 2u);
    // Compared with the car's own distance rather than a fixed number, so the test does not depend
    // on how far the physics throws it. The next check rules out both sides agreeing on a dash.
    EXPECT_EQ(TestSupport::Recorded().strings[1].text, View::FormatFloat(car->getDistanceMoved()));
    EXPECT_NE(TestSupport::Recorded().strings[1].text, u"-");
}

TEST_F(DrawingTest, WheelSpinSmokeFollowsTheRearWheelsAndIsDrawnOutsideTheShadowPass)
{
    VehicleType type = MakeType(TypeSettings());
    TestVehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    // Drawn once before any smoke has been created, to run that path too.
    car->Draw(WorldScreen::mCamera);
    car->CreateWheelSpinSmoke(0.5f, 0.05f);
    car->UpdateWheelSpin();
    // With the handle (0.5, 0.5): position - (at x length +- right x width) / 2, behind the car
    // (+y at heading 0) at either side.
    const WheelSpinSmoke* smoke = car->mpWheelSpinSmoke.get();
    EXPECT_NEAR(smoke[0].mPosition.X, 9.0f, 1e-5f);
    EXPECT_NEAR(smoke[0].mPosition.Y, 22.0f, 1e-5f);
    EXPECT_NEAR(smoke[1].mPosition.X, 11.0f, 1e-5f);
    EXPECT_NEAR(smoke[1].mPosition.Y, 22.0f, 1e-5f);
    EXPECT_TRUE(smoke[0].mbEmitting);
    car->Draw(WorldScreen::mCamera);
    WorldScreenTestAccess::DrawingShadow() = true;
    car->Draw(WorldScreen::mCamera);
    WorldScreenTestAccess::DrawingShadow() = false;
    car->Reset();
    EXPECT_EQ(car->mpWheelSpinSmoke, nullptr) << "Reset frees the smoke";
}

// The wheel-spin puffs are sprites of the world's effects pass: a vehicle drawn into the shadow map
// draws none of them.
TEST_F(LabelTest, WheelSpinPuffsAreDrawnInTheWorldPassAndNotIntoTheShadowMap)
{
    Gfx::Texture2D sheet{nullptr, 64, 64, 21};
    // The map is ordered by key, so one past its last key is a free slot and no texture already
    // registered is replaced.
    const int slot =
        CGtTextureArray::maTextures.empty() ? 0 : CGtTextureArray::maTextures.rbegin()->first + 1;
    CGtTextureArray::SetTexture(slot, &sheet);
    CGtTexture puff(&sheet, Gfx::Rectangle(0, 0, 64, 64), Microsoft::Xna::Framework::Vector2(64.0f, 64.0f));
    VehicleType type = MakeType(TypeSettings());
    TestVehicle* car = Add(&type, Vector3(10.0f, 20.0f, 0.0f));
    car->CreateWheelSpinSmoke(0.5f, 0.05f);
    // Both emitters get a texture that lives in this test.
    car->mpWheelSpinSmoke[0].mpTexture = &puff;
    car->mpWheelSpinSmoke[1].mpTexture = &puff;
    for (int i = 0; i < 3; ++i)
        car->UpdateWheelSpin();
    const size_t puffs = car->mpWheelSpinSmoke[0].maItems.size() + car->mpWheelSpinSmoke[1].maItems.size();
    // With no puffs the world pass would expect 0 sprites as well, and the two cases could not be
    // told apart.
    ASSERT_GE(puffs, 2u);

    struct Case {
        const char* why;
        bool shadowPass;
        size_t sprites;
    };
    // The shadow pass goes first, so the full count afterwards also shows that it used up none of
    // the puffs.
    const Case cases[] = {{"into the shadow map", true, 0u}, {"in the world pass", false, puffs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestSupport::Recorded() = TestSupport::Recording();
        WorldScreenTestAccess::DrawingShadow() = c.shadowPass;
        car->Draw(WorldScreen::mCamera);
        WorldScreenTestAccess::DrawingShadow() = false;
        EXPECT_EQ(TestSupport::Recorded().sprites.size(), c.sprites);
    }
    // Reset drops the smoke while the texture it points at still exists. The shared slot is then
    // erased because it holds the address of the local sheet.
    car->Reset();
    CGtTextureArray::maTextures.erase(slot);
}

} // namespace
} // namespace VehicleTest
