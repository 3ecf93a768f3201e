/*
 * Shows which of the level's awards are held and presents those just won. Each award has a slot
 * with a black star and, if held, a star over the same centre; each new award also gets a card
 * with its description. RewardStars builds both kinds and hands out rising delays, which are baked
 * into the animation keys, so that one Play call starts everything and the items still appear in
 * turn. Update then moves each item along, and IsFinished reports when the new stars have popped
 * and the cards have faded. Construct has to run before the frame is added to the tree, because
 * only existing stars and cards are added as children.
 */
#include "ZarvoLibRewards/RewardStars.h"

#include <algorithm>

#include "Z4Gt2d/CGt2dFont.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/StarDescription.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Vector2 = Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// Key names that tie the timelines to the code: Update waits for these keys to start a sound or
// move to the next state, so a key has to carry the same name that is tested.
constexpr const char* K_START_KEY = "start";
constexpr const char* K_MOVED_IN_KEY = "moved_in";
constexpr const char* K_STAR_POPPED_KEY = "star_popped";
const Vector2 K_CENTRE_HANDLE{0.5f, 0.5f};
const Vector2 K_CARD_STAR_POSITION{692.0f, 54.0f};
const Vector2 K_TEXT_HIGH{24.0f, 30.0f};
const Vector2 K_TEXT_LOW{24.0f, 42.0f};
constexpr float K_TEXT_LINE_SPACING = -6.0f;

// Picks the card's background for the current game mode; modes other than arcade and endless share
// the default image.
const char16_t* CardBacking()
{
    switch (Progression::getCurrentGameMode()) {
    case Progression::E_GAME_MODE_ARCADE:
        return u"UI\\ios_style\\AWARDS_ROADBLOCK_STAR_THRESH";
    case Progression::E_GAME_MODE_ENDLESS:
        return u"UI\\ios_style\\AWARDS_ZIDIZUDI_STAR_THRESH";
    default:
        return u"UI\\ios_style\\AWARDS_VOVARA_STAR_THRESH";
    }
}

} // namespace

// ---- RewardStarDescription -------------------------------------------------------------------

void RewardStarDescription::Construct(const vystl::wstring& text, float delay)
{
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miSlideTimeline);
    mAnimator.AddKey(miSlideTimeline, delay, KF_SLIDE_FROM);
    mAnimator.AddKey(miSlideTimeline, delay + 0.4f, 20.0f);
    mAnimator.AddKey(miSlideTimeline, delay + 0.5f, 0.0f, K_MOVED_IN_KEY);
    mAnimator.CreateTimeline(miFadeTimeline);
    mAnimator.AddKey(miFadeTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miFadeTimeline, 0.3f, 0.0f);
    mAnimator.CreateTimeline(miPopTimeline);
    // The star grows past its full size to 1.2 and settles back to 1.0. The named key is the last
    // one, so the fade cannot start before the star has settled.
    mAnimator.AddKey(miPopTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miPopTimeline, 0.3f, 1.2f);
    mAnimator.AddKey(miPopTimeline, 0.5f, 1.0f, K_STAR_POPPED_KEY);

    mBacking.setImageTexture(TextureSheetManager::GetTexture(CardBacking()));
    mBacking.setPosition(Vector2(0.0f, 0.0f));
    mStar.setImageTexture(TextureSheetManager::GetTexture(RewardStars::K_STAR_IMAGE));
    mStar.setHandle(K_CENTRE_HANDLE);
    mStar.setPosition(K_CARD_STAR_POSITION);
    // Scale 0 keeps the star out of sight until the pop timeline takes over its scale.
    mStar.setScaleFloat(0.0f);
    mfBaseX = KF_BASE_X;
    mfBaseY = KF_BASE_Y;

    CGt2dFont* font = Fonts::m2dHelveticaStdMedCn;
    mText.Construct(font, text, KF_TEXT_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mText.setBoxWidth(KF_BOX_WIDTH);
    mText.setLineJustification(CGt2dObjectText::E_JUSTIFY_LEFT);
    mText.setWordWrap(true);
    mText.setLineSpacing(K_TEXT_LINE_SPACING);
    mText.setColour(Color::getCharcoal());
    // Measured at a larger height than it is drawn at: long texts move up to leave room for a
    // second line.
    const float width = font && font->getSpriteFont() ? font->GetStringWidth(text, KF_MEASURE_HEIGHT) : 0.0f;
    mText.setPosition(width > KF_WIDE_TEXT ? K_TEXT_HIGH : K_TEXT_LOW);

    miState = E_STATE_BUILT;
    setInnerSize(mBacking.getInnerSize());
}

void RewardStarDescription::Play()
{
    miState = E_STATE_SLIDING_IN;
    mAnimator.Play(miSlideTimeline);
}

// Advances the card through slide, pop and fade. Named keys are tested right after the animator's
// update, since they count as reached only in the frame that passes them.
void RewardStarDescription::Update()
{
    mAnimator.Update(View::GetGameTimestep());
    switch (miState) {
    case E_STATE_BUILT:
        setPosition(Vector2(mfBaseX + mAnimator.GetFloat(miSlideTimeline), mfBaseY));
        break;
    case E_STATE_SLIDING_IN:
        setPosition(Vector2(mfBaseX + mAnimator.GetFloat(miSlideTimeline), mfBaseY));
        if (mAnimator.HasJustReachedKey(miSlideTimeline, K_MOVED_IN_KEY)) {
            mAnimator.Play(miPopTimeline);
            miState = E_STATE_POPPING;
        }
        break;
    case E_STATE_POPPING:
        // Drops the slide offset, so the card rests exactly on its base position whatever the last
        // slide frame gave.
        setPosition(Vector2(mfBaseX, mfBaseY));
        mStar.setScaleFloat(mAnimator.GetFloat(miPopTimeline));
        if (mAnimator.HasJustReachedKey(miPopTimeline, K_STAR_POPPED_KEY)) {
            mAnimator.Play(miFadeTimeline);
            miState = E_STATE_FADING_OUT;
        }
        break;
    // There is no further state: the card stays here after the fade, and IsFinished asks for this
    // state together with the end of the fade.
    case E_STATE_FADING_OUT:
        setAlpha(mAnimator.GetFloat(miFadeTimeline));
        break;
    default:
        break;
    }
}

// Resets the timeline indices to -1, because clearing the animator leaves them pointing at
// timelines that are gone.
void RewardStarDescription::Destruct()
{
    mText.Destruct();
    mAnimator.ClearAllTimelines();
    miSlideTimeline = miFadeTimeline = miPopTimeline = -1;
}

void RewardStarDescription::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mText, 0);
    AddChild(&mStar, 0);
}

void RewardStarDescription::OnRemoveFromTree()
{
    RemoveChild(&mBacking);
    RemoveChild(&mText);
    RemoveChild(&mStar);
}

// ---- RewardStars::RewardStar -------------------------------------------------------------------

RewardStars::RewardStar::RewardStar(float delay, bool held, bool isNew, int index,
                                    AnimationSetInstance* layout)
    : mbHasAward(held), miIndex(index), mpLayout(layout)
{
    mAnimator.CreateTimeline(miTimeline);
    mStar.setImageTexture(TextureSheetManager::GetTexture(K_STAR_IMAGE));
    mStar.setHandle(K_CENTRE_HANDLE);
    mStar.setScaleFloat(KF_STAR_REST_SCALE);
    mBlackStar.setImageTexture(TextureSheetManager::GetTexture(K_BLACK_STAR_IMAGE));
    mBlackStar.setHandle(K_CENTRE_HANDLE);
    mBlackStar.setScaleFloat(1.0f);
    if (isNew) {
        mAnimator.AddKey(miTimeline, delay, 0.0f);
        mAnimator.AddKey(miTimeline, delay + 0.3f, 0.7f, K_START_KEY);
        mAnimator.AddKey(miTimeline, delay + 0.5f, KF_STAR_REST_SCALE);
    }
    mbAnimating = isNew;
    mStar.setVisible(held || isNew);
    mBlackStar.setVisible(true);
    setInnerSize(mStar.getInnerSize());
}

RewardStars::RewardStar::~RewardStar()
{
    AudioMixer::DestroyInstance(mpSound);
    mAnimator.ClearAllTimelines();
}

// A star that is not new has no keys to play and is left alone.
void RewardStars::RewardStar::Play()
{
    if (mbAnimating)
        mAnimator.Play(miTimeline);
}

void RewardStars::RewardStar::Update()
{
    // Runs outside the animation test so that a sound already started is still looked after once
    // SetToIdle has ended the animation.
    AudioMixer::UpdatePlayOnceThenDestroy(mpSound);
    if (mbAnimating) {
        mAnimator.Update(View::GetGameTimestep());
        mStar.setScaleFloat(mAnimator.GetFloat(miTimeline));
        if (mAnimator.HasJustReachedKey(miTimeline, K_START_KEY)) {
            AudioMixer::CreateInstance(mpSound, static_cast<AudioDictionary::EAudio>(KI_STAR_SOUND));
            if (mpSound)
                mpSound->Play();
        }
    }
    // The slot follows the backing layer every frame: its x is the layer's x plus the first slot's
    // offset plus the spacing times the index, so index 2 lies two spacings right of index 0. If
    // the layout or layer is missing the star keeps its last position.
    AnimationLayer* backing = mpLayout ? mpLayout->GetLayerBySourceName(K_BLOCK_BACKING_LAYER) : nullptr;
    if (backing) {
        const Vector2 p = backing->getPosition();
        setPosition(
            Vector2(p.X + KF_FIRST_SLOT_X + KF_SLOT_SPACING * static_cast<float>(miIndex), p.Y + KF_SLOT_Y));
    }
}

// Clearing the flag stops Update from writing timeline values over the rest scale and makes
// IsPopFinished true at once. If the sound key had not been reached, its sound is not played.
void RewardStars::RewardStar::SetToIdle()
{
    if (!mbAnimating)
        return;
    mAnimator.Stop(miTimeline);
    mbAnimating = false;
    // A star won now stays shown: cut short before or during its pop it rests at its rest size.
    mStar.setScaleFloat(KF_STAR_REST_SCALE);
}

bool RewardStars::RewardStar::IsPopFinished() const
{
    return !mbAnimating || mAnimator.IsFinished(miTimeline);
}

void RewardStars::RewardStar::OnAddToTree()
{
    AddChild(&mBlackStar, 0);
    AddChild(&mStar, 0);
}

void RewardStars::RewardStar::OnRemoveFromTree()
{
    RemoveChild(&mBlackStar);
    RemoveChild(&mStar);
}

// ---- RewardStars -------------------------------------------------------------------------------

RewardStars::~RewardStars()
{
    Destruct();
}

vystl::wstring RewardStars::FormatStarDescriptionString(StringId::EStringId text,
                                                        EStarAwardType::EStarAwardType type,
                                                        vystl::vector<StarAwardParam> params)
{
    return StarDescription::FormatStarDescriptionString(text, type, std::move(params));
}

// Fills the slots in the order of the level's awards. With no current level the count is 0 and no
// star or card is made.
void RewardStars::Construct(AnimationSetInstance* layout)
{
    // A second build first lets go of what the first one made.
    Destruct();
    miNumNewStars = 0;
    float delay = 0.0f;
    const Level* level = Progression::getCurrentLevel();
    const vystl::vector<StarAward*>& won = StarAwardManager::getCurrentLevelStarsWon();
    // A level with more than five awards shows its first five; one with fewer leaves slots empty.
    const size_t count = level ? std::min(level->maStarAwards.size(), static_cast<size_t>(KI_NUM_STARS)) : 0;
    for (size_t slot = 0; slot < count; ++slot) {
        const StarAward* award = level->maStarAwards[slot].get();
        // Compares addresses, so the list of awards won has to point at the level's own award
        // objects.
        const bool wonNow = std::find(won.begin(), won.end(), award) != won.end();
        // The profile's record is read only when there is a profile player (the record look-up
        // expects one); without one only the awards won now are held.
        const bool held = wonNow || (Profile::CurrentPlayerIsAProfilePlayer() &&
                                     Profile::DoesPlayerHaveStarAward(award->miIndex));
        const bool isNew = wonNow;
        if (isNew) {
            // The running delay sets the sequence: the first new card starts at 0, its star one
            // card step later, and the next new card one star step after that. Awards that are not
            // new add nothing, so gaps between new ones cause no pause.
            auto* card = new RewardStarDescription();
            card->Construct(FormatStarDescriptionString(award->meStringId, award->meType, award->maParams),
                            delay);
            maDescriptions.push_back(card);
            delay += KF_CARD_STEP;
            ++miNumNewStars;
        }
        maStars[slot] = new RewardStar(delay, held, isNew, static_cast<int>(slot), layout);
        if (isNew)
            delay += KF_STAR_STEP;
    }
    setInnerSize(Vector2(static_cast<float>(View::getIOSWidth()), static_cast<float>(View::getIOSHeight())));
}

// Starts everything in the same frame; the delays inside the timelines provide the order.
void RewardStars::Play()
{
    for (RewardStar* star : maStars)
        if (star)
            star->Play();
    for (RewardStarDescription* card : maDescriptions)
        card->Play();
}

void RewardStars::Update()
{
    for (RewardStar* star : maStars)
        if (star)
            star->Update();
    for (RewardStarDescription* card : maDescriptions)
        card->Update();
}

// Settles the stars only. The cards carry on with their own timelines, so IsFinished can stay
// false for a while afterwards.
void RewardStars::SetToIdle()
{
    for (RewardStar* star : maStars)
        if (star)
            star->SetToIdle();
}

// With no new awards there are no cards and no star is animating, so this is true even before
// Play. With new ones it stays false until each card has reached its fade and completed it.
bool RewardStars::IsFinished() const
{
    for (const RewardStar* star : maStars)
        if (star && !star->IsPopFinished())
            return false;
    for (const RewardStarDescription* card : maDescriptions)
        if (card->miState != RewardStarDescription::E_STATE_FADING_OUT || !card->IsFadeFinished())
            return false;
    return true;
}

// The stars and cards are owned here. Each leaves the tree before it is deleted, so the tree keeps
// no pointer to freed memory. Slots are nulled and the list cleared, which lets Construct, the
// owner and the destructor all call this in turn.
void RewardStars::Destruct()
{
    for (RewardStar*& star : maStars) {
        if (star)
            star->RemoveFromTree();
        delete star;
        star = nullptr;
    }
    for (RewardStarDescription*& card : maDescriptions) {
        card->RemoveFromTree();
        card->Destruct();
        delete card;
        card = nullptr;
    }
    maDescriptions.clear();
}

void RewardStars::OnAddToTree()
{
    for (RewardStar* star : maStars)
        if (star)
            AddChild(star, 0);
    for (RewardStarDescription* card : maDescriptions)
        AddChild(card, 0);
}

void RewardStars::OnRemoveFromTree()
{
    for (RewardStar* star : maStars)
        if (star)
            RemoveChild(star);
    for (RewardStarDescription* card : maDescriptions)
        RemoveChild(card);
}

} // namespace ZarvoLib
