/*
 * Runs the network interfaces with no service collection attached and no online services, as a
 * signed-out game would. The first test wires the objects together by hand and follows the boot
 * telemetry state; the second posts requests and reads back their state; the last drives the
 * static telemetry calls and reads the kept events as text. Those kept events are static state, so
 * that test clears them before and after.
 */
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
    // The interface keeps this address, so the test's own writes to bootState steer the next send:
    // 0 becomes 1, while 3 stays 3.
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
    // An unfinished operation also reports error 0, so a caller must ask IsServerOpFinished before
    // reading 0 as success.
    EXPECT_EQ(NetworkManagerState::GetServerOpError(1000), 0);
    EXPECT_FALSE(NetworkManagerState::IsLoggedInToCorva());
    EXPECT_EQ(NetworkManagerState::GetConnectionErrorMessage(), nullptr);
    // The fallbacks differ from false and zero, so an answer that ignored them would fail here.
    EXPECT_TRUE(NetworkManagerState::GetBoolFromGameConfig(u"KEY", true));
    EXPECT_EQ(NetworkManagerState::GetFloatFromGameConfig(u"KEY", 2.5f), 2.5f);
    EXPECT_EQ(NetworkManagerState::GetIntFromGameConfig(u"KEY", -4), -4);
    EXPECT_FALSE(NetworkInputInterface::IsGamerPicDownloaded());
}

} // namespace

namespace {

TEST(SignedOutNetwork, TheGamesTelemetryIsKeptLocallyTheLatestEventsOnly)
{
    using CSNetwork::TelemetryInterface;
    TelemetryInterface::ClearKeptEvents();
    TelemetryInterface::AddIntParameter(0x73636F72u, 1); // no event started: dropped
    TelemetryInterface::SendEvent();
    EXPECT_TRUE(TelemetryInterface::GetKeptEvents().empty());

    TelemetryInterface::InitialiseEvent(0x47414D45u, 0x45564E54u, 0x46494E49u); // GAME EVNT FINI
    TelemetryInterface::AddStringParameter(0x65766964u, u"classic2\u00e9");
    TelemetryInterface::AddIntParameter(0x73636F72u, 5000);
    TelemetryInterface::SendEvent();
    ASSERT_EQ(TelemetryInterface::GetKeptEvents().size(), 1u);
    // Parameters appear in the order added, and the non-ASCII last character of the string becomes
    // a question mark.
    EXPECT_EQ(TelemetryInterface::GetKeptEvents().front(), "GAME EVNT FINI evid=classic2? scor=5000");

    // Ten events past the bound push out the oldest, including the GAME event above.
    for (std::size_t i = 0; i < TelemetryInterface::KU_KEPT_EVENTS + 10; ++i) {
        TelemetryInterface::InitialiseEvent(0x50524F47u, 0x41434849u,
                                            0x30303030u + static_cast<unsigned>(i % 10));
        TelemetryInterface::SendEvent();
    }
    EXPECT_EQ(TelemetryInterface::GetKeptEvents().size(), TelemetryInterface::KU_KEPT_EVENTS);
    // The last i is KU_KEPT_EVENTS + 9; with a bound of 64 that is 73, giving 0003. Size alone
    // would not show which end was dropped.
    EXPECT_EQ(TelemetryInterface::GetKeptEvents().back(),
              "PROG ACHI 000" + std::to_string((TelemetryInterface::KU_KEPT_EVENTS + 9) % 10));
    TelemetryInterface::ClearKeptEvents();
}

} // namespace
