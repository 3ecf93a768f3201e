#pragma once
// A screen's or cell's observations of the data manager's notifications, by name: each is kept
// only while its request is out, at most one per name, tied to the owner's lifetime and dropped
// with the list. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "fnd/NotificationCenter.h"

namespace zelk {

class WEXLA_Observers {
public:
    WEXLA_Observers() = default;
    ~WEXLA_Observers() { stopAll(); }
    WEXLA_Observers(const WEXLA_Observers&) = delete;
    WEXLA_Observers& operator=(const WEXLA_Observers&) = delete;

    // Replaces an observation of the same name.
    void observe(const std::string& name, std::weak_ptr<const void> owner,
                 fnd::NotificationCenter::Handler handler);
    void stop(const std::string& name);
    void stopAll();
    bool isObserving(const std::string& name) const { return mIds.count(name) != 0; }

private:
    std::map<std::string, fnd::NotificationCenter::ObserverId> mIds;
};

} // namespace zelk
