#include "DataBuilder/DefaultAnimations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

constexpr int K_SIZE = K_ANIMATION_IMAGE_SIZE;
constexpr float KF_IMAGE = static_cast<float>(K_ANIMATION_IMAGE_SIZE);
constexpr float KF_PI = 3.14159265f;

// The 23 file names in the game's id order.
const char* const K_FILE_NAMES[] = {
    "QUENLARIS_GAMES.ANIMBIN",
    "SETTINGS.ANIMBIN",
    "CREDITS.ANIMBIN",
    "PAUSE.ANIMBIN",
    "CHALLENGE_RESULTS_COMPLETE.ANIMBIN",
    "BUS.ANIMBIN",
    "event_overlay.ANIMBIN",
    "EVENT_instruction.ANIMBIN",
    "LOCATION_SELECT.ANIMBIN",
    "LOCATION_SELECT_UNLOCK.ANIMBIN",
    "EVENT_SELECT.ANIMBIN",
    "EVENT_4x4.ANIMBIN",
    "EVENT_SELECT_UNLOCK.ANIMBIN",
    "ONLINE_PROFILE.ANIMBIN",
    "MAIN_MENU.ANIMBIN",
    "ZUDAV_BREAKDOWN.ANIMBIN",
    "AWARDS.ANIMBIN",
    "VEHICLE_SELECT.ANIMBIN",
    "FERROBY_MAIN.ANIMBIN",
    "FERROBY_MAKEFRIENDS.ANIMBIN",
    "FERROBY_RECOMMENDS.ANIMBIN",
    "FERROBY_CHALLENGES.ANIMBIN",
    "GLINT.ANIMBIN",
};

// How many of its own heights above its place the Ferroby post is drawn from (see MakeFerroby).
constexpr float K_FERROBY_POST_HANDLE = 3.3f;

using Pixels = std::vector<uint8_t>;
using Painter = void (*)(Pixels& pixels);

void Put(Pixels& pixels, int x, int y, int r, int g, int b, int a)
{
    uint8_t* p = &pixels[static_cast<size_t>((y * K_SIZE + x) * 4)];
    p[0] = static_cast<uint8_t>(r), p[1] = static_cast<uint8_t>(g), p[2] = static_cast<uint8_t>(b);
    p[3] = static_cast<uint8_t>(a);
}

float CentreDistance(int x, int y)
{
    const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
    return std::sqrt(dx * dx + dy * dy) / 32.0f;
}

// Dark blue, more opaque towards the edges.
void PaintVignette(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x) {
            const float edge = std::clamp((CentreDistance(x, y) - 0.3f) / 0.7f, 0.0f, 1.0f);
            Put(pixels, x, y, 8, 10, 24, static_cast<int>(150.0f + 105.0f * edge));
        }
}

// The event strip's backdrop: the vignette's dark blue over white, darkening only towards the top
// and bottom, so that it can be stretched along the whole strip.
void PaintStripBack(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y) {
        const float dy = std::abs(static_cast<float>(y) - 31.5f) / 32.0f;
        const float alpha = (150.0f + 105.0f * std::clamp((dy - 0.3f) / 0.7f, 0.0f, 1.0f)) / 255.0f;
        const auto over = [alpha](int dark) {
            return static_cast<int>(dark * alpha + 255.0f * (1.0f - alpha));
        };
        for (int x = 0; x < K_SIZE; ++x)
            Put(pixels, x, y, over(8), over(10), over(24), 255);
    }
}

// A pale panel with a dark border.
void PaintPanel(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x) {
            const bool border = x < 4 || y < 4 || x >= K_SIZE - 4 || y >= K_SIZE - 4;
            if (border)
                Put(pixels, x, y, 50, 60, 95, 255);
            else
                Put(pixels, x, y, 220 - y / 2, 225 - y / 2, 238 - y / 4, 255);
        }
}

// An opaque bar in two bands: the upper colour above row split, the lower one below.
void PaintBar(Pixels& pixels, int split, const int (&upper)[3], const int (&lower)[3])
{
    for (int y = 0; y < K_SIZE; ++y) {
        const int(&c)[3] = y < split ? upper : lower;
        for (int x = 0; x < K_SIZE; ++x)
            Put(pixels, x, y, c[0], c[1], c[2], 255);
    }
}

// A dark navy panel with a pale border, under white text.
void PaintDarkPanel(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x) {
            const bool border = x < 3 || y < 3 || x >= K_SIZE - 3 || y >= K_SIZE - 3;
            if (border)
                Put(pixels, x, y, 190, 198, 220, 255);
            else
                Put(pixels, x, y, 22 + y / 8, 30 + y / 8, 62 + y / 4, 245);
        }
}

// A blue bar, lighter in its upper part.
void PaintTitle(Pixels& pixels)
{
    PaintBar(pixels, 24, {70, 100, 180}, {30, 50, 120});
}

// A green bar, lighter in its upper half.
void PaintButton(Pixels& pixels)
{
    PaintBar(pixels, 32, {100, 210, 120}, {40, 160, 70});
}

// White, most opaque down the middle.
void PaintSheen(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x) {
            const float across = 1.0f - std::abs(static_cast<float>(x) - 31.5f) / 32.0f;
            Put(pixels, x, y, 255, 255, 255, static_cast<int>(200.0f * across * across));
        }
}

// A yellow five-pointed star, pointing up, on transparent ground.
void PaintStar(Pixels& pixels)
{
    float vx[10], vy[10];
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 30.0f : 12.0f;
        const float angle = -KF_PI / 2.0f + static_cast<float>(i) * KF_PI / 5.0f;
        vx[i] = 31.5f + radius * std::cos(angle);
        vy[i] = 31.5f + radius * std::sin(angle);
    }
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x) {
            // Even-odd rule over the star's outline.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = false;
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((vy[i] > py) != (vy[j] > py) &&
                    px < (vx[j] - vx[i]) * (py - vy[i]) / (vy[j] - vy[i]) + vx[i])
                    inside = !inside;
            if (inside)
                Put(pixels, x, y, 250, 210, 50, 255);
        }
}

// A dark grey road surface with a paler edge line at the top.
void PaintRoad(Pixels& pixels)
{
    PaintBar(pixels, 3, {150, 150, 150}, {45, 45, 50});
}

// An opaque dark slate ground, lighter towards the top.
void PaintPauseBack(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x)
            Put(pixels, x, y, 30 - y / 4, 34 - y / 4, 48 - y / 4, 255);
}

// Scratches and grime in dark grey on transparent ground: diagonal streaks and a few specks,
// laid over the locked card as it falls.
void PaintLockedTexturePass(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x) {
            const int streak = (x * 3 + y * 5) % 23, speck = (x * 7 + y * 13) % 31;
            if (streak == 0 || streak == 1)
                Put(pixels, x, y, 30, 30, 34, 90);
            else if (speck == 0)
                Put(pixels, x, y, 20, 20, 22, 160);
        }
}

// One broken piece of the locked card: a dark grey splinter with a yellow edge along its long
// side, on transparent ground.
void PaintLockedShard(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x) {
            // Inside the triangle (4, 8), (60, 20), (18, 58).
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float e0 = (60.0f - 4.0f) * (py - 8.0f) - (20.0f - 8.0f) * (px - 4.0f);
            const float e1 = (18.0f - 60.0f) * (py - 20.0f) - (58.0f - 20.0f) * (px - 60.0f);
            const float e2 = (4.0f - 18.0f) * (py - 58.0f) - (8.0f - 58.0f) * (px - 18.0f);
            if (e0 < 0.0f || e1 < 0.0f || e2 < 0.0f)
                continue;
            if (e0 < 300.0f)
                Put(pixels, x, y, 250, 210, 60, 255);
            else
                Put(pixels, x, y, 45, 45, 50, 235);
        }
}

// A faint white wash, lighter at the top.
void PaintTexturePass(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y)
        for (int x = 0; x < K_SIZE; ++x)
            Put(pixels, x, y, 255, 255, 255, 24 - y / 4);
}

// The garage behind the vehicle select: an opaque wall darkening towards a floor in the lower
// third, with a lighter band where the two meet.
void PaintGarage(Pixels& pixels)
{
    for (int y = 0; y < K_SIZE; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(K_SIZE - 1);
        const bool floor = t > 0.62f;
        const float band = std::max(0.0f, 1.0f - std::abs(t - 0.62f) / 0.04f);
        for (int x = 0; x < K_SIZE; ++x) {
            const float shade = floor ? 0.55f + 0.3f * (1.0f - t) : 0.75f - 0.25f * t;
            Put(pixels, x, y, static_cast<int>(40.0f * shade + 90.0f * band),
                static_cast<int>(52.0f * shade + 90.0f * band),
                static_cast<int>(86.0f * shade + 90.0f * band), 255);
        }
    }
}

struct Image {
    const char* path;
    Painter paint;
};

// The layers name all but the panel by their UI image names, shown beside the paths those names
// stand for.
const Image K_IMAGES[] = {
    {"UI/ios_style/VIGNETTE", PaintVignette}, // ios_vignette
    {"UI/ios_style/PANEL", PaintPanel}, // a source path
    {"UI/ios_style/EVENT_PANEL_INSTRUCTIONS", PaintDarkPanel}, // a source path
    {"UI/ios_style/TITLE_NAME_MID", PaintTitle}, // title_name_mid
    {"UI/ios_style/CONTINUE_MID", PaintButton}, // green_button_mid
    {"UI/ios_style/SHEEN_MID_CONTINUE", PaintSheen}, // button_sheen_mid
    {"UI/ios_style/STAR", PaintStar}, // STARS_BUTTON
    // The front end's full-screen layers.
    {"UI/ios_style/ROAD_BLACK", PaintRoad},
    {"UI/ios_style/EVENT_BACK", PaintVignette},
    {"UI/ios_style/EVENT_BACK_STRIP", PaintStripBack},
    {"UI/ios_style/texturepass", PaintTexturePass},
    {"UI/ios_style/texturepass_GROUND", PaintVignette},
    {"UI/ios_style/PAUSE_BACK", PaintPauseBack},
    {"UI/ios_style/VEHICLE-SELECT-BACKGROUND", PaintGarage},
    // The location unlock's grime over the falling locked card, and its broken pieces.
    {"UI/ios_style/LOCATION_LOCKED _TEXTURE_PASS", PaintLockedTexturePass},
    {"UI/ios_style/LOCATION_LOCKED_SHARD", PaintLockedShard},
};

AnimbinVector2Key V(float t, float x, float y)
{
    return {t, x, y};
}
AnimbinFloatKey F(float t, float value)
{
    return {t, value};
}

// A layer centred on its position, with every track keyed from 0 to the end of the layout so that
// all layers finish together. Tracks not given hold their neutral value.
AnimbinLayer MakeLayer(const char* name, const char* source, float start, float end, float length)
{
    AnimbinLayer layer;
    layer.name = name;
    layer.source = source;
    layer.startTime = start;
    layer.endTime = end;
    layer.rotation = {F(0.0f, 0.0f), F(length, 0.0f)};
    layer.alpha = {F(0.0f, 1.0f), F(length, 1.0f)};
    layer.handle = {V(0.0f, 0.5f, 0.5f), V(length, 0.5f, 0.5f)};
    return layer;
}

AnimbinSet MakeScreenLayout(int index, bool idles)
{
    const float T = KF_LAYOUT_LENGTH;
    const float in = KF_LAYOUT_IDLE_IN, out = KF_LAYOUT_IDLE_OUT;
    const float panelWidth = 560.0f + 80.0f * static_cast<float>(index % 4);
    const float panelHeight = 360.0f + 40.0f * static_cast<float>(index % 3);
    const float cx = 640.0f, cy = 380.0f;
    const float titleY = cy - panelHeight / 2.0f - 10.0f;
    const float buttonY = cy + panelHeight / 2.0f - 70.0f;
    const float starX = cx + panelWidth / 2.0f - 40.0f, starY = cy - panelHeight / 2.0f + 40.0f;
    const float below = 820.0f;

    AnimbinSet set;
    if (idles) {
        set.idleIn = in;
        set.idleOut = out;
    }

    AnimbinLayer sheen = MakeLayer("{button_sheen_mid}", "", in, out, T);
    sheen.position = {V(0.0f, cx - 100.0f, buttonY), V(in, cx - 100.0f, buttonY),
                      V(out, cx + 100.0f, buttonY), V(T, cx + 100.0f, buttonY)};
    sheen.scale = {V(0.0f, 1.0f, 1.2f), V(T, 1.0f, 1.2f)};
    sheen.alpha = {F(0.0f, 0.8f), F(T, 0.8f)};

    AnimbinLayer star = MakeLayer("{STARS_BUTTON}", "", 0.6f, 3.4f, T);
    star.position = {V(0.0f, starX, starY), V(T, starX, starY)};
    star.scale = {V(0.0f, 0.0f, 0.0f), V(0.6f, 0.0f, 0.0f), V(0.8f, 1.3f, 1.3f), V(0.95f, 1.0f, 1.0f),
                  V(out, 1.0f, 1.0f),  V(3.3f, 0.0f, 0.0f), V(T, 0.0f, 0.0f)};
    // One turn per idle loop, so the wrap back to the idle-in time shows no jump.
    star.rotation = {F(0.0f, 0.0f), F(in, 0.0f), F(out, 360.0f), F(T, 360.0f)};

    AnimbinLayer button = MakeLayer("{green_button_mid}", "", 0.3f, T, T);
    button.position = {V(0.0f, cx, below),  V(0.3f, cx, below), V(0.9f, cx, buttonY),
                       V(out, cx, buttonY), V(3.5f, cx, below), V(T, cx, below)};
    button.scale = {V(0.0f, 4.0f, 1.2f), V(T, 4.0f, 1.2f)};
    button.tint = {F(0.0f, 0.0f), F(in, 0.0f), F(2.0f, 0.35f), F(out, 0.0f), F(T, 0.0f)};

    AnimbinLayer title = MakeLayer("{title_name_mid}", "", 0.2f, 3.7f, T);
    title.position = {V(0.0f, -300.0f, titleY), V(0.2f, -300.0f, titleY), V(0.7f, cx, titleY),
                      V(3.2f, cx, titleY),      V(3.7f, 1580.0f, titleY), V(T, 1580.0f, titleY)};
    title.scale = {V(0.0f, 8.0f, 1.25f), V(T, 8.0f, 1.25f)};

    AnimbinLayer panel = MakeLayer("panel", "UI\\ios_style\\PANEL", 0.0f, T, T);
    const float sx = panelWidth / KF_IMAGE, sy = panelHeight / KF_IMAGE;
    const float tilt = static_cast<float>(index % 5 - 2);
    panel.position = {V(0.0f, cx, cy), V(T, cx, cy)};
    panel.scale = {V(0.0f, sx * 0.8f, sy * 0.8f), V(0.5f, sx, sy), V(3.5f, sx, sy),
                   V(T, sx * 0.9f, sy * 0.9f)};
    panel.alpha = {F(0.0f, 0.0f), F(0.5f, 1.0f), F(3.5f, 1.0f), F(T, 0.0f)};
    panel.rotation = {F(0.0f, tilt), F(T, tilt)};

    AnimbinLayer backdrop = MakeLayer("{ios_vignette}", "", 0.0f, T, T);
    backdrop.position = {V(0.0f, 640.0f, 400.0f), V(T, 640.0f, 400.0f)};
    backdrop.scale = {V(0.0f, 1280.0f / KF_IMAGE, 800.0f / KF_IMAGE),
                      V(T, 1280.0f / KF_IMAGE, 800.0f / KF_IMAGE)};
    backdrop.alpha = {F(0.0f, 0.0f), F(0.4f, 1.0f), F(3.6f, 1.0f), F(T, 0.0f)};

    set.layers = {sheen, star, button, title, panel, backdrop};
    return set;
}

// The instruction card's layout: a dark panel, the card's picture, and the places the card's title
// (on its pale plate) and continue button follow; everything grows and fades in, holds still through the idle section
// and fades away.
AnimbinSet MakeInstructionLayout()
{
    const float T = KF_LAYOUT_LENGTH;
    const float in = KF_LAYOUT_IDLE_IN, out = KF_LAYOUT_IDLE_OUT;
    const auto still = [&](const char* name, const char* source, float x, float y, float sx, float sy) {
        AnimbinLayer layer = MakeLayer(name, source, 0.0f, T, T);
        layer.position = {V(0.0f, x, y), V(T, x, y)};
        layer.scale = {V(0.0f, sx * 0.6f, sy * 0.6f), V(in * 0.5f, sx, sy), V(out, sx, sy),
                       V(T, sx * 0.9f, sy * 0.9f)};
        layer.alpha = {F(0.0f, 0.0f), F(in * 0.5f, 1.0f), F(out, 1.0f), F(T, 0.0f)};
        return layer;
    };
    AnimbinSet set;
    set.idleIn = in;
    set.idleOut = out;
    set.layers = {
        still("continue", "UI\\ios_style\\CONTINUE_END.png", 640.0f, 560.0f, 1.0f, 1.0f),
        still("title", "UI\\ios_style\\EVENT_TITLE_INSTRUCTIONS.png", 640.0f, 150.0f, 1.0f, 1.0f),
        still("picture", "UI\\ios_style\\EVENT_FLICK-INSTRUCTIONS.png", 640.0f, 330.0f, 1.0f, 1.0f),
        still("panel", "UI\\ios_style\\EVENT_PANEL_INSTRUCTIONS", 640.0f, 360.0f, 840.0f / KF_IMAGE,
              560.0f / KF_IMAGE),
    };
    return set;
}

// One still layer of a menu layout: centred at (x, y), width w and height h, growing and fading in
// over the first half of the in-section (or over the whole of it, see MakeMenuLayout) and fading
// away after the idle section.
struct Still {
    std::string source;
    float x, y, w, h;
    // The image is one of this writer's 64-pixel squares, stretched to w by h; otherwise it is drawn
    // at its own size (w by h), at scale 1.
    bool stretched = false;
};

AnimbinLayer MakeStill(const Still& still, float entered)
{
    const float T = KF_LAYOUT_LENGTH;
    const float out = KF_LAYOUT_IDLE_OUT;
    AnimbinLayer layer = MakeLayer("", still.source.c_str(), 0.0f, T, T);
    const float sx = still.stretched ? still.w / KF_IMAGE : 1.0f,
                sy = still.stretched ? still.h / KF_IMAGE : 1.0f;
    layer.position = {V(0.0f, still.x, still.y), V(T, still.x, still.y)};
    layer.scale = {V(0.0f, sx * 0.6f, sy * 0.6f), V(entered, sx, sy), V(out, sx, sy),
                   V(T, sx * 0.9f, sy * 0.9f)};
    layer.alpha = {F(0.0f, 0.0f), F(entered, 1.0f), F(out, 1.0f), F(T, 0.0f)};
    return layer;
}

// The game's title at the top of the main menu, where the start-up's save check shows it too.
Still MainTitle()
{
    return {"UI\\ios_style\\MAIN_TITLE.png", 640.0f, 108.0f, 560.0f, 170.0f};
}

// A menu layout of still layers, which have grown and faded in at enteredAt seconds.
AnimbinSet MakeMenuLayout(const std::vector<Still>& stills, float enteredAt = KF_LAYOUT_IDLE_IN * 0.5f)
{
    AnimbinSet set;
    set.idleIn = KF_LAYOUT_IDLE_IN;
    set.idleOut = KF_LAYOUT_IDLE_OUT;
    for (const Still& still : stills)
        set.layers.push_back(MakeStill(still, enteredAt));
    return set;
}

// A layer that stands at the size it rests at through the whole layout and only fades in and out,
// as the screen-wide backdrop does: grown in, its edges would show inside the screen.
void HoldScale(AnimbinLayer& layer)
{
    const AnimbinVector2Key rest = layer.scale[1];
    layer.scale = {V(0.0f, rest.x, rest.y), V(KF_LAYOUT_LENGTH, rest.x, rest.y)};
}

// The main menu: the game's title over the PLAY and FERROBY buttons with the FERROBY badge, the
// more-games, achievements and settings buttons, the two logo layers the menu hides, and the
// texture pass over a backdrop. The menu takes no touch before its layout idles, so its layers
// enter over the whole in-section: the menu looks settled only once PLAY answers. The title and the
// screen-wide layers fade in where they rest: the start-up's save check shows the same title and
// backdrop, which the menu's fade over without a seam.
AnimbinSet MakeMainMenu()
{
    const std::vector<Still> stills = {
        MainTitle(),
        {"UI\\ios_style\\FERROBY_NUMBER.png", 860.0f, 420.0f, 60.0f, 60.0f},
        {"UI\\ios_style\\MAIN_PLAY_BUTTON.png", 640.0f, 290.0f, 400.0f, 190.0f},
        {"UI\\ios_style\\MAIN_FERROBY_BUTTON.png", 640.0f, 480.0f, 440.0f, 120.0f},
        {"UI\\ios_style\\MORE_GAMES_BUTTONSpng.png", 1060.0f, 605.0f, 150.0f, 150.0f},
        {"UI\\ios_style\\GEN_BUTTON_GAME_CENpng.png", 130.0f, 630.0f, 100.0f, 100.0f},
        {"UI\\ios_style\\GEN_BUTTON_SETTINGS.png", 250.0f, 630.0f, 100.0f, 100.0f},
        {"UI\\ios_style\\Ferroby_logo_large_off.png", 450.0f, 480.0f, 64.0f, 64.0f},
        {"UI\\ios_style\\Ferroby_logo_large_on.png", 450.0f, 480.0f, 64.0f, 64.0f},
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
        {"UI\\ios_style\\EVENT_BACK.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
    };
    AnimbinSet set = MakeMenuLayout(stills, KF_LAYOUT_IDLE_IN);
    HoldScale(set.layers.front());
    HoldScale(set.layers[set.layers.size() - 2]);
    HoldScale(set.layers.back());
    return set;
}

// The save check at start-up, between the studio splash and the main menu: the main menu's title
// and backdrop, so the player sees the game's title screen while the save loads, and the menu's
// buttons then arrive around its title. The backdrop is there from the first frame, so the splash
// cuts straight to it; the title grows in and then stands to the end of the layout, so the main
// menu's own title fades in over it, and the backdrop fades away under the menu's. The screen's
// title plate has no post to hang from here, and the save list, when there is one to choose from,
// lays its rows over the backdrop below the title.
AnimbinSet MakeOnlineProfile()
{
    AnimbinSet set = MakeMenuLayout({
        MainTitle(),
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
        {"UI\\ios_style\\EVENT_BACK.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
    });
    const float T = KF_LAYOUT_LENGTH, entered = KF_LAYOUT_IDLE_IN * 0.5f;
    AnimbinLayer& title = set.layers.front();
    title.scale = {V(0.0f, 0.6f, 0.6f), V(entered, 1.0f, 1.0f), V(T, 1.0f, 1.0f)};
    title.alpha = {F(0.0f, 0.0f), F(entered, 1.0f), F(T, 1.0f)};
    for (size_t i = 1; i < set.layers.size(); ++i) {
        HoldScale(set.layers[i]);
        set.layers[i].alpha = {F(0.0f, 1.0f), F(KF_LAYOUT_IDLE_OUT, 1.0f), F(T, 0.0f)};
    }
    return set;
}

// The about screens' backdrop: the dark vignette over the whole screen under the texture pass. The
// high scores after a level and the challenge results stand on it too: their table, heading and
// buttons are the screens' own.
AnimbinSet MakeBus()
{
    return MakeMenuLayout({
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
        {"UI\\ios_style\\EVENT_BACK.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
    });
}

// The settings, top first: the first page's panel (its top-left corner at (255, 265), where the
// page's sliders are measured from), the post the title is placed from (hidden behind the panel),
// the three sliders' knobs on the tracks' centre lines (the screen moves them along the tracks and
// draws them over the panel) and the texture pass.
AnimbinSet MakeSettings()
{
    return MakeMenuLayout({
        {"UI\\ios_style\\SETTINGS_BACKING.png", 645.0f, 465.0f, 780.0f, 400.0f},
        {"UI\\ios_style\\POST.png", 330.0f, 560.0f, 16.0f, 128.0f},
        {"UI\\ios_style\\SETTINGS_YELLOW_BUTTON.png", 661.0f, 322.0f, 56.0f, 84.0f},
        {"UI\\ios_style\\SETTINGS_RED_BUTTON.png", 661.0f, 411.0f, 56.0f, 84.0f},
        {"UI\\ios_style\\SETTINGS_BLUE_BUTTON.png", 661.0f, 498.0f, 56.0f, 84.0f},
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
    });
}

// The location strip: six cards 670 pixels apart, the texture pass and a backdrop that scrolls
// with the cards: one vignette 670 wide behind each card, edge to edge, and one more beyond each
// end of the strip for the scroll's overshoot, so that the screen is covered wherever the strip
// stands.
AnimbinSet MakeLocationSelect()
{
    std::vector<Still> stills;
    const char* const cards[] = {"LOCATION_WINDRUSHrd", "LOCATION_SKYWINGrd", "LOCATION_SEACRESTdr",
                                 "LOCATION_ROSWELLrd",  "LOCATION_ROCKHAMrd", "LOCATION_BLUECLAWbvld"};
    for (size_t i = 0; i < std::size(cards); ++i)
        stills.push_back({std::string("UI\\ios_style\\") + cards[i] + ".png",
                          575.0f + 670.0f * static_cast<float>(i), 384.0f, 600.0f, 420.0f});
    stills.push_back({"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true});
    for (int i = -1; i <= static_cast<int>(std::size(cards)); ++i)
        stills.push_back({"UI\\ios_style\\EVENT_BACK.png", 575.0f + 670.0f * static_cast<float>(i), 400.0f,
                          670.0f, 800.0f, true});
    return MakeMenuLayout(stills);
}

// The vehicle select: the paint button's place (the screen hides the layer and shows its own
// button there), the texture pass, the garage backdrop, wide enough for the parallax of a whole
// scroll either way, and the place of the vehicle strip, under the backdrop, which hides it: the
// strip stands 100 below it, centred on the page.
AnimbinSet MakeVehicleSelect()
{
    return MakeMenuLayout({
        {"UI\\ios_style\\VEHICLE_SPRAY_BUTTON.png", 170.0f, 220.0f, 160.0f, 112.0f},
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
        {"UI\\ios_style\\VEHICLE-SELECT-BACKGROUND.png", 575.0f, 400.0f, 1600.0f, 840.0f, true},
        {"UI\\ios_style\\VEHICLE_BUTTON.png", 575.0f, 300.0f, 200.0f, 200.0f},
    });
}

// The locked card of a newly opened location breaking away, in the layout's space, where the
// location select places the layout 670 pixels along the strip per location: the card rests
// centred on the location's card (575, 384), as the screen's own locked card does. Played
// straight through from the moment the strip has panned to it: a jolt (0 to 0.2 s), then the card
// swings down on its top-left corner (to 0.8 s), falls to the foot of the screen and smashes at
// 1.7 s into splinters that fly apart and fade by 3.0 s. The layers:
// - "UI\ios_style\LOCATION_LOCKED.png": the card;
// - "UI\ios_style\LOCATION_LOCKED _TEXTURE_PASS.png": grime over the card, moving with it (the
//   screen draws it above the stars-needed number);
// - "UI\ios_style\ROAD_BLACK.png": an invisible handle the screen's number follows, placed so
//   that the number, 30 pixels left of it and 15 lower, sits where the locked card prints it; it
//   shrinks to nothing when the card smashes;
// - seven "UI\ios_style\LOCATION_LOCKED_SHARD.png" splinters.
// Every track runs to 3.5 s; the screen stops the layout at 3.1 s.
constexpr float KF_UNLOCK_SMASH = 1.7f;
constexpr float KF_UNLOCK_LENGTH = 3.5f;
constexpr float KF_UNLOCK_STEP = 0.05f;

struct CardPose {
    float x, y, degrees;
};

// A point of the card, given from its centre, turned as the 2D frames turn it (positive degrees
// turn the x axis towards the top of the screen).
CardPose Turn(float degrees, float px, float py)
{
    const float a = degrees * KF_PI / 180.0f, c = std::cos(a), s = std::sin(a);
    return {px * c + py * s, py * c - px * s, degrees};
}

// The card's centre and turn at t seconds, until the smash.
CardPose UnlockCardPose(float t)
{
    const float cx = 575.0f, cy = 384.0f, halfWidth = 170.0f, halfHeight = 120.0f;
    if (t <= 0.2f)
        return {cx, cy, 5.0f * std::sin(2.0f * KF_PI * t / 0.1f) * (1.0f - t / 0.2f)};
    // Swinging about the top-left corner, the right side going down.
    const auto swing = [&](float degrees) {
        const CardPose r = Turn(degrees, halfWidth, halfHeight);
        return CardPose{cx - halfWidth + r.x, cy - halfHeight + r.y, degrees};
    };
    if (t <= 0.8f) {
        const float u = (t - 0.2f) / 0.6f;
        return swing(-35.0f * u * u);
    }
    const CardPose loose = swing(-35.0f);
    const float u = std::min((t - 0.8f) / (KF_UNLOCK_SMASH - 0.8f), 1.0f);
    return {loose.x + 60.0f * u, loose.y + (660.0f - loose.y) * u * u, -35.0f - 25.0f * u};
}

AnimbinSet MakeLocationSelectUnlock()
{
    const float T = KF_UNLOCK_LENGTH, smash = KF_UNLOCK_SMASH;
    AnimbinLayer card = MakeLayer("", "UI\\ios_style\\LOCATION_LOCKED.png", 0.0f, smash + 0.1f, T);
    AnimbinLayer grime =
        MakeLayer("", "UI\\ios_style\\LOCATION_LOCKED _TEXTURE_PASS.png", 0.0f, smash + 0.1f, T);
    AnimbinLayer number = MakeLayer("", "UI\\ios_style\\ROAD_BLACK.png", 0.0f, smash, T);
    card.position.clear();
    card.rotation.clear();
    grime.position.clear();
    grime.rotation.clear();
    number.position.clear();
    number.rotation.clear();
    for (float t = 0.0f; t < smash + KF_UNLOCK_STEP / 2.0f; t += KF_UNLOCK_STEP) {
        const CardPose pose = UnlockCardPose(t);
        card.position.push_back(V(t, pose.x, pose.y));
        card.rotation.push_back(F(t, pose.degrees));
        grime.position.push_back(V(t, pose.x, pose.y));
        grime.rotation.push_back(F(t, pose.degrees));
        // The number's top-left corner lies 46 pixels above the card's centre.
        const CardPose corner = Turn(pose.degrees, 0.0f, -46.0f);
        number.position.push_back(V(t, pose.x + corner.x + 30.0f, pose.y + corner.y - 15.0f));
        number.rotation.push_back(F(t, pose.degrees));
    }
    for (AnimbinLayer* layer : {&card, &grime, &number}) {
        layer->position.push_back(V(T, layer->position.back().x, layer->position.back().y));
        layer->rotation.push_back(F(T, layer->rotation.back().value));
    }
    card.scale = {V(0.0f, 1.0f, 1.0f), V(smash, 1.0f, 1.0f), V(smash + 0.1f, 1.1f, 1.1f), V(T, 1.1f, 1.1f)};
    card.alpha = {F(0.0f, 1.0f), F(smash, 1.0f), F(smash + 0.1f, 0.0f), F(T, 0.0f)};
    const float gx = 340.0f / KF_IMAGE, gy = 240.0f / KF_IMAGE;
    grime.scale = {V(0.0f, gx, gy), V(smash, gx, gy), V(smash + 0.1f, gx * 1.1f, gy * 1.1f),
                   V(T, gx * 1.1f, gy * 1.1f)};
    grime.alpha = {F(0.0f, 0.8f), F(smash, 0.8f), F(smash + 0.1f, 0.0f), F(T, 0.0f)};
    number.handle = {V(0.0f, 0.0f, 0.0f), V(T, 0.0f, 0.0f)};
    number.scale = {V(0.0f, 1.0f, 1.0f), V(smash, 1.0f, 1.0f), V(smash + 0.01f, 0.0f, 0.0f),
                    V(T, 0.0f, 0.0f)};
    number.alpha = {F(0.0f, 0.0f), F(T, 0.0f)};

    // The splinters start spread over the card where it hit and fly apart under gravity.
    const CardPose hit = UnlockCardPose(smash);
    struct Splinter {
        float dx, dy, vx, vy, spin, size;
    };
    const Splinter splinters[] = {
        {-120.0f, -50.0f, -260.0f, -420.0f, 400.0f, 1.6f}, {-40.0f, -70.0f, -90.0f, -520.0f, -520.0f, 1.2f},
        {60.0f, -60.0f, 150.0f, -480.0f, 610.0f, 1.4f},    {130.0f, -20.0f, 300.0f, -360.0f, -380.0f, 1.7f},
        {-90.0f, 40.0f, -220.0f, -250.0f, -450.0f, 1.0f},  {20.0f, 30.0f, 40.0f, -330.0f, 700.0f, 1.3f},
        {100.0f, 50.0f, 240.0f, -220.0f, 480.0f, 0.9f},
    };
    std::vector<AnimbinLayer> pieces;
    for (const Splinter& splinter : splinters) {
        AnimbinLayer piece = MakeLayer("", "UI\\ios_style\\LOCATION_LOCKED_SHARD.png", smash, T, T);
        piece.position = {V(0.0f, hit.x + splinter.dx, hit.y + splinter.dy)};
        piece.rotation = {F(0.0f, hit.degrees)};
        for (float t = smash; t < T + KF_UNLOCK_STEP / 2.0f; t += KF_UNLOCK_STEP) {
            const float s = t - smash;
            piece.position.push_back(V(t, hit.x + splinter.dx + splinter.vx * s,
                                       hit.y + splinter.dy + splinter.vy * s + 700.0f * s * s));
            piece.rotation.push_back(F(t, hit.degrees + splinter.spin * s));
        }
        piece.scale = {V(0.0f, splinter.size, splinter.size), V(T, splinter.size, splinter.size)};
        piece.alpha = {F(0.0f, 1.0f), F(2.4f, 1.0f), F(3.0f, 0.0f), F(T, 0.0f)};
        pieces.push_back(piece);
    }

    AnimbinSet set;
    set.layers = pieces;
    set.layers.push_back(grime);
    set.layers.push_back(number);
    set.layers.push_back(card);
    return set;
}

// The event strip: 18 pages 1150 pixels apart, each with a post and junction sign, the three event
// buttons and a leaderboard button beside each (at the rows 325, 473 and 622 the screen sorts them
// by); one road along the bottom and a backdrop.
AnimbinSet MakeEventSelect()
{
    std::vector<Still> stills;
    for (int i = 0; i < 18; ++i) {
        const float x = 1150.0f * static_cast<float>(i);
        stills.push_back({"UI\\ios_style\\EVENT_ZIDIZUDI_BUTTON.png", x + 500.0f, 325.0f, 420.0f, 110.0f});
        stills.push_back({"UI\\ios_style\\EVENT_VOVARA_BUTTON.png", x + 500.0f, 473.0f, 420.0f, 110.0f});
        stills.push_back({"UI\\ios_style\\EVENT_ROADBLOCK_BUTTON.png", x + 500.0f, 622.0f, 420.0f, 110.0f});
        for (float y : {325.0f, 473.0f, 622.0f})
            stills.push_back({"UI\\ios_style\\FERROBY_LB_BUTTON.png", x + 780.0f, y, 100.0f, 100.0f});
        // Each page's sign names its junction; the screen finds them all by "JUNCTION_SIGNS".
        std::string sign = EventStripSignPath(i);
        std::replace(sign.begin(), sign.end(), '/', '\\');
        stills.push_back({sign + ".png", x + 500.0f, 170.0f, 300.0f, 100.0f});
        stills.push_back({"UI\\ios_style\\POST.png", x + 250.0f, 420.0f, 16.0f, 500.0f});
    }
    stills.push_back({"UI\\ios_style\\ROAD_BLACK.png", 640.0f, 720.0f, 1280.0f, 60.0f, true});
    // The backdrop moves at half the pages' speed: from x 0 it reaches past the screen's right edge
    // on the last page too.
    const float back = 1280.0f + 0.5f * 1150.0f * 17.0f;
    stills.push_back({"UI\\ios_style\\EVENT_BACK_STRIP.png", back / 2.0f, 400.0f, back, 800.0f, true});
    AnimbinSet set = MakeMenuLayout(stills);
    // The screen holds the road at x 0 whatever the strip's scroll: its left edge is its handle.
    for (AnimbinLayer& layer : set.layers)
        if (layer.source == "UI\\ios_style\\ROAD_BLACK.png") {
            layer.handle = {V(0.0f, 0.0f, 0.5f), V(KF_LAYOUT_LENGTH, 0.0f, 0.5f)};
            layer.position = {V(0.0f, 0.0f, 720.0f), V(KF_LAYOUT_LENGTH, 0.0f, 720.0f)};
        }
    return set;
}

// The event page's vehicle: a 4x4 that drives in from the left, rocks gently on the spot through
// the idle section and drives off to the right after it.
AnimbinSet MakeEventVehicle()
{
    const float T = KF_EVENT_VEHICLE_LENGTH, in = KF_EVENT_VEHICLE_IDLE_IN, out = KF_EVENT_VEHICLE_IDLE_OUT;
    const float mid = (in + out) / 2.0f;
    AnimbinLayer truck = MakeLayer("", "UI\\ios_style\\EVENT_4x4.png", 0.0f, T, T);
    truck.position = {V(0.0f, -500.0f, 0.0f), V(in, 0.0f, 0.0f), V(mid, 0.0f, -4.0f), V(out, 0.0f, 0.0f),
                      V(T, 1400.0f, 0.0f)};
    truck.scale = {V(0.0f, 1.0f, 1.0f), V(T, 1.0f, 1.0f)};
    truck.rotation = {F(0.0f, 0.0f), F(in, 0.0f), F(mid, -2.0f), F(out, 0.0f), F(T, 0.0f)};
    AnimbinSet set;
    set.idleIn = in;
    set.idleOut = out;
    set.layers = {truck};
    return set;
}

// The unlock of a page's events, in the page's own space: a large padlock over the event buttons
// jolts (the bang), drops (0.2 s) and smashes on the road (0.6 s) in a burst that fades; nothing
// is left when the screen stops it at 2.5 s.
AnimbinSet MakeEventSelectUnlock()
{
    const float T = KF_EVENT_UNLOCK_LENGTH;
    const float x = 500.0f, y = 473.0f, road = 700.0f;
    AnimbinLayer lock = MakeLayer("", "UI\\ios_style\\PADLOCK.png", 0.0f, 0.9f, T);
    lock.position = {V(0.0f, x, y), V(0.2f, x, y), V(0.6f, x, road), V(T, x, road)};
    lock.scale = {V(0.0f, 2.5f, 2.5f), V(0.06f, 2.9f, 2.9f), V(0.15f, 2.5f, 2.5f),
                  V(0.6f, 2.5f, 2.5f), V(0.9f, 3.5f, 3.5f),  V(T, 3.5f, 3.5f)};
    lock.rotation = {F(0.0f, 0.0f), F(0.05f, -8.0f), F(0.1f, 8.0f), F(0.15f, 0.0f),
                     F(0.2f, 0.0f), F(0.6f, 30.0f),  F(T, 30.0f)};
    lock.alpha = {F(0.0f, 1.0f), F(0.6f, 1.0f), F(0.9f, 0.0f), F(T, 0.0f)};
    AnimbinLayer burst = MakeLayer("", "UI\\ios_style\\STAR.png", 0.6f, 1.2f, T);
    burst.position = {V(0.0f, x, road), V(T, x, road)};
    burst.scale = {V(0.0f, 0.5f, 0.5f), V(0.6f, 0.5f, 0.5f), V(1.2f, 6.0f, 6.0f), V(T, 6.0f, 6.0f)};
    burst.rotation = {F(0.0f, 0.0f), F(0.6f, 0.0f), F(1.2f, 90.0f), F(T, 90.0f)};
    burst.alpha = {F(0.0f, 1.0f), F(0.6f, 1.0f), F(1.2f, 0.0f), F(T, 0.0f)};
    AnimbinSet set;
    set.layers = {lock, burst};
    return set;
}

// The awards screen: the heading's post down the left, the award block the run's sign, score, mode
// title, star slots and rewards sit on, the band behind the mode title that the event colour tints,
// the star total's star at the top right, and the texture pass over a backdrop.
AnimbinSet MakeAwards()
{
    AnimbinSet set = MakeMenuLayout({
        {"UI\\ios_style\\STAR_COLLECTION.png", 1004.0f, 80.0f, 208.0f, 80.0f},
        // The band lies behind the mode title, whose top-right corner is 350 right of the block's
        // centre and 55 above it, with 20 pixels to spare on its right.
        {"UI\\ios_style\\AWARDS_TINT.png", 800.0f, 172.0f, 340.0f, 64.0f},
        {"UI\\ios_style\\AWARDS_BLOCK_BACKING.png", 600.0f, 200.0f, 760.0f, 140.0f},
        {"UI\\ios_style\\POST.png", 130.0f, 470.0f, 16.0f, 768.0f},
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
        {"UI\\ios_style\\EVENT_BACK.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
    });
    // The post's picture is 128 high: stretched six times, it reaches from under the heading to
    // below the screen. The star total lays its own star over the layer's from its top-left
    // corner, so the layer's star is placed by that corner too.
    const float T = KF_LAYOUT_LENGTH;
    for (AnimbinLayer& layer : set.layers) {
        if (layer.source == "UI\\ios_style\\STAR_COLLECTION.png") {
            layer.handle = {V(0.0f, 0.0f, 0.0f), V(T, 0.0f, 0.0f)};
            layer.position = {V(0.0f, 900.0f, 40.0f), V(T, 900.0f, 40.0f)};
        }
        if (layer.source == "UI\\ios_style\\POST.png")
            layer.scale = {V(0.0f, 0.6f, 3.6f), V(KF_LAYOUT_IDLE_IN * 0.5f, 1.0f, 6.0f),
                           V(KF_LAYOUT_IDLE_OUT, 1.0f, 6.0f), V(T, 0.9f, 5.4f)};
    }
    return set;
}

// The four Ferroby screens: the post their title plate hangs from, the road along the foot of the
// screen and the texture pass, a wash over a dark ground. The screens draw the road and the texture
// pass under their own frames, the lists under the layout's other layers: the ground is a texture
// pass layer, so that the lists and the empty-list texts, drawn in white, lie on it and not on the
// bare white of the clear screen.
AnimbinSet MakeFerroby()
{
    AnimbinSet set = MakeMenuLayout({
        {"UI\\ios_style\\POST.png", 130.0f, 470.0f, 16.0f, 128.0f},
        {"UI\\ios_style\\ROAD_BLACK.png", 640.0f, 740.0f, 1280.0f, 60.0f, true},
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
        {"UI\\ios_style\\texturepass_GROUND.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
    });
    // The title plate takes the post's place, 440 above it, and its scale: the post keeps both and
    // is drawn from its handle K_FERROBY_POST_HANDLE pictures above that place, so that it stands
    // under the plate (its top behind it) as the plate's signpost, not as a bar beside the lists.
    for (AnimbinLayer& layer : set.layers) {
        if (layer.source == "UI\\ios_style\\POST.png")
            layer.handle = {V(0.0f, 0.5f, K_FERROBY_POST_HANDLE),
                            V(KF_LAYOUT_LENGTH, 0.5f, K_FERROBY_POST_HANDLE)};
        if (layer.source == "UI\\ios_style\\texturepass_GROUND.png")
            HoldScale(layer);
    }
    return set;
}

// The event card: the junction's sign, the panel under the mode's name and how-to-play text, the
// tip strip and the continue button's place, all at their own sizes, sliding up from below the
// screen into the idle section and away to the top after it; the screen places the card 140 pixels
// lower. The tip strip's place is its left end, where the tip starts.
AnimbinSet MakeEventOverlay()
{
    const float T = KF_LAYOUT_LENGTH;
    const float in = KF_LAYOUT_IDLE_IN, out = KF_LAYOUT_IDLE_OUT;
    const auto card = [&](const char* source, float x, float y, float delay) {
        AnimbinLayer layer = MakeLayer("", source, 0.0f, T, T);
        const float arrive = in * (0.5f + delay);
        layer.position = {V(0.0f, x, y + 800.0f), V(delay, x, y + 800.0f),      V(arrive, x, y),
                          V(out, x, y),           V(out + 0.5f, x, y - 900.0f), V(T, x, y - 900.0f)};
        layer.scale = {V(0.0f, 1.0f, 1.0f), V(T, 1.0f, 1.0f)};
        return layer;
    };
    AnimbinLayer tips = card("UI\\ios_style\\EVENT_STAR_TIPS-ONSCREEN.png", 260.0f, 290.0f, 0.3f);
    tips.handle = {V(0.0f, 0.0f, 0.5f), V(T, 0.0f, 0.5f)};
    AnimbinSet set;
    set.idleIn = in;
    set.idleOut = out;
    set.layers = {
        card("UI\\ios_style\\CONTINUE_END.png", 640.0f, 410.0f, 0.4f),
        tips,
        card("UI\\ios_style\\WINDRUSH&1st.png", 640.0f, -50.0f, 0.1f),
        card("UI\\ios_style\\EVENT_BASE_EVENTINTRO.png", 640.0f, 130.0f, 0.05f),
    };
    return set;
}

// The pause menu's backing: an opaque dark ground over the whole screen (the junction is not drawn
// while the menu shows), a pale panel behind the three menu buttons and a dark strip behind the
// three picture buttons, fading in before the idle section and away after it.
AnimbinSet MakePause()
{
    AnimbinSet set = MakeMenuLayout({
        {"UI\\ios_style\\PANEL", 588.0f, 370.0f, 1000.0f, 400.0f, true},
        {"UI\\ios_style\\EVENT_PANEL_INSTRUCTIONS", 588.0f, 640.0f, 500.0f, 140.0f, true},
    });
    AnimbinLayer backdrop =
        MakeLayer("", "UI\\ios_style\\PAUSE_BACK", 0.0f, KF_LAYOUT_LENGTH, KF_LAYOUT_LENGTH);
    backdrop.position = {V(0.0f, 640.0f, 400.0f), V(KF_LAYOUT_LENGTH, 640.0f, 400.0f)};
    backdrop.scale = {V(0.0f, 1400.0f / KF_IMAGE, 900.0f / KF_IMAGE),
                      V(KF_LAYOUT_LENGTH, 1400.0f / KF_IMAGE, 900.0f / KF_IMAGE)};
    set.layers.push_back(backdrop);
    return set;
}

// The credits: a dark backdrop over the whole screen, the texture pass, and a dark panel under the
// rolling names, from just above where the roll's text is cut (y 255) down past the bottom of the
// screen, so that the white names are read on dark wherever they are; the screen draws its title
// and its continue button above the panel.
AnimbinSet MakeCredits()
{
    return MakeMenuLayout({
        {"UI\\ios_style\\EVENT_PANEL_INSTRUCTIONS", 575.0f, 517.0f, 940.0f, 570.0f, true},
        {"UI\\ios_style\\texturepass.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
        {"UI\\ios_style\\EVENT_BACK.png", 640.0f, 400.0f, 1280.0f, 800.0f, true},
    });
}

AnimbinSet MakeGlint()
{
    const float T = 1.0f;
    AnimbinLayer sheen = MakeLayer("{button_sheen_mid}", "", 0.0f, T, T);
    sheen.position = {V(0.0f, 540.0f, 360.0f), V(T, 740.0f, 360.0f)};
    sheen.scale = {V(0.0f, 1.0f, 1.5f), V(T, 1.0f, 1.5f)};
    sheen.alpha = {F(0.0f, 0.0f), F(0.5f, 0.9f), F(T, 0.0f)};
    sheen.rotation = {F(0.0f, 20.0f), F(T, 20.0f)};
    AnimbinSet set;
    set.layers = {sheen};
    return set;
}

// The studio splash: the start-up still, which lies under it, held for the splash's whole length
// under a faint vignette centred on the front end's layout space and reaching 800 layout points
// down, as the menus' backdrops do. It stands still, so the player's touch is the first thing that
// changes the screen.
AnimbinSet MakeSplash()
{
    const float T = KF_SPLASH_LENGTH;
    const float width = 1280.0f, height = 800.0f;
    AnimbinLayer backdrop = MakeLayer("{ios_vignette}", "", 0.0f, T, T);
    backdrop.position = {V(0.0f, 1150.0f / 2.0f, height / 2.0f), V(T, 1150.0f / 2.0f, height / 2.0f)};
    backdrop.scale = {V(0.0f, width / KF_IMAGE, height / KF_IMAGE),
                      V(T, width / KF_IMAGE, height / KF_IMAGE)};
    backdrop.alpha = {F(0.0f, 0.3f), F(T, 0.3f)};
    AnimbinSet set;
    // All of it is the out part, which the splash plays.
    set.idleIn = 0.0f;
    set.idleOut = 0.0f;
    set.layers = {backdrop};
    return set;
}

} // namespace

std::vector<NamedAnimbin> MakeDefaultAnimations()
{
    std::vector<NamedAnimbin> layouts;
    for (const char* name : K_FILE_NAMES) {
        const std::string_view file(name);
        const int index = static_cast<int>(layouts.size());
        if (file == "GLINT.ANIMBIN")
            layouts.push_back({name, MakeGlint()});
        else if (file == "QUENLARIS_GAMES.ANIMBIN")
            layouts.push_back({name, MakeSplash()});
        else if (file == "BUS.ANIMBIN" || file == "CHALLENGE_RESULTS_COMPLETE.ANIMBIN")
            layouts.push_back({name, MakeBus()});
        else if (file == "SETTINGS.ANIMBIN")
            layouts.push_back({name, MakeSettings()});
        else if (file == "MAIN_MENU.ANIMBIN")
            layouts.push_back({name, MakeMainMenu()});
        else if (file == "ONLINE_PROFILE.ANIMBIN")
            layouts.push_back({name, MakeOnlineProfile()});
        else if (file == "LOCATION_SELECT.ANIMBIN")
            layouts.push_back({name, MakeLocationSelect()});
        else if (file == "LOCATION_SELECT_UNLOCK.ANIMBIN")
            layouts.push_back({name, MakeLocationSelectUnlock()});
        else if (file == "EVENT_SELECT.ANIMBIN")
            layouts.push_back({name, MakeEventSelect()});
        else if (file == "EVENT_4x4.ANIMBIN")
            layouts.push_back({name, MakeEventVehicle()});
        else if (file == "EVENT_SELECT_UNLOCK.ANIMBIN")
            layouts.push_back({name, MakeEventSelectUnlock()});
        else if (file == "AWARDS.ANIMBIN")
            layouts.push_back({name, MakeAwards()});
        else if (file == "event_overlay.ANIMBIN")
            layouts.push_back({name, MakeEventOverlay()});
        else if (file == "PAUSE.ANIMBIN")
            layouts.push_back({name, MakePause()});
        else if (file == "CREDITS.ANIMBIN")
            layouts.push_back({name, MakeCredits()});
        else if (file == "VEHICLE_SELECT.ANIMBIN")
            layouts.push_back({name, MakeVehicleSelect()});
        else if (file.rfind("FERROBY_", 0) == 0)
            layouts.push_back({name, MakeFerroby()});
        else if (file == "EVENT_instruction.ANIMBIN")
            layouts.push_back({name, MakeInstructionLayout()});
        else
            layouts.push_back({name, MakeScreenLayout(index, file != "QUENLARIS_GAMES.ANIMBIN")});
    }
    return layouts;
}

std::string EventStripSignPath(int page)
{
    char path[48];
    std::snprintf(path, sizeof path, "UI/ios_style/JUNCTION_SIGNS_%02d", page + 1);
    return path;
}

std::vector<std::string> DefaultAnimationSharedImagePaths()
{
    std::vector<std::string> paths = {"UI/ios_style/CONTINUE_END",
                                      "UI/ios_style/WINDRUSH&1st",
                                      "UI/ios_style/EVENT_BASE_EVENTINTRO",
                                      "UI/ios_style/EVENT_STAR_TIPS-ONSCREEN",
                                      "UI/ios_style/EVENT_TITLE_INSTRUCTIONS",
                                      "UI/ios_style/EVENT_FLICK-INSTRUCTIONS",
                                      "UI/ios_style/POST",
                                      "UI/ios_style/Ferroby_logo_large_off",
                                      "UI/ios_style/Ferroby_logo_large_on",
                                      "UI/ios_style/MAIN_TITLE",
                                      "UI/ios_style/MAIN_PLAY_BUTTON",
                                      "UI/ios_style/MAIN_FERROBY_BUTTON",
                                      "UI/ios_style/FERROBY_NUMBER",
                                      "UI/ios_style/MORE_GAMES_BUTTONSpng",
                                      "UI/ios_style/GEN_BUTTON_GAME_CENpng",
                                      "UI/ios_style/GEN_BUTTON_SETTINGS",
                                      "UI/ios_style/SETTINGS_BACKING",
                                      "UI/ios_style/SETTINGS_YELLOW_BUTTON",
                                      "UI/ios_style/SETTINGS_RED_BUTTON",
                                      "UI/ios_style/SETTINGS_BLUE_BUTTON",
                                      "UI/ios_style/LOCATION_WINDRUSHrd",
                                      "UI/ios_style/LOCATION_SKYWINGrd",
                                      "UI/ios_style/LOCATION_SEACRESTdr",
                                      "UI/ios_style/LOCATION_ROSWELLrd",
                                      "UI/ios_style/LOCATION_ROCKHAMrd",
                                      "UI/ios_style/LOCATION_BLUECLAWbvld",
                                      "UI/ios_style/LOCATION_LOCKED",
                                      "UI/ios_style/EVENT_VOVARA_BUTTON",
                                      "UI/ios_style/EVENT_ROADBLOCK_BUTTON",
                                      "UI/ios_style/EVENT_ZIDIZUDI_BUTTON",
                                      "UI/ios_style/FERROBY_LB_BUTTON",
                                      "UI/ios_style/AWARDS_BLOCK_BACKING",
                                      "UI/ios_style/AWARDS_TINT",
                                      "UI/ios_style/STAR_COLLECTION",
                                      "UI/ios_style/PADLOCK",
                                      "UI/ios_style/EVENT_4x4",
                                      "UI/ios_style/VEHICLE_SPRAY_BUTTON",
                                      "UI/ios_style/VEHICLE_BUTTON"};
    for (int page = 0; page < 18; ++page)
        paths.push_back(EventStripSignPath(page));
    return paths;
}

std::vector<std::string> DefaultAnimationImagePaths()
{
    std::vector<std::string> paths;
    for (const Image& image : K_IMAGES)
        paths.push_back(image.path);
    return paths;
}

std::vector<uint8_t> BuildDefaultAnimationImage(std::string_view path)
{
    for (const Image& image : K_IMAGES) {
        if (path == image.path) {
            Pixels pixels(static_cast<size_t>(K_SIZE * K_SIZE * 4), 0);
            image.paint(pixels);
            return pixels;
        }
    }
    return {};
}

std::filesystem::path AnimbinFilePath(const std::filesystem::path& dataRoot, std::string_view fileName)
{
    return dataRoot / K_ANIMATION_FOLDER / UpperCase(fileName);
}

bool WriteDefaultAnimations(const std::filesystem::path& dataRoot, std::string* error)
{
    for (const NamedAnimbin& layout : MakeDefaultAnimations())
        if (!WriteAnimbin(AnimbinFilePath(dataRoot, layout.fileName), layout.set, error))
            return false;
    return true;
}

} // namespace DataBuilder
