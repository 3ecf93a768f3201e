// The physics overlay drawn through recording hooks: every polygon's corners get a dot and its
// edges a line (the last closing the outline), in the corners' order; other shapes are skipped;
// bodies of objects without collision use the grey brushes.
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <vector>

#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaHardware/HardwareInterface.h"
#include "CollisionView.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/Object.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using HI = Xna::HardwareInterface;
using ZarvoLib::CollisionView;

// The brushes' textures in the order Construct makes them.
enum ETexture { E_EDGE = 1, E_GREY_EDGE = 2, E_DOT = 3, E_GREY_DOT = 4 };

// One recorded draw call. The render hook keeps just the texture number and the position, which is
// enough to tell which brush drew and where it started.
struct Sprite {
    int texture;
    Xna::Vector2 position;
};
// The hooks write to these two globals because their lambdas capture nothing, so SetUp has to
// reset both before each test.
std::vector<Sprite> gSprites;
int gTextures = 0;

// A camera that shows the world 8 pixels per metre with (0, 0) m at the layout's (640, 360), the
// world's x mirrored back: layout = (8 x + 640, 8 y + 360).
const Xna::Matrix K_VIEW_PROJECTION = Xna::Matrix::CreateScale(-16.0f / 1280.0f, -16.0f / 720.0f, 1.0f);

// The factor 8 is the matrix's scale times half the layout, 16/1280 * 640 and 16/720 * 360, so
// this function and K_VIEW_PROJECTION must change together. For example (5, -10) m lands at (680,
// 280).
Xna::Vector2 Layout(float x, float y)
{
    return Xna::Vector2(8.0f * x + 640.0f, 8.0f * y + 360.0f);
}

class CollisionViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        gSprites.clear();
        gTextures = 0;
        // Textures are numbered from 1 in the order they are created, which is what lets a
        // recorded number be compared with ETexture. The hook must be in place before Construct
        // runs.
        HI::TextureCreateFunction = [](int, int) { return ++gTextures; };
        HI::RenderSpriteFunction = [](int texture, Xna::Vector2 position, Gfx::Rectangle*, Gfx::Color, float,
                                      Xna::Vector2, Xna::Vector2, Gfx::SpriteEffects::ESpriteEffects, float,
                                      bool) {
            gSprites.push_back({texture, position});
        };
        ZarvoLib::View::mGraphicsDevice = &mDevice;
        CollisionView::Construct();
        // Immediate mode sends each sprite to the render hook as it is drawn, so gSprites keeps
        // the drawing order that the tests index into.
        mBatch.Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::Immediate,
                     Gfx::SaveStateMode::None, Xna::Matrix::getIdentity());
    }
    void TearDown() override
    {
        // Releasing the brushes makes the next SetUp create them again. If they were kept, the
        // restarted counter would no longer match ETexture.
        CollisionView::Release();
        ZarvoLib::View::mGraphicsDevice = nullptr;
        ZarvoLib::Object::mbFreeObjectIndicesInitialised = mbTableWasInitialised;
        HI::TextureCreateFunction = nullptr;
        HI::RenderSpriteFunction = nullptr;
    }

    // A static body at the position holding a polygon with the corners (in body space).
    b2Body* AddPolygon(b2Vec2 position, const std::vector<b2Vec2>& corners)
    {
        // A b2BodyDef describes a static body unless told otherwise, and the world is never
        // stepped, so the body stays exactly where it is placed.
        b2BodyDef definition;
        definition.position = position;
        b2Body* body = mWorld.CreateBody(&definition);
        b2PolygonShape shape;
        shape.Set(corners.data(), static_cast<int32>(corners.size()));
        // CreateFixture clones the shape, so the local polygon may go out of scope here.
        body->CreateFixture(&shape, 1.0f);
        return body;
    }

    // The batch holds a pointer to the device, so the device is declared first and destroyed last.
    Gfx::GraphicsDevice mDevice{nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr};
    Gfx::SpriteBatch mBatch{&mDevice};
    b2World mWorld{b2Vec2(0.0f, 0.0f)};
    // Read when the fixture is constructed, before a test body can change the flag, so that
    // TearDown can put the old value back.
    bool mbTableWasInitialised = ZarvoLib::Object::mbFreeObjectIndicesInitialised;
};

// The index serves only to name the sprite in a failure message. The tolerance of a thousandth of
// a pixel absorbs float rounding in the transforms.
void ExpectSprite(const Sprite& sprite, int texture, Xna::Vector2 at, size_t index)
{
    EXPECT_EQ(sprite.texture, texture) << "sprite " << index;
    EXPECT_NEAR(sprite.position.X, at.X, 1e-3f) << "sprite " << index;
    EXPECT_NEAR(sprite.position.Y, at.Y, 1e-3f) << "sprite " << index;
}

TEST_F(CollisionViewTest, EachPolygonGetsADotPerCornerAndALinePerEdgeClosingTheOutline)
{
    // Box2D keeps a convex outline's corners in counter-clockwise order from the lowest point.
    const struct {
        const char* what;
        std::vector<b2Vec2> corners;
    } shapes[] = {
        {"triangle", {{0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 3.0f}}},
        {"square", {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 2.0f}}},
        {"octagon", {{1, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 3}, {1, 3}, {0, 2}, {0, 1}}},
    };
    const b2Vec2 at(5.0f, -10.0f);
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        gSprites.clear();
        // A fresh world for each shape keeps the earlier outlines out of the drawing, so the
        // sprite count belongs to one polygon.
        b2World world(b2Vec2(0.0f, 0.0f));
        b2BodyDef definition;
        definition.position = at;
        b2PolygonShape polygon;
        polygon.Set(shape.corners.data(), static_cast<int32>(shape.corners.size()));
        world.CreateBody(&definition)->CreateFixture(&polygon, 1.0f);
        CollisionView::DrawWorld(&mBatch, K_VIEW_PROJECTION, world);

        const int n = polygon.m_count;
        ASSERT_EQ(n, static_cast<int>(shape.corners.size()));
        // One dot and one line per corner: 6 sprites for the triangle, 8 for the square and 16 for
        // the octagon.
        ASSERT_EQ(gSprites.size(), static_cast<size_t>(2 * n));
        // Dot 0, then for each further corner the line to it from the one before and its dot, then
        // the line from the last corner back to the first.
        const auto corner = [&](int i) {
            // The corners are read back from the polygon and not from the table, because Set
            // builds its own hull and may start it at another corner.
            return Layout(at.x + polygon.m_vertices[i].x, at.y + polygon.m_vertices[i].y);
        };
        ExpectSprite(gSprites[0], E_DOT, corner(0), 0);
        for (int i = 1; i < n; ++i) {
            // A line sprite is positioned at the corner where its edge starts. In the triangle,
            // sprite 3 is the line from corner 1 to corner 2 and sprite 4 is the dot on corner 2.
            ExpectSprite(gSprites[static_cast<size_t>(2 * i - 1)], E_EDGE, corner(i - 1), 2 * i - 1);
            ExpectSprite(gSprites[static_cast<size_t>(2 * i)], E_DOT, corner(i), 2 * i);
        }
        ExpectSprite(gSprites.back(), E_EDGE, corner(n - 1), gSprites.size() - 1);
    }
}

TEST_F(CollisionViewTest, TheBodysTurnPlacesTheCornersAndShapesOtherThanPolygonsAreSkipped)
{
    b2BodyDef definition;
    definition.position = b2Vec2(10.0f, 20.0f);
    definition.angle = b2_pi / 2.0f;
    b2Body* body = mWorld.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 2.0f;
    // A circle is added on both sides of the box, so whichever way the fixtures are walked, one is
    // met before it. Stopping at a circle, rather than passing over it, would lose the box.
    body->CreateFixture(&circle, 1.0f);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 2.0f);
    body->CreateFixture(&box, 1.0f);
    body->CreateFixture(&circle, 1.0f);

    CollisionView::DrawWorld(&mBatch, K_VIEW_PROJECTION, mWorld);
    ASSERT_EQ(gSprites.size(), 8u) << "the box only";
    // The box's first corner (-1, -2) turned a quarter turn is (2, -1) from the body.
    ExpectSprite(gSprites[0], E_DOT, Layout(12.0f, 19.0f), 0);
}

TEST_F(CollisionViewTest, BodiesOfObjectsWithoutCollisionAreGreyAndBodiesWithoutObjectsAreNot)
{
    const std::vector<b2Vec2> triangle = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    // The three bodies cover no user data, an object without collision and an object with it. The
    // first shows that a missing object is not taken for one without collision.
    b2Body* plain = AddPolygon(b2Vec2(0.0f, 0.0f), triangle);
    b2Body* ghost = AddPolygon(b2Vec2(5.0f, 0.0f), triangle);
    b2Body* solid = AddPolygon(b2Vec2(10.0f, 0.0f), triangle);
    ZarvoLib::Object ghostObject;
    ghostObject.setHasCollision(false);
    ZarvoLib::Object solidObject;
    solidObject.setHasCollision(true);
    ZarvoLib::CollisionUserData ghostData(&ghostObject);
    ZarvoLib::CollisionUserData solidData(&solidObject);
    ZarvoLib::CollisionUserData::SetOnBody(ghost, &ghostData);
    ZarvoLib::CollisionUserData::SetOnBody(solid, &solidData);
    // Stays true while the two local objects are destroyed at the end of the test body; TearDown
    // restores it only afterwards.
    ZarvoLib::Object::mbFreeObjectIndicesInitialised = true;

    ZarvoLib::WorldScreen::mPhysicsWorld = &mWorld;
    ZarvoLib::WorldScreen::mCamera.setViewProjectionMatrix(K_VIEW_PROJECTION);
    CollisionView::DrawDEBUGCollision(&mBatch, ZarvoLib::WorldScreen::mCamera, Xna::Vector2(123.0f, 4.0f));
    // The world pointer and camera are static and would outlive the fixture's world, so they are
    // reset before the first ASSERT, which could leave the test early.
    ZarvoLib::WorldScreen::mPhysicsWorld = nullptr;
    ZarvoLib::WorldScreen::mCamera = ZarvoLib::Camera();
    // The user data are locals, while the bodies live on in mWorld until the fixture is destroyed.
    // Detaching them keeps the bodies from pointing at dead objects.
    for (b2Body* body : {plain, ghost, solid})
        ZarvoLib::CollisionUserData::SetOnBody(body, nullptr);

    ASSERT_EQ(gSprites.size(), 18u);
    // Box2D lists bodies newest first.
    const struct {
        const char* what;
        int dot, edge;
    } expected[] = {{"solid object", E_DOT, E_EDGE},
                    {"no collision", E_GREY_DOT, E_GREY_EDGE},
                    {"no object", E_DOT, E_EDGE}};
    for (size_t b = 0; b < 3; ++b)
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(gSprites[6 * b + k].texture, k % 2 == 0 ? expected[b].dot : expected[b].edge)
                << expected[b].what << ", sprite " << k;
}

TEST_F(CollisionViewTest, BrushesAreMadeOnceWithTheirColours)
{
    // SetUp has already made the brushes, so this is the second call, and the texture count would
    // rise above 4 if it made them again.
    CollisionView::Construct();
    EXPECT_EQ(gTextures, 4) << "a second Construct keeps the first brushes";
    EXPECT_EQ(CollisionView::mEdgeLineBrush->getColor(), Gfx::Color::getRed());
    EXPECT_EQ(CollisionView::mNoCollisionEdgeLineBrush->getColor(), Gfx::Color(Gfx::Color::getGray(), 0.5f));
    EXPECT_EQ(CollisionView::mVerticeCircleBrush->mColour, Gfx::Color::getCornflowerBlue());
    EXPECT_EQ(CollisionView::mNoCollisionVerticeCircleBrush->mBorderColour,
              Gfx::Color(Gfx::Color::getGray(), 0.5f));
    EXPECT_EQ(CollisionView::mVerticeCircleBrush->miRadius, 3);
    EXPECT_EQ(CollisionView::mEdgeLineBrush->miThickness, 1);
}

} // namespace
