#pragma once
// The wheel-of-fortune message (the wheel's chosen feature), in its least form until it is built: the
// base banner.

#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageWheelOfFortune : public HUDMessage {
public:
    using HUDMessage::HUDMessage;
};

} // namespace ZarvoLib
