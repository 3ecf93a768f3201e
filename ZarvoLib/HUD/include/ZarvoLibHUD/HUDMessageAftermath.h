#pragma once
// The aftermath message (the closing phase of a classic level starts), in its least form until it is
// built: the base banner.

#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageAftermath : public HUDMessage {
public:
    using HUDMessage::HUDMessage;
};

} // namespace ZarvoLib
