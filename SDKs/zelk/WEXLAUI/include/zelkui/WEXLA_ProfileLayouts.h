#pragma once
// Stand-in layouts of the profile screens, their cells and game tiles, and the block and report
// pop-ups (sizes are ours): the profile screen 320 x 416 (title, back view 60 x 30 at 5,7, table
// from y 44); info cells 320 x 150 (compact friend 133, expanded own 165, friend 184) with the
// avatar 60 x 60 at 10,10 and five entries 230 x 18 from 80,34; the games cell 320 x 139 with
// its counter at 280,6; a game tile 64 x 90 (icon 64 x 64, button 64 x 24 at 0,66); the terms
// cell 320 x 80; the pop-ups 280 x 200. Registered by RegisterWEXLAUILayouts.

namespace zelk {

void RegisterWEXLAProfileLayouts();

} // namespace zelk
