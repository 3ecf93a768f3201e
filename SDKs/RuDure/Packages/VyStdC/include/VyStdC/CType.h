#pragma once
// Character-class and case tables for characters below 256, shared by every width of text so
// that a 16-bit or 32-bit character is classified like its Latin-1 counterpart.

#include <array>
#include <cstdint>
#include <type_traits>

namespace Vy {
namespace StdC {

// Class bits of VYSTDC_WCTYPE_MAP.
inline constexpr std::uint8_t VYSTDC_CT_SPACE = 0x01; // tab, LF, VT, FF, CR, space, 0xA0
inline constexpr std::uint8_t VYSTDC_CT_ALPHA = 0x02; // A-Z, a-z and the Latin-1 letters

extern const std::array<std::uint8_t, 256> VYSTDC_WCTYPE_MAP;
// Case maps that change only the ASCII letters.
extern const std::array<std::uint8_t, 256> VYSTDC_WLOWER_MAP;
extern const std::array<std::uint8_t, 256> VYSTDC_WUPPER_MAP;

// True when the character is below 256 and in the space class.
template <class C>
inline bool IsSpace(C c)
{
    const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<C>>(c));
    return u < 256 && (VYSTDC_WCTYPE_MAP[u] & VYSTDC_CT_SPACE) != 0;
}

// White space of the whole Basic Multilingual Plane: the space class above, the next-line and
// ogham space marks, the typographic spaces (U+2000 to U+200A), the line and paragraph
// separators, the narrow and medium mathematical spaces and the ideographic space.
bool IsSpaceUnicode(char16_t c);
// The lower-case letter of an upper-case one of the scripts the game's languages and players'
// names use: Latin (ASCII, Latin-1, Latin Extended-A), Greek and Cyrillic. Every other
// character is returned unchanged.
char16_t ToLowerUnicode(char16_t c);

} // namespace StdC
} // namespace Vy
