/*
 * Drives a SocialCache through its public calls and then checks both its answers and its fields,
 * covering expiry, merged user records, archiving, clearing and news feeds. A harness owns the
 * temporary folder, preferences, server switches and log, and lends them to each cache it makes,
 * so two caches from one harness see the same files and switches. Time stands still until a test
 * assigns the harness clock, which is how ages of seconds or months are reached without waiting.
 * Tests that reload save through one cache and read back through another from the same harness.
 * The harness has to be declared before its caches, because they hold pointers and callbacks into
 * it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "TestSupport/TempDir.h"
#include "fnd/Conversions.h"
#include "fnd/FileManager.h"
#include "zelkengine/DebugLog.h"
#include "zelksocial/SocialCache.h"

using namespace zelk;

namespace {

// Base time in seconds for the fake clock. Expiry checks set the clock to this plus an age, so an
// entry stored at the start is exactly that old.
constexpr double K_START = 1.8e9;

// A cache over a temporary sandbox with its own clock, live switches and a recorded log.
class CacheHarness {
public:
    // The preferences object is built from the file manager and the log, and the file manager from
    // the folder, so this relies on the members being declared in that order.
    CacheHarness() : mFiles(fnd::Sandbox((mFolder.Path() / "sandbox").string())), mPreferences(mFiles, mLog)
    {
        mLog.setEnabled(true);
        // The sink captures this, so a harness that was moved or copied would leave the log
        // writing to the old object.
        mLog.setSink([this](const std::string& line) { mLogLines.push_back(line); });
    }

    // Builds a cache wired to the harness. The callbacks read the harness fields when they are
    // called, not when the cache is made, so a later change to mNow, mOwnHaldrimId or mLanguage is
    // seen by caches that already exist.
    std::unique_ptr<SocialCache> make()
    {
        SocialCacheSetup setup;
        setup.preferences = &mPreferences;
        setup.switches = &mSwitches;
        setup.now = [this] { return fnd::Date{mNow}; };
        setup.ownHaldrimId = [this] { return mOwnHaldrimId; };
        setup.language = [this] { return mLanguage; };
        return std::make_unique<SocialCache>(setup);
    }
    // Where the saved cache lands. Tests use it to read the raw bytes, to plant a bad file or to
    // check that the file is gone.
    std::string cachePath() const
    {
        return mFiles.sandbox().cachesDirectory() + "/" + SocialCache::K_FILE_NAME;
    }
    std::string allLog() const
    {
        std::string all;
        for (const std::string& line : mLogLines)
            all += line + "\n";
        return all;
    }

    // Members are built from the top down and destroyed from the bottom up, so the folder must
    // stay first: the file manager works inside it.
    TestSupport::TempDir mFolder;
    fnd::FileManager mFiles;
    DebugLog mLog;
    Preferences mPreferences;
    ServerSwitches mSwitches;
    double mNow = K_START;
    // Haldrim id of the signed-in user. A test user given "500" is therefore treated by the cache
    // as the own record.
    std::optional<std::string> mOwnHaldrimId = std::string("500");
    std::string mLanguage = "en";
    std::vector<std::string> mLogLines;
};

// Makes a user with both kinds of id. The default name suits tests that don't depend on sorting by
// name.
std::shared_ptr<SocialUser> user(const std::string& quorvexId, const std::string& haldrimId,
                                 const std::string& name = "n")
{
    auto u = std::make_shared<SocialUser>();
    u->quorvexId = quorvexId;
    u->vymobileUserId = haldrimId;
    u->displayname = name;
    return u;
}

fnd::Array users(std::initializer_list<std::shared_ptr<SocialUser>> list)
{
    fnd::Array out;
    for (const auto& u : list)
        out.push_back(fnd::Value(fnd::ObjectRef(u)));
    return out;
}

// The id is given as a number but stored as decimal text, which is also the key the cache's story
// map uses.
std::shared_ptr<NewsFeed_Content> story(int64_t id, double created, const std::string& owner = "600")
{
    auto s = std::make_shared<NewsFeed_Content>();
    s->m_newsFeedId = std::to_string(id);
    s->m_createdDate = fnd::Date{created};
    s->m_owner = owner;
    return s;
}

// Makes count stories with consecutive ids whose dates rise with the id. For example feedOf(1, 3)
// gives ids 1, 2 and 3 dated 999, 998 and 997 seconds before K_START.
NewsFeed feedOf(int64_t first, int count)
{
    NewsFeed feed;
    for (int i = 0; i < count; ++i)
        feed.m_newsFeed.push_back(story(first + i, K_START - 1000 + double(first + i)));
    return feed;
}

// A game record for the owned-games tests.
class TestGame : public OwnedGame {
public:
    // The sell id is the one that varies while the product id stays 1, so a lookup that finds
    // TestGame(5) under 5 must be using the sell id.
    explicit TestGame(int32_t sell = 0) : miSell(sell) { }
    std::string className() const override { return "TestGame"; }
    int32_t sellId() const override { return miSell; }
    int32_t productId() const override { return 1; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override { coder.encode("sell", miSell); }
    bool initWithCoder(const fnd::KeyedDecoder& coder) override
    {
        // The comma operator assigns the decoded value first and then returns true, so decoding
        // reports success whatever the value is.
        return miSell = coder.decodeInt("sell"), true;
    }
    int32_t miSell;
};

} // namespace

// Walks one set of entries, all stored at K_START, forward through their limits from the shortest
// to the longest. The clock is only moved forward, so the order of the blocks matters: an entry
// dropped in one block is gone for the later ones.
TEST(SocialCacheTest, FreshnessLimitsOnTheClock)
{
    CacheHarness h;
    auto cache = h.make();
    // User 22 carries the own Haldrim id "500", and that match is how the cache learns its own
    // Quorvex id.
    cache->updateBasicUserInfoWithSocialUsers(users({user("11", "111"), user("22", "500")}));
    EXPECT_EQ(cache->mQuorvexId, std::optional<std::string>("22")) << "own record names the own Quorvex id";
    cache->updateHaldrimIdBriselIdMap(std::string("111"), std::string("b1"));
    cache->setCachedAllFriendsIds({"11"});
    cache->updateSentInvites(fnd::Value("sent"));
    EXPECT_TRUE(cache->isFriendListStale() == false);

    // The limit is inclusive: at an age of exactly 120 seconds the entry is still returned, at 121
    // it is not. Reading a stale entry also drops it, which the null field shows.
    h.mNow = K_START + 120;
    EXPECT_EQ(cache->getSentInvites(), fnd::Value("sent"));
    h.mNow = K_START + 121;
    EXPECT_TRUE(cache->getSentInvites().isNull());
    EXPECT_EQ(cache->mSentInvites, nullptr);

    // The friend list follows the same inclusive rule with 1200 seconds.
    h.mNow = K_START + 1200;
    EXPECT_FALSE(cache->isFriendListStale());
    h.mNow = K_START + 1201;
    EXPECT_TRUE(cache->isFriendListStale());

    h.mNow = K_START + 7199;
    EXPECT_EQ(cache->getBasicUserInfoWithQuorvexIds({"11", "22"}).size(), 2u);
    // Both records are past two hours here. The lookup returns only the own one and also removes
    // user 11 from the map, so reading has a side effect on the stored data.
    h.mNow = K_START + 7201;
    auto found = cache->getBasicUserInfoWithQuorvexIds({"11", "22"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->quorvexId, std::optional<std::string>("22"));
    EXPECT_EQ(cache->mBasicUserInfos.count("11"), 0u);
    h.mNow = K_START + 10 * 86400.0;
    EXPECT_EQ(cache->getBasicUserInfoWithQuorvexIds({"22"}).size(), 1u) << "own record never expires";

    // The id mapping still answers at 90 days and is gone at 91, again removed by the read itself.
    h.mNow = K_START + 90 * 86400.0;
    EXPECT_EQ(cache->getHaldrimIdBriselIdMapping("111"), std::optional<std::string>("b1"));
    h.mNow = K_START + 91 * 86400.0;
    EXPECT_EQ(cache->getHaldrimIdBriselIdMapping("111"), std::nullopt);
    EXPECT_TRUE(cache->mHaldrimBriselMap.empty());
    // The id "0" maps to itself even though the map has just been shown to be empty, so this
    // answer does not come from storage.
    EXPECT_EQ(cache->getHaldrimIdBriselIdMapping("0"), std::optional<std::string>("0"));
}

TEST(SocialCacheTest, SpecialAnswersAndFullUsers)
{
    CacheHarness h;
    auto cache = h.make();
    // Asking once before the check shows that the question itself does not make a missing list
    // count as fresh.
    cache->isFriendListStale();
    EXPECT_TRUE(cache->isFriendListStale()) << "no list stored yet";
    // Three cases with nothing stored: "0" is never an app user, the own id is one, and another id
    // gives no answer at all, which is different from false.
    EXPECT_EQ(cache->getIsAppUserWithHaldrimId("0"), std::optional<bool>(false));
    EXPECT_EQ(cache->getIsAppUserWithHaldrimId("500"), std::optional<bool>(true));
    EXPECT_EQ(cache->getIsAppUserWithHaldrimId("7"), std::nullopt);
    // The fixed answers above are worked out on each call and are not written to the map.
    EXPECT_TRUE(cache->mIsAppUser.empty());

    cache->updateBasicUserInfoWithSocialUsers(users({user("22", "500", "Me")}));
    EXPECT_EQ(cache->getProfileVisibilityWithQuorvexId("22"), fnd::Value(1)) << "own profile always visible";
    // No visibility was stored for user 33, so the result is null and not a value meaning hidden.
    EXPECT_TRUE(cache->getProfileVisibilityWithQuorvexId("33").isNull());

    cache->setCachedAllFriendsIds({"44"});
    cache->updateIsAppUserCacheWithHaldrimId(std::string("444"), false);
    // Neither 33 nor 44 has a stored record, yet each still yields a user holding just its id.
    // With the own user asked by Haldrim id that makes three.
    auto full = cache->getFullSocialUserWithQuorvexIds(std::vector<std::string>{"33", "44"},
                                                       std::vector<std::string>{"500"});
    ASSERT_EQ(full.size(), 3u);
    // Unnamed users first, then by display name.
    EXPECT_EQ(full[0]->quorvexId, std::optional<std::string>("33"));
    EXPECT_EQ(full[0]->is_friend, K_FLAG_NO);
    // An app user flag nobody has stored reads as not fetched, while the friend flag is a definite
    // no, because a friend list is stored and 33 is not in it.
    EXPECT_EQ(full[0]->is_app_user, K_FLAG_NOT_FETCHED);
    EXPECT_EQ(full[1]->quorvexId, std::optional<std::string>("44"));
    EXPECT_EQ(full[1]->is_friend, K_FLAG_YES);
    EXPECT_EQ(full[2]->displayname, std::optional<std::string>("Me"));
    EXPECT_EQ(full[2]->is_app_user, K_FLAG_YES);
}

// Full records: each stored user once, whether found by one kind of id or both and however often
// its id is asked; equal names in the order of the ids (those asked by Quorvex id first, each
// kind ascending), unknown ids last as users with only that id; each record a fresh copy whose
// avatar and profile are copies of the cache's, never the cache's own.
TEST(SocialCacheTest, FullUsersComeOnceInNameThenIdOrderAsFreshCopies)
{
    CacheHarness h;
    auto cache = h.make();
    // The users are stored as q3, q1, q2, so a result in the order q1, q3 cannot come from the
    // order of storing.
    cache->updateBasicUserInfoWithSocialUsers(users({user("q3", "103", "Same"), user("q1", "101", "Same"),
                                                     user("q2", "102", "Same"), user("q4", "104", "Alpha")}));
    auto avatar = std::make_shared<IdentityAvatar>();
    avatar->avatarId = 7;
    cache->updateAvatarCache(avatar);
    // The avatar is reached in two steps: this map leads from the user to avatar id 7, and the
    // avatar cache leads from 7 to the object.
    cache->updateUserAvatarMapWithQuorvexId(std::string("q1"), 7);
    auto profile = std::make_shared<IdentityUserProfile>();
    profile->first_name = "First";
    cache->updateUserProfileCache(std::string("q1"), profile);
    // Visibility decides what the record's profile becomes: 1 lets the cached profile through, 0
    // puts a blank one in its place.
    cache->updateProfileVisibilityCache(std::string("q1"), fnd::Value(1));
    cache->updateProfileVisibilityCache(std::string("q2"), fnd::Value(0));

    // Eight ids are asked but six records come back: q3 is listed twice, and "101" is the Haldrim
    // id of q1, which is also asked by Quorvex id.
    const auto full =
        cache->getFullSocialUserWithQuorvexIds(std::vector<std::string>{"q3", "q1", "q3", "zz"},
                                               std::vector<std::string>{"104", "101", "102", "999"});
    // A dash marks an id that is absent. The entry "/999" therefore shows that a user known only
    // by Haldrim id has a Quorvex id that is present but empty, whereas "zz/-" has no Haldrim id
    // at all.
    std::vector<std::string> order;
    for (const auto& u : full)
        order.push_back(u->quorvexId.value_or("-") + "/" + u->vymobileUserId.value_or("-"));
    // No name first (the unknown ids), then Alpha, then the three of the same name: q1 and q3
    // (asked by Quorvex id, ascending), then q2 (by Haldrim id only).
    EXPECT_EQ(order, (std::vector<std::string>{"zz/-", "/999", "q4/104", "q1/101", "q3/103", "q2/102"}));
    ASSERT_EQ(full.size(), 6u);
    const std::shared_ptr<SocialUser>& first = full[3];
    ASSERT_NE(first->avatar, nullptr);
    EXPECT_EQ(first->avatar->avatarId, 7);
    EXPECT_NE(first->avatar, avatar) << "a copy of the cached avatar";
    ASSERT_NE(first->profile(), nullptr);
    EXPECT_NE(first->profile(), profile) << "a copy of the cached profile";
    EXPECT_EQ(first->first_name, std::optional<std::string>("First"));
    // Index 5 is q2. Its blank profile still carries the user's Quorvex id, and the first name on
    // the record becomes an empty text, not an absent one.
    ASSERT_NE(full[5]->profile(), nullptr) << "a hidden profile gives a blank one";
    EXPECT_EQ(full[5]->profile()->quorvexId, std::optional<std::string>("q2"));
    EXPECT_EQ(full[5]->first_name, std::optional<std::string>(""));
    // The stored record is fetched again after the full one was built, to show that filling in the
    // avatar and profile did not reach back into the cache.
    const auto stored = cache->getBasicUserInfoWithQuorvexIds({"q1"});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(stored[0], first) << "a fresh record, not the stored one";
    EXPECT_EQ(stored[0]->avatar, nullptr) << "the stored record is left as it was";
    // The single-user call takes a Haldrim id. For an unknown id it gives a user with only that
    // id, so callers get a record and not null.
    EXPECT_EQ(cache->getFullSocialUser("103")->quorvexId, std::optional<std::string>("q3"));
    EXPECT_EQ(cache->getFullSocialUser("999")->vymobileUserId, std::optional<std::string>("999"));
}

// Stores q1 (cached avatar 7 and a visible profile), q2 (hidden profile), q3 (its own avatar,
// games owned) and q4 (nothing but its ids and name), q3 a friend.
namespace {

// Both caches in a comparison are filled by this one function, so a difference between their
// records can't come from different input.
void socialCacheStoreRecordUsers(SocialCache& cache)
{
    auto withAvatar = user("q3", "103", "Carol the long-distance driver");
    // The avatar of q3 sits on the user record itself, unlike that of q1, which is found through
    // the avatar map. The two ways of getting an avatar are thus both covered.
    withAvatar->avatar = std::make_shared<IdentityAvatar>();
    withAvatar->avatar->avatarId = 9;
    cache.updateBasicUserInfoWithSocialUsers(
        users({user("q1", "101", "Alice of the coast road"), user("q2", "102", "Bob"), withAvatar,
               user("q4", "104", "Dan")}));
    auto avatar = std::make_shared<IdentityAvatar>();
    avatar->avatarId = 7;
    cache.updateAvatarCache(avatar);
    cache.updateUserAvatarMapWithQuorvexId(std::string("q1"), 7);
    auto profile = std::make_shared<IdentityUserProfile>();
    // Long and short names are mixed so that refilling a record has to replace a long text with a
    // short one and the other way round.
    profile->first_name = "A first name past a short text";
    profile->last_name = "Last";
    cache.updateUserProfileCache(std::string("q1"), profile);
    cache.updateProfileVisibilityCache(std::string("q1"), fnd::Value(1));
    cache.updateProfileVisibilityCache(std::string("q2"), fnd::Value(0));
    // An empty list of games is stored, which is not the same as having no entry for the user.
    cache.updateGamesOwned(std::string("103"), fnd::Array{});
    cache.setCachedAllFriendsIds({"q3"});
}

} // namespace

// A record its caller let go of is filled again for the next ask, and comes out as a new record
// of a cache that never handed one out would: nothing of the user it held before is left (names,
// avatar, profile, games, flags, the metadata a caller set).
TEST(SocialCacheTest, AFullRecordFilledAgainEqualsANewOne)
{
    // The first id fills the record, which is then let go; the second id is asked next and should
    // come out with no trace of the first.
    struct Case {
        const char* why;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"avatar and profile to neither", "q1", "q4"},
        {"neither to avatar and profile", "q4", "q1"},
        {"hidden profile to a visible one", "q2", "q1"},
        {"own avatar and games to a hidden profile", "q3", "q2"},
        {"the same user again", "q1", "q1"},
    };
    for (const Case& c : cases) {
        CacheHarness h;
        auto cache = h.make();
        socialCacheStoreRecordUsers(*cache);
        // This second cache has not handed out a record, so what it returns for the second id is
        // the expected result.
        auto fresh = h.make();
        socialCacheStoreRecordUsers(*fresh);
        const std::vector<std::string> before{c.before};
        const std::vector<std::string> after{c.after};
        // Only the address is remembered. A shared pointer kept here would count as a holder and
        // keep the record from being filled again.
        const SocialUser* firstRecord = nullptr;
        {
            auto held = cache->getFullSocialUserWithQuorvexIds(before, std::nullopt);
            ASSERT_EQ(held.size(), 1u) << c.why;
            // These two fields are set by the caller and not by the cache, so they would survive
            // if refilling touched only the fields the cache itself writes.
            held[0]->metaData = "set by the caller";
            held[0]->score = 5;
            firstRecord = held[0].get();
        }
        // The inner scope has ended, so the cache is now free to use the earlier record for this
        // ask.
        const auto again = cache->getFullSocialUserWithQuorvexIds(after, std::nullopt);
        const auto expected = fresh->getFullSocialUserWithQuorvexIds(after, std::nullopt);
        ASSERT_EQ(again.size(), 1u) << c.why;
        ASSERT_EQ(expected.size(), 1u) << c.why;
        EXPECT_EQ(again[0].get(), firstRecord) << c.why << ": the record let go of is filled again";
        EXPECT_TRUE(again[0]->isEqual(*expected[0])) << c.why << "\n"
                                                     << again[0]->description() << "\n"
                                                     << expected[0]->description();
        // First both records must agree on whether there is a profile at all; only then is the
        // content compared, so a null profile is not dereferenced.
        EXPECT_EQ(again[0]->profile() != nullptr, expected[0]->profile() != nullptr) << c.why;
        if (again[0]->profile()) {
            EXPECT_TRUE(again[0]->profile()->isEqual(*expected[0]->profile())) << c.why;
        }
    }
}

// A record, or its avatar or profile, that a caller still holds is never filled again: the next
// ask takes a record of its own, and what the caller holds keeps what it was given.
TEST(SocialCacheTest, AFullRecordACallerHoldsIsNeverFilledAgain)
{
    CacheHarness h;
    auto cache = h.make();
    socialCacheStoreRecordUsers(*cache);
    const std::shared_ptr<SocialUser> held = cache->getFullSocialUser("101");
    ASSERT_NE(held, nullptr);
    // The copy fixes what the record looked like before the further asks, and the last checks
    // compare the held record with it.
    const std::shared_ptr<SocialUser> snapshot = held->copy();
    std::shared_ptr<IdentityAvatar> heldAvatar;
    std::shared_ptr<IdentityUserProfile> heldProfile;
    {
        // The first record is still held, so this ask has to produce a second one. At the end of
        // the scope the record is released but its avatar and profile stay held, which makes them
        // the only parts that must not be reused.
        const std::shared_ptr<SocialUser> other = cache->getFullSocialUser("101");
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, held) << "the held record is not handed out again";
        heldAvatar = other->avatar;
        heldProfile = other->profile();
        ASSERT_NE(heldAvatar, nullptr);
        ASSERT_NE(heldProfile, nullptr);
    }
    // The second record is free again but its avatar and profile are held: a user without them
    // is filled into it and the held ones stay as they were.
    const std::shared_ptr<SocialUser> third = cache->getFullSocialUser("104");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->avatar, nullptr);
    EXPECT_EQ(third->profile(), nullptr);
    // User q2 gets a blank profile. If that were written into the profile still held from the
    // second record, the first name checked below would be lost.
    const std::shared_ptr<SocialUser> fourth = cache->getFullSocialUser("102");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(heldAvatar->avatarId, 7);
    EXPECT_EQ(heldProfile->first_name, std::optional<std::string>("A first name past a short text"));
    EXPECT_TRUE(held->isEqual(*snapshot)) << held->description();
    EXPECT_TRUE(held->profile()->isEqual(*snapshot->profile()));
    EXPECT_NE(fourth, held);
    EXPECT_NE(fourth, third);
}

// Invitations stored again take the new list and the time of that store, while an entry someone
// still holds keeps what it held.
TEST(SocialCacheTest, InvitationsStoredAgainReplaceTheListAndTimeButNotAHeldEntry)
{
    CacheHarness h;
    auto cache = h.make();
    cache->updateReceivedInvites(fnd::Array{fnd::Value("a")});
    // This extra pointer makes the entry shared, so the next store must use another entry and not
    // overwrite this one.
    const std::shared_ptr<WexlaCacheEntry> held = cache->mReceivedInvites;
    h.mNow += 100;
    cache->updateReceivedInvites(fnd::Array{fnd::Value("b")});
    EXPECT_EQ(held->mData, fnd::Value(fnd::Array{fnd::Value("a")})) << "the held entry is left alone";
    EXPECT_EQ(held->mUpdateTimeStamp, std::optional<fnd::Date>(fnd::Date{K_START}));
    EXPECT_EQ(cache->getReceivedInvites(), fnd::Value(fnd::Array{fnd::Value("b")}));
    h.mNow += 100;
    // The test still holds the first entry, not the second, so this store replaces an entry the
    // test has no pointer to. The new list must win in that case too.
    cache->updateReceivedInvites(fnd::Array{fnd::Value("c")});
    EXPECT_EQ(cache->getReceivedInvites(), fnd::Value(fnd::Array{fnd::Value("c")}));
    // The last store was at K_START + 200, so the age is now one second under the limit. Had the
    // time of the first store been kept, the age would be 199 seconds over it and the result null.
    h.mNow += SocialCache::K_INVITES_SECONDS - 1;
    EXPECT_FALSE(cache->getReceivedInvites().isNull()) << "fresh from the last store's time";
    h.mNow += 2;
    EXPECT_TRUE(cache->getReceivedInvites().isNull());
    EXPECT_EQ(cache->mReceivedInvites, nullptr) << "a stale entry is dropped";
    // Storing the sent list right after the received one was dropped shows that the two stay
    // apart: the sent getter returns only "d" and the received one stays null.
    cache->updateSentInvites(fnd::Array{fnd::Value("d")});
    EXPECT_EQ(cache->getSentInvites(), fnd::Value(fnd::Array{fnd::Value("d")}))
        << "a store after a drop holds only its own list";
    EXPECT_TRUE(cache->getReceivedInvites().isNull());
    cache->clearSentInvites();
    EXPECT_EQ(cache->mSentInvites, nullptr);
    EXPECT_TRUE(cache->getSentInvites().isNull());
}

TEST(SocialCacheTest, SaveThenLoadGivesAnEqualCacheAndKeepsNewerLiveSwitches)
{
    CacheHarness h;
    auto cache = h.make();
    cache->vyMobileID = "500";
    cache->setEncryptedToken(std::string("sekrit-token-value"));
    cache->updateBasicUserInfoWithSocialUsers(users({user("22", "500", "Me"), user("11", "111")}));
    auto avatar = std::make_shared<IdentityAvatar>();
    avatar->avatarId = 9;
    cache->updateAvatarCache(avatar);
    cache->updateUserAvatarMapWithQuorvexId(std::string("11"), 9);
    auto gallery = std::make_shared<IdentityAvatarGallery>();
    gallery->galleryId = 3;
    cache->setDefaultAvatarGallery(gallery);
    cache->updateHaldrimIdBriselIdMap(std::string("111"), std::string("b1"));
    cache->updateIsAppUserCacheWithHaldrimId(std::string("111"), true);
    auto profile = std::make_shared<IdentityUserProfile>();
    profile->first_name = "F";
    cache->updateUserProfileCache(std::string("11"), profile);
    cache->updateProfileVisibilityCache(std::string("11"), fnd::Value(1));
    cache->updateNewsFeeds(feedOf(1, 3));
    cache->updateChallengesFeedsDisplayed(feedOf(50, 2));
    cache->updateInvites({"77"});
    // The nested message id 4 is what updateLastGlobalLogoMessageId picks up further down, so the
    // messages have to be stored before that call.
    cache->updateGlobalLogoMessages({{"pelmar_logo_dynamic", fnd::Dictionary{{"m_messageId", 4}}}}, "en");
    cache->updateGameLogoMessages({{"x", "y"}}, "en");
    cache->updateLastGlobalLogoMessageId();
    cache->updateGamesOwned(std::string("111"), fnd::Array{fnd::Value(5)});
    cache->updateLastUIDBySetOwnedGame("500");
    cache->updateCountryCache(fnd::Value("DE"));
    cache->setCachedAllFriendsIds({"11"});
    // Changing the language after the stories are stored leaves the mark that they must be
    // updated. The loaded cache is expected to have that mark too, so the change has to come after
    // updateNewsFeeds, which can clear it.
    cache->setFeedsLanguage("fr");
    cache->updatePelmarDisabledMessage(fnd::Value("off"));
    // Both answers are dated five seconds before the start. On loading, a saved answer fills a
    // switch that has no live answer but gives way to a live one dated K_START + 60.
    h.mSwitches.updateIfNewer(ServerSwitch::LogoDisabled, true, fnd::Date{K_START - 5});
    h.mSwitches.updateIfNewer(ServerSwitch::UiDisabled, true, fnd::Date{K_START - 5});
    // Not archived.
    cache->setLoginTime();
    // Page 2, size 10 and order 0 all differ from the values a new cache starts with, so finding
    // 0, 25 and 1 after loading proves they were not carried over.
    cache->setUserFeedsPagination(2, 10, 0);
    cache->updateSentInvites(fnd::Value("s"));
    ASSERT_TRUE(cache->saveCache());

    // A fresh start: the live UI switch has a later answer than the saved copy.
    ServerSwitches fresh;
    // The switches are replaced by assignment, so the pointer the caches hold stays valid and now
    // leads to switches with no answers.
    h.mSwitches = fresh;
    h.mSwitches.updateIfNewer(ServerSwitch::UiDisabled, false, fnd::Date{K_START + 60});
    auto loaded = h.make();
    ASSERT_TRUE(loaded->loadCache());
    // Comparing the whole archived form also covers archived fields that have no check of their
    // own below.
    EXPECT_EQ(loaded->getData(), cache->getData());
    EXPECT_EQ(loaded->encryptedToken(), std::optional<std::string>("sekrit-token-value"));
    EXPECT_EQ(loaded->mLastGlobalLogoMessageId, 4);
    EXPECT_EQ(loaded->mDefaultAvatarGalleryId, 3);
    EXPECT_EQ(loaded->getChallengesFeedsBadgeCounter(), 2);
    EXPECT_EQ(loaded->getInvitesBadgeCounter(), 1);
    EXPECT_EQ(loaded->getNewsFeedsBadgeCounter(), 3);
    EXPECT_TRUE(loaded->mMustUpdateNewsFeedsLanguage);
    EXPECT_EQ(loaded->mLoginTime, std::nullopt);
    EXPECT_EQ(loaded->mFeedPageNum, 0);
    EXPECT_EQ(loaded->mFeedPageSize, 25);
    EXPECT_EQ(loaded->mFeedSorting, 1);
    EXPECT_EQ(loaded->mSentInvites, nullptr);
    EXPECT_TRUE(loaded->isOrientationSupported(3));
    EXPECT_TRUE(h.mSwitches.isDisabled(ServerSwitch::LogoDisabled)) << "restored from the copy";
    EXPECT_FALSE(h.mSwitches.isDisabled(ServerSwitch::UiDisabled)) << "the newer live answer stays";
    EXPECT_FALSE(h.mSwitches.isDisabled(ServerSwitch::LoginDisabled));
}

TEST(SocialCacheTest, TheTokenLivesInTheCredentialStoreAndNeverInTheCacheFileOrLog)
{
    CacheHarness h;
    const std::string token = "tok-7f3a9c-secret";
    {
        auto cache = h.make();
        cache->setEncryptedToken(token);
        cache->vyMobileID = "500";
        cache->saveCache();
        // A separate store object over the same files reads the token back, so it must have been
        // written out and not just held in the cache's memory.
        fnd::CredentialStore store(h.mFiles);
        EXPECT_EQ(store.secret(SocialCache::K_TOKEN_CREDENTIAL), std::optional<std::string>(token));
        struct stat st { };
        ASSERT_EQ(stat(store.path().c_str(), &st), 0);
        // The mask keeps the permission bits only; 0600 means the owner may read and write and
        // nobody else has access.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_NE(store.path(), h.cachePath());
    }
    auto bytes = h.mFiles.contentsAtPath(h.cachePath());
    ASSERT_TRUE(bytes);
    // std::search returns the end of the range when the sequence is not found, so equality means
    // the token's bytes do not appear in the file in plain form.
    EXPECT_EQ(std::search(bytes->begin(), bytes->end(), token.begin(), token.end()), bytes->end());
    auto loaded = h.make();
    ASSERT_TRUE(loaded->loadCache());
    EXPECT_EQ(loaded->encryptedToken(), std::optional<std::string>(token));
    EXPECT_EQ(h.allLog().find(token), std::string::npos);
    // Finding the load message shows that logging was active, so the missing token is not simply
    // the result of an empty log.
    EXPECT_NE(h.allLog().find("[loadFromData] bytes("), std::string::npos);

    // Sign-out: the token becomes "" and leaves the credential store.
    loaded->clearCache();
    EXPECT_EQ(loaded->encryptedToken(), std::optional<std::string>(""));
    // The stored credential is checked after this save, which writes the signed-out state.
    loaded->saveCache();
    EXPECT_EQ(fnd::CredentialStore(h.mFiles).secret(SocialCache::K_TOKEN_CREDENTIAL), std::nullopt);
}

TEST(SocialCacheTest, AnOldArchiveWithTheTokenHandsItOverAndTheNextSaveMovesIt)
{
    CacheHarness h;
    const std::string token = "old-archive-token";
    // The token sits in the archive under its own key, the form that loadCache must still accept.
    fnd::Dictionary old{{"vyMobileID", "500"}, {"encryptedToken", token}};
    auto bytes = fnd::KeyedArchiver::archivedData(fnd::Value(old));
    ASSERT_TRUE(bytes);
    // Written through the preferences under the cache's own file name, so loadCache finds it as if
    // it were an ordinary saved cache.
    h.mPreferences.save(*bytes, SocialCache::K_FILE_NAME, true);
    auto cache = h.make();
    ASSERT_TRUE(cache->loadCache());
    EXPECT_EQ(cache->encryptedToken(), std::optional<std::string>(token));
    EXPECT_EQ(h.allLog().find(token), std::string::npos);
    cache->saveCache();
    auto after = h.mFiles.contentsAtPath(h.cachePath());
    ASSERT_TRUE(after);
    EXPECT_EQ(std::search(after->begin(), after->end(), token.begin(), token.end()), after->end());
    EXPECT_EQ(fnd::CredentialStore(h.mFiles).secret(SocialCache::K_TOKEN_CREDENTIAL),
              std::optional<std::string>(token));
}

TEST(SocialCacheTest, MissingKeysAndBadArchives)
{
    CacheHarness h;
    auto cache = h.make();
    // Starts from a value other than zero so that the load can be seen to reset it when the key is
    // absent.
    cache->mChallengesFeedsBadgeCounter = 5;
    auto bytes = fnd::KeyedArchiver::archivedData(fnd::Value(fnd::Dictionary{{"quorvexId", "22"}}));
    ASSERT_TRUE(cache->loadFromData(*bytes));
    EXPECT_EQ(cache->mChallengesFeedsBadgeCounter, 0);
    // Absent keys are not all treated alike: this id becomes 0, though clearing the cache sets it
    // to -1, while the gallery id keeps whatever it had.
    EXPECT_EQ(cache->mLastGlobalLogoMessageId, 0) << "absent key reads 0, not -1";
    EXPECT_EQ(cache->mDefaultAvatarGalleryId, -1) << "absent key leaves the field";

    // A failed load must leave the current fields as they are, which this value makes visible.
    cache->mQuorvexId = "keep";
    EXPECT_FALSE(cache->loadFromData(fnd::Bytes{'n', 'o', 'p', 'e'}));
    EXPECT_EQ(cache->mQuorvexId, std::optional<std::string>("keep"));
    EXPECT_NE(h.allLog().find("[loadFromData] Exception loading from data!"), std::string::npos);
    EXPECT_FALSE(h.make()->loadCache()) << "no file";
}

TEST(SocialCacheTest, AnUnreadableCacheFileIsKeptAsideWhenAFreshOneIsSaved)
{
    CacheHarness h;
    const fnd::Bytes unreadable{'n', 'o', 'p', 'e'};
    // The bytes are no archive. Placing them at the cache path makes the load fail although a file
    // exists, unlike the case of no file.
    ASSERT_TRUE(h.mFiles.writeAtomically(h.cachePath(), unreadable));
    auto cache = h.make();
    EXPECT_FALSE(cache->loadCache());
    cache->mQuorvexId = "22";
    cache->saveCache();
    // The save did not overwrite the file it could not read: the old bytes are found under the
    // same name with ".unloaded" added.
    EXPECT_EQ(h.mFiles.contentsAtPath(h.cachePath() + ".unloaded"), std::optional<fnd::Bytes>(unreadable));
    EXPECT_TRUE(h.make()->loadCache()) << "the fresh cache reads back";
}

TEST(SocialCacheTest, ClearAndClearSessionKeepExactlyTheirFields)
{
    CacheHarness h;
    // Puts at least one entry into each map that is later expected to be empty, since a map that
    // was empty from the start would prove nothing. A map added to the checks below needs an entry
    // here as well.
    auto fill = [](SocialCache& c) {
        c.vyMobileID = "500";
        c.setEncryptedToken(std::string("t"));
        c.updateBasicUserInfoWithSocialUsers(users({user("22", "500")}));
        auto avatar = std::make_shared<IdentityAvatar>();
        c.updateAvatarCache(avatar);
        auto gallery = std::make_shared<IdentityAvatarGallery>();
        gallery->galleryId = 3;
        c.setDefaultAvatarGallery(gallery);
        c.updateUserAvatarMapWithQuorvexId(std::string("22"), 0);
        c.updateHaldrimIdBriselIdMap(std::string("1"), std::string("2"));
        c.updateIsAppUserCacheWithHaldrimId(std::string("1"), true);
        c.updateUserProfileCache(std::string("22"), std::make_shared<IdentityUserProfile>());
        c.updateProfileVisibilityCache(std::string("22"), fnd::Value(true));
        c.updateNewsFeeds(feedOf(1, 2));
        c.updateChallengesFeedsDisplayed(feedOf(9, 1));
        c.updateInvites({"7"});
        c.updateGlobalLogoMessages({{"a", "b"}}, "en");
        c.updateGamesOwned(std::string("1"), fnd::Array{fnd::Value(1)});
        c.updateGameInfo(fnd::Value(fnd::ObjectRef(std::make_shared<TestGame>(8))));
        c.updateCountryCache(fnd::Value("DE"));
        c.updateLastUIDBySetOwnedGame("500");
        c.setCachedAllFriendsIds({"3"});
        c.updateSentInvites(fnd::Value(1));
        c.updateReceivedInvites(fnd::Value(1));
        c.setLoginTime();
        c.updateSwitchCopy(ServerSwitch::LogoDisabled, true);
    };
    auto cache = h.make();
    // Registered on the cache object itself, so the second cache below has to register the class
    // again.
    cache->classes().registerClass<TestGame>();
    fill(*cache);
    // Puts a file on disk so that its removal by clearCache can be observed.
    h.mPreferences.save(cache->getData(), SocialCache::K_FILE_NAME, true);
    ASSERT_TRUE(h.mFiles.fileExists(h.cachePath()));
    ASSERT_TRUE(cache->clearCache());
    EXPECT_FALSE(h.mFiles.fileExists(h.cachePath()));
    EXPECT_EQ(cache->encryptedToken(), std::optional<std::string>(""));
    EXPECT_EQ(cache->mDefaultAvatarGalleryId, -1);
    EXPECT_EQ(cache->mLastGlobalLogoMessageId, -1);
    // The braces deduce one pointer type for the loop, so only maps of the same type can be listed
    // together.
    for (auto* map :
         {&cache->mAvatarGalleries, &cache->mBasicUserInfos, &cache->mAvatars, &cache->mUserAvatarMap,
          &cache->mHaldrimBriselMap, &cache->mIsAppUser, &cache->mUserProfiles, &cache->mProfileVisibility,
          &cache->mGamesInfo, &cache->mGamesOwned})
        EXPECT_TRUE(map->empty());
    EXPECT_FALSE(cache->hasNewsFeedsCache());
    EXPECT_EQ(cache->getAllBadgesCounter(), 0);
    // The invitations map stays present and is emptied, while the friend list becomes absent, so
    // after a clear the one reads as empty and the other as not known.
    EXPECT_TRUE(cache->mInvitesCached && cache->mInvitesCached->empty());
    EXPECT_EQ(cache->getFriendIdList(), std::nullopt);
    EXPECT_EQ(cache->mSentInvites, nullptr);
    EXPECT_EQ(cache->mReceivedInvites, nullptr);
    // Untouched by clear.
    EXPECT_EQ(cache->vyMobileID, std::optional<std::string>("500"));
    // Clearing removes fetched data but keeps the own ids, the country, the last owned-game user,
    // the login time and the switch copies.
    EXPECT_EQ(cache->mQuorvexId, std::optional<std::string>("22"));
    EXPECT_EQ(cache->getCountry(), fnd::Value("DE"));
    EXPECT_TRUE(cache->compareLastUIDBySetOwnedGameWith("500"));
    EXPECT_TRUE(cache->mLoginTime.has_value());
    EXPECT_TRUE(cache->isSwitchCopyDisabled(ServerSwitch::LogoDisabled));
    EXPECT_TRUE(cache->mNewsFeedsLastReceivedTime.has_value());

    // A second cache is filled from scratch because the first has already been cleared.
    auto session = h.make();
    session->classes().registerClass<TestGame>();
    fill(*session);
    ASSERT_TRUE(session->clearSession());
    // A shorter list than for clearCache: the session clear empties the maps tied to particular
    // users and leaves shared ones such as avatars, galleries and game details.
    for (auto* map : {&session->mBasicUserInfos, &session->mUserAvatarMap, &session->mIsAppUser,
                      &session->mUserProfiles, &session->mProfileVisibility, &session->mGamesOwned})
        EXPECT_TRUE(map->empty());
    EXPECT_EQ(session->getFriendIdList(), std::nullopt);
    EXPECT_EQ(session->mSentInvites, nullptr);
    EXPECT_EQ(session->mReceivedInvites, nullptr);
    // Survivors.
    EXPECT_EQ(session->mAvatars.size(), 1u);
    EXPECT_EQ(session->mAvatarGalleries.size(), 1u);
    EXPECT_EQ(session->mHaldrimBriselMap.size(), 1u);
    EXPECT_EQ(session->mGamesInfo.size(), 1u);
    EXPECT_TRUE(session->hasNewsFeedsCache());
    EXPECT_EQ(session->getChallengesFeedsBadgeCounter(), 1);
    EXPECT_EQ(session->mGlobalLogoMessages.size(), 1u);
    // Ending the session keeps the token, whereas clearCache turns it into an empty text.
    EXPECT_EQ(session->encryptedToken(), std::optional<std::string>("t"));
}

TEST(SocialCacheFeedsTest, NewStoriesSetTheBadgeAndRepeatsDoNot)
{
    CacheHarness h;
    auto cache = h.make();
    cache->updateNewsFeeds(feedOf(1, 30));
    EXPECT_EQ(cache->getNewsFeedsBadgeCounter(), 30);
    auto again = feedOf(1, 30);
    // Changes only the incoming copy of story 1, to tell whether the stored one or the new one is
    // kept.
    again.m_newsFeed[0]->m_message = "other copy";
    cache->updateNewsFeeds(again);
    // The badge is the number of new stories in the latest update, not a running total: 30 after
    // the first call and 0 when the same ids come again.
    EXPECT_EQ(cache->getNewsFeedsBadgeCounter(), 0);
    EXPECT_EQ(cache->mNewsFeeds["1"]->m_message, std::nullopt) << "cached story stays";

    cache->setFeedsLanguage("en");
    EXPECT_FALSE(cache->mMustUpdateNewsFeedsLanguage) << "same language";
    cache->setFeedsLanguage("fr");
    // The language callback now reports "fr" as well. With the mark set, the next update replaces
    // stored stories by the incoming ones and clears the mark, yet repeated ids still don't count
    // as new.
    h.mLanguage = "fr";
    cache->updateNewsFeeds(again);
    EXPECT_EQ(cache->getNewsFeedsBadgeCounter(), 0);
    EXPECT_EQ(cache->mNewsFeeds["1"]->m_message, std::optional<std::string>("other copy"));
    EXPECT_FALSE(cache->mMustUpdateNewsFeedsLanguage);
    EXPECT_EQ(cache->getFeedsLanguage(), std::optional<std::string>("fr"));

    // Lowering a badge that is already 0 leaves it at 0, so it can't turn negative.
    cache->decNewsFeedsBadgeCounter();
    EXPECT_EQ(cache->getNewsFeedsBadgeCounter(), 0);
}

TEST(SocialCacheFeedsTest, TheCapEvictsTheSmallestIdComparedAs64Bits)
{
    struct Case {
        int64_t first;
        const char* what;
    };
    // The second case starts at 5000000000, above the 32-bit limit of 4294967295, so ids held in
    // 32 bits would not keep their values.
    for (const Case& c : {Case{1, "small ids"}, Case{5000000000LL, "ids past 32 bits"}}) {
        CacheHarness h;
        auto cache = h.make();
        cache->updateNewsFeeds(feedOf(c.first, 200));
        NewsFeed one;
        // With the large ids this story's date is earlier than all the others, since feedOf adds
        // the id to the date. It still stays, so eviction goes by id and not by age.
        one.m_newsFeed.push_back(story(c.first + 1000, K_START));
        cache->updateNewsFeeds(one);
        EXPECT_EQ(cache->mNewsFeeds.size(), 200u) << c.what;
        // With first = 1 the ids 1 to 200 fill the cache; adding 1001 pushes out 1, and 2 stays.
        EXPECT_EQ(cache->mNewsFeeds.count(std::to_string(c.first)), 0u) << c.what;
        EXPECT_EQ(cache->mNewsFeeds.count(std::to_string(c.first + 1)), 1u) << c.what;
        EXPECT_EQ(cache->getNewsFeedsBadgeCounter(), 1) << c.what;
    }
}

TEST(SocialCacheFeedsTest, PagesAndOrders)
{
    CacheHarness h;
    auto cache = h.make();
    NewsFeed feed = feedOf(1, 60);
    // Dates run opposite to the ids for the first ten.
    for (int i = 0; i < 10; ++i)
        feed.m_newsFeed[size_t(i)]->m_createdDate = fnd::Date{K_START + 100 - i};
    cache->updateNewsFeeds(feed);
    // Pages count from 0, so page 2 of 25 begins after 50 of the 60 stories and holds the last 10.
    // Page 3 is past the end and comes back empty.
    cache->setUserFeedsPagination(2, 25);
    EXPECT_EQ(cache->getNewsFeeds().size(), 10u);
    cache->setUserFeedsPagination(3, 25);
    EXPECT_TRUE(cache->getNewsFeeds().empty());
    cache->setUserFeedsPagination(0, 3);
    auto byDate = cache->getNewsFeeds();
    ASSERT_EQ(byDate.size(), 3u);
    EXPECT_EQ(byDate[0]->m_newsFeedId, std::optional<std::string>("1"));
    EXPECT_EQ(byDate[2]->m_newsFeedId, std::optional<std::string>("3"));
    // The third argument 0 selects the order by id, highest first, in contrast to the date order
    // just checked.
    cache->setUserFeedsPagination(0, 3, 0);
    EXPECT_EQ(cache->getNewsFeeds()[0]->m_newsFeedId, std::optional<std::string>("60"));

    h.mNow = K_START;
    cache->setLoginTime();
    // Only the ten stories with changed dates are later than the login time, so the count covers
    // the stored stories and not the page of 3.
    EXPECT_EQ(cache->getNewsFeedsCountNewerThanLoginTime(), 10);
}

TEST(SocialCacheFeedsTest, DeletingStoriesAndRemovedFriends)
{
    CacheHarness h;
    auto cache = h.make();
    NewsFeed feed;
    // Two stories belong to 600 and one to 700, while the owners "0" and "-1" stand for no real
    // user. All five are new, so the badge starts at 5 and falls to 3 when the two of 600 go.
    feed.m_newsFeed = {story(1, K_START, "600"), story(2, K_START, "600"), story(3, K_START, "700"),
                       story(4, K_START, "0"), story(5, K_START, "-1")};
    cache->updateNewsFeeds(feed);
    cache->deleteNewsFeedsFromUser(std::string("600"));
    EXPECT_EQ(cache->getNewsFeedsBadgeCounter(), 3) << "once per removed story";
    // Stories name their owner by Haldrim id but the friend list holds Quorvex ids. This record
    // links 700 to 70, which lets story 3 be recognised as a friend's.
    cache->updateBasicUserInfoWithSocialUsers(users({user("70", "700")}));
    cache->setCachedAllFriendsIds({"70"});
    cache->deleteNewsFeedsFromRemovedFriends();
    EXPECT_EQ(cache->mNewsFeeds.size(), 3u) << "friend 700 and the ownerless stories stay";
    // An empty friend list means nobody is a friend, so story 3 is removed now, while 4 and 5
    // remain because of their owners.
    cache->setCachedAllFriendsIds({});
    cache->deleteNewsFeedsFromRemovedFriends();
    EXPECT_EQ(cache->mNewsFeeds.count("3"), 0u);
    cache->deleteNewsFeed("4");
    EXPECT_EQ(cache->mNewsFeeds.size(), 1u);
}

TEST(SocialCacheFeedsTest, ChallengeAndInvitationMarks)
{
    CacheHarness h;
    auto cache = h.make();
    cache->updateChallengesFeedsDisplayed(feedOf(1, 3));
    EXPECT_EQ(cache->getChallengesFeedsBadgeCounter(), 3);
    cache->setAllChallengesFeedsAlreadyDisplayed();
    // The reply holds ids 2, 3 and 4. Id 1 is dropped, 2 and 3 keep their displayed mark, and only
    // 4 is unseen, which gives a badge of 1.
    cache->updateChallengesFeedsDisplayed(feedOf(2, 3));
    EXPECT_EQ(cache->mChallengesFeedsDisplayed.count("1"), 0u) << "gone from the reply";
    EXPECT_EQ(cache->mChallengesFeedsDisplayed["2"], "true");
    EXPECT_EQ(cache->getChallengesFeedsBadgeCounter(), 1);

    cache->updateInvites({"a", "b"});
    cache->setInviteAlreadyDisplayed("a");
    // Unlike challenges, an invitation missing from the new list is not dropped: "b" is still
    // there, unseen, and accounts for the badge of 1.
    cache->updateInvites({"a"});
    EXPECT_EQ((*cache->mInvitesCached)["a"], "true");
    EXPECT_EQ(cache->getInvitesBadgeCounter(), 1);
    EXPECT_EQ(cache->getFriendsBadgeCounter(), 2);
    // The removal acts on the inviter named here, so this has to be set first. Removing the unseen
    // "b" also takes it off the badge.
    cache->setCurrentInviter("b");
    cache->removeCurrentInviter();
    EXPECT_EQ(cache->mInvitesCached->count("b"), 0u);
    EXPECT_EQ(cache->getInvitesBadgeCounter(), 0);
}

TEST(SocialCacheFeedsTest, GamesLogoMessagesCountriesAndOrientations)
{
    CacheHarness h;
    auto cache = h.make();
    // The id "0" owns an empty list without anything being stored, while an unknown id gives no
    // answer.
    EXPECT_EQ(cache->getGamesOwned("0"), std::optional<fnd::Array>(fnd::Array()));
    EXPECT_EQ(cache->getGamesOwned("1"), std::nullopt);
    // The second 5 is dropped and the order of first appearance is kept.
    cache->updateGamesOwned(std::string("1"), fnd::Array{fnd::Value(5), fnd::Value(6), fnd::Value(5)});
    EXPECT_EQ(cache->getGamesOwned("1"), std::optional<fnd::Array>(fnd::Array{fnd::Value(5), fnd::Value(6)}));
    cache->updateGameInfo(fnd::Value(fnd::ObjectRef(std::make_shared<TestGame>(5))));
    EXPECT_FALSE(cache->getGameInfo(5).isNull());
    // One second past a day the owned list has expired, but the game's details last a week and are
    // gone only at 604801 seconds.
    h.mNow = K_START + 86401;
    EXPECT_EQ(cache->getGamesOwned("1"), std::nullopt);
    EXPECT_FALSE(cache->getGameInfo(5).isNull());
    h.mNow = K_START + 604801;
    EXPECT_TRUE(cache->getGameInfo(5).isNull());

    h.mNow = K_START;
    EXPECT_FALSE(cache->isGlobalLogoMessageUpdated());
    cache->updateGlobalLogoMessages({{"pelmar_logo_dynamic", fnd::Dictionary{{"m_messageId", 12}}}}, "en");
    h.mNow = K_START + 3599;
    EXPECT_TRUE(cache->isGlobalLogoMessageUpdated());
    // This limit is exclusive: at exactly 3600 seconds the messages already count as old, unlike
    // the sent invitations, which are still valid at their limit.
    h.mNow = K_START + 3600;
    EXPECT_FALSE(cache->isGlobalLogoMessageUpdated());
    cache->setLogoMessageLanguage("en");
    cache->updateLastGlobalLogoMessageId();
    EXPECT_EQ(cache->mLastGlobalLogoMessageId, 12);
    // Messages were stored for "en" only, so choosing "de" finds none and the id falls back to 0
    // instead of keeping 12.
    cache->setLogoMessageLanguage("de");
    cache->updateLastGlobalLogoMessageId();
    EXPECT_EQ(cache->mLastGlobalLogoMessageId, 0);

    cache->updateCountryCache(fnd::Value("DE"));
    // After a day the registration country has expired, but getCountry still returns the same
    // stored value regardless of age.
    h.mNow += 86401;
    EXPECT_TRUE(cache->getRegistrationCountry().isNull());
    EXPECT_EQ(cache->getCountry(), fnd::Value("DE"));

    EXPECT_TRUE(cache->isOrientationSupported(1) && cache->isOrientationSupported(4));
    EXPECT_FALSE(cache->isOrientationSupported(5));
    cache->supportsOrientation(40);
    // Clearing also removes the orientations a new cache starts with, so 1 is no longer supported
    // afterwards.
    cache->clearSupportedOrientations();
    EXPECT_FALSE(cache->isOrientationSupported(1));
}
