// The HUD messages' icons of gameplay features, tourist traps and traffic vehicles: a round badge
// in the feature's colour with a picture of what happens (rain, ice, a hole, a saucer, a funnel,
// money bags, a clock, a magnet, ...), or the vehicle itself side on.

#include <cmath>

#include "SheetArt.h"

namespace DataBuilder {

namespace {

// Side in pixels of the canvas requested for each image in the lists below. Most shapes are given
// as fractions of it and would follow a change, but a few lengths are plain pixels and would not:
// the slant and thickness of the rain drops, the height of the manhole bars and some corner radii.
constexpr int K_ICON_SIZE = 128;
// Float copy of the size, so that the fractions multiply without a cast. The pictures use this
// constant and not the canvas they are given, so they only fit a canvas of exactly this size,
// whereas Badge works from the canvas.
constexpr float KF_ICON_SIZE = static_cast<float>(K_ICON_SIZE);

const Rgba K_ICON_WHITE = Bytes(255, 255, 255);
const Rgba K_ICON_DARK = Bytes(30, 30, 40);

void CloudIcon(ImageCanvas& c, float cx, float cy, float scale, const Rgba& colour)
{
    for (const Point& p : {Point{-0.18f, 0.03f}, Point{0.0f, -0.06f}, Point{0.18f, 0.02f}})
        c.Fill(Circle(cx + p.x * KF_ICON_SIZE * scale, cy + p.y * KF_ICON_SIZE * scale,
                      KF_ICON_SIZE * 0.14f * scale),
               colour, 0.6f);
    c.Fill(Box(cx - KF_ICON_SIZE * 0.3f * scale, cy, cx + KF_ICON_SIZE * 0.3f * scale,
               cy + KF_ICON_SIZE * 0.12f * scale, KF_ICON_SIZE * 0.06f * scale),
           colour, 0.6f);
}

// The drops have fixed places on the icon and do not follow the cloud. Callers put the cloud at
// 0.4 of the height, so its bottom is at about 0.57 and the drops start just under it at 0.62; a
// lower cloud would cover them unless these numbers move too.
void Drops(ImageCanvas& c, const Rgba& colour)
{
    for (int i = 0; i < 4; ++i) {
        const float x = KF_ICON_SIZE * (0.32f + 0.12f * static_cast<float>(i));
        // Odd drops hang 0.05 lower, so the row does not look ruled: y alternates between 79.36
        // and 85.76 pixels.
        const float y = KF_ICON_SIZE * (0.62f + 0.05f * static_cast<float>(i % 2));
        // The upper end is 3 pixels right of x and the lower end 3 pixels left, which makes the
        // rain slant down to the left.
        c.Fill(Capsule({x + 3, y}, {x - 3, y + KF_ICON_SIZE * 0.12f}, 3.0f), colour, 0.5f);
    }
}

// Three bars through the centre give six arms, and each arm gets two twigs. The whole flake stays
// within r of the centre, apart from the thickness of the bars, because a twig only reaches about
// 0.83 r along its arm (0.6 + 0.3 * cos 0.7).
void SnowflakeIcon(ImageCanvas& c, float cx, float cy, float r, const Rgba& colour)
{
    for (int i = 0; i < 3; ++i) {
        // The angles are 90, 150 and 210 degrees. Steps of 60 degrees are enough for a full star
        // since each bar covers two opposite directions; the added quarter turn sets one bar
        // upright.
        const float a = static_cast<float>(i) * KF_PI / 3.0f + KF_PI / 2.0f;
        c.Fill(Capsule({cx - std::cos(a) * r, cy - std::sin(a) * r},
                       {cx + std::cos(a) * r, cy + std::sin(a) * r}, r * 0.09f),
               colour, 0.5f);
        // end picks one of the two opposite arms of the bar, and skips 0 by stepping in twos.
        for (int end = -1; end <= 1; end += 2) {
            const float ex = cx + std::cos(a) * r * 0.6f * static_cast<float>(end);
            const float ey = cy + std::sin(a) * r * 0.6f * static_cast<float>(end);
            for (int side = -1; side <= 1; side += 2) {
                // The twigs branch off 0.7 radians, about 40 degrees, to either side of the arm.
                const float b = a + static_cast<float>(side) * 0.7f;
                // The twig's direction is multiplied by end as well as its starting point. Without
                // that, the twigs on the -1 arm would point back to the centre.
                c.Fill(Capsule({ex, ey},
                               {ex + std::cos(b) * r * 0.3f * static_cast<float>(end),
                                ey + std::sin(b) * r * 0.3f * static_cast<float>(end)},
                               r * 0.06f),
                       colour, 0.5f);
            }
        }
    }
}

// Layers are painted from back to front: body, gathered mouth, cord, then the sign. All offsets
// are multiplied by scale, so the bag shrinks around (cx, cy), which lies a little above the
// middle of its round body.
void MoneyBagIcon(ImageCanvas& c, float cx, float cy, float scale)
{
    c.Fill(Circle(cx, cy + KF_ICON_SIZE * 0.06f * scale, KF_ICON_SIZE * 0.2f * scale), Bytes(110, 160, 80),
           0.6f);
    // The mouth narrows from 0.16 wide at the top to 0.08 at the neck and shares the body's
    // colour, so both merge into one outline.
    c.Fill(Polygon({{cx - KF_ICON_SIZE * 0.08f * scale, cy - KF_ICON_SIZE * 0.14f * scale},
                    {cx + KF_ICON_SIZE * 0.08f * scale, cy - KF_ICON_SIZE * 0.14f * scale},
                    {cx + KF_ICON_SIZE * 0.04f * scale, cy - KF_ICON_SIZE * 0.06f * scale},
                    {cx - KF_ICON_SIZE * 0.04f * scale, cy - KF_ICON_SIZE * 0.06f * scale}}),
           Bytes(110, 160, 80), 0.6f);
    // The cord lies over the lower end of the mouth and hides the join with the body, so it has to
    // come after both.
    c.Fill(Box(cx - KF_ICON_SIZE * 0.07f * scale, cy - KF_ICON_SIZE * 0.09f * scale,
               cx + KF_ICON_SIZE * 0.07f * scale, cy - KF_ICON_SIZE * 0.06f * scale),
           Bytes(70, 50, 30), 0.5f);
    // The box for the sign just fits the body: its lower corners are 0.12 across and 0.16 down
    // from the circle's centre, which is exactly the radius of 0.2.
    Label(c, "$", cx - KF_ICON_SIZE * 0.12f * scale, cy - KF_ICON_SIZE * 0.06f * scale,
          cx + KF_ICON_SIZE * 0.12f * scale, cy + KF_ICON_SIZE * 0.22f * scale, Bytes(40, 80, 30));
}

// Draws the bags side by side around the middle of the icon. Each later bag is painted over the
// edge of the one before. A count of zero or less draws nothing, and beyond three the scale no
// longer shrinks, so the row would grow out of the badge.
void Money(ImageCanvas& c, int bags)
{
    // More bags means smaller bags, so that the row fits the badge.
    const float scale = bags == 1 ? 1.3f : bags == 2 ? 1.0f : 0.85f;
    for (int i = 0; i < bags; ++i) {
        // Subtracting half of (bags - 1) centres the row: one bag gets offset 0, two get -14.08
        // and +14.08 pixels, three get -28.16, 0 and +28.16.
        const float offset =
            (static_cast<float>(i) - static_cast<float>(bags - 1) / 2.0f) * KF_ICON_SIZE * 0.22f;
        // Odd bags sit 0.06 lower than even ones, so with three bags the middle one hangs below
        // its neighbours.
        MoneyBagIcon(c, KF_ICON_SIZE * 0.5f + offset, KF_ICON_SIZE * (0.5f + (i % 2 ? 0.04f : -0.02f)),
                     scale);
    }
}

void Clock(ImageCanvas& c)
{
    // The face comes first, since the rim and hands are painted on top of it.
    c.Fill(Circle(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.52f, KF_ICON_SIZE * 0.26f), K_ICON_WHITE, 0.6f);
    c.Fill(Ring(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.52f, KF_ICON_SIZE * 0.26f, KF_ICON_SIZE * 0.025f),
           K_ICON_DARK, 0.5f);
    c.Fill(Capsule({KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.52f}, {KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.34f},
                   KF_ICON_SIZE * 0.022f),
           K_ICON_DARK, 0.5f);
    // The hour hand is shorter, about 0.14 against 0.18 for the upright minute hand, and points to
    // about four o'clock.
    c.Fill(Capsule({KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.52f}, {KF_ICON_SIZE * 0.63f, KF_ICON_SIZE * 0.58f},
                   KF_ICON_SIZE * 0.022f),
           K_ICON_DARK, 0.5f);
    // The plus sign sits up and to the right of the face and says that time is gained.
    Label(c, "+", KF_ICON_SIZE * 0.66f, KF_ICON_SIZE * 0.18f, KF_ICON_SIZE * 0.86f, KF_ICON_SIZE * 0.38f,
          K_ICON_WHITE);
}

// One drawing serves both the police icons and the friendly or hostile variants of them; only the
// light's colour differs between callers.
void Siren(ImageCanvas& c, const Rgba& light)
{
    c.Fill(Box(KF_ICON_SIZE * 0.3f, KF_ICON_SIZE * 0.62f, KF_ICON_SIZE * 0.7f, KF_ICON_SIZE * 0.72f, 3),
           Bytes(60, 60, 70), 0.5f);
    // y grows downwards here, so the angles from pi to 2 pi sweep the upper half of the circle.
    // The dome's flat side lies on y = 0.62, the top edge of the base.
    c.Fill(Wedge(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.62f, KF_ICON_SIZE * 0.18f, KF_PI, 2.0f * KF_PI), light,
           0.5f);
    // The glow is painted last so that it spreads over the dome and base, not behind them.
    Glow(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.3f, WithAlpha(light, 0.6f));
}

// Draws two arrowheads, pointing right for forwards and left otherwise. The two versions are exact
// mirror images about the middle of the icon: forwards spans 0.34 to 0.688 of the width, backwards
// 0.312 to 0.66.
void Chevrons(ImageCanvas& c, bool forwards)
{
    for (int i = 0; i < 2; ++i) {
        const float x = KF_ICON_SIZE * (0.34f + 0.18f * static_cast<float>(i));
        // The sign of d turns the whole outline round, as every x below is base plus a multiple of
        // d.
        const float d = forwards ? KF_ICON_SIZE * 0.14f : -KF_ICON_SIZE * 0.14f;
        // A left-pointing arrowhead grows to the left from its base, so its base moves 0.14 to the
        // right. For i = 0 the base is 0.34 forwards, with the tip at 0.508, and 0.48 backwards,
        // with the tip at 0.312.
        const float base = forwards ? x : x + KF_ICON_SIZE * 0.14f;
        // The last point is the notch in the back, at 0.7 of d, which makes the outline concave.
        // The points must stay in this order around the shape.
        c.Fill(Polygon({{base, KF_ICON_SIZE * 0.3f},
                        {base + d * 0.5f, KF_ICON_SIZE * 0.3f},
                        {base + d * 1.2f, KF_ICON_SIZE * 0.5f},
                        {base + d * 0.5f, KF_ICON_SIZE * 0.7f},
                        {base, KF_ICON_SIZE * 0.7f},
                        {base + d * 0.7f, KF_ICON_SIZE * 0.5f}}),
               K_ICON_WHITE, 0.6f);
    }
}

// A horseshoe built from a full ring whose lower half is wiped away and replaced by two straight
// legs. The order matters: the legs lie inside the wiped area and would vanish if they were
// painted before it.
void Magnet(ImageCanvas& c)
{
    c.Fill(Ring(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.46f, KF_ICON_SIZE * 0.18f, KF_ICON_SIZE * 0.07f),
           Bytes(220, 40, 40), 0.6f);
    // Starts at the ring's centre line, y = 0.46, so only the upper arch is left. The colour is
    // black merely because one must be given; the blend mode is what matters.
    c.Fill(Box(KF_ICON_SIZE * 0.25f, KF_ICON_SIZE * 0.46f, KF_ICON_SIZE * 0.75f, KF_ICON_SIZE * 0.7f),
           Bytes(0, 0, 0), 0.6f, BlendMode::ERASE);
    // The legs stand 0.18 either side of the centre, the ring's own radius, so that they carry on
    // from the ends of the arch.
    for (float x : {0.32f, 0.68f}) {
        c.Fill(Box(KF_ICON_SIZE * (x - 0.07f), KF_ICON_SIZE * 0.46f, KF_ICON_SIZE * (x + 0.07f),
                   KF_ICON_SIZE * 0.62f),
               Bytes(220, 40, 40), 0.6f);
        // Pale pole tips, starting at 0.62 where the red legs end.
        c.Fill(Box(KF_ICON_SIZE * (x - 0.07f), KF_ICON_SIZE * 0.62f, KF_ICON_SIZE * (x + 0.07f),
                   KF_ICON_SIZE * 0.72f),
               Bytes(230, 230, 235), 0.6f);
    }
}

// Stacks flat ellipses that shrink and darken downwards. The radius goes from 0.3 at the top to
// 0.075 for the sixth; two more steps would not work, as the width is already negative at i = 7
// and at i = 6 is just 0.03.
void Funnel(ImageCanvas& c)
{
    for (int i = 0; i < 6; ++i) {
        const float y = KF_ICON_SIZE * (0.26f + 0.085f * static_cast<float>(i));
        const float w = KF_ICON_SIZE * (0.3f - 0.045f * static_cast<float>(i));
        // The sine shifts each slice sideways by at most 0.03 of the icon, to the right in the
        // upper part and to the left in the last two, which bends the funnel.
        const float x = KF_ICON_SIZE * 0.5f + std::sin(static_cast<float>(i) * 0.9f) * KF_ICON_SIZE * 0.03f;
        c.Fill(Ellipse(x, y, w, KF_ICON_SIZE * 0.05f),
               Mix(Bytes(190, 180, 165), Bytes(120, 110, 100), static_cast<float>(i) / 6.0f), 0.6f);
    }
}

void Saucer(ImageCanvas& c)
{
    // The dome is painted before the hull, which then covers its lower half.
    c.Fill(Ellipse(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.44f, KF_ICON_SIZE * 0.14f, KF_ICON_SIZE * 0.12f),
           WithAlpha(Bytes(170, 230, 255), 0.9f), 0.6f);
    c.Fill(Ellipse(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.52f, KF_ICON_SIZE * 0.32f, KF_ICON_SIZE * 0.09f),
           Bytes(170, 175, 185), 0.6f);
    // Five lights from x = 0.3 to 0.7, well inside the hull's reach of 0.18 to 0.82.
    for (int i = 0; i < 5; ++i)
        c.Fill(Circle(KF_ICON_SIZE * (0.3f + 0.1f * static_cast<float>(i)), KF_ICON_SIZE * 0.53f,
                      KF_ICON_SIZE * 0.02f),
               Bytes(255, 230, 90), 0.5f);
    // The beam widens from 0.12 to 0.32 and is half transparent, so the badge shows through it.
    c.Fill(Polygon({{KF_ICON_SIZE * 0.44f, KF_ICON_SIZE * 0.6f},
                    {KF_ICON_SIZE * 0.56f, KF_ICON_SIZE * 0.6f},
                    {KF_ICON_SIZE * 0.66f, KF_ICON_SIZE * 0.82f},
                    {KF_ICON_SIZE * 0.34f, KF_ICON_SIZE * 0.82f}}),
           WithAlpha(Bytes(140, 255, 160), 0.5f), 2.0f);
}

// The nose points right. The two wings mirror each other about y = 0.5 and must be changed
// together; their tips lie further left than their roots, which sweeps them back.
void PlaneIcon(ImageCanvas& c)
{
    c.Fill(Capsule({KF_ICON_SIZE * 0.22f, KF_ICON_SIZE * 0.5f}, {KF_ICON_SIZE * 0.8f, KF_ICON_SIZE * 0.5f},
                   KF_ICON_SIZE * 0.06f),
           K_ICON_WHITE, 0.6f);
    c.Fill(Polygon({{KF_ICON_SIZE * 0.45f, KF_ICON_SIZE * 0.5f},
                    {KF_ICON_SIZE * 0.58f, KF_ICON_SIZE * 0.5f},
                    {KF_ICON_SIZE * 0.46f, KF_ICON_SIZE * 0.22f},
                    {KF_ICON_SIZE * 0.4f, KF_ICON_SIZE * 0.22f}}),
           K_ICON_WHITE, 0.6f);
    c.Fill(Polygon({{KF_ICON_SIZE * 0.45f, KF_ICON_SIZE * 0.5f},
                    {KF_ICON_SIZE * 0.58f, KF_ICON_SIZE * 0.5f},
                    {KF_ICON_SIZE * 0.46f, KF_ICON_SIZE * 0.78f},
                    {KF_ICON_SIZE * 0.4f, KF_ICON_SIZE * 0.78f}}),
           K_ICON_WHITE, 0.6f);
    // There is only one tail fin, pointing up, so the tail is seen from the side while the wings
    // are seen from above.
    c.Fill(Polygon({{KF_ICON_SIZE * 0.22f, KF_ICON_SIZE * 0.5f},
                    {KF_ICON_SIZE * 0.3f, KF_ICON_SIZE * 0.5f},
                    {KF_ICON_SIZE * 0.24f, KF_ICON_SIZE * 0.36f},
                    {KF_ICON_SIZE * 0.2f, KF_ICON_SIZE * 0.36f}}),
           K_ICON_WHITE, 0.6f);
}

// The rock falls down and to the right. Every length is a multiple of r, so the large single
// meteor and the small ones of the shower share this drawing.
void MeteorIcon(ImageCanvas& c, float cx, float cy, float r)
{
    // The trail runs 2.6 r up and left from the rock's centre. It is painted first so that the
    // rock covers its near end. For r = 0.16 at 0.6 it ends at 0.184, so a bigger rock needs a
    // place further down and right.
    c.Fill(Capsule({cx, cy}, {cx - r * 2.6f, cy - r * 2.6f}, r * 0.6f), WithAlpha(Bytes(255, 180, 60), 0.7f),
           r * 0.5f);
    c.Fill(Circle(cx, cy, r), Bytes(120, 80, 60), 0.5f);
    // The hot spot sits off centre on the lower right, the side that faces the direction of fall.
    c.Fill(Circle(cx + r * 0.25f, cy + r * 0.2f, r * 0.3f), Bytes(255, 120, 40), 0.5f);
}

// A disc with a bite taken out of its upper right makes the curl, and a bar below it makes the
// water.
void WaveIcon(ImageCanvas& c)
{
    c.Fill(Circle(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.52f, KF_ICON_SIZE * 0.24f), Bytes(60, 140, 210),
           0.6f);
    c.Fill(Circle(KF_ICON_SIZE * 0.58f, KF_ICON_SIZE * 0.44f, KF_ICON_SIZE * 0.15f), Bytes(0, 0, 0), 0.6f,
           BlendMode::ERASE);
    c.Fill(Box(KF_ICON_SIZE * 0.18f, KF_ICON_SIZE * 0.62f, KF_ICON_SIZE * 0.82f, KF_ICON_SIZE * 0.76f,
               KF_ICON_SIZE * 0.05f),
           Bytes(60, 140, 210), 0.6f);
    // The white outline comes after the bite, so it runs on unbroken across the cut.
    c.Fill(Ring(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.52f, KF_ICON_SIZE * 0.24f, KF_ICON_SIZE * 0.02f),
           K_ICON_WHITE, 0.5f);
}

// A disc with a wedge cut from near its centre out through the upper right edge, which leaves two
// jaws.
void Claw(ImageCanvas& c)
{
    c.Fill(Circle(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.56f, KF_ICON_SIZE * 0.2f), Bytes(215, 60, 40), 0.6f);
    c.Fill(Polygon({{KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f},
                    {KF_ICON_SIZE * 0.72f, KF_ICON_SIZE * 0.18f},
                    {KF_ICON_SIZE * 0.62f, KF_ICON_SIZE * 0.52f}}),
           Bytes(0, 0, 0), 0.6f, BlendMode::ERASE);
    c.Fill(Circle(KF_ICON_SIZE * 0.42f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.03f), K_ICON_DARK, 0.5f);
}

void DiamondIcon(ImageCanvas& c)
{
    c.Fill(Polygon({{KF_ICON_SIZE * 0.3f, KF_ICON_SIZE * 0.4f},
                    {KF_ICON_SIZE * 0.4f, KF_ICON_SIZE * 0.28f},
                    {KF_ICON_SIZE * 0.6f, KF_ICON_SIZE * 0.28f},
                    {KF_ICON_SIZE * 0.7f, KF_ICON_SIZE * 0.4f},
                    {KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.76f}}),
           Bytes(150, 225, 255), 0.6f);
    // The brighter facet lies on top of the stone and ends at 0.7 instead of 0.76, so the darker
    // colour stays visible at the sides and the point.
    c.Fill(Polygon({{KF_ICON_SIZE * 0.4f, KF_ICON_SIZE * 0.4f},
                    {KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.28f},
                    {KF_ICON_SIZE * 0.6f, KF_ICON_SIZE * 0.4f},
                    {KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.7f}}),
           Bytes(220, 250, 255), 0.6f);
}

void HoleIcon(ImageCanvas& c)
{
    c.Fill(Ellipse(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.56f, KF_ICON_SIZE * 0.28f, KF_ICON_SIZE * 0.14f),
           Bytes(110, 80, 50), 0.6f);
    // The dark opening is smaller than the rim and its centre is 0.02 lower, so the rim is 0.06
    // thick at the far edge and 0.02 at the near one. That gives the hole its depth.
    c.Fill(Ellipse(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.58f, KF_ICON_SIZE * 0.22f, KF_ICON_SIZE * 0.1f),
           Bytes(15, 10, 8), 0.6f);
}

void ManholeIcon(ImageCanvas& c)
{
    c.Fill(Circle(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.26f), Bytes(110, 105, 100),
           0.6f);
    // Five bars, 4 pixels high and 10.24 pixels apart. The outer ones lie 0.16 from the centre,
    // where the disc is about 0.205 wide to each side, so the bars' half length of 0.2 is nearly
    // the most that fits.
    for (int i = -2; i <= 2; ++i)
        c.Fill(Box(KF_ICON_SIZE * 0.3f, KF_ICON_SIZE * (0.5f + 0.08f * static_cast<float>(i)) - 2,
                   KF_ICON_SIZE * 0.7f, KF_ICON_SIZE * (0.5f + 0.08f * static_cast<float>(i)) + 2),
               Bytes(70, 68, 64), 0.5f);
}

void Cuffs(ImageCanvas& c)
{
    c.Fill(Ring(KF_ICON_SIZE * 0.36f, KF_ICON_SIZE * 0.56f, KF_ICON_SIZE * 0.12f, KF_ICON_SIZE * 0.035f),
           Bytes(200, 205, 215), 0.5f);
    c.Fill(Ring(KF_ICON_SIZE * 0.64f, KF_ICON_SIZE * 0.56f, KF_ICON_SIZE * 0.12f, KF_ICON_SIZE * 0.035f),
           Bytes(200, 205, 215), 0.5f);
    // The link lies at y = 0.44, level with the tops of the two rings (0.56 - 0.12), and bridges
    // the gap between them.
    c.Fill(Capsule({KF_ICON_SIZE * 0.45f, KF_ICON_SIZE * 0.44f}, {KF_ICON_SIZE * 0.55f, KF_ICON_SIZE * 0.44f},
                   KF_ICON_SIZE * 0.02f),
           Bytes(160, 165, 175), 0.5f);
}

void Smashbreaker(ImageCanvas& c)
{
    Glow(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.36f,
         WithAlpha(Bytes(120, 230, 255), 0.8f));
    // The bolt is a concave outline with its points listed in order around the edge; it is painted
    // over the glow so that it stays crisp.
    c.Fill(Polygon({{KF_ICON_SIZE * 0.56f, KF_ICON_SIZE * 0.18f},
                    {KF_ICON_SIZE * 0.34f, KF_ICON_SIZE * 0.54f},
                    {KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.54f},
                    {KF_ICON_SIZE * 0.42f, KF_ICON_SIZE * 0.84f},
                    {KF_ICON_SIZE * 0.68f, KF_ICON_SIZE * 0.44f},
                    {KF_ICON_SIZE * 0.52f, KF_ICON_SIZE * 0.44f}}),
           Bytes(255, 250, 200), 0.6f);
}

// One row per badge icon: the image name, the badge's colour and the picture that goes on it.
struct Icon {
    const char* name;
    Rgba badge;
    // A plain function pointer, so a lambda in the table may not capture anything. Drawings that
    // need arguments are therefore wrapped in a lambda with fixed values, while those that take
    // just the canvas are named directly.
    void (*paint)(ImageCanvas&);
};

// The images are returned in the order of this table. Names are passed on exactly as spelled here,
// including their uneven capitals.
const Icon K_ICONS[] = {
    {"HUDMessage/TouristTrap_BadBoys", Bytes(40, 70, 160),
     [](ImageCanvas& c) { Siren(c, Bytes(240, 50, 40)); }},
    {"HUDMessage/TouristTrap_IceIceBaby", Bytes(60, 150, 210),
     [](ImageCanvas& c) {
         SnowflakeIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.26f, K_ICON_WHITE);
     }},
    {"HUDMessage/TouristTrap_RainingMen", Bytes(70, 90, 130),
     [](ImageCanvas& c) {
         CloudIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.4f, 1.0f, Bytes(230, 235, 245));
         Drops(c, Bytes(150, 200, 255));
     }},
    {"HUDMessage/TouristTrap_Hole", Bytes(150, 120, 80), HoleIcon},
    {"HUDMessage/TouristTrap_manhole", Bytes(90, 90, 95), ManholeIcon},
    {"HUDMessage/meteorshower", Bytes(120, 50, 30),
     [](ImageCanvas& c) {
         MeteorIcon(c, KF_ICON_SIZE * 0.6f, KF_ICON_SIZE * 0.62f, KF_ICON_SIZE * 0.1f);
         // The second meteor is smaller and further up and left, which makes it look more distant.
         MeteorIcon(c, KF_ICON_SIZE * 0.38f, KF_ICON_SIZE * 0.42f, KF_ICON_SIZE * 0.06f);
     }},
    {"HUDMessage/TouristTrap_UFO", Bytes(40, 40, 90), Saucer},
    {"HUDMessage/TouristTrap_Tornado", Bytes(100, 110, 130), Funnel},
    {"HUDMessage/TouristTrap_Plane", Bytes(60, 130, 200), PlaneIcon},
    {"HUDMessage/supermeteor", Bytes(150, 40, 20),
     [](ImageCanvas& c) { MeteorIcon(c, KF_ICON_SIZE * 0.6f, KF_ICON_SIZE * 0.6f, KF_ICON_SIZE * 0.16f); }},
    {"HUDMessage/TouristTrap_tidalwave", Bytes(20, 80, 140), WaveIcon},
    {"HUDMessage/TouristTrap_Monster", Bytes(120, 30, 30), Claw},
    {"HUDMessage/diamond", Bytes(60, 60, 110), DiamondIcon},
    {"HUDMessage/Feature_Money1", Bytes(230, 190, 50), [](ImageCanvas& c) { Money(c, 1); }},
    {"HUDMessage/Feature_Money2", Bytes(230, 190, 50), [](ImageCanvas& c) { Money(c, 2); }},
    {"HUDMessage/Feature_Money3", Bytes(230, 190, 50), [](ImageCanvas& c) { Money(c, 3); }},
    {"HUDMessage/Feature_addtime", Bytes(60, 160, 80), Clock},
    {"HUDMessage/feature_badcop", Bytes(170, 30, 30), [](ImageCanvas& c) { Siren(c, Bytes(255, 60, 40)); }},
    {"HUDMessage/feature_clones", Bytes(120, 80, 170),
     [](ImageCanvas& c) {
         // Two identical cars side by side: each body is 0.24 wide and they meet at 0.5.
         for (float x : {0.38f, 0.62f}) {
             c.Fill(Box(KF_ICON_SIZE * (x - 0.12f), KF_ICON_SIZE * 0.42f, KF_ICON_SIZE * (x + 0.12f),
                        KF_ICON_SIZE * 0.62f, 6),
                    K_ICON_WHITE, 0.6f);
             c.Fill(Circle(KF_ICON_SIZE * (x - 0.07f), KF_ICON_SIZE * 0.63f, KF_ICON_SIZE * 0.04f),
                    K_ICON_DARK, 0.5f);
             c.Fill(Circle(KF_ICON_SIZE * (x + 0.07f), KF_ICON_SIZE * 0.63f, KF_ICON_SIZE * 0.04f),
                    K_ICON_DARK, 0.5f);
         }
     }},
    {"HUDMessage/Feature_driveinagain", Bytes(40, 140, 90),
     [](ImageCanvas& c) {
         c.Fill(Ring(KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.2f, KF_ICON_SIZE * 0.05f),
                K_ICON_WHITE, 0.6f);
         // The ring is closed, so this arrowhead on its upper right is what turns it into a loop
         // arrow.
         c.Fill(Polygon({{KF_ICON_SIZE * 0.62f, KF_ICON_SIZE * 0.24f},
                         {KF_ICON_SIZE * 0.78f, KF_ICON_SIZE * 0.36f},
                         {KF_ICON_SIZE * 0.6f, KF_ICON_SIZE * 0.44f}}),
                K_ICON_WHITE, 0.6f);
     }},
    {"HUDMessage/feature_fog", Bytes(130, 135, 145),
     [](ImageCanvas& c) {
         CloudIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.45f, 1.1f, Bytes(235, 238, 242));
         // The two streaks lie at 0.68 and 0.76, below the cloud, whose lowest point is at about
         // 0.64 with this scale.
         for (int i = 0; i < 2; ++i)
             c.Fill(Capsule({KF_ICON_SIZE * 0.28f, KF_ICON_SIZE * (0.68f + 0.08f * static_cast<float>(i))},
                            {KF_ICON_SIZE * 0.72f, KF_ICON_SIZE * (0.68f + 0.08f * static_cast<float>(i))},
                            KF_ICON_SIZE * 0.02f),
                    Bytes(235, 238, 242), 0.5f);
     }},
    {"HUDMessage/feature_goodcop", Bytes(40, 80, 190), [](ImageCanvas& c) { Siren(c, Bytes(70, 140, 255)); }},
    {"HUDMessage/Feature_speedup", Bytes(230, 120, 30), [](ImageCanvas& c) { Chevrons(c, true); }},
    {"HUDMessage/Feature_slowdown", Bytes(60, 120, 190), [](ImageCanvas& c) { Chevrons(c, false); }},
    {"HUDMessage/Feature_stink", Bytes(110, 140, 40),
     [](ImageCanvas& c) {
         CloudIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.55f, 0.9f, Bytes(170, 210, 80));
         // Three fumes that lean right as they rise. They follow the cloud because the foot of the
         // middle one, at 0.4, lies over the cloud's top at about 0.37.
         for (int i = 0; i < 3; ++i) {
             const float x = KF_ICON_SIZE * (0.38f + 0.12f * static_cast<float>(i));
             c.Fill(Capsule({x, KF_ICON_SIZE * 0.4f}, {x + KF_ICON_SIZE * 0.04f, KF_ICON_SIZE * 0.26f},
                            KF_ICON_SIZE * 0.015f),
                    Bytes(200, 230, 120), 0.5f);
         }
     }},
    {"HUDMessage/Feature_magnet", Bytes(80, 80, 100), Magnet},
    {"HUDMessage/Feature_super_multiplier", Bytes(200, 50, 150),
     [](ImageCanvas& c) {
         // The corners of the text box are about 0.34 from the centre, inside the badge's coloured
         // disc of radius 0.4.
         Label(c, "x2", KF_ICON_SIZE * 0.24f, KF_ICON_SIZE * 0.28f, KF_ICON_SIZE * 0.76f,
               KF_ICON_SIZE * 0.72f, K_ICON_WHITE);
     }},
    {"HUDMessage/super_smashbreaker", Bytes(20, 60, 120), Smashbreaker},
    {"HUDMessage/TouristTrap_Rain", Bytes(70, 100, 150),
     [](ImageCanvas& c) {
         CloudIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.4f, 1.0f, Bytes(235, 240, 250));
         Drops(c, Bytes(130, 190, 255));
     }},
    {"HUDMessage/TouristTrap_Rain_grey", Bytes(110, 110, 115),
     [](ImageCanvas& c) {
         // The grey icon repeats the rain picture in grey tones, so a change to the layout of one
         // has to be made to the other as well.
         CloudIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.4f, 1.0f, Bytes(190, 190, 195));
         Drops(c, Bytes(160, 160, 165));
     }},
    {"HUDMessage/TouristTrap_Ice", Bytes(80, 170, 220),
     [](ImageCanvas& c) {
         SnowflakeIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.26f, K_ICON_WHITE);
     }},
    {"HUDMessage/TouristTrap_Ice_grey", Bytes(120, 120, 125),
     [](ImageCanvas& c) {
         SnowflakeIcon(c, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.5f, KF_ICON_SIZE * 0.26f,
                       Bytes(200, 200, 205));
     }},
    {"HUDMessage/TouristTrap_Cop", Bytes(30, 50, 120), [](ImageCanvas& c) { Siren(c, Bytes(80, 140, 255)); }},
    {"HUDMessage/cuffs", Bytes(50, 50, 60), Cuffs},
};

// One row per vehicle icon. Here paint is the colour given to the vehicle painter, not a function
// as in Icon.
struct TrafficIcon {
    const char* name;
    VehicleKind kind;
    Rgba paint;
};

const TrafficIcon K_TRAFFIC[] = {
    {"HUDMessage/vehicle_tanker", VehicleKind::TANKER, Bytes(200, 60, 40)},
    {"HUDMessage/vehicle_bulldozer", VehicleKind::BULLDOZER, Bytes(240, 190, 30)},
    {"HUDMessage/vehicle_taxi", VehicleKind::TAXI, Bytes(250, 200, 30)},
    {"HUDMessage/vehicle_missiletruck", VehicleKind::MISSILE_TRUCK, Bytes(90, 110, 70)},
    {"HUDMessage/vehicle_pizzavan", VehicleKind::PIZZA_VAN, Bytes(210, 40, 35)},
    {"HUDMessage/vehicle_bus", VehicleKind::BUS, Bytes(60, 120, 200)},
    {"HUDMessage/vehicle_car", VehicleKind::CAR, Bytes(200, 200, 205)},
    {"HUDMessage/vehicle_classic_car", VehicleKind::CLASSIC_CAR, Bytes(80, 190, 180)},
    {"HUDMessage/vehicle_sportscar", VehicleKind::SPORTS_CAR, Bytes(230, 40, 40)},
    {"HUDMessage/vehicle_limo", VehicleKind::LIMO, Bytes(25, 25, 30)},
    {"HUDMessage/vehicle_schbus", VehicleKind::SCHOOL_BUS, Bytes(250, 200, 30)},
    {"HUDMessage/vehicle_van", VehicleKind::VAN, Bytes(235, 235, 235)},
    {"HUDMessage/vehicle_bankvan", VehicleKind::BANK_VAN, Bytes(110, 115, 120)},
    {"HUDMessage/vehicle_cop_car", VehicleKind::COP_CAR, Bytes(25, 25, 35)},
    {"HUDMessage/vehicle_icecreamtruck", VehicleKind::ICE_CREAM_TRUCK, Bytes(250, 240, 245)},
    {"HUDMessage/vehicle_dumptruck", VehicleKind::DUMP_TRUCK, Bytes(240, 170, 30)},
    {"HUDMessage/vehicle_ambulance", VehicleKind::AMBULANCE, Bytes(245, 245, 245)},
};

} // namespace

// Paints three discs from back to front: a soft shadow, a white rim and the coloured face. All
// sizes come from w, and h is used as the centre both across and down, so the canvas has to be
// square. It lies outside the unnamed namespace and so can be called from other source files.
void Badge(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c);
    const float h = w / 2.0f;
    // The shadow is a little larger than the rim and 2% of w lower, so it shows mostly at the
    // bottom.
    c.Fill(Circle(h, h + w * 0.02f, h * 0.92f), WithAlpha(Bytes(0, 0, 0), 0.4f), 3.0f);
    c.Fill(Circle(h, h, h * 0.9f), Bytes(250, 250, 250), 0.8f);
    // The gradient runs over exactly the height of this disc: for w = 128 the disc has radius 51.2
    // around 64, thus 12.8 to 115.2. It goes from a lighter to a darker tone of the colour. The
    // white disc below has radius 57.6, which leaves a rim of 6.4 pixels.
    c.Fill(Circle(h, h, h * 0.8f),
           VerticalGradient(Mix(colour, Bytes(255, 255, 255), 0.25f), Mix(colour, Bytes(0, 0, 0), 0.3f),
                            w * 0.1f, w * 0.9f),
           0.8f);
}

// Builds the list of images with their names, sizes and paint callbacks; nothing is drawn here,
// only when a callback is run with a canvas. Badge icons come first, then the vehicles.
std::vector<ArtImage> FeatureIconArt()
{
    std::vector<ArtImage> images;
    for (const Icon& icon : K_ICONS) {
        const Rgba badge = icon.badge;
        const auto paint = icon.paint;
        // The values are captured by copy because badge and paint end with this turn of the loop,
        // while the callback lives on in the returned list.
        images.push_back({icon.name, K_ICON_SIZE, K_ICON_SIZE, [badge, paint](ImageCanvas& c) {
                              // The badge has to be painted before the picture, as its discs would
                              // cover it.
                              Badge(c, badge);
                              paint(c);
                          }});
    }
    for (const TrafficIcon& icon : K_TRAFFIC) {
        const VehicleKind kind = icon.kind;
        const Rgba paint = icon.paint;
        // Vehicles get no badge: the painter draws straight onto the canvas.
        images.push_back({icon.name, K_ICON_SIZE, K_ICON_SIZE,
                          [kind, paint](ImageCanvas& c) { PaintVehicle(c, kind, paint); }});
    }
    return images;
}

} // namespace DataBuilder
