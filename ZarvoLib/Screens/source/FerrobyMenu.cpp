/*
 * Keeps owned entries in one column, scrolls them and turns a touch into a selected entry. The
 * AddEntry overloads build an entry, store its attach layer and hand it to Add, which derives the
 * scroll minimum and the window size from the newest entry. During Update the scroll position
 * flows into Arrange, which places the entries, and then into Cull, which compares them with
 * mClipFrame and attaches or detaches them. Construct must run before entries are added, because
 * it replaces the scroll helper and would drop a range that Add has set.
 */
#include "FerrobyMenu.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInput/InputManager.h"
#include "FerrobyChallengeMenuEntry.h"
#include "FerrobyFriendRecommendMenuEntry.h"
#include "FerrobyRecommendsMenuEntry.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector4;

FerrobyMenu::FerrobyMenu(int selectionMargin, int visibleEntries)
    : miSelectionMargin(selectionMargin), miVisibleEntries(visibleEntries)
{
}

void FerrobyMenu::Reset(int selectionMargin, int visibleEntries)
{
    // A menu assigned over with entries still listed would lose them: they are destroyed instead.
    RemoveAllEntries();
    miSelectionMargin = selectionMargin;
    miVisibleEntries = visibleEntries;
    // The helper is left default-built here; Construct has to run again to give it its elasticity,
    // range and touch area.
    mScrollHelper = ScrollHelper();
    // The window keeps its place in the tree.
    const bool attached = mClipFrame.IsInTree();
    // The old frame leaves the tree before it is overwritten. Its attachment is noted beforehand,
    // because after this call it can no longer be asked for.
    mClipFrame.RemoveFromTree();
    mClipFrame = CGt2dFrame();
    if (attached)
        AddChild(&mClipFrame, 0);
    mfWidthMargin = KF_WIDTH_MARGIN;
    miLayerNumber = 1;
}

void FerrobyMenu::Construct()
{
    BaseMenu::Construct();
    mScrollHelper = ScrollHelper();
    // The range starts empty, so a list that fits the window stays put; Add lowers the minimum
    // once there are more entries than miVisibleEntries.
    mScrollHelper.Construct(KF_ELASTICITY, 0.0f, 0.0f, 0.0f, ScrollHelper::E_SCROLL_VERTICAL, {});
    mScrollHelper.setTouchArea(Vector4(0.0f, 0.0f, static_cast<float>(View::miScreenWidth),
                                       static_cast<float>(View::miScreenHeight)));
    mClipFrame.setInnerSize(
        Vector2(static_cast<float>(View::getIOSWidth()), static_cast<float>(View::getIOSHeight())));
    mClipFrame.setPosition(Vector2(0.0f, KF_CLIP_TOP));
    miLayerNumber = 1;
}

void FerrobyMenu::Destruct()
{
    RemoveAllEntries();
    mAnimator.ClearAllTimelines();
    mScrollHelper.Destruct();
    miLayerNumber = 1;
}

void FerrobyMenu::AddEntry(Network::Recommendation* record, const vystl::wstring& id)
{
    auto* entry = new FerrobyRecommendsMenuEntry(id);
    entry->Construct(record);
    // The layer is stored on the entry because Cull detaches and reattaches it as it scrolls and
    // has to find the same layer again.
    entry->miAttachLayer = miLayerNumber;
    miLayerNumber += 2;
    Add(entry);
}

void FerrobyMenu::AddEntry(Network::FriendRecommendation* record, const vystl::wstring& id)
{
    auto* entry = new FerrobyFriendRecommendMenuEntry(id);
    entry->Construct(record);
    entry->miAttachLayer = miLayerNumber;
    miLayerNumber += 2;
    Add(entry);
}

void FerrobyMenu::AddEntry(Network::Challenge* record, const vystl::wstring& id)
{
    auto* entry = new FerrobyChallengeMenuEntry(id);
    entry->Construct(record);
    // Challenge lines share one layer: they never overlap.
    entry->miAttachLayer = miLayerNumber;
    Add(entry);
}

void FerrobyMenu::Add(BaseMenuEntry* entry)
{
    maEntries.push_back(entry);
    // In a menu outside the tree the entry stays unattached until OnAddToTree.
    if (IsInTree())
        AddChild(entry, entry->miAttachLayer);
    MeasureSizes();
    Arrange();
    if (maEntries.size() == 1)
        entry->PlayHighlight();
    // With three visible entries of height 100, a fifth entry gives a minimum of 300 - 500 = -200,
    // which puts the last entry's top at 200. The window becomes 100 * 4 - 7 = 393 high.
    const int count = getNumEntries();
    const Vector2 size = entry->getInnerSize();
    // The newest entry's height stands for every entry that does not fit the window.
    if (count > miVisibleEntries)
        mScrollHelper.setMinPosition(size.Y * static_cast<float>(miVisibleEntries) -
                                     size.Y * static_cast<float>(count));
    mClipFrame.setInnerSize(
        Vector2(size.X + mfWidthMargin, size.Y * static_cast<float>(miVisibleEntries + 1) - 7.0f));
}

void FerrobyMenu::Arrange()
{
    // The running total lets entries of different heights meet without a gap: from a scroll
    // position of -150, heights of 100 and 120 put the first three tops at -150, -50 and 70.
    float y = mScrollHelper.GetCurrentPosition();
    for (BaseMenuEntry* entry : maEntries) {
        entry->setPosition(Vector2(0.0f, y));
        y += entry->getInnerSize().Y;
    }
}

void FerrobyMenu::Update(vystl::wstring& selectedId, vystl::wstring& backId, bool active)
{
    if (active) {
        UpdateScrolling();
        // Taps are tested against the places the entries were given in the previous layout, since
        // the new scroll position reaches them in Arrange below.
        UpdateTouchInput(selectedId, backId);
    }
    for (BaseMenuEntry* entry : maEntries)
        entry->Update();
    // Layout and culling also run while the menu is inactive. Cull has to follow Arrange, because
    // it judges entries by the positions set there.
    Arrange();
    Cull();
}

bool FerrobyMenu::IsInWindow(const BaseMenuEntry* entry) const
{
    const float y = entry->getPosition().Y;
    const float h = entry->getInnerSize().Y;
    const float top = mClipFrame.getPosition().Y;
    const float height = mClipFrame.getInnerSize().Y;
    // With the window's top at -100, a height of 393 and entries of height 100, an entry counts
    // while its top lies between -200 and 293, so a partly covered one stays attached.
    return top - h < y && y < top + height;
}

void FerrobyMenu::Cull()
{
    for (BaseMenuEntry* entry : maEntries) {
        const bool inWindow = IsInWindow(entry);
        // Entries already in the right state are left alone, which spares them a needless detach
        // and attach with all their parts.
        if (entry->IsInTree() && !inWindow)
            entry->RemoveFromTree();
        else if (!entry->IsInTree() && inWindow)
            AddChild(entry, entry->miAttachLayer);
    }
}

void FerrobyMenu::UpdateScrolling()
{
    // The corners are worked out again on each call because Add resizes the window. They go
    // through the global scale before they become the touch area, given as left, top, right and
    // bottom.
    Vector2 topLeft = mClipFrame.getWorldTopLeft();
    Vector2 bottomRight = topLeft + mClipFrame.getWorldBoundingBoxSize();
    HardwareInterface::ApplyGlobalScaleToPoint(topLeft.X, topLeft.Y);
    HardwareInterface::ApplyGlobalScaleToPoint(bottomRight.X, bottomRight.Y);
    mScrollHelper.setTouchArea(Vector4(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y));
    mScrollHelper.Update();
}

void FerrobyMenu::UpdateTouchInput(vystl::wstring& selectedId, vystl::wstring&)
{
    const TouchInputState& touches = InputManager::mTouchInputState;
    if (touches.GetNumTouchPoints() < 1)
        return;
    const Vector2 point = touches.GetTouchPoint(0);
    // An entry that sticks out of the window is still attached, so the point has to lie inside the
    // window as well as inside the entry.
    if (!mClipFrame.IsPointInsideBounds(point))
        return;
    const int count = getNumEntries();
    for (int i = 0; i < count; ++i) {
        const BaseMenuEntry* entry = maEntries[static_cast<size_t>(i)];
        if (!entry->IsInTree() || !entry->getVisible() || !entry->IsPointInsideBounds(point))
            continue;
        // Scroll so that the chosen entry keeps a margin of rows from the window's edge.
        const int current = miHighlightIndex;
        // When the tap moves the selection up, the chosen entry lands margin - 1 rows down. With
        // margin 3, ten entries of height 100 and entry 5 current, a tap on entry 4 gives -(400 -
        // 200) = -200, which places it at 200. If neither condition below holds, the scroll
        // position is kept.
        const int margin = miSelectionMargin;
        const float h = entry->getInnerSize().Y;
        const float hc = maEntries[static_cast<size_t>(current)]->getInnerSize().Y;
        float position = mScrollHelper.GetCurrentPosition();
        if (i > current && margin <= current && current <= count - margin)
            position = -(static_cast<float>(i - 1) * h + hc - static_cast<float>(margin) * h);
        else if (i < current && margin - 1 <= current && current <= count - margin - 1)
            position = -(static_cast<float>(i) * h - static_cast<float>(margin - 1) * h);
        if (position < mScrollHelper.getMinPosition())
            position = mScrollHelper.getMinPosition();
        else if (position > mScrollHelper.getMaxPosition())
            position = mScrollHelper.getMaxPosition();
        mScrollHelper.SetCurrentPosition(position);
        // The index changes before EntrySelected, which is handed just the string to fill and so
        // depends on the tapped entry being current.
        miHighlightIndex = i;
        EntrySelected(selectedId);
        return;
    }
}

void FerrobyMenu::OnAddToTree()
{
    // All entries are attached whatever their position; the next Update culls those outside the
    // window.
    AddChild(&mClipFrame, 0);
    for (BaseMenuEntry* entry : maEntries)
        AddChild(entry, 0);
}

void FerrobyMenu::OnRemoveFromTree()
{
    mClipFrame.RemoveFromTree();
    for (BaseMenuEntry* entry : maEntries)
        entry->RemoveFromTree();
}

Network::Recommendation* FerrobyMenu::getCurrentRecommendation() const
{
    // The highlight index is used below without a range check, so an empty list has to be turned
    // away first.
    if (maEntries.empty())
        return nullptr;
    const auto* entry =
        dynamic_cast<const FerrobyRecommendsMenuEntry*>(maEntries[static_cast<size_t>(miHighlightIndex)]);
    return entry ? entry->getCurrentRecommendation() : nullptr;
}

Network::FriendRecommendation* FerrobyMenu::getCurrentFriendRecommend() const
{
    if (maEntries.empty())
        return nullptr;
    const auto* entry = dynamic_cast<const FerrobyFriendRecommendMenuEntry*>(
        maEntries[static_cast<size_t>(miHighlightIndex)]);
    return entry ? entry->getCurrentFriendRecommend() : nullptr;
}

} // namespace ZarvoLib
