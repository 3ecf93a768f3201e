// The login states that fetch, show and accept the legal documents (and their terms-of-service
// twin).
#include "CorvaSDK/LoginStateMachine.h"

#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

void LoginStateDisplayLegalDocs::onEntry()
{
    mbFetchingPrivacyPolicy = false;
    getLegalDocs(loginData().mTosUri);
}

void LoginStateDisplayLegalDocs::getLegalDocs(const char* path)
{
    LoginData& data = loginData();
    if (path == nullptr || path[0] == '\0' || data.mLegalDocHost[0] == '\0') {
        if (mbTosOnly) {
            Authentication::GetTosInfoRequest request(MEM_GROUP_FRAMEWORK_TEMP);
            request.mCountry.set(data.mCountry);
            request.mPlatform.set(legalDocPlatform());
            send(AuthenticationComponent::CMD_GET_TOS_INFO, &request,
                 &LoginStateDisplayLegalDocs::getTosInfoCb, NoExtra());
        } else {
            Authentication::GetLegalDocsInfoRequest request(MEM_GROUP_FRAMEWORK_TEMP);
            request.mCountry.set(data.mCountry);
            request.mPlatform.set(legalDocPlatform());
            send(AuthenticationComponent::CMD_GET_LEGAL_DOCS_INFO, &request,
                 &LoginStateDisplayLegalDocs::getLegalDocsInfoCb, NoExtra());
        }
        return;
    }
    if (!data.mSkipLegalDocumentDownload) {
        if (createRequestToGetLegalDocDocument(path, data.mLegalDocHost) == 1)
            startIdling();
        return;
    }
    onRepromptDisplay();
}

void LoginStateDisplayLegalDocs::takeDocumentsInfo(const char* host, const char* tosPath,
                                                   const char* privacyPath, uint32_t globalConsent,
                                                   uint32_t thirdPartyConsent)
{
    LoginData& data = loginData();
    Authentication::CreateAccountParameters& params = data.mConsoleCreateAccountRequest.mCreateParams;
    params.mGlobalOptIn = static_cast<uint8_t>(globalConsent & 0xFF);
    params.mThirdPartyOptIn = static_cast<uint8_t>(thirdPartyConsent & 0xFF);
    if (tosPath[0] != '\0' && host[0] != '\0') {
        copyText(data.mLegalDocHost, host);
        copyText(data.mPrivacyPolicyUri, privacyPath);
        copyText(data.mTosUri, tosPath);
        onEntry();
        return;
    }
    sendContentRequest(AuthenticationComponent::CMD_GET_TERMS_OF_SERVICE_CONTENT);
}

void LoginStateDisplayLegalDocs::getLegalDocsInfoCb(const Authentication::GetLegalDocsInfoResponse* reply,
                                                    const void*, int32_t error, JobId, const NoExtra&)
{
    if (error != 0 || reply == nullptr) {
        tosUnavailable();
        return;
    }
    takeDocumentsInfo(reply->mHost.c_str(), reply->mTosUri.c_str(), reply->mPrivacyPolicyUri.c_str(),
                      reply->mGlobalConsent, reply->mThirdPartyConsent);
}

void LoginStateDisplayLegalDocs::getTosInfoCb(const Authentication::GetTosInfoResponse* reply, const void*,
                                              int32_t error, JobId, const NoExtra&)
{
    if (error != 0 || reply == nullptr) {
        tosUnavailable();
        return;
    }
    takeDocumentsInfo(reply->mHost.c_str(), reply->mTosUri.c_str(), reply->mPrivacyPolicyUri.c_str(),
                      reply->mGlobalConsent, reply->mThirdPartyConsent);
}

void LoginStateDisplayLegalDocs::sendContentRequest(uint16_t command)
{
    LoginData& data = loginData();
    Authentication::GetLegalDocContentRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mCountry.set(data.mCountry);
    request.mPlatform.set(legalDocPlatform());
    request.mContentType = legalDocContentType();
    send(command, &request, &LoginStateDisplayLegalDocs::getLegalDocContentCb, NoExtra());
}

void LoginStateDisplayLegalDocs::getLegalDocContentCb(const Authentication::GetLegalDocContentResponse* reply,
                                                      const void*, int32_t error, JobId, const NoExtra&)
{
    if (error != 0 || reply == nullptr) {
        tosUnavailable();
        return;
    }
    uint32_t length = 0;
    char* text = copyContent(*reply, &length);
    if (text == nullptr)
        return; // no memory: the state waits until the player backs out
    LoginData& data = loginData();
    if (!mbFetchingPrivacyPolicy) {
        freeText(data.mTosBuffer);
        data.mTosBuffer = text;
        copyText(data.mTosUri, reply->mVersion.c_str());
        sendContentRequest(AuthenticationComponent::CMD_GET_PRIVACY_POLICY_CONTENT);
        mbFetchingPrivacyPolicy = true;
        return;
    }
    freeText(data.mPrivacyPolicyBuffer);
    data.mPrivacyPolicyBuffer = text;
    copyText(data.mPrivacyPolicyUri, reply->mVersion.c_str());
    mbFetchingPrivacyPolicy = false;
    onRepromptDisplay();
}

void LoginStateDisplayLegalDocs::idle(uint32_t, uint32_t)
{
    int32_t status = 0;
    if (!updateDownload(&status)) {
        tosUnavailable();
        return;
    }
    if (receiveLegalDocDocument() != 0)
        return;
    stopIdling();
    LoginData& data = loginData();
    uint32_t size = 0;
    char* document = takeDocument(&size);
    if (!mbFetchingPrivacyPolicy) {
        freeText(data.mTosBuffer);
        data.mTosBuffer = document;
        if (data.mPrivacyPolicyUri[0] != '\0') {
            // The second download, from the same host.
            mbFetchingPrivacyPolicy = true;
            getLegalDocs(data.mPrivacyPolicyUri);
        }
    } else {
        freeText(data.mPrivacyPolicyBuffer);
        data.mPrivacyPolicyBuffer = document;
        mbFetchingPrivacyPolicy = false;
    }
    if (!mbFetchingPrivacyPolicy)
        onRepromptDisplay();
}

void LoginStateDisplayLegalDocs::onRepromptDisplay()
{
    if (mbTosOnly)
        mManager.notify(Call::CALL_DISPLAY_TOS, 0, true);
    mManager.notify(Call::CALL_DISPLAY_LEGAL_DOCS, 0, true);
}

void LoginStateDisplayLegalDocs::onAcceptLegalDocs()
{
    if (mbTosOnly) {
        invalidAction();
        return;
    }
    LoginData& data = loginData();
    Authentication::AcceptLegalDocsRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mTosUri.set(data.mTosUri);
    request.mPrivacyPolicyUri.set(data.mPrivacyPolicyUri);
    send(AuthenticationComponent::CMD_ACCEPT_LEGAL_DOCS, &request, &LoginStateDisplayLegalDocs::acceptCb,
         NoExtra());
}

void LoginStateDisplayLegalDocs::onAcceptTos()
{
    if (!mbTosOnly) {
        invalidAction();
        return;
    }
    Authentication::AcceptTosRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mTosUri.set(loginData().mTosUri);
    send(AuthenticationComponent::CMD_ACCEPT_TOS, &request, &LoginStateDisplayLegalDocs::acceptCb, NoExtra());
}

void LoginStateDisplayLegalDocs::acceptLegalDocsCb(int32_t)
{
    // The acceptance's own result does not hold the sign-in back.
    LoginData& data = loginData();
    freeText(data.mTosBuffer);
    freeText(data.mPrivacyPolicyBuffer);
    const int32_t next = getHint();
    if (next != -1) {
        mMachine.changeState(next, -1, -1);
        return;
    }
    if (mMachine.getPreviousStateId() == LOGIN_STATE_INIT) {
        mMachine.changeState(LOGIN_STATE_INIT);
        if (LoginStateBase* state = mMachine.getState())
            state->onStartSilentLoginProcess(&mSession.mPersisted);
    }
}

} // namespace LoginManager
} // namespace Corva
