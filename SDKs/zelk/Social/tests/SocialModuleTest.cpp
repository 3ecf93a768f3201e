// The social module and its service: start and stop, the -1 / -2 answers and the game's error
// event, the requests each module state describes (URLs, headers, bodies, refused path ids), and
// the events and results of its replies.

#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "fnd/Json.h"
#include "zelkengine/UrlCoding.h"
#include "zelksocial/SocialPeople.h"

namespace {

using zelkTest::SocialHarness;

// Most tests look at requests in the queue as the module describes them, without sending them.
// Time moves when a test advances the harness's loop, so a delayed event can be checked both
// before and after it is due.
class SocialModuleTest : public testing::Test {
protected:
    SocialHarness mSocial;
    zelk::SocialService& service() { return mSocial.service(); }
    const zelk::RequestRecord& last() { return mSocial.lastRequest(); }
    // The query after the module's first part, or the whole query for the friends service.
    std::string query() { return last().url.substr(last().url.find('?') + 1); }
};

TEST_F(SocialModuleTest, StartsOnceWithTheFirstModuleIdAndStopsToMinusOne)
{
    EXPECT_EQ(service().getProfilePrivacy(), -1) << "not started";
    service().start();
    // The first module is kept to compare with: a second start() must neither replace it nor load
    // the cache again, which the single load and save below confirm.
    zelk::SocialModule* module = service().module();
    service().start();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(service().module(), module) << "a second start makes no second module";
    EXPECT_EQ(module->moduleId(), 0x10000);
    EXPECT_EQ(mSocial.mpCache->miLoads, 1);
    EXPECT_EQ(mSocial.mpCache->miSaves, 1) << "an empty cache is written at once";

    mSocial.signIn();
    EXPECT_GE(service().getProfilePrivacy(), 0);
    service().stop();
    EXPECT_EQ(service().module(), nullptr);
    // These answer -1 although the signed-in flag is still set: the missing module counts before
    // the sign-in does.
    for (int answer : {service().getProfilePrivacy(), service().changePassword("x"),
                       service().getAuthToken("1", std::string("e")), service().deleteFriend(5)})
        EXPECT_EQ(answer, -1);
    EXPECT_TRUE(service().isLoggedIn()) << "stop leaves the signed-in flag";
}

TEST_F(SocialModuleTest, NobodySignedInAnswersMinusTwo)
{
    service().start();
    EXPECT_EQ(service().getEmailOptInStatus(), -2);
    EXPECT_EQ(service().getDiscoverableByFacebookStatus(), -2);
    // Two separate things are asked for, the flag and a non-empty token, and the calls below go
    // through the combinations. The opt-in status is refused when either is missing, the new
    // password needs just the token, and the user-name lookup goes through without the flag.
    service().setLoggedIn(true);
    EXPECT_EQ(service().getEmailOptInStatus(), -2) << "the flag without a token";
    EXPECT_EQ(service().changePassword("secret"), -2) << "no token";
    service().setAuthToken(std::string());
    EXPECT_EQ(service().changePassword("secret"), -2) << "an empty token, flag set";
    service().setLoggedIn(false);
    service().setAuthToken(std::string("tok"));
    EXPECT_GE(service().changePassword("secret"), 0) << "only the token counts for a new password";
    EXPECT_EQ(service().getEmailOptInStatus(), -2) << "the token without the flag";
    EXPECT_GE(service().getAvailableUsername("9001"), 0) << "needs nobody signed in";
}

TEST_F(SocialModuleTest, TheGameHearsANegativeAnswerAsItsErrorEventOnTheNextTick)
{
    service().start();
    // forGame() turns a refusal into something a game can wait for: a negative answer is replaced
    // by a new id, and the given event, 195, follows under that id with code -21003.
    const int id = service().forGame(service().changePassword("secret"), 195);
    EXPECT_GE(id, 0);
    EXPECT_TRUE(mSocial.mEvents.empty()) << "never during the call";
    mSocial.mCore.mLoop.advance(0.2);
    ASSERT_EQ(mSocial.mEvents.size(), 1u);
    EXPECT_EQ(mSocial.mEvents[0].event, 195);
    EXPECT_EQ(mSocial.mEvents[0].requestId, id);
    EXPECT_EQ(mSocial.mEvents[0].data,
              fnd::Value(zelk::createStandardErrorDictionary("", "", "-21003", "", "")));
    // Event 0 stands for no error event, so the -2 comes back unchanged.
    EXPECT_EQ(service().forGame(-2, 0), -2) << "callers without an error event get the answer";
}

TEST_F(SocialModuleTest, TheAuthTokenRequestMatchesItsGoldenUrl)
{
    service().start();
    // The token holds characters with a meaning in a query: unescaped, the & would end the
    // parameter and the x would start another. They go out as %2B, %2F, %3D and %26.
    const int id = service().getAuthToken("12345", std::string("tok+/=&x"));
    EXPECT_GE(id, 0);
    // Module requests share one core state; module id 0x10000 and module state 3 tell this one
    // from the others.
    EXPECT_EQ(last().currState, zelk::K_STATE_MODULE_REQUEST);
    EXPECT_EQ(last().moduleId, 0x10000);
    EXPECT_EQ(last().moduleState, 3);
    EXPECT_EQ(last().requestId, id);
    EXPECT_EQ(last().requestType, "GET");
    EXPECT_EQ(last().url,
              "https://user.zelk.example/user/api/core/getAuthToken?hwId=77&apiVer=1.0.0&productId=45"
              "&sellId=123&uid=12345&encryptedToken=tok%2B%2F%3D%26x");
    EXPECT_EQ(mSocial.header("Content-Type"), "application/json");
    EXPECT_FALSE(mSocial.hasHeader("AuthToken")) << "user-service GET states carry no token header";
}

TEST_F(SocialModuleTest, EmptyEncryptedTokensQueueNothing)
{
    service().start();
    // The answer is 0, not a negative number, and the failure is told by event 264 itself, which
    // is there before the call returns.
    EXPECT_EQ(service().getAuthToken("1", std::string()), 0);
    ASSERT_EQ(mSocial.mEvents.size(), 1u) << "sent at once, not delayed";
    EXPECT_EQ(mSocial.mEvents[0].event, 264);
    // This call holds its event 163 back until the loop runs, so a caller sees the return value
    // first.
    EXPECT_EQ(service().authenticateWexlaUser("1", std::nullopt), 0);
    EXPECT_EQ(mSocial.mEvents.size(), 1u) << "delayed";
    mSocial.mCore.mLoop.advance(0.2);
    ASSERT_EQ(mSocial.mEvents.size(), 2u);
    EXPECT_EQ(mSocial.mEvents[1].event, 163);
    EXPECT_TRUE(mSocial.engine().controller().requestsQ().empty());
}

TEST_F(SocialModuleTest, QueriesFollowTheStateRules)
{
    mSocial.signIn();
    struct Case {
        const char* why;
        std::function<int()> queue;
        // Comparing the end alone keeps the common parameters in front out of the table; the
        // golden URL test covers them.
        std::string tail; // the URL's end
    };
    // Pages below 1 become 1. In a search @ stays as it is while a space becomes %20. No size list
    // means 0,1,2, but an empty list drops the size parameter. Empty comments and templates are
    // left out, and = and & within a value are escaped, as in hi%3Dyou and A%26B.
    const Case cases[] = {
        {"page 0 sends page 1", [&] { return service().module()->searchUser(std::string("a@b c"), 0); },
         "&searchString=a@b%20c&pageNumber=1"},
        {"negative page", [&] { return service().module()->searchUser(std::string("x"), -4); },
         "&pageNumber=1"},
        {"sizes 0 and 2",
         [&] {
             return service().getAvatarsByGalleryId(12, std::vector<int>{0, 2}, std::nullopt);
         },
         "/avatar/gallery/12/avatars?size=0,2"},
        {"no sizes", [&] { return service().getAvatarsByGalleryId(12, std::nullopt, std::nullopt); },
         "/avatar/gallery/12/avatars?size=0,1,2"},
        {"no sizes left, a status",
         [&] { return service().getAvatarsByGalleryId(3, std::vector<int>{}, "NEW"); },
         "/avatar/gallery/3/avatars?status=NEW"},
        {"sizes and a status", [&] { return service().getAvatarsByGalleryId(3, std::vector<int>{1}, "A&B"); },
         "?size=1&status=A%26B"},
        {"no comment, no template",
         [&] { return service().inviteFriend(42, std::string(), std::string(), std::nullopt); },
         "/friends/inviteFriend?quorvexId=9001&friendId=42"},
        {"comment and template encoded",
         [&] { return service().inviteFriend(42, std::string("hi=you"), std::string("t 1"), std::nullopt); },
         "?quorvexId=9001&friendId=42&comment=hi%3Dyou&emailtemplate=t%201"},
        {"user avatars",
         [&] {
             // Several user ids share one path part, divided by semicolons, so an id with a
             // semicolon in it would read as two.
             return service().getAvatarsByUserIds({"11", "12"});
         },
         "/avatar/user/11;12/avatars?size=0,1,2"},
        {"friend ids", [&] { return service().getFriendIdListPrivate(); },
         "/friends/user/9001/globalgroup/friendIds"},
        {"received invitations", [&] { return service().getPendingReceivedInvites(); },
         "https://friends.zelk.example/friends/retrieveInvitation?quorvexId=9001"},
        {"discoverable", [&] { return service().changeDiscoverableByFacebookStatus(true); },
         "&quorvexUid=9001&discoverable=EVERYONE&authToken=tok"},
        {"e-mail visible to no one", [&] { return service().changeEmailVisibility(1); },
         "&quorvexUid=9001&visible=NO_ONE&authToken=tok"},
    };
    for (const Case& c : cases) {
        // A refused call queues nothing and last() would still show the case before, so the answer
        // is checked first.
        ASSERT_GE(c.queue(), 0) << c.why;
        const std::string& url = last().url;
        // size() is unsigned: with a URL shorter than the tail the subtraction would wrap round
        // and substr() would throw.
        ASSERT_GE(url.size(), c.tail.size()) << c.why;
        EXPECT_EQ(url.substr(url.size() - c.tail.size()), c.tail) << c.why << ": " << url;
    }
}

TEST_F(SocialModuleTest, FriendsAndAvatarRequestsCarryTheTokenHeaderAndNoClientPrefix)
{
    // The token is given with its markers: each /authtoken/ is cut out, the trailing one too, so
    // the header reads abcdef.
    mSocial.signIn("abc/authtoken/def/authtoken/");
    // The source goes into a header and not into the query, and the URL has none of hwId, apiVer,
    // productId and sellId.
    service().inviteFriend(42, std::nullopt, std::nullopt, std::string("game"));
    EXPECT_EQ(last().url, "https://friends.zelk.example/friends/inviteFriend?quorvexId=9001&friendId=42");
    EXPECT_EQ(mSocial.header("AuthToken"), "abcdef");
    EXPECT_EQ(mSocial.header("source"), "game");
    // An empty text leaves the header out instead of sending it without a value; deleteFriend()
    // then shows that no source lingers from an earlier request.
    service().inviteFriend(42, std::nullopt, std::nullopt, std::string());
    EXPECT_FALSE(mSocial.hasHeader("source")) << "an empty source sends none";
    service().deleteFriend(42);
    EXPECT_FALSE(mSocial.hasHeader("source"));
    EXPECT_EQ(mSocial.header("AuthToken"), "abcdef");
    // The locale travels as a header as well, so it does not show in the gallery URL.
    service().getFrontEndGalleries("de_DE");
    EXPECT_EQ(last().url, "https://avatar.zelk.example/avatar/galleries/frontend");
    EXPECT_EQ(mSocial.header("locale"), "de_DE");
    service().getFrontEndGalleries("");
    EXPECT_FALSE(mSocial.hasHeader("locale"));
}

TEST_F(SocialModuleTest, BodiesFollowTheStateRules)
{
    mSocial.signIn();
    // Of the three relations tried, 4 opens the profile to everyone, while 1 and 0 both close it.
    for (const auto& [relation, text] :
         {std::pair{4, "Everyone"}, std::pair{1, "NoOne"}, std::pair{0, "NoOne"}}) {
        service().setProfilePrivacy(relation);
        EXPECT_EQ(last().requestType, "POST");
        EXPECT_EQ(last().url, "https://friends.zelk.example/friends/user/9001/visibility");
        EXPECT_EQ(mSocial.body(), text) << "the whole body, no JSON";
    }

    // Unlike the friends calls, setting an avatar sends the client parameters: hwId and the API
    // version stand in the query and again in the body.
    service().setUserAvatar(7);
    EXPECT_EQ(last().url,
              "https://avatar.zelk.example/avatar/7/user/9001?hwId=77&apiVer=1.0.2&productId=45&sellId=123");
    // Parsed before comparing, so the order of the keys does not matter here; the test of whole
    // requests at the end pins the bytes.
    EXPECT_EQ(fnd::parseJson(mSocial.body()),
              fnd::Value(fnd::Dictionary{{"hwId", 77}, {"clientApiVersion", "1.0.2"}}));

    // Empty id lists add no keys of their own, which leaves hwId and clientApiVersion.
    service().module()->getUserInfo({}, {});
    EXPECT_EQ(fnd::parseJson(mSocial.body()),
              fnd::Value(fnd::Dictionary{{"hwId", 77}, {"clientApiVersion", "1.0.2"}}));

    service().module()->searchUsersByEmail({"Ana@Example.COM", "b@c.d"});
    const auto searched = fnd::parseJson(mSocial.body());
    ASSERT_TRUE(searched && searched->asDictionary());
    EXPECT_EQ((*searched->asDictionary())["emails"],
              fnd::Value(fnd::Array{fnd::Value("ana@example.com"), fnd::Value("b@c.d")}));
    service().module()->getRegisteredUsersByEmail(fnd::Array{fnd::Value("Ana@Example.COM")});
    EXPECT_NE(mSocial.body().find("Ana@Example.COM"), std::string::npos) << "sent unchanged";

    // The password is escaped, n&w=pw becoming n%26w%3Dpw, or it would break into two parameters.
    service().changePassword("n&w=pw");
    EXPECT_EQ(last().requestType, "PUT");
    EXPECT_TRUE(last().postData.empty()) << "a PUT carries its data in the query";
    EXPECT_NE(last().url.find("&uid=500&newPassword=n%26w%3Dpw&authToken=tok"), std::string::npos)
        << last().url;
}

TEST_F(SocialModuleTest, ANonDecimalPathIdIsRefusedAndFailsAsOneEvent)
{
    mSocial.signIn();
    // These ids become part of the URL's path, so nothing but the digits 0 to 9 may pass. The list
    // holds a path, an empty text, a sign, the semicolon that divides ids, and full-width digits,
    // which take several bytes each in UTF-8 and are no ASCII digits.
    for (const char* id : {"12/../admin", "", "-3", "1;2", "１２"}) {
        mSocial.mEvents.clear();
        const int requestId = service().checkProfileVisibility(id);
        ASSERT_GE(requestId, 0);
        // Refusal leaves the URL empty instead of queueing nothing: the caller still gets an id,
        // and the request then fails as one event 36 under it.
        EXPECT_EQ(last().url, "") << id;
        mSocial.mCore.mLoop.advance(2.0);
        ASSERT_EQ(mSocial.mEvents.size(), 1u) << id;
        EXPECT_EQ(mSocial.mEvents[0].event, 36);
        EXPECT_EQ(mSocial.mEvents[0].requestId, requestId);
        EXPECT_TRUE(mSocial.mCore.mHttp.requests().empty()) << "nothing reaches a server";
    }
    EXPECT_GE(service().getAvatarsByUserIds({"11", "x"}), 0);
    EXPECT_EQ(last().url, "") << "every id of the list must be decimal";
    // Numbers are held to the same rule: the minus sign of -5 makes the text non-decimal.
    service().getAvatarsByGalleryId(-5, std::nullopt, std::nullopt);
    EXPECT_EQ(last().url, "");
}

// Replies handed to the module as the core passes them, with the events the game hears.
class SocialRepliesTest : public SocialModuleTest {
protected:
    // reply() calls through module(), which is null until the service is started; signing in
    // through the harness sees to that.
    void SetUp() override { mSocial.signIn(); }
    // Hands a body to the module under request id 70 and expects exactly one event for it. States
    // that send none, such as 18 and 49, have to be tested by calling networkDone() directly. When
    // no event came an empty one is returned, so the caller goes on instead of reading an empty
    // list.
    zelkTest::GameEvent reply(int moduleState, const fnd::Dictionary& body)
    {
        mSocial.mEvents.clear();
        service().module()->networkDone(70, moduleState, body);
        EXPECT_EQ(mSocial.mEvents.size(), 1u);
        return mSocial.mEvents.empty() ? zelkTest::GameEvent{0, 0, fnd::Value()} : mSocial.mEvents[0];
    }
    zelkTest::GameEvent xml(int moduleState, const std::string& text)
    {
        return reply(moduleState, {{"data", text}, {"dataSize", int64_t(text.size())}});
    }
    // Gives an empty dictionary for data of another kind, so that a wrong result fails an
    // expectation and is not a null dereference. The reference points into the event, so a test
    // that passes a temporary and uses the result later has to copy it, as auto without & does.
    static const fnd::Dictionary& dict(const zelkTest::GameEvent& e)
    {
        static const fnd::Dictionary none;
        return e.data.asDictionary() ? *e.data.asDictionary() : none;
    }
};

TEST_F(SocialRepliesTest, EventsFollowTheResultCodeAndTheXmlError)
{
    struct Case {
        const char* why;
        int state;
        fnd::Dictionary body;
        int event;
    };
    const std::string error = R"(<?xml version="1.0"?><error code="22011"/>)";
    // The body's shape decides. An XML error with a code gives the state's error event, and one
    // without a code counts as success, as do an empty body, a very short text and XML that cannot
    // be parsed. An HTML page gives event 36. In JSON, -1 and -5 give event 36, while -10001 gives
    // the state's own error event, 264.
    const Case cases[] = {
        {"XML error code", 23, {{"data", error}}, 204},
        {"prolog in capitals", 23, {{"data", R"(<?XML version="1.0"?><error code="5"/>)"}}, 204},
        {"error without code", 23, {{"data", R"(<?xml version="1.0"?><error/>)"}}, 203},
        {"HTML page", 23, {{"data", "<html>busy</html>"}}, 36},
        {"short text: no document", 23, {{"data", "<a/>"}}, 203},
        {"empty body", 23, {{"data", ""}}, 203},
        {"unparsable XML", 23, {{"data", "<?xml broken"}}, 203},
        {"JSON success", 3, {{"resultCode", 0}}, 263},
        {"JSON -1", 3, {{"resultCode", -1}}, 36},
        {"JSON -5", 3, {{"resultCode", -5}}, 36},
        {"JSON -10001", 3, {{"resultCode", -10001}}, 264},
        {"neither code nor data", 3, {}, 36},
        {"state 34 not fetched", 34, {{"resultCode", -20020}}, 215},
        {"set avatar ignores XML errors", 39, {{"data", error}}, 237},
    };
    for (const Case& c : cases) {
        const auto e = reply(c.state, c.body);
        EXPECT_EQ(e.event, c.event) << c.why;
        EXPECT_EQ(e.requestId, 70) << c.why;
    }

    const auto xmlError = xml(23, error);
    // An XML error brings a code but no reason; in the JSON error below, the message fills the
    // reason field.
    EXPECT_EQ(xmlError.data, fnd::Value(zelk::createStandardErrorDictionary("", "", "22011", "", "")));
    const auto jsonError = reply(3, {{"resultCode", -10001}, {"message", "bad token"}});
    EXPECT_EQ(jsonError.data,
              fnd::Value(zelk::createStandardErrorDictionary("", "", "-10001", "bad token", "")));
    // State 34 turns the code -20020 into an ordinary answer: event 215 with NOT_FETCHED as the
    // value and the result code rewritten to the text 0.
    const auto notFetched = reply(34, {{"resultCode", -20020}});
    EXPECT_EQ(notFetched.data,
              fnd::Value(fnd::Dictionary{{"facebookOptin", "NOT_FETCHED"}, {"resultCode", "0"}}));
    // The failure shows in the event number alone, since the result still says error 0; a reader
    // must not judge by the data.
    const auto failure = xml(23, "<html>busy</html>");
    EXPECT_EQ(failure.data, fnd::Value(fnd::Dictionary{{"error", 0}})) << "the state's empty result";
}

TEST_F(SocialRepliesTest, XmlResultsAreReadPerState)
{
    // The second invitation has no user id and is dropped; the third has no comment and gets an
    // empty one. auto makes a copy here, which outlives the temporary event the reference points
    // into.
    auto invitations =
        dict(xml(27, R"(<?xml version="1.0"?><invitations>)"
                     R"(<invitation><inviter><userId>11</userId></inviter><comment>hi</comment></invitation>)"
                     R"(<invitation><inviter/><comment>skipped</comment></invitation>)"
                     R"(<invitation><inviter><userId>12</userId></inviter></invitation></invitations>)"));
    EXPECT_EQ(invitations["invitations"],
              fnd::Value(fnd::Array{fnd::Value(fnd::Dictionary{{"userId", "11"}, {"comment", "hi"}}),
                                    fnd::Value(fnd::Dictionary{{"userId", "12"}, {"comment", ""}})}));

    // Here the list holds plain ids, and a user without one is dropped.
    auto pending =
        dict(xml(28, R"(<?xml version="1.0"?><users><user><userId>5</userId></user><user/></users>)"));
    EXPECT_EQ(pending["invitations"], fnd::Value(fnd::Array{fnd::Value("5")}));
    EXPECT_EQ(pending["error"], fnd::Value(0));

    // link packs the image addresses into one text divided by semicolons: s;m fills imageUrl and
    // imageUrlMedium in that order.
    auto avatars = dict(xml(38, R"(<?xml version="1.0"?><users>)"
                                R"(<user><userId>5</userId><avatar><avatarId>9</avatarId><link>s;m</link>)"
                                R"(<isRecent>true</isRecent></avatar></user><user><avatar/></user>)"
                                R"(<user><userId>6</userId></user></users>)"));
    const fnd::Array* list = avatars["userAvatars"].asArray();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    const fnd::Dictionary& first = *(*list)[0].asDictionary();
    auto avatar = first["avatar"].asObjectOf<zelk::IdentityAvatar>();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->avatarId, 9);
    EXPECT_EQ(avatar->imageUrl, zelk::OptionalText("s"));
    EXPECT_EQ(avatar->imageUrlMedium, zelk::OptionalText("m"));
    EXPECT_FALSE(avatar->imageUrlLarge) << "two parts leave the large one unset";
    EXPECT_TRUE(avatar->isRecent);
    // Unlike the lists above, a user without an id keeps a place here, so the positions match
    // those in the document.
    EXPECT_TRUE((*list)[1].asDictionary()->empty()) << "no id: an empty entry";
    EXPECT_EQ(*(*list)[2].asDictionary(), (fnd::Dictionary{{"quorvexId", "6"}}));

    auto galleries =
        dict(xml(36, R"(<?xml version="1.0"?><gallerys><gallery><galleryId>3</galleryId>)"
                     R"(<galleryName>Cars</galleryName><lastUpdateTime>Mon Mar 2 10:20:30 GMT 2026)"
                     R"(</lastUpdateTime></gallery></gallerys>)"));
    const fnd::Array* galleryList = galleries["galleryList"].asArray();
    ASSERT_TRUE(galleryList && galleryList->size() == 1);
    auto gallery = (*galleryList)[0].asObjectOf<zelk::IdentityAvatarGallery>();
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->galleryId, 3);
    EXPECT_EQ(gallery->galleryName, zelk::OptionalText("Cars"));
    ASSERT_TRUE(gallery->lastUpdateTime);
    // Midnight GMT on 2 March 2026 is 1772409600, and 10:20:30 adds 37230 seconds.
    EXPECT_EQ(gallery->lastUpdateTime->secondsSince1970, 1772446830.0);
    EXPECT_FALSE(gallery->galleryText);

    // The text true becomes the number 1, while the privacy setting of state 46 is passed on as
    // its text.
    EXPECT_EQ(dict(xml(45, R"(<?xml version="1.0"?><result>true</result>)"))["profileVisible"],
              fnd::Value(1));
    EXPECT_EQ(dict(xml(46, R"(<?xml version="1.0"?><result>FRIENDS</result>)"))["privacySetting"],
              fnd::Value("FRIENDS"));
    EXPECT_EQ(xml(47, R"(<?xml version="1.0"?><ok/>)").data, fnd::Value(fnd::Dictionary{{"resultCode", 0}}));
    const auto refused = xml(47, R"(<?xml version="1.0"?><error code="7"/>)");
    EXPECT_EQ(refused.event, 258);
    // A missing element leaves its key out, so a reader has to test for the key before use.
    EXPECT_FALSE(dict(xml(46, R"(<?xml version="1.0"?><none/>)")).contains("privacySetting"));
    EXPECT_EQ(dict(xml(37, "")), (fnd::Dictionary{{"error", 0}})) << "an empty body: success, empty results";
}

// A result as text: records by their kind and id, containers by their items, the rest as JSON.
std::string Shown(const fnd::Value& value)
{
    // Containers recurse, so a record deep within a list is shown by its kind too.
    if (const fnd::Dictionary* d = value.asDictionary()) {
        std::string out = "{";
        for (const auto& [key, item] : *d)
            out += (out.size() > 1 ? ", " : "") + key + ": " + Shown(item);
        return out + "}";
    }
    if (const fnd::Array* list = value.asArray()) {
        std::string out = "[";
        for (const fnd::Value& item : *list)
            out += (out.size() > 1 ? ", " : "") + Shown(item);
        return out + "]";
    }
    // The object kinds are tried one after another; what matches none falls through to JSON, where
    // texts keep their quotes.
    if (auto avatar = value.asObjectOf<zelk::IdentityAvatar>())
        return "avatar " + std::to_string(avatar->avatarId);
    if (auto gallery = value.asObjectOf<zelk::IdentityAvatarGallery>())
        return "gallery " + std::to_string(gallery->galleryId);
    // The word found stands for the discoverable flag, so opt-in 4 found is visibility 4 with
    // discovery on.
    if (auto status = value.asObjectOf<zelk::IdentityEmailOptInStatus>())
        return "opt-in " + std::to_string(int(status->visibility)) +
               (status->discoverableByEmail ? " found" : "");
    return fnd::toJson(value).value_or("?");
}

// One module state with its three outcomes, in the order of the bodies the test sends: the full
// document, the XML error, the JSON reply.
struct ModuleStateCase {
    int state;
    const char* outcomes[3];
};

// A row gives event number and result. States that expect JSON keep their event for a document and
// pass it on under data, an error document included; states that read XML have a second event for
// the error, one above the first. An empty text means that the game hears nothing, as for 18 and
// 49. State 40 gives opt-in 1 for both documents, since they hold no visibility to read.
const ModuleStateCase kModuleStateCases[] = {
    {1,
     {"164 {data: the document}", "164 {data: the error}",
      R"(164 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {2,
     {"289 {data: the document}", "289 {data: the error}",
      R"(289 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {3,
     {"263 {data: the document}", "263 {data: the error}",
      R"(263 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {5,
     {"184 {data: the document}", "184 {data: the error}",
      R"(184 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {6,
     {"187 {data: the document}", "187 {data: the error}",
      R"(187 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {8,
     {"166 {data: the document}", "166 {data: the error}",
      R"(166 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {9,
     {"191 {data: the document}", "191 {data: the error}",
      R"(191 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {10,
     {"250 {data: the document}", "250 {data: the error}",
      R"(250 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {15,
     {"198 {data: the document}", "198 {data: the error}",
      R"(198 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {17,
     {"248 {data: the document}", "248 {data: the error}",
      R"(248 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {18, {"", "", ""}},
    {22,
     {"196 {data: the document}", "196 {data: the error}",
      R"(196 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {23,
     {"203 {error: 0}",
      R"(204 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "203 {error: 0}"}},
    {24,
     {"100 {error: 0}",
      R"(101 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "100 {error: 0}"}},
    {25,
     {"199 {error: 0}",
      R"(200 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "199 {error: 0}"}},
    {26,
     {"201 {error: 0}",
      R"(202 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "201 {error: 0}"}},
    {27,
     {R"(171 {error: 0, invitations: [{userId: "11", comment: "hi"}]})",
      R"(172 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "171 {error: 0}"}},
    {28,
     {R"(169 {error: 0, invitations: ["5"]})",
      R"(170 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "169 {error: 0}"}},
    {30,
     {"207 {error: 0}",
      R"(208 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "207 {error: 0}"}},
    {31,
     {"209 {error: 0}",
      R"(210 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "209 {error: 0}"}},
    {33,
     {"213 {data: the document}", "213 {data: the error}",
      R"(213 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {34,
     {"215 {data: the document}", "215 {data: the error}",
      R"(215 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {35,
     {"217 {data: the document}", "217 {data: the error}",
      R"(217 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {36,
     {"221 {error: 0, galleryList: [gallery 3]}",
      R"(222 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "221 {error: 0}"}},
    {37,
     {"223 {error: 0, avatarList: [avatar 4]}",
      R"(224 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "223 {error: 0}"}},
    {38,
     {R"(108 {error: 0, userAvatars: [{quorvexId: "5", avatar: avatar 9}]})",
      R"(109 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "108 {error: 0}"}},
    {39,
     {"237 {data: the document}", "237 {data: the error}",
      R"(237 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {40, {"173 {status: opt-in 1}", "173 {status: opt-in 1}", "173 {status: opt-in 4 found, resultCode: 0}"}},
    {41,
     {"225 {data: the document}", "225 {data: the error}",
      R"(225 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {42,
     {"227 {data: the document}", "227 {data: the error}",
      R"(227 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {43,
     {"229 {data: the document}", "229 {data: the error}",
      R"(229 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {44,
     {"239 {data: the document}", "239 {data: the error}",
      R"(239 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {45,
     {"255 {error: 0, profileVisible: 1}",
      R"(256 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "255 {error: 0}"}},
    {46,
     {R"(179 {error: 0, privacySetting: "true"})",
      R"(180 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "179 {error: 0}"}},
    {47,
     {"257 {resultCode: 0}",
      R"(258 {errorType: "", errorField: "", errorCode: "7", errorReason: "", errorSeverity: ""})",
      "257 {resultCode: 0}"}},
    {48,
     {"189 {data: the document}", "189 {data: the error}",
      R"(189 {resultCode: 0, showEmail: "EVERYONE", discoverableEmail: "EVERYONE"})"}},
    {49, {"", "", ""}},
};

// Every state of the module with a document holding every element a state reads, an error
// document and a JSON reply: the event the game hears and its result.
TEST_F(SocialRepliesTest, EveryStateWithADocumentAnErrorAndJson)
{
    // A single text serves every state because each picks out its own elements and passes over the
    // rest: state 38 finds avatar 9 below user 5, and state 37 finds avatar 4 in the avatars list.
    const std::string document =
        R"(<?xml version="1.0"?><r><invitation><inviter><userId>11</userId></inviter><comment>hi</comment>)"
        R"(</invitation><users><user><userId>5</userId><avatar><avatarId>9</avatarId></avatar></user></users>)"
        R"(<gallerys><gallery><galleryId>3</galleryId></gallery></gallerys>)"
        R"(<avatars><avatar><avatarId>4</avatarId></avatar></avatars><result>true</result></r>)";
    const fnd::Dictionary bodies[] = {
        {{"data", document}},
        {{"data", R"(<?xml version="1.0"?><error code="7"/>)"}},
        {{"resultCode", 0}, {"showEmail", "EVERYONE"}, {"discoverableEmail", "EVERYONE"}},
    };
    // The events the game hears, the bodies' texts named.
    auto outcome = [&](int state, const fnd::Dictionary& body) {
        // reply() cannot be used here, as it insists on one event and two of the states send none.
        mSocial.mEvents.clear();
        service().module()->networkDone(70, state, body);
        std::string out;
        for (const zelkTest::GameEvent& e : mSocial.mEvents)
            out += (out.empty() ? "" : "; ") + std::to_string(e.event) + " " + Shown(e.data);
        // Shown() is applied to the body text as well, so that quotes and escapes match what
        // stands in the outcome. Each turn searches from the start again; this ends, because the
        // names put in do not contain the text they replace.
        for (const auto& [text, name] : {std::pair{Shown(bodies[0]["data"]), "the document"},
                                         std::pair{Shown(bodies[1]["data"]), "the error"}})
            for (size_t at = out.find(text); at != std::string::npos; at = out.find(text))
                out.replace(at, text.size(), name);
        return out;
    };
    for (const ModuleStateCase& c : kModuleStateCases)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(outcome(c.state, bodies[i]), c.outcomes[i]) << c.state << ", body " << i;
}

TEST_F(SocialRepliesTest, FriendIdsAndEmailOptInAreRead)
{
    // 18446744073709551615 is 2^64 - 1 and does not fit a signed 64-bit number, so it is held at
    // 9223372036854775807. A user without an id counts as 0 here and is not dropped.
    const std::string ids =
        R"(<?xml version="1.0"?><users><user><userId>18446744073709551615</userId></user>)"
        R"(<user><userId>12</userId></user><user/></users>)";
    mSocial.mEvents.clear();
    service().module()->networkDone(70, 49, {{"data", ids}});
    EXPECT_TRUE(mSocial.mEvents.empty()) << "a friend-id list is the service's own business";
    EXPECT_EQ(mSocial.mpCache->mFriends, (std::vector<std::string>{"9223372036854775807", "12", "0"}));

    // The two settings are read apart from each other: EVERYONE gives visibility 4, and NO_ONE
    // gives a false discoverable flag.
    const auto everyone =
        reply(40, {{"resultCode", 0}, {"showEmail", "EVERYONE"}, {"discoverableEmail", "NO_ONE"}});
    EXPECT_EQ(everyone.event, 173);
    auto status = dict(everyone)["status"].asObjectOf<zelk::IdentityEmailOptInStatus>();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->visibility, 4);
    EXPECT_FALSE(status->discoverableByEmail);
    // Without showEmail the visibility falls back to 1, the value that changeEmailVisibility()
    // sends as NO_ONE, so missing data reads as the closed setting.
    auto missing =
        dict(reply(40, {{"resultCode", 0}}))["status"].asObjectOf<zelk::IdentityEmailOptInStatus>();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->visibility, 1);
}

TEST_F(SocialRepliesTest, TheHandlerBuildsUsersAndDropsWhatItMustNotDeliver)
{
    // The cached friend list decides the mark: 11 is in it and gets 2, 12 is not and gets 1. The
    // ids arrive as numbers here, while the cache holds them as texts.
    mSocial.mpCache->mFriends = {"11"};
    const auto found =
        reply(9, {{"resultCode", 0},
                  {"userInfo", fnd::Array{fnd::Value(fnd::Dictionary{{"quorvexId", 11}, {"username", "a"}}),
                                          fnd::Value(fnd::Dictionary{{"quorvexId", 12}})}}});
    EXPECT_EQ(found.event, 191);
    const fnd::Array* users = dict(found)["userInfo"].asArray();
    ASSERT_TRUE(users && users->size() == 2);
    EXPECT_EQ((*users)[0].asObjectOf<zelk::SocialUser>()->is_friend, 2);
    EXPECT_EQ((*users)[1].asObjectOf<zelk::SocialUser>()->is_friend, 1);

    // For a sign-in the plain user dictionary of the reply comes out as a SocialUser under
    // userInfo, and the cache notes the login once.
    const auto signedIn =
        reply(1, {{"resultCode", 0}, {"user", fnd::Dictionary{{"uid", 500}, {"email", "a@b"}}}});
    EXPECT_EQ(signedIn.event, 164);
    auto user = dict(signedIn)["userInfo"].asObjectOf<zelk::SocialUser>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, zelk::OptionalText("a@b"));
    EXPECT_EQ(mSocial.mpCache->miLoginTimes, 1);

    mSocial.mEvents.clear();
    service().module()->networkDone(70, 18, {{"resultCode", 0}});
    EXPECT_TRUE(mSocial.mEvents.empty()) << "mapping a Facebook id is not delivered";
    // networkError() has no body to judge, so even state 23, which has an error event of its own,
    // ends in event 36.
    service().module()->networkError(71, 23);
    ASSERT_EQ(mSocial.mEvents.size(), 1u);
    EXPECT_EQ(mSocial.mEvents[0].event, 36) << "a transport failure is the network-failure event";

    // A reply can still arrive after stop(), when there is no module any more, so the handler has
    // to swallow the event quietly.
    service().stop();
    mSocial.mEvents.clear();
    service().handleEvent(164, 1, fnd::Value(), false);
    EXPECT_TRUE(mSocial.mEvents.empty()) << "dropped while not started";
}

TEST_F(SocialModuleTest, SecretsNeverReachTheLog)
{
    mSocial.engine().debugLog().setEnabled(true);
    // Each value that must stay out of the log contains the word SECRET, so one search covers the
    // token, the passwords and the encrypted token. The log was switched on before this call, so
    // lines written while signing in are searched as well.
    mSocial.signIn("tok-SECRET");
    service().changePassword("pw-SECRET");
    service().getAuthToken("1", std::string("enc-SECRET"));
    service().mapFacebookUser("42");
    service().module()->authenticateWexlaUser("1", std::string("a@b"), std::string("pw2-SECRET"));
    service().reportUser("43", "spam", std::nullopt);
    mSocial.mCore.mLoop.advance(45.0);
    // Requests sent and lines logged are asked for first; with an empty log the loop would pass
    // without having checked a thing.
    EXPECT_GE(mSocial.mCore.mHttp.requests().size(), 5u);
    ASSERT_FALSE(mSocial.mCore.mLogLines.empty()) << "the requests were logged";
    for (const std::string& line : mSocial.mCore.mLogLines)
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(SocialModuleTest, ErrorResultsAreFormattedOnce)
{
    EXPECT_TRUE(zelk::autoFormatWexlaErrorResults(fnd::Value()).isNull());
    // errorCode marks a result that is already formatted, so it comes back as it is, with x still
    // in it.
    const fnd::Value formatted(fnd::Dictionary{{"errorCode", "1"}, {"x", 2}});
    EXPECT_EQ(zelk::autoFormatWexlaErrorResults(formatted), formatted);
    // With both keys there, error is taken before resultCode: the code is 7, written as text.
    EXPECT_EQ(
        zelk::autoFormatWexlaErrorResults(fnd::Value(fnd::Dictionary{{"error", 7}, {"resultCode", -1}})),
        fnd::Value(zelk::createStandardErrorDictionary("", "", "7", "", "")));
}

TEST_F(SocialModuleTest, TheRenewalTimerFiresAfter1140SecondsAndOnlyRenewsWhenItMay)
{
    int renewals = 0;
    zelk::SocialLinks links;
    links.makeCache = [] {
        auto cache = std::make_unique<zelkTest::CountingCache>();
        cache->mEncryptedToken = "enc";
        return cache;
    };
    bool loggingIn = false;
    // Captured by reference, so the test can let a login begin later by changing the variable.
    links.isLoggingIn = [&] { return loggingIn; };
    // The renewal is handed the user's id and the encrypted token the cache holds, not the current
    // token tok.
    links.renewAuthToken = [&](const std::string& haldrimId, const std::string& encrypted) {
        EXPECT_EQ(haldrimId, "500");
        EXPECT_EQ(encrypted, "enc");
        ++renewals;
    };
    zelk::SocialService own(mSocial.mCore.sdk(), links);
    own.start();
    own.setAuthToken(std::string("tok"));
    own.setLoggedIn(true);
    EXPECT_EQ(own.authTokenRenewInterval(), 1200.0);
    // The timer runs the interval less a minute: 1200 - 60 = 1140 s. The two steps below stop at
    // 1139.9 s and 1140.1 s, one on either side.
    own.resetRenewAuthTokenTimer();
    mSocial.mCore.mLoop.advance(1139.9);
    EXPECT_EQ(renewals, 0);
    mSocial.mCore.mLoop.advance(0.2);
    EXPECT_EQ(renewals, 1);
    EXPECT_FALSE(own.renewTimerArmed()) << "the renewal re-arms it when it succeeds";

    loggingIn = true;
    // The timer is used up even when a login in progress keeps it from renewing; it does not arm
    // itself again to try later.
    own.resetRenewAuthTokenTimer();
    mSocial.mCore.mLoop.advance(1141);
    EXPECT_EQ(renewals, 1) << "not while a login is in progress";
    EXPECT_FALSE(own.renewTimerArmed());

    // logOut() tells whether anybody was signed in: 1 the first time, 0 the second. It takes the
    // token away as well.
    EXPECT_EQ(own.logOut(), 1);
    EXPECT_EQ(own.logOut(), 0) << "nobody signed in any more";
    EXPECT_FALSE(own.authToken());
    own.stop();
}

// A plain TEST, because the environment is part of the settings a harness is built from, and each
// case needs a harness of its own.
TEST(SocialModuleEnvironmentTest, TheServersFollowTheEnvironment)
{
    struct Case {
        const char* environment;
        bool integration;
    };
    // Upper and lower case count, so Stage is not stage, while stage-custom is an integration
    // environment too. Stage and the empty name end up on the same servers as live.
    const Case cases[] = {{"stage-custom", true}, {"stage", true}, {"Stage", false}, {"int", true},
                          {"test", true},         {"dev", true},   {"live", false},  {"", false}};
    for (const Case& c : cases) {
        SocialHarness social(zelk::SocialServerAddresses(), nullptr,
                             std::string(SocialHarness::K_INFO) + "ServerEnvironment=" + c.environment +
                                 "\n");
        social.service().start();
        EXPECT_EQ(social.service().module()->friendsServer(),
                  c.integration ? "https://friends-int.zelk.example" : "https://friends.zelk.example")
            << c.environment;
        EXPECT_EQ(social.service().module()->avatarServer(),
                  c.integration ? "https://avatar-int.zelk.example" : "https://avatar.zelk.example")
            << c.environment;
    }
}

} // namespace

namespace {

// The whole request as it goes out: method, URL, every header in its order and the body.
std::string SocialModuleWireText(const zelk::RequestRecord& record)
{
    std::string text = record.requestType + " " + record.url + "\n";
    // Headers are written in the order the record holds them, so a header that moves fails the
    // comparison as much as a missing one.
    for (const auto& [name, value] : record.requestHeaders)
        text += name + ": " + value + "\n";
    // The body is appended as raw bytes with no line end after it, so the text of a GET ends with
    // its last header line.
    text.append(record.postData.begin(), record.postData.end());
    return text;
}

// Each server's and body's kind of request, byte for byte: the token's header cleaned of its
// markers, the source and locale headers, the core's headers after the module's, the bodies.
TEST_F(SocialModuleTest, RequestsGoOutWholeAsDescribed)
{
    mSocial.signIn("abc/authtoken/def");
    struct Case {
        const char* why;
        std::function<int()> queue;
        const char* wire;
    };
    // The token's markers are cut from the header alone: the mapFacebookUser body still carries
    // abc/authtoken/def. A user-service post does not get the AuthToken header by itself, as
    // getUserInfo shows by having none. In a JSON body the state's own fields come first, then
    // hwId and clientApiVersion.
    const Case cases[] = {
        {"friend ids", [&] { return service().getFriendIdListPrivate(); },
         "GET https://friends.zelk.example/friends/user/9001/globalgroup/friendIds\n"
         "AuthToken: abcdef\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"},
        {"received invitations", [&] { return service().getPendingReceivedInvites(); },
         "GET https://friends.zelk.example/friends/retrieveInvitation?quorvexId=9001\n"
         "AuthToken: abcdef\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"},
        {"an invitation from a source",
         [&] { return service().inviteFriend(42, std::nullopt, std::nullopt, std::string("game")); },
         "GET https://friends.zelk.example/friends/inviteFriend?quorvexId=9001&friendId=42\n"
         "AuthToken: abcdef\n"
         "source: game\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"},
        {"galleries in a locale", [&] { return service().getFrontEndGalleries("de_DE"); },
         "GET https://avatar.zelk.example/avatar/galleries/frontend\n"
         "AuthToken: abcdef\n"
         "locale: de_DE\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"},
        {"an avatar set, its body the core's", [&] { return service().setUserAvatar(7); },
         "POST https://avatar.zelk.example/avatar/7/user/9001?hwId=77&apiVer=1.0.2&productId=45&sellId=123\n"
         "AuthToken: abcdef\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"
         "{\"hwId\":77,\"clientApiVersion\":\"1.0.2\"}"},
        {"a privacy set, its body given", [&] { return service().setProfilePrivacy(4); },
         "POST https://friends.zelk.example/friends/user/9001/visibility\n"
         "AuthToken: abcdef\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"
         "Everyone"},
        {"a user service post", [&] { return service().module()->getUserInfo({"11"}, {}); },
         "POST "
         "https://user.zelk.example/user/api/core/getUserInfo?hwId=77&apiVer=1.0.2&productId=45&sellId=123\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"
         "{\"quorvexIds\":[\"11\"],\"hwId\":77,\"clientApiVersion\":\"1.0.2\"}"},
        {"a user service post with the token", [&] { return service().mapFacebookUser("fb1"); },
         "POST "
         "https://user.zelk.example/user/api/core/"
         "mapFacebookUser?hwId=77&apiVer=1.0.2&productId=45&sellId=123\n"
         "AuthToken: abcdef\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"
         "{\"uid\":\"500\",\"facebookId\":\"fb1\",\"authToken\":\"abc/authtoken/"
         "def\",\"hwId\":77,\"clientApiVersion\":\"1.0.2\"}"},
        {"user avatars",
         [&] {
             return service().getAvatarsByUserIds({"11", "12"});
         },
         "GET https://avatar.zelk.example/avatar/user/11;12/avatars?size=0,1,2\n"
         "AuthToken: abcdef\n"
         "VY-SELL-ID: 123\n"
         "VYM-USER-ID: 500\n"
         "Content-Type: application/json\n"
         "Accept-Encoding: gzip\n"},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.queue(), 0) << c.why;
        EXPECT_EQ(SocialModuleWireText(last()), c.wire) << c.why;
    }
}

} // namespace
