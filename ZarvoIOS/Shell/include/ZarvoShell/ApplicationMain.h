#pragma once
// The program's run: reads the command line, sets up the heap, the run's folders, device and
// clock, then plays the application's life: launch, become active, and display-link frames (two
// display refreshes each) until the frame limit, the end of the game after a quit (the window's
// close asks for one), a scripted termination, SIGINT, SIGTERM or SIGHUP, or an output (the WAV, a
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
//         [--audio-wav FILE] [--seed N]

#include <functional>
#include <string>
#include <vector>

#include "Platform/DisplayLink.h"
#include "Platform/EventScript.h"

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
    // Draw the frames that are not captured into a few pixels (the game plays the same).
    bool mbDrawCapturesOnly = false;
    std::string mMachine;
    // The WAV file the sound mix is written to; empty for none.
    std::string mAudioWav;
    std::string mMissingFiles; // the file listing each data file the run asked for and did not find
    // The level to play at once, skipping the menus; empty for the menus. The game reads it from
    // the process arguments.
    std::string mLevel;
    // The seed of the game's random generator, 0 to 4294967295; -1 to choose one: the game's
    // fixed seed on the stepped clock (one script, one game), else one from the time of day.
    long long miSeed = -1;
};

// The seed the run gives the game: the options' own, else as RunOptions::miSeed says; nowNanoseconds
// is the time of day the seed of a real-clock run comes from.
unsigned ChooseSeed(const RunOptions& options, unsigned long long nowNanoseconds);

// Reads the options; false with a message in error on a bad command line (a count out of its
// range, an empty capture folder or WAV name, a level the catalogue does not have, a machine
// identifier of no known family).
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);

// What a program that plays the game itself adds to a run (the scripted player, which decides its
// touches from the world it sees): events of its own before each frame, dispatched after the
// script's exactly as script events are, and a framebuffer of its own size. The game still draws
// every frame; a framebuffer of a few pixels leaves the rasteriser almost nothing to fill, so a
// run costs little more than its updates while everything else a frame does still happens.
struct RunHooks {
    // Called before each frame with the frame's number; appends that frame's events.
    std::function<void(int frame, std::vector<Platform::EventScript::Event>* events)> mFrameEvents;
    // The framebuffer's size in pixels; 0 keeps the screen's own.
    int miFramebufferWidth = 0;
    int miFramebufferHeight = 0;
};

// The whole run. Returns the process exit code: 0 after a normal run (the game quit, the window
// closed, the frame limit, the script's terminate, SIGINT, SIGTERM or SIGHUP), 1 when the run
// failed (no data set, no folder for saves and settings, the game could not be prepared or
// released, an output could not be written: one line names it, its file and the reason), 2 for a
// bad command line or script. --help prints every option and returns 0 before anything else is
// done.
int ApplicationMain(int argc, char** argv, const RunHooks& hooks = {});

} // namespace ZarvoShell
