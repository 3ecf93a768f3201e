/*
 * Shows a turning autosave sign made of two images, a still diamond and an arrow that spins over
 * it. Its visibility is decided anew on every animation update, either from the save manager's
 * saving and loading flags or from its own switch, as chosen in Construct. The images are built
 * when the frame joins the tree.
 */
#include "ZarvoLibScreens/AutoSaveComponent.h"

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibProfile/SaveGameManager.h"

namespace ZarvoLib {

AutoSaveComponent::AutoSaveComponent()
{
    setVisible(false);
}

AutoSaveComponent::~AutoSaveComponent()
{
    RemoveFromTree();
    AutoSaveComponent::OnRemoveFromTree();
}

void AutoSaveComponent::Construct(bool followSaveManager)
{
    CGt2dFrame::Construct();
    mbOn = false;
    mbFollowSaveManager = followSaveManager;
    setVisible(false);
}

void AutoSaveComponent::OnAddToTree()
{
    mDiamond.Construct();
    mDiamond.setImageTexture(UIImageDictionary::GetTexture(K_DIAMOND_IMAGE));
    mArrow.Construct();
    mArrow.setImageTexture(UIImageDictionary::GetTexture(K_ARROW_IMAGE));
    for (CGt2dObjectImage* image : {&mDiamond, &mArrow}) {
        image->setHandle(Vector2(0.5f, 0.5f));
        image->setPosition(Vector2(0.0f, 0.0f));
    }
    setInnerSize(mDiamond.getInnerSize());
    setOriginalSize(mDiamond.getInnerSize());
    AddChild(&mDiamond, 0);
    AddChild(&mArrow, 0);
}

void AutoSaveComponent::OnRemoveFromTree()
{
    mDiamond.RemoveFromTree();
    mArrow.RemoveFromTree();
}

bool AutoSaveComponent::UpdateAnimation(float dt)
{
    setVisible(mbFollowSaveManager ? SaveGameManager::getAutoSaving() || SaveGameManager::getLoading()
                                   : mbOn);
    // The negative divisor sets the direction and makes the speed independent of the frame rate: a
    // dt of a quarter of KF_TURN_TIME turns the arrow by -90 degrees.
    mArrow.setRotation(mArrow.getRotation() + dt * 360.0f / -KF_TURN_TIME);
    CGt2dFrame::UpdateAnimation(dt);
    return false;
}

} // namespace ZarvoLib
