// The cursor shared by the break iterators, the general-category lookup and the character
// (grapheme cluster) break iterator.

#include <algorithm>

#include "CharCategoryTable.h"
#include "VyText/BreakIterator.h"

namespace Vy {
namespace Text {

namespace {

// Control characters break clusters on both sides; the joiners never count as control.
bool IsControl(char16_t c)
{
    // Unicode gives both joiners the format category, so without this early exit the category test
    // below would break the cluster on each side of them.
    if (c == 0x200C || c == 0x200D) {
        return false;
    }
    const CharCategory category = GetCharCategory(c);
    return category == K_CHAR_CATEGORY_CC || category == K_CHAR_CATEGORY_CF ||
           category == K_CHAR_CATEGORY_ZL || category == K_CHAR_CATEGORY_ZP;
}

// Marks extend the cluster before them; the combining grapheme joiner and the Devanagari and Thai
// viramas do not.
bool IsExtending(char16_t c)
{
    if (c == 0x034F || c == 0x094D || c == 0x0E3A) {
        return false;
    }
    const CharCategory category = GetCharCategory(c);
    return category == K_CHAR_CATEGORY_MN || category == K_CHAR_CATEGORY_ME || category == K_CHAR_CATEGORY_MC;
}

enum HangulType { K_HANGUL_NONE, K_HANGUL_L, K_HANGUL_V, K_HANGUL_T, K_HANGUL_LV, K_HANGUL_LVT };

HangulType GetHangulType(char16_t c)
{
    if (c >= 0x1100 && c <= 0x115F) {
        return K_HANGUL_L;
    }
    if (c >= 0x1160 && c <= 0x11A7) {
        return K_HANGUL_V;
    }
    if (c >= 0x11A8 && c <= 0x11FF) {
        return K_HANGUL_T;
    }
    if (c >= 0xAC00 && c <= 0xD7A3) {
        // Precomposed syllables come in blocks of 28 that share a leading consonant and vowel; the
        // first of a block has no trailing consonant. 0xAC00 gives remainder 0 and is LV, 0xAC01
        // gives 1 and is LVT, 0xAC1C gives 0 again.
        return (c - 0xAC00) % 28 == 0 ? K_HANGUL_LV : K_HANGUL_LVT;
    }
    return K_HANGUL_NONE;
}

// Whether a syllable goes on across the boundary between b and c.
bool HangulContinues(char16_t b, char16_t c)
{
    const HangulType before = GetHangulType(b);
    const HangulType after = GetHangulType(c);
    // 0x1100, 0x1161, 0x11A8 stay together as L, V, T, while a vowel after an LVT syllable starts
    // a new cluster.
    switch (before) {
    case K_HANGUL_L:
        return after == K_HANGUL_L || after == K_HANGUL_V || after == K_HANGUL_LV || after == K_HANGUL_LVT;
    case K_HANGUL_V:
    case K_HANGUL_LV:
        return after == K_HANGUL_V || after == K_HANGUL_T;
    case K_HANGUL_T:
    case K_HANGUL_LVT:
        return after == K_HANGUL_T;
    default:
        return false;
    }
}

} // namespace

CharCategory GetCharCategory(char16_t c)
{
    // The last row whose first code point is at most c.
    const CharCategoryRow* end = gCharCategoryTable + gCharCategoryTableCount;
    // upper_bound finds the first row past c, so stepping back one needs a row at or below c: the
    // table must start at code point 0.
    const CharCategoryRow* row =
        std::upper_bound(gCharCategoryTable, end, c,
                         [](char16_t value, const CharCategoryRow& r) { return value < r.mnFirst; }) -
        1;
    if (row->mpBits != nullptr) {
        // An offset k of 10 tests bit 2 of byte 1.
        const unsigned k = c - row->mnFirst;
        if ((row->mpBits[k / 8] >> (k % 8)) & 1u) {
            return row->mAlternate;
        }
    }
    return row->mCategory;
}

// Positions count characters across all runs, so the total has to be summed before SetPosition
// compares against it.
BreakIteratorBase::BreakIteratorBase(const CharRun* begin, const CharRun* end)
    : mpRunBegin(begin), mpRunEnd(end)
{
    for (const CharRun* run = begin; run != end; ++run) {
        mnEndPosition += run->mnLength;
    }
    SetPosition(0);
}

void BreakIteratorBase::MoveToEnd()
{
    mnPosition = mnEndPosition;
    if (mpRunBegin == mpRunEnd) {
        mpRunCurrent = nullptr;
        mpCurrent = nullptr;
        return;
    }
    mpRunCurrent = mpRunEnd - 1;
    // This points one past the last character, so it must not be read at the end position.
    mpCurrent = mpRunCurrent->mpText + mpRunCurrent->mnLength;
}

// Walks the runs from the first one. With run lengths 3, 0 and 2, position 3 is the first
// character of the third run, and 5 or more means the end.
void BreakIteratorBase::SetPosition(uint32_t position)
{
    if (position >= mnEndPosition) {
        MoveToEnd();
        return;
    }
    uint32_t runStart = 0;
    for (const CharRun* run = mpRunBegin; run != mpRunEnd; ++run) {
        if (run->mnLength != 0 && position < runStart + run->mnLength) {
            mpRunCurrent = run;
            mpCurrent = run->mpText + (position - runStart);
            mnPosition = position;
            return;
        }
        runStart += run->mnLength;
    }
    MoveToEnd();
}

void BreakIteratorBase::StepForward()
{
    if (mnPosition >= mnEndPosition) {
        return;
    }
    ++mpCurrent;
    if (mpCurrent == mpRunCurrent->mpText + mpRunCurrent->mnLength) {
        const CharRun* run = mpRunCurrent + 1;
        // Empty runs are passed over so that mpCurrent rests on a readable character whenever the
        // position is before the end.
        while (run != mpRunEnd && run->mnLength == 0) {
            ++run;
        }
        if (run == mpRunEnd) {
            MoveToEnd();
            return;
        }
        mpRunCurrent = run;
        mpCurrent = run->mpText;
    }
    ++mnPosition;
}

uint32_t CharacterBreakIterator::GetNextCharBreak()
{
    if (mnPosition == mnEndPosition) {
        return mnPosition;
    }
    char16_t before = Current();
    StepForward();
    for (;;) {
        if (mnPosition == mnEndPosition) {
            return mnPosition;
        }
        const char16_t after = Current();
        bool boundary;
        // CR must be tested before the control rule, which would otherwise split CR LF.
        if (before == 0x000D) {
            boundary = after != 0x000A;
        } else if (IsControl(before) || before == 0x000A) {
            boundary = true;
        } else if (IsControl(after) || after == 0x000A || after == 0x000D) {
            // Tested before the extending rule, so a mark that follows a line break starts its own
            // cluster while the control itself stays alone.
            boundary = true;
        } else if (IsExtending(after)) {
            boundary = false;
        } else {
            boundary = !HangulContinues(before, after);
        }
        if (boundary) {
            return mnPosition;
        }
        StepForward();
        before = after;
    }
}

uint32_t CharacterBreakIterator::GetPrevCharBreak()
{
    // Reuses the forward rule, so the pair tests exist in one place and both directions follow
    // them.
    return RescanForPrevious([&] { return GetNextCharBreak(); });
}

} // namespace Text
} // namespace Vy
