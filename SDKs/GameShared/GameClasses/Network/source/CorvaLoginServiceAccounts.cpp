// The sign-in service's account, password, terms and opt-in requests (types 5, 6, 10 to 15, 21
// and 22). Each is started like every request of the service (current type, a waiting entry, the
// user's login manager) and answered either by the login manager's listener calls or by the
// online client's replies below. Passwords are narrowed into local buffers, handed on and wiped;
// none is kept or logged.
#include <cstring>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "HgxCore/HgxUnicode.h"
#include "HgxNetwork/CorvaLoginService.h"
#include "LoginText.h"

namespace HgxNetwork {

namespace {

using Corva::Authentication::AuthenticationComponent;
using Corva::Util::UtilComponent;

// The user's proxy of the component, or null without a client or such a component.
template <class C>
C* ComponentOf(Corva::CorvaHub* hub, uint32_t user)
{
    Corva::ComponentManager* manager = hub != nullptr ? hub->getComponentManager(user) : nullptr;
    return manager != nullptr ? static_cast<C*>(manager->getComponentById(C::COMPONENT_ID)) : nullptr;
}

constexpr const char* KPC_TRUE = "TRUE";
constexpr const char* KPC_FALSE = "FALSE";

} // namespace

void CorvaLoginService::ProcessAccountRequest(const ServerServiceRequest* request,
                                              Corva::LoginManager::LoginManager* login)
{
    char email[KI_EMAIL_CHARS] = {};
    char password[KI_PASSWORD_CHARS] = {};
    switch (request->miType) {
    case E_REQUEST_CREATE_ACCOUNT:
    case E_REQUEST_REACTIVATE_ACCOUNT: {
        if (!mAccountParameters) {
            AnswerCurrent(E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
            return;
        }
        Corva::Authentication::CreateAccountParameters& params = *mAccountParameters;
        if (request->miType == E_REQUEST_CREATE_ACCOUNT) {
            const auto* create = reinterpret_cast<const ServerServiceCreateAccountRequest*>(request);
            char language[KI_LANGUAGE_BYTES];
            CopyTerminated(language, create->macLanguage);
            Narrow(email, create->macEmail);
            Narrow(password, create->macPassword);
            params.mLanguage.set(language);
        } else {
            const auto* reactivate = reinterpret_cast<const ServerServiceReactivateAccountRequest*>(request);
            Narrow(email, reactivate->macEmail);
            Narrow(password, reactivate->macPassword);
        }
        params.mEmail.set(email);
        params.mPassword.set(password);
        WipeText(password);
        // The sign-in copies the parameters into its own request; the service keeps no password.
        login->createAccount(params);
        WipeAccountPassword();
        break;
    }
    case E_REQUEST_ASSOCIATE_ACCOUNT: {
        const auto* associate = reinterpret_cast<const ServerServiceAssociateAccountRequest*>(request);
        Narrow(email, associate->macEmail);
        Narrow(password, associate->macPassword);
        if (mAccountParameters)
            mAccountParameters->mEmail.set(email);
        login->associateAccount(email, password);
        WipeText(password);
        break;
    }
    case E_REQUEST_UPDATE_EMAIL_AND_PASSWORD: {
        const auto* update = reinterpret_cast<const ServerServiceUpdateEmailAndPasswordRequest*>(request);
        char current[KI_PASSWORD_CHARS] = {};
        Narrow(email, update->macEmail);
        Narrow(password, update->macPassword);
        Narrow(current, update->macCurrentPassword);
        // Answered by the login manager's onUpdateEmailPasswordError.
        login->updateEmailPassword(update->mbEmailGiven != 0 ? email : nullptr,
                                   update->mbPasswordGiven != 0 ? password : nullptr, current,
                                   Corva::LoginManager::LoginManager::ResultCallback());
        WipeText(password);
        WipeText(current);
        break;
    }
    case E_REQUEST_FORGOT_PASSWORD: {
        const auto* forgot = reinterpret_cast<const ServerServiceForgotPasswordRequest*>(request);
        auto* authentication =
            ComponentOf<AuthenticationComponent>(GetHub(), static_cast<uint32_t>(forgot->miUser));
        if (AnswerIfMissing(authentication))
            return;
        Narrow(email, forgot->macEmail);
        Corva::Authentication::PasswordForgotRequest mail(Corva::MEM_GROUP_FRAMEWORK_TEMP);
        mail.mEmail.set(email);
        AnswerUnsent(authentication->passwordForgot(
            mail,
            AuthenticationComponent::ErrorCb::bind<CorvaLoginService, &CorvaLoginService::PasswordForgotCb>(
                this),
            KU_ACCOUNT_TIMEOUT_MS));
        break;
    }
    case E_REQUEST_ACCOUNT_INFO:
        login->getAccountInfo(Corva::LoginManager::LoginManager::AccountInfoCallback::bind<
                              CorvaLoginService, &CorvaLoginService::GetAccountInfoCb>(this));
        break;
    case E_REQUEST_SEND_SPAMMABLES:
        SendSpammables(reinterpret_cast<const ServerServiceUserRequest*>(request)->miUser);
        break;
    case E_REQUEST_TOS_INFO:
        FetchTosInfo(reinterpret_cast<const ServerServiceUserRequest*>(request)->miUser);
        break;
    case E_REQUEST_TOS_DOCUMENTS:
        FetchTosDocuments(reinterpret_cast<const ServerServiceUserRequest*>(request)->miUser);
        break;
    default:
        break;
    }
}

bool CorvaLoginService::AnswerIfMissing(const void* needed)
{
    if (needed != nullptr)
        return false;
    AnswerCurrent(E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
    return true;
}

bool CorvaLoginService::AnswerIfFailed(int32_t error, const void* response)
{
    if (error != 0)
        AnswerTranslated(error);
    else if (response == nullptr)
        AnswerCurrent(E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
    return error != 0 || response == nullptr;
}

void CorvaLoginService::AnswerUnsent(Corva::JobId job)
{
    if (!job.isValid())
        AnswerCurrent(E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
}

void CorvaLoginService::WipeAccountPassword()
{
    if (mAccountParameters)
        mAccountParameters->mPassword.wipe();
}

void CorvaLoginService::PasswordForgotCb(int32_t error, Corva::JobId)
{
    AnswerUnlessZero(error);
}

// ---- account information and the share-usage setting ------------------------------------------

void CorvaLoginService::GetAccountInfoCb(int32_t error, Corva::JobId, bool, bool)
{
    if (error != 0) {
        AnswerTranslated(error);
        return;
    }
    const uint32_t user = mpLoginManager != nullptr ? mpLoginManager->getSessionData().miUserIndex : 0;
    UtilComponent* util = ComponentOf<UtilComponent>(GetHub(), user);
    if (AnswerIfMissing(util))
        return;
    Corva::Util::UserSettingsLoadRequest load(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    load.mKey.set(KPC_SHARE_USAGE_KEY);
    AnswerUnsent(util->userSettingsLoad(
        load,
        UtilComponent::UserSettingsLoadCb::bind<CorvaLoginService, &CorvaLoginService::UserSettingsLoadCb>(
            this),
        KU_ACCOUNT_TIMEOUT_MS));
}

void CorvaLoginService::UserSettingsLoadCb(const Corva::Util::UserSettingsResponse* response, int32_t error,
                                           Corva::JobId)
{
    int32_t gameError = E_SERVER_ERROR_NONE;
    if (error == UtilComponent::UTIL_USS_RECORD_NOT_FOUND) {
        // Never saved: the setting keeps its value.
    } else if (error != 0) {
        gameError = TranslateCorvaErrorToServerError(error, nullptr);
    } else if (response != nullptr && std::strcmp(response->mKey.c_str(), KPC_SHARE_USAGE_KEY) == 0) {
        mbShareUsage = std::strcmp(response->mData.c_str(), KPC_TRUE) == 0;
    }
    AnswerCurrent(gameError, error);
}

// ---- the e-mail opt-ins -------------------------------------------------------------------------

void CorvaLoginService::StoreSpammables(const ServerServiceStoreSpammablesRequest* request)
{
    mbVyEmailAllowed = request->mbVyEmailAllowed != 0;
    mbPartnerEmailAllowed = request->mbPartnerEmailAllowed != 0;
}

void CorvaLoginService::SendSpammables(int32_t user)
{
    UtilComponent* util = ComponentOf<UtilComponent>(GetHub(), static_cast<uint32_t>(user));
    if (AnswerIfMissing(util))
        return;
    mbSpammableUpdatePending = true;
    miSpammableUpdateUser = user;
    mbPendingVyEmailAllowed = mbVyEmailAllowed;
    mbPendingPartnerEmailAllowed = mbPartnerEmailAllowed;
    mbPendingShareUsage = mbShareUsage;
    Corva::Util::UserSettingsSaveRequest save(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    save.mKey.set(KPC_SHARE_USAGE_KEY);
    save.mData.set(mbShareUsage ? KPC_TRUE : KPC_FALSE);
    const Corva::JobId job = util->userSettingsSave(
        save,
        UtilComponent::UserSettingsSaveCb::bind<CorvaLoginService, &CorvaLoginService::UserSettingsSaveCb>(
            this),
        KU_ACCOUNT_TIMEOUT_MS);
    if (!job.isValid()) {
        mbSpammableUpdatePending = false;
        miSpammableUpdateUser = -1;
        AnswerUnsent(job);
    }
}

void CorvaLoginService::UserSettingsSaveCb(int32_t error, Corva::JobId)
{
    int32_t gameError = E_SERVER_ERROR_NONE;
    if (error != 0)
        gameError = TranslateCorvaErrorToServerError(error, nullptr);
    else
        mbShareUsage = mbPendingShareUsage;
    if (!mbSpammableUpdatePending) {
        AnswerCurrent(gameError, error);
        return;
    }
    // A failed save still sends the e-mail opt-ins; their answer (onUpdateSpammableError) answers
    // the request.
    Corva::LoginManager::LoginManager* login = LoginManagerOf(miSpammableUpdateUser);
    const bool vyEmailAllowed = mbPendingVyEmailAllowed;
    const bool partnerEmailAllowed = mbPendingPartnerEmailAllowed;
    mbSpammableUpdatePending = false;
    miSpammableUpdateUser = -1;
    mbPendingVyEmailAllowed = mbPendingPartnerEmailAllowed = mbPendingShareUsage = false;
    if (AnswerIfMissing(login))
        return;
    mpLoginManager = login;
    login->updateSpammable(vyEmailAllowed, partnerEmailAllowed,
                           Corva::LoginManager::LoginManager::ResultCallback());
}

void CorvaLoginService::GetSpammable(unsigned int user, bool* vyEmailAllowed, bool* partnerEmailAllowed,
                                     bool* shareUsage) const
{
    if (shareUsage != nullptr)
        *shareUsage = mbShareUsage;
    if (GetHub() == nullptr)
        return;
    bool vy = mbVyEmailAllowed;
    bool partner = mbPartnerEmailAllowed;
    if (IsAuthenticated()) {
        const Corva::LoginManager::LoginManager* login = LoginManagerOf(static_cast<int32_t>(user));
        if (login != nullptr)
            login->getSpammable(vy, partner);
    }
    if (vyEmailAllowed != nullptr)
        *vyEmailAllowed = vy;
    if (partnerEmailAllowed != nullptr)
        *partnerEmailAllowed = partner;
}

bool CorvaLoginService::EMailHasVyAccount(unsigned int user) const
{
    const Corva::LoginManager::LoginManager* login = LoginManagerOf(static_cast<int32_t>(user));
    return login != nullptr && login->getPossibleUserId() != 0;
}

// ---- the terms information and the legal texts --------------------------------------------------

void CorvaLoginService::FillLegalDocRequest(Corva::Authentication::GetLegalDocContentRequest& request) const
{
    // A four-letter code held as its characters, first letter highest: enUS gives US.
    const uint32_t locale = GetHub() != nullptr ? GetHub()->getLocale() : 0;
    const char country[3] = {static_cast<char>((locale >> 8) & 0xFF), static_cast<char>(locale & 0xFF), '\0'};
    request.mCountry.set(country);
    request.mPlatform.set(KPC_PLATFORM);
}

void CorvaLoginService::FetchTosInfo(int32_t user)
{
    auto* authentication = ComponentOf<AuthenticationComponent>(GetHub(), static_cast<uint32_t>(user));
    if (AnswerIfMissing(authentication))
        return;
    Corva::Authentication::GetLegalDocContentRequest where(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    FillLegalDocRequest(where);
    Corva::Authentication::GetTosInfoRequest info(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    info.mCountry.set(where.mCountry.c_str());
    info.mPlatform.set(where.mPlatform.c_str());
    AnswerUnsent(authentication->getTosInfo(
        info,
        AuthenticationComponent::GetTosInfoCb::bind<CorvaLoginService, &CorvaLoginService::GetTosInfoCb>(
            this),
        KU_ACCOUNT_TIMEOUT_MS));
}

void CorvaLoginService::GetTosInfoCb(const Corva::Authentication::GetTosInfoResponse* response, int32_t error,
                                     Corva::JobId)
{
    if (AnswerIfFailed(error, response))
        return;
    mbVyEmailAllowed = response->mGlobalConsent != 0;
    mbPartnerEmailAllowed = response->mThirdPartyConsent != 0;
    mbTosInfoDownloaded = true;
    AnswerCurrent(E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
}

void CorvaLoginService::FetchTosDocuments(int32_t user)
{
    auto* authentication = ComponentOf<AuthenticationComponent>(GetHub(), static_cast<uint32_t>(user));
    if (AnswerIfMissing(authentication))
        return;
    Corva::Authentication::GetLegalDocContentRequest request(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    FillLegalDocRequest(request);
    AnswerUnsent(authentication->getTermsAndConditionsContent(
        request,
        AuthenticationComponent::GetLegalDocContentCb::bind<CorvaLoginService,
                                                            &CorvaLoginService::GetTosDocumentCb>(this),
        KU_ACCOUNT_TIMEOUT_MS));
}

void CorvaLoginService::GetTosDocumentCb(const Corva::Authentication::GetLegalDocContentResponse* response,
                                         int32_t error, Corva::JobId)
{
    if (AnswerIfFailed(error, response))
        return;
    HgxUnicode::ConvertUtf8ToUtf16N(response->mText.c_str(), maTermsOfService, KI_DOCUMENT_CHARS);
    const uint32_t user = mpLoginManager != nullptr ? mpLoginManager->getSessionData().miUserIndex : 0;
    auto* authentication = ComponentOf<AuthenticationComponent>(GetHub(), user);
    if (AnswerIfMissing(authentication))
        return;
    Corva::Authentication::GetLegalDocContentRequest request(Corva::MEM_GROUP_FRAMEWORK_TEMP);
    FillLegalDocRequest(request);
    AnswerUnsent(authentication->getPrivacyPolicyContent(
        request,
        AuthenticationComponent::GetLegalDocContentCb::bind<
            CorvaLoginService, &CorvaLoginService::GetPrivacyPolicyDocumentCb>(this),
        KU_ACCOUNT_TIMEOUT_MS));
}

void CorvaLoginService::GetPrivacyPolicyDocumentCb(
    const Corva::Authentication::GetLegalDocContentResponse* response, int32_t error, Corva::JobId)
{
    if (AnswerIfFailed(error, response))
        return;
    HgxUnicode::ConvertUtf8ToUtf16N(response->mText.c_str(), maPrivacyPolicy, KI_DOCUMENT_CHARS);
    AnswerCurrent(E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
}

} // namespace HgxNetwork
