#pragma once
// A list-style menu: owns its entries, keeps one highlighted, moves the highlight with the pad's up
// and down (once at the press, again after 0.4 s, then every 0.1 s; no wrap at either end) and
// turns the pad's A button, the back button (pad B) or a touch on an entry into a selection. It
// reports through two strings the caller owns: the selection string receives the id chosen in this
// frame (or the back id), the highlight string the highlighted entry's id. It never acts on a
// selection itself.
//
// Every pad and touch query reads nothing while the input manager hides real input. Main thread
// only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"

namespace ZarvoLib {

class BaseMenu : public CGt2dFrame {
public:
    static constexpr float KF_FIRST_REPEAT_DELAY = 0.4f;
    static constexpr float KF_REPEAT_DELAY = 0.1f;

    BaseMenu() = default;
    // Deletes the entries it still owns.
    ~BaseMenu() override;
    BaseMenu(const BaseMenu&) = delete;
    BaseMenu& operator=(const BaseMenu&) = delete;

    using CGt2dFrame::Construct;
    // For a menu without entries: empties the list (deleting nothing), resets the layout position,
    // highlight and key repeat, and makes the button prompt's pulse.
    void Construct() override;
    // Removes, destructs and deletes every entry, then clears the timelines.
    virtual void Destruct();
    virtual void CreateButtonPromptAnimator();
    virtual float getButtonXOffset() const { return 0.0f; }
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
    // There is no Y-button action: accepted and ignored.
    void SetYButtonID(const vystl::wstring&) { }

    // One frame with the input flag equal to the movement flag.
    virtual void Update(vystl::wstring& selection, vystl::wstring& highlight, bool allowMovement);
    // One frame: empties both strings; updates the entries and moves the highlight off an entry that
    // cannot be selected; with movement allowed, the pad's up and down; with input allowed, pad A
    // chooses the highlighted entry, else pad B (with a back id) chooses the back id, and then a
    // touch on an entry highlights and chooses it; the highlighted entry's id goes into the highlight
    // string.
    virtual void Update(vystl::wstring& selection, vystl::wstring& highlight, bool allowMovement,
                        bool allowInput);
    void UpdateMovement();
    // A touch on an entry (selectable or not) highlights and chooses it.
    virtual void UpdateTouchInput(vystl::wstring& selection, vystl::wstring& highlight);
    // The highlighted entry is chosen: its id into the selection, AnimateOut, the select sound.
    virtual void EntrySelected(vystl::wstring& selection);
    virtual void UpdateButtonPrompt() { }
    // Out animations, for subclasses: AnimateAllOut when backed out of, AnimateOut on a choice.
    virtual void AnimateAllOut() { }
    virtual void AnimateOut() { }
    // Moves the highlight to the next (previous) selectable entry with the move sound; false, and
    // silent, when there is none.
    virtual bool MoveDown();
    virtual bool MoveUp();

protected:
    // Moves the highlight to the entry at index.
    void Highlight(int index);
    // Appends the entry; the first entry of an empty list is highlighted.
    void AddEntry(BaseMenuEntry* entry);

    vystl::vector<BaseMenuEntry*> maEntries;
    CGt2dObjectImage mButtonPrompt;
    vystl::wstring mBackId;
    // Where a menu that stacks its entries puts the next one.
    float mfNextEntryPosition = 0.0f;
    int miHighlightIndex = 0;
    float mfRepeatDelay = 0.0f;
    float mfRepeatTimer = 0.0f;
    Animator mAnimator;
    int miButtonPromptTimeline = -1;

private:
    // step 1 searches down, -1 up; the sound tells up from down.
    bool MoveToSelectable(int step);
};

} // namespace ZarvoLib
