#pragma once
// The proxy of the user-sessions service (component 30722): names of its commands,
// notifications and errors, and the five notifications it decodes and hands to the handlers the
// user manager sets. A handler's record may point into the receive buffer: copy what you keep.
// A null record means the body did not decode (SDK_ERR_DECODE_FAILED).

#include <cstdint>

#include "CorvaSDK/Component.h"
#include "CorvaSDK/gen/UserSessionRecords.h"

namespace Corva {

class CorvaHub;

class UserSessions final : public Component {
public:
    static constexpr uint16_t COMPONENT_ID = 0x7802;
    enum Notification : uint16_t {
        NOTIFY_USER_SESSION_EXTENDED_DATA_UPDATE = 1,
        NOTIFY_USER_ADDED = 2,
        NOTIFY_USER_REMOVED = 3,
        NOTIFY_USER_SESSION_DISCONNECTED = 4,
        NOTIFY_USER_UPDATED = 5,
    };

    using ExtendedDataUpdateHandler = Functor1<const UserSessionExtendedDataUpdate*>;
    using UserAddedHandler = Functor1<const NotifyUserAdded*>;
    using UserRemovedHandler = Functor1<const NotifyUserRemoved*>;
    using SessionDisconnectedHandler = Functor1<const UserSessionDisconnectReason*>;
    using UserUpdatedHandler = Functor1<const UserStatus*>;

    explicit UserSessions(ComponentManager* manager) : Component(manager, COMPONENT_ID) { }

    // Allocates the proxy in the framework group (the factory of ComponentManager::createComponent).
    static Component* createInstance(ComponentManager* manager);
    // Adds the proxy to every user's component manager of the hub.
    static void createComponent(CorvaHub* hub);

    void setUserSessionExtendedDataUpdateHandler(const ExtendedDataUpdateHandler& h)
    {
        mExtendedDataUpdate = h;
    }
    void setUserAddedHandler(const UserAddedHandler& h) { mUserAdded = h; }
    void setUserRemovedHandler(const UserRemovedHandler& h) { mUserRemoved = h; }
    void setUserSessionDisconnectedHandler(const SessionDisconnectedHandler& h) { mSessionDisconnected = h; }
    void setUserUpdatedHandler(const UserUpdatedHandler& h) { mUserUpdated = h; }

    const char* getComponentName() const override { return "UserSessions"; }
    const char* getCommandName(uint16_t commandId) const override;
    const char* getNotificationName(uint16_t notificationId) const override;
    const char* getErrorName(int32_t error) const override;
    void handleNotification(uint16_t notificationId, const uint8_t* data, uint32_t size) override;

private:
    ExtendedDataUpdateHandler mExtendedDataUpdate;
    UserAddedHandler mUserAdded;
    UserRemovedHandler mUserRemoved;
    SessionDisconnectedHandler mSessionDisconnected;
    UserUpdatedHandler mUserUpdated;
};

} // namespace Corva
