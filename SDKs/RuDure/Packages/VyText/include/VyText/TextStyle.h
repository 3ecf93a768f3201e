#pragma once
// What text looks like (TextStyle) and how the typesetter lays it out (LayoutSettings). Both are
// plain records copied by value; the host keeps arrays of styles and writes some fields directly,
// so their order and widths are fixed. Fields marked "carried" have no behaviour in this engine
// beyond being copied with the record.

#include <cstdint>

#include "VyText/FontSet.h"

namespace Vy {
namespace Text {

struct TextStyle {
    static constexpr unsigned K_FAMILY_SLOTS = 4;

    // Up to four family names, each zero-terminated in its slot; an empty slot ends the list.
    char16_t mFamilyNameArray[K_FAMILY_SLOTS][K_FAMILY_NAME_CAPACITY] = {};
    float mfSize = 12.0f; // pixels
    int32_t mStyle = 0; // as FontDescription::mStyle
    float mfWeight = 400.0f; // 700 bold
    int32_t mVariant = 0;
    int32_t mPitch = 0;
    int32_t mSmooth = 0; // passed to the font
    // The glyph effect (0 none) and its parameters, passed to outline fonts.
    uint32_t mEffect = 0;
    float mfEffectX = 1.0f;
    float mfEffectY = 1.0f;
    uint32_t mnCarried11 = 0xFFFFFFFF; // carried
    uint32_t mnCarried12 = 0; // carried
    uint32_t mEffectValue1 = 0xFFFFFFFF;
    uint32_t mEffectValue2 = 0xFFFFFFFF;
    uint32_t mEffectValue3 = 0;
    int32_t mnCarried16[3] = {}; // carried
    // 0 start, 1 centre, 2 end, 3 justify, 4 as 0.
    int32_t mHAlignment = 0;
    int32_t mnCarried20[2] = {}; // carried
    // Line breaking when the text is wider than the line: 0 none (only hard line ends), 2 inside
    // words, 3 at the next opportunity even when it overflows, 4 (and 1) between words, inside a
    // word only when no word fits.
    int32_t mWrap = 4;
    int32_t mnCarried23[4] = {}; // carried
    int32_t mPasswordMode = 0; // 1: every character is shown as the password character
    float mfStretch = 1.0f;
    float mfLetterSpacing = 0.0f; // pixels added to the advance of every cluster's first glyph
    int32_t mnCarried30 = 0; // carried
    float mfLineSpacing = 0.0f; // carried
};

struct LayoutSettings {
    uint32_t mnCarried[3] = {}; // carried
    int32_t mDefaultScript = 30; // a Script value; carried
    int32_t mDirection = 0; // paragraph direction: 0 left to right, 1 right to left
    FontSet mFontSet; // the fonts used when dynamic font selection is off
    bool mbDynamicFontSelection = true; // fonts come from the font server per style and character
    TextStyle mTextStyle; // the default style; LayoutLine overwrites it with the caller's
    bool mbReserved9 = false;
    bool mbBaselineSnap = true; // move the line down by its rounded ascent
    float mfYDirection = 1.0f; // +1 when y grows downwards, -1 upwards
    bool mbReserved12 = false;
    bool mbHideControls = false; // Cc characters become U+FEFF (invisible)
    bool mbShowFormatChars = false; // invisible format characters are shown as "_"
};

// The default settings, copied into every new typesetter; constructed at program start.
extern LayoutSettings gDefaultLayoutSettings;

} // namespace Text
} // namespace Vy
