#pragma once

#include "VySTL/string.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

// The two analogue triggers of a pad, each in [0, 1].
class GamePadTriggers {
public:
    GamePadTriggers() = default;
    GamePadTriggers(float left, float right) : mfLeft(left), mfRight(right) { }
    virtual ~GamePadTriggers() = default;

    float getLeft() const { return mfLeft; }
    float getRight() const { return mfRight; }
    virtual int GetHashCode() const { return -1; }
    virtual vystl::wstring ToString() const { return u"ToString"; }

private:
    float mfLeft = 0.0f;
    float mfRight = 0.0f;
};

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
