// The in-game HUD's pieces: score panels and tabs, bars, the vehicles-left counter's tiles, the
// aftermath clock, the smashbreaker bar's backs, the HUD messages' backings and bubbles, escape
// counters, traffic arrows, the wheel of fortune and the pause button.

#include <algorithm>
#include <cmath>
#include <string>

#include "SheetArt.h"

namespace DataBuilder {

namespace {

const Rgba K_HUD_WHITE = Bytes(255, 255, 255);
const Rgba K_HUD_BLUE = Bytes(40, 110, 210);
const Rgba K_HUD_RED = Bytes(210, 40, 40);
const Rgba K_YELLOW = Bytes(245, 200, 40);
const Rgba K_HUD_GREEN = Bytes(60, 180, 70);

// A rounded panel lit from the top with a light rim.
void Panel(ImageCanvas& c, const Rgba& colour, float radius, float top = 0.0f)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(1, top + 2, w - 1, h - 1, radius), WithAlpha(Bytes(0, 0, 0), 0.35f), 1.5f);
    c.Fill(Box(1, top + 1, w - 1, h - 2, radius), Mix(colour, K_HUD_WHITE, 0.45f), 0.6f);
    c.Fill(
        Box(3, top + 3, w - 3, h - 4, std::max(0.0f, radius - 2)),
        VerticalGradient(Mix(colour, K_HUD_WHITE, 0.2f), Mix(colour, Bytes(0, 0, 0), 0.3f), top + 3, h - 4),
        0.6f);
}

// A tab: a panel whose left end is square.
void Tab(ImageCanvas& c, const Rgba& colour)
{
    Panel(c, colour, H(c) * 0.4f);
    c.Fill(Box(0, 0, W(c) * 0.3f, H(c), 0), Mix(colour, Bytes(0, 0, 0), 0.1f), 0.6f);
}

// A narrow segment of the traffic counters' bars: every vehicle of a level has one, so a bar of
// thirty still ends left of the score.
void Segment(ImageCanvas& c, const Rgba& colour, float alpha)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(1, 2, w - 1, h - 2, 3), WithAlpha(Mix(colour, Bytes(0, 0, 0), 0.4f), alpha), 0.6f);
    c.Fill(Box(2, 4, w - 2, h - 4, 2), WithAlpha(colour, alpha), 0.6f);
    c.Fill(Box(2, 4, w - 2, h * 0.45f, 2), WithAlpha(K_HUD_WHITE, 0.3f * alpha), 0.6f);
}

// The counter's end piece: a rounded cap showing a car.
void CounterEnd(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(2, 2, w - 2, h - 2, h * 0.45f), Mix(colour, Bytes(0, 0, 0), 0.3f), 0.6f);
    c.Fill(Box(5, 5, w - 5, h - 5, h * 0.4f), colour, 0.6f);
    c.Fill(Box(w * 0.28f, h * 0.42f, w * 0.72f, h * 0.62f, 3), K_HUD_WHITE, 0.6f);
    c.Fill(Box(w * 0.36f, h * 0.3f, w * 0.64f, h * 0.45f, 3), K_HUD_WHITE, 0.6f);
}

void HudStar(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c), h = w / 2;
    c.Fill(DataBuilder::Star(h, h + 1, 5, h * 0.95f, h * 0.42f, -KF_PI / 2), WithAlpha(Bytes(0, 0, 0), 0.4f),
           1.5f);
    c.Fill(DataBuilder::Star(h, h, 5, h * 0.92f, h * 0.4f, -KF_PI / 2), Mix(colour, Bytes(120, 60, 0), 0.35f),
           0.6f);
    c.Fill(DataBuilder::Star(h, h, 5, h * 0.76f, h * 0.33f, -KF_PI / 2), colour, 0.6f);
}

// Step n (1 to 12) of the aftermath clock: the wedge of the time gone, dark, over a light face.
void AftermathTimer(ImageCanvas& c, int step)
{
    const float w = W(c), h = w / 2;
    c.Fill(Circle(h, h, h * 0.9f), Bytes(250, 240, 200), 0.6f);
    const float gone = static_cast<float>(step) / 12.0f;
    c.Fill(Wedge(h, h, h * 0.82f, -KF_PI / 2, -KF_PI / 2 + gone * 2 * KF_PI), Bytes(230, 90, 30), 0.6f);
    c.Fill(Ring(h, h, h * 0.9f, h * 0.06f), Bytes(60, 40, 30), 0.6f);
}

void Arrow(ImageCanvas& c, const Rgba& colour, bool far, bool outlined)
{
    const float w = W(c), h = H(c);
    const std::vector<Point> arrow = {{w * 0.5f, h * 0.08f},  {w * 0.9f, h * 0.52f},  {w * 0.64f, h * 0.52f},
                                      {w * 0.64f, h * 0.92f}, {w * 0.36f, h * 0.92f}, {w * 0.36f, h * 0.52f},
                                      {w * 0.1f, h * 0.52f}};
    if (outlined)
        c.Fill(Polygon(arrow), Bytes(20, 20, 20), 3.0f);
    c.Fill(Polygon(arrow), VerticalGradient(Mix(colour, K_HUD_WHITE, 0.3f), colour, 0, h), 0.6f);
    if (far)
        c.Fill(Polygon(arrow), WithAlpha(Bytes(0, 0, 0), 0.35f), 0.6f);
}

// The HUD messages' band across the screen: a dark translucent strip between two gold rules.
void Band(ImageCanvas& c)
{
    const float w = W(c), h = H(c);
    const Rgba dark = Bytes(10, 14, 30);
    c.Fill(Box(0, 0, w, h), VerticalGradient(WithAlpha(dark, 0.5f), WithAlpha(dark, 0.8f), 0, h), 0.6f);
    c.Fill(Box(0, 1, w, 3), WithAlpha(Bytes(240, 200, 60), 0.9f), 0.6f);
    c.Fill(Box(0, h - 3, w, h - 1), WithAlpha(Bytes(240, 200, 60), 0.9f), 0.6f);
}

// The round backing behind a HUD message's icon. The message centres it on the icon 65 left of
// where the main line starts and 60 left of the top line, so at 112 across it stays clear of
// the lines.
void Backing(ImageCanvas& c, const Rgba& colour)
{
    const float r = W(c) / 2;
    c.Fill(Circle(r, r + 1, r - 1), WithAlpha(Bytes(0, 0, 0), 0.4f), 2.0f);
    c.Fill(Circle(r, r, r - 3), Mix(colour, Bytes(0, 0, 0), 0.45f), 0.6f);
    c.Fill(Circle(r, r, r - 7),
           VerticalGradient(Mix(colour, K_HUD_WHITE, 0.3f), Mix(colour, Bytes(0, 0, 0), 0.35f), 7, 2 * r - 7),
           0.6f);
    c.Fill(Circle(r, r * 0.7f, r * 0.55f), WithAlpha(K_HUD_WHITE, 0.15f), 0.6f);
}

// The super feature's power bar, 640 x 180: a round socket for the feature's icon at the left,
// its centre 90 in and 90 down where the bar puts the icon, and a tube from it to the right end
// at the same height, under the title that the bar writes along the top from 165 in. The empty
// and the full bar differ only in colour, so the fill, cut from the left, lights the socket's rim
// and then the tube.
void PowerBar(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c), h = H(c), cy = h / 2, tubeTop = cy - 28, tubeBottom = cy + 28;
    const Rgba rim = Bytes(20, 20, 28);
    c.Fill(Box(150, tubeTop - 4, w - 2, tubeBottom + 4, 32), rim, 0.6f);
    c.Fill(Circle(90, cy, 88), rim, 0.6f);
    c.Fill(Box(150, tubeTop, w - 6, tubeBottom, 28),
           VerticalGradient(Mix(colour, K_HUD_WHITE, 0.35f), Mix(colour, Bytes(0, 0, 0), 0.35f), tubeTop,
                            tubeBottom),
           0.6f);
    c.Fill(Box(160, tubeTop + 5, w - 16, cy - 8, 10), WithAlpha(K_HUD_WHITE, 0.2f), 0.6f);
    c.Fill(Ring(90, cy, 76, 8), colour, 0.6f);
    c.Fill(Circle(90, cy, 66), RadialGradient(Bytes(70, 75, 95), Bytes(25, 28, 40), 90, cy, 66), 0.6f);
}

void EscapeCar(ImageCanvas& c, const Rgba& colour, bool lit)
{
    const float w = W(c);
    if (lit)
        Glow(c, w / 2, w / 2, w * 0.5f, WithAlpha(colour, 0.7f));
    PaintVehicle(c, VehicleKind::CAR, lit ? colour : Bytes(80, 80, 85));
}

// The wheel of fortune's pizza: crust, cheese and toppings, cut into 12 slices by lines from the
// centre, one cut straight up (the slices are laid out clockwise from the top).
void WheelPizza(ImageCanvas& c)
{
    const float r = W(c) / 2;
    c.Fill(Circle(r, r, r * 0.99f), Bytes(150, 90, 40), 0.6f);
    c.Fill(Circle(r, r, r * 0.94f), Bytes(220, 155, 75), 0.6f);
    c.Fill(Circle(r, r, r * 0.84f), Bytes(250, 205, 95), 0.6f);
    c.Fill(Circle(r, r, r * 0.78f), Bytes(255, 222, 120), 0.6f);
    for (int i = 0; i < 12; ++i) {
        const float middle = (30.0f * static_cast<float>(i) + 15.0f) * KF_PI / 180.0f;
        c.Fill(Circle(r + std::sin(middle) * r * 0.36f, r - std::cos(middle) * r * 0.36f, r * 0.07f),
               Bytes(185, 45, 35), 0.6f);
        const float border = 30.0f * static_cast<float>(i) * KF_PI / 180.0f;
        c.Fill(
            Capsule({r, r}, {r + std::sin(border) * r * 0.93f, r - std::cos(border) * r * 0.93f}, r * 0.012f),
            Bytes(175, 115, 55), 0.6f);
    }
}

// The wheel's pointer: its tip up and its pivot 13/16 of the way down, so that at rest (turned
// half a turn) it hangs from the pivot with the tip on the pizza.
void WheelPointer(ImageCanvas& c)
{
    const float w = W(c), h = H(c), pivot = h * 0.8125f;
    c.Fill(Polygon({{w * 0.5f, 1}, {w * 0.9f, pivot}, {w * 0.1f, pivot}}), Bytes(120, 20, 20), 0.6f);
    c.Fill(Polygon({{w * 0.5f, 4}, {w * 0.8f, pivot}, {w * 0.2f, pivot}}), Bytes(230, 40, 40), 0.6f);
    c.Fill(Circle(w * 0.5f, pivot, w * 0.38f), Bytes(120, 20, 20), 0.6f);
    c.Fill(Circle(w * 0.5f, pivot, w * 0.26f), K_HUD_WHITE, 0.6f);
}

void Disc(ImageCanvas& c, const Rgba& colour)
{
    const float w = W(c), h = w / 2;
    c.Fill(Circle(h, h, h * 0.94f), Mix(colour, Bytes(0, 0, 0), 0.4f), 0.6f);
    c.Fill(Circle(h, h, h * 0.84f),
           RadialGradient(Mix(colour, K_HUD_WHITE, 0.3f), colour, h * 0.8f, h * 0.7f, h), 0.6f);
}

struct Piece {
    const char* name;
    int width;
    int height;
    void (*paint)(ImageCanvas&);
};

const Piece K_PIECES[] = {
    {"HUDMessage/HUDMessage_Backing", 256, 32, Band},
    {"HUDMessage/HUDMessage_good_backing", 112, 112, [](ImageCanvas& c) { Backing(c, K_HUD_GREEN); }},
    {"HUDMessage/HUDMessage_bad_backing", 112, 112, [](ImageCanvas& c) { Backing(c, K_HUD_RED); }},
    {"HUDMessage/HUDMessage_good_backing_pink", 112, 112,
     [](ImageCanvas& c) { Backing(c, Bytes(230, 90, 170)); }},
    {"HUDMessage/HUDMessage_aftermath_backing", 112, 112,
     [](ImageCanvas& c) { Backing(c, Bytes(235, 120, 30)); }},
    {"HUDMessage/HUDIconBack_feature", 128, 128, [](ImageCanvas& c) { Badge(c, Bytes(50, 60, 90)); }},
    {"HUDMessage/TouristTrap_Back", 128, 128, [](ImageCanvas& c) { Badge(c, Bytes(230, 170, 40)); }},
    {"HUDMessage/TouristTrap_Bar", 128, 32, [](ImageCanvas& c) { Panel(c, Bytes(230, 170, 40), 12); }},
    {"HUDMessage/crashbubble_stalk", 32, 32,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{4, 2}, {28, 2}, {10, 30}}), K_HUD_WHITE, 0.6f);
     }},
    {"HUDMessage/crashbubble_star", 64, 64, [](ImageCanvas& c) { HudStar(c, K_HUD_WHITE); }},
    // The marker beside the player's car points right, at the car; its word is a text of its own.
    {"HUDMessage/you", 64, 64,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{6, 10}, {60, 32}, {6, 54}}), Bytes(120, 80, 0), 0.6f);
         c.Fill(Polygon({{12, 18}, {50, 32}, {12, 46}}), K_YELLOW, 0.6f);
     }},
    {"HUDMessage/player_circle", 64, 64,
     [](ImageCanvas& c) { c.Fill(Ring(32, 32, 27, 3), WithAlpha(K_YELLOW, 0.9f), 1.0f); }},
    {"HUDMessage/Alert_small", 32, 32,
     [](ImageCanvas& c) {
         c.Fill(RegularPolygon(16, 18, 3, 15, -KF_PI / 2), K_YELLOW, 0.6f);
         Label(c, "!", 10, 9, 22, 28, Bytes(40, 30, 10));
     }},
    {"HUDMessage/Super_Feature_Bar_empty", 640, 180, [](ImageCanvas& c) { PowerBar(c, Bytes(70, 72, 85)); }},
    {"HUDMessage/Super_Feature_Bar_full", 640, 180, [](ImageCanvas& c) { PowerBar(c, Bytes(240, 150, 30)); }},
    // The star behind the percentage right of the bar's end: as tall as the bar's tube and the
    // text's 60 with room around.
    {"HUDMessage/Super_Feature_Bar_star", 128, 128, [](ImageCanvas& c) { HudStar(c, K_YELLOW); }},
    {"HUDMessage/HUD_car_radio", 64, 64,
     [](ImageCanvas& c) {
         Panel(c, Bytes(50, 55, 70), 8);
         c.Fill(Circle(20, 34, 10), Bytes(30, 30, 35), 0.6f);
         c.Fill(Box(36, 24, 56, 30, 2), Bytes(120, 230, 140), 0.6f);
         c.Fill(Box(36, 36, 56, 42, 2), Bytes(200, 200, 210), 0.6f);
     }},
    {"HUDMessage/white_chevron", 32, 32,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{4, 6}, {16, 6}, {28, 16}, {16, 26}, {4, 26}, {16, 16}}), K_HUD_WHITE, 0.6f);
     }},
    {"HUDMessage/ONE_RING", 64, 64, [](ImageCanvas& c) { c.Fill(Ring(32, 32, 26, 4), K_HUD_WHITE, 1.0f); }},
    // The score panels hold a nine-digit number with its separators.
    {"UI/ios_style/hud/HUD_SCORE_BLUE", 300, 60, [](ImageCanvas& c) { Panel(c, K_HUD_BLUE, 18); }},
    {"UI/ios_style/hud/HUD_SCORE_YELLOW", 300, 60, [](ImageCanvas& c) { Panel(c, K_YELLOW, 18); }},
    {"UI/ios_style/hud/HUD_SCORE_RED", 300, 60, [](ImageCanvas& c) { Panel(c, K_HUD_RED, 18); }},
    // The star tab holds five stars.
    {"UI/ios_style/hud/HUD_star", 24, 24, [](ImageCanvas& c) { HudStar(c, K_YELLOW); }},
    {"UI/ios_style/hud/HUD_BAR_TIMER_YELL", 168, 84,
     [](ImageCanvas& c) {
         // A yellow rim around a dark face, so that the clock's yellow digits stand out on it.
         Panel(c, K_YELLOW, 14);
         c.Fill(Box(7, 7, W(c) - 7, H(c) - 8, 10),
                VerticalGradient(Bytes(45, 45, 55), Bytes(15, 15, 20), 7, H(c) - 8), 0.6f);
     }},
    {"UI/ios_style/hud/HUD_BAR_TALLY_BLUE", 128, 32, [](ImageCanvas& c) { Panel(c, K_HUD_BLUE, 12); }},
    {"UI/ios_style/hud/HUD_BAR_TALLY_RED", 128, 32, [](ImageCanvas& c) { Panel(c, K_HUD_RED, 12); }},
    {"UI/ios_style/hud/HUD_TRAFFICBAR_TAB_BLUE", 128, 40, [](ImageCanvas& c) { Tab(c, K_HUD_BLUE); }},
    {"UI/ios_style/hud/HUD_TRAFFICBAR_TAB_RED", 128, 40, [](ImageCanvas& c) { Tab(c, K_HUD_RED); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_empty", 10, 32,
     [](ImageCanvas& c) { Segment(c, Bytes(60, 60, 70), 0.8f); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_empty_tint", 10, 32,
     [](ImageCanvas& c) { Segment(c, Bytes(200, 200, 210), 0.5f); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_green", 10, 32,
     [](ImageCanvas& c) { Segment(c, K_HUD_GREEN, 1.0f); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_red", 10, 32, [](ImageCanvas& c) { Segment(c, K_HUD_RED, 1.0f); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_darkgreen", 10, 32,
     [](ImageCanvas& c) { Segment(c, Bytes(30, 110, 40), 1.0f); }},
    {"UI/ios_style/hud/VehiclesLeftCounterHilite_green", 32, 32,
     [](ImageCanvas& c) { Glow(c, 16, 16, 16, WithAlpha(Bytes(150, 255, 150), 0.9f)); }},
    {"UI/ios_style/hud/VehiclesLeftCounterHilite_red", 32, 32,
     [](ImageCanvas& c) { Glow(c, 16, 16, 16, WithAlpha(Bytes(255, 140, 140), 0.9f)); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_END2", 64, 32,
     [](ImageCanvas& c) { CounterEnd(c, Bytes(60, 60, 70)); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_END", 64, 32, [](ImageCanvas& c) { CounterEnd(c, K_HUD_GREEN); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_ENDGLOW", 64, 32,
     [](ImageCanvas& c) { c.Fill(Box(0, 0, 64, 32, 15), WithAlpha(Bytes(180, 255, 180), 0.6f), 6.0f); }},
    {"UI/ios_style/hud/VehiclesLeftCounter_ENDDark", 64, 32,
     [](ImageCanvas& c) { CounterEnd(c, Bytes(35, 35, 40)); }},
    {"UI/ios_style/hud/VehiclesLeftCounterEnd", 64, 64, [](ImageCanvas& c) { CounterEnd(c, K_HUD_BLUE); }},
    {"UI/ios_style/hud/VehiclesLeftCounterEnd_Danger", 64, 64,
     [](ImageCanvas& c) { CounterEnd(c, K_HUD_RED); }},
    {"UI/ios_style/hud/VehiclesLeftCounterEnd_Feature", 64, 64,
     [](ImageCanvas& c) { CounterEnd(c, Bytes(200, 80, 200)); }},
    {"UI/ios_style/hud/VehiclesLeftCounterEnd_vovara", 64, 64,
     [](ImageCanvas& c) { CounterEnd(c, Bytes(240, 140, 30)); }},
    {"UI/ios_style/hud/AftermathBase", 128, 128,
     [](ImageCanvas& c) {
         Disc(c, Bytes(60, 60, 70));
         for (int i = 0; i < 12; ++i) {
             const float a = static_cast<float>(i) * KF_PI / 6.0f;
             c.Fill(Capsule({64 + std::cos(a) * 44, 64 + std::sin(a) * 44},
                            {64 + std::cos(a) * 52, 64 + std::sin(a) * 52}, 2),
                    K_HUD_WHITE, 0.6f);
         }
     }},
    {"UI/ios_style/hud/Aftermath_needle", 16, 64,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{8, 2}, {13, 56}, {8, 62}, {3, 56}}), Bytes(230, 50, 30), 0.6f);
     }},
    // The busted bars stand 43 pixels higher than the bar (the bar moves them up by that much), so
    // their panels lie in their lower 32 pixels, over the bar; the bar writes the word over them.
    {"UI/ios_style/hud/smashbreakerbar_busted", 128, 75,
     [](ImageCanvas& c) { Panel(c, Bytes(120, 30, 30), 12, 43); }},
    {"UI/ios_style/hud/smashbreakerbar_busted02", 128, 75,
     [](ImageCanvas& c) { Panel(c, Bytes(230, 40, 40), 12, 43); }},
    {"UI/ios_style/hud/smashbreakerback01_sml", 128, 32,
     [](ImageCanvas& c) { Panel(c, Bytes(20, 60, 110), 12); }},
    // The charge shows as an orange stripe over the dark bar, and a full bar in bright gold.
    {"UI/ios_style/hud/smashbreakerback02_sml", 128, 32,
     [](ImageCanvas& c) { Panel(c, Bytes(235, 120, 20), 12); }},
    {"UI/ios_style/hud/smashbreakerback03_sml", 128, 32,
     [](ImageCanvas& c) { Panel(c, Bytes(255, 205, 60), 12); }},
    {"UI/ios_style/hud/HUD_STARSCORE_TAB_BLUE", 160, 36, [](ImageCanvas& c) { Tab(c, K_HUD_BLUE); }},
    {"UI/ios_style/hud/HUD_STARSCORE_TAB_RED", 160, 36, [](ImageCanvas& c) { Tab(c, K_HUD_RED); }},
    {"UI/ios_style/hud/HUD_STARSCORE_TAB_YELL", 160, 36, [](ImageCanvas& c) { Tab(c, K_YELLOW); }},
    {"UI/ios_style/hud/HUD_score_base_friend_bar_fill_02", 128, 16,
     [](ImageCanvas& c) { Panel(c, Bytes(90, 200, 240), 6); }},
    {"UI/ios_style/hud/HUD_score_base_friend_bar_fill", 128, 16,
     [](ImageCanvas& c) { Panel(c, Bytes(40, 150, 220), 6); }},
    // The target bar's backing is a frame drawn over the fill, which shows through its middle.
    {"UI/ios_style/hud/HUD_score_base_friend_bar-HUD", 128, 26,
     [](ImageCanvas& c) {
         const Rgba edge = Bytes(40, 40, 50);
         c.Fill(Box(0, 0, 128, 4, 2), edge, 0.6f);
         c.Fill(Box(0, 22, 128, 26, 2), edge, 0.6f);
         c.Fill(Box(0, 0, 14, 26, 2), edge, 0.6f);
         c.Fill(Box(124, 0, 128, 26, 2), edge, 0.6f);
     }},
    {"UI/ios_style/hud/PAUSE", 64, 64,
     [](ImageCanvas& c) {
         c.Fill(Circle(32, 32, 29), WithAlpha(Bytes(20, 30, 50), 0.7f), 0.6f);
         c.Fill(Ring(32, 32, 29, 2), K_HUD_WHITE, 0.6f);
         c.Fill(Box(22, 18, 29, 46, 2), K_HUD_WHITE, 0.6f);
         c.Fill(Box(35, 18, 42, 46, 2), K_HUD_WHITE, 0.6f);
     }},
    {"EscapeCounter/escapecounter_lit", 64, 64,
     [](ImageCanvas& c) { EscapeCar(c, Bytes(250, 90, 60), true); }},
    {"EscapeCounter/escapecounter_unlit", 64, 64,
     [](ImageCanvas& c) { EscapeCar(c, Bytes(80, 80, 85), false); }},
    {"EscapeCounter/escapecounter_ambulance", 64, 64,
     [](ImageCanvas& c) { PaintVehicle(c, VehicleKind::AMBULANCE, Bytes(245, 245, 245)); }},
    {"Arrows/arrow", 64, 64, [](ImageCanvas& c) { Arrow(c, Bytes(240, 60, 40), false, false); }},
    {"Arrows/arrow_amber", 64, 64, [](ImageCanvas& c) { Arrow(c, Bytes(250, 170, 30), false, false); }},
    {"Arrows/arrow_far", 64, 64, [](ImageCanvas& c) { Arrow(c, Bytes(240, 60, 40), true, false); }},
    {"Arrows/arrow_far_amber", 64, 64, [](ImageCanvas& c) { Arrow(c, Bytes(250, 170, 30), true, false); }},
    {"Arrows/arrow_small", 32, 32, [](ImageCanvas& c) { Arrow(c, Bytes(240, 60, 40), false, false); }},
    {"Arrows/arrow_small_outlined", 32, 32,
     [](ImageCanvas& c) { Arrow(c, Bytes(240, 60, 40), false, true); }},
    {"wheel_fortune/pointer", 32, 64, WheelPointer},
    {"wheel_fortune/wheel_fortune_pizza", 256, 256, WheelPizza},
    {"wheel_fortune/icon_back_green", 64, 64, [](ImageCanvas& c) { Disc(c, K_HUD_GREEN); }},
    {"wheel_fortune/icon_back_red", 64, 64, [](ImageCanvas& c) { Disc(c, K_HUD_RED); }},
    {"wheel_fortune/icon_back_gold", 64, 64, [](ImageCanvas& c) { Disc(c, Bytes(230, 180, 40)); }},
    {"wheel_fortune/wheel_fortune_centre_timer", 64, 64,
     [](ImageCanvas& c) {
         Disc(c, Bytes(60, 60, 70));
         c.Fill(Ring(32, 32, 24, 3), K_YELLOW, 0.6f);
     }},
    {"wheel_fortune/wheel_fortune_centre", 64, 64, [](ImageCanvas& c) { Disc(c, Bytes(200, 40, 40)); }},
};

} // namespace

std::vector<ArtImage> HudArt()
{
    std::vector<ArtImage> images;
    for (const Piece& piece : K_PIECES)
        images.push_back({piece.name, piece.width, piece.height, piece.paint});
    // The band is laid out across the whole 1280-pixel screen.
    for (ArtImage& image : images)
        if (image.name == "HUDMessage/HUDMessage_Backing") {
            image.logicalWidth = 1280;
            image.logicalHeight = 220;
        } else if (image.name == "wheel_fortune/wheel_fortune_pizza") {
            // The pizza fills the wheel's 484-pixel disc.
            image.logicalWidth = 484;
            image.logicalHeight = 484;
        } else if (image.name == "wheel_fortune/pointer") {
            image.logicalWidth = 96;
            image.logicalHeight = 192;
        }
    for (int step = 1; step <= 12; ++step) {
        std::string name = "UI/ios_style/hud/AftermathTimer";
        name += static_cast<char>('0' + step / 10);
        name += static_cast<char>('0' + step % 10);
        images.push_back({name, 64, 64, [step](ImageCanvas& c) { AftermathTimer(c, step); }});
    }
    return images;
}

} // namespace DataBuilder
