/*
 * Shows sections of headers and rows as one column, holding cells only for rows that meet the
 * visible bounds. reloadData asks the data source and delegate for counts and heights and stores
 * the top and height of each row. layoutCells compares these with the bounds, recycles cells that
 * left into a pool and asks the source for the missing ones, which it can build on a cell from
 * dequeueReusableCell. The selection is stored as a path, not in the cells, so it outlives a
 * recycled cell but not a reloadData.
 */
#include "uik/TableView.h"

#include <algorithm>
#include <set>

namespace uik {

TableViewCell::TableViewCell(std::string reuseIdentifier)
    : mReuseId(std::move(reuseIdentifier)), mpContent(make<View>())
{
    addSubview(mpContent);
}

Label& TableViewCell::textLabel()
{
    // Made on first use, so a cell that never asks for text has no label. The layout call gives
    // the new label its frame at once.
    if (!mpTextLabel) {
        mpTextLabel = make<Label>();
        mpContent->addSubview(mpTextLabel);
        layoutSubviews();
    }
    return *mpTextLabel;
}

void TableViewCell::setSelected(bool selected, bool)
{
    mbSelected = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    mbHighlighted = highlighted;
}

// Clears the state left by the row that used the cell before; layoutCells sets the selection again
// when it puts the cell into the table.
void TableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::layoutSubviews()
{
    // Children are placed from zero in the cell's own size. A cell 320 wide gets a label 300 wide,
    // and one narrower than 20 gets a label of zero width, not a negative one.
    const Rect local(0.0, 0.0, bounds().size.width, bounds().size.height);
    mpContent->setFrame(local);
    // The platform's default cell keeps its text 10 points in from the left edge.
    if (mpTextLabel)
        mpTextLabel->setFrame(Rect(10.0, 0.0, std::max(0.0, local.size.width - 20.0), local.size.height));
}

// The delegate is kept twice, here with the table's type and in ScrollView for the scroll and drag
// calls, so both must be set together. The copy comes first because the move empties the
// parameter.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    mDelegate = delegate;
    ScrollView::setDelegate(std::move(delegate));
}

// Takes a cell off screen and pools it under its identifier; one with an empty identifier is not
// kept for reuse. The caller still has to remove the entry from mVisible.
void TableView::recycle(const TableViewCellRef& cell)
{
    cell->setHighlighted(false);
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        mPool[cell->reuseIdentifier()].push_back(cell);
}

void TableView::reloadData()
{
    for (const auto& [path, cell] : mVisible)
        recycle(cell);
    mVisible.clear();
    // Headers leave the view tree before mSections is cleared, or they would stay on screen with
    // nothing here left to remove them.
    for (const Section& section : mSections) {
        if (section.header)
            section.header->removeFromSuperview();
    }
    mSections.clear();
    mSelected.reset();
    mTouched.reset();
    // Set before the source and delegate are called, so that a layoutCells they cause does not
    // start another reload.
    mbLoaded = true;

    auto source = mSource.lock();
    auto delegate = mDelegate.lock();
    double top = 0.0;
    const int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.headerTop = top;
        // The delegate's height wins, the table's default fills in for no answer, and a negative
        // height becomes zero. With a header of 20 and two rows of 44, the row tops are 20 and 64
        // and the next section starts at 108.
        section.headerHeight = std::max(
            0.0, (delegate ? delegate->heightForHeader(*this, s) : std::nullopt).value_or(mfHeaderHeight));
        top += section.headerHeight;
        const int rows = std::max(0, source->numberOfRows(*this, s));
        for (int r = 0; r < rows; ++r) {
            const double height =
                std::max(0.0, (delegate ? delegate->heightForRow(*this, IndexPath{s, r}) : std::nullopt)
                                  .value_or(mfRowHeight));
            section.rowTops.push_back(top);
            section.rowHeights.push_back(height);
            top += height;
        }
        mSections.push_back(std::move(section));
    }
    setContentSize(Size{bounds().size.width, top});
    // Headers after the rows are counted: a delegate may look at the table while making one.
    for (int s = 0; s < int(mSections.size()); ++s) {
        Section& section = mSections[size_t(s)];
        if (delegate)
            section.header = delegate->viewForHeader(*this, s);
        if (section.header) {
            section.header->setFrame(Rect(0.0, section.headerTop, bounds().size.width, section.headerHeight));
            addSubview(section.header);
        }
    }
    layoutCells();
}

// Replaces only the cells of rows now on screen: each is recycled, and layoutCells then asks the
// source again. Heights and row counts stay as the last reloadData found them, so a change in
// either needs a full reload.
void TableView::reloadRows(const std::vector<IndexPath>& paths)
{
    if (!mbLoaded) {
        reloadData();
        return;
    }
    for (const IndexPath& path : paths) {
        auto found = mVisible.find(path);
        if (found == mVisible.end())
            continue;
        recycle(found->second);
        mVisible.erase(found);
    }
    layoutCells();
}

void TableView::layoutCells()
{
    // Calls to the source or to views below can lead back here; a nested pass would change
    // mVisible while the outer one is walking it.
    if (mbLayingOut)
        return;
    if (!mbLoaded) {
        reloadData();
        return;
    }
    mbLayingOut = true;
    const double viewTop = bounds().minY();
    const double viewBottom = bounds().maxY();
    std::set<IndexPath> wanted;
    for (int s = 0; s < int(mSections.size()); ++s) {
        const Section& section = mSections[size_t(s)];
        for (int r = 0; r < int(section.rowTops.size()); ++r) {
            const double top = section.rowTops[size_t(r)];
            // Both comparisons are strict, so a row that only touches an edge is left out. With a
            // view from 100 to 500, a row 44 high at 56 ends at 100 and gets no cell, while one at
            // 57 does.
            if (top < viewBottom && top + section.rowHeights[size_t(r)] > viewTop)
                wanted.insert(IndexPath{s, r});
        }
    }
    // Rows that left go to the pool first, so the rows that came can reuse their cells.
    for (auto it = mVisible.begin(); it != mVisible.end();) {
        if (wanted.count(it->first)) {
            ++it;
        } else {
            recycle(it->second);
            it = mVisible.erase(it);
        }
    }
    auto source = mSource.lock();
    for (const IndexPath& path : wanted) {
        // The lookup adds an empty entry for a row that just came into view, and that null is what
        // makes the source be asked. Rows already shown keep their cell and only get their frame
        // again.
        TableViewCellRef& cell = mVisible[path];
        if (!cell && source)
            cell = source->cellForRow(*this, path);
        if (!cell) {
            // A data source that gives no cell leaves the row empty.
            mVisible.erase(path);
            continue;
        }
        const Rect frame = rectForRow(path);
        cell->setFrame(frame);
        // True just for a cell new to the table, which may have served another row and so takes
        // its selected state from mSelected. Index 0 puts it before the headers in the subview
        // order.
        if (cell->superview() != this) {
            cell->setSelected(mSelected == path);
            insertSubviewAt(cell, 0);
        }
    }
    mbLayingOut = false;
}

void TableView::layoutSubviews()
{
    // A layout pass before the first load asks the source for nothing; a direct layoutCells or
    // reloadRows does load.
    if (mbLoaded)
        layoutCells();
}

// Hands out the cell pooled last, already reset, and gives up the pool's hold on it. Null means
// that none is waiting and the caller has to make one.
TableViewCellRef TableView::dequeueReusableCell(const std::string& identifier)
{
    auto found = mPool.find(identifier);
    if (found == mPool.end() || found->second.empty())
        return nullptr;
    TableViewCellRef cell = found->second.back();
    found->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

size_t TableView::pooledCellCount() const
{
    size_t count = 0;
    for (const auto& [id, cells] : mPool)
        count += cells.size();
    return count;
}

// Zero for a section out of range, which lets hasRow reject any bad path without a check of its
// own.
int TableView::numberOfRows(int section) const
{
    if (section < 0 || section >= int(mSections.size()))
        return 0;
    return int(mSections[size_t(section)].rowTops.size());
}

// Null for a row that is scrolled out of view as well as for one that does not exist.
TableViewCellRef TableView::cellForRow(IndexPath path) const
{
    auto found = mVisible.find(path);
    return found == mVisible.end() ? nullptr : found->second;
}

std::vector<TableViewCellRef> TableView::visibleCells() const
{
    std::vector<TableViewCellRef> cells;
    for (const auto& [path, cell] : mVisible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : mVisible)
        paths.push_back(path);
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    for (const auto& [path, visible] : mVisible) {
        if (visible.get() == cell)
            return path;
    }
    return std::nullopt;
}

// Takes a point in content coordinates, like the row tops. The lower edge is excluded, so with
// rows at 20 and 64, y = 64 belongs to the second only. Headers give no path.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const
{
    if (point.x < 0.0 || point.x >= bounds().size.width)
        return std::nullopt;
    for (int s = 0; s < int(mSections.size()); ++s) {
        const Section& section = mSections[size_t(s)];
        for (int r = 0; r < int(section.rowTops.size()); ++r) {
            const double top = section.rowTops[size_t(r)];
            if (point.y >= top && point.y < top + section.rowHeights[size_t(r)])
                return IndexPath{s, r};
        }
    }
    return std::nullopt;
}

bool TableView::hasRow(IndexPath path) const
{
    return path.row >= 0 && path.row < numberOfRows(path.section);
}

Rect TableView::rectForRow(IndexPath path) const
{
    if (!hasRow(path))
        return Rect();
    const Section& section = mSections[size_t(path.section)];
    return Rect(0.0, section.rowTops[size_t(path.row)], bounds().size.width,
                section.rowHeights[size_t(path.row)]);
}

void TableView::selectRow(IndexPath path, bool animated)
{
    // The old selection goes before the new path is checked, so a path without a row leaves
    // nothing selected.
    if (mSelected && *mSelected != path)
        deselectRow(*mSelected, animated);
    if (!hasRow(path))
        return;
    mSelected = path;
    if (TableViewCellRef cell = cellForRow(path))
        cell->setSelected(true, animated);
}

void TableView::deselectRow(IndexPath path, bool animated)
{
    if (mSelected == path)
        mSelected.reset();
    if (TableViewCellRef cell = cellForRow(path))
        cell->setSelected(false, animated);
}

void TableView::scrollToRow(IndexPath path, bool animated)
{
    if (!hasRow(path))
        return;
    const Rect row = rectForRow(path);
    const double low = minimumOffset().y;
    const double high = maximumOffset().y;
    // Brings the row to the top of the view as far as the range allows: with a maximum of 600, a
    // row at 800 scrolls to 600.
    setContentOffset(Point{contentOffset().x, std::clamp(row.minY(), low, high)}, animated);
}

bool TableView::touchBegan(Point point)
{
    mTouched = indexPathForRowAtPoint(point);
    if (!mTouched)
        return false;
    if (TableViewCellRef cell = cellForRow(*mTouched))
        cell->setHighlighted(true);
    return true;
}

void TableView::touchEnded(Point point, bool inside)
{
    // Copied and cleared before any callback, so that a delegate which reloads the table cannot
    // disturb the path still in use here.
    const std::optional<IndexPath> touched = mTouched;
    mTouched.reset();
    if (!touched)
        return;
    if (TableViewCellRef cell = cellForRow(*touched))
        cell->setHighlighted(false);
    // A tap counts only if it ends on the row where it began.
    if (!inside || indexPathForRowAtPoint(point) != touched)
        return;
    // Selected before the delegate is told, so the delegate finds the row already selected.
    selectRow(*touched);
    if (auto delegate = mDelegate.lock())
        delegate->didSelectRow(*this, *touched);
}

} // namespace uik
