#pragma once
// The program's run: reads the command line, sets up the run's folders, device and clock, then
// plays the application's life: launch, become active, and display-link frames (two display
// refreshes each) until the frame limit, the end of the game after a quit (the window's close
// asks for one), a scripted termination, SIGINT, SIGTERM or SIGHUP, or an output (the WAV, a
// captured frame, the missing-files list) that cannot be written. With a display and without
// --headless the game is shown in a window whose mouse, touch screen, keyboard, game controller
// and focus reach the game; touches and life-cycle events also come from the run's event script.
// Every ending but the game's quit goes through the terminate path; then the game is released,
// and a closing line says how the run ended.
//
// Without --home, saves and the other files of the run go to $XDG_DATA_HOME/zarvo and the user
// defaults to $XDG_CONFIG_HOME/zarvo, so that a person's progress stays where the build is not.
//
//   zarvo [--help] [--home DIR] [--bundle DIR] [--headless] [--frames N] [--clock real|stepped]
//         [--touch-script FILE] [--capture-every N] [--capture-dir DIR] [--machine ID]
//         [--audio-wav FILE]

#include <string>

#include "Platform/DisplayLink.h"

namespace ZarvoShell {

struct RunOptions {
    // Print the help and exit.
    bool mbHelp = false;
    // The folder of everything the run reads and writes; empty for the person's own folders.
    std::string mHome;
    // The data set's folder; empty for zarvo.app in the home folder (or the current one).
    std::string mBundle;
    // Never open a window; frames are drawn offscreen.
    bool mbHeadless = false;
    // Frames to run; -1 until the game ends.
    int miFrames = -1;
    Platform::DisplayLinkPump::EClock meClock = Platform::DisplayLinkPump::EClock::RealTime;
    std::string mScript;
    int miCaptureEvery = 0;
    std::string mCaptureDir = "frames";
    std::string mMachine;
    // The WAV file the sound mix is written to; empty for none.
    std::string mAudioWav;
    std::string mMissingFiles; // the file listing each data file the run asked for and did not find
    // The level to play at once, skipping the menus; empty for the menus. The game reads it from
    // the process arguments.
    std::string mLevel;
};

// Reads the options; false with a message in error on a bad command line (a count out of its
// range, an empty capture folder or WAV name, a level the catalogue does not have, a machine
// identifier of no known family).
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);

// The whole run. Returns the process exit code: 0 after a normal run (the game quit, the window
// closed, the frame limit, the script's terminate, SIGINT, SIGTERM or SIGHUP), 1 when the run
// failed (no data set, no folder for saves and settings, the game could not be prepared or
// released, an output could not be written: one line names it, its file and the reason), 2 for a
// bad command line or script. --help prints every option and returns 0 before anything else is
// done.
int ApplicationMain(int argc, char** argv);

} // namespace ZarvoShell
