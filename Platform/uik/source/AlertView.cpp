#include "uik/AlertView.h"

#include <algorithm>

#include "uik/Window.h"

namespace uik {

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelTitle, std::vector<std::string> otherTitles)
    : mTitle(std::move(title)), mMessage(std::move(message)), mDelegate(std::move(delegate))
{
    if (cancelTitle) {
        miCancel = 0;
        mButtons.push_back(std::move(*cancelTitle));
    }
    for (std::string& other : otherTitles)
        mButtons.push_back(std::move(other));
}

std::string AlertView::buttonTitle(int index) const
{
    return index >= 0 && index < numberOfButtons() ? mButtons[size_t(index)] : std::string();
}

int AlertView::addButton(std::string title)
{
    mButtons.push_back(std::move(title));
    return numberOfButtons() - 1;
}

void AlertView::show()
{
    if (mbVisible)
        return;
    mbVisible = true;
    AlertRegistry::shared().mShown.push_back(shared_from_this());
    Screen::main().setNeedsDisplay();
}

void AlertView::dismissWithClickedButtonIndex(int index)
{
    if (!mbVisible)
        return;
    mbVisible = false;
    // Held until the delegate has heard: the registry may be the alert's only owner.
    AlertViewRef keep = shared_from_this();
    auto& shown = AlertRegistry::shared().mShown;
    shown.erase(std::remove(shown.begin(), shown.end(), keep), shown.end());
    Screen::main().setNeedsDisplay();
    if (auto delegate = mDelegate.lock())
        delegate->didDismissWithButtonIndex(*this, index);
}

bool AlertView::press(int index)
{
    if (!mbVisible || index < 0 || index >= numberOfButtons())
        return false;
    AlertViewRef keep = shared_from_this();
    if (auto delegate = mDelegate.lock())
        delegate->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index);
    return true;
}

AlertRegistry& AlertRegistry::shared()
{
    static AlertRegistry registry;
    return registry;
}

bool AlertRegistry::pressButton(const std::string& title)
{
    const AlertViewRef alert = front();
    if (!alert)
        return false;
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        if (alert->buttonTitle(i) == title)
            return alert->press(i);
    }
    return false;
}

} // namespace uik
