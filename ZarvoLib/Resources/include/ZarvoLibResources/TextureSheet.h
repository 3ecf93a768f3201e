#pragma once
// One texture sheet named by the texture-sheet index: the slot of CGtTextureArray that holds its
// texture while it is loaded, its name as the index writes it, whether it is loaded now, and its
// group (TextureDataFromSheet::GetGroup of the name). The sheet manager makes one per distinct
// sheet name when it reads the index, numbering the slots in the order the names first appear,
// and loads and releases them by group; they live until the program ends.

#include "VySTL/string.h"
#include "ZarvoLibResources/TextureDataFromSheet.h"

namespace ZarvoLib {

class TextureSheet {
public:
    // The folder of every sheet, on every device.
    static constexpr const char16_t* K_SHEET_FOLDER = u"TextureSheets/PHONE/";

    // Not loaded; the group of the name.
    TextureSheet(int32_t textureIndex, vystl::wstring name);

    // Loads "TextureSheets/PHONE/" + the name + mTextureSheetExtension through
    // Texture2D::FromFile into the sheet's slot, which owns the texture from then on, and marks
    // the sheet loaded. The platform's loader picks the file by the path (".pvru" when it holds
    // "HIRES", else ".pvr"); an image it cannot read still gives a texture object, and the sheet
    // counts as loaded. Called only for a sheet that is not loaded.
    void Load();

    // Appended to every sheet path; empty, and nothing changes it.
    static vystl::wstring mTextureSheetExtension;

    int32_t miTextureIndex;
    vystl::wstring mName;
    bool mbLoaded = false;
    TextureDataFromSheet::EGroup meGroup;
};

} // namespace ZarvoLib
