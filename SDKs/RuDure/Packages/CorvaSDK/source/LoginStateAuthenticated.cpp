// The signed-in login state: documents, account details and options, and signing out.
#include "CorvaSDK/LoginStateMachine.h"

#include <cstdio>
#include <cstring>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

void LoginStateAuthenticated::onEntry()
{
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATED);
    LoginData& data = loginData();
    freeText(data.mTosBuffer);
    freeText(data.mPrivacyPolicyBuffer);
    data.mTosUri[0] = data.mPrivacyPolicyUri[0] = data.mLegalDocHost[0] = '\0';
    freeCaches();
    mbFetchingTerms = mbFetchingPrivacyPolicy = false;
    mPendingCallback = DocumentCallback();
}

void LoginStateAuthenticated::onLogout(const ResultCallback& callback)
{
    freeCaches();
    LoginStateBase::onLogout(callback);
}

void LoginStateAuthenticated::freeCache(char*& cache, uint32_t& length)
{
    freeText(cache);
    length = 0;
}

void LoginStateAuthenticated::freeCaches()
{
    freeCache(mpTermsCache, miTermsLength);
    freeCache(mpPrivacyCache, miPrivacyLength);
}

JobId LoginStateAuthenticated::onGetTermsAndConditions(const DocumentCallback& callback)
{
    return getDocument(true, -4, callback);
}

JobId LoginStateAuthenticated::onGetTermsOfService(const DocumentCallback& callback)
{
    return getDocument(true, SDK_ERR_IN_PROGRESS, callback);
}

JobId LoginStateAuthenticated::onGetPrivacyPolicy(const DocumentCallback& callback)
{
    return getDocument(false, SDK_ERR_IN_PROGRESS, callback);
}

JobId LoginStateAuthenticated::getDocument(bool terms, int32_t busyError, const DocumentCallback& callback)
{
    char* cache = terms ? mpTermsCache : mpPrivacyCache;
    if (cache != nullptr) {
        callback(0, cache, terms ? miTermsLength : miPrivacyLength);
        return JobId();
    }
    // One fetch at a time: there is one download and one pending callback, so a second fetch of
    // either kind is refused while one is under way.
    if (mbFetchingTerms || mbFetchingPrivacyPolicy) {
        callback(busyError, nullptr, 0);
        return JobId();
    }
    (terms ? mbFetchingTerms : mbFetchingPrivacyPolicy) = true;
    const JobId id = send(AuthenticationComponent::CMD_GET_ACCOUNT, nullptr,
                          &LoginStateAuthenticated::getCountryCodeCb, callback, callback.getObject());
    if (!id.isValid())
        mbFetchingTerms = mbFetchingPrivacyPolicy = false;
    return id;
}

void LoginStateAuthenticated::endFetch(const DocumentCallback& callback, int32_t result)
{
    mbFetchingTerms = mbFetchingPrivacyPolicy = false;
    callback(result, nullptr, 0);
}

bool LoginStateAuthenticated::fetchFailed(bool hasRecord, int32_t error, const DocumentCallback& callback)
{
    if (error == 0 && !hasRecord)
        error = SDK_ERR_DECODE_FAILED;
    if (error == 0)
        return false;
    endFetch(callback, error);
    return true;
}

void LoginStateAuthenticated::getCountryCodeCb(const Authentication::AccountInfo* account, const void*,
                                               int32_t error, JobId, const DocumentCallback& callback)
{
    if (fetchFailed(account != nullptr, error, callback))
        return;
    LoginData& data = loginData();
    std::snprintf(data.mCountry, sizeof(data.mCountry), "%.2s", account->mCountry.c_str());
    Authentication::GetTosInfoRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mCountry.set(account->mCountry.c_str());
    request.mPlatform.set(legalDocPlatform());
    send(AuthenticationComponent::CMD_GET_TOS_INFO, &request, &LoginStateAuthenticated::getTosDocumentCb,
         callback, callback.getObject());
}

void LoginStateAuthenticated::getTosDocumentCb(const Authentication::GetTosInfoResponse* info, const void*,
                                               int32_t error, JobId, const DocumentCallback& callback)
{
    if (fetchFailed(info != nullptr, error, callback))
        return;
    if (info->mTosUri.c_str()[0] == '\0' || info->mHost.c_str()[0] == '\0') {
        LoginData& data = loginData();
        Authentication::GetLegalDocContentRequest request(MEM_GROUP_FRAMEWORK_TEMP);
        request.mCountry.set(data.mCountry);
        request.mPlatform.set(legalDocPlatform());
        request.mContentType = legalDocContentType();
        send(mbFetchingTerms ? AuthenticationComponent::CMD_GET_TERMS_OF_SERVICE_CONTENT
                             : AuthenticationComponent::CMD_GET_PRIVACY_POLICY_CONTENT,
             &request, &LoginStateAuthenticated::getLegalDocContentCb, callback, callback.getObject());
        if (callback.isEmpty())
            mbFetchingTerms = mbFetchingPrivacyPolicy = false;
        return;
    }
    const char* path = mbFetchingTerms ? info->mTosUri.c_str() : info->mPrivacyPolicyUri.c_str();
    if (path[0] == '\0') {
        tosUnavailable();
        endFetch(callback, ERR_SYSTEM);
        return;
    }
    if (createRequestToGetLegalDocDocument(path, info->mHost.c_str()) != 1) {
        endFetch(callback, -1);
        return;
    }
    mPendingCallback = callback;
    startIdling();
}

void LoginStateAuthenticated::getLegalDocContentCb(const Authentication::GetLegalDocContentResponse* content,
                                                   const void*, int32_t error, JobId,
                                                   const DocumentCallback& callback)
{
    if (fetchFailed(content != nullptr, error, callback))
        return;
    uint32_t length = 0;
    char* text = copyContent(*content, &length);
    if (text == nullptr) {
        endFetch(callback, 0);
        return;
    }
    mPendingCallback = callback;
    returnLegalDocContent(text, length);
}

void LoginStateAuthenticated::idle(uint32_t, uint32_t)
{
    int32_t status = 0;
    if (!updateDownload(&status)) {
        const DocumentCallback callback = mPendingCallback;
        mPendingCallback = DocumentCallback();
        tosUnavailable();
        endFetch(callback, status);
        return;
    }
    const int32_t received = receiveLegalDocDocument();
    if (received == 2)
        return;
    if (received != 0) {
        // The download was abandoned (too large, no memory): the caller hears it.
        const DocumentCallback callback = mPendingCallback;
        mPendingCallback = DocumentCallback();
        endFetch(callback, -1);
        return;
    }
    stopIdling();
    uint32_t size = 0;
    char* document = takeDocument(&size);
    returnLegalDocContent(document, size);
}

void LoginStateAuthenticated::returnLegalDocContent(char* document, uint32_t size)
{
    // size counts the NUL for a download and not for a content reply; the length handed on
    // differs between the two paths as it always has.
    const DocumentCallback callback = mPendingCallback;
    mPendingCallback = DocumentCallback();
    if (mbFetchingTerms || mbFetchingPrivacyPolicy) {
        const bool terms = mbFetchingTerms;
        char*& cache = terms ? mpTermsCache : mpPrivacyCache;
        uint32_t& length = terms ? miTermsLength : miPrivacyLength;
        freeCache(cache, length);
        cache = static_cast<char*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, size + 1));
        if (cache != nullptr) {
            std::memcpy(cache, document, size);
            cache[size] = '\0';
            length = terms ? size + 1 : size;
        }
        (terms ? mbFetchingTerms : mbFetchingPrivacyPolicy) = false;
        callback(cache != nullptr ? 0 : -1, cache, length);
    }
    freeText(document);
}

JobId LoginStateAuthenticated::onUpdateEmailPassword(const char* email, const char* password,
                                                     const char* currentPassword,
                                                     const ResultCallback& callback)
{
    Authentication::UpdateAccountRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mUserId = mSession.mSessionInfo.mUserId;
    request.mEmail.set(email != nullptr ? email : "");
    request.mPassword.set(password != nullptr ? password : "");
    if (currentPassword != nullptr)
        request.mCurrentPassword.set(currentPassword);
    return send(AuthenticationComponent::CMD_UPDATE_ACCOUNT, &request,
                &LoginStateAuthenticated::updateEmailPasswordCb, callback, callback.getObject());
}

void LoginStateAuthenticated::updateEmailPasswordCb(const Authentication::UpdateAccountResponse* reply,
                                                    const void*, int32_t error, JobId,
                                                    const ResultCallback& callback)
{
    if (error == 0 && reply != nullptr && reply->mPcLoginToken.c_str()[0] != '\0') {
        const int64_t personaId = mSession.mPersisted.miPersonaId;
        mManager.keepLoginToken(reply->mPcLoginToken.c_str());
        mSession.mPersisted.miPersonaId = personaId;
    }
    mManager.notify(Call::CALL_UPDATE_EMAIL_PASSWORD_ERROR, error, false);
    callback(error);
}

void LoginStateAuthenticated::onGetAccountInfo(const AccountInfoCallback& callback)
{
    send(AuthenticationComponent::CMD_GET_ACCOUNT, nullptr, &LoginStateAuthenticated::getAccountInfoCb,
         callback, callback.getObject());
}

void LoginStateAuthenticated::getAccountInfoCb(const Authentication::AccountInfo* info, const void*,
                                               int32_t error, JobId id, const AccountInfoCallback& callback)
{
    if (error == 0 && info == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        callback(error, id, false, false);
        return;
    }
    LoginData& data = loginData();
    data.mGlobalOptIn = info->mGlobalOptIn == 1;
    data.mThirdPartyOptIn = info->mThirdPartyOptIn == 1;
    callback(0, id, data.mGlobalOptIn, data.mThirdPartyOptIn);
}

void LoginStateAuthenticated::onParentsEmail(const char* email)
{
    Authentication::UpdateAccountRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mUserId = mSession.mSessionInfo.mUserId;
    request.mParentEmail.set(email != nullptr ? email : "");
    send(AuthenticationComponent::CMD_UPDATE_PARENTAL_EMAIL, &request,
         &LoginStateAuthenticated::parentsEmailCb, NoExtra());
}

void LoginStateAuthenticated::parentsEmailCb(const void*, const void*, int32_t error, JobId, const NoExtra&)
{
    if (error != 0)
        mManager.notify(Call::CALL_PREPARE_FOR_CREATE_ACCOUNT_ERROR, error, false);
}

void LoginStateAuthenticated::onLogoutPersona()
{
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_LOGOUT_PERSONA, nullptr, &LoginStateAuthenticated::logoutPersonaCb,
         NoExtra());
}

void LoginStateAuthenticated::logoutPersonaCb(const void*, const void*, int32_t, JobId, const NoExtra&)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    send(AuthenticationComponent::CMD_LIST_PERSONAS, nullptr, &LoginStateAuthenticated::listPersonasCb,
         NoExtra());
}

void LoginStateAuthenticated::listPersonasCb(const Authentication::ListPersonasResponse* reply, const void*,
                                             int32_t error, JobId, const NoExtra&)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    LoginData& data = loginData();
    if (error == 0 && reply != nullptr)
        copyPersonas(data.mPersonaDetailsList, reply->mList);
    else
        data.mPersonaDetailsList.release(); // an unreadable list offers no stale personas
    changeState(LOGIN_STATE_PERSONA);
}

JobId LoginStateAuthenticated::onUpdateUserOptions(const Util::UserOptions& options,
                                                   const ResultCallback& callback)
{
    return send(Util::UtilComponent::CMD_SET_USER_OPTIONS, &options,
                &LoginStateAuthenticated::updateUserOptionsCb, OptionsExtra{options.mTelemetryOpt, callback},
                callback.getObject(), true);
}

void LoginStateAuthenticated::updateUserOptionsCb(const void*, const void*, int32_t error, JobId,
                                                  const OptionsExtra& extra)
{
    if (error == 0)
        mManager.setUserOptions(extra.miTelemetryOpt);
    extra.mCallback(error);
}

} // namespace LoginManager
} // namespace Corva
