// The data manager's event handler: network errors, friend lists with the app-user check,
// invitations, documents, owned games, challenges, server messages and the news steps.

#include "DataManagerFixture.h"
#include "zelkui/WEXLA_NewsFeed.h"

namespace {

using uiTest::DataManagerTest;

// Gives a braced list of pairs its entry type, so a test can write an event's payload inline and
// wrap it in fnd::Value.
fnd::Dictionary Data(std::initializer_list<fnd::Dictionary::Entry> entries)
{
    return fnd::Dictionary(entries);
}

// Event 36 under a registered id is answered in two steps: the waiting server-error call is posted
// first, then the request ends with its own failure. The friend list therefore still gets a
// result, an empty dictionary, and nobody is left waiting for it.
TEST_F(DataManagerTest, ANetworkErrorCompletesTheServerErrorFirstThenTheRequestsOwnFailure)
{
    dm().notifyServerError();
    dm().fetchMyFriends();
    // requestIdCallbacks maps a request id to the event that stands for that request's failure,
    // 102 for a friend list. The handler needs this entry to turn the general event 36 into a
    // result for one request.
    ASSERT_EQ(dm().requestIdCallbacks().at(1), 102);
    deliver(36, 1);
    ASSERT_EQ(mPosted.size(), 2u);
    EXPECT_EQ(mPosted[0].name, "DM_SERVER_ERROR");
    EXPECT_EQ(mPosted[0].userInfo["notifyServerError"], fnd::Value("0"));
    EXPECT_EQ(mPosted[1].name, "DM_MY_FRIENDS_RETRIEVED");
    EXPECT_EQ(mPosted[1].userInfo["fetchMyFriends"], fnd::Value(fnd::Dictionary()));
    EXPECT_TRUE(dm().pendingRequests().empty());
}

TEST_F(DataManagerTest, ANetworkErrorOfAnUnregisteredRequestPostsOnlyTheServerError)
{
    dm().notifyServerError();
    dm().fetchMyFriends();
    // Id 55 has no failure event registered, so nothing follows the server error. Two operations
    // were called and two entries remain in calls(), so posting the server error removes neither
    // of them.
    deliver(36, 55);
    ASSERT_EQ(mPosted.size(), 1u);
    EXPECT_EQ(mPosted[0].name, "DM_SERVER_ERROR");
    EXPECT_EQ(dm().calls().size(), 2u) << "the friend list still waits";
}

TEST_F(DataManagerTest, TwoReceivedInvitationsBecomeTwoFriendRequestRows)
{
    dm().fetchReceivedInvites();
    fnd::Array invitations;
    for (const char* name : {"Dora", "Eli"}) {
        auto invite = std::make_shared<zelk::IdentityReceivedInvite>();
        // The first argument of user() is the id that avatar requests use, the second the one that
        // the app-user check uses. The second is empty here, and the rows still come out.
        invite->user = user(std::string("q") + name, "", name);
        invitations.push_back(record(invite));
    }
    deliver(171, 1, fnd::Value(Data({{"invitations", fnd::Value(invitations)}})));
    ASSERT_EQ(countOf("DM_FRIENDS_RECEIVED_INVITES_RETRIEVED"), 1u);
    const fnd::Array* rows =
        last("DM_FRIENDS_RECEIVED_INVITES_RETRIEVED")->userInfo["fetchReceivedInvites"].asArray();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto row = (*rows)[i].asObjectOf<zelk::WEXLA_NewsFeed>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mFeedType, 6);
        EXPECT_EQ(row->mMessage, "wants to be your friend");
    }
    EXPECT_EQ((*rows)[1].asObjectOf<zelk::WEXLA_NewsFeed>()->mUserName, "Eli");
    // These users carry no avatar, so a single request asks for both, in the order of the
    // invitations.
    EXPECT_TRUE(mSwitchboard.sent("getAvatarsByUserIds [qDora,qEli]")) << requests();
}

// Follows one fetch through three requests: the first list, the app-user check for users of
// unknown status, and the second list that brings the statuses. Only the last answer posts the
// result.
TEST_F(DataManagerTest, AFriendListOfUnknownAppUsersWaitsForTheCheckThenTheSecondList)
{
    dm().fetchMyFriends();
    auto bob = user("711", "11", "Bob");
    auto cy = user("712", "12", "Cy");
    deliver(103, 1, fnd::Value(Data({{"friendsList", fnd::Value(fnd::Array{record(bob), record(cy)})}})));
    EXPECT_TRUE(mPosted.empty());
    EXPECT_TRUE(mSwitchboard.sent("isAppUser [11,12]")) << requests();
    const int check = mSwitchboard.miLastId - 1; // the avatars request follows the check
    // The check registers its own failure event, 107, so a network error during this middle step
    // can still finish the fetch.
    EXPECT_EQ(dm().requestIdCallbacks().at(check), 107);

    // The check's success arrives without data. The handler reads no status from it but asks for
    // the whole list again, and that list must be answered under the new request's id.
    deliver(106, check);
    EXPECT_TRUE(mSwitchboard.sent("getFriendList false"));
    auto bob2 = user("711", "11", "Bob");
    // A status of 2 files a friend under resultHas, 1 under resultDontHave. The users of the first
    // list were left at the default, which is what started the check.
    bob2->is_app_user = 2;
    auto cy2 = user("712", "12", "Cy");
    cy2->is_app_user = 1;
    deliver(103, mSwitchboard.miLastId,
            fnd::Value(Data({{"friendsList", fnd::Value(fnd::Array{record(bob2), record(cy2)})}})));
    ASSERT_EQ(countOf("DM_MY_FRIENDS_RETRIEVED"), 1u);
    const fnd::Value& friends = last("DM_MY_FRIENDS_RETRIEVED")->userInfo["fetchMyFriends"];
    EXPECT_EQ(names((*friends.asDictionary())["resultHas"]), std::vector<std::string>{"Bob"});
    EXPECT_EQ(names((*friends.asDictionary())["resultDontHave"]), std::vector<std::string>{"Cy"});
}

TEST_F(DataManagerTest, AFailedAppUserCheckEmptiesTheFriendListAndOnlyAppUsersLeaveDontHaveEmpty)
{
    dm().fetchMyFriends();
    // The fetch sent request 1, yet the failure arrives under id 4 and still completes the call:
    // here the event number finds the waiting call, not the request id.
    deliver(107, 4);
    ASSERT_EQ(countOf("DM_MY_FRIENDS_RETRIEVED"), 1u);
    EXPECT_EQ(last("DM_MY_FRIENDS_RETRIEVED")->userInfo["fetchMyFriends"], fnd::Value(fnd::Dictionary()));

    dm().fetchMyFriends();
    auto bob = user("711", "11", "Bob");
    // With the status already known, the first list is enough: no check comes between, and event
    // 103 posts the result directly.
    bob->is_app_user = 2;
    bob->avatar = std::make_shared<zelk::IdentityAvatar>();
    auto nobody = user("713", "", "NoId");
    nobody->vymobileUserId.reset();
    deliver(103, 5, fnd::Value(Data({{"friendsList", fnd::Value(fnd::Array{record(bob)})}})));
    const fnd::Value& friends = last("DM_MY_FRIENDS_RETRIEVED")->userInfo["fetchMyFriends"];
    EXPECT_EQ(names((*friends.asDictionary())["resultHas"]), std::vector<std::string>{"Bob"});
    EXPECT_TRUE(names((*friends.asDictionary())["resultDontHave"]).empty());
    EXPECT_FALSE(mSwitchboard.sent("getAvatarsByUserIds [711]")) << "the avatar is there";
}

// The answer's version decides where the text is kept, whatever was asked for: the same "privacy"
// request fills the terms when the version says so. The content is posted in each case, even when
// neither text is stored.
TEST_F(DataManagerTest, DocumentsAreStoredByTheKindBeforeTheFirstSlash)
{
    struct Case {
        const char* version;
        std::optional<std::string> tos, privacy;
    };
    // The kind is compared whole. "webprivacy/us/en" gives "webprivacy" and is stored,
    // "webprivacyx/us" gives "webprivacyx" and is not, and "webterms" has no slash, so the full
    // string is the kind.
    const std::vector<Case> cases = {
        {"webprivacy/us/en", std::nullopt, std::string("P")},
        {"termsandconditions/fr/fr", std::string("P"), std::nullopt},
        {"webterms", std::string("P"), std::nullopt},
        {"license/us/en", std::nullopt, std::nullopt},
        {"webprivacyx/us", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new manager for each case, because a text stored by one case would still be there in
        // the next. The new instance needs its sources set again before use.
        zelk::WEXLA_DataManager::destroySharedInstance();
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        dm().fetchDocument("privacy");
        deliver(198, 1, fnd::Value(Data({{"content", fnd::Value("P")}, {"version", fnd::Value(c.version)}})));
        EXPECT_EQ(dm().mTOSText(), c.tos) << c.version;
        EXPECT_EQ(dm().mPrivacyText(), c.privacy) << c.version;
        EXPECT_EQ(last("DM_FETCH_HTML_DOCUMENT")->userInfo["fetchDocument:"], fnd::Value("P"));
    }
}

// The answer holds one record per user, and the signed-in user is told apart by id. Ann owns game
// 1 and Bob 2 and 3, so the result is 2 and 3.
TEST_F(DataManagerTest, OwnedGamesOfTheCurrentUserAndAFriendAreTheFriends)
{
    auto me = user("9001", "500", "Ann");
    me->gamesOwned = fnd::Array{fnd::Value(1)};
    auto pal = user("711", "11", "Bob");
    pal->gamesOwned = fnd::Array{fnd::Value(2), fnd::Value(3)};
    dm().fetchOwnedGames();
    deliver(175, 1, fnd::Value(Data({{"userInfo", fnd::Value(fnd::Array{record(me), record(pal)})}})));
    EXPECT_EQ(last("DM_OWNED_GAMES_RETRIEVED")->userInfo["fetchOwnedGames"],
              fnd::Value(fnd::Array{fnd::Value(2), fnd::Value(3)}));

    // Without a friend's record and without a game list of her own, the result is still an array,
    // an empty one.
    me->gamesOwned.reset();
    dm().fetchOwnedGames();
    deliver(175, 2, fnd::Value(Data({{"userInfo", fnd::Value(fnd::Array{record(me)})}})));
    EXPECT_EQ(last("DM_OWNED_GAMES_RETRIEVED")->userInfo["fetchOwnedGames"], fnd::Value(fnd::Array()));
}

TEST_F(DataManagerTest, ACountersOnlyInvitesBatchBuildsNoChallengeRows)
{
    auto challenge = std::make_shared<zelk::NewsFeed_Content>();
    challenge->m_actor = "611";
    const fnd::Value data(Data({{"challengesFeedData", fnd::Value(fnd::Array{record(challenge)})}}));
    // Both rounds deliver the same challenge, so the flag alone explains the difference of 0 rows
    // against 1. It is also passed on inverted to the friend list request.
    for (bool countersOnly : {true, false}) {
        dm().fetchNewsInvitesBatch(countersOnly);
        EXPECT_TRUE(mSwitchboard.sent(std::string("getFriendList ") + (countersOnly ? "false" : "true")));
        deliver(155, 1, data);
        deliver(171, 2, fnd::Value(Data({{"invitations", fnd::Value(fnd::Array())}})));
        // The friend list fails, but a failed part counts as answered, so this third event
        // completes the batch and posts it.
        deliver(102, 3);
        const fnd::Array* rows =
            last("DM_NEWS_INVITES_DATA_RETRIEVED")->userInfo["fetchNewsChallenges"].asArray();
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->size(), countersOnly ? 0u : 1u);
    }
}

TEST_F(DataManagerTest, AServerMessageOfTheRequestPostsAfterItsEventAndIsForgotten)
{
    dm().notifyCustomServerErrorMessage();
    dm().blockUser("711");
    // The switchboard keeps server messages by request id, and blockUser was request 1. The
    // handler looks the text up when that request's event arrives, posts it after the result and
    // removes it, so it cannot be shown twice.
    mSwitchboard.mErrorMessages[1] = "You cannot block this user";
    deliver(208, 1);
    ASSERT_EQ(mPosted.size(), 2u);
    EXPECT_EQ(mPosted[0].name, "DM_USER_BLOCKED");
    EXPECT_EQ(mPosted[0].userInfo["blockUser:"], fnd::Value("0"));
    EXPECT_EQ(mPosted[1].name, "DM_CUSTOM_SERVER_ERROR_MSG");
    EXPECT_EQ(mPosted[1].userInfo["notifyCustomServerErrorMessage"],
              fnd::Value(Data({{"userMessage", fnd::Value("You cannot block this user")},
                               {"requestId", fnd::Value(1)}})));
    EXPECT_TRUE(mSwitchboard.mErrorMessages.empty());
}

TEST_F(DataManagerTest, SettingsFailuresCarryTheErrorCodeOrThePasswordFailure)
{
    struct Case {
        int event;
        fnd::Value data;
        fnd::Value expected;
    };
    // An error code is passed on in a one-element array, except for event 195, where a code such
    // as "-3" becomes the fixed text "passwordFailure". Without an errorCode the array is empty,
    // even when the data has other keys such as resultCode.
    const std::vector<Case> cases = {
        {218, fnd::Value(Data({{"errorCode", fnd::Value("-20020")}})),
         fnd::Value(fnd::Array{fnd::Value("-20020")})},
        {244, fnd::Value(Data({{"resultCode", fnd::Value(1)}})), fnd::Value(fnd::Array())},
        {195, fnd::Value(Data({{"errorCode", fnd::Value("-3")}})),
         fnd::Value(fnd::Array{fnd::Value("passwordFailure")})},
        {195, fnd::Value(), fnd::Value(fnd::Array())},
        {243, fnd::Value(), fnd::Value(fnd::Array())},
    };
    for (const Case& c : cases) {
        // The type is 3 for each case, so the shape of the failure depends on the event and its
        // data, not on the setting being saved.
        dm().saveProfileSettings(3, fnd::Dictionary());
        deliver(c.event, mSwitchboard.miLastId, c.data);
        EXPECT_EQ(last("DM_SAVE_SETTINGS_RETRIEVED")->userInfo["saveProfileSettings:values:"], c.expected)
            << c.event;
    }
}

TEST_F(DataManagerTest, NewsStoriesBecomeRowsStartTheOwnedGamesAndMoveTheDates)
{
    auto owner = user("8800", "77", "Gil");
    mSwitchboard.mUsers["77"] = owner;
    auto story = std::make_shared<zelk::NewsFeed_Content>();
    // The owner is looked up by the second id, 77, while the avatar request further down uses the
    // same user's first id, 8800.
    story->m_owner = "77";
    story->m_categoryLabel = "pelmar_score";
    story->m_title = "Gil";
    dm().fetchNewsUpdates();
    EXPECT_TRUE(mSwitchboard.sent("getUserFeeds nil nil true -1 -1 nil")) << requests();
    // The start time is only pending while the request runs. It becomes the last update date when
    // the stories arrive, so stories published during the request are not missed by the next one.
    EXPECT_EQ(dm().newsFeedLastUpdateDatePending(), mSwitchboard.mNow);
    // Cleared so that the exact comparison below sees only the requests that the answer itself
    // starts.
    mSwitchboard.clear();
    deliver(42, 1, fnd::Value(Data({{"newsFeedData", fnd::Value(fnd::Array{record(story)})}})));
    ASSERT_EQ(countOf("DM_NEWS_UPDATES_RETRIEVED"), 1u);
    const fnd::Array* rows = last("DM_NEWS_UPDATES_RETRIEVED")->userInfo["fetchNewsUpdates"].asArray();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].asObjectOf<zelk::WEXLA_NewsFeed>()->mFeedType, 8);
    EXPECT_EQ(mSwitchboard.mRequests,
              (std::vector<std::string>{"getGamesOwned [500]", "getAvatarsByUserIds [8800]"}));
    EXPECT_EQ(dm().newsFeedLastUpdateDate(), mSwitchboard.mNow);
    EXPECT_FALSE(dm().newsFeedLastUpdateDatePending());

    // The next request asks since five minutes before the last success started.
    mSwitchboard.mNow = fnd::Date{mSwitchboard.mNow.secondsSince1970 + 1000};
    mSwitchboard.clear();
    dm().fetchNewsUpdates();
    // The first success started at 1772712000, and 300 seconds less is 1772711700. The 1000
    // seconds the clock has moved since do not enter the value.
    EXPECT_TRUE(mSwitchboard.sent("getUserFeeds nil nil true -1 -1 1772711700")) << requests();
    // Forgets the stored dates, so the next request has no lower limit again.
    dm().resetUpdateDates();
    mSwitchboard.clear();
    dm().fetchNewsUpdates();
    EXPECT_TRUE(mSwitchboard.sent("getUserFeeds nil nil true -1 -1 nil")) << requests();
}

// A batch of seven results whose answers come in the order 3, 2, 4, 5, 1, 7, 8. Nothing is posted
// until the last of them, and id 6 gets no answer without holding the batch up.
TEST_F(DataManagerTest, ProfileAnswersFillTheProfileRecord)
{
    auto me = user("9001", "500", "Ann");
    dm().fetchProfileBatch(*me);
    EXPECT_TRUE(mSwitchboard.sent("getAvatarsByUserIds [9001]"));
    auto status = std::make_shared<zelk::IdentityEmailOptInStatus>();
    status->discoverableByEmail = true;
    deliver(173, 3, fnd::Value(Data({{"status", record(status)}})));
    deliver(179, 2, fnd::Value(Data({{"privacySetting", fnd::Value(1)}})));
    deliver(215, 4, fnd::Value(Data({{"facebookOptin", fnd::Value("NO_ONE")}})));
    // A boolean true and the text "1" both switch a news setting on. The achievements key is left
    // out, and the setting reads as off.
    deliver(285, 5,
            fnd::Value(Data({{"pelmar_score", fnd::Value(true)}, {"pelmar_gameplay", fnd::Value("1")}})));
    auto gallery = std::make_shared<zelk::IdentityAvatarGallery>();
    deliver(219, 1, fnd::Value(Data({{"gallery", record(gallery)}})));
    auto withProfile = user("9001", "500", "Ann");
    auto profileRecord = std::make_shared<zelk::IdentityUserProfile>();
    profileRecord->first_name = "Ann";
    withProfile->setProfile(profileRecord);
    deliver(241, 7, fnd::Value(Data({{"userInfo", fnd::Value(fnd::Array{record(withProfile)})}})));
    EXPECT_EQ(countOf("DM_PROFILE_DATA_RETRIEVED"), 0u) << "the owned games are missing";
    // The owned games fail, which still fills their place in the batch.
    deliver(176, 8);
    ASSERT_EQ(countOf("DM_PROFILE_DATA_RETRIEVED"), 1u);
    const fnd::Dictionary& info = last("DM_PROFILE_DATA_RETRIEVED")->userInfo;
    EXPECT_EQ(info.size(), 7u);
    auto profile = info["fetchUserProfile"].asObjectOf<zelk::WEXLA_MyProfile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->emailDiscoverable);
    // The server's 1 is kept as 2: privacy values are translated on the way in.
    EXPECT_EQ(profile->getPrivacy(), 2);
    EXPECT_EQ(profile->facebookDiscoverable, 1);
    EXPECT_TRUE(profile->scoresNewsEnabled);
    EXPECT_FALSE(profile->achievementsNewsEnabled);
    EXPECT_TRUE(profile->gamesPlayedNewsEnabled);
    EXPECT_EQ(profile->first_name, "Ann");
    EXPECT_EQ(info["fetchAvatarGallery"], record(gallery));

    // The event comes after the batch was posted, yet it changes the very profile object the
    // notification carried: the manager and the receiver share it.
    deliver(216, 9);
    EXPECT_EQ(profile->facebookDiscoverable, 0);
}

TEST_F(DataManagerTest, AProfileAnswerWithoutAProfileRecordGivesAnEmptyResult)
{
    dm().fetchUserProfile();
    EXPECT_TRUE(mSwitchboard.sent("getUserProfile 9001"));
    // Event 242 is the failure registered for getUserProfile. The receiver gets an empty
    // dictionary, not a null value, so it must test for the profile object before using it.
    deliver(242, 1);
    EXPECT_EQ(last("DM_USER_PROFILE_RETRIEVED")->userInfo["fetchUserProfile"], fnd::Value(fnd::Dictionary()));
}

} // namespace
