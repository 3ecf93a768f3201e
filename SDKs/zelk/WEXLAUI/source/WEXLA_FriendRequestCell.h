#pragma once
// A received friend request on the news screen, collapsed: the person cell in its own layout.
// Main thread only.

#include "WEXLA_CommonUserCell.h"

namespace zelk {

class WEXLA_FriendRequestCell : public WEXLA_CommonUserCell {
public:
    using WEXLA_CommonUserCell::WEXLA_CommonUserCell;

    static std::string getNibName() { return "WEXLA_FriendRequestCell"; }
};

} // namespace zelk
