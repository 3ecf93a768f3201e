#include "uik/WebView.h"

namespace uik {

bool WebView::navigate(const std::string& url, const std::string& html, NavigationType type)
{
    // Held: a delegate may drop the view's last owner.
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (auto delegate = mDelegate.lock(); delegate && !delegate->shouldStartLoad(*this, url, type))
        return false;
    mUrl = url;
    mHtml = html;
    mbLoading = true;
    if (auto delegate = mDelegate.lock())
        delegate->didStartLoad(*this);
    return true;
}

bool WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    return navigate(baseURL.empty() ? std::string("about:blank") : baseURL, html, NavigationType::Other);
}

bool WebView::loadRequest(const std::string& url)
{
    return navigate(url, std::string(), NavigationType::Other);
}

void WebView::stopLoading()
{
    mbLoading = false;
}

void WebView::reload()
{
    // Nothing to reload before the first load.
    if (!mUrl.empty())
        navigate(mUrl, mHtml, NavigationType::Reload);
}

std::string WebView::evaluateJS(const std::string& script)
{
    mScripts.push_back(script);
    auto found = mAnswers.find(script);
    return found == mAnswers.end() ? std::string() : found->second;
}

bool WebView::simulateLinkTap(const std::string& url)
{
    return navigate(url, std::string(), NavigationType::LinkClicked);
}

void WebView::finishLoad()
{
    if (!mbLoading)
        return;
    mbLoading = false;
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (auto delegate = mDelegate.lock())
        delegate->didFinishLoad(*this);
}

void WebView::failLoad(const std::string& error)
{
    if (!mbLoading)
        return;
    mbLoading = false;
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (auto delegate = mDelegate.lock())
        delegate->didFailLoad(*this, error);
}

} // namespace uik
