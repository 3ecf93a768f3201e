#include <gtest/gtest.h>

#include "CSNetwork/NetworkInputInterface.h"
#include "Platform/GLFunctions.h"
#include "PreparedGame.h"
#include "XnaGraphics/RenderState.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/LeaderboardInterface.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibInterfaces/RichPresenceInterface.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"

namespace {

using Host = ZarvoHarness::ZarvoHarness;

// Walks one table's member list (the list that declares the table) and reports every member
// still null; returns how many members it saw.
#define ZARVO_EXPECT_BOUND(Table, result, name, parameters)                                        \
    EXPECT_NE(Table::name, nullptr) << #Table "::" #name " is not bound";                          \
    ++members;

TEST(HookTables, EveryMemberOfEveryTableIsBoundByMain)
{
    const Platform::GLFunctions* previous = Platform::InstallGL(&Platform::NullGL());
    {
        GameTest::PreparedGame game(960, 640);
        ASSERT_EQ(Host::GetCounters().miMain, 1);

        int members = 0;
        using Microsoft::Xna::Framework::HardwareInterface;
#define X(result, name, parameters) ZARVO_EXPECT_BOUND(HardwareInterface, result, name, parameters)
        ZARVO_HARDWARE_INTERFACE_HOOKS(X)
#undef X
        EXPECT_EQ(members, 119);

        members = 0;
        using ZarvoLib::SaveGameInterface;
#define X(result, name, parameters) ZARVO_EXPECT_BOUND(SaveGameInterface, result, name, parameters)
        ZARVO_SAVE_GAME_INTERFACE_DELEGATES(X)
#undef X
        EXPECT_EQ(members, 19);

        members = 0;
        using ZarvoLib::Network::NetworkInputInterface;
#define X(result, name, parameters) ZARVO_EXPECT_BOUND(NetworkInputInterface, result, name, parameters)
        ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(X)
#undef X
        EXPECT_EQ(members, 29);

        members = 0;
        using ZarvoLib::Network::NetworkManagerState;
#define X(result, name, parameters) ZARVO_EXPECT_BOUND(NetworkManagerState, result, name, parameters)
        ZARVO_NETWORK_MANAGER_STATE_DELEGATES(X)
#undef X
        EXPECT_EQ(members, 33);

        members = 0;
        using ZarvoLib::Network::TelemetryInterface;
#define X(result, name, parameters) ZARVO_EXPECT_BOUND(TelemetryInterface, result, name, parameters)
        ZARVO_TELEMETRY_INTERFACE_DELEGATES(X)
#undef X
        EXPECT_EQ(members, 8);

        members = 0;
        using ZarvoLib::LeaderboardInterface;
#define X(result, name, parameters) ZARVO_EXPECT_BOUND(LeaderboardInterface, result, name, parameters)
        ZARVO_LEADERBOARD_INTERFACE_DELEGATES(X)
#undef X
        EXPECT_EQ(members, 2);

        members = 0;
        using ZarvoLib::RichPresenceInterface;
#define X(result, name, parameters) ZARVO_EXPECT_BOUND(RichPresenceInterface, result, name, parameters)
        ZARVO_RICH_PRESENCE_INTERFACE_DELEGATES(X)
#undef X
        EXPECT_EQ(members, 2);

        // The render state switches the scissor test through the table's function.
        EXPECT_EQ(Microsoft::Xna::Framework::Graphics::RenderState::mpEnableScissorRectangleFunction,
                  HardwareInterface::EnableScissorRectangleFunction);
        // The host fetched the platform's objects.
        EXPECT_NE(Host::mInterface, nullptr);
        EXPECT_NE(Host::mNetworkInputInterface, nullptr);
        EXPECT_EQ(Host::mNetworkInputInterface,
                  CSNetwork::NetworkInputInterface::GetNetworkInputInterface());
        EXPECT_EQ(Host::mNetworkManagerState, game.Game().GetNetworkManagerState());
        EXPECT_EQ(Host::mTelemetryInterface, game.Game().GetTelemetryInterface());
        EXPECT_EQ(Host::mSaveGameManager, game.Game().GetSaveGameManager());
    }
    Platform::InstallGL(previous);
}

} // namespace
