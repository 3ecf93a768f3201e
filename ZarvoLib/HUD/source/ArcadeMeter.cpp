/*
 * Runs the arcade meter that counts crashes toward a threshold and plays the change to the next
 * one. MeterGameState supplies the counts, and miThresholdState says which stage the bar is in:
 * counting, reached, animating in or sliding out. DisplayZudav fills the bar while it counts,
 * ReachedThreshold starts the celebration, and UpdateFeatureAnimations moves on through timeline
 * keys and the state of the features until a new bar stands or the end piece slides out. The start
 * piece, segments and end piece share one Animator for their timing. A drumroll accompanies the
 * last crashes, and Silence handles its sounds together with the bell.
 */
#include "ZarvoLibHUD/ArcadeMeter.h"

#include "MeterSounds.h"
#include "ZarvoLibHUD/CrashedSegment.h"
#include "MeterGameState.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

// Row 612, "Audio/Features/PowerBar/bell_pinball".
constexpr AudioDictionary::EAudio K_BELL_SOUND = AudioDictionary::E_POWER_BAR_ESCAPE_POP;
constexpr char K_ANIM_END_SCORE[] = "anim_end_score";
constexpr char K_MOVE_END_PIECE[] = "move_end_piece";
constexpr char K_ANIM_OUT_SEGMENTS[] = "anim_out_segments";
// One name for each peak of the icon's pulse. ReachedThreshold sets the keys and
// UpdateFeatureAnimations rings the bell on them.
constexpr const char* K_PULSES[] = {"pulse1", "pulse2", "pulse3"};
// Seconds the bar takes to collapse at a threshold and to grow back for the next one.
constexpr float KF_BAR_OUT_TIME = 0.35f;
// The growth starts at 0.5 s of the end piece's timeline and so ends at 0.9 s, just before that
// piece stops at 1.0 s.
constexpr float KF_BAR_IN_TIME = 0.4f;

bool IsArcadeMode()
{
    return GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ARCADE;
}

// The drumroll loop's volume with crashes left before the threshold: 0.32 with five, 1.0 with one.
float DrumrollVolume(int left)
{
    // Each crash nearer adds 0.17: with three left the volume is 2 * 0.17 + 0.32 = 0.66.
    return static_cast<float>(ArcadeMeter::KI_DRUMROLL_CRASHES - left) * 0.25f * 0.68f + 0.32f;
}

} // namespace

ArcadeMeter::~ArcadeMeter()
{
    Silence();
}

void ArcadeMeter::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    miThresholdState = E_COUNTING;
    mCrashedSegments.DeleteSegments();
    mbSuperFeatureSeen = false;
    mbFeatureSeen = false;
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
    // Old timelines go before new ones are created, so constructing again does not pile them up.
    mAnimator.ClearAllTimelines();
    for (int* timeline : {&miEndScoreTimeline, &miStartPieceInTimeline, &miMoveEndPieceTimeline,
                          &miEndPieceInTimeline, &miPulseTimeline})
        mAnimator.CreateTimeline(*timeline);
    // Shrinks the start piece away after a threshold, while the timeline below grows it back for
    // the next bar. The other three timelines get their keys later, as those depend on the layout.
    mAnimator.AddKey(miEndScoreTimeline, 0.35f, 1.0f, K_ANIM_END_SCORE);
    mAnimator.AddKey(miEndScoreTimeline, 0.5f, 0.0f);
    mAnimator.AddKey(miStartPieceInTimeline, 0.5f, 0.0f);
    mAnimator.AddKey(miStartPieceInTimeline, 0.65f, 1.0f);
}

void ArcadeMeter::Destruct()
{
    mStartPiece.Destruct();
    mAnimator.ClearAllTimelines();
}

void ArcadeMeter::LoadContent()
{
    mStartPiece.Construct();
    mStartPiece.setPosition(K_START_PIECE_POSITION);
    mEndPiece.Construct();
    mEndPiece.setHandle(Vector2(0.0f, 0.5f));
    mCrashedSegments.DeleteSegments();
    mCrashedSegments.ClearAnimation();
    mCrashedSegments.setHandle(Vector2(0.0f, 0.0f));
    // The bar begins at the right edge of the start piece's backing, so that piece must be
    // constructed and positioned first.
    mCrashedSegments.setPosition(mStartPiece.getTopLeft() + mStartPiece.mBacking.getTopLeft() +
                                 Vector2(mStartPiece.mBacking.getInnerSize().X, 0.0f));
    setPosition(Vector2(60.0f, 107.0f - mStartPiece.getInnerSize().Y));
}

void ArcadeMeter::UnloadContent()
{
    mEndPiece.mScore.Destruct();
    mEndPiece.mAnimator.ClearAllTimelines();
    RemoveFromTree();
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
}

// Fills the bar for the new stage. Without thresholds there is nothing to fill, and the meter
// keeps its state.
void ArcadeMeter::LoadStage()
{
    HUDComponent::LoadStage();
    if (!MeterGameState::Get().HasThresholds())
        return;
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    miThresholdState = E_COUNTING;
    FillBar();
    mEndPiece.Reset();
}

void ArcadeMeter::UnloadStage()
{
    mCrashedSegments.DeleteSegments();
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
}

void ArcadeMeter::OnAddToTree()
{
    HUDComponent::OnAddToTree();
    AddChild(&mStartPiece, 0);
    AddChild(&mEndPiece, 5);
    // The segments may already be attached, as RebuildBar adds them by itself while the meter is
    // in the tree.
    if (!mCrashedSegments.IsInTree())
        AddChild(&mCrashedSegments, 4);
    SetApplyGlobalScale(false);
}

void ArcadeMeter::OnRemoveFromTree()
{
    mStartPiece.RemoveFromTree();
    mEndPiece.RemoveFromTree();
    mCrashedSegments.RemoveFromTree();
}

bool ArcadeMeter::getShowable() const
{
    return IsArcadeMode();
}

void ArcadeMeter::Pause()
{
    mbIsPaused = true;
    MeterSounds::Pause(mpDrumrollLoop, mpDrumrollIntro, mpBell);
}

void ArcadeMeter::Resume()
{
    mbIsPaused = false;
    MeterSounds::Resume(mpDrumrollLoop, mpDrumrollIntro, mpBell);
}

// Returns to counting and rewinds the timelines, but leaves the bar's segments alone; LoadStage is
// what refills them.
void ArcadeMeter::Reset()
{
    mbIsPaused = false;
    miThresholdState = E_COUNTING;
    mStartPiece.RestartTabSlide();
    if (MeterGameState::Get().GetCount() >= 1)
        ShowCrashesLeft();
    mEndPiece.Reset();
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
    for (int timeline : {miEndScoreTimeline, miStartPieceInTimeline, miMoveEndPieceTimeline,
                         miEndPieceInTimeline, miPulseTimeline})
        mAnimator.Reset(timeline);
}

void ArcadeMeter::OnZudavOverStart()
{
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
    // Other stops leave the drumroll at E_DRUMROLL_NONE; this one ends in its own state, which
    // holds until a stage load, a reset or a reached threshold replaces it.
    miDrumrollState = MeterSounds::E_DRUMROLL_SILENCED;
}

void ArcadeMeter::Update()
{
    HUDComponent::Update();
    if (!IsArcadeMode())
        return;
    // The intro and the bell play once and are released here when done. The loop is left out, as
    // it goes on until Silence.
    AudioMixer::UpdatePlayOnceThenDestroy(mpDrumrollIntro);
    AudioMixer::UpdatePlayOnceThenDestroy(mpBell);
    mStartPiece.UpdateTabSlide();
}

bool ArcadeMeter::UpdateAnimation(float elapsedSeconds)
{
    if (IsArcadeMode()) {
        const float step = FrameClock::GetGameTimestep();
        // The timelines advance before anything reads them, so a key reached in this frame is
        // acted on in this frame.
        mAnimator.Update(step);
        UpdateFeatureAnimations();
        UpdateBarScrollingGlow();
        mCrashedSegments.UpdateSegments();
        // A negative clock means no collapse or growth is running. The step that takes it below
        // zero still updates the bar once, so the movement gets its last frame.
        if (mCrashedSegments.mfAnimClock >= 0.0f) {
            mCrashedSegments.mfAnimClock -= step;
            mCrashedSegments.UpdateInAndOutAnimation();
        }
        mEndPiece.Update();
    }
    CGt2dFrame::UpdateAnimation(elapsedSeconds);
    return false;
}

void ArcadeMeter::DisplayZudav()
{
    // Outside counting, the bar is full, collapsing or being rebuilt, so a crash must not fill a
    // segment.
    if (miThresholdState != E_COUNTING)
        return;
    mCrashedSegments.FillFirstEmpty();
    ShowCrashesLeft();
}

// Starts the celebration: the end piece pulses in place for 1.2 s and then slides to the start
// piece's position by 1.7 s.
void ArcadeMeter::ReachedThreshold()
{
    // The flags are cleared so that a feature of the previous threshold cannot end this
    // celebration.
    mbSuperFeatureSeen = false;
    mbFeatureSeen = false;
    miThresholdState = E_REACHED;
    mCrashedSegments.ShowAllFull();
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();

    mAnimator.ClearKeyframesSafe(miMoveEndPieceTimeline);
    const Vector2 endPiece = mEndPiece.getPosition();
    mAnimator.AddKey(miMoveEndPieceTimeline, 0.0f, endPiece);
    mAnimator.AddKey(miMoveEndPieceTimeline, 1.2f, endPiece.X, K_MOVE_END_PIECE);
    mAnimator.AddKey(miMoveEndPieceTimeline, 1.7f, mStartPiece.getPosition().X);
    mAnimator.Play(miMoveEndPieceTimeline);
    mAnimator.SetType(miMoveEndPieceTimeline, Timeline::E_SMOOTH);

    mAnimator.ClearKeyframesSafe(miPulseTimeline);
    mAnimator.AddKey(miPulseTimeline, 0.0f, 1.0f);
    // Three peaks, each with a named key for the bell, settle at 1.0 by 1.2 s, just as the end
    // piece starts to slide.
    mAnimator.AddKey(miPulseTimeline, 0.12f, 1.2f, K_PULSES[0]);
    mAnimator.AddKey(miPulseTimeline, 0.36f, 0.9f);
    mAnimator.AddKey(miPulseTimeline, 0.6f, 1.2f, K_PULSES[1]);
    mAnimator.AddKey(miPulseTimeline, 0.84f, 0.9f);
    mAnimator.AddKey(miPulseTimeline, 1.08f, 1.2f, K_PULSES[2]);
    mAnimator.AddKey(miPulseTimeline, 1.2f, 1.0f);
    mAnimator.AddKey(miPulseTimeline, 1.7f, 1.0f);
    mAnimator.Play(miPulseTimeline);

    // Waits rewound, as UpdateFeatureAnimations plays it only when the end piece starts to move.
    mAnimator.Reset(miEndScoreTimeline);
}

void ArcadeMeter::ReachedFinalThreshold()
{
    miDrumrollState = MeterSounds::E_DRUMROLL_NONE;
    Silence();
}

void ArcadeMeter::AddFeatureScore(int points)
{
    mEndPiece.mScore.AddPoints(points);
}

// Replaces the segments while they are detached. If the meter itself is outside the tree they stay
// detached until OnAddToTree attaches them.
void ArcadeMeter::RebuildBar(bool visible, int count)
{
    mCrashedSegments.RemoveFromTree();
    mCrashedSegments.FillSegments(visible, count);
    if (IsInTree()) {
        AddChild(&mCrashedSegments, 4);
        SetApplyGlobalScale(false);
    }
}

void ArcadeMeter::ShowCrashesLeft()
{
    const MeterGameState& game = MeterGameState::Get();
    // Both numbers are running totals: with 25 added and 12 counted, 13 are left.
    mStartPiece.SetAmountLeft(game.GetAddedThresholds() - game.GetTotalCount());
}

void ArcadeMeter::FillBar()
{
    RebuildBar(true, MeterGameState::Get().GetThreshold());
    ShowCrashesLeft();
    // Needs the rebuilt bar, whose end and height place the end piece; its handle of 0.5 centres
    // it vertically on the bar.
    mEndPiece.setPosition(Vector2(mCrashedSegments.getEndX(), mCrashedSegments.getTopLeft().Y +
                                                                  0.5f * mCrashedSegments.getInnerSize().Y));
    mEndPiece.SetEndImage();
}

// Brings in the next bar with hidden segments. The end piece waits for 0.5 s and then slides to
// the new bar's end, which is known only after the rebuild.
void ArcadeMeter::AnimateInThresholds()
{
    miThresholdState = E_ANIMATING_IN;
    RebuildBar(false, MeterGameState::Get().GetThreshold());
    ShowCrashesLeft();
    mAnimator.ClearKeyframesSafe(miEndPieceInTimeline);
    mAnimator.AddKey(miEndPieceInTimeline, 0.5f, mEndPiece.getPosition().X, K_ANIM_OUT_SEGMENTS);
    mAnimator.AddKey(miEndPieceInTimeline, 1.0f, mCrashedSegments.getEndX());
    mAnimator.SetType(miEndPieceInTimeline, Timeline::E_SMOOTH);
    mAnimator.Play(miEndPieceInTimeline);
    mAnimator.Reset(miStartPieceInTimeline);
    mAnimator.Play(miStartPieceInTimeline);
}

void ArcadeMeter::UpdateFeatureAnimations()
{
    const MeterGameState& game = MeterGameState::Get();
    if (miThresholdState == E_REACHED) {
        mStartPiece.setScaleFloat(mAnimator.GetFloat(miEndScoreTimeline));
        mEndPiece.setPosition(Vector2(mAnimator.GetFloat(miMoveEndPieceTimeline), mEndPiece.getPosition().Y));
        // Multiplies the stored icon scale, not the current one, so the pulse does not build up
        // from frame to frame.
        mEndPiece.mIcon.setScale(mEndPiece.mIconScale * mAnimator.GetFloat(miPulseTimeline));
        for (const char* pulse : K_PULSES)
            if (mAnimator.HasJustReachedKey(miPulseTimeline, pulse)) {
                AudioMixer::CreateInstance(mpBell, K_BELL_SOUND);
                mpBell->Play();
            }
        // At 1.2 s the bar starts to collapse and the score timeline starts. The score therefore
        // comes in at 1.55 s, and the start piece is gone at 1.7 s, when the end piece arrives in
        // its place.
        if (mAnimator.HasJustReachedKey(miMoveEndPieceTimeline, K_MOVE_END_PIECE)) {
            mEndPiece.ChangeBackingToFullImage();
            mCrashedSegments.StartInOutAnimation(KF_BAR_OUT_TIME, true);
            mAnimator.Play(miEndScoreTimeline);
        }
        if (mAnimator.HasJustReachedKey(miEndScoreTimeline, K_ANIM_END_SCORE))
            mEndPiece.AnimateInScore();
        // Both flags remember that a feature has run. Without them, the time before a feature
        // starts would look the same as the time after it ends.
        if (game.getPlayingCurrentSuperFeature())
            mbSuperFeatureSeen = true;
        const bool featureActive = game.AreFeaturesOtherThanAmbulanceAndBankVanActive();
        if (featureActive)
            mbFeatureSeen = true;
        // Leaves this state only after the slide: to a new bar once the features seen are over, or
        // to the slide out during the end sequence, once a super feature was seen and no score
        // needs showing. Until then it asks again each frame.
        if (!mAnimator.IsPlaying(miMoveEndPieceTimeline)) {
            const bool endSequence = game.IsPlayingEndSequence();
            if (!featureActive && mbFeatureSeen && !endSequence) {
                AnimateInThresholds();
            } else if (endSequence && mbSuperFeatureSeen && !game.ShouldShowFeatureScore()) {
                miThresholdState = E_SLIDING_OUT;
                mEndPiece.StartSlideOut();
            }
        }
    } else if (miThresholdState == E_ANIMATING_IN) {
        mStartPiece.setScaleFloat(mAnimator.GetFloat(miStartPieceInTimeline));
        mEndPiece.setPosition(Vector2(mAnimator.GetFloat(miEndPieceInTimeline), mEndPiece.getPosition().Y));
        if (mAnimator.HasJustReachedKey(miEndPieceInTimeline, K_ANIM_OUT_SEGMENTS))
            mCrashedSegments.StartInOutAnimation(KF_BAR_IN_TIME, false);
        // The new bar is in place, so crashes count again, and a bonus still held by the end piece
        // is banked now.
        if (mAnimator.IsFinished(miEndPieceInTimeline)) {
            miThresholdState = E_COUNTING;
            if (mEndPiece.meBonusType != E_BONUS_NONE)
                mEndPiece.StartBanking();
            mEndPiece.SetEndImage();
        }
    }
}

void ArcadeMeter::UpdateBarScrollingGlow()
{
    const MeterGameState& game = MeterGameState::Get();
    const int count = game.GetCount();
    const int threshold = game.GetThreshold();
    // The last five crashes bring the glow: with a threshold of 20, it starts at a count of 15. It
    // goes on after the threshold is reached but stops while a new bar animates in.
    if (miThresholdState > E_REACHED || game.getIsFinished() || count + KI_DRUMROLL_CRASHES < threshold)
        return;
    // The drumroll ends with the count, while the glow below still runs on a full bar.
    if (count < threshold) {
        const bool loopStarted = MeterSounds::StepDrumroll(miDrumrollState, mpDrumrollIntro, mpDrumrollLoop);
        // The volume is set again each frame while the loop plays, so it rises with each crash.
        if ((loopStarted || miDrumrollState == MeterSounds::E_DRUMROLL_LOOP) && mpDrumrollLoop != nullptr)
            mpDrumrollLoop->setVolume(DrumrollVolume(game.GetCountLeftUntilThreshold()));
    }
    mCrashedSegments.UpdateCrashometerScrollingGlow(count);
}

void ArcadeMeter::Silence()
{
    MeterSounds::Silence(mpDrumrollLoop, mpDrumrollIntro, mpBell);
}

} // namespace ZarvoLib
