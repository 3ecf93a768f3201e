#pragma once
// The loops of bench_replays, played from what the game shows before each frame: the main menu's
// PLAY, the first location, and on the event page the button of the mode's event of the first
// junction; in the level (its load screen, its event card, play, the wheel of fortune, the
// try-again banner and the level's end message) the scripted player's pilot, with the tactics the
// level's committed script was played with; on the rewards and the high scores their continue,
// pressed again while the screen stays (the first press on the rewards cuts their star animation
// short). Back on the event page after a play, the resident size is taken once the page has come
// to rest, then a drag to the right takes the page back to its first junction (a star may have
// panned it to the next) and the mode's button is pressed again. After the last play's size the
// game is asked to quit.
//
// Each press waits until its screen has rested, so the loop keeps step however long a play, its
// aftermath or a screen's arrival takes. Main thread, between two frames; the loop's own heap use
// (the pilot's, the planned touches') is the same from play to play and made afresh for each.

#include <optional>
#include <vector>

#include "Platform/EventScript.h"
#include "ScriptedPlayer/Pilot.h"
#include "ScriptedPlayer/Tactics.h"
#include "ScriptedPlayer/TouchScript.h"

class ReplayLoop {
public:
    // Frames a screen rests before its first press, and between presses while it stays.
    static constexpr int KI_REST_FRAMES = 150;
    static constexpr int KI_PRESS_EVERY = 90;
    // Frames after its arrival that the event page has come to rest after a play (its pan back
    // to the junction of the event takes about 250): the size is taken then.
    static constexpr int KI_EVENT_PAGE_REST_FRAMES = 300;

    // modeButtonY: the mode's event button on the event page, in view points of the 480 x 320
    // screen; plays: the plays to make (the size is taken after each).
    ReplayLoop(const ScriptedPlayer::Tactics& tactics, float modeButtonY, int plays);

    // Adds the frame's events.
    void Decide(int frame, std::vector<Platform::EventScript::Event>* events);

    // The resident size in KB after each play so far.
    const std::vector<long>& getResidentKb() const { return maResidentKb; }
    // Levels the game left for the rewards (one a finished play).
    int getLevelsLeft() const { return miLevelsLeft; }
    // The game was asked to quit after the last play.
    bool getQuitAsked() const { return mbQuitAsked; }

private:
    void OnScreenEntered(int screen, int frame);
    // The loop's own touches on the menus and the end screens.
    void Menus(int frame, int rested);
    // A press on a front-end screen's button once the screen has rested, and again while it stays.
    void PressWhenRested(int frame, int rested, ScriptedPlayer::Point at);
    void EventPage(int frame, int rested);
    void Tap(int frame, ScriptedPlayer::Point at);

    ScriptedPlayer::Tactics mTactics;
    float mfModeButtonY;
    int miPlays;
    int miScreen = -1;
    int miScreenSince = 0;
    int miLevelsLeft = 0;
    bool mbQuitAsked = false;
    std::vector<long> maResidentKb;
    // The pilot of the level under way and its touches, made afresh for each play.
    std::optional<ScriptedPlayer::Pilot> mPilot;
    std::optional<ScriptedPlayer::TouchScript> mLevelTouches;
    // The loop's own touches still to come, in frame order.
    std::vector<Platform::EventScript::Event> maPlanned;
};
