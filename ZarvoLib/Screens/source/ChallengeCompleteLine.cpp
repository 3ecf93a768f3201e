/*
 * Lays out one challenge result and moves its trophy with four timelines that share one animator.
 * The constructor creates the timelines, Construct fills in images, texts, positions and keys, and
 * SetTrophyAnimation picks the trophy and starts the timelines it needs. Time stands still for
 * them until SlidInCompete sets mbAnimating, because Update returns before stepping the animator.
 * Update then copies the timeline values onto the chosen trophy until none is playing, and sets
 * mbFinished, which stays set until the next Construct.
 */
#include "ChallengeCompleteLine.h"

#include "XnaGraphics/Color.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

namespace {

constexpr float K_NAME_HEIGHT = 60.0f;
constexpr float K_SCORE_HEIGHT = 50.0f;
// The pulse grows from 1.0 to 1.3 in the first 0.7 s and shrinks back over the remaining 0.8 s of
// the 1.5 s animation.
constexpr float K_PULSE_PEAK_TIME = 0.7f;
constexpr float K_PULSE_PEAK = 1.3f;
constexpr const char* K_FINISH = "finish";
constexpr float K_HALF = 0.5f;

} // namespace

ChallengeCompleteLine::ChallengeCompleteLine()
{
    mAnimator.ClearAllTimelines();
    // The loop goes over pointers so that CreateTimeline can write each new handle into its
    // member; until then the handles hold -1.
    for (int* handle : {&miSlideRightTimeline, &miSlideLeftTimeline, &miFadeTimeline, &miPulseTimeline}) {
        mAnimator.CreateTimeline(*handle);
        mAnimator.SetType(*handle, Timeline::E_SMOOTH);
    }
}

ChallengeCompleteLine::~ChallengeCompleteLine()
{
    // The sound is released first, then the line leaves the tree while its child members still
    // exist. A virtual call made from this body still reaches this class's OnRemoveFromTree, which
    // one made from the base destructor would not.
    UnloadContent();
    RemoveFromTree();
}

// Gives the line's texts their common font, top-left handle and black colour. A text that needs
// another colour, such as the VS, must set it after this call.
void ChallengeCompleteLine::BuildText(CGt2dObjectText& text, const vystl::wstring& literal, float height)
{
    text.Construct(Fonts::m2dHelveticaStdCnBd, literal, height, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setHandle(Vector2(0.0f, 0.0f));
    text.setColour(Color::getBlack());
}

void ChallengeCompleteLine::Construct(int yourScore, int theirScore, int yourStreak, int theirStreak,
                                      int yourPreviousStreak, int theirPreviousStreak,
                                      const vystl::wstring& rivalName, StringId::EStringId headline,
                                      EScoreType yourScoreType, EScoreType theirScoreType,
                                      EAnimType animation, AudioDictionary::EAudio sound, int eventId)
{
    // The line is reused for result after result, so the state of the last animation is cleared
    // before anything is built.
    mbAnimating = false;
    mbFinished = false;
    mpAnimatedTrophy = nullptr;
    mNoTrophyLeft = CGt2dObjectImage(TextureSheetManager::GetTexture(K_NO_TROPHY));
    mNoTrophyRight = CGt2dObjectImage(TextureSheetManager::GetTexture(K_NO_TROPHY));
    mTrophyLeft = CGt2dObjectImage(TextureSheetManager::GetTexture(K_TROPHY));
    mTrophyRight = CGt2dObjectImage(TextureSheetManager::GetTexture(K_TROPHY));
    for (CGt2dObjectImage* image : {&mNoTrophyLeft, &mNoTrophyRight, &mTrophyLeft, &mTrophyRight})
        image->setHandle(Vector2(0.0f, 0.0f));
    mTrophyLeft.setVisible(false);
    mTrophyRight.setVisible(false);

    // A sound of an earlier result is not carried over.
    AudioMixer::DestroyInstance(mpSound);
    meSound = sound;
    meHeadline = headline;
    // Clamped before the score texts are built from these members, so a score of -1 is formatted
    // as 0.
    miYourScore = yourScore < 0 ? 0 : yourScore;
    miTheirScore = theirScore < 0 ? 0 : theirScore;
    miYourStreak = yourStreak;
    miTheirStreak = theirStreak;
    miPreviousYourStreak = yourPreviousStreak;
    miPreviousTheirStreak = theirPreviousStreak;
    mRivalName = rivalName;
    meYourScoreType = yourScoreType;
    meTheirScoreType = theirScoreType;

    mBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BOX));
    mBox.setHandle(Vector2(0.0f, 0.0f));
    const Color eventColour = eventId == 0 ? Color::getFriendsGreen() : Progression::GetEventColour(eventId);
    mColourBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_COLOUR_BOX));
    mColourBox.setHandle(Vector2(0.0f, 0.0f));
    mColourBox.setSpriteEffect(Gfx::SpriteEffects::FlipHorizontally);
    mColourBox.setColour(eventColour);

    BuildText(mYouText, LanguageManager::FindString(StringId::PLAYER_NAME_YOU), K_NAME_HEIGHT);
    BuildText(mVsText, u"VS", K_NAME_HEIGHT);
    mVsText.setColour(eventColour);
    BuildText(mRivalNameText, mRivalName, K_NAME_HEIGHT);
    // A rival's name is free text, so anything in it that looks like markup is shown as written.
    mRivalNameText.setIgnoreTags(true);
    // Each pair holds a pointer to the text, so the member itself is built, and a copy of the
    // clamped score.
    for (auto [text, score] :
         {std::pair{&mYourScoreText, miYourScore}, std::pair{&mTheirScoreText, miTheirScore}}) {
        BuildText(*text, LanguageManager::FormatCurrency(score), K_SCORE_HEIGHT);
        text->setWordWrap(true);
        // The money text may hold markup of its own; it is drawn as it is.
        text->setIgnoreTags(true);
    }
    // Emptied first, so that a result without an event does not keep the sign of the result before
    // it.
    mJunctionSign = CGt2dObjectImage();
    if (eventId != 0) {
        mJunctionSign =
            CGt2dObjectImage(UIImageDictionary::GetTexture(Progression::GetJunctionSignForEventID(eventId)));
        mJunctionSign.setScaleFloat(0.35f);
    }
    // A static line shows the event's sign where the rival's score would be.
    mTheirScoreText.setVisible(animation != ChallengeOutcome::E_ANIM_STATIC);
    mJunctionSign.setVisible(animation == ChallengeOutcome::E_ANIM_STATIC);

    // The three parts stand side by side. With slot images 100 wide and a box 600 wide, x0 is 100,
    // x1 is 700 and the whole line is 800 wide.
    const float x0 = mNoTrophyLeft.getInnerSize().X;
    const float x1 = x0 + mBox.getInnerSize().X;
    mNoTrophyLeft.setPosition(Vector2(0.0f, 0.0f));
    mTrophyLeft.setPosition(Vector2(0.0f, 0.0f));
    mColourBox.setPosition(Vector2(x0, 0.0f));
    mBox.setPosition(Vector2(x0, 0.0f));
    const Vector2 box = mBox.getInnerSize();
    // The sheen is 12 narrower and 6 lower than the box and centred on it, which leaves a margin
    // of 6 at each side and 3 above and below.
    mSheen.Construct(Vector2(box.X - 12.0f, box.Y - 6.0f));
    mSheen.setHandle(Vector2(K_HALF, K_HALF));
    mSheen.setPosition(mBox.getPosition() + box * 0.5f);
    mYourScoreText.setPosition(Vector2(x0 + 18.0f, 72.0f));
    mYouText.setPosition(Vector2(x0 + 18.0f, 14.0f));
    // Measured from the finished player text, whose width depends on the language: if it is 80
    // wide, VS starts at x0 + 118.
    mVsText.setPosition(Vector2(x0 + 18.0f + mYouText.getInnerSize().X + 20.0f, 14.0f));
    mRivalNameText.setPosition(Vector2(KF_RIVAL_NAME_X, 14.0f));
    mRivalNameText.SetAutoResizable(KF_RIVAL_NAME_WIDTH);
    mNoTrophyRight.setPosition(Vector2(x1, 0.0f));
    mTrophyRight.setPosition(Vector2(x1, 0.0f));
    mJunctionSign.setPosition(Vector2(475.0f, 85.0f));
    mTheirScoreText.setPosition(Vector2(435.0f, 72.0f));

    const Vector2 size(x0 + box.X + mNoTrophyRight.getInnerSize().X, box.Y);
    setInnerSize(size);
    setOriginalSize(size);

    // Keys are added to what the timelines hold: a line built again for the same images gets the
    // same positions, so the animation is unchanged.
    mAnimator.AddKey(miSlideRightTimeline, 0.0f, mTrophyLeft.getPosition());
    // The slides run between the two trophies' positions, so the keys can only be added once the
    // layout above is done.
    mAnimator.AddKey(miSlideRightTimeline, KF_ANIMATION_TIME, mTrophyRight.getPosition(), K_FINISH);
    mAnimator.AddKey(miSlideLeftTimeline, 0.0f, mTrophyRight.getPosition());
    mAnimator.AddKey(miSlideLeftTimeline, KF_ANIMATION_TIME, mTrophyLeft.getPosition(), K_FINISH);
    mAnimator.AddKey(miPulseTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miPulseTimeline, K_PULSE_PEAK_TIME, K_PULSE_PEAK);
    mAnimator.AddKey(miPulseTimeline, KF_ANIMATION_TIME, 1.0f, K_FINISH);
    mAnimator.AddKey(miFadeTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeTimeline, KF_ANIMATION_TIME, 1.0f, K_FINISH);
    // Comes last because it reads the streaks stored above and decides which trophies show.
    SetTrophyAnimation(animation);
}

void ChallengeCompleteLine::SetTrophyAnimation(EAnimType animation)
{
    // All four are rewound, not just those about to play, so nothing of an earlier animation is
    // left running.
    for (int handle : {miSlideLeftTimeline, miSlideRightTimeline, miFadeTimeline, miPulseTimeline})
        mAnimator.Reset(handle);
    mTrophyLeft.setVisible(false);
    mTrophyRight.setVisible(false);
    mpAnimatedTrophy = nullptr;
    switch (animation) {
    case ChallengeOutcome::E_ANIM_STATIC:
        // Without an animation the streaks alone decide: with yours at 2 and theirs at 0, only the
        // left trophy shows.
        mTrophyLeft.setVisible(miYourStreak > 0);
        mTrophyRight.setVisible(miTheirStreak > 0);
        break;
    case ChallengeOutcome::E_ANIM_YOU_TAKE:
        // The trophy starts in the rival's slot and slides to the player's. It stays hidden until
        // the first Update after SlidInCompete.
        mpAnimatedTrophy = &mTrophyRight;
        mAnimator.Play(miSlideLeftTimeline);
        break;
    case ChallengeOutcome::E_ANIM_YOU_WIN_FIRST:
        mpAnimatedTrophy = &mTrophyLeft;
        // Pulse and fade run together on the same trophy, which swells while it appears.
        mAnimator.Play(miPulseTimeline);
        mAnimator.Play(miFadeTimeline);
        break;
    case ChallengeOutcome::E_ANIM_YOU_HOLD:
        mpAnimatedTrophy = &mTrophyLeft;
        mAnimator.Play(miPulseTimeline);
        // The holder already had the trophy, so it is visible while the line is still sliding in.
        mTrophyLeft.setVisible(true);
        break;
    // The mirror of the player's cases: the left trophy slides right, and the right one fades in
    // or pulses.
    case ChallengeOutcome::E_ANIM_THEY_TAKE:
        mpAnimatedTrophy = &mTrophyLeft;
        mAnimator.Play(miSlideRightTimeline);
        break;
    case ChallengeOutcome::E_ANIM_THEY_WIN_FIRST:
        mpAnimatedTrophy = &mTrophyRight;
        mAnimator.Play(miPulseTimeline);
        mAnimator.Play(miFadeTimeline);
        break;
    case ChallengeOutcome::E_ANIM_THEY_HOLD:
        mpAnimatedTrophy = &mTrophyRight;
        mAnimator.Play(miPulseTimeline);
        mTrophyRight.setVisible(true);
        break;
    default:
        // No trophy; the line finishes at its first update after sliding in.
        break;
    }
}

void ChallengeCompleteLine::SlidInCompete()
{
    mbAnimating = true;
    // The null test keeps a second call from starting the sound again while an instance exists.
    if (meSound != AudioDictionary::E_AUDIO_NONE && mpSound == nullptr) {
        AudioMixer::CreateInstance(mpSound, meSound);
        if (mpSound)
            mpSound->Play();
    }
}

void ChallengeCompleteLine::Update()
{
    if (!mbAnimating)
        return;
    mAnimator.Update(View::GetGameTimestep());
    // Static lines and unlisted animations have no trophy to move, so they finish on this first
    // step.
    if (mpAnimatedTrophy == nullptr) {
        mbAnimating = false;
        mbFinished = true;
        return;
    }
    // Shown in the same update that sets its first position or alpha, so a fading trophy does not
    // appear at full strength first.
    mpAnimatedTrophy->setVisible(true);
    // Read after the animator has stepped, so a timeline that ended in this step no longer counts
    // as playing.
    const bool slideRight = mAnimator.IsPlaying(miSlideRightTimeline);
    const bool slideLeft = mAnimator.IsPlaying(miSlideLeftTimeline);
    const bool fade = mAnimator.IsPlaying(miFadeTimeline);
    if (slideRight)
        mpAnimatedTrophy->setPosition(mAnimator.GetVector2(miSlideRightTimeline));
    if (slideLeft)
        mpAnimatedTrophy->setPosition(mAnimator.GetVector2(miSlideLeftTimeline));
    if (fade)
        mpAnimatedTrophy->setAlpha(mAnimator.GetFloat(miFadeTimeline));
    if (mAnimator.IsPlaying(miPulseTimeline)) {
        mpAnimatedTrophy->ScaleWithHandle(mAnimator.GetFloat(miPulseTimeline), Vector2(K_HALF, K_HALF));
        // A running pulse keeps the line unfinished, whatever the fade is doing.
        return;
    }
    // Reached with the pulse stopped or never started; the line is done once the slides and the
    // fade are over too.
    if (!slideRight && !slideLeft && !fade) {
        mbAnimating = false;
        mbFinished = true;
    }
}

void ChallengeCompleteLine::UnloadContent()
{
    AudioMixer::DestroyInstance(mpSound);
}

void ChallengeCompleteLine::OnAddToTree()
{
    // The trophies get the highest layer number, as they lie over the empty slots and cross the
    // box while sliding.
    AddChild(&mNoTrophyLeft, 0);
    AddChild(&mNoTrophyRight, 0);
    AddChild(&mTrophyLeft, 2);
    AddChild(&mTrophyRight, 2);
    AddChild(&mBox, 0);
    AddChild(&mColourBox, 1);
    AddChild(&mYouText, 1);
    AddChild(&mVsText, 1);
    AddChild(&mRivalNameText, 1);
    AddChild(&mYourScoreText, 1);
    AddChild(&mTheirScoreText, 1);
    AddChild(&mJunctionSign, 1);
    AddChild(&mSheen, 1);
}

void ChallengeCompleteLine::OnRemoveFromTree()
{
    // Must name the same thirteen children as OnAddToTree. The list type is spelled out because
    // the pointers are of different classes and the compiler could not deduce a common one.
    for (CGt2dFrame* child : std::initializer_list<CGt2dFrame*>{
             &mNoTrophyLeft, &mNoTrophyRight, &mTrophyLeft, &mTrophyRight, &mBox, &mColourBox, &mYouText,
             &mVsText, &mRivalNameText, &mYourScoreText, &mTheirScoreText, &mJunctionSign, &mSheen})
        child->RemoveFromTree();
}

} // namespace ZarvoLib
