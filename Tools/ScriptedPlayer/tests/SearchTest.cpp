// The search: its candidates, its ranking of plays, and its batches of processes, run here with a
// stand-in program that prints a summary line made from the tactics it is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "ScriptedPlayer/Search.h"
#include "TestSupport/TempDir.h"

namespace {

using ScriptedPlayer::LevelSummary;
using ScriptedPlayer::Search;
using ScriptedPlayer::SearchPlay;
using ScriptedPlayer::Tactics;

// A play counts as finished once its summary is set; a default SearchPlay has none and stands for
// a failed play.
SearchPlay Played(int score, bool firstStar)
{
    SearchPlay play;
    LevelSummary summary;
    summary.score = score;
    summary.firstStar = firstStar;
    play.summary = summary;
    return play;
}

TEST(SearchTest, TheFirstStarRanksAboveTheScoreAndFailedPlaysDoNotCount)
{
    // No plays at all and nothing but failed plays both give an empty result, so a caller has to
    // test it before using the index.
    EXPECT_FALSE(Search::Best({}));
    EXPECT_FALSE(Search::Best({SearchPlay()}));
    struct Case {
        const char* why;
        std::vector<SearchPlay> plays;
        size_t best;
    };
    // The last value is an index into the plays as given, with failed ones still counted: in the
    // last case the failed play holds index 0, so the winner is 1.
    const Case cases[] = {
        {"the highest score", {Played(5, false), Played(9, false), Played(7, false)}, 1},
        {"a star beats a higher score", {Played(50, false), Played(9, true)}, 1},
        {"among stars the higher score", {Played(9, true), Played(12, true), Played(50, false)}, 1},
        {"the earliest of equals", {Played(9, true), Played(9, true)}, 0},
        {"a failed play is passed over", {SearchPlay(), Played(1, false)}, 1},
    };
    for (const Case& c : cases) {
        const auto best = Search::Best(c.plays);
        ASSERT_TRUE(best) << c.why;
        EXPECT_EQ(*best, c.best) << c.why;
    }
}

TEST(SearchTest, TheCandidatesStartWithTheBaseAndAreTheSameEveryTime)
{
    Tactics base;
    base.strength = 0.25f;
    const auto first = Search::Candidates(base, 8);
    const auto second = Search::Candidates(base, 8);
    // The base comes in addition to the eight asked for, hence nine.
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[0].ToText(), base.ToText());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].ToText(), second[i].ToText()) << i;
    // One differing candidate is enough here; a variation that happens to equal the base does not
    // fail the test.
    bool varied = false;
    for (size_t i = 1; i < first.size(); ++i)
        varied = varied || first[i].ToText() != base.ToText();
    EXPECT_TRUE(varied);
}

// A stand-in for the player program: a play prints a summary whose score is 1000 times the
// tactics' target, winning the first star from target 2; target 9 prints nothing.
std::string WriteStandIn(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / "standin.sh";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before it is run. The loop takes the argument that begins with "target=" and cuts it at the
    // first comma, so "target=3,lead=0" gives 3. The level is read from the third argument, which
    // ties the script to the order in which the search passes its arguments.
    std::ofstream(path) << "#!/bin/sh\n"
                           "for a; do case \"$a\" in target=*) t=${a#target=}; t=${t%%,*};; esac; done\n"
                           "[ \"$t\" = 9 ] && exit 1\n"
                           "stars='0 ()'; [ \"$t\" -ge 2 ] && stars='1 (1)'\n"
                           "echo \"zarvo: level summary: frames 9, level $3, score $((t * 1000)), "
                           "stars $stars, screen 26\"\n";
    ::chmod(path.c_str(), 0755);
    return path.string();
}

Tactics Target(int target)
{
    Tactics tactics;
    tactics.target = target;
    return tactics;
}

TEST(SearchTest, PlaysRunInBatchesAndTheSearchStopsAfterTheBatchThatWinsTheFirstStar)
{
    TestSupport::TempDir folder("search");
    Search::Options options;
    options.program = WriteStandIn(folder.Path());
    options.level = "classic1";
    options.bundle = (folder.Path() / "bundle").string();
    options.work = (folder.Path() / "work").string();
    options.jobs = 2;
    // With two jobs the batches are {0, 9}, {3, 1} and {4}. Target 3 wins the star in the second,
    // yet target 1 beside it is still played and returned, which makes four plays.
    const auto plays = Search(options).Run({Target(0), Target(9), Target(3), Target(1), Target(4)});
    ASSERT_EQ(plays.size(), 4u) << "the second batch won the star; the fifth candidate is not played";
    EXPECT_FALSE(plays[1].summary) << "a play that printed nothing has no summary";
    ASSERT_TRUE(plays[2].summary);
    EXPECT_EQ(plays[2].summary->score, 3000);
    EXPECT_EQ(plays[2].summary->level, "classic1");
    // Index 2 is target 3, the only play with a star; the failed target 9 keeps its place at index
    // 1.
    EXPECT_EQ(Search::Best(plays), 2u);
    EXPECT_EQ(plays[2].script, plays[2].folder + ".txt");

    // Target 3 now wins in the first batch, but the second still runs and all three plays come
    // back.
    options.stopAtFirstStar = false;
    EXPECT_EQ(Search(options).Run({Target(3), Target(4), Target(0)}).size(), 3u);
}

} // namespace
