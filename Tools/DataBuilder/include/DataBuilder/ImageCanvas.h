#pragma once
// A small raster toolkit for the data builder's own images: an RGBA canvas (floats, alpha
// premultiplied) that shapes are painted onto with one pixel of anti-aliasing. A shape is a signed
// distance in pixels (negative inside) with the box it can cover; a paint gives the colour at a
// point. Pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5); y grows downwards.

#include <cstdint>
#include <functional>
#include <vector>

namespace DataBuilder {

// Straight (not premultiplied) colour, each channel 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// r, g, b as bytes; alpha 0 to 1.
Rgba Bytes(int r, int g, int b, float a = 1.0f);
Rgba Mix(const Rgba& from, const Rgba& to, float t);
Rgba WithAlpha(Rgba colour, float a);

struct Point {
    float x = 0, y = 0;
};

struct Shape {
    std::function<float(float x, float y)> distance;
    // The box outside which the shape covers nothing (before softening).
    float left = 0, top = 0, right = 0, bottom = 0;
};

Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
// A box with corners rounded by radius (0 for square corners).
Shape Box(float left, float top, float right, float bottom, float radius = 0);
// A line from a to b, halfWidth either side, round ends.
Shape Capsule(Point a, Point b, float halfWidth);
// A closed polygon (even-odd inside), any winding.
Shape Polygon(std::vector<Point> points);
Shape Ring(float cx, float cy, float radius, float halfWidth);
// A star of points tips between the two radii, the first tip at angle (radians, 0 = right,
// clockwise on screen).
Shape Star(float cx, float cy, int points, float outer, float inner, float angle);
// The regular polygon of the given corners.
Shape RegularPolygon(float cx, float cy, int corners, float radius, float angle);
// The wedge of a disc from angle from to angle to (radians, clockwise on screen from the right).
Shape Wedge(float cx, float cy, float radius, float from, float to);
Shape Union(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);

using Paint = std::function<Rgba(float x, float y)>;
Paint Solid(const Rgba& colour);
// From top at y0 to bottom at y1, held beyond.
Paint VerticalGradient(const Rgba& top, const Rgba& bottom, float y0, float y1);
// From the centre colour at the centre to the edge colour at radius, held beyond.
Paint RadialGradient(const Rgba& centre, const Rgba& edge, float cx, float cy, float radius);

enum class BlendMode {
    OVER, // the paint over what is there
    ADD, // light added: colour grows, alpha stays
    ERASE, // what is there cut away by the paint's alpha
};

class ImageCanvas {
public:
    ImageCanvas(int width, int height);

    int Width() const { return miWidth; }
    int Height() const { return miHeight; }

    // Paints the shape; softness widens the anti-aliased edge to that many pixels (a blur).
    void Fill(const Shape& shape, const Paint& paint, float softness = 0, BlendMode mode = BlendMode::OVER);
    void Fill(const Shape& shape, const Rgba& colour, float softness = 0, BlendMode mode = BlendMode::OVER);
    // Calls the function for every pixel centre; its colour is blended with the given amount.
    void Each(const std::function<Rgba(float x, float y)>& paint, BlendMode mode = BlendMode::OVER);
    // Blends the colour into one pixel over the given part of its area (0 to 1).
    void Cover(int x, int y, const Rgba& colour, float coverage, BlendMode mode = BlendMode::OVER);
    // Multiplies every pixel's alpha (and premultiplied colour) by the factor.
    void Fade(float factor);

    // Replaces the pixels with 8-bit straight RGBA of the canvas's size, rows from the top.
    void Load(const std::vector<uint8_t>& rgba);

    // Premultiplied RGBA floats of a pixel.
    const float* Pixel(int x, int y) const { return &maPixels[(static_cast<size_t>(y) * miWidth + x) * 4]; }

    // 8-bit RGBA, rows from the top: premultiplied (colour at most what light adds) or straight
    // (colour divided by alpha, clamped; clear pixels near visible ones take their colour, so that
    // filtering draws no dark fringe).
    std::vector<uint8_t> ToRgba8(bool premultiplied) const;

private:
    // How far, in pixels, colour spreads into clear pixels.
    static constexpr int K_BLEED_PASSES = 4;

    void BleedIntoClearPixels(std::vector<uint8_t>& bytes) const;

    int miWidth;
    int miHeight;
    std::vector<float> maPixels;
};

// Smooth value noise in 0 to 1 over a lattice of unit cells.
float ValueNoise(float x, float y, uint32_t seed);
// Octaves of ValueNoise, each twice the frequency and half the weight; 0 to 1.
float FractalNoise(float x, float y, int octaves, uint32_t seed);
// The same noise wrapping every period cells in x and y (for looping animations and tiles).
float TiledNoise(float x, float y, int period, int octaves, uint32_t seed);
// A stable number from a name (FNV-1a), for picking colours and seeds.
uint32_t NameHash(const char* text);

} // namespace DataBuilder
