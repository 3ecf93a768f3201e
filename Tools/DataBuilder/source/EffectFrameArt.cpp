// The frame sets of the world's effects: three explosions (a fireball, the bigger "super crash"
// with its shock ring, a building's dusty blast with flying chunks), a looping fire, a water
// splash and the missile's jet flame. Colours are premultiplied; the hottest parts carry more light than alpha, so they
// brighten what lies behind them.

#include <algorithm>
#include <cmath>

#include "SheetArt.h"

namespace DataBuilder {

namespace {

constexpr int K_EXPLOSION_SIZE = 88;
// Fire and splash frames fill a 512 x 1024 sheet with their gutters.
constexpr int K_FIRE_SIZE = 56;
constexpr int K_SPLASH_SIZE = 56;
// The jet flame is drawn at an eighth of its pixel size in metres behind the flying missile.
constexpr int K_JET_FLAME_WIDTH = 24;
constexpr int K_JET_FLAME_HEIGHT = 64;
constexpr int K_JET_FLAME_FRAMES = 5;

// From white heat through yellow, orange and red to dark smoke as heat falls from 1 to 0.
Rgba HeatColour(float heat, const Rgba& smoke)
{
    static const Rgba K_RAMP[] = {Bytes(255, 255, 235), Bytes(255, 220, 90), Bytes(255, 140, 30),
                                  Bytes(200, 50, 15)};
    if (heat >= 0.75f)
        return Mix(K_RAMP[1], K_RAMP[0], (heat - 0.75f) / 0.25f);
    if (heat >= 0.5f)
        return Mix(K_RAMP[2], K_RAMP[1], (heat - 0.5f) / 0.25f);
    if (heat >= 0.25f)
        return Mix(K_RAMP[3], K_RAMP[2], (heat - 0.25f) / 0.25f);
    return Mix(smoke, K_RAMP[3], heat / 0.25f);
}

// One ball of fire and smoke: t runs 0 to 1 over the set, size is the ball's final radius over
// half the image.
void Fireball(ImageCanvas& canvas, float t, float size, const Rgba& smoke, uint32_t seed)
{
    const float half = W(canvas) / 2.0f;
    const float grow = 1.0f - std::pow(1.0f - t, 3.0f);
    const float radius = half * size * (0.45f + 0.55f * grow);
    const float cool = std::pow(t, 0.7f);
    const float fade = 1.0f - SmoothStep(0.6f, 1.0f, t);
    canvas.Each([&](float x, float y) {
        const float dx = (x - half) / radius, dy = (y - half) / radius;
        const float billow = FractalNoise(dx * 2.2f + t * 1.5f, dy * 2.2f - t * 2.0f, 4, seed);
        const float d = std::sqrt(dx * dx + dy * dy) + (billow - 0.5f) * 0.7f;
        const float density = 1.0f - SmoothStep(0.65f, 1.05f, d);
        if (density <= 0)
            return Rgba{0, 0, 0, 0};
        const float heat = std::clamp((1.0f - d) * 1.6f - cool * 1.1f + (billow - 0.5f) * 0.4f, 0.0f, 1.0f);
        Rgba colour = HeatColour(heat, smoke);
        colour.a = density * fade * (0.75f + 0.25f * (1.0f - heat));
        return colour;
    });
    // The hottest part glows.
    if (t < 0.5f)
        Glow(canvas, half, half, radius * 0.9f, WithAlpha(Bytes(255, 200, 120), 0.6f * (1.0f - t * 2.0f)));
}

void ExplosionFrame(ImageCanvas& canvas, float t)
{
    Fireball(canvas, t, 0.9f, Bytes(70, 62, 58), 11u);
}

void SuperCrashFrame(ImageCanvas& canvas, float t)
{
    const float half = W(canvas) / 2.0f;
    // The shock ring runs out first and thins as it goes.
    if (t < 0.45f) {
        const float ring = t / 0.45f;
        canvas.Fill(Ring(half, half, half * (0.2f + 0.78f * ring), 1.0f + 4.0f * (1.0f - ring)),
                    WithAlpha(Bytes(255, 240, 200), 0.9f * (1.0f - ring)), 2.0f, BlendMode::ADD);
    }
    Fireball(canvas, t, 0.8f, Bytes(55, 50, 52), 23u);
    // Sparks flung out along rays.
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * KF_PI / 10.0f + 0.3f;
        const float reach = half * (0.25f + 0.7f * std::min(1.0f, t * 2.2f));
        const float length = half * 0.12f * (1.0f - t);
        if (length < 0.5f)
            continue;
        const Point head{half + std::cos(angle) * reach, half + std::sin(angle) * reach};
        const Point tail{half + std::cos(angle) * (reach - length),
                         half + std::sin(angle) * (reach - length)};
        canvas.Fill(Capsule(tail, head, 1.2f), WithAlpha(Bytes(255, 210, 110), 1.0f - t), 0.5f,
                    BlendMode::ADD);
    }
}

void BuildingExplosionFrame(ImageCanvas& canvas, float t)
{
    const float half = W(canvas) / 2.0f;
    // A dusty cloud swelling behind the blast.
    const float dust = half * (0.45f + 0.5f * std::sqrt(t));
    canvas.Each([&](float x, float y) {
        const float dx = (x - half) / dust, dy = (y - half) / dust;
        const float n = FractalNoise(dx * 1.8f + 3.0f, dy * 1.8f - t, 4, 37u);
        const float d = std::sqrt(dx * dx + dy * dy) + (n - 0.5f) * 0.8f;
        const float a = (1.0f - SmoothStep(0.45f, 1.0f, d)) * 0.85f * (1.0f - SmoothStep(0.6f, 1.0f, t));
        return WithAlpha(Mix(Bytes(150, 130, 105), Bytes(95, 85, 75), n), a);
    });
    Fireball(canvas, std::min(1.0f, t * 1.3f), 0.7f, Bytes(90, 80, 70), 41u);
    // Concrete chunks thrown out and falling.
    for (int i = 0; i < 7; ++i) {
        const float angle = -KF_PI / 2.0f + (static_cast<float>(i) - 3.0f) * 0.45f;
        const float speed = half * (0.55f + 0.08f * static_cast<float>(i % 3));
        const float x = half + std::cos(angle) * speed * t;
        const float y = half + std::sin(angle) * speed * t + half * 0.9f * t * t;
        const float size = 3.0f + static_cast<float>(i % 3);
        canvas.Fill(RegularPolygon(x, y, 4, size, t * 6.0f + static_cast<float>(i)),
                    WithAlpha(Bytes(85, 78, 70), 1.0f - SmoothStep(0.7f, 1.0f, t)), 0.3f);
    }
}

// Flames rising over a looping noise field: frame f of count repeats after the last. The body is
// broad at the base and sways more towards its tip; tongues of flame scroll up through it.
void FireFrame(ImageCanvas& canvas, int frame, int count)
{
    const float size = W(canvas);
    const float scroll = static_cast<float>(frame) / static_cast<float>(count);
    canvas.Each([&](float px, float py) {
        const float x = px / size - 0.5f; // -0.5 .. 0.5
        const float up = 1.0f - py / size; // 0 at the bottom
        const float sway = TiledNoise(px / size * 3.0f, py / size * 3.0f + scroll * 4.0f, 4, 3, 53u);
        const float licks = TiledNoise(px / size * 6.0f + 7.0f, py / size * 6.0f + scroll * 8.0f, 8, 2, 59u);
        const float halfWidth = 0.38f * std::pow(std::max(0.0f, 1.0f - up), 0.6f) + 0.02f;
        const float across = std::abs(x + (sway - 0.5f) * 0.4f * up) / halfWidth;
        const float body = 1.0f - SmoothStep(0.45f, 1.0f, across);
        const float tongues = SmoothStep(0.3f, 0.7f, licks);
        const float heat = std::clamp(body * (1.15f - up) * (0.55f + 0.7f * tongues), 0.0f, 1.0f);
        if (heat <= 0.02f)
            return Rgba{0, 0, 0, 0};
        Rgba colour = HeatColour(0.2f + heat * 0.8f, Bytes(140, 35, 10));
        colour.a = std::clamp(heat * 1.8f, 0.0f, 1.0f) * (1.0f - SmoothStep(0.8f, 1.0f, up));
        return colour;
    });
}

// The missile's exhaust, pointing down the image from its nozzle at the top: a white-hot root that
// widens a little, then tapers into orange and red tongues. Its length and tongues flicker from
// frame to frame, and the noise scrolls away from the nozzle so the last frame runs into the first.
void JetFlameFrame(ImageCanvas& canvas, int frame, int count)
{
    const float width = W(canvas), height = H(canvas);
    const float phase = static_cast<float>(frame) / static_cast<float>(count);
    const float reach = 0.8f + 0.2f * ValueNoise(static_cast<float>(frame) * 1.9f, 0.5f, 61u);
    canvas.Each([&](float px, float py) {
        const float t = (py / height) / reach; // 0 at the nozzle, 1 at the flame's end
        if (t >= 1.0f)
            return Rgba{0, 0, 0, 0};
        const float x = (px / width - 0.5f) * 2.0f; // -1 .. 1 across
        const float flicker = TiledNoise(px / width * 2.0f, py / height * 6.0f - phase * 6.0f, 6, 3, 67u);
        const float halfWidth = (0.45f + 0.4f * SmoothStep(0.0f, 0.2f, t)) * std::pow(1.0f - t, 0.6f) + 0.02f;
        const float across = std::abs(x + (flicker - 0.5f) * 0.3f * t) / halfWidth;
        const float body = 1.0f - SmoothStep(0.4f, 1.0f, across + (flicker - 0.5f) * 0.3f);
        const float heat = std::clamp(body * std::pow(1.0f - t, 0.7f) * (0.75f + 0.5f * flicker), 0.0f, 1.0f);
        if (heat <= 0.02f)
            return Rgba{0, 0, 0, 0};
        Rgba colour = HeatColour(0.3f + heat * 0.7f, Bytes(150, 40, 10));
        colour.a = std::clamp(heat * 1.5f, 0.0f, 1.0f) * (1.0f - SmoothStep(0.8f, 1.0f, t));
        return colour;
    });
}

// Water thrown up in a crown of droplets that rise, spread, fall and fade.
void SplashFrame(ImageCanvas& canvas, float t)
{
    const float size = W(canvas);
    const float half = size / 2.0f;
    const Rgba foam = Bytes(235, 245, 255);
    const Rgba water = Bytes(120, 180, 230);
    const float fade = 1.0f - SmoothStep(0.6f, 1.0f, t);
    // The ring of churned water on the surface.
    canvas.Fill(Ring(half, half, half * (0.25f + 0.6f * t), 2.0f + 3.0f * (1.0f - t)),
                WithAlpha(water, 0.7f * fade), 2.0f);
    canvas.Fill(Circle(half, half, half * 0.3f * (1.0f - t)), WithAlpha(foam, 0.8f * fade), 3.0f);
    for (int i = 0; i < 14; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * KF_PI / 14.0f + static_cast<float>(i % 3) * 0.2f;
        const float reach = half * (0.15f + (0.55f + 0.1f * static_cast<float>(i % 4)) * t);
        const float lift = half * 0.6f * (t * 2.0f - t * t * 2.0f); // up and back down
        const float x = half + std::cos(angle) * reach;
        const float y = half + std::sin(angle) * reach * 0.6f - lift;
        canvas.Fill(Circle(x, y, 1.5f + 1.5f * (1.0f - t)), WithAlpha(foam, fade), 0.8f);
    }
}

std::string FrameName(const char* prefix, int number, int digits)
{
    std::string text = std::to_string(number);
    while (static_cast<int>(text.size()) < digits)
        text.insert(text.begin(), '0');
    return prefix + text;
}

// Frames first..last of a set, each painted from its place t (0 to 1) in the set.
void AddFrames(std::vector<ArtImage>& images, const char* prefix, int first, int last, int side,
               void (*paint)(ImageCanvas&, float))
{
    for (int number = first; number <= last; ++number) {
        const float t = static_cast<float>(number - first) / static_cast<float>(std::max(1, last - first));
        images.push_back(
            {FrameName(prefix, number, 2), side, side, [paint, t](ImageCanvas& c) { paint(c, t); }, true});
    }
}

} // namespace

std::vector<ArtImage> ExplosionFrameArt()
{
    std::vector<ArtImage> images;
    AddFrames(images, "Effects/Explosion04/Explosion04_", 0, 31, K_EXPLOSION_SIZE, ExplosionFrame);
    AddFrames(images, "Effects/EXPLOSION_SUPERcrash/SUPERcrash_", 0, 50, K_EXPLOSION_SIZE, SuperCrashFrame);
    AddFrames(images, "Effects/Building_Explosion/BUILDING_explosion_", 0, 30, K_EXPLOSION_SIZE,
              BuildingExplosionFrame);
    return images;
}

std::vector<ArtImage> FireAndSplashFrameArt()
{
    std::vector<ArtImage> images;
    constexpr int K_FIRE_FRAMES = 91;
    for (int frame = 0; frame < K_FIRE_FRAMES; ++frame)
        images.push_back({FrameName("Effects/Fire/Fire_Alpha_", frame, 2), K_FIRE_SIZE, K_FIRE_SIZE,
                          [frame](ImageCanvas& c) { FireFrame(c, frame, K_FIRE_FRAMES); }, true});
    AddFrames(images, "Effects/Water_Splash/SPLASH_", 1, 30, K_SPLASH_SIZE, SplashFrame);
    for (int frame = 0; frame < K_JET_FLAME_FRAMES; ++frame)
        images.push_back({FrameName("Effects/jet_flame/jet_flame", frame + 1, 2), K_JET_FLAME_WIDTH,
                          K_JET_FLAME_HEIGHT,
                          [frame](ImageCanvas& c) { JetFlameFrame(c, frame, K_JET_FLAME_FRAMES); }, true});
    return images;
}

} // namespace DataBuilder
