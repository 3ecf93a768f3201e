#pragma once
// The number badge of the category bar, the list screens' right tab and some cells: a background
// picture and the number over it, both hidden below 1. Made from the "WEXLA_CounterView" layout.
// Main thread only.

#include <memory>

#include "uik/Image.h"
#include "uik/Label.h"

namespace zelk {

class WEXLA_CounterView : public uik::View {
public:
    using uik::View::View;

    // The first counter of the layout, or null when it holds none.
    static std::shared_ptr<WEXLA_CounterView> counterViewFromNib();

    void setLblValue(int value);
    // The orange picture when highlighted.
    void hilightNumberCounter(bool highlighted);

    // Outlets.
    std::shared_ptr<uik::ImageView> mCounterImg;
    std::shared_ptr<uik::Label> mCounterLbl;
};

} // namespace zelk
