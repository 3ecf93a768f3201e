// The whole SDK (its core over libcurl, the social, social-network and promotion stacks, as the
// program's shell makes them) against the project's own local services over HTTPS, trusting only
// the services' authority: a new player signs up and is signed in, posts a story and reads the
// news feed, opens the more-games catalogue, and the telemetry reaches the services' database; a
// later start signs in again by itself; two players on two devices become friends, see each
// other's stories and chosen avatars; and the game's own calls reach the services through the
// SDK's function interface. The run loop keeps a virtual clock; curl's transfers are finished with
// the clock standing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalSdkServices.h"
#include "TestSupport/TempDir.h"
#include "WallClockCurlHttp.h"
#include "fnd/Bundle.h"
#include "fnd/Conversions.h"
#include "fnd/FileManager.h"
#include "fnd/OperationQueue.h"
#include "fnd/RunLoop.h"
#include "uik/WebView.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/Events.h"
#include "zelknetworks/SocialNetworkStack.h"
#include "zelkpromo/Catalogue.h"
#include "zelkpromo/PromoStack.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/NewsFeed.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialService.h"
#include "zelksocial/SocialStack.h"
#include "zelksocial/SocialUser.h"

namespace {

// The ids as plain numbers, because the core's switchboard hands events over as int and several of
// these are not in MTX_EventID. The bare numbers beside them in the waits, such as 101, 102 and
// 109, are the failing partners.
constexpr int K_AUTO_LOGIN_SUCCEEDED = 118;
constexpr int K_AUTO_LOGIN_FAILED = 120;
constexpr int K_REGISTERED = 248;
constexpr int K_REGISTRATION_FAILED = 247;
constexpr int K_SIGNED_IN = 129;
constexpr int K_STORY_POSTED = 45;
constexpr int K_STORY_FAILED = 46;
constexpr int K_NEWS_FEED = 42;
constexpr int K_GAME_INFO = 177;
constexpr int K_TELEMETRY_POSTED = 1;
constexpr int K_INVITE_SENT = 100;
constexpr int K_INVITE_ACCEPTED = 199;
constexpr int K_FRIEND_LIST = 103;
// Listed in every wait for an answer, so that a request that fails outright ends the wait at once
// instead of using up the whole time limit.
constexpr int K_REQUEST_FAILED = 36;
constexpr int K_AVATARS = 108;
constexpr int K_DEFAULT_GALLERY = 219;
constexpr int K_AVATAR_SET = 237;

// An event as the core delivers it, before the function interface turns its data into a
// ZelkObject. The value is kept here, so tests can read it after the handler has returned.
struct Heard {
    int event;
    int requestId;
    fnd::Value data;
};

// One device: a sandbox of its own and the SDK as the shell makes it, over the services.
class Device {
public:
    // Builds the stacks from the core upwards. Each one takes references to those made before it,
    // so the order of these statements is fixed. The HTTP client is made in the initializer list
    // and needs mLoop, which is therefore declared before it.
    Device(const zelkTest::LocalSdkServices& services, const std::filesystem::path& sandbox)
        : mBundle(MakeBundle(services)), mFiles(fnd::Sandbox(sandbox.string())),
          mHttp(std::make_unique<fndTest::WallClockCurlHttp>(mLoop))
    {
        // Set before the core exists, so that even its first request is made with the services'
        // authority.
        mHttp->setTrustedAuthorities(services.authority());
        // Reports 1 GiB (1 << 30 bytes) free whatever the path, so that the result does not depend
        // on the disk of the machine running the test.
        mFiles.setFreeSpaceSource([](const std::string&) { return uint64_t(1) << 30; });
        zelk::CoreSdkSetup setup;
        setup.loop = &mLoop;
        setup.http = mHttp.get();
        setup.bundle = &mBundle;
        setup.files = &mFiles;
        setup.device.model = "x86_64";
        setup.device.name = "host";
        setup.device.systemName = "Linux";
        // The key "live" has to match ServerEnvironment=live in the bundle that MakeBundle writes.
        setup.directorAddresses = {{"live", services.base()}};
        setup.gamesSiteAddress = services.base() + "/";
        mpCore = std::make_unique<zelk::CoreSdk>(setup);
        // A network is there (the loopback one), whatever interfaces this machine has.
        mpCore->engine().reachability().setConnectionType('W');
        zelk::SocialStackSetup social;
        // All four addresses are the same, because one local server plays every role.
        social.addresses =
            zelk::SocialServerAddresses{services.base(), services.base(), services.base(), services.base()};
        mpSocial = std::make_unique<zelk::SocialStack>(*mpCore, std::move(social));
        mpControl = std::make_unique<zelk::SocialControl>(*mpCore, mpSocial->service(), mpSocial->switches(),
                                                          &mApplication);
        mpIdReplies = std::make_unique<zelk::SocialIdReplies>(*mpCore);
        mpNetworks = std::make_unique<zelk::SocialNetworkStack>(*mpCore, mpSocial->service(), *mpIdReplies);
        mpFunctions = std::make_unique<zelk::SocialFunctions>(*mpCore, mpSocial->service(), *mpControl,
                                                              mpNetworks->hub());
        // The functions were built with the networks' hub, and now the networks are joined to the
        // functions. Each side knows the other from here on, which is why the destructor has to
        // take them apart in a fixed order.
        mpNetworks->attach(*mpFunctions);
        zelk::PromoStackSetup promo;
        promo.control = mpControl.get();
        promo.application = &mApplication;
        promo.pictureExecutor = std::make_shared<fnd::InlineExecutor>();
        promo.functions = mpFunctions.get();
        promo.hub = &mpNetworks->hub();
        mpPromo = std::make_unique<zelk::PromoStack>(*mpCore, promo);
        // Registered as the game's handler, so the device hears what a game would hear. The lambda
        // holds this, so a Device must stay where it was built for as long as its core lives.
        mpCore->engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value& data) {
                mHeard.push_back({event, requestId, data});
            },
            zelk::K_OWNER_GAME);
    }
    // The order is spelled out because the members' own reverse order would destroy mpFunctions
    // before mpNetworks. The core goes last, since all the others were built on it, and the body
    // runs while mHeard still exists, so an event sent during the teardown still has a place to
    // go.
    ~Device()
    {
        // The social networks give the functions their links back before the functions go.
        mpPromo.reset();
        mpNetworks.reset();
        mpFunctions.reset();
        mpIdReplies.reset();
        mpControl.reset();
        mpSocial.reset();
        mpCore.reset();
    }

    // The start the shell makes: the SDK with its automatic sign-in.
    int start()
    {
        mpCore->checkController();
        // Returns the request id under which the outcome of the automatic sign-in arrives, ready
        // to be passed to answer().
        return functions().startPelmar(false);
    }
    // Runs until the request was answered with one of the events (60 s of the virtual clock at
    // most); the event, or 0.
    int answer(int requestId, std::initializer_list<int> events, double seconds = 60.0)
    {
        const Heard* found = nullptr;
        // Sending the request and waiting for it are separate steps: the caller passes the id of a
        // request already made, and the loop runs until an event with that id and one of the
        // numbers is in mHeard.
        mHttp->runUntil(
            [&] {
                found = heard(requestId, events);
                return found != nullptr;
            },
            seconds, 0.05);
        // 0 is none of the expected ids, so a timeout fails the caller's comparison and shows as 0
        // in its message.
        return found ? found->event : 0;
    }
    // A negative requestId matches events of any request. The search starts with the oldest event.
    // The pointer goes into mHeard, so read it before the loop runs again, as a new event may move
    // the vector's contents.
    const Heard* heard(int requestId, std::initializer_list<int> events) const
    {
        for (const Heard& h : mHeard)
            if ((requestId < 0 || h.requestId == requestId) &&
                std::find(events.begin(), events.end(), h.event) != events.end())
                return &h;
        return nullptr;
    }
    void run(double seconds)
    {
        // The condition is never met, so the loop runs for the full time.
        mHttp->runUntil([] { return false; }, seconds, 0.05);
    }

    zelk::CoreSdk& core() { return *mpCore; }
    zelk::SocialFunctions& functions() { return *mpFunctions; }
    zelk::SocialService& service() { return mpSocial->service(); }
    zelk::SocialControl& control() { return *mpControl; }
    zelk::SocialNetworkStack& networks() { return *mpNetworks; }
    zelk::PromoStack& promo() { return *mpPromo; }
    fndTest::WallClockCurlHttp& http() { return *mHttp; }
    // Empty while the device has no id. Tests put it unquoted into SQL, where an empty one breaks
    // the query and makes Count answer -1.
    std::string uid() { return mpCore->userInfo().m_VYUID.value_or(""); }
    std::string quorvexId()
    {
        // Empty both when nobody is signed in and when the user has no such id.
        const std::shared_ptr<zelk::SocialUser> user = service().getCurrentUser();
        return user && user->quorvexId ? *user->quorvexId : std::string();
    }

private:
    // Static because it runs in the initializer list, before the device's other members exist.
    static fnd::Bundle MakeBundle(const zelkTest::LocalSdkServices& services)
    {
        // Counts across all devices of the process, so each gets a folder of its own, even two
        // devices that share a sandbox. The folder lies two levels above the database file:
        // x/data/a.db gives x/bundle0, then x/bundle1.
        static int sCount = 0;
        const std::filesystem::path folder =
            std::filesystem::path(services.database()).parent_path().parent_path() /
            ("bundle" + std::to_string(sCount++));
        std::filesystem::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the Bundle below is made from it.
        std::ofstream(folder / "Info") << "CFBundleVersion=1.0.0\nCFBundleIdentifier=org.zarvo.game\n"
                                          "DisableDeviceUDID=YES\nServerEnvironment=live\n"
                                          "CFBundleURLSchemes=vy2100,vy2101\nMGServerAddr="
                                       << services.base() << "\n";
        return fnd::Bundle(folder.string());
    }

    // The clock is declared before the loop that is built from it, and the loop before the client
    // that is built on it. Members are made in this order and destroyed in reverse.
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    fnd::Bundle mBundle;
    fnd::FileManager mFiles;
    fnd::Application mApplication;
    std::unique_ptr<fndTest::WallClockCurlHttp> mHttp;
    std::unique_ptr<zelk::CoreSdk> mpCore;
    std::unique_ptr<zelk::SocialStack> mpSocial;
    std::unique_ptr<zelk::SocialControl> mpControl;
    std::unique_ptr<zelk::SocialIdReplies> mpIdReplies;
    std::unique_ptr<zelk::SocialNetworkStack> mpNetworks;
    std::unique_ptr<zelk::SocialFunctions> mpFunctions;
    std::unique_ptr<zelk::PromoStack> mpPromo;

public:
    // Grows for the device's whole life and is not cleared between requests; the request id tells
    // the answers apart.
    std::vector<Heard> mHeard;
};

// What the game's one handler heard, through the SDK's function interface.
struct GameHeard {
    int event;
    int requestId;
    ZelkObjectRef data;
};
// A global, because the handler registered through Zelk.h is a plain function and cannot carry a
// test's state.
std::vector<GameHeard> gGameHeard;

void HearGame(MTX_EventID event, int requestId, void* data)
{
    gGameHeard.push_back({event, requestId, ZelkObject::FromData(data)});
}

// Finds the first event for the request whatever its number, so a failure is found too and the
// caller has to check the event. The pointer holds until the next event is added.
const GameHeard* GameHeardFor(int requestId)
{
    for (const GameHeard& heard : gGameHeard)
        if (heard.requestId == requestId)
            return &heard;
    return nullptr;
}

// The number of rows a query of the services' database counts.
int64_t Count(const std::filesystem::path& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Stays -1 when the database cannot be opened or the SQL is wrong, which keeps such a failure
    // apart from a true count of 0.
    int64_t count = -1;
    // Read-only, so a test cannot change the services' data, nor create an empty database where
    // none exists.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
        // Finalizing comes before closing, because sqlite3_close refuses a connection that still
        // has statements. Both calls accept null, and the connection has to be closed even when
        // opening it failed.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// Answers an empty list when the data is not a dictionary or has no story array. Entries of
// another type are skipped, while a story without a text counts as an empty string.
std::vector<std::string> StoryMessages(const fnd::Value& data)
{
    std::vector<std::string> messages;
    const fnd::Dictionary* d = data.asDictionary();
    const fnd::Array* stories = d ? (*d)["newsFeedData"].asArray() : nullptr;
    // The two branches differ in kind, so the expression makes a temporary array, a copy of the
    // stories or an empty one, which lives until the loop ends.
    for (const fnd::Value& story : stories ? *stories : fnd::Array())
        if (auto content = story.asObjectOf<zelk::NewsFeed_Content>())
            messages.push_back(content->m_message.value_or(""));
    return messages;
}

class ZelkServicesLoopbackTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, and the message shows what the
    // services printed.
    void SetUp() override { ASSERT_TRUE(mServices.ready()) << mServices.output(); }

    // A device that starts, is signed in anonymously, and registers the player.
    void SignUp(Device& device, const std::string& name, const std::string& email)
    {
        // The anonymous sign-in has to be finished first, because the registration then turns that
        // same anonymous id into the player's account.
        ASSERT_EQ(
            device.answer(device.start(), {K_AUTO_LOGIN_SUCCEEDED, K_AUTO_LOGIN_FAILED, K_REQUEST_FAILED}),
            K_AUTO_LOGIN_SUCCEEDED);
        const int id = device.functions().registerWexlaUser(
            name, email, "crash-pw-1", "2000-02-03", "termsandconditions/US/en/1", "ACTIVE", true, false);
        ASSERT_EQ(device.answer(id, {K_REGISTERED, K_REGISTRATION_FAILED, K_REQUEST_FAILED}), K_REGISTERED);
        ASSERT_TRUE(device.service().isLoggedIn());
    }
    // Returns the event instead of checking it, so that the caller states the outcome it expects.
    // Inside the fixture this name hides the SDK's own PostStory.
    int PostStory(Device& device, const std::string& text)
    {
        const int id = device.functions().postStory(device.uid(), std::string("pelmar_news"), text, {},
                                                    std::nullopt, std::nullopt, std::nullopt);
        return device.answer(id, {K_STORY_POSTED, K_STORY_FAILED, K_REQUEST_FAILED});
    }
    // The friends' stories and those for everyone, as the news screen asks for them.
    std::vector<std::string> NewsFeed(Device& device)
    {
        const int id =
            device.functions().getUserFeeds(std::nullopt, std::nullopt, true, -1, -1, std::nullopt);
        // A check that does not end the helper, which is why the lookup below still allows for
        // null and then gives an empty list.
        EXPECT_EQ(device.answer(id, {K_NEWS_FEED, 43, K_REQUEST_FAILED}), K_NEWS_FEED);
        const Heard* feed = device.heard(id, {K_NEWS_FEED});
        return feed ? StoryMessages(feed->data) : std::vector<std::string>();
    }

    // Each test has its own fixture, and so its own services and folder. The devices are local to
    // the test bodies and are gone before either of these.
    zelkTest::LocalSdkServices mServices;
    TestSupport::TempDir mFolder{"devices"};
};

} // namespace

TEST_F(ZelkServicesLoopbackTest, ANewPlayerSignsUpReadsTheNewsFeedAndOpensTheCatalogue)
{
    Device device(mServices, mFolder.Path() / "one");
    SignUp(device, "Anna", "anna@example.org");
    zelk::CoreSdk& core = device.core();
    EXPECT_EQ(core.userInfo().m_iAppSellId, 2101) << "the director's ids for the game";
    EXPECT_EQ(core.userInfo().m_iAppProdId, 2100);
    EXPECT_GT(core.userInfo().m_iHWID, 0);
    for (const char* role : {"user", "m2u", "drm", "product", "tracking", "brisel"})
        EXPECT_EQ(core.serverAddress(role), mServices.base()) << role;
    // Asked with -1, because the sign-in event need not carry the id of the registration.
    EXPECT_NE(device.heard(-1, {K_SIGNED_IN}), nullptr) << "the game heard of the sign-in";
    const std::shared_ptr<zelk::SocialUser> user = device.service().getCurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->displayname, std::optional<std::string>("Anna"));
    EXPECT_EQ(user->email, std::optional<std::string>("anna@example.org"));
    // Exactly 1 means that the registration kept the uid the device already had. Had the account
    // been made under a new id, the count for this uid would be 0.
    EXPECT_EQ(Count(mServices.database(), "SELECT COUNT(*) FROM zelk_accounts WHERE uid = " + device.uid()),
              1)
        << "the device's anonymous id took the account";

    ASSERT_EQ(PostStory(device, "Crashed twelve cars"), K_STORY_POSTED);
    EXPECT_EQ(Count(mServices.database(), "SELECT COUNT(*) FROM zelk_stories WHERE owner = '" + device.uid() +
                                              "' AND message = 'Crashed twelve cars'"),
              1);
    // The news feed is the friends' stories and those for everyone (the SDK's cache keeps no own).
    const std::vector<std::string> feed = NewsFeed(device);
    // find() == 0 asks for a text that begins with these words, so the rest of the message may
    // change.
    EXPECT_TRUE(std::any_of(feed.begin(), feed.end(), [](const std::string& m) {
        return m.find("Welcome to Pelmar") == 0;
    })) << "the story for everyone";

    // The catalogue: the maker's other games, the page from the services, the device logged in.
    const int info = device.functions().getGameInfo(fnd::Array{fnd::Value(2201), fnd::Value(2301)});
    ASSERT_EQ(device.answer(info, {K_GAME_INFO, 178, K_REQUEST_FAILED}), K_GAME_INFO);
    // The answer was checked just above, so heard() cannot be null here. The pointers into its
    // data stay good because the loop does not run until they have been used.
    const fnd::Dictionary* games = device.heard(info, {K_GAME_INFO})->data.asDictionary();
    ASSERT_NE(games, nullptr);
    const fnd::Dictionary* byId = (*games)["gamesData"].asDictionary();
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->size(), 2u);
    device.promo().catalogue().showMoreGames("menu");
    ASSERT_TRUE(device.promo().catalogue().isShowing());
    const std::string pageUrl = device.promo().catalogue().webView()->url();
    // Tests the start of the address. 31 is the game id that the login row in the database has to
    // show further down.
    ASSERT_EQ(pageUrl.rfind(mServices.base() + "/velmak-iphone-gameframe/moregames.jsp?gameid=31", 0), 0u)
        << pageUrl;
    // The test fetches the page itself with the device's client, to prove that the address in the
    // web view leads to a real page on the services.
    std::optional<fnd::HttpResult> page;
    fnd::HttpRequest request;
    request.url = pageUrl;
    device.http().start(request, [&page](const fnd::HttpResult& result) { page = result; });
    device.http().turnUntil([&page] { return page.has_value(); });
    // received tells whether any response came at all; the status means something only when it is
    // true.
    ASSERT_TRUE(page && page->received);
    EXPECT_EQ(page->status, 200);
    const std::string html(page->body.begin(), page->body.end());
    for (const char* title : {"Zarvo Rally", "Tow Truck Panic", "Harbour Crane"})
        EXPECT_NE(html.find(title), std::string::npos) << title;
    // The page must offer the back() call, since tapping that link is what closes the catalogue.
    EXPECT_NE(html.find("back()"), std::string::npos);
    EXPECT_EQ(Count(mServices.database(), "SELECT COUNT(*) FROM zelk_catalogue_logins WHERE game_id = 31"),
              1);

    // A forced telemetry post lands in the database.
    const int posted = core.telemetry().postEventsData();
    ASSERT_EQ(device.answer(posted, {K_TELEMETRY_POSTED, 2, K_REQUEST_FAILED}), K_TELEMETRY_POSTED);
    // Only more than 0 is asked, as the number of events gathered on the way here is not part of
    // the contract.
    EXPECT_GT(Count(mServices.database(), "SELECT COUNT(*) FROM zelk_telemetry WHERE sell_id = 2101"), 0);
    // Every request the SDK made is one the services know.
    for (const int status : {404, 405, 500})
        EXPECT_EQ(mServices.logLinesWithStatus(status), std::vector<std::string>()) << status;
}

TEST_F(ZelkServicesLoopbackTest, ALaterStartSignsInAgainByItselfWithTheKeptToken)
{
    // Kept outside the block, since the first device is destroyed before the second one is made.
    std::string uid;
    {
        Device device(mServices, mFolder.Path() / "kept");
        SignUp(device, "Beata", "beata@example.org");
        uid = device.uid();
        device.run(1.0);
        // The game's end: the SDK keeps its identity in the sandbox.
        device.core().clean();
    }
    // The same sandbox folder but a new bundle folder and a new core, so whatever the second start
    // knows of the player comes from the sandbox or the services.
    Device again(mServices, mFolder.Path() / "kept");
    ASSERT_EQ(again.answer(again.start(), {K_AUTO_LOGIN_SUCCEEDED, K_AUTO_LOGIN_FAILED, K_REQUEST_FAILED}),
              K_AUTO_LOGIN_SUCCEEDED);
    EXPECT_TRUE(again.service().isLoggedIn());
    EXPECT_EQ(again.uid(), uid);
    EXPECT_EQ(Count(mServices.database(), "SELECT COUNT(*) FROM zelk_accounts"), 1) << "no second account";
    // The services never hand out the account's token for the device's hash alone.
    EXPECT_EQ(Count(mServices.database(), "SELECT COUNT(*) FROM zelk_tokens WHERE kind = 'encrypted'"), 1);
}

TEST_F(ZelkServicesLoopbackTest, TwoPlayersBecomeFriendsAndSeeEachOthersStories)
{
    // Each device has its own loop and clock, and answer() runs one device alone. The two meet
    // only through the services, as two real phones would.
    Device ann(mServices, mFolder.Path() / "ann");
    Device bob(mServices, mFolder.Path() / "bob");
    SignUp(ann, "Anna", "anna@example.org");
    SignUp(bob, "Bobby", "bobby@example.org");
    ASSERT_EQ(PostStory(bob, "Bob wrecked a tanker"), K_STORY_POSTED);
    const std::vector<std::string> before = NewsFeed(ann);
    // The feed without the friendship is the control: it shows that the later find is due to the
    // invitation and not to stories being open to all.
    EXPECT_EQ(std::find(before.begin(), before.end(), "Bob wrecked a tanker"), before.end())
        << "a stranger's story is not shown";

    // Source 1 is a mobile friend, as for InviteFriend. The invitation has to be answered before
    // Bob accepts, because his acceptance needs it to be at the services.
    const int invite = ann.functions().inviteFriend(bob.quorvexId(), 1, zelk::PushTemplate());
    ASSERT_EQ(ann.answer(invite, {K_INVITE_SENT, 101, K_REQUEST_FAILED}), K_INVITE_SENT);
    const int accept = bob.functions().acceptInvite(ann.quorvexId(), zelk::PushTemplate());
    ASSERT_EQ(bob.answer(accept, {K_INVITE_ACCEPTED, 200, K_REQUEST_FAILED}), K_INVITE_ACCEPTED);

    // Forces a refresh, so that the list comes from the services and not from what Anna's SDK knew
    // before Bob accepted.
    const int list = ann.functions().getFriendList(true);
    ASSERT_EQ(ann.answer(list, {K_FRIEND_LIST, 102, K_REQUEST_FAILED}), K_FRIEND_LIST);
    const fnd::Dictionary* d = ann.heard(list, {K_FRIEND_LIST})->data.asDictionary();
    const fnd::Array* friends = d ? (*d)["friendsList"].asArray() : nullptr;
    ASSERT_TRUE(friends && friends->size() == 1);
    const auto friendUser = (*friends)[0].asObjectOf<zelk::SocialUser>();
    ASSERT_NE(friendUser, nullptr);
    EXPECT_EQ(friendUser->displayname, std::optional<std::string>("Bobby"));
    EXPECT_FALSE(friendUser->email.has_value()) << "Bob did not show his e-mail address";

    const std::vector<std::string> after = NewsFeed(ann);
    EXPECT_NE(std::find(after.begin(), after.end(), "Bob wrecked a tanker"), after.end());
}

TEST_F(ZelkServicesLoopbackTest, AChosenAvatarIsWhatAnotherPlayerSeesAndItsPictureLoads)
{
    Device ann(mServices, mFolder.Path() / "ann");
    Device bob(mServices, mFolder.Path() / "bob");
    SignUp(ann, "Anna", "anna@example.org");
    SignUp(bob, "Bobby", "bobby@example.org");
    const int galleryId = ann.functions().getDefaultAvatarGallery();
    ASSERT_EQ(ann.answer(galleryId, {K_DEFAULT_GALLERY, 220, K_REQUEST_FAILED}), K_DEFAULT_GALLERY);
    const fnd::Dictionary* d = ann.heard(galleryId, {K_DEFAULT_GALLERY})->data.asDictionary();
    const auto gallery = d ? (*d)["gallery"].asObjectOf<zelk::IdentityAvatarGallery>() : nullptr;
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->avatars.size(), 8u);
    // Index 3 is the fourth of the 8 avatars checked above. The shared pointer keeps it alive
    // after the event's data is no longer looked at.
    const std::shared_ptr<zelk::IdentityAvatar> chosen = gallery->avatars[3];
    ASSERT_EQ(
        ann.answer(ann.functions().setUserAvatar(chosen->avatarId), {K_AVATAR_SET, 238, K_REQUEST_FAILED}),
        K_AVATAR_SET);

    // Bob's SDK has none of Anna's avatar cached: it asks the avatar service.
    const int avatarsId = bob.functions().getAvatarsByUserIds({ann.quorvexId()});
    ASSERT_EQ(bob.answer(avatarsId, {K_AVATARS, 109, K_REQUEST_FAILED}), K_AVATARS);
    const fnd::Dictionary* users = bob.heard(avatarsId, {K_AVATARS})->data.asDictionary();
    const fnd::Array* list = users ? (*users)["userInfo"].asArray() : nullptr;
    ASSERT_TRUE(list && list->size() == 1);
    const auto user = (*list)[0].asObjectOf<zelk::SocialUser>();
    ASSERT_TRUE(user && user->avatar);
    // Compared by id, because Bob's SDK builds an avatar object of its own from the reply.
    EXPECT_EQ(user->avatar->avatarId, chosen->avatarId);

    std::optional<fnd::HttpResult> picture;
    fnd::HttpRequest request;
    // Without an address the request goes out empty, and the status check below fails and prints
    // it.
    request.url = user->avatar->imageUrlLarge.value_or("");
    bob.http().start(request, [&picture](const fnd::HttpResult& result) { picture = result; });
    ASSERT_TRUE(bob.http().turnUntil([&picture] { return picture.has_value(); }));
    ASSERT_EQ(picture->status, 200) << request.url;
    const std::string png(picture->body.begin(), picture->body.end());
    // The 8 bytes every PNG file starts with. The body itself is checked, so an error page sent
    // with status 200 would not pass as a picture.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(ZelkServicesLoopbackTest, TheGamesOwnCallsReachTheServicesThroughTheFunctionInterface)
{
    Device ann(mServices, mFolder.Path() / "ann");
    Device bob(mServices, mFolder.Path() / "bob");
    SignUp(ann, "Anna", "anna@example.org");
    SignUp(bob, "Bobby", "bobby@example.org");
    // The friendship is made through each device's own functions before anything is attached,
    // since the function interface can serve one core at a time.
    ASSERT_EQ(ann.answer(ann.functions().inviteFriend(bob.quorvexId(), 1, zelk::PushTemplate()),
                         {K_INVITE_SENT, 101, K_REQUEST_FAILED}),
              K_INVITE_SENT);
    ASSERT_EQ(bob.answer(bob.functions().acceptInvite(ann.quorvexId(), zelk::PushTemplate()),
                         {K_INVITE_ACCEPTED, 200, K_REQUEST_FAILED}),
              K_INVITE_ACCEPTED);

    // Anna's SDK is the game's, as the shell attaches it, until the test ends (however it ends).
    ZelkReset();
    gGameHeard.clear();
    // Declared after the devices and so destroyed before them: the interface lets go of Anna's
    // objects while they are alive, even when an ASSERT leaves the test early.
    struct Detach {
        ~Detach()
        {
            ZelkReset();
            gGameHeard.clear();
        }
    } detach;
    // The core goes first. Attaching a core drops an attached promotion stack, so the stack has to
    // come after it.
    ZelkAttachCore(&ann.core());
    ZelkAttachSocialControl(&ann.control());
    // The lambda refers to ann, so it must be detached before she is destroyed, which Detach sees
    // to.
    ZelkAttachSocialFunctions(&ann.functions(), [&ann](const std::vector<std::string>& ids) {
        return ann.networks().isAppUser(ids);
    });
    ZelkAttachPromotion(&ann.promo());
    RegisterHandler(&HearGame);
    // The request is made while the argument is evaluated, so it is already on its way when the
    // loop starts. Null means that nothing came within 60 s of the virtual clock.
    const auto heard = [&ann](int requestId) {
        ann.http().runUntil([requestId] { return GameHeardFor(requestId) != nullptr; }, 60.0, 0.05);
        return GameHeardFor(requestId);
    };

    ASSERT_TRUE(IsLoggedIn());
    const ZelkObjectRef me = GetCurrentUser();
    // The interface's own SocialUser from zelk/SocialUser.h, a different type from the
    // zelk::SocialUser that the device's functions hand out.
    ASSERT_TRUE(me && me->GetUser());
    EXPECT_EQ(me->GetUser()->displayname, "Anna");
    EXPECT_FALSE(GetQuorvexAuthToken().empty());

    const GameHeard* friends = heard(GetFriendList(true));
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->event, MTX_EVENT_FRIEND_LIST_DONE);
    // Get answers null for a missing key. The plain pointer belongs to the dictionary, which
    // friends->data keeps alive.
    const ZelkObject* list = friends->data ? friends->data->Get("friendsList") : nullptr;
    ASSERT_TRUE(list && list->GetArray() && list->GetArray()->size() == 1);
    const ZelkObjectRef& bobby = list->GetArray()->front();
    ASSERT_TRUE(bobby && bobby->GetUser());
    EXPECT_EQ(bobby->GetUser()->displayname, "Bobby");
    EXPECT_EQ(bobby->GetUser()->quorvexId, bob.quorvexId());

    const GameHeard* avatars = heard(GetAvatarsByUserIds({bob.quorvexId()}));
    ASSERT_NE(avatars, nullptr);
    ASSERT_EQ(avatars->event, MTX_EVENT_AVATARS_DONE);
    const ZelkObject* users = avatars->data ? avatars->data->Get("userInfo") : nullptr;
    ASSERT_TRUE(users && users->GetArray() && users->GetArray()->size() == 1);
    const SocialUser* withAvatar = users->GetArray()->front()->GetUser();
    ASSERT_TRUE(withAvatar && withAvatar->avatar.has_value());
    // The picture's address has to point to the local services, so the game would load it from
    // there too.
    EXPECT_NE(withAvatar->avatar->imageUrl.find(mServices.base() + "/avatar/image/"), std::string::npos);

    // The leading :: picks the SDK's function, which the fixture's PostStory would otherwise hide.
    const GameHeard* story = heard(::PostStory(ann.uid().c_str(), "pelmar_achievement", "Beat classic 1"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->event, MTX_EVENT_STORY_POSTED);
    EXPECT_EQ(
        Count(mServices.database(),
              "SELECT COUNT(*) FROM zelk_stories WHERE category = 'pelmar_achievement' AND message = 'Beat "
              "classic 1'"),
        1);

    // Nothing is waited for: the catalogue is showing as soon as the call returns.
    ShowMoreGames("menu");
    EXPECT_TRUE(ann.promo().catalogue().isShowing());
}

TEST_F(ZelkServicesLoopbackTest, AClientThatTrustsOnlyTheSystemsAuthoritiesIsRefused)
{
    fnd::RunLoop loop{std::make_shared<fnd::VirtualClock>()};
    // The same request runs twice and only the trust differs, so the second pass proves that the
    // refusal in the first is due to the certificate and not to the address.
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "the services' authority" : "the system's authorities");
        // A new client for each pass, so that no connection or setting is carried over.
        fndTest::WallClockCurlHttp http(loop);
        if (trusted)
            http.setTrustedAuthorities(mServices.authority());
        std::optional<fnd::HttpResult> result;
        fnd::HttpRequest request;
        request.url = mServices.base() + "/user/api/iphone/getLatestUid?hwId=1&apiVer=1.0.0&udid=probe";
        http.start(request, [&result](const fnd::HttpResult& r) { result = r; });
        // The callback is called for a refused connection too, so both passes end. Waiting here
        // also keeps result alive for as long as the callback may write to it.
        ASSERT_TRUE(http.turnUntil([&result] { return result.has_value(); }));
        EXPECT_EQ(result->received, trusted);
        // Without a response there is no HTTP status, which reads as 0; with the authority trusted
        // it is 200.
        EXPECT_EQ(result->status, trusted ? 200 : 0);
    }
}
