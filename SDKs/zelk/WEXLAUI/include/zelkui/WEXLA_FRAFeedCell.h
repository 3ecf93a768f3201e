#pragma once
// An expanded action row for a friend: the name (cut to its layout width) followed by a message
// and a decoration label, and four buttons (close, challenge, dismiss, profile) reported to the
// screen with the row's index path. The challenge button hides for a friend who cannot be
// challenged, the profile button then taking its place. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_FRAFeedDelegate {
public:
    virtual ~WEXLA_FRAFeedDelegate() = default;
    virtual void profilePressed(uik::IndexPath path) = 0;
    virtual void dismissPressed(uik::IndexPath path) = 0;
    virtual void challengePressed(uik::IndexPath path) = 0;
    virtual void feedClosed(uik::IndexPath path) = 0;
};

class WEXLA_FRAFeedCell : public WEXLA_TableViewCell {
public:
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    static std::string getNibName() { return "WEXLA_FRAFeedCell"; }
    // The three button titles; the name label's layout width, the first time.
    void initialize() override;
    // The name at its text's width, at most the layout width; the message keeps its gap after it
    // and its right edge, the decoration moves with it.
    void setUserName(const std::string& name);
    void setMessage(const std::string& message);
    // Arial 10 when the title does not fit the button, else Arial 12.
    void setChallengeText(const std::string& text);
    void setDismissText(const std::string& text);
    // Arial 10 unless the title fits with 10 points to spare.
    void setProfileText(const std::string& text);
    void setMIsChallengeable(bool challengeable);
    void setMIsAppUser(int appUser);
    void feedCloseAction();
    void profileAction();
    void dismissAction();
    void challengeAction();

    // Outlets.
    std::shared_ptr<uik::Label> mUserNameLblView;
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::Label> mDecorationLblView;
    std::shared_ptr<uik::Button> mCloseBtnView;
    std::shared_ptr<uik::Button> mChallengeBtnView;
    std::shared_ptr<uik::Button> mDismissBtnView;
    std::shared_ptr<uik::Button> mProfileBtnView;

    int mIsAppUser = 0;
    bool mIsChallengeable = false;
    double userNameOriginalWidth = 0.0;
};

} // namespace zelk
