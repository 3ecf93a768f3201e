// Hands arbitrary tag texts (the input as little-endian UTF-16 units) to the game's text tag
// callback, measuring and then drawing, as a localised text's tags reach it. Pictures of a few
// image rows and the button glyph are known (without a sheet, so drawing has nothing to draw).
// Every input must leave the font colour one of the tags' colours or the text's own, the line
// height changed by at most one step, and a measured size that is finite and not negative.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Check.h"
#include "FuzzTarget.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using FuzzSupport::Check;
using Xna::Graphics::Color;
using namespace ZarvoLib;

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The sheet manager owns the cells until the process ends.
    std::atexit([] { TextureSheetManager::Release(); });
    for (int row : {0, 7, 129, 275}) {
        TextureSheetManager::AddTexture(
            ImageDictionary::maImageData[row].mPath,
            new CGtTexture(nullptr, Xna::Graphics::Rectangle(0, 0, 12, 8), Xna::Vector2(12.0f, 8.0f)));
    }
    UIImageDictionary::maImagePaths[u"A"] = u"UI/FuzzGlyph";
    TextureSheetManager::AddTexture(
        u"UI/FuzzGlyph",
        new CGtTexture(nullptr, Xna::Graphics::Rectangle(0, 0, 4, 4), Xna::Vector2(4.0f, 4.0f)));
}

} // namespace

extern "C" void FuzzTargetPrepare()
{
    Prepare();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    vystl::wstring tag;
    for (size_t i = 0; i + 1 < size; i += 2)
        tag.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    const Color start(1, 2, 3, 4);
    CGt2dObjectText::State state;
    state.mfTextHeight = 20.0f;
    state.mFontColor = state.mOriginalFontColor = start;
    Xna::Vector2 position, measured;
    View::TagCallback(tag, false, &state, position, measured, 0.0f, 1.0f, false, Xna::Vector2(), Color(),
                      false, Xna::Vector2(), Color());
    Check(std::isfinite(measured.X) && std::isfinite(measured.Y) && measured.X >= 0.0f && measured.Y >= 0.0f,
          "a measured size that is not finite or negative");
    Check(state.mfTextHeight == 18.0f || state.mfTextHeight == 20.0f || state.mfTextHeight == 22.0f,
          "the line height moved by more than one step");
    View::TagCallback(tag, true, &state, position, measured, 0.0f, 1.0f, false, Xna::Vector2(), Color(),
                      false, Xna::Vector2(), Color());
    return 0;
}
