#pragma once
// The answers at the bottom of a pop-up (for example yes and no). The pop-up body adds the entries,
// calls ArrangeItems with the id that should look highlighted, sets the back id and the highlight,
// and then calls Update every frame while the menu is visible, reading the selection string. The
// menu sees the real input for the length of its own update, so it reacts while the screens below
// are blocked. Main thread only.

#include "ZarvoLibMenus/BaseMenu.h"
#include "ZarvoLibMenus/PopUpMenuEntry.h"

namespace ZarvoLib {

class PopUpMenu : public BaseMenu {
public:
    PopUpMenu();

    // Every call adds another pulse timeline (never read).
    void CreateButtonPromptAnimator() override;
    float getButtonXOffset() const override { return 30.0f; }
    void OnAddToTree() override;

    // The first entry of an empty menu is highlighted.
    void AddEntry(StringId::EStringId caption, const vystl::wstring& id);
    void AddEntry(StringId::EStringId caption, const vystl::wstring& id, NaturalInputState::EGesture gesture);
    void AddEntry(const vystl::wstring& caption, const vystl::wstring& id);

    // The width available to the answers (0 after construction).
    void setWidth(float width) { mfWidth = width; }
    // Lays the entries out: one alone centred at (0, 15); two or more side by side from the menu's
    // edges while each is narrower than half the width, else one under another, 10 pixels apart,
    // each button limited to the menu's width. The entry of that id gets button style 0, the
    // others style 4.
    void ArrangeItems(const vystl::wstring& highlightedId);
    // Moves the highlight to the first entry of that id (or at that index); none: nothing.
    void HighlightId(const vystl::wstring& id);
    void HighlightIndex(int index);

    // One frame with the real input on: the base menu's update, then, with input allowed and
    // nothing chosen, the gestures (the last entry whose gesture was just made wins).
    void Update(vystl::wstring& selection, vystl::wstring& highlight, bool allowInput) override;
    using BaseMenu::Update;
    // Shows the button prompt unless a motion-sensing device is connected and the highlighted entry
    // has a gesture, beside the highlighted entry (half its width plus 30 to the right). The prompt
    // is not attached to the tree.
    void UpdateButtonPrompt() override;
    const CGt2dObjectImage& getButtonPrompt() const { return mButtonPrompt; }
    // From now on a tap chooses an entry only when its touch began after this call: a finger that
    // was already down as the pop-up came to take input answers nothing.
    void TakeTouchesBegunFromNow();
    // The base menu's touch test, for a touch begun since TakeTouchesBegunFromNow.
    void UpdateTouchInput(vystl::wstring& selection, vystl::wstring& highlight) override;

private:
    static constexpr float KF_TOP = 15.0f;
    static constexpr float KF_GAP = 10.0f;

    PopUpMenuEntry* Entry(size_t index) const { return static_cast<PopUpMenuEntry*>(maEntries[index]); }

    float mfWidth = 0.0f;
    unsigned muTouchesBefore = 0;
};

} // namespace ZarvoLib
