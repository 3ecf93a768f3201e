// The seed of the game's generator comes from the process arguments: "--seed" and a whole number
// that fits 32 bits unsigned; anything else leaves the default.
#include <gtest/gtest.h>

#include <vector>

#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::View;

TEST(ViewSeed, TheNumberAfterSeedIsTheGamesSeed)
{
    struct Case {
        const char* why;
        vystl::vector<vystl::wstring> arguments;
        bool found;
        uint32_t seed;
    };
    const Case cases[] = {
        {"among other options", {u"zarvo", u"--level", u"classic1", u"--seed", u"12345"}, true, 12345},
        {"zero", {u"--seed", u"0"}, true, 0},
        {"the largest", {u"--seed", u"4294967295"}, true, 4294967295u},
        {"the default seed itself", {u"--seed", u"2413850050"}, true, 2413850050u},
        {"one past the largest", {u"--seed", u"4294967296"}, false, 0},
        {"negative", {u"--seed", u"-1"}, false, 0},
        {"not a number", {u"--seed", u"12a"}, false, 0},
        {"empty", {u"--seed", u""}, false, 0},
        {"no value after it", {u"zarvo", u"--seed"}, false, 0},
        {"no seed at all", {u"zarvo", u"--level", u"classic1"}, false, 0},
        // As every option of the command line: the last one given.
        {"given twice", {u"--seed", u"5", u"--level", u"classic1", u"--seed", u"9"}, true, 9},
        {"given twice, the last not a number", {u"--seed", u"5", u"--seed", u"x"}, false, 0},
    };
    for (const Case& c : cases) {
        uint32_t seed = 77;
        EXPECT_EQ(View::FindSeed(c.arguments, &seed), c.found) << c.why;
        EXPECT_EQ(seed, c.found ? c.seed : 77u) << c.why << ": nothing is set when none reads";
    }
}

// The level a run plays without the menus is the last one the arguments give, as for every option.
TEST(ViewSeed, TheLevelToPlayIsTheLastOneGiven)
{
    const struct {
        vystl::vector<vystl::wstring> arguments;
        vystl::wstring level;
    } cases[] = {
        {{u"zarvo", u"--level", u"classic1"}, u"classic1"},
        {{u"zarvo", u"--level", u"classic1", u"--frames", u"3", u"--level", u"arcade1"}, u"arcade1"},
        {{u"zarvo", u"--frames", u"3"}, u""},
        {{u"zarvo", u"--level"}, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(View::FindSkipMenusLevel(c.arguments), c.level) << c.arguments.size();
}

// Each level started draws from the generator started anew from the seed and the count of levels
// started before: whatever was drawn before it, the same start of the same run draws the same.
TEST(ViewSeed, EachLevelStartedDrawsItsOwnSequenceOfTheSeed)
{
    View::ResetStatics();
    View::muSeed = 12345;
    const auto draws = [] {
        std::vector<double> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(View::mRNG.NextDouble());
        return values;
    };
    View::StartLevelRandom();
    const std::vector<double> first = draws();
    View::StartLevelRandom();
    const std::vector<double> second = draws();
    EXPECT_EQ(View::getLevelsStarted(), 2);
    EXPECT_NE(first, second) << "a new start meets other traffic";
    EXPECT_NE(first[0], 0.0) << "not the fresh generator's first value, 0 for every seed";

    // Another run of the same seed, after other draws (menus browsed before the level).
    View::ResetStatics();
    View::muSeed = 12345;
    for (int i = 0; i < 37; ++i)
        View::mRNG.NextDouble();
    View::StartLevelRandom();
    EXPECT_EQ(draws(), first);
    View::StartLevelRandom();
    EXPECT_EQ(draws(), second);

    // Another seed, another level.
    View::ResetStatics();
    View::muSeed = 54321;
    View::StartLevelRandom();
    EXPECT_NE(draws(), first);
    View::ResetStatics();
}

// The areas below the view (traffic, vehicles, effects, the HUD, sounds) draw through GameRandom:
// the view's own generator, so their draws and the view's make one sequence of the level's seed.
TEST(ViewSeed, TheAreasBelowTheViewDrawFromTheViewsGenerator)
{
    View::ResetStatics();
    View::muSeed = 12345;
    View::StartLevelRandom();
    std::vector<double> alone;
    for (int i = 0; i < 6; ++i)
        alone.push_back(View::mRNG.NextDouble());

    View::ResetStatics();
    View::muSeed = 12345;
    View::StartLevelRandom();
    std::vector<double> shared;
    for (int i = 0; i < 3; ++i) {
        shared.push_back(ZarvoLib::GameRandom::Get().NextDouble());
        shared.push_back(View::mRNG.NextDouble());
    }
    EXPECT_EQ(shared, alone);
    View::ResetStatics();
}

} // namespace
