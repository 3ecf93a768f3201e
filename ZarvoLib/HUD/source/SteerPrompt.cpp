/*
 * Builds the prompt's one text and hangs it in the component's tree: loading takes the text out of
 * the tree before constructing it, and the next OnAddToTree puts it back as a child of the
 * component.
 */
#include "SteerPrompt.h"

#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ComponentPositioning.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

// The screen-edge offset shared with the radio and the countdowns.
constexpr auto KE_OFFSET = static_cast<ComponentPositioning::EComponetType>(2);

} // namespace

void SteerPrompt::LoadContent()
{
    mText.RemoveFromTree();
    mText.Construct(Fonts::m2dRewardsFont, StringId::EMPTY_STRING, KF_TEXT_HEIGHT,
                    CGt2dObjectText::E_TEXT_EFFECT_DROP_SHADOW);
    mText.setPosition(Vector2(640.0f, 650.0f));
    mText.setHandle(Vector2(0.5f, 0.5f));
    mText.setDropShadowOffset(Vector2(1.0f, 1.0f));
    setPosition(ComponentPositioning::GetHardwareOffset(KE_OFFSET));
}

void SteerPrompt::OnAddToTree()
{
    AddChild(&mText, 0);
    HUDComponent::OnAddToTree();
}

} // namespace ZarvoLib
