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
    mObservers.push_back(
        Observer{miNextId, std::move(name), std::make_shared<const Handler>(std::move(handler)), {}, false});
    return miNextId++;
}

NotificationCenter::ObserverId
NotificationCenter::addObserver(std::string name, std::weak_ptr<const void> owner, Handler handler)
{
    mObservers.push_back(Observer{miNextId, std::move(name),
                                  std::make_shared<const Handler>(std::move(handler)), std::move(owner),
                                  true});
    return miNextId++;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    std::erase_if(mObservers, [id](const Observer& observer) { return observer.id == id; });
}

void NotificationCenter::suspendObserver(ObserverId id)
{
    for (Observer& observer : mObservers)
        if (observer.id == id)
            observer.suspended = true;
}

NotificationCenter::ObserverId NotificationCenter::resumeObserver(ObserverId id)
{
    const auto it = std::find_if(mObservers.begin(), mObservers.end(),
                                 [id](const Observer& observer) { return observer.id == id; });
    if (it == mObservers.end())
        return 0;
    std::rotate(it, it + 1, mObservers.end());
    mObservers.back().id = miNextId;
    mObservers.back().suspended = false;
    return miNextId++;
}

size_t NotificationCenter::observerCount() const
{
    return size_t(std::count_if(mObservers.begin(), mObservers.end(),
                                [](const Observer& observer) { return !observer.suspended; }));
}

void NotificationCenter::post(const Notification& notification)
{
    // The observers are walked by id, without a list of their own: each step looks up the first
    // one after the last called, so one an earlier handler removed is not found, and stops at
    // the last id there when the post began, so one added during the post waits for the next.
    const ObserverId lastId = miNextId - 1;
    ObserverId calledId = 0;
    for (;;) {
        auto it = std::upper_bound(mObservers.begin(), mObservers.end(), calledId,
                                   [](ObserverId id, const Observer& observer) { return id < observer.id; });
        while (it != mObservers.end() && it->id <= lastId &&
               (it->suspended || (!it->name.empty() && it->name != notification.name)))
            ++it;
        if (it == mObservers.end() || it->id > lastId)
            return;
        calledId = it->id;
        if (it->owned && it->owner.expired()) {
            mObservers.erase(it);
            continue;
        }
        // Held here: the handler may remove its own observer.
        const std::shared_ptr<const Handler> handler = it->handler;
        (*handler)(notification);
    }
}

void NotificationCenter::post(std::string name, Value object, Dictionary userInfo)
{
    post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

} // namespace fnd
