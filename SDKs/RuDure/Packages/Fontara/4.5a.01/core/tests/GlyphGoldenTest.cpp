// Every printable ASCII glyph of DejaVu Sans rendered at 10 to 24 pixels per em, unhinted and hinted,
// grey with 7-bit and 8-bit coverage and monochrome: the bitmaps and their placement are hashed and the hash must
// stay the one frozen from a run. The reference comparisons allow the scan converters' sampling to
// differ; this one holds ours to the byte, so a faster scan converter or grey writer that moves a
// single pixel's coverage fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "ScalerFixture.h"

namespace {

constexpr int kHinted = Fontara::T2K_GRID_FIT | Fontara::T2K_TV_MODE;

struct GoldenCase {
    const char* name;
    int cmd;
    bool eightBit;
    uint8_t level; // 0 monochrome, 3 grey
    uint64_t hash;
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

class GlyphGolden : public FontaraTest::ScalerFixture, public ::testing::WithParamInterface<GoldenCase> { };

// FNV-1a over the bytes of a value.
void Mix(uint64_t* h, const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        *h = (*h ^ p[i]) * 1099511628211ull;
}

TEST_P(GlyphGolden, BitmapsKeepTheirHash)
{
    const GoldenCase& c = GetParam();
    mT2K->eightBitGrey = c.eightBit ? 1 : 0;
    uint64_t h = 14695981039346656037ull;
    for (int32_t ppem = 10; ppem <= 24; ++ppem) {
        ASSERT_EQ(SetSize(ppem, 72), 0);
        for (uint32_t code = 32; code < 127; ++code) {
            ASSERT_EQ(Render(code, c.level, Fontara::T2K_SCAN_CONVERT | c.cmd), 0) << code;
            const int32_t frame[5] = {mT2K->width, mT2K->height, mT2K->rowBytes, mT2K->fLeft26Dot6,
                                      mT2K->fTop26Dot6};
            Mix(&h, frame, sizeof(frame));
            if (mT2K->baseAddr)
                Mix(&h, mT2K->baseAddr,
                    static_cast<size_t>(mT2K->rowBytes) * static_cast<size_t>(mT2K->height));
            Purge(1);
        }
    }
    EXPECT_EQ(h, c.hash) << std::hex << h;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphGolden,
    ::testing::Values(GoldenCase{"Unhinted", 0, false, 3, 0x55154983200b612full},
                      GoldenCase{"Hinted", kHinted, false, 3, 0xe14184862afdad04ull},
                      GoldenCase{"UnhintedEightBit", 0, true, 3, 0x8f745f136f3cfcaaull},
                      GoldenCase{"HintedEightBit", kHinted, true, 3, 0x6b8877e0689de6b8ull},
                      GoldenCase{"Mono", 0, false, 0, 0xa9ab135a8602a179ull},
                      GoldenCase{"MonoHinted", kHinted, false, 0, 0xeded8be55085c37cull}),
    [](const ::testing::TestParamInfo<GoldenCase>& param) { return std::string(param.param.name); });

} // namespace
