/*
 * Draws a strip of equal-width cells over a background, each with a picture and a title, and
 * reports which cell a finished touch fell on. The views are built once in the constructor; after
 * that layoutCell swaps and places the pictures, choosing normal or pressed by comparing the cell
 * with miSelected. A touch does not move the selection by itself: whoever receives the callback
 * has to call setSelected for the highlight to follow.
 */
#include "zelkpromo/CatalogueCategoryBar.h"

#include <utility>

namespace zelk {

namespace {

// Row order is cell order: row i holds the normal and pressed pictures of the cell that shows
// titles[i].
constexpr const char* K_PICTURES[CatalogueCategoryBar::K_CELLS][2] = {{"you_lo.png", "you_hi.png"},
                                                                      {"dmg_new_lo.png", "dmg_new_hi.png"},
                                                                      {"hot_lo.png", "hot_hi.png"},
                                                                      {"all_lo.png", "all_hi.png"},
                                                                      {"soon_lo.png", "soon_hi.png"}};

} // namespace

CatalogueCategoryBar::CatalogueCategoryBar(const uik::Rect& frame,
                                           const std::array<std::string, K_CELLS>& titles,
                                           std::function<void(int cell)> touched)
    : uik::View(frame), mTouched(std::move(touched))
{
    // Added before the cells so that their pictures and titles lie on top of it.
    mpBackground = std::make_shared<uik::ImageView>(uik::Rect(0, 0, frame.size.width, K_HEIGHT));
    mpBackground->setImage(uik::Image::named("bottombar_dmg.png"));
    addSubview(mpBackground);
    const double width = frame.size.width / K_CELLS;
    for (int i = 0; i < K_CELLS; ++i) {
        Cell& cell = mCells[size_t(i)];
        cell.normal = uik::Image::named(K_PICTURES[i][0]);
        cell.pressed = uik::Image::named(K_PICTURES[i][1]);
        cell.picture = std::make_shared<uik::ImageView>(uik::Rect(0, 0, 0, 0));
        addSubview(cell.picture);
        cell.title = std::make_shared<uik::Label>(uik::Rect(i * width, K_CELL_HEIGHT - 24 - 1, width, 26));
        cell.title->setText(titles[size_t(i)]);
        cell.title->setFontSize(11);
        cell.title->setTextColor(uik::Color::white());
        cell.title->setBackgroundColor(uik::Color::clear());
        cell.title->setTextAlignment(uik::TextAlignment::Center);
        cell.title->setNumberOfLines(2);
        cell.title->setLineBreakMode(uik::LineBreakMode::TruncateTail);
        addSubview(cell.title);
        layoutCell(i);
    }
}

void CatalogueCategoryBar::setSelected(int cell)
{
    // An index out of range keeps the present selection, so it cannot be used to clear the
    // highlight.
    if (cell < 0 || cell >= K_CELLS)
        return;
    miSelected = cell;
    for (int i = 0; i < K_CELLS; ++i)
        layoutCell(i);
}

void CatalogueCategoryBar::layoutCell(int i)
{
    Cell& cell = mCells[size_t(i)];
    const double width = frame().size.width / K_CELLS;
    const uik::ImageRef& image = i == miSelected ? cell.pressed : cell.normal;
    cell.picture->setImage(image);
    if (image) {
        // Centred in the cell, then lowered by 2: a picture 30 wide in cell 2 of width 64 starts
        // at 128 + 17 = 145.
        const uik::Size size = image->size();
        cell.picture->setFrame(uik::Rect(i * width + (width - size.width) / 2,
                                         (K_CELL_HEIGHT - size.height) / 2 + 2, size.width, size.height));
    } else {
        cell.picture->setFrame(uik::Rect(i * width + 1, 1, width - 2, K_CELL_HEIGHT - 2));
    }
}

void CatalogueCategoryBar::touchEnded(uik::Point point, bool inside)
{
    if (!inside || !mTouched)
        return;
    // With five cells across 320 points each is 64 wide, so x = 130 gives cell 2. The far edge, x
    // = 320, gives 5, which the range check drops.
    const int cell = int(point.x / (frame().size.width / K_CELLS));
    if (cell >= 0 && cell < K_CELLS)
        mTouched(cell);
}

} // namespace zelk
