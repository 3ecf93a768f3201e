#pragma once
// One row of the texture-sheet index: an image packed into a texture sheet, found under its name
// (lower case, "\" between folders, as the index reader normalises it), with the sheet that holds
// it, where it lies on that sheet in sheet pixels, and the size at which the 2D toolkit lays it
// out and draws it (which differs from the rectangle's size when the sheet stores the image at
// another scale). Rows are made when the index is read and live until the program ends.

#include <cstdint>

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Rectangle.h"

namespace ZarvoLib {

class TextureDataFromSheet {
public:
    using Rectangle = Microsoft::Xna::Framework::Graphics::Rectangle;
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // When a sheet is resident: global sheets always, front-end and in-game sheets by turns. Each
    // family comes in three variants, which are resident together.
    enum EGroup : int32_t {
        E_GLOBAL = 0,
        E_UI = 1,
        E_INGAME = 2,
        E_GLOBALHIRES = 3,
        E_UIHIRES = 4,
        E_INGAMEHIRES = 5,
        E_GLOBALHIRES16BIT = 6,
        E_UIHIRES16BIT = 7,
        E_INGAMEHIRES16BIT = 8,
    };

    // Stores the values as given (the caller normalises the name) and the group of the sheet.
    TextureDataFromSheet(vystl::wstring sheetName, vystl::wstring name, Rectangle sourceRectangle,
                         Vector2 size);

    // The group of a sheet name: the first of "GLOBALHIRES16BIT", "UIHIRES16BIT",
    // "INGAMEHIRES16BIT", "GLOBALHIRES", "UIHIRES", "INGAMEHIRES", "GLOBAL" and "UI" found anywhere
    // in the name, with exact case, decides; a name holding none is in-game. So "BUILDINGS" (which
    // holds "UI") is a front-end sheet and "global_fx" an in-game one.
    static EGroup GetGroup(const vystl::wstring& sheetName);

    vystl::wstring mSheetName;
    vystl::wstring mName;
    Rectangle mSourceRectangle;
    Vector2 mSize;
    EGroup meGroup;
};

} // namespace ZarvoLib
