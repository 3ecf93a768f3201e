#pragma once
// Stand-in layouts of the profile screens, their cells and game tiles, and the block and report
// pop-ups (sizes are ours): the profile screen 320 x 416 (title, back view 60 x 30 at 5,7, table
// from y 44); info cells 320 x 150 (compact friend 133, expanded own 165, friend 184) with the
// avatar 60 x 60 at 10,10 and five entries 230 x 18 from 80,34; the games cell 320 x 139 with
// its counter at 280,6; a game tile 64 x 90 (icon 64 x 64, button 64 x 24 at 0,66); the terms
// cell 320 x 80; the pop-ups 280 x 200. The settings screen 320 x 416 (table in a content view
// from y 44); its closed rows 320 x 45 (the avatar row 63), each open row as tall as the screen
// makes it; an avatar of the grid 55 x 59 with its picture 45 x 45 at 5,2. Registered by
// RegisterWEXLAUILayouts.

namespace zelk {

void RegisterWEXLAProfileLayouts();
// Called by RegisterWEXLAProfileLayouts.
void RegisterWEXLAProfileSettingsLayouts();

} // namespace zelk
