#pragma once
// The loading pop-up shown while a request of the social UI is under way: a title, an optional
// message, three lights that chase from left to right and a cancel button, on a panel that grows
// and shrinks vertically with its texts and stays centred. Made from the layout
// "WEXLA_PopupResultsLoadingViewController". Cancel records telemetry 80055 naming the screen,
// takes the view off screen, runs the cancel hook (the data manager abandons its requests) and
// tells the delegate (held weakly), which closes the pop-up through the pop-up manager. Owned by
// the pop-up manager, one at a time. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/ViewController.h"

namespace zelk {

class WEXLA_PopupHost;

class WEXLA_PopupResultsLoadingDelegate {
public:
    virtual ~WEXLA_PopupResultsLoadingDelegate() = default;
    virtual void resultsLoadingCancelled() = 0;
};

class WEXLA_PopupResultsLoadingViewController : public uik::ViewController {
public:
    static constexpr int K_TELEMETRY_CANCEL = 80055;
    static constexpr int K_KEY_TYPE = 15;
    // Seconds for the blue light to pass the three.
    static constexpr double K_LIGHT_CYCLE = 1.5;

    static const char* getNibName() { return "WEXLA_PopupResultsLoadingViewController"; }
    // A pop-up with its view loaded, the message area closed.
    static std::shared_ptr<WEXLA_PopupResultsLoadingViewController> create();
    WEXLA_PopupResultsLoadingViewController();
    ~WEXLA_PopupResultsLoadingViewController() override;

    // The title label takes the wrapped title's height and the panel follows by the difference.
    void setTitle(const std::string& title);
    // Opens the message area for a first non-empty message, closes it when the message goes.
    void setMessage(const std::string& message);
    // The panel grows by delta (points; shrinks for a negative one) and stays centred.
    void moveBottomElements(int delta);
    void cancelPressed();
    // Stops the lights.
    void viewDidUnload();

    void setDelegate(std::weak_ptr<WEXLA_PopupResultsLoadingDelegate> delegate)
    {
        mDelegate = std::move(delegate);
    }
    const std::weak_ptr<WEXLA_PopupResultsLoadingDelegate>& delegate() const { return mDelegate; }
    // Telemetry and the screen's name come from the host; without one cancel records nothing.
    void setHost(WEXLA_PopupHost* host) { mpHost = host; }
    // Run on cancel before the delegate hears of it.
    void setCancelHook(std::function<void()> hook) { mCancelHook = std::move(hook); }
    // The name cancel records for the screen showing ("Newsfeed", "SignIn", ...).
    std::string screenName() const;

    // Outlets of the layout.
    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::ImageView> mActivityIndicatorLeftView;
    std::shared_ptr<uik::ImageView> mActivityIndicatorMiddleView;
    std::shared_ptr<uik::ImageView> mActivityIndicatorRightView;
    std::shared_ptr<uik::Button> mCancelBtn;
    std::shared_ptr<uik::View> mBackgroundMiddle;
    std::shared_ptr<uik::View> mBackgroundBottom;
    int mMessageTextPadding = 0;

protected:
    void viewDidLoad() override;

private:
    std::weak_ptr<WEXLA_PopupResultsLoadingDelegate> mDelegate;
    WEXLA_PopupHost* mpHost = nullptr;
    std::function<void()> mCancelHook;
};

} // namespace zelk
