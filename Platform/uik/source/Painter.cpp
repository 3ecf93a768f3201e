/*
 * Paints recorded drawing commands onto a canvas. A view is first recorded from its hierarchy,
 * then its commands are painted in order, so later ones cover earlier ones. Pictures made of views
 * hold recordings themselves, which are fitted to their place and sent through the same command
 * loop. A screen is its windows followed by the front alert, if there is one.
 */
#include "uik/Painter.h"

#include <cmath>

#include "uik/AlertPanel.h"
#include "uik/Image.h"
#include "uik/Typeface.h"
#include "uik/Window.h"

namespace uik::Painter {

namespace {

void paintTextLine(const DrawCommand& command, Canvas& canvas)
{
    if (command.fontSize <= 0.0 || command.color.a <= 0.0)
        return;
    const double scale = canvas.scale();
    // Glyphs are rendered at the size in pixels and placed from the line's pixel corner, so
    // that the rasterizer's hinting lands on whole pixels.
    const int left = int(std::lround(command.rect.minX() * scale));
    const int top = int(std::lround(command.rect.minY() * scale));
    // Clipped across to the line's box; the full line height down, with room for descenders.
    canvas.setClip(*ClipIntersection(
        command.clip, Rect(command.rect.minX(), command.rect.minY() - command.fontSize,
                           command.rect.size.width, command.rect.size.height + 2.0 * command.fontSize)));
    // The font size is in pixels here, matching the pixel corner above: 12 points at scale 2 are
    // rendered at 24.
    Typeface::current().forEachGlyph(
        command.text, command.fontSize * scale, [&](const Typeface::GlyphImage& glyph) {
            canvas.drawCoverage(left + glyph.x, top + glyph.y, glyph.width, glyph.height, glyph.stride,
                                glyph.coverage, command.color);
        });
    canvas.resetClip();
}

// Declared ahead because paintImage and paintCommands call each other, which lets a recorded
// picture contain further pictures.
void paintCommands(const std::vector<DrawCommand>& commands, Canvas& canvas);

void paintImage(const DrawCommand& command, Canvas& canvas)
{
    if (command.image == nullptr)
        return;
    // Pixels take precedence over a recording, and only the alpha of the command's colour applies
    // to them.
    if (const Image::Pixels* pixels = command.image->pixels()) {
        canvas.drawPixels(pixels->rgba, pixels->width, pixels->height, command.rect, command.color.a);
        return;
    }
    // A picture made of a view: its recording, stretched from the picture's size to the place.
    const Size size = command.image->size();
    // The size check also protects the divisions below from a zero width or height.
    if (command.image->recording().empty() || size.width <= 0.0 || size.height <= 0.0)
        return;
    // A 100 by 50 picture in a 200 by 150 place gives sx 2 and sy 3: a box at x 10, 20 wide, lands
    // 20 from the place's left edge, 40 wide.
    const double sx = command.rect.size.width / size.width, sy = command.rect.size.height / size.height;
    // Changed on a copy, since the picture may be drawn again elsewhere at another size.
    std::vector<DrawCommand> placed = command.image->recording();
    for (DrawCommand& inner : placed) {
        inner.rect =
            Rect(command.rect.minX() + inner.rect.minX() * sx, command.rect.minY() + inner.rect.minY() * sy,
                 inner.rect.size.width * sx, inner.rect.size.height * sy);
        // Font size and line width are single numbers, so they follow the vertical scale even when
        // the picture is stretched unevenly.
        inner.fontSize *= sy;
        inner.lineWidth *= sy;
        // Fading multiplies: a half-clear command in a half-clear picture ends at 0.25.
        inner.color.a *= command.color.a;
        if (inner.clip)
            inner.clip = Rect(command.rect.minX() + inner.clip->minX() * sx,
                              command.rect.minY() + inner.clip->minY() * sy, inner.clip->size.width * sx,
                              inner.clip->size.height * sy);
        // Must come after the recorded clip is mapped, as both have to be in the same coordinates.
        // A command without its own clip takes the picture's.
        inner.clip = ClipIntersection(inner.clip, command.clip);
    }
    paintCommands(placed, canvas);
}

void paintCommands(const std::vector<DrawCommand>& commands, Canvas& canvas)
{
    for (const DrawCommand& command : commands) {
        if (command.clip)
            canvas.setClip(*command.clip);
        switch (command.kind) {
        case DrawCommand::Kind::FillRect:
            canvas.fillRect(command.rect, command.color);
            break;
        case DrawCommand::Kind::Text:
            paintTextLine(command, canvas);
            break;
        case DrawCommand::Kind::Image:
            paintImage(command, canvas);
            break;
        case DrawCommand::Kind::Line:
            canvas.strokeLine(command.rect.origin, Point{command.rect.maxX(), command.rect.maxY()},
                              command.lineWidth, command.color);
            break;
        }
        // Reset after each command, so that a clip does not carry over to a following command that
        // has none.
        canvas.resetClip();
    }
}

} // namespace

void paint(const std::vector<DrawCommand>& commands, Canvas& canvas)
{
    paintCommands(commands, canvas);
}

void paintView(const View& view, Canvas& canvas, Point origin)
{
    DrawRecorder recorder;
    const Rect& b = view.bounds();
    // Brings the corner of the bounds to origin: with bounds starting at y 30 and an origin of y
    // 5, content moves by -25.
    recorder.setTransform(AffineTransform::translation(origin.x - b.origin.x, origin.y - b.origin.y));
    view.drawHierarchy(recorder);
    paint(recorder.commands(), canvas);
}

void paintScreen(Screen& screen, Canvas& canvas)
{
    for (Window* window : screen.windows())
        paintView(*window, canvas, window->frame().origin);
    // Comes after the windows so that the alert lies on top of them.
    if (const AlertViewRef alert = AlertRegistry::shared().front()) {
        const std::shared_ptr<View> panel = makeAlertPanel(*alert, screen.bounds());
        paintView(*panel, canvas, screen.bounds().origin);
    }
}

} // namespace uik::Painter
