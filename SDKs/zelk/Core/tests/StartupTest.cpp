/*
 * Checks the SDK's start, its way into the background and back, and its clean-up. The first
 * checkController() reads the info text, sets the default addresses and queues the director
 * request; later calls queue no more. Tests look at the states in the controller's queue and move
 * the harness's clock to test time limits. Code that must end the process, or start the SDK again
 * after a clean-up, runs in a child process, because a call after clean() is fatal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Fatal.h"

namespace {

using zelkTest::CoreHarness;

// The host list has mixed case and a space after its comma on purpose; the address test below
// expects services.zelk.example to match it.
const char* const K_STARTUP_INFO =
    "ServerEnvironment=live\nCFBundleVersion=1.2.3\nDisableDeviceUDID=YES\n"
    "CFBundleURLSchemes=vy45,vy123\nZelkServerHosts=127.0.0.1, Services.Zelk.Example\n";

// The states the engine asked the request builder for, in order.
std::vector<int> recordStates(CoreHarness& core)
{
    // The list is shared because the hook stays in the engine after this function has returned.
    // The caller gets a copy, so states asked for later do not appear in it.
    auto states = std::make_shared<std::vector<int>>();
    core.engine().hooks().buildRequest = [states](int state, int requestId, int returnState,
                                                  zelk::RequestRecord& into) {
        states->push_back(state);
        zelk::RequestRecord record;
        record.url = "https://director.zelk.example/state/" + std::to_string(state);
        record.currState = state;
        record.requestId = requestId;
        record.returnState = returnState;
        into = record;
        return true;
    };
    // The hook has to be in place before this call, or the start's director request would go to
    // the real builder and not be recorded.
    core.sdk().checkController();
    return *states;
}

TEST(CoreStartup, TheFirstCallQueuesOneDirectorRequestAndLaterCallsNoMore)
{
    CoreHarness core(K_STARTUP_INFO);
    EXPECT_FALSE(core.sdk().started());
    EXPECT_EQ(recordStates(core), std::vector<int>{zelk::K_STATE_GET_DIRECTION_BY_BUNDLE});
    EXPECT_TRUE(core.sdk().started());
    core.sdk().checkController();
    core.sdk().checkController();
    ASSERT_EQ(core.engine().controller().requestsQ().size(), 1u);
    EXPECT_EQ(core.engine().controller().requestsQ().front().currState,
              zelk::K_STATE_GET_DIRECTION_BY_BUNDLE);
    EXPECT_EQ(core.sdk().userInfo().m_AppVersion, "1.2.3");
    EXPECT_EQ(core.sdk().getLanguage(), "en");
    EXPECT_EQ(core.engine().identity().appVersion, "1.2.3");
    // The info text holds neither a cache time nor a debug switch, so these are the defaults. The
    // next test sets both to other values.
    EXPECT_EQ(core.sdk().cacheTime(), 3600);
    EXPECT_FALSE(core.engine().debugLog().isEnabled());
    // At this point the director has a default address while m2u still has the placeholder.
    EXPECT_EQ(core.sdk().serverAddress("m2u"), "http://<not-specified>");
    EXPECT_EQ(core.sdk().serverAddress("director"), "https://director.zelk.example");
}

TEST(CoreStartup, TheEnvironmentChoosesTheDefaultAddresses)
{
    struct Case {
        const char* line;
        const char* environment;
        bool custom;
        const char* director;
    };
    // "stage-custom" is split into the name "stage" and the custom flag. Names are matched with
    // their case: "Stage" is reported as written but gets the live director address. "test" and
    // "dev" share one address, and a missing line means live.
    const Case cases[] = {
        {"ServerEnvironment=stage-custom\n", "stage", true, "https://director-stage.zelk.example"},
        {"ServerEnvironment=Stage\n", "Stage", false, "https://director.zelk.example"},
        {"ServerEnvironment=test\n", "test", false, "https://director-dev.zelk.example:8079"},
        {"ServerEnvironment=dev\n", "dev", false, "https://director-dev.zelk.example:8079"},
        {"ServerEnvironment=int\n", "int", false, "https://director-int.zelk.example:8081"},
        {"", "live", false, "https://director.zelk.example"},
    };
    for (const Case& c : cases) {
        CoreHarness core(std::string(c.line) + "CFBundleVersion=1.0.0\nCacheTime=120\nDebugEnabled=YES\n");
        core.sdk().checkController();
        EXPECT_EQ(core.sdk().serverEnvironment(), c.environment) << c.line;
        EXPECT_EQ(core.sdk().customServerEnvironment(), c.custom) << c.line;
        EXPECT_EQ(core.sdk().serverAddress("director"), c.director) << c.line;
        EXPECT_EQ(core.sdk().serverAddress("akamai").find("/plovasset/gameasset/") != std::string::npos,
                  true);
        EXPECT_EQ(core.sdk().cacheTime(), 120);
        EXPECT_TRUE(core.engine().debugLog().isEnabled());
        const bool warned =
            std::find(core.mLogLines.begin(), core.mLogLines.end(),
                      "WARNING: ServerEnvironment is not specified in the info.plist file. SDK "
                      "is connecting to live server.") != core.mLogLines.end();
        // The warning is expected just for the case whose line is empty, that is, when the setting
        // is missing. An unmatched name such as "Stage" connects to the live director address
        // without this warning.
        EXPECT_EQ(warned, *c.line == '\0') << c.line;
    }
}

TEST(CoreStartupDeathTest, AVersionNotOfThreeDigitGroupsEndsThroughTheFatalHook)
{
    // Three groups of digits are required, with nothing around them: "1..3" fails on its empty
    // middle group and "1.2.3 " on the trailing space.
    for (const char* version : {"1.2", "1.a.3", "1..3", "1.2.3.4", "", "1.2.3 "}) {
        // The statement runs in a child process, so the harness of one version does not affect the
        // next. The message is a regular expression, hence the escaped dots.
        EXPECT_DEATH(
            {
                CoreHarness core(std::string("CFBundleVersion=") + version + "\n");
                core.sdk().checkController();
            },
            "BundleVersion not in #\\.#\\.# format! Check the app Info\\.plist\\.")
            << version;
    }
    CoreHarness core("CFBundleVersion=01.002.0\n");
    core.sdk().checkController();
    EXPECT_EQ(core.sdk().userInfo().m_AppVersion, "01.002.0") << "leading zeros are accepted";
}

TEST(CoreStartup, OnlyHttpsAddressesOnAllowedHostsAreTaken)
{
    CoreHarness core(K_STARTUP_INFO);
    core.sdk().checkController();
    const std::pair<const char*, bool> cases[] = {
        {"https://services.zelk.example/m2u", true},
        {"https://SERVICES.zelk.example:8443/", true},
        {"https://director-int.zelk.example:8081/x", true}, // the default director hosts are allowed
        {"http://services.zelk.example/m2u", false},
        {"https://evil.example/m2u", false},
        {"https://services.zelk.example.evil.example/", false},
        {"http://127.0.0.1:4000/m2u", true},
        {"http://127.0.0.2:4000/m2u", false},
        {"ftp://services.zelk.example/", false},
        {"services.zelk.example", false},
        {"", false},
    };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(core.sdk().isAllowedServerAddress(address), allowed) << address;
}

TEST(CoreStartupDeathTest, ANewProcessOnTheSameSandboxKeepsTheUserAndDeviceIdsButNotTheHardwareId)
{
    std::string sandbox, device;
    {
        // This harness is not started; it lends its temporary folder. It must outlive the block's
        // other harnesses, because the sandbox lies inside that folder.
        CoreHarness first(K_STARTUP_INFO);
        sandbox = first.mFolder / "kept";
        CoreHarness core(K_STARTUP_INFO, sandbox);
        core.sdk().checkController();
        core.sdk().setHardwareId(77);
        core.sdk().setUid("uid-5");
        device = core.sdk().deviceId();
        EXPECT_EQ(device.substr(0, 12), "233533342F2D");
        EXPECT_EQ(core.sdk().clean(), 1);
        // The second start runs in a process of its own: the SDK is never called after clean-up.
        EXPECT_EXIT(
            {
                CoreHarness again(K_STARTUP_INFO, sandbox);
                again.sdk().checkController();
                const bool kept = again.sdk().userInfo().m_VYUID == "uid-5" &&
                                  again.sdk().deviceId() == device && again.sdk().userInfo().m_iHWID == 0 &&
                                  again.engine().identity().hwid == 0 &&
                                  again.engine().identity().uid == "uid-5";
                std::exit(kept ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST(CoreStartupDeathTest, NoCallMayFollowTheCleanUp)
{
    CoreHarness core(K_STARTUP_INFO);
    core.sdk().checkController();
    core.sdk().clean();
    EXPECT_DEATH(core.sdk().checkController(), "called after its clean-up");
}

int queuedOf(CoreHarness& core, int state)
{
    int n = 0;
    // A comparison counts as 0 or 1, so the sum is the number of queued requests with that state.
    for (const zelk::RequestRecord& r : core.engine().controller().requestsQ())
        n += r.currState == state;
    return n;
}

TEST(CoreStartup, BackgroundCancelsSavesAndIdlesAndTheForegroundAsksTheDirectorAgain)
{
    CoreHarness core(K_STARTUP_INFO);
    // Installs the recording hook as well as starting the SDK, so the banner state added below
    // gets a record without needing a banner type or a server address.
    recordStates(core);
    const int banner = core.engine().controller().getNextRequestId();
    core.engine().controller().addState(zelk::K_STATE_GET_BANNER, banner);
    core.sdk().setUid("uid-7");
    // With the UI marked as showing, the way to the background must pause it and the return must
    // resume it.
    core.mUi.uiShowing = true;
    core.sdk().sendIntoBackground();
    EXPECT_EQ(queuedOf(core, zelk::K_STATE_GET_BANNER), 0) << "the game's requests are cancelled";
    EXPECT_TRUE(core.engine().controller().appMinimized());
    EXPECT_FALSE(core.engine().hasChainedRequests());
    // Reads the user info back from the preferences rather than from memory, which shows that
    // going into the background has written it.
    auto saved = zelk::loadProductsData(core.sdk().preferences(), fnd::ClassRegistry::shared());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->m_VYUID, "uid-7");

    core.engine().controller().requestsQ().clear();
    core.sdk().bringIntoForeground();
    EXPECT_FALSE(core.engine().controller().appMinimized());
    EXPECT_EQ(queuedOf(core, zelk::K_STATE_GET_DIRECTION_BY_BUNDLE), 1)
        << "no hardware id yet: the director again";
    EXPECT_EQ(core.mUi.calls, (std::vector<std::string>{"pause", "resume"}));

    // With a hardware id and a fresh director reply the foreground asks nothing; 300 s later it does.
    core.engine().controller().requestsQ().clear();
    // Two things must hold for the foreground to stay quiet: a hardware id is known and the last
    // director reply is recent. The limit includes its end: at 299.9 seconds it is not exceeded,
    // at 300 it is.
    core.sdk().setHardwareId(77);
    core.sdk().noteDirectorReply();
    core.mpClock->advance(299.9);
    EXPECT_FALSE(core.sdk().timeSinceLastGetDirectionExceeded());
    core.sdk().bringIntoForeground();
    EXPECT_EQ(queuedOf(core, zelk::K_STATE_GET_DIRECTION_BY_BUNDLE), 0);
    core.mpClock->advance(0.1);
    EXPECT_TRUE(core.sdk().timeSinceLastGetDirectionExceeded());
    core.sdk().bringIntoForeground();
    EXPECT_EQ(queuedOf(core, zelk::K_STATE_GET_DIRECTION_BY_BUNDLE), 1);
}

TEST(CoreStartup, LanguageGameNameAndProductLink)
{
    CoreHarness core(K_STARTUP_INFO);
    // A missing language falls back to "en" and still resets the language of the UI, so two calls
    // give two entries in the list.
    core.sdk().setLanguage(std::nullopt);
    EXPECT_EQ(core.sdk().getLanguage(), "en");
    core.sdk().setLanguage("de");
    EXPECT_EQ(core.sdk().getLanguage(), "de");
    EXPECT_EQ(core.engine().identity().langCode, "de");
    EXPECT_EQ(core.mUi.calls, (std::vector<std::string>{"resetLanguage", "resetLanguage"}));

    EXPECT_EQ(core.sdk().getGameName(), std::nullopt);
    // The name is looked up in the current language, then in English, then the first entry is
    // taken. An entry that is not text, such as the number 3 below, gives no name.
    core.sdk().setGameName(fnd::Dictionary{{"fr", "Jeu"}, {"en", "Game"}});
    EXPECT_EQ(core.sdk().getGameName(), "Game") << "no German name: the English one";
    core.sdk().setLanguage("fr");
    EXPECT_EQ(core.sdk().getGameName(), "Jeu");
    core.sdk().setGameName(fnd::Dictionary{{"it", "Gioco"}});
    EXPECT_EQ(core.sdk().getGameName(), "Gioco") << "neither: the first";
    core.sdk().setGameName(fnd::Dictionary{{"it", fnd::Value(3)}});
    EXPECT_EQ(core.sdk().getGameName(), std::nullopt);

    core.sdk().userInfo().m_iAppProdId = 45;
    // The product id 45 goes into p, and the argument picks the channel: 1 gives 212, 2 gives 275,
    // and 3 gives a link without chId.
    EXPECT_EQ(core.sdk().getProductBuyURL(1), "https://games.zelk.example/?ep=mg&p=45&chId=212");
    EXPECT_EQ(core.sdk().getProductBuyURL(2), "https://games.zelk.example/?ep=mg&p=45&chId=275");
    EXPECT_EQ(core.sdk().getProductBuyURL(3), "https://games.zelk.example/?ep=mg&p=45");
}

TEST(CoreStartup, TheAnonymousUserIdRequestCarriesItsPriority)
{
    CoreHarness core(K_STARTUP_INFO);
    recordStates(core);
    core.sdk().setHardwareId(77);
    const int id = core.sdk().getAnonVyMobileUId(true);
    EXPECT_GE(id, 0);
    // The parameter can still be read here because the recording hook stands in for the real
    // builder, which empties the parameters when it queues a request. The flag is kept as the text
    // "true", not as a boolean.
    EXPECT_EQ(core.engine().requestParams()["updatePriority"], fnd::Value("true"));
    EXPECT_EQ(core.engine().controller().requestsQ().back().currState, zelk::K_STATE_GET_ANON_UID);
    EXPECT_EQ(core.engine().controller().requestsQ().back().requestId, id);
}

} // namespace
