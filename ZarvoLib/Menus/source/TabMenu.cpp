/*
 * Shows a row of equally wide tabs, one of which is highlighted by touch or by a call. Construct
 * makes the buttons and measures the widest caption, Highlight moves the look from one tab to
 * another, and Update reads the touch and lays the row out. The menu owns its buttons and deletes
 * them on a rebuild and on destruction.
 */
#include "ZarvoLibMenus/TabMenu.h"

#include <algorithm>

#include "XnaGraphics/Color.h"
#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {

namespace {

using Color = Microsoft::Xna::Framework::Graphics::Color;

} // namespace

TabMenu::~TabMenu()
{
    DeleteTabs();
}

void TabMenu::DeleteTabs()
{
    for (Button* tab : maTabs) {
        tab->RemoveFromTree();
        tab->Destruct();
        delete tab;
    }
    maTabs.clear();
}

void TabMenu::SetLook(Button& tab, bool highlighted)
{
    tab.SetStyle(highlighted ? Button::E_STYLE_WHITE : Button::E_STYLE_TITLE_NAME, false);
    tab.setColour(highlighted ? Color::getWhite() : Color::getGray());
    tab.mText.setColour(highlighted ? Color::getBlack() : Color::getGray());
    tab.setScaleFloat(KF_TAB_SCALE);
}

void TabMenu::Construct(const vystl::vector<StringId::EStringId>& ids)
{
    // Goes back to 0 because an index from a longer, earlier row could lie outside the new one.
    // The tabs all start gray; the first looks highlighted only after Highlight(0).
    miHighlightIndex = 0;
    // A screen builds its tabs again on every entry: the last entry's go first.
    DeleteTabs();
    float widest = 0.0f;
    for (StringId::EStringId id : ids) {
        Button* tab = new Button();
        tab->Construct(1.0f);
        tab->SetText(id, Button::E_STYLE_TITLE_NAME, false);
        tab->setHandle(Vector2(0.0f, 0.0f));
        tab->setColour(Color::getGray());
        tab->mText.setColour(Color::getGray());
        maTabs.push_back(tab);
        widest = std::max(widest, tab->getInnerSize().X);
    }
    // Needs a second loop, since the widest caption is known only when every tab has been built.
    for (Button* tab : maTabs) {
        tab->SetMaxWidth(widest + 0.1f);
        tab->SetMinWidth(widest);
        tab->setScaleFloat(KF_TAB_SCALE);
    }
    // Without tabs the menu has no size (rather than reading a tab that is not there).
    const Vector2 size = maTabs.empty() ? Vector2() : maTabs.front()->getInnerSize();
    setInnerSize(Vector2(3.0f * size.X, size.Y));
    setOriginalSize(getInnerSize());
}

void TabMenu::Highlight(int index)
{
    if (index < 0 || index >= getNumTabs())
        return;
    // The old tab is reset before the new one is set, so highlighting the current tab again leaves
    // it highlighted.
    SetLook(*maTabs[static_cast<size_t>(miHighlightIndex)], false);
    miHighlightIndex = index;
    SetLook(*maTabs[static_cast<size_t>(index)], true);
}

void TabMenu::Update(bool allowInput)
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (allowInput && touch.GetNumTouchPoints() >= 1) {
        const Vector2 point = touch.GetTouchPoint(0);
        // Tested before the layout below, against bounds from earlier positions. If tabs overlap,
        // the later one wins.
        for (size_t i = 0; i < maTabs.size(); ++i)
            if (maTabs[i]->IsPointInsideBounds(point))
                Highlight(static_cast<int>(i));
    }
    float x = 0.0f;
    for (Button* tab : maTabs) {
        tab->setPosition(Vector2(x, 0.0f));
        x += tab->getInnerSize().X;
    }
}

// Takes no account of whether input is allowed, and is false without tabs.
bool TabMenu::IsTouching() const
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchPoints() < 1)
        return false;
    const Vector2 point = touch.GetTouchPoint(0);
    return std::any_of(maTabs.begin(), maTabs.end(),
                       [&](const Button* tab) { return tab->IsPointInsideBounds(point); });
}

void TabMenu::OnAddToTree()
{
    for (Button* tab : maTabs)
        AddChild(tab, 0);
}

void TabMenu::OnRemoveFromTree()
{
    for (Button* tab : maTabs)
        tab->RemoveFromTree();
}

} // namespace ZarvoLib
