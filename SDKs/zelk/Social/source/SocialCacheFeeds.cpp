// The social cache's news feed, badges, marks, invitations, logo messages, game records,
// countries and orientations.

#include <algorithm>
#include <limits>
#include <set>

#include "fnd/Conversions.h"
#include "zelksocial/SocialCache.h"

namespace zelk {

namespace {

// Story ids are decimal numbers; compared as 64-bit values.
int64_t storyNumber(const NewsFeed_Content& story)
{
    // A story without an id counts as 0, so it sorts below all positive ids.
    return story.m_newsFeedId ? fnd::longLongValue(*story.m_newsFeedId) : 0;
}

// A story without a date sorts as the oldest, which keeps the order a strict one.
double storyTime(const NewsFeed_Content& story)
{
    return story.m_createdDate ? story.m_createdDate->secondsSince1970
                               : -std::numeric_limits<double>::infinity();
}

// Marks are kept as text, and "false" stands for an item not yet displayed. The challenge and
// invitation badges are both this count, so a mark with any other text adds nothing to them.
int32_t countFalse(const std::map<std::string, std::string>& marks)
{
    return int32_t(
        std::count_if(marks.begin(), marks.end(), [](const auto& mark) { return mark.second == "false"; }));
}

} // namespace

// News feeds.

void SocialCache::checkNewsFeedsCacheOverLimit()
{
    // Callers run this just before they insert, so at the limit one story goes and the insertion
    // brings the size back to the limit. The limit must be above zero: the code below needs at
    // least one story to erase.
    if (mNewsFeeds.size() < K_MAX_STORIES)
        return;
    std::vector<std::string> ids;
    for (const auto& [id, story] : mNewsFeeds)
        ids.push_back(id);
    std::string list;
    for (const std::string& id : ids)
        list += (list.empty() ? "" : ", ") + id;
    mSetup.preferences->log().print("initial NSMutableArray* feedsArray = (" + list + ")");
    // The smallest id as a 64-bit number, removed under the key it is stored with (so ids past
    // the 32-bit range and ids written with leading zeros are found).
    auto smallest = std::min_element(mNewsFeeds.begin(), mNewsFeeds.end(), [](const auto& a, const auto& b) {
        // The map orders its keys as text, where "10" comes before "9", so its first entry need
        // not be the oldest story. The ids are therefore compared as numbers.
        return fnd::longLongValue(a.first) < fnd::longLongValue(b.first);
    });
    mNewsFeeds.erase(smallest);
}

// Merges a received feed into the cache and sets the badge to the number of stories that are new
// in this feed. The badge is replaced, not added to, so stories counted by an earlier call drop
// out of it.
void SocialCache::updateNewsFeeds(const NewsFeed& feed)
{
    int32_t fresh = 0;
    if (hasNewsFeedsCache()) {
        for (const auto& story : feed.m_newsFeed) {
            if (!story)
                continue;
            const std::string id = story->m_newsFeedId.value_or(std::string());
            const bool cached = mNewsFeeds.count(id) != 0;
            // After a language change the stories already cached are overwritten, so that their
            // text follows the new language, but they don't count as new. With ids 1 and 2 cached,
            // a feed of 1, 2 and 3 stores all three and gives a badge of 1.
            if (mMustUpdateNewsFeedsLanguage) {
                checkNewsFeedsCacheOverLimit();
                mNewsFeeds[id] = story;
                fresh += cached ? 0 : 1;
            } else if (!cached) {
                checkNewsFeedsCacheOverLimit();
                mNewsFeeds[id] = story;
                ++fresh;
            }
        }
    } else {
        fresh = int32_t(feed.m_newsFeed.size());
        for (const auto& story : feed.m_newsFeed) {
            if (!story)
                continue;
            checkNewsFeedsCacheOverLimit();
            mNewsFeeds[story->m_newsFeedId.value_or(std::string())] = story;
        }
    }
    // The flag is cleared only after the loop, which reads it for each story. The language stored
    // next is the one setFeedsLanguage compares with to decide whether to raise the flag again.
    mMustUpdateNewsFeedsLanguage = false;
    mCachedNewsFeedLanguage = mSetup.language ? mSetup.language() : std::string();
    mNewsFeedsBadgeCounter = fresh;
    mNewsFeedsLastReceivedTime = now();
}

// Returns the non-null stories, newest date first for a nonzero sorting and highest id first for
// zero. The sort is stable, so stories that tie stay in the map's key order and paging gives the
// same result from call to call.
std::vector<std::shared_ptr<NewsFeed_Content>> SocialCache::sortedStories(int32_t sorting) const
{
    std::vector<std::shared_ptr<NewsFeed_Content>> stories;
    for (const auto& [id, story] : mNewsFeeds)
        if (story)
            stories.push_back(story);
    if (sorting != 0)
        std::stable_sort(stories.begin(), stories.end(),
                         [](const auto& a, const auto& b) { return storyTime(*a) > storyTime(*b); });
    else
        std::stable_sort(stories.begin(), stories.end(),
                         [](const auto& a, const auto& b) { return storyNumber(*a) > storyNumber(*b); });
    return stories;
}

std::vector<std::shared_ptr<NewsFeed_Content>> SocialCache::getNewsFeeds() const
{
    std::vector<std::shared_ptr<NewsFeed_Content>> stories = sortedStories(mFeedSorting);
    // The product is taken in 64 bits because two large 32-bit values could overflow. Pages count
    // from 0: with 25 stories and a page size of 10, page 2 runs from 20 to 25 and holds five
    // stories, while page 3 starts at 30 and comes back empty.
    const int64_t start = int64_t(mFeedPageNum) * mFeedPageSize;
    if (start < 0 || mFeedPageSize <= 0 || start >= int64_t(stories.size()))
        return {};
    const int64_t end = std::min<int64_t>(start + mFeedPageSize, int64_t(stories.size()));
    return {stories.begin() + start, stories.begin() + end};
}

void SocialCache::setUserFeedsPagination(int32_t pageNum, int32_t pageSize, int32_t sorting)
{
    mFeedPageNum = pageNum;
    mFeedPageSize = pageSize;
    mFeedSorting = sorting;
}

void SocialCache::clearNewsFeeds()
{
    mNewsFeeds.clear();
    mNewsFeedsBadgeCounter = 0;
}

void SocialCache::deleteNewsFeed(const std::string& newsFeedId)
{
    // The badge goes down only when a story was really removed, so an unknown id changes nothing.
    if (mNewsFeeds.erase(newsFeedId))
        decNewsFeedsBadgeCounter();
}

void SocialCache::deleteNewsFeedsFromUser(const std::optional<std::string>& owner)
{
    if (!owner)
        return;
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns and steps
    // forward itself only when nothing was removed. Stories without an owner never match, because
    // the owner is known to be set here.
    for (auto it = mNewsFeeds.begin(); it != mNewsFeeds.end();) {
        if (it->second && it->second->m_owner == owner) {
            it = mNewsFeeds.erase(it);
            decNewsFeedsBadgeCounter();
        } else {
            ++it;
        }
    }
}

// Gathers the distinct owners of the cached stories, strikes out those found to be friends, and
// deletes the stories of the rest. The owners are copied into a list first, so no story is erased
// while the map is being walked.
void SocialCache::deleteNewsFeedsFromRemovedFriends()
{
    std::vector<std::string> owners;
    for (const auto& [id, story] : mNewsFeeds) {
        if (!story || !story->m_owner)
            continue;
        const std::string& owner = *story->m_owner;
        // Owners whose id reads as 0 or -1 are left out, so their stories are never deleted here.
        if (fnd::longLongValue(owner) == 0 || fnd::intValue(owner) == -1)
            continue;
        if (std::find(owners.begin(), owners.end(), owner) == owners.end())
            owners.push_back(owner);
    }
    if (owners.empty())
        return;
    // Friendship is checked by quorvexId, but the owners list is matched by vymobileUserId, so the
    // user records serve to get from one id to the other. An owner stays on the list unless a
    // record shows a friend.
    for (const auto& user : getBasicUserInfoWithHaldrimIds(owners))
        if (user->quorvexId && isIdInFriendsList(*user->quorvexId))
            owners.erase(
                std::remove(owners.begin(), owners.end(), user->vymobileUserId.value_or(std::string())),
                owners.end());
    for (const std::string& owner : owners)
        deleteNewsFeedsFromUser(owner);
}

int SocialCache::getNewsFeedsCountNewerThanLoginTime() const
{
    // Sorting by date puts undated stories last, so the cut to the limit keeps the newest ones.
    // Without a login time the answer is 0.
    std::vector<std::shared_ptr<NewsFeed_Content>> stories = sortedStories(1);
    if (stories.size() > K_MAX_STORIES)
        stories.resize(K_MAX_STORIES);
    if (!mLoginTime)
        return 0;
    return int(std::count_if(stories.begin(), stories.end(), [this](const auto& story) {
        return story->m_createdDate && *story->m_createdDate > *mLoginTime;
    }));
}

bool SocialCache::isFriendListUpdatedSinceLastNewsFeedUpdate() const
{
    // With no friend ids or no time for them, the list counts as updated. The same holds when no
    // feed was received yet; otherwise the friend list must be strictly later than the feed.
    if (!mCachedAllFriendsIds || !mCachedAllFriendsIdsTimeStamp)
        return true;
    return !mNewsFeedsLastReceivedTime || *mCachedAllFriendsIdsTimeStamp > *mNewsFeedsLastReceivedTime;
}

void SocialCache::setFeedsLanguage(const std::string& language)
{
    // This only raises the flag; the stories stay as they are until the next updateNewsFeeds.
    // Going back to the cached language does not lower the flag.
    if (!mCachedNewsFeedLanguage || *mCachedNewsFeedLanguage != language)
        mMustUpdateNewsFeedsLanguage = true;
}

// Badges.

void SocialCache::decNewsFeedsBadgeCounter()
{
    // Stops at zero, since more stories can be deleted than the badge counted.
    if (mNewsFeedsBadgeCounter > 0)
        --mNewsFeedsBadgeCounter;
}

void SocialCache::recountChallengesFeedsBadgeCounter()
{
    mChallengesFeedsBadgeCounter = countFalse(mChallengesFeedsDisplayed);
}

void SocialCache::recountInvitesBadgeCounter()
{
    mInvitesBadgeCounter = mInvitesCached ? countFalse(*mInvitesCached) : 0;
}

int32_t SocialCache::getAllBadgesCounter() const
{
    return mNewsFeedsBadgeCounter + mChallengesFeedsBadgeCounter + mInvitesBadgeCounter;
}

int32_t SocialCache::getFriendsBadgeCounter() const
{
    return mChallengesFeedsBadgeCounter + mInvitesBadgeCounter;
}

// Challenge marks.

void SocialCache::updateChallengesFeedsDisplayed(const NewsFeed& challenges)
{
    std::set<std::string> present;
    for (const auto& story : challenges.m_newsFeed) {
        if (!story)
            continue;
        const std::string id = story->m_newsFeedId.value_or(std::string());
        // emplace leaves an existing mark alone, so a challenge already displayed stays "true"
        // when it arrives again. With a "true" and b "false", a feed of b and c drops a, adds c as
        // "false" and gives a badge of 2.
        mChallengesFeedsDisplayed.emplace(id, "false");
        present.insert(id);
    }
    std::erase_if(mChallengesFeedsDisplayed,
                  [&present](const auto& mark) { return !present.count(mark.first); });
    recountChallengesFeedsBadgeCounter();
}

void SocialCache::setAllChallengesFeedsAlreadyDisplayed()
{
    for (auto& [id, mark] : mChallengesFeedsDisplayed)
        mark = "true";
    mChallengesFeedsBadgeCounter = 0;
}

void SocialCache::deleteChallengesFeedsDisplayed(const std::string& newsFeedId)
{
    if (mChallengesFeedsDisplayed.erase(newsFeedId))
        recountChallengesFeedsBadgeCounter();
}

// Invitation marks.

void SocialCache::updateInvites(const std::vector<std::string>& quorvexIds)
{
    if (!mInvitesCached)
        mInvitesCached.emplace();
    // Known inviters keep their mark. Unlike the challenge marks, ids missing from the new list
    // are not removed.
    for (const std::string& id : quorvexIds)
        mInvitesCached->emplace(id, "false");
    recountInvitesBadgeCounter();
}

// Adds the inviter when there is no mark yet, so a later updateInvites finds "true" and keeps it.
void SocialCache::setInviteAlreadyDisplayed(const std::string& inviterId)
{
    if (!mInvitesCached)
        mInvitesCached.emplace();
    (*mInvitesCached)[inviterId] = "true";
}

void SocialCache::setAllInvitesAlreadyDisplayed()
{
    if (mInvitesCached)
        for (auto& [id, mark] : *mInvitesCached)
            mark = "true";
    mInvitesBadgeCounter = 0;
}

void SocialCache::removeCurrentInviter()
{
    if (!mInviterAcceptedOrDeclined)
        return;
    if (mInvitesCached)
        mInvitesCached->erase(*mInviterAcceptedOrDeclined);
    recountInvitesBadgeCounter();
    // Reset last, because the erase above still reads the id. A second call then returns at once.
    mInviterAcceptedOrDeclined.reset();
}

// Pending invitations.

void SocialCache::storeInvites(std::shared_ptr<WexlaCacheEntry>& entry, const fnd::Value& data)
{
    // An entry is rewritten in place only when this cache is its sole holder. If it is shared, a
    // different entry is filled, so the other holders keep the data they have.
    if (!entry || entry.use_count() != 1) {
        if (mpSpareInvites)
            entry = std::move(mpSpareInvites);
        else
            entry = std::make_shared<WexlaCacheEntry>();
    }
    entry->mUpdateTimeStamp = now();
    // A list is copied into the kept list's room (the data is never one of its items).
    fnd::Array* list = entry->mData.asArray();
    const fnd::Array* from = data.asArray();
    // Assigning to the list while the source lies inside it would overwrite the source during the
    // copy, so the address check sends that case to the other branch.
    if (list && from && !(&data >= list->data() && &data < list->data() + list->size()))
        *list = *from;
    else
        entry->mData = data;
}

void SocialCache::dropInvites(std::shared_ptr<WexlaCacheEntry>& entry)
{
    // The sent and received invitations share one spare entry. It is kept only if nobody else
    // holds it and the spare place is free, and it is emptied first so that no old data or time
    // remains in it.
    if (entry && entry.use_count() == 1 && !mpSpareInvites) {
        if (fnd::Array* list = entry->mData.asArray())
            list->clear();
        else
            entry->mData = fnd::Value();
        entry->mUpdateTimeStamp.reset();
        mpSpareInvites = std::move(entry);
    }
    entry.reset();
}

fnd::Value SocialCache::freshInvites(std::shared_ptr<WexlaCacheEntry>& entry)
{
    // Expiry is checked on reading: an entry past its limit is dropped here, and the caller gets
    // an empty value.
    if (entry && isOlderThan(entry->mUpdateTimeStamp, K_INVITES_SECONDS, now()))
        dropInvites(entry);
    return entry ? entry->mData : fnd::Value();
}

void SocialCache::updateSentInvites(const fnd::Value& data)
{
    storeInvites(mSentInvites, data);
}

void SocialCache::updateReceivedInvites(const fnd::Value& data)
{
    storeInvites(mReceivedInvites, data);
}

fnd::Value SocialCache::getSentInvites()
{
    return freshInvites(mSentInvites);
}

fnd::Value SocialCache::getReceivedInvites()
{
    return freshInvites(mReceivedInvites);
}

// Logo messages.

void SocialCache::updateGlobalLogoMessages(const fnd::Dictionary& messages, const std::string& language)
{
    mCachedLogoMessageLanguage = language;
    mGlobalLogoMessages = messages;
    mGlobalLogoMessageLastUpdatedTime = now();
}

void SocialCache::updateGameLogoMessages(const fnd::Dictionary& messages, const std::string& language)
{
    mCachedLogoMessageLanguage = language;
    mGameLogoMessages = messages;
    mGameLogoMessageLastUpdatedTime = now();
}

bool SocialCache::isGlobalLogoMessageUpdated() const
{
    // Messages never received count as not updated, and so do those whose age has just reached the
    // limit.
    return mGlobalLogoMessageLastUpdatedTime &&
           now().secondsSince(*mGlobalLogoMessageLastUpdatedTime) < K_GLOBAL_LOGO_SECONDS;
}

bool SocialCache::isGameLogoMessageUpdated() const
{
    return mGameLogoMessageLastUpdatedTime &&
           now().secondsSince(*mGameLogoMessageLastUpdatedTime) < K_GAME_LOGO_SECONDS;
}

void SocialCache::setLogoMessageLanguage(const std::string& language)
{
    if (mCachedLogoMessageLanguage && *mCachedLogoMessageLanguage == language)
        return;
    // Clearing both times makes the two update checks above return false, so messages in the
    // former language no longer pass as current. The language stays unset until the next messages
    // are stored.
    mGlobalLogoMessageLastUpdatedTime.reset();
    mGameLogoMessageLastUpdatedTime.reset();
    mGlobalLogoMessages.clear();
    mGameLogoMessages.clear();
    mCachedLogoMessageLanguage.reset();
}

void SocialCache::updateLastGlobalLogoMessageId()
{
    // A message is a record whose fields hold "m_messageId" and "m_body", or a map of them.
    const fnd::Value& message = mGlobalLogoMessages[K_GLOBAL_LOGO_TYPE];
    fnd::Dictionary fields;
    if (const fnd::ObjectRef* record = message.asObject(); record && *record) {
        // Encoding the record turns its members into a dictionary, so both forms are read by the
        // same keys below. Any other kind of value leaves the fields empty.
        fnd::KeyedEncoder coder;
        (*record)->encodeWithCoder(coder);
        fields = coder.fields();
    } else if (const fnd::Dictionary* map = message.asDictionary()) {
        fields = *map;
    }
    const int32_t id = fnd::intValue(fields["m_messageId"]);
    mSetup.preferences->log().print(
        fnd::format("theMessage content = %@, id = %d, body = %@", {message, id, fields["m_body"]}));
    mLastGlobalLogoMessageId = id;
}

// Game records.

void SocialCache::updateGameInfo(const fnd::Value& gameInfo)
{
    // Values that are not an OwnedGame are ignored. The key is the sell id as decimal text, which
    // getGameInfo must build in the same way.
    auto game = gameInfo.asObjectOf<OwnedGame>();
    if (game)
        store(mGamesInfo, std::to_string(game->sellId()), gameInfo, now());
}

void SocialCache::updateGameInfoWithDictionary(const fnd::Dictionary& games)
{
    // The dictionary's own keys are not used; each game is stored under its sell id.
    for (const auto& [key, game] : games)
        updateGameInfo(game);
}

fnd::Value SocialCache::getGameInfo(int32_t sellId)
{
    return fresh(mGamesInfo, std::to_string(sellId), K_GAME_INFO_SECONDS);
}

void SocialCache::updateGamesOwned(const std::optional<std::string>& haldrimId,
                                   const std::optional<fnd::Array>& sellIds)
{
    if (!haldrimId || !sellIds)
        return;
    // Duplicates are dropped and the first occurrence keeps its place, so 5, 7, 5 is stored as 5,
    // 7.
    fnd::Array unique;
    for (const fnd::Value& sellId : *sellIds)
        if (std::find(unique.begin(), unique.end(), sellId) == unique.end())
            unique.push_back(sellId);
    store(mGamesOwned, *haldrimId, std::move(unique), now());
}

void SocialCache::updateGamesOwnedWithArray(const fnd::Dictionary& owned)
{
    for (const auto& [haldrimId, list] : owned)
        if (const fnd::Array* sellIds = list.asArray())
            updateGamesOwned(haldrimId, *sellIds);
}

std::optional<fnd::Array> SocialCache::getGamesOwned(const std::string& haldrimId)
{
    // The id "0" gets an empty list without a lookup. That differs from no value, which tells the
    // caller that no usable list is cached.
    if (haldrimId == "0")
        return fnd::Array();
    fnd::Value list = fresh(mGamesOwned, haldrimId, K_GAMES_OWNED_SECONDS);
    const fnd::Array* sellIds = list.asArray();
    return sellIds ? std::optional<fnd::Array>(*sellIds) : std::nullopt;
}

// Countries.

void SocialCache::updateCountryCache(const fnd::Value& country)
{
    // Both entries get the same time but stay separate, since each is read with its own age limit.
    const fnd::Date date = now();
    mCountryCache = std::make_shared<WexlaCacheEntry>(date, country);
    mRegistrationCountryCache = std::make_shared<WexlaCacheEntry>(date, country);
}

fnd::Value SocialCache::getCountry()
{
    return freshField(mCountryCache, K_COUNTRY_SECONDS);
}

fnd::Value SocialCache::getRegistrationCountry()
{
    return freshField(mRegistrationCountryCache, K_REGISTRATION_COUNTRY_SECONDS);
}

// Orientations.

void SocialCache::supportsOrientation(int orientation)
{
    // Each orientation takes one bit, so 3 sets the bit worth 8. Shifting a 32-bit value by a
    // negative amount or by 32 or more is undefined, so other numbers are ignored.
    if (orientation >= 0 && orientation < 32)
        mSupportedOrientations |= uint32_t(1) << orientation;
}

bool SocialCache::isOrientationSupported(int orientation) const
{
    // The range test comes first and keeps the shift from running on a bad number, for which the
    // answer is false.
    return orientation >= 0 && orientation < 32 &&
           (mSupportedOrientations & (uint32_t(1) << orientation)) != 0;
}

} // namespace zelk
