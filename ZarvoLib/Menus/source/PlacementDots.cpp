/*
 * Shows a row of dots with one lit. Construct builds the row, SetSelectedDot swaps the two
 * textures concerned, and removal from the tree discards the dots, so Construct has to run again
 * before the row is shown once more.
 */
#include "ZarvoLibMenus/PlacementDots.h"

#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

void PlacementDots::Construct(int selected, int count)
{
    miSelectedDot = selected;
    // A negative count is turned into 0 first, as the cast to size_t would make it huge.
    maDots.reserve(maDots.size() + static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        maDots.emplace_back(TextureSheetManager::GetTexture(K_UNLIT_DOT));
        maDots.back().setPosition(Vector2(KF_SPACING * static_cast<float>(i), 0.0f));
    }
    // An index outside the row leaves all the new dots unlit.
    if (selected >= 0 && static_cast<size_t>(selected) < maDots.size())
        maDots[static_cast<size_t>(selected)].setImageTexture(TextureSheetManager::GetTexture(K_LIT_DOT));
    const Vector2 size(KF_SPACING * static_cast<float>(count - 1) + KF_DOT_SIZE, KF_DOT_SIZE);
    setInnerSize(size);
    setOriginalSize(size);
}

void PlacementDots::SetSelectedDot(int index)
{
    if (index == miSelectedDot || index < 0 || static_cast<size_t>(index) >= maDots.size())
        return;
    if (miSelectedDot >= 0 && static_cast<size_t>(miSelectedDot) < maDots.size())
        maDots[static_cast<size_t>(miSelectedDot)].setImageTexture(
            TextureSheetManager::GetTexture(K_UNLIT_DOT));
    miSelectedDot = index;
    maDots[static_cast<size_t>(index)].setImageTexture(TextureSheetManager::GetTexture(K_LIT_DOT));
}

void PlacementDots::OnAddToTree()
{
    // The tree gets the addresses of the vector's elements, so the vector must not grow while they
    // are attached.
    for (CGt2dObjectImage& dot : maDots)
        AddChild(&dot, 0);
}

void PlacementDots::OnRemoveFromTree()
{
    for (CGt2dObjectImage& dot : maDots)
        dot.RemoveFromTree();
    maDots.clear();
}

} // namespace ZarvoLib
