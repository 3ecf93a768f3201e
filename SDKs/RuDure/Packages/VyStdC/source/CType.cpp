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

} // namespace StdC
} // namespace Vy
