// Whether an upload holds a clear texel: every format the textures upload, a clear texel at
// either end of the upload (a check that stops early or skips the last texel misses one), and a
// 4:4:4:4 texel whose colour bits are set but whose alpha is zero.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Vdl/TextureCoverage.h"

namespace {

using Quenlaris::Vdl::HasNoClearTexel;

// The colour bytes are the same nonzero values in every texel, so only alpha can decide the
// result.
std::vector<uint8_t> Rgba8(std::vector<uint8_t> alphas)
{
    std::vector<uint8_t> pixels;
    for (uint8_t alpha : alphas)
        pixels.insert(pixels.end(), {200, 150, 100, alpha});
    return pixels;
}

// Copies the texels in the machine's own byte order, which is how GL reads packed 16-bit types.
// Alpha is the lowest four bits: 0xFFF0 is white but clear, while 0x0001 is black but not clear.
std::vector<uint8_t> Rgba4444(std::vector<uint16_t> texels)
{
    std::vector<uint8_t> pixels(texels.size() * 2);
    std::memcpy(pixels.data(), texels.data(), pixels.size());
    return pixels;
}

TEST(TextureCoverage, ClearTexelAnywhereIsFound)
{
    struct Case {
        const char* reason;
        std::vector<uint8_t> pixels;
        GLenum format, type;
        // False covers two cases: a clear texel was found, or the format is one the check does not
        // know. The alpha-only and 5:5:5:1 rows hold nothing but set bits and still expect false.
        bool noClearTexel;
    };
    const Case cases[] = {
        {"opaque everywhere", Rgba8({255, 255, 255, 255}), GL_RGBA, GL_UNSIGNED_BYTE, true},
        {"see-through but nowhere clear", Rgba8({255, 1, 73, 254}), GL_RGBA, GL_UNSIGNED_BYTE, true},
        {"the first texel clear", Rgba8({0, 255, 255, 255}), GL_RGBA, GL_UNSIGNED_BYTE, false},
        {"the last texel clear", Rgba8({255, 255, 255, 0}), GL_RGBA, GL_UNSIGNED_BYTE, false},
        {"4:4:4:4 of some opacity", Rgba4444({0xFFFF, 0x0001, 0x888F}), GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
         true},
        {"4:4:4:4 white but clear", Rgba4444({0xFFFF, 0xFFF0, 0xFFFF}), GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
         false},
        {"4:4:4:4 the last texel clear", Rgba4444({0x000F, 0x0000}), GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
         false},
        {"no alpha: RGB", {0, 0, 0, 0, 0, 0}, GL_RGB, GL_UNSIGNED_BYTE, true},
        {"no alpha: luminance", {0, 0}, GL_LUMINANCE, GL_UNSIGNED_BYTE, true},
        {"alpha only, not known", {255, 255}, GL_ALPHA, GL_UNSIGNED_BYTE, false},
        {"5:5:5:1, not known", Rgba4444({0xFFFF}), GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, false},
    };
    for (const Case& c : cases) {
        // The order of the tests matters: RGBA bytes and RGB are settled first, so the remaining
        // byte formats have one channel, and what is left is packed into 16 bits. The six RGB
        // bytes thus make 2 texels.
        const size_t bytesPerTexel = c.format == GL_RGBA && c.type == GL_UNSIGNED_BYTE ? 4
                                     : c.format == GL_RGB                              ? 3
                                     : c.type == GL_UNSIGNED_BYTE                      ? 1
                                                                                       : 2;
        // The second argument counts texels, not bytes; a byte count would make the check read
        // past the end of the pixels.
        EXPECT_EQ(HasNoClearTexel(c.pixels.data(), c.pixels.size() / bytesPerTexel, c.format, c.type),
                  c.noClearTexel)
            << c.reason;
    }
}

TEST(TextureCoverage, NoPixelsAreNotKnownToCover)
{
    // The count is not zero, so the null pointer alone must give the cautious answer, without
    // being read.
    EXPECT_FALSE(HasNoClearTexel(nullptr, 4, GL_RGBA, GL_UNSIGNED_BYTE));
}

} // namespace
