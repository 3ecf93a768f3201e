#pragma once
// The layouts of the news screen's story rows, the banner and the friend action rows, standing in
// for their interface files. Story rows are 320 x 66: close button 26 x 26 at 290,4, picture
// 46 x 46 at 10,10, name at 66,6 200 x 20 in 15 points, description at 66,26 220 x 20 in 12
// points, date at 66,48 in 10 points; the score, achievement and gameplay rows put the name
// (100 wide), a 6-point separator at 170,6 and the description (to x 285) on the first line,
// the date at 66,26, the action button 80 x 28 at 140,34 and the profile button at 230,34; the
// info row's two-line description is at 66,24 220 x 30. The compact row is the person cell with
// a hidden get-it button at 230,18. The banner is 320 x 50; the friend action row has the name at
// 10,6 (120 wide), the message from 140,6 and buttons 90 x 28 at 10,34, 110,34 and 210,34.
// Registered by RegisterWEXLAUILayouts. Main thread only.

namespace zelk {

void RegisterWEXLANewsCellLayouts();

} // namespace zelk
