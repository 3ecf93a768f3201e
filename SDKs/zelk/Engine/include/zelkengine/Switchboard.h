#pragma once
// The switchboard routes every event to the owner of its request: each party (the game, the
// social UI's data manager, the catalogue, the account flow) registers one handler under its
// owner number, the requests issued on its behalf are recorded against that owner, and an event
// goes to the handler of its request's owner, or to the game when no owner is recorded. The
// owner of a request is forgotten once one of its events has been routed, and the request's
// server message (ErrorMessageLog) is dropped after every delivery. An event for an owner without
// a handler is dropped. Handlers may register, unregister and start requests while they run.
// Main thread only.

#include <map>

#include "zelkengine/ErrorMessageLog.h"
#include "zelkengine/Events.h"
#include "zelkengine/RequestIdMap.h"

namespace zelk {

class Switchboard {
public:
    // Room for the owners of this many requests at once is reserved when the switchboard is made,
    // so that recording and forgetting them makes no heap call.
    static constexpr size_t K_REQUEST_OWNER_ROOM = 64;

    explicit Switchboard(ErrorMessageLog& messages) : mMessages(messages)
    {
        mRequestOwners.reserve(K_REQUEST_OWNER_ROOM);
    }

    // Replaces an earlier handler of the owner.
    void registerHandler(EventHandler handler, int owner);
    void unregisterHandler(int owner);
    // Replaces an earlier record of the request.
    void setOwnerRequestId(int owner, int requestId);
    void forgetOwner(int requestId) { mRequestOwners.erase(requestId); }
    bool isSBRequest(int requestId) const { return mRequestOwners.count(requestId) != 0; }
    // The recorded owner, or the game when none is.
    int ownerOf(int requestId) const;

    // To the request's owner, once.
    void dispatchEvent(int event, int requestId, const fnd::Value& data);
    // To every registered handler, in owner order.
    void dispatchEventToAll(int event, int requestId, const fnd::Value& data);
    // To the game's handler, whatever owner the request has.
    void sendGameEvent(int event, int requestId, const fnd::Value& data);

private:
    ErrorMessageLog& mMessages;
    std::map<int, EventHandler> mHandlers;
    // The owner by request id.
    RequestIdMap mRequestOwners;
};

} // namespace zelk
