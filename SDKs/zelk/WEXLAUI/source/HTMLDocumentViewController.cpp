/*
 * Shows an HTML text in a web view and decides what a tapped link does. displayHTML loads the view
 * and then the text, and the web view asks shouldStartLoad before it navigates. That call passes
 * the decision to decideNavigation, which lets the page's own loads through and sends permitted
 * web links to the application instead of the view. mIsVisible follows the appearance calls and
 * actionOk.
 */
#include "zelkui/HTMLDocumentViewController.h"

#include "fnd/Url.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

HTMLDocumentViewController::HTMLDocumentViewController(fnd::Application& application, LinkPolicy policy)
    : uik::ViewController(getNibName()), mApplication(application), mPolicy(std::move(policy))
{
}

void HTMLDocumentViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    // shared_from_this needs the controller to be owned by a shared_ptr already, so the view must
    // not be loaded from the constructor.
    if (m_wbvWebView)
        m_wbvWebView->setDelegate(std::dynamic_pointer_cast<HTMLDocumentViewController>(shared_from_this()));
    if (m_btnDone)
        m_btnDone->setTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_GMAIL_DONE_STR),
                            uik::K_CONTROL_STATE_NORMAL);
    mIsVisible = true;
}

void HTMLDocumentViewController::viewWillAppear(bool)
{
    mIsVisible = true;
}

void HTMLDocumentViewController::viewWillDisappear(bool)
{
    mIsVisible = false;
}

void HTMLDocumentViewController::displayHTML(const std::string& html)
{
    // Called for its effect: it loads the view, so that m_wbvWebView and its delegate are set
    // before the text is loaded. Without a web view in the layout the text is dropped silently.
    view();
    if (!m_wbvWebView)
        return;
    m_wbvWebView->setBackgroundColor(uik::Color::clear());
    m_wbvWebView->loadHTMLString(html);
}

void HTMLDocumentViewController::actionOk()
{
    view()->removeFromSuperview();
    // The view is taken out directly here, so the flag is cleared by hand rather than left to
    // viewWillDisappear.
    mIsVisible = false;
}

bool HTMLDocumentViewController::shouldStartLoad(uik::WebView&, const std::string& url,
                                                 uik::NavigationType type)
{
    return decideNavigation(&mApplication, mPolicy, url, type);
}

bool HTMLDocumentViewController::decideNavigation(fnd::Application* application, const LinkPolicy& policy,
                                                  const std::string& url, uik::NavigationType type)
{
    // This test has to come first: the load started by displayHTML is not a tap, and refusing it
    // would leave the view blank.
    if (type != uik::NavigationType::LinkClicked)
        return true;
    // An address that does not parse gives an empty optional, which counts as no web link. A
    // tapped mailto link parses but has another scheme, so it is neither opened nor loaded.
    const std::optional<fnd::Url> link = fnd::Url::parse(url);
    const bool web = link && (link->scheme() == "http" || link->scheme() == "https");
    // A web link leaves through the allow-list; nothing a player taps loads in the view.
    if (web && application && policy.allows(url))
        application->openURL(url);
    return false;
}

} // namespace zelk
