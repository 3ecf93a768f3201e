#pragma once

#include "VySTL/string.h"
#include "XnaInput/Buttons.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

// The set of pressed buttons of a pad.
class GamePadButtons {
public:
    GamePadButtons() = default;
    explicit GamePadButtons(int buttons) : miButtons(buttons) { }
    virtual ~GamePadButtons() = default;

    int getButtons() const { return miButtons; }
    virtual int GetHashCode() const { return -1; }
    virtual vystl::wstring ToString() const { return u"ToString"; }

private:
    int miButtons = 0;
};

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
