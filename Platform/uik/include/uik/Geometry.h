#pragma once
// Points, sizes, rectangles and affine transforms in points (the platform's unit; y grows
// downward). Transforms map (x, y) to (a x + c y + tx, b x + d y + ty), as the platform's do, so
// a rotation by a positive angle turns clockwise on screen.

#include <cmath>

namespace uik {

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0.0;
    double height = 0.0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} { }
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2.0; }
    double midY() const { return origin.y + size.height / 2.0; }
    // Half-open: the left and top edges are inside, the right and bottom ones are not.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& other) const
    {
        return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() &&
               other.minY() < maxY();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct AffineTransform {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static AffineTransform identity() { return {}; }
    // Radians.
    static AffineTransform rotation(double angle)
    {
        const double s = std::sin(angle);
        const double co = std::cos(angle);
        return {co, s, -s, co, 0.0, 0.0};
    }
    static AffineTransform scale(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    static AffineTransform translation(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }

    bool isIdentity() const { return *this == identity(); }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform, then the other one.
    AffineTransform concat(const AffineTransform& then) const;
    // A singular transform (zero scale) inverts to itself, as the platform's does.
    AffineTransform inverted() const;
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

// The smallest rectangle holding the four points.
Rect boundingBox(const Point (&corners)[4]);

} // namespace uik
