#pragma once
// A script of what the user and the system do during a run, standing in for real touches and
// application life-cycle events. One event per line, keyed by frame (1/30 s of the display
// link's clock, from 0):
//
//   <frame> began|moved|ended|cancelled <x> <y>   a touch, in view points
//   <frame> resign | active | background | foreground | terminate
//   <frame> interruption-begin | interruption-end   an audio-session interruption
//   <frame> music-on | music-off                    the user's own music starts or stops
//   <frame> notification <landing page>              a push payload arrives
//   <frame> url <text>                               the application is asked to open a URL
//   <frame> type <text>                              the text typed (UTF-8): into the system text
//                                                    field being edited, else into the on-screen
//                                                    keyboard that shows, finished as with Return
//   <frame> key backspace|return|escape              an editing key pressed
//   <frame> defaults-changed                         the user defaults changed
//   <frame> quit                                     the game asks to quit
//
// Empty lines and lines starting with '#' are ignored. Frames must not decrease.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class EventScript {
public:
    enum class EKind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        ResignActive,
        BecomeActive,
        EnterBackground,
        EnterForeground,
        Terminate,
        InterruptionBegin,
        InterruptionEnd,
        MusicOn,
        MusicOff,
        Notification,
        OpenURL,
        TypeText,
        KeyBackspace,
        KeyReturn,
        KeyEscape,
        DefaultsChanged,
        // Test controls of the platform's stand-ins: from then on the player's account may not
        // play online, or the social platform refuses the device (its server unavailable).
        OnlineNotAllowed,
        PlatformUnavailable,
        Quit,
    };

    struct Event {
        int miFrame = 0;
        EKind meKind = EKind::Quit;
        float mfX = 0.0f;
        float mfY = 0.0f;
        std::string mText;
    };

    // Parses the text; on a bad line returns false, keeps no events and sets the error
    // ("line N: ...").
    bool Parse(const std::string& text);
    // Reads and parses the file.
    bool Load(const std::string& path);
    const std::string& GetError() const { return mError; }

    const std::vector<Event>& GetEvents() const { return mEvents; }
    // The events of frame, in script order (each frame's events are taken once, in increasing
    // frame order).
    std::vector<Event> TakeEventsForFrame(int frame);
    // The same events, into events (emptied first): its storage is reused, so a vector with room
    // for the frame's events makes no heap call.
    void TakeEventsForFrame(int frame, std::vector<Event>* events);
    bool IsFinished() const { return mNext >= mEvents.size(); }

private:
    std::vector<Event> mEvents;
    std::size_t mNext = 0;
    std::string mError;
};

} // namespace Platform
