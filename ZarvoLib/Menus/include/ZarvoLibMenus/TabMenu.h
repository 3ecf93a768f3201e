#pragma once
// A row of small tab buttons, one per caption, of which one at a time is highlighted; touching a
// tab highlights it. All tabs are as wide as the widest caption needs and touch edge to edge. The
// owner builds it once, highlights tab 0, calls Update every frame and polls
// getCurrentHighlightIndex; the tab menu plays no sound. Main thread only.

#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class TabMenu : public CGt2dFrame {
public:
    static constexpr float KF_TAB_SCALE = 0.5f;

    TabMenu() = default;
    // Deletes the tabs.
    ~TabMenu() override;
    TabMenu(const TabMenu&) = delete;
    TabMenu& operator=(const TabMenu&) = delete;

    using CGt2dFrame::Construct;
    // One plain tab per id (tabs of an earlier build are deleted first); the menu is three tabs
    // wide and one tab high, or no size without ids.
    void Construct(const vystl::vector<StringId::EStringId>& ids);
    // The old tab gets the plain look, the tab at index the highlighted look; an index that names no
    // tab is ignored.
    void Highlight(int index);
    // With input allowed, a touch highlights every tab it lies in (the last wins); then the tabs
    // are laid out side by side from (0, 0).
    void Update(bool allowInput);
    // The first touch of this frame lies inside a tab.
    bool IsTouching() const;
    int getCurrentHighlightIndex() const { return miHighlightIndex; }
    int getNumTabs() const { return static_cast<int>(maTabs.size()); }
    Button* getTab(int index) const { return maTabs[static_cast<size_t>(index)]; }

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

private:
    void DeleteTabs();
    static void SetLook(Button& tab, bool highlighted);

    vystl::vector<Button*> maTabs;
    int miHighlightIndex = 0;
};

} // namespace ZarvoLib
