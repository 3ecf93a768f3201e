#pragma once
// The four server switches that can turn parts of the social platform off: sign-in, automatic
// sign-in, the social UI and its logo button. Each is a value with the date the server gave for
// it; a later update is taken only when its date is later than the stored one (the first update
// is always taken), so a stale copy can never overwrite a newer answer. A switch that was never
// set reads false. They live for the process; the social cache keeps copies across launches.

#include <array>
#include <optional>

#include "fnd/Date.h"

namespace zelk {

enum class ServerSwitch : int { LoginDisabled, AutoLoginDisabled, UiDisabled, LogoDisabled };

class ServerSwitches {
public:
    static constexpr int K_COUNT = 4;

    // Takes the flag and the date unless the switch already holds a date no earlier than this one
    // (a missing date counts as not later).
    void updateIfNewer(ServerSwitch which, bool flag, const std::optional<fnd::Date>& date);
    bool isDisabled(ServerSwitch which) const;
    // The date of the stored value, or none while the switch was never set or carried no date.
    std::optional<fnd::Date> stamp(ServerSwitch which) const;
    // Forgets every switch (clean-up): all four read false afterwards.
    void reset();

private:
    struct Entry {
        bool value = false;
        std::optional<fnd::Date> stamp;
    };
    std::array<std::optional<Entry>, K_COUNT> mEntries;
};

} // namespace zelk
