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

} // namespace
