#pragma once
// A label that draws a thin line in its text colour under its text, centred in the bounds
// whatever the alignment, 3 points above the bottom edge. Main thread only.

#include "uik/Label.h"

namespace zelk {

class UnderlinedLabel : public uik::Label {
public:
    using uik::Label::Label;

protected:
    void draw(uik::DrawRecorder& recorder) const override;
};

} // namespace zelk
