// The social service's event handler over every event it treats: what reaches the game (the event,
// the request id and the result), what it asks of the cache and the links, and what it holds back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "fnd/Conversions.h"

namespace {

using zelkTest::SocialHarness;

// A counting cache that writes down the changes the handler makes.
class NotingCache : public zelkTest::CountingCache {
public:
    explicit NotingCache(std::vector<std::string>& notes) : mNotes(notes) { }
    void setLoginTime() override { mNotes.push_back("cache login time"); }
    void removeCurrentInviter() override { mNotes.push_back("cache remove inviter"); }
    void cancelCurrentInviter() override { mNotes.push_back("cache cancel inviter"); }
    void updateInvites(const std::vector<std::string>& ids) override
    {
        mNotes.push_back("cache invites " + Joined(ids));
    }
    void clearCachedAllFriendsIds() override { mNotes.push_back("cache clear friends"); }
    void setCachedAllFriendsIds(const std::vector<std::string>& ids) override
    {
        mNotes.push_back("cache friends " + Joined(ids));
    }
    static std::string Joined(const std::vector<std::string>& ids)
    {
        std::string out;
        for (const std::string& id : ids)
            out += (out.empty() ? "" : ",") + id;
        return out;
    }

private:
    std::vector<std::string>& mNotes;
};

// A result as text: records by their fields, containers by their items, the rest as described.
std::string Text(const fnd::Value& value)
{
    if (const fnd::Dictionary* d = value.asDictionary()) {
        std::string out = "{";
        for (const auto& [key, item] : *d)
            out += (out.size() > 1 ? ", " : "") + key + ": " + Text(item);
        return out + "}";
    }
    if (const fnd::Array* list = value.asArray()) {
        std::string out = "[";
        for (const fnd::Value& item : *list)
            out += (out.size() > 1 ? ", " : "") + Text(item);
        return out + "]";
    }
    auto text = [](const zelk::OptionalText& t) { return t.value_or("-"); };
    if (auto user = value.asObjectOf<zelk::SocialUser>())
        return "user(" + text(user->quorvexId) + " " + text(user->email) + " " + text(user->displayname) +
               " " + text(user->username) + " " + text(user->facebookId) + " friend " +
               std::to_string(user->is_friend) + ")";
    if (auto invite = value.asObjectOf<zelk::IdentityInvite>())
        return invite->className() + "(" +
               (invite->user ? Text(fnd::Value(fnd::ObjectRef(invite->user))) : "-") + ")";
    return fnd::describe(value);
}

fnd::Value Map(std::initializer_list<fnd::Dictionary::Entry> entries)
{
    return fnd::Value(fnd::Dictionary(entries));
}

class SocialServiceEventsTest : public testing::Test {
protected:
    SocialServiceEventsTest()
    {
        zelk::SocialLinks links;
        links.makeCache = [this] {
            auto cache = std::make_unique<NotingCache>(mNotes);
            mpCache = cache.get();
            return cache;
        };
        links.parkDependent = [this](int success, int error, int requestId, const fnd::Value&) {
            mNotes.push_back("park " + std::to_string(success) + " " + std::to_string(error) + " " +
                             std::to_string(requestId));
            return mbHeld;
        };
        links.friendListUpdated = [this] { mNotes.push_back("friend list updated"); };
        links.friendListUpdateError = [this] { mNotes.push_back("friend list error"); };
        links.inviteUserInfo = [this](int requestId, int success, int error, const fnd::Array& invites) {
            mNotes.push_back("invite users " + std::to_string(requestId) + " " + std::to_string(success) +
                             " " + std::to_string(error) + " " + Text(fnd::Value(invites)));
            return mbHeld;
        };
        links.usersByFacebookId = [this](int requestId,
                                         const std::vector<std::shared_ptr<zelk::SocialUser>>& users) {
            fnd::Array list;
            for (const auto& user : users)
                list.push_back(fnd::Value(fnd::ObjectRef(user)));
            mNotes.push_back("facebook users " + std::to_string(requestId) + " " + Text(fnd::Value(list)));
            return mbHeld;
        };
        links.hasFriendCountBeenLogged = [this] { return mbCountLogged; };
        links.setHasFriendCountBeenLogged = [this] {
            mbCountLogged = true;
            mNotes.push_back("friend count logged");
        };
        mpService = std::make_unique<zelk::SocialService>(mSocial.mCore.sdk(), std::move(links));
        mpService->start();
        mpService->setUserIds(9001, std::string("500"));
        mpService->setAuthToken(std::string("tok"));
        mpService->setLoggedIn(true);
    }
    ~SocialServiceEventsTest() override { mpService.reset(); }

    // What the handler did with the event: the game's events, then the notes, "; " between.
    std::string handled(int event, const fnd::Value& data, bool held)
    {
        mSocial.mEvents.clear();
        mNotes.clear();
        mbHeld = held;
        mbCountLogged = false;
        mpCache->mbStale = held;
        mpCache->mFriends = {"11"};
        mpService->handleEvent(event, 7, data, false);
        std::string out;
        for (const zelkTest::GameEvent& e : mSocial.mEvents)
            out += (out.empty() ? "" : "; ") + std::to_string(e.event) + " " + std::to_string(e.requestId) +
                   " " + Text(e.data);
        for (const std::string& note : mNotes)
            out += (out.empty() ? "" : "; ") + note;
        return out.empty() ? "nothing" : out;
    }

    SocialHarness mSocial;
    std::vector<std::string> mNotes;
    NotingCache* mpCache = nullptr;
    bool mbHeld = false;
    bool mbCountLogged = false;
    std::unique_ptr<zelk::SocialService> mpService;
};

// Answers of the shapes the module gives, one for each list the handler reads.
fnd::Value WithUser()
{
    return Map(
        {{"resultCode", 0}, {"user", Map({{"quorvexId", 11}, {"email", "a@b"}, {"username", "ann"}})}});
}

fnd::Value WithUserInfo()
{
    return Map({{"resultCode", 0},
                {"userInfo", fnd::Array{Map({{"quorvexId", 11}, {"username", "a"}}), Map({{"quorvexId", 12}}),
                                        fnd::Value("x")}}});
}

fnd::Value WithRegistered()
{
    return Map(
        {{"resultCode", 0},
         {"registeredUsersData",
          fnd::Array{Map({{"quorvexId", 11}, {"email", "a@b"}, {"wexlaUsername", "wa"}}),
                     Map({{"quorvexId", 12}, {"email", "c@d"}, {"username", "cu"}, {"displayname", "C"}}),
                     Map({{"quorvexId", 0}, {"email", "z@z"}}), Map({{"quorvexId", 13}, {"email", ""}}),
                     fnd::Value(5)}}});
}

fnd::Value WithBulkEmails()
{
    return Map({{"resultCode", 0},
                {"bulkEmailSearchResults",
                 fnd::Array{Map({{"userId", 11}, {"emailAddress", "a@b"}, {"displayName", "A"}}),
                            Map({{"userId", "12"}, {"emailAddress", "c@d"}}),
                            Map({{"userId", "0"}, {"emailAddress", "z@z"}}),
                            Map({{"userId", 13}, {"emailAddress", ""}})}}});
}

fnd::Value WithSentInvites()
{
    return Map({{"resultCode", 0}, {"invitations", fnd::Array{fnd::Value(11), fnd::Value("12")}}});
}

fnd::Value WithReceivedInvites()
{
    return Map({{"resultCode", 0},
                {"invitations", fnd::Array{Map({{"userId", 11}}), fnd::Value(3), Map({{"userId", "12"}})}}});
}

fnd::Value WithPersonas()
{
    return Map(
        {{"resultCode", 0},
         {"bulkPersonas", fnd::Array{Map({{"userId", 11}, {"facebookId", "f1"}}),
                                     Map({{"userId", 0}, {"facebookId", "f0"}}), Map({{"userId", "12"}})}}});
}

fnd::Value WithFriendIds()
{
    return Map({{"resultCode", 0},
                {"users", fnd::Array{Map({{"userId", 11}}), Map({{"userId", "12"}}), fnd::Value("x")}}});
}

fnd::Value Failed()
{
    return Map({{"resultCode", -3}, {"message", "no"}});
}

fnd::Value Succeeded()
{
    return Map({{"resultCode", 0}});
}

fnd::Value RefusedWithCode()
{
    return Map({{"resultCode", 4}});
}

fnd::Value NoRegisteredUsers()
{
    return Map({{"registeredUsersData", fnd::Array()}});
}

fnd::Value NoErrorInErrorField()
{
    return Map({{"resultCode", 0}, {"error", "0"}});
}

fnd::Value ErrorInErrorField()
{
    return Map({{"error", "17"}, {"message", "m"}});
}

fnd::Value AlreadyFormatted()
{
    return Map({{"errorCode", "-5"}, {"resultCode", 2}});
}

fnd::Value PlainText()
{
    return fnd::Value("text");
}

fnd::Value NoAnswer()
{
    return fnd::Value();
}

// Each event the handler treats, with an answer of the shape it reads; held: the friend list is
// stale and the links that may hold a result back do.
struct AnswerCase {
    int event;
    fnd::Value (*data)();
    bool held;
    const char* handled;
};

const AnswerCase kAnswerCases[] = {
    {110, Failed, false, "36 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }"},
    {113, Succeeded, false, "113 7 {resultCode: 0}"},
    {113, RefusedWithCode, false,
     "114 7 {errorType: , errorField: , errorCode: 4, errorReason: , errorSeverity: }"},
    {164, WithUser, false,
     "164 7 {resultCode: 0, user: {quorvexId: 11, email: a@b, username: ann}, userInfo: user(11 a@b ann "
     "ann - friend 2)}; cache login time"},
    {164, NoAnswer, false, "164 7 (null); cache login time"},
    {289, WithUser, false,
     "289 7 {resultCode: 0, user: {quorvexId: 11, email: a@b, username: ann}, userInfo: user(11 a@b ann "
     "ann - friend 2)}; cache login time"},
    {289, Failed, false,
     "289 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }; cache login "
     "time"},
    {166, WithUserInfo, false,
     "166 7 {resultCode: 0, userInfo: [user(11 - a a - friend 2), user(12 - - - - friend 1)]}"},
    {165, WithUserInfo, false,
     "165 7 {resultCode: 0, userInfo: [user(11 - a a - friend 2), user(12 - - - - friend 1)]}"},
    {191, WithUserInfo, false,
     "191 7 {resultCode: 0, userInfo: [user(11 - a a - friend 2), user(12 - - - - friend 1)]}"},
    {192, Failed, false,
     "192 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }"},
    {184, WithRegistered, false,
     "184 7 {resultCode: 0, registeredUsersData: [user(11 a@b wa wa - friend 2), user(12 c@d cu cu - "
     "friend 1)]}"},
    {183, WithRegistered, false,
     "183 7 {resultCode: 0, registeredUsersData: [user(11 a@b wa wa - friend 2), user(12 c@d cu cu - "
     "friend 1)]}"},
    {184, NoRegisteredUsers, false, "184 7 {registeredUsersData: []}"},
    {229, WithBulkEmails, false,
     "229 7 {resultCode: 0, bulkEmailSearchResults: [{userId: 11, emailAddress: a@b, displayName: A}, "
     "{userId: 12, emailAddress: c@d}, {userId: 0, emailAddress: z@z}, {userId: 13, emailAddress: }], "
     "registeredUsersData: [user(11 a@b A - - friend 2), user(12 c@d - - - friend 1)]}"},
    {230, Failed, false,
     "230 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }"},
    {169, WithSentInvites, false,
     "169 7 {resultCode: 0, invitations: [11, 12]}; invite users 7 169 169 [IdentitySentInvite(user(11 - "
     "- - - friend 0)), IdentitySentInvite(user(12 - - - - friend 0))]"},
    {170, WithSentInvites, false, "170 7 {resultCode: 0, invitations: [11, 12]}"},
    {171, WithReceivedInvites, false,
     "171 7 {resultCode: 0, invitations: [{userId: 11}, 3, {userId: 12}]}; cache invites 11,12; invite "
     "users 7 171 172 [IdentityReceivedInvite(user(11 - - - - friend 0)), IdentityReceivedInvite(user(12 "
     "- - - - friend 0))]"},
    {172, Failed, false,
     "172 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }"},
    {199, Succeeded, false, "199 7 {resultCode: 0}; cache remove inviter; cache clear friends"},
    {200, Failed, false,
     "200 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }; cache cancel "
     "inviter"},
    {201, Succeeded, false, "201 7 {resultCode: 0}; cache remove inviter"},
    {202, Failed, false,
     "202 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }; cache cancel "
     "inviter"},
    {207, Succeeded, false, "207 7 {resultCode: 0}; cache clear friends"},
    {213, WithPersonas, false,
     "213 7 {resultCode: 0, bulkPersonas: [{userId: 11, facebookId: f1}, {userId: 0, facebookId: f0}, "
     "{userId: 12}]}; facebook users 7 [user(11 - - - f1 friend 0), user(12 - - - - friend 0)]"},
    {214, Failed, false,
     "214 7 {errorType: , errorField: , errorCode: -3, errorReason: no, errorSeverity: }; facebook users "
     "7 []"},
    {248, WithUser, false,
     "248 7 {resultCode: 0, user: {quorvexId: 11, email: a@b, username: ann}, userInfo: user(11 a@b ann "
     "ann - friend 2)}"},
    {248, Succeeded, false, "248 7 {resultCode: 0}"},
    {271, Succeeded, false, "nothing"},
    {272, Failed, false, "nothing"},
    {273, Failed, false, "cache clear friends; friend list error"},
    {274, WithFriendIds, false, "friend count logged; cache friends 11,12; friend list updated"},
    {263, NoErrorInErrorField, false, "263 7 {resultCode: 0, error: 0}"},
    {264, ErrorInErrorField, false,
     "264 7 {errorType: , errorField: , errorCode: 17, errorReason: m, errorSeverity: }"},
    {195, AlreadyFormatted, false, "195 7 {errorCode: -5, resultCode: 2}"},
    {195, PlainText, false, "195 7 text"},
    {166, WithUserInfo, true, "park 166 165 7"},
    {165, WithUserInfo, true,
     "165 7 {resultCode: 0, userInfo: [user(11 - a a - friend 2), user(12 - - - - friend 1)]}"},
    {191, WithUserInfo, true, "park 191 192 7"},
    {184, WithRegistered, true, "park 184 183 7"},
    {183, WithRegistered, true,
     "183 7 {resultCode: 0, registeredUsersData: [user(11 a@b wa wa - friend 2), user(12 c@d cu cu - "
     "friend 1)]}"},
    {229, WithBulkEmails, true, "park 229 230 7"},
    {169, WithSentInvites, true,
     "invite users 7 169 169 [IdentitySentInvite(user(11 - - - - friend 0)), IdentitySentInvite(user(12 "
     "- - - - friend 0))]"},
    {171, WithReceivedInvites, true,
     "cache invites 11,12; invite users 7 171 172 [IdentityReceivedInvite(user(11 - - - - friend 0)), "
     "IdentityReceivedInvite(user(12 - - - - friend 0))]"},
    {213, WithPersonas, true, "facebook users 7 [user(11 - - - f1 friend 0), user(12 - - - - friend 0)]"},
    {214, Failed, true, "facebook users 7 []"},
};

TEST_F(SocialServiceEventsTest, EveryEventReachesTheGameAsItAlwaysHas)
{
    for (const AnswerCase& c : kAnswerCases)
        EXPECT_EQ(handled(c.event, c.data(), c.held), c.handled) << c.event << (c.held ? " held" : "");
}

TEST_F(SocialServiceEventsTest, ADelayedResultReachesTheGameOnTheNextTick)
{
    mpService->handleEvent(207, 7, Map({{"resultCode", 0}}), true);
    EXPECT_TRUE(mSocial.mEvents.empty());
    mSocial.mCore.mLoop.advance(0.2);
    ASSERT_EQ(mSocial.mEvents.size(), 1u);
    EXPECT_EQ(mSocial.mEvents[0].event, 207);
    EXPECT_EQ(mSocial.mEvents[0].requestId, 7);
}

} // namespace
