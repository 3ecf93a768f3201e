#pragma once
// The super-feature power message (the finale's power bar), in its least form until it is built: the
// base banner.

#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageSuperFeaturePower : public HUDMessage {
public:
    using HUDMessage::HUDMessage;
};

} // namespace ZarvoLib
