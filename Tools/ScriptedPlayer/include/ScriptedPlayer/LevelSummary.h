#pragma once
// The summary line a run that plays one level prints at its end ("zarvo: level summary: frames
// 3141, level classic1, game mode 0, score 10670700, ..."), read back: the whole line, to compare
// two runs, and the values a search ranks its plays by.

#include <optional>
#include <string>

namespace ScriptedPlayer {

struct LevelSummary {
    // The line from "zarvo: level summary:" to its end, without the newline.
    std::string line;
    std::string level;
    int score = 0;
    int stars = 0;
    // Whether the level's first star award was won.
    bool firstStar = false;

    // The last summary line in a run's output; none when the run printed none or a field is
    // missing or not a number.
    static std::optional<LevelSummary> Find(const std::string& output);
};

} // namespace ScriptedPlayer
