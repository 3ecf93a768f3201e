/*
 * Resizes a label whenever its text is set. The text is measured wrapped at the initial width, and
 * the line count, height and width follow from that. Measuring starts from the initial frame, not
 * the present one, so a label shrinks back after a long text.
 */
#include "zelkui/WEXLA_AutoSizeLabel.h"

#include <algorithm>
#include <cmath>

namespace zelk {

WEXLA_AutoSizeLabel::WEXLA_AutoSizeLabel(const uik::Rect& frame) : uik::Label(frame), initialFrame(frame) { }

void WEXLA_AutoSizeLabel::setText(std::optional<std::string> text)
{
    uik::Rect frame = initialFrame;
    if (!text) {
        setNumberOfLines(1);
    } else {
        const double width = initialFrame.size.width;
        const uik::Size wrapped =
            uik::TextMetrics::sizeWithFont(*text, fontSize(), uik::Size{width, 999999.0}, lineBreakMode());
        // The shrink-to-fit measurement of one line keeps the line's height.
        const double lineHeight = text->empty() ? 0.0 : uik::TextMetrics::lineHeight(fontSize());
        double wrappedHeight = wrapped.height;
        int lines = 1;
        if (lineHeight > 0.0) {
            // A wrapped height of 54 at line height 18 gives 3 lines; with mMaxNumLines 2 that
            // becomes 2 lines and height 36.
            lines = std::max(1, int(std::floor(wrappedHeight / lineHeight)));
            if (mMaxNumLines > 0 && mMaxNumLines < lines) {
                lines = mMaxNumLines;
                wrappedHeight = lineHeight * mMaxNumLines;
            }
        }
        setNumberOfLines(lines);
        // A label moved since creation stays where it is; a null text puts it back at the initial
        // origin.
        frame.origin = this->frame().origin;
        frame.size.height = std::max(initialFrame.size.height, wrappedHeight);
        frame.size.width = mPreserveOriginalWidth ? width : std::max(width, wrapped.width);
    }
    setFrame(frame);
    // The delegate is told between the two changes: it sees the new frame but still the old text.
    if (autoSizeDelegate)
        autoSizeDelegate->autoLabelChangedSize(*this);
    uik::Label::setText(text.value_or(std::string()));
}

} // namespace zelk
