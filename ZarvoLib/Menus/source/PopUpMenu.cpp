/*
 * A menu of button entries, laid out side by side or stacked, which can also be picked by a body
 * gesture. Entries are added first, then ArrangeItems measures, places and styles them. Update
 * leaves buttons and touch to BaseMenu and looks at gestures when those gave no selection. It
 * hides the button prompt at its end, so UpdateButtonPrompt has an effect on screen when it is
 * called after Update.
 */
#include "ZarvoLibMenus/PopUpMenu.h"

#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

PopUpMenu::PopUpMenu()
{
    BaseMenu::Construct();
}

void PopUpMenu::CreateButtonPromptAnimator()
{
    mAnimator.CreateTimeline(miButtonPromptTimeline);
    mAnimator.AddKey(miButtonPromptTimeline, 0.0f, 0.6f);
    mAnimator.AddKey(miButtonPromptTimeline, 0.23f, 0.65f);
    mAnimator.AddKey(miButtonPromptTimeline, 0.46f, 0.6f);
    mAnimator.Play(miButtonPromptTimeline);
}

void PopUpMenu::OnAddToTree()
{
    BaseMenu::OnAddToTree();
    mButtonPrompt.setLayer(0);
}

void PopUpMenu::AddEntry(StringId::EStringId caption, const vystl::wstring& id)
{
    BaseMenu::AddEntry(new PopUpMenuEntry(id, caption, NaturalInputState::E_GESTURE_NONE));
}

void PopUpMenu::AddEntry(StringId::EStringId caption, const vystl::wstring& id,
                         NaturalInputState::EGesture gesture)
{
    BaseMenu::AddEntry(new PopUpMenuEntry(id, caption, gesture));
}

void PopUpMenu::AddEntry(const vystl::wstring& caption, const vystl::wstring& id)
{
    BaseMenu::AddEntry(new PopUpMenuEntry(id, caption));
}

void PopUpMenu::ArrangeItems(const vystl::wstring& highlightedId)
{
    const auto styleOf = [&](size_t i) {
        return Entry(i)->getId() == highlightedId ? PopUpMenuEntry::KI_STYLE_HIGHLIGHTED
                                                  : PopUpMenuEntry::KI_STYLE_PLAIN;
    };
    // Sizes must be current before the width test below reads them.
    for (size_t i = 0; i < maEntries.size(); ++i)
        Entry(i)->MeasureSizes();
    // A single entry is centred and gets the highlighted style whatever its id.
    if (maEntries.size() == 1) {
        Entry(0)->setHandle(Vector2(0.5f, 0.5f));
        Entry(0)->setPosition(Vector2(0.0f, KF_TOP));
        Entry(0)->SetStyle(PopUpMenuEntry::KI_STYLE_HIGHLIGHTED);
        return;
    }
    // Holds while the entries are narrower than half the width. With a width of 600, entries of
    // 250 and 280 span -300 to -50 and 20 to 300, as the first hangs by its left edge and the next
    // by its right. An entry of exactly 300 already forces the stack.
    bool sideBySide = true;
    float x = -mfWidth * 0.5f, handleX = 0.0f;
    for (size_t i = 0; i < maEntries.size() && sideBySide; ++i) {
        if (Entry(i)->getBoundingBoxSize().X >= mfWidth * 0.5f) {
            sideBySide = false;
            break;
        }
        Entry(i)->setHandle(Vector2(handleX, 0.5f));
        Entry(i)->setPosition(Vector2(x, KF_TOP));
        Entry(i)->SetStyle(styleOf(i));
        x = mfWidth * 0.5f;
        handleX = 1.0f;
    }
    if (sideBySide)
        return;
    // Overwrites handle, position and style, so entries placed before the row was given up need no
    // reset.
    float y = KF_TOP;
    for (size_t i = 0; i < maEntries.size(); ++i) {
        Entry(i)->SetMaxWidth(mfWidth);
        Entry(i)->setHandle(Vector2(0.5f, 0.5f));
        Entry(i)->setPosition(Vector2(0.0f, y));
        Entry(i)->SetStyle(styleOf(i));
        y += Entry(i)->getHeight() + KF_GAP;
    }
}

// The first entry with this id wins; an unknown id changes nothing.
void PopUpMenu::HighlightId(const vystl::wstring& id)
{
    for (size_t i = 0; i < maEntries.size(); ++i) {
        if (Entry(i)->getId() == id) {
            Highlight(static_cast<int>(i));
            return;
        }
    }
}

void PopUpMenu::HighlightIndex(int index)
{
    // Highlight itself does not check the range.
    if (index >= 0 && index < getNumEntries())
        Highlight(index);
}

void PopUpMenu::UpdateButtonPrompt()
{
    if (maEntries.empty())
        return;
    const PopUpMenuEntry* entry = Entry(static_cast<size_t>(miHighlightIndex));
    const bool connected = InputManager::GetNaturalInputState().getIsConnected();
    // The prompt gives way when the gesture input is connected and the entry has a gesture of its
    // own.
    mButtonPrompt.setVisible(!connected || entry->getGesture() == NaturalInputState::E_GESTURE_NONE);
    const Vector2 at = entry->getPosition();
    mButtonPrompt.setPosition(Vector2(at.X + entry->getInnerSize().X * 0.5f + getButtonXOffset(), at.Y));
}

// Marks the touches begun so far. UpdateTouchInput ignores touch until a later one begins, so a
// finger already down when the mark is set cannot pick an entry.
void PopUpMenu::TakeTouchesBegunFromNow()
{
    muTouchesBefore = InputManager::mTouchInputState.GetTouchesBegun();
}

void PopUpMenu::UpdateTouchInput(vystl::wstring& selection, vystl::wstring& highlight)
{
    if (InputManager::mTouchInputState.HasTouchBegunSince(muTouchesBefore))
        BaseMenu::UpdateTouchInput(selection, highlight);
}

void PopUpMenu::Update(vystl::wstring& selection, vystl::wstring& highlight, bool allowInput)
{
    // Stays on for the whole of the input handling and is switched off below; an early return in
    // between would leave it on.
    InputManager::setShowRealInput(true);
    BaseMenu::Update(selection, highlight, allowInput, allowInput);
    if (allowInput && selection.empty()) {
        const NaturalInputState& natural = InputManager::GetNaturalInputState();
        for (size_t i = 0; i < maEntries.size(); ++i) {
            const NaturalInputState::EGesture gesture = Entry(i)->getGesture();
            const bool made = (gesture == NaturalInputState::E_GESTURE_HANDS_ABOVE_HEAD &&
                               natural.getJustHandsAboveHead()) ||
                              (gesture == NaturalInputState::E_GESTURE_JUMP && natural.getJustJumping());
            if (!made)
                continue;
            // Taken from the entry itself, not through EntrySelected, because a gesture does not
            // move the highlight.
            selection = Entry(i)->getId();
            AnimateOut();
            View::PlayMenuSelect();
        }
    }
    InputManager::setShowRealInput(false);
    mButtonPrompt.setVisible(false);
}

} // namespace ZarvoLib
