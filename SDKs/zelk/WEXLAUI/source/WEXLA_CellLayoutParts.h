#pragma once
// Steps the cells' layouts share: a cell of a class at its size, views added to its content view,
// and a button whose tap calls an operation of the cell while the cell lives. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "WEXLAUILayoutParts.h"
#include "uik/TableView.h"
#include "uik/Label.h"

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
inline std::shared_ptr<uik::Label> AddCellLabel(const std::shared_ptr<uik::TableViewCell>& cell, const uik::Rect& frame,
                                                double fontSize, int lines = 1,
                                                uik::LineBreakMode mode = uik::LineBreakMode::TruncateTail)
{
    auto label = Add<uik::Label>(ContentOf(cell), frame);
    label->setFontSize(fontSize);
    label->setNumberOfLines(lines);
    label->setLineBreakMode(mode);
    return label;
}

} // namespace zelk
