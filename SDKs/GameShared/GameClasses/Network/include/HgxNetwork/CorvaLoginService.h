#pragma once
// The game's sign-in on the online client's login manager (request types 1 to 4, 7 to 9). Each
// request becomes a call on the login manager of its user; the service listens to that manager
// and answers with the game's error for what the sign-in asks next (log-in details 14, a country
// 15, a persona 17, the terms 19) or how it failed. Only the latest request type is answered by
// the next callback. Once the user is authenticated during a log-in (types 1 and 3), a web session
// is asked for, and the log-in is answered with success only when its key has arrived: that key
// is what the game's web requests carry. Losing the connection or the sign-in answers every
// waiting request with 2 and forgets the key. The service also owns the translation of the
// client's error codes into the game's errors, refined by an account answer's field errors.
// The account, password, terms and opt-in requests (types 5, 6, 10 to 15, 21, 22) share the same
// table and answers: they create, link and reactivate accounts, change the e-mail and password,
// ask for the forgotten-password mail, read the account's opt-ins and the "SHARE_USAGE" setting,
// fetch the terms information and both legal texts, and keep and send the e-mail opt-ins.

#include <cstdint>
#include <optional>

#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/gen/AuthenticationRecords.h"
#include "CorvaSDK/gen/UtilRecords.h"
#include "HgxNetwork/CorvaAccountRequestMessages.h"
#include "HgxNetwork/CorvaRequestMessages.h"
#include "HgxNetwork/CorvaServiceBase.h"

namespace HgxNetwork {

// A terms-of-service answer (19): both texts as UTF-16, terminated, owned by the service.
struct ServerServiceTosResult {
    ServerServiceResult mResult;
    const char16_t* mpTermsOfService;
    const char16_t* mpPrivacyPolicy;
};

class CorvaLoginService : public CorvaServiceBase,
                          public Corva::CorvaStateEventHandler,
                          public Corva::LoginManager::LoginManagerListener {
public:
    static constexpr int32_t KI_SESSION_KEY_CHARS = 64;
    static constexpr int32_t KI_DOCUMENT_CHARS = 153600;
    static constexpr uint32_t KU_WEB_SESSION_TIMEOUT_MS = 10000;
    static constexpr uint8_t KU_NO_USER = 255;
    // The user setting that holds the player's share-usage choice ("TRUE" or "FALSE").
    static constexpr const char* KPC_SHARE_USAGE_KEY = "SHARE_USAGE";
    // The platform every terms request names, and how long each account request may take.
    static constexpr const char* KPC_PLATFORM = "ios";
    static constexpr uint32_t KU_ACCOUNT_TIMEOUT_MS = 10000;

    void Construct();
    bool Prepare() { return CorvaServiceBase::Prepare(); }
    // Forgets the session key.
    bool Release();
    void Destruct();

    void RegisterServices(NetworkServiceCollection* collection) override;
    void ProcessServerServiceRequest(const ServerServiceRequest* request) override;
    void CancelServerOperation(int) override { }
    const char* GetDebugName() override { return "Login Service"; }
    void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                    Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter) override;
    void Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator) override;

    void onCorvaStateChange(Corva::CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

    // The login manager's prompts and failures.
    void onDisplayCountrySelect() override;
    void onDisplayTos(const char* tos, const char* privacyPolicy) override;
    void onDisplayLegalDocs(const char* tos, const char* privacyPolicy) override;
    // Keeps a copy of the parameters the account will be created with, then answers 16.
    void onDisplayCreateAccount(const Corva::Authentication::CreateAccountParameters* params) override;
    // An account answer's failure, refined by its field errors.
    void onCreateAccountError(int32_t error,
                              const Corva::Authentication::FieldValidateErrorList& errors) override;
    void onPrepareForCreateAccountError(int32_t error) override;
    void onAssociateAccountError(int32_t error) override;
    void onDisplayLogin() override;
    void onLoginFailure(int32_t error) override;
    void onUpdateSpammableError(int32_t error) override;
    void onUpdateEmailPasswordError(int32_t error) override;
    void onForgotPasswordError(int32_t error) override;
    void onDisplayPersonas(const Corva::Authentication::PersonaDetailsVector* personas) override;
    void onLoginPersonaError(int32_t error) override;
    void onSdkError(int32_t error) override;
    void onLogout(int32_t error) override;

    void CreateWalSessionCb(const Corva::Authentication::SessionInfo* session, int32_t error,
                            Corva::JobId job);
    // The answers of the account requests.
    void GetAccountInfoCb(int32_t error, Corva::JobId job, bool vyEmailAllowed, bool partnerEmailAllowed);
    void UserSettingsLoadCb(const Corva::Util::UserSettingsResponse* response, int32_t error,
                            Corva::JobId job);
    void UserSettingsSaveCb(int32_t error, Corva::JobId job);
    void PasswordForgotCb(int32_t error, Corva::JobId job);
    void GetTosInfoCb(const Corva::Authentication::GetTosInfoResponse* response, int32_t error,
                      Corva::JobId job);
    void GetTosDocumentCb(const Corva::Authentication::GetLegalDocContentResponse* response, int32_t error,
                          Corva::JobId job);
    void GetPrivacyPolicyDocumentCb(const Corva::Authentication::GetLegalDocContentResponse* response,
                                    int32_t error, Corva::JobId job);

    // A hub with a user, user 0 authenticated and a session key.
    bool IsAuthenticated() const;
    // The game's error for the client's code; with a field error list, the field rules may
    // refine it.
    EServerError
    TranslateCorvaErrorToServerError(int32_t error,
                                     const Corva::Authentication::FieldValidationErrorVector* fields) const;
    bool DidLoginSucceed(unsigned int user) const;
    bool IsFirstLogin(unsigned int user) const;
    const char* GetLoggedInEMailAddress(unsigned int user) const;
    // The web session key (empty while there is none). A secret: never logged.
    const char* GetSessionKey() const { return macSessionKey; }
    int32_t GetCurrentLoginRequestType() const { return miCurrentType; }
    // The player's "SHARE_USAGE" choice: allowed until the account settings say otherwise.
    bool IsShareUsageAllowed() const { return mbShareUsage; }
    const char16_t* GetTermsOfService() const { return maTermsOfService; }
    const char16_t* GetPrivacyPolicy() const { return maPrivacyPolicy; }
    // The share-usage flag; then, with an online client, the two e-mail opt-ins: the signed-in
    // account's, or the ones stored locally (type 10) before a sign-in.
    void GetSpammable(unsigned int user, bool* vyEmailAllowed, bool* partnerEmailAllowed,
                      bool* shareUsage) const;
    // Whether a device sign-in offered an account for the e-mail.
    bool EMailHasVyAccount(unsigned int user) const;
    bool HasDownloadedTosInfo() const { return mbTosInfoDownloaded; }
    // The parameters of the account being created (null without an online client).
    const Corva::Authentication::CreateAccountParameters* GetAccountParameters() const
    {
        return mAccountParameters ? &*mAccountParameters : nullptr;
    }

private:
    // Answers every waiting request of the current type, then forgets the type.
    void AnswerCurrent(int32_t error, int32_t corvaError);
    void AnswerTranslated(int32_t error);
    void AnswerUnlessZero(int32_t error);
    Corva::LoginManager::LoginManager* LoginManagerOf(int32_t user) const;
    void ClearSessionKey();
    void ShowDocuments(const char* tos, const char* privacyPolicy);
    void OnCancelled(int32_t error) { onLogout(error); }
    // The account, password, terms and opt-in requests, once their entry is taken.
    void ProcessAccountRequest(const ServerServiceRequest* request, Corva::LoginManager::LoginManager* login);
    void StoreSpammables(const ServerServiceStoreSpammablesRequest* request);
    void SendSpammables(int32_t user);
    void FetchTosInfo(int32_t user);
    void FetchTosDocuments(int32_t user);
    // The country of the terms requests: the last two letters of the client's locale (enUS: US).
    void FillLegalDocRequest(Corva::Authentication::GetLegalDocContentRequest& request) const;
    // Answer the current type with a failure when what the request needs is missing (a client's
    // component, the account parameters), or when a reply failed or came without its record;
    // true when answered.
    bool AnswerIfMissing(const void* needed);
    bool AnswerIfFailed(int32_t error, const void* response);
    // A request the online client could not send is answered at once: nothing would answer it.
    void AnswerUnsent(Corva::JobId job);
    // Overwrites the password the account parameters hold, then empties it.
    void WipeAccountPassword();

    Corva::LoginManager::LoginManager* mpLoginManager = nullptr;
    int32_t miCurrentType = -1;
    bool mbLoginInProgress = false;
    bool mbWebSessionPending = false;
    uint8_t muLoginUser = KU_NO_USER;
    bool mbShareUsage = true;
    // The opt-ins waiting for the share-usage setting to be saved (type 11).
    bool mbSpammableUpdatePending = false;
    int32_t miSpammableUpdateUser = -1;
    bool mbPendingVyEmailAllowed = false;
    bool mbPendingPartnerEmailAllowed = false;
    bool mbPendingShareUsage = false;
    bool mbTosInfoDownloaded = false;
    bool mbVyEmailAllowed = false;
    bool mbPartnerEmailAllowed = false;
    // Made when the online client comes and dropped (its password wiped) when it goes.
    std::optional<Corva::Authentication::CreateAccountParameters> mAccountParameters;
    char macSessionKey[KI_SESSION_KEY_CHARS + 1] = {};
    char16_t maTermsOfService[KI_DOCUMENT_CHARS] = {};
    char16_t maPrivacyPolicy[KI_DOCUMENT_CHARS] = {};
};

} // namespace HgxNetwork
