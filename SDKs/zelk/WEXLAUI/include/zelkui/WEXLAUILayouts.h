#pragma once
// The social UI shell's layouts, standing in for its interface files: the navigation bar, both
// category bars, the number badge, the pull-to-refresh header and the two-tab list screen. Each
// builder makes the views and connects its owner's outlets; the buttons' actions go to the owner.
// Sizes (points): the navigation bar 320 x 44; the horizontal category bar 320 x 50 with the news,
// friends and profile buttons 90 wide from x 10 and the logo at the right; the vertical bar
// 80 x 310 with the logo on top and the buttons one under another at x 5; the badge 24 x 24; the
// header 320 x 60; the list screen 320 x 480 with a 40-high tab bar. The pop-ups' and the
// document view's layouts (WEXLAUIPopupLayouts.h) are registered with them. Registered once, before the
// first load; registering again replaces them. Main thread only.

namespace zelk {

void RegisterWEXLAUILayouts();

} // namespace zelk
