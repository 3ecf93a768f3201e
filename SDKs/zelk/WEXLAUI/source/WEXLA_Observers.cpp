/*
 * Keeps at most one notification registration per name: observing a name again first removes the
 * earlier registration, and the stored ids let stop and stopAll take the observers off the default
 * center later.
 */
#include "zelkui/WEXLA_Observers.h"

namespace zelk {

void WEXLA_Observers::observe(const std::string& name, std::weak_ptr<const void> owner,
                              fnd::NotificationCenter::Handler handler)
{
    stop(name);
    mIds[name] =
        fnd::NotificationCenter::defaultCenter().addObserver(name, std::move(owner), std::move(handler));
}

void WEXLA_Observers::stop(const std::string& name)
{
    auto it = mIds.find(name);
    if (it == mIds.end())
        return;
    fnd::NotificationCenter::defaultCenter().removeObserver(it->second);
    mIds.erase(it);
}

void WEXLA_Observers::stopAll()
{
    for (const auto& [name, id] : mIds)
        fnd::NotificationCenter::defaultCenter().removeObserver(id);
    mIds.clear();
}

} // namespace zelk
