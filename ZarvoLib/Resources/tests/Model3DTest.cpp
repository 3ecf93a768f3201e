/*
 * Tests how a 3D model keeps its transform, fades, loads and draws, and at the end how the simple
 * programs' lights are derived from a lighting definition. A model stores position, scale and
 * rotation apart from its world matrix, and the tests pin which setters rebuild that matrix and
 * which leave it stale until UpdateWorldMatrix. The first tests work on models that have loaded
 * nothing. The fixture's tests load from a small archive and then read the bounding sphere, the
 * effect parameter handles and the values Draw writes through them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ResourceTestSupport.h"
#include "SimpleFrameLights.h"
#include "Vdl/Registry.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/Model.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibResources/Model3D.h"

namespace {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::Model3D;

void ExpectRow(const Matrix& m, int row, float a, float b, float c, float d, const char* what)
{
    // Rows count from 1, as in the member names. The sixteen floats are read as one run from M11,
    // four to a row, so row 4 starts at index 12 with the translation.
    const float* r = &m.M11 + 4 * (row - 1);
    EXPECT_FLOAT_EQ(r[0], a) << what << ", row " << row;
    EXPECT_FLOAT_EQ(r[1], b) << what << ", row " << row;
    EXPECT_FLOAT_EQ(r[2], c) << what << ", row " << row;
    EXPECT_FLOAT_EQ(r[3], d) << what << ", row " << row;
}

// Compares element by element within an absolute 1e-6. It returns a bool instead of failing by
// itself, so tests can also expect two matrices to differ.
bool SameMatrix(const Matrix& a, const Matrix& b)
{
    const float* x = &a.M11;
    const float* y = &b.M11;
    for (int i = 0; i < 16; ++i)
        if (std::fabs(x[i] - y[i]) > 1e-6f)
            return false;
    return true;
}

TEST(Model3D, StoredPositionsNegateXAndTheTranslationRowFollowsThem)
{
    Model3D model;
    model.SetPosition(1, 2, 3);
    // The getter answers the stored form, not the one passed in: (1, 2, 3) comes back as (-1, 2,
    // 3).
    const Vector3 stored = model.getPosition();
    EXPECT_EQ(stored.X, -1);
    EXPECT_EQ(stored.Y, 2);
    EXPECT_EQ(stored.Z, 3);
    ExpectRow(model.getWorldMatrix(), 4, 0, 0, 0, 1, "the upper-case setter only stores");
    model.UpdateWorldMatrix();
    ExpectRow(model.getWorldMatrix(), 4, -1, 2, 3, 1, "after the rebuild");
    // An exception to the naming pattern: this upper-case setter does bring the matrix up to date,
    // so no rebuild is called before the check.
    model.SetPositionZ(7);
    ExpectRow(model.getWorldMatrix(), 4, -1, 2, 7, 1, "SetPositionZ keeps the matrix current");
}

TEST(Model3D, TheWorldMatrixMirrorsXAndSwapsYAndZEachWithItsScale)
{
    Model3D model;
    // Three different factors show which axis each one follows. The model's y, scaled by 2, lands
    // on world z in row 2, and its z, scaled by 3, lands on world y in row 3, while x only changes
    // sign.
    model.setScale(Vector3(1, 2, 3));
    const Matrix world = model.getWorldMatrix();
    ExpectRow(world, 1, -1, 0, 0, 0, "scale (1, 2, 3)");
    ExpectRow(world, 2, 0, 0, 2, 0, "scale (1, 2, 3)");
    ExpectRow(world, 3, 0, 3, 0, 0, "scale (1, 2, 3)");
    ExpectRow(world, 4, 0, 0, 0, 1, "scale (1, 2, 3)");
}

TEST(Model3D, UpperCaseSettersOnlyStoreAndLowerCaseOnesRebuild)
{
    Model3D model;
    const Matrix start = model.getWorldMatrix();
    model.SetScaleFloat(2);
    EXPECT_TRUE(SameMatrix(model.getWorldMatrix(), start));
    model.setScaleFloat(2);
    EXPECT_FALSE(SameMatrix(model.getWorldMatrix(), start));
    // The mirrored x axis carries the scale, so a factor of 2 gives -2 here.
    EXPECT_FLOAT_EQ(model.getWorldMatrix().M11, -2);

    // A stored rotation waits for the next rebuild; setPosition replaces only the translation.
    Model3D turned;
    const Matrix old = turned.getWorldMatrix();
    turned.SetRotationMatrix(Matrix::CreateRotationZ(1.0f));
    turned.setPosition(Vector3(4, 5, 6));
    // The expected matrix is the old one with a new fourth row, its x negated from 4 to -4. The
    // stored turn of 1 radian must not show in it yet.
    Matrix expected = old;
    expected.setTranslation(Vector3(-4, 5, 6));
    EXPECT_TRUE(SameMatrix(turned.getWorldMatrix(), expected));
    turned.UpdateWorldMatrix();
    EXPECT_FALSE(SameMatrix(turned.getWorldMatrix(), expected));
}

// An angle of 0.5 must give the matrix that CreateRotationZ makes for -0.5. The function is
// static, so a model that exists beside it keeps its world matrix and its identity rotation.
TEST(Model3D, CreateRotationRadiansTurnsTheOtherWayAndTouchesNothing)
{
    Model3D model;
    const Matrix before = model.getWorldMatrix();
    for (float angle : {0.0f, 0.5f, -2.0f, 3.14159f})
        EXPECT_TRUE(SameMatrix(Model3D::CreateRotationRadians(angle), Matrix::CreateRotationZ(-angle)))
            << angle;
    EXPECT_TRUE(SameMatrix(model.getWorldMatrix(), before));
    EXPECT_TRUE(SameMatrix(model.getRotationMatrix(), Matrix::getIdentity()));
}

TEST(Model3D, AlphaIsTheFractionTimes255TruncatedAndHeldInRange)
{
    // 0.5 gives 127.5 and is cut to 127, and 0.999 gives 254.745 and is cut to 254. Out-of-range
    // fractions end at 0 or 255. NaN has to be caught before the conversion, because C++ leaves
    // the conversion of NaN to an integer undefined.
    const struct {
        float fraction;
        int alpha;
    } cases[] = {
        {0.5f, 127},
        {-1.0f, 0},
        {2.0f, 255},
        {0.0f, 0},
        {1.0f, 255},
        {0.999f, 254},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        Model3D model;
        // The colour goes in first with an alpha of 40, so the checks can tell that setAlpha
        // replaces only that component.
        model.setColour(Color(10, 20, 30, 40));
        model.setAlpha(c.fraction);
        EXPECT_EQ(model.getColour().A, c.alpha) << c.fraction;
        EXPECT_EQ(model.getColour().R, 10) << "the colour stays";
        EXPECT_EQ(model.getColour().B, 30);
    }
    // The step is a sixteenth, which a float holds exactly, so the loop reaches 1.0 itself.
    for (float x = 0; x <= 1.0f; x += 0.0625f) {
        Model3D a, b;
        a.setAlpha(x);
        EXPECT_NEAR(a.getAlpha(), x, 1.0f / 255) << x;
        // Truncation could lose one step on every copy if the value read back came out slightly
        // low. For 0.5 the first model stores 127, and the second must store 127 again, not 126.
        b.setAlpha(a.getAlpha());
        EXPECT_EQ(b.getColour().A, a.getColour().A) << "copying the fade copies it: " << x;
    }
}

TEST(Model3D, UnloadResetsTheDrawingStateAndMayBeRepeated)
{
    Model3D model;
    model.setScale(Vector3(2, 2, 2));
    model.setPosition(Vector3(1, 1, 1));
    model.setColour(Color(1, 2, 3, 4));
    model.setFlashAmount(0.7f);
    model.mbAlphaBlendEnable = true;
    model.meSourceBlend = Microsoft::Xna::Framework::Graphics::Blend::One;
    // The second round unloads a model that is already reset, and nothing was loaded before the
    // first one either, so Unload must cope with having no model to release.
    for (int time = 0; time < 2; ++time) {
        model.Unload();
        EXPECT_FALSE(model.getIsLoaded());
        EXPECT_EQ(model.getColour(), Color::getWhite());
        EXPECT_EQ(model.getFlashAmount(), 0);
        EXPECT_FALSE(model.mbAlphaBlendEnable);
        EXPECT_EQ(model.meSourceBlend, Microsoft::Xna::Framework::Graphics::Blend::SourceAlpha);
        EXPECT_EQ(model.meDestinationBlend, Microsoft::Xna::Framework::Graphics::Blend::InverseSourceAlpha);
        // This is the plain identity, not what a rebuild makes from scale 1 at the origin: that
        // would have -1 in M11 and y and z swapped.
        EXPECT_TRUE(SameMatrix(model.getWorldMatrix(), Matrix::getIdentity()));
        EXPECT_EQ(model.getScale().X, 1);
        EXPECT_EQ(model.getPosition().X, 0);
    }
}

// Loads from an archive that also holds a model whose only mesh sits 10 m up the model's z.
class Model3DLoadTest : public ResourceTest::ResourceTest {
protected:
    std::vector<DataBuilder::NamedModel> Archive() override
    {
        DataBuilder::CxmModel far = ::ResourceTest::TwoPartModel(1);
        // The four numbers are the sphere's centre and then its radius, so this mesh reaches from
        // z = 9 to z = 11.
        far.boundingSphere = {0, 0, 10, 1};
        return {{"Props/Models/part", ::ResourceTest::TwoPartModel(1.5f)}, {"Props/Models/far", far}};
    }
};

TEST_F(Model3DLoadTest, TheModelSphereGrowsFromTheOriginToHoldEveryMesh)
{
    Model3D model;
    model.Load(u"Props/Models/far");
    ASSERT_TRUE(model.getIsLoaded());
    // The sphere starts as a point at the origin and grows to take in the mesh's far end at z =
    // 11. It then spans 0 to 11, which puts the centre at 5.5 and makes the radius 5.5.
    const auto& sphere = model.getBoundingSphere();
    EXPECT_FLOAT_EQ(sphere.Center.X, 0);
    EXPECT_FLOAT_EQ(sphere.Center.Y, 0);
    EXPECT_FLOAT_EQ(sphere.Center.Z, 5.5f);
    EXPECT_FLOAT_EQ(sphere.Radius, 5.5f);
    EXPECT_FLOAT_EQ(model.getModelRadius(), 5.5f);

    // Scaled by three, whatever the turn.
    for (float angle : {0.0f, 0.7f, 2.5f}) {
        model.setRotationMatrix(Matrix::CreateRotationZ(angle) * Matrix::CreateRotationX(angle));
        // This setter rebuilds the matrix from the stored turn and the new scale. A turn leaves
        // lengths alone, so the radius is 5.5 times 3 at each angle, apart from rounding.
        model.setScaleFloat(3);
        EXPECT_NEAR(model.getModelRadius(), 16.5f, 1e-4f) << angle;
    }
    // Unload keeps the sphere and the path.
    model.Unload();
    EXPECT_FLOAT_EQ(model.getBoundingSphere().Radius, 5.5f);
    EXPECT_EQ(model.getModelPath(), u"Props/Models/far");
}

TEST_F(Model3DLoadTest, LoadPutsTheModelAtTheOriginAndLooksUpEveryEffectsHandles)
{
    Model3D model;
    // Both values are set before the load to show that Load discards them: an owner has to place
    // and scale its model afterwards.
    model.setPosition(Vector3(5, 6, 7));
    model.setScaleFloat(4);
    model.Load(u"Props/Models/part");
    ASSERT_TRUE(model.getIsLoaded());
    EXPECT_EQ(model.getPosition().Z, 0);
    EXPECT_EQ(model.getScale().X, 1);
    ExpectRow(model.getWorldMatrix(), 4, 0, 0, 0, 1, "at the origin");
    ExpectRow(model.getWorldMatrix(), 1, -1, 0, 0, 0, "scale 1");

    for (int effect = 0; effect < 2; ++effect) {
        // A record is found by mesh index and then effect index. Its slots run parallel to
        // KA_PARAMETER_NAMES, and a slot whose parameter the effect lacks holds null, so users of
        // a record must test the handle.
        const Model3D::ParameterRecord* record = model.getParameterRecord(0, effect);
        ASSERT_NE(record, nullptr) << effect;
        for (int slot : {Model3D::KI_WORLD_PARAMETER, Model3D::KI_FLASH_AMOUNT_PARAMETER,
                         Model3D::KI_OBJECT_COLOUR_PARAMETER}) {
            ASSERT_NE((*record)[slot], nullptr) << "effect " << effect << ", slot " << slot;
            EXPECT_EQ((*record)[slot]->getName(), Model3D::KA_PARAMETER_NAMES[slot]);
        }
        EXPECT_EQ((*record)[Model3D::KI_UNNAMED_PARAMETER], nullptr);
        EXPECT_EQ((*record)[30], nullptr) << "the default effects have no \"DepthBias\"";
    }
    // The archive's model has one mesh with two effects, so these are one effect too many, one
    // mesh too many and a negative mesh index.
    EXPECT_EQ(model.getParameterRecord(0, 2), nullptr);
    EXPECT_EQ(model.getParameterRecord(1, 0), nullptr);
    EXPECT_EQ(model.getParameterRecord(-1, 0), nullptr);

    // Loading again releases the old model first: the back end hands its id, freed last, to the
    // new one.
    const unsigned oldId = model.getXnaModel()->getId();
    model.Load(u"Props/Models/far");
    EXPECT_EQ(model.getXnaModel()->getId(), oldId);
    // Loaded into a new model, this path gives exactly 5.5. Load does not reset the sphere, so
    // here it starts from the one the first model left and ends larger.
    EXPECT_GT(model.getBoundingSphere().Radius, 5.5f) << "the sphere grew from the first model's";
    model.Unload();
    EXPECT_EQ(model.getXnaModel(), nullptr);
    EXPECT_EQ(model.getParameterRecord(0, 0), nullptr);
}

// Drawing gives every effect the model's world matrix, colour and flash, unless the model is
// transparent or its sphere lies wholly outside the camera frustum (the identity frustum at
// start-up: x and y within 1, z within 0 and 1).
TEST_F(Model3DLoadTest, DrawingSetsEachEffectsWorldColourAndFlashUnlessTransparentOrOutOfView)
{
    Model3D model;
    model.Load(u"Props/Models/part");
    ASSERT_TRUE(model.getIsLoaded());
    // The second effect is the one watched, so a draw that updated only the first would fail.
    const Model3D::ParameterRecord* record = model.getParameterRecord(0, 1);
    ASSERT_NE(record, nullptr);
    // The value addresses are taken once and read again after each draw, which works because the
    // model stays loaded throughout.
    const auto* flash =
        static_cast<const float*>((*record)[Model3D::KI_FLASH_AMOUNT_PARAMETER]->getValueAddress());
    const auto* colour =
        static_cast<const float*>((*record)[Model3D::KI_OBJECT_COLOUR_PARAMETER]->getValueAddress());
    const auto* world = static_cast<const float*>((*record)[Model3D::KI_WORLD_PARAMETER]->getValueAddress());
    ASSERT_TRUE(flash != nullptr && colour != nullptr && world != nullptr);
    ZarvoLib::Camera camera;
    struct Case {
        const char* why;
        Vector3 position;
        int alpha;
        bool drawn;
    };
    // The first case lies in view and is skipped for its alpha alone, and the second is opaque and
    // is skipped for its position alone, so each reason is tested by itself.
    const Case cases[] = {{"transparent", Vector3(0, 0, 0), 0, false},
                          {"out of view", Vector3(40, 0, 0), 255, false},
                          {"in view", Vector3(0, 0, 0.2f), 200, true}};
    // Each case gets its own flash value, 0.25, 0.5 and then 0.75, so a value left by an earlier
    // draw cannot pass for a new one. Floats hold all three exactly, which lets the test compare
    // with ==.
    float mark = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        model.setPosition(c.position);
        model.setColour(Color(255, 128, 0, c.alpha));
        model.setFlashAmount(mark);
        model.Draw(camera);
        EXPECT_EQ(*flash == mark, c.drawn);
        if (c.drawn) {
            // Colour bytes reach the effect as fractions of 255, alpha included.
            EXPECT_FLOAT_EQ(colour[1], 128.0f / 255.0f);
            EXPECT_FLOAT_EQ(colour[3], 200.0f / 255.0f);
            // Elements 12 and 14 are M41 and M43, so the matrix arrives in the same row order in
            // which Matrix stores it.
            EXPECT_FLOAT_EQ(world[12], model.getWorldMatrix().M41);
            EXPECT_FLOAT_EQ(world[14], model.getWorldMatrix().M43);
        }
        mark += 0.25f;
    }
}

// An owner that builds its own world matrix hands it over whole: the draw sends it and the
// radius follows it, while the stored transform stays; setPosition moves only its translation
// and the next rebuild replaces it with the stored transform's.
TEST_F(Model3DLoadTest, AWholeWorldMatrixIsDrawnAndKeptUntilTheNextRebuild)
{
    Model3D model;
    model.Load(u"Props/Models/part");
    ASSERT_TRUE(model.getIsLoaded());
    const auto* world = static_cast<const float*>(
        (*model.getParameterRecord(0, 0))[Model3D::KI_WORLD_PARAMETER]->getValueAddress());
    ASSERT_NE(world, nullptr);
    const float radius = model.getModelRadius();
    // The scale of 2 should double the radius, and the small translation keeps the sphere within
    // the start-up frustum. Without that the draw would be skipped and the effect would keep its
    // old matrix.
    const Matrix own = Matrix::CreateScale(2, 2, 2) * Matrix::CreateRotationZ(0.5f) *
                       Matrix::CreateTranslation(0.1f, 0.0f, 0.3f);
    model.setWorldMatrix(own);
    ZarvoLib::Camera camera;
    model.Draw(camera);
    EXPECT_TRUE(SameMatrix(model.getWorldMatrix(), own));
    EXPECT_FLOAT_EQ(world[0], own.M11);
    EXPECT_FLOAT_EQ(world[1], own.M12);
    EXPECT_FLOAT_EQ(world[14], own.M43);
    // The radius comes from the world matrix in force, not from the stored scale, which still
    // reads 1.
    EXPECT_NEAR(model.getModelRadius(), 2 * radius, 1e-5f);
    EXPECT_EQ(model.getPosition().Z, 0) << "the stored position stays";
    EXPECT_EQ(model.getScale().X, 1) << "the stored scale stays";

    model.setPosition(Vector3(0, 0, 0.5f));
    ExpectRow(model.getWorldMatrix(), 1, own.M11, own.M12, own.M13, own.M14, "the own turn and scale stay");
    ExpectRow(model.getWorldMatrix(), 4, 0, 0, 0.5f, 1, "the new translation");
    // From here the matrix handed over is gone: its turn and its scale of 2 give way to the stored
    // values, and the radius returns to the one noted before.
    model.UpdateWorldMatrix();
    ExpectRow(model.getWorldMatrix(), 1, -1, 0, 0, 0, "rebuilt from the stored scale and turn");
    EXPECT_NEAR(model.getModelRadius(), radius, 1e-5f);
}

TEST_F(Model3DLoadTest, AModelWithoutMeshesLoadsWithNothingToDraw)
{
    // Loading a path the archive lacks writes a message to stderr. It is captured here only to
    // keep it out of the test output.
    testing::internal::CaptureStderr();
    Model3D model;
    model.Load(u"Props/Models/missing");
    testing::internal::GetCapturedStderr();
    // A missing model still counts as loaded and holds an empty model, not null, so code that
    // waits for getIsLoaded is not held up by it.
    EXPECT_TRUE(model.getIsLoaded());
    EXPECT_EQ(model.getXnaModel()->getMeshCount(), 0);
    EXPECT_EQ(model.getModelRadius(), 0);
    EXPECT_EQ(model.getParameterRecord(0, 0), nullptr);
}

} // namespace

namespace {

// The simple programs' frame lights: the light from behind is the main light turned half round
// and dipped a quarter down; the ambient light takes a fifth of each side light and doubles only
// when the main light comes from steeper than z = -0.8; colours go through the HSV conversion
// and its bytes (a grey of value 0.5 is 127 / 255).
TEST(SimpleFrameLights, TheBackLightTheAmbientGainAndTheColoursFollowTheLightingDefinition)
{
    using ZarvoLib::ColorHSV;
    ZarvoLib::LightingDefinition lighting;
    lighting.mLightColour = ColorHSV{0.0f, 0.0f, 0.5f};
    lighting.mLight1Colour = ColorHSV{120.0f, 1.0f, 1.0f};
    lighting.mAmbientColour = ColorHSV{0.0f, 0.0f, 0.2f};
    lighting.mLight2Colour = ColorHSV{0.0f, 0.0f, 1.0f};
    lighting.mLight4Colour = ColorHSV{0.0f, 0.0f, 0.0f};
    const float grey = 127.0f / 255.0f;
    // The red part of the ambient light: value 0.2 becomes byte 51, and a fifth of the white
    // light's 1 is added. The green and black lights bring no red.
    const float ambient = 51.0f / 255.0f + 0.2f;
    struct Case {
        const char* why;
        Vector3 light;
        Vector3 back;
        float gain;
    };
    // The back light takes the main light's x and y negated and a z of -0.25 whatever the main z
    // is, and is then normalised. (0.6, 0, -0.8) gives (-0.6, 0, -0.25), whose length is 0.65,
    // hence -0.923 and -0.385. The second case also shows that a z of exactly -0.8 does not double
    // the ambient light.
    const Case cases[] = {
        {"level, from +x", Vector3(1, 0, 0), Vector3(-0.9701425f, 0, -0.2425356f), 1},
        {"at the threshold", Vector3(0.6f, 0, -0.8f), Vector3(-0.9230769f, 0, -0.3846154f), 1},
        {"steeper than the threshold", Vector3(0, 0.43589f, -0.9f), Vector3(0, -0.8674f, -0.4975f), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ZarvoLib::SimpleFrameLights lights = ZarvoLib::MakeSimpleFrameLights(c.light, lighting);
        EXPECT_EQ(lights.mLightDirection.Z, c.light.Z);
        EXPECT_NEAR(lights.mLight1Direction.X, c.back.X, 1e-4f);
        EXPECT_NEAR(lights.mLight1Direction.Y, c.back.Y, 1e-4f);
        EXPECT_NEAR(lights.mLight1Direction.Z, c.back.Z, 1e-4f);
        EXPECT_FLOAT_EQ(lights.mLightColour.X, grey);
        EXPECT_FLOAT_EQ(lights.mLightColour.Z, grey);
        EXPECT_FLOAT_EQ(lights.mLightColour.W, 1);
        EXPECT_FLOAT_EQ(lights.mLight1Colour.X, 0);
        EXPECT_FLOAT_EQ(lights.mLight1Colour.Y, 1);
        EXPECT_NEAR(lights.mAmbientColour.X, ambient * c.gain, 1e-6f);
        // The fourth component is summed and doubled like the others and is not held at 1: the
        // ambient colour's 1 and two fifths make 1.4, or 2.8 with the gain.
        EXPECT_NEAR(lights.mAmbientColour.W, 1.4f * c.gain, 1e-6f);
    }
}

} // namespace
