/*
 * Runs a list of entries, one of them highlighted, and turns buttons, held directions and touch
 * into the id of the picked entry. The menu owns the entries given to AddEntry and deletes them in
 * RemoveAllEntries. Update goes through the frame in a fixed order: entries, movement, selection,
 * then the highlighted id. It empties both output strings first, so an empty selection means that
 * nothing was picked.
 */
#include "ZarvoLibMenus/BaseMenu.h"

#include "XnaInput/Buttons.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace Xna = Microsoft::Xna::Framework;

namespace {

constexpr Xna::PlayerIndex::EPlayerIndex K_PLAYER = Xna::PlayerIndex::One;

} // namespace

BaseMenu::~BaseMenu()
{
    // Inside a destructor a virtual call runs this class's version, so the clean-up in a derived
    // override is not reached from here.
    RemoveAllEntries();
}

void BaseMenu::Construct()
{
    // Drops the pointers without deleting them: entries still held must go through
    // RemoveAllEntries before another Construct.
    maEntries.clear();
    mfNextEntryPosition = 0.0f;
    miHighlightIndex = 0;
    mfRepeatDelay = 0.0f;
    mfRepeatTimer = 0.0f;
    CreateButtonPromptAnimator();
}

void BaseMenu::CreateButtonPromptAnimator()
{
    // Keeps a repeated Construct from adding the same keys twice.
    if (mAnimator.Exists(miButtonPromptTimeline))
        return;
    mAnimator.CreateTimeline(miButtonPromptTimeline);
    mAnimator.AddKey(miButtonPromptTimeline, 0.0f, 0.7f);
    mAnimator.AddKey(miButtonPromptTimeline, 0.23f, 0.75f);
    mAnimator.AddKey(miButtonPromptTimeline, 0.46f, 0.7f);
    mAnimator.Play(miButtonPromptTimeline);
}

void BaseMenu::Destruct()
{
    RemoveAllEntries();
    mAnimator.ClearAllTimelines();
}

void BaseMenu::RemoveAllEntries()
{
    mfNextEntryPosition = 0.0f;
    for (BaseMenuEntry* entry : maEntries) {
        // Detached before the delete, so that the tree keeps no pointer to a freed entry.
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

// Takes ownership. The first entry added meets 0 == 1 - 1 and lights up; for the second, 0 == 1
// fails. Nothing is attached to the tree here: OnAddToTree does that for the entries present when
// it runs.
void BaseMenu::AddEntry(BaseMenuEntry* entry)
{
    maEntries.push_back(entry);
    if (miHighlightIndex == getNumEntries() - 1)
        entry->PlayHighlight();
}

// The index must name an existing entry, since it is used unchecked. Callers that want a sound
// play it themselves.
void BaseMenu::Highlight(int index)
{
    if (!maEntries.empty())
        maEntries[static_cast<size_t>(miHighlightIndex)]->StopHighlighting();
    miHighlightIndex = index;
    maEntries[static_cast<size_t>(index)]->PlayHighlight();
}

void BaseMenu::Update(vystl::wstring& selection, vystl::wstring& highlight, bool allowMovement)
{
    Update(selection, highlight, allowMovement, allowMovement);
}

void BaseMenu::Update(vystl::wstring& selection, vystl::wstring& highlight, bool allowMovement,
                      bool allowInput)
{
    selection.clear();
    highlight.clear();
    const bool hasEntries = !maEntries.empty();
    if (hasEntries) {
        for (BaseMenuEntry* entry : maEntries)
            entry->Update();
        // A highlight on an entry that cannot be selected moves to the nearest selectable one
        // below, else above; with neither it stays.
        if (!maEntries[static_cast<size_t>(miHighlightIndex)]->getSelectable() && !MoveDown())
            MoveUp();
    }
    if (allowMovement)
        UpdateMovement();
    if (allowInput) {
        if (hasEntries && InputManager::ButtonJustPressed(K_PLAYER, Xna::Input::Buttons::A)) {
            EntrySelected(selection);
        } else if (!mBackId.empty() && InputManager::ButtonJustPressed(K_PLAYER, Xna::Input::Buttons::B)) {
            if (hasEntries)
                maEntries[static_cast<size_t>(miHighlightIndex)]->StopHighlighting();
            AnimateAllOut();
            selection = mBackId;
        }
        UpdateTouchInput(selection, highlight);
    }
    if (hasEntries && !maEntries.empty())
        highlight = maEntries[static_cast<size_t>(miHighlightIndex)]->getId();
}

void BaseMenu::UpdateMovement()
{
    if (maEntries.empty())
        return;
    const bool justUp = InputManager::JustPressedUp(K_PLAYER);
    const bool justDown = InputManager::JustPressedDown(K_PLAYER);
    if (justUp)
        MoveUp();
    if (justDown)
        MoveDown();
    // A fresh press has already moved once; holding on repeats after KF_FIRST_REPEAT_DELAY, and
    // from then on after KF_REPEAT_DELAY.
    if (justUp || justDown) {
        mfRepeatDelay = KF_FIRST_REPEAT_DELAY;
        mfRepeatTimer = 0.0f;
    }
    const bool holdingUp = InputManager::HoldingUp(K_PLAYER);
    if (!holdingUp && !InputManager::HoldingDown(K_PLAYER))
        return;
    mfRepeatTimer += View::GetGameTimestep();
    if (mfRepeatTimer <= mfRepeatDelay)
        return;
    mfRepeatDelay = KF_REPEAT_DELAY;
    mfRepeatTimer = 0.0f;
    if (holdingUp)
        MoveUp();
    else
        MoveDown();
}

bool BaseMenu::MoveDown()
{
    return MoveToSelectable(1);
}

bool BaseMenu::MoveUp()
{
    return MoveToSelectable(-1);
}

// Searches in one direction without wrapping; step is 1 or -1. From entry 1 of four (0 to 3), with
// 2 not selectable, step 1 passes 2 and lands on 3. Without a hit it returns false and the
// highlight stays.
bool BaseMenu::MoveToSelectable(int step)
{
    for (int i = miHighlightIndex + step; i >= 0 && i < getNumEntries(); i += step) {
        if (!maEntries[static_cast<size_t>(i)]->getSelectable())
            continue;
        maEntries[static_cast<size_t>(miHighlightIndex)]->StopHighlighting();
        miHighlightIndex = i;
        View::PlayMenuMove(step < 0);
        maEntries[static_cast<size_t>(i)]->PlayHighlight();
        return true;
    }
    return false;
}

void BaseMenu::UpdateTouchInput(vystl::wstring& selection, vystl::wstring& /*highlight*/)
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchPoints() < 1)
        return;
    const Vector2 point = touch.GetTouchPoint(0);
    for (size_t i = 0; i < maEntries.size(); ++i) {
        if (!maEntries[i]->IsPointInsideBounds(point))
            continue;
        // Must come before EntrySelected, which reads the id of the highlighted entry.
        Highlight(static_cast<int>(i));
        View::PlayMenuMove(false);
        EntrySelected(selection);
        return;
    }
}

void BaseMenu::EntrySelected(vystl::wstring& selection)
{
    selection = maEntries[static_cast<size_t>(miHighlightIndex)]->getId();
    AnimateOut();
    View::PlayMenuSelect();
}

} // namespace ZarvoLib
