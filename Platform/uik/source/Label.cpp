#include "uik/Label.h"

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
    if (!mText.empty())
        recorder.drawText(mText, textRect(), mfFontSize, mTextColor);
}

} // namespace uik
