#pragma once
// A list-style menu: owns its entries, keeps one highlighted and turns the pad's A button, the
// back button (pad B) or a touch on an entry into a selection. It reports through two strings the
// caller owns: the selection string receives the id chosen in this frame (or the back id), the
// highlight string the highlighted entry's id. It never acts on a selection itself.
//
// In this form the highlight does not move with the pad's directions. Every pad and touch query
// reads nothing while the input manager hides real input. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"

namespace ZarvoLib {

class BaseMenu : public CGt2dFrame {
public:
    BaseMenu() = default;
    // Deletes the entries it still owns.
    ~BaseMenu() override;
    BaseMenu(const BaseMenu&) = delete;
    BaseMenu& operator=(const BaseMenu&) = delete;

    // Removes, destructs and deletes every entry.
    virtual void Destruct();
    virtual void RemoveAllEntries();
    // Attaches (detaches) every entry at layer 0.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    int getNumEntries() const { return static_cast<int>(maEntries.size()); }
    // The first entry of that id, or null.
    BaseMenuEntry* GetEntry(const vystl::wstring& id) const;
    BaseMenuEntry* GetEntryAt(int index) const { return maEntries[static_cast<size_t>(index)]; }
    int getHighlightIndex() const { return miHighlightIndex; }
    // The id the back button selects; empty switches the back button off.
    void SetBackID(const vystl::wstring& id) { mBackId = id; }
    const vystl::wstring& getBackID() const { return mBackId; }

    // One frame: empties both strings; with input allowed, pad A chooses the highlighted entry,
    // else pad B (with a back id) chooses the back id, and then a touch on an entry highlights and
    // chooses it; the highlighted entry's id goes into the highlight string.
    virtual void Update(vystl::wstring& selection, vystl::wstring& highlight, bool allowMovement,
                        bool allowInput);

protected:
    // The highlighted entry is chosen: its id into the selection, the select sound.
    void EntrySelected(vystl::wstring& selection);
    // Moves the highlight to the entry at index.
    void Highlight(int index);
    void AddEntry(BaseMenuEntry* entry);

    vystl::vector<BaseMenuEntry*> maEntries;
    vystl::wstring mBackId;
    int miHighlightIndex = 0;

private:
    void UpdateTouchInput(vystl::wstring& selection);
};

} // namespace ZarvoLib
