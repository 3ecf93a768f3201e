/*
 * Shows a running score for each bonus feature and pays it to the player when the panel goes.
 * AddFeature makes a panel, PulseFeatureScore raises its target, and the stack's Update drives the
 * panel through appearing, showing, holding and leaving while the shown number climbs to the
 * target. The stack owns the panels: Free detaches, deletes and erases one, and Bank has to run
 * before it wherever the points are to count. Update, UnloadStage and CancelFeatureScore bank;
 * Reset and Construct discard.
 */
#include "ZarvoLibHUD/FeatureScoreStack.h"

#include <initializer_list>

#include "ScoreCounting.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

static_assert(ImageDictionary::E_IMAGE_HUDICONBACK_FEATURE == 9);
static_assert(ImageDictionary::E_IMAGE_HUD_SCORE_YELLOW == 11);
static_assert(AudioDictionary::E_CASH_SPECIAL == 61);
static_assert(AudioDictionary::E_AMBULANCE_ZUDAV == 54);

const Vector2 K_STACK_CENTRE(0.5f, 0.5f);
constexpr float KF_PLATE_SCALE = 0.75f;
// The leaving panel's slide, pixels, and the time of the leave.
constexpr float KF_LEAVE_DISTANCE = 50.0f;
constexpr float KF_LEAVE_TIME = 0.5f;
// Each further panel stands this much lower.
constexpr float KF_PANEL_SPACING = 100.0f;

// The panels' number formatted into one line kept from the program's start, with room for the
// longest (padded, grouped) number, then copied into the panel's text: a panel made in play
// formats its first number without a heap call.
vystl::wstring gFeatureScoreLine = [] {
    vystl::wstring room;
    room.reserve(CaptionBuffers::KU_CHARACTERS);
    return room;
}();

void FormatScoreInto(CGt2dObjectText& text, int score)
{
    LanguageManager::FormatNumber(&gFeatureScoreLine, score, true, 9, true, true);
    text.setText(gFeatureScoreLine);
}

} // namespace

FeatureScore::FeatureScore(EBonusScoreType type, ImageDictionary::EImage image, float iconScale,
                           bool appearAtOnce)
    : mScorePlate(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_HUD_SCORE_YELLOW)),
      mIconBacking(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_HUDICONBACK_FEATURE)),
      mIcon(ImageDictionary::GetTexture(image)), meBonusType(type), mfIconScale(iconScale)
{
    mScorePlate.setScaleFloat(KF_PLATE_SCALE);

    mScoreText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, 31.5f,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mScoreText.setPosition(K_OFFSET);
    FormatScoreInto(mScoreText, 0);
    mScoreText.setColour(Color(0, 0, 0, 255));

    mIconBacking.setHandle(Vector2(1.0f, 0.5f));
    mIconBacking.setScaleFloat(1.0f);
    mIcon.setHandle(K_STACK_CENTRE);
    mIcon.setScaleFloat(iconScale);
    // The backing's right edge meets the plate's left edge at mid-height; the icon at its centre.
    const Vector2 plate = mScorePlate.getTopLeft();
    mIconBacking.setPosition(Vector2(plate.X, plate.Y + mScorePlate.getBoundingBoxSize().Y * 0.5f));
    mIcon.setPosition(mIconBacking.getTopLeft() + mIconBacking.getInnerSize() * 0.5f);

    AudioMixer::CreateInstance(mpCashSound, AudioDictionary::E_CASH_SPECIAL);
    AudioMixer::CreateInstance(mpNoCashSound, AudioDictionary::E_AMBULANCE_ZUDAV);

    const float delay = appearAtOnce ? 0.0f : 1.0f;
    // The scale overshoots and settles: with a delay of 1 the keys fall at 1.0, 1.4 and 1.5 s with
    // scales 0, 1.2 and 1.0; appearing at once moves them to 0, 0.4 and 0.5 s.
    mAnimator.CreateTimeline(miAppearTimeline);
    mAnimator.AddKey(miAppearTimeline, delay, 0.0f);
    mAnimator.AddKey(miAppearTimeline, delay + 0.4f, 1.2f);
    mAnimator.AddKey(miAppearTimeline, delay + 0.5f, 1.0f);
    mAnimator.CreateTimeline(miLeaveUpTimeline);
    mAnimator.AddKey(miLeaveUpTimeline, 0.0f, Vector2(0.0f, 0.0f));
    mAnimator.AddKey(miLeaveUpTimeline, KF_LEAVE_TIME, Vector2(0.0f, -KF_LEAVE_DISTANCE));
    mAnimator.CreateTimeline(miLeaveDownTimeline);
    mAnimator.AddKey(miLeaveDownTimeline, 0.0f, Vector2(0.0f, 0.0f));
    mAnimator.AddKey(miLeaveDownTimeline, KF_LEAVE_TIME, Vector2(0.0f, KF_LEAVE_DISTANCE));
    mAnimator.CreateTimeline(miFadeTimeline);
    // Opaque for the first 0.4 s of the leave, then gone within the last 0.1 s, so most of the
    // slide is seen.
    mAnimator.AddKey(miFadeTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miFadeTimeline, 0.4f, 1.0f);
    mAnimator.AddKey(miFadeTimeline, KF_LEAVE_TIME, 0.0f);

    mAnimator.Play(miAppearTimeline);
    // Stays hidden until the first unpaused Update, which also applies the first scale of the
    // appear timeline; without this the panel could show at full size.
    setVisible(false);
    FeatureScore::MeasureSizes();
}

FeatureScore::~FeatureScore()
{
    AudioMixer::DestroyInstance(mpCashSound);
    AudioMixer::DestroyInstance(mpNoCashSound);
}

void FeatureScore::OnAddToTree()
{
    AddChild(&mScorePlate, 0);
    AddChild(&mScoreText, 0);
    AddChild(&mIconBacking, 0);
    AddChild(&mIcon, 1);
    SetApplyGlobalScale(false);
}

void FeatureScore::OnRemoveFromTree()
{
    for (CGt2dFrame* child :
         std::initializer_list<CGt2dFrame*>{&mScorePlate, &mScoreText, &mIconBacking, &mIcon})
        child->RemoveFromTree();
}

// The plate's size replaces the measured one, so the icon and its backing, which stick out to the
// left, do not count towards the panel's own size.
void FeatureScore::MeasureSizes()
{
    MeasureChildren();
    setOriginalSize(mScorePlate.getInnerSize());
    setInnerSize(mScorePlate.getInnerSize());
}

// The span is what is still to be counted, and it stays fixed until more points come: shown 200 of
// 500 plus 300 makes target 800 and span 600.
void FeatureScore::AddPoints(int points)
{
    miTargetScore += points;
    miCountUpSpan = miTargetScore - miShownScore;
}

// The text is formatted before the number moves, so it shows the value reached in the previous
// update.
void FeatureScore::UpdateScore()
{
    // A steady number is not formatted again each frame.
    if (miShownScore != miScoreTextValue) {
        FormatScoreInto(mScoreText, miShownScore);
        miScoreTextValue = miShownScore;
    }
    if (miShownScore < miTargetScore)
        miShownScore += ScoreCounting::Step(miCountUpSpan, FrameClock::GetGameTimestep());
    // A step may overshoot: 490 plus 20 against a target of 500 is cut back to 500.
    if (miShownScore > miTargetScore)
        miShownScore = miTargetScore;
}

void FeatureScore::Update()
{
    if (mbPaused)
        return;
    UpdateScore();
    setVisible(true);
    const float step = FrameClock::GetGameTimestep();
    mAnimator.Update(step);
    switch (meState) {
    case E_APPEARING:
        ScaleWithHandle(mAnimator.GetFloat(miAppearTimeline), K_STACK_CENTRE);
        if (mAnimator.IsFinished(miAppearTimeline))
            meState = E_SHOWING;
        break;
    case E_SHOWING:
        mIcon.setScaleFloat(mfIconScale * Pulse::PulseTime(1.42f, 1.0f, 1.2f));
        if (FeatureManager::ShouldShowFeatureScore(meBonusType) ||
            SuperFeatureManager::ShouldShowFeatureScore()) {
            // A panel may exist before its feature is first reported, so silence counts as the end
            // once a report has been seen.
            mbWasReported = true;
        } else if (mbWasReported) {
            meState = E_HOLDING;
            mfHoldTimer = KF_HOLD_TIME;
        }
        break;
    case E_HOLDING:
        if (mfHoldTimer >= 0.0f) {
            mfHoldTimer -= step;
            if (mfHoldTimer < 0.0f)
                AnimateOut();
        }
        break;
    case E_LEAVING:
        UpdateAnimationOut();
        break;
    }
    // When the over flag is set while the feature still reports, the panel skips the hold. The
    // state test keeps a panel already leaving from replaying its sound and taking a new start
    // position every frame.
    if (FeatureManager::ShouldShowFeatureScore(meBonusType) && WorldScreenObjects::mbZudavOverDetected &&
        meState != E_LEAVING)
        AnimateOut();
}

void FeatureScore::AnimateOut()
{
    // The way out depends on the number counted so far, so this test comes before that number
    // jumps to the target: 1 or more goes up with the cash sound, 0 goes down.
    if (miShownScore >= 1) {
        if (mpCashSound != nullptr)
            mpCashSound->Play();
        mAnimator.Play(miLeaveUpTimeline);
    } else {
        if (mpNoCashSound != nullptr)
            mpNoCashSound->Play();
        mAnimator.Play(miLeaveDownTimeline);
    }
    mAnimator.Play(miFadeTimeline);
    // Bank pays the shown number, so a count caught at 300 of 500 is completed here.
    miShownScore = miTargetScore;
    // Offsets are added to this fixed point; adding them to the current position would pile them
    // up frame by frame.
    mStartPosition = getPosition();
    meState = E_LEAVING;
}

void FeatureScore::UpdateAnimationOut()
{
    const Vector2 offset = mAnimator.IsPlaying(miLeaveUpTimeline) ? mAnimator.GetVector2(miLeaveUpTimeline)
                                                                  : mAnimator.GetVector2(miLeaveDownTimeline);
    setPosition(mStartPosition + offset);
    setColour(Color(1.0f, 1.0f, 1.0f, mAnimator.GetFloat(miFadeTimeline)));
}

FeatureScoreStack::~FeatureScoreStack()
{
    for (FeatureScore* panel : maFeatureScores)
        delete panel;
}

void FeatureScoreStack::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    FreeAll();
}

void FeatureScoreStack::OnAddToTree()
{
    for (FeatureScore* panel : maFeatureScores)
        AddChild(panel, 1);
}

void FeatureScoreStack::OnRemoveFromTree()
{
    for (FeatureScore* panel : maFeatureScores)
        panel->RemoveFromTree();
}

// Later panels move down one index, so a loop that frees must look at the same index again.
void FeatureScoreStack::Free(size_t index)
{
    FeatureScore* panel = maFeatureScores[index];
    panel->RemoveFromTree();
    delete panel;
    maFeatureScores.erase(maFeatureScores.begin() + static_cast<std::ptrdiff_t>(index));
}

void FeatureScoreStack::FreeAll()
{
    while (!maFeatureScores.empty())
        Free(0);
}

void FeatureScoreStack::Bank(const FeatureScore& panel)
{
    if (panel.getShownScore() >= 1)
        WorldScreenObjects::mPlayer.AddScore(panel.getShownScore());
}

void FeatureScoreStack::UnloadStage()
{
    while (!maFeatureScores.empty()) {
        Bank(*maFeatureScores.front());
        Free(0);
    }
}

void FeatureScoreStack::Reset()
{
    mbIsPaused = false;
    FreeAll();
}

void FeatureScoreStack::Update()
{
    HUDComponent::Update();
    for (size_t i = 0; i < maFeatureScores.size();) {
        FeatureScore& panel = *maFeatureScores[i];
        panel.setPaused(mbIsPaused);
        panel.Update();
        if (panel.IsExitFinished()) {
            // Banking comes first because Free deletes the panel that this reference names.
            Bank(panel);
            Free(i);
        } else {
            ++i;
        }
    }
}

// Spans from the first panel's top left to the last one's bottom right, which relies on the panels
// standing in list order: tops at 600 and 700 with a height of 60 give 600 to 760. An empty stack
// gives a zero box.
Vector4 FeatureScoreStack::getCollisionBox() const
{
    if (maFeatureScores.empty())
        return Vector4();
    const Vector2 first = maFeatureScores.front()->getTopLeft();
    const FeatureScore& last = *maFeatureScores.back();
    const Vector2 end = last.getTopLeft() + last.getBoundingBoxSize();
    return Vector4(first.X, first.Y, end.X, end.Y);
}

void FeatureScoreStack::AddFeature(EBonusScoreType type, ImageDictionary::EImage image, float iconScale,
                                   bool appearAtOnce)
{
    auto* panel = new FeatureScore(type, image, iconScale, appearAtOnce);
    maFeatureScores.push_back(panel);
    // The handle is the top right corner, so x is the panel's right edge: 60 pixels in from the
    // screen's when the shift is 0.
    panel->setHandle(Vector2(1.0f, 0.0f));
    float width = 0.0f;
    float height = 0.0f;
    ScoreCounting::ScreenSize(width, height);
    const float shift = static_cast<float>(ScoreCounting::SizeShift(width, height));
    const float x = width - 60.0f + 800.0f * shift;
    const float y = height - 107.0f + 540.0f * shift;
    // The new panel is already in the list, hence the minus one: a third panel stands 200 pixels
    // below the first place.
    const float below = static_cast<float>(maFeatureScores.size() - 1) * KF_PANEL_SPACING;
    panel->setPosition(Vector2(x, y + below));
    if (IsInTree())
        AddChild(panel, 0);
}

// The first panel of the type takes the points; with none of that type they are dropped.
void FeatureScoreStack::PulseFeatureScore(EBonusScoreType type, int points)
{
    for (FeatureScore* panel : maFeatureScores)
        if (panel->getBonusType() == type) {
            panel->AddPoints(points);
            return;
        }
}

bool FeatureScoreStack::DoesFeatureScoreExist(EBonusScoreType type) const
{
    for (const FeatureScore* panel : maFeatureScores)
        if (panel->getBonusType() == type)
            return true;
    return false;
}

void FeatureScoreStack::CancelFeatureScore(EBonusScoreType type)
{
    // Searches from the newest back. The index is unsigned, so it is tested before it is lowered:
    // three panels give 2, 1, 0, and an empty list ends at once.
    for (size_t i = maFeatureScores.size(); i-- > 0;)
        if (maFeatureScores[i]->getBonusType() == type) {
            Bank(*maFeatureScores[i]);
            Free(i);
            return;
        }
}

} // namespace ZarvoLib
