/*
 * Builds a tappable picture with a wrapped caption in its lower right part; the picture alone
 * gives the button its size.
 */
#include "ZarvoLibMenus/MoreGamesButton.h"

#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibWidgets/WidgetTap.h"

namespace ZarvoLib {

void MoreGamesButton::Construct()
{
    mPicture = CGt2dObjectImage(TextureSheetManager::GetTexture(K_IMAGE));
    mCaption.Construct(Fonts::m2dHelveticaStdCnBd, StringId::E_MORE_GAMES, KF_CAPTION_HEIGHT,
                       CGt2dObjectText::E_TEXT_EFFECT_NONE);
    // French gets a text height of its own; the box below stays the same for all languages.
    if (LanguageManager::getCurrentLanguage() == LANGUAGE_FRENCH)
        mCaption.setTextHeight(KF_CAPTION_HEIGHT_FRENCH);
    mCaption.setWordWrap(true);
    mCaption.setBoxHeight(150.0f);
    mCaption.setBoxWidth(90.0f);
    mCaption.setLineJustification(CGt2dObjectText::E_JUSTIFY_RIGHT);
    mCaption.setLineSpacing(-6.0f);
    // Handle (1, 1) makes the position below the caption's bottom right corner. For a picture of
    // 200 by 100 that corner lies at (170, 100), 30 in from the right edge and level with the
    // bottom.
    mCaption.setHandle(Vector2(1.0f, 1.0f));
    const Vector2 picture = mPicture.getInnerSize();
    mCaption.setPosition(Vector2(picture.X - 30.0f, picture.Y));
    setInnerSize(picture);
    setOriginalSize(picture);
}

void MoreGamesButton::Destruct()
{
    mCaption.Destruct();
}

bool MoreGamesButton::HasTouched() const
{
    return IsFirstTapInside(*this);
}

void MoreGamesButton::OnAddToTree()
{
    AddChild(&mPicture, 0);
    AddChild(&mCaption, 0);
}

void MoreGamesButton::OnRemoveFromTree()
{
    mPicture.RemoveFromTree();
    mCaption.RemoveFromTree();
}

} // namespace ZarvoLib
