// A person's drive-in in the game's window, on an X server of the test's own: the left mouse
// button held on a point of the junction off the car's road, or pressed on the road ahead and
// dragged onto one, steers the car there. The mouse's events are SDL's, put in SDL's queue as the X
// server's would be, so they reach the game as a person's do: through the window's event
// translator (the window's size, the picture's place in it) and the run's dispatch to the view's
// points, frame for frame on the stepped clock. The game keeps statics from one run to the next:
// each test runs the program once, in a process of its own (a shard of the whole run each).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "ScriptedPlayer/WorldReader.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/TempDir.h"
#include "XServer.h"
#include "ZarvoShell/ApplicationMain.h"

namespace {

using ScriptedPlayer::Point;
using ScriptedPlayer::WorldView;

// The game's view in points, and its window in pixels (the Xvfb screen is larger, so the window
// opens at this size).
constexpr float KF_VIEW_WIDTH = 480.0f;
constexpr float KF_VIEW_HEIGHT = 320.0f;
constexpr int KI_WINDOW_WIDTH = 960;
constexpr int KI_WINDOW_HEIGHT = 640;
// How long the X server may take to come up; only a fault makes it that long.
constexpr int KI_PATIENCE_SECONDS = 120;
// Far more frames than the level's start and its drive-in take (the car crashes near frame 600).
constexpr int KI_FRAME_LIMIT = 1500;
// A waiting screen that has not reacted to a tap this many frames later is tapped again.
constexpr int KI_RETAP_FRAMES = 15;
// The finger goes down on the junction once the point it aims at shows this far below the top of
// the view, as a person's does once they see it.
constexpr float KF_AIM_SHOWS_Y = 15.0f;
// The drag starts on the road this far ahead of the car and reaches the junction in this many
// frames, a motion event each.
constexpr float KF_DRAG_START_AHEAD = 20.0f;
constexpr int KI_DRAG_FRAMES = 10;
// The car drove to the point held when it came this near: the game counts a target 8.36 m to
// 10.36 m away as reached, and the car then drives on the way it points; it stops short where it
// crashes into the junction's traffic on the way (7 m short, dragged west).
constexpr float KF_REACHED = 9.0f;

// Where the finger goes: a point of the junction this far east (+) or west (-) of its middle, and
// whether it is held there from the start or dragged there from the road ahead of the car.
struct Gesture {
    const char* mpName;
    float mfEast;
    bool mbDragged;
};

// The mouse of the window: SDL's button and motion events at window pixels.
class WindowMouse {
public:
    void Press(Point window) { Push(SDL_MOUSEBUTTONDOWN, window); }
    void Move(Point window) { Push(SDL_MOUSEMOTION, window); }
    void Release(Point window) { Push(SDL_MOUSEBUTTONUP, window); }

private:
    static void Push(Uint32 type, Point window)
    {
        SDL_Event event{};
        event.type = type;
        const int x = static_cast<int>(std::lround(window.x));
        const int y = static_cast<int>(std::lround(window.y));
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = 0;
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = 0;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

// A view point in the window's pixels: the window shows the view whole at its own size.
Point InWindow(Point view)
{
    return {view.x * KI_WINDOW_WIDTH / KF_VIEW_WIDTH, view.y * KI_WINDOW_HEIGHT / KF_VIEW_HEIGHT};
}

float Distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// What a person does in the drive-in, frame by frame, from what the game shows: taps the level's
// cards on their buttons; once the car may steer and the point aimed at shows below the top of the
// view, presses on it (or on the road ahead and drags onto it), holds still until the car crashes,
// lets go and closes the window.
class Player {
public:
    explicit Player(const Gesture& gesture) : mGesture(gesture) { }

    void Frame(int frame, const WorldView& view)
    {
        if (mbDone)
            return;
        if (mbTapDown) {
            mMouse.Release(mTapAt);
            mbTapDown = false;
        }
        if (view.screen == WorldView::EScreen::CONTINUE && !mbHolding) {
            if (frame >= miLastTap + KI_RETAP_FRAMES) {
                mTapAt = InWindow(view.continueButton);
                mMouse.Press(mTapAt);
                mbTapDown = true;
                miLastTap = frame;
            }
            return;
        }
        if (view.screen != WorldView::EScreen::PLAYING || !view.hasCar)
            return;
        const Point aim = {view.focus.x + mGesture.mfEast, view.focus.y};
        const Point aimShows = view.projection.ToScreen(aim);
        if (!mbHolding) {
            if (!view.carDriving || !view.canSteer || aimShows.y < KF_AIM_SHOWS_Y)
                return;
            const Point ahead = {view.car.x + view.carHeading.x * KF_DRAG_START_AHEAD,
                                 view.car.y + view.carHeading.y * KF_DRAG_START_AHEAD};
            mFrom = mGesture.mbDragged ? view.projection.ToScreen(ahead) : aimShows;
            mHeldAt = mFrom;
            mMouse.Press(InWindow(mFrom));
            mbHolding = true;
            miPressFrame = frame;
            mAim = aim;
            mJunction = view.focus;
        }
        if (view.carDriving) {
            mfNearest = std::min(mfNearest, Distance(view.car, mAim));
            // The drag: onto the point as it shows now, in even steps; then held still there.
            const int step = frame - miPressFrame;
            if (mGesture.mbDragged && step > 0 && step <= KI_DRAG_FRAMES) {
                const float part = static_cast<float>(step) / KI_DRAG_FRAMES;
                mHeldAt = {mFrom.x + (aimShows.x - mFrom.x) * part, mFrom.y + (aimShows.y - mFrom.y) * part};
                mMouse.Move(InWindow(mHeldAt));
            }
            return;
        }
        mCrashAt = view.car;
        miCrashFrame = frame;
        mMouse.Release(InWindow(mHeldAt));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        mbDone = true;
    }

    int miPressFrame = -1;
    int miCrashFrame = -1;
    // The point of the junction aimed at and the junction's middle, in metres.
    Point mAim;
    Point mJunction;
    // The car's nearest to the point aimed at while it drove, and where it crashed.
    float mfNearest = FLT_MAX;
    Point mCrashAt;

private:
    Gesture mGesture;
    WindowMouse mMouse;
    bool mbDone = false;
    bool mbTapDown = false;
    bool mbHolding = false;
    Point mTapAt;
    int miLastTap = -KI_RETAP_FRAMES;
    Point mFrom;
    Point mHeldAt;
};

// The window opened at the size the test's touches assume.
bool WindowIsOfItsScreensSize()
{
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            return width == KI_WINDOW_WIDTH && height == KI_WINDOW_HEIGHT;
        }
    }
    return false;
}

class DriveInWindow : public testing::TestWithParam<Gesture> { };

TEST_P(DriveInWindow, TheMouseOnTheJunctionSteersTheCarIntoIt)
{
    TestSupport::TempDir home{"drive-in-window"};
    XServerTest::XServer server;
    std::string why;
    if (!server.Start(home / "xvfb.log", "1280x1024x24", KI_PATIENCE_SECONDS, &why))
        GTEST_SKIP() << why;
    ::setenv("DISPLAY", server.DisplayName().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    Player player(GetParam());
    bool sized = false;
    ZarvoShell::RunHooks hooks;
    hooks.mFrameEvents = [&player, &sized](int frame, std::vector<Platform::EventScript::Event>*) {
        if (frame == 0)
            sized = WindowIsOfItsScreensSize();
        player.Frame(frame, ScriptedPlayer::ReadWorld());
    };
    std::vector<std::string> texts = {"zarvo",
                                      "--home",
                                      home.Path().string(),
                                      "--bundle",
                                      TestSupport::DefaultDataSet().string(),
                                      "--level",
                                      "classic1",
                                      "--clock",
                                      "stepped",
                                      "--frames",
                                      std::to_string(KI_FRAME_LIMIT)};
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int result = ZarvoShell::ApplicationMain(static_cast<int>(texts.size()), argv.data(), hooks);
    ::unsetenv("DISPLAY");
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(sized) << "the game's window is not " << KI_WINDOW_WIDTH << " x " << KI_WINDOW_HEIGHT;

    ASSERT_GE(player.miPressFrame, 0) << "the junction never showed while the car could steer";
    ASSERT_GE(player.miCrashFrame, 0) << "the car never crashed";
    // Steered the other way, the car runs from the finger and leaves the road (22 m and 13 m away
    // at the nearest).
    EXPECT_LT(player.mfNearest, KF_REACHED)
        << "the finger held (" << player.mAim.x << ", " << player.mAim.y << ") of the junction around ("
        << player.mJunction.x << ", " << player.mJunction.y << "); the car came " << player.mfNearest
        << " m near it at the nearest and crashed at (" << player.mCrashAt.x << ", " << player.mCrashAt.y
        << ")";
}

std::string GestureName(const testing::TestParamInfo<Gesture>& param)
{
    return param.param.mpName;
}

INSTANTIATE_TEST_SUITE_P(HeldAndDragged, DriveInWindow,
                         testing::Values(Gesture{"HeldEastOfTheMiddle", 7.0f, false},
                                         Gesture{"DraggedWestOfTheMiddle", -7.0f, true}),
                         GestureName);

} // namespace
