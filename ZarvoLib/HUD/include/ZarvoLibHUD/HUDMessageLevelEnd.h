#pragma once
// What the two level-end messages (zudav over, and the arcade level complete) share: a continue
// button and a zudav-again button under the banner, and no end on a timer. The message waits for
// the player: continue (pad A, the hands-above-head gesture or a tap on its button) closes it in
// 0.5 s so that the level flow can go on; zudav again (pad X, the jump gesture or a tap on its
// button) asks in a pop-up whether to restart the level, and a "restart" there restarts it. Once
// closed the message is finished and its parent lets it go. Main thread only; the pop-up
// callbacks run on it.

#include "VySTL/string.h"
#include "ZarvoLibHUD/CaptionBuffers.h"
#include "ZarvoLibHUD/HUDMessage.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class HUDMessageLevelEnd : public HUDMessage {
public:
    // Builds both buttons, equally wide. telemetrySource: what the restart telemetry reports as
    // the place the restart came from.
    HUDMessageLevelEnd(CGt2dFrame* parent, const char16_t* telemetrySource);
    // Tears both buttons down.
    ~HUDMessageLevelEnd() override;

    // The closing has run to its end.
    bool IsFinished() override;
    // The player's choice, while input is allowed.
    void Update() override;

    // The opening is over, the player has not continued (and, for the zudav-over message, no
    // pop-up is open).
    virtual bool getAllowInput();
    // Asks whether to restart the level ("restart" or "cancel").
    void SpawnRestartPopUp();
    // "restart": the restart telemetry, then the level restarts. Anything else: nothing.
    static void OnRestartPopUpFinished(vystl::wstring choice, void* message);
    // Whatever the choice: the closing starts and both buttons go.
    static void OnPadRequiredPopUpFinished(vystl::wstring choice, void* message);

    bool getIsLeaving() const { return mbLeaving; }
    const Button& getContinueButton() const { return mContinueButton; }
    const Button& getZudavAgainButton() const { return mZudavAgainButton; }

protected:
    // The buttons centred below the middle: zudav again 150 below and continue 250 below, or
    // continue alone 150 below.
    void PlaceButtons();
    // Both buttons at the alpha of the top line's fade and the scale.
    void AnimateButtons(float scale);
    // The opening has reached "message_in" and the player has not continued.
    bool IsWaiting();
    // The message shows from now: a touch that began before never presses its buttons. Called as
    // the message is shown.
    void StartTakingTouches();

    bool mbLeaving = false;
    // The buttons' captions borrow text storage made at level load (CaptionBuffers), so that
    // the message made as the level ends lays them out without a heap call.
    Button mContinueButton;
    CaptionLoan mContinueLoan{mContinueButton.getCaption()};
    Button mZudavAgainButton;
    CaptionLoan mZudavAgainLoan{mZudavAgainButton.getCaption()};

private:
    // The touches begun as the message showed, and as it last came to take input (its opening
    // settled, or a pop-up over it went): continue takes a tap of a touch begun after the first,
    // zudav again (which throws the level's progress away) only of one begun after the second.
    unsigned muTouchesWhenShown = 0;
    unsigned muTouchesWhenSettled = 0;
    bool mbTookInput = false;
    const char16_t* mpTelemetrySource;
};

} // namespace ZarvoLib
