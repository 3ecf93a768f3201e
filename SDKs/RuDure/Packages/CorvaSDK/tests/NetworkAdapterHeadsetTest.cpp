// The network adapter's headset check on a hub with a signed-in user: the user's hardware flags
// go to the server when the headset state is first known and again only when it changes.
#include <gtest/gtest.h>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/NetworkAdapter.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "HubFixture.h"
#include "RecordingConnection.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::CorvaNetworkAdapter;

// The component id sits in the upper 16 bits and 8 in the lower, so a single comparison with a
// recorded value matches both parts.
constexpr uint32_t K_UPDATE_HARDWARE_FLAGS = (uint32_t{UserSessions::COMPONENT_ID} << 16) | 8u;

class NetworkAdapterHeadsetTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        makeHub(parameters());
        ASSERT_NE(mpHub, nullptr);
        // User 0's component manager gets the recording connection, so what it sends ends up in
        // mSent for the tests to count.
        mpHub->getComponentManager(0)->init(&mConnection, 0);
    }
    void TearDown() override
    {
        // The recording connection is taken out before the base TearDown runs. The null check
        // covers a SetUp that stopped at its assertion.
        if (mpHub != nullptr)
            mpHub->getComponentManager(0)->init(nullptr, 0);
        HubTest::TearDown();
    }
    void signInUser()
    {
        signIn(*mpHub, 500, "me", "key");
        mpHub->getUserStateProvider(0)->setState(CorvaStateProvider::STATE_AUTHENTICATED, 0, 0);
        ASSERT_NE(mpHub->getUserManager()->getLocalUser(0), nullptr);
    }
    uint32_t hardwareFlagUpdates() const
    {
        uint32_t count = 0;
        // mSent is not cleared between checks, so the count is a running total: an unchanged
        // headset leaves it at 1, not at 0.
        for (uint32_t sent : mConnection.mSent)
            count += sent == K_UPDATE_HARDWARE_FLAGS ? 1 : 0;
        return count;
    }

    RecordingConnection mConnection;
};

TEST_F(NetworkAdapterHeadsetTest, TheHeadsetStateGoesOutOnceUntilItChanges)
{
    signInUser();
    ConnApiAdapter adapter;
    adapter.initialize(mpHub);
    mpHub->idle();
    ASSERT_EQ(hardwareFlagUpdates(), 1u) << "the first check tells the server";
    EXPECT_EQ(mpHub->getUserManager()->getLocalUser(0)->mHardwareFlags.mHardwareFlags.getBits() & 1u, 0u)
        << "the voice module reports no headset";
    // The clock moves a full second before each idle, which gives a repeated check the chance to
    // run and send again.
    for (int pass = 0; pass < 3; ++pass) {
        advanceMs(1000);
        mpHub->idle();
    }
    EXPECT_EQ(hardwareFlagUpdates(), 1u) << "an unchanged headset sends nothing more";
    adapter.destroy(0);
}

TEST_F(NetworkAdapterHeadsetTest, WithoutVoiceNothingIsChecked)
{
    // The user is signed in here too, so a missing user cannot be the reason for the zero count.
    signInUser();
    ConnApiAdapterConfig config;
    config.mVoipEnabled = false;
    ConnApiAdapter adapter(config);
    adapter.initialize(mpHub);
    mpHub->idle();
    advanceMs(1000);
    mpHub->idle();
    EXPECT_EQ(hardwareFlagUpdates(), 0u);
}

} // namespace
} // namespace CorvaTest
