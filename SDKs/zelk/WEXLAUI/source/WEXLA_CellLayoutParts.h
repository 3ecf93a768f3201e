#pragma once
// Steps the cells' layouts share: a cell of a class at its size, views added to its content view,
// and a button whose tap calls an operation of the cell while the cell lives. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "WEXLAUILayoutParts.h"
#include "uik/TableView.h"
#include "uik/Label.h"
#include "WEXLA_CommonUserCell.h"

namespace zelk {

// The cell's operation while the cell lives (the button does not keep the cell alive).
template <class Cell, class Target>
std::function<void()> OnCell(const std::shared_ptr<Cell>& cell, void (Target::*action)())
{
    std::weak_ptr<Cell> weak = cell;
    return [weak, action] {
        if (const auto alive = weak.lock())
            ((*alive).*action)();
    };
}

inline uik::ViewRef ContentOf(const std::shared_ptr<uik::TableViewCell>& cell)
{
    return cell->contentView().shared_from_this();
}

// A label in the content view with a font size, a line count and a line-break mode.
inline std::shared_ptr<uik::Label> AddCellLabel(const std::shared_ptr<uik::TableViewCell>& cell,
                                                const uik::Rect& frame, double fontSize, int lines = 1,
                                                uik::LineBreakMode mode = uik::LineBreakMode::TruncateTail)
{
    auto label = Add<uik::Label>(ContentOf(cell), frame);
    label->setFontSize(fontSize);
    label->setNumberOfLines(lines);
    label->setLineBreakMode(mode);
    return label;
}

// A person cell of class T (320 x 66) with the reuse identifier: selection background, picture,
// name, two-line description, time and the disclosure mark.
template <class T>
std::shared_ptr<T> MakePersonCell(const std::string& reuseIdentifier = std::string())
{
    const uik::Rect bounds(0, 0, 320, 66);
    auto cell = uik::make<T>(reuseIdentifier);
    cell->setFrame(bounds);
    const uik::ViewRef content = ContentOf(cell);
    cell->mSelBGImgView = AddImage(content, bounds, "cell_selected_bg.png");
    cell->mSelBGImgView->setHidden(true);
    cell->mIconImgView =
        AddImage(content, uik::Rect(10, 10, 46, 46), WEXLA_CommonUserCell::K_DEFAULT_PICTURE);
    cell->mNameLblView = AddCellLabel(cell, uik::Rect(66, 6, 200, 20), 15.0);
    cell->mDescLblView =
        AddCellLabel(cell, uik::Rect(66, 24, 200, 30), 12.0, 2, uik::LineBreakMode::WordWrap);
    cell->mTimeLblView = AddCellLabel(cell, uik::Rect(66, 48, 200, 14), 10.0);
    cell->mMoreImgView = AddImage(content, uik::Rect(295, 25, 15, 16), "arrow_more.png");
    return cell;
}

} // namespace zelk
