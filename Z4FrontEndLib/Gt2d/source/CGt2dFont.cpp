#include "Z4Gt2d/CGt2dFont.h"

#include "XnaContent/ContentManager.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

void CGt2dFont::LoadContent(Microsoft::Xna::Framework::Content::ContentManager* content,
                            const vystl::wstring& name)
{
    mpSpriteFont = content->Load<SpriteFont>(name);
}

float CGt2dFont::GetStringWidth(const vystl::wstring& text, float textHeight) const
{
    // A font not loaded yet (the game makes its font objects before their load steps run), or one
    // without a line height (no glyphs), has no width to scale.
    if (mpSpriteFont == nullptr)
        return 0.0f;
    const int spacing = mpSpriteFont->getLineSpacing();
    if (spacing <= 0)
        return 0.0f;
    return mpSpriteFont->MeasureStringWidth(text) / static_cast<float>(spacing) * textHeight;
}

void CGt2dFont::RenderString(const vystl::wstring& text, Vector2 position, Color colour, float rotation,
                             Vector2 targetSize, Vector2 referenceSize, bool outline, Vector2 outlineOffset,
                             Color outlineColour, bool dropShadow, Vector2 dropShadowOffset,
                             Color dropShadowColour, bool applyGlobalScale) const
{
    // A font not loaded yet draws nothing.
    if (mpSpriteFont == nullptr)
        return;
    const float spacing = static_cast<float>(mpSpriteFont->getLineSpacing());
    Vector2 scale;
    if (referenceSize.X != 0.0f && referenceSize.Y != 0.0f && spacing > 0.0f)
        scale = Vector2(targetSize.X / referenceSize.X * referenceSize.Y / spacing, targetSize.Y / spacing);
    CGt2dRenderer::getSpriteBatch()->DrawString(mpSpriteFont, text, position, colour, -rotation, scale,
                                                outline, outlineOffset, outlineColour, dropShadow,
                                                dropShadowOffset, dropShadowColour, applyGlobalScale);
}

} // namespace ZarvoLib
