// The menus' images: those that also show in play (buttons and their end caps, pop-up frame
// pieces, the pause layout's pictures, medals, the crown, tutorial pop-ups, the motion-control
// pictures, the autosave spinner's pieces, the star-threshold panel and the junction signs) and
// those of the menus alone (the rivalry feature's logos, badges and name plates).

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "DataBuilder/DefaultAnimations.h"
#include "SheetArt.h"

namespace DataBuilder {

namespace {

const Rgba K_INTERFACE_WHITE = Bytes(255, 255, 255);
const Rgba K_INTERFACE_DARK = Bytes(25, 30, 45);

// The middle of a button or bar (repeated across its width): two bands, lighter above.
void BarMiddle(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(0, 0, w, h), Mix(colour, Bytes(0, 0, 0), 0.35f), 0.0f);
    c.Fill(
        Box(0, 3, w, h - 3),
        VerticalGradient(Mix(colour, K_INTERFACE_WHITE, 0.3f), Mix(colour, Bytes(0, 0, 0), 0.15f), 3, h - 3),
        0.0f);
}

// The bar's right end: its middle rounded off.
void BarEnd(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(-w, 0, w, h, h * 0.5f), Mix(colour, Bytes(0, 0, 0), 0.35f), 0.6f);
    c.Fill(
        Box(-w, 3, w - 3, h - 3, h * 0.5f - 3),
        VerticalGradient(Mix(colour, K_INTERFACE_WHITE, 0.3f), Mix(colour, Bytes(0, 0, 0), 0.15f), 3, h - 3),
        0.6f);
}

void Sheen(ImageCanvas& c, bool end)
{
    const float w = W(c), h = H(c);
    c.Each([&](float x, float y) {
        const float across = 1.0f - std::abs(y - h * 0.3f) / (h * 0.3f);
        const float fade = end ? std::clamp(1.0f - x / w, 0.0f, 1.0f) : 1.0f;
        return WithAlpha(K_INTERFACE_WHITE, 0.5f * std::max(0.0f, across) * fade);
    });
}

// Pieces of the pop-up frame: a corner, or an edge that repeats along its side.
// A piece of the pop-up panel's nine-slice frame, for the panel's 35-pixel grid: the panel's
// near-black fill, the same as its stretched centre, edged along its outer sides by a thin dark line
// and a pale rim; the corners are rounded. The game mirrors the left pieces for the right side.
enum class PopUpEdge { TOP_CORNER, TOP, BOTTOM_CORNER, BOTTOM, SIDE };

void PopUpPiece(ImageCanvas& c, PopUpEdge edge)
{
    const float w = W(c), h = H(c);
    const Rgba line = Bytes(50, 60, 95), rim = Bytes(225, 230, 242), fill = Bytes(8, 8, 8);
    constexpr float K_LINE = 2, K_RIM = 7, K_RADIUS = 14;
    // The panel's outer edge runs along the piece's left, top or bottom side; the shapes reach past
    // its other sides so that they meet the next piece seamlessly.
    const bool left =
        edge == PopUpEdge::TOP_CORNER || edge == PopUpEdge::BOTTOM_CORNER || edge == PopUpEdge::SIDE;
    const bool top = edge == PopUpEdge::TOP_CORNER || edge == PopUpEdge::TOP;
    const bool bottom = edge == PopUpEdge::BOTTOM_CORNER || edge == PopUpEdge::BOTTOM;
    const float radius = left && (top || bottom) ? K_RADIUS : 0;
    const auto inset = [&](float by) {
        return Box(left ? by : -w, top ? by : -h, 2 * w, bottom ? h - by : 2 * h,
                   std::max(0.0f, radius - by));
    };
    c.Fill(inset(0), line, 0.6f);
    c.Fill(inset(K_LINE), rim, 0.6f);
    c.Fill(inset(K_RIM), fill, 0.6f);
}

void Tick(ImageCanvas& c)
{
    const float w = W(c);
    c.Fill(Capsule({w * 0.2f, w * 0.55f}, {w * 0.42f, w * 0.78f}, w * 0.08f), Bytes(60, 190, 70), 0.6f);
    c.Fill(Capsule({w * 0.42f, w * 0.78f}, {w * 0.82f, w * 0.22f}, w * 0.08f), Bytes(60, 190, 70), 0.6f);
}

void Medal(ImageCanvas& c, const Rgba& metal)
{
    const float w = W(c);
    c.Fill(Polygon({{w * 0.3f, 0}, {w * 0.45f, 0}, {w * 0.55f, w * 0.4f}, {w * 0.4f, w * 0.4f}}),
           Bytes(200, 40, 40), 0.6f);
    c.Fill(Polygon({{w * 0.55f, 0}, {w * 0.7f, 0}, {w * 0.6f, w * 0.4f}, {w * 0.45f, w * 0.4f}}),
           Bytes(40, 80, 200), 0.6f);
    c.Fill(Circle(w * 0.5f, w * 0.6f, w * 0.36f), Mix(metal, Bytes(0, 0, 0), 0.35f), 0.6f);
    c.Fill(Circle(w * 0.5f, w * 0.6f, w * 0.31f),
           RadialGradient(Mix(metal, K_INTERFACE_WHITE, 0.5f), metal, w * 0.42f, w * 0.5f, w * 0.35f), 0.6f);
    c.Fill(Star(w * 0.5f, w * 0.61f, 5, w * 0.18f, w * 0.08f, -KF_PI / 2), Mix(metal, Bytes(0, 0, 0), 0.25f),
           0.6f);
}

void Crown(ImageCanvas& c)
{
    const float w = W(c);
    const Rgba gold = Bytes(245, 195, 50);
    c.Fill(Polygon({{w * 0.12f, w * 0.75f},
                    {w * 0.1f, w * 0.3f},
                    {w * 0.32f, w * 0.52f},
                    {w * 0.5f, w * 0.2f},
                    {w * 0.68f, w * 0.52f},
                    {w * 0.9f, w * 0.3f},
                    {w * 0.88f, w * 0.75f}}),
           VerticalGradient(Mix(gold, K_INTERFACE_WHITE, 0.3f), Mix(gold, Bytes(0, 0, 0), 0.25f), w * 0.2f,
                            w * 0.75f),
           0.6f);
    for (const Point& p : {Point{0.1f, 0.3f}, Point{0.5f, 0.2f}, Point{0.9f, 0.3f}})
        c.Fill(Circle(w * p.x, w * p.y, w * 0.05f), gold, 0.6f);
    c.Fill(Circle(w * 0.5f, w * 0.62f, w * 0.06f), Bytes(200, 30, 50), 0.6f);
}

// A figure in one of the motion game's poses.
void Figure(ImageCanvas& c, float armLift, float legSpread, float hop)
{
    const float w = W(c);
    c.Fill(Box(2, 2, w - 2, w - 2, 10), Bytes(30, 40, 70), 0.6f);
    const float cx = w * 0.5f, hipY = w * (0.62f - hop), neckY = w * (0.36f - hop);
    const Rgba body = Bytes(250, 220, 120);
    c.Fill(Circle(cx, neckY - w * 0.09f, w * 0.08f), body, 0.6f);
    c.Fill(Capsule({cx, neckY}, {cx, hipY}, w * 0.035f), body, 0.6f);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        c.Fill(
            Capsule({cx, neckY + w * 0.04f}, {cx + s * w * 0.18f, neckY + w * (0.12f - armLift)}, w * 0.03f),
            body, 0.6f);
        c.Fill(Capsule({cx, hipY}, {cx + s * w * legSpread, hipY + w * 0.24f}, w * 0.035f), body, 0.6f);
    }
}

void Light(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c);
    c.Fill(Circle(w / 2, w / 2, w * 0.46f), Bytes(30, 30, 35), 0.6f);
    c.Fill(Circle(w / 2, w / 2, w * 0.38f),
           RadialGradient(Mix(colour, K_INTERFACE_WHITE, 0.5f), colour, w * 0.42f, w * 0.42f, w * 0.4f),
           0.6f);
}

void Hand(ImageCanvas& c, bool left, bool ring)
{
    const float w = W(c);
    if (ring)
        c.Fill(Ring(w / 2, w / 2, w * 0.44f, w * 0.04f), K_INTERFACE_WHITE, 0.6f);
    const float flip = left ? -1.0f : 1.0f;
    const auto x = [&](float v) { return w / 2 + flip * (v - 0.5f) * w; };
    const Rgba skin = Bytes(250, 215, 180);
    c.Fill(Box(x(0.5f) - w * 0.16f, w * 0.42f, x(0.5f) + w * 0.16f, w * 0.78f, w * 0.08f), skin, 0.6f);
    for (int i = 0; i < 4; ++i) {
        const float fx = x(0.38f + 0.08f * static_cast<float>(i));
        c.Fill(Capsule({fx, w * 0.46f}, {fx, w * (0.24f + (i == 1 || i == 2 ? 0.0f : 0.05f))}, w * 0.035f),
               skin, 0.6f);
    }
    c.Fill(Capsule({x(0.34f), w * 0.58f}, {x(0.22f), w * 0.46f}, w * 0.04f), skin, 0.6f);
}

void Wheel(ImageCanvas& c)
{
    const float w = W(c);
    c.Fill(Ring(w / 2, w / 2, w * 0.38f, w * 0.07f), Bytes(50, 50, 55), 0.6f);
    c.Fill(Circle(w / 2, w / 2, w * 0.1f), Bytes(70, 70, 75), 0.6f);
    for (float a : {KF_PI / 2, KF_PI / 2 + 2.1f, KF_PI / 2 - 2.1f})
        c.Fill(Capsule({w / 2, w / 2}, {w / 2 + std::cos(a) * w * 0.36f, w / 2 - std::sin(a) * w * 0.36f},
                       w * 0.04f),
               Bytes(60, 60, 65), 0.6f);
}

// A tutorial card: a framed panel with a small junction picture and the move to make.
void TutorialCard(ImageCanvas& c, int kind)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(2, 2, w - 2, h - 2, 12), Bytes(50, 60, 95), 0.6f);
    c.Fill(Box(6, 6, w - 6, h - 6, 9), Bytes(225, 230, 242), 0.6f);
    c.Fill(Box(w * 0.08f, h * 0.4f, w * 0.92f, h * 0.62f), Bytes(70, 70, 75), 0.6f);
    c.Fill(Box(w * 0.4f, h * 0.1f, w * 0.6f, h * 0.9f), Bytes(70, 70, 75), 0.6f);
    for (int i = 0; i < 6; ++i)
        c.Fill(Box(w * (0.1f + 0.14f * static_cast<float>(i)), h * 0.5f,
                   w * (0.16f + 0.14f * static_cast<float>(i)), h * 0.52f),
               Bytes(240, 240, 240), 0.3f);
    const Rgba arrow = Bytes(240, 120, 30);
    switch (kind) {
    case 0: // drive in along a path
        c.Fill(Capsule({w * 0.15f, h * 0.51f}, {w * 0.45f, h * 0.51f}, 4), arrow, 0.6f);
        c.Fill(Capsule({w * 0.45f, h * 0.51f}, {w * 0.5f, h * 0.2f}, 4), arrow, 0.6f);
        c.Fill(Box(w * 0.1f, h * 0.44f, w * 0.18f, h * 0.58f, 3), Bytes(220, 40, 40), 0.6f);
        break;
    case 1: // traffic must not escape
    case 2: // the road block holds them
        c.Fill(Box(w * 0.78f, h * 0.44f, w * 0.86f, h * 0.58f, 3), Bytes(60, 120, 220), 0.6f);
        c.Fill(Capsule({w * 0.88f, h * 0.51f}, {w * 0.97f, h * 0.51f}, 3), arrow, 0.6f);
        if (kind == 2)
            for (int i = 0; i < 4; ++i)
                c.Fill(Box(w * 0.7f, h * (0.4f + 0.06f * static_cast<float>(i)), w * 0.74f,
                           h * (0.43f + 0.06f * static_cast<float>(i))),
                       i % 2 ? K_INTERFACE_WHITE : Bytes(220, 40, 40), 0.3f);
        else
            Label(c, "X", w * 0.6f, h * 0.15f, w * 0.95f, h * 0.38f, Bytes(220, 40, 40));
        break;
    default: // flick
        Hand(c, false, false);
        c.Fill(Capsule({w * 0.25f, h * 0.8f}, {w * 0.75f, h * 0.25f}, 4), WithAlpha(arrow, 0.9f), 0.6f);
        break;
    }
}

void StreetSign(ImageCanvas& c, const std::string& text)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(1, 1, w - 1, h - 1, 8), K_INTERFACE_WHITE, 0.6f);
    c.Fill(Box(4, 4, w - 4, h - 4, 6), Bytes(20, 110, 60), 0.6f);
    Label(c, text, 12, 8, w - 12, h - 8, K_INTERFACE_WHITE);
}

// A front-end button: a rounded card with a pale rim, its face shaded from top to bottom.
void MenuButton(ImageCanvas& c, const Rgba& top, const Rgba& bottom)
{
    const float w = W(c), h = H(c);
    const float r = std::min(w, h) * 0.18f;
    c.Fill(Box(1, 1, w - 1, h - 1, r), Bytes(235, 238, 245), 0.6f);
    c.Fill(Box(5, 5, w - 5, h - 5, r * 0.8f), VerticalGradient(top, bottom, 5, h - 5), 0.6f);
}

// A location card: sky over land, in the location's own colours, framed in white.
void LocationCard(ImageCanvas& c, const Rgba& sky, const Rgba& land)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(0, 0, w, h, 16), Bytes(245, 245, 245), 0.6f);
    c.Fill(Box(8, 8, w - 8, h - 8, 10), VerticalGradient(sky, Bytes(230, 235, 245), 8, h * 0.6f), 0.6f);
    c.Fill(Box(8, h * 0.6f, w - 8, h - 8, 10), land, 0.6f);
    c.Fill(Box(8, h * 0.75f, w - 8, h * 0.82f), Bytes(60, 60, 65), 0.6f);
}

// A padlock in the event's colour.
void Padlock(ImageCanvas& c, const Rgba& colour)
{
    c.Fill(Ring(50, 40, 22, 8), Bytes(60, 60, 65), 0.6f);
    c.Fill(Box(18, 42, 82, 92, 8), colour, 0.6f);
    c.Fill(Circle(50, 62, 7), Bytes(30, 30, 35), 0.6f);
}

// A page dot of 16 x 16 pixels in its colour, ringed dark.
void PageDot(ImageCanvas& c, const Rgba& colour)
{
    c.Fill(Circle(8, 8, 7.5f), Bytes(20, 22, 32), 0.6f);
    c.Fill(Circle(8, 8, 6), colour, 0.6f);
}

// A card describing a won star: pale, with a band of the event mode's colour down its left edge
// and a round seat on the right for the card's star.
void StarCard(ImageCanvas& c, const Rgba& mode)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(1, 1, w - 1, h - 1, 14), mode, 0.6f);
    c.Fill(Box(14, 5, w - 5, h - 5, 10), Bytes(240, 241, 245), 0.6f);
    c.Fill(Circle(692, h * 0.5f, 36), Mix(mode, K_INTERFACE_WHITE, 0.7f), 0.6f);
}

// The event card's tip strip: a pale bar with a star in the mode's colour at its left end.
void TipStrip(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(1, 1, w - 1, h - 1, h * 0.5f - 1), colour, 0.6f);
    c.Fill(Box(5, 5, w - 5, h - 5, h * 0.5f - 5), Bytes(245, 242, 230), 0.6f);
    c.Fill(Star(h * 0.5f + 4, h * 0.5f, 5, h * 0.34f, h * 0.14f, -KF_PI / 2), colour, 0.6f);
}

// The level load's picture: a city bus on a road under an evening sky, painted at a fraction of
// the screen's size and laid out at it.
void BusTransition(ImageCanvas& c)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(0, 0, w, h), VerticalGradient(Bytes(250, 170, 80), Bytes(120, 60, 110), 0, h * 0.7f), 0.0f);
    c.Fill(Box(0, h * 0.7f, w, h), Bytes(55, 55, 60), 0.0f);
    for (int i = 0; i < 8; ++i)
        c.Fill(Box(w * (0.02f + 0.125f * static_cast<float>(i)), h * 0.84f,
                   w * (0.09f + 0.125f * static_cast<float>(i)), h * 0.86f),
               Bytes(235, 235, 235), 0.3f);
    const Rgba body = Bytes(230, 190, 40);
    c.Fill(Box(w * 0.22f, h * 0.36f, w * 0.78f, h * 0.76f, 6), body, 0.6f);
    for (int i = 0; i < 6; ++i)
        c.Fill(Box(w * (0.25f + 0.085f * static_cast<float>(i)), h * 0.42f,
                   w * (0.31f + 0.085f * static_cast<float>(i)), h * 0.55f, 2),
               Bytes(150, 200, 230), 0.6f);
    c.Fill(Box(w * 0.22f, h * 0.6f, w * 0.78f, h * 0.63f), Bytes(200, 60, 40), 0.3f);
    for (float x : {0.32f, 0.68f}) {
        c.Fill(Circle(w * x, h * 0.76f, h * 0.08f), Bytes(25, 25, 28), 0.6f);
        c.Fill(Circle(w * x, h * 0.76f, h * 0.035f), Bytes(160, 160, 165), 0.6f);
    }
}

struct InterfacePicture {
    const char* name;
    int width;
    int height;
    void (*paint)(ImageCanvas&);
};

const InterfacePicture K_SHARED[] = {
    // The main menu's and the pause menu's picture buttons, and the pause menu's star-threshold
    // button.
    {"UI/ios_style/GEN_BUTTON_GAME_CENpng", 100, 100,
     [](ImageCanvas& c) {
         MenuButton(c, Bytes(90, 110, 190), Bytes(40, 55, 130));
         c.Fill(Star(50, 50, 5, 34, 14, 0), Bytes(250, 210, 50), 0.6f);
     }},
    {"UI/ios_style/GEN_BUTTON_SETTINGS", 100, 100,
     [](ImageCanvas& c) {
         MenuButton(c, Bytes(90, 110, 190), Bytes(40, 55, 130));
         c.Fill(Ring(50, 50, 24, 8), K_INTERFACE_WHITE, 0.6f);
     }},
    {"UI/ios_style/PAUSE_STAR_BUTTON", 100, 100,
     [](ImageCanvas& c) {
         MenuButton(c, Bytes(250, 190, 60), Bytes(215, 130, 25));
         c.Fill(Star(50, 50, 5, 34, 14, 0), K_INTERFACE_WHITE, 0.6f);
     }},
    // The event card's pieces: the panel under the mode's name and how-to-play text, and the tip
    // strip (in the mode's colour for Zidi Zudi, Zeru Rezi and Vova Ra), which ends 20 pixels past
    // the tip's box (660 wide, 50 in from the strip's left end), where a scrolling tip is cut.
    {"UI/ios_style/EVENT_BASE_EVENTINTRO", 800, 300,
     [](ImageCanvas& c) {
         c.Fill(Box(2, 2, 798, 298, 18), Bytes(235, 238, 245), 0.6f);
         c.Fill(Box(8, 8, 792, 292, 14), VerticalGradient(Bytes(45, 55, 90), Bytes(20, 26, 50), 8, 292),
                0.6f);
     }},
    {"UI/ios_style/EVENT_STAR_TIPS-ONSCREEN", 730, 70,
     [](ImageCanvas& c) { TipStrip(c, Bytes(230, 150, 20)); }},
    {"UI/ios_style/EVENT_STAR_TIPS_RB-ONSCREEN", 730, 70,
     [](ImageCanvas& c) { TipStrip(c, Bytes(41, 143, 206)); }},
    {"UI/ios_style/EVENT_STAR_TIPS_PU-ONSCREEN", 730, 70,
     [](ImageCanvas& c) { TipStrip(c, Bytes(220, 60, 45)); }},
    {"Fonts/Corner", 16, 16, [](ImageCanvas& c) { c.Fill(Circle(16, 16, 15), K_INTERFACE_WHITE, 0.6f); }},
    {"Screens/button_zudav", 128, 128,
     [](ImageCanvas& c) {
         c.Fill(Star(64, 64, 12, 62, 48, 0), Bytes(250, 200, 40), 0.6f);
         c.Fill(Circle(64, 64, 46), Bytes(150, 20, 20), 0.6f);
         c.Fill(Circle(64, 62, 42), RadialGradient(Bytes(255, 110, 90), Bytes(210, 30, 30), 54, 48, 44),
                0.6f);
     }},
    {"Screens/MenuArrows", 64, 32,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{4, 16}, {20, 4}, {20, 28}}), K_INTERFACE_WHITE, 0.6f);
         c.Fill(Polygon({{60, 16}, {44, 4}, {44, 28}}), K_INTERFACE_WHITE, 0.6f);
     }},
    {"Screens/arrow_large", 64, 64,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{10, 8}, {56, 32}, {10, 56}, {22, 32}}), K_INTERFACE_WHITE, 0.6f);
     }},
    {"Medals/Medal_Bronze", 96, 96, [](ImageCanvas& c) { Medal(c, Bytes(200, 120, 60)); }},
    {"Medals/Medal_Silver", 96, 96, [](ImageCanvas& c) { Medal(c, Bytes(200, 205, 215)); }},
    {"Medals/Medal_Gold", 96, 96, [](ImageCanvas& c) { Medal(c, Bytes(245, 195, 50)); }},
    {"Medals/Crown", 96, 96, Crown},
    {"Medals/PostEventBar_End", 32, 64, [](ImageCanvas& c) { BarEnd(c, Bytes(40, 60, 110)); }},
    {"Medals/PostEventBar_Mid", 32, 64, [](ImageCanvas& c) { BarMiddle(c, Bytes(40, 60, 110)); }},
    {"UI/ios_style/CONTINUE_END", 32, 64, [](ImageCanvas& c) { BarEnd(c, Bytes(70, 185, 95)); }},
    {"UI/ios_style/SHEEN_END_CONTINUE", 32, 64, [](ImageCanvas& c) { Sheen(c, true); }},
    {"UI/ios_style/TITLE_NAME_END", 32, 64, [](ImageCanvas& c) { BarEnd(c, Bytes(50, 75, 150)); }},
    {"UI/ios_style/TITLE_NAME_MID_SHADING", 32, 64,
     [](ImageCanvas& c) { c.Fill(Box(0, 32, 32, 64), WithAlpha(Bytes(0, 0, 0), 0.3f), 0.0f); }},
    {"UI/ios_style/TITLE_NAME_END_SHADING", 32, 64,
     [](ImageCanvas& c) { c.Fill(Box(-32, 32, 32, 64, 16), WithAlpha(Bytes(0, 0, 0), 0.3f), 0.6f); }},
    // The white bars' caption may run to 30 pixels from either end (the about screen's longest):
    // an end of 24 keeps it clear of the cap.
    {"UI/ios_style/WHITE_BUTTON_END", 24, 64, [](ImageCanvas& c) { BarEnd(c, Bytes(235, 235, 240)); }},
    {"UI/ios_style/WHITE_BUTTON_MID", 32, 64, [](ImageCanvas& c) { BarMiddle(c, Bytes(235, 235, 240)); }},
    {"UI/ios_style/RED_BUTTON_END", 32, 64, [](ImageCanvas& c) { BarEnd(c, Bytes(210, 45, 40)); }},
    {"UI/ios_style/RED_BUTTON_MID", 32, 64, [](ImageCanvas& c) { BarMiddle(c, Bytes(210, 45, 40)); }},
    {"UI/ios_style/VEHICLE_NAME_END", 32, 64, [](ImageCanvas& c) { BarEnd(c, Bytes(35, 35, 40)); }},
    {"UI/ios_style/VEHICLE_NAME_MID", 32, 64, [](ImageCanvas& c) { BarMiddle(c, Bytes(35, 35, 40)); }},
    // The pop-up panel's frame: every piece on its 35-pixel grid (the bottom row, which the panel
    // draws at its height less 36 and with the top edge's height, as 35 high as the rest); the edges
    // are stretched along the panel.
    {"UI/ios_style/POP_UP_TOP_CORNER", 35, 35, [](ImageCanvas& c) { PopUpPiece(c, PopUpEdge::TOP_CORNER); }},
    {"UI/ios_style/POP_UP_TOP", 32, 35, [](ImageCanvas& c) { PopUpPiece(c, PopUpEdge::TOP); }},
    {"UI/ios_style/POP_UP_BOT_CORNER", 35, 35,
     [](ImageCanvas& c) { PopUpPiece(c, PopUpEdge::BOTTOM_CORNER); }},
    {"UI/ios_style/POP_UP_BOTTOM", 32, 35, [](ImageCanvas& c) { PopUpPiece(c, PopUpEdge::BOTTOM); }},
    {"UI/ios_style/POP_UP_SIDE", 35, 32, [](ImageCanvas& c) { PopUpPiece(c, PopUpEdge::SIDE); }},
    {"UI/ios_style/TICK", 32, 32, Tick},
    {"UI/ios_style/EVENT_DRIVE IN-INSTRUCTIONS", 256, 160, [](ImageCanvas& c) { TutorialCard(c, 0); }},
    {"UI/ios_style/EVENT_TRAFFIC_ESCAPE_VOVARA-INSTRUCTIONS", 256, 160,
     [](ImageCanvas& c) { TutorialCard(c, 1); }},
    {"UI/ios_style/EVENT_TRAFFIC_ESCAPE_ROADBLOCK-INSTRUCTIONS", 256, 160,
     [](ImageCanvas& c) { TutorialCard(c, 2); }},
    {"UI/ios_style/EVENT_FLICK-INSTRUCTIONS", 256, 160, [](ImageCanvas& c) { TutorialCard(c, 3); }},
    // Under the instruction card's (black) title: a pale plate with a dark rim.
    {"UI/ios_style/EVENT_TITLE_INSTRUCTIONS", 720, 100,
     [](ImageCanvas& c) {
         c.Fill(Box(2, 2, 718, 98, 18), Bytes(50, 60, 95), 0.6f);
         c.Fill(Box(6, 6, 714, 94, 15), Bytes(235, 238, 245), 0.6f);
     }},
    {"UI/V2/_COMMON/glow_smashbreaker", 64, 64,
     [](ImageCanvas& c) { Glow(c, 32, 32, 31, Bytes(90, 220, 255)); }},
    {"UI/V2/_COMMON/Alert_small", 32, 32,
     [](ImageCanvas& c) {
         c.Fill(Circle(16, 16, 14), Bytes(220, 40, 40), 0.6f);
         Label(c, "!", 8, 5, 24, 27, K_INTERFACE_WHITE);
     }},
    {"UI/V2/_COMMON/Alert_small_highlight", 32, 32,
     [](ImageCanvas& c) { c.Fill(Ring(16, 16, 14, 2), Bytes(255, 230, 120), 1.0f); }},
    {"UI/V2/MOTION/MOTION_LOADINGSCREEN", 128, 128, [](ImageCanvas& c) { Figure(c, 0.0f, 0.08f, 0.0f); }},
    {"UI/V2/MOTION/MOTION_LOADINGSCREEN_JUMP", 128, 128,
     [](ImageCanvas& c) { Figure(c, 0.2f, 0.06f, 0.08f); }},
    {"UI/V2/MOTION/MOTION_LOADINGSCREEN_HADO", 128, 128,
     [](ImageCanvas& c) { Figure(c, 0.06f, 0.14f, 0.0f); }},
    {"UI/V2/MOTION/MOTION_LOADINGSCREEN_CHEER", 128, 128,
     [](ImageCanvas& c) { Figure(c, 0.3f, 0.1f, 0.02f); }},
    {"UI/V2/MOTION/MOTION_LOADINGSCREEN_EGG", 128, 128,
     [](ImageCanvas& c) { Figure(c, -0.05f, 0.02f, -0.06f); }},
    {"UI/V2/MOTION/MOTION_LOADINGSCREEN_CLAP", 128, 128,
     [](ImageCanvas& c) { Figure(c, 0.12f, 0.08f, 0.0f); }},
    {"UI/V2/MOTION/MOTION_LOADINGSCREEN_KICK", 128, 128,
     [](ImageCanvas& c) { Figure(c, 0.04f, 0.2f, 0.03f); }},
    {"UI/V2/IOS/WHEEL", 128, 128, Wheel},
    {"UI/V2/IOS/HAND2", 64, 64, [](ImageCanvas& c) { Hand(c, true, false); }},
    {"UI/V2/IOS/HAND", 64, 64, [](ImageCanvas& c) { Hand(c, false, false); }},
    {"UI/V2/MOTION/MOTION_DISPLAY_BACK", 128, 128,
     [](ImageCanvas& c) { c.Fill(Box(2, 2, 126, 126, 10), K_INTERFACE_DARK, 0.6f); }},
    {"UI/V2/MOTION/MOTION_DISPLAY_TV", 128, 128,
     [](ImageCanvas& c) {
         c.Fill(Box(4, 10, 124, 110, 10), Bytes(40, 40, 45), 0.6f);
         c.Fill(Box(12, 18, 116, 102, 4), Bytes(70, 110, 160), 0.6f);
         c.Fill(Box(50, 110, 78, 122), Bytes(40, 40, 45), 0.6f);
     }},
    {"UI/V2/MOTION/MOTION_DISPLAY_TINT", 64, 64,
     [](ImageCanvas& c) { c.Fill(Box(0, 0, 64, 64), WithAlpha(Bytes(20, 60, 120), 0.5f), 0.0f); }},
    {"UI/V2/MOTION/MOTION_DISPLAYPLAYER_AREA", 128, 128,
     [](ImageCanvas& c) {
         for (int i = 0; i < 8; ++i) {
             const float p = 8.0f + 14.0f * static_cast<float>(i);
             c.Fill(Box(p, 6, p + 8, 9), K_INTERFACE_WHITE, 0.3f);
             c.Fill(Box(p, 119, p + 8, 122), K_INTERFACE_WHITE, 0.3f);
             c.Fill(Box(6, p, 9, p + 8), K_INTERFACE_WHITE, 0.3f);
             c.Fill(Box(119, p, 122, p + 8), K_INTERFACE_WHITE, 0.3f);
         }
     }},
    {"UI/V2/MOTION/MOTION_DISPLAY_PERSON", 64, 128,
     [](ImageCanvas& c) {
         c.Fill(Circle(32, 24, 14), Bytes(250, 220, 120), 0.6f);
         c.Fill(Box(14, 42, 50, 120, 12), Bytes(250, 220, 120), 0.6f);
     }},
    {"UI/V2/MOTION/MOTION_FRUSTUM", 128, 128,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{54, 10}, {74, 10}, {124, 120}, {4, 120}}), WithAlpha(Bytes(120, 200, 255), 0.35f),
                0.6f);
     }},
    {"UI/V2/MOTION/MOTION_FRUSTUM_DOT", 16, 16,
     [](ImageCanvas& c) { c.Fill(Circle(8, 8, 6), K_INTERFACE_WHITE, 0.6f); }},
    {"UI/V2/MOTION/GREEN_LIGHT", 64, 64, [](ImageCanvas& c) { Light(c, Bytes(60, 220, 80)); }},
    {"UI/V2/MOTION/AMBER_LIGHT", 64, 64, [](ImageCanvas& c) { Light(c, Bytes(250, 170, 30)); }},
    {"UI/V2/MOTION/RED_LIGHT", 64, 64, [](ImageCanvas& c) { Light(c, Bytes(230, 40, 40)); }},
    {"UI/V2/MOTION/LIGHT_FILL", 64, 16,
     [](ImageCanvas& c) { c.Fill(Box(0, 2, 64, 14), Bytes(90, 220, 120), 0.6f); }},
    {"UI/V2/MOTION/RIGHT_HAND-MOTION_BUTTON", 64, 64, [](ImageCanvas& c) { Hand(c, false, true); }},
    {"UI/V2/MOTION/LEFT_HAND-MOTION_BUTTON", 64, 64, [](ImageCanvas& c) { Hand(c, true, true); }},
    {"UI/V2/MOTION/LIGHT_FILL_ROUNDS", 64, 16,
     [](ImageCanvas& c) { c.Fill(Box(0, 2, 64, 14, 6), Bytes(90, 220, 120), 0.6f); }},
    {"UI/V2/MOTION/MOTION_TICKER", 64, 32, [](ImageCanvas& c) { BarMiddle(c, Bytes(40, 60, 110)); }},
    {"UI/V2/MOTION/MOTION_TICKER_SHEEN", 64, 32, [](ImageCanvas& c) { Sheen(c, false); }},
    {"UI/V2/MOTION/WHITE_FLASH", 64, 64, [](ImageCanvas& c) { Glow(c, 32, 32, 32, K_INTERFACE_WHITE); }},
    // The saving indicator and the server badge are drawn over menus and play alike: their pictures
    // stay resident on the global sheet.
    {"UI/V2/AUTOSAVE/FERROBY_RING", 64, 64,
     [](ImageCanvas& c) { c.Fill(Ring(32, 32, 26, 4), Bytes(240, 140, 40), 0.6f); }},
    {"UI/V2/AUTOSAVE/FERROBY_BRIGHT", 16, 16,
     [](ImageCanvas& c) { c.Fill(Circle(8, 8, 6), Bytes(255, 200, 90), 0.6f); }},
    {"UI/V2/AUTOSAVE/FERROBY_DARK", 16, 16,
     [](ImageCanvas& c) { c.Fill(Circle(8, 8, 6), Bytes(120, 70, 30), 0.6f); }},
    {"UI/V2/AUTOSAVE/FERROBY_DIAMOND", 32, 32,
     [](ImageCanvas& c) { c.Fill(RegularPolygon(16, 16, 4, 13, 0), Bytes(240, 140, 40), 0.6f); }},
    {"UI/V2/AUTOSAVE/AUTOSAVE_ARROW", 32, 32,
     [](ImageCanvas& c) {
         c.Fill(Ring(16, 16, 10, 2.5f), K_INTERFACE_WHITE, 0.6f);
         c.Fill(Polygon({{22, 2}, {30, 10}, {20, 12}}), K_INTERFACE_WHITE, 0.6f);
     }},
    {"UI/V2/AUTOSAVE/FERROBY_BRACKET_END", 16, 64,
     [](ImageCanvas& c) { c.Fill(Box(-16, 2, 14, 62, 12), Bytes(240, 140, 40), 0.6f); }},
    {"UI/V2/AUTOSAVE/FERROBY_BRACKET_MID", 16, 64,
     [](ImageCanvas& c) { c.Fill(Box(0, 2, 16, 62), Bytes(240, 140, 40), 0.0f); }},
    // The star-threshold panel of the level load and pause screens: a pale card, and a white
    // title band that the panel colours in the event's colour.
    {"UI/ios_style/STAR_THRESH_BACKING", 760, 590,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 1, 759, 589, 24), Bytes(60, 60, 70), 0.6f);
         c.Fill(Box(5, 5, 755, 585, 20), Bytes(240, 240, 236), 0.6f);
         for (int row = 0; row < 5; ++row) {
             const float top = 92.0f + 97.0f * static_cast<float>(row);
             c.Fill(Box(24, top, 736, top + 89, 10), Bytes(225, 225, 220), 0.6f);
         }
     }},
    {"UI/ios_style/STAR_THRESH_TINT", 760, 590,
     [](ImageCanvas& c) { c.Fill(Box(5, 5, 755, 84, 20), K_INTERFACE_WHITE, 0.6f); }},
};

const InterfacePicture K_MENU[] = {
    {"UI/V2/VEHICLESELECT/Backing_texture_Elite_text", 128, 48,
     [](ImageCanvas& c) {
         c.Fill(Box(2, 2, 126, 46, 10), Bytes(230, 180, 50), 0.6f);
         Label(c, "ELITE", 10, 6, 118, 42, Bytes(70, 40, 10));
     }},
    {"UI/ios_style/NEW_NAME_MID", 32, 64, [](ImageCanvas& c) { BarMiddle(c, Bytes(245, 200, 40)); }},
    {"UI/ios_style/NEW_NAME_ENDpng", 32, 64, [](ImageCanvas& c) { BarEnd(c, Bytes(245, 200, 40)); }},
    {"UI/ios_style/POST", 16, 128,
     [](ImageCanvas& c) {
         c.Fill(Box(5, 0, 11, 128, 2), VerticalGradient(Bytes(170, 170, 175), Bytes(90, 90, 95), 0, 128),
                0.6f);
     }},
    // The save-profile tile: a card, dark blue at the top under the (white) name, pale at the bottom
    // under the (charcoal) star count.
    {"UI/ios_style/ONLINE_AC_BUTTON", 344, 128,
     [](ImageCanvas& c) {
         c.Fill(Box(2, 2, 342, 126, 14), Bytes(40, 110, 210), 0.6f);
         c.Fill(Box(8, 6, 338, 122, 10), VerticalGradient(Bytes(30, 60, 120), Bytes(226, 230, 238), 30, 100),
                0.6f);
     }},
    // The front end's menus: the main menu's buttons and badge, the location cards and their lock,
    // the event buttons and their leaderboard buttons.
    // The game's title over the main menu's buttons: the name's two words, the second large, in
    // warm yellow with a dark red shadow below and to the right.
    {"UI/ios_style/MAIN_TITLE", 560, 170,
     [](ImageCanvas& c) {
         const Rgba shadow = Bytes(110, 25, 15), face = Bytes(255, 205, 50);
         for (const auto& [dx, colour] : {std::pair{6.0f, shadow}, std::pair{0.0f, face}}) {
             Label(c, "TORVANE", 150 + dx, 4 + dx, 410 + dx, 50 + dx, colour);
             Label(c, "ZARVO!", 30 + dx, 44 + dx, 524 + dx, 162 + dx, colour);
         }
     }},
    {"UI/ios_style/MAIN_PLAY_BUTTON", 400, 190,
     [](ImageCanvas& c) { MenuButton(c, Bytes(110, 215, 120), Bytes(35, 150, 60)); }},
    {"UI/ios_style/MAIN_FERROBY_BUTTON", 440, 120,
     [](ImageCanvas& c) { MenuButton(c, Bytes(250, 170, 70), Bytes(215, 110, 25)); }},
    {"UI/ios_style/FERROBY_NUMBER", 60, 60,
     [](ImageCanvas& c) { c.Fill(Circle(30, 30, 28), Bytes(210, 40, 40), 0.6f); }},
    // The more-games tile holds its two-line caption in its lower right, the caption's box 90
    // wide ending 30 in from the right edge and at the bottom edge: at 150 across the box starts
    // 30 in, and the rim is thin enough that the caption's last line stands clear of it.
    {"UI/ios_style/MORE_GAMES_BUTTONSpng", 150, 150,
     [](ImageCanvas& c) {
         const float w = W(c), h = H(c);
         c.Fill(Box(0, 0, w, h, 24), Bytes(235, 238, 245), 0.6f);
         c.Fill(Box(3, 3, w - 3, h - 3, 21),
                VerticalGradient(Bytes(120, 160, 230), Bytes(50, 80, 170), 3, h - 3), 0.6f);
         // Four game tiles in the top left, above and left of the caption.
         for (int i = 0; i < 4; ++i) {
             const float x = 22.0f + 34.0f * static_cast<float>(i % 2);
             const float y = 18.0f + 34.0f * static_cast<float>(i / 2);
             c.Fill(Box(x, y, x + 28, y + 28, 6), WithAlpha(K_INTERFACE_WHITE, 0.85f), 0.6f);
         }
     }},
    {"UI/ios_style/LOCATION_WINDRUSHrd", 560, 380,
     [](ImageCanvas& c) { LocationCard(c, Bytes(90, 150, 220), Bytes(70, 150, 70)); }},
    {"UI/ios_style/LOCATION_SKYWINGrd", 560, 380,
     [](ImageCanvas& c) { LocationCard(c, Bytes(120, 170, 230), Bytes(150, 150, 150)); }},
    {"UI/ios_style/LOCATION_SEACRESTdr", 560, 380,
     [](ImageCanvas& c) { LocationCard(c, Bytes(80, 170, 210), Bytes(210, 190, 130)); }},
    {"UI/ios_style/LOCATION_ROSWELLrd", 560, 380,
     [](ImageCanvas& c) { LocationCard(c, Bytes(230, 160, 90), Bytes(190, 120, 70)); }},
    {"UI/ios_style/LOCATION_ROCKHAMrd", 560, 380,
     [](ImageCanvas& c) { LocationCard(c, Bytes(110, 120, 160), Bytes(110, 100, 90)); }},
    {"UI/ios_style/LOCATION_BLUECLAWbvld", 560, 380,
     [](ImageCanvas& c) { LocationCard(c, Bytes(40, 60, 130), Bytes(40, 90, 150)); }},
    {"UI/ios_style/LOCATION_LOCKED", 340, 240,
     [](ImageCanvas& c) {
         c.Fill(Box(0, 0, 340, 240, 18), WithAlpha(Bytes(40, 40, 45), 0.85f), 0.6f);
         // The pale plate the card prints the stars needed on, in black, from (170, 74).
         c.Fill(Box(158, 62, 326, 198, 14), Bytes(236, 236, 226), 0.6f);
         c.Fill(Box(40, 90, 130, 180, 10), Bytes(250, 210, 60), 0.6f);
         c.Fill(Ring(85, 90, 30, 10), Bytes(250, 210, 60), 0.6f);
     }},
    // The event buttons in their events' colours, as the locks and the leaderboard tints show them.
    {"UI/ios_style/EVENT_VOVARA_BUTTON", 420, 110,
     [](ImageCanvas& c) { MenuButton(c, Bytes(240, 120, 105), Bytes(185, 45, 35)); }},
    {"UI/ios_style/EVENT_ROADBLOCK_BUTTON", 420, 110,
     [](ImageCanvas& c) { MenuButton(c, Bytes(110, 185, 235), Bytes(30, 115, 175)); }},
    {"UI/ios_style/EVENT_ZIDIZUDI_BUTTON", 420, 110,
     [](ImageCanvas& c) { MenuButton(c, Bytes(250, 195, 90), Bytes(205, 125, 15)); }},
    {"UI/ios_style/FERROBY_LB_BUTTON", 100, 100,
     [](ImageCanvas& c) {
         MenuButton(c, Bytes(250, 170, 70), Bytes(215, 110, 25));
         for (int i = 0; i < 3; ++i)
             c.Fill(Box(28 + 16 * static_cast<float>(i), 70 - 14 * static_cast<float>(i),
                        40 + 16 * static_cast<float>(i), 76),
                    K_INTERFACE_WHITE, 0.3f);
     }},
    // The strip under a leaderboard button's bars, coloured in the event's colour by the card.
    {"UI/ios_style/FERROBY_LB_BUTTON_TINT", 76, 20,
     [](ImageCanvas& c) { c.Fill(Box(0, 0, 76, 20, 6), K_INTERFACE_WHITE, 0.6f); }},
    {"UI/ios_style/EVENT_LOCKED_ZIDIZUDI", 100, 100, [](ImageCanvas& c) { Padlock(c, Bytes(230, 150, 20)); }},
    {"UI/ios_style/EVENT_LOCKED_VOVARA", 100, 100, [](ImageCanvas& c) { Padlock(c, Bytes(220, 60, 45)); }},
    {"UI/ios_style/EVENT_LOCKED_ROADBLOCK", 100, 100,
     [](ImageCanvas& c) { Padlock(c, Bytes(41, 143, 206)); }},
    // The awards screen: the award block, the band the event colour tints, the star total's star,
    // the star slots' empty star, the cards describing newly won stars (one per event mode) and the
    // tilted frame a new vehicle shows in.
    // The award block is as wide as what the rewards place on it from its centre needs: the mode
    // title ends 350 pixels right of the centre, and so does the fifth star slot with its star.
    {"UI/ios_style/AWARDS_BLOCK_BACKING", 760, 140,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 1, 759, 139, 16), Bytes(190, 198, 220), 0.6f);
         c.Fill(Box(5, 5, 755, 135, 12), VerticalGradient(Bytes(60, 78, 130), Bytes(30, 40, 80), 5, 135),
                0.6f);
     }},
    // The high-score card: a dark card, the title band the event colour tints, a row's score
    // block with the place's disc on the left, and the strip behind the name the mode colours.
    {"UI/ios_style/CRASHWALL_BACKING", 680, 490,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 1, 679, 489, 22), Bytes(60, 60, 70), 0.6f);
         c.Fill(Box(6, 6, 674, 484, 18), Bytes(232, 232, 228), 0.6f);
     }},
    {"UI/ios_style/CRASHWALL_TINT_TITLE", 652, 72,
     [](ImageCanvas& c) { c.Fill(Box(0, 0, 652, 72, 16), K_INTERFACE_WHITE, 0.6f); }},
    {"UI/ios_style/CRASHWALL_SCOREBLOCK", 592, 110,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 3, 591, 107, 14), VerticalGradient(Bytes(70, 74, 90), Bytes(40, 42, 55), 3, 107),
                0.6f);
         c.Fill(Circle(60, 55, 44), Bytes(240, 240, 236), 0.6f);
     }},
    {"UI/ios_style/CRASHWALL_COLOUR", 470, 44,
     [](ImageCanvas& c) { c.Fill(Box(0, 0, 470, 44, 8), K_INTERFACE_WHITE, 0.6f); }},
    {"UI/ios_style/AWARDS_TINT", 340, 64,
     [](ImageCanvas& c) { c.Fill(Box(0, 4, 340, 60, 12), K_INTERFACE_WHITE, 0.6f); }},
    // The stars counter: a pale plate across the picture's left part, under the counter's
    // charcoal number (which ends about 80 pixels in and, at three digits, starts a few pixels in)
    // and its grey "/270" (ending 148 pixels in), which the dark backdrops of the awards, the
    // location strip and the garage would swallow; the star beside them on the right.
    {"UI/ios_style/STAR_COLLECTION", 208, 80,
     [](ImageCanvas& c) {
         c.Fill(Box(0, 24, 158, 80, 12), Bytes(150, 155, 170), 0.6f);
         c.Fill(Box(2, 26, 156, 78, 10), VerticalGradient(Bytes(246, 246, 240), Bytes(222, 224, 228), 26, 78),
                0.6f);
         c.Fill(Star(184, 50, 5, 22, 9.5f, -KF_PI / 2), Bytes(250, 210, 50), 0.6f);
     }},
    {"UI/ios_style/AWARDS_BLACK_STAR", 44, 44,
     [](ImageCanvas& c) {
         c.Fill(Star(22, 23, 5, 21, 9, -KF_PI / 2), Bytes(150, 155, 170), 0.6f);
         c.Fill(Star(22, 23, 5, 18, 7.5f, -KF_PI / 2), Bytes(20, 20, 26), 0.6f);
     }},
    {"UI/ios_style/AWARDS_VOVARA_STAR_THRESH", 760, 110,
     [](ImageCanvas& c) { StarCard(c, Bytes(220, 60, 45)); }},
    {"UI/ios_style/AWARDS_ROADBLOCK_STAR_THRESH", 760, 110,
     [](ImageCanvas& c) { StarCard(c, Bytes(41, 143, 206)); }},
    {"UI/ios_style/AWARDS_ZIDIZUDI_STAR_THRESH", 760, 110,
     [](ImageCanvas& c) { StarCard(c, Bytes(230, 150, 20)); }},
    {"UI/ios_style/VEHICLE_BUTTON", 200, 200,
     [](ImageCanvas& c) {
         c.Fill(Box(2, 2, 198, 198, 24), Bytes(235, 238, 245), 0.6f);
         c.Fill(Box(12, 12, 188, 188, 16), VerticalGradient(Bytes(70, 100, 180), Bytes(30, 50, 120), 12, 188),
                0.6f);
     }},
    // The vehicle card: the padlock over a locked vehicle (the event page's unlock animation drops
    // it too), the plate under a locked card whose number the card writes on its left half, and
    // the event page's 4x4 that drives off and back with each swipe.
    {"UI/ios_style/PADLOCK", 100, 100, [](ImageCanvas& c) { Padlock(c, Bytes(250, 200, 50)); }},
    {"UI/ios_style/VEHICLE_LOCKED", 200, 110,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 1, 199, 109, 16), Bytes(60, 60, 70), 0.6f);
         c.Fill(Box(5, 5, 195, 105, 12), Bytes(235, 236, 240), 0.6f);
         c.Fill(Star(148, 55, 5, 38, 16, -KF_PI / 2), Bytes(250, 210, 50), 0.6f);
     }},
    // The rounded end of the vehicle select's rating bars, pale so that the bar's colour tints it.
    {"UI/ios_style/BREAK_BAR_END", 30, 59, [](ImageCanvas& c) { BarEnd(c, Bytes(245, 245, 245)); }},
    {"UI/ios_style/EVENT_4x4", 200, 110,
     [](ImageCanvas& c) { PaintVehicle(c, VehicleKind::PICKUP, Bytes(230, 120, 30)); }},
    {"UI/ios_style/Ferroby_logo_large_off", 128, 128,
     [](ImageCanvas& c) {
         c.Fill(Box(4, 4, 124, 124, 24), Bytes(90, 90, 100), 0.6f);
         Label(c, "F", 24, 20, 104, 108, Bytes(170, 170, 180));
     }},
    {"UI/ios_style/Ferroby_logo_large_on", 128, 128,
     [](ImageCanvas& c) {
         c.Fill(Box(4, 4, 124, 124, 24), Bytes(240, 140, 40), 0.6f);
         Label(c, "F", 24, 20, 104, 108, K_INTERFACE_WHITE);
     }},
};

const InterfacePicture K_SETTINGS[] = {
    // The settings: the first page's panel with the three volume tracks (406 pixels in from its
    // corner, 314 long, 58 high, at 28, 117 and 204 down), the sliders' knobs in the tracks'
    // colours and the second page's panel.
    {"UI/ios_style/SETTINGS_BACKING", 780, 400,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 1, 779, 399, 22), Bytes(60, 60, 70), 0.6f);
         c.Fill(Box(5, 5, 775, 395, 18), VerticalGradient(Bytes(52, 62, 92), Bytes(30, 36, 58), 5, 395),
                0.6f);
         for (const float top : {28.0f, 117.0f, 204.0f}) {
             c.Fill(Box(400, top - 2, 726, top + 60, 29), Bytes(120, 128, 150), 0.6f);
             c.Fill(Box(406, top + 4, 720, top + 54, 25), Bytes(18, 20, 30), 0.6f);
         }
     }},
    {"UI/ios_style/SETTINGS_YELLOW_BUTTON", 56, 84,
     [](ImageCanvas& c) { MenuButton(c, Bytes(255, 205, 90), Bytes(215, 135, 20)); }},
    {"UI/ios_style/SETTINGS_RED_BUTTON", 56, 84,
     [](ImageCanvas& c) { MenuButton(c, Bytes(245, 110, 105), Bytes(190, 25, 30)); }},
    {"UI/ios_style/SETTINGS_BLUE_BUTTON", 56, 84,
     [](ImageCanvas& c) { MenuButton(c, Bytes(130, 185, 235), Bytes(50, 120, 190)); }},
    {"UI/ios_style/SETTINGS_BACKING2", 780, 440,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 1, 779, 439, 22), Bytes(60, 60, 70), 0.6f);
         c.Fill(Box(5, 5, 775, 435, 18), VerticalGradient(Bytes(52, 62, 92), Bytes(30, 36, 58), 5, 435),
                0.6f);
     }},
    // The page dots of the paged menus (the settings, the location strip, the event pages): the
    // page in front lit white, the others dim, each ringed dark so it shows on any backdrop.
    {"UI/ios_style/SCROLL_PIP_ACTIVE", 16, 16, [](ImageCanvas& c) { PageDot(c, K_INTERFACE_WHITE); }},
    {"UI/ios_style/SCROLL_PIP_UNACTIVE", 16, 16, [](ImageCanvas& c) { PageDot(c, Bytes(120, 126, 145)); }},
};

// The junctions' names on the location screen's signs, three junctions each.
const char* const K_JUNCTIONS[] = {"WINDRUSH", "SKYWING", "SEACREST", "ROSWELL", "ROCKHAM", "BLUECLAW"};

std::vector<ArtImage> Pictures(const InterfacePicture* pictures, size_t count)
{
    std::vector<ArtImage> images;
    for (size_t i = 0; i < count; ++i)
        images.push_back({pictures[i].name, pictures[i].width, pictures[i].height, pictures[i].paint});
    return images;
}

// What a junction's sign says: "WINDRUSH & 1st" for the first junction (number 1 to 3) of the
// first location.
std::string JunctionSignText(const char* location, int number)
{
    static const char* const K_ORDINALS[] = {"1st", "2nd", "3rd"};
    return std::string(location) + " & " + K_ORDINALS[number - 1];
}

// The junctions' signs, which the event card and star-threshold panel show in play.
void AddJunctionSigns(std::vector<ArtImage>& images)
{
    for (const char* junction : K_JUNCTIONS) {
        for (int number = 1; number <= 3; ++number) {
            // The first junction's sign of the first location is named "&1st", the others "&<n>".
            const bool first = number == 1 && std::string(junction) == "WINDRUSH";
            const std::string name =
                std::string("UI/ios_style/") + junction + "&" + (first ? "1st" : std::to_string(number));
            const std::string text = JunctionSignText(junction, number);
            images.push_back({name, 256, 64, [text](ImageCanvas& c) { StreetSign(c, text); }});
        }
    }
}

// The same names on the event strip's pages, one larger sign a page (the strip's layout names
// them by page).
void AddEventStripSigns(std::vector<ArtImage>& images)
{
    int page = 0;
    for (const char* junction : K_JUNCTIONS)
        for (int number = 1; number <= 3; ++number) {
            const std::string text = JunctionSignText(junction, number);
            images.push_back(
                {EventStripSignPath(page++), 300, 100, [text](ImageCanvas& c) { StreetSign(c, text); }});
        }
}

} // namespace

std::vector<ArtImage> SharedInterfaceArt()
{
    std::vector<ArtImage> images = Pictures(K_SHARED, std::size(K_SHARED));
    // The pictures the screen layouts draw, as the layouts' own writer paints them.
    for (const std::string& path : DefaultAnimationImagePaths())
        images.push_back({path, K_ANIMATION_IMAGE_SIZE, K_ANIMATION_IMAGE_SIZE,
                          [path](ImageCanvas& c) { c.Load(BuildDefaultAnimationImage(path)); }});
    AddJunctionSigns(images);
    return images;
}

std::vector<ArtImage> TransitionPictureArt()
{
    // The level load's bus, and the same bus over the whole screen on the way back from a level
    // (1150 x 768 once that screen scales it by 1.08), shown while play's sheets are resident.
    // Compressed at four bits a pixel, twice the size of the uncompressed pictures they replace
    // costs half the memory and keeps the bus's edges sharper than the compression's blocks.
    return {{"UI/ios_style/ZARVO_BUS_TRANSITION", 640, 360, BusTransition, false, 1280, 720},
            {"UI/ios_style/ZUDAV_BUS_TRANSITION", 640, 428, BusTransition, false, 1065, 711}};
}

std::vector<ArtImage> MenuArt()
{
    return Pictures(K_MENU, std::size(K_MENU));
}

std::vector<ArtImage> SettingsArt()
{
    std::vector<ArtImage> images = Pictures(K_SETTINGS, std::size(K_SETTINGS));
    // The settings' blue backdrop, laid out over the whole screen (wider and taller than the
    // 1150 x 768 page, so no edge shows on a wide screen); a smooth gradient, so a small picture
    // stretched loses nothing.
    images.push_back({"UI/ios_style/ONLINE_BACKGROUND", 288, 192,
                      [](ImageCanvas& c) {
                          c.Fill(Box(0, 0, 288, 192),
                                 VerticalGradient(Bytes(40, 70, 130), Bytes(12, 20, 48), 0, 192), 0.0f);
                      },
                      false, 1280, 800});
    return images;
}

std::vector<ArtImage> EventStripArt()
{
    std::vector<ArtImage> images;
    AddEventStripSigns(images);
    return images;
}

} // namespace DataBuilder
