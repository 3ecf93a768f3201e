#include "uik/ActivityIndicator.h"

#include <algorithm>
#include <cmath>

namespace uik {

ActivityIndicator::ActivityIndicator()
{
    setHidden(true);
}

ActivityIndicator::ActivityIndicator(const Rect& frame) : View(frame)
{
    setHidden(true);
}

void ActivityIndicator::startAnimating()
{
    mbAnimating = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating()
{
    mbAnimating = false;
    if (mbHidesWhenStopped)
        setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    mbHidesWhenStopped = hides;
    if (!mbAnimating)
        setHidden(hides);
}

void ActivityIndicator::draw(DrawRecorder& recorder) const
{
    View::draw(recorder);
    // Twelve spokes round the centre, fading round from the one at the top; without a clock the
    // wheel does not turn.
    const Rect& b = bounds();
    const double radius = std::min(b.size.width, b.size.height) / 2.0;
    if (radius <= 0.0)
        return;
    const Point centre{b.midX(), b.midY()};
    const double width = std::max(radius * 0.18, 1.0);
    for (int spoke = 0; spoke < K_SPOKES; ++spoke) {
        const double angle = 2.0 * M_PI * spoke / K_SPOKES;
        const double dx = std::sin(angle), dy = -std::cos(angle);
        Color color = mColor;
        color.a *= 1.0 - 0.75 * double(spoke) / K_SPOKES;
        recorder.strokeLine(
            Point{centre.x + dx * radius * 0.45, centre.y + dy * radius * 0.45},
            Point{centre.x + dx * (radius - width / 2.0), centre.y + dy * (radius - width / 2.0)}, width,
            color);
    }
}

} // namespace uik
