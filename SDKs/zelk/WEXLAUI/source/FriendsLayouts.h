#pragma once
// The layouts of the add-friends picker, its rows and the contacts sign-in view, in place of their
// interface files (sizes in points):
// - the picker: a table 320 x 440 with rows 70 high;
// - a network row 320 x 70: icon 44 x 44 at 10, 13; name 190 x 20 at 64, 8 (15 pt); description
//   190 x 36 at 64, 30 (11 pt, any number of lines); go button 50 x 30 at 262, 20; more mark
//   10 x 14 at 300, 28;
// - the search row: icon, name (64, 6), the search field 180 x 30 at 64, 32 and its go button 54 x 30
//   at 256, 32; the return key searches; it has no network button of its own;
// - the invitation row: icon, name (64, 4), the invitation text 190 x 16 at 64, 22 (11 pt), the text
//   message and e-mail choices (24 x 24 at 64, 42 and 150, 42, with their labels beside them; the
//   text message starts selected) and the invite button 50 x 30 at 262, 20; no network button;
// - the no-results row: alert picture 30 x 30 at 10, 20, text 260 x 30 at 50, 20 (14 pt);
// - the contacts sign-in view 280 x 190: message 260 x 36 at 10, 8 (13 pt), the account name and
//   credential captions 86 x 20 at 10, 52 and 10, 90, their fields 170 x 28 at 100, 48 and 100, 86
//   (the credential hidden as typed), cancel and done 110 x 36 at 20, 140 and 150, 140.
// Main thread only.

namespace zelk {

void RegisterFriendsLayouts();

} // namespace zelk
