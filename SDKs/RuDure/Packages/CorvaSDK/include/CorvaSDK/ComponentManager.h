#pragma once
// One local user's component proxies on one connection: kept sorted by component id (at most one
// per id), their requests sent through the connection, incoming notifications routed to them and
// error codes turned into names. The manager owns its components.

#include <cstdint>

#include "CorvaSDK/Job.h"
#include "CorvaSDK/SortedTable.h"

namespace Corva {

class Component;
class RpcJobBase;
class Tdf;

// What a manager sends through: the connection implements it.
class RequestConnection {
public:
    // Sends the request and takes the job (scheduled with the time-out as delay and associated
    // with the object, so cancelling by that object cancels it); returns its id.
    virtual JobId sendRequest(uint16_t componentId, uint16_t commandId, const Tdf* request, RpcJobBase* job,
                              JobId reservedId, uint32_t timeoutMs, uint32_t userIndex,
                              void* associatedObject) = 0;

protected:
    ~RequestConnection() = default;
};

class ComponentManager {
public:
    using Factory = Component* (*)(ComponentManager* manager);

    ComponentManager() = default;
    ComponentManager(const ComponentManager&) = delete;
    ComponentManager& operator=(const ComponentManager&) = delete;
    virtual ~ComponentManager();

    void init(RequestConnection* connection, uint32_t userIndex);

    // Adds the factory's component unless the id is already held (then the factory is not called).
    void createComponent(uint16_t componentId, Factory factory);
    Component* getComponentById(uint16_t componentId) const;

    // Hands the notification to the component of that id; dropped when there is none.
    void handleNotification(uint16_t componentId, uint16_t notificationId, const uint8_t* data,
                            uint32_t size);

    // Sends through the connection. Without a connection nothing is sent, the job is deleted and
    // the result is the invalid id 0.
    JobId sendRequest(uint16_t componentId, uint16_t commandId, const Tdf* request, RpcJobBase* job,
                      JobId reservedId, uint32_t timeoutMs, void* associatedObject = nullptr);

    // Sends a request whose answer nobody waits for (its job only keeps the time-out).
    JobId sendRequestNoReply(uint16_t componentId, uint16_t commandId, const Tdf* request, uint32_t timeoutMs,
                             void* associatedObject = nullptr);

    // The fixed client, framework and database names, else the component of the code's low 16
    // bits; "" for 0 and for codes nobody names.
    const char* getErrorName(int32_t error) const;

    RequestConnection* getConnection() const { return mpConnection; }
    uint32_t getUserIndex() const { return miUserIndex; }
    uint32_t getComponentCount() const { return mTable.miCount; }
    uint16_t getComponentIdAt(uint32_t index) const { return mTable.mpEntries[index].miId; }

private:
    struct Entry {
        uint16_t miId;
        Component* mpComponent;
    };
    uint32_t lowerBound(uint16_t componentId) const;

    SortedTable<Entry> mTable;
    RequestConnection* mpConnection = nullptr;
    uint32_t miUserIndex = 0;
};

// The names of the client, framework and database error codes; "" for any other code.
const char* coreErrorName(int32_t error);

} // namespace Corva
