#include "uik/Label.h"

#include <algorithm>

namespace uik {

Label::Label()
{
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

Size Label::sizeThatFits(Size size) const
{
    // Height is not a limit here: the platform's sizeThatFits measures all the lines allowed.
    return TextMetrics::sizeWithFont(mText, mfFontSize, Size{size.width, 0.0}, mBreak, miLines);
}

Rect Label::textRect() const
{
    const Rect& b = bounds();
    const Size text = TextMetrics::sizeWithFont(mText, mfFontSize, b.size, mBreak, miLines);
    double x = b.minX();
    if (mAlignment == TextAlignment::Center)
        x += (b.size.width - text.width) / 2.0;
    else if (mAlignment == TextAlignment::Right)
        x += b.size.width - text.width;
    return Rect(x, b.minY() + (b.size.height - text.height) / 2.0, text.width, text.height);
}

void Label::draw(DrawRecorder& recorder) const
{
    View::draw(recorder);
    if (mText.empty())
        return;
    // Each line the box shows, cut as the mode says, across the box by the alignment; the block
    // of lines centred in the height.
    const Rect& b = bounds();
    const std::vector<std::string> lines =
        TextMetrics::linesInBox(mText, mfFontSize, b.size, mBreak, miLines);
    const double height = TextMetrics::lineHeight(mfFontSize);
    double y = b.minY() + (b.size.height - height * double(lines.size())) / 2.0;
    for (const std::string& line : lines) {
        double width = TextMetrics::sizeOfLine(line, mfFontSize).width;
        if (b.size.width > 0.0)
            width = std::min(width, b.size.width);
        double x = b.minX();
        if (mAlignment == TextAlignment::Center)
            x += (b.size.width - width) / 2.0;
        else if (mAlignment == TextAlignment::Right)
            x += b.size.width - width;
        if (!line.empty())
            recorder.drawText(line, Rect(x, y, width, height), mfFontSize, mTextColor);
        y += height;
    }
}

} // namespace uik
