#pragma once
// Alert views, standing in for the platform's: an alert is logged (title, message, buttons) and
// answered at once on the run loop with a button index set in advance (default 0), as if the
// user had pressed it.

#include <functional>
#include <string>
#include <vector>

namespace Platform {
namespace Alerts {

struct Alert {
    std::string mTitle;
    std::string mMessage;
    std::vector<std::string> mButtons;
    int miTag = 0;
};

// Shows (logs) the alert; onDismiss gets the button index pressed.
void Show(const Alert& alert, std::function<void(int buttonIndex)> onDismiss);
// The button the next alerts are answered with.
void SetAnswer(int buttonIndex);
// Every alert shown so far.
const std::vector<Alert>& GetShown();
void Reset();

} // namespace Alerts
} // namespace Platform
