#include "CorvaSDK/LoginStateMachine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/TdfCopier.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/Socket.h"

namespace Corva {
namespace LoginManager {

namespace {

using Authentication::AuthenticationComponent;
using Call = LoginManager::ListenerCall;

// Copies text into a fixed field, cut to its size (null reads as empty).
template <size_t N>
void copyText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text != nullptr ? text : "");
}

// Wipes a secret field whole, not only its end.
template <size_t N>
void wipe(char (&field)[N])
{
    volatile char* bytes = field;
    for (size_t i = 0; i < N; ++i)
        bytes[i] = '\0';
}

// Frees a document text of the login data and forgets it.
void freeText(char*& text)
{
    if (text != nullptr)
        Allocator::free(MEM_GROUP_FRAMEWORK, text);
    text = nullptr;
}

// What addTitleCbAssociatedObject reads from a callback: the object it is bound to.
struct TitleObject {
    const void* mpObject;
    void* getObject() const { return const_cast<void*>(mpObject); }
};

void copyPersonas(Authentication::PersonaDetailsVector& target,
                  const Authentication::PersonaDetailsVector& source)
{
    target.release();
    TdfCopier copier;
    for (size_t i = 0; i < source.size(); ++i) {
        if (Authentication::PersonaDetails* copy = target.pull_back())
            copier.visit(*copy, *source[i]);
    }
}

} // namespace

// ---- the machine ----------------------------------------------------------------------------

LoginStateMachine::LoginStateMachine(LoginManager& manager, SessionData& session)
    : mInit(*this, manager, session), mPrompt(*this, manager, session), mParentEmail(*this, manager, session),
      mCountrySelection(*this, manager, session), mDisplayLegalDocs(*this, manager, session, false),
      mDisplayTos(*this, manager, session, true), mAccountCreation(*this, manager, session),
      mPersona(*this, manager, session), mAuthenticated(*this, manager, session)
{
    for (LoginStateBase* state :
         {static_cast<LoginStateBase*>(&mInit), static_cast<LoginStateBase*>(&mPrompt),
          static_cast<LoginStateBase*>(&mParentEmail), static_cast<LoginStateBase*>(&mCountrySelection),
          static_cast<LoginStateBase*>(&mDisplayLegalDocs), static_cast<LoginStateBase*>(&mDisplayTos),
          static_cast<LoginStateBase*>(&mAccountCreation), static_cast<LoginStateBase*>(&mPersona),
          static_cast<LoginStateBase*>(&mAuthenticated)})
        mpStates[state->getId()] = state;
    changeState(LOGIN_STATE_INIT);
}

LoginStateMachine::~LoginStateMachine()
{
    if (mpCurrent != nullptr)
        mpCurrent->onExit();
}

void LoginStateMachine::changeState(int32_t stateId, int32_t hint, int32_t spareHint)
{
    // An id outside the table would leave no state: it is refused.
    if (stateId < 0 || stateId >= LOGIN_STATE_COUNT || mpStates[stateId] == nullptr)
        return;
    if (mpCurrent != nullptr)
        mpCurrent->onExit();
    miPreviousId = getStateId();
    mpCurrent = mpStates[stateId];
    mpCurrent->setStateHints(hint, spareHint);
    mpCurrent->onEntry();
}

// ---- the base -------------------------------------------------------------------------------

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

template <class S, class R, class E, class X>
JobId LoginStateBase::send(uint16_t command, const Tdf* request,
                           void (S::*handler)(const R*, const E*, int32_t, JobId, const X&), const X& extra,
                           const void* titleObject, bool util)
{
    CorvaHub* hub = mSession.mpHub;
    const uint16_t component =
        util ? Util::UtilComponent::COMPONENT_ID : AuthenticationComponent::COMPONENT_ID;
    // The utility requests go through user 0's connection, the authentication ones through the user's.
    ComponentManager* manager =
        hub != nullptr ? hub->getComponentManager(util ? 0 : mSession.miUserIndex) : nullptr;
    if (manager == nullptr)
        return JobId();
    auto* job = newJob<StateRpcJob<S, R, E, X>>(MEM_GROUP_FRAMEWORK_TEMP, component, command, manager,
                                                static_cast<S&>(*this), handler, extra);
    if (job == nullptr)
        return JobId();
    const JobId id = manager->sendRequest(component, command, request, job, JobId(),
                                          AuthenticationComponent::REQUEST_TIMEOUT_MS, this);
    if (titleObject != nullptr && id.isValid())
        RpcJobBase::addTitleCbAssociatedObject(hub->getScheduler(), id, TitleObject{titleObject});
    return id;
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
    if (corvaId != mSession.mSessionInfo.mBlazeId || corvaId == 0)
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

// ---- ParentEmail ----------------------------------------------------------------------------

void LoginStateParentEmail::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_PARENT_EMAIL, 0, false);
}

void LoginStateParentEmail::onParentsEmail(const char* email)
{
    Authentication::UpdateAccountRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mUserId = mSession.mSessionInfo.mUserId;
    request.mParentEmail.set(email != nullptr ? email : "");
    send(AuthenticationComponent::CMD_UPDATE_PARENTAL_EMAIL, &request, &LoginStateParentEmail::parentsEmailCb,
         NoExtra());
}

void LoginStateParentEmail::parentsEmailCb(const void*, const void*, int32_t error, JobId, const NoExtra&)
{
    if (error != 0) {
        mManager.notify(Call::CALL_PREPARE_FOR_CREATE_ACCOUNT_ERROR, error, false);
        return;
    }
    // The parent decides now: the session ends, and its loss brings the machine back to Init.
    disconnect(AuthenticationComponent::AUTH_ERR_PENDING);
}

// ---- CountrySelection -----------------------------------------------------------------------

void LoginStateCountrySelection::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_COUNTRY_SELECT, 0, true);
}

void LoginStateCountrySelection::onSetCreateAccountInfo(const char* country, int32_t day, int32_t month,
                                                        int32_t year)
{
    LoginData& data = loginData();
    Authentication::CheckAgeReqRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mCountry.set(country != nullptr ? country : "");
    request.mBirthDay = day;
    request.mBirthMonth = month;
    request.mBirthYear = year;
    std::snprintf(data.mCountry, sizeof(data.mCountry), "%.2s", country != nullptr ? country : "");
    data.mBirthDay = day;
    data.mBirthMonth = month;
    data.mBirthYear = year;
    send(AuthenticationComponent::CMD_CHECK_AGE_REQ, &request, &LoginStateCountrySelection::ageCheckCb,
         NoExtra());
}

void LoginStateCountrySelection::ageCheckCb(const Authentication::CheckAgeReqResponse* reply,
                                            const Authentication::FieldValidateErrorList*, int32_t error,
                                            JobId, const NoExtra&)
{
    if (error == 0 && reply == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_PREPARE_FOR_CREATE_ACCOUNT_ERROR, error, false);
        return;
    }
    LoginData& data = loginData();
    data.mIsOfLegalContactAge = reply->mIsOfLegalContactAge != 0;
    data.mRequiresParentalApproval = reply->mRequiresParentalApproval != 0;
    data.mMustBeAnonymous = reply->mMustBeAnonymous != 0;
    changeState(LOGIN_STATE_DISPLAY_LEGAL_DOCS, LOGIN_STATE_ACCOUNT_CREATION);
}

// ---- DisplayLegalDocs / DisplayTos ----------------------------------------------------------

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

// ---- AccountCreation ------------------------------------------------------------------------

void LoginStateAccountCreation::onEntry()
{
    LoginData& data = loginData();
    if (!data.mIsGuest) {
        onRepromptDisplay();
        return;
    }
    // A guest's account is made without asking.
    Authentication::CreateAccountParameters params(MEM_GROUP_FRAMEWORK_TEMP);
    params.mCountry.set(data.mCountry);
    params.mLanguage.set("en");
    onCreateAccount(params);
}

void LoginStateAccountCreation::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_CREATE_ACCOUNT, 0, true);
}

void LoginStateAccountCreation::onCreateAccount(const Authentication::CreateAccountParameters& params)
{
    LoginData& data = loginData();
    copyText(data.mEmail, params.mEmail.c_str());
    copyText(data.mPersonaName, params.mPersonaName.c_str());
    wipe(data.mPassword);
    copyText(data.mPassword, params.mPassword.c_str());
    Authentication::CreateAccountParameters& created = data.mConsoleCreateAccountRequest.mCreateParams;
    if (&created != &params) {
        TdfCopier copier;
        copier.visit(created, params);
    }
    created.mTosVersion.set(data.mTosUri);
    created.mTosUri.set(data.mTosUri);
    created.mPrivacyPolicyUri.set(data.mPrivacyPolicyUri);
    created.mCountry.set(data.mCountry);
    created.mBirthDay = data.mBirthDay;
    created.mBirthMonth = data.mBirthMonth;
    created.mBirthYear = data.mBirthYear;
    // An under-age player is never signed up for the second list, whatever the game passed.
    if (!data.mIsOfLegalContactAge)
        created.mThirdPartyOptIn = 0;
    created.mIsGuest = data.mIsGuest ? 1 : 0;
    created.mDeviceId = data.mDeviceId;
    send(AuthenticationComponent::CMD_CREATE_ACCOUNT, &created, &LoginStateAccountCreation::createAccountCb,
         NoExtra());
}

void LoginStateAccountCreation::createAccountCb(const Authentication::CreateAccountResponse* reply,
                                                const Authentication::FieldValidateErrorList* errors,
                                                int32_t error, JobId, const NoExtra&)
{
    if (corvaState() < CorvaStateProvider::STATE_SERVER_CONNECTED)
        return;
    LoginData& data = loginData();
    if (reply != nullptr && reply->mPersonaName.c_str()[0] != '\0')
        copyText(data.mPersonaName, reply->mPersonaName.c_str());
    if (error == AuthenticationComponent::AUTH_ERR_PENDING) {
        disconnect(AuthenticationComponent::AUTH_ERR_PENDING);
        return;
    }
    if (error == 0 && reply == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        // The listeners see the server's field list, or an empty one when it sent none.
        if (errors != nullptr) {
            mSession.mListeners.dispatch(&LoginManagerListener::onCreateAccountError, error,
                                         std::cref(*errors));
        } else {
            const Authentication::FieldValidateErrorList none(MEM_GROUP_FRAMEWORK_TEMP);
            mSession.mListeners.dispatch(&LoginManagerListener::onCreateAccountError, error, std::cref(none));
        }
        return;
    }
    mSession.mSessionInfo.mUserId = reply->mUserId;
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    if (data.mIsGuest)
        doLoginAsGuest();
    else if (data.mEmail[0] == '\0')
        doFullLogin("", data.mPassword, data.mPersonaName);
    else
        changeState(LOGIN_STATE_PERSONA);
}

// ---- Init -----------------------------------------------------------------------------------

bool LoginStateInit::connected()
{
    if (corvaState() >= CorvaStateProvider::STATE_SERVER_CONNECTED)
        return true;
    mManager.notify(Call::CALL_SDK_ERROR, SDK_ERR_NOT_CONNECTED, true);
    return false;
}

void LoginStateInit::onStartLoginProcess()
{
    copyText(loginData().mPlatform, "pc");
    if (!connected())
        return;
    loginData().mLoginMode = LoginData::MODE_INTERACTIVE;
    changeState(LOGIN_STATE_LOGIN_PROMPT);
}

void LoginStateInit::onStartDeviceLoginProcess(bool signInSingleAccount, uint64_t deviceId)
{
    LoginData& data = loginData();
    copyText(data.mPlatform, "pc");
    data.mDeviceId = deviceId;
    if (!connected())
        return;
    data.mLoginMode = LoginData::MODE_DEVICE;
    data.mSignInSingleAccount = signInSingleAccount;
    Authentication::ListDeviceAccountsRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mDeviceId = data.mDeviceId;
    send(AuthenticationComponent::CMD_LIST_DEVICE_ACCOUNTS, &request, &LoginStateInit::listDeviceAccountsCb,
         NoExtra());
}

void LoginStateInit::listDeviceAccountsCb(const Authentication::ListDeviceAccountsResponse* reply,
                                          const void*, int32_t error, JobId, const NoExtra&)
{
    if (error == AuthenticationComponent::AUTH_ERR_NO_ACCOUNT) {
        changeState(LOGIN_STATE_LOGIN_PROMPT);
        return;
    }
    if (error == 0 && reply == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, error, false);
        return;
    }
    Authentication::UserDetailsVector& accounts = loginData().mUserDetailsList;
    accounts.release();
    TdfCopier copier;
    for (size_t i = 0; i < reply->mUserList.size(); ++i) {
        if (Authentication::UserDetails* copy = accounts.pull_back())
            copier.visit(*copy, *reply->mUserList[i]);
    }
    changeState(LOGIN_STATE_LOGIN_PROMPT);
}

void LoginStateInit::onStartSilentLoginProcess(const PersistedLoginInfo* info)
{
    if (!connected())
        return;
    loginData().mLoginMode = LoginData::MODE_TOKEN;
    PersistedLoginInfo& kept = mSession.mPersisted;
    if (info != nullptr && info != &kept) {
        // An empty token of the kind a login reply gives would wipe the kept one: it is not taken.
        if (info->maToken[0] != '\0' || info->miTokenType != Authentication::PCLOGINTOKEN) {
            std::memcpy(kept.maToken, info->maToken, sizeof(kept.maToken));
            kept.maToken[sizeof(kept.maToken) - 1] = '\0';
            kept.miTokenType = info->miTokenType;
        }
        kept.miPersonaId = info->miPersonaId;
    }
    Authentication::SilentLoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mAuthToken.set(kept.maToken);
    request.mPersonaId = kept.miPersonaId;
    request.mTokenType = kept.miTokenType;
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_SILENT_LOGIN, &request, &LoginStateInit::fullLoginCb, NoExtra());
}

void LoginStateInit::onStartPelmarLoginProcess(const char* token, int32_t tokenType)
{
    if (!connected())
        return;
    loginData().mLoginMode = LoginData::MODE_TOKEN;
    Authentication::PelmarLoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mAuthToken.set(token != nullptr ? token : "");
    request.mTokenType = tokenType;
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_PELMAR_LOGIN, &request, &LoginStateInit::fullLoginCb, NoExtra());
}

// ---- LoginPrompt ----------------------------------------------------------------------------

void LoginStateLoginPrompt::onEntry()
{
    LoginData& data = loginData();
    if (mMachine.getPreviousStateId() != LOGIN_STATE_PERSONA && data.mLoginMode == LoginData::MODE_DEVICE &&
        data.mSignInSingleAccount && data.mUserDetailsList.size() == 1) {
        onLoginDevice(data.mUserDetailsList[0]->mEmail.c_str());
        return;
    }
    onRepromptDisplay();
}

void LoginStateLoginPrompt::onPrepareForCreateAccount()
{
    changeState(LOGIN_STATE_COUNTRY_SELECTION);
}

void LoginStateLoginPrompt::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_LOGIN, 0, true);
}

void LoginStateLoginPrompt::sendLogin(const Authentication::LoginRequest& request)
{
    setCorvaState(CorvaStateProvider::STATE_AUTHENTICATING);
    send(AuthenticationComponent::CMD_LOGIN, &request, &LoginStateLoginPrompt::loginCb, NoExtra());
}

void LoginStateLoginPrompt::onLogin(const char* email, const char* password, const char* token,
                                    int32_t tokenType)
{
    LoginData& data = loginData();
    data.mPersonaName[0] = '\0';
    copyText(data.mEmail, email);
    wipe(data.mPassword);
    copyText(data.mPassword, password);
    if (token != nullptr) {
        wipe(data.mAuthToken);
        copyText(data.mAuthToken, token);
    }
    data.mTokenType = tokenType;
    Authentication::LoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mEmail.set(data.mEmail);
    request.mPassword.set(data.mPassword);
    request.mDeviceId = data.mDeviceId;
    request.mToken.set(data.mAuthToken);
    request.mTokenType = data.mTokenType;
    sendLogin(request);
}

void LoginStateLoginPrompt::onLoginDevice(const char* email)
{
    LoginData& data = loginData();
    copyText(data.mEmail, email);
    Authentication::LoginRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mEmail.set(data.mEmail);
    request.mDeviceId = data.mDeviceId;
    sendLogin(request);
}

void LoginStateLoginPrompt::onLoginPersona(const char* personaName, const char* password)
{
    copyText(loginData().mPersonaName, personaName);
    doFullLogin("", password, personaName);
}

void LoginStateLoginPrompt::loginCb(const Authentication::LoginResponse* reply,
                                    const Authentication::CreateAccountResponse* errorRecord, int32_t error,
                                    JobId, const NoExtra&)
{
    if (!takeLoginReply(reply != nullptr, &error))
        return;
    LoginData& data = loginData();
    data.mLastLoginError = error;
    if (error == AuthenticationComponent::AUTH_ERR_PENDING) {
        if (errorRecord != nullptr)
            mSession.mSessionInfo.mUserId = errorRecord->mUserId;
        changeState(LOGIN_STATE_PARENT_EMAIL, LOGIN_STATE_LOGIN_PROMPT);
        return;
    }
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_FAILURE, error, false);
        return;
    }
    data.mIsOfLegalContactAge = reply->mIsOfLegalContactAge != 0;
    copyPersonas(data.mPersonaDetailsList, reply->mPersonaDetailsList);
    if (reply->mPcLoginToken.c_str()[0] != '\0')
        mManager.keepLoginToken(reply->mPcLoginToken.c_str());
    mSession.mPersisted.miPersonaId = 0;
    mSession.mSessionInfo.mUserId = reply->mUserId;
    if (mMachine.getIgnoreLegalDocumentUpdate() || reply->mNeedsLegalDoc == 0) {
        changeState(LOGIN_STATE_PERSONA);
        return;
    }
    data.mNeedsTos = reply->mNeedsLegalDoc != 0;
    if (reply->mTosUri.c_str()[0] != '\0' && reply->mLegalDocHost.c_str()[0] != '\0') {
        copyText(data.mLegalDocHost, reply->mLegalDocHost.c_str());
        copyText(data.mPrivacyPolicyUri, reply->mPrivacyPolicyUri.c_str());
        copyText(data.mTosUri, reply->mTosUri.c_str());
    }
    changeState(LOGIN_STATE_DISPLAY_LEGAL_DOCS, LOGIN_STATE_PERSONA);
}

// ---- Persona --------------------------------------------------------------------------------

void LoginStatePersona::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_PERSONAS, 0, true);
}

void LoginStatePersona::onCreatePersona(const char* name)
{
    Authentication::CreatePersonaRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mPersonaName.set(name != nullptr ? name : "");
    send(AuthenticationComponent::CMD_CREATE_PERSONA, &request, &LoginStatePersona::createPersonaCb,
         NoExtra());
}

void LoginStatePersona::createPersonaCb(const Authentication::PersonaDetails* persona,
                                        const Authentication::FieldValidateErrorList*, int32_t error, JobId,
                                        const NoExtra&)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    if (error == 0 && persona == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_CREATE_PERSONA_ERROR, error, false);
        return;
    }
    if (Authentication::PersonaDetails* copy = loginData().mPersonaDetailsList.pull_back()) {
        TdfCopier copier;
        copier.visit(*copy, *persona);
    }
    onRepromptDisplay();
}

void LoginStatePersona::onLoginPersona(const char* name)
{
    Authentication::LoginPersonaRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mPersonaName.set(name != nullptr ? name : "");
    send(AuthenticationComponent::CMD_LOGIN_PERSONA, &request, &LoginStatePersona::loginPersonaCb, NoExtra());
}

void LoginStatePersona::loginPersonaCb(const Authentication::SessionInfo* session, const void*, int32_t error,
                                       JobId, const NoExtra&)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    if (error == 0 && session == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_PERSONA_ERROR, error, false);
        return;
    }
    mSession.mPersisted.miPersonaId = session->mPersonaDetails.mPersonaId;
    TdfCopier copier;
    copier.visit(mSession.mSessionInfo, *session);
    triggerPostAuth();
    completeThroughGate();
}

void LoginStatePersona::onDisablePersona(const char* name)
{
    const Authentication::PersonaDetailsVector& personas = loginData().mPersonaDetailsList;
    const Authentication::PersonaDetails* match = nullptr;
    for (size_t i = 0; i < personas.size(); ++i) {
        if (name != nullptr && std::strcmp(personas[i]->mDisplayName.c_str(), name) == 0)
            match = personas[i]; // the last match counts
    }
    if (match == nullptr) {
        mManager.notify(Call::CALL_DISABLE_PERSONA_ERROR, AuthenticationComponent::AUTH_ERR_PERSONA_NOT_FOUND,
                        true);
        return;
    }
    Authentication::PersonaRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mPersonaId = match->mPersonaId;
    send(AuthenticationComponent::CMD_DISABLE_PERSONA, &request, &LoginStatePersona::disablePersonaCb,
         match->mPersonaId);
}

void LoginStatePersona::disablePersonaCb(const void*, const void*, int32_t error, JobId,
                                         const int64_t& personaId)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    if (error != 0) {
        mManager.notify(Call::CALL_DISABLE_PERSONA_ERROR, error, false);
        return;
    }
    // The list is rebuilt without the disabled persona (copies keep the others in order).
    Authentication::PersonaDetailsVector& personas = loginData().mPersonaDetailsList;
    Authentication::PersonaDetailsVector kept(MEM_GROUP_FRAMEWORK);
    TdfCopier copier;
    bool removed = false;
    for (size_t i = 0; i < personas.size(); ++i) {
        if (!removed && personas[i]->mPersonaId == personaId) {
            removed = true;
            continue;
        }
        if (Authentication::PersonaDetails* copy = kept.pull_back())
            copier.visit(*copy, *personas[i]);
    }
    if (removed)
        copyPersonas(personas, kept);
    onRepromptDisplay();
}

// ---- Authenticated --------------------------------------------------------------------------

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
