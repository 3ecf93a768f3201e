// The data manager's operations: what each batch asks of the switchboard, the friend searches with
// the address book, settings, the texts and the game actions.

#include "DataManagerFixture.h"
#include "uik/AddressBook.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialPeople.h"

namespace {

using uiTest::DataManagerTest;

// Adds a signed-in user with a full profile to the shared fixture, and cleans up the address book,
// which outlives a single test because it is one shared object.
class DataManagerOperationsTest : public DataManagerTest {
protected:
    // Without this reset, people added by one test, or access refused by it, would change the
    // contact search of the next.
    ~DataManagerOperationsTest() override { uik::AddressBook::shared().reset(); }
    // Signs in Ann Lee, 555, gender 1, with no request sent yet.
    void signInWithProfile()
    {
        auto me = user("9001", "500", "Ann");
        auto record = std::make_shared<zelk::IdentityUserProfile>();
        record->first_name = "Ann";
        record->last_name = "Lee";
        record->mobileNumber = "555";
        record->gender = 1;
        me->setProfile(record);
        dm().setUser(*me);
        // Cleared after setUser, so that the exact request lists compared later begin with the
        // operation under test.
        mSwitchboard.clear();
    }
};

// Runs each operation on a new manager and checks both sides of it: the requests in their exact
// order, and the failure event registered under each request's id. An id without such an entry
// could not be finished after a network error.
TEST_F(DataManagerOperationsTest, BatchOperationsAskInOrderAndRegisterTheirFailures)
{
    struct Case {
        std::function<void(zelk::WEXLA_DataManager&)> call;
        // The requests and errors run in parallel: entry i of both belongs to the id first + i.
        // For fetchNewsInvitesBatch(false) the three ids map to 172, 102 and 156.
        std::vector<std::string> requests;
        std::vector<int> errors;
        std::string notification;
    };
    const std::vector<Case> cases = {
        {[](auto& d) { d.fetchNewsUpdatesBatch(); },
         {"getUserFeeds nil nil true -1 -1 nil", "getGamesOwned [500]"},
         {43, 176},
         "DM_NEWS_UPDATES_DATA_RETRIEVED"},
        {[](auto& d) { d.fetchNewsChallenges(); },
         {"getFriendList true", "getChallenges nil true -1 -1 nil"},
         {102, 156},
         "DM_NEWS_CHALLENGES_RETRIEVED"},
        {[](auto& d) { d.fetchNewsInvitesBatch(false); },
         {"getPendingReceivedInvites", "getFriendList true", "getChallenges 500 true -1 -1 nil"},
         {172, 102, 156},
         "DM_NEWS_INVITES_DATA_RETRIEVED"},
        {[](auto& d) { d.fetchMyFriendsBatch(); },
         {"getFriendList false", "getPendingSentInvites"},
         {102, 170},
         "DM_MY_FRIENDS_DATA_RETRIEVED"},
        {[](auto& d) { d.fetchBanner(4); }, {"getBanner 4"}, {22}, "DM_BANNER_RETRIEVED"},
        {[](auto& d) { d.fetchUserProfile(); }, {"getUserProfile 9001"}, {242}, "DM_USER_PROFILE_RETRIEVED"},
        {[](auto& d) { d.deleteStory("n1"); }, {"deleteStory n1"}, {48}, "DM_NEWS_STORY_DELETED"},
        {[](auto& d) { d.blockUser("711"); }, {"blockUser 711"}, {208}, "DM_USER_BLOCKED"},
        {[](auto& d) { d.reportUser("711", "rude"); }, {"reportUser 711 1 rude"}, {240}, "DM_USER_REPORTED"},
        {[](auto& d) { d.fetchDocument("tos"); }, {"getDocument tos"}, {197}, "DM_FETCH_HTML_DOCUMENT"},
        {[](auto& d) { d.fbLogin(); }, {"fbLogin [offline_access]"}, {68}, "DM_FB_LOGIN"},
        {[](auto& d) { d.fetchRegistrationMessage(); },
         {"getRegistrationMessages 10,11"},
         {234},
         "DM_FETCH_REGISTRATION_MSG"},
        {[](auto& d) { d.fetchPelmarDisabledMessage(); },
         {"getPelmarDisabledMessages"},
         {292},
         "DM_FETCH_PELMAR_DISABLED_MSG"},
        {[](auto& d) { d.fetchLogoMessage(std::nullopt, fnd::Dictionary()); },
         {"getGlobalLogoMessage"},
         {168},
         "DM_GET_LOGO_MESSAGE"},
        {[](auto& d) { d.fetchLogoMessage(std::string("pelmar_logo_x"), fnd::Dictionary()); },
         {"getLogoMessages pelmar_logo_x"},
         {168},
         "DM_GET_LOGO_MESSAGE"},
    };
    for (const Case& c : cases) {
        // Calls and registered ids of the previous case would otherwise still be there, and
        // calls()[0] would name the wrong operation.
        zelk::WEXLA_DataManager::destroySharedInstance();
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        mSwitchboard.clear();
        // The ids are counted by the switchboard, which is the same object for all cases, so the
        // expected ids are taken relative to its last one.
        const int first = mSwitchboard.miLastId + 1;
        c.call(dm());
        EXPECT_EQ(mSwitchboard.mRequests, c.requests) << c.notification;
        for (size_t i = 0; i < c.errors.size(); ++i)
            EXPECT_EQ(dm().requestIdCallbacks().at(first + int(i)), c.errors[i]) << c.notification;
        ASSERT_FALSE(dm().calls().empty());
        EXPECT_EQ(dm().calls()[0]->mNotificationName, c.notification);
        // The counter goes up once per operation, not per request: it is 1 for a banner with one
        // request and for the invites batch with three.
        EXPECT_EQ(dm().batchIncrementer(), 1);
    }
}

// Source 1 searches by text: an address goes to the email search with its letter case unchanged,
// other text to the user search. When signed in, the search is a batch of three parts, since the
// friend list and the sent invitations are fetched with it.
TEST_F(DataManagerOperationsTest, AFriendSearchGoesByTheTextAndCarriesThreeKeysWhenSignedIn)
{
    dm().fetchSearchFriendsResult(1, fnd::Dictionary{{"username", fnd::Value("Bob@Example.com")}});
    EXPECT_TRUE(mSwitchboard.sent("searchUsersByEmail [Bob@Example.com]")) << requests();
    dm().fetchSearchFriendsResult(1, fnd::Dictionary{{"username", fnd::Value("bob")}});
    EXPECT_TRUE(mSwitchboard.sent("searchUser bob 1")) << requests();
    // Without a username the text is empty, not missing, which leaves the two blanks in the
    // expected request.
    dm().fetchSearchFriendsResult(1, fnd::Dictionary());
    EXPECT_TRUE(mSwitchboard.sent("searchUser  1")) << requests();

    // The three searches above are still open. A new manager starts with no calls, so the request
    // list and the single notification belong to one search.
    zelk::WEXLA_DataManager::destroySharedInstance();
    zelk::WEXLA_DataManager::setSources(&mSwitchboard);
    mSwitchboard.clear();
    dm().fetchSearchFriendsResult(1, fnd::Dictionary{{"username", fnd::Value("bob")}});
    EXPECT_EQ(mSwitchboard.mRequests,
              (std::vector<std::string>{"getFriendList true", "getPendingSentInvites", "searchUser bob 1"}));
    // The search itself is answered first, under id 3, and waits. The friend list and the sent
    // invitations then fail, but their keys are present all the same, which gives the three
    // entries of userInfo.
    deliver(
        191, 3,
        fnd::Value(fnd::Dictionary{{"userInfo", fnd::Value(fnd::Array{record(user("711", "11", "bob"))})}}));
    deliver(102, 1);
    deliver(170, 2);
    ASSERT_EQ(countOf("DM_FRIENDS_SEARCH_RETRIEVED"), 1u);
    EXPECT_EQ(last("DM_FRIENDS_SEARCH_RETRIEVED")->userInfo.size(), 3u);

    // Signed out, neither the friend list nor the sent invitations are asked for. The search is
    // the only part, so its failure alone posts a result with one key.
    mSwitchboard.mbLoggedIn = false;
    dm().fetchSearchFriendsResult(1, fnd::Dictionary{{"username", fnd::Value("cy")}});
    deliver(192, mSwitchboard.miLastId);
    EXPECT_EQ(last("DM_FRIENDS_SEARCH_RETRIEVED")->userInfo,
              (fnd::Dictionary{{"fetchSearchFriendsResult:parameters:", fnd::Value(fnd::Dictionary())}}));
}

// Source 2 needs a Facebook session: without one the login is requested in place of the friends.
// Source 3 passes the username and the password value to the contacts request.
TEST_F(DataManagerOperationsTest, FacebookAndGoogleSearchesAndAnUnknownSourceThatStaysOpen)
{
    mSwitchboard.mbLoggedIn = false;
    dm().fetchSearchFriendsResult(2, fnd::Dictionary());
    EXPECT_TRUE(mSwitchboard.sent("fbLogin [offline_access]")) << requests();
    mSwitchboard.mbFBLoggedIn = true;
    dm().fetchSearchFriendsResult(2, fnd::Dictionary());
    EXPECT_TRUE(mSwitchboard.sent("getFacebookFriends"));
    dm().fetchSearchFriendsResult(
        3, fnd::Dictionary{{"username", fnd::Value("ann")}, {"password", fnd::Value("tok")}});
    EXPECT_TRUE(mSwitchboard.sent("getGoogleContacts ann tok"));
    deliver(232, mSwitchboard.miLastId);
    // A failed contacts request is reported as a dictionary with googleContactsError, unlike the
    // failed user search, which gives an empty one. A receiver can tell the two apart by this key.
    EXPECT_EQ(last("DM_FRIENDS_SEARCH_RETRIEVED")->userInfo["fetchSearchFriendsResult:parameters:"],
              fnd::Value(fnd::Dictionary{{"googleContactsError", fnd::Value("YES")}}));
    mPosted.clear();
    const size_t before = mSwitchboard.mRequests.size();
    // Source 7 matches no search, so there is neither a request nor a notification. A caller that
    // waits for the result would wait without end.
    dm().fetchSearchFriendsResult(7, fnd::Dictionary());
    EXPECT_EQ(mSwitchboard.mRequests.size(), before);
    EXPECT_TRUE(mPosted.empty());
}

// The presence of a socialUser decides the list: zoe and Al have one and count as registered, bea
// has none. The names arrive as zoe, Al, bea, so the expected order of the first list comes from
// sorting.
TEST_F(DataManagerOperationsTest, FacebookFriendsSplitByRegistrationAndSortRegardlessOfCase)
{
    mSwitchboard.mbLoggedIn = false;
    mSwitchboard.mbFBLoggedIn = true;
    dm().fetchSearchFriendsResult(2, fnd::Dictionary());
    fnd::Array friends;
    for (const char* name : {"zoe", "Al", "bea"}) {
        auto person = std::make_shared<zelk::FacebookUser>();
        person->full_name = name;
        person->facebookId = std::string("fb-") + name;
        if (std::string(name) != "bea") {
            person->socialUser = user(std::string("q") + name, "", name);
            // Of the two values used here, is_friend 2 becomes the friend status 3 and 1 becomes
            // 0. The row has its own scale, so the two fields must not be compared directly.
            person->socialUser->is_friend = std::string(name) == "zoe" ? 2 : 1;
        }
        friends.push_back(record(person));
    }
    deliver(78, mSwitchboard.miLastId, fnd::Value(fnd::Dictionary{{"friendsList", fnd::Value(friends)}}));
    const fnd::Dictionary* result =
        last("DM_FRIENDS_SEARCH_RETRIEVED")->userInfo["fetchSearchFriendsResult:parameters:"].asDictionary();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(names((*result)["resultInWexla"]), (std::vector<std::string>{"Al", "zoe"}));
    EXPECT_EQ(names((*result)["resultNotInWexla"]), std::vector<std::string>{"bea"});
    auto al = (*(*result)["resultInWexla"].asArray())[0].asObjectOf<zelk::WEXLA_SocialUserSearchResult>();
    auto zoe = (*(*result)["resultInWexla"].asArray())[1].asObjectOf<zelk::WEXLA_SocialUserSearchResult>();
    EXPECT_EQ(al->mFriendStatus, 0);
    EXPECT_EQ(zoe->mFriendStatus, 3);
    EXPECT_EQ(zoe->mFacebookId, "fb-zoe");
}

// Follows the contacts from the address book through the email search into the two lists. Each
// contact is stored under one key, its address or else its number, and the server's answer is
// matched back to it by address.
TEST_F(DataManagerOperationsTest, AnAddressBookWithAddressesGoesToTheEmailSearchAndFillsBothLists)
{
    mSwitchboard.mbLoggedIn = false;
    uik::AddressBook& book = uik::AddressBook::shared();
    book.addPerson({"Cy", "Moss", {"Cy@Example.com"}, {}, {}});
    // This person has no name but both an address and a number. The address serves as the key and
    // also as the display name, so the number 555 does not appear as a key.
    book.addPerson({"", "", {"ann@example.com"}, {"555"}, {}});
    book.addPerson({"Bob", "", {"bob@example.com"}, {}, {1, 2, 3}});
    // With no address this contact cannot be part of the email search, but it is stored under its
    // number and must appear among those not registered.
    book.addPerson({"", "Dune", {}, {"555-0101"}, {}});
    // The address is present but empty, and an empty address counts as none. With no number
    // either, there is nothing to store this person under.
    book.addPerson({"Nobody", "", {""}, {}, {}});
    dm().fetchSearchFriendsResult(0, fnd::Dictionary());
    EXPECT_EQ(mSwitchboard.mRequests.back(),
              "searchUsersByEmail [ann@example.com,bob@example.com,Cy@Example.com]")
        << "sorted by first name: the empty one first, then Bob, then Cy; " << requests();
    ASSERT_NE(dm().contactsList(), nullptr);
    EXPECT_EQ(dm().contactsList()->size(), 4u) << "the person without address or number is left out";
    // First and last name are joined with a blank even when the first is empty, hence the leading
    // blank. An empty last name leaves no trailing one, as "Bob" shows below.
    EXPECT_EQ(dm().contactsList()->at("555-0101")->mDisplayName, " Dune");
    EXPECT_EQ(dm().contactsList()->at("ann@example.com")->mDisplayName, "ann@example.com");
    EXPECT_EQ(dm().contactsList()->at("Cy@Example.com")->mDisplayName, "Cy Moss");

    // The server answers with its own lower-cased addresses.
    auto cy = user("712", "12", "CyM");
    cy->email = "cy@example.com";
    cy->is_friend = 2;
    auto stranger = user("799", "99", "Stranger");
    // Belongs to no contact in the book, so this user is in neither list. The avatar request below
    // still names 799, since it is built from the users the server returned.
    stranger->email = "other@example.com";
    deliver(229, mSwitchboard.miLastId,
            fnd::Value(fnd::Dictionary{
                {"registeredUsersData", fnd::Value(fnd::Array{record(cy), record(stranger)})}}));
    const fnd::Dictionary* result =
        last("DM_FRIENDS_SEARCH_RETRIEVED")->userInfo["fetchSearchFriendsResult:parameters:"].asDictionary();
    ASSERT_NE(result, nullptr);
    // A registered contact is shown under the server's name, "CyM", not under "Cy Moss" from the
    // address book.
    EXPECT_EQ(names((*result)["resultInWexla"]), std::vector<std::string>{"CyM"});
    EXPECT_EQ(names((*result)["resultNotInWexla"]),
              (std::vector<std::string>{" Dune", "ann@example.com", "Bob"}));
    EXPECT_TRUE(mSwitchboard.sent("getAvatarsByUserIds [712,799]")) << requests();
}

// When there is no address to send, the search completes inside the call itself. The notification
// arrives before fetchSearchFriendsResult returns, so a caller must be ready for it by then.
TEST_F(DataManagerOperationsTest, AnAddressBookWithoutAddressesOrAccessAnswersAtOnce)
{
    // Signed in, the friend list and the sent invitations would be requested too, and neither the
    // empty request list nor the immediate answer would hold.
    mSwitchboard.mbLoggedIn = false;
    uik::AddressBook& book = uik::AddressBook::shared();
    book.addPerson({"Eve", "", {}, {"555-1"}, {}});
    book.addPerson({"Dan", "", {}, {"555-2"}, {}});
    dm().fetchSearchFriendsResult(0, fnd::Dictionary());
    EXPECT_TRUE(mSwitchboard.mRequests.empty()) << requests();
    ASSERT_EQ(countOf("DM_FRIENDS_SEARCH_RETRIEVED"), 1u);
    const fnd::Dictionary* result =
        last("DM_FRIENDS_SEARCH_RETRIEVED")->userInfo["fetchSearchFriendsResult:parameters:"].asDictionary();
    EXPECT_TRUE(names((*result)["resultInWexla"]).empty());
    // Eve was added before Dan, so the contacts are sorted on this path as well.
    EXPECT_EQ(names((*result)["resultNotInWexla"]), (std::vector<std::string>{"Dan", "Eve"}));

    book.setAccessGranted(false);
    dm().fetchSearchFriendsResult(0, fnd::Dictionary());
    // Refused access looks like an empty address book to the receiver: both keys are there with
    // empty arrays. The contacts of the search before are dropped and not shown again.
    EXPECT_EQ(last("DM_FRIENDS_SEARCH_RETRIEVED")->userInfo["fetchSearchFriendsResult:parameters:"],
              fnd::Value(fnd::Dictionary{{"resultInWexla", fnd::Value(fnd::Array())},
                                         {"resultNotInWexla", fnd::Value(fnd::Array())}}));
    EXPECT_EQ(dm().contactsList(), nullptr);
}

// Saving changes the own profile at once, before any answer arrives, and the following saves build
// on those changed values.
TEST_F(DataManagerOperationsTest, SavingSettingsStoresLocallyAndPrivacyPostsOnceForTwoAnswers)
{
    signInWithProfile();

    // One setting, two requests. The local value 2 is sent as 1 but kept as 2, and the
    // notification is posted once for the pair of answers, so the receiver is not told twice about
    // one save.
    dm().saveProfileSettings(8, fnd::Dictionary{{"privacy", fnd::Value("2")}});
    EXPECT_EQ(mSwitchboard.mRequests,
              (std::vector<std::string>{"setProfilePrivacy 1", "changeEmailVisibility 1"}));
    EXPECT_EQ(dm().mMyProfile()->getPrivacy(), 2);
    deliver(257, mSwitchboard.miLastId - 1);
    deliver(227, mSwitchboard.miLastId);
    EXPECT_EQ(countOf("DM_SAVE_SETTINGS_RETRIEVED"), 1u);

    struct Case {
        int type;
        fnd::Dictionary values;
        std::string request;
    };
    // The order of the cases matters. The first one sets Anna and empties the last name, and the
    // gender and mobile cases then send those kept values along: "Anna  555 0", then "Anna  556 0"
    // with the gender already changed to 0. The two blanks enclose the empty last name.
    const std::vector<Case> cases = {
        {2, {{"firstnameType", fnd::Value("Anna")}}, "changeUserProfile Anna  555 1"},
        {4, {{"gender", fnd::Value("0")}}, "changeUserProfile Anna  555 0"},
        {7, {{"mobile", fnd::Value("556")}}, "changeUserProfile Anna  556 0"},
        {3, {}, "changeUserProfile nil nil nil 2"},
        {6, {{"emailDiscoverable", fnd::Value("YES")}}, "changeDiscoverableByEmail true"},
        {9, {{"fbDiscoverable", fnd::Value(1)}}, "changeDiscoverableByFacebookStatus false"},
        {0, {{"password", fnd::Value("s3cret!")}}, "changePassword s3cret!"},
    };
    for (const Case& c : cases) {
        // Clears only the requests. The profile must stay as it is, because each case continues
        // from the previous one.
        mSwitchboard.clear();
        dm().saveProfileSettings(c.type, c.values);
        EXPECT_EQ(mSwitchboard.mRequests, std::vector<std::string>{c.request}) << c.type;
    }
    EXPECT_EQ(dm().mMyProfile()->profile()->last_name, "")
        << "a first-name change without last name clears it";
    EXPECT_TRUE(dm().mMyProfile()->emailDiscoverable);
    EXPECT_EQ(dm().mMyProfile()->facebookDiscoverable, 1);
    mSwitchboard.clear();
    // Type 5 has no request of its own, so nothing is sent.
    dm().saveProfileSettings(5, fnd::Dictionary());
    EXPECT_TRUE(mSwitchboard.mRequests.empty());
}

// Every setting type with values for every key: the requests sent and what the own profile keeps.
TEST_F(DataManagerOperationsTest, EverySettingTypeSendsItsRequestsAndKeepsItsValues)
{
    auto avatar = std::make_shared<zelk::IdentityAvatar>();
    avatar->avatarId = 42;
    // Values for all keys are passed every time, so the type alone decides which are used. A type
    // that read a key of another setting would show up in the kept part of the outcome.
    const fnd::Dictionary values{{"password", fnd::Value("pw")},
                                 {"avatar", fnd::Value(fnd::ObjectRef(avatar))},
                                 {"firstnameType", fnd::Value("Bo")},
                                 {"lastnameType", fnd::Value("Ek")},
                                 {"gender", fnd::Value("0")},
                                 {"emailDiscoverable", fnd::Value("YES")},
                                 {"mobile", fnd::Value("556")},
                                 {"privacy", fnd::Value("1")},
                                 {"fbDiscoverable", fnd::Value(2)},
                                 {"scoresPosting", fnd::Value(false)},
                                 {"achievementsPosting", fnd::Value(true)},
                                 {"gamesPlayedPosting", fnd::Value(false)}};
    struct Case {
        int type;
        const char* outcome;
    };
    // Each outcome lists the requests, then what the profile holds. The three digits after "news"
    // are scores, achievements and games played: type 12 is given false, true, false and gives
    // 010. Type 3 sends a request but keeps nothing, and types 5, 10 and 11 do neither.
    const Case cases[] = {
        {0, "changePassword pw; kept Ann Lee 555 1 password pw avatar none email 0 facebook 0 privacy 0 news "
            "000"},
        {1,
         "setUserAvatar 42; kept Ann Lee 555 1 password nil avatar 42 email 0 facebook 0 privacy 0 news 000"},
        {2, "changeUserProfile Bo Ek 555 1; kept Bo Ek 555 1 password nil avatar none email 0 facebook 0 "
            "privacy 0 news 000"},
        {3, "changeUserProfile nil nil nil 2; kept Ann Lee 555 1 password nil avatar none email 0 facebook 0 "
            "privacy 0 news 000"},
        {4, "changeUserProfile Ann Lee 555 0; kept Ann Lee 555 0 password nil avatar none email 0 facebook 0 "
            "privacy 0 news 000"},
        {5, "kept Ann Lee 555 1 password nil avatar none email 0 facebook 0 privacy 0 news 000"},
        {6, "changeDiscoverableByEmail true; kept Ann Lee 555 1 password nil avatar none email 1 facebook 0 "
            "privacy 0 news 000"},
        {7, "changeUserProfile Ann Lee 556 1; kept Ann Lee 556 1 password nil avatar none email 0 facebook 0 "
            "privacy 0 news 000"},
        {8, "setProfilePrivacy 1; changeEmailVisibility 1; kept Ann Lee 555 1 password nil avatar none email "
            "0 facebook 0 privacy 1 news 000"},
        {9, "changeDiscoverableByFacebookStatus true; kept Ann Lee 555 1 password nil avatar none email 0 "
            "facebook 2 privacy 0 news 000"},
        {10, "kept Ann Lee 555 1 password nil avatar none email 0 facebook 0 privacy 0 news 000"},
        {11, "kept Ann Lee 555 1 password nil avatar none email 0 facebook 0 privacy 0 news 000"},
        {12, "changePostStoryPrivacySettings { pelmar_score = 0; pelmar_achievement = 1; pelmar_gameplay = "
             "0;}; kept Ann Lee 555 1 password nil avatar none email 0 facebook 0 privacy 0 news 010"},
    };
    for (const Case& c : cases) {
        // Unlike the saves in the test above, each case starts from a fresh Ann Lee profile, so
        // the outcomes do not depend on the order of the table.
        signInWithProfile();
        dm().saveProfileSettings(c.type, values);
        std::string out;
        // Line breaks are dropped, and a blank is copied only when the text so far does not end in
        // one. The indentation of a printed dictionary thus shrinks to single blanks.
        for (const std::string& request : mSwitchboard.mRequests) {
            // A request's dictionary on one line.
            for (const char ch : request)
                if (ch != '\n' && (ch != ' ' || (!out.empty() && out.back() != ' ')))
                    out += ch;
            // Ends each request, so a type without requests, such as 5, gives an outcome that
            // begins directly with "kept".
            out += "; ";
        }
        const zelk::WEXLA_MyProfile& profile = *dm().mMyProfile();
        const zelk::IdentityUserProfile& kept = *profile.profile();
        // Optional texts without a value are written as "nil", which keeps them apart from empty
        // ones. The flags are printed as 0 or 1.
        out += "kept " + kept.first_name.value_or("nil") + " " + kept.last_name.value_or("nil") + " " +
               kept.mobileNumber.value_or("nil") + " " + std::to_string(kept.gender) + " password " +
               profile.mPassword.value_or("nil") + " avatar " +
               (profile.avatar ? std::to_string(profile.avatar->avatarId) : std::string("none")) + " email " +
               std::to_string(profile.emailDiscoverable) + " facebook " +
               std::to_string(profile.facebookDiscoverable) + " privacy " +
               std::to_string(profile.getPrivacy()) + " news " + std::to_string(profile.scoresNewsEnabled) +
               std::to_string(profile.achievementsNewsEnabled) +
               std::to_string(profile.gamesPlayedNewsEnabled);
        EXPECT_EQ(out, c.outcome) << c.type;
    }
}

TEST_F(DataManagerOperationsTest, FriendActionsCarryTheirPushTemplatesAndTelemetry)
{
    auto result = std::make_shared<zelk::WEXLA_SocialUserSearchResult>();
    result->mQuorvexId = "711";
    // The ids on the search result decide the source number: none gives 1, a Facebook id 3, and a
    // Gmail id 2 even when a Facebook id is there too. Gmail therefore has to be tested first.
    for (const auto& [gmail, facebook, source] :
         std::vector<std::tuple<bool, bool, int>>{{false, false, 1}, {true, true, 2}, {false, true, 3}}) {
        result->mGmailId = gmail ? std::optional<std::string>("g") : std::nullopt;
        result->mFacebookId = facebook ? std::optional<std::string>("f") : std::nullopt;
        mSwitchboard.clear();
        dm().addFriend(*result);
        ASSERT_EQ(mSwitchboard.mRequests.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this compares
        // the beginning of the request and leaves the rest of the template open.
        EXPECT_EQ(mSwitchboard.mRequests[0].rfind(
                      "inviteFriend 711 " + std::to_string(source) + " pelmar_push_friendadd", 0),
                  0u)
            << mSwitchboard.mRequests[0];
    }
    mSwitchboard.clear();
    dm().rejectFriend("711");
    EXPECT_EQ(mSwitchboard.mRequests, std::vector<std::string>{"declineInvite 711"});
    ASSERT_EQ(mSwitchboard.mTelemetry.size(), 1u);
    EXPECT_EQ(mSwitchboard.mTelemetry[0].type, 80058);

    auto pal = user("711", "11", "Bob");
    dm().deleteFriend(*pal);
    // The second id is remembered while the request runs, because the answer delivered below has
    // no data that names the friend. Event 203 uses it to delete that friend's stored feeds and
    // then forgets it.
    EXPECT_EQ(dm().mDeleteFriendHaldrimId(), "11");
    deliver(203, mSwitchboard.miLastId);
    EXPECT_EQ(mSwitchboard.mDeletedFeedsOf, std::vector<std::string>{"11"});
    EXPECT_FALSE(dm().mDeleteFriendHaldrimId());

    dm().userLogout();
    EXPECT_EQ(mSwitchboard.mRequests.back(), "logOut");
    // The id of the running logout is held in a static member, so it can be read without an
    // instance. It returns to -1 once the answer has arrived, which means that no logout is
    // running.
    EXPECT_EQ(zelk::WEXLA_DataManager::sLogoutNetworkRequestId(), mSwitchboard.miLastId);
    EXPECT_EQ(mSwitchboard.mTelemetry.back().type, 80054);
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value1, "Manual");
    deliver(112, mSwitchboard.miLastId);
    EXPECT_EQ(last("DM_USER_LOGOUT")->userInfo["userLogout"], fnd::Value("1"));
    EXPECT_EQ(zelk::WEXLA_DataManager::sLogoutNetworkRequestId(), -1);
}

// The text depends on the number of days passed, with a singular wording for one day, one week and
// one month.
TEST_F(DataManagerOperationsTest, LastSignInTextsFollowTheDayCount)
{
    // The cases sit on both sides of each limit: days up to 6, one week for 7 to 13, weeks up to
    // 27, one month for 28 to 59, then months. Parts are cut off: 27 days are 3 weeks and 95 days
    // are 3 months. A moment in the future gives an empty text.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Yesterday"},    {2, "2 days ago"},    {6, "6 days ago"},    {7, "A week ago"},
        {13, "A week ago"},  {14, "2 weeks ago"},  {27, "3 weeks ago"},  {28, "A month ago"},
        {59, "A month ago"}, {60, "2 months ago"}, {95, "3 months ago"}, {-2, ""},
    };
    for (const auto& [days, text] : cases) {
        // The extra minute moves each moment just past the full number of days, so the count does
        // not hang on an exact limit.
        const fnd::Date then = mSwitchboard.mNow.addingSeconds(-86400.0 * days - 60.0);
        EXPECT_EQ(dm().getLastLoginString(then), text) << days;
    }
    EXPECT_EQ(dm().getLastLoginString(std::nullopt), "");
    const std::string today = dm().getLastLoginString(mSwitchboard.mNow.addingSeconds(-60.0));
    // Only the beginning is compared, since the rest depends on the time of day.
    EXPECT_EQ(today.rfind("Today at ", 0), 0u) << today;
}

// The action follows from whether the game can be started, whether it is the running app, whether
// it is owned, and the context that asks.
TEST_F(DataManagerOperationsTest, GameActionsFollowInstallOwnershipAndContext)
{
    auto info = std::make_shared<zelk::GameInfo>();
    info->m_isChallengeable = true;
    struct Case {
        bool launchable, current, challengeable, owned;
        int context, action;
    };
    // A game that can be started gives 1, or 2 if it is challengeable and the context is 1; the
    // running app gives 0. One that cannot be started gives 4 in context 1, but an owned one gives
    // 0 there and 3 in context 2.
    const std::vector<Case> cases = {
        {true, false, false, false, 0, 1},  {true, true, false, false, 0, 0},
        {true, false, true, false, 1, 2},   {true, false, true, false, 0, 1},
        {false, false, false, false, 1, 4}, {false, false, false, false, 0, 0},
        {false, false, false, true, 2, 3},  {false, false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        mSwitchboard.mbLaunchable = c.launchable;
        mSwitchboard.mbCurrentApp = c.current;
        // The record itself always says challengeable. A case turns that off by giving the
        // switchboard no game info at all, so this also covers a game whose info is unknown.
        mSwitchboard.mGameInfo = c.challengeable ? record(info) : fnd::Value();
        mSwitchboard.mpCurrentUser->gamesOwned = c.owned ? fnd::Array{record(info)} : fnd::Array{};
        // The same record serves as the game info and as the owned game. Its sell id equals the
        // first argument below, which is what ties the owned entry to the game asked about.
        info->m_sellId = 4040;
        EXPECT_EQ(dm().getGameActionType(4040, 17, c.context), c.action)
            << c.launchable << c.current << c.challengeable << c.owned << c.context;
    }
}

// Covers the static helpers and links, with the inputs that have no value: a null user, a user
// without names and a missing date each give an empty text.
TEST_F(DataManagerOperationsTest, NamesLinksAndPrivacyTranslation)
{
    zelk::SocialUser u;
    EXPECT_EQ(zelk::WEXLA_DataManager::getFullnameString(nullptr), "");
    EXPECT_EQ(zelk::WEXLA_DataManager::getFullnameString(&u), "");
    u.last_name = "Lee";
    // A missing first name leaves no blank in front, unlike the contact names of the address book
    // search, where " Dune" keeps it.
    EXPECT_EQ(zelk::WEXLA_DataManager::getFullnameString(&u), "Lee");
    u.first_name = "Ann";
    EXPECT_EQ(zelk::WEXLA_DataManager::getFullnameString(&u), "Ann Lee");
    EXPECT_EQ(dm().getProductLink(1234),
              "https://store.example/mg?ep=mg&p=1234&mc=PELMAR_CH_NowPlaying&u1=Pelmar_NowPlaying");
    EXPECT_EQ(dm().getMoreGamesLink(), "https://store.example/mg?p=40722&mc=PELMAR-CH-P1");
    // The two directions undo each other for these pairs: 2 goes out as 1 and comes back as 2, 0
    // goes out as 4 and comes back as 0. A change to one of them has to be made in the other as
    // well.
    EXPECT_EQ(zelk::WEXLA_DataManager::translatePrivacyToDataLayer(2), 1);
    EXPECT_EQ(zelk::WEXLA_DataManager::translatePrivacyToDataLayer(0), 4);
    EXPECT_EQ(zelk::WEXLA_DataManager::translatePrivacyFromDataLayer(4), 0);
    EXPECT_EQ(zelk::WEXLA_DataManager::translatePrivacyFromDataLayer(1), 2);
    EXPECT_EQ(zelk::WEXLA_DataManager::getStringFromDate(std::nullopt), "");
}

} // namespace
