#pragma once
// The social cache: what the social services last answered, kept so that chained requests and the
// game-facing functions can answer from memory. Values are time-stamped entries that a read drops
// once they are older than their collection's limit (nothing expires in the background). The
// whole cache is one keyed archive, "wexlaCache" in the caches folder.
//
// The encrypted sign-in token is a long-lived credential: it is never written into "wexlaCache"
// nor logged. It lives in the credential store (a file only the user can read, apart from the
// cache), read back by load() and written by save(); an old archive that still holds it hands it
// over on load, and the next save moves it to the credential store.
//
// Time comes from the setup's clock, so tests run the freshness rules on a virtual one. The
// signed-in user's own record never expires. One per social service; main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fnd/CredentialStore.h"
#include "fnd/Date.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"
#include "zelkcore/ServerSwitches.h"
#include "zelkcore/UserInfo.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/NewsFeed.h"
#include "zelksocial/SocialService.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

// A value with the time it was stored.
class WexlaCacheEntry : public fnd::Object {
public:
    WexlaCacheEntry() = default;
    WexlaCacheEntry(std::optional<fnd::Date> stamp, fnd::Value data)
        : mUpdateTimeStamp(stamp), mData(std::move(data))
    {
    }

    std::string className() const override { return "WexlaCacheEntry"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    bool isEqual(const fnd::Object& other) const override;
    // "TimeStamp(..) Data(..)".
    std::string description() const override;

    std::optional<fnd::Date> mUpdateTimeStamp;
    fnd::Value mData;
};

// True when the date lies strictly more than the seconds before now; a missing date never does.
bool isOlderThan(const std::optional<fnd::Date>& date, double seconds, const fnd::Date& now);

// Keys of the collections: ids as decimal text.
using CacheEntryMap = std::map<std::string, std::shared_ptr<WexlaCacheEntry>>;

struct SocialCacheSetup {
    // The caches folder's files ("wexlaCache") and the log; both required.
    const Preferences* preferences = nullptr;
    // The live server switches the cache copies on save and restores on load; may be null.
    ServerSwitches* switches = nullptr;
    // Now; the system's clock when unset.
    std::function<fnd::Date()> now;
    // The signed-in user's Haldrim id (the identity's user id), none when unknown.
    std::function<std::optional<std::string>()> ownHaldrimId;
    // The social module's signed-in user, or null.
    std::function<std::shared_ptr<SocialUser>()> currentUser;
    // The SDK language code.
    std::function<std::string()> language;
    // Registers the record classes of other modules that the cache keeps (the games' info of the
    // catalogue): an archive holding a class the cache does not know cannot be read back.
    std::function<void(fnd::ClassRegistry&)> registerClasses;
};

class SocialCache : public SocialCacheLink {
public:
    static constexpr const char* K_FILE_NAME = "wexlaCache";
    // The credential store's name of the encrypted token.
    static constexpr const char* K_TOKEN_CREDENTIAL = "wexlaEncryptedToken";
    static constexpr double K_USER_SECONDS = 7200.0;
    static constexpr double K_AVATAR_SECONDS = 1209600.0;
    static constexpr double K_BRISEL_MAP_SECONDS = 7776000.0;
    static constexpr double K_PROFILE_VISIBILITY_SECONDS = 1200.0;
    static constexpr double K_GALLERY_SECONDS = 604800.0;
    static constexpr double K_GAME_INFO_SECONDS = 604800.0;
    static constexpr double K_GAMES_OWNED_SECONDS = 86400.0;
    static constexpr double K_COUNTRY_SECONDS = 1814400.0;
    static constexpr double K_REGISTRATION_COUNTRY_SECONDS = 86400.0;
    static constexpr double K_INVITES_SECONDS = 120.0;
    static constexpr double K_FRIEND_LIST_SECONDS = 1200.0;
    static constexpr double K_GLOBAL_LOGO_SECONDS = 3600.0;
    static constexpr double K_GAME_LOGO_SECONDS = 86400.0;
    static constexpr size_t K_MAX_STORIES = 200;
    static constexpr const char* K_GLOBAL_LOGO_TYPE = "pelmar_logo_dynamic";

    explicit SocialCache(SocialCacheSetup setup);

    // The classes the archive may hold; later records register theirs here.
    fnd::ClassRegistry& classes() { return mClasses; }
    fnd::Date now() const { return mSetup.now(); }

    // Persistence.
    fnd::Bytes getData() const;
    // False only when the bytes are no archive; then nothing changes.
    bool loadFromData(const fnd::Bytes& data);
    // Copies the live switches, writes the archive and the token's credential; answers true.
    bool saveCache();
    // False when there is no readable archive; the switch copies go back to the live switches.
    bool loadCache();
    bool clearCache();
    bool clearSession();

    // SocialCacheLink.
    bool load() override { return loadCache(); }
    void save() override { saveCache(); }
    void clear() override { clearCache(); }
    void clearSessionCache() override { clearSession(); }
    bool isFriendListStale() const override;
    bool isIdInFriendsList(const std::string& quorvexId) const override;
    void setLoginTime() override { mLoginTime = now(); }
    int getNewsFeedsCountNewerThanLoginTime() const override;
    std::optional<std::string> encryptedToken() const override { return mEncryptedToken; }
    void setCurrentInviter(const std::string& quorvexId) override { mInviterAcceptedOrDeclined = quorvexId; }
    void removeCurrentInviter() override;
    void cancelCurrentInviter() override { mInviterAcceptedOrDeclined.reset(); }
    void clearSentInvites() override { dropInvites(mSentInvites); }
    void updateInvites(const std::vector<std::string>& quorvexIds) override;
    void clearCachedAllFriendsIds() override;
    void setCachedAllFriendsIds(const std::vector<std::string>& quorvexIds) override;
    std::shared_ptr<SocialUser> getFullSocialUser(const std::string& haldrimId) override;

    void setEncryptedToken(std::optional<std::string> token) { mEncryptedToken = std::move(token); }

    // Server-switch copies.
    void updateSwitchCopy(ServerSwitch which, bool flag);
    bool isSwitchCopyDisabled(ServerSwitch which) const;

    // Friend ids.
    const std::optional<std::vector<std::string>>& getFriendIdList() const { return mCachedAllFriendsIds; }
    std::optional<fnd::Date> getFriendListUpdateTime() const { return mCachedAllFriendsIdsTimeStamp; }

    // User records.
    void updateBasicUserInfoWithSocialUsers(const fnd::Array& users);
    std::vector<std::shared_ptr<SocialUser>>
    getBasicUserInfoWithQuorvexIds(const std::vector<std::string>& ids);
    std::vector<std::shared_ptr<SocialUser>>
    getBasicUserInfoWithHaldrimIds(const std::vector<std::string>& ids);
    // The ids the store holds no fresh user of, appended to out in their order: the users the two
    // look-ups above give are found (stale ones removed alike) in the cache's kept room.
    void appendUnstoredQuorvexIds(std::span<const std::string> ids, std::vector<std::string>& out);
    void appendUnstoredHaldrimIds(std::span<const std::string> ids, std::vector<std::string>& out);
    void updateQuorvexIdFromHaldrimId(const std::string& haldrimId);
    void clearBasicUserInfosExceptCurrentUser();
    std::vector<std::shared_ptr<SocialUser>>
    getFullSocialUserWithQuorvexIds(const std::optional<std::vector<std::string>>& quorvexIds,
                                    const std::optional<std::vector<std::string>>& haldrimIds);
    // The same records of the ids where the caller keeps them (no ids: none of that kind).
    std::vector<std::shared_ptr<SocialUser>> getFullSocialUsers(std::span<const std::string> quorvexIds,
                                                                std::span<const std::string> haldrimIds);
    // The same records appended to the caller's list as values, the list reserved once for them.
    void appendFullSocialUsers(std::span<const std::string> quorvexIds,
                               std::span<const std::string> haldrimIds, fnd::Array& out);

    // Avatars and galleries.
    void updateAvatarCache(const std::shared_ptr<IdentityAvatar>& avatar);
    void updateAvatarCacheWithAvatarArray(const std::vector<std::shared_ptr<IdentityAvatar>>& avatars);
    std::shared_ptr<IdentityAvatar> getAvatar(int32_t avatarId);
    void updateUserAvatarMapWithQuorvexId(const std::optional<std::string>& quorvexId, int32_t avatarId);
    // Maps with "quorvexId" and an IdentityAvatar under "avatar".
    void updateUserAvatarMapWithArray(const fnd::Array& maps);
    std::optional<int32_t> getUserAvatarMapping(const std::string& quorvexId);
    void clearUserAvatarMappingWithQuorvexId(const std::string& quorvexId)
    {
        mUserAvatarMap.erase(quorvexId);
    }
    void clearAllUserAvatarMappings() { mUserAvatarMap.clear(); }
    void setDefaultAvatarGallery(const std::shared_ptr<IdentityAvatarGallery>& gallery);
    void addGalleryToAvatarGalleryCache(const std::shared_ptr<IdentityAvatarGallery>& gallery);
    std::shared_ptr<IdentityAvatarGallery> getAvatarGallery(int32_t galleryId);
    std::shared_ptr<IdentityAvatarGallery> getDefaultAvatarGallery()
    {
        return getAvatarGallery(mDefaultAvatarGalleryId);
    }

    // Ids and flags.
    void updateHaldrimIdBriselIdMap(const std::optional<std::string>& haldrimId,
                                    const std::optional<std::string>& briselId);
    // Maps with "haldrimId" and "briselId".
    void updateHaldrimIdBriselIdMapWithArray(const fnd::Array& maps);
    std::optional<std::string> getHaldrimIdBriselIdMapping(const std::string& haldrimId);
    void updateIsAppUserCacheWithHaldrimId(const std::optional<std::string>& haldrimId, bool isAppUser);
    void updateIsAppUserCache(const std::vector<std::string>& appUsers,
                              const std::vector<std::string>& notAppUsers);
    std::optional<bool> getIsAppUserWithHaldrimId(const std::string& haldrimId);

    // Profiles.
    void updateUserProfileCache(const std::optional<std::string>& quorvexId,
                                const std::shared_ptr<IdentityUserProfile>& profile);
    std::shared_ptr<IdentityUserProfile> getUserProfile(const std::string& quorvexId);
    void clearUserProfileCacheWithQuorvexId(const std::string& quorvexId) { mUserProfiles.erase(quorvexId); }
    void updateProfileVisibilityCache(const std::optional<std::string>& quorvexId, const fnd::Value& visible);
    fnd::Value getProfileVisibilityWithQuorvexId(const std::string& quorvexId);

    // News feeds.
    void updateNewsFeeds(const NewsFeed& feed);
    void checkNewsFeedsCacheOverLimit();
    std::vector<std::shared_ptr<NewsFeed_Content>> getNewsFeeds() const;
    void setUserFeedsPagination(int32_t pageNum, int32_t pageSize, int32_t sorting = 1);
    bool hasNewsFeedsCache() const { return !mNewsFeeds.empty(); }
    void clearNewsFeeds();
    void deleteNewsFeed(const std::string& newsFeedId);
    void deleteNewsFeedsFromUser(const std::optional<std::string>& owner);
    void deleteNewsFeedsFromRemovedFriends();
    std::optional<fnd::Date> getNewsFeedsLastReceivedTime() const { return mNewsFeedsLastReceivedTime; }
    bool isFriendListUpdatedSinceLastNewsFeedUpdate() const;
    void setFeedsLanguage(const std::string& language);
    const std::optional<std::string>& getFeedsLanguage() const { return mCachedNewsFeedLanguage; }

    // Badges.
    void setNewsFeedsBadgeCounter(int32_t value) { mNewsFeedsBadgeCounter = value; }
    int32_t getNewsFeedsBadgeCounter() const { return mNewsFeedsBadgeCounter; }
    void resetNewsFeedsBadgeCounter() { mNewsFeedsBadgeCounter = 0; }
    void decNewsFeedsBadgeCounter();
    void setChallengesFeedsBadgeCounter(int32_t value) { mChallengesFeedsBadgeCounter = value; }
    // Recounts the challenge marks not yet shown.
    void recountChallengesFeedsBadgeCounter();
    int32_t getChallengesFeedsBadgeCounter() const { return mChallengesFeedsBadgeCounter; }
    void resetChallengesFeedsBadgeCounter() { mChallengesFeedsBadgeCounter = 0; }
    void setInvitesBadgeCounter(int32_t value) { mInvitesBadgeCounter = value; }
    void recountInvitesBadgeCounter();
    int32_t getInvitesBadgeCounter() const { return mInvitesBadgeCounter; }
    void resetInvitesBadgeCounter() { mInvitesBadgeCounter = 0; }
    int32_t getAllBadgesCounter() const;
    int32_t getFriendsBadgeCounter() const;

    // Challenge and invitation marks.
    void updateChallengesFeedsDisplayed(const NewsFeed& challenges);
    void setAllChallengesFeedsAlreadyDisplayed();
    void deleteChallengesFeedsDisplayed(const std::string& newsFeedId);
    void setInviteAlreadyDisplayed(const std::string& inviterId);
    void setAllInvitesAlreadyDisplayed();

    // Pending invitations (120 s).
    void updateSentInvites(const fnd::Value& data);
    void updateReceivedInvites(const fnd::Value& data);
    fnd::Value getSentInvites();
    fnd::Value getReceivedInvites();
    void clearReceivedInvites() { dropInvites(mReceivedInvites); }

    // Logo messages (maps of message type to message, as received).
    void updateGlobalLogoMessages(const fnd::Dictionary& messages, const std::string& language);
    void updateGameLogoMessages(const fnd::Dictionary& messages, const std::string& language);
    const fnd::Dictionary& getGlobalLogoMessages() const { return mGlobalLogoMessages; }
    const fnd::Dictionary& getGameLogoMessages() const { return mGameLogoMessages; }
    bool isGlobalLogoMessageUpdated() const;
    bool isGameLogoMessageUpdated() const;
    void setLogoMessageLanguage(const std::string& language);
    void updateLastGlobalLogoMessageId();

    // Game records (values are OwnedGame records) and owned games.
    void updateGameInfo(const fnd::Value& gameInfo);
    void updateGameInfoWithDictionary(const fnd::Dictionary& games);
    fnd::Value getGameInfo(int32_t sellId);
    void updateGamesOwned(const std::optional<std::string>& haldrimId,
                          const std::optional<fnd::Array>& sellIds);
    void updateGamesOwnedWithArray(const fnd::Dictionary& owned);
    std::optional<fnd::Array> getGamesOwned(const std::string& haldrimId);
    void clearGamesOwned(const std::string& haldrimId) { mGamesOwned.erase(haldrimId); }
    void updateLastUIDBySetOwnedGame(const std::string& haldrimId) { mLastUIDBySetOwnedGame = haldrimId; }
    bool compareLastUIDBySetOwnedGameWith(const std::string& haldrimId) const
    {
        return mLastUIDBySetOwnedGame && *mLastUIDBySetOwnedGame == haldrimId;
    }

    // Countries.
    void updateCountryCache(const fnd::Value& country);
    fnd::Value getCountry();
    fnd::Value getRegistrationCountry();

    // Disabled message.
    void updatePelmarDisabledMessage(const fnd::Value& message) { mPelmarDisabledMessage = message; }
    const fnd::Value& getPelmarDisabledMessage() const { return mPelmarDisabledMessage; }
    void clearPelmarDisabledMessage() { mPelmarDisabledMessage = fnd::Value(); }

    // Orientations.
    void supportsOrientation(int orientation);
    bool isOrientationSupported(int orientation) const;
    void clearSupportedOrientations() { mSupportedOrientations = 0; }

    // The fields, in the order of their archive keys' table (public as plain properties are).
    std::optional<std::string> vyMobileID;
    std::optional<std::string> mQuorvexId;
    std::optional<std::vector<std::string>> mCachedAllFriendsIds;
    std::optional<fnd::Date> mCachedAllFriendsIdsTimeStamp;
    CacheEntryMap mAvatarGalleries;
    int32_t mDefaultAvatarGalleryId = -1;
    CacheEntryMap mBasicUserInfos;
    CacheEntryMap mAvatars;
    CacheEntryMap mUserAvatarMap;
    CacheEntryMap mHaldrimBriselMap;
    CacheEntryMap mIsAppUser;
    std::map<std::string, std::shared_ptr<NewsFeed_Content>> mNewsFeeds;
    int32_t mNewsFeedsBadgeCounter = 0;
    std::optional<fnd::Date> mLoginTime;
    std::optional<fnd::Date> mNewsFeedsLastReceivedTime;
    std::map<std::string, std::string> mChallengesFeedsDisplayed;
    int32_t mChallengesFeedsBadgeCounter = 0;
    bool mMustUpdateNewsFeedsLanguage = false;
    std::optional<std::string> mCachedNewsFeedLanguage;
    int32_t mInvitesBadgeCounter = 0;
    std::optional<std::map<std::string, std::string>> mInvitesCached;
    std::optional<std::string> mInviterAcceptedOrDeclined;
    CacheEntryMap mUserProfiles;
    CacheEntryMap mProfileVisibility;
    std::optional<fnd::Date> mGlobalLogoMessageLastUpdatedTime;
    std::optional<fnd::Date> mGameLogoMessageLastUpdatedTime;
    int32_t mLastGlobalLogoMessageId = -1;
    fnd::Dictionary mGlobalLogoMessages;
    fnd::Dictionary mGameLogoMessages;
    std::optional<std::string> mCachedLogoMessageLanguage;
    CacheEntryMap mGamesOwned;
    CacheEntryMap mGamesInfo;
    int32_t mFeedPageNum = 0;
    int32_t mFeedPageSize = 25;
    int32_t mFeedSorting = 1;
    std::optional<std::string> mLastUIDBySetOwnedGame;
    std::shared_ptr<WexlaCacheEntry> mCountryCache;
    std::shared_ptr<WexlaCacheEntry> mRegistrationCountryCache;
    std::shared_ptr<WexlaCacheEntry> mSentInvites;
    std::shared_ptr<WexlaCacheEntry> mReceivedInvites;
    fnd::Value mPelmarDisabledMessage;
    // The copies of the switches: login, automatic login, UI, logo.
    std::shared_ptr<WexlaCacheEntry> mSwitchCopies[ServerSwitches::K_COUNT];
    uint32_t mSupportedOrientations = 0;

private:
    // The fresh value under the key, or null; a stale one is removed.
    fnd::Value fresh(CacheEntryMap& map, const std::string& key, double seconds);
    // The fresh value of a single entry, or null; a stale one is dropped.
    fnd::Value freshField(std::shared_ptr<WexlaCacheEntry>& entry, double seconds) const;
    void store(CacheEntryMap& map, const std::string& key, fnd::Value value, const fnd::Date& now);
    std::optional<std::string> ownHaldrimId() const;
    // The stories sorted newest first (by date, or by id when sorting is 0).
    std::vector<std::shared_ptr<NewsFeed_Content>> sortedStories(int32_t sorting) const;

    // A stored user by the id it is kept under, with its id read where the user keeps it.
    struct IndexedUser {
        const std::string* mpId;
        std::shared_ptr<SocialUser> mpUser;
    };
    // The room full user records are built in: the stored users found by either kind of id, each
    // kind's index (by id, ascending, first found first) and the users in their final order.
    // Reserved when the cache is made for K_FULL_USER_ROOM users and cleared, not freed, after
    // each build, so that the screens' refreshes in play build their records without a heap call
    // but for the records themselves.
    struct FullUserRoom {
        std::vector<std::shared_ptr<SocialUser>> maFound;
        std::vector<std::shared_ptr<SocialUser>> maMatched;
        std::vector<IndexedUser> maByQuorvex;
        std::vector<IndexedUser> maByHaldrim;
        std::vector<std::shared_ptr<SocialUser>> maUsers;
        void reserve(size_t count);
        void clear();
    };
    static constexpr size_t K_FULL_USER_ROOM = 128;
    // Adds the found users to the index by the id each keeps: ascending by id, the first found of
    // an id kept and the later ones left out, in place.
    static void indexUsers(const std::vector<std::shared_ptr<SocialUser>>& found,
                           std::vector<IndexedUser>& index, const std::optional<std::string> SocialUser::*id);
    static bool isIndexed(const std::vector<IndexedUser>& index, const std::string& id);
    // Appends to out the ids no found user has as its id.
    static void appendIdsNotFound(std::span<const std::string> ids,
                                  const std::vector<std::shared_ptr<SocialUser>>& found,
                                  const std::optional<std::string> SocialUser::*id,
                                  std::vector<std::string>& out);
    // Appends the fresh stored user of the Quorvex id, if any (a stale one, but the own user's,
    // is removed).
    void appendBasicUserWithQuorvexId(const std::string& id, std::vector<std::shared_ptr<SocialUser>>& out);
    // Appends the fresh stored users whose Haldrim id is one of the ids, in the store's order.
    void appendBasicUsersWithHaldrimIds(std::span<const std::string> ids,
                                        std::vector<std::shared_ptr<SocialUser>>& matched,
                                        std::vector<std::shared_ptr<SocialUser>>& out);
    // Appends the full records of the users of either kind of id to out.
    void appendFullSocialUsers(std::span<const std::string> byQuorvex, std::span<const std::string> byHaldrim,
                               FullUserRoom& room, std::vector<std::shared_ptr<SocialUser>>& out);
    // The full record of one stored user; ownHaldrim is the own user's Haldrim id.
    std::shared_ptr<SocialUser> fullSocialUser(const SocialUser& stored,
                                               const std::optional<std::string>& ownHaldrim);
    // getIsAppUserWithHaldrimId with the own user's Haldrim id read once by the caller.
    std::optional<bool> isAppUser(const std::string& haldrimId, const std::optional<std::string>& own);
    // The full record of the stored user with the avatar and profile it shows: a kept record that
    // nobody else holds any more filled again in place (the one last filled from the same user
    // first), else a new one, kept while fewer than K_FULL_USER_ROOM are.
    std::shared_ptr<SocialUser> keptFullRecord(const SocialUser& stored,
                                               const std::shared_ptr<IdentityAvatar>& avatar,
                                               const std::shared_ptr<IdentityUserProfile>& profile);
    // Drops the invitations' entry, keeping it (emptied, its list's room kept) as the room of the
    // next invitations stored when nobody else holds it.
    void dropInvites(std::shared_ptr<WexlaCacheEntry>& entry);
    // The fresh invitations of the entry, or null; a stale entry is dropped.
    fnd::Value freshInvites(std::shared_ptr<WexlaCacheEntry>& entry);
    // The entry set to the invitations now, in place when nobody else holds it, else in the room
    // of the last one dropped, else new.
    void storeInvites(std::shared_ptr<WexlaCacheEntry>& entry, const fnd::Value& data);
    std::shared_ptr<WexlaCacheEntry> mpSpareInvites;
    FullUserRoom mFullUserRoom;
    // The full records handed out, kept so that the screens' refreshes in play fill again those
    // their callers let go of instead of taking memory for new ones. A record some caller still
    // holds (a list, a screen, a value) is never touched. Dropped with the session's records.
    std::vector<std::shared_ptr<SocialUser>> maKeptFullRecords;
    // Set while mFullUserRoom is in use; a nested build takes room of its own.
    bool mbFullUserRoomBusy = false;
    // The records getFullSocialUser and the list of values are built in before they are handed
    // on: each build appends after what is there and takes its own back out, so a nested one
    // keeps the outer's. Reserved for K_FULL_USER_ROOM records.
    std::vector<std::shared_ptr<SocialUser>> maFullUsers;
    // Appends the records of the ids to maFullUsers, in the kept room unless it is in use.
    void buildFullSocialUsers(std::span<const std::string> byQuorvex, std::span<const std::string> byHaldrim);

    SocialCacheSetup mSetup;
    fnd::ClassRegistry mClasses;
    fnd::CredentialStore mCredentials;
    std::optional<std::string> mEncryptedToken;
};

} // namespace zelk
