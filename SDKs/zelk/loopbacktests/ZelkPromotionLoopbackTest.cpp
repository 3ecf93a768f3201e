// The SDK's game-facing functions over a core's promotion stack, joined to the social functions
// and the social-network hub, with every server the loopback test server over libcurl: pictures
// reach the game's targets, the catalogue opens, logs in after the director's reply and closes
// with event 33, an in-app message's link leaves through the link gate, and an address the
// application is opened with reaches the Facebook agent without its token being logged. The run
// loop keeps a virtual clock; curl's transfers are finished with the clock standing (the served
// social harness), and pictures are decoded in the loop's turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "PromoFixture.h"
#include "fnd/OperationQueue.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkpromo/PromoStack.h"
#include "uik/Window.h"
#include "zelkpromo/Promotion.h"

namespace {

// received() compares paths as whole strings, so a constant that no longer equals the path the SDK
// asks for shows up as a count of 0.
constexpr const char* K_LOGIN = "/velmak-rest/auth/login";
constexpr const char* K_GET_MESSAGE = "/m2u/api/core/getMessage";
constexpr const char* K_LOGO_MESSAGES = "/m2u/api/core/getLogoMessages";

// One delivered event. data is a counted reference, because the raw pointer the handler gets is
// valid for the call alone.
struct Heard {
    MTX_EventID event;
    int requestId;
    ZelkObjectRef data;
};
// Global because MTX_EventHandler is a plain function pointer with no context argument. The
// fixture clears it before and after each test, so that no test reads events of the one before.
std::vector<Heard> gHeard;

void Hear(MTX_EventID event, int requestId, void* data)
{
    gHeard.push_back({event, requestId, ZelkObject::FromData(data)});
}

// A copy of one answer, since the ZelkImage is valid for the call alone. hasImage keeps a null
// answer apart from a picture of size 0.
struct Arrived {
    std::string target;
    bool hasImage;
    int width;
    int height;
    std::vector<uint8_t> pixels;
};
std::vector<Arrived> gArrived;

void PictureArrived(void* target, const ZelkImage* image)
{
    // The target is read as a std::string, so whatever a test here passes to GetImageFromCache as
    // target must be the address of a string that outlives the wait.
    gArrived.push_back({*static_cast<const std::string*>(target), image != nullptr,
                        image ? image->miWidth : 0, image ? image->miHeight : 0,
                        image ? image->maPixels : std::vector<uint8_t>()});
}

class ZelkPromotionLoopbackTest : public testing::Test {
protected:
    // ZelkReset comes first, so that nothing attached by an earlier test is in use while the new
    // stack is built over this test's harness.
    ZelkPromotionLoopbackTest()
    {
        ZelkReset();
        gHeard.clear();
        gArrived.clear();
        uik::AlertRegistry::shared().clear();
        zelk::PromoStackSetup setup;
        setup.control = mHarness.mpControl.get();
        setup.application = &mApplication;
        setup.pictureExecutor = std::make_shared<fnd::InlineExecutor>();
        setup.functions = &mHarness.functions();
        setup.hub = &mHarness.hub();
        mpPromo = std::make_unique<zelk::PromoStack>(mHarness.sdk(), setup);
        // The core goes before the promotion stack, because attaching a core detaches the
        // promotion stack.
        ZelkAttachCore(&mHarness.sdk());
        ZelkAttachPromotion(mpPromo.get());
        RegisterHandler(&Hear);
    }
    // ZelkReset runs before the stack is destroyed, because an attached stack must stay alive. The
    // harness, a member, goes after this body, so the stack still has its core while it is taken
    // down.
    ~ZelkPromotionLoopbackTest() override
    {
        ZelkReset();
        mpPromo.reset();
        uik::AlertRegistry::shared().clear();
        gHeard.clear();
        gArrived.clear();
    }

    fndTest::LoopbackServer& server() { return *mHarness.mpServer; }
    // Counts requests with exactly this method and path. A path that was not asked for gives 0,
    // which the tests use to show that no request left.
    size_t received(const std::string& method, const std::string& path) const
    {
        size_t count = 0;
        for (const auto& seen : mHarness.seen())
            count += seen.method == method && seen.path == path ? 1 : 0;
        return count;
    }
    // The first event with this number, or null. It takes an int because tests also look for
    // numbers that MTX_EventID does not name, such as 167. The pointer goes into gHeard, so it
    // holds until the next event or clear().
    const Heard* heard(int event) const
    {
        for (const Heard& h : gHeard)
            if (h.event == event)
                return &h;
        return nullptr;
    }
    // The director's accepted reply, as the engine hands it over.
    void directorReply(int catalogueId, int requestId)
    {
        // The reply is fed straight into the core and no server is asked. DMGId becomes the page's
        // gameid: catalogueId 11 gives an address with "gameid=11&".
        mHarness.mSocial.mCore.reply(zelk::K_STATE_GET_DIRECTION_BY_BUNDLE,
                                     R"({"resultCode":0,"hwId":77,"sellId":123,"productId":45,"DMGId":)" +
                                         std::to_string(catalogueId) + "}",
                                     requestId);
    }

    // The bundle's lines are made from the server's base address, which is known only at run time.
    // The message test's link points to this same loopback host.
    zelkTest::NetworkHarness mHarness{
        true, [](const std::string& base) { return "MGServerAddr=" + base + "\nZelkLinkHosts=127.0.0.1\n"; }};
    fnd::Application mApplication;
    // Declared after the harness and the application, both of which the stack points to, so that
    // it would be destroyed before them in any case.
    std::unique_ptr<zelk::PromoStack> mpPromo;
};

} // namespace

TEST_F(ZelkPromotionLoopbackTest, PicturesReachEveryWaitingTargetFromOneGet)
{
    const std::vector<uint8_t> jpeg = promoTest::JpegBytes(6, 4, 200);
    server().route("GET", "/pic.jpg",
                   {200, {{"Content-Type", "image/jpeg"}}, std::string(jpeg.begin(), jpeg.end())});
    server().route("GET", "/gone.jpg", {404, {}, "no"});
    const std::string url = server().url("/pic.jpg");
    std::string first = "first", second = "second", cancelled = "cancelled", failed = "failed";

    EXPECT_EQ(GetImageFromCache(url.c_str(), &first, &PictureArrived), 1);
    GetImageFromCache(url.c_str(), &second, &PictureArrived);
    GetImageFromCache(url.c_str(), &cancelled, &PictureArrived);
    // All three waits are for one address. Cancelling must drop this target's wait and leave the
    // other two and their shared transfer alone.
    CancelGetImageFromCache(&cancelled);
    EXPECT_TRUE(gArrived.empty()) << "never answered inside the call";
    ASSERT_TRUE(mHarness.runUntil([] { return gArrived.size() == 2; }));
    // Half a second more after the two expected answers, so that a third one, wrongly sent to the
    // cancelled target, would show up in the size check.
    mHarness.run(0.5);
    ASSERT_EQ(gArrived.size(), 2u) << "the cancelled target hears nothing";
    for (const Arrived& a : gArrived) {
        ASSERT_TRUE(a.hasImage) << a.target;
        EXPECT_EQ(a.width, 6);
        EXPECT_EQ(a.height, 4);
        ASSERT_EQ(a.pixels.size(), 6u * 4u * 4u);
        // JPEG is lossy, so the grey 200 may come back as 196 to 204. Byte 0 is the red of the
        // first pixel and byte 3 its alpha, which JPEG does not carry and the decoder has to fill
        // in.
        EXPECT_LE(std::abs(int(a.pixels[0]) - 200), 4) << "red of a grey picture";
        EXPECT_EQ(a.pixels[3], 255) << "opaque";
    }
    // The targets are answered in the order in which they asked.
    EXPECT_EQ(gArrived[0].target, "first");
    EXPECT_EQ(gArrived[1].target, "second");
    EXPECT_EQ(received("GET", "/pic.jpg"), 1u);

    // A known address is answered from memory; an address that gives no picture answers null.
    GetImageFromCache(server().url("/gone.jpg").c_str(), &failed, &PictureArrived);
    GetImageFromCache(url.c_str(), &first, &PictureArrived);
    // Four answers are the two from above plus these two.
    ASSERT_TRUE(mHarness.runUntil([] { return gArrived.size() == 4; }));
    // Looked up by name, because the answer from memory and the one from the server may come in
    // either order.
    const auto gone =
        std::find_if(gArrived.begin(), gArrived.end(), [](const Arrived& a) { return a.target == "failed"; });
    ASSERT_NE(gone, gArrived.end());
    EXPECT_FALSE(gone->hasImage);
    EXPECT_EQ(received("GET", "/pic.jpg"), 1u);
    EXPECT_EQ(received("GET", "/gone.jpg"), 1u);
}

TEST_F(ZelkPromotionLoopbackTest, WithoutAPromotionStackPicturesAndTheCatalogueOnlyRecord)
{
    ZelkAttachPromotion(nullptr);
    std::string target = "t";
    const std::string url = server().url("/pic.jpg");
    GetImageFromCache(url.c_str(), &target, &PictureArrived);
    const int id = ShowMoreGames("menu");
    EXPECT_GT(id, 0);
    // Gives a request that should not exist the time to reach the server before the counts are
    // read.
    mHarness.run(0.5);
    EXPECT_TRUE(gArrived.empty());
    EXPECT_EQ(received("GET", "/pic.jpg"), 0u);
    EXPECT_FALSE(mpPromo->catalogue().isShowing());
    const std::vector<std::string>& calls = ZelkGetCallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowMoreGames menu"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GetImageFromCache " + url), calls.end());
}

TEST_F(ZelkPromotionLoopbackTest, TheCatalogueLogsInAfterTheDirectorReloadsWhileShowingAndClosesWithEvent33)
{
    server().route("POST", K_LOGIN, {200, {}, "ok"});
    const int id = ShowMoreGames("menu");
    zelk::Catalogue& catalogue = mpPromo->catalogue();
    ASSERT_TRUE(catalogue.webView());
    // rfind with position 0 finds the text at the very start or not at all, so the result 0 means
    // that the address begins with it.
    EXPECT_EQ(
        catalogue.webView()->url().rfind(server().url("/velmak-iphone-gameframe/moregames.jsp?gameid="), 0),
        0u)
        << catalogue.webView()->url();

    // The accepted director reply logs in (once per installation) and reloads the open page with
    // the ids it carries.
    directorReply(11, 900);
    // The reload happens inside the reply, so no run of the loop is needed. The "&" keeps an id
    // such as 110 from passing as 11.
    EXPECT_NE(catalogue.webView()->url().find("gameid=11&"), std::string::npos) << catalogue.webView()->url();
    // Unlike the reload, the login is a real transfer and has to be waited for.
    ASSERT_TRUE(mHarness.runUntil([&] { return received("POST", K_LOGIN) == 1; }));
    const auto login = mHarness.seenAt(K_LOGIN);
    ASSERT_TRUE(login);
    EXPECT_NE(login->body.find("socialid=" + mHarness.sdk().deviceId()), std::string::npos) << login->body;
    EXPECT_NE(login->body.find("password=" + catalogue.installId()), std::string::npos) << login->body;
    EXPECT_NE(login->body.find("gameid=11"), std::string::npos) << login->body;
    // Lets the login's answer arrive and its flag be stored. Without this the second reply could
    // come while the first login is still open.
    mHarness.run(1.0);
    directorReply(12, 901);
    mHarness.run(1.0);
    EXPECT_EQ(received("POST", K_LOGIN), 1u) << "the stored login flag answers later replies";
    EXPECT_NE(catalogue.webView()->url().find("gameid=12&"), std::string::npos);

    gHeard.clear();
    // The page's close link is javascript:back(). The tap answers false, and the catalogue is
    // already closed when it returns.
    EXPECT_FALSE(catalogue.webView()->simulateLinkTap("javascript:back()"));
    EXPECT_FALSE(catalogue.isShowing());
    const Heard* closed = heard(MTX_EVENT_MORE_GAMES_CLOSED);
    ASSERT_TRUE(closed);
    // Event 33 carries the id that ShowMoreGames answered, which is how the game matches the
    // closing to its call.
    EXPECT_EQ(closed->requestId, id);
    // A director reply while closed still asks for no second login and opens nothing.
    directorReply(13, 902);
    EXPECT_FALSE(catalogue.isShowing());
}

TEST_F(ZelkPromotionLoopbackTest, AnInAppMessageAskedByTheGameOpensItsLinkThroughTheGate)
{
    const std::string link = server().url("/store/game");
    mHarness.route(
        "GET", K_GET_MESSAGE,
        {R"({"resultCode":0,"messageId":"31","title":"New game","message":"Try it","url":")" + link + "\"}"});
    GetMessage(1, true);
    // The message is downloaded first, so the alert appears on a later turn of the loop and not
    // inside GetMessage.
    ASSERT_TRUE(mHarness.runUntil([] { return !uik::AlertRegistry::shared().shown().empty(); }));
    EXPECT_EQ(received("GET", K_GET_MESSAGE), 1u);
    // YES both records the acceptance in the telemetry and opens the link. Comparing the whole
    // list of opened addresses also rules out a second opening.
    ASSERT_TRUE(uik::AlertRegistry::shared().pressButton("YES"));
    EXPECT_EQ(mHarness.sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_MESSAGE_ACCEPTED);
    EXPECT_EQ(mApplication.openedURLs(), (std::vector<std::string>{link}));
}

TEST_F(ZelkPromotionLoopbackTest, TheSocialFunctionsPromotionCallsGoToTheStackAndComeBackWithoutIt)
{
    mHarness.route(
        "GET", K_LOGO_MESSAGES,
        {R"({"resultCode":0,"logoMessages":[{"messageId":8,"messageType":"game_tip","body":"Hi"}]})"});
    zelk::SocialFunctions& functions = mHarness.functions();
    ASSERT_TRUE(functions.links().getLogoMessages);
    const int logo = functions.links().getLogoMessages("game_tip", fnd::Dictionary());
    // Event 167 has no name in MTX_EventID but is delivered to the handler as its number.
    ASSERT_TRUE(mHarness.runUntil([&] { return heard(167) != nullptr; }));
    EXPECT_EQ(heard(167)->requestId, logo);
    EXPECT_EQ(received("GET", K_LOGO_MESSAGES), 1u);
    EXPECT_GT(functions.getBanner(1), 0);
    EXPECT_GT(functions.getMessage(1, false), 0);

    // Detached first and destroyed second, since an attached stack must be alive. Afterwards the
    // functions' link is empty again and their promotion calls answer -1 in place of a request id.
    ZelkAttachPromotion(nullptr);
    mpPromo.reset();
    EXPECT_FALSE(functions.links().getLogoMessages);
    EXPECT_EQ(functions.getBanner(1), -1) << "no promotion content attached";
    EXPECT_EQ(functions.getMessage(1, false), -1);
}

TEST_F(ZelkPromotionLoopbackTest, AnOpeningAddressReachesTheFacebookAgentAndALaunchIsRecorded)
{
    // No agent yet: nothing to hand over, nothing breaks.
    HandleOpenURL("fb4711://authorize#access_token=early");
    mHarness.hub().initSocial("4711");
    ASSERT_TRUE(mHarness.mpClient);
    const std::string returning = "fb4711://authorize#access_token=fb-secret-token-77&expires_in=3600";
    EXPECT_EQ(HandleOpenURL(returning.c_str()), 1);
    EXPECT_EQ(mHarness.mpClient->mOpenedUrls, (std::vector<std::string>{returning}));
    EXPECT_FALSE(mHarness.logMentions("fb-secret-token-77")) << "the token never reaches the log";
    // The log keeps the scheme and the host and drops everything from "#" on, where the token
    // stands.
    EXPECT_TRUE(mHarness.logMentions("HandleOpenURL: URL(fb4711://authorize)"));

    HandleOpenURL("vy123://?pelmarLaunch=true&pelmarLaunchSourceAppProdId=77&pelmarLaunchSourceUI=news");
    EXPECT_EQ(mHarness.sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_LAUNCHED_BY_LINK);
    // Two addresses reached the agent: the returning login and this launch. The early one, opened
    // before initSocial, was not kept for later, or there would be three.
    EXPECT_EQ(mHarness.mpClient->mOpenedUrls.size(), 2u);
}

TEST_F(ZelkPromotionLoopbackTest, TheLifeCycleReachesTheCatalogueAndCleaningDetachesTheStack)
{
    ShowMoreGames("menu");
    zelk::Catalogue& catalogue = mpPromo->catalogue();
    ASSERT_TRUE(catalogue.window());
    uik::Window game(uik::Rect(0, 0, 320, 480));
    // The game's window takes the key status from the catalogue, so the check after ResumeZelk
    // proves that resuming gave it back.
    game.makeKeyAndVisible();
    EXPECT_FALSE(catalogue.window()->isKeyWindow());
    PauseZelk();
    ResumeZelk();
    EXPECT_TRUE(catalogue.window()->isKeyWindow()) << "the open catalogue is back over the game";
    EXPECT_EQ(SendZelkIntoBackground(), 1);

    // A picture still awaited when the SDK is cleaned never reaches its target.
    const std::vector<uint8_t> jpeg = promoTest::JpegBytes(3, 3);
    server().route("GET", "/late.jpg", {200, {}, std::string(jpeg.begin(), jpeg.end())});
    std::string late = "late";
    // The loop is not run between this call and CleanZelk, so the wait is certain to be open when
    // the SDK is cleaned.
    GetImageFromCache(server().url("/late.jpg").c_str(), &late, &PictureArrived);
    EXPECT_EQ(CleanZelk(), 1);
    EXPECT_EQ(ZelkAttachedPromotion(), nullptr);
    EXPECT_EQ(ZelkAttachedCore(), nullptr);
    // Long enough for the transfer to end, had it been kept alive.
    mHarness.run(1.0);
    EXPECT_TRUE(gArrived.empty());
    GetImageFromCache(server().url("/late.jpg").c_str(), &late, &PictureArrived);
    mHarness.run(0.5);
    EXPECT_TRUE(gArrived.empty()) << "without a stack the call only records";
}
