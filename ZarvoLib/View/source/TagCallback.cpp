// The game's text tag callback.
#include "ZarvoLibView/View.h"

#include <string_view>

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;

namespace {

struct ColourTag {
    std::u16string_view mName;
    Color mColour;
};

} // namespace

void View::TagCallback(vystl::wstring tag, bool /*draw*/, CGt2dObjectText::State* state,
                       Vector2& /*position*/, Vector2& size, float /*rotation*/, float /*alpha*/,
                       bool /*outline*/, Vector2 /*outlineOffset*/, Color /*outlineColour*/,
                       bool /*dropShadow*/, Vector2 /*dropShadowOffset*/, Color /*dropShadowColour*/)
{
    static const ColourTag sColours[] = {
        {u"<colour orange>", Color::getOrange()}, {u"<colour dark orange>", Color(255, 140, 0)},
        {u"<colour grey>", Color::getGray()},     {u"<colour dark grey>", Color::getDarkGray()},
        {u"<colour red>", Color::getRed()},       {u"<colour white>", Color::getWhite()},
        {u"<colour black>", Color::getBlack()},
    };
    size = Vector2();
    const std::u16string_view name(tag.data(), tag.size());
    if (name == u"</colour>") {
        state->setFontColor(state->getOriginalFontColor());
        return;
    }
    for (const ColourTag& colour : sColours) {
        if (name == colour.mName) {
            state->setFontColor(colour.mColour);
            return;
        }
    }
}

} // namespace ZarvoLib
