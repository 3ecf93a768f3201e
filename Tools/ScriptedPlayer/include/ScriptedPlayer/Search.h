#pragma once
// The search over the scripted player's tactics for one level: each candidate is one play of the
// level in a process of its own (a run of this program's "play"), at most a given number at once;
// the plays are ranked by the level's first star, then by score. Every play writes its script, so
// the best one's script is the search's result.

#include <optional>
#include <string>
#include <vector>

#include "ScriptedPlayer/LevelSummary.h"
#include "ScriptedPlayer/Tactics.h"

namespace ScriptedPlayer {

struct SearchPlay {
    Tactics tactics;
    // The play's folder (its home and its script) and script.
    std::string folder;
    std::string script;
    // None when the play printed no summary (it failed).
    std::optional<LevelSummary> summary;
};

class Search {
public:
    struct Options {
        // This program, the level, the data set and the folder the plays keep their files in.
        std::string program;
        std::string level;
        std::string bundle;
        std::string work;
        int jobs = 3;
        int frameLimit = 12000;
        // Stop after the batch of plays in which one has won the level's first star.
        bool stopAtFirstStar = true;
    };

    explicit Search(Options options) : mOptions(std::move(options)) { }

    // Plays every candidate (in batches of the jobs' number, in order) until the stop rule; the
    // plays made, in the candidates' order.
    std::vector<SearchPlay> Run(const std::vector<Tactics>& candidates);
    // The index of the best play: the first star won, then the highest score, then the earliest;
    // none when no play printed a summary.
    static std::optional<size_t> Best(const std::vector<SearchPlay>& plays);
    // The candidates a search tries: the base first, then count variations of it drawn from the
    // choices' ranges with a fixed seed, so a search is the same every time.
    static std::vector<Tactics> Candidates(const Tactics& base, int count);

private:
    Options mOptions;
};

} // namespace ScriptedPlayer
