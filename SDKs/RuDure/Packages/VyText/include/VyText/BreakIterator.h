#pragma once
// Line and character (grapheme cluster) break iterators over UTF-16 text, one code unit at a time
// (no surrogate pairs). The line iterator is the pair-table method of line breaking with the
// engine's own treatment of South-East-Asian and Korean text; the character iterator follows the
// cluster rules as Unicode 4.0 had them. Both walk an array of text runs as if the runs were one
// text, live on the caller's stack and allocate nothing. A position p names the boundary before
// the code unit at p: 0 is the start of the range, the end position its end.

#include <cstdint>

namespace Vy {
namespace Text {

// Line-break classes. 0-25 are the rows of the pair table, 0-26 its columns.
enum LineBreakCategory : uint8_t {
    K_LB_OP = 0,
    K_LB_CL,
    K_LB_QU,
    K_LB_GL,
    K_LB_NS,
    K_LB_EX,
    K_LB_SY,
    K_LB_IS,
    K_LB_PR,
    K_LB_PO,
    K_LB_NU,
    K_LB_AL,
    K_LB_ID,
    K_LB_IN,
    K_LB_HY,
    K_LB_BA,
    K_LB_BB,
    K_LB_B2,
    K_LB_ZW,
    K_LB_CM,
    K_LB_WJ,
    K_LB_H2,
    K_LB_H3,
    K_LB_JL,
    K_LB_JV,
    K_LB_JT,
    K_LB_SA,
    K_LB_SP,
    K_LB_PS,
    K_LB_BK,
    K_LB_CR,
    K_LB_LF,
    K_LB_NL,
    K_LB_CB,
    K_LB_SG,
    K_LB_AI,
    K_LB_XX,
};

// Break types, also used as a mask of the types to report.
enum LineBreakType : int {
    K_LINE_BREAK_NONE = 1, // a position that is no opportunity (reported only when asked for)
    K_LINE_BREAK_UNUSED = 2, // accepted in a mask, without effect
    K_LINE_BREAK_OPPORTUNITY = 4,
    K_LINE_BREAK_MANDATORY = 8, // after a hard line end, and at the end of the text
};

// Unicode general categories.
enum CharCategory : uint8_t {
    K_CHAR_CATEGORY_CN = 0,
    K_CHAR_CATEGORY_CC,
    K_CHAR_CATEGORY_CF,
    K_CHAR_CATEGORY_CO,
    K_CHAR_CATEGORY_CS,
    K_CHAR_CATEGORY_LU,
    K_CHAR_CATEGORY_LL,
    K_CHAR_CATEGORY_LT,
    K_CHAR_CATEGORY_LM,
    K_CHAR_CATEGORY_LO,
    K_CHAR_CATEGORY_MN,
    K_CHAR_CATEGORY_ME,
    K_CHAR_CATEGORY_MC,
    K_CHAR_CATEGORY_ND,
    K_CHAR_CATEGORY_NL,
    K_CHAR_CATEGORY_NO,
    K_CHAR_CATEGORY_ZS,
    K_CHAR_CATEGORY_ZL,
    K_CHAR_CATEGORY_ZP,
    K_CHAR_CATEGORY_PD,
    K_CHAR_CATEGORY_PS,
    K_CHAR_CATEGORY_PE,
    K_CHAR_CATEGORY_PC,
    K_CHAR_CATEGORY_PO,
    K_CHAR_CATEGORY_PI,
    K_CHAR_CATEGORY_PF,
    K_CHAR_CATEGORY_SM,
    K_CHAR_CATEGORY_SC,
    K_CHAR_CATEGORY_SK,
    K_CHAR_CATEGORY_SO,
};

// The line-break class of a code unit; unknown code points are AL.
LineBreakCategory GetLineBreakCategory(char16_t c);
// The general category of a code unit as Unicode 4.0 gave it; unassigned code points are Cn.
CharCategory GetCharCategory(char16_t c);

// One run of text: code units and their count.
struct CharRun {
    const char16_t* mpText = nullptr;
    uint32_t mnLength = 0;
};

class BreakIteratorBase {
public:
    // Iterates over the runs [begin, end), which must outlive the iterator; empty runs are
    // skipped. The cursor starts at position 0.
    BreakIteratorBase(const CharRun* begin, const CharRun* end);
    virtual ~BreakIteratorBase() = default;

    virtual uint32_t GetPrevBreak() = 0;
    virtual uint32_t GetNextBreak() = 0;

    // Moves the cursor to position p; at or past the end position it stands at the end.
    void SetPosition(uint32_t position);
    uint32_t GetPosition() const { return mnPosition; }
    uint32_t GetEndPosition() const { return mnEndPosition; }

protected:
    // The code unit at the position; 0xFFFF at the end position.
    char16_t Current() const { return mnPosition < mnEndPosition ? *mpCurrent : char16_t(0xFFFF); }
    // One code unit forward, only while the position is below the end position.
    void StepForward();
    void MoveToEnd();
    // The last position next() returns before the current position (0 when there is none),
    // found by walking next() from position 0; the cursor ends there.
    template <class Next>
    uint32_t RescanForPrevious(Next next)
    {
        const uint32_t target = mnPosition;
        SetPosition(0);
        uint32_t last = 0;
        while (mnPosition < mnEndPosition) {
            const uint32_t position = next();
            if (position >= target) {
                break;
            }
            last = position;
        }
        SetPosition(last);
        return last;
    }

    const CharRun* mpRunBegin;
    const CharRun* mpRunEnd;
    const CharRun* mpRunCurrent = nullptr;
    const char16_t* mpCurrent = nullptr;
    uint32_t mnStartOffset = 0;
    uint32_t mnEndPosition = 0;
    uint32_t mnPosition = 0;
};

class CharacterBreakIterator : public BreakIteratorBase {
public:
    using BreakIteratorBase::BreakIteratorBase;

    // The next cluster boundary after the position (the end position once there); the cursor
    // moves to it.
    uint32_t GetNextCharBreak();
    // The last cluster boundary before the position (0 when there is none): rescans from 0.
    uint32_t GetPrevCharBreak();

    uint32_t GetPrevBreak() override { return GetPrevCharBreak(); }
    uint32_t GetNextBreak() override { return GetNextCharBreak(); }
};

class LineBreakIterator : public CharacterBreakIterator {
public:
    LineBreakIterator(const CharRun* begin, const CharRun* end) : CharacterBreakIterator(begin, end) { }

    // The next break of a type in the mask (LineBreakType bits) after the position; the break's
    // type is left in the break-type field. The end of the text is a mandatory break; at the end
    // position the call returns it again and changes nothing.
    uint32_t GetNextLineBreak(int typeMask);
    // The last such break before the position (0 when there is none): rescans from 0.
    uint32_t GetPrevLineBreak(int typeMask);

    uint32_t GetPrevBreak() override { return GetPrevLineBreak(miBreakType); }
    uint32_t GetNextBreak() override { return GetNextLineBreak(miBreakType); }

    int GetBreakType() const { return miBreakType; }
    void SetBreakType(int breakType) { miBreakType = breakType; }
    bool GetKoreanAsAlphabetic() const { return mbKoreanAsAlphabetic; }
    void SetKoreanAsAlphabetic(bool korean) { mbKoreanAsAlphabetic = korean; }

private:
    // The class of the code unit at the position, as the pair table sees it.
    LineBreakCategory NextClass() const;

    // The mask of the latest call, then the type of the break it found.
    int miBreakType = K_LINE_BREAK_OPPORTUNITY | K_LINE_BREAK_MANDATORY;
    // Hangul syllables and jamo break as alphabetic letters (between words only).
    bool mbKoreanAsAlphabetic = true;
};

} // namespace Text
} // namespace Vy
