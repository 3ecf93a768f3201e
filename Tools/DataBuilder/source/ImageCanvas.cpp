/*
 * Draws anti-aliased images from signed distance functions and turns them into 8-bit RGBA. A Shape
 * pairs a distance, negative inside, with the bounds that Fill scans, and a Paint gives the colour
 * at a point. Fill turns distance into coverage and hands each touched pixel to Cover, which
 * blends it into a float buffer whose colours are premultiplied by alpha. ToRgba8 ends the path by
 * clamping, rounding and, if asked, dividing alpha back out. The noise and hash functions keep no
 * state, so equal arguments give equal results.
 */
#include "DataBuilder/ImageCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace DataBuilder {

namespace {

constexpr float KF_CANVAS_PI = 3.14159265f;

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// Projects the point onto the segment and clamps to its ends. From (0,0) to (10,0), the point
// (13,4) gives t = 1.3, clamped to 1, and so a distance of 5.
float SegmentDistance(float px, float py, Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // A segment of no length would divide by zero, so it counts as the point a.
    float t = lengthSquared > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Length(px - (a.x + t * dx), py - (a.y + t * dy));
}

// With an inner radius, outer and inner points alternate: 5 corners give 10 points 36 degrees
// apart. An inner radius of 0 gives the plain polygon. As y grows downwards, an angle of -pi/2
// puts the first corner at the top.
std::vector<Point> StarPoints(float cx, float cy, int corners, float outer, float inner, float angle)
{
    std::vector<Point> points;
    const int count = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        const float radius = inner > 0 && i % 2 == 1 ? inner : outer;
        const float a = angle + static_cast<float>(i) * 2.0f * KF_CANVAS_PI / static_cast<float>(count);
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return points;
}

uint32_t Hash(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates are fine here.
    uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float Lattice(int x, int y, uint32_t seed)
{
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFu) / 65535.0f;
}

// The slope is zero at 0 and 1, which hides the borders between noise cells.
float Smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// Blends the random values at the four corners of the cell around the point. A period above 0
// repeats the pattern after that many cells both ways; 0 leaves it unbounded.
float Noise(float x, float y, int period, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = x0 + 1, y1 = y0 + 1;
    if (period > 0) {
        // The remainder of a negative number is negative in C++, hence the second step: with a
        // period of 4, cell -1 becomes 3.
        const auto wrap = [period](int v) { return (v % period + period) % period; };
        x0 = wrap(x0), x1 = wrap(x1), y0 = wrap(y0), y1 = wrap(y1);
    }
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float top = Lattice(x0, y0, seed) + (Lattice(x1, y0, seed) - Lattice(x0, y0, seed)) * tx;
    const float bottom = Lattice(x0, y1, seed) + (Lattice(x1, y1, seed) - Lattice(x0, y1, seed)) * tx;
    return top + (bottom - top) * ty;
}

// Adds layers of noise, each twice as fine and half as strong as the one before, then divides by
// the total weight to stay within 0 to 1. Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875.
float Octaves(float x, float y, int period, int octaves, uint32_t seed)
{
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * Noise(x, y, period, seed + static_cast<uint32_t>(i) * 101u);
        total += weight;
        x *= 2, y *= 2;
        // The period has to double along with the coordinates, or the finer layers would repeat at
        // the wrong place. A period of 0 stays 0.
        period *= 2;
        weight *= 0.5f;
    }
    return total > 0 ? sum / total : 0.0f;
}

} // namespace

// Only the colour channels are scaled from 0-255; alpha is already a fraction.
Rgba Bytes(int r, int g, int b, float a)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            a};
}

Rgba Mix(const Rgba& from, const Rgba& to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(Rgba colour, float a)
{
    colour.a = a;
    return colour;
}

Shape Circle(float cx, float cy, float radius)
{
    return {[=](float x, float y) { return Length(x - cx, y - cy) - radius; }, cx - radius, cy - radius,
            cx + radius, cy + radius};
}

// The distance is exact only when both radii are equal. Elsewhere it is an approximation scaled by
// the smaller radius, so the soft edge widens towards the ends of the long axis. Neither radius
// may be 0.
Shape Ellipse(float cx, float cy, float rx, float ry)
{
    const float scale = std::min(rx, ry);
    return {[=](float x, float y) { return (Length((x - cx) / rx, (y - cy) / ry) - 1.0f) * scale; }, cx - rx,
            cy - ry, cx + rx, cy + ry};
}

Shape Box(float left, float top, float right, float bottom, float radius)
{
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The half sizes are those of an inner box shrunk by the radius; subtracting the radius from
    // the distance grows it back with round corners. For a box from 0 to 10 with radius 2 they are
    // 3, and the edge point (10,5) gives 2 - 2 = 0.
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    return {[=](float x, float y) {
                const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
                return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                       radius;
            },
            left, top, right, bottom};
}

Shape Capsule(Point a, Point b, float halfWidth)
{
    return {[=](float x, float y) { return SegmentDistance(x, y, a, b) - halfWidth; },
            std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth, std::max(a.x, b.x) + halfWidth,
            std::max(a.y, b.y) + halfWidth};
}

Shape Polygon(std::vector<Point> points)
{
    Shape shape;
    shape.left = shape.top = std::numeric_limits<float>::max();
    shape.right = shape.bottom = std::numeric_limits<float>::lowest();
    // The bounds must be taken before the points are moved into the lambda below.
    for (const Point& p : points) {
        shape.left = std::min(shape.left, p.x), shape.right = std::max(shape.right, p.x);
        shape.top = std::min(shape.top, p.y), shape.bottom = std::max(shape.bottom, p.y);
    }
    shape.distance = [points = std::move(points)](float x, float y) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            nearest = std::min(nearest, SegmentDistance(x, y, a, b));
            // Even-odd test: each edge crossed by a ray to the right flips the state. Comparing
            // with > on both ends counts a shared corner once and skips level edges, which would
            // divide by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
    return shape;
}

Shape Ring(float cx, float cy, float radius, float halfWidth)
{
    const float outer = radius + halfWidth;
    return {[=](float x, float y) { return std::abs(Length(x - cx, y - cy) - radius) - halfWidth; },
            cx - outer, cy - outer, cx + outer, cy + outer};
}

Shape Star(float cx, float cy, int points, float outer, float inner, float angle)
{
    return Polygon(StarPoints(cx, cy, points, outer, inner, angle));
}

Shape RegularPolygon(float cx, float cy, int corners, float radius, float angle)
{
    return Polygon(StarPoints(cx, cy, corners, radius, 0.0f, angle));
}

Shape Wedge(float cx, float cy, float radius, float from, float to)
{
    std::vector<Point> points = {{cx, cy}};
    // Twelve steps per radian keep the arc smooth: a quarter turn gets 18.
    const int steps = std::max(2, static_cast<int>(std::abs(to - from) * 12.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return Polygon(std::move(points));
}

Shape Union(const Shape& a, const Shape& b)
{
    return {[a, b](float x, float y) { return std::min(a.distance(x, y), b.distance(x, y)); },
            std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Cutting never reaches outside a, so the bounds of a are enough.
Shape Subtract(const Shape& a, const Shape& b)
{
    return {[a, b](float x, float y) { return std::max(a.distance(x, y), -b.distance(x, y)); }, a.left, a.top,
            a.right, a.bottom};
}

Paint Solid(const Rgba& colour)
{
    return [colour](float, float) { return colour; };
}

// The colour stays constant beyond y0 and y1, which must differ.
Paint VerticalGradient(const Rgba& top, const Rgba& bottom, float y0, float y1)
{
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// The centre need not be the shape's own, so a highlight can sit off the middle.
Paint RadialGradient(const Rgba& centre, const Rgba& edge, float cx, float cy, float radius)
{
    return [=](float x, float y) {
        return Mix(centre, edge, std::clamp(Length(x - cx, y - cy) / radius, 0.0f, 1.0f));
    };
}

ImageCanvas::ImageCanvas(int width, int height)
    : miWidth(width), miHeight(height), maPixels(static_cast<size_t>(width) * height * 4, 0.0f)
{
}

// Does no bounds check, so callers must pass a pixel inside the canvas. The colour comes in with
// straight alpha and is multiplied by it here.
void ImageCanvas::Cover(int x, int y, const Rgba& colour, float coverage, BlendMode mode)
{
    float* p = &maPixels[(static_cast<size_t>(y) * miWidth + x) * 4];
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    switch (mode) {
    case BlendMode::OVER:
        p[0] = colour.r * a + p[0] * (1 - a);
        p[1] = colour.g * a + p[1] * (1 - a);
        p[2] = colour.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
        break;
    case BlendMode::ADD:
        // Alpha is left alone, and sums may pass 1 until ToRgba8 clamps them.
        p[0] += colour.r * a, p[1] += colour.g * a, p[2] += colour.b * a;
        break;
    case BlendMode::ERASE:
        // Scaling all four channels alike keeps the pixel premultiplied; the paint's colour plays
        // no part, only its alpha.
        for (int k = 0; k < 4; ++k)
            p[k] *= 1 - a;
        break;
    }
}

void ImageCanvas::Fill(const Shape& shape, const Paint& paint, float softness, BlendMode mode)
{
    // The edge is a ramp this wide, centred on the outline, where coverage is one half. At
    // softness 0.6 it is 1.6 wide, so a pixel centre 0.5 inside gets 0.5 + 0.5 / 1.6 = 0.81.
    const float edge = 1.0f + std::max(softness, 0.0f);
    // Clipping to the canvas here is what makes the unchecked access in Cover valid. A shape
    // wholly outside leaves an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left - edge)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top - edge)));
    const int x1 = std::min(miWidth - 1, static_cast<int>(std::ceil(shape.right + edge)));
    const int y1 = std::min(miHeight - 1, static_cast<int>(std::ceil(shape.bottom + edge)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float coverage = std::clamp(0.5f - shape.distance(px, py) / edge, 0.0f, 1.0f);
            if (coverage > 0)
                Cover(x, y, paint(px, py), coverage, mode);
        }
    }
}

void ImageCanvas::Fill(const Shape& shape, const Rgba& colour, float softness, BlendMode mode)
{
    Fill(shape, Solid(colour), softness, mode);
}

void ImageCanvas::Each(const std::function<Rgba(float x, float y)>& paint, BlendMode mode)
{
    for (int y = 0; y < miHeight; ++y)
        for (int x = 0; x < miWidth; ++x)
            Cover(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1.0f, mode);
}

void ImageCanvas::Fade(float factor)
{
    for (float& value : maPixels)
        value *= factor;
}

// Takes straight alpha and overwrites pixels rather than blending. Bytes are copied in order with
// no notion of rows, so the data must have the canvas's width; a shorter buffer leaves the rest
// unchanged.
void ImageCanvas::Load(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size() && i + 3 < maPixels.size(); i += 4) {
        const float a = static_cast<float>(rgba[i + 3]) / 255.0f;
        for (int k = 0; k < 3; ++k)
            maPixels[i + k] = static_cast<float>(rgba[i + k]) / 255.0f * a;
        maPixels[i + 3] = a;
    }
}

std::vector<uint8_t> ImageCanvas::ToRgba8(bool premultiplied) const
{
    std::vector<uint8_t> bytes(maPixels.size());
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < maPixels.size(); i += 4) {
        const float a = std::clamp(maPixels[i + 3], 0.0f, 1.0f);
        for (int k = 0; k < 3; ++k) {
            const float v = maPixels[i + k];
            // Half-transparent red is held as 0.5, 0, 0, 0.5 and comes out as 255, 0, 0, 128
            // straight or 128, 0, 0, 128 premultiplied. A pixel without alpha has no colour to
            // recover and gets black.
            bytes[i + k] = byte(premultiplied ? v : (a > 0 ? v / a : 0.0f));
        }
        bytes[i + 3] = byte(a);
    }
    // Premultiplied clear pixels must stay black, or filtering would add their colour to the
    // image.
    if (!premultiplied)
        BleedIntoClearPixels(bytes);
    return bytes;
}

void ImageCanvas::BleedIntoClearPixels(std::vector<uint8_t>& bytes) const
{
    // Filtering mixes a clear pixel's colour into its visible neighbours: give each clear pixel
    // the mean colour of the nearest visible ones, ring by ring.
    std::vector<bool> known(static_cast<size_t>(miWidth) * miHeight);
    // Judged on the rounded byte, so an alpha too faint to reach 1 counts as clear.
    for (size_t i = 0; i < known.size(); ++i)
        known[i] = bytes[i * 4 + 3] != 0;
    for (int pass = 0; pass < K_BLEED_PASSES; ++pass) {
        // Pixels filled in this pass become sources only in the next; otherwise colour would run
        // along the scan direction. Each pass reaches one pixel further, and alpha stays 0.
        std::vector<size_t> filled;
        for (int y = 0; y < miHeight; ++y) {
            for (int x = 0; x < miWidth; ++x) {
                const size_t at = static_cast<size_t>(y) * miWidth + x;
                if (known[at])
                    continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= miWidth || ny >= miHeight)
                            continue;
                        const size_t near = static_cast<size_t>(ny) * miWidth + nx;
                        if (!known[near])
                            continue;
                        for (int k = 0; k < 3; ++k)
                            sum[k] += bytes[near * 4 + k];
                        ++count;
                    }
                if (count == 0)
                    continue;
                for (int k = 0; k < 3; ++k)
                    bytes[at * 4 + k] = static_cast<uint8_t>(sum[k] / count);
                filled.push_back(at);
            }
        }
        // Nothing is left to fill, or no visible pixel exists to start from.
        if (filled.empty())
            break;
        for (size_t at : filled)
            known[at] = true;
    }
}

float ValueNoise(float x, float y, uint32_t seed)
{
    return Noise(x, y, 0, seed);
}

float FractalNoise(float x, float y, int octaves, uint32_t seed)
{
    return Octaves(x, y, 0, octaves, seed);
}

float TiledNoise(float x, float y, int period, int octaves, uint32_t seed)
{
    // A period of 0 would switch the wrapping off, so at least 1 is used.
    return Octaves(x, y, std::max(period, 1), octaves, seed);
}

// The 32-bit FNV-1a hash of a zero-terminated string, which must not be null.
uint32_t NameHash(const char* text)
{
    uint32_t hash = 2166136261u;
    for (const char* p = text; *p; ++p) {
        // The cast gives bytes above 127 the same value whether char is signed or not.
        hash ^= static_cast<uint8_t>(*p);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace DataBuilder
