/*
 * Calls the content methods of the request builder and compares what they leave in the
 * controller's queue: state, method, URL and JSON body. The fixture sets the ids, server addresses
 * and social answers that those texts are built from, then empties the queue, so a test can call a
 * method and read the newest record through last(). The expected texts are written out in full, so
 * parameter order and escaping count too. The later tests build a story body a second way for
 * comparison, and check what happens to a request's parameters when the director's request has to
 * go first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "fnd/Json.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::CoreHarness;

// Each line is one key=value pair. The harness writes the text into the bundle before it makes the
// SDK, so a test cannot change these values afterwards.
const char* const K_INFO = "CFBundleVersion=1.2.3\nDisableDeviceUDID=YES\nCFBundleIdentifier=com.zelk.game\n";

class ContentRequestTest : public testing::Test {
protected:
    // The values are chosen to be recognisable in a URL: hwId=77, sellId=123, productId=45 and
    // uid=500 all differ, so two swapped parameters would show up in the comparison.
    ContentRequestTest()
    {
        zelk::CoreSdk& sdk = mCore.sdk();
        sdk.checkController();
        // The hardware id has to be known here. While it is unassigned, a request is queued behind
        // a director request, and the tests would find two records where they expect one.
        sdk.setHardwareId(77);
        sdk.setAppSellId(123);
        sdk.userInfo().m_iAppProdId = 45;
        sdk.userInfo().m_LangCode = "en";
        sdk.setUid(std::string("500"));
        for (const char* role : {"m2u", "drm", "user", "product"})
            mCore.engine().servers().current[role] = std::string("https://") + role + ".zelk.example";
        // The space in the token shows where escaping happens: a URL carries tok%20en, while a
        // JSON body keeps "tok en".
        requests().socialAuthToken = [] { return std::optional<std::string>("tok en"); };
        requests().socialOwnQuorvexId = [] { return std::optional<std::string>("9001"); };
        // The lambda reads the member when the builder asks, not now, so a test can change
        // mbFriendsChanged between two requests.
        requests().friendListUpdatedSinceFeeds = [this] { return mbFriendsChanged; };
        // This comes last so that nothing queued during the set-up is left over. The story without
        // an owner relies on it, as it expects an empty queue.
        mCore.engine().controller().requestsQ().clear();
    }
    zelk::RequestBuilder& requests() { return mCore.sdk().requests(); }
    // Needs at least one queued request, since back() has no element to give on an empty queue. It
    // names the newest record at the time of the call, so it is called again after each request.
    const zelk::RequestRecord& last() { return mCore.engine().controller().requestsQ().back(); }
    std::string body() { return std::string(last().postData.begin(), last().postData.end()); }
    // A body that does not parse, or is JSON other than an object, gives an empty dictionary, so
    // asDictionary() is not dereferenced when it is null.
    fnd::Dictionary bodyObject()
    {
        auto value = fnd::parseJson(body());
        return value && value->asDictionary() ? *value->asDictionary() : fnd::Dictionary();
    }

    CoreHarness mCore{K_INFO};
    // While false, a date given to the feed query is sent as lastUpdatedTime; once true, the query
    // leaves the date out.
    bool mbFriendsChanged = false;
};

} // namespace

TEST_F(ContentRequestTest, TheFeedQueryMatchesItsGoldenString)
{
    // The owners "0,600,700,600,0,8 00" become 600,700,8%2000: zeros and the second 600 are
    // dropped, the first appearances keep their order and the space is escaped. With no category
    // given, the query lists its six default ones. The date 1700000000.6 is rounded to 1700000001,
    // not cut to 1700000000.
    requests().getUserFeedsPrivate(std::string("0,600,700,600,0,8 00"), std::nullopt, true, 1, 25,
                                   fnd::Date{1700000000.6});
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_USER_FEEDS);
    EXPECT_EQ(last().requestType, "GET");
    EXPECT_EQ(
        last().url,
        "https://m2u.zelk.example/m2u/api/core/getUserFeedsForAllGames?hwId=77&apiVer=1.0.1&productId=45"
        "&sellId=123&owners=600,700,8%2000&categories=pelmar_promotion,pelmar_score,pelmar_achievement,"
        "pelmar_news,pelmar_info,pelmar_gameplay&includeGlobal=true&locale=en&page=1&pageSize=25"
        "&lastUpdatedTime=1700000001");

    // A date is passed again, but the changed friend list keeps it out of the URL. The single
    // category Pelmar_Challenge selects the challenge state despite its capitals, and is sent with
    // the spelling the caller used.
    mbFriendsChanged = true;
    requests().getUserFeedsPrivate(std::string("600"), std::string("Pelmar_Challenge"), false, 0, 5,
                                   fnd::Date{1700000000.0});
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_CHALLENGE_FEEDS);
    EXPECT_EQ(last().url.find("lastUpdatedTime"), std::string::npos);
    EXPECT_NE(last().url.find("&categories=Pelmar_Challenge&includeGlobal=false"), std::string::npos);

    // Together with a second category, pelmar_challenge no longer selects the challenge state.
    // Missing owners still leave an empty owners= in the query.
    requests().getUserFeedsPrivate(std::nullopt, std::string("pelmar_challenge,pelmar_news"), false, 0, 5,
                                   std::nullopt);
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_USER_FEEDS);
    EXPECT_NE(last().url.find("owners=&categories="), std::string::npos);
}

TEST_F(ContentRequestTest, UrlsOfTheGetAndDeleteStates)
{
    // One row: the call to make, then the method and the whole URL expected of the record it
    // queues.
    struct Case {
        // Returns the id the builder gave the request, which the loop compares with the id in the
        // queued record.
        std::function<int()> queue;
        const char* method;
        const char* url;
    };
    // The id "12&x" must arrive as 12%26x, or its ampersand would start a new parameter. A list
    // with exactly one element goes into the URL as a GET request; the next test shows that empty
    // and longer lists travel in a body. The apiVer value differs between calls, so it is part of
    // what each row pins down.
    const Case cases[] = {
        {[this] { return requests().deleteStoryPrivate("12&x"); }, "DELETE",
         "https://m2u.zelk.example/m2u/api/core/deleteStory?hwId=77&apiVer=1.0.1&newsFeedId=12%26x"},
        {[this] { return requests().getUserProfilePrivate("33"); }, "GET",
         "https://user.zelk.example/user/api/core/getUserProfile?hwId=77&apiVer=1.0.0&quorvexId=33"
         "&selfQuorvexId=9001&authToken=tok%20en"},
        {[this] { return requests().getGamesOwnedPrivate(fnd::Array{fnd::Value("600")}); }, "GET",
         "https://drm.zelk.example/drm/api/core/getOwnedGamesById?hwId=77&apiVer=1.0.0&uid=600"},
        {[this] { return requests().getGameInfoPrivate(fnd::Array{fnd::Value(7)}); }, "GET",
         "https://product.zelk.example/product/api/core/"
         "getGameInfo?hwId=77&apiVer=1.0.1&sellId=7&langCode=en"},
        {[this] { return requests().getPostStoryPrivacySettings(); }, "GET",
         "https://user.zelk.example/user/api/core/getPostStoryPrivacySettings?hwId=77&apiVer=1.0.0&uid=500"},
    };
    for (const Case& c : cases) {
        // The call has to come before last() is read, because it appends the record that the
        // checks below look at.
        const int id = c.queue();
        EXPECT_EQ(last().requestId, id);
        EXPECT_EQ(last().requestType, c.method) << c.url;
        EXPECT_EQ(last().url, c.url);
    }
}

TEST_F(ContentRequestTest, BodiesOfThePostStates)
{
    // The arguments are owner, category, label, overrides, link, metadata and image. Category,
    // link and image are left out here to see what the body holds in their place.
    requests().postStoryPrivate(std::string("600"), std::nullopt, std::string("lbl"),
                                fnd::Dictionary{{"K", "v"}}, std::nullopt, std::string("m"), std::nullopt);
    EXPECT_EQ(last().url, "https://m2u.zelk.example/m2u/api/core/postStory");
    fnd::Dictionary story = bodyObject();
    EXPECT_EQ(story["clientApiVersion"], fnd::Value("1.0.2"));
    // The numeric ids travel as text in the body: 77 is written as "77" and 45 as "45".
    EXPECT_EQ(story["hwId"], fnd::Value("77"));
    EXPECT_EQ(story["productId"], fnd::Value("45"));
    EXPECT_EQ(story["actor"], fnd::Value("500"));
    // A missing category is sent as an empty text; the key itself stays in the body.
    EXPECT_EQ(story["category"], fnd::Value(""));
    EXPECT_EQ(story["authToken"], fnd::Value("tok en"));
    // The list has its one goto entry even without a link, and the link is then an empty text.
    EXPECT_EQ(story["actionLinks"],
              fnd::Value(fnd::Array{fnd::Dictionary{{"action", "goto"}, {"link", ""}}}));
    // An override {"K": "v"} is turned into a list entry with separate name and value keys.
    EXPECT_EQ(story["overrideValues"],
              fnd::Value(fnd::Array{fnd::Dictionary{{"name", "K"}, {"value", "v"}}}));

    // Two ids select the MANY state, which sends them as a list in the body, where a single id
    // used uid= in the URL.
    requests().getGamesOwnedPrivate(fnd::Array{fnd::Value("1"), fnd::Value("2")});
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_OWNED_GAMES_MANY);
    EXPECT_EQ(bodyObject()["uids"], fnd::Value(fnd::Array{fnd::Value("1"), fnd::Value("2")}));
    // An empty list also takes the MANY state and is sent as [], so the GET form is kept for
    // exactly one id.
    requests().getGameInfoPrivate(fnd::Array());
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_GAME_INFO_MANY);
    EXPECT_EQ(bodyObject()["sellIds"], fnd::Value(fnd::Array()));
    // The body is compared as text, which fixes the order of the entries as well. The booleans
    // become the texts "1" and "0".
    requests().changePostStoryPrivacySettings(
        fnd::Dictionary{{"pelmar_score", true}, {"pelmar_news", false}});
    EXPECT_EQ(body(), R"({"userId":"500","feedsPrivacyData":[{"categoryLabel":"pelmar_score","status":"1"},)"
                      R"({"categoryLabel":"pelmar_news","status":"0"}]})");
    // Here even one id goes into the body as a list, unlike getGamesOwnedPrivate with its separate
    // form for a single id.
    requests().isAppUserPrivate(fnd::Array{fnd::Value("600")});
    EXPECT_EQ(last().url, "https://drm.zelk.example/drm/api/core/isAppUser");
    EXPECT_EQ(bodyObject()["uids"], fnd::Value(fnd::Array{fnd::Value("600")}));
    // Missing override values are sent as an empty list here, whereas the friend's stream post
    // below leaves the key out altogether.
    requests().getMessageTemplate(std::nullopt, std::nullopt);
    EXPECT_EQ(bodyObject()["overrideValues"], fnd::Value(fnd::Array()));
    // The returned request id is also the key under which friendsIdsQ keeps the friend "f1", so
    // the friend can be found again from the id.
    const int wall = requests().publishStreamPostFriend(std::string("f1"), std::string("t"), std::nullopt);
    EXPECT_FALSE(bodyObject().contains("overrideValues"));
    EXPECT_EQ(requests().socialId().friendsIdsQ[wall], "f1");
}

TEST_F(ContentRequestTest, AStoryWithoutOwnerIsEvent46Later)
{
    std::vector<int> events;
    mCore.engine().switchboard().registerHandler(
        [&events](int event, int, const fnd::Value& data) {
            events.push_back(event);
            // This check runs only if the event arrives; the comparison of the list at the end of
            // the test makes sure that it did, exactly once.
            EXPECT_EQ((*data.asDictionary())["errorCode"], fnd::Value("-2000"));
        },
        zelk::K_OWNER_GAME);
    // With no owner the builder refuses the story: no record enters the queue, and the caller
    // learns of it from event 46 with error code -2000.
    requests().postStoryPrivate(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt);
    EXPECT_TRUE(mCore.engine().controller().requestsQ().empty());
    EXPECT_TRUE(events.empty()) << "not during the call";
    // The event waits in the run loop, so the virtual clock has to move on before it is delivered.
    // A caller can therefore finish its own work first.
    mCore.mLoop.advance(0.2);
    EXPECT_EQ(events, std::vector<int>{46});
}

namespace {

// The parts of a story post; the body is compared with the JSON writer's text of the dictionary
// the request builder used to build from them.
struct StoryCase {
    const char* name;
    std::optional<std::string> category;
    std::optional<std::string> label;
    std::optional<fnd::Dictionary> overrides;
    std::optional<std::string> link;
    std::optional<std::string> metadata;
    std::optional<std::string> image;
    // The two flags come last and default to true, so a row of the table names them only when it
    // takes the user id or the token away.
    bool withUid = true;
    bool withToken = true;
};

// The keys are set in the order in which the body must show them, because the result is compared
// as text. Changing the order here breaks every case whose text is valid.
fnd::Dictionary WrittenStory(const StoryCase& c)
{
    fnd::Dictionary story{
        {"clientApiVersion", "1.0.2"}, {"hwId", "77"}, {"productId", "45"}, {"sellId", "123"}};
    // Without a user id the actor key is absent, whereas a missing token below still leaves an
    // authToken key with an empty text.
    if (c.withUid)
        story.set("actor", "500");
    story.set("owner", "600");
    story.set("category", c.category.value_or(""));
    story.set("storyTemplateLabel", c.label.value_or(""));
    story.set("actionLinks", fnd::Array{fnd::Dictionary{{"action", "goto"}, {"link", c.link.value_or("")}}});
    story.set("authToken", c.withToken ? "tok en" : "");
    story.set("metadata", c.metadata.value_or(""));
    story.set("imageUrl", c.image.value_or(""));
    // Missing overrides and an empty dictionary both end as [], since the loop then adds nothing.
    fnd::Array overrides;
    if (c.overrides)
        for (const auto& [key, value] : *c.overrides)
            overrides.push_back(fnd::Dictionary{{"name", key}, {"value", value}});
    story.set("overrideValues", std::move(overrides));
    return story;
}

} // namespace

// The story's body, byte for byte, is the JSON writer's text of the story's dictionary (names in
// their order, the writer's escapes), and "{}" when any text in it is not UTF-8.
TEST_F(ContentRequestTest, TheStorysBodyIsTheJsonWritersTextOfItsDictionary)
{
    const std::string escapes = "quote \" back \\ slash a/b\nline\r\t\b\f\x01\x1f\x7f";
    // Holds UTF-8 characters of two, three and four bytes, next to plain letters.
    const std::string multiByte = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97";
    // The first two bytes of a three-byte character, with the last one missing, so the text is not
    // valid UTF-8.
    const std::string cut = "cut \xe2\x82";
    // The cut text is placed in one part at a time, so a part whose encoding went unchecked would
    // be named by its row.
    const StoryCase cases[] = {
        {"nothing optional", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {"plain texts", "pelmar_achievement", "lbl", fnd::Dictionary{{"K", "v"}, {"A", "b"}},
         "http://x/y?z=1", "meta", "http://img/1.png"},
        {"escapes everywhere", escapes, escapes, fnd::Dictionary{{escapes, escapes}}, escapes, escapes,
         escapes},
        {"multi-byte text", multiByte, multiByte, fnd::Dictionary{{multiByte, multiByte}}, multiByte,
         multiByte, multiByte},
        {"values of every kind", std::nullopt, "lbl",
         fnd::Dictionary{{"int", 42},
                         {"negative", -7},
                         {"double", 2.5},
                         {"bool", true},
                         {"null", fnd::Value()},
                         {"list", fnd::Array{fnd::Value(1), fnd::Value("two\"")}},
                         {"object", fnd::Dictionary{{"k", "v\n"}}}},
         std::nullopt, std::nullopt, std::nullopt},
        {"no uid nor token", "c", std::nullopt, fnd::Dictionary(), std::nullopt, std::nullopt, std::nullopt,
         false, false},
        {"cut category", cut, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"cut override name", std::nullopt, std::nullopt, fnd::Dictionary{{cut, "v"}}, std::nullopt,
         std::nullopt, std::nullopt},
        {"cut override value", std::nullopt, std::nullopt, fnd::Dictionary{{"K", cut}}, std::nullopt,
         std::nullopt, std::nullopt},
        {"cut nested value", std::nullopt, std::nullopt, fnd::Dictionary{{"K", fnd::Array{fnd::Value(cut)}}},
         std::nullopt, std::nullopt, std::nullopt},
        {"cut link", std::nullopt, std::nullopt, std::nullopt, cut, std::nullopt, std::nullopt},
        {"cut image", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, cut},
    };
    for (const StoryCase& c : cases) {
        mCore.sdk().setUid(c.withUid ? std::optional<std::string>("500") : std::nullopt);
        // Removing the link altogether stands for having no token; the end of the loop body puts
        // it back for the next case.
        if (!c.withToken)
            requests().socialAuthToken = nullptr;
        requests().postStoryPrivate(std::string("600"), c.category, c.label, c.overrides, c.link, c.metadata,
                                    c.image);
        // The writer returns nothing for text that is not UTF-8, and value_or turns that into the
        // "{}" which the builder sends.
        EXPECT_EQ(body(), fnd::toJson(fnd::Value(WrittenStory(c))).value_or("{}")) << c.name;
        requests().socialAuthToken = [] { return std::optional<std::string>("tok en"); };
    }
    mCore.sdk().setUid(std::string("500"));

    // Recorded texts: the plain story, and a refused one.
    requests().postStoryPrivate(std::string("6\"00"), std::string("c"), std::string("l"),
                                fnd::Dictionary{{"K", "v"}, {"n", 3}}, std::string("ln"), std::string("m"),
                                std::string("i"));
    // WrittenStory passes through the JSON writer, so a change in the writer would alter both
    // sides of the loop's comparison. This fixed text would show it: the quote in 6"00 is escaped,
    // and the override 3 stays a number.
    EXPECT_EQ(body(),
              R"({"clientApiVersion":"1.0.2","hwId":"77","productId":"45","sellId":"123","actor":"500",)"
              R"("owner":"6\"00","category":"c","storyTemplateLabel":"l","actionLinks":[{"action":"goto",)"
              R"("link":"ln"}],"authToken":"tok en","metadata":"m","imageUrl":"i","overrideValues":)"
              R"([{"name":"K","value":"v"},{"name":"n","value":3}]})");
    // The byte 0xff cannot occur in UTF-8. One such byte in the metadata empties the whole body,
    // not just that field.
    requests().postStoryPrivate(std::string("600"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::string("\xff"), std::nullopt);
    EXPECT_EQ(body(), "{}");
}

// While the hardware id is not yet known, a request goes behind the director's request, which is
// built first: the request still has the parameters its caller set, the story its written body.
TEST_F(ContentRequestTest, ARequestBehindTheDirectorsRequestKeepsItsParameters)
{
    struct BehindCase {
        const char* name;
        std::function<void(zelk::RequestBuilder&)> queue;
        int state;
        // Looks in the URL or in the body for the caller's values, whichever of the two the
        // request uses.
        std::function<bool(const zelk::RequestRecord&, const std::string& body)> carriesItsParameters;
    };
    const std::vector<BehindCase> cases = {
        {"story",
         [](zelk::RequestBuilder& r) {
             r.postStoryPrivate(std::string("600"), std::string("c"), std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt);
         },
         zelk::K_STATE_POST_STORY,
         [](const zelk::RequestRecord&, const std::string& body) {
             return body.find("\"owner\":\"600\",\"category\":\"c\"") != std::string::npos;
         }},
        {"story deleted", [](zelk::RequestBuilder& r) { r.deleteStoryPrivate("n 7"); },
         zelk::K_STATE_DELETE_STORY,
         [](const zelk::RequestRecord& record, const std::string&) {
             return record.url.find("newsFeedId=n%207") != std::string::npos;
         }},
    };
    for (const BehindCase& c : cases) {
        auto& queue = mCore.engine().controller().requestsQ();
        queue.clear();
        // Has to be set before the call, since an unassigned id is what puts the director's
        // request in front.
        mCore.sdk().setHardwareId(zelk::K_UNASSIGNED_HWID);
        c.queue(requests());
        // Stops the test on any other count, because the checks below take the front as the
        // director's request and the back as the caller's.
        ASSERT_EQ(queue.size(), 2u) << c.name;
        EXPECT_EQ(queue.front().currState, zelk::K_STATE_GET_DIRECTION_BY_BUNDLE) << c.name;
        EXPECT_EQ(last().currState, c.state) << c.name;
        EXPECT_TRUE(c.carriesItsParameters(last(), body())) << c.name << ": " << last().url << " " << body();
        // The director's request is the same as when it is queued alone.
        EXPECT_EQ(queue.front().url.find("newsFeedId"), std::string::npos) << c.name;
        EXPECT_TRUE(queue.front().postData.empty()) << c.name;
        // Both used up: the next request has none of them.
        mCore.sdk().setHardwareId(77);
        // With the id known again, this adds a request that sets no news feed id. Any parameter
        // left over from the calls before would appear in its URL.
        requests().getLatestUId();
        EXPECT_EQ(last().url.find("newsFeedId"), std::string::npos) << c.name;
        EXPECT_TRUE(mCore.engine().requestParams().empty()) << c.name;
        EXPECT_EQ(requests().queuedStoryBody(), nullptr) << c.name;
    }
}
