/*
 * Checks how flat sprites placed in the world become quads in fixed-size batches, from the corner
 * arithmetic up to whole groups of layers. The SpriteBatch tests fill a single batch by hand; the
 * fixture's tests go through SpriteManager3d, where LoadLevel must come first because it allocates
 * the arrays that quads are written to. A flame picks its layer by the sheet its frame lies on, so
 * the fire test works on the static manager in WorldScreen, not on the fixture's. The last test
 * covers TextureSet, which turns a name prefix and a range of numbers into an array of textures.
 * State kept in static members is put back at the end of the tests that change it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SheetTestSupport.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibRendering/TextureSet.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::CGtTexture;
using ZarvoLib::SpriteManager3d;
using Batch = SpriteManager3d::Batch;

// Compares the components one by one, so a failure shows which axis is off; what names the corner.
void SpriteManager3dExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5f) << what;
    EXPECT_NEAR(actual.Z, expected.Z, 1e-5f) << what;
}

// A batch of the given capacity with arrays of its own, freed with it.
struct OwnBatch {
    // A quad needs four vertices and six indices, two triangles of three. The arrays belong to
    // this struct, which frees them itself.
    explicit OwnBatch(int capacity)
    {
        batch.mpVertices = new SpriteManager3d::Vertex[static_cast<size_t>(capacity) * 4];
        batch.mpIndices = new uint16_t[static_cast<size_t>(capacity) * 6];
        batch.miCapacity = capacity;
    }
    ~OwnBatch()
    {
        delete[] batch.mpVertices;
        delete[] batch.mpIndices;
    }
    Batch batch;
};

TEST(SpriteBatch, AQuadIsFourVerticesOfItsColourAndTwoTrianglesAfterTheOnesBefore)
{
    OwnBatch own(2);
    // The colour's bytes come out as fractions of 255: 51 / 255 = 0.2 and 102 / 255 = 0.4.
    Batch& batch = own.batch;
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(1, 1, 0);
    batch.AddQuad(a, b, c, d, Vector2(0.25f, 0.5f), Vector2(0.75f, 1.0f), Color(255, 51, 0, 102));
    // The second quad has other corners, texture coordinates and colour, so a write over the first
    // quad's vertices would show in the checks below.
    batch.AddQuad(d, c, b, a, Vector2(), Vector2(1, 1), Color(0, 0, 0, 0));
    EXPECT_EQ(batch.miQuadCount, 2);
    EXPECT_EQ(batch.miVertexCount, 8);
    EXPECT_EQ(batch.miIndexCount, 12);
    // a takes (low U, high V), b the low corner, c the high corner, d (high U, low V).
    const Vector2 uvs[4] = {Vector2(0.25f, 1.0f), Vector2(0.25f, 0.5f), Vector2(0.75f, 1.0f),
                            Vector2(0.75f, 0.5f)};
    const Vector3 corners[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(batch.mpVertices[i].TextureCoordinate.X, uvs[i].X) << i;
        EXPECT_EQ(batch.mpVertices[i].TextureCoordinate.Y, uvs[i].Y) << i;
        SpriteManager3dExpectNear(batch.mpVertices[i].Position, corners[i], "corner");
        EXPECT_FLOAT_EQ(batch.mpVertices[i].Color.X, 1.0f);
        EXPECT_FLOAT_EQ(batch.mpVertices[i].Color.Y, 0.2f);
        EXPECT_FLOAT_EQ(batch.mpVertices[i].Color.W, 0.4f);
    }
    // The triangles are a, b, c and c, b, d, sharing the edge from b to c. The second quad repeats
    // the pattern with 4 added, the number of vertices already in the batch.
    const uint16_t indices[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(batch.mpIndices[i], indices[i]) << i;
}

TEST(SpriteBatch, AQuadBeyondTheCapacityIsDroppedAndTheEarlierOnesStay)
{
    OwnBatch own(3);
    for (int i = 0; i < 5; ++i)
        own.batch.AddQuad(Vector3(static_cast<float>(i), 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
                          Color(255, 255, 255));
    // The fourth and fifth quads find the batch full and change none of its counts: 3 quads * 6
    // indices = 18.
    EXPECT_EQ(own.batch.miQuadCount, 3);
    EXPECT_EQ(own.batch.miIndexCount, 18);
    // Vertex 8 is the first of the third quad, whose centre is at x = 2; half of the right vector
    // off that gives 1.5.
    EXPECT_FLOAT_EQ(own.batch.mpVertices[8].Position.X, 1.5f) << "the third quad's c corner";
    // A batch without arrays (its level unloaded) takes nothing.
    Batch unloaded;
    // The capacity is set while the arrays stay null, so room by count alone must not let a quad
    // in.
    unloaded.miCapacity = 4;
    unloaded.AddQuad(Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0), Color(255, 255, 255));
    EXPECT_EQ(unloaded.miQuadCount, 0);
}

TEST(SpriteBatch, AQuadFromCentreAndVectorsSpansThemOverTheCellAsItIsNow)
{
    using Microsoft::Xna::Framework::Graphics::Texture2D;
    Texture2D sheet(nullptr, 200, 100, -1);
    // The cell names its sheet by slot number, so the sheet has to be in slot 7 before the quad is
    // added: its size is needed to turn pixels into texture coordinates.
    ZarvoLib::CGtTextureArray::SetTexture(7, &sheet);
    CGtTexture cell;
    cell.miTextureIndex = 7;
    // Left, top, width and height in pixels. On the 200 x 100 sheet, U runs from 20 / 200 = 0.1 to
    // 60 / 200 = 0.3, and V from 10 / 100 = 0.1 to 60 / 100 = 0.6.
    cell.mSourceRect = CGtTexture::Rectangle(20, 10, 40, 50);
    OwnBatch own(1);
    own.batch.mpTexture = &cell;
    own.batch.AddQuad(Vector3(10, 20, 1), Vector3(4, 0, 0), Vector3(0, -2, 0), Color(255, 255, 255));
    const auto* v = own.batch.mpVertices;
    SpriteManager3dExpectNear(v[0].Position, Vector3(8, 19, 1), "a = centre + (down - right) / 2");
    SpriteManager3dExpectNear(v[1].Position, Vector3(8, 21, 1), "b = centre - (right + down) / 2");
    SpriteManager3dExpectNear(v[2].Position, Vector3(12, 19, 1), "c = centre + (right + down) / 2");
    SpriteManager3dExpectNear(v[3].Position, Vector3(12, 21, 1), "d = centre + (right - down) / 2");
    // Corner b takes the low end of both coordinates and c the high end, so these two vertices
    // show the whole range.
    EXPECT_FLOAT_EQ(v[1].TextureCoordinate.X, 0.1f);
    EXPECT_FLOAT_EQ(v[1].TextureCoordinate.Y, 0.1f);
    EXPECT_FLOAT_EQ(v[2].TextureCoordinate.X, 0.3f);
    EXPECT_FLOAT_EQ(v[2].TextureCoordinate.Y, 0.6f);
    // The sheet is a local, so the static array must not keep its address after the test.
    ZarvoLib::CGtTextureArray::maTextures.clear();
}

class SpriteManagerTest : public SheetTest::SheetFixture {
protected:
    void TearDown() override
    {
        // The batches let go of their textures before the base fixture is torn down. The camera is
        // static and one test moves it, so it gets a fresh value.
        mSprites.UnloadLevel();
        ZarvoLib::WorldScreen::mCamera = ZarvoLib::Camera();
        SheetFixture::TearDown();
    }

    SpriteManager3d mSprites;
};

TEST_F(SpriteManagerTest, LoadLevelBuildsEveryGroupsLayersFromItsRow)
{
    // The index names just these two pictures, which is what leaves the glint without a texture
    // further down.
    WriteIndex("Effects/scorchmark,INGAME_EFFECTS,0,0,64,64,64,64\n"
               "Effects/blob,INGAME_EFFECTS,64,0,32,32,32,32\n");
    Complete(&ZarvoLib::TextureSheetManager::Load);
    Complete(&ZarvoLib::TextureSheetManager::LoadInGameTextureSheets);
    // Comes after both loading steps, since the batches look up their textures among the sheets
    // loaded by then.
    mSprites.LoadLevel();

    const struct {
        SpriteManager3d::EBatch group;
        int capacity;
        SpriteManager3d::EWhenToDraw when;
        bool depthTest;
    } rows[] = {
        {SpriteManager3d::E_BATCH_SPLINE_ARROW, 1, SpriteManager3d::E_OVER_OBJECTS, false},
        {SpriteManager3d::E_BATCH_SPLINE_DASH, 1, SpriteManager3d::E_OVER_OBJECTS, true},
        {SpriteManager3d::E_BATCH_SCORCH_MARK, 20, SpriteManager3d::E_ON_GROUND, true},
        {SpriteManager3d::E_BATCH_CAR_SHADOW, 50, SpriteManager3d::E_ON_GROUND, true},
        {SpriteManager3d::E_BATCH_SPARK, 200, SpriteManager3d::E_ON_GROUND, true},
        {SpriteManager3d::E_BATCH_DEATHRAY, 1, SpriteManager3d::E_OVER_OBJECTS, false},
        {SpriteManager3d::E_BATCH_FIRE, 40, SpriteManager3d::E_OVER_OBJECTS, true},
        {SpriteManager3d::E_BATCH_MANHOLE_COVER_OVER, 4, SpriteManager3d::E_OVER_OBJECTS, false},
        {SpriteManager3d::E_BATCH_MANHOLE_WAVE, 8, SpriteManager3d::E_ON_GROUND, true},
        {SpriteManager3d::E_BATCH_SPRAY, 40, SpriteManager3d::E_OVER_OBJECTS, true},
    };
    for (const auto& row : rows) {
        for (int layer = 0; layer < SpriteManager3d::KI_NUM_LAYERS; ++layer) {
            // The batches form one flat array with the layers of a group side by side, so layer 3
            // of group g is at g * 5 + 3.
            const Batch& batch = mSprites.maBatches[row.group * 5 + layer];
            EXPECT_EQ(batch.miCapacity, row.capacity) << row.group;
            EXPECT_EQ(batch.meWhenToDraw, row.when) << row.group;
            EXPECT_EQ(batch.mbDepthTest, row.depthTest) << row.group;
            EXPECT_NE(batch.mpVertices, nullptr);
            EXPECT_EQ(batch.miQuadCount, 0);
        }
    }
    // Looked up on the last layer, to show that the group's texture is not given to the first one
    // alone.
    EXPECT_EQ(mSprites.GetBatch(SpriteManager3d::E_BATCH_SCORCH_MARK, 4).mpTexture,
              ZarvoLib::ImageDictionary::GetTexture(ZarvoLib::ImageDictionary::E_IMAGE_SCORCHMARK));
    EXPECT_NE(mSprites.GetBatch(SpriteManager3d::E_BATCH_SPRAY, 0).mpTexture, nullptr)
        << "the blob, as group 4";
    // A fire layer starts with no texture: it gets one when a flame is drawn, as the fire test
    // below shows.
    EXPECT_EQ(mSprites.GetBatch(SpriteManager3d::E_BATCH_FIRE, 0).mpTexture, nullptr);
    EXPECT_EQ(mSprites.GetBatch(SpriteManager3d::E_BATCH_GLINT, 0).mpTexture, nullptr) << "no sheet holds it";

    // Unloading frees the arrays and lets go of the textures, which belong to the level's sheets,
    // and keeps the rest; quads then go nowhere.
    mSprites.UnloadLevel();
    const Batch& scorch = mSprites.GetBatch(SpriteManager3d::E_BATCH_SCORCH_MARK, 0);
    EXPECT_EQ(scorch.mpVertices, nullptr);
    EXPECT_EQ(scorch.miCapacity, 20);
    for (const Batch& batch : mSprites.maBatches)
        EXPECT_EQ(batch.mpTexture, nullptr);
    // The capacity is still 20 here, so it is the missing arrays that turn the sprite away.
    mSprites.AddSprite(SpriteManager3d::E_BATCH_SCORCH_MARK, Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0),
                       Color(255, 255, 255));
    EXPECT_EQ(scorch.miQuadCount, 0);
}

TEST_F(SpriteManagerTest, TheTwentyFirstScorchMarkOfAnUpdateIsDroppedAndClearEmptiesEveryBatch)
{
    mSprites.LoadLevel();
    for (int i = 0; i < 21; ++i)
        mSprites.AddSprite(SpriteManager3d::E_BATCH_SCORCH_MARK, Vector3(static_cast<float>(i), 0, 0),
                           Vector3(1, 0, 0), Vector3(0, 1, 0), Color(255, 255, 255));
    EXPECT_EQ(mSprites.GetBatch(SpriteManager3d::E_BATCH_SCORCH_MARK, 0).miQuadCount, 20);
    // Vertex 79 is the last corner, d, of the twentieth quad: 19 plus half of the right vector is
    // 19.5.
    EXPECT_FLOAT_EQ(mSprites.GetBatch(SpriteManager3d::E_BATCH_SCORCH_MARK, 0).mpVertices[79].Position.X,
                    19.5f);
    // The extra mark does not spill over into the group's next layer.
    EXPECT_EQ(mSprites.GetBatch(SpriteManager3d::E_BATCH_SCORCH_MARK, 1).miQuadCount, 0);
    mSprites.Clear();
    for (const Batch& batch : mSprites.maBatches)
        EXPECT_TRUE(batch.miQuadCount == 0 && batch.miVertexCount == 0 && batch.miIndexCount == 0);
}

TEST_F(SpriteManagerTest, CameraSpritesFaceTheCameraTurnedAboutItsForwardOnTheirLayer)
{
    mSprites.LoadLevel();
    // A camera looking down -Z from above: Right is +X, Down is -Y, Forward is -Z.
    ZarvoLib::WorldScreen::mCamera.mPosition.mWorldMatrix = Matrix::CreateTranslation(0, 0, 50);
    // The size is 4 along Right and 2 along Down, so b lies 2 to the left and 1 up from the
    // centre, and c opposite.
    mSprites.AddCameraSprite(SpriteManager3d::E_BATCH_BLOB, 3, Vector3(0, 0, 0), Vector2(4, 2), 0.0f,
                             Color(255, 255, 255));
    const Batch& layer3 = mSprites.GetBatch(SpriteManager3d::E_BATCH_BLOB, 3);
    ASSERT_EQ(layer3.miQuadCount, 1);
    SpriteManager3dExpectNear(layer3.mpVertices[1].Position, Vector3(-2, 1, 0),
                              "b: back along right and down");
    SpriteManager3dExpectNear(layer3.mpVertices[2].Position, Vector3(2, -1, 0), "c");

    // A quarter turn about Forward: Right becomes Down.
    const float quarter = 3.14159265f / 2.0f;
    mSprites.AddCameraSprite(SpriteManager3d::E_BATCH_BLOB, Vector3(10, 0, 0), Vector2(4, 2), quarter,
                             Color(255, 255, 255));
    // The overload without a layer number writes to layer 0.
    const Batch& layer0 = mSprites.GetBatch(SpriteManager3d::E_BATCH_BLOB, 0);
    ASSERT_EQ(layer0.miQuadCount, 1);
    const Vector3 right = layer0.mpVertices[2].Position - layer0.mpVertices[0].Position; // c - a = right
    // The length along Y is checked without its sign, so the direction of the turn is left open.
    // The wider tolerance leaves room for the rounding in the sine and cosine.
    EXPECT_NEAR(std::abs(right.Y), 4.0f, 1e-4f);
    EXPECT_NEAR(right.X, 0.0f, 1e-4f);

    // Layers and groups outside the table take nothing.
    mSprites.AddCameraSprite(SpriteManager3d::E_BATCH_BLOB, 5, Vector3(), Vector2(1, 1), 0,
                             Color(255, 255, 255));
    mSprites.AddCameraSprite(SpriteManager3d::E_BATCH_BLOB, -1, Vector3(), Vector2(1, 1), 0,
                             Color(255, 255, 255));
    // E_NUM_BATCHES is one past the last group.
    mSprites.AddCameraSprite(SpriteManager3d::E_NUM_BATCHES, 0, Vector3(), Vector2(1, 1), 0,
                             Color(255, 255, 255));
    mSprites.AddSprite(static_cast<SpriteManager3d::EBatch>(-1), Vector3(), Vector3(), Vector3(),
                       Color(255, 255, 255));
    // In the flat array, layer 5 of a group would be layer 0 of the next and layer -1 the last of
    // the one before. Counting over all batches would show a quad that landed in a neighbour; just
    // the two sprites added earlier may be there.
    int quads = 0;
    for (const Batch& batch : mSprites.maBatches)
        quads += batch.miQuadCount;
    EXPECT_EQ(quads, 2);
}

TEST_F(SpriteManagerTest, AFireFrameThatWouldNeedASixthLayerIsDroppedAndASheetInUseSharesItsLayer)
{
    using ZarvoLib::Fire;
    using ZarvoLib::WorldScreen;
    // Fire::Draw puts its quads into the static manager, so that one is loaded here and unloaded
    // at the end.
    WorldScreen::mSpriteManager3d.LoadLevel();
    // Six frames, each on a sheet of its own, and a seventh on the third frame's sheet.
    CGtTexture sheets[7];
    for (int i = 0; i < 7; ++i) {
        // Frames 0 to 5 lie on sheets 10 to 15, and frame 6 on sheet 12 again.
        sheets[i].miTextureIndex = i < 6 ? 10 + i : 12;
        sheets[i].mSize = Vector2(32, 32);
    }
    // Used to get an array long enough for all the frames; its first seven entries are then
    // pointed at the local textures, which the set does not own.
    Fire::maFireSets.Initialize(u"Effects/Fire/none_", 2, 0, Fire::KI_NUM_FRAMES - 1);
    for (int i = 0; i < 7; ++i)
        Fire::maFireSets.mpFrames[i] = &sheets[i];

    for (int offset = 0; offset < 7; ++offset) {
        Fire fire;
        fire.Construct(Vector2(), offset, 1.0f, 0.5f, 0.0f, ZarvoLib::AudioDictionary::EMixerType{}, nullptr,
                       ZarvoLib::MixerInstance::EProximityType{}, true);
        // A new fire starts on the frame given as its offset, so the loop draws the frames in the
        // order of the sheets above.
        ASSERT_EQ(fire.GetFrame(), offset);
        // Frames 0 to 4 claim layers 0 to 4. Frame 5 finds neither its sheet nor a free layer and
        // is dropped. Frame 6 finds sheet 12 on layer 2 and joins it.
        fire.Draw(WorldScreen::mCamera, Vector3(), 1.0f, 1.0f);
    }
    int quads = 0;
    for (int layer = 0; layer < SpriteManager3d::KI_NUM_LAYERS; ++layer) {
        const Batch& batch = WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_FIRE, layer);
        quads += batch.miQuadCount;
        ASSERT_NE(batch.mpTexture, nullptr);
        // Layers are claimed in the order in which the sheets first appear, so layer 0 has sheet
        // 10 and layer 4 has sheet 14.
        EXPECT_EQ(batch.mpTexture->getTextureIndex(), 10 + layer);
    }
    EXPECT_EQ(quads, 6) << "five sheets, one flame each, the sixth sheet's dropped, the seventh shared";
    EXPECT_EQ(WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_FIRE, 2).miQuadCount, 2);

    // The frame set and the batches both point at the local textures, so both let go before those
    // end.
    Fire::maFireSets.Destruct();
    WorldScreen::mSpriteManager3d.UnloadLevel();
}

TEST(TextureSet, FramesAreThePrefixAndTheNumberPaddedToItsDigits)
{
    auto* five = new CGtTexture();
    auto* hundredFive = new CGtTexture();
    auto* seven = new CGtTexture();
    // The textures are handed to the sheet manager under these names, and the set finds them by
    // name. The test does not delete them itself.
    ZarvoLib::TextureSheetManager::AddTexture(u"Effects/Fire/Fire_Alpha_05", five);
    ZarvoLib::TextureSheetManager::AddTexture(u"Effects/Fire/Fire_Alpha_105", hundredFive);
    ZarvoLib::TextureSheetManager::AddTexture(u"Effects/Water_Splash/SPLASH_07", seven);

    ZarvoLib::TextureSet set;
    // Prefix, least number of digits, then the first and last number, both included: 0 to 105
    // makes 106 frames.
    set.Initialize(u"Effects/Fire/Fire_Alpha_", 2, 0, 105);
    ASSERT_EQ(set.miCount, 106);
    EXPECT_EQ(set.mpFrames[5], five);
    EXPECT_EQ(set.mpFrames[105], hundredFive) << "a longer number is not cut";
    EXPECT_EQ(set.mpFrames[6], nullptr) << "a frame the sheets lack";
    // Again, on another range: only the second range is held.
    set.Initialize(u"Effects/Water_Splash/SPLASH_", 2, 1, 30);
    ASSERT_EQ(set.miCount, 30);
    // Entries count from the range's first number, so with a range from 1 entry 6 is number 7,
    // looked up as SPLASH_07.
    EXPECT_EQ(set.mpFrames[6], seven);
    // Again with as many frames: the array is reused, every entry looked up afresh.
    set.Initialize(u"Effects/Fire/Fire_Alpha_", 2, 0, 29);
    ASSERT_EQ(set.miCount, 30);
    EXPECT_EQ(set.mpFrames[5], five);
    // The splash stood in this entry a moment ago, so a lookup that finds nothing must write null
    // over it.
    EXPECT_EQ(set.mpFrames[6], nullptr) << "nothing left of the range before";
    // No padding asked: the number alone.
    set.Initialize(u"Effects/Fire/Fire_Alpha_", 0, 105, 105);
    ASSERT_EQ(set.miCount, 1);
    // Without padding, number 105 is looked up as Fire_Alpha_105 and, being the first of its
    // range, stands at entry 0.
    EXPECT_EQ(set.mpFrames[0], hundredFive);
    set.Destruct();
    EXPECT_EQ(set.mpFrames, nullptr);
    // Destruct frees the array and nulls the pointer but leaves the count, so the pointer, not
    // miCount, tells whether frames are held. A second call finds null and does nothing.
    EXPECT_EQ(set.miCount, 1);
    set.Destruct();
    ZarvoLib::TextureSheetManager::Release();
}

} // namespace
