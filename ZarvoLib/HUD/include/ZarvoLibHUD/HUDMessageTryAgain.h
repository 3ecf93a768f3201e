#pragma once
// The try-again message (a failed drive-in waits for a tap), in its least form until it is built: the
// base banner.

#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageTryAgain : public HUDMessage {
public:
    using HUDMessage::HUDMessage;
};

} // namespace ZarvoLib
