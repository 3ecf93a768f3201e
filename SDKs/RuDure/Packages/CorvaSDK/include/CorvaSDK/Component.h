#pragma once
// The base of the component proxies. A component is a service of the online back end with a
// 16-bit id, commands (a request and one reply), notifications (sent by the server on its own)
// and errors. Its proxy names them for logs and error texts, and decodes each incoming
// notification into its record and hands it to the handler the client registered. Errors are
// (code << 16) | component id; component id 0 is the client core's own.
//
// Proxies hold no lock: they run on the thread that idles the client.

#include <cstddef>
#include <cstdint>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/TdfDecoder.h"

namespace Corva {

class ComponentManager;

// The error value of a component's code.
constexpr int32_t makeComponentError(uint16_t code, uint16_t componentId)
{
    return static_cast<int32_t>((static_cast<uint32_t>(code) << 16) | componentId);
}
constexpr uint16_t errorComponentId(int32_t error)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(error) & 0xFFFF);
}
constexpr uint16_t errorCode(int32_t error)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(error) >> 16);
}

// One row of a command or notification name table.
struct ComponentNameEntry {
    uint16_t mId;
    const char* mpName;
};
// One row of an error name table: the complete error value.
struct ComponentErrorEntry {
    int32_t mError;
    const char* mpName;
};

// Exact lookups; "" when absent.
template <size_t N>
const char* findComponentName(const ComponentNameEntry (&table)[N], uint16_t id)
{
    for (const ComponentNameEntry& entry : table) {
        if (entry.mId == id)
            return entry.mpName;
    }
    return "";
}
template <size_t N>
const char* findComponentError(const ComponentErrorEntry (&table)[N], int32_t error)
{
    for (const ComponentErrorEntry& entry : table) {
        if (entry.mError == error)
            return entry.mpName;
    }
    return "";
}

class Component {
public:
    Component(ComponentManager* manager, uint16_t componentId)
        : mpManager(manager), miComponentId(componentId)
    {
    }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const char* getComponentName() const = 0;
    virtual const char* getCommandName(uint16_t commandId) const = 0;
    virtual const char* getNotificationName(uint16_t notificationId) const = 0;
    // The name of a complete error value (code and component id); "" when unknown.
    virtual const char* getErrorName(int32_t error) const = 0;
    // Decodes the body of a notification and calls its handler; an id the component lacks is
    // dropped undecoded.
    virtual void handleNotification(uint16_t notificationId, const uint8_t* data, uint32_t size) = 0;

    ComponentManager* getComponentManager() const { return mpManager; }
    uint16_t getComponentId() const { return miComponentId; }

protected:
    // Decodes the body into a record of the type in memory group 0 (its strings may point into
    // the body), hands it to the connection's message log, and calls the handler with it for the
    // length of the call. Members the record does not know are skipped; a body that does not
    // decode (SDK_ERR_DECODE_FAILED) reaches the handler as a null record, never as a half-read
    // one.
    template <class Record>
    void dispatchNotification(uint16_t notificationId, const uint8_t* data, uint32_t size,
                              const Functor1<const Record*>& handler) const
    {
        // The decoder only reads the body.
        RawBuffer buffer(const_cast<uint8_t*>(data), size);
        buffer.put(size);
        Record record(MEM_GROUP_DEFAULT);
        record.allocateAndSetBufferTable(0);
        const bool decoded = TdfDecoder::notificationDecoder().decode(buffer, record);
        logNotification(notificationId, decoded ? &record : nullptr);
        handler(decoded ? &record : nullptr);
    }

private:
    // The notification on the message log of the manager's connection (which prints nothing
    // unless a sink is set); the record's lines follow when it decoded.
    void logNotification(uint16_t notificationId, Tdf* record) const;

    ComponentManager* mpManager;
    uint16_t miComponentId;
};

// Destroys a proxy made by a createInstance and returns it to the framework group.
void destroyComponent(Component* component);

} // namespace Corva
