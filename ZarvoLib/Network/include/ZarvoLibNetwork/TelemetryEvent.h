#pragma once
// One usage event for the platform's telemetry: a kind, which fixes the event's three
// four-character codes (module, group, string), and named parameters. A caller makes an event on
// its stack, chooses the kind, adds parameters, sends it and lets it go. Sending hands the codes
// and the parameters, as 32-bit tokens, to the telemetry delegates (TelemetryInterface); the
// platform side decides whether anything leaves the device. Main thread only.

#include <cstdint>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {
namespace Network {

class TelemetryEvent {
public:
    enum EEvent : int {
        E_EVENT_LEVEL_STARTED = 2,
        E_EVENT_LEVEL_RESTARTED = 3,
        E_EVENT_SUPER_FEATURE = 4,
        E_EVENT_SCORE_BREAKDOWN = 5,
        E_EVENT_LEVEL_FINISHED = 6,
        E_EVENT_LEVEL_QUIT = 7,
        E_EVENT_TERMS_ENTERED = 8,
        E_EVENT_TUTORIAL_PLAYED = 9,
        E_EVENT_MUSIC_VOLUME = 10,
        E_EVENT_EFFECTS_VOLUME = 11,
        E_EVENT_VOICE_VOLUME = 12,
        E_EVENT_RECOMMENDATIONS_ENTERED = 13,
        E_EVENT_RECOMMENDATION_LAUNCHED = 14,
        E_EVENT_RECOMMENDATION_FRIEND = 15,
        E_EVENT_RECOMMENDATION_FIRST = 16,
        E_EVENT_MAIL_OPT_OUT = 17,
        E_EVENT_RECOMMENDATIONS_LEFT = 18,
        E_EVENT_CHALLENGES_ENTERED = 19,
        E_EVENT_CHALLENGE_SENT = 20,
        E_EVENT_CHALLENGE_FORFEIT = 21,
        E_EVENT_CHALLENGE_LINE = 22,
        E_EVENT_CHALLENGES_LEFT = 23,
        E_EVENT_ACHIEVEMENT = 24,
        E_EVENT_MILESTONE = 25,
    };

    // One named value. kind: 0 string, 1 char, 2 int, 3 unsigned 64-bit, 4 float.
    struct Parameter {
        int miKind = 0;
        vystl::wstring mString;
        char mcChar = '0';
        int miInt = 0;
        std::uint64_t muUInt64 = 0;
        float mfFloat = 0.0f;
    };

    // Clears the event and selects its kind; parameters and the override are dropped.
    void Construct(EEvent event);
    // Append a parameter to the list of that name (after any of the same name).
    void AddIntParameter(const vystl::wstring& name, int value);
    void AddFloatParameter(const vystl::wstring& name, float value);
    void AddUInt64Parameter(const vystl::wstring& name, std::uint64_t value);
    void AddStringParameter(const vystl::wstring& name, const vystl::wstring& value);
    // The list of that name, created empty when the name is new.
    vystl::vector<Parameter>& GetParameterList(const vystl::wstring& name);
    // Replaces the third code when sending (when not empty).
    void OverrideSubGroupId(const vystl::wstring& code) { mSubGroupOverride = code; }
    // Initialises the platform event with the three codes, passes the parameters grouped by
    // name in ascending name order (each name's in the order added) and sends it. The event is
    // unchanged. Delegates the host has not bound are skipped; without the initialise delegate
    // nothing is passed at all.
    void Send() const;
    void Destruct();

    EEvent getEvent() const { return meEvent; }

    // "GAME" becomes 0x47414D45: the first character in the most significant byte. Missing
    // characters count as 0; units beyond the fourth are ignored.
    static std::uint32_t Token(const vystl::wstring& code);
    // The module, group and string codes of a kind; all empty for a value that is no kind.
    static void Codes(EEvent event, vystl::wstring& module, vystl::wstring& group, vystl::wstring& string);

private:
    EEvent meEvent = E_EVENT_LEVEL_STARTED;
    vystl::map<vystl::wstring, vystl::vector<Parameter>> maParameters;
    vystl::wstring mSubGroupOverride;
};

} // namespace Network
} // namespace ZarvoLib
