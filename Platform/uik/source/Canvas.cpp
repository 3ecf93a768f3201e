#include "uik/Canvas.h"

#include <algorithm>
#include <cmath>

namespace uik {

namespace {

// How much of the pixel span [p, p + 1) the span [from, to) covers.
double spanCoverage(double from, double to, int p)
{
    return std::clamp(std::min(to, double(p) + 1.0) - std::max(from, double(p)), 0.0, 1.0);
}

uint8_t toByte(double value)
{
    return uint8_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace

Canvas::Canvas(int width, int height, double scale)
    : miWidth(std::max(width, 0)), miHeight(std::max(height, 0)), mfScale(scale > 0.0 ? scale : 1.0),
      maPremultiplied(size_t(miWidth) * size_t(miHeight) * 4, 0.0f)
{
    resetClip();
}

void Canvas::clear(Color color)
{
    for (size_t i = 0; i < maPremultiplied.size(); i += 4) {
        maPremultiplied[i] = float(color.r * color.a);
        maPremultiplied[i + 1] = float(color.g * color.a);
        maPremultiplied[i + 2] = float(color.b * color.a);
        maPremultiplied[i + 3] = float(color.a);
    }
}

void Canvas::setClip(const Rect& clip)
{
    miClipX0 = std::clamp(int(std::floor(clip.minX() * mfScale)), 0, miWidth);
    miClipY0 = std::clamp(int(std::floor(clip.minY() * mfScale)), 0, miHeight);
    miClipX1 = std::clamp(int(std::ceil(clip.maxX() * mfScale)), miClipX0, miWidth);
    miClipY1 = std::clamp(int(std::ceil(clip.maxY() * mfScale)), miClipY0, miHeight);
}

void Canvas::resetClip()
{
    miClipX0 = 0;
    miClipY0 = 0;
    miClipX1 = miWidth;
    miClipY1 = miHeight;
}

bool Canvas::inClip(int x, int y) const
{
    return x >= miClipX0 && x < miClipX1 && y >= miClipY0 && y < miClipY1;
}

void Canvas::blend(int x, int y, Color color, double coverage)
{
    if (!inClip(x, y))
        return;
    const double a = std::clamp(color.a * coverage, 0.0, 1.0);
    if (a <= 0.0)
        return;
    float* p = &maPremultiplied[(size_t(y) * size_t(miWidth) + size_t(x)) * 4];
    const float keep = float(1.0 - a);
    p[0] = float(color.r * a) + p[0] * keep;
    p[1] = float(color.g * a) + p[1] * keep;
    p[2] = float(color.b * a) + p[2] * keep;
    p[3] = float(a) + p[3] * keep;
}

void Canvas::fillRect(const Rect& rect, Color color)
{
    const double x0 = rect.minX() * mfScale, x1 = rect.maxX() * mfScale;
    const double y0 = rect.minY() * mfScale, y1 = rect.maxY() * mfScale;
    const int px0 = std::max(int(std::floor(x0)), miClipX0), px1 = std::min(int(std::ceil(x1)), miClipX1);
    const int py0 = std::max(int(std::floor(y0)), miClipY0), py1 = std::min(int(std::ceil(y1)), miClipY1);
    for (int y = py0; y < py1; ++y) {
        const double cy = spanCoverage(y0, y1, y);
        for (int x = px0; x < px1; ++x)
            blend(x, y, color, cy * spanCoverage(x0, x1, x));
    }
}

void Canvas::strokeLine(Point from, Point to, double width, Color color)
{
    const double ax = from.x * mfScale, ay = from.y * mfScale;
    const double bx = to.x * mfScale, by = to.y * mfScale;
    const double half = std::max(width * mfScale, 1.0) / 2.0;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const int px0 = std::max(int(std::floor(std::min(ax, bx) - half - 1.0)), miClipX0);
    const int px1 = std::min(int(std::ceil(std::max(ax, bx) + half + 1.0)), miClipX1);
    const int py0 = std::max(int(std::floor(std::min(ay, by) - half - 1.0)), miClipY0);
    const int py1 = std::min(int(std::ceil(std::max(ay, by) + half + 1.0)), miClipY1);
    for (int y = py0; y < py1; ++y) {
        for (int x = px0; x < px1; ++x) {
            // The distance from the pixel's centre to the segment; the edge is a pixel wide.
            const double cx = x + 0.5 - ax, cy = y + 0.5 - ay;
            const double t = length2 > 0.0 ? std::clamp((cx * dx + cy * dy) / length2, 0.0, 1.0) : 0.0;
            const double distance = std::hypot(cx - t * dx, cy - t * dy);
            blend(x, y, color, std::clamp(half + 0.5 - distance, 0.0, 1.0));
        }
    }
}

void Canvas::drawCoverage(int x, int y, int width, int height, int stride, const uint8_t* coverage,
                          Color color)
{
    if (coverage == nullptr)
        return;
    for (int row = std::max(0, miClipY0 - y); row < height && y + row < miClipY1; ++row) {
        const uint8_t* line = coverage + size_t(row) * size_t(stride);
        for (int column = std::max(0, miClipX0 - x); column < width && x + column < miClipX1; ++column) {
            if (line[column] != 0)
                blend(x + column, y + row, color, line[column] / 255.0);
        }
    }
}

void Canvas::drawPixels(const std::vector<uint8_t>& rgba, int width, int height, const Rect& rect,
                        double alpha)
{
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4 ||
        rect.size.width <= 0.0 || rect.size.height <= 0.0)
        return;
    const double x0 = rect.minX() * mfScale, y0 = rect.minY() * mfScale;
    const double w = rect.size.width * mfScale, h = rect.size.height * mfScale;
    const int px0 = std::max(int(std::floor(x0)), miClipX0), px1 = std::min(int(std::ceil(x0 + w)), miClipX1);
    const int py0 = std::max(int(std::floor(y0)), miClipY0), py1 = std::min(int(std::ceil(y0 + h)), miClipY1);
    for (int y = py0; y < py1; ++y) {
        const double cy = spanCoverage(y0, y0 + h, y);
        // The source pixel under this pixel's centre.
        const int sy = std::clamp(int((y + 0.5 - y0) / h * height), 0, height - 1);
        for (int x = px0; x < px1; ++x) {
            const int sx = std::clamp(int((x + 0.5 - x0) / w * width), 0, width - 1);
            const uint8_t* s = &rgba[(size_t(sy) * size_t(width) + size_t(sx)) * 4];
            const Color color{s[0] / 255.0, s[1] / 255.0, s[2] / 255.0, s[3] / 255.0 * alpha};
            blend(x, y, color, cy * spanCoverage(x0, x0 + w, x));
        }
    }
}

std::vector<uint8_t> Canvas::pixels() const
{
    std::vector<uint8_t> out(maPremultiplied.size());
    for (size_t i = 0; i < maPremultiplied.size(); i += 4) {
        const double a = maPremultiplied[i + 3];
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = a > 0.0 ? toByte(maPremultiplied[i + c] / a) : 0;
        out[i + 3] = toByte(a);
    }
    return out;
}

void Canvas::compositeOver(std::vector<uint8_t>& picture) const
{
    if (picture.size() != maPremultiplied.size())
        return;
    for (size_t i = 0; i < maPremultiplied.size(); i += 4) {
        const double keep = 1.0 - maPremultiplied[i + 3];
        const double below = picture[i + 3] / 255.0;
        const double alpha = maPremultiplied[i + 3] + below * keep;
        for (size_t c = 0; c < 3; ++c) {
            const double premultiplied = maPremultiplied[i + c] + picture[i + c] / 255.0 * below * keep;
            picture[i + c] = alpha > 0.0 ? toByte(premultiplied / alpha) : 0;
        }
        picture[i + 3] = toByte(alpha);
    }
}

} // namespace uik
