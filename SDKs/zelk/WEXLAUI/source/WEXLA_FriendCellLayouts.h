#pragma once
// The layouts of the person cells, standing in for their interface files (the news screen's rows
// carry the reuse identifiers it dequeues them by): the friend, friend
// request and compact news rows (320 x 66: picture 46 x 46 at 10,10; name at 66,6 200 x 20 in 15
// points; a two-line description at 66,24 200 x 30 in 12 points; time at 66,48 200 x 14 in 10
// points; the disclosure mark at 295,25), the two-button rows (name at 10,6 120 x 20, message
// from 140,6 to the right edge less 10, buttons 90 x 30 at 10,30, 110,30 and 210,30, close at
// 290,4), the group header (320 x 30), the add/invite row and the empty-list row. Registered by
// RegisterWEXLAUILayouts. Main thread only.

namespace zelk {

void RegisterWEXLAFriendCellLayouts();

} // namespace zelk
