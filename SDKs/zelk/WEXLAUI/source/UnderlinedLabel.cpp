#include "zelkui/UnderlinedLabel.h"

namespace zelk {

void UnderlinedLabel::draw(uik::DrawRecorder& recorder) const
{
    const uik::Rect& b = bounds();
    const uik::Size text =
        uik::TextMetrics::sizeWithFont(this->text(), fontSize(), b.size, uik::LineBreakMode::Clip);
    const double x = (b.size.width - text.width) / 2.0;
    const double y = b.size.height - 3.0;
    recorder.strokeLine(uik::Point{x, y}, uik::Point{x + text.width, y}, 0.4, textColor());
    uik::Label::draw(recorder);
}

} // namespace zelk
