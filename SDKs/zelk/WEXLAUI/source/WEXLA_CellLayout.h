#pragma once
// Layout steps the social UI's cells share, on the deterministic text metrics: a label moved to a
// new left edge keeping its right edge, a label grown to its text's height within a box, a name
// label sized to its name with the labels after it following at the same gap, and a button's font
// chosen by whether a text fits it. Views may be null (an outlet the layout lacks): the step then
// does nothing. Main thread only.

#include <limits>
#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"

namespace zelk {

// The label's left edge at x, its right edge where it was (width = old x - x + old width).
void ShiftLabelLeft(uik::Label* label, double x);
// The text measured with the label's font and line-break mode in the box: the label keeps its x
// and y, takes the box's width and the measured height, then shows the text.
void FitLabelHeightToText(uik::Label* label, const uik::Size& box, const std::string& text);
// The name label shows the name at the name's one-line width (at most maxWidth); the message
// label keeps the gap it had after the name label (whole points) and its right edge, and the
// decoration label moves by as much keeping its size.
void FollowUserName(uik::Label* name, uik::Label* message, uik::Label* decoration, const std::string& text,
                    double maxWidth = std::numeric_limits<double>::infinity());
// The text measured with the button's title font and line-break mode in a box of the button's
// width + 20 by its height: wider than limit selects Arial at the small size, else at the large
// size. The title itself is not set.
void FitButtonFont(uik::Button* button, const std::string& text, double limit, double smallSize,
                   double largeSize);

} // namespace zelk
