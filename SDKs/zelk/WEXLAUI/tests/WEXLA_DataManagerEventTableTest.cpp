// Every event number through the data manager's handler with a call of every operation waiting:
// which notifications it completes and with what, which requests and telemetry it sends and what
// it changes in the profile record, for an answer without fields and for none at all.

#include <set>
#include <vector>

#include "DataManagerFixture.h"
#include "zelksocial/RegistrationMessage.h"
#include "zelksocial/SocialIdReplies.h"

namespace {

using uiTest::DataManagerTest;

// The value's description on one line.
std::string Flat(const fnd::Value& value)
{
    // Runs of spaces and newlines shrink to one space and leading ones vanish, so a dictionary
    // described over several lines as "{", "a = 1;", "}" becomes "{ a = 1; }". A trailing run
    // still leaves one space. The expected strings in both tables depend on exactly this spacing.
    std::string out;
    for (const char c : fnd::describe(value)) {
        // Newline and space are the only characters treated as blank; a tab would be copied
        // through unchanged.
        const bool blank = c == '\n' || c == ' ';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Each check goes through handled(), which opens every call afresh, delivers one event and turns
// the recorded effects into a single line of text. Because the data manager is rebuilt every time,
// a call completed by one event is waiting again for the next, and the cases can run in any order.
class DataManagerEventTableTest : public DataManagerTest {
protected:
    // A fresh data manager for the signed-in user with one call of every operation open.
    void openEveryCall()
    {
        // The old instance goes first, so that waiting calls and the profile record left by the
        // previous event cannot reach this one. The sources are set before dm() is used for the
        // same reason that every later call needs them: the requests must land in the recording
        // switchboard.
        zelk::WEXLA_DataManager::destroySharedInstance();
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        zelk::WEXLA_DataManager& m = dm();
        // These three values come back in the expected texts: rows 241 and 242 print all of them,
        // and row 42 asks for the owned games of "500".
        auto me = user("9001", "500", "Ann");
        // An avatar without an image URL, which profile() prints as "-". Event 108 then has
        // something visible to change when it brings a URL.
        me->avatar = std::make_shared<zelk::IdentityAvatar>();
        m.setUser(*me);
        // Away from the record's defaults, so that an answer that resets them shows.
        m.mMyProfile()->facebookDiscoverable = 1;
        m.mMyProfile()->scoresNewsEnabled = true;
        m.mMyProfile()->achievementsNewsEnabled = true;
        m.mMyProfile()->gamesPlayedNewsEnabled = true;
        // Its ids are kept apart from the signed-in user's "9001" and "500". The same record
        // serves both the friend request and the Facebook invitation below.
        zelk::WEXLA_SocialUserSearchResult pal;
        pal.mQuorvexId = "711";
        pal.mVyMobileId = "11";
        pal.mFacebookId = "f11";
        // The challenges wait for the friend list too, and the search, signed in, for two more
        // lists: the friend list comes first, and the search is made signed out.
        m.fetchNewsChallenges();
        // The flag matters at the moment of the call, so it is switched off for the search alone
        // and back on before the remaining calls.
        mSwitchboard.mbLoggedIn = false;
        m.fetchSearchFriendsResult(zelk::WEXLA_DataManager::K_SEARCH_NAME_OR_EMAIL,
                                   fnd::Dictionary{{"username", fnd::Value("bob")}});
        mSwitchboard.mbLoggedIn = true;
        // Settles the friend list that the challenges wait for. Its empty result stays with them,
        // which is why rows 155 and 156 show "fetchMyFriends = { }" next to the challenges in one
        // notification. The number 998 differs from the 999 that handled() passes for the event
        // under test.
        deliver(zelk::K_EVENT_BRISEL_FRIENDS_FAILED, 998);
        m.notifyDeroRurinDone();
        m.notifyAvatarsLoaded();
        m.notifyServerError();
        m.notifyCustomServerErrorMessage();
        m.fetchNewsUpdates();
        m.fetchBanner(1);
        m.fetchSentInvites();
        m.fetchReceivedInvites();
        // Comes after the friend-list failure above, so this call is still open when the event
        // under test arrives. Rows 102, 103 and 107 count on that.
        m.fetchMyFriends();
        m.fetchUserProfile();
        m.fetchOwnedGames();
        m.fetchAvatarGallery();
        m.fetchProfilePrivacy();
        m.fetchEmailDiscoverable();
        m.fetchFBDiscoverable();
        m.fetchPostStoryPrivacySettings();
        // One save is enough for the whole group of save events: 195, 196, 217, 218 and the later
        // save rows all complete this same call, under the same key "saveProfileSettings:values:".
        m.saveProfileSettings(zelk::WEXLA_DataManager::K_SETTING_PROFILE_UNCHANGED, fnd::Dictionary());
        m.fetchTemplateMessage("code", std::nullopt);
        m.fetchLogoMessage(std::string("logo"), std::nullopt);
        m.addFriend(pal);
        m.acceptFriend("711");
        m.rejectFriend("712");
        // The second id, "13", is the one to look for afterwards: row 203 expects "feeds deleted
        // 13", while the failure in row 204 deletes no feeds.
        m.deleteFriend(*user("713", "13", "Cy"));
        m.deleteStory("s1");
        m.fetchDocument("privacy");
        m.blockUser("714");
        m.reportUser("715", "spam");
        m.fbLogin();
        m.fbLogout();
        m.inviteFacebookFriend(pal);
        m.userLogout();
        m.fetchRegistrationMessage();
        m.fetchPelmarDisabledMessage();
        // Opening the calls posts, requests and logs things of its own. All of it is dropped here,
        // so that handled() reports the effects of the event alone. A new kind of record read in
        // handled() has to be emptied here as well.
        mPosted.clear();
        mSwitchboard.clear();
        mSwitchboard.mTelemetry.clear();
        mSwitchboard.mLog.clear();
        mSwitchboard.mDeletedFeedsOf.clear();
    }

    // Six values are written side by side without separators: email, privacy, Facebook, scores,
    // achievements, games played. openEveryCall() leaves "001111 avatar -", so "021111" means the
    // privacy went from 0 to 2 and nothing else moved. The positions stay readable only while each
    // value has one digit.
    std::string profile()
    {
        // The record may be gone after an event, for which "no profile" stands in; dereferencing
        // it unchecked would end the whole test run instead of failing one case.
        const auto& p = dm().mMyProfile();
        if (!p)
            return "no profile";
        // "-" means an avatar without a URL and "none" means no avatar at all, so losing the
        // avatar and losing its address give different texts.
        return "profile " + std::to_string(p->emailDiscoverable) + std::to_string(p->getPrivacy()) +
               std::to_string(p->facebookDiscoverable) + std::to_string(p->scoresNewsEnabled) +
               std::to_string(p->achievementsNewsEnabled) + std::to_string(p->gamesPlayedNewsEnabled) +
               " avatar " + (p->avatar ? p->avatar->imageUrl.value_or("-") : std::string("none"));
    }

    // What the event did, "; " between: the notifications, requests, telemetry, deleted feeds, the
    // handler's own log lines, and the profile record when it changed.
    std::string handled(int event, const fnd::Value& data)
    {
        // Must come before the snapshot below, since it replaces the data manager and with it the
        // profile record.
        openEveryCall();
        // Kept as text rather than as a pointer to the record: the handler changes the record in
        // place, and a pointer would show the new values on both sides of the comparison.
        const std::string before = profile();
        deliver(event, 999, data);
        // Effects are gathered by kind, not by time. Row 78 lists its notification before the log
        // line for that reason, and says nothing about which of the two happened first. Within one
        // kind the recorded order is kept.
        std::string out;
        // Puts the separator only between parts, so an empty result stays empty and can be told
        // apart at the end.
        auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
        for (const uiTest::Posted& p : mPosted)
            add(p.name + " " + Flat(fnd::Value(p.userInfo)));
        for (const std::string& r : mSwitchboard.mRequests)
            add("request " + Flat(fnd::Value(r)));
        // Both values are written even when empty, and the spaces around them remain. With "-1"
        // and an empty second value the part ends in a space, giving "telemetry 80032 -1 ; log
        // ..." in row 233; with both empty, row 234 has two spaces before the semicolon.
        for (const auto& t : mSwitchboard.mTelemetry)
            add("telemetry " + std::to_string(t.type) + " " + t.value1 + " " + t.value2);
        for (const std::string& id : mSwitchboard.mDeletedFeedsOf)
            add("feeds deleted " + id);
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // Lines starting with "Handle: ", "Dispatch" or "Removing" are left out; the same words
        // further inside a line do not hide it.
        for (const std::string& line : mSwitchboard.mLog)
            if (line.rfind("Handle: ", 0) != 0 && line.rfind("Dispatch", 0) != 0 &&
                line.rfind("Removing", 0) != 0)
                add("log " + Flat(fnd::Value(line)));
        // An unchanged record adds nothing, so a profile text in an expected string always means
        // that at least one value differs from the starting "001111 avatar -".
        if (profile() != before)
            add(profile());
        // A word instead of an empty string makes the rows without any effect explicit in the
        // tables.
        return out.empty() ? "nothing" : out;
    }
};

// Answers whose fields choose what the handler completes.
struct ValueCase {
    int event;
    // Passed to deliver() as it is: mostly a dictionary, but a plain string for event 21.
    fnd::Value data;
    const char* handled;
};

// Built on demand because the answers hold shared records, unlike the second table, which needs
// only numbers and literals.
std::vector<ValueCase> ValueCases()
{
    auto avatar = std::make_shared<zelk::IdentityAvatar>();
    avatar->imageUrl = "https://a/1.png";
    auto me = std::make_shared<zelk::SocialUser>();
    me->vymobileUserId = "500";
    me->avatar = avatar;
    // Listed ahead of the signed-in user in the answer to event 108. It has another id and no
    // avatar, so the expected URL appears only if the entry is matched by id "500" and not simply
    // taken from the front.
    auto other = std::make_shared<zelk::SocialUser>();
    other->vymobileUserId = "11";
    auto disabled = std::make_shared<zelk::RegistrationMessage>();
    disabled->m_message = fnd::Value("Switched off");
    // Turns the first profile digit from 0 to 1, giving "101111" for event 173.
    auto optIn = std::make_shared<zelk::IdentityEmailOptInStatus>();
    optIn->discoverableByEmail = true;
    // Takes the base type, so users, messages and opt-in records can all be wrapped by the same
    // helper.
    auto record = [](std::shared_ptr<fnd::Object> object) {
        return fnd::Value(fnd::ObjectRef(std::move(object)));
    };
    auto data = [](std::initializer_list<fnd::Dictionary::Entry> entries) {
        return fnd::Value(fnd::Dictionary(entries));
    };
    // The profile digits start at 001111. "EVERYONE" raises the Facebook digit from 1 to 2, giving
    // 002111. Event 285 has scores false, achievements true and no third field, and the missing
    // one becomes 0 as well: 001010. For 218 the error code ends up inside a list, and the whole
    // answer is logged.
    return {
        {108, data({{"userInfo", fnd::Value(fnd::Array{record(other), record(me)})}}),
         "DM_LOAD_AVATARS { notifyAvatarsLoaded = 1; }; profile 001111 avatar https://a/1.png"},
        {291, data({{"registrationMessagesData", fnd::Value(fnd::Array{record(disabled)})}}),
         "DM_FETCH_PELMAR_DISABLED_MSG { fetchPelmarDisabledMessage = Switched off; }"},
        {95, data({{"message", fnd::Value("Join me")}}),
         "DM_GET_TEMPLATE_MESSAGE { fetchTemplateMessage:parameters: = Join me; }"},
        {167, data({{"logoMessagesData", fnd::Value(fnd::Array{fnd::Value("m1")})}}),
         "DM_GET_LOGO_MESSAGE { fetchLogoMessage:overrideValues: = ( m1 ); }"},
        {168, data({{"logoMessagesData", fnd::Value(fnd::Array{fnd::Value("m2")})}}),
         "DM_GET_LOGO_MESSAGE { fetchLogoMessage:overrideValues: = ( m2 ); }"},
        {173, data({{"status", record(optIn)}}),
         "DM_EMAIL_DISCOVERABLE_RETRIEVED { fetchEmailDiscoverable = (); }; profile 101111 avatar -"},
        {215, data({{"facebookOptin", fnd::Value("EVERYONE")}}),
         "DM_FACEBOOK_DISCOVERABLE_RETRIEVED { fetchFBDiscoverable = (); }; profile 002111 avatar -"},
        {219, data({{"gallery", fnd::Value("g")}}),
         "DM_AVATAR_GALLERY_RETRIEVED { fetchAvatarGallery = g; }"},
        {285, data({{"pelmar_score", fnd::Value(false)}, {"pelmar_achievement", fnd::Value(true)}}),
         "DM_NEWS_AUTOPOST_RETRIEVED { fetchPostStoryPrivacySettings = (); }; profile 001010 avatar -"},
        {218, data({{"errorCode", fnd::Value("-7")}}),
         "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = ( -7 ); }; log Results: { errorCode = "
         "-7; }"},
        {21, fnd::Value("banner"), "DM_BANNER_RETRIEVED { fetchBanner: = ( banner ); }"},
    };
}

// Each event the handler treats, recorded from it.
struct EventCase {
    int event;
    // With an answer without fields, and with none.
    const char* withEmpty;
    // Equal to the other text where the event's outcome does not depend on the answer. Where it is
    // "nothing", the call stays open without data, as in row 42; row 198 is the reverse of the
    // usual failure rows, being silent only here.
    const char* withNone;
};

// Only the listed events may have an effect when the answer has no fields. Missing fields can
// still alter the profile: row 215 takes the Facebook digit from 1 to 0, row 179 the privacy from
// 0 to 2, and row 285 clears all three news digits, leaving 001000. Row 216 resets the Facebook
// digit even without an answer, whereas 286 leaves the news digits alone.
const EventCase kEventCases[] = {
    {21, "DM_BANNER_RETRIEVED { fetchBanner: = ( { } ); }", "nothing"},
    {22, "DM_BANNER_RETRIEVED { fetchBanner: = (); }", "DM_BANNER_RETRIEVED { fetchBanner: = (); }"},
    {36, "DM_SERVER_ERROR { notifyServerError = 0; }", "DM_SERVER_ERROR { notifyServerError = 0; }"},
    {42, "DM_NEWS_UPDATES_RETRIEVED { fetchNewsUpdates = (); }; request getGamesOwned [500]", "nothing"},
    {43, "DM_NEWS_UPDATES_RETRIEVED { fetchNewsUpdates = (); }",
     "DM_NEWS_UPDATES_RETRIEVED { fetchNewsUpdates = (); }"},
    {47, "DM_NEWS_STORY_DELETED { deleteStory: = 1; }", "DM_NEWS_STORY_DELETED { deleteStory: = 1; }"},
    {48, "DM_NEWS_STORY_DELETED { deleteStory: = 0; }", "DM_NEWS_STORY_DELETED { deleteStory: = 0; }"},
    {67, "DM_FB_LOGIN { fbLogin = 1; }", "DM_FB_LOGIN { fbLogin = 1; }"},
    {68, "DM_FB_LOGIN { fbLogin = 0; }", "DM_FB_LOGIN { fbLogin = 0; }"},
    {69, "DM_FB_LOGOUT { fbLogout = 1; }", "DM_FB_LOGOUT { fbLogout = 1; }"},
    {70, "DM_FB_LOGIN { fbLogin = 0; }", "DM_FB_LOGIN { fbLogin = 0; }"},
    {71, "DM_FB_LOGOUT { fbLogout = 0; }", "DM_FB_LOGOUT { fbLogout = 0; }"},
    {78,
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { resultInWexla = (); "
     "resultNotInWexla = (); }; }; log FB FRiend Done",
     "log FB FRiend Done"},
    {79, "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { }; }",
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { }; }"},
    {95, "DM_GET_TEMPLATE_MESSAGE { fetchTemplateMessage:parameters: = ; }", "nothing"},
    {96, "DM_GET_TEMPLATE_MESSAGE { fetchTemplateMessage:parameters: = ; }",
     "DM_GET_TEMPLATE_MESSAGE { fetchTemplateMessage:parameters: = ; }"},
    {100, "DM_ADD_FRIEND_FETCHED { addFriend: = 1; }", "DM_ADD_FRIEND_FETCHED { addFriend: = 1; }"},
    {101, "DM_ADD_FRIEND_FETCHED { addFriend: = 0; }", "DM_ADD_FRIEND_FETCHED { addFriend: = 0; }"},
    {102, "DM_MY_FRIENDS_RETRIEVED { fetchMyFriends = { }; }",
     "DM_MY_FRIENDS_RETRIEVED { fetchMyFriends = { }; }"},
    {103, "DM_MY_FRIENDS_RETRIEVED { fetchMyFriends = { resultHas = (); resultDontHave = (); }; }",
     "nothing"},
    {106, "request getFriendList false", "request getFriendList false"},
    {107, "DM_MY_FRIENDS_RETRIEVED { fetchMyFriends = { }; }",
     "DM_MY_FRIENDS_RETRIEVED { fetchMyFriends = { }; }"},
    {108, "DM_LOAD_AVATARS { notifyAvatarsLoaded = 1; }", "DM_LOAD_AVATARS { notifyAvatarsLoaded = 1; }"},
    {109, "DM_LOAD_AVATARS { notifyAvatarsLoaded = 0; }", "DM_LOAD_AVATARS { notifyAvatarsLoaded = 0; }"},
    {111, "DM_USER_LOGOUT { userLogout = 1; }", "DM_USER_LOGOUT { userLogout = 1; }"},
    {112, "DM_USER_LOGOUT { userLogout = 1; }", "DM_USER_LOGOUT { userLogout = 1; }"},
    {118, "DM_AUTO_LOGIN { notifyDeroRurinDone = 1; }; request getGameInfo ( 4040 )",
     "DM_AUTO_LOGIN { notifyDeroRurinDone = 1; }; request getGameInfo ( 4040 )"},
    {119, "DM_AUTO_LOGIN { notifyDeroRurinDone = 2; }; request getGameInfo ( 4040 )",
     "DM_AUTO_LOGIN { notifyDeroRurinDone = 2; }; request getGameInfo ( 4040 )"},
    {120, "DM_AUTO_LOGIN { notifyDeroRurinDone = 0; }", "DM_AUTO_LOGIN { notifyDeroRurinDone = 0; }"},
    {121, "DM_AUTO_LOGIN { notifyDeroRurinDone = 0; }", "DM_AUTO_LOGIN { notifyDeroRurinDone = 0; }"},
    {143, "DM_FACEBOOK_INVITE { inviteFacebookFriend: = 1; }",
     "DM_FACEBOOK_INVITE { inviteFacebookFriend: = 1; }"},
    {144, "DM_FACEBOOK_INVITE { inviteFacebookFriend: = 0; }",
     "DM_FACEBOOK_INVITE { inviteFacebookFriend: = 0; }"},
    {145, "DM_FACEBOOK_INVITE { inviteFacebookFriend: = 0; }",
     "DM_FACEBOOK_INVITE { inviteFacebookFriend: = 0; }"},
    {155, "DM_NEWS_CHALLENGES_RETRIEVED { fetchNewsChallenges = (); fetchMyFriends = { }; }", "nothing"},
    {156, "DM_NEWS_CHALLENGES_RETRIEVED { fetchNewsChallenges = (); fetchMyFriends = { }; }",
     "DM_NEWS_CHALLENGES_RETRIEVED { fetchNewsChallenges = (); fetchMyFriends = { }; }"},
    {167, "DM_GET_LOGO_MESSAGE { fetchLogoMessage:overrideValues: = (); }", "nothing"},
    {168, "DM_GET_LOGO_MESSAGE { fetchLogoMessage:overrideValues: = (); }", "nothing"},
    {169, "DM_FRIENDS_SENT_INVITES_RETRIEVED { fetchSentInvites = (); }", "nothing"},
    {170, "DM_FRIENDS_SENT_INVITES_RETRIEVED { fetchSentInvites = (); }",
     "DM_FRIENDS_SENT_INVITES_RETRIEVED { fetchSentInvites = (); }"},
    {171, "DM_FRIENDS_RECEIVED_INVITES_RETRIEVED { fetchReceivedInvites = (); }", "nothing"},
    {172, "DM_FRIENDS_RECEIVED_INVITES_RETRIEVED { fetchReceivedInvites = (); }",
     "DM_FRIENDS_RECEIVED_INVITES_RETRIEVED { fetchReceivedInvites = (); }"},
    {173, "DM_EMAIL_DISCOVERABLE_RETRIEVED { fetchEmailDiscoverable = (); }", "nothing"},
    {174, "DM_EMAIL_DISCOVERABLE_RETRIEVED { fetchEmailDiscoverable = (); }",
     "DM_EMAIL_DISCOVERABLE_RETRIEVED { fetchEmailDiscoverable = (); }"},
    {176, "DM_OWNED_GAMES_RETRIEVED { fetchOwnedGames = (); }",
     "DM_OWNED_GAMES_RETRIEVED { fetchOwnedGames = (); }"},
    {179, "DM_PROFILE_PRIVACY_RETRIEVED { fetchProfilePrivacy = (); }; profile 021111 avatar -", "nothing"},
    {180, "DM_PROFILE_PRIVACY_RETRIEVED { fetchProfilePrivacy = (); }",
     "DM_PROFILE_PRIVACY_RETRIEVED { fetchProfilePrivacy = (); }"},
    {191,
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { resultInWexla = (); "
     "resultNotInWexla = (); }; }",
     "nothing"},
    {192, "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { }; }",
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { }; }"},
    {195, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = ( passwordFailure ); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {196, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {197, "DM_FETCH_HTML_DOCUMENT { fetchDocument: = ; }", "DM_FETCH_HTML_DOCUMENT { fetchDocument: = ; }"},
    {198, "DM_FETCH_HTML_DOCUMENT { fetchDocument: = ; }", "nothing"},
    {199, "DM_ACCEPT_FRIEND_FETCHED { acceptFriend: = 1; }",
     "DM_ACCEPT_FRIEND_FETCHED { acceptFriend: = 1; }"},
    {200, "DM_ACCEPT_FRIEND_FETCHED { acceptFriend: = 0; }",
     "DM_ACCEPT_FRIEND_FETCHED { acceptFriend: = 0; }"},
    {201, "DM_REJECT_FRIEND_FETCHED { rejectFriend: = 1; }",
     "DM_REJECT_FRIEND_FETCHED { rejectFriend: = 1; }"},
    {202, "DM_REJECT_FRIEND_FETCHED { rejectFriend: = 0; }",
     "DM_REJECT_FRIEND_FETCHED { rejectFriend: = 0; }"},
    {203, "DM_DELETE_FRIEND_FETCHED { deleteFriend: = 1; }; feeds deleted 13",
     "DM_DELETE_FRIEND_FETCHED { deleteFriend: = 1; }; feeds deleted 13"},
    {204, "DM_DELETE_FRIEND_FETCHED { deleteFriend: = 0; }",
     "DM_DELETE_FRIEND_FETCHED { deleteFriend: = 0; }"},
    {207, "DM_USER_BLOCKED { blockUser: = 1; }", "DM_USER_BLOCKED { blockUser: = 1; }"},
    {208, "DM_USER_BLOCKED { blockUser: = 0; }", "DM_USER_BLOCKED { blockUser: = 0; }"},
    {215, "DM_FACEBOOK_DISCOVERABLE_RETRIEVED { fetchFBDiscoverable = (); }; profile 000111 avatar -",
     "nothing"},
    {216, "DM_FACEBOOK_DISCOVERABLE_RETRIEVED { fetchFBDiscoverable = (); }; profile 000111 avatar -",
     "DM_FACEBOOK_DISCOVERABLE_RETRIEVED { fetchFBDiscoverable = (); }; profile 000111 avatar -"},
    {217, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {218, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: { }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: (null)"},
    {219, "DM_AVATAR_GALLERY_RETRIEVED { fetchAvatarGallery = (); }", "nothing"},
    {220, "DM_AVATAR_GALLERY_RETRIEVED { fetchAvatarGallery = (); }",
     "DM_AVATAR_GALLERY_RETRIEVED { fetchAvatarGallery = (); }"},
    {225, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {226, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: { }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: (null)"},
    {227, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {228, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: { }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: (null)"},
    {229,
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { resultInWexla = (); "
     "resultNotInWexla = (); }; }",
     "nothing"},
    {230, "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { }; }",
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { }; }"},
    {231,
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { resultInWexla = (); "
     "resultNotInWexla = (); }; }",
     "nothing"},
    {232,
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { googleContactsError = YES; "
     "}; }",
     "DM_FRIENDS_SEARCH_RETRIEVED { fetchSearchFriendsResult:parameters: = { googleContactsError = YES; "
     "}; }"},
    {233,
     "telemetry 80032 -1 ; log Event_GetRegistrationMessagesDone, resultCode((null)); log "
     "Event_GetRegistrationMessagesDone, messageArray(0)",
     "telemetry 80032 -1 ; log Event_GetRegistrationMessagesDone, resultCode((null)); log "
     "Event_GetRegistrationMessagesDone, messageArray(0)"},
    {234, "telemetry 80032  ; log GetRegistrationMessagesError, resultCode((null))",
     "telemetry 80032  ; log GetRegistrationMessagesError, resultCode((null))"},
    {237, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {238, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: { }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: (null)"},
    {239, "DM_USER_REPORTED { reportUser:withMessage: = 1; }",
     "DM_USER_REPORTED { reportUser:withMessage: = 1; }"},
    {240, "DM_USER_REPORTED { reportUser:withMessage: = 0; }",
     "DM_USER_REPORTED { reportUser:withMessage: = 0; }"},
    {241,
     "DM_USER_PROFILE_RETRIEVED { fetchUserProfile = SocialUser displayname(Ann) vyUserId(500) "
     "quorvexId(9001) gamesOwned((null)) personaId((null)); }",
     "nothing"},
    {242,
     "DM_USER_PROFILE_RETRIEVED { fetchUserProfile = SocialUser displayname(Ann) vyUserId(500) "
     "quorvexId(9001) gamesOwned((null)) personaId((null)); }",
     "DM_USER_PROFILE_RETRIEVED { fetchUserProfile = SocialUser displayname(Ann) vyUserId(500) "
     "quorvexId(9001) gamesOwned((null)) personaId((null)); }"},
    {243, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {244, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: { }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: (null)"},
    {257, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {258, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: { }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: (null)"},
    {285, "DM_NEWS_AUTOPOST_RETRIEVED { fetchPostStoryPrivacySettings = (); }; profile 001000 avatar -",
     "nothing"},
    {286, "DM_NEWS_AUTOPOST_RETRIEVED { fetchPostStoryPrivacySettings = (); }",
     "DM_NEWS_AUTOPOST_RETRIEVED { fetchPostStoryPrivacySettings = (); }"},
    {287, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }"},
    {288, "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: { }",
     "DM_SAVE_SETTINGS_RETRIEVED { saveProfileSettings:values: = (); }; log Results: (null)"},
};

TEST_F(DataManagerEventTableTest, EveryEventCompletesWhatItAlwaysHas)
{
    // Filled while the table is walked, so the sweep below skips exactly the events that have a
    // row; adding a row needs no second change.
    std::set<int> listed;
    for (const EventCase& c : kEventCases) {
        listed.insert(c.event);
        // An empty dictionary and a default Value are different answers here: the first exists but
        // has no fields, the second is no answer at all. Each gets its own freshly opened set of
        // calls.
        EXPECT_EQ(handled(c.event, fnd::Value(fnd::Dictionary())), c.withEmpty) << c.event;
        EXPECT_EQ(handled(c.event, fnd::Value()), c.withNone) << c.event;
    }
    // Every other event number only ends its request.
    for (int event = 0; event <= 300; ++event) {
        // Event 291 has no row and so belongs to this sweep: without fields it must do nothing,
        // although ValueCases() shows it completing a call once it carries a message. Numbers
        // above 300 are not tried.
        if (!listed.count(event)) {
            EXPECT_EQ(handled(event, fnd::Value(fnd::Dictionary())), "nothing") << event;
        }
    }
}

TEST_F(DataManagerEventTableTest, TheAnswersFieldsChooseTheResult)
{
    // The returned vector lives until the loop ends, so the references into it stay valid. A
    // mismatch is reported with its event number and the remaining cases still run.
    for (const ValueCase& c : ValueCases())
        EXPECT_EQ(handled(c.event, c.data), c.handled) << c.event;
}

} // namespace
