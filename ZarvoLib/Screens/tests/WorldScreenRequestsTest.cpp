// What the screens ask of the level's world screen reaches the one handler given; without a world
// screen the requests do nothing.
#include <gtest/gtest.h>

#include "ZarvoLibScreens/WorldScreenRequests.h"

namespace {

using ZarvoLib::IWorldScreenRequests;
using ZarvoLib::WorldScreenRequests;

class CountingUnloads final : public IWorldScreenRequests {
public:
    void UnloadLevel() override { ++miUnloads; }
    int miUnloads = 0;
};

TEST(WorldScreenRequestsTest, WithoutAWorldScreenAnUnloadDoesNothingAndAGivenOneIsAsked)
{
    IWorldScreenRequests* const given = WorldScreenRequests::SetHandler(nullptr);
    WorldScreenRequests::Get().UnloadLevel();

    CountingUnloads counting;
    EXPECT_EQ(WorldScreenRequests::SetHandler(&counting), nullptr);
    WorldScreenRequests::Get().UnloadLevel();
    EXPECT_EQ(counting.miUnloads, 1);
    EXPECT_EQ(WorldScreenRequests::SetHandler(given), &counting) << "the replaced handler is given back";
}

} // namespace
