#pragma once
// One usage event for the platform's telemetry: a kind, which fixes the event's three
// four-character codes (module, group, string), and named parameters. A caller makes an event on
// its stack, chooses the kind, adds parameters, sends it and lets it go. Sending hands the codes
// and the parameters, as 32-bit tokens, to the telemetry delegates (TelemetryInterface); the
// platform side decides whether anything leaves the device. Main thread only.
//
// The parameters are written into storage the event borrows for its life from a few kept ones,
// made as the program starts with room for KU_KEPT_PARAMETERS parameters of KU_KEPT_TEXT_UNITS
// units of name and text each: an event within that bound makes no heap call. An event made
// while every kept storage is lent uses storage of its own, and one beyond the bound grows its
// storage; both send the same as any other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
        vystl::wstring mName;
        int miKind = 0;
        vystl::wstring mString;
        char mcChar = '0';
        int miInt = 0;
        std::uint64_t muUInt64 = 0;
        float mfFloat = 0.0f;
    };

    // The kept storages: as many events as this may be alive at once without a heap call (an
    // event is built while another waits, at most, in the game's flows).
    static constexpr int KI_KEPT_STORAGES = 4;
    // The largest event the game sends has 31 parameters (the level's end with every feature
    // scored); names are four units and the texts level, vehicle and screen names.
    static constexpr std::size_t KU_KEPT_PARAMETERS = 40;
    static constexpr std::size_t KU_KEPT_TEXT_UNITS = 32;
    // Kept storages not lent at the moment (tests).
    static int CountFreeKeptStorages() { return miFreeStorages; }

    TelemetryEvent();
    ~TelemetryEvent();
    TelemetryEvent(const TelemetryEvent&) = delete;
    TelemetryEvent& operator=(const TelemetryEvent&) = delete;

    // Clears the event and selects its kind; parameters and the override are dropped.
    void Construct(EEvent event);
    // Append a parameter to the list of that name (after any of the same name).
    void AddIntParameter(std::u16string_view name, int value);
    void AddFloatParameter(std::u16string_view name, float value);
    void AddUInt64Parameter(std::u16string_view name, std::uint64_t value);
    void AddStringParameter(std::u16string_view name, std::u16string_view value);
    // A copy of the parameters of that name, in the order added; empty when there is none.
    vystl::vector<Parameter> GetParameterList(std::u16string_view name) const;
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
    static std::uint32_t Token(std::u16string_view code);
    // The module, group and string codes of a kind; all empty for a value that is no kind.
    static void Codes(EEvent event, vystl::wstring& module, vystl::wstring& group, vystl::wstring& string);

private:
    // Parameter slots, of which the first muCount are the event's (the others keep their room),
    // and the order Send passes them in.
    struct Storage {
        vystl::vector<Parameter> maParameters;
        vystl::vector<std::uint32_t> maOrder;
        std::size_t muCount = 0;
    };

    // The next parameter slot, named.
    Parameter& Append(std::u16string_view name, int kind);
    // Makes the kept storages with their room (once, as the program starts).
    static bool ReserveKeptStorage();

    static std::array<Storage, KI_KEPT_STORAGES> saKeptStorages;
    static std::array<int, KI_KEPT_STORAGES> saiFreeStorages;
    static int miFreeStorages;
    static bool mbStoragesReserved;
    static const bool mbStoragesMadeAtStart;

    EEvent meEvent = E_EVENT_LEVEL_STARTED;
    // The kept storage lent to this event, or -1 when it uses mOwnStorage.
    int miLoan = -1;
    Storage mOwnStorage;
    // Where the parameters are: a kept storage or mOwnStorage. Sending orders them in place, so
    // the storage is mutable there.
    Storage* mpStorage = nullptr;
    vystl::wstring mSubGroupOverride;
};

} // namespace Network
} // namespace ZarvoLib
