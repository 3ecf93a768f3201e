/*
 * Runs one level by calling the game's own main function with a command line built here and a hook
 * for the frames' events. In a play, the hook reads the world, lets the pilot add touches to the
 * script and hands the game that frame's events; the script is saved after the run. In a replay
 * the game reads the touches from the given file itself, and the hook serves only the trace.
 */
#include "ScriptedPlayer/LevelRun.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "ScriptedPlayer/Pilot.h"
#include "ScriptedPlayer/TouchScript.h"
#include "ScriptedPlayer/WorldReader.h"
#include "ZarvoShell/ApplicationMain.h"

namespace ScriptedPlayer {

namespace {

// The game draws every frame into this many pixels each way: enough to be a framebuffer, too few
// to cost anything to fill.
constexpr int K_FRAMEBUFFER_SIDE = 8;

// Writes one line to stderr for a frame that waits for a tap or has the player's car in play, and
// nothing for other frames.
void Trace(int frame, const WorldView& view)
{
    if (view.screen == WorldView::EScreen::CONTINUE) {
        std::fprintf(stderr, "%d waits for a tap at %.0f %.0f\n", frame, view.continueButton.x,
                     view.continueButton.y);
        return;
    }
    if (view.screen != WorldView::EScreen::PLAYING || !view.hasCar)
        return;
    std::fprintf(stderr,
                 "%d car %.1f %.1f speed %.1f %s charge %.0f%s score %d left %d escaped %d%s%s vehicles",
                 frame, view.car.x, view.car.y, std::hypot(view.carVelocity.x, view.carVelocity.y),
                 view.carDriving ? "driving" : "crashed", view.smashbreakerCharge,
                 view.smashbreakerReady ? " ready" : "", view.score, view.trafficLeft, view.escaped,
                 view.inAftermath ? " aftermath" : "", view.aftermathCountingDown ? " countdown" : "");
    // Indexed by the value of EState, so the letters must keep the enum's order: driving, crashed,
    // burning, exploded, gone.
    static const char* const kStates[] = {"d", "c", "b", "x", "g"};
    for (const SeenVehicle& vehicle : view.vehicles) {
        std::fprintf(stderr, " %s%.0f,%.0f", kStates[static_cast<int>(vehicle.state)], vehicle.position.x,
                     vehicle.position.y);
    }
    std::fprintf(stderr, "\n");
}

} // namespace

int RunLevel(const LevelRunOptions& options)
{
    std::error_code error;
    std::filesystem::create_directories(options.mHome, error);
    std::vector<std::string> arguments = {"scriptedplayer",
                                          "--home",
                                          options.mHome,
                                          "--bundle",
                                          options.mBundle,
                                          "--level",
                                          options.mLevel,
                                          "--clock",
                                          "stepped",
                                          "--frames",
                                          std::to_string(options.miFrameLimit),
                                          "--headless"};
    const bool replaying = !options.mReplayPath.empty();
    if (replaying) {
        arguments.push_back("--touch-script");
        arguments.push_back(options.mReplayPath);
    }
    // The pointers lead into the strings of arguments, so that vector must be complete before this
    // loop and stay unchanged until the game returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    Pilot pilot(options.mTactics);
    TouchScript script;
    ZarvoShell::RunHooks hooks;
    hooks.miFramebufferWidth = hooks.miFramebufferHeight = K_FRAMEBUFFER_SIDE;
    // The hook holds the pilot, the script and the options by reference; all of them outlive the
    // ApplicationMain call below.
    hooks.mFrameEvents = [&](int frame, std::vector<Platform::EventScript::Event>* events) {
        if (replaying && !options.mbTrace)
            return;
        const WorldView view = ReadWorld();
        if (options.mbTrace)
            Trace(frame, view);
        if (replaying)
            return;
        pilot.Decide(frame, view, &script);
        for (const Platform::EventScript::Event& event : script.EventsOfFrame(frame))
            events->push_back(event);
    };
    // The closing null pointer is not counted in argc, as with a real main.
    const int result = ZarvoShell::ApplicationMain(static_cast<int>(argv.size()) - 1, argv.data(), hooks);
    if (options.mScriptPath.empty() || replaying)
        return result;
    // The script is saved whatever result the game returned, so a run that failed leaves its
    // touches too.
    std::ofstream file(options.mScriptPath, std::ios::binary | std::ios::trunc);
    file << script.Text({"Played by the scripted player on " + options.mLevel + " with the stepped clock.",
                         "tactics " + options.mTactics.ToText()});
    // Closing flushes the last buffered text, so the test below catches a late write error as well
    // as a file that never opened.
    file.close();
    if (!file) {
        std::fprintf(stderr, "scriptedplayer: cannot write the script to %s\n", options.mScriptPath.c_str());
        return 1;
    }
    return result;
}

} // namespace ScriptedPlayer
