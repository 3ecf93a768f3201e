// The world screen's weather queries: a finale's rain comes before the rain feature's, and the
// ground is wet while it rains or while a finale wets it.
#include <gtest/gtest.h>

#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"

namespace {

using ZarvoLib::SuperFeatureEffects;
using ZarvoLib::SuperFeatureManager;
using ZarvoLib::WorldScreen;

TEST(WorldScreenQueries, AFinalesRainComesFirstAndWetGroundFollowsRainOrTheFinale)
{
    struct Case {
        int miFinaleRain;
        bool mbFinaleWetsGround;
        int miRainingState;
        bool mbWet;
    };
    // No rain feature runs here, so its own state is 0.
    const Case cases[] = {{0, false, 0, false}, {1, false, 1, true}, {2, false, 2, true}, {0, true, 0, true}};
    for (const Case& c : cases) {
        SuperFeatureEffects::meRainingState = c.miFinaleRain;
        SuperFeatureManager::mbIsGroundWet = c.mbFinaleWetsGround;
        SCOPED_TRACE(testing::Message()
                     << "finale rain " << c.miFinaleRain << ", wet " << c.mbFinaleWetsGround);
        EXPECT_EQ(WorldScreen::getRainingState(), c.miRainingState);
        EXPECT_EQ(WorldScreen::getIsRaining(), c.miRainingState != 0);
        EXPECT_EQ(WorldScreen::getIsGroundWet(), c.mbWet);
    }
    SuperFeatureEffects::Reset();
    SuperFeatureManager::mbIsGroundWet = false;
    EXPECT_EQ(WorldScreen::getRainingState(), 0) << "a level start ends the finale's rain";
}

} // namespace
