#pragma once
// Notifications by name, standing in for the platform's notification centre: post() delivers
// synchronously, before it returns, to the observers of that name (and to those of every name)
// in the order they were added. An observer removed during a post is not called afterwards in
// it; one added during a post waits for the next post. An observer may name an owner held
// weakly (a screen): once the owner is gone the observer is dropped, never called.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fnd/Value.h"

namespace fnd {

struct Notification {
    std::string name;
    Value object;
    Dictionary userInfo;
};

class NotificationCenter {
public:
    using ObserverId = uint64_t;
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification. Ids start at 1.
    ObserverId addObserver(std::string name, Handler handler);
    // Dropped, never called, once the owner is gone.
    ObserverId addObserver(std::string name, std::weak_ptr<const void> owner, Handler handler);
    void removeObserver(ObserverId id);
    // A suspended observer is not called, as if removed, but keeps its name and handler, so that
    // resuming it costs no heap call. Resuming does what adding it again would: the observer
    // moves after every other and gets a new id, which is returned (0 for an unknown id).
    void suspendObserver(ObserverId id);
    ObserverId resumeObserver(ObserverId id);
    void post(const Notification& notification);
    void post(std::string name, Value object = Value(), Dictionary userInfo = Dictionary());

    // Suspended observers are not counted.
    size_t observerCount() const;
    // Drops every observer (tests).
    void removeAllObservers() { mObservers.clear(); }

private:
    // Kept in the order of their ids: added at the end, removed in place.
    struct Observer {
        ObserverId id;
        std::string name;
        // Shared, so a post holds the handler it calls while that handler removes its own
        // observer, without copying the function object.
        std::shared_ptr<const Handler> handler;
        std::weak_ptr<const void> owner;
        bool owned;
        bool suspended = false;
    };

    std::vector<Observer> mObservers;
    ObserverId miNextId = 1;
};

} // namespace fnd
