#pragma once
// Shows one HTML document (terms of use, privacy policy, licence) over a screen of the social UI,
// with a Done button that takes the view away. Made from the layout "HTMLDocumentViewController";
// the opener adds the view over its content, places it and calls displayHTML, and keeps the
// controller until it removes or replaces the document.
//
// Links the player taps never load in the view: an http or https link (any case) is handed to the
// system to open outside when the link allow-list lets it through, and is otherwise dropped; a
// link of any other scheme (javascript:, file:, data: and the rest) is refused. On this platform
// opening outside means being recorded by fnd::Application. Loads that are not taps (the document
// itself) go ahead; the web view runs no script. Main thread only.

#include <memory>
#include <string>

#include "fnd/Device.h"
#include "uik/Button.h"
#include "uik/ViewController.h"
#include "uik/WebView.h"
#include "zelkpromo/LinkPolicy.h"

namespace zelk {

class HTMLDocumentViewController : public uik::ViewController, public uik::WebViewDelegate {
public:
    static const char* getNibName() { return "HTMLDocumentViewController"; }
    // The application and the policy decide which tapped web links leave; the application must
    // outlive the controller.
    HTMLDocumentViewController(fnd::Application& application, LinkPolicy policy);

    // Loads the text as HTML with no base address, on a clear background.
    void displayHTML(const std::string& html);
    // The Done button: the view leaves its superview.
    void actionOk();
    bool m_isVisible() const { return mIsVisible; }
    void setM_isVisible(bool visible) { mIsVisible = visible; }

    bool shouldStartLoad(uik::WebView& webView, const std::string& url, uik::NavigationType type) override;
    // The navigation rule of the web views that show server HTML: loads that are not taps go
    // ahead; a tapped link never loads, and an allowed web link is handed to the application
    // (none when it is null).
    static bool decideNavigation(fnd::Application* application, const LinkPolicy& policy,
                                 const std::string& url, uik::NavigationType type);

    // Outlets of the layout.
    std::shared_ptr<uik::WebView> m_wbvWebView;
    std::shared_ptr<uik::Button> m_btnDone;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    fnd::Application& mApplication;
    LinkPolicy mPolicy;
    bool mIsVisible = false;
};

} // namespace zelk
