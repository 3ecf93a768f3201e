#pragma once
// The default texture sheets' images, by kind: each names the image as the game asks for it,
// gives its stored size and paints it. Shared by the sheet catalogue (DefaultTextureSheets.cpp)
// and the files that paint each kind.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DataBuilder/ImageCanvas.h"

namespace DataBuilder {

struct ArtImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(ImageCanvas&)> paint;
    // Colour stored multiplied by alpha: images the world's 3D sprites draw, whose blend adds
    // the colour and keeps what lies behind by one minus alpha.
    bool premultiplied = false;
    // The size the game lays the image out at; 0 takes the painted size.
    float logicalWidth = 0;
    float logicalHeight = 0;
};

// The world's effects: single images under "Effects/" (premultiplied), those with hard edges
// and thin lines, or the soft ones.
std::vector<ArtImage> EffectArt(bool sharp);
// The numbered frames of explosions, fire, splashes and the missile's jet flame (premultiplied).
std::vector<ArtImage> ExplosionFrameArt();
std::vector<ArtImage> FireAndSplashFrameArt();
// HUD pieces, HUD message backings, escape counters, arrows and the wheel of fortune.
std::vector<ArtImage> HudArt();
// HUD message icons of features and traffic vehicles.
std::vector<ArtImage> FeatureIconArt();
// The player vehicles' icons in their colours and the vehicles' "unavailable" pictures.
std::vector<ArtImage> VehicleIconArt();
// Images of menus that also show in play: buttons, pop-up pieces, medals, corners and the
// motion-control pictures.
std::vector<ArtImage> SharedInterfaceArt();
// Images of the menus only.
std::vector<ArtImage> MenuArt();
// The event strip's junction signs, one a page (a front-end sheet of their own: the menus' sheet
// is full).
std::vector<ArtImage> EventStripArt();
// The Ferroby lists' player pictures, boxes and trophy slots.
std::vector<ArtImage> FerrobyArt();
// The settings pages' panels, the sliders' knobs and the backdrop behind them.
std::vector<ArtImage> SettingsArt();
// The pictures of the loads between the menus and play: painted small with soft gradients and
// laid out at the screen's size, so they keep well in a compressed global sheet.
std::vector<ArtImage> TransitionPictureArt();

// Text centred in the box (see DrawTextInBox); a font that cannot be read draws nothing (the
// sheet writer checks the font before it paints).
void Label(ImageCanvas& canvas, std::string_view text, float left, float top, float right, float bottom,
           const Rgba& colour, float maxSize = 0);

// A glow: a disc of the colour whose opacity falls off from the centre.
void Glow(ImageCanvas& canvas, float cx, float cy, float radius, const Rgba& colour);

// The vehicles drawn side on, facing right, filling the canvas: traffic and special vehicles and
// the player's.
enum class VehicleKind {
    CAR,
    CLASSIC_CAR,
    SPORTS_CAR,
    LIMO,
    TAXI,
    COP_CAR,
    BUS,
    SCHOOL_BUS,
    VAN,
    BANK_VAN,
    PIZZA_VAN,
    ICE_CREAM_TRUCK,
    AMBULANCE,
    TANKER,
    BULLDOZER,
    MISSILE_TRUCK,
    DUMP_TRUCK,
    BUGGY,
    PICKUP,
    GARBAGE_TRUCK,
};
// body: the paint colour (the kinds with markings of their own add them).
void PaintVehicle(ImageCanvas& canvas, VehicleKind kind, const Rgba& body);
// A round badge as icons sit on: a rim and a face of the colour, lit from the top.
void Badge(ImageCanvas& canvas, const Rgba& colour);

constexpr float KF_PI = 3.14159265f;

// The canvas's width and height as floats, for drawing in proportion.
inline float W(const ImageCanvas& canvas)
{
    return static_cast<float>(canvas.Width());
}
inline float H(const ImageCanvas& canvas)
{
    return static_cast<float>(canvas.Height());
}

// 0 below edge0, 1 above edge1, a smooth S between.
float SmoothStep(float edge0, float edge1, float x);

} // namespace DataBuilder
