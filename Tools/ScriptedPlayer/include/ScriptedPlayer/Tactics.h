#pragma once
// The choices the scripted player makes the same way all through a level, which a search varies:
// where it aims its car as it drives in, when it fires the smashbreaker, where it flicks the wreck
// afterwards and how hard. A tactic reads and writes itself as "key=value,key=value" so that a
// search can hand it to a run of its own and a script can record the one it was played with.

#include <string>

namespace ScriptedPlayer {

struct Tactics {
    // Drive-in: the traffic vehicle to meet, counting from the one the car reaches first, and
    // metres added ahead of it along its way.
    int target = 0;
    float lead = 0.0f;
    // Up the approach road the car keeps within keep metres of the x it started at, until it is
    // turnAt metres from where it meets its vehicle.
    float keep = 2.5f;
    float turnAt = 24.0f;
    // Blast when this many driving vehicles are within the blast's reach of the wreck (its radius
    // plus reachSlack metres)...
    int blastCount = 1;
    float reachSlack = 2.0f;
    // ...or once the smashbreaker has been ready this many seconds with anything in reach.
    float patience = 3.0f;
    // Before the aftermath, keep the charge for the aftermath instead (blast only to stop a car
    // escaping past the wreck when this is set).
    bool saveForAftermath = false;
    // The flick after a blast: toward the crossing's centre when the wreck is farther than home
    // metres from it, else toward the nearest driving vehicle; strength 0 to 1 of the strongest
    // flick.
    float home = 8.0f;
    float strength = 1.0f;

    std::string ToText() const;
    // Reads "key=value" pairs separated by commas over the defaults; false with the reason on an
    // unknown key or a bad value.
    static bool FromText(const std::string& text, Tactics* tactics, std::string* error);
};

} // namespace ScriptedPlayer
