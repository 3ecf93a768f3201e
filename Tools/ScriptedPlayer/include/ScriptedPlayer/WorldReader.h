#pragma once
// Reads the running game into a WorldView: the test hook through which the scripted player looks at
// the game, reading what the screen shows (where the screens' buttons are, where each vehicle and
// building stands, the HUD's bars and clocks) from the game's own state, never its plans (the
// traffic still to spawn, the random generator). Main thread, between two frames.

#include "ScriptedPlayer/WorldView.h"

namespace ScriptedPlayer {

// The view of the game as it stands now.
WorldView ReadWorld();

} // namespace ScriptedPlayer
