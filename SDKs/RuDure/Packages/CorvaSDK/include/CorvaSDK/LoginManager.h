#pragma once
// One local user's front door to signing in: the listeners the application registers, the
// session the sign-in ends in (its key, ids, e-mail and persona), the token kept for a later
// silent login, the settings the sign-in steps read, the password check against the server's
// rules, and reconnection switched on only while the user is authenticated. The hub makes one
// per user index at start and destroys it at shutdown. The sign-in steps that fill the session
// come with the login state machine. Everything runs inside the hub's idle or the application's
// calls on the same thread.

#include <cstdint>

#include "CorvaSDK/Dispatcher.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/gen/AuthenticationRecords.h"

namespace Corva {

class CorvaHub;
class Component;

namespace LoginManager {

// What the application hears of the sign-in. Every call has an empty default body.
class LoginManagerListener {
public:
    virtual ~LoginManagerListener() = default;
    virtual void onDisplayCountrySelect() { }
    virtual void onDisplayTos(const char* tos, const char* privacyPolicy) { (void)tos, (void)privacyPolicy; }
    virtual void onDisplayLegalDocs(const char* tos, const char* privacyPolicy)
    {
        (void)tos, (void)privacyPolicy;
    }
    virtual void onPrepareForCreateAccountError(int32_t error) { (void)error; }
    virtual void onAssociateAccountError(int32_t error) { (void)error; }
    virtual void onDisplayLogin() { }
    virtual void onDisplayParentEmail() { }
    virtual void onLoginFailure(int32_t error) { (void)error; }
    virtual void onUpdateSpammableError(int32_t error) { (void)error; }
    virtual void onUpdateEmailPasswordError(int32_t error) { (void)error; }
    virtual void onForgotPasswordError(int32_t error) { (void)error; }
    virtual void onDisplayPersonas(const Authentication::PersonaDetailsVector* personas) { (void)personas; }
    virtual void onCreatePersonaError(int32_t error) { (void)error; }
    virtual void onLoginPersonaError(int32_t error) { (void)error; }
    virtual void onDisablePersonaError(int32_t error) { (void)error; }
    virtual void onSdkError(int32_t error) { (void)error; }
    virtual void onLogout(int32_t error) { (void)error; }
};

// The token a later silent login signs in with (empty until a login reply carries one).
struct PersistedLoginInfo {
    char maToken[1024] = "";
    int32_t miTokenType = Authentication::AUTHTOKEN;
    int64_t miPersonaId = 0;
};

// What the sign-in steps share with the manager.
struct SessionData {
    SessionData(CorvaHub* hub, uint32_t userIndex) : mpHub(hub), miUserIndex(userIndex) { }
    CorvaHub* mpHub;
    uint32_t miUserIndex;
    uint32_t miActiveUserIndex = 0;
    // The user's authentication component (null when the manager has none).
    Component* mpAuthentication = nullptr;
    Dispatcher<LoginManagerListener, 8> mListeners;
    PersistedLoginInfo mPersisted;
    Authentication::SessionInfo mSessionInfo;
    int32_t miCreateResult = 0;
    bool mbCreateResultSet = false;
};

class LoginManager final : public CorvaStateProvider, public CorvaStateEventHandler {
public:
    using ResultCallback = Functor1<int32_t>;

    // Registers with the hub's API-level state events of the user (when a hub is given).
    LoginManager(CorvaHub* hub, uint32_t userIndex);
    ~LoginManager() override;
    LoginManager(const LoginManager&) = delete;
    LoginManager& operator=(const LoginManager&) = delete;

    // Made in and freed to the framework group (null when there is no memory).
    static LoginManager* create(CorvaHub& hub, uint32_t userIndex);
    static void destroy(LoginManager* manager);

    // A listener already present is not added again; removal is safe during a delivery.
    void addListener(LoginManagerListener* listener) { mSession.mListeners.addDispatchee(listener); }
    void removeListener(LoginManagerListener* listener) { mSession.mListeners.removeDispatchee(listener); }

    // Null while no login reply has carried a token.
    const PersistedLoginInfo* getPersistedLoginInfo() const;
    // A login reply's PCTK: a non-empty token replaces the kept one (kind PCLOGINTOKEN, persona of
    // the session); an empty one keeps what was kept.
    void keepLoginToken(const char* token);

    int64_t getCorvaId() const { return mSession.mSessionInfo.mBlazeId; }
    int64_t getUserId() const { return mSession.mSessionInfo.mUserId; }
    int64_t getPersonaId() const { return mSession.mSessionInfo.mPersonaDetails.mPersonaId; }
    const char* getEmail() const { return mSession.mSessionInfo.mEmail.c_str(); }
    const char* getPersonaName() const { return mSession.mSessionInfo.mPersonaDetails.mDisplayName.c_str(); }
    // The session key of the current login; empty while signed out.
    const char* getSessionKey() const { return mSession.mSessionInfo.mSessionKey.c_str(); }
    uint32_t getLastLoginTime() const { return mSession.mSessionInfo.mPersonaDetails.mLastAuthenticated; }
    int64_t getTitleLastLoginTime() const { return mSession.mSessionInfo.mLastLoginDateTime; }
    bool isFirstLogin() const { return mSession.mSessionInfo.mIsFirstLogin != 0; }
    int32_t getCreateResult() const { return mSession.miCreateResult; }
    bool getIsCreateResultSet() const { return mSession.mbCreateResultSet; }

    void ps3SetMinimumAgeForContent(uint8_t age) { miMinimumAgeForContent = age; }
    uint8_t ps3GetMinimumAgeForContent() const { return miMinimumAgeForContent; }
    uint32_t xb360GetActiveUserIndex() const { return mSession.miActiveUserIndex; }
    // SDK_ERR_INVALID_STATE, keeping the old index, while authenticating or signed in.
    int32_t xb360SetActiveUserIndex(uint32_t index);
    void xb360SetMultiplayerPrivilegeCheck(uint8_t check) { mbMultiplayerPrivilegeCheck = check != 0; }
    bool getMultiplayerPrivilegeCheck() const { return mbMultiplayerPrivilegeCheck; }
    bool getSkipLegalDocumentDownload() const { return mbSkipLegalDocumentDownload; }
    void setSkipLegalDocumentDownload(int8_t skip) { mbSkipLegalDocumentDownload = skip != 0; }

    // Checks the password against the cached rules (callback at once, JobId 0), or first fetches
    // incomplete rules from the server and checks when they come (their failure goes to the
    // callback). Codes: FIELD_MISSING, FIELD_TOO_SHORT, FIELD_TOO_LONG, FIELD_INVALID_CHARS, 0.
    JobId validatePassword(const char* password, const ResultCallback& callback);
    const Authentication::PasswordRulesInfo& getPasswordRules() const { return mPasswordRules; }

    // Mirrors the user's state; reconnection follows entering and leaving the authenticated state.
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

    SessionData& getSessionData() { return mSession; }
    const SessionData& getSessionData() const { return mSession; }

    // The rules reply of a check that had to fetch them (the fetch job calls it).
    void onPasswordRules(const Authentication::PasswordRulesInfo* rules, int32_t error, const char* password,
                         const ResultCallback& callback);

private:
    bool rulesComplete() const;
    int32_t checkPassword(const char* password) const;

    SessionData mSession;
    Authentication::PasswordRulesInfo mPasswordRules;
    bool mbMultiplayerPrivilegeCheck = true;
    uint8_t miMinimumAgeForContent = 0;
    bool mbSkipLegalDocumentDownload = false;
};

} // namespace LoginManager
} // namespace Corva
