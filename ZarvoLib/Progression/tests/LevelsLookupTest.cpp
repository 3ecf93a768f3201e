// Looking levels up by complete id and by name, registering levels, and preparing every stage.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CatalogueFixture.h"
#include "ZarvoLibLevel/ArcadeLevels.h"
#include "ZarvoLibLevel/Stage.h"

namespace {

using ZarvoLib::Level;
using ZarvoLib::Levels;

TEST_F(CatalogueTest, CompleteIdsFindTheirLevelAndNoOther)
{
    // A complete id is the mode's type id plus the level number, so 318 is 300 + 18. The misses
    // sit at the edges: 100, 200 and 300 would be number 0, while 119, 219 and 319 are one past
    // 18. A lookup that dropped the sign would wrongly find arcade1 under -301, and INT_MIN has no
    // positive counterpart in an int.
    const struct {
        int id;
        const char16_t* name; // null: no level has the id
    } cases[] = {
        {318, u"arcade18"},  {312, u"arcade12"}, {301, u"arcade1"},  {207, u"endless7"}, {218, u"endless18"},
        {112, u"classic12"}, {101, u"classic1"}, {100, nullptr},     {119, nullptr},     {300, nullptr},
        {0, nullptr},        {200, nullptr},     {219, nullptr},     {319, nullptr},     {-1, nullptr},
        {-301, nullptr},     {INT_MAX, nullptr}, {INT_MIN, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Level* level = Levels::GetLevelFromGameModeCompleteId(c.id);
        // For an unused id the three lookups must agree: null, false and an empty name.
        if (!c.name) {
            EXPECT_EQ(level, nullptr);
            EXPECT_FALSE(Levels::EventIdExists(c.id));
            EXPECT_TRUE(Levels::GetInternalLevelName(c.id).empty());
            continue;
        }
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getName(), c.name);
        EXPECT_TRUE(Levels::EventIdExists(c.id));
        EXPECT_EQ(Levels::GetInternalLevelName(c.id), c.name);
    }
    // The name alone would not show which class was registered; the cast shows that 318 leads to
    // an ArcadeLevel18 object.
    EXPECT_NE(dynamic_cast<const ZarvoLib::ArcadeLevel18*>(Levels::GetLevelFromGameModeCompleteId(318)),
              nullptr);
    // Three modes of 18 levels make 54. Counting after the lookups shows that no failed one left
    // an entry behind.
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
}

TEST_F(CatalogueTest, EveryLevelGoesFromNameToIdAndBack)
{
    // Compares the level pointers, so the round trip must end at the same object and not merely at
    // one with equal contents.
    for (const auto& [name, level] : Levels::maAllLevels) {
        const int id = Levels::GetGameModeCompleteId(name);
        EXPECT_EQ(Levels::GetLevelFromGameModeCompleteId(id), level) << Narrow(name);
        EXPECT_EQ(Levels::GetInternalLevelName(id), name);
    }
}

TEST_F(CatalogueTest, NamesGiveModeAndIdsOrNothingWithoutChangingTheCatalogue)
{
    // The complete id is the sum of the two before it, as in 300 + 3 = 303 for arcade3. An unknown
    // name gives mode -1, because 0 is already the classic mode, while the ids fall back to 0.
    const struct {
        const char16_t* name;
        int mode;
        int typeId;
        int levelId;
        int completeId;
    } cases[] = {
        {u"arcade3", 1, 300, 3, 303},
        {u"classic18", 0, 100, 18, 118},
        {u"endless1", 2, 200, 1, 201},
        {u"endless7", 2, 200, 7, 207},
        // No level carries the bare mode words, other cases, padding or numbers past 18.
        {u"tutorial", -1, 0, 0, 0},
        {u"arcade", -1, 0, 0, 0},
        {u"Arcade3", -1, 0, 0, 0},
        {u"arcade03", -1, 0, 0, 0},
        {u"arcade3 ", -1, 0, 0, 0},
        {u"arcade19", -1, 0, 0, 0},
        {u"", -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        EXPECT_EQ(Levels::LevelGameMode(c.name), c.mode);
        EXPECT_EQ(Levels::GetGameModeTypeID(c.name), c.typeId);
        EXPECT_EQ(Levels::GetGameModeLevelID(c.name), c.levelId);
        EXPECT_EQ(Levels::GetGameModeCompleteId(c.name), c.completeId);
    }
    EXPECT_EQ(Levels::K_TUTORIAL_STRING, u"tutorial");
    // The misses above, such as "arcade19", must not have been inserted by being looked up.
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
}

// A level of a made-up mode whose stage reads the paths file named after it.
class NamedStage : public ZarvoLib::Stage {
public:
    // The letter comes from the running count: the first stage made after a reset reads
    // "test-a.paths", the second "test-b.paths". The order of construction therefore decides the
    // file name, whatever name the level is registered under.
    NamedStage()
    {
        SetPaths(u"test-" + vystl::wstring(1, static_cast<char16_t>(u'a' + miMade++)) + u".paths");
    }
    // Only ever grows, even when stages are destroyed, so a test that relies on particular letters
    // must set it to 0 before it makes a level.
    static inline int miMade = 0;
};

// Its type id 900 lies apart from the 100, 200 and 300 of the catalogue's modes, so number 1 has
// the complete id 901. Each construction also makes a NamedStage and so uses up one letter.
class TestLevel : public Level {
public:
    explicit TestLevel(int number) : miNumber(number) { AddStage<NamedStage>(); }
    int getGameModeLevelID() const override { return miNumber; }
    int getGameModeTypeID() const override { return 900; }

private:
    int miNumber;
};

TEST(LevelsRegistration, StoresNamesAndKeepsTheFirstLevelFiledUnderAName)
{
    // The catalogue is static and keeps plain pointers to the levels. It is emptied first to drop
    // what earlier tests left, and again at the end, before the local levels go out of scope.
    Levels::Clear();
    TestLevel first(1);
    TestLevel second(2);
    Levels::AddArcadeLevel(u"x1", u"X & 1ST", 1, &first);
    Levels::AddClassicLevel(u"x1", u"Y & 2ND", 2, &second);
    EXPECT_EQ(first.getName(), u"x1");
    EXPECT_EQ(first.getDisplayName(), u"X & 1ST");
    EXPECT_EQ(first.miIntersectionNumber, 1);
    // Registration writes the names and number into the level itself, even when the name is
    // already taken.
    EXPECT_EQ(second.getDisplayName(), u"Y & 2ND");
    EXPECT_EQ(second.miIntersectionNumber, 2);
    // The second joins its mode's list, but the name still leads to the first.
    ASSERT_EQ(Levels::maAllLevels.size(), 1u);
    EXPECT_EQ(Levels::maAllLevels.at(u"x1"), &first);
    ASSERT_EQ(Levels::maClassicLevels.size(), 1u);
    EXPECT_EQ(Levels::maClassicLevels[0], &second);
    // Both answers come from the first level: mode 1 is arcade, and 900 + 1 is 901. The second
    // level would have given mode 0 and 902.
    EXPECT_EQ(Levels::LevelGameMode(u"x1"), 1);
    EXPECT_EQ(Levels::GetGameModeCompleteId(u"x1"), 901);
    Levels::Clear();
}

TEST(LevelsPrepare, PreparesEveryStageInTheOrderOfTheNames)
{
    Levels::Clear();
    // Must come before the two levels are built, since their constructors take the letters that
    // the log is searched for.
    NamedStage::miMade = 0;
    TestLevel b(1); // stage "test-a.paths"
    TestLevel a(2); // stage "test-b.paths"
    // Registered as b, then a, the reverse of name order, so the log can tell sorting by name from
    // order of registration. Level a was built second and therefore owns "test-b.paths", which
    // must be reported first.
    Levels::AddEndlessLevel(u"b", u"", 1, &b);
    Levels::AddEndlessLevel(u"a", u"", 1, &a);
    // A stage with no wave speeds says so when prepared, naming its paths file.
    testing::internal::CaptureStderr();
    Levels::Prepare();
    const std::string log = testing::internal::GetCapturedStderr();
    const size_t ofA = log.find("Levels\\Paths\\test-b.paths' has no wave speeds");
    const size_t ofB = log.find("Levels\\Paths\\test-a.paths' has no wave speeds");
    // Both positions must be real before they are compared: npos is the largest size_t, so a
    // missing second message would satisfy the less-than check.
    ASSERT_NE(ofA, std::string::npos) << log;
    ASSERT_NE(ofB, std::string::npos) << log;
    EXPECT_LT(ofA, ofB);
    Levels::Clear();
}

} // namespace

namespace {

TEST(LevelsPrepare, WithoutTheStagesPreparationEveryStageIsLeftAsItIs)
{
    Levels::Clear();
    TestLevel level(1);
    Levels::AddEndlessLevel(u"a", u"", 1, &level);
    // The setter hands back the preparation that was in force, which is kept here so that it can
    // be restored.
    const Levels::StagePreparation given = Levels::SetStagePreparation(nullptr);
    ASSERT_NE(given, nullptr) << "the stage gives its own when the program starts";
    testing::internal::CaptureStderr();
    Levels::Prepare();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no stage read its files";

    // The null returned shows that no preparation was set during the silent run. Restoring the old
    // one matters beyond this test, as the setting is shared by whatever calls Prepare later.
    EXPECT_EQ(Levels::SetStagePreparation(given), nullptr);
    testing::internal::CaptureStderr();
    Levels::Prepare();
    // The same level now logs its message, so the earlier silence came from the null preparation
    // and not from the level.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("has no wave speeds"), std::string::npos);
    Levels::Clear();
}

} // namespace
