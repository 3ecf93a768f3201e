#pragma once
// The score display in the top right corner, registered with the overlay as "score": the player's
// score as a nine-digit number that counts up towards the real score, a target bar under it (the
// next score to beat with its name, a bar that fills as the score approaches it, a glow pulsing
// on the bar from 90 % and a pulsing alert icon), and the star tab above it.
//
// The targets come from the game-mode type of the event: a normal event (0) beats the entries of
// the level's local high-score table above the personal best, lowest first; a recommended event
// (1) the recommended player's score in that table; a rival challenge (2) the rival's posted
// score. Points arrive through AddScore (the player's every score change), won stars through
// SetNewStar (the star-award manager). Main thread only.

#include <climits>
#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/HUDStars.h"
#include "ZarvoLibHUD/IPlayerProgressQuery.h"

namespace ZarvoLib {

// A score to beat.
struct HUDScoreThreshold {
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    HUDScoreThreshold(bool flag, const vystl::wstring& name, Color colour, std::int32_t score)
        : mbFlag(flag), mName(name), miScore(score), mColour(colour)
    {
    }

    bool mbFlag;
    // A rank and name, a gamertag or a rival's name.
    vystl::wstring mName;
    std::int32_t miScore;
    Color mColour;
};

// The alert icon beside the target bar: the icon and its highlight, which pulses.
class AlertSymbol : public CGt2dFrame {
public:
    AlertSymbol() = default;
    AlertSymbol(const AlertSymbol&) = delete;
    AlertSymbol& operator=(const AlertSymbol&) = delete;

    // Both pictures from the UI image dictionary ("Alert_small", "Alert_small_highlight"); the
    // frame takes the icon's size. A symbol in the tree keeps its place there.
    void LoadContent();
    // Both pictures dropped: their cells go with the level's sheets.
    void UnloadContent();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    CGt2dObjectImage& getHighlight() { return mHighlight; }
    const CGt2dObjectImage& getIcon() const { return mIcon; }

private:
    CGt2dObjectImage mIcon;
    CGt2dObjectImage mHighlight;
};

class HUDScore : public HUDComponent {
public:
    // One row of a level's local high-score table as the targets read it.
    using HighScoreRow = IPlayerProgressQuery::HighScoreRow;
    // The current level's local high-score table, best first, and a player's score in it (0 when
    // the name is not in the table). Unbound, the profile's tables answer; tests bind their own.
    using LevelHighScoresFunction = vystl::vector<HighScoreRow> (*)();
    using LevelScoreFunction = std::int32_t (*)(const vystl::wstring& name);
    static inline LevelHighScoresFunction mpGetCurrentLevelHighScores = nullptr;
    static inline LevelScoreFunction mpGetCurrentLevelScore = nullptr;

    static constexpr int KI_NUMBER_DIGITS = 9;
    // The bar glows from this fill on.
    static constexpr float KF_GLOW_PROGRESS = 0.9f;
    // Where the panel's bottom edge lies on the screen, and how far its right edge stays from the
    // screen's right edge.
    static constexpr float KF_PANEL_BOTTOM = 107.0f;
    static constexpr float KF_RIGHT_MARGIN = 60.0f;

    HUDScore() = default;
    // Deletes any target records still held.
    ~HUDScore() override;

    // The monitor "HUD Score Update" once; no targets started, the score fields 0.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // Deletes the target records.
    void Destruct() override;
    // Hidden while a super feature's end message plays.
    bool getShowable() const override;
    // Builds and places the children, gathers the targets.
    void LoadContent() override;
    // Releases the texts and the star tab's timelines and sounds.
    void UnloadContent() override;
    int getDepthFromParent() const override { return 1; }
    // Unpaused, number and score fields 0, no target started, targets gathered again, stars reset.
    void Reset() override;
    // The fade, then unless paused: the bar, the number, the stars and the alert pulse.
    void Update() override;
    // The score panel's box.
    Vector4 getCollisionBox() const override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // Points the player scored: the number counts towards the new total.
    void AddScore(int points);
    // A star award won: its star pops and its text shows.
    void SetNewStar(const vystl::wstring& text, std::int32_t index);
    // The targets' order: lower scores first.
    static bool CompareThresholds(const HUDScoreThreshold* a, const HUDScoreThreshold* b);

    // Rebuilds the targets by the game-mode type (an unknown type leaves them as they are).
    void GatherThresholds();
    // The local table's entries above the personal best, lowest first, named "<place>. <name>".
    void GatherStandardThresholds();
    // Shows target index, or hides the target display when there is none of that index.
    void ShowNextScoreThreshold(int index);
    // Advances the targets and draws the bar.
    void UpdateProgress();
    // The bar's fill fraction of each kind of event.
    float UpdateStandardThresholds();
    float UpdateChallengeThresholds();
    float UpdateRecommendationThresholds();
    // One frame of the count-up.
    void UpdateScore();

    const vystl::vector<HUDScoreThreshold*>& getThresholds() const { return mThresholds; }
    std::int32_t getCurrentThreshold() const { return mCurrentThreshold; }
    std::int32_t getLastThresholdScore() const { return mLastThresholdScore; }
    std::int32_t getDisplayedScore() const { return mDisplayedScore; }
    std::int32_t getTargetScore() const { return mTargetScore; }
    std::int32_t getCountUpSpan() const { return mCountUpSpan; }
    const CGt2dObjectImage& getPanel() const { return mPanel; }
    const CGt2dObjectImage& getBarBacking() const { return mBarBacking; }
    const CGt2dObjectImage& getBarFill() const { return mBarFill; }
    const CGt2dObjectImage& getBarGlow() const { return mBarGlow; }
    const CGt2dObjectText& getThresholdText() const { return mThresholdText; }
    const CGt2dObjectText& getScoreText() const { return mScoreText; }
    AlertSymbol& getAlertSymbol() { return mAlertSymbol; }
    HUDStars& getStars() { return mStars; }

    static inline std::int32_t mUpdateMonitor = -1;

private:
    void ClearThresholds();
    // The target display's five pieces get the same visibility.
    void SetThresholdDisplayVisible(bool visible);
    // The player's score now.
    static std::int32_t PlayerScore();
    // The number shows the score.
    void ShowScoreText(std::int32_t score);

    std::int32_t mLastThresholdScore = 0;
    CGt2dObjectImage mPanel;
    CGt2dObjectImage mBarBacking;
    CGt2dObjectText mThresholdText;
    CGt2dObjectImage mBarFill;
    CGt2dObjectImage mBarGlow;
    AlertSymbol mAlertSymbol;
    CGt2dObjectText mScoreText;
    vystl::vector<HUDScoreThreshold*> mThresholds;
    HUDStars mStars;
    std::int32_t mCurrentThreshold = -1;
    std::int32_t mDisplayedScore = 0;
    std::int32_t mTargetScore = 0;
    std::int32_t mCountUpSpan = 0;
    // The score the number's text was last formatted for; none before the first.
    static constexpr std::int32_t KI_NO_SCORE_TEXT = INT32_MIN;
    std::int32_t miScoreTextValue = KI_NO_SCORE_TEXT;
    // The score's text, formatted in place so that a counting score makes no heap calls.
    vystl::wstring mScoreTextBuffer;
};

} // namespace ZarvoLib
