#pragma once
// The sign-in conversation of one local user as a state machine the login manager owns: every
// manager operation and every reply goes to the current state. A state's requests are associated
// with it, so leaving the state drops their replies unheard. The shared steps live in the base:
// invalid actions, logout, the authentication gate (both the post-authentication reply and the
// user's extended data must have arrived) and the completion of the full and guest logins.

#include <cstdint>

#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Idler.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/gen/AuthenticationRecords.h"
#include "CorvaSDK/gen/UtilRecords.h"

struct ProtoHttpRefT;

namespace Corva {
namespace LoginManager {

class LoginManager;
class LoginStateMachine;
struct LoginData;
struct PersistedLoginInfo;
struct SessionData;

enum LoginStateId : int32_t {
    LOGIN_STATE_INIT = 0,
    LOGIN_STATE_LOGIN_PROMPT = 1,
    LOGIN_STATE_PARENT_EMAIL = 3,
    LOGIN_STATE_COUNTRY_SELECTION = 4,
    LOGIN_STATE_DISPLAY_LEGAL_DOCS = 5,
    LOGIN_STATE_DISPLAY_TOS = 6,
    LOGIN_STATE_ACCOUNT_CREATION = 7,
    LOGIN_STATE_PERSONA = 8,
    LOGIN_STATE_AUTHENTICATED = 9,
    LOGIN_STATE_COUNT = 10,
};

using ResultCallback = Functor1<int32_t>;
using AccountInfoCallback = Functor4<int32_t, JobId, bool, bool>;
// A legal document's text on demand: the result, the text (null on failure) and its length.
using DocumentCallback = Functor3<int32_t, const char*, uint32_t>;

// A remote call whose reply goes to a member of the state that sent it, with a value the sender
// kept for the reply (a caller's callback, flags, a persona id).
template <class S, class R, class E, class X>
class StateRpcJob final : public RpcJobBaseTemplate<R, E> {
public:
    using Handler = void (S::*)(const R*, const E*, int32_t, JobId, const X&);
    StateRpcJob(uint16_t component, uint16_t command, ComponentManager* manager, S& state, Handler handler,
                const X& extra)
        : RpcJobBaseTemplate<R, E>(component, command, nullptr, manager), mState(state), mHandler(handler),
          mExtra(extra)
    {
    }

protected:
    void doCallback(const Tdf* response, const Tdf* errorRecord, int32_t error) override
    {
        (mState.*mHandler)(static_cast<const R*>(response), static_cast<const E*>(errorRecord), error,
                           this->getId(), mExtra);
    }

private:
    S& mState;
    Handler mHandler;
    X mExtra;
};

// What a reply handler that needs nothing kept gets.
struct NoExtra { };

class LoginStateBase : public UserManager::UserEventListener, public Idler {
public:
    LoginStateBase(LoginStateMachine& machine, LoginManager& manager, SessionData& session, int32_t id);
    ~LoginStateBase() override;
    LoginStateBase(const LoginStateBase&) = delete;
    LoginStateBase& operator=(const LoginStateBase&) = delete;

    int32_t getId() const { return miId; }
    void setStateHints(int32_t hint, int32_t spareHint) { miHint = hint, miSpareHint = spareHint; }
    int32_t getHint() const { return miHint; }

    virtual void onEntry() { }
    // Drops every request the state still waits for.
    virtual void onExit();

    // The manager's operations: each an invalid action unless a state handles it.
    virtual void onStartLoginProcess() { invalidAction(); }
    virtual void onStartDeviceLoginProcess(bool, uint64_t) { invalidAction(); }
    virtual void onStartSilentLoginProcess(const PersistedLoginInfo*) { invalidAction(); }
    virtual void onStartPelmarLoginProcess(const char*, int32_t) { invalidAction(); }
    virtual void onLogin(const char*, const char*, const char*, int32_t) { invalidAction(); }
    virtual void onLoginPersona(const char*, const char*) { invalidAction(); }
    virtual void onLoginDevice(const char*) { invalidAction(); }
    virtual void onLoginAsGuest() { invalidAction(); }
    virtual void onLogout(const ResultCallback& callback);
    void onCancelLogin(const ResultCallback& callback) { onLogout(callback); }
    virtual JobId onForgotPassword(const char*, const ResultCallback&) { return invalidJob(); }
    virtual void onRepromptDisplay() { invalidAction(); }
    virtual void onBackDisplay() { }
    virtual JobId onUpdateSpammable(bool, bool, const ResultCallback&) { return invalidJob(); }
    virtual JobId onUpdateEmailPassword(const char*, const char*, const char*, const ResultCallback&)
    {
        return invalidJob();
    }
    virtual void onGetAccountInfo(const AccountInfoCallback&) { invalidAction(); }
    virtual void onParentsEmail(const char*) { invalidAction(); }
    virtual void onCreatePersona(const char*) { invalidAction(); }
    virtual void onLoginPersona(const char*) { invalidAction(); }
    virtual void onLogoutPersona() { invalidAction(); }
    virtual void onDisablePersona(const char*) { invalidAction(); }
    virtual JobId onUpdateUserOptions(const Util::UserOptions&, const ResultCallback&)
    {
        return invalidJob();
    }
    virtual void onPrepareForCreateAccount() { invalidAction(); }
    virtual void onSetCreateAccountInfo(const char*, int32_t, int32_t, int32_t) { invalidAction(); }
    virtual void onAcceptTos() { invalidAction(); }
    virtual void onAcceptLegalDocs() { invalidAction(); }
    virtual void onRejectTos() { invalidAction(); }
    virtual void onRejectLegalDocs() { invalidAction(); }
    virtual void onCreateAccount(const Authentication::CreateAccountParameters&) { invalidAction(); }
    virtual JobId onGetTermsAndConditions(const DocumentCallback&) { return invalidJob(); }
    virtual JobId onGetTermsOfService(const DocumentCallback&) { return invalidJob(); }
    virtual JobId onGetPrivacyPolicy(const DocumentCallback&) { return invalidJob(); }
    virtual void onFreeTermsAndConditionsBuffer() { }
    virtual void onFreeTermsOfServiceBuffer() { }
    virtual void onFreePrivacyPolicyBuffer() { }
    // A download's tick; only a state that downloads registers for it.
    void idle(uint32_t, uint32_t) override { invalidAction(); }

    // The most bytes one legal document may take; a larger download is abandoned. The platform's
    // text buffer holds 153,599 UTF-16 characters, which take at most 3 bytes each in UTF-8.
    static constexpr uint32_t MAX_DOCUMENT_BYTES = 460800;
    static constexpr uint32_t DOCUMENT_CHUNK_BYTES = 50000;

    // Empties the login data for a new sign-in (settings kept), the session and the gate's marks;
    // the persisted login information stays.
    void clearLoginInfo();
    void invalidAction();

    // The user manager's word that a user's extended data arrived: the gate's second half.
    void onExtendedUserDataInfoChanged(int64_t corvaId) override;

protected:
    JobId invalidJob()
    {
        invalidAction();
        return JobId();
    }
    LoginData& loginData();
    int32_t corvaState() const;
    void setCorvaState(int32_t state, int32_t error = 0);
    // The common start of a login reply: in the external flow a failure is reported and ends the
    // login; a reply to an abandoned login is dropped; a success without its record becomes a
    // decoding error. False when the reply goes no further.
    bool takeLoginReply(bool hasRecord, int32_t* error);
    void changeState(int32_t id, int32_t hint = -1);

    // Sends an authentication (or, with util set, a utility) request whose reply reaches handler;
    // the job is associated with this state, and with titleObject when one is given.
    template <class S, class R, class E, class X>
    JobId send(uint16_t command, const Tdf* request,
               void (S::*handler)(const R*, const E*, int32_t, JobId, const X&), const X& extra,
               const void* titleObject = nullptr, bool util = false);

    void logoutCb(const void*, const void*, int32_t error, JobId, const ResultCallback& callback);
    void triggerPostAuth();
    void onPostAuth(const Util::PostAuthResponse* reply, const void*, int32_t error, JobId, const NoExtra&);
    // Enters Authenticated when both halves of the gate are in, else marks the login pending.
    void completeThroughGate();
    void passGate();
    void doLoginAsGuest();
    void deviceLoginGuestCb(const Authentication::ConsoleLoginResponse* reply, const void*, int32_t error,
                            JobId, const NoExtra&);
    void doFullLogin(const char* email, const char* password, const char* personaName);
    void fullLoginCb(const Authentication::FullLoginResponse* reply, const void*, int32_t error, JobId,
                     const NoExtra&);
    // A full or guest login's success: the session, the flags, post-authentication and the next state.
    template <class Reply>
    void completeLogin(const Reply& reply);
    // Replies of forgotPassword and updateSpammable, shared by the states that send them.
    JobId forgotPassword(const char* email, const ResultCallback& callback);
    void forgotPasswordCb(const void*, const void*, int32_t error, JobId, const ResultCallback& callback);
    JobId updateSpammable(bool globalOptIn, bool thirdPartyOptIn, const ResultCallback& callback);
    struct SpammableExtra {
        bool mbGlobalOptIn;
        bool mbThirdPartyOptIn;
        ResultCallback mCallback;
    };
    void updateSpammableCb(const Authentication::UpdateAccountResponse*, const void*, int32_t error, JobId,
                           const SpammableExtra& extra);

    // The legal-document download: a GET of host + path that grows a list of chunks, joined into
    // one terminated text when the body ends. 1 when under way (the state then idles), -1 when
    // it could not start (the documents are unavailable).
    int32_t createRequestToGetLegalDocDocument(const char* path, const char* host);
    // 0 when the document is complete (documentBuffer holds it, documentSize counts its NUL), 2
    // while more is expected, -1 on failure (the documents are unavailable).
    int32_t receiveLegalDocDocument();
    // Ends the download and frees what it gathered; then the state's own ending: during account
    // creation the listeners hear SDK_ERR_TOS_UNAVAILABLE and the state stays, otherwise the
    // documents are skipped as if accepted.
    virtual void tosUnavailable();
    virtual void acceptLegalDocsCb(int32_t) { invalidAction(); }
    // Ticks the download: false when it failed (the documents are then unavailable), with the
    // failing status.
    bool updateDownload(int32_t* status);
    void startIdling();
    void stopIdling();
    // Frees the download and what it gathered, without further steps.
    void dropDownload();
    // The whole text gathered (the caller owns it) and its size with the NUL.
    char* takeDocument(uint32_t* size);
    void disconnect(int32_t error);
    const char* legalDocPlatform();
    int32_t legalDocContentType() const;
    // A content reply's text as a terminated heap copy (of the text actually there, at most TCOL
    // bytes); null when there is no memory. length receives the bytes copied.
    static char* copyContent(const Authentication::GetLegalDocContentResponse& content, uint32_t* length);

    LoginStateMachine& mMachine;
    LoginManager& mManager;
    SessionData& mSession;

private:
    struct Chunk {
        Chunk* mpNext;
        uint32_t miUsed;
        char maData[DOCUMENT_CHUNK_BYTES];
    };
    int32_t miId;
    int32_t miHint = -1;
    int32_t miSpareHint = -1;
    ProtoHttpRefT* mpHttp = nullptr;
    char* mpDocumentBuffer = nullptr;
    uint32_t miDocumentSize = 0;
    Chunk* mpChunks = nullptr; // newest first
    bool mbIdling = false;
};

// Where every sign-in starts and where every logout and lost connection ends.
class LoginStateInit final : public LoginStateBase {
public:
    LoginStateInit(LoginStateMachine& machine, LoginManager& manager, SessionData& session)
        : LoginStateBase(machine, manager, session, LOGIN_STATE_INIT)
    {
    }
    void onStartLoginProcess() override;
    void onStartDeviceLoginProcess(bool signInSingleAccount, uint64_t deviceId) override;
    void onStartSilentLoginProcess(const PersistedLoginInfo* info) override;
    void onStartPelmarLoginProcess(const char* token, int32_t tokenType) override;

private:
    bool connected();
    void listDeviceAccountsCb(const Authentication::ListDeviceAccountsResponse* reply, const void*,
                              int32_t error, JobId, const NoExtra&);
};

// The application's sign-in form.
class LoginStateLoginPrompt final : public LoginStateBase {
public:
    LoginStateLoginPrompt(LoginStateMachine& machine, LoginManager& manager, SessionData& session)
        : LoginStateBase(machine, manager, session, LOGIN_STATE_LOGIN_PROMPT)
    {
    }
    void onEntry() override;
    void onRepromptDisplay() override;
    void onLogin(const char* email, const char* password, const char* token, int32_t tokenType) override;
    void onLoginDevice(const char* email) override;
    void onLoginPersona(const char* personaName, const char* password) override;
    using LoginStateBase::onLoginPersona;
    void onLoginAsGuest() override { doLoginAsGuest(); }
    JobId onForgotPassword(const char* email, const ResultCallback& callback) override
    {
        return forgotPassword(email, callback);
    }
    void onPrepareForCreateAccount() override;

private:
    void sendLogin(const Authentication::LoginRequest& request);
    void loginCb(const Authentication::LoginResponse* reply,
                 const Authentication::CreateAccountResponse* errorRecord, int32_t error, JobId,
                 const NoExtra&);
};

// The account's personas: pick, create or disable one; logging one in completes the sign-in.
class LoginStatePersona final : public LoginStateBase {
public:
    LoginStatePersona(LoginStateMachine& machine, LoginManager& manager, SessionData& session)
        : LoginStateBase(machine, manager, session, LOGIN_STATE_PERSONA)
    {
    }
    void onEntry() override { onRepromptDisplay(); }
    void onRepromptDisplay() override;
    void onBackDisplay() override { onLogout(ResultCallback()); }
    void onLoginAsGuest() override { doLoginAsGuest(); }
    void onCreatePersona(const char* name) override;
    void onLoginPersona(const char* name) override;
    using LoginStateBase::onLoginPersona;
    void onDisablePersona(const char* name) override;
    JobId onUpdateSpammable(bool globalOptIn, bool thirdPartyOptIn, const ResultCallback& callback) override
    {
        return updateSpammable(globalOptIn, thirdPartyOptIn, callback);
    }

private:
    void createPersonaCb(const Authentication::PersonaDetails* persona,
                         const Authentication::FieldValidateErrorList*, int32_t error, JobId, const NoExtra&);
    void loginPersonaCb(const Authentication::SessionInfo* session, const void*, int32_t error, JobId,
                        const NoExtra&);
    void disablePersonaCb(const void*, const void*, int32_t error, JobId, const int64_t& personaId);
};

// Signed in: account upkeep, persona logout and the user options.
class LoginStateAuthenticated final : public LoginStateBase {
public:
    LoginStateAuthenticated(LoginStateMachine& machine, LoginManager& manager, SessionData& session)
        : LoginStateBase(machine, manager, session, LOGIN_STATE_AUTHENTICATED)
    {
    }
    void onEntry() override;
    JobId onForgotPassword(const char* email, const ResultCallback& callback) override
    {
        return forgotPassword(email, callback);
    }
    JobId onUpdateSpammable(bool globalOptIn, bool thirdPartyOptIn, const ResultCallback& callback) override
    {
        return updateSpammable(globalOptIn, thirdPartyOptIn, callback);
    }
    JobId onUpdateEmailPassword(const char* email, const char* password, const char* currentPassword,
                                const ResultCallback& callback) override;
    void onGetAccountInfo(const AccountInfoCallback& callback) override;
    void onParentsEmail(const char* email) override;
    void onLogoutPersona() override;
    JobId onUpdateUserOptions(const Util::UserOptions& options, const ResultCallback& callback) override;
    void onLogout(const ResultCallback& callback) override;
    JobId onGetTermsAndConditions(const DocumentCallback& callback) override;
    JobId onGetTermsOfService(const DocumentCallback& callback) override;
    JobId onGetPrivacyPolicy(const DocumentCallback& callback) override;
    void onFreeTermsAndConditionsBuffer() override { freeCache(mpTermsCache, miTermsLength); }
    void onFreeTermsOfServiceBuffer() override { freeCache(mpTermsCache, miTermsLength); }
    void onFreePrivacyPolicyBuffer() override { freeCache(mpPrivacyCache, miPrivacyLength); }
    void idle(uint32_t now, uint32_t elapsed) override;

private:
    JobId getDocument(bool terms, int32_t busyError, const DocumentCallback& callback);
    void getCountryCodeCb(const Authentication::AccountInfo* account, const void*, int32_t error, JobId,
                          const DocumentCallback& callback);
    void getTosDocumentCb(const Authentication::GetTosInfoResponse* info, const void*, int32_t error, JobId,
                          const DocumentCallback& callback);
    void getLegalDocContentCb(const Authentication::GetLegalDocContentResponse* content, const void*,
                              int32_t error, JobId, const DocumentCallback& callback);
    void returnLegalDocContent(char* document, uint32_t size);
    // Tells the caller of a fetch that ended without a text and clears both flags.
    void endFetch(const DocumentCallback& callback, int32_t result);
    // A reply's failure (or its missing record) ends the fetch: true when it did.
    bool fetchFailed(bool hasRecord, int32_t error, const DocumentCallback& callback);
    static void freeCache(char*& cache, uint32_t& length);
    void freeCaches();

    bool mbFetchingTerms = false;
    bool mbFetchingPrivacyPolicy = false;
    DocumentCallback mPendingCallback;
    char* mpTermsCache = nullptr;
    uint32_t miTermsLength = 0;
    char* mpPrivacyCache = nullptr;
    uint32_t miPrivacyLength = 0;

    void updateEmailPasswordCb(const Authentication::UpdateAccountResponse* reply, const void*, int32_t error,
                               JobId, const ResultCallback& callback);
    void getAccountInfoCb(const Authentication::AccountInfo* info, const void*, int32_t error, JobId id,
                          const AccountInfoCallback& callback);
    void parentsEmailCb(const void*, const void*, int32_t error, JobId, const NoExtra&);
    void logoutPersonaCb(const void*, const void*, int32_t error, JobId, const NoExtra&);
    void listPersonasCb(const Authentication::ListPersonasResponse* reply, const void*, int32_t error, JobId,
                        const NoExtra&);
    struct OptionsExtra {
        int32_t miTelemetryOpt;
        ResultCallback mCallback;
    };
    void updateUserOptionsCb(const void*, const void*, int32_t error, JobId, const OptionsExtra& extra);
};

// A player whose account awaits a parent's approval gives the parent's e-mail address.
class LoginStateParentEmail final : public LoginStateBase {
public:
    LoginStateParentEmail(LoginStateMachine& machine, LoginManager& manager, SessionData& session)
        : LoginStateBase(machine, manager, session, LOGIN_STATE_PARENT_EMAIL)
    {
    }
    void onEntry() override { onRepromptDisplay(); }
    void onRepromptDisplay() override;
    void onBackDisplay() override { disconnect(0); }
    void onParentsEmail(const char* email) override;

private:
    void parentsEmailCb(const void*, const void*, int32_t error, JobId, const NoExtra&);
};

// A new player's country and date of birth, and the server's age check of them.
class LoginStateCountrySelection final : public LoginStateBase {
public:
    LoginStateCountrySelection(LoginStateMachine& machine, LoginManager& manager, SessionData& session)
        : LoginStateBase(machine, manager, session, LOGIN_STATE_COUNTRY_SELECTION)
    {
    }
    void onEntry() override { onRepromptDisplay(); }
    void onRepromptDisplay() override;
    void onBackDisplay() override { changeState(LOGIN_STATE_LOGIN_PROMPT); }
    void onPrepareForCreateAccount() override { }
    void onSetCreateAccountInfo(const char* country, int32_t day, int32_t month, int32_t year) override;

private:
    void ageCheckCb(const Authentication::CheckAgeReqResponse* reply,
                    const Authentication::FieldValidateErrorList*, int32_t error, JobId, const NoExtra&);
};

// The terms of service and the privacy policy: fetched (downloaded from the host the server
// names, or asked for as content), shown, and accepted; then the follow-on state of the hint.
// The terms-of-service twin (id 6) asks with the older requests and shows both displays.
class LoginStateDisplayLegalDocs final : public LoginStateBase {
public:
    LoginStateDisplayLegalDocs(LoginStateMachine& machine, LoginManager& manager, SessionData& session,
                               bool tosOnly)
        : LoginStateBase(machine, manager, session,
                         tosOnly ? LOGIN_STATE_DISPLAY_TOS : LOGIN_STATE_DISPLAY_LEGAL_DOCS),
          mbTosOnly(tosOnly)
    {
    }
    void onEntry() override;
    void onRepromptDisplay() override;
    void onBackDisplay() override { disconnect(0); }
    // Each twin answers only its own acceptance and refusal; the other kind's is an invalid action.
    void onAcceptLegalDocs() override;
    void onRejectLegalDocs() override { mbTosOnly ? invalidAction() : disconnect(0); }
    void onAcceptTos() override;
    void onRejectTos() override { mbTosOnly ? disconnect(0) : invalidAction(); }
    void idle(uint32_t now, uint32_t elapsed) override;

protected:
    void acceptLegalDocsCb(int32_t error) override;

private:
    void getLegalDocs(const char* path);
    void getLegalDocsInfoCb(const Authentication::GetLegalDocsInfoResponse* reply, const void*, int32_t error,
                            JobId, const NoExtra&);
    void getTosInfoCb(const Authentication::GetTosInfoResponse* reply, const void*, int32_t error, JobId,
                      const NoExtra&);
    // Both info replies: where the documents are, or their text asked for as content.
    void takeDocumentsInfo(const char* host, const char* tosPath, const char* privacyPath,
                           uint32_t globalConsent, uint32_t thirdPartyConsent);
    void sendContentRequest(uint16_t command);
    void getLegalDocContentCb(const Authentication::GetLegalDocContentResponse* reply, const void*,
                              int32_t error, JobId, const NoExtra&);
    void acceptCb(const void*, const void*, int32_t error, JobId, const NoExtra&)
    {
        acceptLegalDocsCb(error);
    }

    bool mbTosOnly;
    bool mbFetchingPrivacyPolicy = false;
};

// The new account's details: asked for (a guest's are made at once), sent, and the sign-in that
// follows a created account.
class LoginStateAccountCreation final : public LoginStateBase {
public:
    LoginStateAccountCreation(LoginStateMachine& machine, LoginManager& manager, SessionData& session)
        : LoginStateBase(machine, manager, session, LOGIN_STATE_ACCOUNT_CREATION)
    {
    }
    void onEntry() override;
    void onRepromptDisplay() override;
    void onBackDisplay() override { changeState(LOGIN_STATE_LOGIN_PROMPT); }
    void onCreateAccount(const Authentication::CreateAccountParameters& params) override;

private:
    void createAccountCb(const Authentication::CreateAccountResponse* reply,
                         const Authentication::FieldValidateErrorList* errors, int32_t error, JobId,
                         const NoExtra&);
};

class LoginStateMachine {
public:
    LoginStateMachine(LoginManager& manager, SessionData& session);
    ~LoginStateMachine();
    LoginStateMachine(const LoginStateMachine&) = delete;
    LoginStateMachine& operator=(const LoginStateMachine&) = delete;

    // Exit of the current state, hints, entry of the new one (the current one again re-enters).
    void changeState(int32_t stateId, int32_t hint = -1, int32_t spareHint = -1);
    LoginStateBase* getState() const { return mpCurrent; }
    int32_t getStateId() const { return mpCurrent != nullptr ? mpCurrent->getId() : -1; }
    int32_t getPreviousStateId() const { return miPreviousId; }
    void setUseExternalLoginFlow(int8_t use) { mbUseExternalLoginFlow = use != 0; }
    bool getUseExternalLoginFlow() const { return mbUseExternalLoginFlow; }
    void setIgnoreLegalDocumentUpdate(int8_t ignore) { mbIgnoreLegalDocumentUpdate = ignore != 0; }
    // Only together with the external login flow.
    bool getIgnoreLegalDocumentUpdate() const
    {
        return mbIgnoreLegalDocumentUpdate && mbUseExternalLoginFlow;
    }

private:
    LoginStateInit mInit;
    LoginStateLoginPrompt mPrompt;
    LoginStateParentEmail mParentEmail;
    LoginStateCountrySelection mCountrySelection;
    LoginStateDisplayLegalDocs mDisplayLegalDocs;
    LoginStateDisplayLegalDocs mDisplayTos;
    LoginStateAccountCreation mAccountCreation;
    LoginStatePersona mPersona;
    LoginStateAuthenticated mAuthenticated;
    LoginStateBase* mpStates[LOGIN_STATE_COUNT] = {};
    LoginStateBase* mpCurrent = nullptr;
    int32_t miPreviousId = -1;
    bool mbUseExternalLoginFlow = false;
    bool mbIgnoreLegalDocumentUpdate = false;
};

} // namespace LoginManager
} // namespace Corva
