// Bidirectional analysis: classes of code units and the explicit, weak, neutral and implicit
// resolution of embedding levels.

#include "VyText/Bidi.h"

#include "RangeTable.h"

namespace Vy {
namespace Text {

namespace {

using Range = CodeRange<BidiClass>;

// The Unicode bidi classes of U+0000-U+00FF, unchanged.
constexpr Range K_RANGES_256[] = {
    {0x0000, 0x0008, K_BIDI_BN}, {0x0009, 0x0009, K_BIDI_S},  {0x000A, 0x000A, K_BIDI_B},
    {0x000B, 0x000B, K_BIDI_S},  {0x000C, 0x000C, K_BIDI_WS}, {0x000D, 0x000D, K_BIDI_B},
    {0x000E, 0x001B, K_BIDI_BN}, {0x001C, 0x001E, K_BIDI_B},  {0x001F, 0x001F, K_BIDI_S},
    {0x0020, 0x0020, K_BIDI_WS}, {0x0021, 0x0022, K_BIDI_ON}, {0x0023, 0x0025, K_BIDI_ET},
    {0x0026, 0x002A, K_BIDI_ON}, {0x002B, 0x002B, K_BIDI_ES}, {0x002C, 0x002C, K_BIDI_CS},
    {0x002D, 0x002D, K_BIDI_ES}, {0x002E, 0x002F, K_BIDI_CS}, {0x0030, 0x0039, K_BIDI_EN},
    {0x003A, 0x003A, K_BIDI_CS}, {0x003B, 0x0040, K_BIDI_ON}, {0x0041, 0x005A, K_BIDI_L},
    {0x005B, 0x0060, K_BIDI_ON}, {0x0061, 0x007A, K_BIDI_L},  {0x007B, 0x007E, K_BIDI_ON},
    {0x007F, 0x0084, K_BIDI_BN}, {0x0085, 0x0085, K_BIDI_B},  {0x0086, 0x009F, K_BIDI_BN},
    {0x00A0, 0x00A0, K_BIDI_CS}, {0x00A1, 0x00A1, K_BIDI_ON}, {0x00A2, 0x00A5, K_BIDI_ET},
    {0x00A6, 0x00A9, K_BIDI_ON}, {0x00AA, 0x00AA, K_BIDI_L},  {0x00AB, 0x00AC, K_BIDI_ON},
    {0x00AD, 0x00AD, K_BIDI_BN}, {0x00AE, 0x00AF, K_BIDI_ON}, {0x00B0, 0x00B1, K_BIDI_ET},
    {0x00B2, 0x00B3, K_BIDI_EN}, {0x00B4, 0x00B4, K_BIDI_ON}, {0x00B5, 0x00B5, K_BIDI_L},
    {0x00B6, 0x00B8, K_BIDI_ON}, {0x00B9, 0x00B9, K_BIDI_EN}, {0x00BA, 0x00BA, K_BIDI_L},
    {0x00BB, 0x00BF, K_BIDI_ON}, {0x00C0, 0x00D6, K_BIDI_L},  {0x00D7, 0x00D7, K_BIDI_ON},
    {0x00D8, 0x00F6, K_BIDI_L},  {0x00F7, 0x00F7, K_BIDI_ON}, {0x00F8, 0x00FF, K_BIDI_L},
};
// The ranges cover all 256 units without a gap, and GetBidiClass indexes the table with the unit
// itself. A changed range must keep that coverage.
constexpr auto gBidiClassTable256 = MakeRangeTable<256>(0x0000, K_BIDI_L, K_RANGES_256);

// U+0600-U+06FF.
constexpr Range K_RANGES_ARABIC[] = {
    {0x0600, 0x060B, K_BIDI_AL},  {0x060C, 0x060C, K_BIDI_CS},  {0x060D, 0x060D, K_BIDI_AL},
    {0x060E, 0x060F, K_BIDI_ON},  {0x0610, 0x0615, K_BIDI_NSM}, {0x0616, 0x064A, K_BIDI_AL},
    {0x064B, 0x065E, K_BIDI_NSM}, {0x065F, 0x065F, K_BIDI_AL},  {0x0660, 0x0669, K_BIDI_AN},
    {0x066A, 0x066A, K_BIDI_ET},  {0x066B, 0x066C, K_BIDI_AN},  {0x066D, 0x066F, K_BIDI_AL},
    {0x0670, 0x0670, K_BIDI_NSM}, {0x0671, 0x06D5, K_BIDI_AL},  {0x06D6, 0x06DC, K_BIDI_NSM},
    {0x06DD, 0x06DD, K_BIDI_AL},  {0x06DE, 0x06E4, K_BIDI_NSM}, {0x06E5, 0x06E6, K_BIDI_AL},
    {0x06E7, 0x06E8, K_BIDI_NSM}, {0x06E9, 0x06E9, K_BIDI_ON},  {0x06EA, 0x06ED, K_BIDI_NSM},
    {0x06EE, 0x06EF, K_BIDI_AL},  {0x06F0, 0x06F9, K_BIDI_EN},  {0x06FA, 0x06FF, K_BIDI_AL},
};
// Indexed by c - 0x0600, so U+0660 is entry 0x60, which is AN. The ranges again leave no gap.
constexpr auto gArabicBidiClassTable256 = MakeRangeTable<256>(0x0600, K_BIDI_AL, K_RANGES_ARABIC);

// The weak rules as a state machine over the classes ON, L, R, AN, EN, AL, NSM, CS, ES, ET
// (columns 0-9). An action word: bits 0-3 the class for the current record (15: keep it), bits
// 4-7 the class for the pending deferred run (15: keep it pending), bit 8 adds the current record
// to the run.
constexpr uint16_t gWeakStateActionTable[20][10] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF3, 0xF2, 0xF2, 0xF0, 0xF0, 0xF0},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF4, 0xF2, 0xF2, 0xF0, 0xF0, 0x1FF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0xF2, 0xF1, 0xF0, 0xF0, 0x1FF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF3, 0xF2, 0xF0, 0xF0, 0xF0, 0xF0},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF4, 0xF2, 0xF0, 0xF0, 0xF0, 0x1FF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0xF2, 0xF0, 0xF0, 0xF0, 0x1FF},
    {0x0F, 0x0F, 0x0F, 0x0F, 0x44, 0x02, 0x1FF, 0x00, 0x00, 0x1FF},
    {0x0F, 0x0F, 0x0F, 0x0F, 0x11, 0x02, 0x1FF, 0x00, 0x00, 0x1FF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF3, 0xF2, 0xF3, 0x1FF, 0xF0, 0xF0},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF4, 0xF2, 0xF3, 0x1FF, 0xF0, 0x1FF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF4, 0xF2, 0xF4, 0x1FF, 0x1FF, 0xF4},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0xF2, 0xF3, 0x1FF, 0xF0, 0x1FF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0xF2, 0xF1, 0x1FF, 0x1FF, 0xF1},
    {0x0F, 0x0F, 0x0F, 0x3F, 0x33, 0x02, 0x00, 0x00, 0x00, 0x00},
    {0x0F, 0x0F, 0x0F, 0x3F, 0x04, 0x02, 0x00, 0x00, 0x00, 0x10F},
    {0x0F, 0x0F, 0x0F, 0x0F, 0x44, 0x02, 0x00, 0x00, 0x00, 0x10F},
    {0x0F, 0x0F, 0x0F, 0x3F, 0x01, 0x02, 0x00, 0x00, 0x00, 0x10F},
    {0x0F, 0x0F, 0x0F, 0x0F, 0x11, 0x02, 0x00, 0x00, 0x00, 0x10F},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF4, 0xF2, 0xF4, 0xF0, 0xF0, 0xF4},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0xF2, 0xF1, 0xF0, 0xF0, 0xF1},
};
// The next weak state, by state and the class the record had before its action. States 0, 1 and 2
// follow AL, R and L; 3, 4 and 5 are the same contexts after something neutral; 6 and 7 hold a
// pending ET run after R and L; 8, 9 and 11 follow a number taken as AN; 10 and 12 follow EN; 13
// to 17 hold a separator pending after a number; 18 and 19 follow an ET joined to an EN. Rows must
// stay in step with the action table.
constexpr uint8_t gWeakStateTable[20][10] = {
    {3, 2, 1, 8, 8, 0, 0, 3, 3, 3},       {4, 2, 1, 9, 10, 0, 1, 4, 4, 6},
    {5, 2, 1, 11, 12, 0, 2, 5, 5, 7},     {3, 2, 1, 8, 8, 0, 3, 3, 3, 3},
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},      {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},
    {4, 2, 1, 9, 10, 0, 6, 4, 4, 6},      {5, 2, 1, 11, 12, 0, 7, 5, 5, 7},
    {3, 2, 1, 8, 8, 0, 8, 13, 3, 3},      {4, 2, 1, 9, 10, 0, 9, 14, 4, 6},
    {4, 2, 1, 9, 10, 0, 10, 15, 15, 18},  {5, 2, 1, 11, 12, 0, 11, 16, 5, 7},
    {5, 2, 1, 11, 12, 0, 12, 17, 17, 19}, {3, 2, 1, 8, 8, 0, 3, 3, 3, 3},
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},      {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},
    {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},     {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},
    {4, 2, 1, 9, 10, 0, 18, 4, 4, 18},    {5, 2, 1, 11, 12, 0, 19, 5, 5, 19},
};

// The neutral rules over the classes ON, L, R, AN, EN (columns 0-4). An action word: bits 0-3 the
// class for the current record (0: keep it), bits 4-7 the class for the pending run (0: keep it
// pending, 3: the embedding direction of the current level), bit 8 adds the current record to
// the run.
constexpr uint16_t gNeutralStateActionTable[6][5] = {
    {0x100, 0x00, 0x00, 0x00, 0x00}, {0x100, 0x00, 0x00, 0x00, 0x01}, {0x100, 0x30, 0x20, 0x20, 0x20},
    {0x100, 0x10, 0x30, 0x30, 0x11}, {0x100, 0x00, 0x00, 0x00, 0x01}, {0x100, 0x30, 0x20, 0x20, 0x30},
};
// The next neutral state. 0 follows R or a number in right-to-left context, 1 follows L, 2 and 3
// hold neutrals pending after those two, 4 is AN after L, and 5 holds neutrals pending after that
// AN.
constexpr uint8_t gNeutralStateTable[6][5] = {
    {2, 1, 0, 0, 0}, {3, 1, 0, 4, 1}, {2, 1, 0, 0, 0}, {3, 1, 0, 4, 1}, {5, 1, 0, 4, 1}, {5, 1, 0, 4, 1},
};

// The implicit rules: the level step for (level odd, class - 1) of L, R, AN, EN.
constexpr uint8_t gAddLevelTable[2][4] = {{0, 1, 2, 2}, {1, 0, 1, 1}};

// The deepest level the explicit step assigns, and the largest that Level4 can return. The
// implicit step may still go one higher: L at level 15 ends at 16, which is why that step reads
// the full level.
constexpr unsigned K_MAX_LEVEL = 15;
// "Keep" in either half of a weak action word. The neutral table uses 0 for this instead, because
// in the weak table 0 is a real result, ON.
constexpr unsigned K_KEEP_WEAK = 0xF;

// Odd levels run right to left. The result also serves as a column index into both action tables
// when a run is closed at the end of the text.
BidiClass EmbeddingDirection(unsigned level)
{
    return (level & 1u) != 0 ? K_BIDI_R : K_BIDI_L;
}

// The level as the explicit, weak and neutral steps read it: four bits.
unsigned Level4(const AnalysisInfo& record)
{
    return record.GetLevel() & 0xFu;
}

// Sets the count records that end just before end, so end = 5 and count = 2 change records 3 and
// 4. count must not exceed end, or the unsigned start wraps.
void SetRun(AnalysisInfo* info, uint32_t end, uint32_t count, unsigned bidiClass)
{
    for (uint32_t i = end - count; i < end; ++i) {
        info[i].SetBidiClass(bidiClass);
    }
}

} // namespace

// Classifies one UTF-16 unit by itself, so each half of a surrogate pair falls through to L. The
// tests run in order and the first match decides.
BidiClass GetBidiClass(char16_t c)
{
    if (c <= 0x00FF) {
        return gBidiClassTable256[c];
    }
    // Ideographs and Hangul syllables would reach the final L anyway; this spares them the tests
    // between.
    if ((c >= 0x3400 && c <= 0x9FBB) || (c >= 0xAC00 && c <= 0xD7A3)) {
        return K_BIDI_L;
    }
    if (c >= 0xFF10 && c <= 0xFF19) {
        return K_BIDI_EN;
    }
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x3000) {
        return K_BIDI_WS;
    }
    if (c >= 0x0300 && c <= 0x036F) {
        return K_BIDI_NSM;
    }
    if (c == 0x060C || c == 0x202F) {
        return K_BIDI_CS;
    }
    if (c >= 0x20A0 && c <= 0x20CF) {
        return K_BIDI_ET;
    }
    if (c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E)) {
        return K_BIDI_NSM;
    }
    if (c >= 0x0590 && c <= 0x05FF) {
        return c <= 0x05C4 ? K_BIDI_NSM : K_BIDI_R;
    }
    if (c >= 0x0600 && c <= 0x06FF) {
        return gArabicBidiClassTable256[c - 0x0600];
    }
    if (c == 0xFEFF || (c >= 0x200B && c <= 0x200D) || (c >= 0x2060 && c <= 0x2063) ||
        (c >= 0x2018 && c <= 0x201D)) {
        return K_BIDI_BN;
    }
    // The explicit codes. BidiResolveExplicitImpl is the step that acts on them, and it turns each
    // into BN, so the later steps need no rule for them.
    switch (c) {
    case 0x202A:
        return K_BIDI_LRE;
    case 0x202B:
        return K_BIDI_RLE;
    case 0x202C:
        return K_BIDI_PDF;
    case 0x202D:
        return K_BIDI_LRO;
    case 0x202E:
        return K_BIDI_RLO;
    default:
        break;
    }
    if (c == 0x0EB1 || (c >= 0x0EB4 && c <= 0x0EB9) || (c >= 0x0EBB && c <= 0x0EBC) ||
        (c >= 0x0EC8 && c <= 0x0ECD)) {
        return K_BIDI_NSM;
    }
    return K_BIDI_L;
}

// Handles one embedding and recurses for each one opened inside it. Returns how many records it
// took, the closing PDF included. For RLE, a, PDF, b the inner call starts at a and returns 2; the
// caller's index goes from 0 to 2 and the loop's increment lands on b.
uint32_t BidiResolveExplicitImpl(int level, AnalysisInfo* info, uint32_t count, BidiClass overrideClass,
                                 int nesting)
{
    const int depth = nesting; // the nesting count this call was opened with
    for (uint32_t i = 0; i < count; ++i) {
        AnalysisInfo& record = info[i];
        const unsigned bidiClass = record.GetBidiClass();
        if (bidiClass == K_BIDI_RLE || bidiClass == K_BIDI_RLO || bidiClass == K_BIDI_LRE ||
            bidiClass == K_BIDI_LRO) {
            const bool rightToLeft = bidiClass == K_BIDI_RLE || bidiClass == K_BIDI_RLO;
            // The next higher odd level for right to left, even for left to right: from 0, RLE
            // gives 1 and LRE gives 2; from 1, they give 3 and 2.
            const unsigned next = rightToLeft ? (static_cast<unsigned>(level) + 1) | 1u
                                              : (static_cast<unsigned>(level) + 2) & ~1u;
            record.SetBidiClass(K_BIDI_BN);
            // Since next is always above level, this limit also bounds the depth of the recursion.
            if (next <= K_MAX_LEVEL) {
                // The opening code takes the inner level, as its PDF does, so the weak step finds
                // a BN at both edges of the embedding.
                record.SetLevel(next);
                // ON stands for "no override" here; a plain embedding inside an override therefore
                // ends the override for its own contents.
                BidiClass inner = K_BIDI_ON;
                if (bidiClass == K_BIDI_RLO) {
                    inner = K_BIDI_R;
                } else if (bidiClass == K_BIDI_LRO) {
                    inner = K_BIDI_L;
                }
                i += BidiResolveExplicitImpl(static_cast<int>(next), info + i + 1, count - i - 1, inner,
                                             nesting + 1);
                continue;
            }
            ++nesting; // an embedding past the deepest level is only counted
        } else if (bidiClass == K_BIDI_PDF) {
            record.SetBidiClass(K_BIDI_BN);
            if (nesting > depth) {
                // Without this count, the PDF of an embedding that was too deep would close the
                // enclosing one too early.
                --nesting; // closes an embedding that was only counted
            } else if (nesting > 0) {
                // Only the outermost call can have nesting 0. There an unmatched PDF closes
                // nothing and falls through as an ordinary BN.
                record.SetLevel(static_cast<unsigned>(level));
                return i + 1; // closes this call's embedding
            }
        }
        record.SetLevel(static_cast<unsigned>(level));
        // BN records stay BN even under an override, because the weak step uses them to mark level
        // changes.
        if (record.GetBidiClass() != K_BIDI_BN && overrideClass != K_BIDI_ON) {
            record.SetBidiClass(overrideClass);
        }
    }
    // The text ended with the embedding still open; the callers then reach their own ends as well.
    return count;
}

// Resolves AL, NSM, the separators and ET into ON, L, R, AN or EN, in one pass. It needs the
// levels and BN marks left by the explicit step. A record whose class depends on what follows is
// deferred and written once that is known.
void BidiResolveWeak(int baseLevel, AnalysisInfo* info, uint32_t count)
{
    const unsigned base = static_cast<unsigned>(baseLevel) & 0xFu;
    // Starts as if a letter of the base direction came before the text: state 1 is after R, state
    // 2 after L.
    unsigned state = (base & 1u) != 0 ? 1 : 2;
    unsigned level = base;
    uint32_t deferred = 0; // the pending run: the last deferred records before the current one

    for (uint32_t i = 0; i < count; ++i) {
        AnalysisInfo& record = info[i];
        unsigned bidiClass = record.GetBidiClass();
        if (bidiClass == K_BIDI_BN) {
            // A BN takes the level of the text before it, unless the level change below raises it.
            record.SetLevel(level);
            if (i + 1 == count && level != base) {
                // A boundary neutral closing the text stands for the end of its embedding.
                bidiClass = EmbeddingDirection(level);
                record.SetBidiClass(bidiClass);
            } else if (i + 1 < count && Level4(info[i + 1]) != level &&
                       info[i + 1].GetBidiClass() != K_BIDI_BN) {
                // At a level change it stands for the start or end of an embedding: the higher
                // level's direction.
                const unsigned nextLevel = Level4(info[i + 1]);
                const unsigned higher = nextLevel > level ? nextLevel : level;
                record.SetLevel(higher);
                bidiClass = EmbeddingDirection(higher);
                record.SetBidiClass(bidiClass);
                level = nextLevel;
            } else {
                // A BN inside a pending run must be counted, because SetRun reaches back by number
                // of records. With ET, BN, EN after L, the count is 2 at the EN and both earlier
                // records become L.
                if (deferred > 0) {
                    ++deferred;
                }
                continue;
            }
        }
        if (bidiClass > K_BIDI_ET) {
            bidiClass = K_BIDI_ON; // only the ten weak-step classes remain at this point
        }
        // At base level 0, "$5" is ET, EN: state 2 gives 0x1FF, which defers the "$" and moves to
        // state 7; there EN gives 0x11, so both become L. At base level 1 the path is state 1,
        // then 6, and 0x44 leaves both EN.
        const uint16_t action = gWeakStateActionTable[state][bidiClass];
        const unsigned runClass = (action >> 4) & 0xFu;
        // The old run must be closed before the current record is deferred: 0x10F sets the pending
        // run to ON and then starts a new run with this record.
        if (runClass != K_KEEP_WEAK && deferred > 0) {
            SetRun(info, i, deferred, runClass);
            deferred = 0;
        }
        const unsigned currentClass = action & 0xFu;
        if (currentClass != K_KEEP_WEAK) {
            record.SetBidiClass(currentClass);
        }
        if ((action & 0x100u) != 0) {
            ++deferred;
        }
        // Looked up with the class from before the action. AL has just been stored as R, yet it
        // must lead to state 0, where a following EN becomes AN.
        state = gWeakStateTable[state][bidiClass];
    }

    // The end of the text acts as a letter in the direction of the last level. Only the run half
    // of the action matters, as no record is left to set: a trailing ET run after L becomes ON.
    const uint16_t action = gWeakStateActionTable[state][EmbeddingDirection(level)];
    const unsigned runClass = (action >> 4) & 0xFu;
    if (runClass != K_KEEP_WEAK && deferred > 0) {
        SetRun(info, count, deferred, runClass);
    }
}

// Gives each run of ON a direction from the text on both sides, and turns EN into L where the left
// context is L. The weak step must have run first.
void BidiResolveNeutral(int baseLevel, AnalysisInfo* info, uint32_t count)
{
    const unsigned base = static_cast<unsigned>(baseLevel) & 0xFu;
    // The numbering differs from the weak step's: here 0 is after R and 1 after L.
    unsigned state = (base & 1u) != 0 ? 0 : 1;
    unsigned level = base;
    uint32_t deferred = 0;

    // level is captured by reference and still belongs to the record before the current one when a
    // run is closed, so class 3 resolves to the direction at the run's own end.
    auto runClassOf = [&level](uint16_t action) {
        const unsigned runClass = (action >> 4) & 0xFu;
        return runClass == 3 ? static_cast<unsigned>(EmbeddingDirection(level)) : runClass;
    };

    for (uint32_t i = 0; i < count; ++i) {
        AnalysisInfo& record = info[i];
        unsigned bidiClass = record.GetBidiClass();
        if (bidiClass == K_BIDI_BN) {
            // As in the weak step, the count must include BN records inside a run. Those outside a
            // run stay BN.
            if (deferred > 0) {
                ++deferred;
            }
            continue;
        }
        if (bidiClass > K_BIDI_EN) {
            bidiClass = K_BIDI_ON; // only ON, L, R, AN and EN remain after the weak step
        }
        // ON between two R: state 0 defers it and moves to 2, where 0x20 makes it R. ON between L
        // and R: state 3 gives 0x30, the embedding direction, which is L at level 0.
        const uint16_t action = gNeutralStateActionTable[state][bidiClass];
        const unsigned runClass = runClassOf(action);
        if (runClass != 0 && deferred > 0) {
            SetRun(info, i, deferred, runClass);
            deferred = 0;
        }
        const unsigned currentClass = action & 0xFu;
        if (currentClass != 0) {
            record.SetBidiClass(currentClass);
        }
        if ((action & 0x100u) != 0) {
            ++deferred;
        }
        // Updated only after the pending run was closed with the earlier level.
        level = Level4(record);
        state = gNeutralStateTable[state][bidiClass];
    }

    const unsigned runClass = runClassOf(gNeutralStateActionTable[state][EmbeddingDirection(level)]);
    if (runClass != 0 && deferred > 0) {
        SetRun(info, count, deferred, runClass);
    }
}

// Fills classes and levels for length records. Paragraph separators in the text do not restart the
// analysis; the caller passes one paragraph's base level for all of it.
void Bidi(int baseLevel, const char16_t* text, AnalysisInfo* info, uint32_t length)
{
    bool hasRightToLeft = false;
    for (uint32_t i = 0; i < length; ++i) {
        BidiClass bidiClass = GetBidiClass(text[i]);
        hasRightToLeft = hasRightToLeft || bidiClass == K_BIDI_R || bidiClass == K_BIDI_AL;
        // The later steps have a single column for neutrals, ON, so white space and separators are
        // folded into it.
        if (bidiClass == K_BIDI_S || bidiClass == K_BIDI_WS || bidiClass == K_BIDI_B) {
            bidiClass = K_BIDI_ON;
        }
        info[i].SetBidiClass(bidiClass);
    }
    // Without an R or AL character only the classes are written; the levels in info stay as the
    // caller left them, whatever baseLevel is.
    if (!hasRightToLeft) {
        return;
    }
    // The order matters: the weak and neutral steps read the explicit levels, and the neutral step
    // expects the weak step's classes. Raising levels comes last, since raised levels would look
    // like embedding changes to the earlier steps.
    BidiResolveExplicitImpl(baseLevel, info, length, K_BIDI_ON, 0);
    BidiResolveWeak(baseLevel, info, length);
    BidiResolveNeutral(baseLevel, info, length);
    for (uint32_t i = 0; i < length; ++i) {
        const unsigned bidiClass = info[i].GetBidiClass();
        // Every ON has a direction by now, so what this test leaves out is BN, which keeps its
        // level.
        if (bidiClass >= K_BIDI_L && bidiClass <= K_BIDI_EN) {
            const unsigned level = info[i].GetLevel();
            // At level 0, L stays 0, R goes to 1 and numbers to 2; at level 1, R stays 1 while L
            // and numbers go to 2.
            info[i].SetLevel(level + gAddLevelTable[level & 1u][bidiClass - 1]);
        }
    }
}

} // namespace Text
} // namespace Vy
