#pragma once
// One friend on the friends screen: the person cell with the last-login text as its description
// and the default picture until the screen fills it. Main thread only.

#include "WEXLA_CommonUserCell.h"

namespace zelk {

class WEXLA_FriendCell : public WEXLA_CommonUserCell {
public:
    using WEXLA_CommonUserCell::WEXLA_CommonUserCell;

    static std::string getNibName() { return "WEXLA_FriendCell"; }
    void initialize() override;
    void viewWillAppear(bool animated) override;

private:
    void showDefaults();
};

} // namespace zelk
