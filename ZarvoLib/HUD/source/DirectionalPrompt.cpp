/*
 * Samples the player's afterflick steering once per update and keeps the last live direction and
 * length for the getters. Construct zeroes that state, LoadContent makes the arrow, and
 * OnAddToTree hangs it under the component before the base measures and arranges it.
 */
#include "DirectionalPrompt.h"

#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

void DirectionalPrompt::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mDirection = Vector2(0.0f, 0.0f);
    mfStrength = 0.0f;
    mbActive = false;
}

void DirectionalPrompt::LoadContent()
{
    mArrow.RemoveFromTree();
    mArrow = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ARROW_SMALL_OUTLINED));
    mArrow.setHandle(Vector2(0.5f, 0.5f));
    mArrow.setRotation(0.0f);
}

void DirectionalPrompt::OnAddToTree()
{
    AddChild(&mArrow, KI_ARROW_LAYER);
    HUDComponent::OnAddToTree();
}

void DirectionalPrompt::Update()
{
    HUDComponent::Update();
    Player& player = WorldScreenObjects::mPlayer;
    const Vector2 direction = player.GetAfterflickDirection();
    const float strength = direction.Length();
    // The vehicle test stands before the pointer is used. A length of exactly 0.15 still counts as
    // no steering.
    if (strength > KF_MIN_STRENGTH && player.getHasAVehicle() &&
        player.getCurrentPlayerVehicle()->getIsAfterflickActive()) {
        mDirection = direction;
        mfStrength = strength;
        mbActive = true;
    } else {
        // Direction and strength keep their last live values here, so a reader has to ask
        // getIsActive first.
        mbActive = false;
    }
}

bool DirectionalPrompt::UpdateAnimation(float elapsedSeconds)
{
    if (!getShowable())
        return false;
    return HUDComponent::UpdateAnimation(elapsedSeconds);
}

} // namespace ZarvoLib
