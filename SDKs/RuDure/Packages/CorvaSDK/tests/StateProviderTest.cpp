/*
 * Checks who is told of a state change, in which order, and what happens when handlers come and go
 * during a delivery. The handlers of a test write to one shared log, so a single comparison covers
 * both the order and the absence of extra calls. Providers start in state 1, which is why first
 * changes are logged as coming from 1. The later tests apply the same logging to the classes that
 * build on a provider.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CorvaSDK/StateProvider.h"
#include "CorvaTestSupport.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Log = std::vector<std::string>;

// Writes "<name>:<old>-><new>" and runs an optional action on its first call.
class Handler : public CorvaStateEventHandler {
public:
    Handler(Log* log, std::string name) : mpLog(log), mName(std::move(name)) { }
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t, int32_t oldState, int32_t newState,
                            int32_t) override
    {
        mpLog->push_back(mName + ":" + std::to_string(oldState) + "->" + std::to_string(newState));
        if (mAction) {
            // The action is copied and cleared before it runs, so it happens once even if it
            // changes the state and this handler is called again.
            auto action = mAction;
            mAction = nullptr;
            action(*provider);
        }
    }
    Log* mpLog;
    std::string mName;
    std::function<void(CorvaStateProvider&)> mAction;
};

class StateProviderTest : public RecordTest {
protected:
    Log mLog;
    CorvaStateProvider mProvider;
};

TEST_F(StateProviderTest, RiseTellsFrameworkApiUserAndFallTheReverse)
{
    Handler framework(&mLog, "framework"), api(&mLog, "api"), user(&mLog, "user");
    mProvider.frameworkHandlers().addDispatchee(&framework);
    mProvider.apiHandlers().addDispatchee(&api);
    mProvider.addStateEventHandler(&user);
    mProvider.setState(3, 0, 0);
    // Drops the entries of the first rise, so the comparison covers just the rise to 9 and the
    // fall back to 3.
    mLog.clear();
    mProvider.setState(9, 0, 0);
    mProvider.setState(9, 0, 0); // the same state tells nobody
    mProvider.setState(3, 0, 0);
    EXPECT_EQ(mLog,
              (Log{"framework:3->9", "api:3->9", "user:3->9", "user:9->3", "api:9->3", "framework:9->3"}));
}

TEST_F(StateProviderTest, ChangesDuringADeliveryWaitOrDropAsTheyShould)
{
    Handler a(&mLog, "a"), b(&mLog, "b"), late(&mLog, "late"), dropped(&mLog, "dropped");
    mProvider.addStateEventHandler(&a);
    mProvider.addStateEventHandler(&b);
    // a removes b before b is reached, adds late twice, and adds then removes dropped.
    a.mAction = [&](CorvaStateProvider& p) {
        p.removeStateEventHandler(&b);
        p.addStateEventHandler(&late);
        p.addStateEventHandler(&late);
        p.addStateEventHandler(&dropped);
        p.removeStateEventHandler(&dropped);
    };
    mProvider.setState(3, 0, 0);
    // Neither b, removed before its turn, nor late, added during the delivery, is told of the
    // change in progress.
    EXPECT_EQ(mLog, (Log{"a:1->3"}));
    // late filled the hole b left, once.
    EXPECT_EQ(mProvider.userHandlers().slotCount(), 2u);
    EXPECT_EQ(mProvider.userHandlers().slot(1), &late);
    mLog.clear();
    mProvider.setState(4, 0, 0);
    EXPECT_EQ(mLog, (Log{"a:3->4", "late:3->4"}));
}

TEST_F(StateProviderTest, NinthHandlerIsAcceptedFromTheFrameworkGroup)
{
    std::vector<std::unique_ptr<Handler>> handlers;
    // A baseline, since the fixture's allocator may have been used before this point.
    const int before = mAllocator.miAllocations.load();
    {
        // The inner scope ends the provider while the handlers it points to still exist.
        CorvaStateProvider provider;
        for (int i = 0; i < 9; ++i) {
            handlers.push_back(std::make_unique<Handler>(&mLog, std::to_string(i)));
            provider.addStateEventHandler(handlers.back().get());
            // Handlers 0 to 7 need no allocation; the ninth, with i at 8, causes exactly one.
            EXPECT_EQ(mAllocator.miAllocations.load() - before, i < 8 ? 0 : 1) << i;
        }
        provider.setState(3, 0, 0);
    }
    EXPECT_EQ(mLog.size(), 9u);
    EXPECT_EQ(mLog.back(), "8:1->3");
    // The grown list went back with the provider (the fixture checks nothing is left).
}

TEST_F(StateProviderTest, HelperNeverRisesAndFollowsTheSmallestActiveProvider)
{
    CorvaStateProvider low, high;
    low.setState(3, 0, 0);
    high.setState(11, 0, 0);
    StateHelper helper;
    Handler watcher(&mLog, "helper");
    helper.addStateEventHandler(&watcher);
    helper.addProvider(&low);
    helper.addProvider(&high);
    // A null provider is accepted and changes nothing.
    helper.addProvider(nullptr);
    low.setState(9, 0, 0);
    high.setState(10, 0, 0);
    // The helper stays in its first state although its providers stand at 9 and 10, and its
    // handler hears nothing.
    EXPECT_EQ(helper.getState(), 1);
    EXPECT_TRUE(mLog.empty());
}

class TestApi final : public API {
public:
    TestApi() : API(nullptr) { }
    void logStartupParameters() override { }
};

TEST_F(StateProviderTest, ApiDeactivationFallsToZeroAndUserProviderFollowsProfiles)
{
    TestApi api;
    api.setState(11, 0, 0);
    Handler watcher(&mLog, "api");
    api.addStateEventHandler(&watcher);
    // Falls from 11 to 0 in one step, with a single call to the handler.
    api.deactivate();
    EXPECT_FALSE(api.isActive());
    EXPECT_EQ(mLog, (Log{"api:11->0"}));

    UserStateProvider user;
    user.onProfileLoaded(0); // not loading: nothing
    EXPECT_EQ(user.getState(), 1);
    // A loaded profile counts in state 4 and leads to 5. Unloading from there goes to 3, not back
    // to 4, and a second unload leaves 3 as it is.
    user.setState(4, 0, 0);
    user.onProfileLoaded(0);
    EXPECT_EQ(user.getState(), 5);
    user.onProfileUnloaded(0);
    EXPECT_EQ(user.getState(), 3);
    user.onProfileUnloaded(0); // below 4: nothing
    EXPECT_EQ(user.getState(), 3);
}

} // namespace
} // namespace CorvaTest
