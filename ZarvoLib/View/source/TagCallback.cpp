// The game's text tag callback: colour and size tags act on the text's state; picture tags
// measure and draw an image of the image table, a player-colour swatch or the button glyph.
#include <string_view>

#include "VyStdC/CType.h"
#include "VyText/StringHelpers.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibHUD/HighScoreTableBase.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;
namespace SpriteEffects = Microsoft::Xna::Framework::Graphics::SpriteEffects;

namespace {

struct ColourTag {
    std::u16string_view mName;
    Color mColour;
};

// The picture of the escape tag, the one image row of the swatch, its size in a small tag.
constexpr int KI_ESCAPE_IMAGE = 129;
constexpr int KI_SWATCH_IMAGE = 275;
constexpr float KF_SMALL_SWATCH = 0.66f;
// Glyphs are never smaller than this in either direction.
constexpr float KF_MIN_GLYPH_SIZE = 30.0f;
constexpr float KF_SIZE_STEP = 2.0f;

// The text without the white space (any Unicode white-space character, as the string utilities'
// Trim takes away) at its ends, as a view, so that a tag drawn in play makes no heap call.
std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && Vy::StdC::IsSpaceUnicode(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && Vy::StdC::IsSpaceUnicode(text.front()))
        text.remove_prefix(1);
    return text;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool HasPrefixNoCase(std::u16string_view text, std::u16string_view prefix)
{
    return View::StartsWithNoCase(text, prefix);
}

// The picture of a picture tag and how it is sized.
struct Picture {
    CGtTexture* mpTexture = nullptr;
    Color mColour = Color::getWhite();
    // 0 for a picture tag that is not one.
    enum EKind { E_NONE, E_IMAGE, E_SWATCH, E_GLYPH } meKind = E_NONE;
    float mfScale = 1.0f;
};

Picture FindPicture(std::u16string_view text)
{
    Picture picture;
    if (StartsWith(text, u"Image") || StartsWith(text, u"escape")) {
        int row = KI_ESCAPE_IMAGE;
        if (!StartsWith(text, u"escape")) {
            // The name and one separator, then the number up to the closing ">".
            std::u16string digits(text.size() > 7 ? text.substr(6, text.size() - 7) : std::u16string_view());
            row = static_cast<int>(Vy::Text::AtoU32(digits.c_str()));
        }
        picture.mpTexture = ImageDictionary::GetTexture(row);
        picture.meKind = Picture::E_IMAGE;
    } else if (StartsWith(text, u"player colour")) {
        std::u16string name;
        for (char16_t c : text)
            if (c != u'>')
                name.push_back(c);
        const bool small = text.find(u"small") != std::u16string_view::npos;
        const size_t skip = small ? 20 : 14;
        name = name.size() > skip ? name.substr(skip) : std::u16string();
        picture.mpTexture = ImageDictionary::GetTexture(KI_SWATCH_IMAGE);
        picture.mColour = PlayerColourList::GetColour(vystl::wstring(name.data(), name.size()));
        picture.mfScale = small ? KF_SMALL_SWATCH : 1.0f;
        picture.meKind = Picture::E_SWATCH;
    } else if (HasPrefixNoCase(text, u"Button") || HasPrefixNoCase(text, u"Left Stick") ||
               HasPrefixNoCase(text, u"Right Stick")) {
        picture.mpTexture = UIImageDictionary::GetTexture(u"A");
        picture.meKind = Picture::E_GLYPH;
    }
    return picture;
}

} // namespace

void View::TagCallback(const vystl::wstring& tag, bool draw, CGt2dObjectText::State* state, Vector2& position,
                       Vector2& size, float rotation, float alpha, bool /*outline*/,
                       Vector2 /*outlineOffset*/, Color /*outlineColour*/, bool /*dropShadow*/,
                       Vector2 /*dropShadowOffset*/, Color /*dropShadowColour*/)
{
    static const ColourTag sColours[] = {
        {u"colour orange", HighScoreTableBase::K_HIGHLIGHT_COLOUR},
        {u"colour dark orange", HighScoreTableBase::K_HIGHLIGHT_COLOUR_DARK},
        {u"colour grey", HighScoreTableBase::K_ROW_COLOUR},
        {u"colour dark grey", HighScoreTableBase::K_ROW_COLOUR_DARK},
        {u"colour red", Color::getRed()},
        {u"colour white", Color::getWhite()},
        {u"colour black", Color::getBlack()},
        {u"pad trans", Color(0, 0, 0, 0)},
    };
    // Without its "<"; the closing ">" stays.
    const std::u16string_view text =
        Trim(std::u16string_view(tag.data(), tag.size()).substr(tag.empty() ? 0 : 1));
    for (const ColourTag& colour : sColours) {
        if (StartsWith(text, colour.mName)) {
            state->setFontColor(colour.mColour);
            return;
        }
    }
    if (StartsWith(text, u"smaller")) {
        state->mfTextHeight -= KF_SIZE_STEP;
        return;
    }
    if (StartsWith(text, u"larger")) {
        state->mfTextHeight += KF_SIZE_STEP;
        return;
    }
    const Picture picture = FindPicture(text);
    if (picture.meKind == Picture::E_NONE) {
        if (HasPrefixNoCase(text, u"/colour"))
            state->setFontColor(state->getOriginalFontColor());
        return;
    }
    // A picture whose image is not loaded takes no room and draws nothing.
    if (!picture.mpTexture || picture.mpTexture->getWidth() <= 0 || picture.mpTexture->getHeight() <= 0) {
        if (!draw)
            size = Vector2();
        return;
    }
    const float width = static_cast<float>(picture.mpTexture->getWidth());
    const float height = static_cast<float>(picture.mpTexture->getHeight());
    if (!draw) {
        const float line = state->mfTextHeight;
        size = Vector2(width * line / height * picture.mfScale, line * picture.mfScale);
        if (picture.meKind == Picture::E_GLYPH) {
            size.X = size.X < KF_MIN_GLYPH_SIZE ? KF_MIN_GLYPH_SIZE : size.X;
            size.Y = size.Y < KF_MIN_GLYPH_SIZE ? KF_MIN_GLYPH_SIZE : size.Y;
        }
        return;
    }
    SpriteBatch* batch = CGt2dRenderer::getSpriteBatch();
    Texture2D* sheet = CGtTextureArray::GetTexture(picture.mpTexture->getTextureIndex());
    if (!batch || !sheet)
        return;
    const Rectangle source = picture.mpTexture->getSourceRect();
    batch->Draw(sheet, position, &source, Color(picture.mColour, alpha), rotation, Vector2(),
                Vector2(size.X / width, size.Y / height), SpriteEffects::None, 1.0f, true);
}

} // namespace ZarvoLib
