/*
 * Draws the arcade gauge of escapes, one segment for each escape allowed, and animates marks that
 * land on it or are taken back. ArcadeEscapes owns the segments: it builds them from the counts in
 * WorldScreenObjects when it enters the tree and deletes them when it leaves. Its setters pick a
 * segment, start timelines and raise a flag on it. UpdateAnimation then calls the segment's Update
 * each frame, which advances one Animator and lets the raised flags decide how the images follow
 * it. Named keys chain one stage to the next, and ResetElements brings a landing or a give-back to
 * rest.
 */
#include "ZarvoLibHUD/ArcadeEscapes.h"

#include <initializer_list>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;

namespace {

// Key names that the update methods poll to start the next stage or a sound; the key and its poll
// must use the same name.
constexpr char K_SCALED[] = "scaled";
constexpr char K_MOVED[] = "moved";
constexpr char K_BEGIN[] = "begin";
constexpr char K_SWITCH[] = "switch";
constexpr char K_PLAY_POP[] = "play_pop";
constexpr char K_PLAY_WHOOSH[] = "play_whoosh";
// The size at which a mark settles. The growing timelines end on it, so ResetElements can set it
// without a visible jump.
constexpr float KF_REST = ArcadeEscapedSegment::KF_REST_SCALE;
// The warning pulse of a red mark: its rate and range.
constexpr float KF_WARNING_RATE = 2.0f;
constexpr float KF_WARNING_HIGH = 0.84f;

CGtTexture* Lit()
{
    return ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_LIT);
}
CGtTexture* Unlit()
{
    return ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_UNLIT);
}
CGtTexture* Ambulance()
{
    return ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_AMBULANCE);
}

bool InArcadeMode()
{
    return GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ARCADE;
}

// A timeline of (time, value) keys, created.
void FloatTimeline(Animator& animator, int& handle, std::initializer_list<std::pair<float, float>> keys)
{
    animator.CreateTimeline(handle);
    for (const auto& [time, value] : keys)
        animator.AddKey(handle, time, value);
}

} // namespace

ArcadeEscapedSegment::ArcadeEscapedSegment(Vector2 position, Vector2 handle) : mHome(position)
{
    // The mark and its echo start with the same texture and lie exactly over the slot, so the echo
    // can swell out of the mark when it lands.
    for (auto [image, texture] :
         {std::pair{&mIconImage, Lit()}, std::pair{&mSlotImage, Unlit()}, std::pair{&mEchoImage, Lit()}}) {
        *image = CGt2dObjectImage(texture);
        image->setPosition(position);
        image->setHandle(handle);
        image->setScaleFloat(KF_REST);
    }
    mIconImage.setVisible(false);
    mEchoImage.setVisible(false);

    FloatTimeline(mAnimator, miAppearAlphaTimeline, {{0.0f, 0.0f}, {0.4f, 1.0f}});
    // Holds full alpha until 0.8 s and then fades. The ambulance mark flies from 0.4 s to 0.9 s,
    // so it is already fading when it reaches the slot.
    FloatTimeline(mAnimator, miAmbulanceAlphaTimeline,
                  {{0.0f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.3f, 0.0f}});
    // Overshoots to 1.05 before settling. The "scaled" key at 0.4 s releases the move, and the
    // flat stretch up to 0.8 s holds the size during the flight.
    FloatTimeline(mAnimator, miScaleTimeline, {{0.0f, 0.0f}, {0.25f, 1.05f}});
    mAnimator.AddKey(miScaleTimeline, 0.4f, KF_REST, K_SCALED);
    mAnimator.AddKey(miScaleTimeline, 0.8f, KF_REST);
    FloatTimeline(mAnimator, miRotationTimeline, {{0.0f, 45.0f}, {0.4f, 45.0f}, {0.8f, 0.0f}});
    FloatTimeline(mAnimator, miEchoAlphaTimeline, {{0.0f, 1.0f}, {0.3f, 0.0f}});
    FloatTimeline(mAnimator, miEchoScaleTimeline, {{0.0f, KF_REST}, {0.3f, 1.4f}});
    // The move and the three super timelines stay without keys here, since their points and delay
    // are known only when StartMove or StartSuperFeatureAnimation runs.
    mAnimator.CreateTimeline(miMoveTimeline);
    mAnimator.CreateTimeline(miSuperScaleTimeline);
    mAnimator.CreateTimeline(miSuperMoveTimeline);
    mAnimator.CreateTimeline(miSuperAlphaTimeline);
    mAnimator.CreateTimeline(miGiveBackAlphaTimeline);
    // Times count from PlayGiveBack: a wait of one second, a fade in by 1.2 s, the shrink onto the
    // slot by 1.5 s, where "switch" clears the slot, and a fade out by 1.8 s.
    mAnimator.AddKey(miGiveBackAlphaTimeline, 1.0f, 0.0f, K_BEGIN);
    mAnimator.AddKey(miGiveBackAlphaTimeline, 1.2f, 1.0f);
    mAnimator.AddKey(miGiveBackAlphaTimeline, 1.5f, 1.0f, K_SWITCH);
    mAnimator.AddKey(miGiveBackAlphaTimeline, 1.8f, 0.0f);
    FloatTimeline(mAnimator, miGiveBackScaleTimeline, {{1.2f, 1.4f}, {1.5f, KF_REST}});
    // The echo starts at 1.5 s, the moment of "switch", and its end at 2.0 s is what finishes the
    // whole give-back.
    FloatTimeline(mAnimator, miGiveBackEchoScaleTimeline, {{1.5f, KF_REST}, {2.0f, 1.4f}});
    FloatTimeline(mAnimator, miGiveBackEchoAlphaTimeline, {{1.5f, 1.0f}, {2.0f, 0.0f}});

    AudioMixer::CreateInstance(mpBellSound, AudioDictionary::E_POWER_BAR_ESCAPE_POP);
    AudioMixer::CreateInstance(mpWhooshSound, AudioDictionary::E_POWER_BAR_ESCAPE_MOVE);
}

ArcadeEscapedSegment::~ArcadeEscapedSegment()
{
    AudioMixer::DestroyInstance(mpBellSound);
    AudioMixer::DestroyInstance(mpWhooshSound);
}

void ArcadeEscapedSegment::OnAddToTree()
{
    AddChild(&mIconImage, 2);
    AddChild(&mSlotImage, 1);
    AddChild(&mEchoImage, 3);
}

void ArcadeEscapedSegment::OnRemoveFromTree()
{
    mIconImage.RemoveFromTree();
    mSlotImage.RemoveFromTree();
    mEchoImage.RemoveFromTree();
}

// Runs one frame in a fixed order: clock first, then the flagged animations, then the warning and
// the settled state, which may overwrite what the animations set.
void ArcadeEscapedSegment::Update()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    if (mbArriving)
        UpdateRedAnimateIn();
    if (mbAmbulance)
        UpdateGreenReplaceRed();
    if (mbGivingBack)
        UpdateArcadeFeatureGreenReplaceRed();
    // The alpha timeline stands for the whole flight, as it ends together with the move at delay +
    // 1.0 s; mbFlying remembers that there was a flight to finish.
    if (mAnimator.IsPlaying(miSuperAlphaTimeline)) {
        UpdateSuperFeatureAnimation();
    } else if (mbFlying) {
        // The flight's last sampled frame still showed the mark faintly: once the flight is over
        // the mark is gone, not left at the power bar.
        mbFlying = false;
        mIconImage.setVisible(false);
    }
    // Comes after the animations, so while the warning holds, its pulse replaces any scale they
    // wrote in this frame.
    if (mbWarning)
        mIconImage.setScaleFloat(Pulse::PulseTime(KF_WARNING_RATE, KF_REST, KF_WARNING_HIGH));
    // Shows the settled mark in place of the empty slot. It must follow the animations: when an
    // arrival ends, ResetElements hides the icon, and this brings it back in the same frame.
    if (mbEscaped && !mbArriving && !mbAmbulance) {
        mIconImage.setVisible(true);
        mSlotImage.setVisible(false);
    }
}

// Returns the images to an empty slot and ends an arrival or ambulance landing. mbEscaped is left
// alone, so an escaped segment shows its mark again on the next pass through the end of Update.
void ArcadeEscapedSegment::ResetElements()
{
    mbArriving = false;
    mbAmbulance = false;
    mSlotImage.setVisible(true);
    mSlotImage.setImageTexture(Unlit());
    mSlotImage.setScaleFloat(KF_REST);
    mIconImage.setScaleFloat(KF_REST);
    mIconImage.setVisible(false);
    mIconImage.setRotation(0.0f);
    mIconImage.setAlpha(1.0f);
    mEchoImage.setScaleFloat(0.0f);
    mEchoImage.setVisible(false);
    mEchoImage.setAlpha(1.0f);
    // Rewinds the timelines so the next run starts from zero. The move timeline is not among them,
    // because StartMove refills it each time.
    for (int timeline : {miRotationTimeline, miAppearAlphaTimeline, miAmbulanceAlphaTimeline, miScaleTimeline,
                         miEchoAlphaTimeline, miEchoScaleTimeline, miGiveBackAlphaTimeline,
                         miGiveBackScaleTimeline, miGiveBackEchoScaleTimeline, miGiveBackEchoAlphaTimeline})
        mAnimator.Reset(timeline);
}

// Prepares the flight from the given point to the slot, for a landing escape and for an ambulance
// alike. It resets the segment first, so callers must set their flags and textures after it.
void ArcadeEscapedSegment::StartMove(Vector2 from)
{
    ResetElements();
    // Clearing also stops the move: it starts only when the mark has grown ("scaled").
    mAnimator.ClearKeyframesSafe(miMoveTimeline);
    mAnimator.AddKey(miMoveTimeline, 0.0f, from);
    mAnimator.AddKey(miMoveTimeline, 0.5f, mHome, K_MOVED);
    mAnimator.Play(miAppearAlphaTimeline);
    mAnimator.Play(miScaleTimeline);
}

// Plays a new escape in three stages linked by keys: the mark grows for 0.4 s, flies for 0.5 s,
// and its echo swells for 0.3 s, about 1.2 s in all.
void ArcadeEscapedSegment::UpdateRedAnimateIn()
{
    mIconImage.setScaleFloat(mAnimator.GetFloat(miScaleTimeline));
    mIconImage.setVisible(true);
    mIconImage.setPosition(mAnimator.GetVector2(miMoveTimeline));
    mIconImage.setAlpha(mAnimator.GetFloat(miAppearAlphaTimeline));
    mEchoImage.setAlpha(mAnimator.GetFloat(miEchoAlphaTimeline));
    mEchoImage.setScaleFloat(mAnimator.GetFloat(miEchoScaleTimeline));
    mSlotImage.setVisible(true);
    if (mAnimator.HasJustReachedKey(miScaleTimeline, K_SCALED))
        mAnimator.Play(miMoveTimeline);
    if (mAnimator.HasJustReachedKey(miMoveTimeline, K_MOVED)) {
        mEchoImage.setVisible(true);
        mAnimator.Play(miEchoAlphaTimeline);
        mAnimator.Play(miEchoScaleTimeline);
    }
    // The echo is the last stage, so its end closes the animation; ResetElements also rewinds this
    // timeline, so the finish is not seen again.
    if (mAnimator.IsFinished(miEchoScaleTimeline))
        ResetElements();
}

// Plays an ambulance that flies in turned by 45 degrees, straightens by 0.8 s and clears the mark
// it lands on. The stages follow the same keys as a new escape.
void ArcadeEscapedSegment::UpdateGreenReplaceRed()
{
    // The segment no longer counts as escaped, and UpdateAnimation refreshes the warning of
    // escaped segments alone, so it has to be cleared here.
    mbWarning = false;
    // Playing a timeline that plays already goes on where it stands.
    for (int timeline : {miRotationTimeline, miAmbulanceAlphaTimeline, miScaleTimeline})
        mAnimator.Play(timeline);
    mIconImage.setScaleFloat(mAnimator.GetFloat(miScaleTimeline));
    mIconImage.setVisible(true);
    mIconImage.setPosition(mAnimator.GetVector2(miMoveTimeline));
    mIconImage.setRotation(mAnimator.GetFloat(miRotationTimeline));
    mIconImage.setAlpha(mAnimator.GetFloat(miAmbulanceAlphaTimeline));
    mEchoImage.setAlpha(mAnimator.GetFloat(miEchoAlphaTimeline));
    mEchoImage.setScaleFloat(mAnimator.GetFloat(miEchoScaleTimeline));
    mSlotImage.setVisible(true);
    mSlotImage.setScaleFloat(KF_REST);
    if (mAnimator.HasJustReachedKey(miScaleTimeline, K_SCALED))
        mAnimator.Play(miMoveTimeline);
    if (mAnimator.HasJustReachedKey(miMoveTimeline, K_MOVED)) {
        mEchoImage.setVisible(true);
        // Until the ambulance lands, the slot image itself shows the old mark, set by
        // SetEscapedDecreased; the landing swaps it for the empty slot.
        mSlotImage.setImageTexture(Unlit());
        mSlotImage.setScaleFloat(KF_REST);
        mAnimator.Play(miEchoAlphaTimeline);
        mAnimator.Play(miEchoScaleTimeline);
    }
    if (mAnimator.IsFinished(miEchoScaleTimeline))
        ResetElements();
}

void ArcadeEscapedSegment::PlayGiveBack()
{
    for (int timeline : {miGiveBackAlphaTimeline, miGiveBackScaleTimeline, miGiveBackEchoScaleTimeline,
                         miGiveBackEchoAlphaTimeline})
        mAnimator.Play(timeline);
}

// Plays an ambulance that appears over the slot without flying there, timed wholly by the
// give-back timelines.
void ArcadeEscapedSegment::UpdateArcadeFeatureGreenReplaceRed()
{
    // Runs once, when the wait is over. The slot image takes over the lit picture, which frees the
    // icon and the echo to become the ambulance.
    if (mAnimator.HasJustReachedKey(miGiveBackAlphaTimeline, K_BEGIN)) {
        mbEscaped = false;
        mSlotImage.setImageTexture(Lit());
        mIconImage.setImageTexture(Ambulance());
        mEchoImage.setImageTexture(Ambulance());
        mSlotImage.setScaleFloat(KF_REST);
        mIconImage.setScaleFloat(KF_REST);
        mEchoImage.setScaleFloat(0.0f);
    }
    // Leaves the segment untouched during the first second, so the escaped mark goes on showing
    // and pulsing until the ambulance comes.
    if (!mAnimator.HasReachedKey(miGiveBackAlphaTimeline, K_BEGIN))
        return;
    mbWarning = false;
    mIconImage.setScaleFloat(mAnimator.GetFloat(miGiveBackScaleTimeline));
    mIconImage.setVisible(true);
    mIconImage.setAlpha(mAnimator.GetFloat(miGiveBackAlphaTimeline));
    mEchoImage.setAlpha(mAnimator.GetFloat(miGiveBackEchoAlphaTimeline));
    mEchoImage.setScaleFloat(mAnimator.GetFloat(miGiveBackEchoScaleTimeline));
    mSlotImage.setVisible(true);
    mSlotImage.setScaleFloat(KF_REST);
    // At 1.5 s the ambulance has shrunk to its resting size; the slot empties beneath it and the
    // echo appears.
    if (mAnimator.HasJustReachedKey(miGiveBackAlphaTimeline, K_SWITCH)) {
        mEchoImage.setVisible(true);
        mSlotImage.setImageTexture(Unlit());
        mSlotImage.setScaleFloat(KF_REST);
    }
    if (mAnimator.IsFinished(miGiveBackEchoScaleTimeline))
        ResetElements();
}

// Sends an ambulance mark from the slot to the target after a delay. With a delay of 0.25 s it
// grows from 0.25 s to 0.75 s, flies until 1.25 s and fades from 1.05 s on.
void ArcadeEscapedSegment::StartSuperFeatureAnimation(float delay, Vector2 target)
{
    // All three flight timelines start empty, so that a second flight replaces the first rather
    // than adding keys to it.
    for (int timeline : {miSuperScaleTimeline, miSuperMoveTimeline, miSuperAlphaTimeline})
        mAnimator.ClearKeyframesSafe(timeline);
    mAnimator.AddKey(miSuperScaleTimeline, delay, 0.0f);
    mAnimator.AddKey(miSuperScaleTimeline, delay + 0.35f, 0.84f, K_PLAY_POP);
    mAnimator.AddKey(miSuperScaleTimeline, delay + 0.5f, KF_REST);
    mAnimator.AddKey(miSuperMoveTimeline, delay, mHome);
    // Repeats the home position, so the mark stays put while it grows and the whoosh sounds just
    // as it leaves.
    mAnimator.AddKey(miSuperMoveTimeline, delay + 0.5f, mHome, K_PLAY_WHOOSH);
    mAnimator.AddKey(miSuperMoveTimeline, delay + 1.0f, target);
    mAnimator.AddKey(miSuperAlphaTimeline, delay, 1.0f);
    mAnimator.AddKey(miSuperAlphaTimeline, delay + 0.8f, 1.0f);
    mAnimator.AddKey(miSuperAlphaTimeline, delay + 1.0f, 0.0f);
    for (int timeline : {miSuperScaleTimeline, miSuperMoveTimeline, miSuperAlphaTimeline})
        mAnimator.Play(timeline);
    mIconImage.setImageTexture(Ambulance());
    mIconImage.setVisible(true);
    // The mark is made visible at once, so a scale of zero hides it until the delay has passed.
    mIconImage.setScaleFloat(0.0f);
    mbFlying = true;
}

void ArcadeEscapedSegment::UpdateSuperFeatureAnimation()
{
    mIconImage.setScaleFloat(mAnimator.GetFloat(miSuperScaleTimeline));
    mIconImage.setPosition(mAnimator.GetVector2(miSuperMoveTimeline));
    mIconImage.setAlpha(mAnimator.GetFloat(miSuperAlphaTimeline));
    // The instance pointers are tested because a segment may have no sound; the flight then goes
    // on silently.
    if (mAnimator.HasJustReachedKey(miSuperScaleTimeline, K_PLAY_POP) && mpBellSound != nullptr)
        mpBellSound->Play();
    if (mAnimator.HasJustReachedKey(miSuperMoveTimeline, K_PLAY_WHOOSH) && mpWhooshSound != nullptr)
        mpWhooshSound->Play();
}

// Builds the segments before the base class call, so the gauge matches the current counts each
// time the HUD shows it.
void ArcadeEscapes::OnAddToTree()
{
    SetEscapes();
    HUDComponent::OnAddToTree();
    setScaleFloat(KF_SCALE);
    SetApplyGlobalScale(false);
}

// Drops the segments with any animation still running. While there are none, the setters find
// nothing to change, and the next SetEscapes reads the counts afresh.
void ArcadeEscapes::OnRemoveFromTree()
{
    DeleteSegments();
}

void ArcadeEscapes::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    // The list keeps room for the most slots a level allows, so that the gauge rebuilt as the HUD
    // arrives makes no heap call for it.
    maSegments.reserve(static_cast<size_t>(WorldScreenObjects::KI_MAX_ESCAPED_VEHICLES));
    // A negative time means that the final clock is not running; UpdateAnimation sets it to zero
    // to start it.
    mfFinalTime = -1.0f;
    mbFinalStarted = false;
}

bool ArcadeEscapes::getShowable() const
{
    return InArcadeMode();
}

void ArcadeEscapes::LoadContent()
{
    DeleteSegments();
    setPosition(Vector2(KF_X, KF_Y));
}

void ArcadeEscapes::UnloadContent()
{
    DeleteSegments();
}

// Clears the final clock so it can run again; the segments stay as they are.
void ArcadeEscapes::Reset()
{
    HUDComponent::Reset();
    mfFinalTime = -1.0f;
    mbFinalStarted = false;
}

// Frees the segments, which this class owns through raw pointers. It does nothing on an empty
// list, so it may be called repeatedly.
void ArcadeEscapes::DeleteSegments()
{
    for (ArcadeEscapedSegment*& segment : maSegments) {
        // Has to come before the delete, so that the tree is not left with a freed child.
        segment->RemoveFromTree();
        delete segment;
        segment = nullptr;
    }
    maSegments.clear();
}

// Rebuilds the row from left to right, with the first getNumEscaped() segments marked. With three
// allowed and one escaped, the first is marked and the other two are empty.
void ArcadeEscapes::SetEscapes()
{
    DeleteSegments();
    float x = 0.0f;
    // The allowed count is asked again before every slot.
    for (int i = 0; i < WorldScreenObjects::getMaxEscapingVehicles(); ++i) {
        auto* segment = new ArcadeEscapedSegment(Vector2(x, 0.0f), Vector2(0.5f, 0.5f));
        maSegments.push_back(segment);
        if (i < WorldScreenObjects::getNumEscaped())
            segment->mbEscaped = true;
        AddChild(segment, KI_SEGMENT_LAYER);
        x += KF_SEGMENT_SPACING;
    }
    // The width follows from the segments actually built, so it is zero when no escapes are
    // allowed.
    const Vector2 size(KF_SEGMENT_SPACING * static_cast<float>(maSegments.size()), KF_HEIGHT);
    setInnerSize(size);
    setOriginalSize(size);
    SetApplyGlobalScale(false);
}

bool ArcadeEscapes::UpdateAnimation(float /*elapsedSeconds*/)
{
    if (!InArcadeMode())
        return false;
    const int escaped = WorldScreenObjects::getNumEscaped();
    const int allowed = WorldScreenObjects::getMaxEscapingVehicles();
    for (ArcadeEscapedSegment* segment : maSegments) {
        segment->Update();
        // Escaped marks pulse from one short of the limit: with three allowed, from the second
        // escape on. The flag is set after Update, so the pulse shows from the next frame.
        if (segment->mbEscaped)
            segment->mbWarning = escaped >= allowed - 1;
    }
    // The flag lets the clock start once until Reset or Construct clears it, even though the
    // counts stay equal for many frames.
    if (escaped == allowed && !mbFinalStarted) {
        mbFinalStarted = true;
        mfFinalTime = 0.0f;
    }
    if (mfFinalTime >= 0.0f)
        mfFinalTime += FrameClock::GetGameTimestep();
    return false;
}

// Spans the row from the first slot's top left to the last slot's bottom right, as left, top,
// right and bottom rather than as a size. An empty row gives a zero box.
Vector4 ArcadeEscapes::getCollisionBox() const
{
    if (maSegments.empty())
        return Vector4();
    const CGt2dObjectImage& first = maSegments.front()->mSlotImage;
    const CGt2dObjectImage& last = maSegments.back()->mSlotImage;
    return Vector4(first.getTopLeft().X, first.getTopLeft().Y, last.getTopLeft().X + last.getInnerSize().X,
                   last.getTopLeft().Y + last.getInnerSize().Y);
}

// Marks the first free segment, so escapes fill from the left. When all are taken, nothing
// changes.
void ArcadeEscapes::SetEscapedIncreased(Vector2 from)
{
    for (ArcadeEscapedSegment* segment : maSegments) {
        if (segment->mbEscaped)
            continue;
        // Must precede the flags and textures below, since it resets the segment and would clear
        // mbArriving.
        segment->StartMove(from);
        segment->mbEscaped = true;
        segment->mIconImage.setImageTexture(Lit());
        segment->mEchoImage.setImageTexture(Lit());
        segment->mbArriving = true;
        return;
    }
}

// Searches from the right, so marks are taken back in the reverse of the order in which they fill.
// Returns null when none is escaped.
ArcadeEscapedSegment* ArcadeEscapes::LastEscaped() const
{
    for (auto it = maSegments.rbegin(); it != maSegments.rend(); ++it)
        if ((*it)->mbEscaped)
            return *it;
    return nullptr;
}

void ArcadeEscapes::SetEscapedDecreased(Vector2 from)
{
    ArcadeEscapedSegment* segment = LastEscaped();
    if (segment == nullptr)
        return;
    segment->StartMove(from);
    segment->mbEscaped = false;
    // The slot image keeps the old mark in view while the icon becomes the ambulance. Set after
    // StartMove, which has just put the empty picture there.
    segment->mSlotImage.setImageTexture(Lit());
    segment->mIconImage.setImageTexture(Ambulance());
    segment->mEchoImage.setImageTexture(Ambulance());
    segment->mbAmbulance = true;
    segment->mSlotImage.setScaleFloat(ArcadeEscapedSegment::KF_REST_SCALE);
    segment->mIconImage.setScaleFloat(ArcadeEscapedSegment::KF_REST_SCALE);
    segment->mEchoImage.setScaleFloat(0.0f);
}

// Takes back the last mark in place. mbEscaped stays true until the "begin" key one second later,
// so the mark remains visible during the wait.
void ArcadeEscapes::GiveEscapeBack()
{
    ArcadeEscapedSegment* segment = LastEscaped();
    if (segment == nullptr)
        return;
    segment->mbGivingBack = true;
    segment->PlayGiveBack();
}

} // namespace ZarvoLib
