// Setup builds the catalogue from the levels the level catalogue's maker makes: without a maker
// the catalogue stays empty until a later Setup with one, and a level the maker does not know is
// left out.

#include <gtest/gtest.h>

#include <memory>

#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProgression/Levels.h"

namespace {

using ZarvoLib::Level;
using ZarvoLib::Levels;

class StubLevel final : public Level {
public:
    StubLevel(std::int32_t typeId, std::int32_t number) : miTypeId(typeId), miNumber(number) { }
    std::int32_t getGameModeLevelID() const override { return miNumber; }
    std::int32_t getGameModeTypeID() const override { return miTypeId; }

private:
    std::int32_t miTypeId;
    std::int32_t miNumber;
};

// Knows only the arcade levels.
std::unique_ptr<Level> MakeArcadeOnly(std::int32_t typeId, std::int32_t number)
{
    if (typeId != Level::KI_ARCADE_TYPE_ID)
        return nullptr;
    return std::make_unique<StubLevel>(typeId, number);
}

class CatalogueLevelMakerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZarvoLib::LevelMakers::GiveCatalogue();
        mGiven = Levels::SetCatalogueLevelMaker(nullptr);
        Levels::Clear();
    }
    void TearDown() override
    {
        // The next test that needs the catalogue builds it again with the level's own maker.
        Levels::Clear();
        Levels::SetCatalogueLevelMaker(mGiven);
    }
    Levels::CatalogueLevelMaker mGiven = nullptr;
};

TEST_F(CatalogueLevelMakerTest, WithoutAMakerTheCatalogueStaysEmptyAndALaterSetupBuildsIt)
{
    Levels::Setup();
    EXPECT_TRUE(Levels::maAllLevels.empty());
    EXPECT_TRUE(Levels::maArcadeLevels.empty());
    EXPECT_TRUE(Levels::maEndlessLevels.empty());
    EXPECT_TRUE(Levels::maClassicLevels.empty());
    EXPECT_TRUE(Levels::maStartsUnlocked.empty());
    EXPECT_TRUE(Levels::maLocations.empty());
    EXPECT_TRUE(Levels::maIntersections.empty());

    ASSERT_NE(mGiven, nullptr) << "the level gave its maker";
    EXPECT_EQ(Levels::SetCatalogueLevelMaker(mGiven), nullptr);
    Levels::Setup();
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
    EXPECT_EQ(Levels::maLocations.size(), 6u);
    EXPECT_EQ(Levels::maIntersections.size(), 18u);
}

TEST_F(CatalogueLevelMakerTest, ALevelTheMakerDoesNotKnowIsLeftOutAndTheOthersKeepTheirNumbers)
{
    Levels::SetCatalogueLevelMaker(&MakeArcadeOnly);
    Levels::Setup();
    ASSERT_EQ(Levels::maArcadeLevels.size(), 18u);
    EXPECT_TRUE(Levels::maEndlessLevels.empty());
    EXPECT_TRUE(Levels::maClassicLevels.empty());
    EXPECT_EQ(Levels::maAllLevels.size(), 18u);
    for (std::int32_t number = 1; number <= 18; ++number)
        EXPECT_EQ(Levels::maArcadeLevels[static_cast<size_t>(number - 1)]->getGameModeLevelID(), number);
    EXPECT_EQ(Levels::maArcadeLevels[9]->getName(), u"arcade10");
    EXPECT_EQ(Levels::maArcadeLevels[9]->getDisplayName(), u"ROSWELL & 1ST ZERU REZI");
    EXPECT_EQ(Levels::GetGameModeCompleteId(u"arcade7"), 307);
    EXPECT_EQ(Levels::GetGameModeCompleteId(u"classic7"), 0) << "no classic level";
}

} // namespace
