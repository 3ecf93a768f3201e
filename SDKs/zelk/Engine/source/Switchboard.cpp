#include "zelkengine/Switchboard.h"

#include <vector>

namespace zelk {

void Switchboard::registerHandler(EventHandler handler, int owner)
{
    mHandlers[owner] = std::move(handler);
}

void Switchboard::unregisterHandler(int owner)
{
    mHandlers.erase(owner);
}

void Switchboard::setOwnerRequestId(int owner, int requestId)
{
    mRequestOwners.set(requestId, owner);
}

int Switchboard::ownerOf(int requestId) const
{
    const int* owner = mRequestOwners.find(requestId);
    return owner ? *owner : K_OWNER_GAME;
}

void Switchboard::dispatchEvent(int event, int requestId, const fnd::Value& data)
{
    const int owner = ownerOf(requestId);
    mRequestOwners.erase(requestId);
    const auto it = mHandlers.find(owner);
    if (it != mHandlers.end()) {
        // A copy: the handler may replace or remove itself while it runs.
        const EventHandler handler = it->second;
        handler(event, requestId, data);
    }
    mMessages.removeMessage(requestId);
}

void Switchboard::dispatchEventToAll(int event, int requestId, const fnd::Value& data)
{
    std::vector<EventHandler> handlers;
    for (const auto& [owner, handler] : mHandlers)
        handlers.push_back(handler);
    for (const EventHandler& handler : handlers)
        handler(event, requestId, data);
    mMessages.removeMessage(requestId);
}

void Switchboard::sendGameEvent(int event, int requestId, const fnd::Value& data)
{
    const auto it = mHandlers.find(K_OWNER_GAME);
    if (it != mHandlers.end()) {
        const EventHandler handler = it->second;
        handler(event, requestId, data);
    }
    mMessages.removeMessage(requestId);
}

} // namespace zelk
