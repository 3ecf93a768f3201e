/*
 * Prints and records each alert, then has the run loop answer it with a button index set
 * beforehand, so no one needs to press anything.
 */
#include "Platform/Alerts.h"

#include <cstdio>

#include "Platform/RunLoop.h"

namespace Platform {
namespace Alerts {
namespace {

struct State {
    int miAnswer = 0;
    std::vector<Alert> mShown;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

void Show(const Alert& alert, std::function<void(int)> onDismiss)
{
    std::string buttons;
    for (const std::string& button : alert.mButtons)
        buttons += (buttons.empty() ? "" : ", ") + button;
    std::fprintf(stderr, "Alert (tag %d): \"%s\" \"%s\" [%s]\n", alert.miTag, alert.mTitle.c_str(),
                 alert.mMessage.c_str(), buttons.c_str());
    GetState().mShown.push_back(alert);
    // Taken now, so a SetAnswer or Reset before the queued dismissal runs does not change this
    // alert's answer.
    const int answer = GetState().miAnswer;
    RunLoop::Post([answer, onDismiss = std::move(onDismiss)]() {
        if (onDismiss)
            onDismiss(answer);
    });
}

void SetAnswer(int buttonIndex)
{
    GetState().miAnswer = buttonIndex;
}

const std::vector<Alert>& GetShown()
{
    // The reference stays valid, but its contents grow with each Show and empty on Reset.
    return GetState().mShown;
}

void Reset()
{
    GetState() = State{};
}

} // namespace Alerts
} // namespace Platform
