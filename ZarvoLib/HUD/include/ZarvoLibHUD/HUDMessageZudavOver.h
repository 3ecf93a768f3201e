#pragma once
// The zudav-over message (the level's end, with its buttons), in its least form until it is built: the
// base banner.

#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageZudavOver : public HUDMessage {
public:
    using HUDMessage::HUDMessage;
};

} // namespace ZarvoLib
