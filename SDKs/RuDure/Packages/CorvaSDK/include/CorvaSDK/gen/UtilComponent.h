#pragma once
// The proxy of the utility component (id 9): command and error names. The component sends no
// notifications. Every user's component manager holds one.

#include "CorvaSDK/Component.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/gen/UtilRecords.h"

namespace Corva {

class CorvaHub;

namespace Util {

#define CORVA_UTIL_ERRORS(X)                                                                                 \
    X(UTIL_CONFIG_NOT_FOUND, 100)                                                                            \
    X(UTIL_PSS_NO_SERVERS_AVAILABLE, 145)                                                                    \
    X(UTIL_TELEMETRY_NO_SERVERS_AVAILABLE, 150)                                                              \
    X(UTIL_TELEMETRY_OUT_OF_MEMORY, 151)                                                                     \
    X(UTIL_TELEMETRY_KEY_TOO_LONG, 152)                                                                      \
    X(UTIL_TELEMETRY_INVALID_MAC_ADDRESS, 153)                                                               \
    X(UTIL_TICKER_NO_SERVERS_AVAILABLE, 155)                                                                 \
    X(UTIL_TICKER_KEY_TOO_LONG, 156)                                                                         \
    X(UTIL_USS_RECORD_NOT_FOUND, 200)                                                                        \
    X(UTIL_USS_TOO_MANY_KEYS, 201)                                                                           \
    X(UTIL_USS_DB_ERROR, 202)                                                                                \
    X(UTIL_USS_USER_NO_EXTENDED_DATA, 250)                                                                   \
    X(UTIL_SUSPEND_PING_TIME_TOO_LARGE, 300)                                                                 \
    X(UTIL_SUSPEND_PING_TIME_TOO_SMALL, 301)                                                                 \
    X(UTIL_PING_SUSPENDED, 302)

class UtilComponent : public Component {
public:
    static constexpr uint16_t COMPONENT_ID = 9;
    // Every request of the component waits this long for its answer.
    static constexpr uint32_t REQUEST_TIMEOUT_MS = 10000;
    enum CommandId : uint16_t {
        CMD_FETCH_CLIENT_CONFIG = 1,
        CMD_PING = 2,
        CMD_SET_CLIENT_DATA = 3,
        CMD_LOCALIZE_STRINGS = 4,
        CMD_GET_TELEMETRY_SERVER = 5,
        CMD_GET_TICKER_SERVER = 6,
        CMD_PRE_AUTH = 7,
        CMD_POST_AUTH = 8,
        CMD_USER_SETTINGS_LOAD = 10,
        CMD_USER_SETTINGS_SAVE = 11,
        CMD_USER_SETTINGS_LOAD_ALL = 12,
        CMD_DELETE_USER_SETTINGS = 14,
        CMD_FILTER_FOR_PROFANITY = 20,
        CMD_FETCH_QOS_CONFIG = 21,
        CMD_SET_CLIENT_METRICS = 22,
        CMD_SET_CONNECTION_STATE = 23,
        CMD_GET_PSS_CONFIG = 24,
        CMD_GET_USER_OPTIONS = 25,
        CMD_SET_USER_OPTIONS = 26,
        CMD_SUSPEND_USER_PING = 27,
    };
#define CORVA_ERROR_ID(name, code) name = makeComponentError(code, 9),
    enum Error : int32_t { CORVA_UTIL_ERRORS(CORVA_ERROR_ID) };
#undef CORVA_ERROR_ID

    // (configuration or null on error, error, job id).
    using FetchClientConfigCb = Functor3<const FetchConfigResponse*, int32_t, JobId>;
    // (the setting or null on error, error, job id).
    using UserSettingsLoadCb = Functor3<const UserSettingsResponse*, int32_t, JobId>;
    // (error, job id).
    using UserSettingsSaveCb = Functor2<int32_t, JobId>;

    // Creates component 9 in the component manager of every user of the hub (an id already
    // present stays).
    static void createComponent(CorvaHub* hub);
    // A proxy of the framework group (permanent) for the manager.
    static Component* createInstance(ComponentManager* manager);

    explicit UtilComponent(ComponentManager* manager) : Component(manager, COMPONENT_ID) { }

    // Asks for the configuration the request names (command 1).
    JobId fetchClientConfig(const FetchClientConfigRequest& request, const FetchClientConfigCb& callback,
                            uint32_t timeoutMs, JobId reservedId = JobId(),
                            FetchConfigResponse* response = nullptr);
    // Reads and writes one of the signed-in user's settings by key (commands 10 and 11).
    JobId userSettingsLoad(const UserSettingsLoadRequest& request, const UserSettingsLoadCb& callback,
                           uint32_t timeoutMs, JobId reservedId = JobId(),
                           UserSettingsResponse* response = nullptr);
    JobId userSettingsSave(const UserSettingsSaveRequest& request, const UserSettingsSaveCb& callback,
                           uint32_t timeoutMs, JobId reservedId = JobId());

    const char* getComponentName() const override
    {
        return "UtilComponent";
    }
    const char* getCommandName(uint16_t commandId) const override;
    const char* getNotificationName(uint16_t) const override
    {
        return "";
    }
    const char* getErrorName(int32_t error) const override;
    void handleNotification(uint16_t, const uint8_t*, uint32_t) override { }
};

} // namespace Util
} // namespace Corva
