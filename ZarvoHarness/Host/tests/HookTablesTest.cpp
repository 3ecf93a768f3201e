/*
 * Starts a game on the null GL table and checks that startup fills the static hook tables and that
 * release empties them again, with one further test that follows an earned achievement into local
 * records. The member-list macros expand to one expectation per hook, so a table's own declaration
 * list decides what is checked. The tables are shared by the whole process, so a test that changes
 * one has to put it back or let the game's release clear it. The GL table is swapped before the
 * game is made and put back after the game's scope has closed.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/TelemetryInterface.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/PreparedGame.h"
#include "XnaGraphics/RenderState.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/LeaderboardInterface.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibInterfaces/RichPresenceInterface.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"
#include "ZarvoLibProfile/AchievementManager.h"

namespace {

using Host = ZarvoHarness::ZarvoHarness;

// Walks one table's member list (the list that declares the table) inside a block where Table
// names the table, and reports every member still null.
#define ZARVO_EXPECT_BOUND(result, name, parameters)                                                         \
    EXPECT_NE(Table::name, nullptr) << #name " is not bound";                                                \
    ++members;
// The braces give each use its own Table alias and its own counter, so several tables can be
// checked in one test. The count is compared with a literal because the list alone cannot show
// that a hook was added or dropped: a list that grows from 19 to 20 entries fails here until the
// number is changed too.
#define ZARVO_EXPECT_TABLE_BOUND(TableType, LIST, expected)                                                  \
    {                                                                                                        \
        using Table = TableType;                                                                             \
        int members = 0;                                                                                     \
        LIST(ZARVO_EXPECT_BOUND)                                                                             \
        EXPECT_EQ(members, expected) << #TableType;                                                          \
    }
#define ZARVO_EXPECT_UNBOUND(result, name, parameters)                                                       \
    EXPECT_EQ(Table::name, nullptr) << #name " is still bound";
// No count is taken here: the bound check already pins the length of the same lists, and this one
// asks just that no listed member still holds a function.
#define ZARVO_EXPECT_TABLE_UNBOUND(TableType, LIST)                                                          \
    {                                                                                                        \
        using Table = TableType;                                                                             \
        LIST(ZARVO_EXPECT_UNBOUND)                                                                           \
    }

TEST(HookTables, EveryMemberOfEveryTableIsBoundByMain)
{
    // The installed table is kept and restored at the end. The inner block makes the game's
    // destructor run before that, so its release still goes through the null table.
    const Platform::GLFunctions* previous = Platform::InstallGL(&Platform::NullGL());
    {
        GameTest::PreparedGame game(960, 640);
        ASSERT_EQ(Host::GetCounters().miMain, 1);

        using Microsoft::Xna::Framework::HardwareInterface;
        // A hook that is null does not stop the walk, since EXPECT_NE is non-fatal. One run
        // therefore names all the unbound members of a table, and the count stays right even when
        // some are null.
        ZARVO_EXPECT_TABLE_BOUND(HardwareInterface, ZARVO_HARDWARE_INTERFACE_HOOKS, 120)
        ZARVO_EXPECT_TABLE_BOUND(ZarvoLib::SaveGameInterface, ZARVO_SAVE_GAME_INTERFACE_DELEGATES, 19)
        ZARVO_EXPECT_TABLE_BOUND(ZarvoLib::Network::NetworkInputInterface,
                                 ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES, 29)
        ZARVO_EXPECT_TABLE_BOUND(ZarvoLib::Network::NetworkManagerState,
                                 ZARVO_NETWORK_MANAGER_STATE_DELEGATES, 34)
        ZARVO_EXPECT_TABLE_BOUND(ZarvoLib::Network::TelemetryInterface, ZARVO_TELEMETRY_INTERFACE_DELEGATES,
                                 8)
        ZARVO_EXPECT_TABLE_BOUND(ZarvoLib::LeaderboardInterface, ZARVO_LEADERBOARD_INTERFACE_DELEGATES, 2)
        ZARVO_EXPECT_TABLE_BOUND(ZarvoLib::RichPresenceInterface, ZARVO_RICH_PRESENCE_INTERFACE_DELEGATES, 2)

        // The render state switches the scissor test through the table's function.
        EXPECT_EQ(Microsoft::Xna::Framework::Graphics::RenderState::mpEnableScissorRectangleFunction,
                  HardwareInterface::EnableScissorRectangleFunction);
        // The host fetched the platform's objects.
        EXPECT_NE(Host::mInterface, nullptr);
        EXPECT_NE(Host::mNetworkInputInterface, nullptr);
        // The remaining checks compare identity, not just presence: a host holding some other
        // instance would pass a null test but would not share state with the game.
        EXPECT_EQ(Host::mNetworkInputInterface, CSNetwork::NetworkInputInterface::GetNetworkInputInterface());
        EXPECT_EQ(Host::mNetworkManagerState, game.Game().GetNetworkManagerState());
        EXPECT_EQ(Host::mTelemetryInterface, game.Game().GetTelemetryInterface());
        EXPECT_EQ(Host::mSaveGameManager, game.Game().GetSaveGameManager());
        // Taking the address of Host::Main shows that the game calls straight into this host and
        // not into a substitute hook.
        EXPECT_EQ(game.Game().GetHost().Main, &Host::Main) << "the game object drives this host";
    }
    Platform::InstallGL(previous);
}

TEST(HookTables, TheGameObjectsHostTableHasNoNullHostHook)
{
    // These hooks are fields of an object, not static members, and a default-constructed HostHooks
    // already carries the null host's functions. A null check would therefore prove nothing, so
    // each field is compared with its default counterpart.
    const CSGame::HostHooks hooks = Host::GetGameHooks();
    const CSGame::HostHooks nullHost;
    int members = 0;
#define ZARVO_EXPECT_HOST_HOOK(result, name, parameters)                                                     \
    EXPECT_NE(hooks.name, nullHost.name) << #name " is the null host's";                                     \
    ++members;
    CSGAME_HOST_HOOKS(ZARVO_EXPECT_HOST_HOOK)
#undef ZARVO_EXPECT_HOST_HOOK
    EXPECT_EQ(members, 14);
}

TEST(HookTables, AMemberLeftNullIsReportedByName)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    // The tables are bound directly, without a game object, which is enough here because the test
    // looks at pointers and calls no hook.
    Host::BindInterface();
    const auto saved = HardwareInterface::GetPlatform;
    HardwareInterface::GetPlatform = nullptr;
    // EXPECT_NONFATAL_FAILURE wants exactly one failure whose text contains the given words. That
    // holds because the null member is still counted: 119 bound members plus the null one give
    // 120, so the count check adds no second failure.
    EXPECT_NONFATAL_FAILURE(ZARVO_EXPECT_TABLE_BOUND(HardwareInterface, ZARVO_HARDWARE_INTERFACE_HOOKS, 120),
                            "GetPlatform is not bound");
    // The saved pointer goes back before the unbind, so the table is whole again when
    // UnbindInterface runs.
    HardwareInterface::GetPlatform = saved;
    Host::UnbindInterface();
}

// Once the game object has released the host, no hook of any table reaches the platform game
// object any more: a second game in the same process, or a test after it, starts from empty tables.
TEST(HookTables, TheReleaseEmptiesEveryTable)
{
    const Platform::GLFunctions* previous = Platform::InstallGL(&Platform::NullGL());
    {
        // The game lives just for this block. Its destructor performs the release, so the checks
        // below see the tables as a later game would find them.
        GameTest::PreparedGame game(960, 640);
    }
    Platform::InstallGL(previous);

    using Microsoft::Xna::Framework::HardwareInterface;
    ZARVO_EXPECT_TABLE_UNBOUND(HardwareInterface, ZARVO_HARDWARE_INTERFACE_HOOKS)
    ZARVO_EXPECT_TABLE_UNBOUND(ZarvoLib::SaveGameInterface, ZARVO_SAVE_GAME_INTERFACE_DELEGATES)
    ZARVO_EXPECT_TABLE_UNBOUND(ZarvoLib::Network::NetworkInputInterface,
                               ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES)
    ZARVO_EXPECT_TABLE_UNBOUND(ZarvoLib::Network::NetworkManagerState, ZARVO_NETWORK_MANAGER_STATE_DELEGATES)
    ZARVO_EXPECT_TABLE_UNBOUND(ZarvoLib::Network::TelemetryInterface, ZARVO_TELEMETRY_INTERFACE_DELEGATES)
    ZARVO_EXPECT_TABLE_UNBOUND(ZarvoLib::LeaderboardInterface, ZARVO_LEADERBOARD_INTERFACE_DELEGATES)
    ZARVO_EXPECT_TABLE_UNBOUND(ZarvoLib::RichPresenceInterface, ZARVO_RICH_PRESENCE_INTERFACE_DELEGATES)
    EXPECT_EQ(Microsoft::Xna::Framework::Graphics::RenderState::mpEnableScissorRectangleFunction, nullptr);
    // The host's own pointers must go as well, since they refer to objects obtained from the
    // platform game that has just been destroyed.
    EXPECT_EQ(Host::mInterface, nullptr);
    EXPECT_EQ(Host::mSaveGameManager, nullptr);
}

} // namespace

namespace {

// An achievement earned in the running game reaches only local records: the telemetry kept by the
// signed-out platform telemetry, the feed requests of the signed-out feed, and the achievement
// service's pending report.
TEST(HookTables, AnEarnedAchievementIsRecordedLocallyOnly)
{
    const Platform::GLFunctions* previous = Platform::InstallGL(&Platform::NullGL());
    {
        GameTest::PreparedGame game(960, 640);
        CSNetwork::TelemetryInterface::ClearKeptEvents();
        // The number of requests is taken beforehand, so the check below is on the difference and
        // does not depend on what startup itself may have posted.
        const std::size_t feeds = game.Game().GetPelmarInterface()->GetRequests().size();
        // Standard error is captured around the award and the text is dropped, which keeps it out
        // of the test log.
        testing::internal::CaptureStderr();
        ZarvoLib::AchievementManager::Construct();
        ZarvoLib::AchievementManager::EarnAchievement(ZarvoLib::E_ACHIEVEMENT_LONGSHOT);
        testing::internal::GetCapturedStderr();

        // This has to be fatal, because calling back() on an empty list is undefined.
        ASSERT_FALSE(CSNetwork::TelemetryInterface::GetKeptEvents().empty());
        EXPECT_EQ(CSNetwork::TelemetryInterface::GetKeptEvents().back(), "PROG ACHI 0007");
        const auto& requests = game.Game().GetPelmarInterface()->GetRequests();
        // Exactly one new request is expected: a second one would mean that the award was posted
        // twice.
        ASSERT_EQ(requests.size(), feeds + 1);
        EXPECT_EQ(requests.back(), "PostPelmarAchievement torvanezarvo_news_Longshot");
        EXPECT_TRUE(game.Game().GetAchievements()->HasAchievementBeenEarnt(ZarvoLib::E_ACHIEVEMENT_LONGSHOT));
        EXPECT_EQ(game.Game().GetAchievements()->getAchievementCount(), 20);
        // The kept events and the achievement manager are reached through the class and not
        // through this game, so they are cleared here while the game still exists.
        CSNetwork::TelemetryInterface::ClearKeptEvents();
        ZarvoLib::AchievementManager::Reset();
    }
    Platform::InstallGL(previous);
}

} // namespace
