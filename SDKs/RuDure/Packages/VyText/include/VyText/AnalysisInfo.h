#pragma once
// The typesetter's record of one character of a line: the style and font that apply to it and a
// bit word with its script, bidi class and embedding level and whether a joiner (U+200C, U+200D)
// stands next to it.

#include <cstdint>

namespace Vy {
namespace Text {

class Font;
struct TextStyle;

struct AnalysisInfo {
    // Bits of mnFlags.
    static constexpr uint32_t K_SCRIPT_MASK = 0x7F; // bits 0-6, the Script value, signed
    static constexpr unsigned K_BIDI_CLASS_SHIFT = 7; // bits 7-11, the BidiClass
    static constexpr uint32_t K_BIDI_CLASS_MASK = 0x1F << K_BIDI_CLASS_SHIFT;
    static constexpr unsigned K_LEVEL_SHIFT = 12; // bits 12-15, the embedding level 0-15
    static constexpr uint32_t K_LEVEL_MASK = 0xF << K_LEVEL_SHIFT;
    static constexpr uint32_t K_JOINER_BEFORE = 1u << 16; // the previous character is a joiner
    static constexpr uint32_t K_JOINER_AFTER = 1u << 17; // the next character is a joiner
    // The implicit bidi step can raise a level to 16 (a left-to-right character at level 15, a
    // number at 14 or 15), which bits 12-15 cannot hold; bit 18 is the level's fifth bit.
    static constexpr uint32_t K_LEVEL_16 = 1u << 18;

    int GetScript() const
    {
        const int value = static_cast<int>(mnFlags & K_SCRIPT_MASK);
        return value >= 0x40 ? value - 0x80 : value;
    }
    void SetScript(int script)
    {
        mnFlags = (mnFlags & ~K_SCRIPT_MASK) | (static_cast<uint32_t>(script) & K_SCRIPT_MASK);
    }
    unsigned GetBidiClass() const { return (mnFlags & K_BIDI_CLASS_MASK) >> K_BIDI_CLASS_SHIFT; }
    void SetBidiClass(unsigned bidiClass)
    {
        mnFlags = (mnFlags & ~K_BIDI_CLASS_MASK) | ((bidiClass << K_BIDI_CLASS_SHIFT) & K_BIDI_CLASS_MASK);
    }
    // 0 to 16.
    unsigned GetLevel() const
    {
        return ((mnFlags & K_LEVEL_MASK) >> K_LEVEL_SHIFT) | ((mnFlags & K_LEVEL_16) != 0 ? 16u : 0u);
    }
    void SetLevel(unsigned level)
    {
        mnFlags = (mnFlags & ~(K_LEVEL_MASK | K_LEVEL_16)) | ((level << K_LEVEL_SHIFT) & K_LEVEL_MASK) |
                  ((level & 16u) != 0 ? K_LEVEL_16 : 0u);
    }

    const TextStyle* mpStyle = nullptr;
    Font* mpFont = nullptr; // not owned
    uint32_t mnFlags = 0;
};

} // namespace Text
} // namespace Vy
