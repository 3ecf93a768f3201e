/*
 * Turns a text script into a list of events ordered by frame and hands them out as the frames
 * pass. Load reads the whole file and gives it to Parse, which checks it line by line and keeps
 * either the full list or, at the first bad line, no events and a message in mError.
 * TakeEventsForFrame then moves mNext forward through the list, so an event is handed out once
 * until the next Parse or Load rewinds it.
 */
#include "Platform/EventScript.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Platform/LogText.h"
#include "Platform/Utf8.h"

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
    {"online-not-allowed", EventScript::EKind::OnlineNotAllowed},
    {"platform-unavailable", EventScript::EKind::PlatformUnavailable},
    {"quit", EventScript::EKind::Quit},
};

constexpr Word KA_KEY_WORDS[] = {
    {"backspace", EventScript::EKind::KeyBackspace},
    {"return", EventScript::EKind::KeyReturn},
    {"escape", EventScript::EKind::KeyEscape},
};

// The largest frame a script may name: about 2 years at 30 frames a second.
constexpr long K_MAX_FRAME = 2000000000L;
// Coordinates beyond this are certainly mistakes.
constexpr float K_MAX_COORDINATE = 1.0e6f;

const std::string K_FRAME_RANGE = "a frame is a whole number from 0 to " + std::to_string(K_MAX_FRAME);
const std::string K_COORDINATE_RANGE = "a touch needs x and y, each a number from -1000000 to 1000000";

bool ParseFloat(const std::string& text, float* value)
{
    if (text.empty())
        return false;
    // strtof leaves errno alone on success, so an old error would otherwise look like a failure of
    // this call.
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // A number too small for a float comes back as 0 (or a denormal) with ERANGE: it is a fine
    // coordinate; only a number too large is out of range.
    const bool underflow = errno == ERANGE && std::fabs(parsed) <= FLT_MIN;
    // The end check refuses a number with a tail, such as "12px", where strtof stops at the "p".
    // "inf" and "nan" parse without an error and need the isfinite test. On failure *value is left
    // untouched.
    if ((errno != 0 && !underflow) || end != text.c_str() + text.size() || !std::isfinite(parsed) ||
        std::fabs(parsed) > K_MAX_COORDINATE)
        return false;
    *value = parsed;
    return true;
}

bool ParseFrame(const std::string& text, int* frame)
{
    // Limits the length before the arithmetic: ten digits reach at most 9999999999, which a 64-bit
    // long holds, and the range check below then refuses what is above K_MAX_FRAME. Eleven digits
    // are refused even if they are leading zeros.
    if (text.empty() || text.size() > 10)
        return false;
    long value = 0;
    for (char c : text) {
        // Signs, spaces and decimal points are refused here, so a frame cannot be negative.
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
    // The message quotes the line, escaped and cut, so no byte of the script reaches the
    // terminal raw.
    auto fail = [&](const std::string& why) {
        // Returns false so that a caller can write "return fail(...)". Clearing the list drops the
        // good lines before the bad one, so a script is never half loaded.
        mError = "line " + std::to_string(lineNumber) + ": " + why + ": " + QuoteForLog(line);
        mEvents.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline removes only the "\n", so a file with Windows line ends would keep a "\r" at the
        // end of its texts.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        std::string frameText;
        // Skips blank lines and comments, which still count in lineNumber. A "#" opens a comment
        // only as the first character of the first word; after "10 quit" it is refused as extra
        // text.
        if (!(fields >> frameText) || frameText[0] == '#')
            continue;
        Event event;
        if (!ParseFrame(frameText, &event.miFrame))
            return fail("bad frame (" + K_FRAME_RANGE + ")");
        // TakeEventsForFrame stops at the first later frame and so needs this order. Frames 5, 5,
        // 9 pass and keep their order in the file; 9, 5 fails.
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
            // Both words must be there and parse whole, so "10 began 5" fails for want of a y.
            if (!(fields >> x >> y) || !ParseFloat(x, &event.mfX) || !ParseFloat(y, &event.mfY))
                return fail("bad touch (" + K_COORDINATE_RANGE + ")");
            event.meKind = touch.meKind;
            known = true;
        }
        for (const Word& other : KA_EVENT_WORDS) {
            if (word == other.mpWord) {
                event.meKind = other.meKind;
                known = true;
            }
        }
        if (word == "key") {
            std::string name;
            fields >> name;
            for (const Word& key : KA_KEY_WORDS) {
                if (name == key.mpWord) {
                    event.meKind = key.meKind;
                    known = true;
                }
            }
            if (!known)
                return fail("a key is backspace, return or escape");
        }
        if (!known && (word == "notification" || word == "url" || word == "type")) {
            event.meKind = word == "url"    ? EKind::OpenURL
                           : word == "type" ? EKind::TypeText
                                            : EKind::Notification;
            // Takes the rest of the line, inner spaces included, after skipping the blanks before
            // it. With nothing after the word, mText stays empty and the event is still kept.
            std::getline(fields >> std::ws, event.mText);
            if (event.meKind == EKind::TypeText && !IsValidUtf8(event.mText))
                return fail("typed text that is not UTF-8");
            known = true;
        }
        if (!known)
            return fail("unknown event");
        std::string extra;
        // Events without text must end here, so "5 quit now" fails. An event with text has already
        // used up its line.
        if (event.mText.empty() && (fields >> extra))
            return fail("unexpected text after the event");
        mEvents.push_back(event);
    }
    return true;
}

bool EventScript::Load(const std::string& path)
{
    mEvents.clear();
    mNext = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        mError = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    // A file that cannot be read whole (a folder, a read error) is no script, not an empty one.
    const int error = std::ferror(file) ? errno : 0;
    // fclose may change errno, so the read error is saved before this call.
    std::fclose(file);
    if (error != 0) {
        mError = "cannot read '" + path + "': " + std::strerror(error);
        return false;
    }
    return Parse(text);
}

std::vector<EventScript::Event> EventScript::TakeEventsForFrame(int frame)
{
    std::vector<Event> events;
    TakeEventsForFrame(frame, &events);
    return events;
}

void EventScript::TakeEventsForFrame(int frame, std::vector<Event>* events)
{
    // Drops what the caller's vector held but keeps its storage, so a vector passed again for each
    // frame need not allocate every time.
    events->clear();
    // Uses <= so that events of skipped frames are delivered late rather than lost. With events at
    // frames 3, 3 and 7, a call for frame 5 gives the first two and leaves mNext at 2; a call for
    // 7 gives the last.
    while (mNext < mEvents.size() && mEvents[mNext].miFrame <= frame)
        events->push_back(mEvents[mNext++]);
}

} // namespace Platform
