#pragma once
// What the navigation and category bars ask of their owner (the main controller) when their
// buttons are pressed. An action left empty is one the owner does not take: the button then does
// nothing.

#include <functional>

namespace zelk {

struct WEXLA_BarActions {
    std::function<void()> logoPressed;
    std::function<void()> goToNewsFeed;
    std::function<void()> goToFriends;
    std::function<void()> goToProfile;
};

} // namespace zelk
