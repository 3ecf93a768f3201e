#pragma once
// One local user's front door to signing in: the listeners the application registers, the
// session the sign-in ends in (its key, ids, e-mail and persona), the token kept for a later
// silent login, the settings the sign-in steps read, the password check against the server's
// rules, and reconnection switched on only while the user is authenticated. The hub makes one
// per user index at start and destroys it at shutdown. The sign-in operations go to the current
// state of the login state machine, which sends the requests and fills the session. Everything
// runs inside the hub's idle or the application's calls on the same thread.

#include <cstdint>

#include "CorvaSDK/Dispatcher.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/gen/AuthenticationRecords.h"
#include "CorvaSDK/gen/UtilRecords.h"

namespace Corva {

class CorvaHub;
class Component;

namespace LoginManager {

class LoginStateMachine;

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
    virtual void onDisplayCreateAccount(const Authentication::CreateAccountParameters* params)
    {
        (void)params;
    }
    virtual void onPrepareForCreateAccountError(int32_t error) { (void)error; }
    virtual void onCreateAccountError(int32_t error, const Authentication::FieldValidateErrorList& errors)
    {
        (void)error, (void)errors;
    }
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

// What one sign-in gathers: how it started, what the user typed or was sent, the accounts and
// personas offered, the legal documents and the flags the server reported. Texts are cut to their
// sizes; the password is wiped when cleared.
struct LoginData {
    enum LoginMode : int32_t { MODE_NONE = 0, MODE_INTERACTIVE = 1, MODE_TOKEN = 2, MODE_DEVICE = 3 };

    LoginData();
    ~LoginData();
    LoginData(const LoginData&) = delete;
    LoginData& operator=(const LoginData&) = delete;
    // Empties every text and list, frees the document texts and puts every flag back.
    void clear();

    int32_t mLoginMode = MODE_NONE;
    int32_t mTokenType = 0;
    Authentication::PersonaDetailsVector mPersonaDetailsList;
    Authentication::UserDetailsVector mUserDetailsList;
    char mCountry[4] = "";
    char* mTosBuffer = nullptr;
    char* mPrivacyPolicyBuffer = nullptr;
    char mTosUri[128] = "";
    char mPrivacyPolicyUri[128] = "";
    char mLegalDocHost[128] = "";
    char mPlatform[20] = "";
    char mEmail[256] = "";
    char mParentEmail[256] = "";
    char mPassword[64] = "";
    char mPersonaName[256] = "";
    char mAuthToken[1024] = "";
    uint64_t mDeviceId = 0;
    int32_t mBirthDay = 0;
    int32_t mBirthMonth = 0;
    int32_t mBirthYear = 0;
    int32_t mLastLoginError = 0;
    bool mIsOfLegalContactAge = false;
    bool mRequiresParentalApproval = true;
    bool mMultiplayerPrivilegeCheck = true;
    uint8_t mMinimumAgeForContent = 0;
    bool mThirdPartyOptIn = false;
    bool mGlobalOptIn = false;
    bool mSignInSingleAccount = false;
    bool mCanAgeUp = false;
    bool mMustBeAnonymous = false;
    bool mIsGuest = false;
    bool mNeedsTos = false;
    bool mSkipLegalDocumentDownload = false;
    // CREQ holds the parameters of the account to create (its PASS is wiped on clear).
    Authentication::ConsoleCreateAccountRequest mConsoleCreateAccountRequest;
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
    using AccountInfoCallback = Functor4<int32_t, JobId, bool, bool>;
    using DocumentCallback = Functor3<int32_t, const char*, uint32_t>;
    // The listener calls the states make, at once or on the next scheduler pass.
    enum ListenerCall : int32_t {
        CALL_DISPLAY_LOGIN,
        CALL_DISPLAY_PERSONAS,
        CALL_LOGIN_FAILURE,
        CALL_SDK_ERROR,
        CALL_LOGOUT,
        CALL_FORGOT_PASSWORD_ERROR,
        CALL_UPDATE_SPAMMABLE_ERROR,
        CALL_UPDATE_EMAIL_PASSWORD_ERROR,
        CALL_CREATE_PERSONA_ERROR,
        CALL_LOGIN_PERSONA_ERROR,
        CALL_DISABLE_PERSONA_ERROR,
        CALL_PREPARE_FOR_CREATE_ACCOUNT_ERROR,
        CALL_DISPLAY_COUNTRY_SELECT,
        CALL_DISPLAY_TOS,
        CALL_DISPLAY_LEGAL_DOCS,
        CALL_DISPLAY_CREATE_ACCOUNT,
        CALL_DISPLAY_PARENT_EMAIL,
    };

    // Registers with the hub's API-level state events of the user (when a hub is given).
    LoginManager(CorvaHub* hub, uint32_t userIndex);
    ~LoginManager() override;
    LoginManager(const LoginManager&) = delete;
    LoginManager& operator=(const LoginManager&) = delete;

    // Made in and freed to the framework group (null when there is no memory).
    static LoginManager* create(CorvaHub& hub, uint32_t userIndex);
    static void destroy(LoginManager* manager);

    // The sign-in operations: each goes to the current state; a state that does not handle one
    // reports SDK_ERR_INVALID_LOGIN_ACTION to the listeners (a JobId of 0, no callback).
    void startLoginProcess();
    void startDeviceLoginProcess(int8_t signInSingleAccount, uint64_t deviceId);
    void startSilentLoginProcess(const PersistedLoginInfo* info);
    void startPelmarLoginProcess(const char* token, int32_t tokenType);
    void login(const char* email, const char* password, const char* token, int32_t tokenType);
    void loginPersona(const char* personaName, const char* password);
    void loginDevice(const char* email);
    void loginAsGuest(const char* name, int32_t day, int32_t month, int32_t year);
    void logout(const ResultCallback& callback);
    void cancelLogin(const ResultCallback& callback);
    JobId forgotPassword(const char* email, const ResultCallback& callback);
    void confirmMessage();
    void repromptDisplay();
    void backDisplay();
    void getAccountInfo(const AccountInfoCallback& callback);
    void provideParentalEmail(const char* email);
    void createPersona(const char* name);
    void loginPersona(const char* name);
    void disablePersona(const char* name);
    void logoutPersona();
    JobId updateSpammable(bool globalOptIn, bool thirdPartyOptIn, const ResultCallback& callback);
    JobId updateEmailPassword(const char* email, const char* password, const char* currentPassword,
                              const ResultCallback& callback);
    JobId updateUserOptions(const Util::UserOptions& options, const ResultCallback& callback);
    void prepareForCreateAccount();
    void setCreateAccountInfo(const char* country, int32_t day, int32_t month, int32_t year);
    void acceptTos();
    void acceptLegalDocs();
    void rejectTos();
    void rejectLegalDocs();
    void createAccount(const Authentication::CreateAccountParameters& params);
    // Linking an existing account (e-mail, password): no sign-in step takes it, so it always
    // reports SDK_ERR_INVALID_LOGIN_ACTION.
    void associateAccount(const char* email, const char* password);
    // The current documents on demand, signed in: from the state's cache at once (JobId 0) or
    // fetched; the callback hears the result and the text.
    JobId getTermsAndConditions(const DocumentCallback& callback);
    JobId getTermsOfService(const DocumentCallback& callback);
    JobId getPrivacyPolicy(const DocumentCallback& callback);
    void freeTermsAndConditionsBuffer();
    void freeTermsOfServiceBuffer();
    void freePrivacyPolicyBuffer();
    // The user id of the account a device login offered to create (nothing sets it: 0).
    int64_t getPossibleUserId() const
    {
        return mpLoginData != nullptr ? mpLoginData->mConsoleCreateAccountRequest.mUserId : 0;
    }
    void setUseExternalLoginFlow(int8_t use);
    void setIgnoreLegalDocumentUpdate(int8_t ignore);
    LoginStateMachine* getStateMachine() const { return mpStateMachine; }

    // What the post-authentication reply brought.
    const Util::PssConfig& getPssConfig() const { return mPssConfig; }
    const Util::GetTelemetryServerResponse& getTelemetryServer() const { return mTelemetryServer; }
    const Util::GetTickerServerResponse& getTickerServer() const { return mTickerServer; }
    const Util::UserOptions& getUserOptions() const { return mUserOptions; }
    // The states keep the reply here.
    void setPostAuthRecords(const Util::PostAuthResponse& reply);
    void setUserOptions(int32_t telemetryOpt);

    // The authentication gate's three marks.
    bool mbAuthenticationPending = false;
    bool mbExtendedDataReceived = false;
    bool mbPostAuthDone = false;

    // Calls the listeners now, or from a job on the next scheduler pass.
    void notify(ListenerCall call, int32_t value, bool delayed);
    // The delayed calls' job runs this.
    void deliver(ListenerCall call, int32_t value);

    // A listener already present is not added again; removal is safe during a delivery.
    void addListener(LoginManagerListener* listener) { mSession.mListeners.addDispatchee(listener); }
    void removeListener(LoginManagerListener* listener) { mSession.mListeners.removeDispatchee(listener); }

    // Null while no login reply has carried a token.
    const PersistedLoginInfo* getPersistedLoginInfo() const;
    // A login reply's PCTK: a non-empty token replaces the kept one (kind PCLOGINTOKEN, persona of
    // the session); an empty one keeps what was kept.
    void keepLoginToken(const char* token);

    int64_t getCorvaId() const { return mSession.mSessionInfo.mCorvaId; }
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

    // What the current sign-in gathered (the const form: null before it is made).
    const char* getParentEmail() const;
    bool getCanAgeUp() const;
    bool getMustBeAnonymous() const;
    int32_t getLastLoginError() const;
    bool isOfLegalContactAge() const;
    bool getIsSpammable() const { return isOfLegalContactAge(); }
    bool getRequiresParentalApproval() const;
    void getSpammable(bool& globalOptIn, bool& thirdPartyOptIn) const;
    const Authentication::UserDetailsVector* getUserDetailsList() const;
    // The downloaded privacy-policy text, or null.
    const char* getPrivacyPolicy() const;
    LoginData* getLoginData();
    const LoginData* getLoginData() const { return mpLoginData; }
    int32_t freeLoginData();
    // Empties the login data for a new sign-in, keeping the manager's settings in it.
    void clearLoginData();

    // The settings: each setter writes the manager's value and the login data's copy.
    void ps3SetMinimumAgeForContent(uint8_t age);
    uint8_t ps3GetMinimumAgeForContent() const { return miMinimumAgeForContent; }
    uint32_t xb360GetActiveUserIndex() const { return mSession.miActiveUserIndex; }
    // SDK_ERR_INVALID_STATE, keeping the old index, while authenticating or signed in.
    int32_t xb360SetActiveUserIndex(uint32_t index);
    void xb360SetMultiplayerPrivilegeCheck(uint8_t check);
    bool getMultiplayerPrivilegeCheck() const { return mbMultiplayerPrivilegeCheck; }
    bool getSkipLegalDocumentDownload() const { return mbSkipLegalDocumentDownload; }
    void setSkipLegalDocumentDownload(int8_t skip);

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

    void copySettings(LoginData& data) const;

    LoginData* mpLoginData = nullptr;
    SessionData mSession;
    Util::PssConfig mPssConfig;
    Util::GetTelemetryServerResponse mTelemetryServer;
    Util::GetTickerServerResponse mTickerServer;
    Util::UserOptions mUserOptions;
    LoginStateMachine* mpStateMachine = nullptr;
    Authentication::PasswordRulesInfo mPasswordRules;
    bool mbMultiplayerPrivilegeCheck = true;
    uint8_t miMinimumAgeForContent = 0;
    bool mbSkipLegalDocumentDownload = false;
};

} // namespace LoginManager
} // namespace Corva
