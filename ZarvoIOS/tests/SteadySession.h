#pragma once
// A whole session of the program run in this process, counting the program's heap calls in every
// frame (FrameCounters replaces malloc and its relatives): the first level of each mode played
// again and again through its end screens, headless on the stepped clock, with a framebuffer too
// small to cost anything to fill.
//
// The session is played from what the game shows, before each frame: in a level (its load screen,
// its event card, play, the try-again banner and the level's end message) by the scripted
// player's pilot; on the rewards and the high scores by their buttons, the high scores' "again"
// "again" and "continue" in turn; on the event page by the button of the next mode's first level
// (endless, arcade, classic, in turn).
// The session's own work (reading the game, deciding, the frame's events) runs with the count
// stopped, and outside the main thread's CPU time taken of each frame.
//
// Each frame is told apart from the game's own state, read at its start and at its end:
// - a load frame: the start load, a level's load screen while it loads, the front end's load, the
//   world screen loading its level or a stage (its loading steps under way), or a stage made
//   again (a try-again or a restart, which counts in the world screen's counters);
// - a level's start: its load screen giving way to the world (its event card made), and the card
//   giving way to play (the countdown and the HUD's arrival), told by the world screen's counters;
// - the physics world's first step: Box2D sizes its pair buffer and contact blocks inside the
//   library in the first step of each new world (its profile is still empty before it), which
//   cannot be asked to make that room ahead;
// - a play frame: every other frame, the end screens' too.

#include <box2d/b2_world.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "FrameCounters/GLCalls.h"
#include "FrameCounters/HeapCalls.h"
#include "Platform/EventScript.h"
#include "ScriptedPlayer/Pilot.h"
#include "ScriptedPlayer/TouchScript.h"
#include "ScriptedPlayer/WorldReader.h"
#include "ZarvoLibHUD/ScreenStates.h"
#include "ZarvoLibLevel/LevelLoadScreen.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoShell/ApplicationMain.h"

namespace SteadyTest {

enum class EFrameKind { PLAY, LOAD, LEVEL_START, FIRST_PHYSICS_STEP };

inline const char* FrameKindName(EFrameKind kind)
{
    switch (kind) {
    case EFrameKind::LOAD:
        return "load";
    case EFrameKind::LEVEL_START:
        return "level start";
    case EFrameKind::FIRST_PHYSICS_STEP:
        return "physics world's first step";
    case EFrameKind::PLAY:
        break;
    }
    return "play";
}

// What the game's state says of a frame, read at one of its edges.
struct FrameEdge {
    int miScreen = 0;
    bool mbLoading = false;
    const b2World* mpWorld = nullptr;
    bool mbWorldStepped = false;
    int miStagesMade = 0;
    int miLevelStarts = 0;
    int miMode = -1;
};

inline FrameEdge ReadFrameEdge()
{
    using ZarvoLib::FlowManager;
    FrameEdge edge;
    edge.miScreen = FlowManager::GetCurrentMainScreen();
    const bool levelLoading =
        edge.miScreen == FlowManager::E_SCREEN_LEVEL_LOAD && FlowManager::mLevelLoadScreen != nullptr &&
        static_cast<const ZarvoLib::LevelLoadScreen*>(FlowManager::mLevelLoadScreen)->getState() ==
            ZarvoLib::LevelLoadScreen::E_STATE_LOADING;
    edge.mbLoading = levelLoading || edge.miScreen == FlowManager::E_SCREEN_START_LOAD ||
                     edge.miScreen == FlowManager::E_SCREEN_FRONT_END_LOAD ||
                     edge.miScreen == FlowManager::E_SCREEN_NONE;
    if (const ZarvoLib::WorldScreen* world = FlowManager::mWorldScreen) {
        const int level = world->getLoadingLevelState();
        const int stage = world->getLoadingStageState();
        edge.mbLoading = edge.mbLoading || (level > 0 && level < ZarvoLib::WorldScreen::KI_LEVEL_LOADED) ||
                         (stage > 0 && stage < ZarvoLib::WorldScreen::KI_STAGE_LOADED);
        const ZarvoLib::WorldScreen::Counters& counters = world->GetCounters();
        edge.miStagesMade =
            counters.miOnStageTryAgain + counters.miRestartLevel + counters.miStartPlayingStage;
        edge.miLevelStarts = counters.miStartEventOverlay + counters.miStartPlayingLevel;
    }
    edge.mpWorld = ZarvoLib::WorldScreen::mPhysicsWorld;
    edge.mbWorldStepped = edge.mpWorld != nullptr && edge.mpWorld->GetProfile().step > 0.0f;
    edge.miMode = static_cast<int>(ZarvoLib::GameModes::getCurrentGameMode());
    return edge;
}

inline EFrameKind KindOfFrame(const FrameEdge& start, const FrameEdge& end)
{
    if (start.mbLoading || end.mbLoading || end.miStagesMade != start.miStagesMade)
        return EFrameKind::LOAD;
    // The level load screen gives way to the world (the level's event card is made), or the card
    // gives way to play (the countdown and the HUD's arrival are made).
    if ((start.miScreen == ZarvoLib::FlowManager::E_SCREEN_LEVEL_LOAD && end.miScreen != start.miScreen) ||
        end.miLevelStarts != start.miLevelStarts)
        return EFrameKind::LEVEL_START;
    if (end.mbWorldStepped && (end.mpWorld != start.mpWorld || !start.mbWorldStepped))
        return EFrameKind::FIRST_PHYSICS_STEP;
    return EFrameKind::PLAY;
}

// A frame of the session: its heap calls of the program's and what it was.
struct CallFrame {
    int miFrame = 0;
    long mlCalls = 0;
    EFrameKind meKind = EFrameKind::PLAY;
    // The main screen at the frame's start and at its end, and the game mode at its end.
    int miScreenBefore = 0;
    int miScreen = 0;
    int miMode = -1;
    // Where the frame's first calls came from (the first play frames with calls only, see
    // SessionPlayer::miStackedPlayFrames).
    std::string mStacks;
    // The main thread's CPU time of the frame.
    double mfMainSeconds = 0;
};

struct SessionRun {
    int miResult = -1;
    int miFrames = 0;
    std::vector<CallFrame> maCallFrames;
    // Levels started from their load screen, by mode (0 classic, 1 arcade, 2 endless).
    int maLevelsStarted[3] = {0, 0, 0};
    // Times each end screen was left by its button.
    int miRewardsLeft = 0;
    int miHiScoresLeft = 0;
    int miEventPagesLeft = 0;
    // The heap calls of the program's in the frames of each kind (EFrameKind's order).
    std::array<long, 4> maKindCalls = {0, 0, 0, 0};
    long Calls(EFrameKind kind) const { return maKindCalls[static_cast<size_t>(kind)]; }
    // The play frames that cost the main thread most CPU time, dearest first (at most
    // KI_DEAREST_FRAMES of them).
    std::vector<CallFrame> maDearestPlayFrames;
};

// Plays the session and counts it. The arguments are the program's (its home and bundle); the
// session starts in the first classic level.
class SessionPlayer {
public:
    // Where the end screens' buttons are, in view points of the 480 x 320 screen.
    struct Point {
        float x;
        float y;
    };
    static constexpr Point K_REWARDS_CONTINUE = {372.0f, 290.0f};
    static constexpr Point K_HISCORES_AGAIN = {129.0f, 290.0f};
    static constexpr Point K_HISCORES_CONTINUE = {372.0f, 290.0f};
    // The event page's three events of the first intersection, by mode.
    static constexpr Point K_EVENTS[3] = {{208.0f, 197.0f}, {208.0f, 259.0f}, {208.0f, 135.0f}};
    // Frames a front-end screen rests before its button is pressed, and between presses while it
    // stays.
    static constexpr int KI_REST_FRAMES = 150;
    static constexpr int KI_PRESS_EVERY = 90;
    // The modes in the order the event page starts them after the first classic level.
    static constexpr int KA_MODE_ORDER[3] = {2, 1, 0};
    // How many of the dearest play frames a run names.
    static constexpr size_t KI_DEAREST_FRAMES = 10;

    SessionRun Run(std::vector<std::string> arguments, int frames)
    {
        SessionRun run;
        // The GL calls are counted so that the driver's heap calls inside them are told apart
        // from the program's.
        FrameCounters::GLCallCounter gl;
        maCalls.assign(static_cast<size_t>(frames) + 1, 0);
        maFrames.assign(static_cast<size_t>(frames) + 1, CallFrame{});
        // The count starts afresh in every frame, keeping the stacks of its first calls: those of
        // a play frame are kept for the failure's message.
        FrameCounters::KeepProgramHeapCallStacks(KI_KEPT_STACKS);
        ZarvoShell::RunHooks hooks;
        hooks.miFramebufferWidth = hooks.miFramebufferHeight = 8;
        hooks.mFrameEvents = [this, &run](int frame, std::vector<Platform::EventScript::Event>* events) {
            FrameCounters::StopCountingHeapCalls();
            const double ended = MainThreadSeconds();
            const FrameEdge edge = ReadFrameEdge();
            if (frame > 0) {
                EndFrame(frame - 1, edge);
                maFrames[static_cast<size_t>(frame - 1)].mfMainSeconds = ended - mfFrameStarted;
            }
            Decide(frame, edge, events, run);
            mStart = edge;
            mfFrameStarted = MainThreadSeconds();
            FrameCounters::StartCountingHeapCalls();
        };
        arguments.insert(arguments.begin(), "zarvo");
        arguments.insert(arguments.end(), {"--level", "classic1", "--headless", "--clock", "stepped",
                                           "--frames", std::to_string(frames)});
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        run.miResult = ZarvoShell::ApplicationMain(static_cast<int>(arguments.size()), argv.data(), hooks);
        FrameCounters::StopCountingHeapCalls();
        FrameCounters::KeepProgramHeapCallStacks(0);
        run.miFrames = frames;
        // The last frame ends with the run: it is not counted.
        std::vector<CallFrame> timed;
        for (size_t i = 0; i + 1 < maCalls.size(); ++i) {
            const CallFrame& marks = maFrames[i];
            if (marks.meKind == EFrameKind::PLAY)
                timed.push_back(marks);
            if (maCalls[i] == 0)
                continue;
            run.maCallFrames.push_back(marks);
            run.maKindCalls[static_cast<size_t>(marks.meKind)] += maCalls[i];
        }
        const size_t named = std::min(timed.size(), KI_DEAREST_FRAMES);
        std::partial_sort(
            timed.begin(), timed.begin() + static_cast<std::ptrdiff_t>(named), timed.end(),
            [](const CallFrame& a, const CallFrame& b) { return a.mfMainSeconds > b.mfMainSeconds; });
        run.maDearestPlayFrames.assign(timed.begin(), timed.begin() + static_cast<std::ptrdiff_t>(named));
        return run;
    }

    static constexpr int KI_KEPT_STACKS = 8;
    // How many of the play frames with calls, the first ones, keep the stacks of their first calls
    // (naming the functions of every stack costs far more than the frame).
    int miStackedPlayFrames = 3;

private:
    static double MainThreadSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    // The frame that ended as the next one starts: its calls, its kind and its screens.
    void EndFrame(int frame, const FrameEdge& edge)
    {
        const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
        const size_t at = static_cast<size_t>(frame);
        maCalls[at] = calls;
        CallFrame& marks = maFrames[at];
        marks = {frame, calls, KindOfFrame(mStart, edge), mStart.miScreen, edge.miScreen, edge.miMode, {}};
        if (calls > 0 && marks.meKind == EFrameKind::PLAY && miStackedFrames < miStackedPlayFrames) {
            ++miStackedFrames;
            for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
                marks.mStacks += "heap call from\n" + stack;
        }
    }

    // The tactics of the stored plays of the classic and the timed level (scripts/levels), which
    // meet the traffic whenever it comes.
    static ScriptedPlayer::Tactics SessionTactics()
    {
        ScriptedPlayer::Tactics tactics;
        std::string error;
        ScriptedPlayer::Tactics::FromText("target=2,lead=0,keep=16,turnAt=32,blastCount=1,reachSlack=6,"
                                          "patience=6,save=1,home=12,strength=1",
                                          &tactics, &error);
        return tactics;
    }

    void Press(int frame, Point at)
    {
        mScript.Touch(frame, Platform::EventScript::EKind::TouchBegan, {at.x, at.y});
        mScript.Touch(frame + 1, Platform::EventScript::EKind::TouchEnded, {at.x, at.y});
    }

    // The frame's touches: those the session or the pilot decide now, and the ends of earlier taps.
    void Decide(int frame, const FrameEdge& edge, std::vector<Platform::EventScript::Event>* events,
                SessionRun& run)
    {
        Choose(frame, edge, run);
        for (const Platform::EventScript::Event& event : mScript.EventsOfFrame(frame))
            events->push_back(event);
    }

    void Choose(int frame, const FrameEdge& edge, SessionRun& run)
    {
        using ZarvoLib::FlowManager;
        if (edge.miScreen != miScreen) {
            miScreen = edge.miScreen;
            miScreenSince = frame;
            if (miScreen == FlowManager::E_SCREEN_LEVEL_LOAD) {
                mPilot.emplace(SessionTactics());
                if (edge.miMode >= 0 && edge.miMode < 3)
                    ++run.maLevelsStarted[edge.miMode];
            }
        }
        const int rested = frame - miScreenSince;
        const bool press = rested >= KI_REST_FRAMES && (rested - KI_REST_FRAMES) % KI_PRESS_EVERY == 0;
        switch (miScreen) {
        case FlowManager::E_SCREEN_LEVEL_LOAD:
        case FlowManager::E_SCREEN_WORLD: {
            const ScriptedPlayer::WorldView view = ScriptedPlayer::ReadWorld();
            // Past the level's end the session presses the end screens' buttons itself (the pilot
            // would ask the game to quit).
            if (view.screen == ScriptedPlayer::WorldView::EScreen::LEFT_LEVEL)
                return;
            if (mPilot)
                mPilot->Decide(frame, view, &mScript);
            return;
        }
        case FlowManager::E_SCREEN_REWARDS:
            if (press) {
                Press(frame, K_REWARDS_CONTINUE);
                ++run.miRewardsLeft;
            }
            return;
        case FlowManager::E_SCREEN_HISCORES:
            if (press) {
                // Each mode's level is played again once, then the session goes on to the next mode.
                Press(frame, run.miHiScoresLeft % 2 == 0 ? K_HISCORES_AGAIN : K_HISCORES_CONTINUE);
                ++run.miHiScoresLeft;
            }
            return;
        case FlowManager::E_SCREEN_EVENT_SELECT:
            if (press) {
                Press(frame, K_EVENTS[KA_MODE_ORDER[run.miEventPagesLeft % 3]]);
                ++run.miEventPagesLeft;
            }
            return;
        default:
            return;
        }
    }

    std::vector<long> maCalls;
    std::vector<CallFrame> maFrames;
    // When the main thread's CPU time of the frame under way started.
    double mfFrameStarted = 0;
    int miStackedFrames = 0;
    FrameEdge mStart;
    int miScreen = -1;
    int miScreenSince = 0;
    std::optional<ScriptedPlayer::Pilot> mPilot;
    ScriptedPlayer::TouchScript mScript;
};

} // namespace SteadyTest
