// The flow manager has the level's screens made by the one maker given; without a level no screen
// is made.
#include <gtest/gtest.h>

#include "ZarvoLibScreens/LevelScreens.h"
#include "ZarvoLibWidgets/BaseScreen.h"

namespace {

using ZarvoLib::BaseScreen;
using ZarvoLib::ILevelScreens;
using ZarvoLib::LevelScreens;
using ZarvoLib::WorldScreen;

// Hands out screens it keeps, and counts what it was asked.
class CountingLevelScreens final : public ILevelScreens {
public:
    BaseScreen* NewWorldScreen(WorldScreen*& world) override
    {
        // Each request is tallied before it is answered, so the test can tell a call from a bare
        // pointer.
        ++miWorld;
        // The kept mWorld is a plain BaseScreen, so there is no WorldScreen to report and the
        // out-parameter is cleared.
        world = nullptr;
        return &mWorld;
    }
    BaseScreen* NewPauseScreen() override
    {
        ++miPause;
        return &mPause;
    }
    BaseScreen* NewLevelLoadScreen() override
    {
        ++miLevelLoad;
        return &mLevelLoad;
    }
    BaseScreen mWorld;
    BaseScreen mPause;
    BaseScreen mLevelLoad;
    int miWorld = 0;
    int miPause = 0;
    int miLevelLoad = 0;
};

TEST(LevelScreensTest, WithoutALevelNoScreenIsMadeAndAGivenMakerIsAsked)
{
    // SetMaker returns the maker it replaces; it is held here because the setting is shared and
    // must be put back at the end.
    ILevelScreens* const given = LevelScreens::SetMaker(nullptr);
    // A non-null value that is never dereferenced: only a write by NewWorldScreen can make the
    // null check below pass.
    WorldScreen* world = reinterpret_cast<WorldScreen*>(&world);
    EXPECT_EQ(LevelScreens::Get().NewWorldScreen(world), nullptr);
    EXPECT_EQ(world, nullptr) << "no world screen either";
    EXPECT_EQ(LevelScreens::Get().NewPauseScreen(), nullptr);
    EXPECT_EQ(LevelScreens::Get().NewLevelLoadScreen(), nullptr);

    CountingLevelScreens counting;
    EXPECT_EQ(LevelScreens::SetMaker(&counting), nullptr);
    EXPECT_EQ(LevelScreens::Get().NewWorldScreen(world), &counting.mWorld);
    EXPECT_EQ(LevelScreens::Get().NewPauseScreen(), &counting.mPause);
    EXPECT_EQ(LevelScreens::Get().NewLevelLoadScreen(), &counting.mLevelLoad);
    EXPECT_EQ(counting.miWorld + counting.miPause + counting.miLevelLoad, 3);
    // Restoring must come before counting, a local, goes out of scope, or the shared maker would
    // dangle.
    EXPECT_EQ(LevelScreens::SetMaker(given), &counting) << "the replaced maker is given back";
}

} // namespace
