#include "HgxNetwork/CorvaLoginService.h"

#include <cstring>

#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "HgxCore/HgxUnicode.h"
#include "HgxNetwork/NetworkServiceCollection.h"
#include "LoginText.h"

namespace HgxNetwork {

namespace {

using Corva::CorvaStateProvider;

// The refusals of the sign-in that the game tells apart; every other code is a plain failure.
constexpr CorvaErrorMapping KA_ERROR_CODE_MAPPING_TABLE[] = {
    {0x000B0001, E_SERVER_ERROR_INVALID_USER}, // AUTH_ERR_INVALID_USER
    {0x000C0001, E_SERVER_ERROR_INVALID_PASSWORD}, // AUTH_ERR_INVALID_PASSWORD
    {0x000F0001, E_SERVER_ERROR_EXISTS}, // AUTH_ERR_EXISTS
    {0x00100001, E_SERVER_ERROR_TOO_YOUNG}, // AUTH_ERR_TOO_YOUNG
    {0x00120001, E_SERVER_ERROR_NO_PERSONA}, // AUTH_ERR_PERSONA_NOT_FOUND
    {0x00130001, E_SERVER_ERROR_PERSONA_INACTIVE}, // AUTH_ERR_PERSONA_INACTIVE
    {0x00140001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_INVALID_PMAIL
    {0x00150001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_INVALID_FIELD
    {0x00160001, E_SERVER_ERROR_INVALID_EMAIL}, // AUTH_ERR_INVALID_EMAIL
    {0x00200001, E_SERVER_ERROR_PERSONA_BANNED}, // AUTH_ERR_PERSONA_BANNED
    {0x00290001, E_SERVER_ERROR_DEACTIVATED}, // AUTH_ERR_DEACTIVATED
    {0x002A0001, E_SERVER_ERROR_PENDING}, // AUTH_ERR_PENDING
    {0x002B0001, E_SERVER_ERROR_BANNED}, // AUTH_ERR_BANNED
    {0x002C0001, E_SERVER_ERROR_DISABLED}, // AUTH_ERR_DISABLED
    {0x00C90001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_INVALID_CHARS
    {0x00CA0001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_TOO_SHORT
    {0x00CB0001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_TOO_LONG
    {0x00CC0001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_MUST_BEGIN_WITH_LETTER
    {0x00CD0001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_MISSING
    {0x00CE0001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_INVALID
    {0x00CF0001, E_SERVER_ERROR_FIELD_NOT_ALLOWED}, // AUTH_ERR_FIELD_NOT_ALLOWED
    {0x00D00001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_NEEDS_SPECIAL_CHARS
    {0x00D10001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_ALREADY_EXISTS
    {0x00D20001, E_SERVER_ERROR_INVALID_FIELD}, // AUTH_ERR_FIELD_NEEDS_CONSENT
    {0x00D30001, E_SERVER_ERROR_TOO_YOUNG}, // AUTH_ERR_FIELD_TOO_YOUNG
};

// The account fields and causes the field rules name.
enum EQuorvexField : int32_t {
    E_FIELD_PASSWORD = 1,
    E_FIELD_EMAIL = 2,
    E_FIELD_DISPLAY_NAME = 4,
    E_FIELD_DOB = 6
};
enum EQuorvexCause : int32_t { E_CAUSE_INVALID_VALUE = 1, E_CAUSE_TOO_SHORT = 7 };
constexpr int32_t KI_ANY_CAUSE = -1;

// A rule refines the error it matches when exactly one field error names its field (and cause).
struct FieldErrorRule {
    EServerError meMatches;
    EServerError meGives;
    int32_t miField;
    int32_t miCause;
};

constexpr FieldErrorRule KA_FIELD_ERROR_CODE_MAPPING_TABLE[] = {
    {E_SERVER_ERROR_INVALID_FIELD, E_SERVER_ERROR_DISPLAY_NAME_TOO_SHORT, E_FIELD_DISPLAY_NAME,
     E_CAUSE_TOO_SHORT},
    {E_SERVER_ERROR_INVALID_FIELD, E_SERVER_ERROR_PASSWORD_TOO_SHORT, E_FIELD_PASSWORD, E_CAUSE_TOO_SHORT},
    {E_SERVER_ERROR_INVALID_FIELD, E_SERVER_ERROR_TOO_YOUNG, E_FIELD_DOB, E_CAUSE_INVALID_VALUE},
    {E_SERVER_ERROR_INVALID_PASSWORD, E_SERVER_ERROR_PASSWORD_TOO_SHORT, E_FIELD_PASSWORD, E_CAUSE_TOO_SHORT},
    {E_SERVER_ERROR_INVALID_PASSWORD, E_SERVER_ERROR_PASSWORD_INVALID, E_FIELD_PASSWORD,
     E_CAUSE_INVALID_VALUE},
    {E_SERVER_ERROR_EXISTS, E_SERVER_ERROR_EMAIL_EXISTS, E_FIELD_EMAIL, KI_ANY_CAUSE},
    {E_SERVER_ERROR_EXISTS, E_SERVER_ERROR_DISPLAY_NAME_EXISTS, E_FIELD_DISPLAY_NAME, KI_ANY_CAUSE},
    {E_SERVER_ERROR_INVALID_FIELD, E_SERVER_ERROR_INVALID_EMAIL, E_FIELD_EMAIL, KI_ANY_CAUSE},
    {E_SERVER_ERROR_INVALID_FIELD, E_SERVER_ERROR_DISPLAY_NAME_INVALID, E_FIELD_DISPLAY_NAME, KI_ANY_CAUSE},
    {E_SERVER_ERROR_INVALID_FIELD, E_SERVER_ERROR_PASSWORD_INVALID, E_FIELD_PASSWORD, KI_ANY_CAUSE},
};

} // namespace

void CorvaLoginService::Construct()
{
    CorvaServiceBase::Construct(
        KA_ERROR_CODE_MAPPING_TABLE,
        static_cast<int32_t>(sizeof(KA_ERROR_CODE_MAPPING_TABLE) / sizeof(KA_ERROR_CODE_MAPPING_TABLE[0])));
    mpLoginManager = nullptr;
    miCurrentType = -1;
    mbLoginInProgress = false;
    mbWebSessionPending = false;
    muLoginUser = KU_NO_USER;
    mbShareUsage = true;
    mbSpammableUpdatePending = false;
    miSpammableUpdateUser = -1;
    mbPendingVyEmailAllowed = mbPendingPartnerEmailAllowed = mbPendingShareUsage = false;
    mbTosInfoDownloaded = false;
    mbVyEmailAllowed = mbPartnerEmailAllowed = false;
    ClearSessionKey();
    maTermsOfService[0] = u'\0';
    maPrivacyPolicy[0] = u'\0';
}

bool CorvaLoginService::Release()
{
    const bool released = CorvaServiceBase::Release();
    ClearSessionKey();
    return released;
}

void CorvaLoginService::Destruct()
{
    ClearSessionKey();
    WipeAccountPassword();
    mAccountParameters.reset();
    mpLoginManager = nullptr;
    CorvaServiceBase::Destruct();
}

void CorvaLoginService::ClearSessionKey()
{
    // The key is a secret: wiped, not only cut.
    std::memset(macSessionKey, 0, sizeof(macSessionKey));
}

void CorvaLoginService::RegisterServices(NetworkServiceCollection* collection)
{
    for (int32_t type = E_REQUEST_LOG_IN; type <= E_REQUEST_REACTIVATE_ACCOUNT; ++type)
        collection->RegisterServiceProvider(type, this);
    collection->RegisterServiceProvider(E_REQUEST_TOS_INFO, this);
    collection->RegisterServiceProvider(E_REQUEST_TOS_DOCUMENTS, this);
}

void CorvaLoginService::Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                                   Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter)
{
    CorvaServiceBase::Initialise(hub, allocator, adapter);
    if (hub == nullptr)
        return;
    mAccountParameters.emplace(Corva::MEM_GROUP_DEFAULT);
    hub->addUserStateEventHandler(this, 0);
    if (Corva::LoginManager::LoginManager* login = hub->getLoginManager(0))
        login->addListener(this);
}

void CorvaLoginService::Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator)
{
    if (Corva::CorvaHub* own = GetHub()) {
        if (Corva::LoginManager::LoginManager* login = own->getLoginManager(0))
            login->removeListener(this);
        own->removeUserStateEventHandler(this, 0);
        // A web session still asked for must not answer a service without a hub.
        own->getScheduler().removeByAssociatedObject(this);
    }
    mpLoginManager = nullptr;
    mbWebSessionPending = false;
    WipeAccountPassword();
    mAccountParameters.reset();
    CorvaServiceBase::Shutdown(hub, allocator);
}

Corva::LoginManager::LoginManager* CorvaLoginService::LoginManagerOf(int32_t user) const
{
    Corva::CorvaHub* hub = GetHub();
    if (hub == nullptr || user < 0)
        return nullptr;
    return hub->getLoginManager(static_cast<uint32_t>(user));
}

bool CorvaLoginService::IsAuthenticated() const
{
    Corva::CorvaHub* hub = GetHub();
    if (hub == nullptr || hub->getUserCount() == 0 || hub->getUserStateProvider(0) == nullptr)
        return false;
    return hub->getUserStateProvider(0)->getState() == CorvaStateProvider::STATE_AUTHENTICATED &&
           macSessionKey[0] != '\0';
}

bool CorvaLoginService::DidLoginSucceed(unsigned int user) const
{
    const Corva::LoginManager::LoginManager* login = LoginManagerOf(static_cast<int32_t>(user));
    return login != nullptr && login->getLastLoginError() == 0;
}

bool CorvaLoginService::IsFirstLogin(unsigned int user) const
{
    const Corva::LoginManager::LoginManager* login = LoginManagerOf(static_cast<int32_t>(user));
    return login != nullptr && IsAuthenticated() && login->isFirstLogin();
}

const char* CorvaLoginService::GetLoggedInEMailAddress(unsigned int user) const
{
    const Corva::LoginManager::LoginManager* login = LoginManagerOf(static_cast<int32_t>(user));
    return login != nullptr && IsAuthenticated() ? login->getEmail() : nullptr;
}

void CorvaLoginService::ProcessServerServiceRequest(const ServerServiceRequest* request)
{
    const int32_t type = request->miType;
    if (type == E_REQUEST_STORE_SPAMMABLES) {
        // Only kept: no entry, no answer, the current type untouched.
        StoreSpammables(reinterpret_cast<const ServerServiceStoreSpammablesRequest*>(request));
        return;
    }
    miCurrentType = type;
    if (!TakeEntry(type, request->miOperationId))
        return;
    int32_t user = 0;
    switch (type) {
    case E_REQUEST_LOG_IN:
        user = reinterpret_cast<const ServerServiceLogInRequest*>(request)->miUser;
        break;
    case E_REQUEST_PC_LOG_IN:
        user = reinterpret_cast<const ServerServicePCLogInRequest*>(request)->miUser;
        break;
    case E_REQUEST_SILENT_LOG_IN:
        user = reinterpret_cast<const ServerServiceSilentLogInRequest*>(request)->miUser;
        break;
    case E_REQUEST_PELMAR_LOG_IN:
        user = reinterpret_cast<const ServerServicePelmarLogInRequest*>(request)->miUser;
        break;
    case E_REQUEST_ADD_PERSONA:
        user = reinterpret_cast<const ServerServiceAddPersonaRequest*>(request)->miUser;
        break;
    case E_REQUEST_ACCEPT_TOS:
        user = reinterpret_cast<const ServerServiceAcceptTosRequest*>(request)->miUser;
        break;
    case E_REQUEST_CREATE_ACCOUNT:
        user = reinterpret_cast<const ServerServiceCreateAccountRequest*>(request)->miUser;
        break;
    case E_REQUEST_ASSOCIATE_ACCOUNT:
        user = reinterpret_cast<const ServerServiceAssociateAccountRequest*>(request)->miUser;
        break;
    case E_REQUEST_FORGOT_PASSWORD:
        user = reinterpret_cast<const ServerServiceForgotPasswordRequest*>(request)->miUser;
        break;
    case E_REQUEST_UPDATE_EMAIL_AND_PASSWORD:
        user = reinterpret_cast<const ServerServiceUpdateEmailAndPasswordRequest*>(request)->miUser;
        break;
    case E_REQUEST_REACTIVATE_ACCOUNT:
        user = reinterpret_cast<const ServerServiceReactivateAccountRequest*>(request)->miUser;
        break;
    default:
        user = reinterpret_cast<const ServerServiceUserRequest*>(request)->miUser;
        break;
    }
    mpLoginManager = LoginManagerOf(user);
    Corva::LoginManager::LoginManager* login = mpLoginManager;
    if (login == nullptr) {
        // No online client (or no such user): nothing can answer later.
        AnswerCurrent(E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    switch (type) {
    case E_REQUEST_LOG_IN:
        if (IsAuthenticated()) {
            AnswerCurrent(E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
        } else if (login->getState() != CorvaStateProvider::STATE_AUTHENTICATED) {
            mbLoginInProgress = true;
            muLoginUser = static_cast<uint8_t>(user);
            login->startLoginProcess();
        }
        break;
    case E_REQUEST_PC_LOG_IN: {
        const auto* pc = reinterpret_cast<const ServerServicePCLogInRequest*>(request);
        char email[KI_EMAIL_CHARS] = {};
        char password[KI_PASSWORD_CHARS] = {};
        Narrow(email, pc->macEmail);
        Narrow(password, pc->macPassword);
        login->login(email, password, nullptr, 0);
        WipeText(password);
        break;
    }
    case E_REQUEST_SILENT_LOG_IN: {
        if (login->getState() == CorvaStateProvider::STATE_AUTHENTICATED) {
            AnswerCurrent(E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
            break;
        }
        const auto* silent = reinterpret_cast<const ServerServiceSilentLogInRequest*>(request);
        Corva::LoginManager::PersistedLoginInfo info;
        CopyTerminated(info.maToken, silent->macToken);
        info.miTokenType = silent->miTokenType;
        info.miPersonaId = silent->miPersonaId;
        mbLoginInProgress = true;
        muLoginUser = static_cast<uint8_t>(user);
        login->startSilentLoginProcess(&info);
        std::memset(info.maToken, 0, sizeof(info.maToken));
        break;
    }
    case E_REQUEST_PELMAR_LOG_IN: {
        const auto* pelmar = reinterpret_cast<const ServerServicePelmarLogInRequest*>(request);
        char token[KI_AUTH_TOKEN_BYTES];
        CopyTerminated(token, pelmar->macToken);
        login->login(nullptr, nullptr, token, Corva::Authentication::AUTHTOKEN);
        std::memset(token, 0, sizeof(token));
        break;
    }
    case E_REQUEST_ACCEPT_TOS:
        if (reinterpret_cast<const ServerServiceAcceptTosRequest*>(request)->mbAccepted != 0) {
            // Answered by what the sign-in shows next (the account creation, the personas).
            login->acceptLegalDocs();
        } else {
            login->rejectLegalDocs();
            AnswerCurrent(E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
        }
        break;
    case E_REQUEST_CANCEL_LOG_IN:
        login->cancelLogin(
            Corva::LoginManager::LoginManager::ResultCallback::bind<CorvaLoginService,
                                                                    &CorvaLoginService::OnCancelled>(this));
        break;
    case E_REQUEST_ADD_PERSONA: {
        const auto* persona = reinterpret_cast<const ServerServiceAddPersonaRequest*>(request);
        char name[KI_PERSONA_CHARS] = {};
        Narrow(name, persona->macPersona, KI_PERSONA_CHARS - 1);
        login->createPersona(name);
        break;
    }
    default:
        ProcessAccountRequest(request, login);
        break;
    }
}

void CorvaLoginService::AnswerCurrent(int32_t error, int32_t corvaError)
{
    if (miCurrentType >= 0)
        CompleteType(miCurrentType, error, corvaError);
    miCurrentType = -1;
}

void CorvaLoginService::AnswerTranslated(int32_t error)
{
    AnswerCurrent(TranslateCorvaErrorToServerError(error, nullptr), error);
}

void CorvaLoginService::AnswerUnlessZero(int32_t error)
{
    if (error == 0)
        AnswerCurrent(E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
    else
        AnswerTranslated(error);
}

EServerError CorvaLoginService::TranslateCorvaErrorToServerError(
    int32_t error, const Corva::Authentication::FieldValidationErrorVector* fields) const
{
    const EServerError translated = TranslateCorvaError(error);
    if (fields == nullptr)
        return translated;
    for (const FieldErrorRule& rule : KA_FIELD_ERROR_CODE_MAPPING_TABLE) {
        if (rule.meMatches != translated)
            continue;
        int32_t matching = 0;
        for (size_t i = 0; i < fields->size(); ++i) {
            const Corva::Authentication::FieldValidationError* field = (*fields)[i];
            if (field != nullptr && field->mField == rule.miField &&
                (rule.miCause == KI_ANY_CAUSE || field->mError == rule.miCause))
                ++matching;
        }
        if (matching == 1)
            return rule.meGives;
    }
    return translated;
}

void CorvaLoginService::onCorvaStateChange(Corva::CorvaStateProvider*, uint32_t, int32_t oldState,
                                           int32_t newState, int32_t error)
{
    if (error != 0) {
        if (oldState >= CorvaStateProvider::STATE_AUTHENTICATED &&
            newState <= CorvaStateProvider::STATE_AUTHENTICATING) {
            CompleteAll(E_SERVER_ERROR_DISCONNECTED, error);
            ClearSessionKey();
            miCurrentType = -1;
        } else if (miCurrentType >= 0) {
            AnswerTranslated(error);
        }
    }
    if (newState <= CorvaStateProvider::STATE_NETWORK_CONNECTED &&
        oldState >= CorvaStateProvider::STATE_SERVER_CONNECTING && miCurrentType >= 0) {
        CompleteAll(E_SERVER_ERROR_DISCONNECTED, error);
        miCurrentType = -1;
        ClearSessionKey();
    }
    // The key belongs to the authenticated session: a session that ended in any way (also a
    // disconnect the game asked for, with nothing waiting) must not leave it for the web requests.
    if (oldState >= CorvaStateProvider::STATE_AUTHENTICATED &&
        newState < CorvaStateProvider::STATE_AUTHENTICATED)
        ClearSessionKey();
    if (mbLoginInProgress && miCurrentType >= 0 && newState == CorvaStateProvider::STATE_AUTHENTICATED) {
        Corva::CorvaHub* hub = GetHub();
        Corva::ComponentManager* manager = hub != nullptr ? hub->getComponentManager(0) : nullptr;
        auto* authentication =
            manager != nullptr
                ? static_cast<Corva::Authentication::AuthenticationComponent*>(
                      manager->getComponentById(Corva::Authentication::AuthenticationComponent::COMPONENT_ID))
                : nullptr;
        if (authentication == nullptr) {
            CreateWalSessionCb(nullptr, static_cast<int32_t>(0x80060000u), Corva::JobId());
            return;
        }
        using Callback = Corva::Authentication::AuthenticationComponent::CreateWalUserSessionCb;
        mbWebSessionPending = true;
        const Corva::JobId job = authentication->createWalUserSession(
            Callback::bind<CorvaLoginService, &CorvaLoginService::CreateWalSessionCb>(this),
            KU_WEB_SESSION_TIMEOUT_MS);
        if (!job.isValid())
            CreateWalSessionCb(nullptr, static_cast<int32_t>(0x80060000u), job);
    }
}

void CorvaLoginService::CreateWalSessionCb(const Corva::Authentication::SessionInfo* session, int32_t error,
                                           Corva::JobId)
{
    mbWebSessionPending = false;
    mbLoginInProgress = false;
    muLoginUser = KU_NO_USER;
    if (error != 0 || session == nullptr) {
        // A reply without a record counts as a failure of its own.
        const int32_t code = error != 0 ? error : static_cast<int32_t>(0x80220000u);
        if (GetHub() != nullptr && GetHub()->getConnectionManager() != nullptr)
            GetHub()->getConnectionManager()->disconnect(0);
        AnswerTranslated(code);
        return;
    }
    ClearSessionKey();
    std::strncpy(macSessionKey, session->mSessionKey.c_str(), KI_SESSION_KEY_CHARS);
    macSessionKey[KI_SESSION_KEY_CHARS] = '\0';
    AnswerCurrent(E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
}

void CorvaLoginService::onDisplayCountrySelect()
{
    AnswerCurrent(E_SERVER_ERROR_DISPLAY_COUNTRY, KI_NO_CORVA_ERROR);
}

void CorvaLoginService::ShowDocuments(const char* tos, const char* privacyPolicy)
{
    HgxUnicode::ConvertUtf8ToUtf16N(tos != nullptr ? tos : "", maTermsOfService, KI_DOCUMENT_CHARS);
    HgxUnicode::ConvertUtf8ToUtf16N(privacyPolicy != nullptr ? privacyPolicy : "", maPrivacyPolicy,
                                    KI_DOCUMENT_CHARS);
    if (miCurrentType >= 0) {
        // Each waiting request of the type gets the texts with its answer.
        const int32_t type = miCurrentType;
        miCurrentType = -1;
        ServerServiceTosResult result{
            {0, E_SERVER_ERROR_DISPLAY_TOS, KI_NO_CORVA_ERROR}, maTermsOfService, maPrivacyPolicy};
        CompleteType(type, &result.mResult, static_cast<int32_t>(sizeof(result)));
    }
}

void CorvaLoginService::onDisplayTos(const char* tos, const char* privacyPolicy)
{
    ShowDocuments(tos, privacyPolicy);
}

void CorvaLoginService::onDisplayLegalDocs(const char* tos, const char* privacyPolicy)
{
    ShowDocuments(tos, privacyPolicy);
}

void CorvaLoginService::onPrepareForCreateAccountError(int32_t error)
{
    AnswerTranslated(error);
}

void CorvaLoginService::onAssociateAccountError(int32_t error)
{
    AnswerTranslated(error);
}

void CorvaLoginService::onDisplayLogin()
{
    AnswerCurrent(E_SERVER_ERROR_DISPLAY_LOGIN, KI_NO_CORVA_ERROR);
}

void CorvaLoginService::onLoginFailure(int32_t error)
{
    AnswerTranslated(error);
}

void CorvaLoginService::onSdkError(int32_t error)
{
    AnswerTranslated(error);
}

void CorvaLoginService::onDisplayCreateAccount(const Corva::Authentication::CreateAccountParameters* params)
{
    if (params != nullptr && mAccountParameters && &*mAccountParameters != params) {
        WipeAccountPassword();
        Corva::copyTdf(*mAccountParameters, *params);
        // The game reads the suggested e-mail and language; a password the sign-in still holds
        // from an earlier attempt is not kept here.
        WipeAccountPassword();
    }
    AnswerCurrent(E_SERVER_ERROR_DISPLAY_CREATE_ACCOUNT, KI_NO_CORVA_ERROR);
}

void CorvaLoginService::onCreateAccountError(int32_t error,
                                             const Corva::Authentication::FieldValidateErrorList& errors)
{
    AnswerCurrent(TranslateCorvaErrorToServerError(error, &errors.mList), error);
}

void CorvaLoginService::onUpdateSpammableError(int32_t error)
{
    AnswerUnlessZero(error);
}

void CorvaLoginService::onUpdateEmailPasswordError(int32_t error)
{
    AnswerUnlessZero(error);
}

void CorvaLoginService::onForgotPasswordError(int32_t error)
{
    AnswerUnlessZero(error);
}

void CorvaLoginService::onLoginPersonaError(int32_t error)
{
    AnswerUnlessZero(error);
}

void CorvaLoginService::onDisplayPersonas(const Corva::Authentication::PersonaDetailsVector* personas)
{
    if (personas != nullptr && personas->size() > 0 && (*personas)[0] != nullptr &&
        mpLoginManager != nullptr) {
        mpLoginManager->loginPersona((*personas)[0]->mDisplayName.c_str());
        return;
    }
    AnswerCurrent(E_SERVER_ERROR_NO_PERSONA, KI_NO_CORVA_ERROR);
}

void CorvaLoginService::onLogout(int32_t error)
{
    if (miCurrentType != E_REQUEST_CANCEL_LOG_IN)
        return;
    mbLoginInProgress = false;
    muLoginUser = KU_NO_USER;
    AnswerUnlessZero(error);
}

} // namespace HgxNetwork
