/*
 * Loads cells from a named nib, initializing each one found and returning null otherwise, and
 * ignores highlight changes, on or off, while a cell is not selectable.
 */
#include "zelkui/WEXLA_TableViewCell.h"

#include "uik/Layout.h"

namespace zelk {

std::shared_ptr<WEXLA_TableViewCell> WEXLA_TableViewCell::cellFromNibNamed(const std::string& name)
{
    std::shared_ptr<WEXLA_TableViewCell> cell = uik::cellFromNibNamed<WEXLA_TableViewCell>(name);
    if (cell)
        cell->initialize();
    return cell;
}

void WEXLA_TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    if (!mIsSelectable)
        return;
    uik::TableViewCell::setHighlighted(highlighted, animated);
    highlightCell(highlighted);
}

} // namespace zelk
