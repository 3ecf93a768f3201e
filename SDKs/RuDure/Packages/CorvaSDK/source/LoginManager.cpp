#include "CorvaSDK/LoginManager.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

namespace {

// Fetches the password rules and then checks the password it keeps (wiped when it goes).
class PasswordRulesJob final : public RpcJobBaseTemplate<Authentication::PasswordRulesInfo, void> {
public:
    PasswordRulesJob(ComponentManager* manager, LoginManager& login, const char* password,
                     const LoginManager::ResultCallback& callback)
        : RpcJobBaseTemplate(AuthenticationComponent::COMPONENT_ID,
                             AuthenticationComponent::CMD_GET_PASSWORD_RULES, nullptr, manager),
          mLogin(login), mCallback(callback)
    {
        const size_t length = password != nullptr ? std::strlen(password) : 0;
        if (password != nullptr) {
            mpPassword = static_cast<char*>(Allocator::alloc(MEM_GROUP_FRAMEWORK_TEMP, length + 1));
            if (mpPassword != nullptr)
                std::memcpy(mpPassword, password, length + 1);
        }
        miLength = length;
    }
    ~PasswordRulesJob() override
    {
        if (mpPassword == nullptr)
            return;
        volatile char* wipe = mpPassword;
        for (size_t i = 0; i < miLength; ++i)
            wipe[i] = '\0';
        Allocator::free(MEM_GROUP_FRAMEWORK_TEMP, mpPassword);
    }
    PasswordRulesJob(const PasswordRulesJob&) = delete;
    PasswordRulesJob& operator=(const PasswordRulesJob&) = delete;

protected:
    void doCallback(const Tdf* response, const Tdf*, int32_t error) override
    {
        mLogin.onPasswordRules(static_cast<const Authentication::PasswordRulesInfo*>(response), error,
                               mpPassword, mCallback);
    }

private:
    LoginManager& mLogin;
    LoginManager::ResultCallback mCallback;
    char* mpPassword = nullptr;
    size_t miLength = 0;
};

} // namespace

LoginData::LoginData()
    : mPersonaDetailsList(MEM_GROUP_FRAMEWORK), mUserDetailsList(MEM_GROUP_FRAMEWORK),
      mConsoleCreateAccountRequest(MEM_GROUP_FRAMEWORK)
{
}

LoginData::~LoginData()
{
    clear();
}

void LoginData::clear()
{
    mLoginMode = MODE_NONE;
    mTokenType = 0;
    mPersonaDetailsList.release();
    mUserDetailsList.release();
    freeText(mTosBuffer);
    freeText(mPrivacyPolicyBuffer);
    for (char* text :
         {mCountry, mTosUri, mPrivacyPolicyUri, mLegalDocHost, mPlatform, mEmail, mParentEmail, mPersonaName})
        text[0] = '\0';
    // The secrets are wiped whole, not only ended.
    volatile char* password = mPassword;
    for (size_t i = 0; i < sizeof(mPassword); ++i)
        password[i] = '\0';
    volatile char* token = mAuthToken;
    for (size_t i = 0; i < sizeof(mAuthToken); ++i)
        token[i] = '\0';
    mDeviceId = 0;
    mBirthDay = mBirthMonth = mBirthYear = 0;
    mLastLoginError = 0;
    mIsOfLegalContactAge = false;
    mRequiresParentalApproval = true;
    mMultiplayerPrivilegeCheck = true;
    mMinimumAgeForContent = 0;
    mThirdPartyOptIn = mGlobalOptIn = mSignInSingleAccount = mCanAgeUp = mMustBeAnonymous = mIsGuest = false;
    mNeedsTos = mSkipLegalDocumentDownload = false;
    // The password of the account to create is overwritten before the record goes back to its
    // defaults.
    mConsoleCreateAccountRequest.mCreateParams.mPassword.wipe();
    Authentication::ConsoleCreateAccountRequest fresh(MEM_GROUP_FRAMEWORK_TEMP);
    TdfCopier copier;
    copier.visit(mConsoleCreateAccountRequest, fresh);
}

LoginManager::LoginManager(CorvaHub* hub, uint32_t userIndex)
    : mSession(hub, userIndex), mPssConfig(MEM_GROUP_FRAMEWORK), mTelemetryServer(MEM_GROUP_FRAMEWORK),
      mTickerServer(MEM_GROUP_FRAMEWORK), mUserOptions(MEM_GROUP_FRAMEWORK),
      mPasswordRules(MEM_GROUP_FRAMEWORK)
{
    getLoginData();
    if (hub != nullptr) {
        hub->addUserStateAPIEventHandler(this, userIndex);
        if (ComponentManager* manager = hub->getComponentManager(userIndex))
            mSession.mpAuthentication = manager->getComponentById(AuthenticationComponent::COMPONENT_ID);
    }
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(LoginStateMachine));
    if (block != nullptr)
        mpStateMachine = new (block) LoginStateMachine(*this, mSession);
}

LoginManager::~LoginManager()
{
    if (mpStateMachine != nullptr) {
        mpStateMachine->~LoginStateMachine();
        Allocator::free(MEM_GROUP_FRAMEWORK, mpStateMachine);
        mpStateMachine = nullptr;
    }
    freeLoginData();
    CorvaHub* hub = mSession.mpHub;
    if (hub == nullptr)
        return;
    hub->removeUserStateAPIEventHandler(this, mSession.miUserIndex);
    hub->getScheduler().removeByAssociatedObject(this);
}

LoginManager* LoginManager::create(CorvaHub& hub, uint32_t userIndex)
{
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(LoginManager));
    return block ? new (block) LoginManager(&hub, userIndex) : nullptr;
}

void LoginManager::destroy(LoginManager* manager)
{
    if (manager == nullptr)
        return;
    manager->~LoginManager();
    Allocator::free(MEM_GROUP_FRAMEWORK, manager);
}

const PersistedLoginInfo* LoginManager::getPersistedLoginInfo() const
{
    return mSession.mPersisted.maToken[0] != '\0' ? &mSession.mPersisted : nullptr;
}

void LoginManager::keepLoginToken(const char* token)
{
    if (token == nullptr || token[0] == '\0')
        return;
    PersistedLoginInfo& kept = mSession.mPersisted;
    std::snprintf(kept.maToken, sizeof(kept.maToken), "%s", token);
    kept.miTokenType = Authentication::PCLOGINTOKEN;
    kept.miPersonaId = getPersonaId();
}

LoginData* LoginManager::getLoginData()
{
    if (mpLoginData == nullptr) {
        void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(LoginData));
        if (block == nullptr)
            return nullptr;
        mpLoginData = new (block) LoginData();
        copySettings(*mpLoginData);
    }
    return mpLoginData;
}

int32_t LoginManager::freeLoginData()
{
    if (mpLoginData != nullptr) {
        mpLoginData->~LoginData();
        Allocator::free(MEM_GROUP_FRAMEWORK, mpLoginData);
        mpLoginData = nullptr;
    }
    return 0;
}

void LoginManager::clearLoginData()
{
    if (LoginData* data = getLoginData()) {
        data->clear();
        copySettings(*data);
    }
}

void LoginManager::copySettings(LoginData& data) const
{
    data.mMultiplayerPrivilegeCheck = mbMultiplayerPrivilegeCheck;
    data.mMinimumAgeForContent = miMinimumAgeForContent;
    data.mSkipLegalDocumentDownload = mbSkipLegalDocumentDownload;
}

void LoginManager::ps3SetMinimumAgeForContent(uint8_t age)
{
    miMinimumAgeForContent = age;
    if (mpLoginData != nullptr)
        copySettings(*mpLoginData);
}

void LoginManager::xb360SetMultiplayerPrivilegeCheck(uint8_t check)
{
    mbMultiplayerPrivilegeCheck = check != 0;
    if (mpLoginData != nullptr)
        copySettings(*mpLoginData);
}

void LoginManager::setSkipLegalDocumentDownload(int8_t skip)
{
    mbSkipLegalDocumentDownload = skip != 0;
    if (mpLoginData != nullptr)
        copySettings(*mpLoginData);
}

const char* LoginManager::getParentEmail() const
{
    return mpLoginData != nullptr ? mpLoginData->mParentEmail : "";
}

bool LoginManager::getCanAgeUp() const
{
    return mpLoginData != nullptr && mpLoginData->mCanAgeUp;
}

bool LoginManager::getMustBeAnonymous() const
{
    return mpLoginData != nullptr && mpLoginData->mMustBeAnonymous;
}

int32_t LoginManager::getLastLoginError() const
{
    return mpLoginData != nullptr ? mpLoginData->mLastLoginError : 0;
}

bool LoginManager::isOfLegalContactAge() const
{
    return mpLoginData != nullptr && mpLoginData->mIsOfLegalContactAge;
}

bool LoginManager::getRequiresParentalApproval() const
{
    return mpLoginData == nullptr || mpLoginData->mRequiresParentalApproval;
}

void LoginManager::getSpammable(bool& globalOptIn, bool& thirdPartyOptIn) const
{
    globalOptIn = mpLoginData != nullptr && mpLoginData->mGlobalOptIn;
    thirdPartyOptIn = mpLoginData != nullptr && mpLoginData->mThirdPartyOptIn;
}

const Authentication::UserDetailsVector* LoginManager::getUserDetailsList() const
{
    return mpLoginData != nullptr ? &mpLoginData->mUserDetailsList : nullptr;
}

const char* LoginManager::getPrivacyPolicy() const
{
    return mpLoginData != nullptr ? mpLoginData->mPrivacyPolicyBuffer : nullptr;
}

int32_t LoginManager::xb360SetActiveUserIndex(uint32_t index)
{
    if (getState() > STATE_SERVER_CONNECTED)
        return SDK_ERR_INVALID_STATE;
    mSession.miActiveUserIndex = index;
    return 0;
}

bool LoginManager::rulesComplete() const
{
    return mPasswordRules.mValidCharacters.c_str()[0] != '\0' && mPasswordRules.mMinLength != 0 &&
           mPasswordRules.mMaxLength != 0;
}

int32_t LoginManager::checkPassword(const char* password) const
{
    if (password == nullptr || password[0] == '\0')
        return AuthenticationComponent::AUTH_ERR_FIELD_MISSING;
    const size_t length = std::strlen(password);
    if (length < mPasswordRules.mMinLength)
        return AuthenticationComponent::AUTH_ERR_FIELD_TOO_SHORT;
    if (length > mPasswordRules.mMaxLength)
        return AuthenticationComponent::AUTH_ERR_FIELD_TOO_LONG;
    const char* valid = mPasswordRules.mValidCharacters.c_str();
    for (size_t i = 0; i < length; ++i) {
        if (std::strchr(valid, password[i]) == nullptr)
            return AuthenticationComponent::AUTH_ERR_FIELD_INVALID_CHARS;
    }
    return 0;
}

JobId LoginManager::validatePassword(const char* password, const ResultCallback& callback)
{
    if (rulesComplete()) {
        callback(checkPassword(password));
        return JobId();
    }
    CorvaHub* hub = mSession.mpHub;
    ComponentManager* manager = hub != nullptr ? hub->getComponentManager(mSession.miUserIndex) : nullptr;
    if (manager == nullptr) {
        callback(SDK_ERR_NOT_CONNECTED);
        return JobId();
    }
    auto* job = newJob<PasswordRulesJob>(MEM_GROUP_FRAMEWORK_TEMP, manager, *this, password, callback);
    if (job == nullptr) {
        callback(SDK_ERR_NO_MEM);
        return JobId();
    }
    return manager->sendRequest(AuthenticationComponent::COMPONENT_ID,
                                AuthenticationComponent::CMD_GET_PASSWORD_RULES, nullptr, job, JobId(),
                                AuthenticationComponent::REQUEST_TIMEOUT_MS, this);
}

void LoginManager::onPasswordRules(const Authentication::PasswordRulesInfo* rules, int32_t error,
                                   const char* password, const ResultCallback& callback)
{
    if (error != 0 || rules == nullptr) {
        callback(error != 0 ? error : SDK_ERR_DECODE_FAILED);
        return;
    }
    mPasswordRules.mMinLength = rules->mMinLength;
    mPasswordRules.mMaxLength = rules->mMaxLength;
    mPasswordRules.mValidCharacters.set(rules->mValidCharacters.c_str());
    // Rules that are still incomplete would ask again for ever: the check then fails once.
    if (!rulesComplete()) {
        callback(SDK_ERR_INVALID_STATE);
        return;
    }
    callback(checkPassword(password));
}

void LoginManager::onCorvaStateChange(CorvaStateProvider*, uint32_t userIndex, int32_t oldState,
                                      int32_t newState, int32_t)
{
    setState(newState, userIndex, 0);
    if (newState <= STATE_SERVER_CONNECTING && oldState >= STATE_SERVER_CONNECTED &&
        mpStateMachine != nullptr) {
        // The connection went: the sign-in starts over.
        if (LoginStateBase* state = mpStateMachine->getState())
            state->clearLoginInfo();
        mpStateMachine->changeState(LOGIN_STATE_INIT);
        return;
    }
    CorvaHub* hub = mSession.mpHub;
    ConnectionManager::ConnectionManager* connection = hub != nullptr ? hub->getConnectionManager() : nullptr;
    if (connection == nullptr)
        return;
    if (newState >= STATE_AUTHENTICATED && oldState <= STATE_AUTHENTICATING)
        connection->setReconnectionEnabled(true);
    else if (newState <= STATE_AUTHENTICATING && oldState >= STATE_AUTHENTICATED)
        connection->setReconnectionEnabled(false);
}

namespace {

// Calls the listeners on the next scheduler pass.
class ListenerCallJob final : public Job {
public:
    ListenerCallJob(LoginManager& manager, LoginManager::ListenerCall call, int32_t value)
        : mManager(manager), mCall(call), miValue(value)
    {
    }
    void execute() override { mManager.deliver(mCall, miValue); }

private:
    LoginManager& mManager;
    LoginManager::ListenerCall mCall;
    int32_t miValue;
};

} // namespace

void LoginManager::notify(ListenerCall call, int32_t value, bool delayed)
{
    CorvaHub* hub = mSession.mpHub;
    if (!delayed || hub == nullptr) {
        deliver(call, value);
        return;
    }
    if (Job* job = newJob<ListenerCallJob>(MEM_GROUP_FRAMEWORK, *this, call, value))
        hub->getScheduler().scheduleJob(job, this);
}

void LoginManager::deliver(ListenerCall call, int32_t value)
{
    auto& listeners = mSession.mListeners;
    switch (call) {
    case CALL_DISPLAY_LOGIN:
        listeners.dispatch(&LoginManagerListener::onDisplayLogin);
        break;
    case CALL_DISPLAY_PERSONAS:
        listeners.dispatch(&LoginManagerListener::onDisplayPersonas,
                           static_cast<const Authentication::PersonaDetailsVector*>(
                               mpLoginData != nullptr ? &mpLoginData->mPersonaDetailsList : nullptr));
        break;
    case CALL_LOGIN_FAILURE:
        listeners.dispatch(&LoginManagerListener::onLoginFailure, value);
        break;
    case CALL_SDK_ERROR:
        listeners.dispatch(&LoginManagerListener::onSdkError, value);
        break;
    case CALL_LOGOUT:
        listeners.dispatch(&LoginManagerListener::onLogout, value);
        break;
    case CALL_FORGOT_PASSWORD_ERROR:
        listeners.dispatch(&LoginManagerListener::onForgotPasswordError, value);
        break;
    case CALL_UPDATE_SPAMMABLE_ERROR:
        listeners.dispatch(&LoginManagerListener::onUpdateSpammableError, value);
        break;
    case CALL_UPDATE_EMAIL_PASSWORD_ERROR:
        listeners.dispatch(&LoginManagerListener::onUpdateEmailPasswordError, value);
        break;
    case CALL_CREATE_PERSONA_ERROR:
        listeners.dispatch(&LoginManagerListener::onCreatePersonaError, value);
        break;
    case CALL_LOGIN_PERSONA_ERROR:
        listeners.dispatch(&LoginManagerListener::onLoginPersonaError, value);
        break;
    case CALL_DISABLE_PERSONA_ERROR:
        listeners.dispatch(&LoginManagerListener::onDisablePersonaError, value);
        break;
    case CALL_PREPARE_FOR_CREATE_ACCOUNT_ERROR:
        listeners.dispatch(&LoginManagerListener::onPrepareForCreateAccountError, value);
        break;
    case CALL_DISPLAY_COUNTRY_SELECT:
        listeners.dispatch(&LoginManagerListener::onDisplayCountrySelect);
        break;
    case CALL_DISPLAY_TOS:
    case CALL_DISPLAY_LEGAL_DOCS: {
        // The texts as they are at delivery (either may be null).
        const char* tos = mpLoginData != nullptr ? mpLoginData->mTosBuffer : nullptr;
        const char* privacy = mpLoginData != nullptr ? mpLoginData->mPrivacyPolicyBuffer : nullptr;
        listeners.dispatch(call == CALL_DISPLAY_TOS ? &LoginManagerListener::onDisplayTos
                                                    : &LoginManagerListener::onDisplayLegalDocs,
                           tos, privacy);
        break;
    }
    case CALL_DISPLAY_CREATE_ACCOUNT:
        listeners.dispatch(
            &LoginManagerListener::onDisplayCreateAccount,
            static_cast<const Authentication::CreateAccountParameters*>(
                mpLoginData != nullptr ? &mpLoginData->mConsoleCreateAccountRequest.mCreateParams : nullptr));
        break;
    case CALL_DISPLAY_PARENT_EMAIL:
        listeners.dispatch(&LoginManagerListener::onDisplayParentEmail);
        break;
    }
}

void LoginManager::setPostAuthRecords(const Util::PostAuthResponse& reply)
{
    TdfCopier copier;
    copier.visit(mPssConfig, reply.mPssConfig);
    copier.visit(mTelemetryServer, reply.mTelemetryServer);
    copier.visit(mTickerServer, reply.mTickerServer);
    copier.visit(mUserOptions, reply.mUserOptions);
}

void LoginManager::setUserOptions(int32_t telemetryOpt)
{
    Util::UserOptions fresh(MEM_GROUP_FRAMEWORK);
    fresh.mTelemetryOpt = telemetryOpt;
    TdfCopier copier;
    copier.visit(mUserOptions, fresh);
}

// Each operation goes to the current state; without a machine (no memory) nothing happens.
#define CORVA_TO_STATE(call)                                                                                 \
    if (mpStateMachine != nullptr && mpStateMachine->getState() != nullptr)                                  \
        mpStateMachine->getState()->call;
#define CORVA_TO_STATE_JOB(call)                                                                             \
    return mpStateMachine != nullptr && mpStateMachine->getState() != nullptr                                \
               ? mpStateMachine->getState()->call                                                            \
               : JobId();

void LoginManager::startLoginProcess()
{
    CORVA_TO_STATE(onStartLoginProcess())
}
void LoginManager::startDeviceLoginProcess(int8_t signInSingleAccount, uint64_t deviceId)
{
    CORVA_TO_STATE(onStartDeviceLoginProcess(signInSingleAccount != 0, deviceId))
}
void LoginManager::startSilentLoginProcess(const PersistedLoginInfo* info)
{
    CORVA_TO_STATE(onStartSilentLoginProcess(info))
}
void LoginManager::startPelmarLoginProcess(const char* token, int32_t tokenType)
{
    CORVA_TO_STATE(onStartPelmarLoginProcess(token, tokenType))
}
void LoginManager::login(const char* email, const char* password, const char* token, int32_t tokenType)
{
    CORVA_TO_STATE(onLogin(email, password, token, tokenType))
}
void LoginManager::loginPersona(const char* personaName, const char* password)
{
    CORVA_TO_STATE(onLoginPersona(personaName, password))
}
void LoginManager::loginDevice(const char* email)
{
    CORVA_TO_STATE(onLoginDevice(email))
}
void LoginManager::loginAsGuest(const char*, int32_t, int32_t, int32_t)
{
    CORVA_TO_STATE(onLoginAsGuest())
}
void LoginManager::logout(const ResultCallback& callback)
{
    CORVA_TO_STATE(onLogout(callback))
}
void LoginManager::cancelLogin(const ResultCallback& callback){CORVA_TO_STATE(onCancelLogin(callback))} JobId
    LoginManager::forgotPassword(const char* email, const ResultCallback& callback)
{
    CORVA_TO_STATE_JOB(onForgotPassword(email, callback))
}
void LoginManager::confirmMessage()
{
    CORVA_TO_STATE(invalidAction())
}
void LoginManager::associateAccount(const char*, const char*)
{
    CORVA_TO_STATE(invalidAction())
}
void LoginManager::repromptDisplay()
{
    CORVA_TO_STATE(onRepromptDisplay())
}
void LoginManager::backDisplay()
{
    CORVA_TO_STATE(onBackDisplay())
}
void LoginManager::getAccountInfo(const AccountInfoCallback& callback)
{
    CORVA_TO_STATE(onGetAccountInfo(callback))
}
void LoginManager::provideParentalEmail(const char* email)
{
    CORVA_TO_STATE(onParentsEmail(email))
}
void LoginManager::createPersona(const char* name)
{
    CORVA_TO_STATE(onCreatePersona(name))
}
void LoginManager::loginPersona(const char* name)
{
    CORVA_TO_STATE(onLoginPersona(name))
}
void LoginManager::disablePersona(const char* name)
{
    CORVA_TO_STATE(onDisablePersona(name))
}
void LoginManager::logoutPersona(){CORVA_TO_STATE(onLogoutPersona())} JobId
    LoginManager::updateSpammable(bool globalOptIn, bool thirdPartyOptIn, const ResultCallback& callback){
        CORVA_TO_STATE_JOB(onUpdateSpammable(globalOptIn, thirdPartyOptIn, callback))} JobId
    LoginManager::updateEmailPassword(const char* email, const char* password, const char* currentPassword,
                                      const ResultCallback& callback){
        CORVA_TO_STATE_JOB(onUpdateEmailPassword(email, password, currentPassword, callback))} JobId
    LoginManager::updateUserOptions(const Util::UserOptions& options, const ResultCallback& callback)
{
    CORVA_TO_STATE_JOB(onUpdateUserOptions(options, callback))
}
void LoginManager::prepareForCreateAccount()
{
    CORVA_TO_STATE(onPrepareForCreateAccount())
}
void LoginManager::setCreateAccountInfo(const char* country, int32_t day, int32_t month, int32_t year)
{
    CORVA_TO_STATE(onSetCreateAccountInfo(country, day, month, year))
}
void LoginManager::acceptTos()
{
    CORVA_TO_STATE(onAcceptTos())
}
void LoginManager::acceptLegalDocs()
{
    CORVA_TO_STATE(onAcceptLegalDocs())
}
void LoginManager::rejectTos()
{
    CORVA_TO_STATE(onRejectTos())
}
void LoginManager::rejectLegalDocs()
{
    CORVA_TO_STATE(onRejectLegalDocs())
}
void LoginManager::createAccount(const Authentication::CreateAccountParameters& params){CORVA_TO_STATE(
    onCreateAccount(params))} JobId LoginManager::getTermsAndConditions(const DocumentCallback& callback){
    CORVA_TO_STATE_JOB(onGetTermsAndConditions(callback))} JobId
    LoginManager::getTermsOfService(const DocumentCallback& callback){CORVA_TO_STATE_JOB(
        onGetTermsOfService(callback))} JobId LoginManager::getPrivacyPolicy(const DocumentCallback& callback)
{
    CORVA_TO_STATE_JOB(onGetPrivacyPolicy(callback))
}
void LoginManager::freeTermsAndConditionsBuffer()
{
    CORVA_TO_STATE(onFreeTermsAndConditionsBuffer())
}
void LoginManager::freeTermsOfServiceBuffer()
{
    CORVA_TO_STATE(onFreeTermsOfServiceBuffer())
}
void LoginManager::freePrivacyPolicyBuffer()
{
    CORVA_TO_STATE(onFreePrivacyPolicyBuffer())
}
#undef CORVA_TO_STATE
#undef CORVA_TO_STATE_JOB

void LoginManager::setUseExternalLoginFlow(int8_t use)
{
    if (mpStateMachine != nullptr)
        mpStateMachine->setUseExternalLoginFlow(use);
}

void LoginManager::setIgnoreLegalDocumentUpdate(int8_t ignore)
{
    if (mpStateMachine != nullptr)
        mpStateMachine->setIgnoreLegalDocumentUpdate(ignore);
}

} // namespace LoginManager
} // namespace Corva
