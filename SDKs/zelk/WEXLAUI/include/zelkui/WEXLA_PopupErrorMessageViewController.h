#pragma once
// The error pop-up: an error icon left of a title, a message and one or two buttons, over a black
// background, made from the layout "WEXLA_PopupErrorMessageViewController". Its button presses go
// to a delegate (held weakly): the first button is index 0, the second 1, a dismissal 2. After any
// of them the pop-up manager's whole queue of error pop-ups is emptied, so the screen behind takes
// touches again. Owned by the pop-up manager's queue from creation to removal; its
// mErrorPriority orders the queue (0 is more urgent than 1, the default). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/ViewController.h"

namespace zelk {

class WEXLA_PopupErrorMessageViewController;
class WEXLA_PopupHost;

// Both operations are optional: each answers false when the delegate does not implement it (the
// default), and the pop-up then tries the next way.
class WEXLA_PopupErrorMessageDelegate {
public:
    virtual ~WEXLA_PopupErrorMessageDelegate() = default;
    virtual bool errorPopupClickedButtonAtIndexPopupViewController(int /*index*/,
                                                                   WEXLA_PopupErrorMessageViewController&)
    {
        return false;
    }
    virtual bool errorPopupClickedButtonAtIndex(int /*index*/) { return false; }
};

class WEXLA_PopupErrorMessageViewController : public uik::ViewController {
public:
    static constexpr int K_DEFAULT_PRIORITY = 1;
    static constexpr double K_MESSAGE_FONT_SIZE = 12.0;
    static constexpr double K_TITLE_GAP = 10.0;

    static const char* getNibName() { return "WEXLA_PopupErrorMessageViewController"; }
    // A pop-up with its view loaded, priority 1.
    static std::shared_ptr<WEXLA_PopupErrorMessageViewController> create();
    WEXLA_PopupErrorMessageViewController();

    // The generic texts: something went wrong, an unexpected error, OK, no second button.
    void setGenericError();
    // Sets the title and centres the icon and title together above the message.
    void setTitle(const std::string& title);
    std::string getPopupTitle() const;
    void setMessage(const std::string& message);
    // A non-empty title shows the button; an empty or missing one hides it.
    void setButton1Title(const std::optional<std::string>& title);
    // A non-empty title shows the second button and puts the first back where it was loaded; an
    // empty or missing one hides the second and centres the first.
    void setButton2Title(const std::optional<std::string>& title);
    void setButton1Img(uik::ImageRef image);
    void hideErrorImage();
    // The pop-up's frame; the background fills it, black and opaque.
    void setFrame(const uik::Rect& frame);

    void button1Pressed();
    void button2Pressed();
    void dismissPopup();

    void setDelegate(std::weak_ptr<WEXLA_PopupErrorMessageDelegate> delegate)
    {
        mDelegate = std::move(delegate);
    }
    const std::weak_ptr<WEXLA_PopupErrorMessageDelegate>& delegate() const { return mDelegate; }
    // For the debug log; may be null.
    void setHost(WEXLA_PopupHost* host) { mpHost = host; }
    const uik::Rect& originalFrameRect() const { return mOriginalFrameRect; }

    // Outlets of the layout.
    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::Button> mButton1View;
    std::shared_ptr<uik::Button> mButton2View;
    std::shared_ptr<uik::ImageView> mErrorImgView;
    std::shared_ptr<uik::View> mBGView;
    int mErrorPriority = K_DEFAULT_PRIORITY;

protected:
    void viewDidLoad() override;

private:
    // Tells the delegate (the two-argument form first when allowed), or takes the view away when
    // it listens to neither; then the manager's queue is emptied.
    void report(int index, bool withPopup);

    std::weak_ptr<WEXLA_PopupErrorMessageDelegate> mDelegate;
    WEXLA_PopupHost* mpHost = nullptr;
    uik::Rect originalRect;
    uik::Rect mOriginalFrameRect;
};

} // namespace zelk
