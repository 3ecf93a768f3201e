#include <gtest/gtest.h>

#include <string>

#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace {

using ZarvoLib::IWorldEventsListener;
using ZarvoLib::Results;
using ZarvoLib::WorldEvents;

// Writes its mark into a shared log for each event it hears.
class MarkingListener final : public IWorldEventsListener {
public:
    MarkingListener(std::string& log, char mark) : mLog(log), mMark(mark) { }
    void OnMoneyBagCollected() override { mLog += mMark; }
    void OnHoleTriggered(const vystl::wstring& name) override { mpHeard = &name; }

    const vystl::wstring* mpHeard = nullptr;

private:
    std::string& mLog;
    char mMark;
};

// The game's own listeners (the HUD's and the scoring record's) hear the events too: the tests
// tell the money bag event, whose count they put back.
class WorldEventsTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (MarkingListener* listener : {&mA, &mB})
            WorldEvents::RemoveListener(listener);
        Results::miMoneyBagsCollected = mSavedMoneyBags;
    }

    int mSavedMoneyBags = Results::miMoneyBagsCollected;
    std::string mLog;
    MarkingListener mA{mLog, 'a'};
    MarkingListener mB{mLog, 'b'};
};

TEST_F(WorldEventsTest, EveryListenerHearsOnceInTheOrderAdded)
{
    WorldEvents::AddListener(&mB);
    WorldEvents::AddListener(&mA);
    WorldEvents::AddListener(&mB);
    WorldEvents::Tell(&IWorldEventsListener::OnMoneyBagCollected);
    EXPECT_EQ(mLog, "ba");
    EXPECT_EQ(Results::miMoneyBagsCollected, mSavedMoneyBags + 1) << "the scoring record counts it";
}

TEST_F(WorldEventsTest, ARemovedListenerHearsNothingAndTheOthersKeepTheirOrder)
{
    MarkingListener c{mLog, 'c'};
    WorldEvents::AddListener(&mA);
    WorldEvents::AddListener(&c);
    WorldEvents::AddListener(&mB);
    WorldEvents::RemoveListener(&c);
    WorldEvents::RemoveListener(&c);
    WorldEvents::Tell(&IWorldEventsListener::OnMoneyBagCollected);
    EXPECT_EQ(mLog, "ab");
}

// A hole's name is told as the player's vehicle sinks, in play: each listener hears the caller's
// text itself, so no copy of it is made on the way.
TEST_F(WorldEventsTest, ATextReachesEveryListenerAsGiven)
{
    WorldEvents::AddListener(&mA);
    WorldEvents::AddListener(&mB);
    const vystl::wstring name = u"water_sunk_pool2";
    WorldEvents::Tell(&IWorldEventsListener::OnHoleTriggered, name);
    EXPECT_EQ(mA.mpHeard, &name);
    EXPECT_EQ(mB.mpHeard, &name);
}

} // namespace
