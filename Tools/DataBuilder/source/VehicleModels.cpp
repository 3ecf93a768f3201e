#include "DataBuilder/VehicleModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "DataBuilder/ModelKit.h"
#include "ModelShapes.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"

namespace DataBuilder {
namespace {

using S = Swatch;
using Surface = ModelBuilder::Surface;
using Shapes::CylinderX;
using Shapes::CylinderZ;

// Glass is dark blue on every vehicle, so damage can find it; no paint uses it.
constexpr Swatch GLASS = S::DARK_BLUE;

// The vehicle's box in metres (the table's ground pixels / 8) and its paint.
struct Look {
    float w, l, h;
    Swatch body;
    Swatch roof;
    Swatch trim = S::DARK_GREY;
};

float HalfW(const Look& k)
{
    return k.w / 2;
}

float HalfL(const Look& k)
{
    return k.l / 2;
}

// Four wheels of radius r at z = +-base, tyres flush with the sides.
void Wheels(ModelBuilder& b, const Look& k, float r, float base, float width, float front = 0)
{
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f}) {
            const Vec3 centre{side * (HalfW(k) - width / 2), r, end * base + front};
            CylinderX(b, centre, r, width, 10, S::BLACK, S::BLACK);
            CylinderX(b, centre, r * 0.55f, width + 0.04f, 8, S::LIGHT_GREY, S::LIGHT_GREY);
        }
}

// Headlights at the front face (z = front) and tail lights at the back (z = back), at height y.
void Lights(ModelBuilder& b, const Look& k, float front, float back, float y)
{
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * HalfW(k) * 0.68f, y, front}, {k.w * 0.18f, 0.16f, 0.06f}, S::WHITE, Surface::GLOW);
        b.Box({side * HalfW(k) * 0.72f, y, back}, {k.w * 0.14f, 0.14f, 0.06f}, S::RED, Surface::GLOW);
    }
}

// A bumper across the whole width at each end.
void Bumpers(ModelBuilder& b, const Look& k, float y, Swatch swatch)
{
    for (float end : {-1.0f, 1.0f})
        b.Box({0, y, end * (HalfL(k) - 0.08f)}, {k.w * 0.96f, 0.2f, 0.16f}, swatch);
}

// Proportions of a car: a body up to the waist and a glass cabin whose roof takes the roof paint.
struct CarShape {
    float waist = 0.58f; // height of the bonnet line, of h
    float cabinFront = 0.18f, cabinBack = -0.30f; // of l, where the cabin meets the body
    float roofFront = 0.04f, roofBack = -0.24f;
    float wheel = 0.23f; // radius, of h
    float base = 0.32f; // wheel positions, of l
};

void Car(ModelBuilder& b, const Look& k, const CarShape& shape)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = shape.wheel * k.h, waist = shape.waist * k.h;
    // The body tapers a little towards its ends and its top.
    b.Block(r * 0.6f, {-hw * 0.96f, hw * 0.96f, -hl * 0.97f, hl * 0.97f}, waist,
            {-hw * 0.98f, hw * 0.98f, -hl, hl * 0.99f}, k.body, k.body);
    b.Block(waist, {-hw * 0.86f, hw * 0.86f, shape.cabinBack * k.l, shape.cabinFront * k.l}, k.h,
            {-hw * 0.72f, hw * 0.72f, shape.roofBack * k.l, shape.roofFront * k.l}, GLASS, k.roof);
    // Pillars between the windows.
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 0.79f, (waist + k.h) / 2, (shape.roofFront + shape.roofBack) / 2 * k.l},
              {0.08f, k.h - waist, 0.1f}, k.roof);
    Wheels(b, k, r, shape.base * k.l, 0.26f);
    Bumpers(b, k, r * 0.9f, k.trim);
    Lights(b, k, hl * 0.99f + 0.02f, -hl + 0.02f, waist - 0.12f);
}

// A cab in front and a load (box, bed, tank) behind: cabLength of the length, cab height of h.
void Cab(ModelBuilder& b, const Look& k, float cabLength, float cabHeight, float r, Swatch paint)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float back = hl - cabLength * k.l;
    b.Block(r * 0.7f, {-hw * 0.95f, hw * 0.95f, back, hl}, cabHeight * 0.55f,
            {-hw * 0.97f, hw * 0.97f, back, hl}, paint, paint);
    b.Block(cabHeight * 0.55f, {-hw * 0.95f, hw * 0.95f, back, hl - 0.05f}, cabHeight,
            {-hw * 0.9f, hw * 0.9f, back, hl - 0.35f}, GLASS, paint);
    // The cab's back wall and roof edge in paint, so only the windscreen and side windows show
    // glass.
    b.Box({0, cabHeight * 0.775f, back + 0.08f}, {k.w * 0.95f, cabHeight * 0.45f, 0.16f}, paint);
    Lights(b, k, hl + 0.02f, -hl + 0.02f, cabHeight * 0.4f);
}

void Chassis(ModelBuilder& b, const Look& k, float r)
{
    b.Box({0, r * 0.9f, 0}, {k.w * 0.7f, r * 0.5f, k.l * 0.96f}, S::DARK_GREY);
}

// The look-alike saloons and the other cars.
void Saloon(ModelBuilder& b, const Look& k)
{
    Car(b, k, {});
}

void Hatchback(ModelBuilder& b, const Look& k)
{
    Car(b, k, {.cabinBack = -0.46f, .roofBack = -0.40f});
}

void Estate(ModelBuilder& b, const Look& k)
{
    Car(b, k, {.cabinBack = -0.48f, .roofBack = -0.46f});
    // Roof rails.
    for (float side : {-1.0f, 1.0f})
        b.Box({side * HalfW(k) * 0.6f, k.h + 0.04f, -0.2f * k.l}, {0.06f, 0.08f, 0.5f * k.l}, S::BLACK);
}

void Coupe(ModelBuilder& b, const Look& k)
{
    Car(b, k,
        {.waist = 0.55f, .cabinFront = 0.12f, .cabinBack = -0.32f, .roofFront = -0.02f, .roofBack = -0.2f});
    b.Box({0, k.h * 0.55f + 0.02f, 0.3f * k.l}, {0.3f, 0.02f, 0.35f * k.l}, S::WHITE); // bonnet stripe
}

void Compact(ModelBuilder& b, const Look& k)
{
    Car(b, k,
        {.waist = 0.55f, .cabinFront = 0.22f, .cabinBack = -0.36f, .roofFront = 0.1f, .roofBack = -0.3f});
}

void SportsCar(ModelBuilder& b, const Look& k)
{
    Car(b, k,
        {.waist = 0.5f,
         .cabinFront = 0.06f,
         .cabinBack = -0.3f,
         .roofFront = -0.06f,
         .roofBack = -0.22f,
         .wheel = 0.24f});
    // Rear wing on two posts and a stripe over the bonnet and roof.
    const float hl = HalfL(k);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * HalfW(k) * 0.6f, k.h * 0.62f, -hl + 0.35f}, {0.08f, k.h * 0.25f, 0.12f}, S::BLACK);
    b.Box({0, k.h * 0.76f, -hl + 0.35f}, {k.w * 0.92f, 0.06f, 0.45f}, k.roof);
    b.Box({0, k.h * 0.5f + 0.02f, 0.3f * k.l}, {0.36f, 0.02f, 0.38f * k.l}, S::WHITE);
}

// The long saloon with fins, white roof and chrome.
void Cruiser(ModelBuilder& b, const Look& k)
{
    Car(b, k,
        {.waist = 0.55f, .cabinFront = 0.12f, .cabinBack = -0.22f, .roofFront = 0.0f, .roofBack = -0.16f});
    const float hw = HalfW(k), hl = HalfL(k);
    for (float side : {-1.0f, 1.0f}) {
        b.Block(k.h * 0.55f, {side * (hw - 0.14f) - 0.09f, side * (hw - 0.14f) + 0.09f, -hl, -hl + 1.3f},
                k.h * 0.78f, {side * (hw - 0.14f) - 0.04f, side * (hw - 0.14f) + 0.04f, -hl, -hl + 0.3f},
                k.body, k.body);
        b.Box({side * (hw - 0.02f), k.h * 0.42f, 0}, {0.04f, 0.08f, k.l * 0.9f}, S::LIGHT_GREY);
    }
    Bumpers(b, k, k.h * 0.22f, S::LIGHT_GREY);
}

void Classic(ModelBuilder& b, const Look& k)
{
    Car(b, k,
        {.waist = 0.6f, .cabinFront = 0.1f, .cabinBack = -0.25f, .roofFront = 0.0f, .roofBack = -0.18f});
    // Round wings over the wheels.
    const float hw = HalfW(k);
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f})
            b.Sphere({side * (hw - 0.34f), k.h * 0.42f, end * 0.32f * k.l}, {0.3f, 0.42f, 0.75f}, 8, 4,
                     k.body);
    Bumpers(b, k, k.h * 0.22f, S::LIGHT_GREY);
}

void Limousine(ModelBuilder& b, const Look& k)
{
    Car(b, k,
        {.cabinFront = 0.22f, .cabinBack = -0.36f, .roofFront = 0.15f, .roofBack = -0.32f, .base = 0.36f});
}

// A dune buggy: an open frame on big wheels with a roll cage and the engine behind the seats.
void Buggy(ModelBuilder& b, const Look& k)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = 0.55f, top = k.h;
    b.Block(0.45f, {-hw * 0.55f, hw * 0.55f, -hl * 0.95f, hl * 0.7f}, 0.8f,
            {-hw * 0.6f, hw * 0.6f, -hl, hl * 0.9f}, k.body, k.body);
    // The nose slopes down to the front.
    b.Block(0.45f, {-hw * 0.45f, hw * 0.45f, hl * 0.7f, hl}, 0.8f,
            {-hw * 0.55f, hw * 0.55f, hl * 0.7f, hl * 0.85f}, k.body, k.body);
    // Seats, engine, cage.
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 0.28f, 1.0f, -0.1f}, {0.55f, 0.45f, 0.6f}, S::BLACK);
    b.Box({0, 1.0f, -hl * 0.62f}, {k.w * 0.5f, 0.55f, 1.0f}, S::GREY);
    for (float z : {-hl * 0.62f, -hl * 0.62f + 0.25f})
        CylinderX(b, {0, 1.3f, z}, 0.1f, k.w * 0.4f, 6, S::DARK_GREY, S::DARK_GREY);
    for (float side : {-1.0f, 1.0f}) {
        b.Block(0.8f, {side * hw * 0.56f - 0.06f, side * hw * 0.56f + 0.06f, -0.75f, -0.63f}, top,
                {side * hw * 0.5f - 0.06f, side * hw * 0.5f + 0.06f, -0.55f, -0.43f}, k.trim, k.trim);
        b.Block(0.8f, {side * hw * 0.56f - 0.06f, side * hw * 0.56f + 0.06f, 0.55f, 0.67f}, top,
                {side * hw * 0.5f - 0.06f, side * hw * 0.5f + 0.06f, 0.15f, 0.27f}, k.trim, k.trim);
        b.Box({side * hw * 0.5f, top - 0.04f, -0.14f}, {0.12f, 0.08f, 0.54f}, k.trim);
    }
    b.Box({0, top - 0.04f, -0.49f}, {hw, 0.08f, 0.12f}, k.trim);
    b.Box({0, top - 0.04f, 0.21f}, {hw, 0.08f, 0.12f}, k.trim);
    Wheels(b, k, r, 0.34f * k.l, 0.45f);
    Lights(b, k, hl * 0.85f + 0.03f, -hl * 0.85f, 0.62f);
}

// A lifted 4x4 pick-up on big wheels: cab, open bed, roll bar with lamps.
void Pickup(ModelBuilder& b, const Look& k)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = 0.72f;
    Chassis(b, k, r);
    const float floor = 1.15f, waist = 1.85f;
    b.Block(floor, {-hw * 0.92f, hw * 0.92f, -hl * 0.98f, hl}, waist,
            {-hw * 0.95f, hw * 0.95f, -hl, hl * 0.96f}, k.body, k.body);
    b.Block(waist, {-hw * 0.88f, hw * 0.88f, -0.15f * k.l, 0.2f * k.l}, k.h,
            {-hw * 0.78f, hw * 0.78f, -0.12f * k.l, 0.06f * k.l}, GLASS, k.roof);
    // The open bed behind the cab: its floor below the sides.
    b.Box({0, waist - 0.02f, -0.57f * hl}, {k.w * 0.8f, 0.06f, 0.78f * hl}, S::BLACK);
    b.Box({0, 2.15f, -0.16f * k.l + 0.1f}, {k.w * 0.9f, 0.1f, 0.1f}, k.trim);
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * hw * 0.8f, 2.05f, -0.16f * k.l + 0.1f}, {0.1f, 0.45f, 0.1f}, k.trim);
        b.Box({side * hw * 0.35f, 2.25f, -0.16f * k.l + 0.1f}, {0.4f, 0.14f, 0.14f}, S::YELLOW,
              Surface::GLOW);
    }
    Wheels(b, k, r, 0.3f * k.l, 0.55f);
    Bumpers(b, k, 1.0f, S::LIGHT_GREY);
    Lights(b, k, hl + 0.02f, -hl + 0.02f, 1.6f);
}

// A panel van: a tall body with a sloping windscreen.
void Van(ModelBuilder& b, const Look& k, Swatch stripe)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = 0.22f * k.h, waist = 0.45f * k.h;
    b.Block(r * 0.7f, {-hw * 0.96f, hw * 0.96f, -hl, hl * 0.98f}, waist, {-hw * 0.98f, hw * 0.98f, -hl, hl},
            k.body, k.body);
    b.Block(waist, {-hw * 0.98f, hw * 0.98f, -hl, hl * 0.55f}, k.h, {-hw * 0.92f, hw * 0.92f, -hl, hl * 0.3f},
            k.body, k.roof);
    // Windscreen and the front side windows, set on the body.
    b.Block(waist, {-hw * 0.9f, hw * 0.9f, hl * 0.55f - 0.1f, hl * 0.55f + 0.02f}, k.h * 0.96f,
            {-hw * 0.86f, hw * 0.86f, hl * 0.3f - 0.1f, hl * 0.3f + 0.02f}, GLASS, GLASS);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 0.97f, k.h * 0.72f, hl * 0.28f}, {0.04f, k.h * 0.3f, 0.9f}, GLASS);
    if (stripe != k.body)
        for (float side : {-1.0f, 1.0f})
            b.Box({side * hw * 0.985f, waist, -0.1f}, {0.03f, 0.28f, k.l * 0.9f}, stripe);
    Wheels(b, k, r, 0.32f * k.l, 0.3f);
    Bumpers(b, k, r * 0.9f, k.trim);
    Lights(b, k, hl + 0.02f, -hl + 0.02f, waist - 0.15f);
}

// A cab and a box body (delivery truck, ambulance, armoured truck, garbage truck).
void BoxTruck(ModelBuilder& b, const Look& k, float cabLength, float cabHeight, Swatch cab, Swatch box)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = std::min(0.55f, 0.2f * k.h);
    Chassis(b, k, r);
    Cab(b, k, cabLength, cabHeight, r, cab);
    const float front = hl - cabLength * k.l - 0.1f;
    b.Block(r * 1.5f, {-hw, hw, -hl, front}, k.h, {-hw, hw, -hl, front}, box, box);
    Wheels(b, k, r, 0.34f * k.l, 0.34f);
    b.Box({0, r * 0.9f, -hl + 0.08f}, {k.w * 0.96f, 0.2f, 0.16f}, k.trim);
}

void Bus(ModelBuilder& b, const Look& k, Swatch band)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = 0.5f;
    b.Block(0.35f, {-hw * 0.98f, hw * 0.98f, -hl, hl}, 1.35f, {-hw, hw, -hl, hl}, k.body, k.body);
    b.Block(1.35f, {-hw, hw, -hl, hl}, 2.25f, {-hw, hw, -hl, hl * 0.99f}, GLASS, GLASS);
    // Pillars between the windows, and the roof.
    for (int i = 0; i < 7; ++i)
        for (float side : {-1.0f, 1.0f})
            b.Box({side * hw * 0.99f, 1.8f, -hl + 0.2f + static_cast<float>(i) * (k.l - 0.4f) / 6.0f},
                  {0.05f, 0.9f, 0.18f}, k.body);
    b.Block(2.25f, {-hw, hw, -hl, hl * 0.99f}, k.h, {-hw * 0.92f, hw * 0.92f, -hl * 0.98f, hl * 0.95f},
            k.body, k.roof);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 0.99f, 1.1f, 0}, {0.03f, 0.14f, k.l * 0.98f}, band);
    b.Box({0, k.h + 0.06f, -hl * 0.6f}, {k.w * 0.5f, 0.12f, 1.2f}, S::LIGHT_GREY); // roof unit
    Wheels(b, k, r, 0.36f * k.l, 0.32f);
    Lights(b, k, hl + 0.02f, -hl + 0.02f, 0.7f);
}

void Taxi(ModelBuilder& b, const Look& k)
{
    Car(b, k, {});
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 8; ++i)
            b.Box({side * HalfW(k) * 0.985f, k.h * 0.42f, -HalfL(k) * 0.8f + static_cast<float>(i) * 0.5f},
                  {0.03f, 0.14f, 0.24f}, S::BLACK);
    b.Box({0, k.h + 0.04f, -0.1f * k.l}, {0.7f, 0.2f, 0.3f}, S::YELLOW, Surface::GLOW);
}

void Police(ModelBuilder& b, const Look& k)
{
    Car(b, k, {});
    for (float side : {-1.0f, 1.0f})
        b.Box({side * HalfW(k) * 0.985f, k.h * 0.4f, 0}, {0.03f, k.h * 0.3f, 0.4f * k.l}, S::WHITE);
    b.Box({-0.3f, k.h + 0.04f, -0.1f * k.l}, {0.55f, 0.16f, 0.25f}, S::RED, Surface::GLOW);
    b.Box({0.3f, k.h + 0.04f, -0.1f * k.l}, {0.55f, 0.16f, 0.25f}, S::BLUE, Surface::GLOW);
}

void Ambulance(ModelBuilder& b, const Look& k)
{
    BoxTruck(b, k, 0.28f, 0.78f * k.h, S::WHITE, S::WHITE);
    const float hw = HalfW(k), hl = HalfL(k), back = hl - 0.28f * k.l - 0.1f;
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 1.005f, k.h * 0.5f, 0}, {0.03f, 0.22f, k.l * 0.96f}, S::RED);
    // A red cross on the roof, lights over the cab.
    b.Box({0, k.h + 0.02f, (back - hl) / 2}, {1.6f, 0.04f, 0.5f}, S::RED);
    b.Box({0, k.h + 0.02f, (back - hl) / 2}, {0.5f, 0.04f, 1.6f}, S::RED);
    b.Box({-0.4f, 0.78f * k.h + 0.08f, back + 0.5f}, {0.6f, 0.16f, 0.25f}, S::RED, Surface::GLOW);
    b.Box({0.4f, 0.78f * k.h + 0.08f, back + 0.5f}, {0.6f, 0.16f, 0.25f}, S::BLUE, Surface::GLOW);
}

// An armoured truck: a steel box with slit windows and a band of colour.
void Armoured(ModelBuilder& b, const Look& k, Swatch band)
{
    BoxTruck(b, k, 0.26f, 0.72f * k.h, k.body, k.body);
    const float hw = HalfW(k), hl = HalfL(k), back = hl - 0.26f * k.l - 0.1f;
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * hw * 1.005f, k.h * 0.55f, (back - hl) / 2}, {0.03f, 0.3f, back + hl - 0.4f}, band);
        for (int i = 0; i < 3; ++i)
            b.Box({side * hw * 1.01f, k.h * 0.78f, -hl + 1.0f + static_cast<float>(i) * 1.2f},
                  {0.03f, 0.12f, 0.5f}, S::BLACK);
    }
    b.Box({0, k.h + 0.06f, -hl * 0.3f}, {0.9f, 0.12f, 0.9f}, k.trim); // roof hatch
}

void GarbageTruck(ModelBuilder& b, const Look& k)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = 0.6f;
    Chassis(b, k, r);
    Cab(b, k, 0.2f, 0.68f * k.h, r, S::WHITE);
    const float front = hl - 0.2f * k.l - 0.1f, hopper = -hl + 1.6f;
    // The body rounds off at the top; the hopper behind it slopes down.
    b.Block(r * 1.5f, {-hw, hw, hopper, front}, k.h * 0.85f, {-hw, hw, hopper, front}, k.body, k.body);
    b.Block(k.h * 0.85f, {-hw, hw, hopper, front}, k.h,
            {-hw * 0.75f, hw * 0.75f, hopper + 0.2f, front - 0.2f}, k.body, k.body);
    b.Block(r * 1.2f, {-hw * 0.95f, hw * 0.95f, -hl, hopper}, k.h * 0.8f,
            {-hw * 0.95f, hw * 0.95f, -hl + 0.6f, hopper}, k.trim, k.trim);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 1.005f, k.h * 0.45f, (hopper + front) / 2}, {0.03f, 0.3f, front - hopper - 0.4f},
              S::WHITE);
    Wheels(b, k, r, 0.33f * k.l, 0.4f);
}

void Tanker(ModelBuilder& b, const Look& k)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = 0.55f;
    Chassis(b, k, r);
    Cab(b, k, 0.24f, 0.8f * k.h, r, S::RED);
    const float front = hl - 0.24f * k.l - 0.2f, radius = std::min(hw * 0.95f, (k.h - 1.1f) / 2);
    const float length = front + hl - 0.2f;
    CylinderZ(b, {0, k.h - radius, front - length / 2}, radius, length, 12, S::LIGHT_GREY, S::GREY);
    for (float z : {front - 0.6f, -hl + 0.8f})
        CylinderZ(b, {0, k.h - radius, z}, radius * 1.03f, 0.25f, 12, S::ORANGE, S::ORANGE);
    b.Box({0, k.h + 0.02f, front - length / 2}, {0.5f, 0.1f, length * 0.8f}, S::GREY); // catwalk
    Wheels(b, k, r, 0.35f * k.l, 0.4f);
}

void Bulldozer(ModelBuilder& b, const Look& k)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float trackWidth = 1.1f, body = hw - 0.7f;
    // Tracks either side, a body between them, the cab on top and the blade in front.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (body - trackWidth / 2 + 0.1f);
        b.Block(0, {x - trackWidth / 2, x + trackWidth / 2, -hl * 0.82f, hl * 0.45f}, 1.1f,
                {x - trackWidth / 2, x + trackWidth / 2, -hl * 0.92f, hl * 0.55f}, S::BLACK, S::DARK_GREY);
    }
    b.Block(0.6f, {-body + 0.3f, body - 0.3f, -hl * 0.7f, hl * 0.45f}, 2.4f,
            {-body + 0.5f, body - 0.5f, -hl * 0.6f, hl * 0.4f}, k.body, k.body);
    b.Block(2.4f, {-1.0f, 1.0f, -hl * 0.55f, 0.3f}, k.h, {-0.95f, 0.95f, -hl * 0.5f, 0.2f}, GLASS, k.body);
    b.Box({0, k.h - 0.1f, -hl * 0.15f}, {2.1f, 0.2f, 2.4f}, k.body);
    CylinderX(b, {body - 0.8f, 3.0f, hl * 0.25f}, 0.12f, 0.2f, 6, S::BLACK, S::BLACK);
    b.Frustum({body - 0.9f, 2.4f, hl * 0.25f}, 0.13f, 0.11f, 1.6f, 6, S::DARK_GREY, S::BLACK); // exhaust
    // The blade: a wide plate leaning back, on two arms.
    b.Block(0, {-hw, hw, hl - 0.55f, hl}, 1.7f, {-hw, hw, hl - 0.75f, hl - 0.35f}, k.body, k.trim);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * (body - 0.2f), 0.9f, hl * 0.6f}, {0.3f, 0.3f, hl * 0.5f}, k.trim);
    b.Box({0, 2.2f, hl * 0.45f}, {0.5f, 0.4f, 0.1f}, S::WHITE, Surface::GLOW);
    // The ripper behind.
    b.Box({0, 1.0f, -hl * 0.92f}, {2.0f, 0.4f, 0.5f}, k.trim);
    for (float side : {-0.6f, 0.6f})
        b.Block(0.2f, {side - 0.1f, side + 0.1f, -hl, -hl + 0.2f}, 1.0f,
                {side - 0.1f, side + 0.1f, -hl * 0.95f, -hl * 0.9f}, k.trim, k.trim);
}

void PizzaVan(ModelBuilder& b, const Look& k)
{
    Look van = k;
    van.h = 2.55f;
    Van(b, van, S::WHITE);
    // A round pizza sign on the roof: crust, cheese and pepperoni on both faces.
    const float centreY = van.h + 0.25f + 0.75f;
    CylinderX(b, {0, centreY, -0.2f}, 0.85f, 0.2f, 14, S::TAN, S::GOLD);
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) * 1.2566f;
            CylinderX(b, {side * 0.12f, centreY + 0.45f * std::sin(a), -0.2f + 0.45f * std::cos(a)}, 0.15f,
                      0.04f, 8, S::DARK_RED, S::RED);
        }
    b.Box({0, van.h + 0.15f, -0.2f}, {0.15f, 0.3f, 0.5f}, S::DARK_GREY);
}

void IceCreamVan(ModelBuilder& b, const Look& k)
{
    Look van = k;
    van.h = 2.55f;
    Van(b, van, S::PINK);
    // A big cone with a scoop on the roof.
    b.SetPlacement(Placement::TurnX(180).Then(Placement::Move({0, k.h - 0.55f, -0.4f})));
    b.Frustum({0, 0, 0}, 0.6f, 0.05f, k.h - 0.55f - van.h, 8, S::TAN, S::TAN);
    b.SetPlacement({});
    b.Sphere({0, k.h - 0.5f, -0.4f}, {0.62f, 0.5f, 0.62f}, 10, 6, S::PINK);
    b.Sphere({0.1f, k.h - 0.12f, -0.35f}, {0.15f, 0.15f, 0.15f}, 6, 4, S::RED);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * HalfW(k) * 0.99f, 1.5f, -0.6f}, {0.04f, 0.7f, 1.8f}, S::SKY_BLUE); // serving hatch
}

void Dumpster(ModelBuilder& b, const Look& k)
{
    const float hw = HalfW(k), hl = HalfL(k);
    // A skip on castors: narrower at the bottom, lids on top.
    b.Block(0.3f, {-hw * 0.8f, hw * 0.8f, -hl * 0.85f, hl * 0.85f}, k.h * 0.92f, {-hw, hw, -hl, hl}, k.body,
            k.trim);
    b.Block(k.h * 0.92f, {-hw, hw, -hl, 0}, k.h, {-hw, hw, -hl, -0.1f}, k.roof, k.roof);
    b.Block(k.h * 0.92f, {-hw, hw, 0, hl}, k.h * 0.97f, {-hw, hw, 0.1f, hl}, k.roof, k.roof);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 1.01f, k.h * 0.6f, 0}, {0.04f, 0.2f, k.l * 0.9f}, S::YELLOW);
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f})
            CylinderX(b, {side * hw * 0.6f, 0.15f, end * hl * 0.7f}, 0.15f, 0.12f, 8, S::BLACK, S::GREY);
}

void MissileTruck(ModelBuilder& b, const Look& k)
{
    const float hw = HalfW(k), hl = HalfL(k);
    const float r = 0.55f;
    Chassis(b, k, r);
    Cab(b, k, 0.22f, 3.0f, r, k.body);
    const float front = hl - 0.22f * k.l - 0.1f;
    b.Box({0, r * 1.6f, (front - hl) / 2}, {k.w, 0.3f, front + hl}, k.body); // flatbed
    // The launch rail rises towards the front, the missile on it.
    const float rise = 24.0f, length = 6.6f;
    const Placement lean = Placement::TurnX(-rise).Then(Placement::Move({0, 1.5f, -hl + 0.6f}));
    b.SetPlacement(lean);
    b.Box({0, 0.15f, length / 2}, {0.8f, 0.3f, length}, k.trim);
    b.Frustum({0, 0.3f, 0}, 0.2f, 0.2f, 0.3f, 6, k.trim, k.trim);
    b.SetPlacement(Placement::TurnX(90).Then(lean));
    b.Frustum({0, 0.2f, -0.75f}, 0.38f, 0.38f, length - 1.2f, 10, S::WHITE, S::LIGHT_GREY);
    b.Frustum({0, length - 1.0f, -0.75f}, 0.38f, 0.0f, 1.0f, 10, S::RED, S::RED);
    b.SetPlacement({});
    for (float side : {-1.0f, 1.0f})
        b.Box({side * hw * 0.4f, 1.5f, -hl + 2.6f}, {0.2f, 1.2f, 0.2f}, k.trim); // rail props
    Wheels(b, k, r, 0.36f * k.l, 0.4f);
}

// Damage, drawn on the finished model: level 1 dents it (the front pushed in, the roof bent,
// glass smashed, lights out); level 2 burns it out (crushed, blackened, tilted).
void Wreck(ModelBuilder& b, const Look& k, int level, uint32_t seed)
{
    b.Remove(Surface::GLOW);
    const float hl = HalfL(k);
    b.Deform([&](Vec3 p) {
        const float u = p.z / hl; // -1 at the back, 1 at the front
        const float up = std::clamp(p.y / k.h, 0.0f, 1.0f);
        const float dent = Shapes::Noise(p, 0.45f, seed);
        if (level == 1) {
            if (u > 0.45f)
                p.z = hl * (0.45f + (u - 0.45f) * 0.6f);
            p.y -= k.h * 0.22f * std::max(0.0f, u - 0.3f) * up;
            p.y -= k.h * 0.05f * up * up * (dent + 1);
            p.x *= 1 - 0.03f * (dent + 1) * up;
        } else {
            if (u > 0.3f)
                p.z = hl * (0.3f + (u - 0.3f) * 0.5f);
            if (u < -0.6f)
                p.z = hl * (-0.6f + (u + 0.6f) * 0.6f);
            const float crush = 0.45f * k.h;
            if (p.y > crush)
                p.y = crush + (p.y - crush) * 0.45f;
            p.y -= k.h * 0.06f * up * (dent + 1);
            p.x = p.x * (1 - 0.04f * (dent + 1)) + 0.06f * up * k.h;
        }
        return p;
    });
    if (level == 1)
        b.Recolour([](Swatch s) { return s == GLASS ? S::BLACK : s; });
    else
        b.Recolour(Shapes::Burnt);
}

using VehicleMaker = std::function<void(ModelBuilder&, const Look&)>;

// The three models of a traffic look: undamaged, dented, burnt out.
void AddTraffic(std::vector<NamedModel>& models, const std::string& undamaged, const std::string& dented,
                const std::string& burnt, const Look& look, const VehicleMaker& make, uint32_t seed)
{
    const std::string folder = "Vehicles/Models/";
    for (int level = 0; level < 3; ++level) {
        ModelBuilder b;
        b.SetGlow({1.0f, 0.95f, 0.8f, 0.8f});
        make(b, look);
        if (level > 0)
            Wreck(b, look, level, seed);
        models.push_back({folder + (level == 0 ? undamaged : level == 1 ? dented : burnt), b.Build()});
    }
}

// The player colours by name, in the colour list's order, and the paint each gives.
struct PlayerColour {
    const char* name;
    Swatch paint;
};

const PlayerColour K_PLAYER_COLOURS[] = {
    {"red", S::RED},     {"blue", S::BLUE},     {"yellow", S::YELLOW},
    {"green", S::GREEN}, {"purple", S::PURPLE}, {"orange", S::ORANGE},
    {"cyan", S::CYAN},   {"pink", S::PINK},     {"black", S::BLACK},
};

Look Pixels(int width, int length, int height, Swatch body, Swatch roof)
{
    return {static_cast<float>(width) / 8, static_cast<float>(length) / 8, static_cast<float>(height) / 8,
            body, roof};
}

// A row's box with the given paint.
Look RowLook(const ZarvoLib::VehicleRows::Row& row, Swatch body, Swatch roof)
{
    return Pixels(row.width, row.length, row.height, body, roof);
}

// A model name of the rows (plain ASCII).
std::string Narrow(const char16_t* name)
{
    std::string out;
    for (; *name; ++name)
        out += static_cast<char>(*name);
    return out;
}

// A player vehicle's model name in the colour: the red row's name cut after its last "_", then
// the colour, as the game's coloured rows name them.
std::string InColour(const char16_t* redModel, const char* colour)
{
    const std::string red = Narrow(redModel);
    return red.substr(0, red.rfind('_') + 1) + colour;
}

using VehicleIds = ZarvoLib::VehicleRows::VehicleIds;
using eVehicleID = VehicleIds::eVehicleID;
using MakeFunction = void (*)(ModelBuilder&, const Look&);

// The model function of each player vehicle, in id order; the player saloon's roof is white in
// every colour.
struct PlayerLook {
    eVehicleID id;
    MakeFunction make;
    bool whiteRoof;
};

constexpr PlayerLook K_PLAYER_LOOKS[] = {
    {.id = VehicleIds::E_LIGHTEST_PLAYER, .make = Buggy, .whiteRoof = false},
    {.id = VehicleIds::E_LIGHTER_PLAYER, .make = SportsCar, .whiteRoof = false},
    {.id = VehicleIds::E_LIGHT_PLAYER, .make = Cruiser, .whiteRoof = true},
    {.id = VehicleIds::E_MEDIUM_PLAYER, .make = Pickup, .whiteRoof = false},
    {.id = VehicleIds::E_HEAVY_PLAYER,
     .make = [](ModelBuilder& b, const Look& k) { Van(b, k, S::BLACK); },
     .whiteRoof = false},
    {.id = VehicleIds::E_HEAVIER_PLAYER,
     .make = [](ModelBuilder& b, const Look& k) { Armoured(b, k, S::LIGHT_GREY); },
     .whiteRoof = false},
    {.id = VehicleIds::E_HEAVIEST_PLAYER, .make = GarbageTruck, .whiteRoof = false},
};

// The model function and paint of each other vehicle, in id order. The look-alike groups are
// made from their variants' lists below (their paint here is the group's base look), and the
// junkyard wrecks reuse the look-alikes' damaged models (their paint is unused): neither has a
// function here.
struct TrafficLook {
    eVehicleID id;
    MakeFunction make;
    Swatch body, roof;
};

constexpr TrafficLook K_TRAFFIC_LOOKS[] = {
    {.id = VehicleIds::E_CAR_GENERIC, .make = nullptr, .body = S::BLUE, .roof = S::BLUE},
    {.id = VehicleIds::E_TRUCK_DELIVERY, .make = nullptr, .body = S::WHITE, .roof = S::WHITE},
    {.id = VehicleIds::E_BUS_CITY, .make = nullptr, .body = S::YELLOW, .roof = S::YELLOW},
    {.id = VehicleIds::E_CAR_TAXI, .make = Taxi, .body = S::YELLOW, .roof = S::YELLOW},
    {.id = VehicleIds::E_CAR_POLICE, .make = Police, .body = S::BLACK, .roof = S::WHITE},
    {.id = VehicleIds::E_LIMOUSINE, .make = Limousine, .body = S::BLACK, .roof = S::BLACK},
    {.id = VehicleIds::E_TRUCK_BANK,
     .make = [](ModelBuilder& b, const Look& k) { Armoured(b, k, S::GOLD); },
     .body = S::GREY,
     .roof = S::GREY},
    {.id = VehicleIds::E_AMBULANCE, .make = Ambulance, .body = S::WHITE, .roof = S::WHITE},
    {.id = VehicleIds::E_GAS_TANKER, .make = Tanker, .body = S::RED, .roof = S::LIGHT_GREY},
    {.id = VehicleIds::E_BULLDOZER, .make = Bulldozer, .body = S::YELLOW, .roof = S::YELLOW},
    {.id = VehicleIds::E_CAR_CLASSIC, .make = Classic, .body = S::GOLD, .roof = S::GOLD},
    {.id = VehicleIds::E_TRUCK_PIZZA, .make = PizzaVan, .body = S::RED, .roof = S::WHITE},
    {.id = VehicleIds::E_CAR_SPORTS, .make = SportsCar, .body = S::RED, .roof = S::BLACK},
    {.id = VehicleIds::E_DUMPSTER, .make = Dumpster, .body = S::GREEN, .roof = S::DARK_GREEN},
    {.id = VehicleIds::E_TRUCK_ICECREAM, .make = IceCreamVan, .body = S::WHITE, .roof = S::PINK},
    {.id = VehicleIds::E_TRUCK_MISSILE, .make = MissileTruck, .body = S::OLIVE, .roof = S::OLIVE},
    {.id = VehicleIds::E_CAR_JUNKYARD, .make = nullptr, .body = S::BLUE, .roof = S::BLUE},
    {.id = VehicleIds::E_TRUCK_JUNKYARD, .make = nullptr, .body = S::WHITE, .roof = S::WHITE},
    {.id = VehicleIds::E_BUS_JUNKYARD, .make = nullptr, .body = S::YELLOW, .roof = S::YELLOW},
};

// Every vehicle row has its look: a row added to the table without one does not compile.
static_assert(std::size(K_PLAYER_LOOKS) == ZarvoLib::VehicleRows::KI_NUM_PLAYER_VEHICLES,
              "one look for each player vehicle");
static_assert(std::size(K_PLAYER_LOOKS) + std::size(K_TRAFFIC_LOOKS) == VehicleIds::KI_NUM_BASE_TYPES,
              "one look for each vehicle row");

template <typename Table>
constexpr bool InIdOrder(const Table& table, int first)
{
    for (const auto& look : table)
        if (look.id != first++)
            return false;
    return true;
}
static_assert(InIdOrder(K_PLAYER_LOOKS, 0), "the player looks in id order");
static_assert(InIdOrder(K_TRAFFIC_LOOKS, ZarvoLib::VehicleRows::KI_NUM_PLAYER_VEHICLES),
              "the traffic looks in id order");

} // namespace

std::vector<NamedModel> BuildVehicleModels()
{
    std::vector<NamedModel> models;
    const std::string folder = "Vehicles/Models/";

    using ZarvoLib::VehicleRows::KA_ROWS;

    // The player vehicles: their model names end in the colour; the dented one is "D1".
    uint32_t seed = 1;
    for (const PlayerLook& player : K_PLAYER_LOOKS) {
        const ZarvoLib::VehicleRows::Row& row = KA_ROWS[player.id];
        for (const PlayerColour& colour : K_PLAYER_COLOURS) {
            Look look = RowLook(row, colour.paint, colour.paint);
            if (colour.paint == S::BLACK)
                look.trim = S::GREY;
            if (player.whiteRoof)
                look.roof = S::WHITE;
            for (int level = 0; level < 2; ++level) {
                ModelBuilder b;
                b.SetGlow({1.0f, 0.95f, 0.8f, 0.8f});
                player.make(b, look);
                if (level > 0)
                    Wreck(b, look, 1, seed);
                models.push_back(
                    {folder + InColour(level == 0 ? row.model : row.damage1Model, colour.name), b.Build()});
            }
            ++seed;
        }
    }

    // The traffic's look-alike saloons, vans and buses: variant 0 names its damage models without
    // the number.
    using namespace ZarvoLib::VehicleRows;
    const auto groupLook = [](eVehicleID id) {
        const TrafficLook& look = K_TRAFFIC_LOOKS[id - KI_NUM_PLAYER_VEHICLES];
        return RowLook(KA_ROWS[id], look.body, look.roof);
    };
    const Look saloon = groupLook(VehicleIds::E_CAR_GENERIC);
    const struct {
        Swatch paint;
        VehicleMaker make;
    } saloons[] = {{S::BLUE, Saloon},  {S::GREEN, Hatchback}, {S::LIGHT_GREY, Estate},
                   {S::YELLOW, Coupe}, {S::DARK_RED, Saloon}, {S::ORANGE, Compact}};
    static_assert(std::size(saloons) == std::size(KA_SALOON_MODELS), "a look for each saloon");
    for (int i = 0; i < 6; ++i) {
        Look look = saloon;
        look.body = look.roof = saloons[i].paint;
        AddTraffic(models, Narrow(KA_SALOON_MODELS[i]), Narrow(KA_SALOON_D1_MODELS[i]),
                   Narrow(KA_SALOON_D2_MODELS[i]), look, saloons[i].make, 100 + static_cast<uint32_t>(i));
    }
    const Look van = groupLook(VehicleIds::E_TRUCK_DELIVERY);
    const VehicleMaker vans[] = {
        [](ModelBuilder& b, const Look& k) { BoxTruck(b, k, 0.3f, 0.8f * k.h, S::RED, S::WHITE); },
        [](ModelBuilder& b, const Look& k) { Van(b, k, S::BROWN); },
        [](ModelBuilder& b, const Look& k) { Van(b, k, S::WHITE); },
    };
    const Swatch vanPaints[] = {S::WHITE, S::TAN, S::DARK_GREEN};
    const Look bus = groupLook(VehicleIds::E_BUS_CITY);
    const Swatch busPaints[][3] = {
        {S::YELLOW, S::YELLOW, S::BLACK}, {S::BLUE, S::WHITE, S::WHITE}, {S::GREEN, S::WHITE, S::YELLOW}};
    static_assert(std::size(vans) == std::size(KA_VAN_MODELS) &&
                      std::size(busPaints) == std::size(KA_BUS_MODELS),
                  "a look for each van and bus");
    for (int i = 0; i < 3; ++i) {
        Look look = van;
        look.body = look.roof = vanPaints[i];
        AddTraffic(models, Narrow(KA_VAN_MODELS[i]), Narrow(KA_VAN_D1_MODELS[i]), Narrow(KA_VAN_D2_MODELS[i]),
                   look, vans[i], 200 + static_cast<uint32_t>(i));
        look = bus;
        look.body = busPaints[i][0];
        look.roof = busPaints[i][1];
        const Swatch band = busPaints[i][2];
        AddTraffic(
            models, Narrow(KA_BUS_MODELS[i]), Narrow(KA_BUS_D1_MODELS[i]), Narrow(KA_BUS_D2_MODELS[i]), look,
            [band](ModelBuilder& b, const Look& k) { Bus(b, k, band); }, 300 + static_cast<uint32_t>(i));
    }

    // The other traffic and special vehicles, each under its row's model names.
    uint32_t otherSeed = 400;
    for (const TrafficLook& other : K_TRAFFIC_LOOKS) {
        if (!other.make)
            continue;
        const Row& row = KA_ROWS[other.id];
        Look look = RowLook(row, other.body, other.roof);
        if (other.body == S::OLIVE)
            look.trim = S::DARK_GREEN;
        AddTraffic(models, Narrow(row.model), Narrow(row.damage1Model), Narrow(row.damage2Model), look,
                   other.make, otherSeed++);
    }
    return models;
}

} // namespace DataBuilder
