/*
 * Shows the running score, counts it up after each gain, and fills a bar towards the next score to
 * beat. Two totals are kept apart: AddScore feeds the number on the panel, while the bar is
 * measured from the player's own score. LoadContent and Reset gather the targets for the current
 * kind of game and set mCurrentThreshold to -1, which makes the next unpaused Update show the
 * first one. In a normal game the bar then moves from target to target in rising order; a
 * challenge or recommendation has at most one.
 */
#include "ZarvoLibHUD/HUDScore.h"

#include <algorithm>
#include <initializer_list>

#include "PerformanceMonitors.h"
#include "ScoreCounting.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;
using Microsoft::Xna::Framework::Graphics::Rectangle;

namespace {

static_assert(ImageDictionary::E_IMAGE_HUD_SCORE_BLUE_280 == 280);
static_assert(ImageDictionary::E_IMAGE_HUD_SCORE_RED == 281);
static_assert(ImageDictionary::E_IMAGE_HUD_SCORE_YELLOW_282 == 282);
static_assert(ImageDictionary::E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_FILL_02 == 286);
static_assert(ImageDictionary::E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_FILL == 287);
static_assert(ImageDictionary::E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_HUD == 288);
// The target texts: "beat <name>", "you beat <name>" (ids 45 and 74) and "challenging <name>".
static_assert(StringId::FY_BEAT == 45);
static_assert(StringId::FY_YOU_BEAT == 74);
static_assert(StringId::CHALLENGING_GAMERTAG == 144);

// The glow's and the alert highlight's pulse, per second.
constexpr float KF_PULSE_RATE = 1.5f;
const Color K_WHITE(255, 255, 255, 255);

ImageDictionary::EImage PanelImage()
{
    switch (GameModes::getCurrentGameMode()) {
    case GameModes::E_GAME_MODE_ENDLESS:
        return ImageDictionary::E_IMAGE_HUD_SCORE_YELLOW_282;
    case GameModes::E_GAME_MODE_CLASSIC:
        return ImageDictionary::E_IMAGE_HUD_SCORE_RED;
    default:
        return ImageDictionary::E_IMAGE_HUD_SCORE_BLUE_280;
    }
}

// A challenge the player is starting shows the rival's name without a bar to fill.
bool IsNewChallenge(const Network::Challenge* challenge)
{
    // A null challenge counts as not new, so callers can pass the query's answer without testing
    // it.
    return challenge != nullptr && challenge->getChallengeType() == Network::Challenge::E_CHALLENGE_TYPE_NEW;
}

// The current player's best in the current level; 0 without a profile player or without a record
// of the level (a level played outside the catalogue), where the profile has no best to give.
std::int32_t PersonalBest()
{
    const IPlayerProgressQuery& progress = PlayerProgressQuery::Get();
    const vystl::wstring level = progress.getCurrentLevelName();
    if (!progress.CurrentPlayerIsAProfilePlayer() ||
        progress.GetCurrentProfilePlayerLevelData(level) == nullptr)
        return 0;
    return progress.GetCurrentPlayerPersonalBest(level);
}

// The current level's local table, best first: the hook's when bound, else the profile's.
vystl::vector<HUDScore::HighScoreRow> LevelHighScores()
{
    if (HUDScore::mpGetCurrentLevelHighScores != nullptr)
        return HUDScore::mpGetCurrentLevelHighScores();
    return PlayerProgressQuery::Get().GetCurrentLevelHighScores();
}

std::int32_t LevelScore(const vystl::wstring& name)
{
    if (HUDScore::mpGetCurrentLevelScore != nullptr)
        return HUDScore::mpGetCurrentLevelScore(name);
    return PlayerProgressQuery::Get().GetCurrentLevelScore(name);
}

} // namespace

void AlertSymbol::LoadContent()
{
    ScoreCounting::SetImageCell(mIcon, UIImageDictionary::GetTexture(u"Alert_small"));
    ScoreCounting::SetImageCell(mHighlight, UIImageDictionary::GetTexture(u"Alert_small_highlight"));
    // The frame takes its size from the icon alone, so the handle and scale that HUDScore sets
    // afterwards work on the icon's area, whatever the size of the highlight.
    setInnerSize(mIcon.getInnerSize());
    setOriginalSize(mIcon.getInnerSize());
}

void AlertSymbol::UnloadContent()
{
    ScoreCounting::DropImage(mIcon);
    ScoreCounting::DropImage(mHighlight);
}

void AlertSymbol::OnAddToTree()
{
    AddChild(&mIcon, 0);
    AddChild(&mHighlight, 0);
}

void AlertSymbol::OnRemoveFromTree()
{
    mIcon.RemoveFromTree();
    mHighlight.RemoveFromTree();
}

HUDScore::~HUDScore()
{
    ClearThresholds();
}

// The list owns its targets: the gathering methods create them with new, and they are deleted
// here. Emptying the list afterwards lets the destructor follow Destruct without deleting anything
// twice.
void HUDScore::ClearThresholds()
{
    for (HUDScoreThreshold* threshold : mThresholds)
        delete threshold;
    mThresholds.clear();
}

void HUDScore::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    // -1 means no monitor yet; a second Construct keeps the first one instead of adding another.
    if (mUpdateMonitor == -1)
        mUpdateMonitor = HUDMonitors::Add("HUD Score Update", mMonitorPage);
    mLastThresholdScore = 0;
    mCurrentThreshold = -1;
    mDisplayedScore = 0;
    mTargetScore = 0;
    mCountUpSpan = 0;
}

void HUDScore::Destruct()
{
    ClearThresholds();
}

bool HUDScore::getShowable() const
{
    return !SuperFeatureManager::getIsPlayingEndMessage();
}

void HUDScore::LoadContent()
{
    // The pieces are rebuilt below: a display still in the tree (loaded again without leaving)
    // takes them out first and puts them back after, so that no piece is rebuilt while its parent
    // still lists it.
    const bool inTree = IsInTree();
    if (inTree)
        OnRemoveFromTree();
    ScoreCounting::ReplaceImage(mPanel, PanelImage());
    // The layout below is measured from the panel's size: panel.X is its right edge and panel.Y
    // its bottom, with Y growing downwards, so the bar hangs under the panel.
    const Vector2 panel = mPanel.getInnerSize();

    mScoreText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, 42.0f,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mScoreText.setHandle(Vector2(0.0f, 0.0f));
    // Forgets the number last written, because the text has just been rebuilt. Otherwise
    // ShowScoreText(0) would return early when 0 was the last number, and the new text would not
    // receive it.
    miScoreTextValue = KI_NO_SCORE_TEXT;
    ShowScoreText(0);
    mScoreText.setColour(Color(0, 0, 0, 255));
    mScoreText.setPosition(Vector2(50.0f, 8.0f));

    mStars.Construct();
    mStars.setHandle(Vector2(1.0f, 1.0f));
    mStars.setPosition(Vector2(panel.X, 5.0f));

    ScoreCounting::ReplaceImage(mBarBacking, ImageDictionary::E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_HUD);
    mBarBacking.setHandle(Vector2(1.0f, 0.0f));
    mBarBacking.setPosition(panel);

    ScoreCounting::ReplaceImage(mBarFill, ImageDictionary::E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_FILL_02);
    mBarFill.setHandle(Vector2(1.0f, 0.0f));
    mBarFill.setPosition(Vector2(panel.X, panel.Y + 5.0f));
    mBarFill.setScale(Vector2(0.9f, 1.0f));

    ScoreCounting::ReplaceImage(mBarGlow, ImageDictionary::E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_FILL);
    mBarGlow.setHandle(Vector2(1.0f, 0.0f));
    mBarGlow.setPosition(mBarFill.getPosition());
    mBarGlow.setScale(Vector2(0.9f, 1.0f));

    mThresholdText.Construct(Fonts::m2dHelveticaStdMedCn, u" ", true, 22.0f,
                             CGt2dObjectText::E_TEXT_EFFECT_DROP_SHADOW);
    mThresholdText.setColour(K_WHITE);
    mThresholdText.setHandle(Vector2(1.0f, 0.0f));
    mThresholdText.setPosition(Vector2(panel.X - 18.0f, panel.Y + 5.0f));
    mThresholdText.setDropShadowColour(Color(0.0f, 0.0f, 0.0f, 0.8f));
    mThresholdText.setDropShadowOffset(Vector2(2.0f, 2.0f));

    mAlertSymbol.LoadContent();
    const Vector2 bar = mBarBacking.getPosition();
    mAlertSymbol.setPosition(Vector2(bar.X + 2.0f, bar.Y + mBarBacking.getInnerSize().Y * 0.5f));
    mAlertSymbol.setHandle(Vector2(0.0f, 0.5f));
    mAlertSymbol.setScaleFloat(0.7f);

    GatherThresholds();
    mCurrentThreshold = -1;

    // The panel's right edge KF_RIGHT_MARGIN from the screen's, its bottom edge at KF_PANEL_BOTTOM.
    float width = 0.0f;
    float height = 0.0f;
    ScoreCounting::ScreenSize(width, height);
    const float right =
        width - KF_RIGHT_MARGIN + 800.0f * static_cast<float>(ScoreCounting::SizeShift(width, height));
    // The component's origin is the panel's top-left corner, so the panel's size is taken off the
    // wanted right and bottom edges. A panel 300 wide with its right edge due at 1200 is placed at
    // X 900.
    setPosition(Vector2(right - panel.X, KF_PANEL_BOTTOM - panel.Y));
    if (inTree)
        OnAddToTree();
}

void HUDScore::UnloadContent()
{
    mStars.UnloadContent();
    // The texts' fonts go with the content: a reset before the next load measures nothing.
    for (CGt2dObjectText* text : {&mThresholdText, &mScoreText}) {
        text->Destruct();
        text->setFont(nullptr);
    }
    for (CGt2dObjectImage* image : {&mPanel, &mBarBacking, &mBarFill, &mBarGlow})
        ScoreCounting::DropImage(*image);
    mAlertSymbol.UnloadContent();
}

// The shown number, its goal and the span go back to 0 together; a goal left behind would make the
// display count up again at once. In a normal game, gathering afresh also reads the current best,
// so rows it has overtaken are no longer targets.
void HUDScore::Reset()
{
    mbIsPaused = false;
    mStars.Reset();
    ShowScoreText(0);
    mLastThresholdScore = 0;
    mCurrentThreshold = -1;
    mDisplayedScore = 0;
    mTargetScore = 0;
    mCountUpSpan = 0;
    GatherThresholds();
}

void HUDScore::OnAddToTree()
{
    MeasureSizes();
    Arrange();
    AddChild(&mStars, 0);
    AddChild(&mBarBacking, 3);
    AddChild(&mBarFill, 1);
    AddChild(&mBarGlow, 2);
    AddChild(&mPanel, 2);
    AddChild(&mThresholdText, 4);
    AddChild(&mScoreText, 3);
    AddChild(&mAlertSymbol, 2);
    SetApplyGlobalScale(false);
}

void HUDScore::OnRemoveFromTree()
{
    // This list has to match the children added in OnAddToTree. A piece left out would still be
    // listed by its parent when LoadContent rebuilds it.
    for (CGt2dFrame* child :
         std::initializer_list<CGt2dFrame*>{&mPanel, &mBarBacking, &mBarFill, &mBarGlow, &mThresholdText,
                                            &mScoreText, &mStars, &mAlertSymbol})
        child->RemoveFromTree();
}

Vector4 HUDScore::getCollisionBox() const
{
    return mPanel.getBoundingBox();
}

void HUDScore::AddScore(int points)
{
    mTargetScore += points;
    // The span is the whole distance left at this moment, not just the new points. With 120 shown
    // on the way to 150, adding 30 gives a goal of 180 and a span of 60.
    mCountUpSpan = mTargetScore - mDisplayedScore;
}

void HUDScore::SetNewStar(const vystl::wstring& text, std::int32_t index)
{
    mStars.SpawnStar(text, index);
}

bool HUDScore::CompareThresholds(const HUDScoreThreshold* a, const HUDScoreThreshold* b)
{
    return a->miScore < b->miScore;
}

void HUDScore::GatherThresholds()
{
    // The three kinds of game named here replace the list; any other kind leaves it as it was.
    switch (PlayerProgressQuery::Get().GetCurrentGameModeType()) {
    case GameModes::E_GAME_MODE_TYPE_CHALLENGE: {
        ClearThresholds();
        // Without the challenge's data there is nothing to beat.
        if (const Network::Challenge* challenge = PlayerProgressQuery::Get().getCurrentChallengeData())
            mThresholds.push_back(
                new HUDScoreThreshold(true, challenge->getTheirName(), K_WHITE, challenge->getNewScore()));
        break;
    }
    case GameModes::E_GAME_MODE_TYPE_RECOMMENDATION: {
        ClearThresholds();
        if (const Network::Recommendation* recommendation =
                PlayerProgressQuery::Get().getCurrentReccomendationData()) {
            const vystl::wstring gamertag = recommendation->getGamertag();
            const std::int32_t score = LevelScore(gamertag);
            mThresholds.push_back(new HUDScoreThreshold(true, gamertag, K_WHITE, score));
        }
        break;
    }
    case GameModes::E_GAME_MODE_TYPE_NORMAL:
        GatherStandardThresholds();
        break;
    default:
        break;
    }
}

void HUDScore::GatherStandardThresholds()
{
    ClearThresholds();
    const std::int32_t best = PersonalBest();
    const vystl::vector<HighScoreRow> table = LevelHighScores();
    // Every entry takes its place number, whether it becomes a target or not.
    std::int32_t place = 0;
    for (const HighScoreRow& row : table) {
        ++place;
        // Only rows strictly above the best are kept. With a best of 500 and a table of 900, 700
        // and 400, the targets are number 1 with 900 and number 2 with 700. The sort then puts 700
        // first, so the nearer one is shown first.
        if (row.miScore > best)
            mThresholds.push_back(new HUDScoreThreshold(
                true, System::StringUtils::wToString(place) + u". " + row.mName, K_WHITE, row.miScore));
    }
    // Equal scores keep their table order.
    std::stable_sort(mThresholds.begin(), mThresholds.end(), CompareThresholds);
}

void HUDScore::SetThresholdDisplayVisible(bool visible)
{
    // The panel, the number and the stars are not in this list, so the score stays visible when
    // there is nothing left to beat.
    for (CGt2dFrame* piece : std::initializer_list<CGt2dFrame*>{&mThresholdText, &mBarBacking, &mBarFill,
                                                                &mBarGlow, &mAlertSymbol})
        piece->setVisible(visible);
}

void HUDScore::ShowNextScoreThreshold(int index)
{
    // An index past the end is a normal case: it comes from an empty list or from passing the last
    // target, and it hides the bar.
    if (index < 0 || index >= static_cast<int>(mThresholds.size())) {
        SetThresholdDisplayVisible(false);
        return;
    }
    const HUDScoreThreshold& threshold = *mThresholds[static_cast<size_t>(index)];
    SetThresholdDisplayVisible(true);
    const GameModes::EGameModeType type = PlayerProgressQuery::Get().GetCurrentGameModeType();
    const Network::Challenge* challenge = PlayerProgressQuery::Get().getCurrentChallengeData();
    if (type == GameModes::E_GAME_MODE_TYPE_NORMAL) {
        mThresholdText.setText(threshold.mName);
    } else if (type == GameModes::E_GAME_MODE_TYPE_CHALLENGE && IsNewChallenge(challenge)) {
        mThresholdText.setStringID(StringId::CHALLENGING_GAMERTAG);
        mThresholdText.SetStringParam(0, challenge->getTheirName());
    } else {
        mThresholdText.setStringID(StringId::FY_BEAT);
        mThresholdText.SetStringParam(0, threshold.mName);
    }
}

std::int32_t HUDScore::PlayerScore()
{
    return WorldScreenObjects::mPlayer.getScore();
}

float HUDScore::UpdateStandardThresholds()
{
    if (mCurrentThreshold < 0)
        return 0.0f;
    const auto count = static_cast<std::int32_t>(mThresholds.size());
    // A loop, since one gain can pass several targets in the same frame. With targets of 700 and
    // 900, a jump from 650 to 950 passes both; the index then equals the count, which hides the
    // bar.
    while (mCurrentThreshold < count &&
           PlayerScore() >= mThresholds[static_cast<size_t>(mCurrentThreshold)]->miScore) {
        mLastThresholdScore = mThresholds[static_cast<size_t>(mCurrentThreshold)]->miScore;
        ++mCurrentThreshold;
        ShowNextScoreThreshold(mCurrentThreshold);
    }
    if (mCurrentThreshold >= count)
        return 1.0f;
    const std::int32_t target = mThresholds[static_cast<size_t>(mCurrentThreshold)]->miScore;
    // The bar runs from the last passed target to the next: with 700 passed, 900 ahead and 750
    // scored, it is 50 / 200 = 0.25. Targets with equal scores are passed together by the loop, so
    // they do not leave a divisor of 0.
    return static_cast<float>(PlayerScore() - mLastThresholdScore) /
           static_cast<float>(target - mLastThresholdScore);
}

float HUDScore::UpdateChallengeThresholds()
{
    if (IsNewChallenge(PlayerProgressQuery::Get().getCurrentChallengeData()))
        return 0.0f;
    return UpdateRecommendationThresholds();
}

float HUDScore::UpdateRecommendationThresholds()
{
    // The one target of these events; none when the event's data was missing.
    if (mCurrentThreshold < 0 || mCurrentThreshold >= static_cast<std::int32_t>(mThresholds.size()))
        return 0.0f;
    const HUDScoreThreshold& threshold = *mThresholds[static_cast<size_t>(mCurrentThreshold)];
    // The index does not advance here, so the beaten text stays up with a full bar for as long as
    // the score holds.
    if (PlayerScore() >= threshold.miScore) {
        mThresholdText.setStringID(StringId::FY_YOU_BEAT);
        mThresholdText.SetStringParam(0, threshold.mName);
        return 1.0f;
    }
    // These events do not move mLastThresholdScore, so after Reset it is 0 and the result is
    // simply score over target: 300 of 1200 gives 0.25.
    return static_cast<float>(PlayerScore() - mLastThresholdScore) /
           static_cast<float>(threshold.miScore - mLastThresholdScore);
}

void HUDScore::UpdateProgress()
{
    // This has to come before the switch, because the standard and recommendation methods return 0
    // for a negative index.
    if (mCurrentThreshold == -1) {
        mCurrentThreshold = 0;
        ShowNextScoreThreshold(0);
    }
    float progress = 0.0f;
    switch (PlayerProgressQuery::Get().GetCurrentGameModeType()) {
    case GameModes::E_GAME_MODE_TYPE_CHALLENGE:
        progress = UpdateChallengeThresholds();
        break;
    case GameModes::E_GAME_MODE_TYPE_RECOMMENDATION:
        progress = UpdateRecommendationThresholds();
        break;
    case GameModes::E_GAME_MODE_TYPE_NORMAL:
        progress = UpdateStandardThresholds();
        break;
    default:
        break;
    }
    const Vector2 texture = mBarFill.getTextureSize();
    // Cuts the picture to the filled share: a progress of 0.25 on a texture 200 wide leaves 50
    // pixels. The cast drops any fraction of a pixel.
    const Rectangle source(0, 0, static_cast<int>(progress * texture.X), static_cast<int>(texture.Y));
    mBarFill.setSourceRect(source);
    if (progress >= KF_GLOW_PROGRESS) {
        mBarGlow.setSourceRect(source);
        mBarGlow.setAlpha(Pulse::PulseTime(KF_PULSE_RATE, 0.0f, 1.0f));
    } else {
        mBarGlow.setAlpha(0.0f);
        mThresholdText.setColour(K_WHITE);
    }
}

void HUDScore::ShowScoreText(std::int32_t score)
{
    // A steady number is not formatted again each frame.
    if (score == miScoreTextValue)
        return;
    LanguageManager::FormatNumber(&mScoreTextBuffer, score, true, KI_NUMBER_DIGITS, true, true);
    mScoreText.setText(mScoreTextBuffer);
    miScoreTextValue = score;
}

void HUDScore::UpdateScore()
{
    // The number is written before it moves, so a step made here is seen on the next update.
    ShowScoreText(mDisplayedScore);
    // The span stays the same between calls of AddScore, so the step is sized from the whole climb
    // and not from what is left. An overshoot is cut back below: 140 plus a step of 20 with a goal
    // of 150 ends at 150.
    if (mDisplayedScore < mTargetScore)
        mDisplayedScore += ScoreCounting::Step(mCountUpSpan, FrameClock::GetGameTimestep());
    // This also covers negative points: the goal can then lie under the shown number, which drops
    // to it at once instead of counting down.
    if (mDisplayedScore > mTargetScore)
        mDisplayedScore = mTargetScore;
}

void HUDScore::Update()
{
    HUDMonitors::Start(mUpdateMonitor);
    HUDComponent::Update();
    // A pause holds back the bar, the count, the stars and the alert's pulse, but the base update
    // still runs and the monitor is still stopped.
    if (!mbIsPaused) {
        UpdateProgress();
        UpdateScore();
        mStars.Update();
        mAlertSymbol.getHighlight().setAlpha(Pulse::PulseTime(KF_PULSE_RATE, 0.0f, 1.0f));
    }
    HUDMonitors::Stop(mUpdateMonitor);
}

} // namespace ZarvoLib
