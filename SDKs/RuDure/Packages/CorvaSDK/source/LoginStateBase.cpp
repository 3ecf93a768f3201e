// What every login state shares: requests sent for it, the answers it gives for actions it does not
// take, the sign-in's completion through the post-authentication gate, and the legal-document
// downloads.
#include "CorvaSDK/LoginStateMachine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/Socket.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

LoginStateBase::LoginStateBase(LoginStateMachine& machine, LoginManager& manager, SessionData& session,
                               int32_t id)
    : mMachine(machine), mManager(manager), mSession(session), miId(id)
{
    if (mSession.mpHub != nullptr && mSession.mpHub->getUserManager() != nullptr)
        mSession.mpHub->getUserManager()->addListener(this);
}

LoginStateBase::~LoginStateBase()
{
    dropDownload();
    if (mSession.mpHub != nullptr) {
        if (mSession.mpHub->getUserManager() != nullptr)
            mSession.mpHub->getUserManager()->removeListener(this);
        mSession.mpHub->getScheduler().removeByAssociatedObject(this);
    }
}

void LoginStateBase::onExit()
{
    // A download of a state that is left would finish into a state no longer current.
    dropDownload();
    if (mSession.mpHub != nullptr)
        mSession.mpHub->getScheduler().removeByAssociatedObject(this);
}

LoginData& LoginStateBase::loginData()
{
    // The manager made its login data at construction; a failed allocation there leaves a fixed
    // empty record so no state reads through null.
    LoginData* data = mManager.getLoginData();
    if (data == nullptr) {
        static LoginData sEmpty;
        return sEmpty;
    }
    return *data;
}

int32_t LoginStateBase::corvaState() const
{
    return mManager.getState();
}

void LoginStateBase::setCorvaState(int32_t state, int32_t error)
{
    mManager.setState(state, mSession.miUserIndex, error);
}

void LoginStateBase::changeState(int32_t id, int32_t hint)
{
    mMachine.changeState(id, hint, -1);
}

void LoginStateBase::invalidAction()
{
    mManager.notify(Call::CALL_SDK_ERROR, SDK_ERR_INVALID_LOGIN_ACTION, true);
}

void LoginStateBase::onLogout(const ResultCallback& callback)
{
    onExit();
    if (corvaState() > CorvaStateProvider::STATE_AUTHENTICATING)
        setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_LOGOUT, nullptr, &LoginStateBase::logoutCb, callback);
    if (mSession.mpHub != nullptr && mSession.mpHub->getConnectionManager() != nullptr)
        mSession.mpHub->getConnectionManager()->resetRetriveUpnpFlag();
}

void LoginStateBase::logoutCb(const void*, const void*, int32_t error, JobId, const ResultCallback& callback)
{
    clearLoginInfo();
    changeState(LOGIN_STATE_INIT);
    if (corvaState() >= CorvaStateProvider::STATE_AUTHENTICATING)
        setCorvaState(CorvaStateProvider::STATE_SERVER_CONNECTED, error);
    // The caller hears every logout's end, also one that left a signed-in session (CS was 10).
    callback(error);
    mManager.notify(Call::CALL_LOGOUT, error, true);
}

void LoginStateBase::clearLoginInfo()
{
    mManager.clearLoginData();
    Authentication::SessionInfo empty(MEM_GROUP_FRAMEWORK);
    TdfCopier copier;
    copier.visit(mSession.mSessionInfo, empty);
    mSession.mbCreateResultSet = false;
    mManager.mbExtendedDataReceived = false;
    mManager.mbPostAuthDone = false;
}

void LoginStateBase::triggerPostAuth()
{
    send(Util::UtilComponent::CMD_POST_AUTH, nullptr, &LoginStateBase::onPostAuth, NoExtra(), nullptr, true);
}

void LoginStateBase::passGate()
{
    changeState(LOGIN_STATE_AUTHENTICATED);
    mManager.mbAuthenticationPending = false;
    if (mSession.mpHub != nullptr && mSession.mpHub->getConnectionManager() != nullptr)
        mSession.mpHub->getConnectionManager()->triggerLatencyServerUpdate();
}

void LoginStateBase::onPostAuth(const Util::PostAuthResponse* reply, const void*, int32_t error, JobId,
                                const NoExtra&)
{
    if (error != 0 || reply == nullptr) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, error != 0 ? error : SDK_ERR_DECODE_FAILED, false);
        return;
    }
    mManager.setPostAuthRecords(*reply);
    mManager.mbPostAuthDone = true;
    if (mManager.mbAuthenticationPending && mManager.mbExtendedDataReceived)
        passGate();
}

void LoginStateBase::onExtendedUserDataInfoChanged(int64_t corvaId)
{
    if (corvaId != mSession.mSessionInfo.mCorvaId || corvaId == 0)
        return;
    mManager.mbExtendedDataReceived = true;
    // Every state hears this; the first that finds the gate open passes it and clears the mark.
    if (mManager.mbAuthenticationPending && mManager.mbPostAuthDone)
        passGate();
}

void LoginStateBase::completeThroughGate()
{
    if (mManager.mbExtendedDataReceived && mManager.mbPostAuthDone)
        passGate();
    else
        mManager.mbAuthenticationPending = true;
}

template <class Reply>
void LoginStateBase::completeLogin(const Reply& reply)
{
    LoginData& data = loginData();
    data.mCanAgeUp = reply.mCanAgeUp != 0;
    data.mIsOfLegalContactAge = reply.mIsOfLegalContactAge != 0;
    triggerPostAuth();
    TdfCopier copier;
    copier.visit(mSession.mSessionInfo, reply.mSessionInfo);
    const bool documents = reply.mTosUri.c_str()[0] != '\0' && reply.mLegalDocHost.c_str()[0] != '\0';
    if (documents || reply.mNeedsLegalDoc != 0) {
        data.mNeedsTos = reply.mNeedsLegalDoc != 0;
        if (documents) {
            copyText(data.mLegalDocHost, reply.mLegalDocHost.c_str());
            copyText(data.mPrivacyPolicyUri, reply.mPrivacyPolicyUri.c_str());
            copyText(data.mTosUri, reply.mTosUri.c_str());
        }
        changeState(LOGIN_STATE_DISPLAY_LEGAL_DOCS, LOGIN_STATE_AUTHENTICATED);
        if (mSession.mpHub != nullptr && mSession.mpHub->getConnectionManager() != nullptr)
            mSession.mpHub->getConnectionManager()->triggerLatencyServerUpdate();
        return;
    }
    completeThroughGate();
}

void LoginStateBase::doFullLogin(const char* email, const char* password, const char* personaName)
{
    Authentication::ExpressLoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mEmail.set(email != nullptr ? email : "");
    request.mPassword.set(password != nullptr ? password : "");
    request.mPersonaName.set(personaName != nullptr ? personaName : "");
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_EXPRESS_LOGIN, &request, &LoginStateBase::fullLoginCb, NoExtra());
}

bool LoginStateBase::takeLoginReply(bool hasRecord, int32_t* error)
{
    if (mMachine.getUseExternalLoginFlow() && *error != 0) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, *error, false);
        if (corvaState() >= CorvaStateProvider::STATE_AUTHENTICATING)
            setCorvaState(CorvaStateProvider::STATE_SERVER_CONNECTED, *error);
        return false;
    }
    // A reply that finds the login abandoned (logged out, disconnected) is ignored.
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return false;
    if (*error == 0 && !hasRecord)
        *error = SDK_ERR_DECODE_FAILED;
    return true;
}

void LoginStateBase::fullLoginCb(const Authentication::FullLoginResponse* reply, const void*, int32_t error,
                                 JobId, const NoExtra&)
{
    if (!takeLoginReply(reply != nullptr, &error))
        return;
    loginData().mLastLoginError = error;
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, error, false);
        return;
    }
    mManager.keepLoginToken(reply->mPcLoginToken.c_str());
    mSession.mPersisted.miPersonaId = reply->mSessionInfo.mPersonaDetails.mPersonaId;
    completeLogin(*reply);
}

void LoginStateBase::doLoginAsGuest()
{
    LoginData& data = loginData();
    data.mIsGuest = true;
    Authentication::DeviceLoginGuestRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mDeviceId = data.mDeviceId;
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_DEVICE_LOGIN_GUEST, &request, &LoginStateBase::deviceLoginGuestCb,
         NoExtra());
}

void LoginStateBase::deviceLoginGuestCb(const Authentication::ConsoleLoginResponse* reply, const void*,
                                        int32_t error, JobId, const NoExtra&)
{
    if (!takeLoginReply(reply != nullptr, &error))
        return;
    LoginData& data = loginData();
    data.mLastLoginError = error;
    if (error == AuthenticationComponent::AUTH_ERR_PERSONA_NOT_FOUND ||
        error == AuthenticationComponent::AUTH_ERR_INV_MASTER ||
        error == AuthenticationComponent::AUTH_ERR_DEACTIVATED) {
        if (data.mCountry[0] == '\0')
            changeState(LOGIN_STATE_COUNTRY_SELECTION);
        else
            changeState(LOGIN_STATE_DISPLAY_LEGAL_DOCS, LOGIN_STATE_ACCOUNT_CREATION);
        return;
    }
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, error, true);
        return;
    }
    completeLogin(*reply);
}

JobId LoginStateBase::forgotPassword(const char* email, const ResultCallback& callback)
{
    Authentication::PasswordForgotRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mEmail.set(email != nullptr ? email : "");
    return send(AuthenticationComponent::CMD_PASSWORD_FORGOT, &request, &LoginStateBase::forgotPasswordCb,
                callback, callback.getObject());
}

void LoginStateBase::forgotPasswordCb(const void*, const void*, int32_t error, JobId,
                                      const ResultCallback& callback)
{
    mManager.notify(Call::CALL_FORGOT_PASSWORD_ERROR, error, false);
    callback(error);
}

JobId LoginStateBase::updateSpammable(bool globalOptIn, bool thirdPartyOptIn, const ResultCallback& callback)
{
    Authentication::UpdateAccountRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mUserId = mSession.mSessionInfo.mUserId;
    request.mGlobalOptIn = globalOptIn ? 1 : 0;
    request.mThirdPartyOptIn = thirdPartyOptIn ? 1 : 0;
    return send(AuthenticationComponent::CMD_UPDATE_ACCOUNT, &request, &LoginStateBase::updateSpammableCb,
                SpammableExtra{globalOptIn, thirdPartyOptIn, callback}, callback.getObject());
}

void LoginStateBase::updateSpammableCb(const Authentication::UpdateAccountResponse*, const void*,
                                       int32_t error, JobId, const SpammableExtra& extra)
{
    mManager.notify(Call::CALL_UPDATE_SPAMMABLE_ERROR, error, false);
    if (error == 0) {
        loginData().mGlobalOptIn = extra.mbGlobalOptIn;
        loginData().mThirdPartyOptIn = extra.mbThirdPartyOptIn;
    }
    extra.mCallback(error);
}

// ---- legal-document downloads ---------------------------------------------------------------

namespace {

// The network SDK charges what the HTTP reference allocates to this scope, whose user pointer is
// the framework group's allocator.
constexpr int32_t K_DOCUMENT_MEMORY_SCOPE = 0x6FFFFFFF;
constexpr const char* K_PLAIN_TEXT_HEADER = "Content-Type: text/plain\r\n";

} // namespace

void LoginStateBase::disconnect(int32_t error)
{
    if (mSession.mpHub != nullptr && mSession.mpHub->getConnectionManager() != nullptr)
        mSession.mpHub->getConnectionManager()->disconnect(error);
}

const char* LoginStateBase::legalDocPlatform()
{
    return loginData().mPlatform;
}

int32_t LoginStateBase::legalDocContentType() const
{
    const bool plain =
        mSession.mpHub != nullptr && mSession.mpHub->getInitParameters().PlainTextLegalDocuments;
    return plain ? Authentication::ContentType::PLAIN : Authentication::ContentType::HTML;
}

char* LoginStateBase::copyContent(const Authentication::GetLegalDocContentResponse& content, uint32_t* length)
{
    // TCOL is the server's word for the length: no more than the text that came is copied.
    const uint32_t size = std::min(content.mLength, content.mText.length());
    char* copy = static_cast<char*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, size + 1));
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, content.mText.c_str(), size);
    copy[size] = '\0';
    *length = size;
    return copy;
}

void LoginStateBase::startIdling()
{
    if (!mbIdling && mSession.mpHub != nullptr)
        mSession.mpHub->getIdlers().addDispatchee(this);
    mbIdling = mSession.mpHub != nullptr;
}

void LoginStateBase::stopIdling()
{
    if (mbIdling && mSession.mpHub != nullptr)
        mSession.mpHub->getIdlers().removeDispatchee(this);
    mbIdling = false;
}

void LoginStateBase::dropDownload()
{
    stopIdling();
    while (mpChunks != nullptr) {
        Chunk* next = mpChunks->mpNext;
        Allocator::free(MEM_GROUP_FRAMEWORK, mpChunks);
        mpChunks = next;
    }
    if (mpDocumentBuffer != nullptr)
        Allocator::free(MEM_GROUP_FRAMEWORK, mpDocumentBuffer);
    mpDocumentBuffer = nullptr;
    miDocumentSize = 0;
    if (mpHttp != nullptr)
        ProtoHttpDestroy(mpHttp);
    mpHttp = nullptr;
}

char* LoginStateBase::takeDocument(uint32_t* size)
{
    char* document = mpDocumentBuffer;
    *size = miDocumentSize;
    mpDocumentBuffer = nullptr;
    miDocumentSize = 0;
    return document;
}

int32_t LoginStateBase::createRequestToGetLegalDocDocument(const char* path, const char* host)
{
    dropDownload();
    char url[300];
    std::snprintf(url, sizeof(url), "%.128s%.128s", host != nullptr ? host : "", path != nullptr ? path : "");
    GreltMemGroupEnter(K_DOCUMENT_MEMORY_SCOPE, Allocator::getAllocator(MEM_GROUP_FRAMEWORK));
    mpHttp = ProtoHttpCreate(static_cast<int32_t>(DOCUMENT_CHUNK_BYTES));
    GreltMemGroupLeave();
    if (mpHttp == nullptr) {
        tosUnavailable();
        return -1;
    }
    if (mSession.mpHub != nullptr && mSession.mpHub->getInitParameters().PlainTextLegalDocuments)
        ProtoHttpControl(mpHttp, GRELT_CODE('a', 'p', 'n', 'd'), 0, 0,
                         const_cast<char*>(K_PLAIN_TEXT_HEADER));
    if (ProtoHttpGet(mpHttp, url, 0) < 0) {
        tosUnavailable();
        return -1;
    }
    return 1;
}

int32_t LoginStateBase::receiveLegalDocDocument()
{
    if (mpHttp == nullptr)
        return -1;
    for (;;) {
        if (mpChunks == nullptr || mpChunks->miUsed == DOCUMENT_CHUNK_BYTES) {
            auto* chunk = static_cast<Chunk*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(Chunk)));
            if (chunk == nullptr) {
                tosUnavailable();
                return -1;
            }
            chunk->mpNext = mpChunks;
            chunk->miUsed = 0;
            mpChunks = chunk;
        }
        Chunk& front = *mpChunks;
        const int32_t received = ProtoHttpRecv(mpHttp, front.maData + front.miUsed, 1,
                                               static_cast<int32_t>(DOCUMENT_CHUNK_BYTES - front.miUsed));
        if (received >= 1) {
            front.miUsed += static_cast<uint32_t>(received);
            miDocumentSize += static_cast<uint32_t>(received);
            // The document may not grow past its cap: a larger one is not a text to show.
            if (miDocumentSize > MAX_DOCUMENT_BYTES) {
                tosUnavailable();
                return -1;
            }
            continue;
        }
        if (received != PROTOHTTP_RECVDONE)
            return received == PROTOHTTP_RECVWAIT || received == 0 ? 2 : (tosUnavailable(), -1);
        break;
    }
    // The body is complete: the chunks, oldest first, become one terminated text.
    const uint32_t size = miDocumentSize + 1;
    char* document = static_cast<char*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, size));
    if (document == nullptr) {
        tosUnavailable();
        return -1;
    }
    ProtoHttpDestroy(mpHttp);
    mpHttp = nullptr;
    Chunk* oldestFirst = nullptr;
    while (mpChunks != nullptr) {
        Chunk* next = mpChunks->mpNext;
        mpChunks->mpNext = oldestFirst;
        oldestFirst = mpChunks;
        mpChunks = next;
    }
    uint32_t offset = 0;
    while (oldestFirst != nullptr) {
        Chunk* next = oldestFirst->mpNext;
        std::memcpy(document + offset, oldestFirst->maData, oldestFirst->miUsed);
        offset += oldestFirst->miUsed;
        Allocator::free(MEM_GROUP_FRAMEWORK, oldestFirst);
        oldestFirst = next;
    }
    document[offset] = '\0';
    if (mpDocumentBuffer != nullptr)
        Allocator::free(MEM_GROUP_FRAMEWORK, mpDocumentBuffer);
    mpDocumentBuffer = document;
    miDocumentSize = size;
    return 0;
}

bool LoginStateBase::updateDownload(int32_t* status)
{
    if (mpHttp == nullptr) {
        *status = -1;
        return false;
    }
    ProtoHttpUpdate(mpHttp);
    const int32_t done = ProtoHttpStatus(mpHttp, GRELT_CODE('d', 'o', 'n', 'e'), nullptr, 0);
    const int32_t code = ProtoHttpStatus(mpHttp, GRELT_CODE('c', 'o', 'd', 'e'), nullptr, 0);
    if (done < 0 || code >= 400) {
        *status = done < 0 ? done : code;
        return false;
    }
    *status = 0;
    return true;
}

void LoginStateBase::tosUnavailable()
{
    dropDownload();
    if (getHint() == LOGIN_STATE_ACCOUNT_CREATION) {
        mManager.notify(Call::CALL_SDK_ERROR, SDK_ERR_TOS_UNAVAILABLE, true);
        return;
    }
    acceptLegalDocsCb(0);
}

} // namespace LoginManager
} // namespace Corva
