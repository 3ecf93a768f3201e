#pragma once
// The dictionary that turns an image path into a drawable cell (a CGtTexture: a rectangle of a
// sheet texture and the image's size), in the form the front end needs before the texture sheets
// are built: the dictionary and its look-up, filled with cells by tests, and with the default
// data set's images, which are loose texture files of one image each. The dictionary owns its
// cells; callers keep the pointers it hands out and never delete them. Main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/XnaForward.h"

namespace ZarvoLib {

class TextureSheetManager {
public:
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;

    // The cell of an image path written in any case, with "/" or "\\" separators, with or without
    // a ".png" or ".tga" extension; null when no cell has that path (the look-up then leaves an
    // empty entry for it).
    static CGtTexture* GetTexture(vystl::wstring path);
    // The dictionary's key of a path: every "/" turned into "\\", A to Z lowered, then every
    // ".png" and every ".tga" removed wherever they stand.
    static vystl::wstring NormaliseName(vystl::wstring path);

    // Enters the cell under the path's key unless a cell is there already (the first one stays
    // and the new one is deleted). The dictionary owns the cell. Returns the key's cell.
    static CGtTexture* AddTexture(const vystl::wstring& path, CGtTexture* cell);
    // The path's cell when it has one; otherwise loads the loose texture file of the path through
    // the texture-load hook, puts it in the slot after the highest one of CGtTextureArray and
    // enters a cell of the whole texture at its own size. Null, entering nothing, when the hook
    // gives no texture.
    static CGtTexture* LoadTextureFile(const vystl::wstring& path);
    // Deletes every cell and every texture LoadTextureFile loaded (their slots are cleared) and
    // empties the dictionary.
    static void Release();

    static vystl::map<vystl::wstring, CGtTexture*> mDictionary;

private:
    static vystl::vector<Texture2D*> maLooseTextures;
};

} // namespace ZarvoLib
