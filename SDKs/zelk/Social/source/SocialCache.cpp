#include "zelksocial/SocialCache.h"

#include <algorithm>
#include <set>

#include "fnd/Conversions.h"
#include "zelksocial/ContentReplies.h"

namespace zelk {

namespace {

constexpr ServerSwitch K_SWITCHES[ServerSwitches::K_COUNT] = {
    ServerSwitch::LoginDisabled, ServerSwitch::AutoLoginDisabled, ServerSwitch::UiDisabled,
    ServerSwitch::LogoDisabled};
constexpr const char* K_SWITCH_KEYS[ServerSwitches::K_COUNT] = {
    "pelmarLoginDisabled", "pelmarDeroRurinDisabled", "pelmarUIDisabled", "pelmarLogoDisabled"};

fnd::Value dateValue(const std::optional<fnd::Date>& date)
{
    return date ? fnd::Value(*date) : fnd::Value();
}

std::optional<fnd::Date> dateOf(const fnd::Value& value)
{
    const fnd::Date* date = value.asDate();
    return date ? std::optional<fnd::Date>(*date) : std::nullopt;
}

fnd::Value entryMapValue(const CacheEntryMap& map)
{
    fnd::Dictionary out;
    for (const auto& [key, entry] : map)
        if (entry)
            out.set(key, fnd::Value(fnd::ObjectRef(entry)));
    return out;
}

CacheEntryMap entryMapOf(const fnd::Value& value)
{
    CacheEntryMap map;
    if (const fnd::Dictionary* dictionary = value.asDictionary())
        for (const auto& [key, item] : *dictionary)
            if (auto entry = item.asObjectOf<WexlaCacheEntry>())
                map[key] = entry;
    return map;
}

fnd::Value textMapValue(const std::map<std::string, std::string>& map)
{
    fnd::Dictionary out;
    for (const auto& [key, text] : map)
        out.set(key, text);
    return out;
}

std::map<std::string, std::string> textMapOf(const fnd::Value& value)
{
    std::map<std::string, std::string> map;
    if (const fnd::Dictionary* dictionary = value.asDictionary())
        for (const auto& [key, item] : *dictionary)
            map[key] = fnd::stringValue(item);
    return map;
}

std::optional<std::string> textOfKey(const fnd::Dictionary& root, std::string_view key)
{
    const std::string* text = root[key].asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

void setText(fnd::Dictionary& root, std::string key, const std::optional<std::string>& text)
{
    if (text)
        root.set(std::move(key), *text);
}

void setDate(fnd::Dictionary& root, std::string key, const std::optional<fnd::Date>& date)
{
    if (date)
        root.set(std::move(key), *date);
}

void setEntry(fnd::Dictionary& root, std::string key, const std::shared_ptr<WexlaCacheEntry>& entry)
{
    if (entry)
        root.set(std::move(key), fnd::Value(fnd::ObjectRef(entry)));
}

bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    return a && b && *a == *b;
}

} // namespace

void WexlaCacheEntry::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    if (mUpdateTimeStamp)
        coder.encode("updateTimeStamp", *mUpdateTimeStamp);
    coder.encode("data", mData);
}

bool WexlaCacheEntry::initWithCoder(const fnd::KeyedDecoder& coder)
{
    mUpdateTimeStamp = dateOf(coder.decode("updateTimeStamp"));
    mData = coder.decode("data");
    return true;
}

bool WexlaCacheEntry::isEqual(const fnd::Object& other) const
{
    const auto* o = dynamic_cast<const WexlaCacheEntry*>(&other);
    return o && mUpdateTimeStamp == o->mUpdateTimeStamp && mData == o->mData;
}

std::string WexlaCacheEntry::description() const
{
    return fnd::format("TimeStamp(%@) Data(%@)", {dateValue(mUpdateTimeStamp), mData});
}

bool isOlderThan(const std::optional<fnd::Date>& date, double seconds, const fnd::Date& now)
{
    return date && now.secondsSince(*date) > seconds;
}

SocialCache::SocialCache(SocialCacheSetup setup)
    : mSetup(std::move(setup)), mCredentials(mSetup.preferences->files())
{
    if (!mSetup.now)
        mSetup.now = [] { return fnd::Date::now(); };
    registerSocialRecordClasses(mClasses);
    mClasses.registerClass<WexlaCacheEntry>();
    if (mSetup.registerClasses)
        mSetup.registerClasses(mClasses);
    for (int orientation : {1, 2, 4, 3})
        supportsOrientation(orientation);
    mFullUserRoom.reserve(K_FULL_USER_ROOM);
    maKeptFullRecords.reserve(K_FULL_USER_ROOM);
    maFullUsers.reserve(K_FULL_USER_ROOM);
}

std::optional<std::string> SocialCache::ownHaldrimId() const
{
    return mSetup.ownHaldrimId ? mSetup.ownHaldrimId() : std::nullopt;
}

// Persistence.

fnd::Bytes SocialCache::getData() const
{
    fnd::Dictionary root;
    setText(root, "vyMobileID", vyMobileID);
    setText(root, "quorvexId", mQuorvexId);
    fnd::Dictionary stories;
    for (const auto& [id, story] : mNewsFeeds)
        if (story)
            stories.set(id, fnd::Value(fnd::ObjectRef(story)));
    root.set("newsFeedData", std::move(stories));
    root.set("newsFeedBadgeData", mNewsFeedsBadgeCounter);
    root.set("challengesFeedData", textMapValue(mChallengesFeedsDisplayed));
    root.set("challengesFeedBadgeData", mChallengesFeedsBadgeCounter);
    root.set("invitesBadgeData", mInvitesBadgeCounter);
    if (mInvitesCached)
        root.set("invitesCached", textMapValue(*mInvitesCached));
    root.set("basicUserInfos", entryMapValue(mBasicUserInfos));
    root.set("avatars", entryMapValue(mAvatars));
    root.set("avatarGalleries", entryMapValue(mAvatarGalleries));
    root.set("defaultAvatarGalleryId", mDefaultAvatarGalleryId);
    root.set("userAvatarMap", entryMapValue(mUserAvatarMap));
    root.set("haldrimBriselMap", entryMapValue(mHaldrimBriselMap));
    root.set("isAppUser", entryMapValue(mIsAppUser));
    root.set("userProfiles", entryMapValue(mUserProfiles));
    root.set("profileVisibility", entryMapValue(mProfileVisibility));
    setDate(root, "globalLogoMessageLastUpdatedTime", mGlobalLogoMessageLastUpdatedTime);
    setDate(root, "gameLogoMessageLastUpdatedTime", mGameLogoMessageLastUpdatedTime);
    root.set("lastGlobalLogoMessageId", mLastGlobalLogoMessageId);
    root.set("globalLogoMessages", mGlobalLogoMessages);
    root.set("gameLogoMessages", mGameLogoMessages);
    root.set("gamesInfo", entryMapValue(mGamesInfo));
    root.set("gamesOwned", entryMapValue(mGamesOwned));
    setText(root, "lastUIDBySetOwnedGame", mLastUIDBySetOwnedGame);
    setEntry(root, "countryCache", mCountryCache);
    setEntry(root, "registrationCountryCache", mRegistrationCountryCache);
    if (mCachedAllFriendsIds) {
        fnd::Array ids;
        for (const std::string& id : *mCachedAllFriendsIds)
            ids.push_back(id);
        root.set("cachedAllFriendsIds", std::move(ids));
    }
    setDate(root, "cachedAllFriendsIdsTimeStamp", mCachedAllFriendsIdsTimeStamp);
    setText(root, "cachedNewsFeedLanguage", mCachedNewsFeedLanguage);
    root.set("mustUpdateNewsFeedsLanguage", mMustUpdateNewsFeedsLanguage);
    setText(root, "cachedLogoMessageLanguage", mCachedLogoMessageLanguage);
    setDate(root, "newsFeedsLastReceivedTime", mNewsFeedsLastReceivedTime);
    if (!mPelmarDisabledMessage.isNull())
        root.set("pelmarDisabledMessage", mPelmarDisabledMessage);
    for (int i = 0; i < ServerSwitches::K_COUNT; ++i)
        setEntry(root, K_SWITCH_KEYS[i], mSwitchCopies[i]);

    std::string error;
    std::optional<fnd::Bytes> bytes = fnd::KeyedArchiver::archivedData(fnd::Value(root), &error);
    if (!bytes) {
        mSetup.preferences->log().warn("[getData] cannot archive: " + error);
        return {};
    }
    // The map holds no credential: the encrypted token is kept apart.
    mSetup.preferences->log().print(
        fnd::format("[getData] bytes(%d) wexlaData = %@", {int64_t(bytes->size()), fnd::Value(root)}));
    return *bytes;
}

bool SocialCache::loadFromData(const fnd::Bytes& data)
{
    std::string error;
    std::optional<fnd::Value> value = fnd::KeyedUnarchiver::unarchive(data, mClasses, &error);
    if (!value) {
        mSetup.preferences->log().print("[loadFromData] Exception loading from data!");
        return false;
    }
    const fnd::Dictionary* map = value->asDictionary();
    if (map && !map->empty()) {
        const fnd::Dictionary& root = *map;
        vyMobileID = textOfKey(root, "vyMobileID");
        // Archives written before the token moved to the credential store still hold it.
        if (std::optional<std::string> token = textOfKey(root, "encryptedToken"))
            mEncryptedToken = token;
        mQuorvexId = textOfKey(root, "quorvexId");
        mNewsFeeds.clear();
        if (const fnd::Dictionary* stories = root["newsFeedData"].asDictionary())
            for (const auto& [id, item] : *stories)
                if (auto story = item.asObjectOf<NewsFeed_Content>())
                    mNewsFeeds[id] = story;
        mNewsFeedsBadgeCounter = fnd::intValue(root["newsFeedBadgeData"]);
        mChallengesFeedsDisplayed = textMapOf(root["challengesFeedData"]);
        mChallengesFeedsBadgeCounter = fnd::intValue(root["challengesFeedBadgeData"]);
        mInvitesBadgeCounter = fnd::intValue(root["invitesBadgeData"]);
        mInvitesCached.reset();
        if (root.contains("invitesCached"))
            mInvitesCached = textMapOf(root["invitesCached"]);
        mBasicUserInfos = entryMapOf(root["basicUserInfos"]);
        mAvatars = entryMapOf(root["avatars"]);
        mAvatarGalleries = entryMapOf(root["avatarGalleries"]);
        if (root.contains("defaultAvatarGalleryId"))
            mDefaultAvatarGalleryId = fnd::intValue(root["defaultAvatarGalleryId"]);
        mUserAvatarMap = entryMapOf(root["userAvatarMap"]);
        mHaldrimBriselMap = entryMapOf(root["haldrimBriselMap"]);
        mIsAppUser = entryMapOf(root["isAppUser"]);
        mUserProfiles = entryMapOf(root["userProfiles"]);
        mProfileVisibility = entryMapOf(root["profileVisibility"]);
        mGlobalLogoMessageLastUpdatedTime = dateOf(root["globalLogoMessageLastUpdatedTime"]);
        mGameLogoMessageLastUpdatedTime = dateOf(root["gameLogoMessageLastUpdatedTime"]);
        mLastGlobalLogoMessageId = fnd::intValue(root["lastGlobalLogoMessageId"]);
        const fnd::Dictionary* global = root["globalLogoMessages"].asDictionary();
        mGlobalLogoMessages = global ? *global : fnd::Dictionary();
        const fnd::Dictionary* game = root["gameLogoMessages"].asDictionary();
        mGameLogoMessages = game ? *game : fnd::Dictionary();
        mGamesInfo = entryMapOf(root["gamesInfo"]);
        mGamesOwned = entryMapOf(root["gamesOwned"]);
        mLastUIDBySetOwnedGame = textOfKey(root, "lastUIDBySetOwnedGame");
        mCountryCache = root["countryCache"].asObjectOf<WexlaCacheEntry>();
        mRegistrationCountryCache = root["registrationCountryCache"].asObjectOf<WexlaCacheEntry>();
        mCachedAllFriendsIds.reset();
        if (const fnd::Array* ids = root["cachedAllFriendsIds"].asArray()) {
            mCachedAllFriendsIds.emplace();
            for (const fnd::Value& id : *ids)
                mCachedAllFriendsIds->push_back(fnd::stringValue(id));
        }
        mCachedAllFriendsIdsTimeStamp = dateOf(root["cachedAllFriendsIdsTimeStamp"]);
        mCachedNewsFeedLanguage = textOfKey(root, "cachedNewsFeedLanguage");
        if (root.contains("mustUpdateNewsFeedsLanguage"))
            mMustUpdateNewsFeedsLanguage = fnd::boolValue(root["mustUpdateNewsFeedsLanguage"]);
        mCachedLogoMessageLanguage = textOfKey(root, "cachedLogoMessageLanguage");
        mNewsFeedsLastReceivedTime = dateOf(root["newsFeedsLastReceivedTime"]);
        mPelmarDisabledMessage = root["pelmarDisabledMessage"];
        for (int i = 0; i < ServerSwitches::K_COUNT; ++i)
            mSwitchCopies[i] = root[K_SWITCH_KEYS[i]].asObjectOf<WexlaCacheEntry>();
        // The whole map is written out, and the token is never in it.
        fnd::Dictionary shown = root;
        shown.remove("encryptedToken");
        mSetup.preferences->log().print(fnd::format("[loadFromData] bytes(%d) wexlaData = %@",
                                                    {int64_t(data.size()), fnd::Value(shown)}));
    } else {
        mSetup.preferences->log().print(
            fnd::format("[loadFromData] bytes(%d) wexlaData = %@", {int64_t(data.size()), fnd::Value()}));
    }
    return true;
}

bool SocialCache::saveCache()
{
    if (mSetup.switches)
        for (int i = 0; i < ServerSwitches::K_COUNT; ++i)
            updateSwitchCopy(K_SWITCHES[i], mSetup.switches->isDisabled(K_SWITCHES[i]));
    mSetup.preferences->save(getData(), K_FILE_NAME, true);
    std::string error;
    const bool stored = mEncryptedToken && !mEncryptedToken->empty()
                            ? mCredentials.setSecret(K_TOKEN_CREDENTIAL, *mEncryptedToken, &error)
                            : mCredentials.removeSecret(K_TOKEN_CREDENTIAL, &error);
    if (!stored)
        mSetup.preferences->log().warn("[save] credential store: " + error);
    return true;
}

bool SocialCache::loadCache()
{
    std::optional<fnd::Bytes> bytes = mSetup.preferences->load(K_FILE_NAME, true);
    if (!bytes)
        return false;
    std::string error;
    if (std::optional<std::string> token = mCredentials.secret(K_TOKEN_CREDENTIAL, &error))
        mEncryptedToken = token;
    if (!loadFromData(*bytes)) {
        // The start writes a fresh cache next: the unreadable one is kept, not overwritten.
        mSetup.preferences->moveAside(K_FILE_NAME, true);
        return false;
    }
    if (mSetup.switches)
        for (int i = 0; i < ServerSwitches::K_COUNT; ++i)
            if (mSwitchCopies[i])
                mSetup.switches->updateIfNewer(K_SWITCHES[i], isSwitchCopyDisabled(K_SWITCHES[i]),
                                               mSwitchCopies[i]->mUpdateTimeStamp);
    return true;
}

bool SocialCache::clearCache()
{
    mSetup.preferences->clear(K_FILE_NAME, true);
    mEncryptedToken = std::string();
    mCachedAllFriendsIds.reset();
    mCachedAllFriendsIdsTimeStamp.reset();
    mAvatarGalleries.clear();
    mDefaultAvatarGalleryId = -1;
    mBasicUserInfos.clear();
    maKeptFullRecords.clear();
    mAvatars.clear();
    mUserAvatarMap.clear();
    mHaldrimBriselMap.clear();
    mIsAppUser.clear();
    mUserProfiles.clear();
    mProfileVisibility.clear();
    mNewsFeeds.clear();
    mNewsFeedsBadgeCounter = 0;
    mChallengesFeedsDisplayed.clear();
    mChallengesFeedsBadgeCounter = 0;
    if (mInvitesCached)
        mInvitesCached->clear();
    mInvitesBadgeCounter = 0;
    mInviterAcceptedOrDeclined.reset();
    mGlobalLogoMessageLastUpdatedTime.reset();
    mGameLogoMessageLastUpdatedTime.reset();
    mLastGlobalLogoMessageId = -1;
    mGlobalLogoMessages.clear();
    mGameLogoMessages.clear();
    mGamesInfo.clear();
    mGamesOwned.clear();
    clearSentInvites();
    clearReceivedInvites();
    return true;
}

bool SocialCache::clearSession()
{
    clearCachedAllFriendsIds();
    mBasicUserInfos.clear();
    maKeptFullRecords.clear();
    mUserAvatarMap.clear();
    mIsAppUser.clear();
    mUserProfiles.clear();
    mProfileVisibility.clear();
    mGamesOwned.clear();
    clearSentInvites();
    clearReceivedInvites();
    return true;
}

// Switch copies.

void SocialCache::updateSwitchCopy(ServerSwitch which, bool flag)
{
    std::shared_ptr<WexlaCacheEntry>& entry = mSwitchCopies[int(which)];
    if (!entry)
        entry = std::make_shared<WexlaCacheEntry>();
    entry->mUpdateTimeStamp = now();
    entry->mData = flag;
}

bool SocialCache::isSwitchCopyDisabled(ServerSwitch which) const
{
    const std::shared_ptr<WexlaCacheEntry>& entry = mSwitchCopies[int(which)];
    return entry && fnd::boolValue(entry->mData);
}

// Friend ids.

void SocialCache::setCachedAllFriendsIds(const std::vector<std::string>& quorvexIds)
{
    mCachedAllFriendsIds = quorvexIds;
    mCachedAllFriendsIdsTimeStamp = now();
}

void SocialCache::clearCachedAllFriendsIds()
{
    mCachedAllFriendsIds.reset();
    mCachedAllFriendsIdsTimeStamp.reset();
    clearSentInvites();
    clearReceivedInvites();
}

bool SocialCache::isFriendListStale() const
{
    return !mCachedAllFriendsIdsTimeStamp ||
           isOlderThan(mCachedAllFriendsIdsTimeStamp, K_FRIEND_LIST_SECONDS, now());
}

bool SocialCache::isIdInFriendsList(const std::string& quorvexId) const
{
    return mCachedAllFriendsIds && std::find(mCachedAllFriendsIds->begin(), mCachedAllFriendsIds->end(),
                                             quorvexId) != mCachedAllFriendsIds->end();
}

// The time-stamped collections.

void SocialCache::store(CacheEntryMap& map, const std::string& key, fnd::Value value, const fnd::Date& date)
{
    std::shared_ptr<WexlaCacheEntry>& entry = map[key];
    if (!entry)
        entry = std::make_shared<WexlaCacheEntry>();
    entry->mUpdateTimeStamp = date;
    entry->mData = std::move(value);
}

fnd::Value SocialCache::fresh(CacheEntryMap& map, const std::string& key, double seconds)
{
    auto found = map.find(key);
    if (found == map.end() || !found->second)
        return fnd::Value();
    if (isOlderThan(found->second->mUpdateTimeStamp, seconds, now())) {
        map.erase(found);
        return fnd::Value();
    }
    return found->second->mData;
}

fnd::Value SocialCache::freshField(std::shared_ptr<WexlaCacheEntry>& entry, double seconds) const
{
    if (!entry)
        return fnd::Value();
    if (isOlderThan(entry->mUpdateTimeStamp, seconds, now())) {
        entry.reset();
        return fnd::Value();
    }
    return entry->mData;
}

// User records.

void SocialCache::updateBasicUserInfoWithSocialUsers(const fnd::Array& users)
{
    const fnd::Date date = now();
    const std::optional<std::string> own = ownHaldrimId();
    for (const fnd::Value& item : users) {
        auto user = item.asObjectOf<SocialUser>();
        if (!user) {
            mSetup.preferences->log().print("Attempt to add non-SocialUser to BasicUserInfo cache!");
            continue;
        }
        const std::string key = user->quorvexId.value_or(std::string());
        store(mBasicUserInfos, key, fnd::Value(fnd::ObjectRef(user->copy())), date);
        if (sameText(user->vymobileUserId, own))
            mQuorvexId = user->quorvexId;
    }
}

void SocialCache::appendBasicUserWithQuorvexId(const std::string& id,
                                               std::vector<std::shared_ptr<SocialUser>>& out)
{
    auto found = mBasicUserInfos.find(id);
    if (found == mBasicUserInfos.end() || !found->second)
        return;
    if (isOlderThan(found->second->mUpdateTimeStamp, K_USER_SECONDS, now()) &&
        !(mQuorvexId && *mQuorvexId == id)) {
        mBasicUserInfos.erase(found);
        return;
    }
    if (auto user = found->second->mData.asObjectOf<SocialUser>())
        out.push_back(std::move(user));
}

void SocialCache::appendBasicUsersWithHaldrimIds(std::span<const std::string> ids,
                                                 std::vector<std::shared_ptr<SocialUser>>& matched,
                                                 std::vector<std::shared_ptr<SocialUser>>& out)
{
    // The matching users first, then each looked up by its Quorvex id: a look-up may remove a
    // stale entry, which the walk over the store must not meet.
    const size_t first = matched.size();
    for (const auto& [key, entry] : mBasicUserInfos) {
        auto user = entry ? entry->mData.asObjectOf<SocialUser>() : nullptr;
        // The id's number is read only for the users asked for (reading it makes a value).
        if (!user || !user->vymobileUserId ||
            std::find(ids.begin(), ids.end(), *user->vymobileUserId) == ids.end())
            continue;
        if (fnd::longLongValue(*user->vymobileUserId) != 0)
            matched.push_back(std::move(user));
    }
    static const std::string noId;
    for (size_t i = first; i < matched.size(); ++i)
        appendBasicUserWithQuorvexId(matched[i]->quorvexId ? *matched[i]->quorvexId : noId, out);
    matched.resize(first);
}

std::vector<std::shared_ptr<SocialUser>>
SocialCache::getBasicUserInfoWithQuorvexIds(const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<SocialUser>> users;
    for (const std::string& id : ids)
        appendBasicUserWithQuorvexId(id, users);
    return users;
}

std::vector<std::shared_ptr<SocialUser>>
SocialCache::getBasicUserInfoWithHaldrimIds(const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<SocialUser>> matched;
    std::vector<std::shared_ptr<SocialUser>> users;
    appendBasicUsersWithHaldrimIds(ids, matched, users);
    return users;
}

void SocialCache::appendUnstoredQuorvexIds(std::span<const std::string> ids, std::vector<std::string>& out)
{
    FullUserRoom own;
    FullUserRoom& room = mbFullUserRoomBusy ? own : mFullUserRoom;
    for (const std::string& id : ids)
        appendBasicUserWithQuorvexId(id, room.maFound);
    appendIdsNotFound(ids, room.maFound, &SocialUser::quorvexId, out);
    room.maFound.clear();
}

void SocialCache::appendUnstoredHaldrimIds(std::span<const std::string> ids, std::vector<std::string>& out)
{
    FullUserRoom own;
    FullUserRoom& room = mbFullUserRoomBusy ? own : mFullUserRoom;
    appendBasicUsersWithHaldrimIds(ids, room.maMatched, room.maFound);
    appendIdsNotFound(ids, room.maFound, &SocialUser::vymobileUserId, out);
    room.maFound.clear();
}

void SocialCache::updateQuorvexIdFromHaldrimId(const std::string& haldrimId)
{
    for (const auto& [key, entry] : mBasicUserInfos) {
        auto user = entry ? entry->mData.asObjectOf<SocialUser>() : nullptr;
        if (user && user->vymobileUserId && *user->vymobileUserId == haldrimId) {
            mQuorvexId = user->quorvexId;
            return;
        }
    }
}

void SocialCache::clearBasicUserInfosExceptCurrentUser()
{
    std::shared_ptr<SocialUser> current = mSetup.currentUser ? mSetup.currentUser() : nullptr;
    mBasicUserInfos.clear();
    if (current)
        updateBasicUserInfoWithSocialUsers({fnd::Value(fnd::ObjectRef(current))});
}

void SocialCache::FullUserRoom::reserve(size_t count)
{
    maFound.reserve(count);
    maMatched.reserve(count);
    maByQuorvex.reserve(count);
    maByHaldrim.reserve(count);
    maUsers.reserve(count);
}

void SocialCache::FullUserRoom::clear()
{
    maFound.clear();
    maMatched.clear();
    maByQuorvex.clear();
    maByHaldrim.clear();
    maUsers.clear();
}

namespace {

const std::string& socialCacheTextOr(const std::optional<std::string>& text)
{
    static const std::string none;
    return text ? *text : none;
}

} // namespace

void SocialCache::appendIdsNotFound(std::span<const std::string> ids,
                                    const std::vector<std::shared_ptr<SocialUser>>& found,
                                    const std::optional<std::string> SocialUser::*id,
                                    std::vector<std::string>& out)
{
    for (const std::string& wanted : ids)
        if (std::none_of(found.begin(), found.end(), [&](const std::shared_ptr<SocialUser>& user) {
                return socialCacheTextOr((*user).*id) == wanted;
            }))
            out.push_back(wanted);
}

void SocialCache::indexUsers(const std::vector<std::shared_ptr<SocialUser>>& found,
                             std::vector<IndexedUser>& index,
                             const std::optional<std::string> SocialUser::*id)
{
    for (const std::shared_ptr<SocialUser>& user : found) {
        const std::string& key = socialCacheTextOr((*user).*id);
        const auto at = std::lower_bound(
            index.begin(), index.end(), key,
            [](const IndexedUser& entry, const std::string& text) { return *entry.mpId < text; });
        if (at != index.end() && *at->mpId == key)
            continue;
        index.insert(at, IndexedUser{&key, user});
    }
}

bool SocialCache::isIndexed(const std::vector<IndexedUser>& index, const std::string& id)
{
    const auto at = std::lower_bound(
        index.begin(), index.end(), id,
        [](const IndexedUser& entry, const std::string& text) { return *entry.mpId < text; });
    return at != index.end() && *at->mpId == id;
}

std::vector<std::shared_ptr<SocialUser>>
SocialCache::getFullSocialUserWithQuorvexIds(const std::optional<std::vector<std::string>>& quorvexIds,
                                             const std::optional<std::vector<std::string>>& haldrimIds)
{
    std::span<const std::string> byQuorvex;
    std::span<const std::string> byHaldrim;
    if (quorvexIds)
        byQuorvex = *quorvexIds;
    if (haldrimIds)
        byHaldrim = *haldrimIds;
    return getFullSocialUsers(byQuorvex, byHaldrim);
}

std::vector<std::shared_ptr<SocialUser>>
SocialCache::getFullSocialUsers(std::span<const std::string> byQuorvex,
                                std::span<const std::string> byHaldrim)
{
    std::vector<std::shared_ptr<SocialUser>> result;
    if (mbFullUserRoomBusy) {
        FullUserRoom own;
        appendFullSocialUsers(byQuorvex, byHaldrim, own, result);
    } else {
        appendFullSocialUsers(byQuorvex, byHaldrim, mFullUserRoom, result);
    }
    return result;
}

void SocialCache::appendFullSocialUsers(std::span<const std::string> byQuorvex,
                                        std::span<const std::string> byHaldrim, FullUserRoom& room,
                                        std::vector<std::shared_ptr<SocialUser>>& out)
{
    const bool kept = &room == &mFullUserRoom;
    if (kept)
        mbFullUserRoomBusy = true;
    for (const std::string& id : byQuorvex)
        appendBasicUserWithQuorvexId(id, room.maFound);
    indexUsers(room.maFound, room.maByQuorvex, &SocialUser::quorvexId);
    room.maFound.clear();
    appendBasicUsersWithHaldrimIds(byHaldrim, room.maMatched, room.maFound);
    indexUsers(room.maFound, room.maByHaldrim, &SocialUser::vymobileUserId);
    // Each stored user once, those found by Quorvex id first, each kind in its ids' order.
    std::vector<std::shared_ptr<SocialUser>>& users = room.maUsers;
    for (const std::vector<IndexedUser>* index : {&room.maByQuorvex, &room.maByHaldrim})
        for (const IndexedUser& entry : *index)
            if (std::find(users.begin(), users.end(), entry.mpUser) == users.end())
                users.push_back(entry.mpUser);
    // An id the store does not know gives a user with only that id (one per id).
    for (const std::string& id : byQuorvex)
        if (!isIndexed(room.maByQuorvex, id)) {
            auto user = std::make_shared<SocialUser>();
            user->quorvexId = id;
            room.maFound.assign(1, user);
            indexUsers(room.maFound, room.maByQuorvex, &SocialUser::quorvexId);
            users.push_back(std::move(user));
        }
    for (const std::string& id : byHaldrim)
        if (!isIndexed(room.maByHaldrim, id)) {
            auto user = std::make_shared<SocialUser>();
            user->vymobileUserId = id;
            room.maFound.assign(1, user);
            indexUsers(room.maFound, room.maByHaldrim, &SocialUser::vymobileUserId);
            users.push_back(std::move(user));
        }
    // By display name, users without one first, equal names in the order above: a stable
    // insertion sort, in place.
    for (size_t i = 1; i < users.size(); ++i)
        for (size_t j = i;
             j > 0 && socialCacheTextOr(users[j]->displayname) < socialCacheTextOr(users[j - 1]->displayname);
             --j)
            std::swap(users[j], users[j - 1]);
    out.reserve(out.size() + users.size());
    const std::optional<std::string> own = ownHaldrimId();
    for (const std::shared_ptr<SocialUser>& stored : users)
        out.push_back(fullSocialUser(*stored, own));
    room.clear();
    if (kept)
        mbFullUserRoomBusy = false;
}

std::shared_ptr<SocialUser> SocialCache::fullSocialUser(const SocialUser& stored,
                                                        const std::optional<std::string>& ownHaldrim)
{
    const std::string& quorvexId = socialCacheTextOr(stored.quorvexId);
    const std::string& haldrimId = socialCacheTextOr(stored.vymobileUserId);
    // The cached avatar and profile take the stored user's place; the record gets copies of them.
    std::shared_ptr<IdentityAvatar> avatar = stored.avatar;
    if (std::optional<int32_t> avatarId = getUserAvatarMapping(quorvexId))
        if (auto cached = getAvatar(*avatarId))
            avatar = std::move(cached);
    std::shared_ptr<IdentityUserProfile> profile = stored.profile();
    const fnd::Value visible = getProfileVisibilityWithQuorvexId(quorvexId);
    if (!visible.isNull()) {
        std::shared_ptr<IdentityUserProfile> shown =
            fnd::boolValue(visible) ? getUserProfile(quorvexId)
                                    : IdentityUserProfile::blankWithQuorvexId(stored.quorvexId);
        if (shown)
            profile = std::move(shown);
    }
    std::shared_ptr<SocialUser> user = keptFullRecord(stored, avatar, profile);
    user->is_friend = isIdInFriendsList(quorvexId) ? K_FLAG_YES : K_FLAG_NO;
    user->briselUserId = user->vymobileUserId ? getHaldrimIdBriselIdMapping(haldrimId) : std::nullopt;
    std::optional<bool> appUser = user->vymobileUserId ? isAppUser(haldrimId, ownHaldrim) : std::nullopt;
    user->is_app_user = !appUser ? K_FLAG_NOT_FETCHED : (*appUser ? K_FLAG_YES : K_FLAG_NO);
    if (user->vymobileUserId)
        if (std::optional<fnd::Array> sellIds = getGamesOwned(haldrimId)) {
            fnd::Array games;
            for (const fnd::Value& sellId : *sellIds) {
                fnd::Value game = getGameInfo(fnd::intValue(sellId));
                if (!game.isNull())
                    games.push_back(game);
                else
                    mSetup.preferences->log().print(fnd::format(
                        "Error, user has ownedGame (sellId:%@) but gameInfo not retrieved!", {sellId}));
            }
            user->gamesOwned = std::move(games);
        }
    return user;
}

std::shared_ptr<SocialUser> SocialCache::keptFullRecord(const SocialUser& stored,
                                                        const std::shared_ptr<IdentityAvatar>& avatar,
                                                        const std::shared_ptr<IdentityUserProfile>& profile)
{
    std::shared_ptr<SocialUser>* chosen = nullptr;
    for (std::shared_ptr<SocialUser>& kept : maKeptFullRecords) {
        if (kept.use_count() != 1)
            continue;
        if (!chosen)
            chosen = &kept;
        if (kept->quorvexId == stored.quorvexId && kept->vymobileUserId == stored.vymobileUserId) {
            chosen = &kept;
            break;
        }
    }
    if (chosen) {
        (*chosen)->refillWithRecords(stored, avatar, profile);
        return *chosen;
    }
    std::shared_ptr<SocialUser> user = stored.copyWithRecords(avatar, profile);
    if (maKeptFullRecords.size() < K_FULL_USER_ROOM)
        maKeptFullRecords.push_back(user);
    return user;
}

void SocialCache::buildFullSocialUsers(std::span<const std::string> byQuorvex,
                                       std::span<const std::string> byHaldrim)
{
    if (mbFullUserRoomBusy) {
        FullUserRoom own;
        appendFullSocialUsers(byQuorvex, byHaldrim, own, maFullUsers);
    } else {
        appendFullSocialUsers(byQuorvex, byHaldrim, mFullUserRoom, maFullUsers);
    }
}

std::shared_ptr<SocialUser> SocialCache::getFullSocialUser(const std::string& haldrimId)
{
    const size_t first = maFullUsers.size();
    buildFullSocialUsers({}, std::span<const std::string>(&haldrimId, 1));
    std::shared_ptr<SocialUser> user = maFullUsers.size() > first ? std::move(maFullUsers[first]) : nullptr;
    maFullUsers.resize(first);
    return user;
}

void SocialCache::appendFullSocialUsers(std::span<const std::string> quorvexIds,
                                        std::span<const std::string> haldrimIds, fnd::Array& out)
{
    const size_t first = maFullUsers.size();
    buildFullSocialUsers(quorvexIds, haldrimIds);
    out.reserve(out.size() + (maFullUsers.size() - first));
    for (size_t i = first; i < maFullUsers.size(); ++i)
        out.push_back(fnd::Value(fnd::ObjectRef(std::move(maFullUsers[i]))));
    maFullUsers.resize(first);
}

// Avatars and galleries.

void SocialCache::updateAvatarCache(const std::shared_ptr<IdentityAvatar>& avatar)
{
    if (!avatar)
        return;
    auto copy = std::make_shared<IdentityAvatar>(*avatar);
    store(mAvatars, std::to_string(avatar->avatarId), fnd::Value(fnd::ObjectRef(copy)), now());
}

void SocialCache::updateAvatarCacheWithAvatarArray(
    const std::vector<std::shared_ptr<IdentityAvatar>>& avatars)
{
    for (const auto& avatar : avatars)
        updateAvatarCache(avatar);
}

std::shared_ptr<IdentityAvatar> SocialCache::getAvatar(int32_t avatarId)
{
    return fresh(mAvatars, std::to_string(avatarId), K_AVATAR_SECONDS).asObjectOf<IdentityAvatar>();
}

void SocialCache::updateUserAvatarMapWithQuorvexId(const std::optional<std::string>& quorvexId,
                                                   int32_t avatarId)
{
    if (quorvexId)
        store(mUserAvatarMap, *quorvexId, avatarId, now());
}

void SocialCache::updateUserAvatarMapWithArray(const fnd::Array& maps)
{
    for (const fnd::Value& item : maps)
        if (const fnd::Dictionary* map = item.asDictionary()) {
            auto avatar = (*map)["avatar"].asObjectOf<IdentityAvatar>();
            updateUserAvatarMapWithQuorvexId(textOf((*map)["quorvexId"]), avatar ? avatar->avatarId : 0);
        }
}

std::optional<int32_t> SocialCache::getUserAvatarMapping(const std::string& quorvexId)
{
    fnd::Value id = fresh(mUserAvatarMap, quorvexId, K_USER_SECONDS);
    return id.isNull() ? std::nullopt : std::optional<int32_t>(fnd::intValue(id));
}

void SocialCache::setDefaultAvatarGallery(const std::shared_ptr<IdentityAvatarGallery>& gallery)
{
    if (!gallery)
        return;
    mDefaultAvatarGalleryId = gallery->galleryId;
    addGalleryToAvatarGalleryCache(gallery);
}

void SocialCache::addGalleryToAvatarGalleryCache(const std::shared_ptr<IdentityAvatarGallery>& gallery)
{
    if (gallery)
        store(mAvatarGalleries, std::to_string(gallery->galleryId), fnd::Value(fnd::ObjectRef(gallery)),
              now());
}

std::shared_ptr<IdentityAvatarGallery> SocialCache::getAvatarGallery(int32_t galleryId)
{
    return fresh(mAvatarGalleries, std::to_string(galleryId), K_GALLERY_SECONDS)
        .asObjectOf<IdentityAvatarGallery>();
}

// Ids and flags.

void SocialCache::updateHaldrimIdBriselIdMap(const std::optional<std::string>& haldrimId,
                                             const std::optional<std::string>& briselId)
{
    if (haldrimId && briselId)
        store(mHaldrimBriselMap, *haldrimId, *briselId, now());
}

void SocialCache::updateHaldrimIdBriselIdMapWithArray(const fnd::Array& maps)
{
    for (const fnd::Value& item : maps)
        if (const fnd::Dictionary* map = item.asDictionary())
            updateHaldrimIdBriselIdMap(textOf((*map)["haldrimId"]), textOf((*map)["briselId"]));
}

std::optional<std::string> SocialCache::getHaldrimIdBriselIdMapping(const std::string& haldrimId)
{
    if (haldrimId == "0")
        return std::string("0");
    return textOf(fresh(mHaldrimBriselMap, haldrimId, K_BRISEL_MAP_SECONDS));
}

void SocialCache::updateIsAppUserCacheWithHaldrimId(const std::optional<std::string>& haldrimId,
                                                    bool isAppUser)
{
    if (haldrimId)
        store(mIsAppUser, *haldrimId, isAppUser, now());
}

void SocialCache::updateIsAppUserCache(const std::vector<std::string>& appUsers,
                                       const std::vector<std::string>& notAppUsers)
{
    for (const std::string& id : appUsers)
        updateIsAppUserCacheWithHaldrimId(id, true);
    for (const std::string& id : notAppUsers)
        updateIsAppUserCacheWithHaldrimId(id, false);
}

std::optional<bool> SocialCache::getIsAppUserWithHaldrimId(const std::string& haldrimId)
{
    return isAppUser(haldrimId, ownHaldrimId());
}

std::optional<bool> SocialCache::isAppUser(const std::string& haldrimId,
                                           const std::optional<std::string>& own)
{
    if (haldrimId == "0")
        return false;
    if (own && *own == haldrimId)
        return true;
    fnd::Value flag = fresh(mIsAppUser, haldrimId, K_USER_SECONDS);
    return flag.isNull() ? std::nullopt : std::optional<bool>(fnd::boolValue(flag));
}

// Profiles.

void SocialCache::updateUserProfileCache(const std::optional<std::string>& quorvexId,
                                         const std::shared_ptr<IdentityUserProfile>& profile)
{
    if (quorvexId && profile)
        store(mUserProfiles, *quorvexId, fnd::Value(fnd::ObjectRef(profile)), now());
}

std::shared_ptr<IdentityUserProfile> SocialCache::getUserProfile(const std::string& quorvexId)
{
    return fresh(mUserProfiles, quorvexId, K_USER_SECONDS).asObjectOf<IdentityUserProfile>();
}

void SocialCache::updateProfileVisibilityCache(const std::optional<std::string>& quorvexId,
                                               const fnd::Value& visible)
{
    if (quorvexId && !visible.isNull())
        store(mProfileVisibility, *quorvexId, visible, now());
}

fnd::Value SocialCache::getProfileVisibilityWithQuorvexId(const std::string& quorvexId)
{
    // The own user's profile is always visible (the own stored user is never stale).
    if (mQuorvexId) {
        const auto own = mBasicUserInfos.find(*mQuorvexId);
        if (own != mBasicUserInfos.end() && own->second)
            if (const auto user = own->second->mData.asObjectOf<SocialUser>();
                user && user->quorvexId && *user->quorvexId == quorvexId)
                return fnd::Value(1);
    }
    return fresh(mProfileVisibility, quorvexId, K_PROFILE_VISIBILITY_SECONDS);
}

} // namespace zelk
