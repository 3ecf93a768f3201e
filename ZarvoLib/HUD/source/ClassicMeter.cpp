/*
 * Runs the classic mode's vehicle bar and the icons that fly to its end when vehicles escape.
 * FillBar lays the bar out from the traffic count when the meter enters the tree with traffic
 * incoming; DisplayZudav and DisplayEscaped then each take one vehicle off the count and mark a
 * segment. UpdateAnimation moves the icons, the drumroll, the glow, the segments and the
 * multiplier text, whose change waits, fades out and pops back in. maEscapedSegments owns the
 * icons, which are deleted when their flight ends or when the meter is reset, unloaded or
 * destroyed.
 */
#include "ZarvoLibHUD/ClassicMeter.h"

#include "MeterSounds.h"
#include "VyStdC/Integer.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ClassicEscapedSegment.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "MeterGameState.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

using IMG = ImageDictionary;

// Row 76, "Audio/Rewards/bonus_drop".
constexpr AudioDictionary::EAudio K_DROP_SOUND = AudioDictionary::E_MONEY_REMOVE;
// Names of timeline keys. The update steps ask HasJustReachedKey for them, so a key's time can
// move without touching the code that reacts to it.
constexpr char K_CLASSIC_PLAY_SOUND[] = "play_sound";
constexpr char K_END[] = "end";
constexpr char K_CLASSIC_SCALED[] = "scaled";
// The multiplier's text: home position, height; the seconds a change waits before it shows.
constexpr float KF_MULTIPLIER_TEXT_HEIGHT = 55.0f;
constexpr float KF_MULTIPLIER_DELAY = 1.0f;

// "x" and the multiplier in decimal.
vystl::wstring MultiplierText(int multiplier)
{
    // The int needs at most 11 characters with its sign, so with the "x" and the final zero it
    // fits in 16. 4 gives "x4".
    char16_t digits[16] = {u'x'};
    Vy::StdC::I32toa(multiplier, digits + 1, 10);
    return vystl::wstring(digits);
}

// The alpha timelines run from 0 to 255, while setAlpha takes 0 to 1. The fraction is cut off
// first: 127.9 becomes 127, then about 0.498.
float AlphaOfByte(float value)
{
    return static_cast<float>(static_cast<int>(value)) / 255.0f;
}

} // namespace

// ---- escape icon ----

ClassicEscapedSegment::ClassicEscapedSegment(Vector2 from, Vector2 to)
    : mImage(IMG::GetTexture(IMG::E_IMAGE_ESCAPECOUNTER_LIT))
{
    mImage.setPosition(from);
    mImage.setHandle(Vector2(0.5f, 0.5f));
    mImage.setScaleFloat(0.7f);
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miAlphaTimeline, 0.4f, 255.0f);
    mAnimator.AddKey(miAlphaTimeline, 0.9f, 0.0f);
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, 0.25f, 1.05f);
    // Reaching this key starts the move timeline in Update: 0.4 s plus the 0.5 s flight is 0.9 s,
    // the moment the alpha timeline gets back to 0.
    mAnimator.AddKey(miScaleTimeline, 0.4f, 0.7f, K_CLASSIC_SCALED);
    mAnimator.AddKey(miScaleTimeline, 0.8f, 0.7f);
    mAnimator.CreateTimeline(miMoveTimeline);
    mAnimator.AddKey(miMoveTimeline, 0.0f, from);
    mAnimator.AddKey(miMoveTimeline, 0.5f, to);
}

void ClassicEscapedSegment::OnAddToTree()
{
    AddChild(&mImage, 1);
}

void ClassicEscapedSegment::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
}

void ClassicEscapedSegment::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    mAnimator.Play(miAlphaTimeline);
    mAnimator.Play(miScaleTimeline);
    mImage.setScaleFloat(mAnimator.GetFloat(miScaleTimeline));
    mImage.setPosition(mAnimator.GetVector2(miMoveTimeline));
    mImage.setAlpha(AlphaOfByte(mAnimator.GetFloat(miAlphaTimeline)));
    // The move timeline is not played before this, so the icon pops up in place and only then
    // leaves. IsFinished looks at the move timeline alone.
    if (mAnimator.HasJustReachedKey(miScaleTimeline, K_CLASSIC_SCALED))
        mAnimator.Play(miMoveTimeline);
}

// ---- meter ----

ClassicMeter::~ClassicMeter()
{
    Silence();
    DeleteEscapeSegments();
}

void ClassicMeter::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mCrashedSegments.DeleteSegments();
    maEscapedSegments.reserve(KI_RESERVED_ESCAPE_ICONS);
    miTotalVehicles = 0;
    mbBarFilled = false;
    miVehiclesLeft = 0;
    miCrashedCount = 0;
    // Zero or less means that no change is waiting; UpdateMultiplier counts down only from a
    // positive value.
    mfMultiplierDelay = -1.0f;
    mbMultiplierAnimating = false;
    miMultiplier = 5;
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
    miFadeTimeline = 0;
    miDropTimeline = 0;
    miPopTimeline = 0;
}

void ClassicMeter::LoadContent()
{
    mStartPiece.Construct();
    mStartPiece.setPosition(Vector2(0.0f, 0.0f));

    mMultiplierText.Construct(Fonts::m2dHelveticaStdCnBd, u"x" + LanguageManager::FormatNumber(5), true,
                              KF_MULTIPLIER_TEXT_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_DROP_SHADOW);
    mMultiplierText.setPosition(Vector2(500.0f, 0.0f));
    mMultiplierTextPosition = mMultiplierText.getPosition();
    mMultiplierText.setHandle(Vector2(0.5f, 0.5f));
    mMultiplierText.setColour(Color::getWhite());
    mMultiplierText.setDropShadowColour(Color(0.0f, 0.0f, 0.0f, 0.8f));
    mMultiplierText.setDropShadowOffset(Vector2(3.0f, 3.0f));

    mEndImage.setImageTexture(IMG::GetTexture(IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_VOVARA));

    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miFadeTimeline);
    mAnimator.AddKey(miFadeTimeline, 0.0f, 255.0f);
    // UpdateMultiplier starts the drop sound at this key, and at the last key, where the text is
    // invisible, it swaps in the new number.
    mAnimator.AddKey(miFadeTimeline, 0.01f, 255.0f, K_CLASSIC_PLAY_SOUND);
    mAnimator.AddKey(miFadeTimeline, 0.3f, 0.0f, K_END);
    mAnimator.CreateTimeline(miDropTimeline);
    mAnimator.AddKey(miDropTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miDropTimeline, 0.3f, 50.0f);
    mAnimator.CreateTimeline(miPopTimeline);
    mAnimator.AddKey(miPopTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miPopTimeline, 0.4f, 1.2f);
    mAnimator.AddKey(miPopTimeline, 0.6f, 1.0f);

    DeleteEscapeSegments();
    // The start piece's height is taken off the top margin, so the piece must be constructed
    // first. A piece 40 high puts the meter at y 67.
    setPosition(Vector2(60.0f, 107.0f - mStartPiece.getInnerSize().Y));
}

void ClassicMeter::UnloadContent()
{
    mAnimator.ClearAllTimelines();
    mStartPiece.Destruct();
    mMultiplierText.Destruct();
    DeleteEscapeSegments();
    RemoveFromTree();
}

void ClassicMeter::LoadStage()
{
    HUDComponent::LoadStage();
    // Makes the segments ahead of play, so that FillBar can reuse them instead of allocating.
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_CLASSIC)
        mCrashedSegments.ReserveSegments(MeterGameState::Get().GetNumTotalTraffic());
}

void ClassicMeter::UnloadStage()
{
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
    DeleteEscapeSegments();
    mCrashedSegments.DeleteSegments();
}

void ClassicMeter::OnAddToTree()
{
    HUDComponent::OnAddToTree();
    // The flag lets the bar be filled once until Reset. FillBar sets the vehicles left back to the
    // total and makes all segments empty, so running it again when the meter is merely hidden and
    // shown would lose the progress. With no traffic incoming yet, the next entry into the tree
    // tries again.
    if (!mbBarFilled && MeterGameState::Get().GetNumIncoming() >= 1) {
        FillBar();
        if (IsInTree())
            AddChild(&mCrashedSegments, 0);
        mbBarFilled = true;
    }
    // Covers a bar that was filled earlier, and skips one that was just added above.
    if (!mCrashedSegments.IsInTree())
        AddChild(&mCrashedSegments, 0);
    for (ClassicEscapedSegment* icon : maEscapedSegments)
        AddChild(icon, 1);
    AddChild(&mStartPiece, 2);
    AddChild(&mMultiplierText, 4);
    AddChild(&mEndImage, 2);
    SetApplyGlobalScale(false);
}

void ClassicMeter::OnRemoveFromTree()
{
    mCrashedSegments.RemoveFromTree();
    // The icons are only detached here. They stay in the list, and OnAddToTree attaches them
    // again.
    for (ClassicEscapedSegment* icon : maEscapedSegments)
        icon->RemoveFromTree();
    mStartPiece.RemoveFromTree();
    mMultiplierText.RemoveFromTree();
    mEndImage.RemoveFromTree();
}

bool ClassicMeter::getShowable() const
{
    return GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_CLASSIC &&
           !HUDRequests::Get().getIsInAftermath();
}

void ClassicMeter::Pause()
{
    mbIsPaused = true;
    MeterSounds::Pause(mpDrumrollLoop, mpDrumrollIntro, mpDropSound);
}

void ClassicMeter::Resume()
{
    mbIsPaused = false;
    MeterSounds::Resume(mpDrumrollLoop, mpDrumrollIntro, mpDropSound);
}

void ClassicMeter::Reset()
{
    mbIsPaused = false;
    mCrashedSegments.ClearAnimation();
    DeleteEscapeSegments();
    mfMultiplierDelay = -1.0f;
    mStartPiece.RestartTabSlide();
    mStartPiece.SetAmountLeft(0);
    mMultiplierText.setPosition(mMultiplierTextPosition);
    mMultiplierText.setScale(Vector2(1.0f, 1.0f));
    mMultiplierText.setAlpha(1.0f);
    // The text and miMultiplier must agree, because UpdateMultiplier changes the text only when
    // the aftermath's multiplier differs from miMultiplier.
    mMultiplierText.setText(u"x5");
    miVehiclesLeft = 0;
    miTotalVehicles = 0;
    miCrashedCount = 0;
    miMultiplier = 5;
    // Makes the next OnAddToTree rebuild the bar with the new traffic count; the old segments stay
    // until then.
    mbBarFilled = false;
}

void ClassicMeter::OnZudavOverStart()
{
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
    // Leaves SILENCED, not the NONE that UnloadStage leaves; UpdateAnimation hands this state to
    // StepDrumroll.
    miDrumrollState = MeterSounds::E_DRUMROLL_SILENCED;
}

void ClassicMeter::Update()
{
    HUDComponent::Update();
    AudioMixer::UpdatePlayOnceThenDestroy(mpDrumrollIntro);
    AudioMixer::UpdatePlayOnceThenDestroy(mpDropSound);
    mStartPiece.UpdateTabSlide();
}

// The elapsed time goes only to the base class; the other steps read FrameClock themselves. The
// scrolling glow chooses its segments before UpdateSegments, so the choice takes effect in the
// same step.
bool ClassicMeter::UpdateAnimation(float elapsedSeconds)
{
    UpdateEscapeSegments();
    if (miVehiclesLeft < KI_DRUMROLL_VEHICLES) {
        if (MeterSounds::StepDrumroll(miDrumrollState, mpDrumrollIntro, mpDrumrollLoop))
            mpDrumrollLoop->setVolume(KF_DRUMROLL_LOOP_VOLUME);
        mCrashedSegments.UpdateCrashometerScrollingGlow(miCrashedCount);
    }
    mCrashedSegments.UpdateSegments();
    UpdateMultiplier();
    CGt2dFrame::UpdateAnimation(elapsedSeconds);
    return false;
}

// Crashes fill the bar from the left and escapes mark it from the right. Of 10 vehicles, 3 crashes
// and 2 escapes leave 5, and the glow runs over the 3 on the left.
void ClassicMeter::DisplayZudav()
{
    mCrashedSegments.FillFirstEmpty();
    ++miCrashedCount;
    --miVehiclesLeft;
    mStartPiece.SetAmountLeft(miVehiclesLeft);
}

void ClassicMeter::DisplayEscaped(Vector2 position)
{
    // Outside the tree there is no icon, but the segment and the count below still change, so the
    // bar is right when it is shown again.
    if (IsInTree()) {
        ClassicEscapedSegment* icon = new ClassicEscapedSegment(position, mEndImage.getPosition());
        maEscapedSegments.push_back(icon);
        AddChild(icon, 1);
        SetApplyGlobalScale(false);
    }
    mCrashedSegments.EscapeLastEmpty();
    --miVehiclesLeft;
    mStartPiece.SetAmountLeft(miVehiclesLeft);
}

void ClassicMeter::FillBar()
{
    miTotalVehicles = miVehiclesLeft = MeterGameState::Get().GetNumTotalTraffic();
    mStartPiece.SetAmountLeft(miTotalVehicles);
    // The bar begins at the right edge of the start piece's backing. With the piece and its
    // backing at x 0 and a backing 120 wide, that is x 120.
    mCrashedSegments.setPosition(mStartPiece.getTopLeft() + mStartPiece.mBacking.getTopLeft() +
                                 Vector2(mStartPiece.mBacking.getInnerSize().X, 0.0f));
    // Segments are attached by CrashedSegments::OnAddToTree, not by FillSegments, so the bar has
    // to leave the tree here and be added again by the caller.
    mCrashedSegments.RemoveFromTree();
    mCrashedSegments.FillSegments(true, miTotalVehicles);
    // getEndX needs the size that FillSegments has just set. The image's left middle lands in the
    // middle of the end segment, and new escape icons fly to this position.
    mEndImage.setPosition(Vector2(mCrashedSegments.getEndX(), mCrashedSegments.getTopLeft().Y +
                                                                  0.5f * mCrashedSegments.getInnerSize().Y));
    mEndImage.setHandle(Vector2(0.0f, 0.5f));
    mMultiplierText.setPosition(mEndImage.getTopLeft() + mEndImage.getInnerSize() * 0.5f);
    // The home position from which the drop is measured and to which the text returns.
    mMultiplierTextPosition = mMultiplierText.getPosition();
}

void ClassicMeter::UpdateEscapeSegments()
{
    for (size_t i = 0; i < maEscapedSegments.size();) {
        ClassicEscapedSegment* icon = maEscapedSegments[i];
        icon->Update();
        if (icon->IsFinished()) {
            icon->RemoveFromTree();
            delete icon;
            // The next icon moves into slot i, so the index must not advance after an erase.
            maEscapedSegments.erase(maEscapedSegments.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void ClassicMeter::UpdateMultiplier()
{
    const int multiplier = HUDOverlay::mAftermath.GetMultiplier();
    // A change from 5 to 4 is noted at once but shown after the wait. If 3 follows within that
    // second, the wait starts over and the text goes from x5 straight to x3. During the animation
    // changes are left alone and picked up when it ends. A multiplier of 0 is ignored.
    if (multiplier != 0 && multiplier != miMultiplier && !mbMultiplierAnimating) {
        miMultiplier = multiplier;
        mfMultiplierDelay = KF_MULTIPLIER_DELAY;
    }
    if (mfMultiplierDelay > 0.0f) {
        mfMultiplierDelay -= FrameClock::GetTimestep();
        if (mfMultiplierDelay <= 0.0f)
            mbMultiplierAnimating = true;
    }
    if (!mbMultiplierAnimating)
        return;
    // The wait above counts with GetTimestep, the animation with GetGameTimestep.
    mAnimator.Update(FrameClock::GetGameTimestep());
    mAnimator.Play(miDropTimeline);
    mAnimator.Play(miFadeTimeline);
    if (!mAnimator.IsFinished(miFadeTimeline))
        mMultiplierText.setPosition(mMultiplierTextPosition +
                                    Vector2(0.0f, mAnimator.GetFloat(miDropTimeline)));
    mMultiplierText.setAlpha(AlphaOfByte(mAnimator.GetFloat(miFadeTimeline)));
    if (mAnimator.HasJustReachedKey(miFadeTimeline, K_END)) {
        mMultiplierText.setPosition(mMultiplierTextPosition);
        mMultiplierText.setText(MultiplierText(miMultiplier));
    } else if (mAnimator.HasJustReachedKey(miFadeTimeline, K_CLASSIC_PLAY_SOUND)) {
        AudioMixer::CreateInstance(mpDropSound, K_DROP_SOUND);
        mpDropSound->Play();
    }
    if (mAnimator.IsFinished(miFadeTimeline)) {
        mAnimator.Play(miPopTimeline);
        // Has to follow the setAlpha above, which has just applied the fade's final 0. The new
        // text is opaque and grows from scale 0.
        mMultiplierText.setAlpha(1.0f);
        const float scale = mAnimator.GetFloat(miPopTimeline);
        mMultiplierText.setScale(Vector2(scale, scale));
        if (mAnimator.IsFinished(miPopTimeline)) {
            mbMultiplierAnimating = false;
            // Rewound so that the next change plays from the start.
            mAnimator.Reset(miDropTimeline);
            mAnimator.Reset(miFadeTimeline);
            mAnimator.Reset(miPopTimeline);
        }
    }
}

void ClassicMeter::DeleteEscapeSegments()
{
    for (ClassicEscapedSegment* icon : maEscapedSegments) {
        icon->RemoveFromTree();
        delete icon;
    }
    // The pointers are dangling after the loop, and several callers may run this in turn, so the
    // list must end empty.
    maEscapedSegments.clear();
}

void ClassicMeter::Silence()
{
    MeterSounds::Silence(mpDrumrollLoop, mpDrumrollIntro, mpDropSound);
}

} // namespace ZarvoLib
