#include "Platform/EventScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Platform {
namespace {

struct Word {
    const char* mpWord;
    EventScript::EKind meKind;
};

constexpr Word KA_TOUCH_WORDS[] = {
    {"began", EventScript::EKind::TouchBegan},
    {"moved", EventScript::EKind::TouchMoved},
    {"ended", EventScript::EKind::TouchEnded},
    {"cancelled", EventScript::EKind::TouchCancelled},
};

constexpr Word KA_EVENT_WORDS[] = {
    {"resign", EventScript::EKind::ResignActive},
    {"active", EventScript::EKind::BecomeActive},
    {"background", EventScript::EKind::EnterBackground},
    {"foreground", EventScript::EKind::EnterForeground},
    {"terminate", EventScript::EKind::Terminate},
    {"interruption-begin", EventScript::EKind::InterruptionBegin},
    {"interruption-end", EventScript::EKind::InterruptionEnd},
    {"music-on", EventScript::EKind::MusicOn},
    {"music-off", EventScript::EKind::MusicOff},
    {"defaults-changed", EventScript::EKind::DefaultsChanged},
    {"quit", EventScript::EKind::Quit},
};

// The largest frame a script may name: about 2 years at 30 frames a second.
constexpr long K_MAX_FRAME = 2000000000L;
// Coordinates beyond this are certainly mistakes.
constexpr float K_MAX_COORDINATE = 1.0e6f;

bool ParseFloat(const std::string& text, float* value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(parsed) ||
        std::fabs(parsed) > K_MAX_COORDINATE)
        return false;
    *value = parsed;
    return true;
}

bool ParseFrame(const std::string& text, int* frame)
{
    if (text.empty() || text.size() > 10)
        return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > K_MAX_FRAME)
        return false;
    *frame = static_cast<int>(value);
    return true;
}

} // namespace

bool EventScript::Parse(const std::string& text)
{
    mEvents.clear();
    mNext = 0;
    mError.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    int lastFrame = 0;
    auto fail = [&](const std::string& why) {
        mError = "line " + std::to_string(lineNumber) + ": " + why;
        mEvents.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        std::string frameText;
        if (!(fields >> frameText) || frameText[0] == '#')
            continue;
        Event event;
        if (!ParseFrame(frameText, &event.miFrame))
            return fail("bad frame '" + frameText + "'");
        if (event.miFrame < lastFrame)
            return fail("frame goes back");
        lastFrame = event.miFrame;
        std::string word;
        if (!(fields >> word))
            return fail("missing event");

        bool known = false;
        for (const Word& touch : KA_TOUCH_WORDS) {
            if (word != touch.mpWord)
                continue;
            std::string x, y;
            if (!(fields >> x >> y) || !ParseFloat(x, &event.mfX) || !ParseFloat(y, &event.mfY))
                return fail("a touch needs x and y");
            event.meKind = touch.meKind;
            known = true;
        }
        for (const Word& other : KA_EVENT_WORDS) {
            if (word == other.mpWord) {
                event.meKind = other.meKind;
                known = true;
            }
        }
        if (!known && (word == "notification" || word == "url")) {
            event.meKind = word == "url" ? EKind::OpenURL : EKind::Notification;
            std::getline(fields >> std::ws, event.mText);
            known = true;
        }
        if (!known)
            return fail("unknown event '" + word + "'");
        std::string extra;
        if (event.mText.empty() && (fields >> extra))
            return fail("unexpected '" + extra + "'");
        mEvents.push_back(event);
    }
    return true;
}

bool EventScript::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        mEvents.clear();
        mNext = 0;
        mError = "cannot open '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::vector<EventScript::Event> EventScript::TakeEventsForFrame(int frame)
{
    std::vector<Event> events;
    while (mNext < mEvents.size() && mEvents[mNext].miFrame <= frame)
        events.push_back(mEvents[mNext++]);
    return events;
}

} // namespace Platform
