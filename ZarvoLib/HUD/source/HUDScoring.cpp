/*
 * Shows score pop-ups that drift toward a corner of the screen while they fade in, hold and fade
 * out. Each kind derives its size, timing and shimmer from the full score, then fills a score line
 * and, except for the zero score, one or two captions. HUDScoring takes ownership in AddScore,
 * orders the texts where the hardware allows it and deletes them once they finish. Pop-ups and
 * shimmering letters draw their storage from pools, and score texts are formatted in two shared
 * static strings, so one result must be used up before the next is formatted.
 */
#include "ZarvoLibHUD/HUDScoring.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "VySTL/slot_pool.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibPulse/ViewLayout.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The build stops here if a dictionary renumbers one of these entries.
static_assert(ImageDictionary::E_IMAGE_DIAMOND == 30);
static_assert(AudioDictionary::E_CASH_SPECIAL == 61);
static_assert(AudioDictionary::E_CASH_SMALL == 59);
static_assert(AudioDictionary::E_AUDIO_NONE == 748);

const Color K_OUTLINE_COLOUR(0.2f, 0.2f, 0.2f, 1.0f);
// Built from the outline colour, so it has to stay below it: constants in one file are initialised
// in the order they are written.
const Color K_SHADOW_COLOUR(K_OUTLINE_COLOUR, 0.5f);
const Vector2 K_SHADOW_OFFSET(1.0f, 1.0f);
// Texts stay this far inside the screen's edges.
constexpr float KF_MARGIN = 40.0f;
// The HUD layout's size.
constexpr float KF_LAYOUT_WIDTH = 1280.0f;
constexpr float KF_LAYOUT_HEIGHT = 720.0f;
// The shimmer's rate and the delay from one letter to the next.
constexpr float KF_SHIMMER_RATE = 2.0f;
constexpr float KF_SHIMMER_DELAY = 0.15f;

// A missing font measures as zero width, so a layout made without one gets zero offsets instead of
// dereferencing a null pointer.
float StringWidth(const CGt2dFont* font, const vystl::wstring& text, float height)
{
    return font != nullptr ? font->GetStringWidth(text, height) : 0.0f;
}

// The letters of the shimmering score lines: room for a line of this many letters for each pop-up
// the pool holds, so that splitting a line makes no heap call (a longer line's letters, or one
// split while every slot is taken, take heap storage).
constexpr std::size_t KU_POOLED_LETTERS = 16;
// One slot holds the whole letter array of a line, not a single letter, so a line of 10 letters
// uses up one slot.
vystl::slot_pool<sizeof(CGt2dObjectText) * KU_POOLED_LETTERS, HUDScoring::KI_RESERVED_SCORES> gLetterPool;
static_assert(alignof(CGt2dObjectText) <= alignof(std::max_align_t), "the pool's slots hold letters");

// The outline and shadow every score, letter and caption text carries.
void SetOutlineAndShadow(CGt2dObjectText& text, float outline)
{
    text.setOutlineColour(K_OUTLINE_COLOUR);
    text.setOutlineOffset(Vector2(outline, outline));
    text.setDropShadowOffset(K_SHADOW_OFFSET);
    text.setDropShadowColour(K_SHADOW_COLOUR);
}

} // namespace

// The one definition with its big flag set. The flag turns on the shimmer, shows the caption of
// AnimatedHUDText and lets a ChainScoreBonus without a chain use the caller's caption.
const HUDScoring::ScoreDefinition HUDScoring::mLargeScoreDefintion{
    32.0f, 24.0f, 2.0f, 60.0f, true, AudioDictionary::E_CASH_SPECIAL, 1.0f};
const HUDScoring::ScoreDefinition HUDScoring::mMedScoreDefinition{
    30.0f, 22.0f, 1.5f, 60.0f, false, AudioDictionary::E_CASH_SMALL, 1.0f};
// Small scores are silent: the constructors that take their sound from the definition test for
// E_AUDIO_NONE and then create no instance.
const HUDScoring::ScoreDefinition HUDScoring::mSmallScoreDefinition{
    26.0f, 17.0f, 1.0f, 60.0f, false, AudioDictionary::E_AUDIO_NONE, 1.0f};

// The limits themselves belong to the lower class: 99999 is small, 100000 is medium, 999999 is
// still medium and 1000000 is large. Zero and negative scores fall through to small.
const HUDScoring::ScoreDefinition* HUDScoring::ChooseDefinition(int fullScore)
{
    if (fullScore > 999999)
        return &mLargeScoreDefintion;
    if (fullScore > 99999)
        return &mMedScoreDefinition;
    return &mSmallScoreDefinition;
}

// --- The score line -------------------------------------------------------------------------

void BulletPointedScore::Initialize(const vystl::wstring& text, bool pulse, float size, Color colour,
                                    float outline, bool lowPerformance)
{
    // Letters from an earlier Initialize have to go here, because SplitLetters returns early
    // without a pulse and would leave them standing.
    FreeLetters();
    CGt2dFrame::Construct();
    mbLowPerformance = lowPerformance;
    mPulseColour = Color(255, 255, 255, 255);
    mColour = colour;
    // The bullet's position further down measures the $ sign at this same scaled height, so it
    // matches the text as drawn.
    const float height = size * ViewLayout::getSDFontSizeMultiplier();
    mText.Construct(Fonts::m2dHelveticaStdMedCnItalic, text, height,
                    lowPerformance ? CGt2dObjectText::E_TEXT_EFFECT_DROP_SHADOW
                                   : CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
    SetOutlineAndShadow(mText, outline);
    mText.setIsLocalised(true);

    mBulletImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_DIAMOND));
    mBulletImage.setColour(colour);
    mBulletImage.setHandle(Vector2(0.5f, 0.5f));
    const float textHeight = mText.getInnerSize().Y;
    // The picture is scaled to 1.2 times the text's height: a text 30 high and a picture 60 high
    // give a scale of 0.6, so the diamond is drawn 36 high.
    const float imageHeight = mBulletImage.getOriginalSize().Y;
    // A missing picture has no height to scale from: it stays as it is (empty).
    if (imageHeight > 0.0f)
        mBulletImage.setScaleFloat(1.2f * textHeight / imageHeight);
    // The handle is the picture's centre, so this puts the middle of the diamond where the middle
    // of a leading $ sign would be. A sign 16 wide and a text 30 high give (8, 15).
    mBulletImage.setPosition(
        Vector2(0.5f * StringWidth(Fonts::m2dHelveticaStdMedCnItalic, u"$", height), 0.5f * textHeight));

    // Splitting reads height, outline and handle back from mText, so mText must be fully set up
    // before this call.
    SplitLetters(pulse, text);
    MeasureSizes();
}

BulletPointedScore::~BulletPointedScore()
{
    DestroyLetters();
}

// The letters were built with placement new in raw storage, so their destructors are run by hand
// before the block goes back to the pool. Pointer and count are cleared together, so a later call
// finds no letters to destroy a second time.
void BulletPointedScore::DestroyLetters()
{
    for (int i = 0; i < miLetterCount; ++i)
        mpLetters[i].~CGt2dObjectText();
    gLetterPool.deallocate(mpLetters);
    mpLetters = nullptr;
    miLetterCount = 0;
}

// Takes the letters out of the tree before destroying them, so that the tree is not left pointing
// at dead objects. The destructor skips this step and goes straight to DestroyLetters.
void BulletPointedScore::FreeLetters()
{
    for (int i = 0; i < miLetterCount; ++i)
        mpLetters[i].RemoveFromTree();
    DestroyLetters();
}

// Splits the text that mText already holds, so Initialize must have run first.
void BulletPointedScore::SetupTextEffect(bool pulse)
{
    SplitLetters(pulse, mText.getText());
}

// Puts one text object per character in place of the single text, so that each can have its own
// colour, and hides mText. The hidden text still supplies the height, the outline and the measured
// size. Without a pulse, or on low-performance hardware, no letters are made and mText stays the
// visible line.
void BulletPointedScore::SplitLetters(bool pulse, const vystl::wstring& text)
{
    mbPulse = pulse;
    if (!pulse || mbLowPerformance)
        return;
    FreeLetters();
    const float height = mText.getTextHeight();
    CGt2dFont* font = Fonts::m2dHelveticaStdMedCnItalic;
    const std::size_t count = text.size();
    mpLetters = static_cast<CGt2dObjectText*>(gLetterPool.allocate(sizeof(CGt2dObjectText) * count));
    for (std::size_t i = 0; i < count; ++i)
        ::new (static_cast<void*>(&mpLetters[i])) CGt2dObjectText();
    // Set only once every letter has been constructed, since the destroy loop runs exactly this
    // many destructors.
    miLetterCount = static_cast<int>(count);
    float x = 0.0f;
    for (int i = 0; i < miLetterCount; ++i) {
        CGt2dObjectText& letter = mpLetters[i];
        const vystl::wstring unit = text.substr(static_cast<size_t>(i), 1);
        letter.Construct(font, unit, true, height, CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
        letter.setOutlineColour(mText.getOutlineColour());
        letter.setOutlineOffset(mText.getOutlineOffset());
        // The horizontal handle is the left edge because x below is a running left edge. The
        // vertical one is copied from mText so that the letters sit on the same line.
        letter.setHandle(Vector2(0.0f, mText.getHandle().Y));
        letter.setPosition(Vector2(x, 0.0f));
        letter.setDropShadowOffset(K_SHADOW_OFFSET);
        letter.setDropShadowColour(K_SHADOW_COLOUR);
        // Each letter stands where the whole text puts it, kerning with the next included.
        if (i + 1 < miLetterCount) {
            // The advance is the width of the pair less the width of the next letter alone. If the
            // pair measures 19 and the next letter 10, x moves by 9, even where the current letter
            // alone is 10 wide.
            const vystl::wstring next = text.substr(static_cast<size_t>(i) + 1, 1);
            x += StringWidth(font, unit + next, height) - StringWidth(font, next, height);
        } else {
            x += StringWidth(font, unit, height);
        }
    }
    mText.setVisible(false);
}

// Letters are attached here and not in SplitLetters, so the split has to come before the line is
// added to the tree. mText joins even when the split has hidden it.
void BulletPointedScore::OnAddToTree()
{
    AddChild(&mBulletImage, 0);
    AddChild(&mText, 0);
    if (!mbLowPerformance)
        for (int i = 0; i < miLetterCount; ++i)
            AddChild(&mpLetters[i], 0);
}

void BulletPointedScore::OnRemoveFromTree()
{
    mBulletImage.RemoveFromTree();
    mText.RemoveFromTree();
    for (int i = 0; i < miLetterCount; ++i)
        mpLetters[i].RemoveFromTree();
}

// On low-performance hardware the bullet's size stands for the whole line. Otherwise the size
// comes from mText, which holds the full text whether or not it is visible.
void BulletPointedScore::MeasureSizes()
{
    const Vector2 size = mbLowPerformance ? mBulletImage.getInnerSize() : mText.getInnerSize();
    setInnerSize(size);
    setOriginalSize(size);
}

void BulletPointedScore::UpdateShimmer()
{
    if (mbLowPerformance || !mbPulse)
        return;
    // Each letter is offset by 0.15 from the one before, so the letter at index 3 gets -0.45 and
    // the shimmer runs along the line instead of flashing it as a whole.
    for (int i = 0; i < miLetterCount; ++i)
        mpLetters[i].setColour(Pulse::PulseColour(KF_SHIMMER_RATE, mColour, mPulseColour,
                                                  -KF_SHIMMER_DELAY * static_cast<float>(i)));
}

// --- Where the pop-ups live ------------------------------------------------------------------

namespace {

// Sized for the largest kind because the operator new inherited from BaseScore serves them from
// one pool. A new kind of pop-up has to be added to this list so that its size counts too.
constexpr std::size_t KU_POP_UP_SIZE =
    std::max({sizeof(ZeroScore), sizeof(AnimatedHUDText), sizeof(SkillShotHUDText), sizeof(ExplosionCombo),
              sizeof(ChainScoreBonus)});
vystl::slot_pool<KU_POP_UP_SIZE, HUDScoring::KI_RESERVED_SCORES> gPopUpPool;

} // namespace

vystl::wstring BaseScore::msScoreLine;
vystl::wstring BaseScore::msScoreDigits;

// The derived kinds inherit this, so a plain new of a pop-up draws on the pool. The size passed in
// is that of the kind being created, not of BaseScore.
void* BaseScore::operator new(std::size_t size)
{
    return gPopUpPool.allocate(size);
}

void BaseScore::operator delete(void* block) noexcept
{
    gPopUpPool.deallocate(block);
}

// --- The component --------------------------------------------------------------------------

HUDScoring::~HUDScoring()
{
    // Deletes without detaching or clearing, unlike DestroyAll, since the list itself is about to
    // go.
    for (BaseScore* text : maScores)
        delete text;
}

// Drops pop-ups left from earlier use, then reserves the list and the shared text buffers up
// front, so that showing a score later need not grow them in the usual case.
void HUDScoring::Construct(CGt2dFrame* parent)
{
    DestroyAll();
    maScores.reserve(KI_RESERVED_SCORES);
    CaptionBuffers::Reserve();
    BaseScore::ReserveScoreText();
    HUDComponent::Construct(parent);
}

// Each text leaves the tree before it is deleted, and the list is cleared last so that no dangling
// pointers stay behind in it.
void HUDScoring::DestroyAll()
{
    for (BaseScore* text : maScores) {
        text->RemoveFromTree();
        delete text;
    }
    maScores.clear();
}

void HUDScoring::OnAddToTree()
{
    for (BaseScore* text : maScores)
        AddChild(text, 0);
    MeasureSizes();
    Arrange();
}

// Leaving the tree ends the pop-ups for good: they are deleted here, not kept for a later return.
void HUDScoring::OnRemoveFromTree()
{
    DestroyAll();
}

bool HUDScoring::CompareBaseScoresByFullScore(const BaseScore* a, const BaseScore* b)
{
    return a->getFullScore() - b->getFullScore() > 0;
}

// Takes ownership of the text in every case. One that arrives while the HUD is not shown is
// deleted at once, so the caller must not use the pointer after this call. On low-performance
// hardware the texts stay in order of arrival and the sort is skipped.
void HUDScoring::AddScore(BaseScore* text)
{
    if (text == nullptr)
        return;
    if (!mbIsShown) {
        delete text;
        return;
    }
    maScores.push_back(text);
    if (HostScreen::IsLowPerformanceHardware()) {
        AddChild(text, 0);
        return;
    }
    // A stable insertion sort in place: the order of a stable sort, without the buffer that
    // std::stable_sort takes from the heap (the list holds the few texts on screen).
    for (size_t i = 1; i < maScores.size(); ++i)
        for (size_t j = i; j > 0 && CompareBaseScoresByFullScore(maScores[j], maScores[j - 1]); --j)
            std::swap(maScores[j], maScores[j - 1]);
    // The texts are taken out and added again so that the order of the children follows the list.
    // Adding 300 to a list of 500 and 200 gives 500, 300, 200. Equal scores keep their order of
    // arrival because the comparison is strict.
    for (BaseScore* listed : maScores) {
        listed->RemoveFromTree();
        AddChild(listed, 0);
    }
}

// Only retires finished texts; the animation itself advances in UpdateAnimation. The iterator
// moves on through the result of erase, since erasing invalidates the old one.
void HUDScoring::Update()
{
    for (auto it = maScores.begin(); it != maScores.end();) {
        BaseScore* text = *it;
        if (text->IsFinished()) {
            text->RemoveFromTree();
            delete text;
            it = maScores.erase(it);
        } else {
            ++it;
        }
    }
}

// --- The base of the texts ------------------------------------------------------------------

BaseScore::BaseScore(Color /*colour*/, int fullScore)
    : mpScoreDefinition(HUDScoring::ChooseDefinition(fullScore)),
      mbLowPerformance(HostScreen::IsLowPerformanceHardware())
{
    // The key times below are fractions of the duration, so a definition can change its length
    // without changing the shape of the animation.
    const float duration = mpScoreDefinition->mfDuration;
    const float distance = mpScoreDefinition->mfTravelDistance;
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 0.0f);
    // The tag sits on the key where alpha first reaches 1, a fifth of the way in, and not at the
    // text's creation.
    mAnimator.AddKey(miAlphaTimeline, 0.2f * duration, 1.0f, K_PLAY_AUDIO);
    mAnimator.AddKey(miAlphaTimeline, 0.8f * duration, 1.0f, "fade_out");
    mAnimator.AddKey(miAlphaTimeline, duration, 0.0f);
    mAnimator.CreateTimeline(miMoveTimeline);
    mAnimator.AddKey(miMoveTimeline, 0.0f, 0.0f);
    // The text overshoots, settles back, rests and then leaves as it fades. For a distance of 60
    // it reaches 45, drops to 39.6, holds there until 0.8 of the duration and ends at 60.
    mAnimator.AddKey(miMoveTimeline, 0.2f * duration, 0.75f * distance);
    mAnimator.AddKey(miMoveTimeline, 0.25f * duration, 0.66f * distance);
    mAnimator.AddKey(miMoveTimeline, 0.8f * duration, 0.66f * distance);
    mAnimator.AddKey(miMoveTimeline, duration, distance);
    mAnimator.Play(miMoveTimeline);
    mAnimator.Play(miAlphaTimeline);
}

void BaseScore::OnAddToTree()
{
    AddChild(&mBulletPointedScore, 0);
}

void BaseScore::OnRemoveFromTree()
{
    mBulletPointedScore.RemoveFromTree();
}

// Steps by the FrameClock's timestep and ignores the argument. Returns true once the fade has
// ended; the movement has the same length and ends with it.
bool BaseScore::UpdateAnimation(float /*elapsedSeconds*/)
{
    mAnimator.Update(FrameClock::GetTimestep());
    mBulletPointedScore.UpdateShimmer();
    const Vector2 toCorner = K_SCORE_CORNER - mStartPosition;
    const float length = toCorner.Length();
    // A text that starts on the score corner itself has nowhere to move: it stays there.
    const Vector2 direction = length > 0.0f ? toCorner / length : Vector2();
    // The position is worked out afresh from the start point, so errors do not add up over frames.
    // With the corner 300 units right and 400 below, the direction is (0.6, 0.8) and a travel of
    // 60 gives an offset of (36, 48).
    setPosition(mStartPosition + direction * mAnimator.GetFloat(miMoveTimeline));
    setAlpha(mAnimator.GetFloat(miAlphaTimeline));
    return mAnimator.IsFinished(miAlphaTimeline);
}

void BaseScore::ReserveScoreText()
{
    msScoreLine.reserve(CaptionBuffers::KU_CHARACTERS);
    msScoreDigits.reserve(CaptionBuffers::KU_CHARACTERS);
}

// Returns a reference to a shared string that the next call overwrites, so the result has to be
// used at once. The score is shown before multiplication: 500 with a multiplier of 3 gives the
// currency text for 500 followed by x3. Multipliers below 2 are left out. The digits string is
// scratch space and is reused for the multiplier.
const vystl::wstring& BaseScore::ScoreText(int score, int multiplier)
{
    LanguageManager::FormatCurrency(&msScoreLine, &msScoreDigits, score);
    if (multiplier >= 2) {
        msScoreLine += u" x";
        LanguageManager::FormatNumber(&msScoreDigits, multiplier, false, 0, false, false);
        msScoreLine += msScoreDigits;
    }
    return msScoreLine;
}

// Low-performance hardware takes priority over the skill-shot look and gets the shadow alone. The
// outline and shadow values are set for each effect; the effect passed to Construct is what
// differs. The definition must already be chosen, as it supplies the caption's size and outline.
void BaseScore::SetupCaption(CGt2dObjectText& caption, StringId::EStringId id, bool skillShot) const
{
    CGt2dObjectText::ETextEffect effect = CGt2dObjectText::E_TEXT_EFFECT_OUTLINE;
    if (mbLowPerformance)
        effect = CGt2dObjectText::E_TEXT_EFFECT_DROP_SHADOW;
    else if (skillShot)
        effect = CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW;
    caption.Construct(Fonts::m2dHelveticaCondensedBoldItalicFont, id, mpScoreDefinition->mfCaptionSize,
                      effect);
    SetOutlineAndShadow(caption, mpScoreDefinition->mfOutlineOffset);
}

// Measures in the caption font but at the score's text size, so caption indents grow with the
// class of the score.
float BaseScore::SpaceWidth(const char16_t* spaces) const
{
    return StringWidth(Fonts::m2dHelveticaCondensedBoldItalicFont, spaces, mpScoreDefinition->mfTextSize);
}

// Pulls a start position inside the margins. On a 1280 wide screen an X of 1270 becomes 1240 and
// an X of 10 becomes 40.
Vector2 BaseScore::ClampToScreen(Vector2 position, float width, float height)
{
    // The lower edge wins on a screen too small for both margins.
    return Vector2(std::max(KF_MARGIN, std::min(position.X, width - KF_MARGIN)),
                   std::max(KF_MARGIN, std::min(position.Y, height - KF_MARGIN)));
}

// --- The kinds ------------------------------------------------------------------------------

ZeroScore::ZeroScore(Color colour, Vector2 position) : BaseScore(colour, 0)
{
    mStartPosition = ClampToScreen(position, KF_LAYOUT_WIDTH, KF_LAYOUT_HEIGHT);
    // The line uses K_NO_SCORE_COLOUR whatever colour was passed in, and it never shimmers.
    mBulletPointedScore.Initialize(LanguageManager::FormatCurrency(0), false, mpScoreDefinition->mfTextSize,
                                   Results::K_NO_SCORE_COLOUR, mpScoreDefinition->mfOutlineOffset,
                                   mbLowPerformance);
    mBulletPointedScore.setPosition(Vector2());
}

void ZeroScore::OnAddToTree()
{
    BaseScore::OnAddToTree();
    MeasureSizes();
    Arrange();
}

void ZeroScore::OnRemoveFromTree()
{
    BaseScore::OnRemoveFromTree();
}

AnimatedHUDText::AnimatedHUDText(int score, int multiplier, const ObjectId* object, Vector2 position,
                                 EBonusScoreType bonusType, Color colour, StringId::EStringId caption)
    : BaseScore(colour, score * multiplier)
{
    // The overlay gets the multiplied value, while the line further down shows score and
    // multiplier separately. The player's total is not touched in this constructor, unlike in
    // ExplosionCombo and ChainScoreBonus.
    HUDOverlay::PulseCollidingScore(bonusType, score * multiplier);
    miFullScore = score * multiplier;
    // Clamped to the console's own size, where the other kinds that clamp use the fixed 1280 by
    // 720 layout.
    mStartPosition = ClampToScreen(position, static_cast<float>(HostScreen::getConsoleWidth()),
                                   static_cast<float>(HostScreen::getConsoleHeight()));
    mBulletPointedScore.Initialize(ScoreText(score, multiplier), mpScoreDefinition->mbIsBig,
                                   mpScoreDefinition->mfTextSize, colour, mpScoreDefinition->mfOutlineOffset,
                                   mbLowPerformance);
    mBulletPointedScore.setPosition(Vector2());
    SetupCaption(mCaption, caption, false);
    mCaption.setPosition(Vector2(SpaceWidth(u" ") + 8.0f, -0.7f * mBulletPointedScore.getInnerSize().Y));
    mCaption.setVisible(mpScoreDefinition->mbIsBig);
    if (mpScoreDefinition->meSound != AudioDictionary::E_AUDIO_NONE)
        AudioMixer::CreateInstance(mpAudio, mpScoreDefinition->meSound);
    // Copies the id and keeps no pointer, so the text does not depend on how long the object
    // lives.
    if (object != nullptr)
        mObjectId = *object;
}

AnimatedHUDText::~AnimatedHUDText()
{
    AudioMixer::DestroyInstance(mpAudio);
}

void AnimatedHUDText::OnAddToTree()
{
    BaseScore::OnAddToTree();
    AddChild(&mCaption, 0);
    MeasureSizes();
    Arrange();
}

void AnimatedHUDText::OnRemoveFromTree()
{
    BaseScore::OnRemoveFromTree();
    mCaption.RemoveFromTree();
}

bool AnimatedHUDText::UpdateAnimation(float elapsedSeconds)
{
    // Asked before the base call advances the animator, so the sound goes by the state the
    // previous step left. The null test covers small scores, for which no instance was created.
    if (HasJustBecomeOpaque() && mpAudio != nullptr)
        mpAudio->Play();
    return BaseScore::UpdateAnimation(elapsedSeconds);
}

SkillShotHUDText::SkillShotHUDText(Vector2 position, AudioDictionary::EAudio sound, EBonusScoreType bonusType,
                                   StringId::EStringId caption, int score, int multiplier, Color colour)
    : BaseScore(colour, score * multiplier)
{
    HUDOverlay::PulseCollidingScore(bonusType, score * multiplier);
    miFullScore = score * multiplier;
    mStartPosition = ClampToScreen(position, KF_LAYOUT_WIDTH, KF_LAYOUT_HEIGHT);
    setPosition(mStartPosition);
    mBulletPointedScore.Initialize(ScoreText(score, multiplier), mpScoreDefinition->mbIsBig,
                                   mpScoreDefinition->mfTextSize, colour, mpScoreDefinition->mfOutlineOffset,
                                   mbLowPerformance);
    SetupCaption(mCaption, caption, true);
    mCaption.setPosition(Vector2(SpaceWidth(u" "), 0.0f));
    SetupCaption(mSkillShotCaption, StringId::HUD_SKILLSHOT, true);
    mSkillShotCaption.setPosition(Vector2(SpaceWidth(u"  "), -0.7f * mCaption.getInnerSize().Y));
    // The three texts are stacked around the caption and spaced by its height, so the caption must
    // be set up first. A caption 20 high puts the skill-shot caption at -14, the caption at 0 and
    // the score at 14.
    mBulletPointedScore.setPosition(Vector2(-8.0f, 0.7f * mCaption.getInnerSize().Y));
    // The caller chooses this sound, so it does not depend on the class of the score.
    AudioMixer::CreateInstance(mpAudio, sound);
}

SkillShotHUDText::~SkillShotHUDText()
{
    AudioMixer::DestroyInstance(mpAudio);
}

void SkillShotHUDText::OnAddToTree()
{
    BaseScore::OnAddToTree();
    AddChild(&mCaption, 0);
    AddChild(&mSkillShotCaption, 0);
    MeasureSizes();
    Arrange();
}

void SkillShotHUDText::OnRemoveFromTree()
{
    BaseScore::OnRemoveFromTree();
    mSkillShotCaption.RemoveFromTree();
    mCaption.RemoveFromTree();
}

bool SkillShotHUDText::UpdateAnimation(float elapsedSeconds)
{
    if (HasJustBecomeOpaque() && mpAudio != nullptr)
        mpAudio->Play();
    return BaseScore::UpdateAnimation(elapsedSeconds);
}

ExplosionCombo::ExplosionCombo(int score, int multiplier, Vector2 position, int comboCount)
    : BaseScore(Results::K_COMBOS_COLOUR, score * multiplier)
{
    // Constructing this pop-up reaches beyond the screen: listeners are told of the combo here and
    // the player is credited at the end. Both happen even if AddScore then deletes the text
    // because the HUD is hidden.
    WorldEvents::Tell(&IWorldEventsListener::OnExplosionCombo, comboCount);
    miFullScore = score * multiplier;
    mStartPosition = ClampToScreen(position, KF_LAYOUT_WIDTH, KF_LAYOUT_HEIGHT);
    setPosition(mStartPosition);
    mBulletPointedScore.Initialize(ScoreText(score, multiplier), mpScoreDefinition->mbIsBig,
                                   mpScoreDefinition->mfTextSize, Results::K_COMBOS_COLOUR,
                                   mpScoreDefinition->mfOutlineOffset, mbLowPerformance);
    SetupCaption(mCaption, StringId::EMPTY_STRING, false);
    mCaption.setPosition(Vector2(SpaceWidth(u"  "), 0.0f));
    // Placed while the caption still holds EMPTY_STRING, so the offset does not depend on the
    // combo text set below.
    mBulletPointedScore.setPosition(Vector2(-8.0f, 0.7f * mCaption.getInnerSize().Y));
    mCaption.setStringID(StringId::HUD_EXPLOSIONCOMBO);
    mCaption.SetStringParam(0, LanguageManager::FormatNumber(comboCount));
    WorldScreenObjects::mPlayer.AddScore(miFullScore);
}

void ExplosionCombo::OnAddToTree()
{
    BaseScore::OnAddToTree();
    AddChild(&mCaption, 0);
    MeasureSizes();
    Arrange();
}

void ExplosionCombo::OnRemoveFromTree()
{
    BaseScore::OnRemoveFromTree();
    mCaption.RemoveFromTree();
}

ChainScoreBonus::ChainScoreBonus(int chainCount, int score, int multiplier, Vector2 position, Color colour,
                                 StringId::EStringId caption, bool isPropChain)
    : BaseScore(colour, score * multiplier)
{
    // The player is credited on construction, so one chain must build one object, whether or not
    // it is ever shown.
    WorldScreenObjects::mPlayer.AddScore(score * multiplier);
    miFullScore = score * multiplier;
    // Taken as given: this kind does not clamp its start to the screen.
    mStartPosition = position;
    setPosition(mStartPosition);
    mBulletPointedScore.Initialize(ScoreText(score, multiplier), mpScoreDefinition->mbIsBig,
                                   mpScoreDefinition->mfTextSize, colour, mpScoreDefinition->mfOutlineOffset,
                                   mbLowPerformance);
    SetupCaption(mCaption, StringId::EMPTY_STRING, false);
    mCaption.setPosition(Vector2(SpaceWidth(u" "), 0.0f));
    mBulletPointedScore.setPosition(Vector2(-8.0f, 0.7f * mCaption.getInnerSize().Y));
    // From two links up the caption names the chain and its count, with the wording chosen by the
    // kind of chain. Below that, the caller's caption appears only for a score of the big class,
    // so a count of 1 with a small score shows no caption.
    if (chainCount >= 2) {
        mCaption.setStringID(isPropChain ? StringId::HUD_PROP_CHAIN_SCORE
                                         : StringId::HUD_EXPLOSION_CHAIN_SCORE);
        mCaption.SetStringParam(0, LanguageManager::FormatNumber(chainCount));
    } else {
        mCaption.setStringID(mpScoreDefinition->mbIsBig ? caption : StringId::EMPTY_STRING);
    }
    miChainCount = chainCount;
    // Explosion chains of two or more make no sound of their own. A prop chain of 3 with a medium
    // score gets the definition's sound, while an explosion chain of 3 with the same score leaves
    // the instance uncreated.
    const bool explosionChain = chainCount >= 2 && !isPropChain;
    if (mpScoreDefinition->meSound != AudioDictionary::E_AUDIO_NONE && !explosionChain)
        AudioMixer::CreateInstance(mpAudio, mpScoreDefinition->meSound);
}

ChainScoreBonus::~ChainScoreBonus()
{
    AudioMixer::DestroyInstance(mpAudio);
}

void ChainScoreBonus::OnAddToTree()
{
    BaseScore::OnAddToTree();
    AddChild(&mCaption, 0);
    MeasureSizes();
    Arrange();
}

void ChainScoreBonus::OnRemoveFromTree()
{
    BaseScore::OnRemoveFromTree();
    mCaption.RemoveFromTree();
}

bool ChainScoreBonus::UpdateAnimation(float elapsedSeconds)
{
    if (HasJustBecomeOpaque() && mpAudio != nullptr)
        mpAudio->Play();
    return BaseScore::UpdateAnimation(elapsedSeconds);
}

} // namespace ZarvoLib
