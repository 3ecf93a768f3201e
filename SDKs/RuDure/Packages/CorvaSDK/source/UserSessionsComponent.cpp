/*
 * Installs a user-sessions component for each user of the hub, turns numeric command, notification
 * and error ids into readable names, and passes incoming notifications to the handler stored for
 * their kind. createComponent hands each user's manager the createInstance factory, which builds
 * the component in framework memory. The name tables serve lookups only; delivery runs through a
 * separate switch on the notification id.
 */
#include "CorvaSDK/UserSessionsComponent.h"

#include <new>

#include "CorvaSDK/CorvaHub.h"

namespace Corva {

namespace {

// The ids are literals with gaps between them, so a row's position says nothing about its id:
// command 12 is the fourth row.
constexpr ComponentNameEntry kCommands[] = {
    {3, "fetchExtendedData"},
    {5, "updateExtendedDataAttribute"},
    {8, "updateHardwareFlags"},
    {12, "lookupUser"},
    {13, "lookupUsers"},
    {14, "lookupUsersByPrefix"},
    {20, "updateNetworkInfo"},
    {23, "lookupUserGeoIPData"},
    {24, "overrideUserGeoIPData"},
    {25, "updateUserSessionClientData"},
    {26, "setUserInfoAttribute"},
    {27, "resetUserGeoIPData"},
    {32, "lookupUserSessionId"},
    {33, "fetchLastLocaleUsedAndAuthError"},
    {34, "fetchUserFirstLastAuthTime"},
    {35, "resumeSession"},
};

// These rows only give names. A notification added here also needs a case in handleNotification,
// or it has a name but is dropped on arrival.
constexpr ComponentNameEntry kNotifications[] = {
    {UserSessions::NOTIFY_USER_SESSION_EXTENDED_DATA_UPDATE, "UserSessionExtendedDataUpdate"},
    {UserSessions::NOTIFY_USER_ADDED, "UserAdded"},
    {UserSessions::NOTIFY_USER_REMOVED, "UserRemoved"},
    {UserSessions::NOTIFY_USER_SESSION_DISCONNECTED, "UserSessionDisconnected"},
    {UserSessions::NOTIFY_USER_UPDATED, "UserUpdated"},
};

// Error n (from 1) is (n << 16) | the component id.
const char* const kErrors[] = {
    "USER_ERR_USER_NOT_FOUND",
    "USER_ERR_SESSION_NOT_FOUND",
    "USER_ERR_DUPLICATE_SESSION",
    "USER_ERR_NO_EXTENDED_DATA",
    "USER_ERR_MAX_DATA_REACHED",
    "USER_ERR_KEY_NOT_FOUND",
    "USER_ERR_INVALID_SESSION_INSTANCE",
    "USER_ERR_INVALID_PARAM",
    "USER_ERR_MINIMUM_CHARACTERS",
    "ACCESS_GROUP_ERR_INVALID_GROUP",
    "ACCESS_GROUP_ERR_DEFAULT_GROUP",
    "ACCESS_GROUP_ERR_NOT_CURRENT_GROUP",
    "ACCESS_GROUP_ERR_CURRENT_GROUP",
    "ACCESS_GROUP_ERR_NO_GROUP_FOUND",
    "GEOIP_INCOMPLETE_PARAMETERS",
    "GEOIP_UNABLE_TO_RESOLVE",
    "ERR_ENTITY_TYPE_NOT_FOUND",
    "ERR_ENTITY_NOT_FOUND",
    "ERR_NOT_SUPPORTED",
    "USER_ERR_EXISTS",
    "USER_ERR_RESUMABLE_SESSION_CONNECTION_INVALID",
    "USER_ERR_RESUMABLE_SESSION_NOT_FOUND",
};

} // namespace

Component* UserSessions::createInstance(ComponentManager* manager)
{
    // Allocation is kept apart from construction so that a failed allocation gives null and the
    // constructor never runs.
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(UserSessions));
    return block ? new (block) UserSessions(manager) : nullptr;
}

void UserSessions::createComponent(CorvaHub* hub)
{
    for (uint32_t user = 0; user < hub->getUserCount(); ++user)
        hub->getComponentManager(user)->createComponent(COMPONENT_ID, &createInstance);
}

const char* UserSessions::getCommandName(uint16_t commandId) const
{
    return findComponentName(kCommands, commandId);
}

const char* UserSessions::getNotificationName(uint16_t notificationId) const
{
    return findComponentName(kNotifications, notificationId);
}

const char* UserSessions::getErrorName(int32_t error) const
{
    if (errorComponentId(error) != COMPONENT_ID)
        return "";
    const uint16_t code = errorCode(error);
    // Codes count from 1 and the array from 0: an error of (2 << 16) | COMPONENT_ID has code 2 and
    // reads kErrors[1], USER_ERR_SESSION_NOT_FOUND. Code 0 would read before the array and 23 past
    // its 22 rows. Because the position is the code, a row put in the middle renames every error
    // after it.
    if (code == 0 || code > sizeof(kErrors) / sizeof(kErrors[0]))
        return "";
    return kErrors[code - 1];
}

void UserSessions::handleNotification(uint16_t notificationId, const uint8_t* data, uint32_t size)
{
    switch (notificationId) {
    case NOTIFY_USER_SESSION_EXTENDED_DATA_UPDATE:
        dispatchNotification(notificationId, data, size, mExtendedDataUpdate);
        break;
    case NOTIFY_USER_ADDED:
        dispatchNotification(notificationId, data, size, mUserAdded);
        break;
    case NOTIFY_USER_REMOVED:
        dispatchNotification(notificationId, data, size, mUserRemoved);
        break;
    case NOTIFY_USER_SESSION_DISCONNECTED:
        dispatchNotification(notificationId, data, size, mSessionDisconnected);
        break;
    case NOTIFY_USER_UPDATED:
        dispatchNotification(notificationId, data, size, mUserUpdated);
        break;
    // An unknown id is ignored and its body is not decoded.
    default:
        break;
    }
}

} // namespace Corva
