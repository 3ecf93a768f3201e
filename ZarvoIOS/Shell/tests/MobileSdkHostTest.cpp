/*
 * Runs the whole shell against a scratch home folder and checks how its mobile SDK host starts,
 * answers and shuts down. A test first writes the bundle's Info text, since Launch decides from it
 * whether there is an SDK and which server it has, then inspects the host through the controller
 * and the attached core. Replies are driven by pumping frames, so time-outs run in game time. The
 * bridge's state and the event map are shared by the whole process and outlive a test, which is
 * why they are reset around or inside the tests that use them.
 */
#include "ShellFixture.h"

#include <fstream>
#include <algorithm>
#include <functional>
#include <map>

#include "CSPelmar/PelmarInterfaceIOS.h"
#include "SdkEventData.h"
#include "ZarvoShell/MobileSdkBridge.h"
#include "zelk/ZelkCore.h"
#include "zelkcore/CoreSdk.h"
#include "fnd/FileManager.h"
#include "zelkengine/DebugLog.h"
#include "zelkpromo/PromoStack.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialCache.h"

namespace ShellTest {
namespace {

// The shell with a bundle whose Info the mobile SDK starts from, and no server named in it.
class MobileSdkHostTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The bridge is reset both here and in TearDown, so a test neither inherits a waiting
        // request from an earlier one nor leaves one behind.
        ShellFixture::SetUp();
        ZarvoShell::ResetMobileSdkBridge();
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        ZarvoShell::ResetMobileSdkBridge();
    }
    // Opening the stream replaces the earlier text, and the temporary is flushed and closed at the
    // end of the statement, so a Launch on the next line reads a complete file.
    void WriteInfo(const std::string& text) { std::ofstream(mHome / "zarvo.app" / "Info") << text; }
    // Frames until the condition holds or the game time is up; the SDK is pumped once a frame, as
    // the program's main loop does.
    bool FramesUntil(const std::function<bool()>& done, double seconds)
    {
        // Counts 30 frames to a second: 45.0 gives at most 1350 frames. The condition is tested
        // before each frame, so one that already holds costs none.
        for (int frame = 0; frame < static_cast<int>(seconds * 30.0); ++frame) {
            if (done())
                return true;
            Controller()->PumpMobileSdk();
            Frame();
        }
        // One more look, for a condition that the last frame fulfilled.
        return done();
    }

    // Ends in a newline because a test appends its own server lines to it. The version has three
    // numeric parts, which the start needs.
    static constexpr const char* K_INFO = "CFBundleIdentifier=org.zarvo.test\nCFBundleVersion=1.2.3\n"
                                          "ServerEnvironment=live\nDisableDeviceUDID=YES\n";
};

// Request id to the last event received for it. It is global because the handler is a plain
// function and can capture nothing.
std::map<int, int> gSdkHostTestEvents;

void RecordSdkHostTestEvent(MTX_EventID event, int requestId, void*)
{
    gSdkHostTestEvents[requestId] = event;
}

TEST_F(MobileSdkHostTest, LaunchMakesAndAttachesTheSdkAndTerminateCleansItUp)
{
    WriteInfo(K_INFO);
    Launch();
    ZarvoShell::MobileSdkHost* sdk = Controller()->getMobileSdk();
    ASSERT_NE(sdk, nullptr);
    EXPECT_FALSE(sdk->HasServer());
    EXPECT_EQ(sdk->GetServerAddress(), ZarvoShell::MobileSdkHost::K_NO_SERVER_ADDRESS);
    zelk::CoreSdk* core = ZelkAttachedCore();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->started()) << "the view started the SDK";
    EXPECT_EQ(core->serverAddress("director"), ZarvoShell::MobileSdkHost::K_NO_SERVER_ADDRESS);
    ASSERT_NE(ZelkAttachedPromotion(), nullptr);
    ASSERT_NE(core->setup().socialUi, nullptr) << "the social UI is attached";

    // The social icon and the more-games page reach the SDK's UI and catalogue.
    EXPECT_EQ(ShowPelmarUI(0, 3, nullptr, false, nullptr, 0, 0), 1);
    EXPECT_TRUE(core->setup().socialUi->isLogoButtonShowing());
    ShowMoreGames("menu");
    EXPECT_TRUE(ZelkAttachedPromotion()->catalogue().isShowing());

    // The core is detached by this call, so the pointers taken above are not used after it.
    mpDelegate->applicationWillTerminate();
    EXPECT_EQ(ZelkAttachedCore(), nullptr) << "the clean-up detached the core";
    EXPECT_EQ(ZelkAttachedPromotion(), nullptr);
    const std::vector<std::string>& calls = ZelkGetCallLog();
    // Position of the first call of that name, or calls.size() when it was never logged. The last
    // check below therefore proves that CleanZelk was called, and the one before it that
    // StopPelmar was.
    const auto at = [&calls](const char* name) {
        return std::find(calls.begin(), calls.end(), name) - calls.begin();
    };
    EXPECT_LT(at("RegisterHandler"), at("StartPelmar"));
    EXPECT_LT(at("StopPelmar"), at("CleanZelk"));
    EXPECT_LT(at("CleanZelk"), static_cast<long>(calls.size()));
}

// The social cache of the home's sandbox over its own file manager, knowing the catalogue's
// records.
struct HomeSocialCache {
    explicit HomeSocialCache(const std::filesystem::path& home)
        : mFiles(fnd::Sandbox(home.string())), mPreferences(mFiles, mLog)
    {
        zelk::SocialCacheSetup setup;
        setup.preferences = &mPreferences;
        setup.registerClasses = zelk::registerPromotionClasses;
        mpCache = std::make_unique<zelk::SocialCache>(std::move(setup));
    }
    // The order of these members matters: mPreferences is built from mFiles and mLog, and mpCache
    // holds a pointer to mPreferences. Built in this order and destroyed in reverse, the cache
    // goes before what it uses.
    fnd::FileManager mFiles;
    zelk::DebugLog mLog;
    zelk::Preferences mPreferences;
    std::unique_ptr<zelk::SocialCache> mpCache;
};

TEST_F(MobileSdkHostTest, TheStartReadsBackACacheThatHoldsTheCataloguesGames)
{
    // What a signed-in run leaves: the player's id, and the games' info the catalogue asked for.
    {
        // The block ends this cache and its file manager before the launch opens the same sandbox.
        HomeSocialCache saved(mHome);
        saved.mpCache->vyMobileID = "600";
        auto game = std::make_shared<zelk::GameInfo>();
        game->m_sellId = 2101;
        saved.mpCache->updateGameInfo(fnd::Value(fnd::ObjectRef(game)));
        ASSERT_TRUE(saved.mpCache->saveCache());
    }
    WriteInfo(K_INFO);
    Launch();
    ASSERT_NE(ZelkAttachedCore(), nullptr);
    // The start's automatic sign-in opened the cache: had it failed to read it, it would have put
    // an empty one in its place, and the player's id with it would be gone.
    HomeSocialCache after(mHome);
    ASSERT_TRUE(after.mpCache->loadCache());
    EXPECT_EQ(after.mpCache->vyMobileID, std::optional<std::string>("600"));
    EXPECT_FALSE(after.mpCache->getGameInfo(2101).isNull());
}

TEST_F(MobileSdkHostTest, TheServerAuthorityMustBeAPemCertificateFileOrTheSdkHasNoServer)
{
    const std::filesystem::path pem = mHome / "authority.pem";
    const std::filesystem::path notPem = mHome / "authority.der";
    std::ofstream(pem) << "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    std::ofstream(notPem) << std::string("\x30\x82\x01\x0a", 4);
    const std::string address = "https://127.0.0.1:4431";
    // A bad authority costs the SDK its address too: the three cases that pair an address with an
    // unusable authority expect no server and an empty authority, not a connection without one.
    const struct {
        const char* what;
        std::string lines;
        bool server;
        std::string authority;
    } cases[] = {
        {"an address alone", "ZelkServerAddress=" + address + "\n", true, ""},
        {"an address and its authority",
         "ZelkServerAddress=" + address + "\nZelkServerAuthority=" + pem.string() + "\n", true, pem.string()},
        {"a missing authority",
         "ZelkServerAddress=" + address + "\nZelkServerAuthority=" + (mHome / "none.pem").string() + "\n",
         false, ""},
        {"an authority that is no PEM file",
         "ZelkServerAddress=" + address + "\nZelkServerAuthority=" + notPem.string() + "\n", false, ""},
        {"an authority that is a folder",
         "ZelkServerAddress=" + address + "\nZelkServerAuthority=" + mHome.string() + "\n", false, ""},
        {"an authority without an address", "ZelkServerAuthority=" + pem.string() + "\n", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a fresh launch: the old delegate goes before the platform and bridge are
        // reset, and the new Info is written before Launch reads it.
        mpDelegate.reset();
        ResetPlatform();
        ZarvoShell::ResetMobileSdkBridge();
        WriteInfo(std::string(K_INFO) + c.lines);
        Launch();
        ZarvoShell::MobileSdkHost* sdk = Controller()->getMobileSdk();
        ASSERT_NE(sdk, nullptr);
        EXPECT_EQ(sdk->HasServer(), c.server);
        EXPECT_EQ(sdk->GetServerAddress(),
                  c.server ? address : ZarvoShell::MobileSdkHost::K_NO_SERVER_ADDRESS);
        EXPECT_EQ(sdk->GetServerAuthority(), c.authority);
    }
}

TEST_F(MobileSdkHostTest, ABundleWithoutAUsableVersionGetsNoSdkAndTheGameGoesOn)
{
    // In turn: no Info at all, no version, a version of two parts, and one whose third part is not
    // a number.
    for (const char* info :
         {"", "CFBundleIdentifier=org.zarvo.test\n", "CFBundleVersion=1.0\n", "CFBundleVersion=1.0.x\n"}) {
        SCOPED_TRACE(info);
        mpDelegate.reset();
        ResetPlatform();
        // The empty entry stands for a missing file, so nothing is written.
        if (*info != '\0')
            WriteInfo(info);
        Launch();
        EXPECT_EQ(Controller()->getMobileSdk(), nullptr);
        EXPECT_EQ(ZelkAttachedCore(), nullptr);
        EXPECT_EQ(Controller()->getGameState(), ZarvoIOSViewController::E_GAME_STATE_RUNNING)
            << "the game runs";
        // Otherwise the next case could start from this one's file. Removing a file that does not
        // exist is no error.
        std::filesystem::remove(mHome / "zarvo.app" / "Info");
    }
}

TEST_F(MobileSdkHostTest, WithNoServerEverySocialRequestEndsInItsFailureWithinItsTimeOut)
{
    WriteInfo(K_INFO);
    Launch();
    ASSERT_NE(ZelkAttachedCore(), nullptr);
    gSdkHostTestEvents.clear();
    // Registered before the requests are made, so no reply can come too early to be recorded.
    RegisterHandler(&RecordSdkHostTestEvent);
    // Building the map sends the requests; each returned id is the key to the failure expected for
    // it.
    const std::map<int, int> failureOf = {
        {IsAppUser({"11", "12"}), MTX_EVENT_IS_APP_USER_FAILED},
        {GetAvatarsByUserIds({"1"}), MTX_EVENT_AVATARS_FAILED},
        {GetFriendList(false), MTX_EVENT_FRIEND_LIST_FAILED},
        {InviteFriend("41", 1, nullptr), MTX_EVENT_INVITE_FAILED},
        {PostStory("500", "news", "tpl"), MTX_EVENT_STORY_FAILED},
    };
    // Equal ids would fall together into one entry, so a size of five also proves the ids
    // distinct.
    ASSERT_EQ(failureOf.size(), 5u) << "five request ids";
    // The engine's reply time-out is 40 s of game time.
    EXPECT_TRUE(FramesUntil(
        [&] {
            for (const auto& [id, failure] : failureOf)
                if (gSdkHostTestEvents.count(id) == 0)
                    return false;
            return true;
        },
        45.0));
    for (const auto& [id, failure] : failureOf) {
        // Checked before the lookup below, as operator[] would add a zero entry for an unanswered
        // id.
        ASSERT_EQ(gSdkHostTestEvents.count(id), 1u) << "request " << id << " unanswered";
        EXPECT_EQ(gSdkHostTestEvents[id], failure) << "request " << id;
    }
}

TEST_F(MobileSdkHostTest, AFriendsListJoinEndsWithoutAServer)
{
    WriteInfo(K_INFO);
    Launch();
    ASSERT_NE(ZelkAttachedCore(), nullptr);
    using namespace SdkEventData;
    const ZelkObjectRef friends =
        Reply("friendsList", Users({User("ann", "1", "11"), User("bob", "2", "12")}));
    // Injects a finished friends list under request id 700, so the join starts although no server
    // could have sent one. Its own follow-up requests then have to run out, which the frames below
    // allow for.
    ASSERT_TRUE(ZelkInjectEvent(MTX_EVENT_FRIEND_LIST_DONE, 700, friends->AsData()));
    const auto finished = [] {
        for (const CSGame::PelmarInterfaceIOS::Report& report :
             gpMaingame->GetPelmarInterface()->GetReports())
            if (report.meKind == CSGame::PelmarInterfaceIOS::Report::EKind::FriendEnumerationFinished)
                return true;
        return false;
    };
    ASSERT_TRUE(FramesUntil(finished, 45.0)) << "the join's two requests were answered";
    // Every finished report is checked, so a second one with another id or with data would fail as
    // well.
    for (const CSGame::PelmarInterfaceIOS::Report& report : gpMaingame->GetPelmarInterface()->GetReports())
        if (report.meKind == CSGame::PelmarInterfaceIOS::Report::EKind::FriendEnumerationFinished) {
            EXPECT_EQ(report.miRequestId, 700);
            EXPECT_EQ(report.mData, nullptr) << "no list: nobody is signed in";
        }
    EXPECT_EQ(ZarvoShell::miFriendRequestId, -1) << "no join is left waiting";
}

} // namespace
} // namespace ShellTest
