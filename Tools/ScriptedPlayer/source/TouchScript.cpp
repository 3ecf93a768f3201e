/*
 * Builds a script of touches line by line and keeps each line both as text and as the event read
 * back from it. Touch and Quit go through Add, which checks a line with the script reader before
 * storing it. EventsOfFrame then hands out the events for one frame, and Text gives the whole
 * script for a file.
 */
#include "ScriptedPlayer/TouchScript.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ScriptedPlayer {

namespace {

const char* WordOf(TouchScript::EKind kind)
{
    switch (kind) {
    case TouchScript::EKind::TouchBegan:
        return "began";
    case TouchScript::EKind::TouchMoved:
        return "moved";
    case TouchScript::EKind::TouchEnded:
        return "ended";
    default:
        return "cancelled";
    }
}

// A tenth of a point, with no "-0.0".
std::string Coordinate(float value)
{
    // Rounding comes first so that the zero test catches small negatives: -0.04 rounds to -0.0,
    // equals 0 and prints as "0.0".
    const float rounded = std::round(value * 10.0f) / 10.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", rounded == 0.0f ? 0.0f : rounded);
    return text;
}

} // namespace

void TouchScript::Touch(int frame, EKind kind, Point at)
{
    // Built by appends: g++ 12 warns falsely (-Wrestrict) on chains of operator+ here.
    std::string body(WordOf(kind));
    body.append(" ").append(Coordinate(at.x)).append(" ").append(Coordinate(at.y));
    Add(frame, body);
}

void TouchScript::Quit(int frame)
{
    Add(frame, "quit");
}

void TouchScript::Add(int frame, const std::string& body)
{
    std::string line = std::to_string(frame);
    line.append(" ").append(body);
    Platform::EventScript reader;
    // The player only writes lines of the format, so a refusal is a fault of the player's own.
    if (!reader.Parse(line) || reader.GetEvents().size() != 1)
        throw std::logic_error("the scripted player wrote a line the script reader refuses: " + line);
    // The reader above sees one line alone, so the order of frames is checked here. Several lines
    // for the same frame are allowed.
    if (!maEvents.empty() && frame < maEvents.back().miFrame)
        throw std::logic_error("the scripted player wrote a line for an earlier frame: " + line);
    // Both checks come before either push, so a throw leaves the two lists equally long. The
    // stored event has the rounded coordinates of the text.
    maLines.push_back(line);
    maEvents.push_back(reader.GetEvents().front());
}

std::vector<Platform::EventScript::Event> TouchScript::EventsOfFrame(int frame) const
{
    std::vector<Platform::EventScript::Event> events;
    for (const Platform::EventScript::Event& event : maEvents) {
        if (event.miFrame == frame)
            events.push_back(event);
    }
    return events;
}

std::string TouchScript::Text(const std::vector<std::string>& comments) const
{
    std::string text;
    // Only the start of a comment is marked with "#", so each must be a single line.
    for (const std::string& comment : comments)
        text.append(comment.empty() ? "#" : "# ").append(comment).append("\n");
    for (const std::string& line : maLines)
        text.append(line).append("\n");
    return text;
}

} // namespace ScriptedPlayer
