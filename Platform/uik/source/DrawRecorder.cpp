/*
 * Records drawing calls as a list of commands instead of painting them. Each call maps its
 * geometry through the current transform, fades its colour by the current alpha and goes through
 * record, which stamps the clip. Later changes to transform, alpha or clip therefore leave
 * recorded commands as they are.
 */
#include "uik/DrawRecorder.h"

#include <algorithm>

#include "uik/Image.h"

namespace uik {

Color DrawRecorder::faded(Color color) const
{
    color.a *= mfAlpha;
    return color;
}

std::optional<Rect> ClipIntersection(const std::optional<Rect>& a, const std::optional<Rect>& b)
{
    // A missing clip means unlimited, so the other one decides alone.
    if (!a)
        return b;
    if (!b)
        return a;
    const double x0 = std::max(a->minX(), b->minX()), y0 = std::max(a->minY(), b->minY());
    const double x1 = std::min(a->maxX(), b->maxX()), y1 = std::min(a->maxY(), b->maxY());
    // Spans 0 to 10 and 20 to 30 give x0 20 and x1 10; the width is held at 0, an empty clip
    // rather than none.
    return Rect(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
}

void DrawRecorder::clipTo(const Rect& rect)
{
    // A new clip can only narrow the present one.
    mClip = ClipIntersection(mClip, mTransform.apply(rect));
}

void DrawRecorder::record(DrawCommand command)
{
    command.clip = mClip;
    mCommands.push_back(std::move(command));
}

void DrawRecorder::fillRect(const Rect& rect, Color color)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::FillRect;
    command.rect = mTransform.apply(rect);
    command.color = faded(color);
    record(std::move(command));
}

void DrawRecorder::drawText(const std::string& text, const Rect& rect, double fontSize, Color color)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.rect = mTransform.apply(rect);
    command.color = faded(color);
    command.text = text;
    command.fontSize = fontSize;
    record(std::move(command));
}

void DrawRecorder::drawImage(const std::shared_ptr<const Image>& image, const Rect& rect)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.rect = mTransform.apply(rect);
    command.color = faded(Color::white());
    // The image is dereferenced here, so it must not be null.
    command.text = image->name();
    command.image = image;
    record(std::move(command));
}

void DrawRecorder::strokeLine(Point from, Point to, double width, Color color)
{
    const Point a = mTransform.apply(from);
    const Point b = mTransform.apply(to);
    DrawCommand command;
    command.kind = DrawCommand::Kind::Line;
    // Holds the start and the signed way to the end: from x 10 to x 4 the width is -6.
    command.rect = Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    command.color = faded(color);
    command.lineWidth = width;
    record(std::move(command));
}

} // namespace uik
