#pragma once
// One line of a Ferroby challenge list: the player's trophy slot, a box with "YOU", "VS" and the
// rival's name, the score of the challenge (or, for a rival that can be challenged, when the two
// last played), the event's junction sign, and the rival's trophy slot. A trophy shows on a side
// whose streak is at least 1. The challenge's type decides the look: a start has a neutral box; the
// player's turn a mirrored box in the event's colour with the score to beat in black and a sheen;
// the rival's turn a box in the event's colour, the names swapped and the posted score in white.
// A rival's name wider than 340 pixels shrinks to fit; names and scores are shown as typed.
//
// Built once by Construct from a record the view-model manager owns, which must outlive the entry
// (the challenge tabs read it back through mpChallenge). Destruct releases the texts. Main thread
// only.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class FerrobyChallengeMenuEntry : public BaseMenuEntry {
public:
    static constexpr const char16_t* K_TROPHY = u"UI\\ios_style\\FERROBY_CHALLENGES_TROPHY";
    static constexpr const char16_t* K_NO_TROPHY = u"UI\\ios_style\\FERROBY_CHALLENGES_NOTROPHY";
    static constexpr const char16_t* K_BOX = u"UI\\ios_style\\FERROBY_RECOMMENDS_BOX";
    static constexpr const char16_t* K_NEW_BOX_COLOUR = u"UI\\ios_style\\FERROBY_CHALLENGES_NEWBOX_COLOUR";
    static constexpr const char16_t* K_BOX_COLOUR = u"UI\\ios_style\\FERROBY_CHALLENGES_BOX_COLOUR";
    static constexpr const char16_t* K_BOX_COLOUR_THEIRS = u"UI\\ios_style\\FERROBY_CHALLENGES_BOX_COLOUR2";
    // The widest the rival's name may be at its height of 60.
    static constexpr float KF_RIVAL_NAME_WIDTH = 340.0f;
    // Where the rival's name starts in a start and in the player's turn.
    static constexpr float KF_RIVAL_NAME_X = 336.48f;
    // Where "VS" stands in the rival's turn.
    static constexpr float KF_THEIR_TURN_VS_X = 525.0f;

    explicit FerrobyChallengeMenuEntry(const vystl::wstring& id);
    ~FerrobyChallengeMenuEntry() override = default;

    using BaseMenuEntry::Construct;
    // Builds the line for the challenge (not null): the slots and the box, the type's parts, then
    // the layout. A type other than 0, 1 or 2 leaves only the slots and the plain box.
    void Construct(Network::Challenge* challenge);
    void SetUpStarts();
    void SetUpYourTurns();
    void SetUpTheirTurns();
    // A streak of 1 or more puts a trophy in the image; below 1 leaves it as it is.
    static void GetTrophy(int streak, CGt2dObjectImage* image);

    void Destruct() override;
    void Update() override;
    void PlayHighlight() override { mbHighlighted = true; }
    void StopHighlighting() override { mbHighlighted = false; }
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectImage& getTrophyLeft() const { return mTrophyLeft; }
    const CGt2dObjectImage& getTrophyRight() const { return mTrophyRight; }
    const CGt2dObjectImage& getColourBox() const { return mColourBox; }
    const CGt2dObjectText& getLastPlayedText() const { return mLastPlayedText; }
    const CGt2dObjectText& getYouText() const { return mYouText; }
    const CGt2dObjectText& getVsText() const { return mVsText; }
    const CGt2dObjectText& getRivalNameText() const { return mRivalNameText; }
    const CGt2dObjectText& getScoreText() const { return mScoreText; }
    const ButtonSheen& getSheen() const { return mSheen; }

    Network::Challenge* mpChallenge = nullptr;

private:
    // The event's colour and junction sign, and the score at its place: the parts both running
    // kinds share.
    void SetUpRunning(Microsoft::Xna::Framework::Graphics::Color scoreColour);
    void Layout();

    CGt2dObjectImage mTrophyLeft;
    CGt2dObjectImage mTrophyRight;
    CGt2dObjectImage mNoTrophyLeft;
    CGt2dObjectImage mNoTrophyRight;
    CGt2dObjectImage mColourBox;
    CGt2dObjectImage mBox;
    CGt2dObjectText mLastPlayedText;
    CGt2dObjectText mYouText;
    CGt2dObjectText mVsText;
    CGt2dObjectText mRivalNameText;
    CGt2dObjectText mScoreText;
    CGt2dObjectImage mJunctionSign;
    ButtonSheen mSheen;
};

} // namespace ZarvoLib
