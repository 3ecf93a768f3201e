#pragma once
// The proxy of the authentication component (id 1): command and error names. The component sends
// no notifications. Every user's component manager holds one; every request to it waits
// REQUEST_TIMEOUT_MS for its answer.

#include "CorvaSDK/Component.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/gen/AuthenticationRecords.h"

namespace Corva {

class CorvaHub;

namespace Authentication {

#define CORVA_AUTH_ERRORS(X)                                                                                 \
    X(AUTH_ERR_TOS_REQUIRED, 2)                                                                              \
    X(AUTH_ERR_INVALID_COUNTRY, 10)                                                                          \
    X(AUTH_ERR_INVALID_USER, 11)                                                                             \
    X(AUTH_ERR_INVALID_PASSWORD, 12)                                                                         \
    X(AUTH_ERR_INVALID_TOKEN, 13)                                                                            \
    X(AUTH_ERR_EXPIRED_TOKEN, 14)                                                                            \
    X(AUTH_ERR_EXISTS, 15)                                                                                   \
    X(AUTH_ERR_TOO_YOUNG, 16)                                                                                \
    X(AUTH_ERR_NO_ACCOUNT, 17)                                                                               \
    X(AUTH_ERR_PERSONA_NOT_FOUND, 18)                                                                        \
    X(AUTH_ERR_PERSONA_INACTIVE, 19)                                                                         \
    X(AUTH_ERR_INVALID_PMAIL, 20)                                                                            \
    X(AUTH_ERR_INVALID_FIELD, 21)                                                                            \
    X(AUTH_ERR_INVALID_EMAIL, 22)                                                                            \
    X(AUTH_ERR_INVALID_STATUS, 23)                                                                           \
    X(AUTH_ERR_INVALID_SESSION_KEY, 31)                                                                      \
    X(AUTH_ERR_PERSONA_BANNED, 32)                                                                           \
    X(AUTH_ERR_INVALID_PERSONA, 33)                                                                          \
    X(AUTH_ERR_CURRENT_PASSWORD_REQUIRED, 34)                                                                \
    X(AUTH_ERR_INV_MASTER, 40)                                                                               \
    X(AUTH_ERR_DEACTIVATED, 41)                                                                              \
    X(AUTH_ERR_PENDING, 42)                                                                                  \
    X(AUTH_ERR_BANNED, 43)                                                                                   \
    X(AUTH_ERR_DISABLED, 44)                                                                                 \
    X(AUTH_ERR_OPTIN_NAME_REQUIRED, 81)                                                                      \
    X(AUTH_ERR_INVALID_OPTIN, 82)                                                                            \
    X(AUTH_ERR_OPTIN_MISMATCH, 83)                                                                           \
    X(AUTH_ERR_NO_SUCH_OPTIN, 84)                                                                            \
    X(AUTH_ERR_AUTHID_REQUIRED, 85)                                                                          \
    X(AUTH_ERR_PERSONA_EXTREFID_REQUIRED, 86)                                                                \
    X(AUTH_ERR_SOURCE_REQUIRED, 87)                                                                          \
    X(AUTH_ERR_APPLICATION_REQUIRED, 88)                                                                     \
    X(AUTH_ERR_TOKEN_REQUIRED, 89)                                                                           \
    X(AUTH_ERR_PARAMETER_TOO_LENGTH, 90)                                                                     \
    X(AUTH_ERR_NO_SUCH_PERSONA_REFERENCE, 91)                                                                \
    X(AUTH_ERR_EXTERNAL_AUTH_EXISTS, 92)                                                                     \
    X(AUTH_ERR_INVALID_SOURCE, 93)                                                                           \
    X(AUTH_ERR_NO_SUCH_AUTH_DATA, 94)                                                                        \
    X(AUTH_ERR_USER_INACTIVE, 101)                                                                           \
    X(AUTH_ERR_UNEXPECTED_ACTIVATION, 102)                                                                   \
    X(AUTH_ERR_NAME_MISMATCH, 103)                                                                           \
    X(AUTH_ERR_INVALID_PS3_TICKET, 104)                                                                      \
    X(AUTH_ERR_INVALID_NAMESPACE, 105)                                                                       \
    X(AUTH_ERR_EXPIRED_PS3_TICKET, 106)                                                                      \
    X(AUTH_ERR_FIELD_INVALID_CHARS, 201)                                                                     \
    X(AUTH_ERR_FIELD_TOO_SHORT, 202)                                                                         \
    X(AUTH_ERR_FIELD_TOO_LONG, 203)                                                                          \
    X(AUTH_ERR_FIELD_MUST_BEGIN_WITH_LETTER, 204)                                                            \
    X(AUTH_ERR_FIELD_MISSING, 205)                                                                           \
    X(AUTH_ERR_FIELD_INVALID, 206)                                                                           \
    X(AUTH_ERR_FIELD_NOT_ALLOWED, 207)                                                                       \
    X(AUTH_ERR_FIELD_NEEDS_SPECIAL_CHARS, 208)                                                               \
    X(AUTH_ERR_FIELD_ALREADY_EXISTS, 209)                                                                    \
    X(AUTH_ERR_FIELD_NEEDS_CONSENT, 210)                                                                     \
    X(AUTH_ERR_FIELD_TOO_YOUNG, 211)                                                                         \
    X(AUTH_ERR_TOO_MANY_PERSONA_FOR_NAMESPACE, 300)

class AuthenticationComponent : public Component {
public:
    static constexpr uint16_t COMPONENT_ID = 1;
    static constexpr uint32_t REQUEST_TIMEOUT_MS = 10000;
    enum CommandId : uint16_t {
        CMD_CREATE_ACCOUNT = 10,
        CMD_UPDATE_ACCOUNT = 20,
        CMD_UPDATE_PARENTAL_EMAIL = 28,
        CMD_GET_ACCOUNT = 30,
        CMD_GET_AUTH_TOKEN = 36,
        CMD_GET_HANDOFF_TOKEN = 37,
        CMD_GET_PASSWORD_RULES = 38,
        CMD_LOGIN = 40,
        CMD_ACCEPT_TOS = 41,
        CMD_GET_TOS_INFO = 42,
        CMD_PASSWORD_FORGOT = 45,
        CMD_GET_TERMS_AND_CONDITIONS_CONTENT = 46,
        CMD_GET_PRIVACY_POLICY_CONTENT = 47,
        CMD_SILENT_LOGIN = 50,
        CMD_CHECK_AGE_REQ = 51,
        CMD_GET_OPT_IN = 52,
        CMD_ENABLE_OPT_IN = 53,
        CMD_DISABLE_OPT_IN = 54,
        CMD_EXPRESS_LOGIN = 60,
        CMD_LOGOUT = 70,
        CMD_CREATE_PERSONA = 80,
        CMD_GET_PERSONA = 90,
        CMD_LIST_PERSONAS = 100,
        CMD_LOGIN_PERSONA = 110,
        CMD_LOGOUT_PERSONA = 120,
        CMD_DELETE_PERSONA = 140,
        CMD_DISABLE_PERSONA = 141,
        CMD_LIST_DEVICE_ACCOUNTS = 143,
        CMD_XBOX_CREATE_ACCOUNT = 150,
        CMD_PELMAR_LOGIN = 152,
        CMD_XBOX_ASSOCIATE_ACCOUNT = 160,
        CMD_XBOX_LOGIN = 170,
        CMD_PS3_CREATE_ACCOUNT = 180,
        CMD_PS3_ASSOCIATE_ACCOUNT = 190,
        CMD_PS3_LOGIN = 200,
        CMD_VALIDATE_SESSION_KEY = 210,
        CMD_CREATE_WAL_USER_SESSION = 230,
        CMD_ACCEPT_LEGAL_DOCS = 241,
        CMD_GET_LEGAL_DOCS_INFO = 242,
        CMD_GET_TERMS_OF_SERVICE_CONTENT = 246,
        CMD_DEVICE_LOGIN_GUEST = 300,
    };
#define CORVA_ERROR_ID(name, code) name = makeComponentError(code, 1),
    enum Error : int32_t { CORVA_AUTH_ERRORS(CORVA_ERROR_ID) };
#undef CORVA_ERROR_ID

    // (the web session or null on error, error, job id).
    using CreateWalUserSessionCb = Functor3<const SessionInfo*, int32_t, JobId>;
    // (error, job id): commands without a reply record.
    using ErrorCb = Functor2<int32_t, JobId>;
    // (the terms information or null on error, error, job id).
    using GetTosInfoCb = Functor3<const GetTosInfoResponse*, int32_t, JobId>;
    // (the document or null on error, error, job id).
    using GetLegalDocContentCb = Functor3<const GetLegalDocContentResponse*, int32_t, JobId>;

    // Creates component 1 in the component manager of every user of the hub (an id already
    // present stays).
    static void createComponent(CorvaHub* hub);
    // A proxy of the framework group (permanent) for the manager.
    static Component* createInstance(ComponentManager* manager);

    explicit AuthenticationComponent(ComponentManager* manager) : Component(manager, COMPONENT_ID) { }

    // Asks for a web session of the signed-in user (command 230, an empty request).
    JobId createWalUserSession(const CreateWalUserSessionCb& callback, uint32_t timeoutMs,
                               JobId reservedId = JobId(), SessionInfo* response = nullptr);
    // Asks for the forgotten-password mail to the request's address (command 45).
    JobId passwordForgot(const PasswordForgotRequest& request, const ErrorCb& callback, uint32_t timeoutMs,
                         JobId reservedId = JobId());
    // Asks where the terms are and what the player consented to (command 42).
    JobId getTosInfo(const GetTosInfoRequest& request, const GetTosInfoCb& callback, uint32_t timeoutMs,
                     JobId reservedId = JobId(), GetTosInfoResponse* response = nullptr);
    // Asks for the terms-and-conditions text and the privacy-policy text (commands 46 and 47).
    JobId getTermsAndConditionsContent(const GetLegalDocContentRequest& request,
                                       const GetLegalDocContentCb& callback, uint32_t timeoutMs,
                                       JobId reservedId = JobId(),
                                       GetLegalDocContentResponse* response = nullptr);
    JobId getPrivacyPolicyContent(const GetLegalDocContentRequest& request,
                                  const GetLegalDocContentCb& callback, uint32_t timeoutMs,
                                  JobId reservedId = JobId(), GetLegalDocContentResponse* response = nullptr);

    const char* getComponentName() const override
    {
        return "AuthenticationComponent";
    }
    const char* getCommandName(uint16_t commandId) const override;
    const char* getNotificationName(uint16_t) const override
    {
        return "";
    }
    const char* getErrorName(int32_t error) const override;
    void handleNotification(uint16_t, const uint8_t*, uint32_t) override { }
};

} // namespace Authentication
} // namespace Corva
