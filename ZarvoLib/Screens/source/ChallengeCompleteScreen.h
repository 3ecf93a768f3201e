#pragma once
// The challenge results screen (main flow state 6): the outcome of one head-to-head challenge at a
// time, as a result line with its trophy animation, a coloured strip that slides in with the
// headline, and a voice-over; and, for the player's own results, the report to the web components
// (complete, set results or abort). A report that fails is stored in the save profile as a pending
// record, which the profile sync sends later; the player goes on either way.
//
// It is entered by a snap of the main flow for one results type (ChallengeOutcome::EResultsType):
// the reward screen after a challenge level (completed or sent), the challenge screen for the
// rivals' results that arrived (SetArrivedResults first, shown one after another from the top of
// the stack), or a forfeit. Continue (the pad's A or the button) is taken only once the line's
// trophy animation has finished and no report is in flight; the last line leaves to the challenge
// screen when signed in to the servers, else to the main menu, and the results type goes back to
// none.
//
// One instance for the run (FlowManager::mChallengeCompleteScreen), re-entered. It owns its report
// operation. Times are seconds of game time; positions layout pixels. Main thread only.

#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibMenus/TickerText.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ChallengeCompleteLine.h"
#include "ChallengeOutcome.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

namespace Network {
class Challenge;
class HTTPServerOperation;
} // namespace Network

class ChallengeCompleteScreen : public BaseScreen {
public:
    using EResultsType = ChallengeOutcome::EResultsType;
    using enum ChallengeOutcome::EResultsType;

    static constexpr const char16_t* K_STRIP = u"UI\\ios_style\\CHALLENGE_STRIP";
    static constexpr const char16_t* K_SENT_STRIP = u"UI\\ios_style\\CHALLENGE_SENT";
    static constexpr const char16_t* K_MESSAGE_BACKING = u"UI\\ios_style\\CHALLENGE_MESSAGE_BACKING";
    static constexpr const char16_t* K_POST_LAYER = u"UI\\ios_style\\POST.png";
    // The strip slides in over this long; continue shows then.
    static constexpr float KF_SLIDE_TIME = 2.0f;
    // The second voice-over line waits at least this long after entry.
    static constexpr float KF_SECOND_VOICE_OVER_DELAY = 5.7f;
    static constexpr float KF_LINE_Y = 310.0f;
    static constexpr float KF_STRIP_Y = 460.0f;

    ChallengeCompleteScreen();
    ~ChallengeCompleteScreen() override;

    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    void setResultsType(EResultsType type) { meResultsType = type; }
    EResultsType getResultsType() const { return meResultsType; }
    // The rivals' results to show (the last is shown first); not owned: the view-model lists'.
    void SetArrivedResults(const vystl::vector<Network::Challenge*>& stack) { maArrivedResults = stack; }

    // Builds the next line from the results type's source and sends its report.
    void ShowNewLine();

    const ChallengeCompleteLine& getLine() const { return mLine; }
    const Button& getContinueButton() const { return mContinueButton; }
    const TickerText& getHeadline() const { return mHeadline; }
    const CGt2dObjectImage& getStrip() const { return mStrip; }
    ChallengeOutcome::EResultKind getResultKind() const { return meResultKind; }
    const ChallengeOutcome::Record& getRecord() const { return mRecord; }
    bool getRequestPending() const { return mpSendRequest != nullptr; }
    int getVoiceOverState() const { return miVoiceOverState; }
    std::size_t getArrivedResultsLeft() const { return maArrivedResults.size(); }

private:
    // Fills the record from the results type's source; false when there is none (no current
    // challenge, or an empty stack).
    bool GetData();
    void SetUpInfoText();
    void SetUpInfoTextString(const vystl::wstring& text);
    void UpdateOffsets();
    void UpdateEntryVoiceOver();
    // The finished report's outcome: a failure is kept in the profile for the profile sync.
    void OnRequestFinished();
    void SendReport();

    EResultsType meResultsType = E_RESULTS_NONE;
    Button mTitleButton;
    CGt2dObjectImage mStrip;
    CGt2dObjectImage mBacking;
    TickerText mHeadline;
    Animator mSlideAnimator;
    int miSlideTimeline = -1;
    ChallengeOutcome::EResultKind meResultKind = ChallengeOutcome::E_KIND_SENT;
    // The top of the stack is the back.
    vystl::vector<Network::Challenge*> maArrivedResults;
    // The challenge the current line was read from (the current challenge, or the one popped).
    Network::Challenge* mpLineChallenge = nullptr;
    Network::HTTPServerOperation* mpSendRequest = nullptr;
    ChallengeCompleteLine mLine;
    Button mContinueButton;
    int miVoiceOverState = 0;
    float mfVoiceOverTimer = 0.0f;
    ChallengeOutcome::Record mRecord;
    bool mbRequestFinished = false;
    bool mbRequestSucceeded = false;
    bool mbBuilt = false;
};

} // namespace ZarvoLib
