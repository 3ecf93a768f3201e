#include "ButtonArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace DataBuilder {

namespace {

const Rgba K_WHITE = Bytes(255, 255, 255);

// The sheen is drawn 168 pixels high: the buttons scale it to their height.
constexpr int K_SHEEN_HEIGHT = 168;
constexpr int K_SHEEN_CAP = 60;
constexpr int K_SHEEN_MID = 32;

// A soft white gloss over the upper half; the caps round it off at their outer side.
void SheenPiece(ImageCanvas& c, int side)
{
    const float w = W(c), h = H(c);
    c.Each([&](float x, float y) {
        const float top = h * 0.06f, bottom = h * 0.5f;
        if (y < top || y > bottom)
            return WithAlpha(K_WHITE, 0.0f);
        float edge = 1.0f;
        if (side != 0) {
            // Distance into the piece from its outer side, as a rounded corner of radius w.
            const float outer = side < 0 ? w - x : x;
            const float dy = std::max(0.0f, (top + w) - y);
            edge = SmoothStep(0.0f, 2.0f, w - std::hypot(outer, dy));
        }
        const float fall = 1.0f - (y - top) / (bottom - top);
        return WithAlpha(K_WHITE, 0.45f * fall * edge);
    });
}

// A white rounded plate with a left-pointing arrow.
void BackArrow(ImageCanvas& c)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(4, 4, w - 4, h - 4, 18), Bytes(20, 25, 40), 0.6f);
    c.Fill(Box(8, 8, w - 8, h - 8, 14),
           VerticalGradient(Bytes(245, 245, 250), Bytes(200, 205, 215), 8, h - 8), 0.6f);
    const float cy = h * 0.5f;
    c.Fill(Polygon({{w * 0.2f, cy}, {w * 0.5f, h * 0.22f}, {w * 0.5f, h * 0.78f}}), Bytes(30, 35, 55), 0.6f);
    c.Fill(Box(w * 0.45f, cy - h * 0.11f, w * 0.8f, cy + h * 0.11f, 3), Bytes(30, 35, 55), 0.6f);
}

// A near-white plate: the screen tints it with the vehicle's colour.
void SprayBacking(ImageCanvas& c)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(2, 2, w - 2, h - 2, 22), Bytes(120, 120, 120), 0.6f);
    c.Fill(Box(6, 6, w - 6, h - 6, 18), VerticalGradient(K_WHITE, Bytes(215, 215, 215), 6, h - 6), 0.6f);
}

// A spray can with its nozzle and a puff of paint.
void SprayCan(ImageCanvas& c)
{
    const float w = W(c), h = H(c);
    c.Fill(Box(w * 0.25f, h * 0.3f, w * 0.75f, h * 0.95f, 6), Bytes(60, 65, 80), 0.6f);
    c.Fill(Box(w * 0.29f, h * 0.34f, w * 0.71f, h * 0.91f, 4), Bytes(200, 205, 215), 0.6f);
    c.Fill(Box(w * 0.29f, h * 0.5f, w * 0.71f, h * 0.72f), Bytes(230, 60, 60), 0.6f);
    c.Fill(Box(w * 0.38f, h * 0.18f, w * 0.62f, h * 0.3f, 3), Bytes(60, 65, 80), 0.6f);
    c.Fill(Box(w * 0.44f, h * 0.1f, w * 0.56f, h * 0.18f, 2), Bytes(40, 40, 50), 0.6f);
    for (int i = 0; i < 3; ++i)
        c.Fill(Circle(w * (0.7f + 0.08f * static_cast<float>(i)), h * (0.12f - 0.03f * static_cast<float>(i)),
                      w * 0.05f),
               WithAlpha(Bytes(230, 60, 60), 0.8f), 0.6f);
}

// A body pose: arm and leg angles in degrees from pointing straight down (positive lifts the arm
// or spreads the leg outwards), the body's rise, and a forward kick of the right leg.
struct Pose {
    float arms;
    float legs;
    float rise;
    float kick;
};

void PoseFigure(ImageCanvas& c, const Pose& pose)
{
    const float w = W(c);
    c.Fill(Circle(w * 0.5f, w * 0.5f, w * 0.48f), Bytes(35, 45, 80), 0.6f);
    const Rgba body = Bytes(255, 215, 90);
    const float cx = w * 0.5f;
    const float neck = w * (0.32f - pose.rise), hip = w * (0.58f - pose.rise);
    const float arm = w * 0.2f, leg = w * 0.24f;
    c.Fill(Circle(cx, neck - w * 0.08f, w * 0.075f), body, 0.6f);
    c.Fill(Capsule({cx, neck}, {cx, hip}, w * 0.04f), body, 0.6f);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const float a = pose.arms * KF_PI / 180.0f;
        c.Fill(Capsule({cx, neck + w * 0.03f},
                       {cx + s * arm * std::sin(a), neck + w * 0.03f + arm * std::cos(a)}, w * 0.032f),
               body, 0.6f);
        const float l = (pose.legs + (side > 0 ? pose.kick : 0.0f)) * KF_PI / 180.0f;
        c.Fill(Capsule({cx, hip}, {cx + s * leg * std::sin(l), hip + leg * std::cos(l)}, w * 0.036f), body,
               0.6f);
    }
}

struct GestureFrames {
    const char* prefix;
    std::vector<Pose> poses;
};

// One pose per frame the icons load, from rest to the gesture's peak.
const GestureFrames K_GESTURES[] = {
    {"UI/V2/MOTION/JUMP_", {{20, 10, 0, 0}, {60, 15, 0.06f, 0}, {150, 25, 0.14f, 0}}},
    {"UI/V2/MOTION/HADO_", {{20, 10, 0, 0}, {60, 20, 0, 0}, {90, 25, 0, 0}, {100, 25, 0, 0}, {90, 30, 0, 0}}},
    {"UI/V2/MOTION/ARMS_UP_", {{20, 10, 0, 0}, {90, 12, 0, 0}, {170, 12, 0, 0}}},
    {"UI/V2/MOTION/EGG_", {{20, 10, 0, 0}, {40, 30, -0.03f, 0}, {60, 45, -0.07f, 0}, {70, 55, -0.1f, 0}}},
    {"UI/V2/MOTION/CLAP_", {{20, 10, 0, 0}, {70, 10, 0, 0}, {110, 10, 0, 0}, {140, 10, 0, 0}}},
    {"UI/V2/MOTION/KICK_",
     {{20, 10, 0, 0}, {35, 10, 0, 20}, {45, 10, 0, 45}, {55, 10, 0, 70}, {60, 10, 0, 90}}},
};

} // namespace

std::vector<ArtImage> ButtonArt()
{
    std::vector<ArtImage> art = {
        {"UI/ios_style/1_SHEEN_LEFT", K_SHEEN_CAP, K_SHEEN_HEIGHT, [](ImageCanvas& c) { SheenPiece(c, -1); }},
        {"UI/ios_style/1_SHEEN MID", K_SHEEN_MID, K_SHEEN_HEIGHT, [](ImageCanvas& c) { SheenPiece(c, 0); }},
        {"UI/ios_style/1_SHEEN_RIGHT", K_SHEEN_CAP, K_SHEEN_HEIGHT, [](ImageCanvas& c) { SheenPiece(c, 1); }},
        {"UI/ios_style/GEN_BUTTON_BACK", 96, 96, BackArrow},
        {"UI/ios_style/VEHICLE_SPRAY_BUTTON", 160, 112, SprayBacking},
        {"UI/ios_style/VEHICLE_SPRAY_CAN", 64, 96, SprayCan},
    };
    for (const GestureFrames& gesture : K_GESTURES)
        for (size_t frame = 0; frame < gesture.poses.size(); ++frame) {
            char number[8];
            std::snprintf(number, sizeof number, "%02d", static_cast<int>(frame));
            const Pose pose = gesture.poses[frame];
            art.push_back({std::string(gesture.prefix) + number, 64, 64,
                           [pose](ImageCanvas& c) { PoseFigure(c, pose); }});
        }
    return art;
}

} // namespace DataBuilder
