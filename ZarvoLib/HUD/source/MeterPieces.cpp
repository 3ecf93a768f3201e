/*
 * Builds and animates the three pieces of the arcade meter: the start piece with its count and
 * sliding tab, the score that counts up, and the end piece with the feature's icon. Construct lays
 * a piece out and must come before it is attached, since OnAddToTree reads the sizes set there.
 * The end piece owns a score piece: its Update advances the shared animator, places the score or
 * itself from the timeline that plays, gives the points to the player at a marked key and then
 * updates the score. The timelines yield offsets, which are added to remembered resting positions.
 */
#include <cstdint>

#include "VyStdC/Integer.h"
#include "VyText/StringHelpers.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ArcadeMeterEndPiece.h"
#include "ZarvoLibHUD/ArcadeMeterScore.h"
#include "MeterGameState.h"
#include "ZarvoLibHUD/MeterStartPiece.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibHUD/HighScoreTableBase.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

using IMG = ImageDictionary;
using Text = CGt2dObjectText;

bool IsClassicMode()
{
    return GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_CLASSIC;
}

// The image shows the row's picture (none for a row without one) at its own size.
void ShowImage(CGt2dObjectImage& image, int row)
{
    image.setImageTexture(IMG::GetTexture(row));
}

// The score text as the meter score shows it, into the text given (keeping its room): grouped,
// nine digits, the padding invisible.
void FormatScore(vystl::wstring* text, int value)
{
    LanguageManager::FormatNumber(text, value, true, 9, true, true);
}

} // namespace

// ---- start piece ----

void MeterStartPiece::Construct()
{
    // Built again while attached, the piece leaves the tree first, so that no parent keeps a child
    // whose frame is reset.
    if (IsInTree())
        RemoveFromTree();
    // The mode is read here once, so the piece must be constructed again to change colour after a
    // change of mode.
    const bool classic = IsClassicMode();
    ShowImage(mBacking, classic ? IMG::E_IMAGE_HUD_BAR_TALLY_RED : IMG::E_IMAGE_HUD_BAR_TALLY_BLUE);
    mBacking.setHandle(Vector2(0.5f, 0.5f));
    // With the handle at the centre, half the size puts the top left corner at the origin: a 100
    // by 40 backing is centred on (50, 20).
    mBacking.setPosition(mBacking.getInnerSize() * 0.5f);

    mCountText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, 52.0f, Text::E_TEXT_EFFECT_NONE);
    mCountText.setPosition(mBacking.getPosition() + Vector2(0.0f, 2.0f));
    mCountText.setHandle(Vector2(0.5f, 0.5f));
    mCountText.setColour(Color::getWhite());

    ShowImage(mTab, classic ? IMG::E_IMAGE_HUD_TRAFFICBAR_TAB_RED : IMG::E_IMAGE_HUD_TRAFFICBAR_TAB_BLUE);
    mTab.setPosition(mBacking.getTopLeft());
    // The handle is the tab's bottom left corner, so the tab stands on the backing's top edge.
    mTab.setHandle(Vector2(0.0f, 1.0f));
    mTabPosition = mTab.getPosition();

    mLabelText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::HUD_TRAFFIC_COUNTER_TRAFFIC, 34.0f,
                         Text::E_TEXT_EFFECT_NONE);
    mLabelText.setPosition(mTab.getTopLeft() + mTab.getInnerSize() * 0.5f + Vector2(0.0f, 4.0f));
    mLabelText.setHandle(Vector2(0.5f, 0.5f));
    mLabelText.setColour(Color::getWhite());
    mLabelText.setOutlineColour(Color(0.3f, 0.26f, 0.03f, 1.0f));
    mLabelPosition = mLabelText.getPosition();

    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miTabTimeline);
    // The slide goes from 0 at 5 s to the tab's full height at 5.5 s, which leaves the tab wholly
    // below its resting place.
    mAnimator.AddKey(miTabTimeline, 5.0f, 0.0f);
    mAnimator.AddKey(miTabTimeline, 5.5f, mTab.getInnerSize().Y);
    mAnimator.Play(miTabTimeline);
    mAnimator.Reset(miTabTimeline);

    mClipFrame.Construct();
    mClipFrame.setIsClipFrame(true);
    // The clip frame covers exactly the tab's resting place, so the tab must be positioned before
    // this.
    mClipFrame.setPosition(mTab.getTopLeft());
    mClipFrame.setInnerSize(mTab.getInnerSize());

    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());
}

void MeterStartPiece::OnAddToTree()
{
    AddChild(&mClipFrame, 38);
    AddChild(&mTab, 38);
    AddChild(&mLabelText, 38);
    AddChild(&mBacking, 1);
    AddChild(&mCountText, 2);
    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());
    // The slide starts over at each attaching, so its five seconds run from here and not from
    // Construct.
    RestartTabSlide();
}

void MeterStartPiece::OnRemoveFromTree()
{
    mBacking.RemoveFromTree();
    mTab.RemoveFromTree();
    mCountText.RemoveFromTree();
    mLabelText.RemoveFromTree();
    mClipFrame.RemoveFromTree();
}

void MeterStartPiece::Destruct()
{
    mCountText.Destruct();
    mLabelText.Destruct();
}

void MeterStartPiece::SetAmountLeft(int amount)
{
    mCountText.setText(LanguageManager::FormatNumber(amount, false, 2, false));
}

// Advances the animator by one timestep, so it is meant to be called once a frame. The offset is
// added to the stored resting positions rather than the current ones, so it does not build up.
void MeterStartPiece::UpdateTabSlide()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    const Vector2 slide(0.0f, mAnimator.GetFloat(miTabTimeline));
    mTab.setPosition(mTabPosition + slide);
    mLabelText.setPosition(mLabelPosition + slide);
}

void MeterStartPiece::RestartTabSlide()
{
    mAnimator.Reset(miTabTimeline);
    mAnimator.Play(miTabTimeline);
}

// ---- meter score ----

void ArcadeMeterScore::Construct()
{
    if (IsInTree())
        RemoveFromTree();
    CGt2dFrame::Construct();
    ShowImage(mBacking, IMG::E_IMAGE_HUD_SCORE_BLUE);
    mBacking.setScaleFloat(0.75f);
    mText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, 31.5f, Text::E_TEXT_EFFECT_NONE);
    mText.setPosition(K_OFFSET);
    // The kept text gets its room here: zero is padded to the longest number the meter shows.
    FormatScore(&mFormattedScore, 0);
    // The number and the flag describe mFormattedScore and must change together with it, or Update
    // would keep showing an outdated text.
    miFormattedScore = 0;
    mbScoreFormatted = true;
    mText.setText(mFormattedScore);
    mText.setColour(Color::getBlack());
    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());
}

void ArcadeMeterScore::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mText, 0);
    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());
}

void ArcadeMeterScore::OnRemoveFromTree()
{
    mText.RemoveFromTree();
    mBacking.RemoveFromTree();
}

void ArcadeMeterScore::Destruct()
{
    mText.Destruct();
}

// Gives the part of span due in this timestep, cut to a whole number, with each 0 digit turned
// into 1: a share of 1050 becomes 1151. A share of 0 becomes 1, so a small span or a very short
// frame still moves the count on.
int ArcadeMeterScore::CountStep(int span, float timestep)
{
    const int share = static_cast<int>(static_cast<float>(span) * timestep / KF_COUNT_TIME);
    // Room enough for the longest 32-bit number, "-2147483648", which takes 11 characters and the
    // terminator.
    char16_t digits[16];
    Vy::StdC::I32toa(share, digits, 10);
    for (char16_t* digit = digits; *digit != u'\0'; ++digit)
        if (*digit == u'0')
            *digit = u'1';
    return Vy::Text::AtoI32(digits);
}

void ArcadeMeterScore::Update()
{
    // The number is formatted again only when it changes; the text takes it back every frame,
    // which costs nothing when it already shows it.
    if (!mbScoreFormatted || miFormattedScore != miDisplayedScore) {
        FormatScore(&mFormattedScore, miDisplayedScore);
        miFormattedScore = miDisplayedScore;
        mbScoreFormatted = true;
    }
    mText.setText(mFormattedScore);
    // The text was set before this step, so a new number shows one Update later.
    if (miDisplayedScore < miTargetScore)
        miDisplayedScore += CountStep(miCountSpan, FrameClock::GetGameTimestep());
    // CountStep can overshoot: 990 plus a step of 111 passes a target of 1000 and is cut back to
    // it. A target lowered below the displayed score takes effect here at once.
    if (miDisplayedScore > miTargetScore)
        miDisplayedScore = miTargetScore;
}

void ArcadeMeterScore::Reset()
{
    miDisplayedScore = 0;
    miTargetScore = 0;
    miCountSpan = 0;
    // This coloured text stands until the next Update, which puts the plain formatted score in its
    // place.
    mText.setText(HighScoreTableBase::SetScoreColouring(LanguageManager::FormatCurrency(0, 9), true));
}

void ArcadeMeterScore::AddPoints(int points)
{
    miTargetScore += points;
    // The span is measured from what is displayed now, so points that arrive during a count set a
    // new pace: at 400 of 1000, 500 more make the target 1500 and the span 1100.
    miCountSpan = miTargetScore - miDisplayedScore;
}

// ---- end piece ----

void ArcadeMeterEndPiece::Construct()
{
    if (IsInTree())
        RemoveFromTree();
    const bool classic = IsClassicMode();
    // The score comes first because its size is needed below to place it and to work out the
    // piece's width.
    mScore.Construct();
    meBonusType = E_BONUS_NONE;

    ShowImage(mBacking,
              classic ? IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_VOVARA : IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND);
    mBacking.setHandle(Vector2(0.5f, 0.5f));
    mBacking.setPosition(mBacking.getInnerSize() * 0.5f);

    mIcon.setImageTexture(nullptr);
    mIcon.setHandle(Vector2(0.5f, 0.5f));
    mIcon.setPosition(mBacking.getPosition());

    const Vector2 backing = mBacking.getPosition();
    // Starts at the backing's right edge, centred in height: a 100 by 80 backing centred on (50,
    // 40) and a score 20 high give (100, 30) before the offset.
    mScore.setPosition(Vector2(backing.X + 0.5f * mBacking.getInnerSize().X + K_SCORE_OFFSET.X,
                               backing.Y - 0.5f * mScore.getInnerSize().Y + K_SCORE_OFFSET.Y));
    mScore.setVisible(true);
    mScorePosition = mScore.getPosition();
    mHomePosition = getPosition();

    // The timelines come in pairs, a motion and its fade. Update reads a fade only while its
    // motion plays, so both of a pair must have the same length.
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miScoreInTimeline);
    mAnimator.AddKey(miScoreInTimeline, 0.0f, -100.0f);
    mAnimator.AddKey(miScoreInTimeline, 0.5f, 0.0f);
    mAnimator.CreateTimeline(miScoreFadeInTimeline);
    mAnimator.AddKey(miScoreFadeInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScoreFadeInTimeline, 0.5f, 1.0f);
    mAnimator.CreateTimeline(miBankTimeline);
    mAnimator.AddKey(miBankTimeline, 0.0f, 0.0f);
    // This key carries the mark at which Update pays out the points; it has the end value, so the
    // score stands still for the last 0.01 s.
    mAnimator.AddKey(miBankTimeline, 0.49f, 500.0f, K_ADD_TO_TOTAL);
    mAnimator.AddKey(miBankTimeline, 0.5f, 500.0f);
    mAnimator.CreateTimeline(miBankFadeTimeline);
    mAnimator.AddKey(miBankFadeTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miBankFadeTimeline, 0.5f, 0.0f);
    mAnimator.CreateTimeline(miSlideOutTimeline);
    mAnimator.AddKey(miSlideOutTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miSlideOutTimeline, 0.49f, 600.0f, K_ADD_TO_TOTAL);
    mAnimator.AddKey(miSlideOutTimeline, 0.5f, 600.0f);
    // Holds the piece out of place and invisible for one more second, during which the timeline
    // still counts as playing.
    mAnimator.AddKey(miSlideOutTimeline, 1.5f, 600.0f);
    mAnimator.CreateTimeline(miSlideOutFadeTimeline);
    mAnimator.AddKey(miSlideOutFadeTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miSlideOutFadeTimeline, 0.5f, 0.0f);
    mAnimator.AddKey(miSlideOutFadeTimeline, 1.5f, 0.0f);

    // The width reaches to the score's right edge, while the height is the backing's alone.
    const Vector2 size(mScore.getTopLeft().X + mScore.getInnerSize().X, mBacking.getInnerSize().Y);
    setInnerSize(size);
    setOriginalSize(size);
}

void ArcadeMeterEndPiece::OnAddToTree()
{
    AddChild(&mScore, 0);
    AddChild(&mBacking, 5);
    AddChild(&mIcon, 5);
    const Vector2 size(mScore.getTopLeft().X + mScore.getInnerSize().X, mBacking.getInnerSize().Y);
    setInnerSize(size);
    setOriginalSize(size);
}

void ArcadeMeterEndPiece::OnRemoveFromTree()
{
    mIcon.RemoveFromTree();
    mBacking.RemoveFromTree();
    mScore.RemoveFromTree();
}

// One motion is applied at a time: the score sliding in comes before banking, and banking before
// the slide-out. The first two move the score, the last the whole piece. The payout takes the
// target score, so the full sum is added even if the displayed number is still counting.
void ArcadeMeterEndPiece::Update()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    if (mAnimator.IsPlaying(miScoreInTimeline)) {
        mScore.setPosition(mScorePosition + Vector2(mAnimator.GetFloat(miScoreInTimeline), 0.0f));
        mScore.setAlpha(mAnimator.GetFloat(miScoreFadeInTimeline));
    } else if (mAnimator.IsPlaying(miBankTimeline)) {
        mScore.setPosition(mScorePosition + Vector2(mAnimator.GetFloat(miBankTimeline), 0.0f));
        mScore.setAlpha(mAnimator.GetFloat(miBankFadeTimeline));
    } else if (mAnimator.IsPlaying(miSlideOutTimeline)) {
        setPosition(mHomePosition + Vector2(mAnimator.GetFloat(miSlideOutTimeline), 0.0f));
        setAlpha(mAnimator.GetFloat(miSlideOutFadeTimeline));
    }
    // The points go to the player in the frame that crosses the key, also when that frame ends
    // the banking (its key lies 0.01 s before its end, so a frame can cross both).
    if (mAnimator.HasJustReachedKey(miBankTimeline, K_ADD_TO_TOTAL) ||
        mAnimator.HasJustReachedKey(miSlideOutTimeline, K_ADD_TO_TOTAL))
        WorldScreenObjects::mPlayer.AddScore(mScore.miTargetScore);
    // Runs whether or not a timeline plays, so the count goes on while the score rests.
    mScore.Update();
}

void ArcadeMeterEndPiece::ResetScore()
{
    // A slide-out fades the whole piece, so its own alpha is restored as well as the score's.
    setAlpha(1.0f);
    mScore.Reset();
    mScore.setVisible(false);
    mScore.setAlpha(1.0f);
    mScore.setPosition(mScorePosition);
}

void ArcadeMeterEndPiece::Reset()
{
    ResetScore();
    for (int timeline : {miScoreInTimeline, miScoreFadeInTimeline, miBankTimeline, miBankFadeTimeline,
                         miSlideOutTimeline, miSlideOutFadeTimeline})
        mAnimator.Reset(timeline);
}

void ArcadeMeterEndPiece::AnimateInScore()
{
    // SetEndImage chooses the bonus type, so it must run first; without a bonus the score is left
    // untouched.
    if (meBonusType == E_BONUS_NONE)
        return;
    ResetScore();
    // Has to follow ResetScore, which hides the score.
    mScore.setVisible(true);
    mScorePosition = mScore.getPosition();
    for (int timeline : {miScoreInTimeline, miScoreFadeInTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
}

void ArcadeMeterEndPiece::SetBacking(int image)
{
    ShowImage(mBacking, image);
    mBacking.setScaleFloat(1.0f);
}

// Changes the picture alone; icon image and bonus type stay. The end sequence has priority, then a
// next feature of type 1 gets the danger backing. next is read only after GetNextFeature has
// returned true and filled it.
void ArcadeMeterEndPiece::ChangeBackingToFullImage()
{
    const MeterGameState& game = MeterGameState::Get();
    MeterGameState::FeatureIcon next;
    if (game.IsPlayingEndSequence())
        ShowImage(mBacking, IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_FEATURE);
    else if (game.GetNextFeature(&next) && next.miType == 1)
        ShowImage(mBacking, IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_DANGER);
    else
        ShowImage(mBacking, IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND);
    mIcon.setPosition(mBacking.getPosition());
}

// Chooses icon, backing and bonus type for the current threshold. The final threshold's super
// feature has priority over a next feature. With neither, the plain backing is shown and the
// icon's image and the bonus type keep their earlier values.
void ArcadeMeterEndPiece::SetEndImage()
{
    const MeterGameState& game = MeterGameState::Get();
    setAlpha(1.0f);
    SetBacking(IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND);
    MeterGameState::FeatureIcon next;
    if (game.getIsFinalThreshold()) {
        const MeterGameState::FeatureIcon super = game.GetFinalSuperFeature();
        ShowImage(mBacking, IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_FEATURE);
        meBonusType = super.meBonusType;
        ShowImage(mIcon, super.miImage);
        mIcon.setScaleFloat(0.3f);
    } else if (game.GetNextFeature(&next)) {
        meBonusType = next.meBonusType;
        ShowImage(mIcon, next.miImage);
        // The feature's own scale is applied on top of the piece's factor: 0.5 gives 0.3.
        mIcon.setScaleFloat(0.6f * next.mfImageScale);
        SetBacking(next.miType == 1 ? IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_DANGER
                                    : IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND);
    }
    mIcon.setPosition(mBacking.getPosition());
    mIconScale = mIcon.getScale();
}

// Starts the score moving away from where it is now. No points are added yet: Update does that at
// 0.49 s, so the target score must stay unchanged until then.
void ArcadeMeterEndPiece::StartBanking()
{
    mScorePosition = mScore.getPosition();
    for (int timeline : {miBankTimeline, miBankFadeTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
}

// Moves the whole piece from its present place. Like StartBanking, it leads to a payout of the
// target score at its own key, so a score already banked must be reset before this runs.
void ArcadeMeterEndPiece::StartSlideOut()
{
    mHomePosition = getPosition();
    for (int timeline : {miSlideOutTimeline, miSlideOutFadeTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
}

} // namespace ZarvoLib
