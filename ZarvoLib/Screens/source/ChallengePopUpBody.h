#pragma once
// The contents of the challenge history pop-up for one rival and, when the challenge names one, one
// event: "you VS the rival", a title, five head-to-head statistics lines (challenges in total,
// won, lost, your best streak, the challenger's best streak), the event's junction sign and mode
// button, the player's stars on the event, a back button and the play and forfeit buttons it is
// told to offer. Until ShowStats it shows only its backing, its tint and a retrieving-data text;
// the owning pop-up calls ShowStats once the challenge history has arrived in the view-model
// manager. The body handles no input: the pop-up reads its buttons. Positions are layout pixels
// relative to the body; the event's mode picks the tint's colour (friends' green without an
// event). Held by value by the pop-up. Main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ChallengePopUpBodyLine.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class ChallengePopUpBody : public CGt2dFrame {
public:
    static constexpr const char16_t* K_BACKING = u"UI\\ios_style\\FERROBY_HISTORY_BACKING.png";
    static constexpr const char16_t* K_TINT = u"UI\\ios_style\\FERROBY_HISTORY_TINT.png";
    static constexpr const char16_t* K_STAR = u"UI\\ios_style\\STAR";
    static constexpr const char16_t* K_ROADBLOCK_BUTTON = u"UI\\ios_style\\EVENT_ROADBLOCK_BUTTON.png";
    static constexpr const char16_t* K_ZIDIZUDI_BUTTON = u"UI\\ios_style\\EVENT_ZIDIZUDI_BUTTON.png";
    static constexpr const char16_t* K_VOVARA_BUTTON = u"UI\\ios_style\\EVENT_VOVARA_BUTTON.png";
    static constexpr int KI_NUM_LINES = 5;
    static constexpr int KI_NUM_STARS = 5;
    static constexpr float KF_LINE_WIDTH = 580.0f;
    static constexpr float KF_BUTTONS_RIGHT = 654.0f;
    static constexpr float KF_BUTTONS_Y = 482.0f;

    ChallengePopUpBody() = default;
    ~ChallengePopUpBody() override;
    ChallengePopUpBody(const ChallengePopUpBody&) = delete;
    ChallengePopUpBody& operator=(const ChallengePopUpBody&) = delete;

    using CGt2dFrame::Construct;
    // challengeId is not used by the body; an empty event name is a challenge without an event.
    void Construct(long long challengeId, bool showPlay, bool showForfeit, const vystl::wstring& eventName);
    // Fills the name and the lines from the view-model manager's challenge history and the stars
    // from the player's record of the event, then shows them (and the buttons offered) in place of
    // the retrieving text. Without a history the lines show 0 and the name stays empty.
    void ShowStats();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    BackButton mBackButton;
    Button mForfeitButton;
    Button mPlayButton;

    const CGt2dObjectImage& getTint() const { return mTint; }
    const CGt2dObjectText& getVsText() const { return mVsText; }
    const CGt2dObjectText& getRivalNameText() const { return mRivalNameText; }
    const CGt2dObjectText& getRetrievingText() const { return mRetrievingText; }
    const CGt2dObjectImage& getJunctionSign() const { return mJunctionSign; }
    const CGt2dObjectImage& getModeImage() const { return mModeImage; }
    const CGt2dObjectImage& getStar(int index) const { return maStars[index]; }
    const ChallengePopUpBodyLine& getLine(int index) const { return maLines[index]; }

private:
    CGt2dObjectImage mBacking;
    CGt2dObjectImage mTint;
    CGt2dObjectText mHistoryVsText;
    CGt2dObjectText mYouText;
    CGt2dObjectText mVsText;
    CGt2dObjectText mRivalNameText;
    CGt2dObjectImage mJunctionSign;
    CGt2dObjectImage mModeImage;
    CGt2dObjectImage maStars[KI_NUM_STARS];
    CGt2dObjectText mRetrievingText;
    vystl::wstring mEventName;
    bool mbShowForfeit = false;
    bool mbShowPlay = false;
    bool mbHasEvent = false;
    ChallengePopUpBodyLine maLines[KI_NUM_LINES];
};

} // namespace ZarvoLib
