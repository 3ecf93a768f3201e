#include "VyStdC/CType.h"

namespace Vy {
namespace StdC {
namespace {

constexpr bool IsLatin1Letter(unsigned c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    // Latin-1's letters: the feminine and masculine ordinals, micro, and 0xC0-0xFF without the
    // multiplication and division signs.
    if (c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

constexpr std::array<std::uint8_t, 256> MakeTypeMap()
{
    std::array<std::uint8_t, 256> map{};
    for (unsigned c = 0; c < 256; ++c) {
        std::uint8_t bits = 0;
        if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0)
            bits |= VYSTDC_CT_SPACE;
        if (IsLatin1Letter(c))
            bits |= VYSTDC_CT_ALPHA;
        map[c] = bits;
    }
    return map;
}

constexpr std::array<std::uint8_t, 256> MakeCaseMap(bool toLower)
{
    std::array<std::uint8_t, 256> map{};
    for (unsigned c = 0; c < 256; ++c) {
        unsigned m = c;
        if (toLower && c >= 'A' && c <= 'Z')
            m = c + 32;
        else if (!toLower && c >= 'a' && c <= 'z')
            m = c - 32;
        map[c] = static_cast<std::uint8_t>(m);
    }
    return map;
}

} // namespace

// Constant-initialised, so they are valid before any code runs.
constinit const std::array<std::uint8_t, 256> VYSTDC_WCTYPE_MAP = MakeTypeMap();
constinit const std::array<std::uint8_t, 256> VYSTDC_WLOWER_MAP = MakeCaseMap(true);
constinit const std::array<std::uint8_t, 256> VYSTDC_WUPPER_MAP = MakeCaseMap(false);

bool IsSpaceUnicode(char16_t c)
{
    if (IsSpace(c))
        return true;
    return c == 0x85 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

char16_t ToLowerUnicode(char16_t c)
{
    const unsigned u = c;
    unsigned lower = u;
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        lower = u + 0x20;
    // Latin Extended-A pairs its cases: upper even, lower odd, except the run from U+0139 to
    // U+0148 and from U+0179 to U+017E (upper odd); U+0130 (dotted I) becomes "i", U+0178 "ÿ".
    else if (u == 0x130)
        lower = 'i';
    else if (u == 0x178)
        lower = 0xFF;
    else if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177))
        lower = u | 1u;
    else if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E))
        lower = (u & 1u) ? u + 1 : u;
    // Greek capitals, with the accented ones that sit apart.
    else if (u >= 0x391 && u <= 0x3AB && u != 0x3A2)
        lower = u + 0x20;
    else if (u == 0x386)
        lower = 0x3AC;
    else if (u >= 0x388 && u <= 0x38A)
        lower = u + 0x25;
    else if (u == 0x38C)
        lower = 0x3CC;
    else if (u == 0x38E || u == 0x38F)
        lower = u + 0x3F;
    // Cyrillic capitals and the paired letters after them.
    else if (u >= 0x400 && u <= 0x40F)
        lower = u + 0x50;
    else if (u >= 0x410 && u <= 0x42F)
        lower = u + 0x20;
    else if ((u >= 0x460 && u <= 0x481) || (u >= 0x48A && u <= 0x4BF) || (u >= 0x4D0 && u <= 0x52F))
        lower = u | 1u;
    return static_cast<char16_t>(lower);
}

} // namespace StdC
} // namespace Vy
