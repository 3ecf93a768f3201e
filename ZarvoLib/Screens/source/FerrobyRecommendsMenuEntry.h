#pragma once
// One score recommendation in the Ferroby list: from left to right the friend's picture, a box
// whose band the event's colour tints (the headline, a ticker with the story and its call to
// action, the friend's best score on the event and the event's junction sign), and a high-score
// button showing the player's own place on the event's zudav wall (none when there is no place).
// Texts from the server are shown as typed: markup in them has no effect.
//
// Built once by Construct from a record the view-model manager owns, which must outlive the entry.
// Destruct releases the texts and withdraws the picture request; the owning menu calls it before
// deleting the entry. Main thread only.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibMenus/TickerText.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "PlayerPicture.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class FerrobyRecommendsMenuEntry : public BaseMenuEntry {
public:
    static constexpr const char16_t* K_COLOUR_BAND = u"UI\\ios_style\\FERROBY_RECOMMENDS_COLOUR";
    static constexpr const char16_t* K_BOX = u"UI\\ios_style\\FERROBY_RECOMMENDS_BOX";
    static constexpr const char16_t* K_HIGH_SCORE_BUTTON = u"UI\\ios_style\\FERROBY_LB_BUTTON";
    static constexpr const char16_t* K_HIGH_SCORE_TINT = u"UI\\ios_style\\FERROBY_LB_BUTTON_TINT";

    explicit FerrobyRecommendsMenuEntry(const vystl::wstring& id);
    ~FerrobyRecommendsMenuEntry() override = default;

    using BaseMenuEntry::Construct;
    // Builds every part from the record (not null), which the entry keeps and never writes.
    void Construct(Network::Recommendation* recommendation);
    void Destruct() override;
    // Measures and arranges the entry, then moves the story's ticker on.
    void Update() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    Network::Recommendation* getCurrentRecommendation() const { return mpRecommendation; }
    // Whether the screen point lies on this entry's high-score button.
    bool HasTouchedHighScoreButton(Vector2 point) const
    {
        return mHighScoreButton.IsPointInsideBounds(point);
    }

    const CGt2dObjectText& getHeadlineText() const { return mHeadlineText; }
    const TickerText& getStoryTicker() const { return mStoryTicker; }
    const CGt2dObjectText& getScoreText() const { return mScoreText; }
    const CGt2dObjectText& getPositionText() const { return mPositionText; }
    const CGt2dObjectImage& getBox() const { return mBox; }
    const CGt2dObjectImage& getHighScoreButton() const { return mHighScoreButton; }
    PlayerPicture& getPlayerPicture() { return mPlayerPicture; }

private:
    CGt2dObjectImage mColourBand;
    CGt2dObjectImage mBox;
    CGt2dObjectText mHeadlineText;
    TickerText mStoryTicker;
    CGt2dObjectText mScoreText;
    ButtonSheen mBoxSheen;
    CGt2dObjectImage mJunctionSign;
    PlayerPicture mPlayerPicture;
    CGt2dObjectText mPositionText;
    CGt2dObjectImage mHighScoreButton;
    CGt2dObjectImage mHighScoreTint;
    ButtonSheen mHighScoreSheen;
    Network::Recommendation* mpRecommendation = nullptr;
};

} // namespace ZarvoLib
