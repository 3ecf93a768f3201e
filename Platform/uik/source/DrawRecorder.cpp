#include "uik/DrawRecorder.h"

#include "uik/Image.h"

namespace uik {

Color DrawRecorder::faded(Color color) const
{
    color.a *= mfAlpha;
    return color;
}

void DrawRecorder::fillRect(const Rect& rect, Color color)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::FillRect;
    command.rect = mTransform.apply(rect);
    command.color = faded(color);
    mCommands.push_back(command);
}

void DrawRecorder::drawText(const std::string& text, const Rect& rect, double fontSize, Color color)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.rect = mTransform.apply(rect);
    command.color = faded(color);
    command.text = text;
    command.fontSize = fontSize;
    mCommands.push_back(command);
}

void DrawRecorder::drawImage(const std::shared_ptr<const Image>& image, const Rect& rect)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.rect = mTransform.apply(rect);
    command.color = faded(Color::white());
    command.text = image->name();
    command.image = image;
    mCommands.push_back(command);
}

void DrawRecorder::strokeLine(Point from, Point to, double width, Color color)
{
    const Point a = mTransform.apply(from);
    const Point b = mTransform.apply(to);
    DrawCommand command;
    command.kind = DrawCommand::Kind::Line;
    command.rect = Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    command.color = faded(color);
    command.lineWidth = width;
    mCommands.push_back(command);
}

} // namespace uik
