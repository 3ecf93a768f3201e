#pragma once
// The vertically scrolling list of the Ferroby screens: score recommendations, friend suggestions
// or challenges, one entry per view-model record, stacked top to bottom with no gap. The player
// drags the list (one to one while the finger is down, coasting and easing back inside its range
// after); a window of miVisibleEntries entries decides which entries are in the 2D tree (entries
// outside it are detached, so a long list costs drawing and touch tests only for the few it shows)
// and where taps count. A tap on an entry makes it current and reports its id through the
// selected-id string of Update; taps and drags count only while the owner passes active.
//
// Positions are the 2D toolkit's pixels relative to the menu. The scroll position P is the first
// entry's offset: 0 shows the top; it falls (down to the scroll minimum, which the last added entry
// sets from its height) as the list is dragged up. The menu owns its entries; the records belong to
// the view-model manager and must outlive them. Owners call Destruct before a second Construct and
// before they leave. Main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibMenus/BaseMenu.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/FriendRecommendation.h"
#include "ZarvoLibNetwork/Recommendation.h"

namespace ZarvoLib {

class FerrobyMenu : public BaseMenu {
public:
    // The window's width beyond an entry's.
    static constexpr float KF_WIDTH_MARGIN = 50.0f;
    static constexpr float KF_ELASTICITY = 50.0f;
    // Where the window's top stands, above the first entry.
    static constexpr float KF_CLIP_TOP = -100.0f;

    FerrobyMenu() : FerrobyMenu(0, 0) { }
    // Every list of the game shows three entries with a selection margin of three.
    FerrobyMenu(int selectionMargin, int visibleEntries);
    ~FerrobyMenu() override = default;

    // What assigning a fresh FerrobyMenu(selectionMargin, visibleEntries) does to a menu held by
    // value: the two counts, a fresh scroll helper and window, the layer counter back to 1. Entries
    // still listed are destroyed first.
    void Reset(int selectionMargin, int visibleEntries);

    using BaseMenu::Construct;
    // An empty list at the top: no scroll range, the whole screen as touch area until the first
    // update, the window at its full-page size.
    void Construct() override;
    // Deletes every entry (withdrawing their picture requests), clears the animations, resets the
    // layer counter.
    void Destruct() override;

    // Create, build and append one entry for the record; id is what a tap on it reports. Score and
    // friend recommendations take the next layer number (1, 3, 5, ...); challenges all take the
    // current one.
    void AddEntry(Network::Recommendation* record, const vystl::wstring& id);
    void AddEntry(Network::FriendRecommendation* record, const vystl::wstring& id);
    void AddEntry(Network::Challenge* record, const vystl::wstring& id);
    // Appends a built entry and owns it; lays the list out and sizes the scroll range and window.
    void Add(BaseMenuEntry* entry);
    void ResetLayerNumber() { miLayerNumber = 1; }

    // One frame: while active, the drag and then taps; every entry's Update; layout; culling. A tap
    // on an entry writes its id into selectedId; backId is never written.
    using BaseMenu::Update;
    void Update(vystl::wstring& selectedId, vystl::wstring& backId, bool active) override;
    void UpdateTouchInput(vystl::wstring& selectedId, vystl::wstring& backId) override;
    void UpdateScrolling();
    float getButtonXOffset() const override { return 185.0f; }
    void UpdateButtonPrompt() override { }

    // Places the entries top to bottom from the scroll position.
    void Arrange() override;
    // Attaches (detaches) the window, then every entry, at layer 0.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // The record of the current entry; null on an empty list or a list of another kind.
    Network::Recommendation* getCurrentRecommendation() const;
    Network::FriendRecommendation* getCurrentFriendRecommend() const;

    int getCurrentIndex() const { return miHighlightIndex; }
    int getLayerNumber() const { return miLayerNumber; }
    const CGt2dFrame& getClipFrame() const { return mClipFrame; }
    ScrollHelper& getScrollHelper() { return mScrollHelper; }

private:
    // Whether the entry overlaps the window (both bounds strict).
    bool IsInWindow(const BaseMenuEntry* entry) const;
    void Cull();

    int miSelectionMargin;
    int miVisibleEntries;
    ScrollHelper mScrollHelper;
    CGt2dFrame mClipFrame;
    float mfWidthMargin = KF_WIDTH_MARGIN;
    int miLayerNumber = 1;
};

} // namespace ZarvoLib
