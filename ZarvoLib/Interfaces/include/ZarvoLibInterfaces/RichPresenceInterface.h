#pragma once
// The game's presence delegates: the player's current activity as text (no presence service on
// this platform; the calls are still made).

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/HookTable.h"

namespace ZarvoLib {

#define ZARVO_RICH_PRESENCE_INTERFACE_DELEGATES(X)                                                           \
    X(void, mSetGameModeDelegate, (int mode, vystl::wstring text))                                           \
    X(void, mSetBrowsingMenusDelegate, (vystl::wstring text))

class RichPresenceInterface {
public:
    ZARVO_RICH_PRESENCE_INTERFACE_DELEGATES(ZARVO_DECLARE_DELEGATE)
    static constexpr int KI_NUM_DELEGATES = 2;
};

} // namespace ZarvoLib
