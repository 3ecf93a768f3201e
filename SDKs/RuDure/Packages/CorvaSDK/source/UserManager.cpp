#include "CorvaSDK/UserManager.h"

#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "GreltSDK/NetTick.h"
#include "TdfCopier.h"

namespace Corva {
namespace UserManager {

namespace {

constexpr uint16_t K_CMD_UPDATE_HARDWARE_FLAGS = 8;
constexpr uint16_t K_CMD_LOOKUP_USER = 12;
constexpr uint16_t K_CMD_LOOKUP_USERS = 13;
constexpr uint32_t K_TIMEOUT_MS = 10000;

// Answers a lookup from the cache on the next idle.
class CachedLookupJob final : public Job {
public:
    CachedLookupJob(const UserManager::LookupCallback& callback, const User* user)
        : mCallback(callback), mpUser(user)
    {
    }
    void execute() override { mCallback(0, getId(), mpUser); }

private:
    UserManager::LookupCallback mCallback;
    const User* mpUser;
};

// A server lookup: its reply goes to the manager with the caller's callback.
class LookupJob final : public RpcJobBaseTemplate<UserData, void> {
public:
    LookupJob(ComponentManager* manager, UserManager& users, const UserManager::LookupCallback& callback)
        : RpcJobBaseTemplate(UserSessions::COMPONENT_ID, K_CMD_LOOKUP_USER, nullptr, manager), mUsers(users),
          mCallback(callback)
    {
    }

protected:
    void doCallback(const Tdf* response, const Tdf*, int32_t error) override
    {
        mUsers.onLookupReply(static_cast<const UserData*>(response), error, getId(), mCallback);
    }

private:
    UserManager& mUsers;
    UserManager::LookupCallback mCallback;
};

// A look-up by names answered without the server: the stored error and the cached users.
class InternalUsersLookupCbJob final : public Job {
public:
    InternalUsersLookupCbJob(const UserManager::LookupUsersCallback& callback, UserVector&& results,
                             int32_t error)
        : mCallback(callback), mResults(std::move(results)), miError(error)
    {
    }
    void execute() override { mCallback(miError, getId(), mResults); }
    void cancel(int32_t error) override { mCallback(error, getId(), mResults); }

private:
    UserManager::LookupUsersCallback mCallback;
    UserVector mResults;
    int32_t miError;
};

// A look-up by names sent to the server: the reply's users join the cached ones.
class LookupUsersJob final : public RpcJobBaseTemplate<UserDataResponse, void> {
public:
    LookupUsersJob(ComponentManager* manager, UserManager& users,
                   const UserManager::LookupUsersCallback& callback, UserVector&& results)
        : RpcJobBaseTemplate(UserSessions::COMPONENT_ID, K_CMD_LOOKUP_USERS, nullptr, manager), mUsers(users),
          mCallback(callback), mResults(std::move(results))
    {
    }

protected:
    void doCallback(const Tdf* response, const Tdf*, int32_t error) override
    {
        if (error == 0)
            mUsers.onLookupUsersReply(static_cast<const UserDataResponse*>(response), mResults);
        mCallback(error, getId(), mResults);
    }

private:
    UserManager& mUsers;
    UserManager::LookupUsersCallback mCallback;
    UserVector mResults;
};

uint32_t bucketOf(int64_t corvaId)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(corvaId) & 0xFFFFFFFFu) % UserManager::K_BUCKETS;
}

UserSessions* userSessions(const CorvaHub& hub, uint32_t userIndex)
{
    ComponentManager* manager = hub.getComponentManager(userIndex);
    return manager ? static_cast<UserSessions*>(manager->getComponentById(UserSessions::COMPONENT_ID))
                   : nullptr;
}

} // namespace

void LocalUser::updateHardwareFlags(CorvaHub& hub)
{
    ComponentManager* manager = hub.getComponentManager(0);
    if (manager == nullptr || manager->getComponentById(UserSessions::COMPONENT_ID) == nullptr)
        return;
    manager->sendRequestNoReply(UserSessions::COMPONENT_ID, K_CMD_UPDATE_HARDWARE_FLAGS, &mHardwareFlags,
                                K_TIMEOUT_MS);
}

void UserManager::List::pushFront(User* user)
{
    user->mpPrev = nullptr;
    user->mpNext = mpHead;
    if (mpHead != nullptr)
        mpHead->mpPrev = user;
    else
        mpTail = user;
    mpHead = user;
}

void UserManager::List::pushBack(User* user)
{
    user->mpNext = nullptr;
    user->mpPrev = mpTail;
    if (mpTail != nullptr)
        mpTail->mpNext = user;
    else
        mpHead = user;
    mpTail = user;
}

void UserManager::List::remove(User* user)
{
    if (user->mpPrev != nullptr)
        user->mpPrev->mpNext = user->mpNext;
    else if (mpHead == user)
        mpHead = user->mpNext;
    if (user->mpNext != nullptr)
        user->mpNext->mpPrev = user->mpPrev;
    else if (mpTail == user)
        mpTail = user->mpPrev;
    user->mpPrev = nullptr;
    user->mpNext = nullptr;
}

UserManager::UserManager(CorvaHub& hub) : mHub(hub)
{
    const uint32_t users = hub.getUserCount();
    const uint32_t maxCached = hub.getInitParameters().MaxCachedUsers;
    miMaxCached = maxCached != 0 ? maxCached : K_DEFAULT_MAX_CACHED;
    auto* slots = static_cast<LocalUser**>(Allocator::alloc(MEM_GROUP_FRAMEWORK, users * sizeof(LocalUser*)));
    if (slots != nullptr) {
        std::memset(slots, 0, users * sizeof(LocalUser*));
        mpLocalUsers = slots;
    }
    // Every record of the cache's capacity is made now; the free list hands them out.
    void* blocks = Allocator::alloc(MEM_GROUP_FRAMEWORK, miMaxCached * sizeof(User));
    if (blocks != nullptr) {
        mpBlocks = static_cast<User*>(blocks);
        for (uint32_t i = miMaxCached; i-- > 0;) {
            User* user = new (&mpBlocks[i]) User();
            user->mpNext = mpFreeList;
            mpFreeList = user;
        }
    }
    miAllocated = 0;
    for (uint32_t i = 0; i < users; ++i) {
        hub.addUserStateFrameworkEventHandler(this, i);
        if (UserSessions* sessions = userSessions(hub, i)) {
            sessions->setUserAddedHandler(
                UserSessions::UserAddedHandler::bind<UserManager, &UserManager::onUserAdded>(this));
            sessions->setUserRemovedHandler(
                UserSessions::UserRemovedHandler::bind<UserManager, &UserManager::onUserRemoved>(this));
            sessions->setUserUpdatedHandler(
                UserSessions::UserUpdatedHandler::bind<UserManager, &UserManager::onUserUpdated>(this));
            sessions->setUserSessionExtendedDataUpdateHandler(
                UserSessions::ExtendedDataUpdateHandler::bind<UserManager,
                                                              &UserManager::onExtendedDataUpdate>(this));
            sessions->setUserSessionDisconnectedHandler(
                UserSessions::SessionDisconnectedHandler::bind<UserManager,
                                                               &UserManager::onSessionDisconnected>(this));
        }
    }
}

UserManager::~UserManager()
{
    mHub.getScheduler().removeByAssociatedObject(this);
    for (uint32_t i = 0; i < mHub.getUserCount(); ++i) {
        mHub.removeUserStateFrameworkEventHandler(this, i);
        if (UserSessions* sessions = userSessions(mHub, i)) {
            sessions->setUserAddedHandler(UserSessions::UserAddedHandler());
            sessions->setUserRemovedHandler(UserSessions::UserRemovedHandler());
            sessions->setUserUpdatedHandler(UserSessions::UserUpdatedHandler());
            sessions->setUserSessionExtendedDataUpdateHandler(UserSessions::ExtendedDataUpdateHandler());
            sessions->setUserSessionDisconnectedHandler(UserSessions::SessionDisconnectedHandler());
        }
    }
    for (List* list : {&mCache, &mInUse}) {
        while (list->mpHead != nullptr) {
            User* user = list->mpHead;
            list->remove(user);
            destroyUser(user);
        }
    }
    if (mpLocalUsers != nullptr) {
        for (uint32_t i = 0; i < mHub.getUserCount(); ++i) {
            if (mpLocalUsers[i] != nullptr) {
                mpLocalUsers[i]->~LocalUser();
                Allocator::free(MEM_GROUP_FRAMEWORK, mpLocalUsers[i]);
            }
        }
        Allocator::free(MEM_GROUP_FRAMEWORK, mpLocalUsers);
    }
    if (mpBlocks != nullptr)
        Allocator::free(MEM_GROUP_FRAMEWORK, mpBlocks);
}

User* UserManager::getUser(int64_t corvaId) const
{
    if (corvaId == 0)
        return nullptr;
    for (User* user = maBuckets[bucketOf(corvaId)]; user != nullptr; user = user->mpHashNext) {
        if (user->miId == corvaId)
            return user;
    }
    return nullptr;
}

User* UserManager::findByExternalId(uint64_t externalId) const
{
    for (const List* list : {&mCache, &mInUse}) {
        for (User* user = list->mpHead; user != nullptr; user = user->mpNext) {
            if (user->miExternalId == externalId)
                return user;
        }
    }
    return nullptr;
}

User* UserManager::getUserByExternalId(uint64_t externalId) const
{
    return findByExternalId(externalId);
}

User* UserManager::findByName(const char* name) const
{
    for (const List* list : {&mCache, &mInUse}) {
        for (User* user = list->mpHead; user != nullptr; user = user->mpNext) {
            if (strcasecmp(user->maName, name) == 0)
                return user;
        }
    }
    return nullptr;
}

const LocalUser* UserManager::getLocalUser(uint32_t userIndex) const
{
    return mpLocalUsers != nullptr && userIndex < mHub.getUserCount() ? mpLocalUsers[userIndex] : nullptr;
}

void UserManager::eraseId(User* user)
{
    if (user->miId == 0)
        return;
    User** link = &maBuckets[bucketOf(user->miId)];
    while (*link != nullptr && *link != user)
        link = &(*link)->mpHashNext;
    if (*link == user)
        *link = user->mpHashNext;
    user->mpHashNext = nullptr;
}

void UserManager::setUserId(User* user, int64_t corvaId)
{
    user->miId = corvaId;
    user->maIdText[0] = '\0';
    if (corvaId == 0)
        return;
    std::snprintf(user->maIdText, sizeof(user->maIdText), "%" PRId64, corvaId);
    if (getUser(corvaId) == nullptr) {
        User*& head = maBuckets[bucketOf(corvaId)];
        user->mpHashNext = head;
        head = user;
    }
}

User* UserManager::takeBlock()
{
    ++miAllocated;
    if (mpFreeList != nullptr) {
        User* user = mpFreeList;
        mpFreeList = user->mpNext;
        return new (user) User();
    }
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(User));
    if (block == nullptr) {
        --miAllocated;
        return nullptr;
    }
    return new (block) User();
}

void UserManager::destroyUser(User* user)
{
    eraseId(user);
    if (user->mpExtendedData != nullptr)
        destroyTdf(user->mpExtendedData);
    const bool ownBlock = user >= mpBlocks && user < mpBlocks + miMaxCached;
    user->~User();
    if (!ownBlock) {
        Allocator::free(MEM_GROUP_FRAMEWORK, user);
    } else {
        user->mpNext = mpFreeList;
        mpFreeList = user;
    }
    --miAllocated;
    --miUserCount;
}

User* UserManager::acquireUser(int64_t corvaId, const char* name, uint64_t externalId, int64_t accountId,
                               uint32_t locale, const UserDataFlags* flags, User::UserType type)
{
    const char* text = name != nullptr ? name : "";
    User* user = getUser(corvaId);
    if (user == nullptr && externalId != 0)
        user = findByExternalId(externalId);
    if (user == nullptr && text[0] != '\0')
        user = findByName(text);
    bool notify = true;
    if (user != nullptr) {
        if (corvaId != 0 && user->miId != corvaId) {
            eraseId(user);
            setUserId(user, corvaId);
        }
        if (text[0] != '\0')
            std::snprintf(user->maName, sizeof(user->maName), "%s", text);
        if (accountId != 0)
            user->miAccountId = accountId;
        if (externalId != 0)
            user->miExternalId = externalId;
        if (user->miAccountLocale == 0)
            user->miAccountLocale = locale;
        (user->mbInCache ? mCache : mInUse).remove(user);
        notify = user->miReferences == 0;
    } else {
        if (miUserCount == miMaxCached && mCache.mpTail != nullptr)
            releaseUser(mCache.mpTail);
        user = takeBlock();
        if (user == nullptr)
            return nullptr;
        setUserId(user, corvaId);
        std::snprintf(user->maName, sizeof(user->maName), "%s", text);
        user->miExternalId = externalId;
        user->miAccountId = accountId;
        user->miAccountLocale = locale;
        user->miFlags = flags != nullptr ? flags->getBits() : 0;
        ++miUserCount;
    }
    if (type == User::OWNED || user->miReferences > 0) {
        ++user->miReferences;
        user->mbInCache = false;
        mInUse.pushFront(user);
        if (notify)
            mListeners.dispatch(&UserEventListener::onUserAdded, static_cast<const User&>(*user));
    } else {
        user->mbInCache = true;
        mCache.pushFront(user);
    }
    return user;
}

void UserManager::copyExtendedData(User* user, const UserSessionExtendedData& data)
{
    if (user->mpExtendedData == nullptr)
        user->mpExtendedData = detail::createInGroup<UserSessionExtendedData>(MEM_GROUP_FRAMEWORK);
    if (user->mpExtendedData == nullptr)
        return;
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(*user->mpExtendedData), static_cast<const Tdf&>(data));
}

User* UserManager::acquireUser(const UserData& data, User::UserType type)
{
    const UserIdentification& id = data.mUserInfo;
    User* user = acquireUser(id.mCorvaId, id.mName.c_str(), id.mExternalId, id.mAccountId, id.mAccountLocale,
                             &data.mStatusFlags, type);
    if (user == nullptr)
        return nullptr;
    std::snprintf(user->maName, sizeof(user->maName), "%s", id.mName.c_str());
    copyExtendedData(user, data.mExtendedData);
    user->miFlags = data.mStatusFlags.getBits();
    user->miLastRefresh = NetTick();
    return user;
}

void UserManager::releaseUser(User* user)
{
    if (user == nullptr)
        return;
    const bool wasReferenced = user->miReferences > 0;
    if (wasReferenced) {
        --user->miReferences;
        if (user->miReferences > 0)
            return;
    }
    (user->mbInCache ? mCache : mInUse).remove(user);
    if (wasReferenced && miAllocated <= miMaxCached) {
        user->mbInCache = true;
        mCache.pushBack(user);
        mListeners.dispatch(&UserEventListener::onUserRemoved, static_cast<const User&>(*user));
        return;
    }
    if (wasReferenced)
        mListeners.dispatch(&UserEventListener::onUserRemoved, static_cast<const User&>(*user));
    destroyUser(user);
}

bool UserManager::isFresh(const User* user) const
{
    return user->maName[0] != '\0' && user->miAccountLocale != 0 &&
           (user->miReferences > 0 ||
            NetTickDiff(NetTick(), user->miLastRefresh) <= static_cast<int32_t>(K_FRESH_MS));
}

JobId UserManager::lookup(User* found, const UserIdentification& identification,
                          const LookupCallback& callback)
{
    JobScheduler& scheduler = mHub.getScheduler();
    const JobId id = scheduler.reserveJobId();
    if (found != nullptr && isFresh(found)) {
        scheduler.scheduleJob(newJob<CachedLookupJob>(MEM_GROUP_FRAMEWORK, callback, found), this, 0, id);
        return id;
    }
    ComponentManager* manager = mHub.getComponentManager(0);
    if (manager == nullptr)
        return JobId();
    auto* job = newJob<LookupJob>(MEM_GROUP_FRAMEWORK_TEMP, manager, *this, callback);
    if (job == nullptr)
        return JobId();
    const JobId sent = manager->sendRequest(UserSessions::COMPONENT_ID, K_CMD_LOOKUP_USER, &identification,
                                            job, id, K_TIMEOUT_MS);
    if (sent.isValid())
        RpcJobBase::addTitleCbAssociatedObject(scheduler, sent, callback);
    return sent;
}

JobId UserManager::lookupUserByName(const char* name, const LookupCallback& callback)
{
    UserIdentification identification(MEM_GROUP_FRAMEWORK_TEMP);
    identification.mName.set(name != nullptr ? name : "");
    return lookup(name != nullptr && name[0] != '\0' ? findByName(name) : nullptr, identification, callback);
}

JobId UserManager::lookupUserByCorvaId(int64_t corvaId, const LookupCallback& callback)
{
    UserIdentification identification(MEM_GROUP_FRAMEWORK_TEMP);
    identification.mCorvaId = corvaId;
    return lookup(getUser(corvaId), identification, callback);
}

JobId UserManager::lookupUsersByName(const NameVector& names, const LookupUsersCallback& callback)
{
    JobScheduler& scheduler = mHub.getScheduler();
    UserVector results{corva_vystl_allocator<User*>(MEM_GROUP_FRAMEWORK_TEMP)};
    LookupUsersRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mLookupType = PERSONA_NAME;
    for (const char* name : names) {
        User* found = name != nullptr && name[0] != '\0' ? findByName(name) : nullptr;
        if (found != nullptr && isFresh(found)) {
            results.push_back(found);
            continue;
        }
        auto* identification =
            static_cast<UserIdentification*>(request.mUserIdentificationList.new_element());
        if (identification == nullptr)
            continue;
        identification->mName.set(name != nullptr ? name : "");
        request.mUserIdentificationList.push_back(identification);
    }
    const JobId id = scheduler.reserveJobId();
    const size_t asked = request.mUserIdentificationList.size();
    uint32_t inUse = 0;
    for (const User* user = mInUse.mpHead; user != nullptr; user = user->mpNext)
        ++inUse;
    if (asked == 0 || inUse + asked > miMaxCached) {
        const int32_t error = asked == 0 ? 0 : ERR_SYSTEM;
        scheduler.scheduleJob(
            newJob<InternalUsersLookupCbJob>(MEM_GROUP_FRAMEWORK, callback, std::move(results), error), this,
            0, id);
        return id;
    }
    ComponentManager* manager = mHub.getComponentManager(0);
    if (manager == nullptr)
        return JobId();
    auto* job =
        newJob<LookupUsersJob>(MEM_GROUP_FRAMEWORK_TEMP, manager, *this, callback, std::move(results));
    if (job == nullptr)
        return JobId();
    const JobId sent =
        manager->sendRequest(UserSessions::COMPONENT_ID, K_CMD_LOOKUP_USERS, &request, job, id, K_TIMEOUT_MS);
    if (sent.isValid())
        RpcJobBase::addTitleCbAssociatedObject(scheduler, sent, callback);
    return sent;
}

void UserManager::onLookupUsersReply(const UserDataResponse* response, UserVector& results)
{
    if (response == nullptr)
        return;
    for (size_t i = 0; i < response->mUserDataList.size(); ++i) {
        if (User* user = acquireUser(*response->mUserDataList[i], User::CACHED))
            results.push_back(user);
    }
}

void UserManager::onLookupReply(const UserData* data, int32_t error, JobId id, const LookupCallback& callback)
{
    if (error != 0 || data == nullptr) {
        callback(error != 0 ? error : SDK_ERR_DECODE_FAILED, id, nullptr);
        return;
    }
    callback(0, id, acquireUser(*data, User::CACHED));
}

void UserManager::onUserAdded(const NotifyUserAdded* notification)
{
    if (notification == nullptr)
        return;
    const UserIdentification& id = notification->mUserInfo;
    User* user = acquireUser(id.mCorvaId, id.mName.c_str(), id.mExternalId, id.mAccountId, id.mAccountLocale,
                             nullptr, User::OWNED);
    if (user == nullptr)
        return;
    if ((user->miNotificationBits & 1u) != 0) {
        releaseUser(user); // the announcement already holds its reference
        return;
    }
    user->miNotificationBits |= 1u;
    copyExtendedData(user, notification->mExtendedData.get());
    mListeners.dispatch(&UserEventListener::onExtendedUserDataInfoChanged, user->miId);
}

void UserManager::onUserRemoved(const NotifyUserRemoved* notification)
{
    if (notification == nullptr)
        return;
    User* user = getUser(notification->mCorvaId);
    if (user == nullptr || (user->miNotificationBits & 1u) == 0)
        return;
    user->miNotificationBits &= static_cast<uint16_t>(~1u);
    releaseUser(user);
}

void UserManager::onUserUpdated(const UserStatus* status)
{
    if (status == nullptr)
        return;
    User* user = getUser(status->mCorvaId);
    if (user == nullptr)
        return;
    user->miFlags = status->mStatusFlags.getBits();
    mListeners.dispatch(&UserEventListener::onUserUpdated, static_cast<const User&>(*user));
}

void UserManager::onExtendedDataUpdate(const UserSessionExtendedDataUpdate* update)
{
    if (update == nullptr)
        return;
    User* user = getUser(update->mUserId);
    if (user == nullptr)
        return;
    copyExtendedData(user, update->mExtendedData.get());
    mListeners.dispatch(&UserEventListener::onExtendedUserDataInfoChanged, user->miId);
}

void UserManager::onSessionDisconnected(const UserSessionDisconnectReason* reason)
{
    if (reason != nullptr && reason->mDisconnectReason == DUPLICATE_LOGIN)
        mDisconnect(ERR_DUPLICATE_LOGIN);
}

void UserManager::onCorvaStateChange(CorvaStateProvider*, uint32_t userIndex, int32_t oldState,
                                     int32_t newState, int32_t)
{
    if (mpLocalUsers == nullptr || userIndex >= mHub.getUserCount())
        return;
    if (newState == CorvaStateProvider::STATE_AUTHENTICATED) {
        const LoginManager::LoginManager* login = mHub.getLoginManager(userIndex);
        if (login == nullptr || mpLocalUsers[userIndex] != nullptr)
            return;
        User* user = acquireUser(login->getCorvaId(), login->getPersonaName(), 0, 0, 0, nullptr, User::OWNED);
        if (user == nullptr)
            return;
        void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(LocalUser));
        if (block == nullptr) {
            releaseUser(user);
            return;
        }
        mpLocalUsers[userIndex] = new (block) LocalUser(user);
        return;
    }
    if (oldState < CorvaStateProvider::STATE_AUTHENTICATING ||
        newState >= CorvaStateProvider::STATE_AUTHENTICATED)
        return;
    if (LocalUser* local = mpLocalUsers[userIndex]) {
        mpLocalUsers[userIndex] = nullptr;
        releaseUser(local->mpUser);
        local->~LocalUser();
        Allocator::free(MEM_GROUP_FRAMEWORK, local);
    } else if (oldState != CorvaStateProvider::STATE_AUTHENTICATING) {
        return;
    }
    if (userIndex >= 16)
        return;
    const auto bit = static_cast<uint16_t>(1u << userIndex);
    User* user = mInUse.mpHead;
    while (user != nullptr) {
        User* next = user->mpNext;
        if ((user->miNotificationBits & bit) != 0) {
            user->miNotificationBits &= static_cast<uint16_t>(~bit);
            releaseUser(user);
        }
        user = next;
    }
}

} // namespace UserManager
} // namespace Corva
