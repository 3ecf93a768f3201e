/*
 * Draws the smashbreaker charge as a bar with bubbles, short highlights on newly marked stretches,
 * fires when full and a separate busted look. SmashbreakerBar reads the player's vehicle each
 * frame, turns its percentage into a fraction from 0 to 1 and passes it to the segment, which
 * places everything from it. Busted and Released switch both bar and segment between the two
 * looks. The segment is created in LoadContent and may be null before that or after UnloadContent,
 * so the bar's methods check for it. Fires and highlights are raw pointers owned by the segment
 * and must leave the 2D tree before being deleted.
 */
#include "ZarvoLibHUD/SmashbreakerBar.h"

#include <algorithm>

#include "PerformanceMonitors.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibHUD/HUDFire.h"
#include "ZarvoLibHUD/SmashbreakerSegment.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;
using Microsoft::Xna::Framework::Graphics::Rectangle;

namespace {

constexpr char K_PLAY_KEY[] = "play";
constexpr float KF_FIRE_SCALE = 0.48f;
constexpr float KF_FIRE_GROW_TIME = 0.2f;
constexpr float KF_SMASHBREAKER_PULSE_RATE = 1.7f;

float NextUnit()
{
    return static_cast<float>(GameRandom::Get().NextDouble());
}

CGtTexture* Image(ImageDictionary::EImage image)
{
    return ImageDictionary::GetTexture(image);
}

// An image of the table's row, sized to itself.
CGt2dObjectImage MakeImage(ImageDictionary::EImage image)
{
    CGt2dObjectImage result(Image(image));
    result.setInnerSize(result.getInnerSize());
    return result;
}

// Visible itself and through every parent.
bool VisibleInTree(const CGt2dFrame& frame)
{
    for (const CGt2dFrame* f = &frame; f != nullptr; f = f->getParentFrame())
        if (!f->getVisible())
            return false;
    return true;
}

} // namespace

// ---- bubbles ----

void SmashbreakerBarBubble::OnAddToTree()
{
    AddChild(&mImage, 0);
}

void SmashbreakerBarBubble::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
}

// The start timeline serves as a delay: its named key sits at startDelay. The fade timeline is set
// up here but is not played until Update sees that key reached.
void SmashbreakerBarBubble::Construct(float startDelay, float speed, float scale)
{
    mImage = MakeImage(ImageDictionary::E_IMAGE_BUBBLE);
    mImage.setScaleFloat(scale);
    mfSpeed = speed;
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miStartTimeline);
    mAnimator.AddKey(miStartTimeline, startDelay, 0.0f, K_PLAY_KEY);
    mAnimator.Play(miStartTimeline);
    mAnimator.CreateTimeline(miFadeTimeline);
    mAnimator.AddKey(miFadeTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeTimeline, 0.3f, 1.0f);
}

void SmashbreakerBarBubble::Update()
{
    const float step = FrameClock::GetTimestep();
    mAnimator.Update(step);
    mImage.setAlpha(mAnimator.GetFloat(miFadeTimeline));
    // Movement goes on for as long as the key has been passed, while the fade below is started
    // just in the frame that passes it.
    if (mAnimator.HasReachedKey(miStartTimeline, K_PLAY_KEY))
        setPosition(getPosition() + Vector2(step * mfSpeed, 0.0f));
    if (mAnimator.HasJustReachedKey(miStartTimeline, K_PLAY_KEY))
        mAnimator.Play(miFadeTimeline);
}

// The key at the start delay is kept, so the bubble waits its own delay again before moving. The
// scale from Construct is kept as well.
void SmashbreakerBarBubble::Restart(float speed, float y)
{
    mfSpeed = speed;
    mAnimator.Reset(miFadeTimeline);
    mAnimator.Reset(miStartTimeline);
    mAnimator.Play(miStartTimeline);
    // Update has already set this frame's alpha, so without this the bubble would show at the left
    // edge with the alpha it had at the right.
    mImage.setAlpha(0.0f);
    setPosition(Vector2(5.0f, y));
}

void SmashbreakerBarBubbles::Construct()
{
    for (SmashbreakerBarBubble& bubble : maBubbles) {
        // The draws are made in this order: delay, speed, scale, height.
        const float delay = NextUnit();
        // A draw of 0.5 gives a speed of 210 pixels per second, a scale of 0.2 and a height of
        // 22.5.
        const float speed = 200.0f + 20.0f * NextUnit();
        const float scale = 0.15f + 0.1f * NextUnit();
        bubble.Construct(delay, speed, scale);
        bubble.setPosition(Vector2(5.0f, 10.0f + 25.0f * NextUnit()));
    }
    setInnerSize(Vector2(300.0f, 79.0f));
    setOriginalSize(Vector2(300.0f, 79.0f));
}

void SmashbreakerBarBubbles::OnAddToTree()
{
    for (SmashbreakerBarBubble& bubble : maBubbles)
        AddChild(&bubble, 0);
}

void SmashbreakerBarBubbles::OnRemoveFromTree()
{
    for (SmashbreakerBarBubble& bubble : maBubbles)
        bubble.RemoveFromTree();
}

// Bubbles run from x = 5 to 5 pixels short of the fill's edge. With the edge at 150 the limit is
// 145, which a bubble at 200 pixels per second reaches in 0.7 s. With the edge below 10 the limit
// lies left of the starting point, so waiting bubbles are restarted every frame and stay
// transparent.
void SmashbreakerBarBubbles::Update(float fillEdge)
{
    const float limit = fillEdge - 5.0f;
    for (SmashbreakerBarBubble& bubble : maBubbles) {
        bubble.Update();
        if (bubble.getPosition().X > limit) {
            // Drawn in its own statement because C++ does not fix the order in which arguments are
            // evaluated, and two draws in one call could swap.
            const float speed = 200.0f + 20.0f * NextUnit();
            bubble.Restart(speed, 10.0f + 25.0f * NextUnit());
        }
    }
}

// ---- highlights ----

SmashbreakerSegment::SmashbreakerSegmentHighlight::SmashbreakerSegmentHighlight(CGtTexture* fullTexture,
                                                                                Rectangle rectangle)
    : mSectionImage(fullTexture), mFlashImage(HostGraphics::getDot()), mRectangle(rectangle)
{
    mSectionImage.setColour(Color(255, 255, 255, 255));
    // The section shows just this part of the full-bar texture, at its natural size, so it lines
    // up with the full image when placed at the same offset.
    mSectionImage.setSourceRect(rectangle);
    mSectionImage.setInnerSize(
        Vector2(static_cast<float>(rectangle.Width), static_cast<float>(rectangle.Height)));
    mFlashImage.setInnerSize(
        Vector2(static_cast<float>(rectangle.Width), static_cast<float>(rectangle.Height)));
    mAnimator.CreateTimeline(miSectionTimeline);
    mAnimator.AddKey(miSectionTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miSectionTimeline, 0.3f, 0.0f);
    mAnimator.Play(miSectionTimeline);
    // The flash starts at alpha 0.2 and lasts 0.3 s like the section; UpdateHighlights tests the
    // section's timeline alone, so a longer flash would be cut off.
    mAnimator.CreateTimeline(miFlashTimeline);
    mAnimator.AddKey(miFlashTimeline, 0.0f, 0.2f);
    mAnimator.AddKey(miFlashTimeline, 0.3f, 0.0f);
    mAnimator.Play(miFlashTimeline);
}

void SmashbreakerSegment::SmashbreakerSegmentHighlight::OnAddToTree()
{
    AddChild(&mSectionImage, 0);
    AddChild(&mFlashImage, 0);
}

void SmashbreakerSegment::SmashbreakerSegmentHighlight::OnRemoveFromTree()
{
    mSectionImage.RemoveFromTree();
    mFlashImage.RemoveFromTree();
}

// ---- segment ----

SmashbreakerSegment::~SmashbreakerSegment()
{
    // Harmless after an explicit UnloadContent, because that leaves the highlight list empty and
    // the fire pointers null.
    UnloadContent();
}

void SmashbreakerSegment::LoadContent()
{
    mBackImage = MakeImage(ImageDictionary::E_IMAGE_SMASHBREAKERBACK01_SML);
    mFillImage = MakeImage(ImageDictionary::E_IMAGE_SMASHBREAKERBACK02_SML);
    mFullImage = MakeImage(ImageDictionary::E_IMAGE_SMASHBREAKERBACK03_SML);
    mBustedImage = MakeImage(ImageDictionary::E_IMAGE_SMASHBREAKERBAR_BUSTED);
    mBustedPulseImage = MakeImage(ImageDictionary::E_IMAGE_SMASHBREAKERBAR_BUSTED02);
    // Both busted images sit 43 pixels higher than the normal ones and stay hidden until Busted.
    for (CGt2dObjectImage* image : {&mBustedImage, &mBustedPulseImage}) {
        image->setPosition(image->getPosition() + Vector2(0.0f, -43.0f));
        image->setVisible(false);
    }
    // Loading again would otherwise overwrite the pointers and leak the earlier fires.
    DeleteFires();
    float x = KF_FIRE_START_POS.X;
    for (HUDFire*& fire : maFires) {
        fire = new HUDFire();
        fire->mFirePosition = Vector2(x, KF_FIRE_START_POS.Y);
        fire->mfFireScale = 1.0f;
        fire->LoadContent();
        fire->setScaleFloat(KF_FIRE_SCALE);
        // Neighbouring fires overlap: each starts half an image width after the one before, so a
        // width of 40 gives steps of 20.
        x += 0.5f * fire->mFireImage.getInnerSize().X;
    }
    mClipFrame.setIsClipFrame(true);
    mBubbles.Construct();
    mfFullTime = 0.0f;
    setInnerSize(mBackImage.getInnerSize());
    setOriginalSize(mBackImage.getInnerSize());
}

// Each highlight leaves the tree before its delete, or the parent would keep a pointer to freed
// memory.
void SmashbreakerSegment::DeleteHighlights()
{
    for (SmashbreakerSegmentHighlight* highlight : maHighlights) {
        highlight->RemoveFromTree();
        delete highlight;
    }
    maHighlights.clear();
}

void SmashbreakerSegment::DeleteFires()
{
    for (HUDFire*& fire : maFires) {
        if (fire != nullptr)
            fire->RemoveFromTree();
        delete fire;
        // Clearing the pointer lets LoadContent, UnloadContent and the destructor all call this
        // without a double delete.
        fire = nullptr;
    }
}

void SmashbreakerSegment::UnloadContent()
{
    DeleteHighlights();
    DeleteFires();
}

void SmashbreakerSegment::OnAddToTree()
{
    AddChild(&mBackImage, 0);
    for (HUDFire* fire : maFires)
        if (fire != nullptr)
            AddChild(fire, 0);
    AddChild(&mFillImage, 1);
    mClipFrame.setOriginalSize(Vector2(1.0f, 1.0f));
    mClipFrame.setInnerSize(Vector2(1.0f, 1.0f));
    // The layer is read from the fill image, so that image has to be added first.
    AddChild(&mClipFrame, mFillImage.getLayer());
    for (SmashbreakerSegmentHighlight* highlight : maHighlights)
        AddChild(highlight, 1);
    AddChild(&mFullImage, 2);
    AddChild(&mBubbles, 2);
    AddChild(&mBustedImage, 3);
    AddChild(&mBustedPulseImage, 4);
}

// Detaches the children without deleting them. Highlights stay in maHighlights, and OnAddToTree
// puts them back.
void SmashbreakerSegment::OnRemoveFromTree()
{
    for (CGt2dFrame* frame :
         std::initializer_list<CGt2dFrame*>{&mClipFrame, &mBackImage, &mFillImage, &mFullImage, &mBustedImage,
                                            &mBustedPulseImage, &mBubbles})
        frame->RemoveFromTree();
    for (HUDFire* fire : maFires)
        if (fire != nullptr)
            fire->RemoveFromTree();
    for (SmashbreakerSegmentHighlight* highlight : maHighlights)
        highlight->RemoveFromTree();
}

// Expects a fraction from 0 to 1, which the bar clamps. While not busted it sets the fill,
// highlights, fires and bubbles; while busted it pulses the busted image and makes the fires
// transparent.
void SmashbreakerSegment::Update(float fraction)
{
    const float width = getFillWidth();
    if (!mbBusted) {
        mClipFrame.setPosition(Vector2(KF_FILL_START, 0.0f));
        // The frame starts at KF_FILL_START, so that inset is taken off the width to keep the
        // right edge at width x fraction: with a fill width of 300 and half charge, the edge is at
        // 150.
        mClipFrame.setInnerSize(Vector2(width * fraction - KF_FILL_START, mFillImage.getInnerSize().Y));
        mFullImage.setVisible(fraction >= 1.0f);
        mFullImage.setAlpha(Pulse::PulseTime(KF_SMASHBREAKER_PULSE_RATE, 0.5f, 1.0f));
        // A full bar shows the whole full image, so highlights, which are pieces of the same
        // texture, are dropped at once.
        if (fraction < 1.0f)
            UpdateHighlights();
        else
            DeleteHighlights();
        const CGt2dFrame* parent = getParentFrame();
        // Counts how long the full image has really been on screen. Hiding the image or one of its
        // parents resets the time, so the fires grow from nothing when it shows again.
        if (VisibleInTree(mFullImage) && parent != nullptr && parent->getVisible())
            mfFullTime += FrameClock::GetGameTimestep();
        else
            mfFullTime = 0.0f;
        const bool lit = VisibleInTree(mFullImage);
        float x = KF_FIRE_START_POS.X;
        for (HUDFire* fire : maFires) {
            if (fire == nullptr)
                continue;
            fire->Update();
            fire->mbActive = lit;
            fire->mFireImage.setVisible(lit);
            // The fires reach full size in KF_FIRE_GROW_TIME: after 0.1 s the scale is 0.24, and
            // from 0.2 s on it stays 0.48.
            fire->mFireImage.setScaleFloat(KF_FIRE_SCALE *
                                           std::clamp(mfFullTime / KF_FIRE_GROW_TIME, 0.0f, 1.0f));
            fire->setAlpha(0.5f);
            fire->mFireImage.setPosition(Vector2(x, KF_FIRE_START_POS.Y));
            x += 0.5f * fire->mFireImage.getInnerSize().X;
        }
        mBubbles.Update(width * fraction);
    } else {
        mBustedPulseImage.setAlpha(Pulse::PulseTime(KF_SMASHBREAKER_PULSE_RATE, 0.0f, 1.0f));
        for (HUDFire* fire : maFires)
            if (fire != nullptr)
                fire->setAlpha(0.0f);
    }
    // The bubbles belong to a bar that is still charging, so they go when it is busted or visibly
    // full.
    mBubbles.setVisible(!mbBusted && !VisibleInTree(mFullImage));
}

// Takes fractions of the fill width. With a width of 200, 0.25 to 0.5 gives a piece 50 pixels
// wide, starting 50 pixels after KF_FILL_START. The same inset serves as the top margin.
void SmashbreakerSegment::AddHighlight(float from, float to)
{
    const float width = getFillWidth();
    const Rectangle rectangle(static_cast<int>(KF_FILL_START + width * from), static_cast<int>(KF_FILL_START),
                              static_cast<int>(width * (to - from)),
                              static_cast<int>(mFullImage.getInnerSize().Y - KF_FILL_START));
    auto* highlight = new SmashbreakerSegmentHighlight(mFullImage.getImageTexture(), rectangle);
    highlight->setPosition(Vector2(KF_FILL_START + width * from, KF_FILL_START));
    // From here the list owns the highlight; UpdateHighlights or DeleteHighlights frees it.
    maHighlights.push_back(highlight);
    // A segment out of the tree adds its highlights when it joins it (OnAddToTree); adding it here
    // too would list it twice and leave a stale child once it is deleted.
    if (getParentFrame() != nullptr)
        AddChild(highlight, 1);
}

void SmashbreakerSegment::UpdateHighlights()
{
    for (size_t i = 0; i < maHighlights.size();) {
        SmashbreakerSegmentHighlight* highlight = maHighlights[i];
        highlight->mAnimator.Update(FrameClock::GetTimestep());
        highlight->mSectionImage.setAlpha(highlight->mAnimator.GetFloat(highlight->miSectionTimeline));
        highlight->mFlashImage.setAlpha(highlight->mAnimator.GetFloat(highlight->miFlashTimeline));
        if (highlight->mAnimator.IsFinished(highlight->miSectionTimeline)) {
            highlight->RemoveFromTree();
            delete highlight;
            // Erasing moves the next highlight into index i, so i advances only in the other
            // branch; otherwise that one would miss a frame.
            maHighlights.erase(maHighlights.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void SmashbreakerSegment::Busted()
{
    mBackImage.setVisible(false);
    mFillImage.setVisible(false);
    mFullImage.setVisible(false);
    mBustedImage.setVisible(true);
    mBustedPulseImage.setVisible(true);
    mbBusted = true;
    // Update does not advance highlights while busted, so any left here would stay frozen on the
    // bar.
    DeleteHighlights();
}

void SmashbreakerSegment::Released()
{
    mBackImage.setVisible(true);
    mFillImage.setVisible(true);
    // Shown only provisionally: the next Update sets its visibility from the charge.
    mFullImage.setVisible(true);
    mBustedImage.setVisible(false);
    mBustedPulseImage.setVisible(false);
    mbBusted = false;
}

// ---- bar ----

SmashbreakerBar::~SmashbreakerBar()
{
    delete mpSegment;
}

void SmashbreakerBar::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    // Registers the monitor only while there is no id, so constructing again does not add a second
    // one.
    if (mUpdateMonitor == -1)
        mUpdateMonitor = HUDMonitors::Add("Smashbreaker Bar Update", mMonitorPage);
    mbBusted = false;
}

// Shows during a crash that is not a fall out of the world. Being busted keeps the bar up even
// when the smashbreaker is no longer available. The vehicle is tested before it is fetched and
// used.
bool SmashbreakerBar::getShowable() const
{
    Player& player = WorldScreenObjects::mPlayer;
    if (!(player.getSmashbreakerAvailable() || mbBusted) || !player.getHasAVehicle())
        return false;
    BasePlayerVehicle* vehicle = player.getCurrentPlayerVehicle();
    return !vehicle->getIsFallingOut() && vehicle->getIsCrashing();
}

void SmashbreakerBar::LoadContent()
{
    if (mpSegment != nullptr) {
        mpSegment->RemoveFromTree();
        delete mpSegment;
    }
    mpSegment = new SmashbreakerSegment();
    mpSegment->setPosition(Vector2(0.0f, 0.0f));
    mpSegment->LoadContent();
    mBustedText.Construct(Fonts::m2dHUDMessageFont, StringId::HUD_BUSTED, 52.0f,
                          CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mBustedText.setHandle(Vector2(0.5f, 0.5f));
    // Centres the text on the segment, 3 pixels up: a 300 x 80 segment puts it at (150, 37). The
    // size is known only after the segment's LoadContent.
    mBustedText.setPosition(mpSegment->getPosition() + mpSegment->getInnerSize() * 0.5f +
                            Vector2(0.0f, -3.0f));
    mBustedText.setVisible(false);
    setPosition(ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_SMASHBREAKER_BAR));
    // A bar already in the tree gets no new OnAddToTree call for this segment, so it is added
    // here; otherwise OnAddToTree does it.
    if (IsInTree())
        AddChild(mpSegment, 0);
}

void SmashbreakerBar::UnloadContent()
{
    if (mpSegment == nullptr)
        return;
    mpSegment->RemoveFromTree();
    mpSegment->UnloadContent();
    delete mpSegment;
    // The bar may live on without content, and the null pointer is what its other methods test.
    mpSegment = nullptr;
}

void SmashbreakerBar::OnAddToTree()
{
    HUDComponent::OnAddToTree();
    if (mpSegment != nullptr)
        AddChild(mpSegment, 0);
    AddChild(&mBustedText, 5);
    SetApplyGlobalScale(false);
}

void SmashbreakerBar::OnRemoveFromTree()
{
    if (mpSegment != nullptr)
        mpSegment->RemoveFromTree();
    mBustedText.RemoveFromTree();
}

void SmashbreakerBar::Reset()
{
    HUDComponent::Reset();
    // Clears the busted look and its text, so they do not carry over past a reset.
    Released();
}

void SmashbreakerBar::Update()
{
    HUDMonitors::Start(mUpdateMonitor);
    HUDComponent::Update();
    // The charge stays 0, an empty bar, when there is no vehicle or the vehicle has no
    // smashbreaker.
    float charge = 0.0f;
    Player& player = WorldScreenObjects::mPlayer;
    if (player.getHasAVehicle() && player.getCurrentPlayerVehicle()->getSmashbreaker() != nullptr)
        charge = player.getCurrentPlayerVehicle()->getSmashbreaker()->getSmashbreakerPercentage();
    // Turns a percentage into a fraction: 75 becomes 0.75, and anything from 100 up becomes 1,
    // which the segment treats as full.
    if (mpSegment != nullptr)
        mpSegment->Update(std::clamp(charge / 100.0f, 0.0f, 1.0f));
    HUDMonitors::Stop(mUpdateMonitor);
}

Vector4 SmashbreakerBar::getCollisionBox() const
{
    return mpSegment != nullptr ? mpSegment->getBoundingBox() : Vector4();
}

void SmashbreakerBar::Busted()
{
    mbBusted = true;
    if (mpSegment != nullptr)
        mpSegment->Busted();
    mBustedText.setVisible(true);
}

void SmashbreakerBar::Released()
{
    mbBusted = false;
    if (mpSegment != nullptr)
        mpSegment->Released();
    mBustedText.setVisible(false);
}

// Takes percentages, unlike the segment's method: 25 and 40 are passed on as 0.25 and 0.4. Without
// a segment the highlight is dropped.
void SmashbreakerBar::AddHighlight(float from, float to)
{
    if (mpSegment != nullptr)
        mpSegment->AddHighlight(from / 100.0f, to / 100.0f);
}

} // namespace ZarvoLib
