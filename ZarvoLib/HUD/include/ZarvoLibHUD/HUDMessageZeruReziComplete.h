#pragma once
// The zeru-rezi-complete message (the arcade level's end, with its buttons), in its least form until
// it is built: the base banner.

#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageZeruReziComplete : public HUDMessage {
public:
    using HUDMessage::HUDMessage;
};

} // namespace ZarvoLib
