#pragma once
// The full screen shown while the server has switched the social UI off: the server's HTML
// message in a web view and a button back to the game. Each appearance asks the data manager for
// the message anew and waits for one answer ("DM_FETCH_PELMAR_DISABLED_MSG"); closing the screen
// stops the wait, so a late answer finds no observer. The message loads with the application
// bundle's folder as base address, so the HTML shows the bundle's pictures by relative name.
//
// Links the player taps in the message follow the document view's rules: never loaded in the
// view; http or https links leave for the system only through the link allow-list; other schemes
// are refused. The delegate (the main controller) and the data manager are not owned and outlive
// the dialog. Main thread only.

#include <memory>
#include <string>

#include "fnd/Device.h"
#include "fnd/NotificationCenter.h"
#include "uik/Button.h"
#include "uik/WebView.h"
#include "zelkpromo/LinkPolicy.h"
#include "zelkui/WEXLAUIViewController.h"

namespace zelk {

class WEXLA_DataManagerLink;

class WEXLA_PelmarDisabledDialogDelegate {
public:
    virtual ~WEXLA_PelmarDisabledDialogDelegate() = default;
    virtual void backToGamePressed() = 0;
};

struct WEXLA_PelmarDisabledDialogSetup {
    WEXLA_PelmarDisabledDialogDelegate* delegate = nullptr;
    WEXLA_DataManagerLink* dataManager = nullptr;
    // Opens the tapped web links the policy lets through; may be null (none leaves).
    fnd::Application* application = nullptr;
    LinkPolicy policy;
    // The application bundle's folder.
    std::string bundlePath;
};

class WEXLA_PelmarDisabledDialog : public WEXLAUIViewController, public uik::WebViewDelegate {
public:
    static const char* getNibName() { return "WEXLA_PelmarDisabledDialog"; }
    // Loads the layout at once.
    static std::shared_ptr<WEXLA_PelmarDisabledDialog> initFromNib(WEXLA_PelmarDisabledDialogSetup setup);
    explicit WEXLA_PelmarDisabledDialog(WEXLA_PelmarDisabledDialogSetup setup);
    ~WEXLA_PelmarDisabledDialog() override;

    void viewWillAppear(bool animated) override;
    void closingView() override;
    void handleMessageReceived(const fnd::Notification& notification);
    void resetDialogContent();
    void backToGamePressed();
    void removeDataManagerObservers();
    bool isWaitingForMessage() const { return mObserver != 0; }
    // "file://<bundle folder>/", the base address of the message.
    std::string baseURL() const;

    bool shouldStartLoad(uik::WebView& webView, const std::string& url, uik::NavigationType type) override;

    // Outlets of the layout.
    std::shared_ptr<uik::WebView> mUserFeedbackText;
    std::shared_ptr<uik::Button> mBackToGame;

private:
    WEXLA_PelmarDisabledDialogSetup mSetup;
    fnd::NotificationCenter::ObserverId mObserver = 0;
};

} // namespace zelk
