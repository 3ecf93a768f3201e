#pragma once
// One pad's state in one update.

#include "VySTL/string.h"
#include "XnaInput/GamePadButtons.h"
#include "XnaInput/GamePadDPad.h"
#include "XnaInput/GamePadThumbSticks.h"
#include "XnaInput/GamePadTriggers.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

class GamePadState {
public:
    GamePadState() = default;
    virtual ~GamePadState() = default;

    void setButtons(const GamePadButtons& buttons) { mButtons = buttons; }
    GamePadButtons getButtons() const { return mButtons; }
    void setDPad(const GamePadDPad& dpad) { mDPad = dpad; }
    GamePadDPad getDPad() const { return mDPad; }
    GamePadThumbSticks getThumbSticks() const { return mThumbSticks; }
    void setThumbSticks(const GamePadThumbSticks& sticks) { mThumbSticks = sticks; }
    GamePadTriggers getTriggers() const { return mTriggers; }
    void setTriggers(const GamePadTriggers& triggers) { mTriggers = triggers; }
    bool getIsConnected() const { return mbIsConnected; }
    void setIsConnected(bool connected) { mbIsConnected = connected; }
    bool getIsBound() const { return mbIsBound; }
    void setIsBound(bool bound) { mbIsBound = bound; }
    int getPacketNumber() const { return miPacketNumber; }

    // A single button: a D-pad direction or one bit of the button set. Any other value (a
    // combination of bits, a trigger or stick direction) is never down.
    bool IsButtonDown(Buttons::EButtons button) const;
    bool IsButtonUp(Buttons::EButtons button) const { return !IsButtonDown(button); }

    virtual int GetHashCode() const { return -1; }
    virtual vystl::wstring ToString() const { return u"ToString"; }

private:
    GamePadButtons mButtons;
    GamePadDPad mDPad;
    bool mbIsConnected = false;
    bool mbIsBound = false;
    int miPacketNumber = 0;
    GamePadThumbSticks mThumbSticks;
    GamePadTriggers mTriggers;
};

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
