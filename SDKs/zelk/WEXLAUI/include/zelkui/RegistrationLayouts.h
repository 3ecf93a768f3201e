#pragma once
// The account screens' layouts, in place of their interface files (sizes in points):
// - the enter-e-mail screen 320 x 416: a title (280 x 30 at 20, 10, 18 pt) over a scroll view
//   (320 x 376 at 0, 40) holding the welcome message (280 x 80 at 20, 0), the prompt (280 x 40 at
//   20, 90), the field's label (280 x 20 at 20, 140), the field (280 x 31 at 20, 164), Continue
//   (280 x 40 at 20, 210) and a cancel control (280 x 30 at 20, 260); the hide-keyboard button
//   covers the screen behind the controls;
// - the sign-in screen 320 x 416: the back view (60 x 30 at 250, 10) and two panels of the whole
//   screen: sign-in (title 200 x 30 at 60, 10, 18 pt; greeting, e-mail and password labels, the
//   password field 280 x 31 at 20, 150, the login button 280 x 40 at 20, 200, the forgot-password
//   and create-account links, the searchable note) and bad password (title, e-mail, the two
//   incorrect-login texts, try again 280 x 40 at 20, 200, recover my password, the having-trouble
//   text).
// Main thread only.

namespace zelk {

void RegisterRegistrationLayouts();

} // namespace zelk
