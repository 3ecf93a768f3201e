#pragma once
// Text sizes from the real glyphs of the current typeface (Typeface.h): a line's width is the
// typesetter's advance of its characters with kerning, and a line is the font's line height
// high, whatever the font's name. Sizes are in points.

#include <string>
#include <string_view>
#include <vector>

#include "uik/Geometry.h"

namespace uik {

enum class LineBreakMode { WordWrap, CharacterWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };
enum class TextAlignment { Left, Center, Right };

namespace TextMetrics {

// Code points; a byte that starts no valid sequence counts as one.
size_t characterCount(std::string_view text);
// From one line's baseline to the next.
double lineHeight(double fontSize);
// One line, with no wrapping ("\n" takes no width).
Size sizeOfLine(std::string_view text, double fontSize);

// The text broken into lines no wider than the width: at each "\n", and where a line would grow
// too wide, after the last space on it (word wrap) or after the last character that fits
// (character wrap, and a word wider than the line; at least one character a line). The spaces
// at a word-wrap break are dropped.
// Clipping and truncating modes break as word wrap. A width of 0 or less breaks only at "\n".
std::vector<std::string> wrapLines(std::string_view text, double fontSize, double width, LineBreakMode mode);

// The size the text takes in a box: as many wrapped lines as maxLines allows (0 for any) and as
// fit the box's height, but at least one; the width of the widest line, capped at the box's. An
// empty text is 0 x 0.
Size sizeWithFont(std::string_view text, double fontSize, Size box, LineBreakMode mode, int maxLines = 0);

// The lines drawn in a box as sizeWithFont counts them: the last one shown, when text is left
// over or it is wider than the box, is cut as the mode says: "…" at its end (tail), start (head)
// or middle, or clipped at the box's edge (clip and the wrapping modes).
std::vector<std::string> linesInBox(std::string_view text, double fontSize, Size box, LineBreakMode mode,
                                    int maxLines = 0);

} // namespace TextMetrics

} // namespace uik
