/*
 * Records calls to the social UI as lines of text in calls, in the order they arrive, and displays
 * nothing. Arguments follow the name after a space, separated by commas. stringWithKey() is the
 * exception: it answers from strings and leaves no line.
 */
#include "zelkcore/SocialUi.h"

#include "fnd/Conversions.h"

namespace zelk {

SocialUi::~SocialUi() = default;

namespace {

// With the arguments 2, 10 and -5, "setLogoOffset" becomes "setLogoOffset 2,10,-5"; an empty list
// gives the bare name.
std::string withArguments(const char* name, std::initializer_list<long long> arguments)
{
    std::string call(name);
    const char* separator = " ";
    for (long long argument : arguments) {
        call.append(separator).append(std::to_string(argument));
        separator = ",";
    }
    return call;
}

} // namespace

void RecordingSocialUi::setGameWindow(void* window)
{
    // The pointer's value is left out, since it differs from run to run; the line tells just
    // whether it was null.
    calls.push_back(window ? "setGameWindow" : "setGameWindow null");
}
void RecordingSocialUi::setUiMode(int mode)
{
    calls.push_back(withArguments("setUiMode", {mode}));
}
void RecordingSocialUi::setCustomTextColor(unsigned rgba)
{
    // The colour is written in decimal, not hex: 0xFF0000FF is recorded as 4278190335.
    calls.push_back(withArguments("setCustomTextColor", {rgba}));
}
void RecordingSocialUi::setShowUiFirstTimeOrientation(int orientation)
{
    calls.push_back(withArguments("setShowUiFirstTimeOrientation", {orientation}));
}
void RecordingSocialUi::changeLogoOrientation(int orientation, bool onlyLogo)
{
    // A bool goes through the same integer list, so it appears as 1 or 0.
    calls.push_back(withArguments("changeLogoOrientation", {orientation, onlyLogo}));
}
void RecordingSocialUi::showLogoButton(int corner)
{
    calls.push_back(withArguments("showLogoButton", {corner}));
}
void RecordingSocialUi::setLogoOffset(int corner, int offsetX, int offsetY)
{
    calls.push_back(withArguments("setLogoOffset", {corner, offsetX, offsetY}));
}
void RecordingSocialUi::setLogoPosition(int corner)
{
    calls.push_back(withArguments("setLogoPosition", {corner}));
}
void RecordingSocialUi::setShowUiFullExpand(bool expand)
{
    calls.push_back(withArguments("setShowUiFullExpand", {expand}));
}
void RecordingSocialUi::logoPressed()
{
    calls.push_back("logoPressed");
}
void RecordingSocialUi::landOnScreen(const std::string& link)
{
    calls.push_back("landOnScreen " + link);
}
void RecordingSocialUi::exitAndGoToGamePlay()
{
    calls.push_back("exitAndGoToGamePlay");
}
void RecordingSocialUi::hideLogo()
{
    calls.push_back("hideLogo");
}
void RecordingSocialUi::closeLogoMessage()
{
    calls.push_back("closeLogoMessage");
}
void RecordingSocialUi::triggerGlobalLogoMessage()
{
    calls.push_back("triggerGlobalLogoMessage");
}
void RecordingSocialUi::triggerLogoMessage(const std::string& type, const fnd::Dictionary& overrideValues)
{
    // The pairs follow the type in the dictionary's own order, as in "triggerLogoMessage
    // invite,count=3". Nothing is escaped, so a comma inside a value looks like a separator.
    std::string call = "triggerLogoMessage " + type;
    for (const auto& [key, value] : overrideValues)
        call += "," + key + "=" + fnd::stringValue(value);
    calls.push_back(call);
}
void RecordingSocialUi::pause()
{
    calls.push_back("pause");
}
void RecordingSocialUi::resume()
{
    calls.push_back("resume");
}
void RecordingSocialUi::fetchInvites()
{
    calls.push_back("fetchInvites");
}
void RecordingSocialUi::resetUpdateDates()
{
    calls.push_back("resetUpdateDates");
}
void RecordingSocialUi::resetLanguage()
{
    calls.push_back("resetLanguage");
}
std::string RecordingSocialUi::stringWithKey(int key) const
{
    // An unknown key gives an empty text, which a caller cannot tell from a stored empty one.
    auto found = strings.find(key);
    return found == strings.end() ? std::string() : found->second;
}

} // namespace zelk
