#pragma once
// The client's records of users: the signed-in local user of each user index, the users the
// server announces to the signed-in user (with their session data), and a bounded cache of users
// looked up by name or id. Listeners hear when a user gains its first reference (added), changes,
// loses its last one (removed) or gets new session data; cached users come and go silently.
// Everything runs inside the hub's idle.

#include <cstdint>
#include <vector>

#include "CorvaSDK/ContainerAllocator.h"
#include "CorvaSDK/Dispatcher.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/gen/UserSessionRecords.h"

namespace Corva {

class CorvaHub;

namespace UserManager {

class UserManager;

class User {
public:
    enum UserType { OWNED = 0, CACHED = 1 };
    static constexpr CorvaObjectType ENTITY_TYPE{0x7802, 1};

    int64_t getId() const { return miId; }
    const char* getIdText() const { return maIdText; }
    const char* getName() const { return maName; }
    uint64_t getExternalId() const { return miExternalId; }
    int64_t getAccountId() const { return miAccountId; }
    uint32_t getAccountLocale() const { return miAccountLocale; }
    uint32_t getFlags() const { return miFlags; }
    uint16_t getReferenceCount() const { return miReferences; }
    uint16_t getNotificationBits() const { return miNotificationBits; }
    uint32_t getLastRefresh() const { return miLastRefresh; }
    // Null until session data first arrived.
    const UserSessionExtendedData* getExtendedData() const { return mpExtendedData; }
    CorvaObjectId getCorvaObjectId() const { return CorvaObjectId{miId, ENTITY_TYPE}; }

private:
    friend class UserManager;
    User* mpPrev = nullptr;
    User* mpNext = nullptr;
    User* mpHashNext = nullptr;
    int64_t miId = 0;
    uint16_t miReferences = 0;
    uint16_t miNotificationBits = 0;
    int64_t miAccountId = 0;
    uint32_t miAccountLocale = 0;
    uint32_t miLastRefresh = 0;
    uint32_t miFlags = 0;
    char maName[256] = "";
    char maIdText[32] = "";
    UserSessionExtendedData* mpExtendedData = nullptr;
    uint64_t miExternalId = 0;
    bool mbInCache = false;
};

class UserEventListener {
public:
    virtual ~UserEventListener() = default;
    virtual void onExtendedUserDataInfoChanged(int64_t corvaId) { (void)corvaId; }
    virtual void onUserAdded(const User& user) { (void)user; }
    virtual void onUserUpdated(const User& user) { (void)user; }
    virtual void onUserRemoved(const User& user) { (void)user; }
};

// One signed-in user index: its user (one reference) and the hardware flags the mesh sets.
struct LocalUser {
    explicit LocalUser(User* user) : mpUser(user), mHardwareFlags(MEM_GROUP_FRAMEWORK) { }
    User* mpUser;
    UpdateHardwareFlagsRequest mHardwareFlags;
    // Sends the hardware flags (no callback); nothing without the user-sessions component.
    void updateHardwareFlags(CorvaHub& hub);
};

// The users of a look-up by names, in the order found (from the temporary group).
using UserVector = std::vector<User*, corva_vystl_allocator<User*>>;
// The names of a look-up by names.
using NameVector = std::vector<const char*, corva_vystl_allocator<const char*>>;

class UserManager final : public CorvaStateEventHandler {
public:
    using LookupCallback = Functor3<int32_t, JobId, const User*>;
    // The results are the manager's and live only during the call.
    using LookupUsersCallback = Functor3<int32_t, JobId, const UserVector&>;
    static constexpr uint32_t K_BUCKETS = 67;
    static constexpr uint32_t K_FRESH_MS = 1000;
    static constexpr uint32_t K_DEFAULT_MAX_CACHED = 128;

    // Registers with every user's state and user-sessions notifications and sets up the blocks.
    explicit UserManager(CorvaHub& hub);
    ~UserManager() override;
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    User* getUser(int64_t corvaId) const;
    User* getUserByExternalId(uint64_t externalId) const;
    // The signed-in user of the index; null while signed out.
    const LocalUser* getLocalUser(uint32_t userIndex) const;

    void addListener(UserEventListener* listener) { mListeners.addDispatchee(listener); }
    void removeListener(UserEventListener* listener) { mListeners.removeDispatchee(listener); }

    User* acquireUser(int64_t corvaId, const char* name, uint64_t externalId, int64_t accountId,
                      uint32_t locale, const UserDataFlags* flags, User::UserType type);
    User* acquireUser(const UserData& data, User::UserType type);
    void releaseUser(User* user);

    // The user from the cache when fresh (answered on the next idle), else from the server.
    JobId lookupUserByName(const char* name, const LookupCallback& callback);
    JobId lookupUserByCorvaId(int64_t corvaId, const LookupCallback& callback);
    // Fresh cached users answer at once, the other names go in one request (LTYP PERSONA_NAME);
    // the callback gets the cached users then the answered ones, on a later idle either way. A
    // batch that could push the in-use users past the cache bound gets ERR_SYSTEM unsent.
    JobId lookupUsersByName(const NameVector& names, const LookupUsersCallback& callback);

    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

    // What a duplicate login reported by the server calls (the connection manager's disconnect).
    void setDisconnectHandler(const Functor1<int32_t>& handler) { mDisconnect = handler; }

    uint32_t getUserCount() const { return miUserCount; }
    uint32_t getMaxCached() const { return miMaxCached; }
    uint32_t getAllocatedCount() const { return miAllocated; }
    // The lists, newest first (for tests and diagnostics).
    const User* getInUseHead() const { return mInUse.mpHead; }
    const User* getCacheHead() const { return mCache.mpHead; }

    // The reply of a server lookup (the lookup job calls it).
    void onLookupReply(const UserData* data, int32_t error, JobId id, const LookupCallback& callback);
    // The reply of a look-up by names: its users acquired as cached and appended to the results.
    void onLookupUsersReply(const UserDataResponse* response, UserVector& results);

private:
    struct List {
        User* mpHead = nullptr;
        User* mpTail = nullptr;
        void pushFront(User* user);
        void pushBack(User* user);
        void remove(User* user);
    };

    void setUserId(User* user, int64_t corvaId);
    void eraseId(User* user);
    User* findByName(const char* name) const;
    User* findByExternalId(uint64_t externalId) const;
    User* takeBlock();
    void destroyUser(User* user);
    void copyExtendedData(User* user, const UserSessionExtendedData& data);
    bool isFresh(const User* user) const;
    JobId lookup(User* found, const UserIdentification& identification, const LookupCallback& callback);

    void onUserAdded(const NotifyUserAdded* notification);
    void onUserRemoved(const NotifyUserRemoved* notification);
    void onUserUpdated(const UserStatus* status);
    void onExtendedDataUpdate(const UserSessionExtendedDataUpdate* update);
    void onSessionDisconnected(const UserSessionDisconnectReason* reason);

    CorvaHub& mHub;
    Dispatcher<UserEventListener, 8> mListeners;
    LocalUser** mpLocalUsers = nullptr;
    User* maBuckets[K_BUCKETS] = {};
    List mInUse;
    List mCache;
    uint32_t miUserCount = 0;
    uint32_t miMaxCached = K_DEFAULT_MAX_CACHED;
    uint32_t miAllocated = 0;
    User* mpFreeList = nullptr;
    User* mpBlocks = nullptr;
    Functor1<int32_t> mDisconnect;
};

} // namespace UserManager
} // namespace Corva
