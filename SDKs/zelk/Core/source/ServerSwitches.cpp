/*
 * Holds one on/off value per switch with its date, so that an older or undated answer cannot undo
 * a dated one; a switch without an entry reads as not disabled.
 */
#include "zelkcore/ServerSwitches.h"

namespace zelk {

void ServerSwitches::updateIfNewer(ServerSwitch which, bool flag, const std::optional<fnd::Date>& date)
{
    std::optional<Entry>& entry = mEntries[size_t(which)];
    // An undated entry yields to any update; an equal date changes nothing.
    if (!entry)
        entry = Entry();
    else if (entry->stamp && (!date || date->secondsSince(*entry->stamp) <= 0.0))
        return;
    entry->value = flag;
    entry->stamp = date;
}

bool ServerSwitches::isDisabled(ServerSwitch which) const
{
    const std::optional<Entry>& entry = mEntries[size_t(which)];
    return entry && entry->value;
}

std::optional<fnd::Date> ServerSwitches::stamp(ServerSwitch which) const
{
    const std::optional<Entry>& entry = mEntries[size_t(which)];
    return entry ? entry->stamp : std::nullopt;
}

void ServerSwitches::reset()
{
    mEntries = {};
}

} // namespace zelk
