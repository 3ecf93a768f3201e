#pragma once
// The UI layer's pixels: an RGBA image the painter fills from what the views drew, laid over the
// game's picture when the frame is shown. Places and sizes are given in points and multiplied by
// the canvas's scale (pixels per point); edges that fall inside a pixel cover it partly, so thin
// lines and rounded text keep their weight. Pixels are kept premultiplied by their alpha and
// handed out straight (pixels()).
//
// A canvas does no text layout: it lays coverage images (glyphs) and pictures where it is told.

#include <cstdint>
#include <vector>

#include "uik/DrawRecorder.h"
#include "uik/Geometry.h"

namespace uik {

class Canvas {
public:
    // A transparent layer; sizes in pixels.
    Canvas(int width, int height, double scale = 1.0);

    int width() const { return miWidth; }
    int height() const { return miHeight; }
    double scale() const { return mfScale; }

    void clear(Color color = Color::clear());
    // Drawing outside the clip (in points; the whole canvas when none) leaves the pixels alone.
    void setClip(const Rect& clip);
    void resetClip();

    void fillRect(const Rect& rect, Color color);
    // A line of the width (points) between the two points, with round ends.
    void strokeLine(Point from, Point to, double width, Color color);
    // An 8-bit coverage image (a glyph) of the colour with its top-left corner at the pixel.
    void drawCoverage(int x, int y, int width, int height, int stride, const uint8_t* coverage, Color color);
    // Straight RGBA pixels (rows top first) stretched over the rectangle, faded by the alpha.
    void drawPixels(const std::vector<uint8_t>& rgba, int width, int height, const Rect& rect, double alpha);

    // The layer's pixels, straight RGBA, rows top first.
    std::vector<uint8_t> pixels() const;
    // Lays the layer over a picture of the same size (straight RGBA rows top first), as the
    // frame shows the UI over the game.
    void compositeOver(std::vector<uint8_t>& picture) const;

private:
    // Blends the colour into the pixel with the coverage (0 to 1).
    void blend(int x, int y, Color color, double coverage);
    bool inClip(int x, int y) const;

    int miWidth = 0;
    int miHeight = 0;
    double mfScale = 1.0;
    int miClipX0 = 0, miClipY0 = 0, miClipX1 = 0, miClipY1 = 0; // pixels, end exclusive
    std::vector<float> maPremultiplied; // four a pixel, 0 to 1
};

} // namespace uik
