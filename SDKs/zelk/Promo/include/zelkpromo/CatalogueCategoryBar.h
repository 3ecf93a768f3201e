#pragma once
// The catalogue's bottom bar on a phone: "bottombar_dmg.png" over the full width, 50 high, and the
// five categories "you", "new", "hot", "all" and "soon" in cells of a fifth of the width, 47 high.
// A cell shows its selected picture while it is the current one, else its normal one, centred
// in the cell 2 points lower in the picture's size (filling the cell less 2 points when there
// is no picture), and under it its title: white, 11 points, centred, up to 2 lines cut at the
// tail, at (cell x, 22) sized cell width by 26. A touch that ends over the bar reports the cell
// under it (0 to 4). Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/View.h"

namespace zelk {

class CatalogueCategoryBar : public uik::View {
public:
    static constexpr double K_HEIGHT = 50.0;
    static constexpr double K_CELL_HEIGHT = 47.0;
    static constexpr int K_CELLS = 5;

    // The titles in bar order.
    CatalogueCategoryBar(const uik::Rect& frame, const std::array<std::string, K_CELLS>& titles,
                         std::function<void(int cell)> touched);

    // Makes the cell the current one (every other cell shows its normal picture).
    void setSelected(int cell);
    int selected() const { return miSelected; }
    const uik::ImageView& cellPicture(int cell) const { return *mCells[size_t(cell)].picture; }
    const uik::Label& cellTitle(int cell) const { return *mCells[size_t(cell)].title; }
    const uik::ImageView& background() const { return *mpBackground; }

    bool touchBegan(uik::Point) override { return true; }
    void touchEnded(uik::Point point, bool inside) override;

private:
    struct Cell {
        uik::ImageRef normal, pressed;
        std::shared_ptr<uik::ImageView> picture;
        std::shared_ptr<uik::Label> title;
    };

    void layoutCell(int cell);

    std::shared_ptr<uik::ImageView> mpBackground;
    std::array<Cell, K_CELLS> mCells;
    std::function<void(int)> mTouched;
    int miSelected = 0;
};

} // namespace zelk
