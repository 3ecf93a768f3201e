#pragma once
// A table: rows in sections, laid out top to bottom (a section's header, then its rows), as
// tall as the delegate says or rowHeight. Only the rows inside the visible part of the table have
// cells: the table asks the data source for a cell when a row comes into view, and a cell whose
// row leaves the view goes to a pool by its reuse identifier, from which dequeueReusableCell
// hands it out again (after prepareForReuse). reloadData asks everything anew. A tap on a row
// selects it and tells the delegate; selecting from code does not. Data source and delegate are
// held weakly. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uik/Label.h"
#include "uik/ScrollView.h"

namespace uik {

class TableView;

struct IndexPath {
    int section = 0;
    int row = 0;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

class TableViewCell : public View {
public:
    explicit TableViewCell(std::string reuseIdentifier = std::string());

    const std::string& reuseIdentifier() const { return mReuseId; }
    // The cell's content goes here; it fills the cell.
    View& contentView() { return *mpContent; }
    // Made on first use, in the content view.
    Label& textLabel();
    bool isSelected() const { return mbSelected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return mbHighlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Before the cell is handed out again; the default clears selection and highlight.
    virtual void prepareForReuse();
    void layoutSubviews() override;

private:
    std::string mReuseId;
    ViewRef mpContent;
    std::shared_ptr<Label> mpTextLabel;
    bool mbSelected = false;
    bool mbHighlighted = false;
};

using TableViewCellRef = std::shared_ptr<TableViewCell>;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    virtual TableViewCellRef cellForRow(TableView&, IndexPath path) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Null: the table's rowHeight.
    virtual std::optional<double> heightForRow(TableView&, IndexPath) { return std::nullopt; }
    // Null: the table's sectionHeaderHeight.
    virtual std::optional<double> heightForHeader(TableView&, int /*section*/) { return std::nullopt; }
    // Null: no header view (the height still counts).
    virtual ViewRef viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual void didSelectRow(TableView&, IndexPath) { }
};

class TableView : public ScrollView {
public:
    using ScrollView::ScrollView;

    void setDataSource(std::weak_ptr<TableViewDataSource> source) { mSource = std::move(source); }
    // Also the scroll delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    // Points; 44 by default, and 0 for section headers.
    double rowHeight() const { return mfRowHeight; }
    void setRowHeight(double height) { mfRowHeight = height; }
    double sectionHeaderHeight() const { return mfHeaderHeight; }
    void setSectionHeaderHeight(double height) { mfHeaderHeight = height; }

    // Every visible cell to the pool, the layout and cells asked anew; the selection is cleared.
    void reloadData();
    // After the data source has changed; the table here reloads.
    // The rows' cells are asked of the data source again (the visible ones; the others when they
    // come into view); row heights and the other rows' cells stay as they are.
    void reloadRows(const std::vector<IndexPath>& paths);
    void insertRows(const std::vector<IndexPath>&) { reloadData(); }
    void deleteRows(const std::vector<IndexPath>&) { reloadData(); }

    // A pooled cell with the identifier (prepared for reuse), or null.
    TableViewCellRef dequeueReusableCell(const std::string& identifier);
    size_t pooledCellCount() const;

    int numberOfSections() const { return int(mSections.size()); }
    int numberOfRows(int section) const;
    // The cell of a visible row, or null.
    TableViewCellRef cellForRow(IndexPath path) const;
    // Top to bottom.
    std::vector<TableViewCellRef> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // A point in the table's (content) coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    // In content coordinates; empty for a row that does not exist.
    Rect rectForRow(IndexPath path) const;

    void selectRow(IndexPath path, bool animated = false);
    void deselectRow(IndexPath path, bool animated = false);
    std::optional<IndexPath> indexPathForSelectedRow() const { return mSelected; }
    // Scrolls so the row's top is at the top of the view, within the content's range.
    void scrollToRow(IndexPath path, bool animated = false);

    void layoutSubviews() override;
    bool touchBegan(Point point) override;
    void touchEnded(Point point, bool inside) override;

protected:
    void didScroll() override { layoutCells(); }

private:
    struct Section {
        double headerTop = 0.0;
        double headerHeight = 0.0;
        ViewRef header;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
    };

    void layoutCells();
    bool hasRow(IndexPath path) const;
    void recycle(const TableViewCellRef& cell);

    std::weak_ptr<TableViewDataSource> mSource;
    std::weak_ptr<TableViewDelegate> mDelegate;
    double mfRowHeight = 44.0;
    double mfHeaderHeight = 0.0;
    std::vector<Section> mSections;
    std::map<IndexPath, TableViewCellRef> mVisible;
    std::map<std::string, std::vector<TableViewCellRef>> mPool;
    std::optional<IndexPath> mSelected;
    std::optional<IndexPath> mTouched;
    bool mbLoaded = false;
    bool mbLayingOut = false;
};

} // namespace uik
