#pragma once
// The proxy of the Redirector component (id 5): its one command, getServerInstance, and its error
// names. The redirector sends no notifications. The service resolver creates it in the component
// manager of its own connection.

#include "CorvaSDK/Component.h"
#include "CorvaSDK/gen/RedirectorRecords.h"

namespace Corva {
namespace Redirector {

#define CORVA_REDIRECTOR_ERRORS(X)                                                                           \
    X(REDIRECTOR_SERVER_NOT_FOUND, 1)                                                                        \
    X(REDIRECTOR_NO_SERVER_CAPACITY, 2)                                                                      \
    X(REDIRECTOR_NO_MATCHING_INSTANCE, 3)                                                                    \
    X(REDIRECTOR_SERVER_NAME_ALREADY_IN_USE, 4)                                                              \
    X(REDIRECTOR_CLIENT_NOT_COMPATIBLE, 5)                                                                   \
    X(REDIRECTOR_CLIENT_UNKNOWN, 6)                                                                          \
    X(REDIRECTOR_UNKNOWN_CONNECTION_PROFILE, 7)                                                              \
    X(REDIRECTOR_SERVER_SUNSET, 8)                                                                           \
    X(REDIRECTOR_SERVER_DOWN, 9)                                                                             \
    X(REDIRECTOR_INVALID_PARAMETER, 10)                                                                      \
    X(REDIRECTOR_UNKNOWN_SERVICE_NAME, 11)                                                                   \
    X(REDIRECTOR_PAST_EVENT, 12)                                                                             \
    X(REDIRECTOR_UNKNOWN_SCHEDULE_ID, 13)

class RedirectorComponent : public Component {
public:
    static constexpr uint16_t COMPONENT_ID = 5;
    enum CommandId : uint16_t { CMD_GET_SERVER_INSTANCE = 1 };
#define CORVA_ERROR_ID(name, code) name = makeComponentError(code, 5),
    enum Error : int32_t { CORVA_REDIRECTOR_ERRORS(CORVA_ERROR_ID) };
#undef CORVA_ERROR_ID

    // Creates component 5 in this manager (the resolver's own, not the hub's).
    static void createComponent(ComponentManager* manager);
    // A proxy of the framework group (permanent) for the manager.
    static Component* createInstance(ComponentManager* manager);

    explicit RedirectorComponent(ComponentManager* manager) : Component(manager, COMPONENT_ID) { }

    const char* getComponentName() const override
    {
        return "RedirectorComponent";
    }
    const char* getCommandName(uint16_t commandId) const override;
    const char* getNotificationName(uint16_t) const override
    {
        return "";
    }
    const char* getErrorName(int32_t error) const override;
    void handleNotification(uint16_t, const uint8_t*, uint32_t) override { }
};

} // namespace Redirector
} // namespace Corva
