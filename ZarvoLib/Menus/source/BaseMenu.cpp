#include "ZarvoLibMenus/BaseMenu.h"

#include "XnaInput/Buttons.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace Xna = Microsoft::Xna::Framework;

BaseMenu::~BaseMenu()
{
    RemoveAllEntries();
}

void BaseMenu::Destruct()
{
    RemoveAllEntries();
}

void BaseMenu::RemoveAllEntries()
{
    for (BaseMenuEntry* entry : maEntries) {
        entry->RemoveFromTree();
        entry->Destruct();
        delete entry;
    }
    maEntries.clear();
    miHighlightIndex = 0;
}

void BaseMenu::OnAddToTree()
{
    for (BaseMenuEntry* entry : maEntries)
        AddChild(entry, 0);
}

void BaseMenu::OnRemoveFromTree()
{
    for (BaseMenuEntry* entry : maEntries)
        entry->RemoveFromTree();
}

BaseMenuEntry* BaseMenu::GetEntry(const vystl::wstring& id) const
{
    for (BaseMenuEntry* entry : maEntries)
        if (entry->getId() == id)
            return entry;
    return nullptr;
}

void BaseMenu::AddEntry(BaseMenuEntry* entry)
{
    maEntries.push_back(entry);
    if (miHighlightIndex == getNumEntries() - 1)
        entry->PlayHighlight();
}

void BaseMenu::Highlight(int index)
{
    if (!maEntries.empty())
        maEntries[static_cast<size_t>(miHighlightIndex)]->StopHighlighting();
    miHighlightIndex = index;
    maEntries[static_cast<size_t>(index)]->PlayHighlight();
}

void BaseMenu::Update(vystl::wstring& selection, vystl::wstring& highlight, bool /*allowMovement*/,
                      bool allowInput)
{
    selection.clear();
    highlight.clear();
    const bool hasEntries = !maEntries.empty();
    if (allowInput) {
        if (hasEntries && InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::A)) {
            EntrySelected(selection);
        } else if (!mBackId.empty() &&
                   InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::B)) {
            if (hasEntries)
                maEntries[static_cast<size_t>(miHighlightIndex)]->StopHighlighting();
            selection = mBackId;
        }
        UpdateTouchInput(selection);
    }
    if (hasEntries)
        highlight = maEntries[static_cast<size_t>(miHighlightIndex)]->getId();
}

void BaseMenu::UpdateTouchInput(vystl::wstring& selection)
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchPoints() == 0)
        return;
    const Vector2 point = touch.GetTouchPoint(0);
    for (size_t i = 0; i < maEntries.size(); ++i) {
        if (!maEntries[i]->IsPointInsideBounds(point))
            continue;
        Highlight(static_cast<int>(i));
        View::PlayMenuMove(false);
        EntrySelected(selection);
        return;
    }
}

void BaseMenu::EntrySelected(vystl::wstring& selection)
{
    selection = maEntries[static_cast<size_t>(miHighlightIndex)]->getId();
    View::PlayMenuSelect();
}

} // namespace ZarvoLib
