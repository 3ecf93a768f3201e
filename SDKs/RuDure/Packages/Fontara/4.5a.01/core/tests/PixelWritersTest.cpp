// The pixel writers on DejaVu Sans rendered at three times the resolution along one axis: the
// output sizes, full coverage reaching the table's top level, and the edges brought back to the
// pixel grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Fontara/PixelWriters.h"
#include "ScalerFixture.h"

namespace {

using namespace Fontara;

class PixelWriters : public FontaraTest::ScalerFixture {
protected:
    struct Out {
        int width, height, rowBytes, left, top;
        std::vector<uint8_t> bytes;
    };
    // Renders glyph g (3× along x with xSubPixel, or along y through the vertical LCD bits).
    Out RenderWith(uint32_t g, int extra, bool tripleX)
    {
        mT2K->xSubPixel = tripleX ? 1 : 0;
        EXPECT_EQ(Render(g, 3, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | extra), 0);
        Out o{mT2K->width, mT2K->height, mT2K->rowBytes, mT2K->fLeft26Dot6, mT2K->fTop26Dot6, {}};
        if (mT2K->baseAddr)
            o.bytes.assign(mT2K->baseAddr, mT2K->baseAddr + o.rowBytes * o.height);
        Purge(1);
        return o;
    }
};

TEST_F(PixelWriters, MonochromeRenderingsStayMonochrome)
{
    // The writers read one coverage byte per sub-pixel; a 1-bit rendering holds an eighth of that,
    // so it is returned as a monochrome bitmap instead of being read past its end.
    ASSERT_EQ(SetSize(24, 72), 0);
    for (const int extra : {T2K_GREY_OUT, T2K_LCD_HOR_RGB, T2K_LCD_VER_BGR}) {
        ASSERT_EQ(Render(36, 0, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | extra), 0) << extra;
        ASSERT_GT(mT2K->width, 8);
        EXPECT_EQ(mT2K->rowBytes, (mT2K->width + 7) / 8) << extra;
        Purge(1);
    }
}

TEST_F(PixelWriters, OutputSizesAndFullCoverage)
{
    ASSERT_EQ(SetSize(48, 72), 0);
    mT2K->eightBitGrey = 0; // the writers read 7-bit coverage
    const uint32_t stem = 44; // 'I': a solid vertical stem
    // The grey and horizontal writers take three sub-pixels per output pixel along x.
    mT2K->xSubPixel = 1;
    ASSERT_EQ(Render(stem, 3, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_SKIP_SCAN_BM), 0);
    const int tripleWidth = mT2K->width;
    Purge(1);
    struct Case {
        int extra;
        bool tripleX;
    };
    for (const Case c :
         {Case{T2K_GREY_OUT, true}, Case{T2K_LCD_HOR_RGB, false}, Case{T2K_LCD_HOR_BGR, false}}) {
        const Out o = RenderWith(stem, c.extra, c.tripleX);
        if (c.tripleX) {
            EXPECT_EQ(o.width, (tripleWidth + 6) / 3) << c.extra;
        }
        EXPECT_EQ(o.rowBytes, o.width);
        ASSERT_FALSE(o.bytes.empty());
        // The stem's inside is full coverage on all three sub-pixels: (12, 12, 12) = 12.
        EXPECT_GT(std::count(o.bytes.begin(), o.bytes.end(), 12), 0) << c.extra;
        EXPECT_LE(*std::max_element(o.bytes.begin(), o.bytes.end()), 121);
    }
    const Out v = RenderWith(stem, T2K_LCD_VER_RGB, false);
    ASSERT_FALSE(v.bytes.empty());
    EXPECT_EQ(v.rowBytes, v.width);
    EXPECT_EQ(v.top % 64, 0);
    EXPECT_GT(std::count(v.bytes.begin(), v.bytes.end(), 12), 0);
}

TEST_F(PixelWriters, SubPixelOrderMirrorsTheChannels)
{
    ASSERT_EQ(SetSize(20, 72), 0);
    mT2K->eightBitGrey = 0;
    const Out rgb = RenderWith(36, T2K_LCD_HOR_RGB, false); // 'A'
    const Out bgr = RenderWith(36, T2K_LCD_HOR_BGR, false);
    EXPECT_EQ(rgb.width, bgr.width);
    EXPECT_EQ(rgb.left, bgr.left);
    EXPECT_NE(rgb.bytes, bgr.bytes);
}

} // namespace
