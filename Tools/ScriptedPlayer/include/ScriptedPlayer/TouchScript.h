#pragma once
// The touch script the scripted player writes as it plays: one line per event, in the program's
// script format (`<frame> began|moved|ended <x> <y>` in view points, `<frame> quit`). Every line is
// read back through the program's own script reader as it is added, and the events given to the
// game are the ones read back, so a replay of the written script hands the game exactly what the
// player gave it.

#include <string>
#include <vector>

#include "Platform/EventScript.h"
#include "ScriptedPlayer/WorldView.h"

namespace ScriptedPlayer {

class TouchScript {
public:
    using EKind = Platform::EventScript::EKind;

    // A touch event of the frame at the point, written to a tenth of a point.
    void Touch(int frame, EKind kind, Point at);
    // The game is asked to quit at the frame.
    void Quit(int frame);
    // The events added for the frame, as the script reader reads their lines.
    std::vector<Platform::EventScript::Event> EventsOfFrame(int frame) const;
    // The whole script: the comment lines (each given without its '#'), then one line per event.
    std::string Text(const std::vector<std::string>& comments) const;
    const std::vector<std::string>& getLines() const { return maLines; }

private:
    void Add(int frame, const std::string& line);

    std::vector<std::string> maLines;
    std::vector<Platform::EventScript::Event> maEvents;
};

} // namespace ScriptedPlayer
