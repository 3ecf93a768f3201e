// Progression's one-time set-up.

#include <gtest/gtest.h>

#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"

namespace {

using ZarvoLib::Levels;

TEST(Progression, ConstructBuildsTheLevelCatalogueOnce)
{
    Levels::Clear();
    ZarvoLib::Progression::Construct();
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
    EXPECT_EQ(Levels::maIntersections.size(), 18u);
    // A second view of the game in one process finds the catalogue as it was.
    ZarvoLib::Progression::Construct();
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
    EXPECT_EQ(Levels::maArcadeLevels.size(), 18u);
    EXPECT_EQ(Levels::maLocations.size(), 6u);
    Levels::Clear();
}

} // namespace
