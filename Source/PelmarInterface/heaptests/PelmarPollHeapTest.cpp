// The game polls the bridge every frame (its update, and whether the player is signed in): over
// the mobile SDK's own social functions, with a player signed in, the poll makes no heap call,
// though the SDK makes its signed-in user afresh, with all its texts, each time it is asked for it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSPelmar/PelmarInterfaceIOS.h"
#include "CSPelmar/PelmarSdk.h"
#include "FrameCounters/HeapCalls.h"
#include "OperationsFixture.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"

namespace {

TEST(PelmarPoll, ASignedInPlayersUpdatesMakeNoHeapCallAndStillSeeAnotherPlayerSignIn)
{
    ZelkReset();
    PelmarSdk::Reset();
    {
        // The signed-in user (Quorvex id 9001) as the social cache holds it after a sign-in.
        zelkTest::OperationsHarness harness;
        harness.cacheUser("9001", "500", "Ann");
        ZelkAttachCore(&harness.sdk());
        ZelkAttachSocialControl(harness.mpControl.get());
        ZelkAttachSocialFunctions(&harness.functions(), [](const std::vector<std::string>&) { return 0; });
        CSGame::PelmarInterfaceIOS bridge;
        bridge.Construct();
        ASSERT_TRUE(bridge.Prepare());
        bridge.Update();
        EXPECT_TRUE(bridge.HasSignInChanged()) << "from nobody to the signed-in player";

        bool signedIn = true;
        bool changed = false;
        FrameCounters::StartCountingHeapCalls();
        for (int frame = 0; frame < 100; ++frame) {
            bridge.Update();
            signedIn = signedIn && bridge.IsSignedIn();
            changed = changed || bridge.HasSignInChanged();
        }
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
        EXPECT_TRUE(signedIn);
        EXPECT_FALSE(changed);

        // Another player signs in inside the SDK, as its sign-in leaves it (the SDK's user id, the
        // service's ids and the cache's user): the next update says so, once.
        harness.cacheUser("9002", "501", "Bob");
        harness.sdk().setUid(std::string("501"));
        harness.functions().service().setUserIds(9002, std::string("501"));
        bridge.Update();
        EXPECT_TRUE(bridge.HasSignInChanged());
        bridge.Update();
        EXPECT_FALSE(bridge.HasSignInChanged());
        // Signed out: no longer signed in through the SDK.
        harness.functions().service().setLoggedIn(false);
        bridge.Update();
        EXPECT_FALSE(PelmarSdk::IsLoggedIn());
        bridge.Release();
        bridge.Destruct();
        ZelkReset();
    }
    PelmarSdk::Reset();
}

} // namespace
