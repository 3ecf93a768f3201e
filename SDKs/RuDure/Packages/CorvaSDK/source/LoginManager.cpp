#include "CorvaSDK/LoginManager.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

namespace Corva {
namespace LoginManager {

namespace {

using Authentication::AuthenticationComponent;

// Fetches the password rules and then checks the password it keeps (wiped when it goes).
class PasswordRulesJob final : public RpcJobBaseTemplate<Authentication::PasswordRulesInfo, void> {
public:
    PasswordRulesJob(ComponentManager* manager, LoginManager& login, const char* password,
                     const LoginManager::ResultCallback& callback)
        : RpcJobBaseTemplate(AuthenticationComponent::COMPONENT_ID, AuthenticationComponent::CMD_GET_PASSWORD_RULES,
                             nullptr, manager),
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
        mLogin.onPasswordRules(static_cast<const Authentication::PasswordRulesInfo*>(response), error, mpPassword,
                               mCallback);
    }

private:
    LoginManager& mLogin;
    LoginManager::ResultCallback mCallback;
    char* mpPassword = nullptr;
    size_t miLength = 0;
};

} // namespace

LoginManager::LoginManager(CorvaHub* hub, uint32_t userIndex)
    : mSession(hub, userIndex), mPasswordRules(MEM_GROUP_FRAMEWORK)
{
    if (hub == nullptr)
        return;
    hub->addUserStateAPIEventHandler(this, userIndex);
    if (ComponentManager* manager = hub->getComponentManager(userIndex))
        mSession.mpAuthentication = manager->getComponentById(AuthenticationComponent::COMPONENT_ID);
}

LoginManager::~LoginManager()
{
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
    return manager->sendRequest(AuthenticationComponent::COMPONENT_ID, AuthenticationComponent::CMD_GET_PASSWORD_RULES,
                                nullptr, job, JobId(), AuthenticationComponent::REQUEST_TIMEOUT_MS, this);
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

void LoginManager::onCorvaStateChange(CorvaStateProvider*, uint32_t userIndex, int32_t oldState, int32_t newState,
                                      int32_t)
{
    setState(newState, userIndex, 0);
    CorvaHub* hub = mSession.mpHub;
    ConnectionManager::ConnectionManager* connection = hub != nullptr ? hub->getConnectionManager() : nullptr;
    if (connection == nullptr)
        return;
    if (newState >= STATE_AUTHENTICATED && oldState <= STATE_AUTHENTICATING)
        connection->setReconnectionEnabled(true);
    else if (newState <= STATE_AUTHENTICATING && oldState >= STATE_AUTHENTICATED)
        connection->setReconnectionEnabled(false);
}

} // namespace LoginManager
} // namespace Corva
