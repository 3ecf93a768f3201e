#pragma once
// The layouts of the social UI's pop-ups and document view, standing in for their interface
// files; each builder makes the views, connects the owner's outlets and sends the buttons' taps
// to the owner while it lives. Sizes (points):
// - the error pop-up 280 x 170: a black background holding the icon (24 x 24 at 10, 12), the
//   title (226 x 24 at 44, 12, 16 pt), the message (260 x 70 at 10, 44, any number of lines) and
//   two buttons 110 x 36 at 20, 124 and 150, 124;
// - the loading pop-up 240 x 150: the panel's top, middle (from y 20, 90 high) and bottom (from
//   y 110, 40 high, holding the cancel button), the title (200 x 18 at 20, 20, 15 pt, one line
//   high, two lines at most), the message (200 x 29 at 20, 45, 12 pt) and the three lights 20 x 20 at y 85;
// - the message pop-up 200 x 100: message, spinner and close button;
// - the document view 320 x 480: a 44-high bar with the Done button (60 x 30 at 250, 7) over the
//   web view (320 x 436 at 0, 44);
// - the sign-in-required and account-created dialogs 280 x 160: title, message, the button
//   (110 x 36 at 85, 114) and a close button (30 x 30 at 246, 4) for the dismissal;
// - the service-disabled screen 320 x 380: the message's web view (300 x 300 at 10, 10) over the
//   back-to-game button (200 x 44 at 60, 322).
// Main thread only.

namespace zelk {

void RegisterWEXLAUIPopupLayouts();

} // namespace zelk
