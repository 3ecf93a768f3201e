// Vehicles drawn side on for the HUD's icons: a body outline per kind, windows, wheels and the
// kind's own markings; the player vehicles in each of their paint colours, and greyed with a
// padlock where a vehicle is not yet available.

#include <algorithm>
#include <cmath>

#include "SheetArt.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"

namespace DataBuilder {

namespace {

constexpr int K_PLAYER_ICON_SIZE = 96;
constexpr int K_UNAVAILABLE_SIZE = 128;

// A vehicle's shape in fractions of the canvas, y pointing down, so one outline serves both icon
// sizes. The wheel radius is a fraction of the width.
struct Outline {
    std::vector<Point> body; // in 0..1 of the canvas, facing right
    std::vector<std::vector<Point>> windows;
    std::vector<float> wheels; // wheel centres across, on the ground line
    float wheelRadius = 0.09f;
};

// The ground line the wheels stand on, in 0..1 down the canvas.
constexpr float KF_GROUND = 0.78f;

// A car centred across the canvas: length 0.8 puts its ends at 0.1 and 0.9. roofBack and roofFront
// are positions across, while roofTop is measured down, so a smaller value makes a taller cabin.
// The points run from the bottom back corner over the roof to the bottom front one, and must stay
// in that order.
Outline Sedan(float roofFront, float roofBack, float roofTop, float length)
{
    const float l = 0.5f - length / 2, r = 0.5f + length / 2;
    Outline o;
    o.body = {{l, 0.7f},
              {l, 0.55f},
              {l + 0.08f, 0.5f},
              {roofBack, 0.49f},
              {roofBack + 0.06f, roofTop},
              {roofFront - 0.05f, roofTop},
              {roofFront + 0.06f, 0.49f},
              {r - 0.04f, 0.52f},
              {r, 0.58f},
              {r, 0.7f}};
    // Two panes that part at the middle of the roof. With the roof from 0.3 to 0.66 the middle is
    // 0.48, so the rear pane ends at 0.47 and the front one starts at 0.49, leaving body paint
    // between them as a pillar.
    o.windows = {{{roofBack + 0.08f, 0.48f},
                  {roofBack + 0.09f, roofTop + 0.03f},
                  {(roofBack + roofFront) / 2 - 0.01f, roofTop + 0.03f},
                  {(roofBack + roofFront) / 2 - 0.01f, 0.48f}},
                 {{(roofBack + roofFront) / 2 + 0.01f, 0.48f},
                  {(roofBack + roofFront) / 2 + 0.01f, roofTop + 0.03f},
                  {roofFront - 0.06f, roofTop + 0.03f},
                  {roofFront + 0.02f, 0.48f}}};
    o.wheels = {l + 0.15f, r - 0.15f};
    return o;
}

// A tall body with a row of side windows. noseSlope is how far the roof stops short of the front
// end; the front edge then falls 0.15 to the bonnet.
Outline BoxBody(float length, float top, float noseSlope, int windows)
{
    const float l = 0.5f - length / 2, r = 0.5f + length / 2;
    Outline o;
    o.body = {{l, 0.72f},           {l, top + 0.02f}, {l + 0.02f, top},
              {r - noseSlope, top}, {r, top + 0.15f}, {r, 0.72f}};
    // Each window gets an equal share of the roof's length, less 0.02 for the gap. For the bus
    // (length 0.96, slope 0.04, five windows) the share is 0.86 / 5 = 0.172 and a window is 0.152
    // wide.
    const float span = (r - noseSlope - l - 0.06f) / static_cast<float>(windows);
    for (int i = 0; i < windows; ++i) {
        const float x = l + 0.04f + span * static_cast<float>(i);
        o.windows.push_back({{x, top + 0.04f},
                             {x + span - 0.02f, top + 0.04f},
                             {x + span - 0.02f, top + 0.14f},
                             {x, top + 0.14f}});
    }
    // The windscreen is a triangle under the slope. It narrows with noseSlope: 0.13 wide on the
    // vans, and a sliver of 0.01 on the bus.
    o.windows.push_back({{r - noseSlope + 0.01f, top + 0.04f},
                         {r - 0.02f, top + 0.15f},
                         {r - noseSlope + 0.01f, top + 0.15f}});
    o.wheels = {l + 0.14f, r - 0.14f};
    o.wheelRadius = 0.085f;
    return o;
}

// The cab is fixed, with its back wall 0.26 behind the front end and its roof at 0.3; only the
// bed's height and the length vary.
Outline Truck(float bedTop, float length)
{
    const float l = 0.5f - length / 2, r = 0.5f + length / 2;
    Outline o;
    o.body = {{l, 0.72f},        {l, bedTop}, {r - 0.26f, bedTop}, {r - 0.26f, 0.3f},
              {r - 0.08f, 0.3f}, {r, 0.48f},  {r, 0.72f}};
    o.windows = {{{r - 0.22f, 0.34f}, {r - 0.09f, 0.34f}, {r - 0.04f, 0.47f}, {r - 0.22f, 0.47f}}};
    // The two rear wheels stand 0.19 apart and are 0.17 across, so they nearly touch. A larger
    // radius would make them overlap.
    o.wheels = {l + 0.13f, l + 0.32f, r - 0.14f};
    o.wheelRadius = 0.085f;
    return o;
}

// Turns fractions into pixels, each axis by its own size.
std::vector<Point> Scaled(const std::vector<Point>& points, float w, float h)
{
    std::vector<Point> out;
    for (const Point& p : points)
        out.push_back({p.x * w, p.y * h});
    return out;
}

// Kinds that share an outline are told apart by their paint and by Markings. A new outline must
// keep to the positions those marks use.
Outline OutlineOf(VehicleKind kind)
{
    switch (kind) {
    case VehicleKind::CAR:
    case VehicleKind::TAXI:
    case VehicleKind::COP_CAR:
        return Sedan(0.66f, 0.3f, 0.3f, 0.8f);
    case VehicleKind::CLASSIC_CAR:
        return Sedan(0.62f, 0.34f, 0.32f, 0.84f);
    case VehicleKind::SPORTS_CAR:
        return Sedan(0.62f, 0.36f, 0.38f, 0.82f);
    case VehicleKind::LIMO:
        return Sedan(0.74f, 0.16f, 0.32f, 0.96f);
    case VehicleKind::BUS:
    case VehicleKind::SCHOOL_BUS:
        return BoxBody(0.96f, 0.2f, 0.04f, 5);
    case VehicleKind::VAN:
    case VehicleKind::BANK_VAN:
    case VehicleKind::PIZZA_VAN:
    case VehicleKind::ICE_CREAM_TRUCK:
    case VehicleKind::AMBULANCE:
        return BoxBody(0.82f, 0.26f, 0.16f, 1);
    case VehicleKind::TANKER:
    case VehicleKind::MISSILE_TRUCK:
    case VehicleKind::DUMP_TRUCK:
    case VehicleKind::GARBAGE_TRUCK:
        return Truck(0.5f, 0.94f);
    case VehicleKind::PICKUP:
        return Truck(0.46f, 0.84f);
    case VehicleKind::BULLDOZER: {
        Outline o;
        o.body = {{0.2f, 0.66f},  {0.2f, 0.42f},  {0.35f, 0.42f}, {0.38f, 0.22f},
                  {0.62f, 0.22f}, {0.64f, 0.42f}, {0.76f, 0.46f}, {0.76f, 0.66f}};
        o.windows = {{{0.41f, 0.26f}, {0.59f, 0.26f}, {0.6f, 0.4f}, {0.4f, 0.4f}}};
        // No wheels: Markings draws the tracks for this kind.
        o.wheels = {};
        return o;
    }
    case VehicleKind::BUGGY: {
        Outline o;
        o.body = {{0.14f, 0.6f}, {0.2f, 0.5f},  {0.45f, 0.5f},  {0.52f, 0.38f},
                  {0.6f, 0.38f}, {0.66f, 0.5f}, {0.86f, 0.54f}, {0.86f, 0.62f}};
        o.wheels = {0.24f, 0.76f};
        o.wheelRadius = 0.14f;
        return o;
    }
    }
    // A kind without a case above gets the plain car's outline.
    return Sedan(0.66f, 0.3f, 0.3f, 0.8f);
}

// Details painted over the body and glass but under the wheels. Their positions are fixed
// fractions matched by hand to the shapes from OutlineOf: the taxi's sign ends at 0.3, exactly
// where that car's roof starts. Moving an outline means moving its marks too. Kinds without a
// case, such as CAR, VAN and BUS, have none.
void Markings(ImageCanvas& c, VehicleKind kind, float w, float h)
{
    const Rgba white = Bytes(250, 250, 250);
    switch (kind) {
    case VehicleKind::TAXI:
        c.Fill(Box(w * 0.44f, h * 0.22f, w * 0.56f, h * 0.3f, 2), Bytes(40, 40, 40), 0.5f);
        c.Fill(Box(w * 0.12f, h * 0.58f, w * 0.88f, h * 0.62f), Bytes(30, 30, 30), 0.5f);
        break;
    case VehicleKind::COP_CAR:
        c.Fill(Box(w * 0.12f, h * 0.5f, w * 0.88f, h * 0.7f), white, 0.5f);
        // The red and blue halves of the light bar meet at 0.49 and stand on the roof at 0.3.
        c.Fill(Box(w * 0.42f, h * 0.23f, w * 0.49f, h * 0.3f, 2), Bytes(230, 40, 40), 0.5f);
        c.Fill(Box(w * 0.49f, h * 0.23f, w * 0.56f, h * 0.3f, 2), Bytes(40, 90, 240), 0.5f);
        break;
    case VehicleKind::AMBULANCE:
        // Both bars are centred on (0.4, 0.45), one wide and one tall, which makes the cross.
        c.Fill(Box(w * 0.34f, h * 0.42f, w * 0.46f, h * 0.48f), Bytes(220, 30, 30), 0.5f);
        c.Fill(Box(w * 0.37f, h * 0.37f, w * 0.43f, h * 0.53f), Bytes(220, 30, 30), 0.5f);
        c.Fill(Box(w * 0.3f, h * 0.21f, w * 0.36f, h * 0.26f, 2), Bytes(40, 90, 240), 0.5f);
        break;
    case VehicleKind::BANK_VAN:
        c.Fill(Circle(w * 0.4f, h * 0.5f, w * 0.08f), Bytes(230, 200, 60), 0.5f);
        Label(c, "$", w * 0.34f, h * 0.42f, w * 0.46f, h * 0.58f, Bytes(90, 70, 20));
        break;
    case VehicleKind::PIZZA_VAN:
        c.Fill(Circle(w * 0.4f, h * 0.5f, w * 0.09f), Bytes(235, 190, 80), 0.5f);
        c.Fill(Circle(w * 0.38f, h * 0.48f, w * 0.02f), Bytes(190, 40, 30), 0.3f);
        c.Fill(Circle(w * 0.43f, h * 0.53f, w * 0.02f), Bytes(190, 40, 30), 0.3f);
        break;
    case VehicleKind::ICE_CREAM_TRUCK:
        c.Fill(Polygon({{w * 0.36f, h * 0.26f}, {w * 0.44f, h * 0.26f}, {w * 0.4f, h * 0.1f}}),
               Bytes(220, 170, 100), 0.5f);
        c.Fill(Circle(w * 0.4f, h * 0.1f, w * 0.05f), Bytes(250, 180, 210), 0.5f);
        break;
    case VehicleKind::SCHOOL_BUS:
        c.Fill(Box(w * 0.03f, h * 0.56f, w * 0.97f, h * 0.59f), Bytes(30, 30, 30), 0.5f);
        break;
    // The loads of this and the next three trucks stop short of 0.71, the cab's back wall: length
    // 0.94 puts the front end at 0.97, and the cab reaches 0.26 back from it.
    case VehicleKind::TANKER:
        c.Fill(Box(w * 0.06f, h * 0.3f, w * 0.7f, h * 0.6f, h * 0.14f), Bytes(215, 215, 220), 0.5f);
        c.Fill(Box(w * 0.06f, h * 0.43f, w * 0.7f, h * 0.47f), Bytes(230, 120, 30), 0.5f);
        break;
    case VehicleKind::MISSILE_TRUCK:
        c.Fill(Capsule({w * 0.1f, h * 0.42f}, {w * 0.6f, h * 0.3f}, h * 0.06f), Bytes(225, 225, 215), 0.5f);
        c.Fill(Circle(w * 0.6f, h * 0.3f, h * 0.06f), Bytes(200, 40, 30), 0.5f);
        break;
    case VehicleKind::DUMP_TRUCK:
        c.Fill(Polygon({{w * 0.05f, h * 0.28f},
                        {w * 0.66f, h * 0.32f},
                        {w * 0.66f, h * 0.52f},
                        {w * 0.1f, h * 0.52f}}),
               Bytes(120, 110, 100), 0.5f);
        break;
    case VehicleKind::GARBAGE_TRUCK:
        // The load keeps its own dark green, so a player's paint colour shows only on the cab and
        // on the bed below.
        c.Fill(Box(w * 0.05f, h * 0.26f, w * 0.68f, h * 0.52f, 3),
               Mix(Bytes(60, 130, 60), Bytes(0, 0, 0), 0.2f), 0.5f);
        c.Fill(Box(w * 0.08f, h * 0.34f, w * 0.64f, h * 0.37f), Bytes(220, 220, 200), 0.5f);
        break;
    case VehicleKind::BULLDOZER:
        // The track takes the place of wheels: a dark band with five rollers, 0.12 apart, from
        // 0.24 to 0.72 across.
        c.Fill(Box(w * 0.16f, h * 0.62f, w * 0.8f, h * 0.8f, h * 0.09f), Bytes(45, 45, 45), 0.5f);
        for (int i = 0; i < 5; ++i)
            c.Fill(Circle(w * (0.24f + 0.12f * static_cast<float>(i)), h * 0.71f, h * 0.05f),
                   Bytes(110, 110, 110), 0.5f);
        // The blade stands ahead of the body, whose outline ends at 0.76.
        c.Fill(
            Polygon(
                {{w * 0.8f, h * 0.4f}, {w * 0.9f, h * 0.36f}, {w * 0.94f, h * 0.8f}, {w * 0.82f, h * 0.8f}}),
            Bytes(150, 140, 120), 0.5f);
        break;
    default:
        break;
    }
}

// The name becomes part of the image's name, as in "HUDMessage/player_buggy", and the kind picks
// the shape and markings.
struct PlayerVehicle {
    const char* name;
    VehicleKind kind;
    Rgba paint; // without a colour suffix
};

// In the vehicle rows' id order.
const PlayerVehicle K_PLAYERS[] = {
    {"buggy", VehicleKind::BUGGY, Bytes(230, 120, 30)},
    {"sports", VehicleKind::SPORTS_CAR, Bytes(210, 30, 30)},
    {"car", VehicleKind::CAR, Bytes(70, 110, 200)},
    {"truck", VehicleKind::PICKUP, Bytes(90, 120, 60)},
    {"van", VehicleKind::VAN, Bytes(60, 60, 70)},
    {"ambulance", VehicleKind::AMBULANCE, Bytes(245, 245, 245)},
    {"garbage", VehicleKind::GARBAGE_TRUCK, Bytes(60, 140, 70)},
};

// The suffix carries its own underscore and is appended as it stands:
// "HUDMessage/player_car_blue".
struct PaintColour {
    const char* suffix;
    Rgba colour;
};

// VehicleIconArt emits the icons in this order, so a colour put in the middle would shift the
// place of each image after it.
const PaintColour K_COLOURS[] = {
    {"_blue", Bytes(40, 90, 220)},    {"_yellow", Bytes(245, 205, 40)}, {"_green", Bytes(50, 170, 70)},
    {"_purple", Bytes(130, 60, 180)}, {"_orange", Bytes(240, 130, 30)}, {"_cyan", Bytes(40, 200, 220)},
    {"_pink", Bytes(240, 120, 180)},  {"_black", Bytes(35, 35, 40)},
};

// The front-end names of the player vehicles, lightest first.
const char* const K_UNAVAILABLE[] = {"DustStorm", "P12_Sport", "VegasSaloon", "Quillrod4x4",
                                     "B-TeamVan", "Strongbox", "TrashMaster"};

// Each player vehicle of the vehicle rows has its icons (in id order): a player vehicle added to
// the rows without them does not compile.
static_assert(std::size(K_PLAYERS) == ZarvoLib::VehicleRows::KI_NUM_PLAYER_VEHICLES,
              "an icon for each player vehicle");
// Both tables are read with one index when the padlocked icons are made, so they need equal
// lengths. Their order is not checked here: a swapped pair would compile and put a name on the
// wrong vehicle.
static_assert(std::size(K_UNAVAILABLE) == ZarvoLib::VehicleRows::KI_NUM_PLAYER_VEHICLES,
              "a padlocked icon for each player vehicle");

// The order matters: the lock's body covers the lower part of the ring, leaving an arch as the
// shackle, and the keyhole goes on top.
void Padlock(ImageCanvas& c)
{
    const float w = W(c), h = H(c);
    c.Fill(Ring(w * 0.5f, h * 0.42f, w * 0.09f, w * 0.025f), Bytes(210, 210, 215), 0.5f);
    c.Fill(Box(w * 0.38f, h * 0.44f, w * 0.62f, h * 0.66f, 3), Bytes(230, 190, 60), 0.5f);
    c.Fill(Circle(w * 0.5f, h * 0.53f, w * 0.025f), Bytes(60, 50, 20), 0.5f);
}

} // namespace

// Paints in layers from back to front, each over the last. The body colour affects only the
// bodywork; glass, markings and wheels have fixed colours.
void PaintVehicle(ImageCanvas& c, VehicleKind kind, const Rgba& body)
{
    const float w = W(c), h = H(c);
    const Outline outline = OutlineOf(kind);
    // A soft shadow on the ground, the body darker along its sill, the glass and the wheels.
    c.Fill(Ellipse(w * 0.5f, h * KF_GROUND + h * 0.08f, w * 0.45f, h * 0.05f),
           WithAlpha(Bytes(0, 0, 0), 0.35f), 3.0f);
    // The outline is filled twice, first dark and then with the gradient over it, so the dark
    // paint is left showing only around the rim.
    c.Fill(Polygon(Scaled(outline.body, w, h)), Mix(body, Bytes(0, 0, 0), 0.55f), 2.0f);
    c.Fill(Polygon(Scaled(outline.body, w, h)),
           VerticalGradient(Mix(body, Bytes(255, 255, 255), 0.3f), Mix(body, Bytes(0, 0, 0), 0.25f), h * 0.2f,
                            h * 0.72f),
           0.5f);
    for (const std::vector<Point>& window : outline.windows)
        c.Fill(Polygon(Scaled(window, w, h)),
               VerticalGradient(Bytes(200, 230, 250), Bytes(90, 130, 170), h * 0.2f, h * 0.5f), 0.5f);
    Markings(c, kind, w, h);
    for (float x : outline.wheels) {
        // The radius scales with the width alone, which keeps the wheels round on any canvas. On a
        // 96 pixel icon 0.09 gives 8.64 pixels; the centre lies 0.3 of that above the ground line,
        // at about 72.3, and the tyre reaches down to about 80.9, into the shadow.
        const float r = outline.wheelRadius * w;
        c.Fill(Circle(x * w, h * KF_GROUND - r * 0.3f, r), Bytes(25, 25, 28), 0.5f);
        c.Fill(Circle(x * w, h * KF_GROUND - r * 0.3f, r * 0.5f), Bytes(170, 170, 175), 0.5f);
    }
}

// Lists the images, each with a callback that paints it later; nothing is drawn here. The
// callbacks capture kind and paint by value because the loop's variables are gone when they run.
// Nine passes over seven vehicles and seven padlocked icons make 70 images.
std::vector<ArtImage> VehicleIconArt()
{
    std::vector<ArtImage> images;
    // Player icon v with colour c is row 59 + 7c + v of the image table: colours outer.
    for (int colour = -1; colour < static_cast<int>(std::size(K_COLOURS)); ++colour) {
        for (const PlayerVehicle& player : K_PLAYERS) {
            std::string name = std::string("HUDMessage/player_") + player.name;
            Rgba paint = player.paint;
            // Pass -1 keeps the vehicle's own paint and a bare name, so the first seven images are
            // the plain ones and the eighth is "HUDMessage/player_buggy_blue".
            if (colour >= 0) {
                name += K_COLOURS[colour].suffix;
                paint = K_COLOURS[colour].colour;
            }
            const VehicleKind kind = player.kind;
            images.push_back({name, K_PLAYER_ICON_SIZE, K_PLAYER_ICON_SIZE,
                              [kind, paint](ImageCanvas& c) { PaintVehicle(c, kind, paint); }});
        }
    }
    for (size_t i = 0; i < std::size(K_UNAVAILABLE); ++i) {
        // Name and shape are paired by index: "UI/ios_style/DustStorm_Unavailable" shows the
        // buggy.
        const VehicleKind kind = K_PLAYERS[i].kind;
        images.push_back({std::string("UI/ios_style/") + K_UNAVAILABLE[i] + "_Unavailable",
                          K_UNAVAILABLE_SIZE, K_UNAVAILABLE_SIZE, [kind](ImageCanvas& c) {
                              PaintVehicle(c, kind, Bytes(120, 120, 125));
                              // Fading comes before the padlock, so only the grey vehicle is
                              // dimmed and the lock stays at full strength.
                              c.Fade(0.6f);
                              Padlock(c);
                          }});
    }
    return images;
}

} // namespace DataBuilder
