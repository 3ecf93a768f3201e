// Lays out arbitrary UTF-16 text (the bytes after the first four, little-endian units) with a
// small bitmap font, under settings taken from the first four bytes: paragraph direction, wrap
// mode and line width, alignment, the ellipsis, format and control display, password mode and
// letter spacing. Every input must end in a consistent line: as many glyph records of each kind
// as glyphs, maps that stay inside the line, levels of at most 16, finite positions, break
// iterators that move forward to the end, and nothing left allocated.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Check.h"
#include "CountingHeap.h"
#include "FuzzTarget.h"
#include "LineBoxTypesetter.h"
#include "VyText/Bidi.h"
#include "VyText/BreakIterator.h"
#include "VyText/FontServer.h"
#include "VyText/TextStreams.h"
#include "VyText/Typesetter.h"

namespace {

using FuzzSupport::Check;
using Heap = FuzzSupport::CountingHeap;
using namespace Vy::Text;

// Latin letters, a Hebrew word's letters, brackets, the ellipsis and a kerning pair.
const char kFont[] = "Family: Fuzz Sans\nSize: 12\nDescent: -3\nBaseline: 9\n"
                     "GlyphMetricsMap: 8 1 0 0 0 7 9 0.5 9 8, 2 0 0 0 7 9 0 9 7, 3 0 0 0 5 6 0.5 6 6,\n"
                     "4 0 0 0 0 0 0 0 4, 5 0 0 0 3 11 0.5 9 4, 6 0 0 0 3 11 0.5 9 4, 7 0 0 0 4 7 0.5 7 5,\n"
                     "8 0 0 0 8 2 0.5 2 9\n"
                     "KerningMap: 1 1 2 -1.5\n"
                     "CharMapSet: 9 65 1, 86 2, 97 3, 32 4, 40 5, 41 6, 1488 7, 1506 7, 8230 8\n";

// Runs after both layouts on the same typesetter. The two maps have different bounds: a
// character's entry may equal the glyph count, one past the last glyph, while a glyph's entry must
// name a character of the line.
void CheckLine(const LineLayout& line)
{
    const size_t glyphs = line.mGlyphIdArray.size();
    Check(line.mGlyphInfoArray.size() == glyphs && line.mGlyphLayoutInfoArray.size() == glyphs &&
              line.mGlyphIndexToCharIndexArray.size() == glyphs,
          "glyph arrays of different lengths");
    Check(line.mCharArray.size() == line.mnLineCharCount &&
              line.mAnalysisArray.size() == line.mnLineCharCount,
          "character arrays do not match the line");
    Check(line.mCharIndexToGlyphIndexArray.size() <= line.mnLineCharCount,
          "character map longer than the line");
    uint32_t previous = 0;
    for (const uint32_t g : line.mCharIndexToGlyphIndexArray) {
        // With 3 glyphs, the entries 0 0 1 3 pass, and 0 2 1 fails at the 1. Repeats are allowed,
        // so several characters may share one glyph index.
        Check(g <= glyphs && g >= previous, "character map out of order or past the glyphs");
        previous = g;
    }
    for (const uint32_t c : line.mGlyphIndexToCharIndexArray) {
        // The strict bound means a line of no characters can hold no glyphs. No order is asked of
        // this map, unlike the one above.
        Check(c < line.mnLineCharCount, "glyph map past the line");
    }
    for (const AnalysisInfo& info : line.mAnalysisArray) {
        Check(info.GetLevel() <= 16, "level above 16");
    }
    for (const GlyphLayoutInfo& info : line.mGlyphLayoutInfoArray) {
        Check(std::isfinite(info.mfPenX) && std::isfinite(info.mfPenY) && std::isfinite(info.mfAdvance) &&
                  std::isfinite(info.mfX1) && std::isfinite(info.mfY2),
              "a position is not finite");
    }
    Check(line.mnVisibleCharCount <= line.mnLineCharCount, "more visible characters than the line holds");
    // Descent is signed, zero or negative, like the -3 in the font text. A NaN ascent or descent
    // fails too, since its comparison is false.
    Check(std::isfinite(line.mfLineWidth) && line.mfAscent >= 0.0f && line.mfDescent <= 0.0f,
          "bad line metrics");
}

// Each iterator gets the text as a range of one run, so positions in the run are positions in the
// text.
void CheckIterators(const std::u16string& text)
{
    const CharRun run{text.data(), uint32_t(text.size())};
    LineBreakIterator lines(&run, &run + 1);
    uint32_t previous = 0;
    while (lines.GetPosition() < lines.GetEndPosition()) {
        const uint32_t b = lines.GetNextLineBreak(1 | 14);
        Check(b > previous && b <= text.size(), "line breaks do not move forward");
        previous = b;
    }
    // For empty text the loop must not run at all: no break can be both above 0 and at most 0.
    Check(previous == text.size(), "line breaks stop before the end");
    CharacterBreakIterator clusters(&run, &run + 1);
    previous = 0;
    while (clusters.GetPosition() < clusters.GetEndPosition()) {
        const uint32_t b = clusters.GetNextCharBreak();
        Check(b > previous && b <= text.size(), "cluster breaks do not move forward");
        previous = b;
    }
    // The middle may fall inside a cluster or a surrogate pair. Five units give position 2, and
    // the break before it may be 0, 1 or 2.
    clusters.SetPosition(uint32_t(text.size() / 2));
    Check(clusters.GetPrevCharBreak() <= text.size() / 2, "a previous break after the position");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without this, size - 4 would wrap around to a huge length.
    if (size < 4) {
        return 0;
    }
    // An odd last byte is dropped: 9 input bytes leave 5 for text, which make 2 units. Unpaired
    // surrogates stay in the text.
    std::u16string text((size - 4) / 2, u'\0');
    std::memcpy(text.data(), data + 4, text.size() * 2);
    const uint8_t flags = data[0];

    std::vector<AnalysisInfo> info(text.size());
    Bidi(flags & 1, text.data(), info.data(), uint32_t(text.size()));
    for (const AnalysisInfo& record : info) {
        Check(record.GetLevel() <= 16 && record.GetBidiClass() <= K_BIDI_PDF, "bad bidi record");
    }
    CheckIterators(text);

    // Declared outside the block below, so the typesetter, server and stream are all destroyed
    // before the live count is read.
    Heap heap;
    {
        FontServer server(&heap);
        server.Init();
        // The server lives on this stack frame, so the previous one is put back before it goes
        // away.
        FontServer* previous = SetFontServer(&server);
        Vy::IO::VyTextMemoryStream stream(const_cast<char*>(kFont), Vy::IO::size_type(sizeof(kFont) - 1),
                                          true, false);
        Check(server.AddFace(&stream, K_FONT_TYPE_BITMAP, nullptr) == 1, "the font does not register");
        {
            VyTextTest::LineBoxTypesetter typesetter(&heap);
            LayoutSettings& settings = typesetter.GetLayoutSettings();
            settings.mDirection = flags & 1;
            settings.mbShowFormatChars = (flags & 2) != 0;
            settings.mbHideControls = (flags & 4) != 0;
            settings.mbBaselineSnap = (flags & 8) != 0;
            TextStyle style;
            // Nine units, 18 bytes, matching the Family name in the font text. The terminator is
            // not copied, so the style's array must already hold zero after them.
            std::memcpy(style.mFamilyNameArray[0], u"Fuzz Sans", 18);
            style.mPasswordMode = (flags >> 4) & 1;
            style.mWrap = data[1] % 6;
            // The byte is read as signed, giving -8 to 7.9375: 0xF0 is -16, so a spacing of -1.
            style.mfLetterSpacing = float(int8_t(data[3])) / 16.0f;
            const unsigned count = typesetter.LayoutLine(text.data(), text.size(), 1.0f, 2.0f, &style);
            Check(count == typesetter.GetLineLayout().mGlyphIdArray.size(), "wrong glyph count");
            CheckLine(typesetter.GetLineLayout());
            // The width runs from 0 to 510 in steps of 2. Bit 6 of the flags feeds both last
            // arguments: 0x40 gives 2 and true.
            typesetter.LayoutWithin(text, float(data[2]) * 2.0f, style, (flags >> 5) & 7,
                                    (flags & 0x40) != 0);
            CheckLine(typesetter.GetLineLayout());
        }
        // The typesetter's block has ended by now, so it is gone before the server is replaced and
        // shut down.
        SetFontServer(previous);
        server.Shutdown();
        stream.Close();
    }
    Check(heap.miLive.load() == 0, "something stayed allocated");
    return 0;
}
