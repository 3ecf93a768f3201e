#pragma once
// Deterministic text metrics, in place of fonts: every character (a UTF-8 code point) advances
// 0.55 x the font size and a line is 1.2 x the font size high, whatever the font's name. The
// size of any text is then computable by hand, so layouts built on text sizes have exact values.

#include <string>
#include <string_view>
#include <vector>

#include "uik/Geometry.h"

namespace uik {

enum class LineBreakMode { WordWrap, CharacterWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

namespace TextMetrics {

constexpr double K_ADVANCE = 0.55;
constexpr double K_LINE_HEIGHT = 1.2;

// Code points; a byte that starts no valid sequence counts as one.
size_t characterCount(std::string_view text);
double advance(double fontSize);
double lineHeight(double fontSize);
// One line, with no wrapping ("\n" counts as a character).
Size sizeOfLine(std::string_view text, double fontSize);

// The text broken into lines no wider than the width: at each "\n", and where a line would grow
// too wide, after the last space on it (word wrap) or after the last character that fits
// (character wrap, and a word wider than the line). The spaces at a word-wrap break are dropped.
// Clipping and truncating modes break as word wrap. A width of 0 or less breaks only at "\n".
std::vector<std::string> wrapLines(std::string_view text, double fontSize, double width, LineBreakMode mode);

// The size the text takes in a box: as many wrapped lines as maxLines allows (0 for any) and as
// fit the box's height, but at least one; the width of the widest line, capped at the box's. An
// empty text is 0 x 0.
Size sizeWithFont(std::string_view text, double fontSize, Size box, LineBreakMode mode, int maxLines = 0);

} // namespace TextMetrics

} // namespace uik
