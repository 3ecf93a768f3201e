#pragma once

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

// The two sticks of a pad, each axis in [-1, 1].
class GamePadThumbSticks {
public:
    GamePadThumbSticks() = default;
    GamePadThumbSticks(const Vector2& left, const Vector2& right) : mLeft(left), mRight(right) { }
    virtual ~GamePadThumbSticks() = default;

    Vector2 getLeft() const { return mLeft; }
    Vector2 getRight() const { return mRight; }
    virtual int GetHashCode() const { return -1; }
    virtual vystl::wstring ToString() const { return u"ToString()"; }

private:
    Vector2 mLeft;
    Vector2 mRight;
};

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
