#pragma once
// The friends screen's expanded friend: the action row whose dismiss button removes the friend.
// Main thread only.

#include "zelkui/WEXLA_FRAFeedCell.h"

namespace zelk {

class WEXLA_FriendActionDelegate : public WEXLA_FRAFeedDelegate { };

class WEXLA_FriendActionCell : public WEXLA_FRAFeedCell {
public:
    using WEXLA_FRAFeedCell::WEXLA_FRAFeedCell;

    static std::string getNibName() { return "WEXLA_FriendActionCell"; }
    void initialize() override;
};

} // namespace zelk
