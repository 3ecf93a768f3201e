// The profile, privacy and avatar operations against the routed in-memory servers: answers from
// the social cache without a request, the two profile requests side by side, the privacy table,
// avatars, the default gallery and a report's country.

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelksocial/IdentityRecords.h"
#include "ProfileRequests.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

// Runs profile, privacy, avatar and report operations of the signed-in user and judges each by its
// event code, its event data, the requests sent and what the social cache holds afterwards. A test
// first seeds the cache or routes replies, then starts an operation, which hands back a request
// id, and then moves the loop until an event with that id is recorded. Events are looked up by id,
// so one test can have several operations under way. Replies have to be routed before the loop
// moves.
constexpr const char* K_PROFILE = "/user/api/core/getUserProfile";
// Holds both the signed-in user's id 9001 and the asked user's id 77, so it only matches tests
// that ask about user "77".
constexpr const char* K_VISIBILITY = "/friends/user/9001/visibility/friend/77";

// GoogleTest builds a new fixture object for each test, so cached users, routes, recorded events
// and request counts start afresh and the order of the tests does not matter.
class ProfileRequestsTest : public testing::Test {
protected:
    zelk::SocialFunctions& functions() { return mHarness.functions(); }
    // Assert the result before reading the event: eventFor gives null for an id without an event,
    // and the tests dereference it unchecked.
    bool runUntilAnswered(int requestId)
    {
        return mHarness.runUntil([&] { return mHarness.answered(requestId); });
    }
    // Call it only once the id has been answered, as the event pointer is used without a check. It
    // gives null when the data is no dictionary, when "userInfo" is no array or an empty one, or
    // when the first element is not a SocialUser.
    std::shared_ptr<zelk::SocialUser> firstUser(int requestId)
    {
        const fnd::Dictionary* d = mHarness.eventFor(requestId)->data.asDictionary();
        const fnd::Array* users = d ? (*d)["userInfo"].asArray() : nullptr;
        return users && !users->empty() ? users->front().asObjectOf<zelk::SocialUser>() : nullptr;
    }

    OperationsHarness mHarness;
};

TEST_F(ProfileRequestsTest, AProfileCachedAsNotVisibleAnswersAtOnceWithoutARequest)
{
    mHarness.cacheUser("77", "777", "Hidden");
    // 0 stands for "not visible"; a reply of true is stored as 1, as the next test shows.
    mHarness.cache()->updateProfileVisibilityCache(std::string("77"), fnd::Value(0));
    const int id = functions().getUserProfile("77");
    // Moves just past a single chained tick instead of running until an answer comes, so an answer
    // that needed more ticks would fail the next check.
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS + 0.01);
    ASSERT_TRUE(mHarness.answered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{241});
    // A hidden profile still counts as a success (241, where a failure gives 242), and the event
    // carries the user's basic record from the cache.
    ASSERT_TRUE(firstUser(id));
    EXPECT_EQ(firstUser(id)->displayname, zelk::OptionalText("Hidden"));
    EXPECT_EQ(mHarness.requestCount(), 0u);
}

TEST_F(ProfileRequestsTest, AProfileAndItsVisibilityAreAskedSideBySideAndCached)
{
    mHarness.cacheUser("77", "777", "Shown");
    mHarness.route("GET", K_PROFILE, {R"({"resultCode":0,"uid":"777","quorvexId":"77","firstName":"Ada"})"});
    mHarness.route("GET", K_VISIBILITY, {R"(<?xml version="1.0"?><result>true</result>)"});
    const int id = functions().getUserProfile("77");
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{241});
    EXPECT_EQ(mHarness.countOf(K_PROFILE), 1u);
    EXPECT_EQ(mHarness.countOf(K_VISIBILITY), 1u);
    ASSERT_TRUE(mHarness.cache()->getUserProfile("77"));
    // The XML text "true" ends up in the cache as the number 1.
    EXPECT_EQ(fnd::intValue(mHarness.cache()->getProfileVisibilityWithQuorvexId("77")), 1);

    // The second call must be served from what the first one stored: one profile request and one
    // visibility request were counted above, and the total has to stay at 2.
    const int again = functions().getUserProfile("77");
    ASSERT_TRUE(runUntilAnswered(again));
    EXPECT_EQ(mHarness.eventsOf(again), std::vector<int>{241});
    EXPECT_EQ(mHarness.requestCount(), 2u) << "both answers are cached";
}

TEST_F(ProfileRequestsTest, AVisibilityRefusalFailsTheProfileAndTheOtherReplyReachesNobody)
{
    // The profile reply is a good one, so the failure can only stem from the visibility refusal.
    mHarness.route("GET", K_PROFILE, {R"({"resultCode":0,"uid":"777","quorvexId":"77"})"});
    mHarness.route("GET", K_VISIBILITY, {OperationsHarness::xmlError(22002)});
    const int id = functions().getUserProfile("77");
    ASSERT_TRUE(runUntilAnswered(id));
    // Goes on for a second after the failure, so that the other reply has time to arrive and would
    // show up as a second event.
    mHarness.run(1.0);
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{242});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "errorCode"), "22002");
    // Counts events under any id, which also rules out one sent for the visibility check by
    // itself.
    EXPECT_EQ(mHarness.mSocial.mEvents.size(), 1u);
}

TEST_F(ProfileRequestsTest, ACancelledProfileRequestSendsNothingAndCancelsItsVisibilityCheck)
{
    mHarness.route("GET", K_PROFILE, {R"({"resultCode":0,"uid":"777","quorvexId":"77"})"});
    mHarness.route("GET", K_VISIBILITY, {R"(<?xml version="1.0"?><result>true</result>)"});
    const int id = functions().getUserProfile("77");
    // Lets one chained tick pass first, so the cancel meets an operation that has already been
    // started by the manager.
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS + 0.01);
    // Only the profile's id is passed; the visibility check has to be dropped along with it, as
    // the held count of 0 below confirms.
    mHarness.sdk().engine().cancelNetworkRequest(id);
    mHarness.run(3.0);
    EXPECT_TRUE(mHarness.mSocial.mEvents.empty()) << "neither the profile nor its check answers";
    EXPECT_EQ(mHarness.sdk().engine().chainedRequests().heldCount(), 0u) << "the check is gone too";
}

TEST_F(ProfileRequestsTest, ThePrivacySettingIsFourForEveryoneAndOneOtherwise)
{
    struct Case {
        std::string reply;
        const char* setting;
    };
    // Anything in the result other than EVERYONE is expected to give "1", shown here with
    // "friends"; a reply without a result element gives "4", the same as EVERYONE.
    const std::vector<Case> cases{
        {R"(<?xml version="1.0"?><result>EVERYONE</result>)", "4"},
        {R"(<?xml version="1.0"?><result>friends</result>)", "1"},
        {R"(<?xml version="1.0"?><ok/>)", "4"},
    };
    for (const Case& c : cases) {
        // Each case gets its own harness instead of mHarness, so a route or event of one case
        // cannot answer the next.
        OperationsHarness harness;
        harness.route("GET", "/friends/user/9001/visibility", {c.reply});
        const int id = harness.functions().getProfilePrivacy();
        ASSERT_TRUE(harness.runUntil([&] { return harness.answered(id); })) << c.reply;
        EXPECT_EQ(harness.eventsOf(id), std::vector<int>{179}) << c.reply;
        EXPECT_EQ(OperationsHarness::text(harness.eventFor(id)->data, "privacySetting"), c.setting)
            << c.reply;
        EXPECT_EQ(OperationsHarness::text(harness.eventFor(id)->data, "resultCode"), "0");
    }
}

TEST_F(ProfileRequestsTest, UsersAlreadyCachedOrNoneAtAllAreAnsweredWithoutARequest)
{
    mHarness.cacheUser("81", "781", "Known");
    const int none = functions().getUserInfo({}, std::nullopt);
    const int cached = functions().getUserInfo({"81"}, std::nullopt);
    // Blank ids count as no ids: two empty texts lead to the ordinary avatar answer 108 and no
    // request.
    const int emptyIds = functions().getAvatarsByUserIds({"", ""});
    // One tick has to be enough for the three operations started above, since none of them waits
    // for a server.
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS + 0.01);
    for (int id : {none, cached})
        EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{166});
    EXPECT_EQ(mHarness.eventsOf(emptyIds), std::vector<int>{108});
    ASSERT_TRUE(firstUser(cached));
    EXPECT_EQ(firstUser(cached)->displayname, zelk::OptionalText("Known"));
    EXPECT_EQ(mHarness.requestCount(), 0u);
}

TEST_F(ProfileRequestsTest, OnlyTheMissingUsersAreAskedForAndAllComeBack)
{
    mHarness.cacheUser("81", "781", "Known");
    // The reply names user 82 alone, so "Known" in the answer can only come from the cache. The
    // names are expected in the order the ids were asked for.
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"82", "782", "New"}})});
    const int id = functions().getUserInfo({"81", "82"}, std::nullopt);
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{166});
    EXPECT_EQ(OperationsHarness::namesIn(mHarness.eventFor(id)->data, "userInfo"),
              (std::vector<std::string>{"Known", "New"}));
    const std::string body = mHarness.bodyOf(OperationsHarness::K_USER_INFO);
    // A plain text search, so it would also catch the cached user's other id, "781", which
    // contains "81".
    EXPECT_EQ(body.find("81"), std::string::npos) << body;
    EXPECT_NE(body.find("82"), std::string::npos) << body;
}

TEST_F(ProfileRequestsTest, AvatarsAreCachedAndTheOwnAvatarIsSetWithoutData)
{
    mHarness.route("GET", "/avatar/user/91/avatars", {OperationsHarness::userAvatars("91", 6)});
    const int avatars = functions().getAvatarsByUserIds({"91"});
    ASSERT_TRUE(runUntilAnswered(avatars));
    EXPECT_EQ(mHarness.eventsOf(avatars), std::vector<int>{108});
    // Two cache entries come from one reply: the user's avatar id, and the avatar itself under
    // that id.
    EXPECT_EQ(mHarness.cache()->getUserAvatarMapping("91"), std::optional<int32_t>(6));
    ASSERT_TRUE(mHarness.cache()->getAvatar(6));

    mHarness.route("POST", "/avatar/6/user/9001", {OperationsHarness::xmlOk()});
    const int set = functions().setUserAvatar(6);
    ASSERT_TRUE(runUntilAnswered(set));
    EXPECT_EQ(mHarness.eventsOf(set), std::vector<int>{237});
    EXPECT_TRUE(mHarness.eventFor(set)->data.isNull());
    // Setting the avatar has to update the own mapping too, although its event carries no data.
    EXPECT_EQ(mHarness.cache()->getUserAvatarMapping("9001"), std::optional<int32_t>(6));
}

TEST_F(ProfileRequestsTest, TheDefaultGalleryIsFetchedOnceAndAMissingOneIsAnError)
{
    // Two replies for two requests: the first two literals have no comma between them and join
    // into one list, and the empty list serves the later request. The wanted gallery stands second
    // in the first list, so it has to be found by its name and not by its position.
    mHarness.route(
        "GET", "/avatar/galleries/frontend",
        {R"(<?xml version="1.0"?><gallerys><gallery><galleryId>3</galleryId><galleryName>other</galleryName></gallery>)"
         R"(<gallery><galleryId>4</galleryId><galleryName>gallery.name.wexlamobile</galleryName></gallery></gallerys>)",
         R"(<?xml version="1.0"?><gallerys/>)"});
    mHarness.route("GET", "/avatar/gallery/4/avatars",
                   {R"(<?xml version="1.0"?><avatars><avatar><avatarId>8</avatarId></avatar></avatars>)"});
    const int id = functions().getDefaultAvatarGallery();
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{219});
    auto gallery = mHarness.eventFor(id)
                       ->data.asDictionary()
                       ->find("gallery")
                       ->asObjectOf<zelk::IdentityAvatarGallery>();
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->galleryId, 4);
    ASSERT_EQ(gallery->avatars.size(), 1u);
    EXPECT_EQ(gallery->avatars[0]->avatarId, 8);

    // Remembers the count so far, so the check below says only that the cached call adds nothing
    // to it.
    const size_t asked = mHarness.requestCount();
    const int cached = functions().getDefaultAvatarGallery();
    ASSERT_TRUE(runUntilAnswered(cached));
    EXPECT_EQ(mHarness.eventsOf(cached), std::vector<int>{219});
    EXPECT_EQ(mHarness.requestCount(), asked);

    // Setting the id to -1 makes the cache forget which gallery is the default. The next call asks
    // for the list again, gets the empty one and ends with 220.
    mHarness.cache()->mDefaultAvatarGalleryId = -1;
    const int missing = functions().getDefaultAvatarGallery();
    ASSERT_TRUE(runUntilAnswered(missing));
    EXPECT_EQ(mHarness.eventsOf(missing), std::vector<int>{220});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(missing)->data, "errorCode"), "-1007");
}

TEST_F(ProfileRequestsTest, AReportWithoutAKnownCountryGoesWithPTWhenTheLocationFails)
{
    // The location reply reports success (resultCode 0) but names no country, and that is enough
    // to make the report fall back to PT.
    mHarness.route("GET", "/cipgl/api/core/getGeolocationFromRequest", {R"({"resultCode":0})"});
    mHarness.route("POST", "/user/api/core/reportUser", {R"({"resultCode":0})"});
    const int id = functions().reportUser("77", 2, "rude");
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{239});
    const std::string body = mHarness.bodyOf("/user/api/core/reportUser");
    EXPECT_NE(body.find("PT"), std::string::npos) << body;
}

} // namespace

namespace {

// The signed-in user ("500", Quorvex id 9001) as the cache holds it: user name "annl", real name
// "Ann Lee", shown as the display name given.
void cacheSelf(OperationsHarness& harness, const std::string& shown)
{
    auto user = std::make_shared<zelk::SocialUser>();
    user->quorvexId = "9001";
    // The tests look the record up by this id, "500", while the profile is cached under "9001";
    // both must match the signed-in user.
    user->vymobileUserId = "500";
    user->username = "annl";
    auto names = std::make_shared<zelk::IdentityUserProfile>();
    names->first_name = "Ann";
    names->last_name = "Lee";
    user->setProfile(names);
    // Set apart from the names, so a test can start from a display name that does not fit the
    // switch it is about to apply.
    user->displayname = shown;
    harness.cache()->updateBasicUserInfoWithSocialUsers(fnd::Array{fnd::Value(fnd::ObjectRef(user))});
}

} // namespace

TEST_F(ProfileRequestsTest, AProfileChangeGivesTheCachedSelfTheDisplayNameItMakes)
{
    using P = zelk::IdentityUserProfile;
    struct Case {
        int realnameSwitch;
        std::optional<std::string> first;
        std::string shownBefore;
        std::string shownAfter;
    };
    // With the switch on, a name missing from the change is taken from the cached user: "Zed"
    // alone gives "Zed Lee", and no names at all give "Ann Lee". With it off, the user name "annl"
    // is shown.
    const Case cases[] = {
        {P::K_REALNAME_ON, std::nullopt, "annl", "Ann Lee"},
        {P::K_REALNAME_ON, std::string("Zed"), "annl", "Zed Lee"},
        {P::K_REALNAME_OFF, std::nullopt, "Ann Lee", "annl"},
        // No switch: the names change, the display name stays.
        {P::K_REALNAME_NOT_SET, std::string("Zed"), "annl", "annl"},
    };
    for (const Case& c : cases) {
        // The harness is shared by the cases, so the record is put back each time; otherwise "Zed"
        // from one row would carry into the next.
        cacheSelf(mHarness, c.shownBefore);
        // Caches an empty profile so that the last check has something to see dropped.
        mHarness.cache()->updateUserProfileCache(std::string("9001"), std::make_shared<P>());
        P change;
        change.useRealnameAsDisplayname = c.realnameSwitch;
        change.first_name = c.first;
        // The loop is not run afterwards, so the cache has to be changed before this call returns,
        // without waiting for a reply.
        functions().changeUserProfile(change);
        const auto users = mHarness.cache()->getBasicUserInfoWithHaldrimIds({"500"});
        ASSERT_EQ(users.size(), 1u);
        EXPECT_EQ(users.front()->displayname, zelk::OptionalText(c.shownAfter)) << c.shownBefore;
        EXPECT_FALSE(mHarness.cache()->getUserProfile("9001")) << "the cached profile is dropped";
    }
}
