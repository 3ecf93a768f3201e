/*
 * Counts references to a font and answers which scripts and characters it covers. A derived font
 * calls SetupSupportedScriptSet once its characters can be looked up; this probes two characters
 * per script and records the hits in a 64-bit set. IsScriptSupported reads that set, and
 * IsCharSupportedByMap combines it with the character lookup the caller has already made.
 */
#include "VyText/Font.h"

#include "VyText/TextEngine.h"

namespace Vy {
namespace Text {

namespace {

struct ScriptProbe {
    Script script;
    char16_t first;
    char16_t second;
};

// Two characters that any font covering the script has.
constexpr ScriptProbe K_SCRIPT_PROBES[] = {
    {K_SCRIPT_ARABIC, 0x0621, 0x0641},     {K_SCRIPT_CYRILLIC, 0x0401, 0x0414},
    {K_SCRIPT_DEVANAGARI, 0x0909, 0x092A}, {K_SCRIPT_GREEK, 0x0391, 0x03B8},
    {K_SCRIPT_HAN, 0x70A7, 0x7535},        {K_SCRIPT_HANGUL, 0xC2B9, 0xC9D1},
    {K_SCRIPT_HEBREW, 0x05D0, 0x05E2},     {K_SCRIPT_HIRAGANA, 0x3061, 0x3078},
    {K_SCRIPT_KATAKANA, 0x30A4, 0x30EE},   {K_SCRIPT_LATIN, 0x0041, 0x007A},
    {K_SCRIPT_THAI, 0x0E01, 0x0E2C},
};

} // namespace

Font::Font(Vy::Allocator::ICoreAllocator* allocator)
    : mpCoreAllocator(allocator ? allocator : gpCoreAllocator)
{
}

Font::~Font() = default;

void Font::SetAllocator(Vy::Allocator::ICoreAllocator* allocator)
{
    mpCoreAllocator = allocator;
}

int Font::AddRef()
{
    return mnRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

int Font::Release()
{
    const int32_t count = mnRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count != 0) {
        return count;
    }
    // A font without an allocator was not made on the heap by the engine: its owner destroys it.
    if (Vy::Allocator::ICoreAllocator* allocator = mpCoreAllocator) {
        // The allocator was copied to a local first, because the member may not be read once the
        // destructor has run.
        this->~Font();
        allocator->Free(this, 0);
    }
    return 0;
}

void Font::SetOption(int, int) { }

void Font::SetupSupportedScriptSet()
{
    mSupportedScriptSet[0] = 1u << K_SCRIPT_COMMON;
    mSupportedScriptSet[1] = 0;
    for (const ScriptProbe& probe : K_SCRIPT_PROBES) {
        // K_SCRIPT_NONE matters here: IsCharSupportedByMap answers it from the character map,
        // while most scripts would be looked up in the set still being filled.
        if (IsCharSupported(probe.first, K_SCRIPT_NONE) && IsCharSupported(probe.second, K_SCRIPT_NONE)) {
            mSupportedScriptSet[probe.script / 32] |= 1u << (probe.script % 32);
        }
    }
}

bool Font::IsScriptSupported(int script) const
{
    if (script < 0 || script > 63) {
        return false;
    }
    return (mSupportedScriptSet[script / 32] >> (script % 32)) & 1u;
}

bool Font::IsCharSupportedByMap(char16_t c, Script script, bool mapped) const
{
    // ASCII counts as supported whatever the map says, so a font lacking those glyphs still
    // answers true.
    if (c < 0x80) {
        return true;
    }
    if (script == K_SCRIPT_NONE) {
        return c == 0xFFFF || mapped;
    }
    if (script == K_SCRIPT_COMMON || script == K_SCRIPT_HAN || script == K_SCRIPT_LATIN) {
        return mapped;
    }
    // Other scripts are judged as a whole: an unmapped character passes if both probes of its
    // script were found.
    return IsScriptSupported(script);
}

bool Font::IsInvisibleCharacter(char16_t c)
{
    return c == 0x00AD || c == 0x034F || (c >= 0x200B && c <= 0x200F) || c == 0x2028 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2063) || c == 0xFEFF;
}

} // namespace Text
} // namespace Vy
