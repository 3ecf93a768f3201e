#include "fnd/NotificationCenter.h"

#include <algorithm>

namespace fnd {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter sCenter;
    return sCenter;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(std::string name, Handler handler)
{
    mObservers.push_back(Observer{miNextId, std::move(name), std::move(handler), {}, false});
    return miNextId++;
}

NotificationCenter::ObserverId
NotificationCenter::addObserver(std::string name, std::weak_ptr<const void> owner, Handler handler)
{
    mObservers.push_back(Observer{miNextId, std::move(name), std::move(handler), std::move(owner), true});
    return miNextId++;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    std::erase_if(mObservers, [id](const Observer& observer) { return observer.id == id; });
}

void NotificationCenter::post(const Notification& notification)
{
    // The ids of the observers there now; each is looked up again before its call, since an
    // earlier handler may have removed it.
    std::vector<ObserverId> ids;
    for (const Observer& observer : mObservers)
        if (observer.name.empty() || observer.name == notification.name)
            ids.push_back(observer.id);
    for (const ObserverId id : ids) {
        const auto it = std::find_if(mObservers.begin(), mObservers.end(),
                                     [id](const Observer& observer) { return observer.id == id; });
        if (it == mObservers.end())
            continue;
        if (it->owned && it->owner.expired()) {
            mObservers.erase(it);
            continue;
        }
        // A copy: the handler may remove its own observer.
        const Handler handler = it->handler;
        handler(notification);
    }
}

void NotificationCenter::post(std::string name, Value object, Dictionary userInfo)
{
    post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

} // namespace fnd
