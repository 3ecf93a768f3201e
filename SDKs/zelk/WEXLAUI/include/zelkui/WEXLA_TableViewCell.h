#pragma once
// The base of every table cell of the social UI: a delegate for the cell's buttons (the screen,
// not owned), its index path, and a switch that keeps an unselectable cell from showing a
// highlight. Cells come from the layout of their class's name (cellFromNibNamed), which sends
// them initialize. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/TableView.h"
#include "zelkui/WEXLAUIViewController.h"

namespace zelk {

class WEXLA_TableViewCell : public uik::TableViewCell {
public:
    using uik::TableViewCell::TableViewCell;

    // The first top-level view of the layout that is a WEXLA_TableViewCell of any class, after
    // initialize; null when there is none.
    static std::shared_ptr<WEXLA_TableViewCell> cellFromNibNamed(const std::string& name);
    // A cell of the class T from the layout its getNibName names.
    template <class T>
    static std::shared_ptr<T> createCell()
    {
        return std::dynamic_pointer_cast<T>(cellFromNibNamed(T::getNibName()));
    }
    static std::string getNibName() { return std::string(); }

    virtual void initialize() { mIsSelectable = true; }
    // Nothing at all while the cell is not selectable.
    void setHighlighted(bool highlighted, bool animated = false) override;
    virtual void highlightCell(bool) { }
    virtual void viewWillAppear(bool) { }

    // Not owned.
    WEXLAUIViewController* mDelegate = nullptr;
    std::optional<uik::IndexPath> mIndexPath;
    bool mIsSelectable = false;

protected:
    // The delegate as the interface T, or null when it does not implement it.
    template <class T>
    T* delegateAs() const
    {
        return dynamic_cast<T*>(mDelegate);
    }
    // The index path the screen gave, or row 0 of section 0 before it gave one.
    uik::IndexPath indexPath() const { return mIndexPath.value_or(uik::IndexPath{}); }
};

} // namespace zelk
