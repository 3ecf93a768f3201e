// The world's single effect images (all premultiplied): glows and flares, rain and snow, marks
// on the ground, lightning, the super features' pieces, debris, manholes, water, overlays and
// the drive-in spline's marks.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "SheetArt.h"

namespace DataBuilder {

namespace {

using EffectPainter = void (*)(ImageCanvas&);

// A soft, noisy blot: dark in the middle, frayed at the edge.
void Blot(ImageCanvas& c, const Rgba& colour, float alpha, uint32_t seed)
{
    // Half the width serves both axes here and in most round painters below, so they expect a
    // square canvas. On 64 pixels h is 32, and dx and dy run from -1 to 1.
    const float h = W(c) / 2.0f;
    c.Each([&](float x, float y) {
        const float dx = (x - h) / h, dy = (y - h) / h;
        const float n = FractalNoise(dx * 3.0f, dy * 3.0f, 4, seed);
        // Noise of 0.5 leaves the distance alone, while other values push the edge in or out,
        // which frays it. In the middle of the scorch mark with n at 0.5, alpha is 0.9 * 1 * 0.85,
        // or about 0.77.
        const float d = std::sqrt(dx * dx + dy * dy) + (n - 0.5f) * 0.5f;
        return WithAlpha(colour, alpha * (1.0f - SmoothStep(0.35f, 0.95f, d)) * (0.7f + 0.3f * n));
    });
}

// A soft puff of smoke or dust.
void Puff(ImageCanvas& c, const Rgba& light, const Rgba& dark, uint32_t seed)
{
    // The same noise value picks the colour and bends the edge: a high n is lighter and also
    // counts as further out, so the light parts thin out sooner than the dark ones.
    const float h = W(c) / 2.0f;
    c.Each([&](float x, float y) {
        const float dx = (x - h) / h, dy = (y - h) / h;
        const float n = FractalNoise(dx * 2.5f + 7.0f, dy * 2.5f, 4, seed);
        const float d = std::sqrt(dx * dx + dy * dy) + (n - 0.5f) * 0.6f;
        return WithAlpha(Mix(dark, light, n), 0.85f * (1.0f - SmoothStep(0.3f, 0.95f, d)));
    });
}

// Draws a bolt from the middle of the top edge to the bottom in eight joined pieces. The seed
// alone decides the bends, so the same seed gives the same bolt on each build.
void ZigZag(ImageCanvas& c, uint32_t seed)
{
    const float w = W(c), hgt = H(c);
    Point last{w / 2.0f, 0.0f};
    for (int i = 1; i <= 8; ++i) {
        // For noise from 0 to 1 the bend is at most 0.35 of the width to either side. On a 32
        // pixel wide bolt the joints stay between 4.8 and 27.2, which leaves room for the halo.
        const float wobble = (ValueNoise(static_cast<float>(i) * 1.7f, 0.5f, seed) - 0.5f) * w * 0.7f;
        const Point next{w / 2.0f + wobble, hgt * static_cast<float>(i) / 8.0f};
        // The wide blue halo goes on before the thin pale core of the same piece, so the core
        // stays crisp on top of it.
        c.Fill(Capsule(last, next, w * 0.12f), WithAlpha(Bytes(120, 150, 255), 0.5f), w * 0.1f,
               BlendMode::ADD);
        c.Fill(Capsule(last, next, w * 0.04f), Bytes(240, 245, 255), 0.5f);
        last = next;
    }
}

void Tornado(ImageCanvas& c, float turn)
{
    const float h = W(c) / 2.0f;
    c.Each([&](float x, float y) {
        const float dx = (x - h) / h, dy = (y - h) / h;
        const float r = std::sqrt(dx * dx + dy * dy);
        // Adding the radius to the angle winds the streaks into a spiral. The factor 3 below gives
        // three arms, and being a whole number it hides the jump of atan2 from pi to -pi.
        const float angle = std::atan2(dy, dx) + r * 5.0f + turn;
        const float streak = 0.5f + 0.5f * std::sin(angle * 3.0f);
        // Clear in the eye up to 0.1 and beyond radius 1, and full between 0.4 and 0.6.
        const float ring = (1.0f - SmoothStep(0.6f, 1.0f, r)) * SmoothStep(0.1f, 0.4f, r);
        return WithAlpha(Mix(Bytes(120, 105, 85), Bytes(200, 185, 160), streak),
                         ring * (0.4f + 0.5f * streak));
    });
}

// The outline is given in fractions of the canvas and scaled by the width on both axes, so a new
// shape is written once for any square size: 0.3 becomes 9.6 on 32 pixels.
void Debris(ImageCanvas& c, const std::vector<Point>& outline, const Rgba& colour)
{
    const float s = W(c);
    std::vector<Point> points;
    for (const Point& p : outline)
        points.push_back({p.x * s, p.y * s});
    c.Fill(Polygon(points), colour, 0.5f);
    c.Fill(Polygon(points), WithAlpha(Bytes(0, 0, 0), 0.25f), 0.5f);
    c.Each(
        [&](float x, float y) {
            return WithAlpha(Bytes(255, 255, 255), 0.15f * FractalNoise(x / 6, y / 6, 2, 5u));
        },
        BlendMode::OVER);
}

void Leaf(ImageCanvas& c, float angle, const Rgba& colour)
{
    const float h = W(c) / 2.0f;
    const float ca = std::cos(angle), sa = std::sin(angle);
    // Three overlapping blobs are strung along the angle. Only their centres follow it, as the
    // ellipses themselves stay level. Each one mixes in more dark green: 0, 0.3, then 0.6.
    for (int i = -1; i <= 1; ++i) {
        const float ox = ca * h * 0.35f * static_cast<float>(i), oy = sa * h * 0.35f * static_cast<float>(i);
        c.Fill(Ellipse(h + ox, h + oy, h * 0.32f, h * 0.18f),
               Mix(colour, Bytes(40, 90, 30), 0.3f * static_cast<float>(i + 1)), 0.5f);
    }
    c.Fill(Capsule({h - ca * h * 0.8f, h - sa * h * 0.8f}, {h + ca * h * 0.8f, h + sa * h * 0.8f}, 1.0f),
           Bytes(90, 60, 30), 0.3f);
}

void Banknote(ImageCanvas& c, float tilt)
{
    const float s = W(c);
    const float h = s / 2.0f;
    const float ca = std::cos(tilt), sa = std::sin(tilt);
    // Turns a point given relative to the centre by the tilt, then moves it to the middle of the
    // canvas.
    const auto corner = [&](float x, float y) { return Point{h + x * ca - y * sa, h + x * sa + y * ca}; };
    // Half sizes of the note. Its corners lie about 0.474 of the side from the centre, below the
    // 0.5 at the edge, so the note fits at any tilt. Larger values could cut off corners.
    const float w = s * 0.42f, t = s * 0.22f;
    c.Fill(Polygon({corner(-w, -t), corner(w, -t), corner(w, t), corner(-w, t)}), Bytes(120, 180, 110), 0.5f);
    c.Fill(Ellipse(h, h, s * 0.1f, s * 0.1f), Bytes(70, 130, 70), 0.5f);
    c.Fill(Ring(h, h, s * 0.1f, 1.0f), Bytes(40, 90, 40), 0.3f);
}

void CarShadow(ImageCanvas& c)
{
    const float s = W(c), hgt = H(c);
    // The softness equals the margin around the box, 0.12 of the width or about 7.7 pixels on 64,
    // to give the blur room inside the image.
    c.Fill(Box(s * 0.12f, hgt * 0.12f, s * 0.88f, hgt * 0.88f, s * 0.2f), WithAlpha(Bytes(0, 0, 0), 0.6f),
           s * 0.12f);
}

void Manhole(ImageCanvas& c)
{
    const float h = W(c) / 2.0f;
    // ManholeCover uses the same radius of 0.9 h, so the cover fits the hole when both are drawn
    // at one size. Change the two together.
    c.Fill(Circle(h, h, h * 0.9f), Bytes(12, 12, 14), 1.5f);
    c.Fill(Ring(h, h, h * 0.82f, h * 0.06f), Bytes(60, 55, 50), 1.0f);
}

void ManholeCover(ImageCanvas& c)
{
    const float h = W(c) / 2.0f;
    c.Fill(Circle(h, h, h * 0.9f), Bytes(95, 92, 88), 1.0f);
    c.Fill(Ring(h, h, h * 0.8f, h * 0.05f), Bytes(60, 58, 55), 0.5f);
    // Seven bars each way make the grid. The outermost bars end at 0.6 h on both axes, about 0.85
    // h from the centre, so the grid stays inside the round cover of 0.9 h.
    for (int i = -3; i <= 3; ++i) {
        const float o = static_cast<float>(i) * h * 0.2f;
        c.Fill(Capsule({h - h * 0.6f, h + o}, {h + h * 0.6f, h + o}, h * 0.03f), Bytes(70, 68, 64), 0.4f);
        c.Fill(Capsule({h + o, h - h * 0.6f}, {h + o, h + h * 0.6f}, h * 0.03f), Bytes(70, 68, 64), 0.4f);
    }
}

void Spray(ImageCanvas& c, float spread)
{
    const float s = W(c);
    const float h = s / 2.0f;
    c.Each([&](float x, float y) {
        const float dx = (x - h) / h, dy = (y - h) / h;
        const float n = FractalNoise(x / s * 6.0f, y / s * 6.0f, 3, 71u);
        // Dividing by spread scales the cloud. With n at 0.5 and a spread of 0.8, the spray is
        // gone at 0.8 h, or 25.6 pixels from the centre of a 64 pixel image.
        const float d = std::sqrt(dx * dx + dy * dy) / spread + (n - 0.5f) * 0.5f;
        return WithAlpha(Bytes(225, 240, 255), 0.9f * (1.0f - SmoothStep(0.3f, 1.0f, d)) * (0.5f + 0.5f * n));
    });
}

void Ripple(ImageCanvas& c, const Rgba& colour)
{
    const float h = W(c) / 2.0f;
    // Rings weaken as they widen: radii of 0.3, 0.6 and 0.9 h get alphas of 0.7, 0.5 and 0.3.
    for (int i = 1; i <= 3; ++i)
        c.Fill(Ring(h, h, h * 0.3f * static_cast<float>(i), h * 0.05f),
               WithAlpha(colour, 0.9f - 0.2f * static_cast<float>(i)), 1.5f);
}

void Glint(ImageCanvas& c)
{
    const float h = W(c) / 2.0f;
    Glow(c, h, h, h * 0.5f, WithAlpha(Bytes(255, 255, 230), 0.8f));
    c.Fill(Star(h, h, 4, h * 0.95f, h * 0.12f, -KF_PI / 2.0f), Bytes(255, 255, 240), 1.0f, BlendMode::ADD);
}

// Layers a coloured glow, a level streak added over it, and last a small white core, which has to
// come after the colour to look hot.
void Flare(ImageCanvas& c, const Rgba& colour)
{
    const float h = W(c) / 2.0f;
    Glow(c, h, h, h, WithAlpha(colour, 0.9f));
    c.Fill(Capsule({h * 0.1f, h}, {h * 1.9f, h}, h * 0.05f), WithAlpha(colour, 0.8f), h * 0.1f,
           BlendMode::ADD);
    Glow(c, h, h, h * 0.3f, Bytes(255, 255, 255));
}

// Draws the missile and its shadow from the same shapes, so the two outlines match. For the shadow
// only the colours and the softness change, from 0.5 to 2.
void MissileEffect(ImageCanvas& c, bool shadow)
{
    const float s = W(c), hgt = H(c);
    const float cx = s / 2.0f;
    const Rgba body = shadow ? WithAlpha(Bytes(0, 0, 0), 0.55f) : Bytes(225, 225, 215);
    const float soft = shadow ? 2.0f : 0.5f;
    c.Fill(Box(cx - s * 0.14f, hgt * 0.2f, cx + s * 0.14f, hgt * 0.85f, s * 0.1f), body, soft);
    c.Fill(Ellipse(cx, hgt * 0.2f, s * 0.14f, hgt * 0.12f), shadow ? body : Bytes(200, 40, 30), soft);
    c.Fill(Polygon({{cx - s * 0.4f, hgt * 0.95f}, {cx, hgt * 0.7f}, {cx + s * 0.4f, hgt * 0.95f}}),
           shadow ? body : Bytes(200, 40, 30), soft);
}

void Overlay(ImageCanvas& c, const Rgba& colour, float strength, uint32_t seed)
{
    const float s = W(c);
    c.Each([&](float x, float y) {
        // The coordinates run from 0 to 8 across the image and the noise repeats every 8, so
        // copies laid side by side join without a seam. Change the scale and the period together.
        const float n = TiledNoise(x / s * 8.0f, y / s * 8.0f, 8, 3, seed);
        // Noise up to 0.35 stays clear and from 0.75 on gets the full strength. At 0.55, halfway,
        // a strength of 0.35 gives an alpha of 0.175.
        return WithAlpha(colour, strength * SmoothStep(0.35f, 0.75f, n));
    });
}

// Each crack starts at a point picked by noise and takes six straight steps of 0.12 of the width,
// turning to a new direction at each one. The seed fixes the whole pattern.
void Cracks(ImageCanvas& c, int count, uint32_t seed)
{
    const float s = W(c);
    for (int i = 0; i < count; ++i) {
        Point from{s * ValueNoise(static_cast<float>(i) * 3.1f, 1.0f, seed),
                   s * ValueNoise(1.0f, static_cast<float>(i) * 2.3f, seed)};
        for (int step = 0; step < 6; ++step) {
            // With six steps to a crack, i * 7 + step never repeats a number: the first crack uses
            // 0 to 5 and the second 7 to 12, so cracks do not copy one another's turns.
            const float angle =
                ValueNoise(static_cast<float>(i * 7 + step) * 1.3f, 4.0f, seed) * 2.0f * KF_PI;
            const Point to{from.x + std::cos(angle) * s * 0.12f, from.y + std::sin(angle) * s * 0.12f};
            c.Fill(Capsule(from, to, 0.6f), WithAlpha(Bytes(235, 240, 245), 0.85f), 0.4f);
            from = to;
        }
    }
}

// The seeds are fixed and the place depends only on i, so the light rain's 25 streaks sit where
// the first 25 of the heavy rain do.
void RainStreaks(ImageCanvas& c, int count, float alpha)
{
    const float s = W(c);
    for (int i = 0; i < count; ++i) {
        const float x = s * ValueNoise(static_cast<float>(i) * 5.3f, 0.7f, 91u);
        const float y = s * ValueNoise(0.3f, static_cast<float>(i) * 4.1f, 93u);
        // Streaks lean left as they fall, 3.8 pixels across for 15.4 down on a 128 pixel image.
        c.Fill(Capsule({x, y}, {x - s * 0.03f, y + s * 0.12f}, 0.6f), WithAlpha(Bytes(210, 225, 245), alpha),
               0.4f);
    }
}

void Vignette(ImageCanvas& c, const Rgba& colour)
{
    const float h = W(c) / 2.0f;
    c.Each([&](float x, float y) {
        const float dx = (x - h) / h, dy = (y - h) / h;
        // The middle stays clear up to 0.55. The middle of an edge, at distance 1, gets an alpha
        // of about 0.59, and the corners, at about 1.41, are past 1.35 and get the full colour.
        return WithAlpha(colour, SmoothStep(0.55f, 1.35f, std::sqrt(dx * dx + dy * dy)));
    });
}

void Dash(ImageCanvas& c, const Rgba& colour)
{
    const float s = W(c), hgt = H(c);
    c.Fill(Box(s * 0.1f, hgt * 0.2f, s * 0.9f, hgt * 0.8f, hgt * 0.3f), colour, 1.0f);
}

void Chevron(ImageCanvas& c, const Rgba& colour)
{
    const float s = W(c);
    // The fourth point, at 0.6 of the height, cuts the notch that turns the triangle into an
    // arrowhead pointing up.
    c.Fill(Polygon(
               {{s * 0.15f, s * 0.85f}, {s * 0.5f, s * 0.15f}, {s * 0.85f, s * 0.85f}, {s * 0.5f, s * 0.6f}}),
           colour, 1.0f);
}

void IceBlock(ImageCanvas& c)
{
    const float s = W(c);
    c.Fill(Box(s * 0.1f, s * 0.1f, s * 0.9f, s * 0.9f, s * 0.08f), WithAlpha(Bytes(170, 215, 245), 0.75f),
           1.0f);
    c.Fill(Polygon({{s * 0.18f, s * 0.18f}, {s * 0.6f, s * 0.18f}, {s * 0.18f, s * 0.55f}}),
           WithAlpha(Bytes(240, 250, 255), 0.7f), 1.0f);
    c.Fill(Ring(s * 0.5f, s * 0.5f, s * 0.38f, 0.8f), WithAlpha(Bytes(255, 255, 255), 0.3f), 0.5f);
}

void PizzaSlice(ImageCanvas& c)
{
    const float s = W(c);
    // The tip sits near the top, and the angles lie evenly around half pi, which points down
    // because y grows downwards. The smaller wedge on top leaves 0.1 of the side showing as crust.
    c.Fill(Wedge(s * 0.5f, s * 0.1f, s * 0.85f, KF_PI * 0.36f, KF_PI * 0.64f), Bytes(230, 170, 60), 0.6f);
    c.Fill(Wedge(s * 0.5f, s * 0.1f, s * 0.75f, KF_PI * 0.38f, KF_PI * 0.62f), Bytes(250, 210, 90), 0.6f);
    for (const Point& p : {Point{0.5f, 0.5f}, Point{0.42f, 0.7f}, Point{0.58f, 0.68f}})
        c.Fill(Circle(p.x * s, p.y * s, s * 0.06f), Bytes(190, 40, 30), 0.5f);
}

void Busted(ImageCanvas& c)
{
    const float s = W(c);
    // An eighth of pi is half the angle between two corners, which lays the octagon's sides flat
    // at the top and bottom. The smaller one on top leaves the darker red as a border.
    c.Fill(RegularPolygon(s / 2, s / 2, 8, s * 0.46f, KF_PI / 8.0f), Bytes(200, 30, 30), 1.0f);
    c.Fill(RegularPolygon(s / 2, s / 2, 8, s * 0.4f, KF_PI / 8.0f), Bytes(235, 60, 50), 1.0f);
    Label(c, "BUSTED", s * 0.12f, s * 0.3f, s * 0.88f, s * 0.7f, Bytes(255, 255, 255));
}

void NoEntry(ImageCanvas& c)
{
    const float s = W(c);
    c.Fill(Circle(s / 2, s / 2, s * 0.46f), Bytes(210, 30, 30), 1.0f);
    c.Fill(Box(s * 0.2f, s * 0.42f, s * 0.8f, s * 0.58f, s * 0.03f), Bytes(255, 255, 255), 1.0f);
}

void DollarBill(ImageCanvas& c)
{
    // The note comes first because the sign is drawn over its round seal. The sign stays upright
    // although the note is tilted.
    Banknote(c, 0.2f);
    const float s = W(c);
    Label(c, "$", s * 0.4f, s * 0.38f, s * 0.6f, s * 0.62f, Bytes(30, 80, 30));
}

void Snowflake(ImageCanvas& c)
{
    const float h = W(c) / 2.0f;
    // Each bar runs through the centre and makes two arms, so three bars 60 degrees apart give
    // six.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * KF_PI / 3.0f;
        c.Fill(Capsule({h - std::cos(a) * h * 0.85f, h - std::sin(a) * h * 0.85f},
                       {h + std::cos(a) * h * 0.85f, h + std::sin(a) * h * 0.85f}, h * 0.08f),
               Bytes(245, 250, 255), 0.6f);
    }
    Glow(c, h, h, h * 0.5f, WithAlpha(Bytes(255, 255, 255), 0.4f));
}

// EffectArt gives the screen's logical size to effects whose name starts with this, so a new
// effect placed under this path is stretched over the whole screen.
constexpr std::string_view K_SCREEN_OVERLAYS = "Effects/SuperFeature/";

// One row of the effect table. Many painters in the table use fixed pixel positions, so changing a
// row's width or height means changing its drawing too.
struct Effect {
    const char* name;
    int width;
    int height;
    // Hard edges and thin lines, kept uncompressed; soft images go to the compressed sheet.
    bool sharp;
    // Painters may run at the same time on several threads, each with its own canvas, so they must
    // not share data that changes. Lambdas in the table can't capture anything, as this is a plain
    // function pointer.
    void (*paint)(ImageCanvas&);
};

const Effect K_EFFECTS[] = {
    {"Effects/coplightflare", 64, 64, false, [](ImageCanvas& c) { Flare(c, Bytes(90, 140, 255)); }},
    {"Effects/rain", 16, 64, true,
     [](ImageCanvas& c) {
         // The gradient runs from clear at y 4 to an alpha of 0.8 at y 60, so the drop trails off
         // upwards.
         c.Fill(Capsule({8, 4}, {8, 60}, 1.5f),
                VerticalGradient(WithAlpha(Bytes(200, 220, 255), 0.0f), WithAlpha(Bytes(220, 235, 255), 0.8f),
                                 4, 60),
                1.0f);
     }},
    {"Effects/snowflake", 32, 32, true, Snowflake},
    {"Effects/dollarbill01", 32, 32, true, DollarBill},
    {"Effects/smashbreaker_shockwave", 96, 96, false,
     [](ImageCanvas& c) {
         c.Fill(Ring(48, 48, 40, 5), WithAlpha(Bytes(120, 230, 255), 0.9f), 4.0f, BlendMode::OVER);
         c.Fill(Ring(48, 48, 40, 1.5f), Bytes(235, 255, 255), 1.0f, BlendMode::ADD);
     }},
    {"Effects/impact", 64, 64, false,
     [](ImageCanvas& c) {
         Glow(c, 32, 32, 26, WithAlpha(Bytes(255, 230, 160), 0.9f));
         c.Fill(Star(32, 32, 8, 30, 9, 0.2f), WithAlpha(Bytes(255, 250, 220), 0.9f), 1.0f, BlendMode::ADD);
     }},
    {"Effects/Indicator", 32, 32, false, [](ImageCanvas& c) { Glow(c, 16, 16, 15, Bytes(255, 170, 30)); }},
    {"Effects/glow", 64, 64, false, [](ImageCanvas& c) { Glow(c, 32, 32, 31, Bytes(255, 250, 230)); }},
    {"Effects/glow_cross", 64, 64, false,
     [](ImageCanvas& c) {
         Glow(c, 32, 32, 16, Bytes(255, 255, 240));
         c.Fill(Star(32, 32, 4, 31, 3, 0), WithAlpha(Bytes(255, 255, 240), 0.8f), 2.0f, BlendMode::ADD);
     }},
    {"Effects/glint", 32, 32, true, Glint},
    {"Effects/skidmarks", 32, 64, true,
     [](ImageCanvas& c) {
         for (int i = 0; i < 6; ++i) {
             // Bars 6 high every 10 pixels: the first covers 4 to 10 and the last 54 to 60,
             // leaving 4 pixels clear at both ends.
             const float y = 4.0f + 10.0f * static_cast<float>(i);
             c.Fill(Box(4, y, 28, y + 6, 1), WithAlpha(Bytes(15, 15, 15), 0.7f), 1.0f);
         }
     }},
    {"Effects/explosion4x4", 128, 128, false,
     [](ImageCanvas& c) {
         // Sixteen steps of a blast in cells of 32 pixels, read row by row. Step 6 lands in column
         // 2, row 1, with its centre at 80, 48 and t at 0.4.
         for (int i = 0; i < 16; ++i) {
             const float cx = 16.0f + 32.0f * static_cast<float>(i % 4),
                         cy = 16.0f + 32.0f * static_cast<float>(i / 4);
             const float t = static_cast<float>(i) / 15.0f;
             // The radius grows from 10 to 15, just under half a cell, so a step does not spill
             // into its neighbours.
             Glow(c, cx, cy, 10.0f + 5.0f * t,
                  WithAlpha(Mix(Bytes(255, 230, 120), Bytes(120, 60, 40), t), 1.0f - t * 0.6f));
         }
     }},
    {"Effects/smoke", 64, 64, false,
     [](ImageCanvas& c) { Puff(c, Bytes(150, 150, 150), Bytes(70, 70, 72), 101u); }},
    {"Effects/scorchmark", 64, 64, false, [](ImageCanvas& c) { Blot(c, Bytes(18, 14, 12), 0.9f, 103u); }},
    {"Effects/dust_impact", 64, 64, false,
     [](ImageCanvas& c) { Puff(c, Bytes(205, 185, 150), Bytes(150, 130, 100), 107u); }},
    {"Effects/lightningbolt01", 32, 128, true, [](ImageCanvas& c) { ZigZag(c, 111u); }},
    {"Effects/lightningbolt02", 32, 128, true, [](ImageCanvas& c) { ZigZag(c, 113u); }},
    {"Effects/lightningbolt03", 32, 128, true, [](ImageCanvas& c) { ZigZag(c, 117u); }},
    {"Effects/LightningImpact", 64, 64, false,
     [](ImageCanvas& c) {
         Glow(c, 32, 32, 31, Bytes(160, 190, 255));
         c.Fill(Star(32, 32, 6, 30, 6, 0.4f), WithAlpha(Bytes(235, 240, 255), 0.9f), 1.0f, BlendMode::ADD);
     }},
    {"Effects/busted", 64, 64, true, Busted},
    {"Effects/tornado01", 96, 96, false, [](ImageCanvas& c) { Tornado(c, 0.0f); }},
    {"Effects/tornado02", 96, 96, false, [](ImageCanvas& c) { Tornado(c, 2.1f); }},
    {"Effects/tornado03", 96, 96, false, [](ImageCanvas& c) { Tornado(c, 4.2f); }},
    {"Effects/UFO_shadow", 64, 64, false,
     [](ImageCanvas& c) { c.Fill(Circle(32, 32, 26), WithAlpha(Bytes(0, 0, 0), 0.55f), 9.0f); }},
    {"Effects/deathray", 32, 128, false,
     [](ImageCanvas& c) {
         c.Each([](float x, float) {
             // 1 on the middle line and 0 at both sides. Squared, it is 0.25 at x 8. Nothing
             // depends on y, so the beam looks the same along its length.
             const float across = 1.0f - std::abs(x - 16.0f) / 16.0f;
             return WithAlpha(Mix(Bytes(90, 255, 120), Bytes(235, 255, 235), across * across),
                              across * across);
         });
     }},
    {"Effects/deathray02", 32, 128, false,
     [](ImageCanvas& c) {
         c.Each([](float x, float y) {
             const float across = 1.0f - std::abs(x - 16.0f) / 16.0f;
             // Swings between 0.2 and 1 about every 21 pixels, giving some six bright bands along
             // the beam.
             const float pulse = 0.6f + 0.4f * std::sin(y * 0.3f);
             return WithAlpha(Bytes(140, 255, 160), across * across * pulse);
         });
     }},
    {"Effects/ufo_scorch", 64, 64, false,
     [](ImageCanvas& c) {
         Blot(c, Bytes(25, 30, 20), 0.7f, 119u);
         c.Fill(Ring(32, 32, 24, 3), WithAlpha(Bytes(60, 200, 90), 0.5f), 3.0f, BlendMode::ADD);
     }},
    {"Effects/Tsunami/water_tile", 128, 128, false,
     [](ImageCanvas& c) {
         c.Each([](float x, float y) {
             // 128 pixels divided by 16 is 8, the period of the noise, so the tile repeats without
             // a seam. A new image size or scale needs a matching period.
             const float n = TiledNoise(x / 16.0f, y / 16.0f, 8, 3, 127u);
             return Mix(Bytes(25, 90, 150), Bytes(80, 160, 210), n);
         });
     }},
    {"Effects/Tsunami/water_wash", 128, 64, false,
     [](ImageCanvas& c) {
         c.Each([](float x, float y) {
             const float n = FractalNoise(x / 12.0f, y / 12.0f, 3, 131u);
             // The foam is strongest at the top and fades to nothing at the bottom edge, y 64.
             return WithAlpha(Bytes(235, 245, 255), SmoothStep(0.45f, 0.7f, n) * (1.0f - y / 64.0f));
         });
     }},
    {"Effects/Tsunami/water_wave", 128, 64, true,
     [](ImageCanvas& c) {
         c.Each([](float x, float y) {
             // The crest line waves between y 12 and 28. Above it the image is clear, and the edge
             // blends over 8 pixels, 4 on either side.
             const float crest = 20.0f + 8.0f * std::sin(x / 10.0f);
             const float a = SmoothStep(crest - 4.0f, crest + 4.0f, y);
             return WithAlpha(Mix(Bytes(240, 250, 255), Bytes(40, 110, 170), SmoothStep(crest, 64.0f, y)), a);
         });
     }},
    {"Effects/Tsunami/wisp", 64, 32, false,
     [](ImageCanvas& c) { c.Fill(Ellipse(32, 16, 30, 6), WithAlpha(Bytes(240, 248, 255), 0.7f), 6.0f); }},
    {"Effects/forcefield", 96, 96, true,
     [](ImageCanvas& c) {
         c.Fill(Circle(48, 48, 45), WithAlpha(Bytes(90, 170, 255), 0.2f), 2.0f);
         c.Fill(Ring(48, 48, 43, 2.5f), WithAlpha(Bytes(170, 220, 255), 0.8f), 2.5f, BlendMode::OVER);
         c.Fill(Ring(48, 48, 43, 1), Bytes(230, 245, 255), 0.5f, BlendMode::ADD);
     }},
    {"Effects/No_entry", 64, 64, true, NoEntry},
    {"Effects/Debris/debris_I", 32, 32, true,
     [](ImageCanvas& c) {
         Debris(c, {{0.3f, 0.1f}, {0.7f, 0.15f}, {0.65f, 0.9f}, {0.35f, 0.85f}}, Bytes(150, 145, 140));
     }},
    {"Effects/Debris/Debris_L", 32, 32, true,
     [](ImageCanvas& c) {
         Debris(c, {{0.15f, 0.1f}, {0.45f, 0.1f}, {0.45f, 0.6f}, {0.9f, 0.6f}, {0.9f, 0.9f}, {0.15f, 0.9f}},
                Bytes(160, 150, 140));
     }},
    {"Effects/Debris/Debris_T", 32, 32, true,
     [](ImageCanvas& c) {
         Debris(c,
                {{0.1f, 0.1f},
                 {0.9f, 0.1f},
                 {0.9f, 0.4f},
                 {0.65f, 0.4f},
                 {0.65f, 0.9f},
                 {0.35f, 0.9f},
                 {0.35f, 0.4f},
                 {0.1f, 0.4f}},
                Bytes(140, 135, 130));
     }},
    {"Effects/Debris/tree_debris_1", 32, 32, true, [](ImageCanvas& c) { Leaf(c, 0.3f, Bytes(70, 150, 50)); }},
    {"Effects/Debris/tree_debris_2", 32, 32, true, [](ImageCanvas& c) { Leaf(c, 1.4f, Bytes(90, 160, 60)); }},
    {"Effects/Debris/tree_debris_3", 32, 32, true, [](ImageCanvas& c) { Leaf(c, 2.5f, Bytes(60, 130, 45)); }},
    {"Effects/Debris/debris_dollarbills_1", 32, 32, true, [](ImageCanvas& c) { Banknote(c, 0.3f); }},
    {"Effects/Debris/debris_dollarbills_2", 32, 32, true, [](ImageCanvas& c) { Banknote(c, 1.2f); }},
    {"Effects/Debris/debris_dollarbills_3", 32, 32, true, [](ImageCanvas& c) { Banknote(c, 2.4f); }},
    {"Effects/car_shadow", 64, 64, false, CarShadow},
    {"Effects/glow_smashbreaker", 64, 64, false,
     [](ImageCanvas& c) { Glow(c, 32, 32, 31, Bytes(90, 220, 255)); }},
    {"Effects/Manhole/manhole", 64, 64, true, Manhole},
    {"Effects/Manhole/manhole_cover", 64, 64, true, ManholeCover},
    {"Effects/Manhole/manhole_cover_spray", 64, 64, false, [](ImageCanvas& c) { Spray(c, 0.8f); }},
    {"Effects/Manhole/manhole_spray", 64, 64, false, [](ImageCanvas& c) { Spray(c, 1.0f); }},
    {"Effects/Manhole/manhole_wave", 64, 64, true, [](ImageCanvas& c) { Ripple(c, Bytes(190, 225, 250)); }},
    {"Effects/blob", 32, 32, false,
     [](ImageCanvas& c) { c.Fill(Circle(16, 16, 12), Bytes(255, 255, 255), 6.0f); }},
    {"Effects/Pizza_slice", 64, 64, true, PizzaSlice},
    {"Effects/fog", 128, 128, false,
     [](ImageCanvas& c) {
         c.Each([](float x, float y) {
             // 128 divided by 32 is 4, again the period, so the fog tiles.
             const float n = TiledNoise(x / 32.0f, y / 32.0f, 4, 4, 137u);
             return WithAlpha(Bytes(225, 228, 232), 0.75f * SmoothStep(0.3f, 0.8f, n));
         });
     }},
    {"Effects/glow_magnet", 64, 64, false, [](ImageCanvas& c) { Glow(c, 32, 32, 31, Bytes(220, 90, 255)); }},
    {"Effects/iceblock", 64, 64, true, IceBlock},
    {"Effects/ice_shockwave", 96, 96, false,
     [](ImageCanvas& c) {
         c.Fill(Ring(48, 48, 39, 6), WithAlpha(Bytes(190, 235, 255), 0.8f), 4.5f);
         c.Fill(Ring(48, 48, 39, 1.5f), Bytes(240, 250, 255), 1.0f);
     }},
    {"Effects/white_scorchmark", 64, 64, false,
     [](ImageCanvas& c) { Blot(c, Bytes(245, 245, 240), 0.85f, 139u); }},
    {"Effects/missile", 32, 64, true, [](ImageCanvas& c) { MissileEffect(c, false); }},
    {"Effects/missile_shadow", 32, 64, true, [](ImageCanvas& c) { MissileEffect(c, true); }},
    {"Effects/melted_ice_puddle", 64, 64, false,
     [](ImageCanvas& c) { Blot(c, Bytes(150, 200, 235), 0.6f, 149u); }},
    {"Effects/overlay_wet", 128, 128, false,
     [](ImageCanvas& c) { Overlay(c, Bytes(120, 140, 170), 0.35f, 151u); }},
    {"Effects/overlay_ice", 128, 128, false,
     [](ImageCanvas& c) { Overlay(c, Bytes(220, 240, 255), 0.55f, 157u); }},
    {"Effects/overlay_plane", 128, 128, false,
     [](ImageCanvas& c) { Overlay(c, Bytes(60, 55, 50), 0.45f, 163u); }},
    {"Effects/overlay_sinkhole", 128, 128, false,
     [](ImageCanvas& c) {
         Overlay(c, Bytes(70, 55, 40), 0.4f, 167u);
         // The hole is filled after the overlay so that it covers the grime in the middle.
         c.Fill(Circle(64, 64, 40), WithAlpha(Bytes(15, 10, 8), 0.9f), 10.0f);
     }},
    {"Effects/bubble", 32, 32, true,
     [](ImageCanvas& c) {
         c.Fill(Circle(16, 16, 13), WithAlpha(Bytes(200, 230, 255), 0.25f), 1.0f);
         c.Fill(Ring(16, 16, 13, 1.2f), WithAlpha(Bytes(230, 245, 255), 0.8f), 0.5f);
         c.Fill(Circle(11, 11, 3), WithAlpha(Bytes(255, 255, 255), 0.8f), 1.0f);
     }},
    {"Effects/impact_particle", 16, 16, false,
     [](ImageCanvas& c) { Glow(c, 8, 8, 7.5f, Bytes(255, 220, 140)); }},
    {"Effects/SuperFeature/superfeature_effects_cracks_heavy", 128, 128, true,
     [](ImageCanvas& c) { Cracks(c, 14, 173u); }},
    {"Effects/SuperFeature/superfeature_effects_cracks_light", 128, 128, true,
     [](ImageCanvas& c) { Cracks(c, 6, 179u); }},
    {"Effects/SuperFeature/superfeature_effects_rain_heavy", 128, 128, true,
     [](ImageCanvas& c) { RainStreaks(c, 60, 0.7f); }},
    {"Effects/SuperFeature/superfeature_effects_rain_light", 128, 128, true,
     [](ImageCanvas& c) { RainStreaks(c, 25, 0.5f); }},
    {"Effects/SuperFeature/superfeature_effects_vignette", 64, 64, false,
     [](ImageCanvas& c) { Vignette(c, Bytes(40, 0, 0)); }},
    {"Effects/spline_dash", 32, 16, true, [](ImageCanvas& c) { Dash(c, Bytes(255, 255, 255)); }},
    {"Effects/shadow_moneybag", 64, 64, false,
     [](ImageCanvas& c) { c.Fill(Ellipse(32, 32, 24, 18), WithAlpha(Bytes(0, 0, 0), 0.5f), 8.0f); }},
    {"Effects/spline_arrow", 32, 32, true, [](ImageCanvas& c) { Chevron(c, Bytes(255, 255, 255)); }},
    {"Effects/flck_trail", 64, 16, false,
     [](ImageCanvas& c) {
         c.Each([](float x, float y) {
             // Grows from nothing at the left to full at the right, and is brightest on the middle
             // row. At x 32, y 4 the alpha is 0.5 * 0.25, or 0.125.
             const float along = x / 64.0f, across = 1.0f - std::abs(y - 8.0f) / 8.0f;
             return WithAlpha(Bytes(255, 255, 255), along * across * across);
         });
     }},
};

} // namespace

// Returns 0 up to edge0 and 1 from edge1 on, with a curve between that is flat at both ends. The
// edges must differ, as their difference is the divisor. A quarter of the way gives 0.156, halfway
// 0.5.
float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Fades with the square of the distance left to the rim, scaled by the colour's own alpha: 0.9 in
// the centre becomes 0.225 at half the radius. The radius must be above zero.
void Glow(ImageCanvas& canvas, float cx, float cy, float radius, const Rgba& colour)
{
    canvas.Fill(Circle(cx, cy, radius), [=](float x, float y) {
        // The cap at 1 matters for points just past the rim, where the square would otherwise
        // start to rise again.
        const float d = std::min(1.0f, std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius);
        const float fall = (1.0f - d) * (1.0f - d);
        return WithAlpha(colour, colour.a * fall);
    });
}

// Splits the table by its sharp flag. Calling it once with true and once with false yields each
// effect exactly once, in table order, which is how the page plans use it.
std::vector<ArtImage> EffectArt(bool sharp)
{
    std::vector<ArtImage> images;
    for (const Effect& effect : K_EFFECTS)
        if (effect.sharp == sharp) {
            ArtImage image{effect.name, effect.width, effect.height, effect.paint, true};
            // The finales' overlays are laid over the whole 1280 x 720 canvas at their own size.
            if (std::string_view(effect.name).starts_with(K_SCREEN_OVERLAYS)) {
                // PaintImage copies this logical size to the sheet image, while the pixel size
                // stays as in the table, such as 128 x 128 for the cracks.
                image.logicalWidth = 1280.0f;
                image.logicalHeight = 720.0f;
            }
            images.push_back(std::move(image));
        }
    return images;
}

} // namespace DataBuilder
