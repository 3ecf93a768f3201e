#pragma once
// One play of a level by the scripted player, in this process: the program's own run (its main
// loop, the stepped clock, headless) with the player's touches handed to it before every frame and
// a framebuffer of a few pixels, in a fresh home folder over a shared data set. The game prints its
// summary line at the end as the program does; the touches played are written as a touch script
// that replays the same game through the program.
//
// One run per process: the game's statics go on from one game to the next.

#include <string>

#include "ScriptedPlayer/Tactics.h"

namespace ScriptedPlayer {

struct LevelRunOptions {
    // The level's catalogue name ("classic1") and the data set's folder.
    std::string mLevel;
    std::string mBundle;
    // A fresh folder for the run's saves and settings; made when missing.
    std::string mHome;
    Tactics mTactics;
    // The frames after which the run stops if the level has not ended.
    int miFrameLimit = 12000;
    // Where the script is written; empty for nowhere.
    std::string mScriptPath;
    // Replay this script instead of playing (checks a script fast: same program, small framebuffer).
    std::string mReplayPath;
    // Print on stderr, for every frame of play, what the player sees: the car, the smashbreaker,
    // the aftermath, the score and the vehicles.
    bool mbTrace = false;
};

// Plays (or replays) the level; the program's exit code, or 1 with a message on stderr when the
// script cannot be written.
int RunLevel(const LevelRunOptions& options);

} // namespace ScriptedPlayer
