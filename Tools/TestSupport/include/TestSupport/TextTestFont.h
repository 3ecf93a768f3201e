#pragma once
// A 2D font over the test hooks' monospace font: 10 pixels a character at text height 16
// (line spacing 16). Deletes its sprite font at the end, which the game never does.

#include "XnaContent/ContentManager.h"
#include "XnaDevice/SpriteFont.h"
#include "Z4Gt2d/CGt2dFont.h"

namespace TestSupport {

class TextTestFont {
public:
    TextTestFont() { mFont.LoadContent(&mContent, u"TESTFONT"); }
    ~TextTestFont() { delete mFont.getSpriteFont(); }
    TextTestFont(const TextTestFont&) = delete;
    TextTestFont& operator=(const TextTestFont&) = delete;

    ZarvoLib::CGt2dFont* Get() { return &mFont; }

private:
    Microsoft::Xna::Framework::Content::ContentManager mContent;
    ZarvoLib::CGt2dFont mFont;
};

} // namespace TestSupport
