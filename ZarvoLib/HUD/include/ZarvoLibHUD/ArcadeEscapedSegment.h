#pragma once
// One escape slot of the arcade escapes gauge, made with new by the gauge's SetEscapes and freed
// by the gauge (out of the 2D tree) through the virtual destructor. In this least form the slot is
// a placed frame with its escaped flag, which shows it as an escape already used.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dFrame.h"

namespace ZarvoLib {

class ArcadeEscapedSegment : public CGt2dFrame {
public:
    // position: in the gauge's layout, pixels; handle: the fraction of the slot's size placed there.
    ArcadeEscapedSegment(Vector2 position, Vector2 handle)
    {
        setPosition(position);
        setHandle(handle);
    }
    ~ArcadeEscapedSegment() override = default;
    ArcadeEscapedSegment(const ArcadeEscapedSegment&) = delete;
    ArcadeEscapedSegment& operator=(const ArcadeEscapedSegment&) = delete;

    bool mbEscaped = false;
};

} // namespace ZarvoLib
