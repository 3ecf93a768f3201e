/*
 * Moves a funnel of stacked sprite layers across the world towards lower X and draws a black wipe
 * over the screen to its right. Initialize builds the layers and timelines, Trigger starts a run,
 * and Update takes the position from a timeline, widens the wipe and turns the layers. Drawing
 * stops at a named key, while movement and hit tests go on until the position timeline ends. The
 * layers belong to the object, but their two textures are static, shared by all layers and set per
 * level. The remaining queries assign objects to layers and give them a place and radius in the
 * funnel.
 */
#include "ZarvoLibFeatures/Tornado.h"

#include <algorithm>
#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaGraphics/Color.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// The layer radius table (pixels): step over the funnel and innermost radius, for low-performance
// hardware and otherwise.
constexpr float KA_RADIUS_STEP[2] = {170.0f, 241.5f};
constexpr float KA_BASE_RADIUS[2] = {75.0f, 50.0f};
constexpr int KI_LOW_PERFORMANCE_LAYERS = 8;
constexpr int KI_LAYERS = 12;
// The layers' orbit: the ground layer's speed and how much slower the top one starts (degrees per
// second), the speed-up, the spin and the wobble's radius (pixels, less 2 per layer).
constexpr float KF_GROUND_SPEED = 400.0f;
constexpr float KF_SPEED_SPREAD = 345.0f;
constexpr float KF_SPEED_UP = 160.0f;
constexpr float KF_SPIN_SPEED = 400.0f;
constexpr float KF_WOBBLE = 120.0f;
constexpr float KF_WOBBLE_PER_LAYER = 2.0f;
// The sprites: size factor over the radius and alpha of the disc and of its debris.
constexpr float KF_DISC_SIZE = 3.5f;
constexpr float KF_DISC_ALPHA = 0.7f;
constexpr float KF_BITS_SIZE = 4.0f;
constexpr float KF_BITS_ALPHA = 0.6f;
// The wipe's bottom edge stays this far left of the ground layer (pixels).
constexpr float KF_WIPE_BOTTOM_MARGIN = 30.0f;

} // namespace

Tornado::Tornado(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
                 AudioDictionary::Range comment)
    : SuperFeature(type, bonus, title, comment), mbLowPerformance(HostScreen::IsLowPerformanceHardware())
{
    miNumLayers = mbLowPerformance ? KI_LOW_PERFORMANCE_LAYERS : KI_LAYERS;
    miNumObjectLayers = miNumLayers;
    // The lean is divided by the number of layers, so the funnel leans by the same total whether
    // it has 8 layers or 12.
    mLayerStep =
        Vector2(KF_LEAN_X / static_cast<float>(miNumLayers), KF_LEAN_Y / static_cast<float>(miNumLayers));
}

Tornado::~Tornado()
{
    for (Layer* layer : maLayers)
        delete layer;
}

// This is the growth in radius over the whole funnel, not from one layer to the next, so callers
// scale it by layer index over layer count.
float Tornado::RadiusStep() const
{
    return KA_RADIUS_STEP[mbLowPerformance ? 0 : 1];
}

float Tornado::BaseRadius() const
{
    return KA_BASE_RADIUS[mbLowPerformance ? 0 : 1];
}

void Tornado::Initialize()
{
    // The radius is held in pixels but the timeline in metres. Adding it to the first two keys
    // moves the start further out for a wider funnel.
    const float inner = WorldScreenCamera::PixelsToMetresX(BaseRadius());
    mAnimator.CreateTimeline(miPositionTimeline);
    mAnimator.AddKey(miPositionTimeline, 0.0f, Vector2(inner + 400.0f, 100.0f));
    mAnimator.AddKey(miPositionTimeline, 2.0f, Vector2(inner + 160.0f, 100.0f));
    // X falls from key to key, and HasHitPosition depends on this direction of travel.
    mAnimator.AddKey(miPositionTimeline, KF_DURATION, Vector2(-130.0f, 90.0f), "end");
    mAnimator.CreateTimeline(miDrawTimeline);
    mAnimator.AddKey(miDrawTimeline, 2.0f, 1.0f);
    // Draw looks this key up by name, so the two strings must stay the same.
    mAnimator.AddKey(miDrawTimeline, KF_DRAW_END, 1.0f, "stop_tornado");
    mAnimator.AddKey(miDrawTimeline, KF_DURATION, 0.0f);

    const float n = static_cast<float>(miNumLayers);
    const float back = LayerDepths::KF_TORNADO_BACKMOST_LAYER_DEPTH;
    const float front = LayerDepths::KF_TORNADO_FRONTMOST_LAYER_DEPTH;
    for (int i = 0; i < miNumLayers; ++i) {
        const float f = static_cast<float>(i);
        Layer* layer = new Layer();
        // Speed falls and radius grows with height. With 12 layers, layer 0 starts at 400 degrees
        // per second and 50 pixels, layer 6 at 400 - 345 * 6 / 12 = 227.5 and 241.5 * 6 / 12 + 50
        // = 170.75. As the index stops at 11, the last layer stays one step short of the full
        // spread.
        layer->mfSpeed = KF_GROUND_SPEED - KF_SPEED_SPREAD * f / n;
        layer->mfRadius = f * RadiusStep() / n + BaseRadius();
        layer->mfAngle = 0.0f;
        // A random starting turn keeps the debris sprites of the layers from lining up.
        layer->mfSpin = static_cast<float>(mRandom.NextDouble() * 360.0);
        layer->mBaseOffset = mLayerStep * f;
        // Update reads the centres for the wipe before it has moved the layers for the first time,
        // so they need a value here.
        layer->mCentre = layer->mBaseOffset;
        layer->mfDepth = back - f * (back - front) / n;
        layer->miIndex = i;
        maLayers.push_back(layer);
    }
    // Both wipe edges start at the right border of the screen, which means that nothing is
    // covered.
    mfWipeBottomX = mfWipeTopX = static_cast<float>(HostScreen::getConsoleWidth());
}

void Tornado::LoadLevel()
{
    Layer::mLayerTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_TORNADO01);
    Layer::mLayerBitsTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_TORNADO02);
}

void Tornado::UnloadLevel()
{
    // Layer::Draw skips a sprite whose texture is null, so a draw after unloading leaves it out.
    Layer::mLayerTexture = nullptr;
    Layer::mLayerBitsTexture = nullptr;
}

void Tornado::Clear()
{
    SuperFeature::Clear();
    // The black behind the funnel goes with it.
    WorldScreenScenery::mWipeManager.Reset();
    mAnimator.Reset(miPositionTimeline);
    mAnimator.Reset(miDrawTimeline);
    // Update only ever moves the edges to the left. Without this reset a new run would start with
    // the area covered by the last one.
    mfWipeBottomX = mfWipeTopX = static_cast<float>(HostScreen::getConsoleWidth());
}

void Tornado::Trigger()
{
    Clear();
    mbHasTriggered = true;
    mbIsPlaying = true;
    mfFeatureScoreTime = KF_DURATION;
    mAnimator.Reset(miPositionTimeline);
    mAnimator.Play(miPositionTimeline);
    mAnimator.Reset(miDrawTimeline);
    mAnimator.Play(miDrawTimeline);
    // HasHitPosition answers as soon as the playing flag is set, so the position is read now
    // instead of in the next Update. Otherwise the end position of an earlier run could still
    // count.
    const Vector2 start = mAnimator.GetVector2(miPositionTimeline);
    mPosition.X = start.X;
    mPosition.Y = start.Y;
}

void Tornado::Update(StepTime step)
{
    SuperFeature::Update(step);
    mAnimator.Update(step.mfSimTimestep);
    // The position timeline decides how long the feature lasts. Once it has stopped, the wipe and
    // the layers stay as they are until Clear.
    mbIsPlaying = mAnimator.IsPlaying(miPositionTimeline);
    if (!mbIsPlaying)
        return;
    const Vector2 position = mAnimator.GetVector2(miPositionTimeline);
    mPosition.X = position.X;
    mPosition.Y = position.Y;

    const Vector2 foot = WorldScreenCamera::WorldToScreenPosition(mPosition, true);
    if (!maLayers.empty()) {
        // The layers circle, so their centres also swing back to the right. Taking the minimum
        // keeps the covered area from shrinking: an edge at 500 stays there when the layer swings
        // to 520.
        mfWipeBottomX = std::min(mfWipeBottomX, foot.X + maLayers.front()->mCentre.X - KF_WIPE_BOTTOM_MARGIN);
        mfWipeTopX = std::min(mfWipeTopX, foot.X + maLayers.back()->mCentre.X);
    }
    const float width = static_cast<float>(HostScreen::getConsoleWidth());
    const float height = static_cast<float>(HostScreen::getConsoleHeight());
    // The wipe is set up once an edge has come inside the screen. Its corners run from the top
    // edge to the right border and back to the bottom edge, so the left side follows the slant of
    // the funnel.
    if (mfWipeBottomX < width || mfWipeTopX < width) {
        WipeManager& wipe = WorldScreenScenery::mWipeManager;
        wipe.SetWipeVertex(0, Vector2(mfWipeTopX, 0.0f));
        wipe.SetWipeVertex(1, Vector2(width, 0.0f));
        wipe.SetWipeVertex(2, Vector2(width, height));
        wipe.SetWipeVertex(3, Vector2(mfWipeBottomX, height));
        wipe.SetVertexCount(4);
        // Activation is needed once. Later frames just move the corners of the running wipe.
        if (!wipe.getIsActive())
            wipe.Activate(WipeManager::E_WIPE_SHAPE, &Tornado::DrawWipe, vystl::wstring(), Vector3(), 0);
    }
    // The layers move after the wipe has been set, so the wipe uses their centres from the
    // previous frame.
    for (Layer* layer : maLayers)
        layer->Update(step);
}

void Tornado::Layer::Update(StepTime step)
{
    const float dt = step.mfSimTimestep;
    mfAngle += dt * mfSpeed;
    // The clamp keeps a long frame from pushing the speed over the maximum.
    if (mfSpeed < KF_MAX_LAYER_SPEED)
        mfSpeed = std::min(mfSpeed + dt * KF_SPEED_UP, KF_MAX_LAYER_SPEED);
    mfSpin += dt * KF_SPIN_SPEED;
    const float angle = MathHelper::ToRadians(mfAngle);
    // Higher layers swing in a smaller circle: 120 pixels for layer 0, 98 for layer 11. The centre
    // is worked out afresh from the base offset each time, so no drift builds up.
    const float wobble = KF_WOBBLE - KF_WOBBLE_PER_LAYER * static_cast<float>(miIndex);
    mCentre = mBaseOffset + Vector2(std::cos(angle) * wobble, std::sin(angle) * wobble);
}

void Tornado::Layer::Draw(Vector2 foot) const
{
    Vector2 position = foot + mCentre;
    Vector2 origin(0.5f, 0.5f);
    const auto none = Microsoft::Xna::Framework::Graphics::SpriteEffects::None;
    if (mLayerTexture != nullptr) {
        // The disc is drawn without rotation and the debris turns with the layer's spin. At a
        // radius of 50 the disc is 175 across and the debris 200, so the debris reaches past the
        // disc's edge.
        Color colour(Color::getWhite(), KF_DISC_ALPHA);
        Vector2 size(mfRadius * KF_DISC_SIZE, mfRadius * KF_DISC_SIZE);
        HostGraphics::DrawSprite(mLayerTexture, &position, nullptr, &colour, 0.0f, &origin, &size, none,
                                 mfDepth, true);
    }
    if (mLayerBitsTexture != nullptr) {
        Color colour(Color::getWhite(), KF_BITS_ALPHA);
        Vector2 size(mfRadius * KF_BITS_SIZE, mfRadius * KF_BITS_SIZE);
        HostGraphics::DrawSprite(mLayerBitsTexture, &position, nullptr, &colour,
                                 MathHelper::ToRadians(mfSpin), &origin, &size, none, mfDepth, true);
    }
}

void Tornado::Draw(Camera& /*camera*/)
{
    // After the key the funnel is no longer drawn, but Update goes on moving the position, so hits
    // and the wipe continue.
    if (!mbIsPlaying || mAnimator.HasReachedKey(miDrawTimeline, "stop_tornado"))
        return;
    const Vector2 foot = WorldScreenCamera::WorldToScreenPosition(mPosition, true);
    for (const Layer* layer : maLayers)
        layer->Draw(foot);
}

void Tornado::DrawWipe(const vystl::wstring& /*name*/, Vector3 /*position*/, uint32_t /*value*/)
{
    // The screen's own pixels: the layout scaled to a screen of another shape leaves bars that
    // the wipe's shape, which spans the whole screen, also covers.
    float width = 0.0f;
    float height = 0.0f;
    Microsoft::Xna::Framework::HardwareInterface::GetScreenWidthAndHeight(width, height);
    // If either size is not positive, the layout size is used instead. The same flag is passed to
    // DrawSprite below, so size and flag must change together.
    const bool layout = width <= 0.0f || height <= 0.0f;
    Vector2 size = layout ? Vector2(static_cast<float>(HostScreen::getConsoleWidth()),
                                    static_cast<float>(HostScreen::getConsoleHeight()))
                          : Vector2(width, height);
    Color colour = Color::getBlack();
    Vector2 position(0.0f, 0.0f);
    Vector2 origin(0.0f, 0.0f);
    HostGraphics::DrawSprite(HostGraphics::getDot(), &position, nullptr, &colour, 0.0f, &origin, &size,
                             Microsoft::Xna::Framework::Graphics::SpriteEffects::None, 0.0f, layout);
}

// Everything at a greater X than the funnel's centre counts as hit, whatever its Y and Z. With the
// funnel at X 40, a position at 55 is hit and one at 30 is not yet.
bool Tornado::HasHitPosition(Vector3 position) const
{
    return mbIsPlaying && mPosition.X < position.X;
}

// Gives the leaning axis of the funnel at this layer, without the wobble used for drawing. Z is
// the layer number plus one, so layer 0 lies at height 1.
Tornado::Vector3 Tornado::LayerPosition(int layer) const
{
    Vector3 position = mPosition + WorldScreenCamera::PixelsToMetres(mLayerStep * static_cast<float>(layer));
    position.Z = static_cast<float>(layer + 1);
    return position;
}

Tornado::Vector3 Tornado::GetTornadoPosition(float height) const
{
    // Finds the lowest layer whose Z plus one is above the height. A height of 4.5 gives layer 3,
    // since 5 is the first such value, and the result has Z 4. Heights below 2 give layer 0, and
    // if no layer matches, the top one set here remains.
    int layer = miNumLayers - 1;
    for (int i = 0; i <= miNumLayers - 2; ++i) {
        if (static_cast<float>(i + 1) + 1.0f > height) {
            layer = i;
            break;
        }
    }
    return LayerPosition(layer);
}

int Tornado::GetObjectLayer(const ObjectId* object) const
{
    const int serial = object != nullptr ? object->getDEBUGValue() : 0;
    // The layer follows from the object's number alone, so the radius and position queries agree
    // for one object. With 12 layers, number 5 gives 15 % 12 = 3. A null object counts as number 0
    // and gets layer 0.
    const int layer = (serial * 3) % miNumObjectLayers;
    // The remainder of a negative number is negative or zero in C++, so it is moved up into the
    // valid range.
    return layer < 0 ? layer + miNumObjectLayers : layer;
}

float Tornado::GetTornadoLayerRadius(const ObjectId* object) const
{
    const float k = static_cast<float>(GetObjectLayer(object));
    // This is the radius formula of Initialize, in metres, and the two must stay in step. Layer 3
    // of 12 gives 241.5 * 3 / 12 + 50 = 110.375 pixels before conversion.
    return WorldScreenCamera::PixelsToMetresX(k * RadiusStep() / static_cast<float>(miNumLayers) +
                                              BaseRadius());
}

Tornado::Vector3 Tornado::GetTornadoLayerPosition(const ObjectId* object) const
{
    return LayerPosition(GetObjectLayer(object));
}

} // namespace ZarvoLib
