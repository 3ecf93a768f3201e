/*
 * Builds and animates the bar of segments, one for each vehicle plus an end segment. FillSegments
 * lays them out from left to right; FillFirstEmpty then marks crashes from the left and
 * EscapeLastEmpty marks escapes from the right, neither touching the end segment. UpdateSegments
 * must run each step for the highlights, glows and delayed red to advance. The bar owns its
 * segments, both those in use and the spares kept for the next filling.
 */
#include "ZarvoLibHUD/CrashedSegments.h"

#include <new>

#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibHUD/CrashedSegment.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

using IMG = ImageDictionary;

// The pictures of a segment, by whether it is the end segment.
struct SegmentImages {
    // The lit picture, the dark one that also lies beneath it, and the glow drawn over both.
    IMG::EImage fill;
    IMG::EImage dark;
    IMG::EImage glow;
};

constexpr SegmentImages K_ORDINARY_IMAGES{IMG::E_IMAGE_VEHICLESLEFTCOUNTER_GREEN,
                                          IMG::E_IMAGE_VEHICLESLEFTCOUNTER_DARKGREEN,
                                          IMG::E_IMAGE_VEHICLESLEFTCOUNTERHILITE_GREEN};
constexpr SegmentImages K_END_IMAGES{IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END,
                                     IMG::E_IMAGE_VEHICLESLEFTCOUNTER_ENDDARK,
                                     IMG::E_IMAGE_VEHICLESLEFTCOUNTER_ENDGLOW};

// Seconds after an escape until its segment turns red (simulation time).
constexpr float KF_RED_DELAY = 1.0f;

float TextureWidth(IMG::EImage image)
{
    const CGtTexture* texture = IMG::GetTexture(image);
    // A missing texture counts as size 0, so its segment takes no room in the bar.
    return texture != nullptr ? static_cast<float>(texture->getWidth()) : 0.0f;
}

float TextureHeight(IMG::EImage image)
{
    const CGtTexture* texture = IMG::GetTexture(image);
    return texture != nullptr ? static_cast<float>(texture->getHeight()) : 0.0f;
}

// Whether the classic mode tints the ordinary segment: where the first, third and sixth escapes
// land, counted from the right.
bool IsTinted(int index, int count)
{
    if (GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_CLASSIC)
        return false;
    // With 10 vehicles the tinted segments are at indices 9, 7 and 4.
    const int fromRight = count - 1 - index;
    return fromRight == 0 || fromRight == 2 || fromRight == 5;
}

} // namespace

// ---- one segment ----

CrashedSegment::CrashedSegment(ImageDictionary::EImage face)
    : mBacking(IMG::GetTexture(face)), mbEndSegment(face == IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END2)
{
    const SegmentImages& images = mbEndSegment ? K_END_IMAGES : K_ORDINARY_IMAGES;
    mBacking.setHandle(Vector2(0.0f, 0.0f));
    mGlow = CGt2dObjectImage(IMG::GetTexture(images.glow));
    mGlow.setHandle(Vector2(0.5f, 0.5f));
    // The glow is centred on the backing, so it grows evenly to all sides when the highlight
    // scales it to 2.2.
    mGlow.setPosition(mBacking.getInnerSize() * 0.5f);
    mUnderlay = CGt2dObjectImage(IMG::GetTexture(images.dark));
    mUnderlay.setHandle(Vector2(0.0f, 0.0f));
    mpFillTexture = IMG::GetTexture(images.fill);
    mpDarkTexture = IMG::GetTexture(images.dark);
    mGlow.setVisible(false);
    mUnderlay.setVisible(false);

    mAnimator.CreateTimeline(miHighlightScaleTimeline);
    mAnimator.AddKey(miHighlightScaleTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miHighlightScaleTimeline, 0.5f, 2.2f);
    mAnimator.CreateTimeline(miHighlightAlphaTimeline);
    mAnimator.AddKey(miHighlightAlphaTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miHighlightAlphaTimeline, 0.5f, 0.0f);
    // One pulse of the scrolling glow: up in 0.12 s, held until 0.24 s, gone at 0.4 s. Update
    // applies it to the backing as well, so the dark underlay shows through as it fades.
    mAnimator.CreateTimeline(miFillTimeline);
    mAnimator.AddKey(miFillTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFillTimeline, 0.12f, 1.0f);
    mAnimator.AddKey(miFillTimeline, 0.24f, 1.0f);
    mAnimator.AddKey(miFillTimeline, 0.4f, 0.0f);
    for (int timeline : {miHighlightScaleTimeline, miHighlightAlphaTimeline, miFillTimeline})
        mAnimator.SetType(timeline, Timeline::E_SMOOTH);
}

void CrashedSegment::OnAddToTree()
{
    AddChild(&mUnderlay, 0);
    AddChild(&mBacking, 0);
    AddChild(&mGlow, 1);
}

void CrashedSegment::OnRemoveFromTree()
{
    mUnderlay.RemoveFromTree();
    mBacking.RemoveFromTree();
    mGlow.RemoveFromTree();
}

// The highlight comes before the scrolling pulse, and with neither running the backing is opaque.
// The red delay is checked last, so the highlight it starts is first drawn on the next step.
void CrashedSegment::Update()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    if (mbHighlighting) {
        mAnimator.Play(miHighlightScaleTimeline);
        mAnimator.Play(miHighlightAlphaTimeline);
        if (mAnimator.IsFinished(miHighlightScaleTimeline))
            mbHighlighting = false;
        if (miState != E_STATE_EMPTY) {
            mGlow.setVisible(true);
            const float scale = mAnimator.GetFloat(miHighlightScaleTimeline);
            mGlow.setScale(Vector2(scale, scale));
            mGlow.setAlpha(mAnimator.GetFloat(miHighlightAlphaTimeline));
        }
    } else if (mAnimator.IsPlaying(miFillTimeline)) {
        mBacking.setImageTexture(mpFillTexture);
        mUnderlay.setVisible(true);
        mGlow.setVisible(true);
        mGlow.setScale(Vector2(1.0f, 1.0f));
        const float alpha = mAnimator.GetFloat(miFillTimeline);
        mGlow.setAlpha(alpha);
        mBacking.setAlpha(alpha);
    } else {
        mBacking.setAlpha(1.0f);
    }
    if (mfRedDelay > 0.0f) {
        mfRedDelay -= FrameClock::GetTimestep();
        if (mfRedDelay <= 0.0f) {
            mbHighlighting = true;
            // The delay runs out once per escape, so the red pictures are set once and the
            // highlight then flashes in red.
            mBacking.setImageTexture(IMG::GetTexture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_RED));
            mGlow.setImageTexture(IMG::GetTexture(IMG::E_IMAGE_VEHICLESLEFTCOUNTERHILITE_RED));
        }
    }
}

void CrashedSegment::Fill()
{
    mbHighlighting = true;
    mBacking.setImageTexture(mpFillTexture);
    miState = E_STATE_FILLED;
}

void CrashedSegment::Escape()
{
    miState = E_STATE_ESCAPED;
    // Only the state changes at once, which keeps the segment from being picked again; Update
    // shows the red when the delay is over.
    mfRedDelay = KF_RED_DELAY;
}

void CrashedSegment::ShowFull()
{
    mAnimator.Stop(miFillTimeline);
    mbGlowing = false;
    mGlow.setVisible(false);
    mBacking.setImageTexture(mpFillTexture);
}

void CrashedSegment::Glow()
{
    // The bar calls this on each step while the segment is lit. Without the check the pulse would
    // restart every time and never get past its beginning.
    if (mbGlowing)
        return;
    mbGlowing = true;
    mAnimator.Reset(miFillTimeline);
    mAnimator.Play(miFillTimeline);
}

void CrashedSegment::Darken()
{
    // A pulse still playing puts the fill picture back in Update, so the dark one stays only after
    // the pulse. Clearing the flag lets the next Glow start a new one.
    mBacking.setImageTexture(mpDarkTexture);
    mbGlowing = false;
}

// ---- the bar ----

CrashedSegments::~CrashedSegments()
{
    DeleteSegments();
}

void CrashedSegments::OnAddToTree()
{
    for (CrashedSegment* segment : maSegments)
        AddChild(segment, 0);
}

void CrashedSegments::OnRemoveFromTree()
{
    for (CrashedSegment* segment : maSegments)
        segment->RemoveFromTree();
}

void CrashedSegments::DeleteSegments()
{
    for (CrashedSegment* segment : maSegments) {
        if (segment->IsInTree())
            segment->RemoveFromTree();
        delete segment;
    }
    maSegments.clear();
    for (CrashedSegment* segment : maSpareSegments)
        delete segment;
    maSpareSegments.clear();
}

void CrashedSegments::ReserveSegments(int count)
{
    // One more than the vehicles, for the end segment. A negative count is taken as 0. Segments
    // already in the bar count too, since FillSegments turns them into spares.
    const size_t wanted = static_cast<size_t>(count < 0 ? 0 : count) + 1;
    maSegments.reserve(wanted);
    maSpareSegments.reserve(wanted);
    while (maSegments.size() + maSpareSegments.size() < wanted)
        maSpareSegments.push_back(new CrashedSegment(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY));
}

CrashedSegment* CrashedSegments::MakeSegment(IMG::EImage face)
{
    if (maSpareSegments.empty())
        return new CrashedSegment(face);
    CrashedSegment* segment = maSpareSegments.back();
    maSpareSegments.pop_back();
    // Rebuilds the spare in its own memory, which resets its state, timelines and pictures without
    // a new allocation. The spare must be out of the tree by now, and it can still be deleted
    // normally later.
    segment->~CrashedSegment();
    return ::new (static_cast<void*>(segment)) CrashedSegment(face);
}

void CrashedSegments::FillSegments(bool visible, int count)
{
    // The segments of the bar before go aside, detached, to be made anew below.
    for (CrashedSegment* segment : maSegments) {
        if (segment->IsInTree())
            segment->RemoveFromTree();
        maSpareSegments.push_back(segment);
    }
    maSegments.clear();
    float x = 0.0f;
    auto append = [&](IMG::EImage face) {
        CrashedSegment* segment = MakeSegment(face);
        segment->setPosition(Vector2(x, 0.0f));
        segment->setHandle(Vector2(0.0f, 0.0f));
        segment->setVisible(visible);
        maSegments.push_back(segment);
    };
    for (int i = 0; i < count; ++i) {
        const IMG::EImage face = IsTinted(i, count) ? IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY_TINT
                                                    : IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY;
        append(face);
        // x moves on by the width of the picture just placed, so tinted and plain segments may
        // differ in width.
        x += TextureWidth(face);
    }
    append(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END2);
    const Vector2 size(x + TextureWidth(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END2),
                       TextureHeight(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END2));
    setInnerSize(size);
    setOriginalSize(size);
}

void CrashedSegments::UpdateInAndOutAnimation()
{
    float progress = 0.0f;
    // On the way out progress is the share of time left, on the way in the share gone. With 4
    // segments and progress 0.6 the first two show, as 0.25 and 0.5 lie below it. With neither
    // flag set, all are hidden.
    if (mbAnimatingOut)
        progress = mfAnimClock / mfAnimDuration;
    else if (mbAnimatingIn)
        progress = 1.0f - mfAnimClock / mfAnimDuration;
    const float count = static_cast<float>(maSegments.size());
    for (size_t i = 0; i < maSegments.size(); ++i)
        maSegments[i]->setVisible(progress > static_cast<float>(i + 1) / count);
}

void CrashedSegments::StartInOutAnimation(float duration, bool out)
{
    // UpdateInAndOutAnimation divides by the duration, so it must be greater than 0.
    mfAnimDuration = duration;
    mfAnimClock = duration;
    mbAnimatingOut = out;
    mbAnimatingIn = !out;
}

void CrashedSegments::ClearAnimation()
{
    mfAnimClock = -1.0f;
    miGlowPhase = 0;
    mfGlowTimer = 0.0f;
    mbAnimatingOut = false;
    mbAnimatingIn = false;
}

void CrashedSegments::UpdateCrashometerScrollingGlow(int count)
{
    mfGlowTimer += FrameClock::GetGameTimestep();
    if (mfGlowTimer >= KF_GLOW_STEP) {
        mfGlowTimer = 0.0f;
        if (++miGlowPhase == KI_GLOW_PHASES)
            miGlowPhase = 0;
    }
    const int last = static_cast<int>(maSegments.size()) - 1;
    // Only the crashed segments at the left take part. In phase 1, index 1 and each
    // KI_GLOW_PHASES-th one after it light up and the others darken, so the light moves one
    // segment to the right per step.
    for (int i = 0; i < count && i < last; ++i) {
        const bool lit = i % KI_GLOW_PHASES == miGlowPhase;
        auto treat = [lit](CrashedSegment* segment) {
            if (lit)
                segment->Glow();
            else
                segment->Darken();
        };
        treat(maSegments[static_cast<size_t>(i)]);
        // The end segment goes with the last ordinary segment.
        if (i == last - 1)
            treat(maSegments[static_cast<size_t>(last)]);
    }
}

void CrashedSegments::UpdateSegments()
{
    for (CrashedSegment* segment : maSegments)
        segment->Update();
}

bool CrashedSegments::FillFirstEmpty()
{
    // Stops before the end segment, which stands for no vehicle. False means that no empty segment
    // was left.
    for (size_t i = 0; i + 1 < maSegments.size(); ++i)
        if (maSegments[i]->IsEmpty()) {
            maSegments[i]->Fill();
            return true;
        }
    return false;
}

bool CrashedSegments::EscapeLastEmpty()
{
    // The index starts past the end and i - 1 is used, so the end segment is skipped: of 11
    // segments, index 9 is tried first. An empty bar ends the loop at once.
    for (size_t i = maSegments.size(); i-- > 1;)
        if (maSegments[i - 1]->IsEmpty()) {
            maSegments[i - 1]->Escape();
            return true;
        }
    return false;
}

void CrashedSegments::ShowAllFull()
{
    for (CrashedSegment* segment : maSegments)
        segment->ShowFull();
}

float CrashedSegments::getEndX() const
{
    // Half the end segment's width is taken off the right edge, which gives its middle: a bar from
    // 100, 300 wide with a 20 wide end, gives 390.
    return getTopLeft().X + getInnerSize().X - 0.5f * TextureWidth(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END2);
}

} // namespace ZarvoLib
