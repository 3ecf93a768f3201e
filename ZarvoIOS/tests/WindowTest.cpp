// The game in a window on an X server of its own (Xvfb, started here): mouse clicks and key
// presses sent through the server (xdotool) reach the game as the same touches in an event script
// would, frame for frame; the window shows the game's frames letterboxed; losing the focus
// resigns the application and getting it back reactivates it; closing the window quits the game.
// Where Xvfb or xdotool is missing or Xvfb cannot start, the tests skip and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "Platform/GoldenImage.h"
#include "Platform/PngFile.h"
#include "ProgramRun.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"
#include "XServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ProgramRun::Outcome;
using ProgramRun::RunProgram;
using ProgramRun::RunSettings;

// The game's screen in pixels and the centre of its 480 x 320 point view.
constexpr int KI_WIDTH = 960;
constexpr int KI_HEIGHT = 640;
constexpr const char* K_CENTRE_POINTS = "240 160";
// Per channel, as the golden frames are compared.
constexpr int KI_TOLERANCE = 2;
// The start-up screen's splash holds its still and waits for a touch from this frame on (a few
// frames after the last load step, so that a load step that runs over its real-time budget on a
// slow machine moves nothing) until it ends, 10 s later.
constexpr int KI_WAITING_FRAME = 18;
// Half the side of the square, in pixels, around a tap point in which the touch glow draws.
constexpr int KI_GLOW_HALF = 48;
// Frames compared with the headless run from the one the game reacted in.
constexpr int KI_COMPARED_FRAMES = 8;
// How long a wait goes on before it fails the test. Only a fault makes a wait that long: the
// bound is generous so that a loaded machine (sanitizers, other tests on two cores) never trips it.
constexpr double KF_PATIENCE_SECONDS = 120.0;
// An active game draws a frame in far less than this; no new frame for this long while the game
// is inactive means its frames have stopped.
constexpr auto K_QUIET_TIME = std::chrono::seconds(1);

// X errors are the test's failures, not the end of the test program.
int gXErrors = 0;

extern "C" int OnXError(Display* display, XErrorEvent* event)
{
    char text[128] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    ADD_FAILURE() << "X error: " << text << " (request " << static_cast<int>(event->request_code) << ")";
    ++gXErrors;
    return 0;
}

bool IsOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    for (std::string rest = path ? path : ""; !rest.empty();) {
        const size_t end = rest.find(':');
        const std::string folder = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

std::string FrameName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame_%08d.png", frame);
    return name;
}

// The frame numbers captured in the folder, in order.
std::vector<int> CapturedFrames(const fs::path& folder)
{
    std::vector<int> frames;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame_", 0) == 0 && name.size() > 10)
            frames.push_back(std::atoi(name.c_str() + 6));
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

Platform::RgbaImage ReadFrame(const fs::path& path)
{
    Platform::RgbaImage image;
    std::string error;
    EXPECT_TRUE(Platform::ReadPng(path.string(), &image, &error)) << error;
    // The window has no alpha: compare colours only.
    for (size_t i = 3; i < image.maPixels.size(); i += 4)
        image.maPixels[i] = 255;
    return image;
}

bool WaitFor(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "xdotool"}) {
            if (!IsOnPath(program))
                GTEST_SKIP() << program
                             << " is not installed (Debian: xvfb, xdotool; scripts/setup installs them)";
        }
        StartXServer();
    }
    // The runs only read the data set: they read the build's own.
    static std::string Bundle() { return TestSupport::DefaultDataSet().string(); }

    void TearDown() override
    {
        if (mpDisplay)
            XCloseDisplay(mpDisplay);
        if (miGame > 0) {
            ::kill(miGame, SIGKILL);
            Outcome ignored;
            ProgramRun::WaitForProgram(miGame, &ignored);
        }
    }

    // Xvfb picks a free display itself.
    void StartXServer()
    {
        std::string why;
        if (!mServer.Start(mHome / "xvfb.log", "1600x1200x24", static_cast<int>(KF_PATIENCE_SECONDS), &why))
            GTEST_SKIP() << why;
        mDisplayName = mServer.DisplayName();
        mpDisplay = XOpenDisplay(mDisplayName.c_str());
        if (!mpDisplay)
            GTEST_SKIP() << "cannot open Xvfb's display " << mDisplayName;
        XSetErrorHandler(OnXError);
    }

    // SDL 2.26 unloads Mesa's driver and D-Bus when the window closes, and what those kept is
    // then left behind where LeakSanitizer cannot tell it from the game's: the window's runs are
    // checked for everything else (the headless endings are checked for leaks too).
    RunSettings OnDisplay() const
    {
        RunSettings settings;
        settings.mEnvironment = {"DISPLAY=" + mDisplayName, "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"};
        return settings;
    }

    // Every run starts as a new user: no settings or saves from an earlier run.
    void ForgetTheUser()
    {
        fs::remove_all(mHome.Path() / "Library");
        fs::remove_all(mHome.Path() / "Documents");
    }

    // Starts the game in a window on the stepped clock, capturing every frame into the folder.
    void StartGame(const fs::path& frames)
    {
        ForgetTheUser();
        const std::string out = mHome / "game.out", err = mHome / "game.err";
        const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        miGame =
            ProgramRun::SpawnProgram(ZARVO_PROGRAM,
                                     {"--home", mHome.Path().string(), "--bundle", Bundle(), "--clock",
                                      "stepped", "--capture-every", "1", "--capture-dir", frames.string()},
                                     OnDisplay(), outFile, errFile);
        ::close(outFile);
        ::close(errFile);
        ASSERT_GT(miGame, 0);
        // The window, once the game draws.
        std::string found;
        ASSERT_TRUE(WaitFor(
            [&]() {
                found = Xdotool({"search", "--onlyvisible", "--name", "^Zarvo$"}, false);
                return !found.empty();
            },
            KF_PATIENCE_SECONDS))
            << "no window: " << TestSupport::ReadFile(err);
        mWindow = std::stoul(found);
        // The frame after it: the waiting frame's file is whole.
        ASSERT_TRUE(WaitFor([&]() { return fs::exists(frames / FrameName(KI_WAITING_FRAME + 1)); },
                            KF_PATIENCE_SECONDS))
            << TestSupport::ReadFile(err);
        Xdotool({"windowfocus", "--sync", std::to_string(mWindow)});
    }

    // Closes the window as its close button does, and waits for the game's end.
    Outcome CloseTheWindow()
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = mWindow;
        event.xclient.message_type = XInternAtom(mpDisplay, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(mpDisplay, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mpDisplay, mWindow, False, NoEventMask, &event);
        XFlush(mpDisplay);
        Outcome outcome;
        int status = 0;
        const pid_t game = miGame;
        EXPECT_TRUE(WaitFor([&]() { return ::waitpid(game, &status, WNOHANG) == game; }, KF_PATIENCE_SECONDS))
            << "the game did not end";
        miGame = 0;
        outcome.miExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.mOut = TestSupport::ReadFile(mHome / "game.out");
        outcome.mErr = TestSupport::ReadFile(mHome / "game.err");
        return outcome;
    }

    // What xdotool prints; it must succeed unless asked otherwise (a search finding nothing fails).
    std::string Xdotool(const std::vector<std::string>& arguments, bool mustSucceed = true)
    {
        const Outcome outcome = RunProgram("xdotool", arguments, OnDisplay());
        if (mustSucceed) {
            EXPECT_EQ(outcome.miExitCode, 0) << "xdotool " << arguments[0] << ": " << outcome.mErr;
        }
        return outcome.mOut;
    }

    // What the window shows now.
    Platform::RgbaImage Grab()
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(mpDisplay, mWindow, &attributes);
        Platform::RgbaImage image;
        XImage* grabbed = XGetImage(mpDisplay, mWindow, 0, 0, static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!grabbed)
            return image;
        image.miWidth = attributes.width;
        image.miHeight = attributes.height;
        image.maPixels.resize(static_cast<size_t>(image.miWidth) * image.miHeight * 4);
        for (int y = 0; y < image.miHeight; ++y) {
            for (int x = 0; x < image.miWidth; ++x) {
                const unsigned long pixel = XGetPixel(grabbed, x, y);
                uint8_t* out = image.Row(y) + x * 4;
                out[0] = static_cast<uint8_t>((pixel & grabbed->red_mask) >> 16);
                out[1] = static_cast<uint8_t>((pixel & grabbed->green_mask) >> 8);
                out[2] = static_cast<uint8_t>(pixel & grabbed->blue_mask);
                out[3] = 255;
            }
        }
        XDestroyImage(grabbed);
        return image;
    }

    // The first frame from the waiting one on that differs from it: where the game reacted.
    int FirstReaction(const fs::path& frames, int before)
    {
        const Platform::RgbaImage waiting = ReadFrame(frames / FrameName(KI_WAITING_FRAME));
        for (int frame : CapturedFrames(frames)) {
            if (frame > KI_WAITING_FRAME && frame < before &&
                !Platform::CompareImages(ReadFrame(frames / FrameName(frame)), waiting, KI_TOLERANCE)
                     .mbMatched)
                return frame;
        }
        return -1;
    }

    // The game showed the window's input first in frame T as a headless run shows a scripted tap of
    // the frame before (a tap shows from the next frame on: the touch glow, and the screen that
    // follows the splash): each of the following frames is the headless run's.
    // withoutGlow: the window's input was the pad's A, which does what a tap does but flashes no
    // touch glow: the square around the tap point where the glow draws is left out of the
    // comparison.
    void ExpectTheScriptsFrames(const fs::path& frames, int reaction, bool withoutGlow = false)
    {
        ForgetTheUser();
        const fs::path headless = mHome.Path() / "headless";
        const std::string tapFrame = std::to_string(reaction - 1);
        const std::string script =
            mHome.WriteFile("tap.txt", tapFrame + " began " + K_CENTRE_POINTS + "\n" + tapFrame + " ended " +
                                           K_CENTRE_POINTS + "\n");
        const Outcome outcome =
            RunProgram(ZARVO_PROGRAM, {"--home", mHome.Path().string(), "--bundle", Bundle(), "--headless",
                                       "--clock", "stepped", "--frames",
                                       std::to_string(reaction + KI_COMPARED_FRAMES), "--touch-script",
                                       script, "--capture-every", "1", "--capture-dir", headless.string()});
        ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;
        for (int frame = reaction - 1; frame < reaction + KI_COMPARED_FRAMES; ++frame) {
            Platform::RgbaImage shown = ReadFrame(frames / FrameName(frame));
            Platform::RgbaImage scripted = ReadFrame(headless / FrameName(frame));
            if (withoutGlow) {
                BlankGlowSquare(shown);
                BlankGlowSquare(scripted);
            }
            const Platform::GoldenResult same = Platform::CompareImages(shown, scripted, KI_TOLERANCE);
            EXPECT_TRUE(same.mbMatched) << "frame " << frame << ": " << same.mMessage;
        }
        fs::remove_all(headless);
    }

    // Blacks out the square around the picture's centre in which the touch glow of a tap there
    // draws.
    static void BlankGlowSquare(Platform::RgbaImage& image)
    {
        for (int y = image.miHeight / 2 - KI_GLOW_HALF; y < image.miHeight / 2 + KI_GLOW_HALF; ++y) {
            if (y < 0 || y >= image.miHeight)
                continue;
            for (int x = image.miWidth / 2 - KI_GLOW_HALF; x < image.miWidth / 2 + KI_GLOW_HALF; ++x)
                if (x >= 0 && x < image.miWidth)
                    std::fill(image.Row(y) + x * 4, image.Row(y) + x * 4 + 4, uint8_t{0});
        }
    }

    // Waits until the game shows something else than the waiting frame, and then until it has
    // drawn the frames compared after that.
    void WaitForTheReaction(const fs::path& frames)
    {
        const Platform::RgbaImage waiting = ReadFrame(frames / FrameName(KI_WAITING_FRAME));
        int seen = -1;
        ASSERT_TRUE(WaitFor(
            [&]() {
                // The newest frame may still be being written: look at the one before it.
                const std::vector<int> captured = CapturedFrames(frames);
                const int whole = captured.size() < 2 ? -1 : captured[captured.size() - 2];
                if (whole <= KI_WAITING_FRAME)
                    return false;
                seen = whole;
                return !Platform::CompareImages(ReadFrame(frames / FrameName(whole)), waiting, KI_TOLERANCE)
                            .mbMatched;
            },
            KF_PATIENCE_SECONDS))
            << "the game did not react";
        const int until = seen + KI_COMPARED_FRAMES + 1;
        EXPECT_TRUE(WaitFor([&]() { return fs::exists(frames / FrameName(until)); }, KF_PATIENCE_SECONDS))
            << "frame " << until;
    }

    TestSupport::TempDir mHome{"window"};
    XServerTest::XServer mServer;
    pid_t miGame = 0;
    std::string mDisplayName;
    Display* mpDisplay = nullptr;
    Window mWindow = 0;
};

TEST_F(WindowTest, AClickInTheLetterboxedWindowIsTheScriptsTap)
{
    const fs::path frames = mHome.Path() / "frames";
    StartGame(frames);
    ASSERT_FALSE(HasFatalFailure());

    // The window shows the game's frame as it is, at the game's size.
    const Platform::RgbaImage waiting = ReadFrame(frames / FrameName(KI_WAITING_FRAME));
    Platform::RgbaImage shown = Grab();
    ASSERT_EQ(shown.miWidth, KI_WIDTH);
    ASSERT_EQ(shown.miHeight, KI_HEIGHT);
    const Platform::GoldenResult same = Platform::CompareImages(shown, waiting, KI_TOLERANCE);
    EXPECT_TRUE(same.mbMatched) << same.mMessage;

    // Wider: the frame in the middle at its own aspect, black bars of 120 pixels either side.
    Xdotool({"windowsize", "--sync", std::to_string(mWindow), "1200", std::to_string(KI_HEIGHT)});
    const uint8_t* colour = waiting.Row(KI_HEIGHT / 2) + (KI_WIDTH / 2) * 4;
    EXPECT_TRUE(WaitFor(
        [&]() {
            shown = Grab();
            if (shown.miWidth != 1200)
                return false;
            const uint8_t* bar = shown.Row(KI_HEIGHT / 2) + 60 * 4;
            const uint8_t* middle = shown.Row(KI_HEIGHT / 2) + 600 * 4;
            return bar[0] == 0 && bar[1] == 0 && bar[2] == 0 && std::equal(middle, middle + 3, colour);
        },
        KF_PATIENCE_SECONDS))
        << "the resized window does not show the letterboxed frame";
    // The picture's centre, in the resized window: the view's centre.
    Xdotool({"mousemove", "--window", std::to_string(mWindow), "600", std::to_string(KI_HEIGHT / 2), "click",
             "1"});
    WaitForTheReaction(frames);
    ASSERT_FALSE(HasFatalFailure());
    const Outcome outcome = CloseTheWindow();
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_NE(outcome.mOut.find("ended by closing the window"), std::string::npos) << outcome.mOut;
    EXPECT_EQ(outcome.mOut.find("until stopped"), std::string::npos) << "the window's close ends the run";
    ProgramRun::ExpectNoSanitizerReports(outcome);

    const std::vector<int> captured = CapturedFrames(frames);
    const int reaction = FirstReaction(frames, captured.back() - KI_COMPARED_FRAMES);
    ASSERT_GT(reaction, KI_WAITING_FRAME) << "the click moved nothing on";
    ExpectTheScriptsFrames(frames, reaction);
}

// Closing the window ends the run through the terminate path as well: the mobile SDK saves its
// state there, with the device's id, by which the next start is the same device to the services.
TEST_F(WindowTest, ClosingTheWindowSavesTheMobileSdksStateForTheNextStart)
{
    StartGame(mHome.Path() / "frames");
    ASSERT_FALSE(HasFatalFailure());
    const Outcome outcome = CloseTheWindow();
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_NE(outcome.mOut.find("ended by closing the window"), std::string::npos) << outcome.mOut;
    EXPECT_TRUE(fs::exists(mHome.Path() / "Documents" / "mtxprods")) << outcome.mOut;
    ProgramRun::ExpectNoSanitizerReports(outcome);
}

TEST_F(WindowTest, EnterIsTheScriptsTapAndTheFocusPausesTheGame)
{
    const fs::path frames = mHome.Path() / "frames";
    StartGame(frames);
    ASSERT_FALSE(HasFatalFailure());
    Xdotool({"key", "Return"});
    WaitForTheReaction(frames);
    ASSERT_FALSE(HasFatalFailure());

    // Another window takes the focus: the application resigns and draws nothing more.
    const Window other = XCreateSimpleWindow(mpDisplay, DefaultRootWindow(mpDisplay), 0, 0, 64, 64, 0, 0, 0);
    XMapWindow(mpDisplay, other);
    XSync(mpDisplay, False);
    Xdotool({"windowfocus", "--sync", std::to_string(other)});
    int lastDrawn = -1;
    EXPECT_TRUE(WaitFor(
        [&]() {
            const int newest = CapturedFrames(frames).back();
            std::this_thread::sleep_for(K_QUIET_TIME);
            lastDrawn = CapturedFrames(frames).back();
            return lastDrawn == newest;
        },
        KF_PATIENCE_SECONDS))
        << "the game kept drawing without the focus";
    // The focus back: the application is active again and draws on.
    Xdotool({"windowfocus", "--sync", std::to_string(mWindow)});
    EXPECT_TRUE(WaitFor([&]() { return CapturedFrames(frames).back() > lastDrawn; }, KF_PATIENCE_SECONDS))
        << "the game did not come back";
    const Outcome outcome = CloseTheWindow();
    EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    EXPECT_NE(outcome.mOut.find("ended by closing the window"), std::string::npos) << outcome.mOut;
    ProgramRun::ExpectNoSanitizerReports(outcome);

    // The frames of the inactive time were not drawn: numbers are missing from the last frame
    // seen before the focus came back on (every frame is captured while active).
    const std::vector<int> captured = CapturedFrames(frames);
    const auto lastSeen = std::lower_bound(captured.begin(), captured.end(), lastDrawn);
    EXPECT_NE(std::adjacent_find(lastSeen, captured.end(), [](int one, int next) { return next > one + 1; }),
              captured.end())
        << "no frame was skipped while inactive";

    const int reaction = FirstReaction(frames, lastDrawn - KI_COMPARED_FRAMES);
    ASSERT_GT(reaction, KI_WAITING_FRAME) << "Enter moved nothing on";
    ExpectTheScriptsFrames(frames, reaction, true);
}

} // namespace
