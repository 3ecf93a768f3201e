#pragma once
// Who hears that the server's friend list gained or lost a friend (by online id): the service
// collection keeps room for one listener and the friend-list service calls it. Main thread only.

#include <cstdint>

namespace HgxNetwork {

class ICorvaFriendListener {
public:
    virtual void OnFriendAdded(int64_t corvaId) = 0;
    virtual void OnFriendRemoved(int64_t corvaId) = 0;

protected:
    ~ICorvaFriendListener() = default;
};

class CorvaFriendNotifications {
public:
    static constexpr int32_t KI_CAPACITY = 1;

    void Construct() { miCount = 0; }
    // False when the list is full or the listener is null.
    bool AddListener(ICorvaFriendListener* listener)
    {
        if (listener == nullptr || miCount >= KI_CAPACITY)
            return false;
        mapListeners[miCount++] = listener;
        return true;
    }
    void RemoveListener(ICorvaFriendListener* listener)
    {
        for (int32_t i = 0; i < miCount; ++i) {
            if (mapListeners[i] == listener) {
                mapListeners[i] = mapListeners[--miCount];
                return;
            }
        }
    }
    int32_t GetCount() const { return miCount; }
    void OnFriendAdded(int64_t corvaId)
    {
        for (int32_t i = 0; i < miCount; ++i)
            mapListeners[i]->OnFriendAdded(corvaId);
    }
    void OnFriendRemoved(int64_t corvaId)
    {
        for (int32_t i = 0; i < miCount; ++i)
            mapListeners[i]->OnFriendRemoved(corvaId);
    }

private:
    ICorvaFriendListener* mapListeners[KI_CAPACITY] = {};
    int32_t miCount = 0;
};

} // namespace HgxNetwork
