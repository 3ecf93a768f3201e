#pragma once
// Paints what views draw into the UI layer's canvas: filled rectangles, lines, one-line texts
// whose glyphs the current typeface renders (Typeface.h), and pictures that have pixels (a PNG or
// JPEG picture's decoded bytes); a picture with none leaves its place to what is below.
// Main thread only.

#include <vector>

#include "uik/Canvas.h"
#include "uik/DrawRecorder.h"

namespace uik {

class View;
class Screen;

namespace Painter {

// Commands in points of the canvas's coordinates.
void paint(const std::vector<DrawCommand>& commands, Canvas& canvas);
// The view and its visible subviews, with the view's bounds' top left at the origin (points).
void paintView(const View& view, Canvas& canvas, Point origin = {});
// The screen's visible windows, back to front, each at its frame, and the front alert over them.
void paintScreen(Screen& screen, Canvas& canvas);

} // namespace Painter

} // namespace uik
