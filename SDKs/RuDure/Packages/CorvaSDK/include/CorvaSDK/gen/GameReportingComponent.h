/*
 * Declares the proxy through which game reports are submitted and result notifications are
 * received. Three row tables hold the commands, notifications and errors, and the class turns them
 * into enums by expanding each with a short-lived macro. Outgoing reports go through
 * submitOfflineGameReport, whose callback belongs to that one call. Incoming notifications enter
 * through handleNotification as raw bytes and concern the single stored handler, which therefore
 * has to be set before a result arrives in order to hear it.
 */
#pragma once
// The proxy of the GameReporting component (id 28): its command, notification and error names,
// and the result notification decoded for the handler the statistics service sets. The client
// sends only submitOfflineGameReport; the other commands are names only.

#include "CorvaSDK/Component.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/gen/GameReportingRecords.h"

namespace Corva {
// A forward declaration is enough because the hub is only passed as a pointer here; code that uses
// its members needs the full header.
class CorvaHub;

namespace GameReporting {

// Each row keeps the enumerator name, the id and the text together, so an id and its text cannot
// drift apart. The ids jump from 13 to 100, so they cannot serve as array indexes.
#define CORVA_GAMEREPORTING_COMMANDS(X)                                                                      \
    X(SUBMIT_GAME_REPORT, 1, "submitGameReport")                                                             \
    X(SUBMIT_OFFLINE_GAME_REPORT, 2, "submitOfflineGameReport")                                              \
    X(SUBMIT_GAME_EVENTS, 3, "submitGameEvents")                                                             \
    X(GET_GAME_REPORT_QUERY, 4, "getGameReportQuery")                                                        \
    X(GET_GAME_REPORT_QUERIES_LIST, 5, "getGameReportQueriesList")                                           \
    X(GET_GAME_REPORTS, 6, "getGameReports")                                                                 \
    X(GET_GAME_REPORT_VIEW, 7, "getGameReportView")                                                          \
    X(GET_GAME_REPORT_VIEW_INFO, 8, "getGameReportViewInfo")                                                 \
    X(GET_GAME_REPORT_VIEW_INFO_LIST, 9, "getGameReportViewInfoList")                                        \
    X(GET_GAME_REPORT_TYPES, 10, "getGameReportTypes")                                                       \
    X(UPDATE_METRIC, 11, "updateMetric")                                                                     \
    X(GET_GAME_REPORT_COLUMN_INFO, 12, "getGameReportColumnInfo")                                            \
    X(GET_GAME_REPORT_COLUMN_VALUES, 13, "getGameReportColumnValues")                                        \
    X(SUBMIT_TRUSTED_MID_GAME_REPORT, 100, "submitTrustedMidGameReport")                                     \
    X(SUBMIT_TRUSTED_END_GAME_REPORT, 101, "submitTrustedEndGameReport")

// Notification ids are kept apart from command ids, in their own table and enum, so a number may
// appear in both without a clash.
#define CORVA_GAMEREPORTING_NOTIFICATIONS(X) X(RESULT_NOTIFICATION, 114, "ResultNotification")

// These are the component's own codes, not the values that callers see: the Error enum below first
// combines each with the component id. The codes have gaps, for example from 104 to 200.
#define CORVA_GAMEREPORTING_ERRORS(X)                                                                        \
    X(GAMEREPORTING_ERR_UNEXPECTED_REPORT, 1)                                                                \
    X(GAMEREPORTING_COLLATION_ERR_NO_VALID_REPORTS, 100)                                                     \
    X(GAMEREPORTING_COLLATION_ERR_NO_REPORTS, 101)                                                           \
    X(GAMEREPORTING_COLLATION_REPORTS_INCONSISTENT, 102)                                                     \
    X(GAMEREPORTING_COLLATION_ERR_MISSING_GAME_ATTRIBUTE, 103)                                               \
    X(GAMEREPORTING_COLLATION_ERR_INVALID_GAME_ATTRIBUTE, 104)                                               \
    X(GAMEREPORTING_CUSTOM_ERR_PROCESSING_FAILED, 200)                                                       \
    X(GAMEREPORTING_CONFIG_ERR_MISSING_PROCESSOR_ATTRIBUTE, 201)                                             \
    X(GAMEREPORTING_CONFIG_ERR_INVALID_PROCESSOR_ATTRIBUTE, 202)                                             \
    X(GAMEREPORTING_CONFIG_ERR_STAT_UPDATE_FAILED, 203)                                                      \
    X(GAMEREPORTING_CUSTOM_ERR_PROCESS_UPDATED_STATS_FAILED, 204)                                            \
    X(GAMEREPORTING_ERR_INVALID_GAME_TYPE, 205)                                                              \
    X(GAMEREPORTING_OFFLINE_ERR_INVALID_GAME_TYPE, 301)                                                      \
    X(GAMEREPORTING_OFFLINE_ERR_REPORT_INVALID, 302)                                                         \
    X(GAMEREPORTING_TRUSTED_ERR_INVALID_GAME_TYPE, 401)                                                      \
    X(GAMEREPORTING_TRUSTED_ERR_REPORT_INVALID, 402)                                                         \
    X(GAMEREPORTING_TRUSTED_ERR_CLIENT_NOT_TRUSTED, 403)                                                     \
    X(GAMEHISTORY_ERR_UNKNOWN_QUERY, 501)                                                                    \
    X(GAMEHISTORY_ERR_INVALID_COLUMNKEY, 502)                                                                \
    X(GAMEHISTORY_ERR_INVALID_FILTER, 503)                                                                   \
    X(GAMEHISTORY_ERR_INVALID_GAMETYPE, 504)                                                                 \
    X(GAMEHISTORY_ERR_UNKNOWN_VIEW, 505)                                                                     \
    X(GAMEHISTORY_ERR_INVALID_QUERY, 506)                                                                    \
    X(GAMEHISTORY_ERR_MISSING_QVARS, 507)                                                                    \
    X(GAMEHISTORY_ERR_INVALID_QVARS, 508)

// All three enums are unscoped but sit inside the class, so callers write
// GameReportingComponent::CMD_SUBMIT_OFFLINE_GAME_REPORT, and other components can use the same
// prefixes.
class GameReportingComponent : public Component {
public:
    // The error macro below repeats this number as a literal 28, so the two must be changed
    // together.
    static constexpr uint16_t COMPONENT_ID = 28;

// Pastes the prefix onto the row's name and ignores the text: the second row becomes
// CMD_SUBMIT_OFFLINE_GAME_REPORT = 2. It is undefined right after use, so the helper name does not
// leak into files that include this one.
#define CORVA_COMMAND_ID(name, id, text) CMD_##name = id,
    // The uint16_t base matches the parameter of getCommandName; an id above 65535 would fail to
    // compile.
    enum CommandId : uint16_t { CORVA_GAMEREPORTING_COMMANDS(CORVA_COMMAND_ID) };
#undef CORVA_COMMAND_ID
// The NOTIFY_ prefix keeps these names apart from the commands, since both enums share the scope
// of the class.
#define CORVA_NOTIFICATION_ID(name, id, text) NOTIFY_##name = id,
    enum NotificationId : uint16_t { CORVA_GAMEREPORTING_NOTIFICATIONS(CORVA_NOTIFICATION_ID) };
#undef CORVA_NOTIFICATION_ID
// No prefix is added, so the row names must be unique within the class. The call has to be a
// constant expression because its result becomes an enumerator.
#define CORVA_ERROR_ID(name, code) name = makeComponentError(code, 28),
    // Compare a received error with these enumerators and not with the bare table codes.
    enum Error : int32_t { CORVA_GAMEREPORTING_ERRORS(CORVA_ERROR_ID) };
#undef CORVA_ERROR_ID

    using ResultNotificationHandler = Functor1<const ResultNotification*>;
    // (error, job id): the command has no reply record.
    using SubmitOfflineGameReportCb = Functor2<int32_t, JobId>;

    // Component 28 in every user's component manager of the hub.
    static void createComponent(CorvaHub* hub);
    // A proxy of the framework group (permanent) for the manager, with its handler empty.
    static Component* createInstance(ComponentManager* manager);

    // Hands the fixed component id to the base, so a caller chooses only the manager. It is
    // explicit, so a manager pointer never turns into a proxy by accident.
    explicit GameReportingComponent(ComponentManager* manager) : Component(manager, COMPONENT_ID) { }

    const char* getComponentName() const override
    {
        // A string literal, valid for the whole run; the caller must not free it.
        return "GameReportingComponent";
    }
    const char* getCommandName(uint16_t commandId) const override;
    const char* getNotificationName(uint16_t notificationId) const override;
    // Takes an int32_t, the base type of Error, where the two lookups above take 16-bit ids. A
    // bare code such as 302 is not the same number as its enumerator.
    const char* getErrorName(int32_t error) const override;
    // The payload arrives undecoded as a pointer with its length, so size is the bound for any
    // read from data.
    void handleNotification(uint16_t notificationId, const uint8_t* data, uint32_t size) override;

    // Sends the report (command 2); the callback hears 0 once the server took it, else the error.
    JobId submitOfflineGameReport(const SubmitGameReportRequest& request,
                                  const SubmitOfflineGameReportCb& callback, uint32_t timeoutMs,
                                  JobId reservedId = JobId());

    // Replaces the stored handler with a copy; an empty functor clears it.
    void setResultNotificationHandler(const ResultNotificationHandler& handler)
    {
        // There is one slot, so a second caller displaces the first, and both cannot listen on the
        // same proxy.
        mResultNotificationHandler = handler;
    }

private:
    // Belongs to this proxy alone. With one proxy in each user's manager, a handler set for one
    // user is not set for the others.
    ResultNotificationHandler mResultNotificationHandler;
};

} // namespace GameReporting
} // namespace Corva
