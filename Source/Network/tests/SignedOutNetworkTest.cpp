#include <gtest/gtest.h>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/TelemetryInterface.h"

namespace {

using namespace CSNetwork;

TEST(SignedOutNetwork, ConstructMakesTheSingletonsAndBootTelemetryStartsOnce)
{
    NetworkManager manager;
    NetworkManagerState state;
    NetworkInputInterface input;
    TelemetryInterface telemetry;
    CSPlayer::PlayerManager players;
    manager.Construct();
    state.Construct(&manager);
    input.Construct(&state, &manager, &players);
    telemetry.Construct(&manager);
    EXPECT_EQ(NetworkManagerState::GetNetworkManagerState(), &state);
    EXPECT_EQ(NetworkInputInterface::GetNetworkInputInterface(), &input);
    EXPECT_EQ(TelemetryInterface::GetTelemetryInterface(), &telemetry);

    int bootState = 0;
    TelemetryInterface::SendBootTelemetry(); // no state given yet: nothing to start
    telemetry.SetBootTelemetryState(&bootState);
    TelemetryInterface::SendBootTelemetry();
    EXPECT_EQ(bootState, 1);
    bootState = 3;
    TelemetryInterface::SendBootTelemetry();
    EXPECT_EQ(bootState, 3) << "only a boot telemetry that has not begun is started";
}

TEST(SignedOutNetwork, RequestsNeverFinishAndConfigurationAnswersTheDefaults)
{
    NetworkInputInterface::Connect(1000, true);
    NetworkInputInterface::UploadGameReport(1001, 100, 3, 12345, 7, 1, true);
    EXPECT_FALSE(NetworkManagerState::IsServerOpFinished(1000));
    EXPECT_EQ(NetworkManagerState::GetServerOpError(1000), 0);
    EXPECT_FALSE(NetworkManagerState::IsLoggedInToCorva());
    EXPECT_EQ(NetworkManagerState::GetConnectionErrorMessage(), nullptr);
    EXPECT_TRUE(NetworkManagerState::GetBoolFromGameConfig(u"KEY", true));
    EXPECT_EQ(NetworkManagerState::GetFloatFromGameConfig(u"KEY", 2.5f), 2.5f);
    EXPECT_EQ(NetworkManagerState::GetIntFromGameConfig(u"KEY", -4), -4);
    EXPECT_FALSE(NetworkInputInterface::IsGamerPicDownloaded());
}

} // namespace
