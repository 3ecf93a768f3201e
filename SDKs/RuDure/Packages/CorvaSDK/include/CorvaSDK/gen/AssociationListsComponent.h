/*
 * Three macro tables hold the wire numbers, and the class expands them into its enums, so an id is
 * written in one place. Incoming traffic enters through handleNotification as an id with a raw
 * body, and the single stored functor is where the decoded record goes. That functor is the only
 * state the class adds to Component. Setting it replaces the previous handler, and clearing it
 * leaves an empty one.
 */
#pragma once
// The proxy of the AssociationLists component (id 25): its command, notification and error
// names, and the list-membership notification decoded for the handler the association-list API
// sets.

#include "CorvaSDK/Component.h"
#include "CorvaSDK/gen/AssociationListsRecords.h"

namespace Corva {
class CorvaHub;
namespace Association {

// The columns are the enumerator suffix, the wire id and the text name. A row added here reaches
// CommandId without further edits. Every row but the last needs its trailing backslash, or the
// macro ends there.
#define CORVA_ASSOCIATION_COMMANDS(X)                                                                        \
    X(ADD_USERS_TO_LIST, 1, "addUsersToList")                                                                \
    X(REMOVE_USERS_FROM_LIST, 2, "removeUsersFromList")                                                      \
    X(CLEAR_LISTS, 3, "clearLists")                                                                          \
    X(SET_USERS_TO_LIST, 4, "setUsersToList")                                                                \
    X(GET_LIST_FOR_USER, 5, "getListForUser")                                                                \
    X(GET_LISTS, 6, "getLists")                                                                              \
    X(SUBSCRIBE_TO_LISTS, 7, "subscribeToLists")                                                             \
    X(UNSUBSCRIBE_FROM_LISTS, 8, "unsubscribeFromLists")                                                     \
    X(GET_CONFIG_LISTS_INFO, 9, "getConfigListsInfo")

#define CORVA_ASSOCIATION_NOTIFICATIONS(X) X(NOTIFY_UPDATE_LIST_MEMBERSHIP, 1, "NotifyUpdateListMembership")

// These rows have no text column, so an expander for this table takes two arguments where the
// other two tables need three. The codes are local to the component and are not the values of the
// Error enumerators.
#define CORVA_ASSOCIATION_ERRORS(X)                                                                          \
    X(ASSOCIATIONLIST_ERR_USER_NOT_FOUND, 1)                                                                 \
    X(ASSOCIATIONLIST_ERR_DUPLICATE_USER_FOUND, 2)                                                           \
    X(ASSOCIATIONLIST_ERR_CANNOT_INCLUDE_SELF, 3)                                                            \
    X(ASSOCIATIONLIST_ERR_INVALID_USER, 4)                                                                   \
    X(ASSOCIATIONLIST_ERR_MEMBER_ALREADY_IN_THE_LIST, 5)                                                     \
    X(ASSOCIATIONLIST_ERR_MEMBER_NOT_FOUND_IN_THE_LIST, 6)                                                   \
    X(ASSOCIATIONLIST_ERR_LIST_ALREADY_SUBSCRIBED, 7)                                                        \
    X(ASSOCIATIONLIST_ERR_LIST_NOT_SUBSCRIBED, 8)                                                            \
    X(ASSOCIATIONLIST_ERR_INVALID_LIST_NAME, 9)                                                              \
    X(ASSOCIATIONLIST_ERR_LIST_NOT_FOUND, 10)                                                                \
    X(ASSOCIATIONLIST_ERR_LIST_IS_FULL_OR_TOO_MANY_USERS, 11)                                                \
    X(ASSOCIATIONLIST_ERR_LIST_IS_EMPTY, 12)                                                                 \
    X(ASSOCIATIONLIST_ERR_LIST_DB_ERROR, 13)                                                                 \
    X(ASSOCIATIONLIST_ERR_MUTUAL_ACTION_NOT_SUPPORTED, 14)                                                   \
    X(ASSOCIATIONLIST_ERR_NON_MUTUAL_ACTION_NOT_SUPPORTED, 15)                                               \
    X(ASSOCIATIONLIST_ERR_PAIRED_LIST_MODIFICATION_NOT_SUPPORTED, 16)                                        \
    X(ASSOCIATIONLIST_ERR_PAIRED_LIST_IS_FULL_OR_TOO_MANY_USERS, 17)

class AssociationListsComponent : public Component {
public:
    // Must stay equal to the literal 25 in CORVA_ERROR_ID, otherwise the error values would be
    // built for a different component than the one this proxy passes to its base.
    static constexpr uint16_t COMPONENT_ID = 25;

#define CORVA_COMMAND_ID(name, id, text) CMD_##name = id,
    // The row GET_LISTS, 6 becomes CMD_GET_LISTS = 6. The enum is unscoped, so its values convert
    // to the uint16_t that getCommandName takes without a cast.
    enum CommandId : uint16_t { CORVA_ASSOCIATION_COMMANDS(CORVA_COMMAND_ID) };
#undef CORVA_COMMAND_ID
// The prefix is pasted onto a row name that already starts with NOTIFY_, so the enumerator to use
// is NOTIFY_NOTIFY_UPDATE_LIST_MEMBERSHIP, with the value 1.
#define CORVA_NOTIFICATION_ID(name, id, text) NOTIFY_##name = id,
    enum NotificationId : uint16_t { CORVA_ASSOCIATION_NOTIFICATIONS(CORVA_NOTIFICATION_ID) };
#undef CORVA_NOTIFICATION_ID
// ASSOCIATIONLIST_ERR_LIST_NOT_FOUND becomes makeComponentError(10, 25), so compare a received
// error with the enumerator and not with the bare 10.
#define CORVA_ERROR_ID(name, code) name = makeComponentError(code, 25),
    enum Error : int32_t { CORVA_ASSOCIATION_ERRORS(CORVA_ERROR_ID) };
#undef CORVA_ERROR_ID

    using UpdateListMembershipHandler = Functor1<const UpdateListWithMembersRequest*>;

    // A proxy of the framework group (permanent) for the manager, with every handler empty.
    static Component* createInstance(ComponentManager* manager);
    // Registers the proxy in every user's component manager (a user that has one keeps it).
    static void createComponent(CorvaHub* hub);

    explicit AssociationListsComponent(ComponentManager* manager) : Component(manager, COMPONENT_ID) { }

    const char* getComponentName() const override
    {
        return "AssociationListsComponent";
    }
    const char* getCommandName(uint16_t commandId) const override;
    const char* getNotificationName(uint16_t notificationId) const override;
    const char* getErrorName(int32_t error) const override;
    void handleNotification(uint16_t notificationId, const uint8_t* data, uint32_t size) override;

    // There is room for one handler: a second call drops the first without telling its owner.
    void setNotifyUpdateListMembershipHandler(const UpdateListMembershipHandler& handler)
    {
        mNotifyUpdateListMembershipHandler = handler;
    }
    // An object bound into the handler needs this call before it is destroyed, because the proxy
    // keeps the functor until it is replaced or cleared.
    void clearNotifyUpdateListMembershipHandler()
    {
        mNotifyUpdateListMembershipHandler = {};
    }

private:
    UpdateListMembershipHandler mNotifyUpdateListMembershipHandler;
};

} // namespace Association
} // namespace Corva
