/*
 * Turns the screen the game is on into input events, through one call of Decide a frame. A change
 * of screen restarts a rest count, and the menu code compares that count with fixed frame numbers,
 * so frames must arrive one by one in rising order. Menu touches are queued in maPlanned, which
 * can reach into later frames, while touches in a level come straight from the pilot. The number
 * of rewards screens entered tells the first visit to the event page from later ones, where memory
 * is read and the quit queued.
 */
#include "ReplayLoop.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "ScriptedPlayer/WorldReader.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace {

using EKind = Platform::EventScript::EKind;
using ScriptedPlayer::Point;
using ZarvoLib::FlowManager;

// The buttons pressed, in view points of the 480 x 320 screen.
constexpr Point K_REPLAY_MAIN_MENU_PLAY = {267.0f, 120.0f};
constexpr Point K_REPLAY_FIRST_LOCATION = {240.0f, 160.0f};
constexpr Point K_REPLAY_REWARDS_CONTINUE = {372.0f, 290.0f};
constexpr Point K_REPLAY_HISCORES_CONTINUE = {372.0f, 290.0f};
constexpr float K_REPLAY_MODE_BUTTON_X = 208.0f;
// The drag back to the event page's first junction: from x 100 to 400 across the middle, in
// four steps two frames apart, lifted three frames later; the mode's button is pressed some
// frames after the lift, once the page has followed.
constexpr int KI_REPLAY_SWIPE_STEPS = 4;
constexpr int KI_REPLAY_SWIPE_AFTER_SIZE = 20;
constexpr int KI_REPLAY_PRESS_AFTER_SWIPE = 40;

// The second field of statm counts resident pages, so 1000 pages of 4096 bytes give 4000 KB. If
// the file can't be read, the result is 0.
long ReplayResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

ReplayLoop::ReplayLoop(const ScriptedPlayer::Tactics& tactics, float modeButtonY, int plays)
    : mTactics(tactics), mfModeButtonY(modeButtonY), miPlays(plays)
{
    // Reserved up front so that storing a size doesn't grow the heap being measured.
    maResidentKb.reserve(static_cast<size_t>(plays));
    maPlanned.reserve(16);
}

void ReplayLoop::Decide(int frame, std::vector<Platform::EventScript::Event>* events)
{
    // The screen change is handled first, so a pilot made on the load screen already plays in that
    // same frame.
    const int screen = FlowManager::GetCurrentMainScreen();
    if (screen != miScreen)
        OnScreenEntered(screen, frame);
    if (screen == FlowManager::E_SCREEN_LEVEL_LOAD || screen == FlowManager::E_SCREEN_WORLD) {
        const ScriptedPlayer::WorldView view = ScriptedPlayer::ReadWorld();
        // Past the level's end the loop presses the end screens' buttons itself (the pilot would
        // ask the game to quit).
        if (view.screen != ScriptedPlayer::WorldView::EScreen::LEFT_LEVEL && mPilot && mLevelTouches) {
            mPilot->Decide(frame, view, &*mLevelTouches);
            for (const Platform::EventScript::Event& event : mLevelTouches->EventsOfFrame(frame))
                events->push_back(event);
        }
    } else {
        Menus(frame, frame - miScreenSince);
    }
    // Runs on every screen, so a lift queued by a menu press still goes out if the press has
    // changed the screen. The search stops at the first later event, which relies on maPlanned
    // being in frame order.
    const auto due =
        std::find_if(maPlanned.begin(), maPlanned.end(),
                     [frame](const Platform::EventScript::Event& e) { return e.miFrame > frame; });
    events->insert(events->end(), maPlanned.begin(), due);
    maPlanned.erase(maPlanned.begin(), due);
}

void ReplayLoop::OnScreenEntered(int screen, int frame)
{
    miScreen = screen;
    miScreenSince = frame;
    // Going from the load screen to the world keeps the pilot, since only a new load screen
    // replaces it.
    if (screen == FlowManager::E_SCREEN_LEVEL_LOAD) {
        mPilot.emplace(mTactics);
        mLevelTouches.emplace();
    } else if (screen == FlowManager::E_SCREEN_REWARDS) {
        ++miLevelsLeft;
        mPilot.reset();
        mLevelTouches.reset();
    }
}

void ReplayLoop::Menus(int frame, int rested)
{
    switch (miScreen) {
    case FlowManager::E_SCREEN_MAIN_MENU:
        PressWhenRested(frame, rested, K_REPLAY_MAIN_MENU_PLAY);
        return;
    case FlowManager::E_SCREEN_LOCATION_SELECT:
        PressWhenRested(frame, rested, K_REPLAY_FIRST_LOCATION);
        return;
    case FlowManager::E_SCREEN_EVENT_SELECT:
        EventPage(frame, rested);
        return;
    case FlowManager::E_SCREEN_REWARDS:
        PressWhenRested(frame, rested, K_REPLAY_REWARDS_CONTINUE);
        return;
    case FlowManager::E_SCREEN_HISCORES:
        PressWhenRested(frame, rested, K_REPLAY_HISCORES_CONTINUE);
        return;
    default:
        return;
    }
}

void ReplayLoop::PressWhenRested(int frame, int rested, Point at)
{
    // With 150 and 90 this presses at rested 150, 240, 330 and so on.
    if (rested >= KI_REST_FRAMES && (rested - KI_REST_FRAMES) % KI_PRESS_EVERY == 0)
        Tap(frame, at);
}

void ReplayLoop::EventPage(int frame, int rested)
{
    const Point button = {K_REPLAY_MODE_BUTTON_X, mfModeButtonY};
    // Reached from the location select: the page shows the first junction.
    if (miLevelsLeft == 0) {
        PressWhenRested(frame, rested, button);
        return;
    }
    if (mbQuitAsked)
        return;
    // An exact match takes one size per visit; a skipped frame here would lose it.
    if (rested == KI_EVENT_PAGE_REST_FRAMES) {
        maResidentKb.push_back(ReplayResidentKb());
        if (static_cast<int>(maResidentKb.size()) >= miPlays) {
            Platform::EventScript::Event quit;
            quit.miFrame = frame;
            maPlanned.push_back(quit);
            mbQuitAsked = true;
        }
        return;
    }
    // The drag starts at rested 320, touches x 100, 200, 300 and 400 at 320, 322, 324 and 326, and
    // lifts at 329. Presses follow from 360, every 90 frames.
    const int swipe = KI_EVENT_PAGE_REST_FRAMES + KI_REPLAY_SWIPE_AFTER_SIZE;
    if (rested == swipe) {
        for (int step = 0; step < KI_REPLAY_SWIPE_STEPS; ++step) {
            Platform::EventScript::Event touch;
            touch.miFrame = frame + 2 * step;
            touch.meKind = step == 0 ? EKind::TouchBegan : EKind::TouchMoved;
            touch.mfX = 100.0f + 100.0f * static_cast<float>(step);
            touch.mfY = 160.0f;
            maPlanned.push_back(touch);
        }
        Platform::EventScript::Event lift = maPlanned.back();
        lift.miFrame += 3;
        lift.meKind = EKind::TouchEnded;
        maPlanned.push_back(lift);
        return;
    }
    if (rested >= swipe + KI_REPLAY_PRESS_AFTER_SWIPE &&
        (rested - swipe - KI_REPLAY_PRESS_AFTER_SWIPE) % KI_PRESS_EVERY == 0)
        Tap(frame, button);
}

// The touch begins in the current call, because Decide empties the queue after the menus, and ends
// one frame later.
void ReplayLoop::Tap(int frame, Point at)
{
    Platform::EventScript::Event touch;
    touch.miFrame = frame;
    touch.meKind = EKind::TouchBegan;
    touch.mfX = at.x;
    touch.mfY = at.y;
    maPlanned.push_back(touch);
    touch.miFrame = frame + 1;
    touch.meKind = EKind::TouchEnded;
    maPlanned.push_back(touch);
}
