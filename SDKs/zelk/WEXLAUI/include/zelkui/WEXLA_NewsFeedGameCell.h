#pragma once
// What the expanded score, achievement and gameplay rows share: the friend's name followed by a
// separator and the description on one line, an action button whose meaning follows the button
// state the screen sets from the game's action, and a profile button that takes the action
// button's place when there is no action. States: 1 challenge, 2 launch, 3 launch that shows the
// launch-error pop-up, 4 the store ("get it" or "buy"), any other no action button. Main thread
// only.

#include <memory>
#include <string>

#include "zelkui/WEXLA_NewsFeedSuperCell.h"

namespace zelk {

// The screen's answers to a row whose game cannot be launched here, or is not owned.
class WEXLA_NewsFeedGameActionDelegate {
public:
    virtual ~WEXLA_NewsFeedGameActionDelegate() = default;
    virtual void showLaunchErrorPopup(uik::IndexPath path) = 0;
    virtual void buyAction(int row) = 0;
};

class WEXLA_NewsFeedGameCell : public WEXLA_NewsFeedSuperCell {
public:
    static constexpr int K_STATE_NONE = 0;
    static constexpr int K_STATE_CHALLENGE = 1;
    static constexpr int K_STATE_LAUNCH = 2;
    static constexpr int K_STATE_LAUNCH_ERROR = 3;
    static constexpr int K_STATE_STORE = 4;

    using WEXLA_NewsFeedSuperCell::WEXLA_NewsFeedSuperCell;

    // The super cell's; the profile title, the profile button's layout frame, state 2.
    void initialize() override;
    // Name sized to its text, the separator 3 points after it, the description from the
    // separator to its layout right edge; without a name label the description starts at the
    // name's layout x.
    void setTitle(const std::string& title) override;
    // Stores the state, shows the action button, puts the profile button back in its layout
    // frame, then applies the state.
    void setButtonState(int buttonState);
    int buttonState() const { return state; }
    void profilePressed();
    void challengeLaunchPressed();

    // Outlets.
    std::shared_ptr<uik::Button> mChallengeLaunchBtnView;
    std::shared_ptr<uik::Button> mProfileBtnView;
    std::shared_ptr<uik::Label> mSeparator;

    int state = K_STATE_LAUNCH;
    uik::Rect mProfileBtnFrame;

protected:
    // The title of the action button in the store state.
    virtual int storeTitleKey() const = 0;
    // The score and gameplay rows are never selectable once their state is set.
    virtual bool keepsSelectable() const { return true; }
    virtual void sendProfile() = 0;
    virtual void sendChallenge() = 0;
    virtual void sendLaunch() = 0;
    // The action button's title for states 1 to 4; false for any other.
    bool titleForState(int buttonState);
    // The action button hidden and the profile button in its place.
    void showProfileOnly();
    // The score and gameplay rows on reuse: both buttons' fonts fitted to their texts, the
    // challenge or launch title in states 1 and 2 (other states keep theirs), the profile title.
    void refitButtons();
};

} // namespace zelk
