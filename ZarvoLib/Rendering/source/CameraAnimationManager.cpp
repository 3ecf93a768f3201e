/*
 * Looks up an animation by name and steps it until it stops. The map holds pointers to the
 * manager's own animation member, which decides how copies are made.
 */
#include "ZarvoLibRendering/CameraAnimationManager.h"

namespace ZarvoLib {

CameraAnimationManager::CameraAnimationManager()
{
    mAnimations.emplace(K_INTRO, &mIntroAnimation);
}

CameraAnimationManager::CameraAnimationManager(const CameraAnimationManager& other)
    : mIntroAnimation(other.mIntroAnimation), mCurrentAnimation(other.mCurrentAnimation),
      mCurrentMatrix(other.mCurrentMatrix)
{
    // The new map points at this object's animation; a copied map would still point into other.
    mAnimations.emplace(K_INTRO, &mIntroAnimation);
}

CameraAnimationManager& CameraAnimationManager::operator=(const CameraAnimationManager& other)
{
    // The map is left alone, as its pointers already lead to this object's member.
    mIntroAnimation = other.mIntroAnimation;
    mCurrentAnimation = other.mCurrentAnimation;
    mCurrentMatrix = other.mCurrentMatrix;
    return *this;
}

void CameraAnimationManager::PlayAnimation(const vystl::wstring& name, const Matrix& camera)
{
    const auto animation = mAnimations.find(name);
    if (animation == mAnimations.end()) {
        // An unknown name ends the current animation rather than letting it run on.
        mCurrentAnimation.clear();
        return;
    }
    mCurrentAnimation = name;
    animation->second->Reset(camera);
    animation->second->Play(camera);
}

bool CameraAnimationManager::UpdateCurrentAnimation()
{
    const auto animation = mAnimations.find(mCurrentAnimation);
    if (animation == mAnimations.end()) {
        mCurrentAnimation.clear();
        return false;
    }
    animation->second->Update();
    // The matrix is fetched on the final step too, although that step returns false.
    animation->second->GetCurrentMatrix(mCurrentMatrix);
    if (!animation->second->getIsPlaying()) {
        mCurrentAnimation.clear();
        return false;
    }
    return true;
}

} // namespace ZarvoLib
