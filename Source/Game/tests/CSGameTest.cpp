/*
 * Drives the game object through construct, prepare, update, release and destruct, and checks what
 * it reports at each stage. The fixture gives it a home folder of its own, a clock that moves only
 * when a test advances it, and a host that counts its calls. A step observer logs the service
 * steps by name and can refuse one, which is how the tests force a retry. The host's counters, the
 * clock override and the prepared flag are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CSGame/CSGame.h"
#include "CertFactory.h"
#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/players/StreamPool.h"
#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultModels.h"
#include "Platform/GLContext.h"
#include "Platform/Paths.h"
#include "Platform/TimeBase.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "Vdl/Model.h"
#include "Vdl/Registry.h"

namespace {

// A fresh home folder for one test.
class HomeFolder {
public:
    HomeFolder()
    {
        // An unset variable and an empty one both fall back to /tmp.
        const char* root = std::getenv("ZARVO_TEST_TMP");
        std::string name = "home-";
        // The test's name together with the process id keeps test processes running side by side
        // out of each other's folders.
        name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name += "-";
        name += std::to_string(::getpid());
        mPath = std::filesystem::path(root && *root ? root : "/tmp") / name;
        // Process ids are reused, so a folder left by a run that was killed could have this very
        // name; it is emptied before use.
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~HomeFolder()
    {
        // The overload taking an error code reports failure without throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// The host the tests bind: it counts the starts and releases it is asked for and does nothing else.
struct RecordingHost {
    // The hooks are static functions with no object behind them, so the counts are static too.
    // They add up over all the game objects a test makes, until SetUp zeroes them.
    static inline int siMainCalls = 0;
    static inline int siReleaseCalls = 0;

    static bool Main(int, int, const vystl::vector<vystl::wstring>&)
    {
        ++siMainCalls;
        return true;
    }
    static void Release() { ++siReleaseCalls; }
    static CSGame::HostHooks Hooks()
    {
        // Only these two hooks are filled in; the rest of the structure keeps whatever it starts
        // with.
        CSGame::HostHooks hooks;
        hooks.Main = &Main;
        hooks.Release = &Release;
        return hooks;
    }
};

class CSGameTest : public ::testing::Test {
protected:
    // Leaves mGame bound and observed but not constructed, so a test can choose when Construct
    // runs and sees its steps in the log.
    void SetUp() override
    {
        Platform::Paths::SetHomeDirectory(mHome.Path().string());
        Platform::TimeBase::SetOverride(5000000);
        RecordingHost::siMainCalls = 0;
        RecordingHost::siReleaseCalls = 0;
        // The flag belongs to the class, not to an object, so a test that stopped before its
        // Release could otherwise leave it set for the next one.
        CSGame::CSGame::sbVdlPrepared = false;
        mGame.BindHost(RecordingHost::Hooks());
        mGame.SetStepObserver([this](const char* step) {
            // The step is logged before any refusal is looked up, so refused attempts appear in
            // the log and are counted as well.
            mSteps.emplace_back(step);
            auto refusal = mRefusals.find(step);
            // The number is how many times the step is still to be refused: with 2, the first two
            // calls return false and the third returns true. Steps without an entry pass.
            if (refusal != mRefusals.end() && refusal->second > 0) {
                --refusal->second;
                return false;
            }
            return true;
        });
    }
    void TearDown() override
    {
        // The interface exists only if the test asked for it; without it there is no earlier
        // switch value to put back.
        if (mpIOS != nullptr)
            mpIOS->SetTelemetryEnabled(mbTelemetrySwitchWas);
        mGame.SetIOSInterface(nullptr);
        Platform::TimeBase::ClearOverride();
        CSGame::CSGame::sbVdlPrepared = false;
    }

    // What the shell does after constructing the game object.
    static void RegisterRoots()
    {
        CsResource::CsResources::RegisterDataRoot((Platform::Paths::GetBundleDirectory() + "/IOS/").c_str());
    }
    void ConstructAndPrepare()
    {
        mGame.Construct("iPhone4S+");
        RegisterRoots();
        int attempts = 0;
        // A refused Prepare is simply called again. Nine refusals are tolerated and the tenth
        // fails the assertion, so a service that never becomes ready cannot hang the run.
        while (!mGame.Prepare(960, 640, nullptr))
            ASSERT_LT(++attempts, 10);
    }
    // The device's settings with the player's telemetry switch set so, given to the game (the
    // switch goes back to what it was when the test ends).
    void UsePlayersTelemetrySwitch(bool on, CSGame::CSGame* game = nullptr)
    {
        // The earlier value is read once, when the interface is made. Reading it on later calls
        // would save the value set by the test itself, and TearDown would then restore the wrong
        // one.
        if (mpIOS == nullptr) {
            mpIOS = std::make_unique<iOSInterface>();
            mbTelemetrySwitchWas = mpIOS->IsTelemetryEnabled();
        }
        mpIOS->SetTelemetryEnabled(on);
        (game != nullptr ? game : &mGame)->SetIOSInterface(mpIOS.get());
    }
    // The steps recorded since the last call.
    std::vector<std::string> TakeSteps()
    {
        std::vector<std::string> steps;
        // Swapping with an empty list hands the log over and clears it in one go, so the next call
        // returns only later steps.
        steps.swap(mSteps);
        return steps;
    }
    static int Count(const std::vector<std::string>& steps, const std::string& name)
    {
        int count = 0;
        // The comparison yields 0 or 1, so the sum is the number of entries with exactly this
        // name.
        for (const std::string& step : steps)
            count += step == name;
        return count;
    }

    HomeFolder mHome;
    // Declared before mGame and so destroyed after it: the game holds only a raw pointer to this
    // object.
    std::unique_ptr<iOSInterface> mpIOS;
    bool mbTelemetrySwitchWas = true;
    CSGame::CSGame mGame;
    std::vector<std::string> mSteps;
    std::map<std::string, int> mRefusals;
};

// Takes the log after each phase, so each expected list covers one phase alone and an extra,
// missing or swapped step fails the comparison.
TEST_F(CSGameTest, ServicesRunInTheirOrder)
{
    mGame.Construct("iPhone4S+");
    EXPECT_EQ(CSGame::CSGame::gpGame, &mGame);
    const std::vector<std::string> construct = TakeSteps();
    const std::vector<std::string> expectedConstruct = {
        "hardware.Construct", "resources.Construct", "savegame.Construct", "achievements.Construct",
        "graphics.Construct", "input.Construct",     "network.Construct",  "fonts.Construct",
        "sound.Construct",    "services.Construct",  "jobs.Construct",     "registry.SetDefaultRenderTarget"};
    EXPECT_EQ(construct, expectedConstruct);

    ASSERT_TRUE(mGame.Prepare(960, 640, nullptr));
    // The host comes last, after all the services it may rely on. The default render target is set
    // here a second time, straight after the graphics step.
    const std::vector<std::string> expectedPrepare = {
        "skuconfig.Read",    "hardware.Prepare", "graphics.Prepare", "registry.SetDefaultRenderTarget",
        "resources.Prepare", "fonts.Prepare",    "sound.Prepare",    "pelmar.Prepare",
        "input.Prepare",     "network.Prepare",  "players.Prepare",  "snapshots.Prepare",
        "registry.Prepare",  "host.Main"};
    EXPECT_EQ(TakeSteps(), expectedPrepare);

    mGame.Update(true);
    // The two network steps enclose the others between them: one runs before the services and the
    // host are updated, the other after.
    const std::vector<std::string> expectedUpdate = {"hardware.Update",
                                                     "resources.Update",
                                                     "input.Update",
                                                     "network.ProcessBeforeSimulation",
                                                     "fonts.Update",
                                                     "sound.Update",
                                                     "savegame.Update",
                                                     "achievements.Update",
                                                     "services.Update",
                                                     "host.Update",
                                                     "network.ProcessAfterSimulation",
                                                     "fps.Calculate"};
    EXPECT_EQ(TakeSteps(), expectedUpdate);

    ASSERT_TRUE(mGame.Release());
    // Release is not the reverse of Prepare: players go first and the registry last, with fonts
    // just before it. Other tests here rely on these positions when they refuse a step.
    const std::vector<std::string> expectedRelease = {
        "players.Release",  "pelmar.Release",   "snapshots.Release", "network.Release",
        "input.Release",    "movie.Release",    "sound.Release",     "achievements.Release",
        "savegame.Release", "hardware.Release", "resources.Release", "graphics.Release",
        "fonts.Release",    "registry.Release"};
    EXPECT_EQ(TakeSteps(), expectedRelease);
    mGame.Destruct();
    EXPECT_EQ(CSGame::CSGame::gpGame, nullptr);
}

TEST_F(CSGameTest, WithNoHostBoundTheNullHostAnswersEveryCall)
{
    // A separate object is used because the fixture's mGame already has the recording host bound.
    CSGame::CSGame game;
    game.Construct("iPhone4S+");
    EXPECT_FALSE(game.Prepare(960, 640, nullptr)) << "no host was started";
    EXPECT_FALSE(CSGame::CSGame::sbVdlPrepared);
    game.SetWantsToShowAchievements(true);
    // The request set on the line before is not remembered: with no host bound, the answer stays
    // false.
    EXPECT_FALSE(game.WantToShowAchievements());
    game.RequestPause();
    game.Update(true);
    // Update still counts its frame although Prepare returned false.
    EXPECT_EQ(game.getFrameCount(), 1);
    EXPECT_EQ(RecordingHost::siMainCalls, 0);
    EXPECT_TRUE(game.Release());
    game.Destruct();
}

TEST_F(CSGameTest, PrepareRunsAgainFromTheFirstStepUntilEveryServiceIsReady)
{
    mGame.Construct("iPhone4S+");
    TakeSteps();
    // Two refusals make three attempts. Each attempt starts again at the first step, so the
    // hardware step is logged 3 times and the sound step 3 times. The input step comes after
    // sound, so it is reached only on the last attempt and logged once.
    mRefusals["sound.Prepare"] = 2;
    EXPECT_FALSE(mGame.Prepare(960, 640, nullptr));
    EXPECT_FALSE(mGame.Prepare(960, 640, nullptr));
    EXPECT_TRUE(mGame.Prepare(960, 640, nullptr));
    const std::vector<std::string> steps = TakeSteps();
    EXPECT_EQ(Count(steps, "hardware.Prepare"), 3);
    EXPECT_EQ(Count(steps, "sound.Prepare"), 3);
    EXPECT_EQ(Count(steps, "input.Prepare"), 1);
    EXPECT_EQ(Count(steps, "host.Main"), 1);
    EXPECT_EQ(RecordingHost::siMainCalls, 1);
    // Prepare once more (as a retried sequence would): the host is not created again.
    EXPECT_TRUE(mGame.Prepare(960, 640, nullptr));
    // The count is still 1, so a Prepare that follows a successful one must remember that the host
    // is already running.
    EXPECT_EQ(RecordingHost::siMainCalls, 1);
}

TEST_F(CSGameTest, ReleaseGivesTheHostBackAndTheNextPrepareStartsItAgain)
{
    ConstructAndPrepare();
    ASSERT_TRUE(mGame.Release());
    EXPECT_EQ(RecordingHost::siReleaseCalls, 1);
    EXPECT_FALSE(CSGame::CSGame::sbVdlPrepared);
    mGame.Destruct();

    // A second object shows that the start of the host depends on the static prepared flag, which
    // the Release above cleared, and not on anything kept in the first object.
    CSGame::CSGame again;
    again.BindHost(RecordingHost::Hooks());
    again.Construct("iPhone4S+");
    ASSERT_TRUE(again.Prepare(960, 640, nullptr));
    // The count includes the first object's start, since the counters run on across both objects.
    EXPECT_EQ(RecordingHost::siMainCalls, 2);
    ASSERT_TRUE(again.Release());
    EXPECT_EQ(RecordingHost::siReleaseCalls, 2);
    again.Destruct();
}

// The audio engine lives from the sound manager's preparation to its release; an object that is
// destroyed without a release stops it too, whose output thread would otherwise run on into it.
TEST_F(CSGameTest, TheAudioEngineRunsFromPrepareToReleaseOrToTheObjectsEnd)
{
    const uint32_t pool = Vy::Audio::Core::FourCC("Musi");
    ConstructAndPrepare();
    EXPECT_NE(Vy::Audio::Core::System::spInstance, nullptr);
    EXPECT_NE(Vy::Audio::Core::StreamPool::Find(pool), nullptr);
    ASSERT_TRUE(mGame.Release());
    EXPECT_EQ(Vy::Audio::Core::System::spInstance, nullptr);
    EXPECT_EQ(Vy::Audio::Core::StreamPool::Find(pool), nullptr);
    mGame.Destruct();

    // Held by pointer so that reset() can run the destructor at a chosen moment, with neither
    // Release nor Destruct called first.
    auto game = std::make_unique<CSGame::CSGame>();
    game->BindHost(RecordingHost::Hooks());
    game->Construct("iPhone4S+");
    ASSERT_TRUE(game->Prepare(960, 640, nullptr));
    EXPECT_TRUE(game->GetSoundManager()->IsPrepared());
    EXPECT_NE(Vy::Audio::Core::System::spInstance, nullptr);
    game.reset();
    EXPECT_EQ(Vy::Audio::Core::System::spInstance, nullptr);
    EXPECT_EQ(Vy::Audio::Core::StreamPool::Find(pool), nullptr);
}

TEST_F(CSGameTest, ReleaseRunsAgainButSendsOneShutdownEvent)
{
    ConstructAndPrepare();
    UsePlayersTelemetrySwitch(true);
    // Players are released before sound, so refusing sound once makes the players step run twice.
    // That would also repeat anything sent on the way, which is why the events are counted below.
    mRefusals["sound.Release"] = 1;
    EXPECT_FALSE(mGame.Release());
    EXPECT_TRUE(mGame.Release());
    // The log was not cleared after preparing, but that does not matter here: only a release step
    // is counted.
    const std::vector<std::string> steps = TakeSteps();
    EXPECT_EQ(Count(steps, "players.Release"), 2);
    int shutdowns = 0;
    for (const CSNetwork::TelemetryEvent& event : mGame.GetNetworkManager()->getSentEvents())
        shutdowns += event.getType() == CSNetwork::E_TELEMETRY_SHUTDOWN;
    EXPECT_EQ(shutdowns, 1);
    mGame.Destruct();
}

TEST_F(CSGameTest, FrameRateNeverDividesByZero)
{
    ConstructAndPrepare();
    // The stepped clock has not moved since Prepare: the frame took no measurable time.
    mGame.Update(true);
    // A frame of 0 microseconds is held at 1, which gives 1,000,000 / 1 frames a second. The
    // average divides that by its ten slots, nine of them still 0, and gives 100,000.
    EXPECT_EQ(mGame.getLastFrameMicroseconds(), 1u);
    EXPECT_TRUE(std::isfinite(mGame.getCurrentFPS()));
    EXPECT_EQ(mGame.getCurrentFPS(), 1.0e6f);
    EXPECT_EQ(mGame.getAverageFPS(), 1.0e5f) << "nine slots not written yet count as 0";

    Platform::TimeBase::AdvanceOverride(50000); // 20 frames a second
    mGame.Update(true);
    EXPECT_EQ(mGame.getLastFrameMicroseconds(), 50000u);
    EXPECT_FLOAT_EQ(mGame.getCurrentFPS(), 20.0f);
    // The lowest rate follows the slower frame, down from 1,000,000 to 1,000,000 / 50,000 = 20.
    EXPECT_FLOAT_EQ(mGame.getLowestFPS(), 20.0f);

    // A suspend of a day does not fit 32 bits of microseconds: it is held at the largest value
    // rather than wrapped (a wrap could give 0).
    Platform::TimeBase::AdvanceOverride(std::uint64_t(86400) * 1000000);
    mGame.Update(true);
    EXPECT_EQ(mGame.getLastFrameMicroseconds(), 0xFFFFFFFFu);
    EXPECT_GT(mGame.getCurrentFPS(), 0.0f);
    mGame.Release();
    mGame.Destruct();
}

TEST_F(CSGameTest, LowestFrameRateResetsOnlyWithShowFrameRateOn)
{
    // The first frame takes 100,000 microseconds, so the lowest rate becomes 10. The next 89 run
    // at about 30 and cannot lower it. At frame 90 the value is back at 60 if the preference is on
    // and still 10 if it is off.
    for (bool show : {false, true}) {
        CSGame::CSGame game;
        game.BindHost(RecordingHost::Hooks());
        CSGame::CSGame::sbVdlPrepared = false;
        game.Construct("iPhone4S+");
        ASSERT_TRUE(game.Prepare(960, 640, nullptr));
        game.SetShowFPSPreference(show);
        Platform::TimeBase::AdvanceOverride(100000); // 10 frames a second
        game.Update(true);
        for (int i = 1; i < 90; ++i) {
            Platform::TimeBase::AdvanceOverride(33333);
            game.Update(true);
        }
        EXPECT_EQ(game.getFrameCount(), 90);
        EXPECT_EQ(game.getLowestFPS(), show ? 60.0f : 10.0f) << "show " << show;
        game.Release();
        game.Destruct();
    }
}

TEST_F(CSGameTest, BootTelemetryWaitsForTheFriendsList)
{
    ConstructAndPrepare();
    CSNetwork::NetworkManager* network = mGame.GetNetworkManager();
    UsePlayersTelemetrySwitch(true);
    mGame.GetPlayerManager()->GetFriendsList().SetCounts(7, 3);
    mGame.Update(true);
    // The update above ran with the switch on and friend counts present, yet the state stays 0:
    // only SendBootTelemetry starts the sequence.
    EXPECT_EQ(mGame.getBootTelemetryState(), 0) << "nothing before the game asks";
    mGame.GetTelemetryInterface()->SendBootTelemetry();
    std::vector<int> states;
    for (int i = 0; i < 5; ++i) {
        mGame.Update(true);
        states.push_back(mGame.getBootTelemetryState());
    }
    // The state moves on by one an update and then stops at 4, because the friends list has not
    // been marked valid. Once it is, two more updates bring it to 5.
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 4, 4}));
    mGame.GetNetworkManagerState()->SetServerFriendsListValid(true);
    mGame.Update(true);
    mGame.Update(true);
    EXPECT_EQ(mGame.getBootTelemetryState(), 5);

    const auto sent = network->getSentEvents();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].getType(), CSNetwork::E_TELEMETRY_BOOT);
    // The code packs four characters with the first in the highest byte: 0x65 is 'e' and 0x6E is
    // 'n'.
    EXPECT_EQ(sent[0].getAttributes()[0].muCode, 0x6564746Eu); // "edtn"
    EXPECT_EQ(sent[0].getAttributes()[0].mText, "STD");
    EXPECT_EQ(sent[1].getType(), CSNetwork::E_TELEMETRY_PLATFORM);
    EXPECT_EQ(sent[1].getAttributes()[0].mText, "IOS");
    EXPECT_EQ(sent[2].getType(), CSNetwork::E_TELEMETRY_FRIENDS);
    // The counts given were 7 and 3. The event carries 7 and 4, the second being 7 - 3.
    EXPECT_EQ(sent[2].getAttributes()[0].miValue, 7);
    EXPECT_EQ(sent[2].getAttributes()[1].miValue, 4);

    // 60 updates of session time since the boot event: the shutdown event reports 2 s.
    for (int i = 0; i < 54; ++i)
        mGame.Update(true);
    // The clock is never advanced in this test, so the session time comes from the number of
    // updates: 60 of them reported as 2 seconds makes 30 to the second.
    ASSERT_TRUE(mGame.Release());
    // The events are fetched again after Release, which adds the shutdown event, and before
    // Destruct.
    const auto all = network->getSentEvents();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].getType(), CSNetwork::E_TELEMETRY_SHUTDOWN);
    EXPECT_EQ(all[3].getAttributes()[0].miValue, 2);
    mGame.Destruct();
}

// The player's telemetry switch (the settings screen's usage-sharing choice) alone decides whether
// the boot events leave; with no device settings given there is no choice and nothing is sent.
TEST_F(CSGameTest, ThePlayersTelemetrySwitchDecidesWhetherTheBootEventsAreSent)
{
    struct Case {
        const char* mName;
        bool mbSettingsGiven;
        bool mbSwitchOn;
        size_t muSent;
    };
    // Two events are expected with the switch on, not three, because the friends list is never
    // marked valid here and the friends event keeps waiting.
    const Case cases[] = {
        {"switch on", true, true, 2},
        {"switch off", true, false, 0},
        {"no device settings", false, false, 0},
    };
    for (const Case& c : cases) {
        CSGame::CSGame game;
        game.BindHost(RecordingHost::Hooks());
        CSGame::CSGame::sbVdlPrepared = false;
        game.Construct("iPhone4S+");
        ASSERT_TRUE(game.Prepare(960, 640, nullptr));
        if (c.mbSettingsGiven)
            UsePlayersTelemetrySwitch(c.mbSwitchOn, &game);
        game.GetTelemetryInterface()->SendBootTelemetry();
        for (int i = 0; i < 4; ++i)
            game.Update(true);
        // Read before Release, so that a shutdown event cannot add to the number compared.
        const auto sent = game.GetNetworkManager()->getSentEvents();
        ASSERT_EQ(sent.size(), c.muSent) << c.mName;
        if (c.muSent > 0) {
            EXPECT_EQ(sent[0].getType(), CSNetwork::E_TELEMETRY_BOOT) << c.mName;
            EXPECT_EQ(sent[1].getType(), CSNetwork::E_TELEMETRY_PLATFORM) << c.mName;
        }
        game.Release();
        game.SetIOSInterface(nullptr);
        game.Destruct();
    }
}

// Switched off, no event leaves; switched on again, they do.
TEST_F(CSGameTest, ThePlayersTelemetrySwitchHoldsEventsBack)
{
    ConstructAndPrepare();
    CSNetwork::NetworkManager* network = mGame.GetNetworkManager();
    UsePlayersTelemetrySwitch(false);
    mGame.GetTelemetryInterface()->SendBootTelemetry();
    for (int i = 0; i < 4; ++i)
        mGame.Update(true);
    // The four updates are enough to send the boot and platform events when the switch is on, so
    // an empty list means they were held back.
    EXPECT_TRUE(network->getSentEvents().empty());
    mpIOS->SetTelemetryEnabled(true);
    mGame.Release();
    // Exactly one event: those suppressed while the switch was off are dropped, not queued for
    // when it comes on again.
    ASSERT_EQ(network->getSentEvents().size(), 1u) << "the shutdown event";
    EXPECT_EQ(network->getSentEvents()[0].getType(), CSNetwork::E_TELEMETRY_SHUTDOWN);
    mGame.SetIOSInterface(nullptr);
    mGame.Destruct();
}

TEST_F(CSGameTest, SkuConfigurationIsOptionalAndCutTo511Bytes)
{
    ConstructAndPrepare();
    char value[64] = "unchanged";
    // No configuration file has been written by this test yet. Prepare has succeeded all the same,
    // and the lookup reports that it found nothing.
    EXPECT_FALSE(mGame.GetSkuConfigValueAsString("NetworkEnv", value, sizeof(value)));
    mGame.Release();
    mGame.Destruct();

    // Lines of padding put "NetworkEnv=" at byte 497, so its value starts at byte 508: of
    // "PRODUCTION" only the three bytes before the 511-byte limit are read.
    const std::string root = Platform::Paths::GetBundleDirectory() + "/IOS";
    std::string text;
    // Each padding line is 17 bytes. The loop stops at the first size of 479 or more, which is 29
    // lines or 493 bytes, and that always leaves room for at least one '#' and the line break.
    for (int i = 0; text.size() < 497 - 18; ++i)
        text += "Pad" + std::to_string(100 + i) + "=xxxxxxxxx\n";
    // 497 - 493 - 1 gives three '#' characters; with the line break that follows, the key starts
    // at exactly byte 497.
    text.append(497 - text.size() - 1, '#');
    text += "\nNetworkEnv=PRODUCTION\nRegion=EU\n";
    ASSERT_EQ(text.find("NetworkEnv="), 497u);
    std::filesystem::create_directories(root);
    std::ofstream(root + "/SKUCONFIG.INI", std::ios::binary) << text;
    CSGame::CSGame game;
    game.BindHost(RecordingHost::Hooks());
    game.Construct("iPhone4S+");
    RegisterRoots();
    ASSERT_TRUE(game.Prepare(960, 640, nullptr));
    ASSERT_TRUE(game.GetSkuConfigValueAsString("NetworkEnv", value, sizeof(value)));
    EXPECT_STREQ(value, "PRO");
    // A key well inside the limit is still found, so the cut loses only what lies beyond it.
    EXPECT_TRUE(game.GetSkuConfigValueAsString("Pad100", value, sizeof(value)));
    EXPECT_FALSE(game.GetSkuConfigValueAsString("Region", value, sizeof(value))) << "past the limit";
    game.Release();
    game.Destruct();
}

// A configuration file the game cannot take whole says so in one line: one cut at the 511-byte
// limit is read up to it, one that is not text or cannot be read is ignored as if absent.
TEST_F(CSGameTest, ASkuConfigurationThatIsCutOrUnreadableIsNamed)
{
    const std::string root = Platform::Paths::GetBundleDirectory() + "/IOS";
    const std::string file = root + "/SKUCONFIG.INI";
    const std::string setting = "NetworkEnv=DEV\n";
    std::string random;
    // The first value is 11, or 0x0b, which lands at byte 15, right after the 15 bytes of the
    // setting; the expected log line names both. As 73 is odd, 256 steps pass through every byte
    // value.
    for (int i = 0; i < 300; ++i)
        random.push_back(static_cast<char>((i * 73 + 11) % 256));
    // The setting takes 15 bytes, so the padding is worked out from the total size wanted: 496 '#'
    // characters make 511 bytes and 497 make 512. The NUL case passes its length explicitly,
    // because a plain literal would end at the NUL.
    const struct {
        const char* what;
        std::string text; // empty: a folder in the file's place
        const char* line; // what the log says, or null for nothing
        bool read; // whether the setting is seen
    } cases[] = {
        {"the limit exactly", setting + std::string(511 - setting.size(), '#'), nullptr, true},
        {"a byte past the limit", setting + std::string(512 - setting.size(), '#'),
         "is longer than 511 bytes (512); only its first 511 are read", true},
        {"twice the limit", setting + std::string(1024 - setting.size(), '#'), "(1024)", true},
        {"random bytes", setting + random, "is not text (byte 15 is 0x0b); it is ignored", false},
        {"a NUL inside", setting + std::string("#\0#\n", 4), "is not text (byte 16 is 0x00)", false},
        {"a folder", "", "cannot be read (Is a directory); it is ignored", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The path may hold a file or a folder from the case before, and neither can simply be
        // overwritten by the other.
        std::filesystem::remove_all(file);
        std::filesystem::create_directories(root);
        if (c.text.empty())
            std::filesystem::create_directories(file);
        else
            std::ofstream(file, std::ios::binary) << c.text;
        CSGame::CSGame game;
        game.BindHost(RecordingHost::Hooks());
        game.Construct("iPhone4S+");
        RegisterRoots();
        // Only Prepare runs while stderr is captured, since that is where the file is read; output
        // from Construct stays out of the log being checked.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(game.Prepare(960, 640, nullptr));
        const std::string log = testing::internal::GetCapturedStderr();
        const size_t named = log.find("SKUCONFIG.INI: '" + file + "'");
        if (c.line) {
            EXPECT_NE(named, std::string::npos) << log;
            EXPECT_NE(log.find(c.line), std::string::npos) << log;
            // The search starts one character past the first match, so finding nothing proves that
            // the file was named just once.
            EXPECT_EQ(log.find("SKUCONFIG.INI: ", named + 1), std::string::npos) << "once: " << log;
        } else {
            EXPECT_EQ(log.find("SKUCONFIG.INI"), std::string::npos) << log;
        }
        char value[64] = "";
        EXPECT_EQ(game.GetSkuConfigValueAsString("NetworkEnv", value, sizeof(value)), c.read);
        game.Release();
        game.Destruct();
    }
    std::filesystem::remove_all(file);
}

// The online services are made and attached at Prepare, with or without a configuration file:
// the file only says which servers they talk to. A redirector that is not host:port, or an
// authority that is missing, a folder or not a certificate, makes nothing, and the game stays
// offline, signed out. The device account's stand-in comes only with services that were made.
TEST_F(CSGameTest, OnlineServicesAreAttachedUnlessTheirConfigurationIsBroken)
{
    // Makes a certificate for the cases that need a valid authority; its ca.der is the file they
    // name.
    GreltTest::CertFactory authority({});
    ASSERT_TRUE(authority.ok());
    const std::string root = Platform::Paths::GetBundleDirectory() + "/IOS";
    std::filesystem::create_directories(root);
    struct Case {
        const char* mpName;
        std::string mConfig;
        bool mbOnline;
        bool mbDeviceAccount;
    };
    const std::string account = "\nDeviceAccountId=901\nDeviceAccountToken=pelmar-device-7\n";
    // Joins the valid authority and the device account, so a case built on it can be broken by its
    // redirector alone.
    const std::string rest = "OnlineAuthority=" + authority.Path("ca.der") + account;
    // The flags are the expected outcome. The first case is online without an account because its
    // file has no account keys; later cases do have them but stay signed out, as their services
    // are not made. The last one names the configuration file itself as the authority: it can be
    // read but is not a certificate.
    const Case cases[] = {
        {"only the environment", "NetworkEnv=TEST\n", true, false},
        {"configured", "OnlineRedirector=127.0.0.1:4011\n" + rest, true, true},
        {"a redirector and the network SDK's own authorities", "OnlineRedirector=127.0.0.1:4011" + account,
         true, true},
        {"no port", "OnlineRedirector=127.0.0.1\n" + rest, false, false},
        {"a missing authority", "OnlineRedirector=127.0.0.1:4011\nOnlineAuthority=" + root + "/none.der\n",
         false, false},
        // A folder opens as a stream but cannot be read: refused with a line, the game goes on.
        {"a folder as authority", "OnlineRedirector=127.0.0.1:4011\nOnlineAuthority=" + root + account, false,
         false},
        // Without services the device account would start a sign-in nothing answers.
        {"an authority that is not a certificate",
         "OnlineRedirector=127.0.0.1:4011\nOnlineAuthority=" + root + "/SKUCONFIG.INI" + account, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mpName);
        std::ofstream(root + "/SKUCONFIG.INI", std::ios::binary | std::ios::trunc) << c.mConfig;
        CSGame::CSGame game;
        game.BindHost(RecordingHost::Hooks());
        game.Construct("iPhone4S+");
        RegisterRoots();
        // Prepare must succeed in the broken cases too: a bad online configuration costs the
        // services, not the game.
        ASSERT_TRUE(game.Prepare(960, 640, nullptr));
        EXPECT_EQ(game.GetOnlineServices()->IsPrepared(), c.mbOnline);
        EXPECT_EQ(game.GetNetworkManager()->GetCorvaCollection() != nullptr, c.mbOnline);
        EXPECT_EQ(game.GetPelmarInterface()->IsSignedIn(), c.mbDeviceAccount);
        EXPECT_EQ(game.GetPlayerManager()->miCurrentQuorvexId, c.mbDeviceAccount ? 901 : 0);
        // The id and the token follow the same flag as the sign-in, so a refused configuration
        // leaves 0 and an empty token behind.
        EXPECT_EQ(game.GetNetworkManager()->GetAuthToken(), c.mbDeviceAccount ? "pelmar-device-7" : "");
        // A repeated Prepare (a retried sequence) keeps what was made.
        ASSERT_TRUE(game.Prepare(960, 640, nullptr));
        EXPECT_EQ(game.GetOnlineServices()->IsPrepared(), c.mbOnline);
        // A few updates run in each case, so the offline ones also show that a frame gets by
        // without services.
        for (int i = 0; i < 3; ++i)
            game.Update(true);
        EXPECT_TRUE(game.Release());
        EXPECT_FALSE(game.GetOnlineServices()->IsPrepared());
        EXPECT_EQ(game.GetNetworkManager()->GetCorvaCollection(), nullptr);
        game.Destruct();
    }
}

TEST_F(CSGameTest, PreparesTheBackEndOnceAndReleasesItLast)
{
    ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError();
    const std::filesystem::path bundle = Platform::Paths::GetBundleDirectory();
    std::string error;
    // The effects and models have to be on disk before Prepare, which is the step that loads them.
    ASSERT_TRUE(DataBuilder::WriteDefaultEffects(bundle, &error)) << error;
    ASSERT_TRUE(DataBuilder::WriteDefaultModels(bundle / "IOS", &error)) << error;
    using Quenlaris::Vdl::Registry;
    ConstructAndPrepare();
    EXPECT_STREQ(Registry::GetDataRootPath(), (bundle.string() + "/IOS/").c_str());
    EXPECT_EQ(Registry::GetShaderPreference(), 1);
    EXPECT_NE(Registry::GetEffect("BasicEffect"), nullptr);
    EXPECT_NE(Registry::GetEffect("DrawSpecular"), nullptr) << "the full shader set";
    const unsigned cube = Registry::RegisterModel(DataBuilder::K_CUBE_MODEL_NAME);
    ASSERT_NE(Registry::GetModel(cube), nullptr);
    EXPECT_EQ(Registry::GetModel(cube)->GetMeshCount(), 1) << "the model archive is open";
    // Gives the registration back, so that the model is not left registered when Prepare and
    // Release run below.
    Registry::UnregisterModel(cube);

    // A second Prepare (a retried sequence) leaves the back end as it is.
    const unsigned effects = Registry::GetEffectCount();
    Quenlaris::Vdl::Effect* basic = Registry::GetEffect("BasicEffect");
    EXPECT_TRUE(mGame.Prepare(960, 640, nullptr));
    // The same pointer, not just the same name, shows that the effect was not loaded a second
    // time.
    EXPECT_EQ(Registry::GetEffect("BasicEffect"), basic);

    // Release gives the effects and the archive back, and can run again.
    mRefusals["fonts.Release"] = 1;
    EXPECT_FALSE(mGame.Release());
    EXPECT_EQ(Registry::GetEffectCount(), effects) << "nothing released before the fonts are done";
    EXPECT_TRUE(mGame.Release());
    EXPECT_EQ(Registry::GetEffectCount(), 0u);
    EXPECT_TRUE(mGame.Release());
    // With the archive closed, the name can still be registered and gives a model, but one with no
    // meshes, where the same name gave one mesh before.
    const unsigned empty = Registry::RegisterModel(DataBuilder::K_CUBE_MODEL_NAME);
    EXPECT_EQ(Registry::GetModel(empty)->GetMeshCount(), 0);
    Registry::UnregisterModel(empty);
    mGame.Destruct();
}

} // namespace
