#pragma once
// The program's run: reads the command line, sets up the run's folders, device and clock, then
// plays the application's life: launch, become active, and display-link frames (two display
// refreshes each) until the frame limit, the end of the game after a quit, a scripted
// termination, or SIGINT or SIGTERM. Touches and life-cycle events come from the run's event
// script. Every ending but the game's quit goes through the terminate path; then the game is
// released, and a closing line says how the run ended.
//
//   zarvo [--help] [--home DIR] [--headless] [--frames N] [--clock real|stepped]
//         [--touch-script FILE] [--capture-every N] [--capture-dir DIR] [--machine ID]

#include <string>

#include "Platform/DisplayLink.h"

namespace ZarvoShell {

struct RunOptions {
    // Print the help and exit.
    bool mbHelp = false;
    std::string mHome = ".";
    // No window is ever opened; frames are drawn offscreen.
    bool mbHeadless = true;
    // Frames to run; -1 until the game ends.
    int miFrames = -1;
    Platform::DisplayLinkPump::EClock meClock = Platform::DisplayLinkPump::EClock::RealTime;
    std::string mScript;
    int miCaptureEvery = 0;
    std::string mCaptureDir = "frames";
    std::string mMachine;
};

// Reads the options; false with a message in error on a bad command line (a count out of its
// range, an empty capture folder, a machine identifier of no known family).
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);

// The whole run. Returns the process exit code: 0 after a normal run (the game quit, the frame
// limit, the script's terminate, SIGINT or SIGTERM), 1 when the run failed (no data set, the
// game could not be prepared or released, frames could not be captured), 2 for a bad command
// line or script. --help prints every option and returns 0 before anything else is done.
int ApplicationMain(int argc, char** argv);

} // namespace ZarvoShell
