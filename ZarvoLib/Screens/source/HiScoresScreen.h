#pragma once
// The screen after the rewards of every event that was not a challenge: the local high-score table
// of the level just played under a leaderboard plate, and after 1.8 s a voice comment when the
// result deserves one. Continue (pad A or the button) goes on to the final credits the first time
// a finished game completes a mode's last level, else back to the recommendations or the event
// selection; crash again (pad X or its button) loads the same level once more. Main thread only.
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "IOSHighScoreTable.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class HiScoresScreen : public BaseScreen {
public:
    enum EPhase : int { E_PHASE_INTRO = 0, E_PHASE_ACTIVE = 1, E_PHASE_LEAVING = 2 };
    static constexpr float KF_COMMENT_DELAY = 1.8f;
    static constexpr const char16_t* K_POST_LAYER = u"UI\\ios_style\\POST.png";

    HiScoresScreen();
    ~HiScoresScreen() override;

    // Makes ready ahead of the next entry what it makes: its layout, and its table's room (the
    // table built and filled once for the level just played, so its rows' texts take their room
    // and the fonts measure their characters). The front end's load calls it on its way to the
    // end screens, so that entering makes none.
    void MakeReady();

    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // Places the plate and the table after the layout has moved its followers.
    void UpdateOffsets();
    // Queues the decided comment once its delay has passed.
    void UpdateVoiceOver();
    // Decides the comment on the result (and the beat-you-win achievement of a recommendation).
    void GeneratePostEventComparison();
    // A finished game completing a mode's last level whose credits the player has not seen.
    static bool getShouldShowCredits();
    // Where continuing leads without the credits, and after them.
    static void MoveToNextScreen();

    int getPhase() const { return miPhase; }
    bool getCommentPending() const { return mbCommentPending; }
    AudioDictionary::Range getCommentLines() const { return mCommentLines; }
    bool getZudavAgainOffered() const { return mbZudavAgainOffered; }
    const IOSHighScoreTable& getTable() const { return mTable; }
    Button& getContinueButton() { return mContinueButton; }
    Button& getZudavAgainButton() { return mZudavAgainButton; }
    const Button& getPlate() const { return mPlate; }

private:
    // The plate and the buttons built with their texts (crash again when it is offered).
    void ConstructButtons(bool zudavAgain);
    void SetComment(AudioDictionary::EAudio first, AudioDictionary::EAudio last);

    int miPhase = E_PHASE_INTRO;
    IOSHighScoreTable mTable;
    Button mPlate;
    Button mContinueButton;
    Button mZudavAgainButton;
    bool mbCommentPending = false;
    AudioDictionary::Range mCommentLines;
    float mfCommentTimer = 0.0f;
    bool mbZudavAgainOffered = false;
    bool mbPlateFollows = false;
};

} // namespace ZarvoLib
