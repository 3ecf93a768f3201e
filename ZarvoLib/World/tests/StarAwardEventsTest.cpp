// The star awards' moments the HUD tells reach the one handler given; without one nobody hears
// them.
#include <gtest/gtest.h>

#include <string>

#include "ZarvoLibWorld/StarAwardEvents.h"

namespace {

using ZarvoLib::IStarAwardEvents;
using ZarvoLib::StarAwardEvents;

class LoggingStarAwards final : public IStarAwardEvents {
public:
    void OnAftermath(int multiplier) override { mLog += "aftermath " + std::to_string(multiplier) + " "; }
    void OnSuperFeaturePowerSet(int percentage) override
    {
        mLog += "power " + std::to_string(percentage) + " ";
    }

    std::string mLog;
};

// Each test gives its own handler (or none) and puts the program's back.
class StarAwardEventsTest : public testing::Test {
protected:
    void SetUp() override { mpGiven = StarAwardEvents::SetHandler(nullptr); }
    void TearDown() override { StarAwardEvents::SetHandler(mpGiven); }

    IStarAwardEvents* mpGiven = nullptr;
};

TEST_F(StarAwardEventsTest, TheHandlerGivenHearsEachMomentUntilReplaced)
{
    // Without star awards the moments go nowhere.
    StarAwardEvents::Get().OnAftermath(3);
    StarAwardEvents::Get().OnSuperFeaturePowerSet(40);

    LoggingStarAwards first;
    LoggingStarAwards second;
    EXPECT_EQ(StarAwardEvents::SetHandler(&first), nullptr);
    StarAwardEvents::Get().OnAftermath(4);
    StarAwardEvents::Get().OnSuperFeaturePowerSet(55);
    EXPECT_EQ(StarAwardEvents::SetHandler(&second), &first);
    StarAwardEvents::Get().OnAftermath(5);
    EXPECT_EQ(StarAwardEvents::SetHandler(nullptr), &second);
    StarAwardEvents::Get().OnAftermath(6);

    EXPECT_EQ(first.mLog, "aftermath 4 power 55 ");
    EXPECT_EQ(second.mLog, "aftermath 5 ");
}

} // namespace
