/*
 * Checks the table that maps an index to a texture sheet, the cells cut out of such sheets, and
 * the sprites an image frame draws from a cell or from a plain texture. Draw syncs and renders a
 * frame, and the resulting sprite calls are read back from Recorded().sprites. That list grows
 * with each draw, so a test that draws a second picture clears it first. The fixtures keep the
 * shared table empty between tests.
 */
#include <gtest/gtest.h>

#include "TestSupport/Gt2dTestHooks.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using Microsoft::Xna::Framework::Graphics::Rectangle;
using Microsoft::Xna::Framework::Graphics::Texture2D;
using TestSupport::Recorded;
using TestSupport::SpriteCall;
using ZarvoLib::CGt2dObjectImage;
using ZarvoLib::CGt2dRenderer;
using ZarvoLib::CGtTexture;
using ZarvoLib::CGtTextureArray;
namespace SE = Microsoft::Xna::Framework::Graphics::SpriteEffects;

// The table is static and is handed addresses of textures that belong to one test. Clearing it on
// both sides keeps entries from outliving their textures or showing up in the next test.
class TextureTableTest : public ::testing::Test {
protected:
    void SetUp() override { CGtTextureArray::maTextures.clear(); }
    void TearDown() override { CGtTextureArray::maTextures.clear(); }
};

TEST_F(TextureTableTest, LookupsAddEmptyEntriesAndFindTheSmallestIndex)
{
    Texture2D a(nullptr, 256, 128, 1), b(nullptr, 8, 8, 2);
    // Looking up an unused index returns null but also leaves an entry behind, which the null
    // search at the end of this test then finds.
    EXPECT_EQ(CGtTextureArray::GetTexture(12), nullptr);
    EXPECT_EQ(CGtTextureArray::maTextures.count(12), 1u);
    CGtTextureArray::SetTexture(7, &a);
    CGtTextureArray::SetTexture(3, &a);
    // The same texture is listed under 7 and 3, and the search gives the lower index whatever the
    // order of insertion.
    EXPECT_EQ(CGtTextureArray::GetIndexOfTexture(&a), 3);
    EXPECT_EQ(CGtTextureArray::GetIndexOfTexture(&b), -1);
    // A null texture is found at the empty entry.
    EXPECT_EQ(CGtTextureArray::GetIndexOfTexture(nullptr), 12);
}

TEST_F(TextureTableTest, CellsGiveTheirSheetsTextureCoordinates)
{
    Texture2D sheet(nullptr, 256, 128, 1);
    CGtTextureArray::SetTexture(5, &sheet);
    // The sheet has to be in the table already, because the cell finds its index there. The
    // coordinates are fractions of the sheet: 64 / 256 = 0.25 up to (64 + 64) / 256 = 0.5, and
    // likewise 32 / 128 and 64 / 128 down. The size given as decimals is cut to whole pixels, so
    // 64.9 counts as 64.
    const CGtTexture cell(&sheet, Rectangle(64, 32, 64, 32), Vector2(64.9f, 32.2f));
    EXPECT_EQ(cell.miTextureIndex, 5);
    EXPECT_EQ(cell.GetLowUVs().X, 0.25f);
    EXPECT_EQ(cell.GetLowUVs().Y, 0.25f);
    EXPECT_EQ(cell.GetHighUVs().X, 0.5f);
    EXPECT_EQ(cell.GetHighUVs().Y, 0.5f);
    EXPECT_EQ(cell.getWidth(), 64);
    EXPECT_EQ(cell.getSize().Y, 32.0f);
    const CGtTexture whole(&sheet);
    EXPECT_EQ(whole.mSourceRect.Width, 256);
    EXPECT_EQ(whole.mSize.Y, 128.0f);
    const CGtTexture none;
    EXPECT_EQ(none.miTextureIndex, -1);
}

// Adds a 512 x 256 sheet at index 0 for the tests that draw. The inherited TearDown empties the
// table while the sheet still exists, since members are destroyed after it.
class ImageRenderTest : public TextureTableTest {
protected:
    void SetUp() override
    {
        // Must come first: it clears the table and would otherwise drop the sheet registered
        // below.
        TextureTableTest::SetUp();
        mpSheet = std::make_unique<Texture2D>(nullptr, 512, 256, 21);
        CGtTextureArray::SetTexture(0, mpSheet.get());
    }
    // Syncs the frame on its own and draws it in one batch.
    static void Draw(CGt2dObjectImage& image)
    {
        // Render works from the world space, so the frame is synced before the batch is opened.
        image.Sync();
        CGt2dRenderer::Begin();
        image.Render();
        CGt2dRenderer::End();
    }

    TestSupport::Gt2dTestHooks mHooks;
    std::unique_ptr<Texture2D> mpSheet;
};

TEST_F(ImageRenderTest, PartOfACellIsMappedOntoTheSheet)
{
    // Nominal 100 x 50, stored as 50 x 25 at (200, 100).
    CGtTexture cell(mpSheet.get(), Rectangle(200, 100, 50, 25), Vector2(100.0f, 50.0f));
    CGt2dObjectImage image(&cell);
    EXPECT_EQ(image.getInnerSize().X, 100.0f);
    EXPECT_EQ(image.getOriginalSize().Y, 50.0f);
    image.setPosition({30.0f, 40.0f});
    // The source rectangle counts in nominal pixels of the cell and is converted to stored ones.
    // Half the size is stored here, so X is 200 + 50 * 50 / 100 = 225, and 50 x 50 nominal pixels
    // become 25 x 25.
    image.setSourceRect(Rectangle(50, 0, 50, 50));
    image.setSpriteEffect(SE::FlipHorizontally);
    image.setColour(Color(10, 20, 30, 255));
    Draw(image);
    ASSERT_EQ(Recorded().sprites.size(), 1u);
    const SpriteCall& s = Recorded().sprites[0];
    EXPECT_EQ(s.texture, 21);
    ASSERT_TRUE(s.hasSource);
    EXPECT_EQ(s.source.X, 225);
    EXPECT_EQ(s.source.Y, 100);
    EXPECT_EQ(s.source.Width, 25);
    EXPECT_EQ(s.source.Height, 25);
    // Drawn 50 x 50 from a 25 x 25 source.
    EXPECT_EQ(s.scale.X, 2.0f);
    EXPECT_EQ(s.scale.Y, 2.0f);
    EXPECT_EQ(s.position.X, 30.0f);
    EXPECT_EQ(s.depth, 0.5f);
    EXPECT_EQ(s.effects, SE::FlipHorizontally);
    EXPECT_EQ(s.colour, Color(10, 20, 30, 255));
}

TEST_F(ImageRenderTest, FractionalCellSizesCountInWholePixels)
{
    // Nominal 100.9 x 50.9 (sizes come from the sheet index as decimals), stored as 50 x 25 at
    // (200, 100): every reader takes 100 x 50, however the cell reaches the frame.
    CGtTexture cell(mpSheet.get(), Rectangle(200, 100, 50, 25), Vector2(100.9f, 50.9f));
    CGt2dObjectImage constructed(&cell);
    CGt2dObjectImage set;
    set.setImageTexture(&cell);
    Texture2D texture(nullptr, 64, 32, 33);
    CGt2dObjectImage textured(&cell);
    // Setting a plain texture on a frame that has a cell leaves the cell's size in place: 100 x 50
    // and not 64 x 32.
    textured.setTexture(&texture);
    for (CGt2dObjectImage* image : {&constructed, &set, &textured}) {
        EXPECT_EQ(image->getOriginalSize().X, 100.0f);
        EXPECT_EQ(image->getInnerSize().Y, 50.0f);
    }
    // With the nominal width taken as 100.9, the offset would come to 24.8 instead of 25 and the
    // source would start before 225.
    set.setSourceRect(Rectangle(50, 0, 50, 50));
    Draw(set);
    ASSERT_EQ(Recorded().sprites.size(), 1u);
    const SpriteCall& s = Recorded().sprites[0];
    EXPECT_EQ(s.source.X, 225);
    EXPECT_EQ(s.source.Width, 25);
    EXPECT_EQ(s.source.Height, 25);
    EXPECT_EQ(s.scale.X, 2.0f);
}

TEST_F(ImageRenderTest, WholeCellRotatesTheOtherWayInTheSpriteBatch)
{
    CGtTexture cell(mpSheet.get(), Rectangle(0, 0, 64, 32), Vector2(128.0f, 64.0f));
    CGt2dObjectImage image(&cell);
    image.setRotation(90.0f);
    image.setTopLeftMargin({4.0f, 0.0f});
    Draw(image);
    ASSERT_EQ(Recorded().sprites.size(), 1u);
    const SpriteCall& s = Recorded().sprites[0];
    EXPECT_EQ(s.source.Width, 64);
    // 128 nominal pixels over 64 stored ones. The margin moves the content but does not stretch
    // it.
    EXPECT_EQ(s.scale.X, 2.0f);
    // The frame counts degrees anticlockwise while the sprite batch counts radians clockwise, so
    // 90 becomes minus half of pi.
    EXPECT_NEAR(s.rotation, -1.5707963f, 1e-5f);
    // The content starts after the margin, turned with the frame (4 along a(90) = (0, -4)).
    const Vector2 anchor = image.getWorldSpace().mTopLeft;
    EXPECT_NEAR(s.position.X, anchor.X, 1e-4f);
    EXPECT_NEAR(s.position.Y, anchor.Y - 4.0f, 1e-4f);
}

TEST_F(ImageRenderTest, HalfOfATextureIsStretchedOverTheWholeFrame)
{
    Texture2D texture(nullptr, 64, 32, 33);
    CGt2dObjectImage image(&texture);
    EXPECT_EQ(image.getTextureSize().X, 64.0f);
    // For a plain texture the part fills the whole 64 x 32 frame, giving 64 / 32 = 2 across and 32
    // / 32 = 1 down. A part of a cell is instead drawn at its own nominal size.
    image.setSourceRect(Rectangle(0, 0, 32, 32));
    image.setAlpha(0.5f);
    Draw(image);
    ASSERT_EQ(Recorded().sprites.size(), 1u);
    const SpriteCall& s = Recorded().sprites[0];
    EXPECT_EQ(s.texture, 33);
    EXPECT_EQ(s.source.Width, 32);
    EXPECT_EQ(s.scale.X, 2.0f);
    EXPECT_EQ(s.scale.Y, 1.0f);
    EXPECT_EQ(s.colour.A, 127);
    // Without the source rectangle the whole texture is drawn.
    image.setSourceRect(nullptr);
    Recorded().sprites.clear();
    Draw(image);
    ASSERT_EQ(Recorded().sprites.size(), 1u);
    EXPECT_FALSE(Recorded().sprites[0].hasSource);
    EXPECT_EQ(Recorded().sprites[0].scale.X, 1.0f);
}

TEST_F(ImageRenderTest, WithoutAPictureOnlyTheBackgroundIsDrawn)
{
    CGt2dObjectImage image;
    image.setInnerSize({10.0f, 10.0f});
    Draw(image);
    EXPECT_TRUE(Recorded().sprites.empty());
    // The frame has had a size from the start, so it is the background colour alone that brings
    // the sprite.
    image.setBackgroundColour(Color(0, 0, 255, 200));
    Draw(image);
    ASSERT_EQ(Recorded().sprites.size(), 1u);
    EXPECT_EQ(Recorded().sprites[0].texture, 4004);
    // A cell whose sheet is missing draws nothing either.
    CGtTexture orphan;
    // A default cell has table index -1 and no sheet behind it.
    CGt2dObjectImage lost(&orphan);
    Recorded().sprites.clear();
    Draw(lost);
    EXPECT_TRUE(Recorded().sprites.empty());
}

} // namespace
