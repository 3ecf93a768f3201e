#pragma once
// The texture sheets and the dictionary that turns an image path into a drawable cell (a
// CGtTexture: a rectangle of a sheet texture and the image's size). The sheet index
// "TextureSheets/PHONE/TexturesOut.csv" is read once at start-up; the global sheets then stay
// resident, and either the front-end or the in-game sheets with them, switched over frames under
// a real-time budget as the player goes between menus and play.
//
// The dictionary owns its cells. A cell stays valid until the switch that drops its family
// completes (global cells for the run, unless a row of a dropped family bears the same name);
// callers keep the pointers it hands out and never delete them. A cell keeps its sheet's slot of
// CGtTextureArray, not the texture, so while a switch is under way the cells of the family being
// dropped may already show an empty slot. Main thread only; nothing is locked.
//
// The index: ASCII text, one row per line (a carriage return before the line feed is dropped),
// rows up to the first empty line, no header, no quoting. A row's fields are cut at every comma:
// image name, sheet name, X, Y, Width, Height (the image's rectangle on the sheet, sheet pixels),
// logical width, logical height (the size at which it is laid out and drawn). Fields after the
// eighth are ignored. A row is skipped, and the rows around it kept, when it holds a character
// that is not printable ASCII or a tab, has fewer than eight fields, a rectangle field that is not a whole number from 0 to 16384, a logical
// size that is not a number from 0 to 16384, or when the file ends inside it (cut short); the
// index is then named once, with the number of rows skipped and the first one's reason.

#include <cstdint>
#include <string_view>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibResources/TextureDataFromSheet.h"
#include "ZarvoLibResources/TextureSheet.h"

namespace ZarvoLib {

class TextureSheetManager {
public:
    using EGroup = TextureDataFromSheet::EGroup;

    static constexpr const char16_t* K_INDEX_PATH = u"TextureSheets/PHONE/TexturesOut.csv";
    // Fields a row of the index needs.
    static constexpr int KI_INDEX_FIELDS = 8;

    // The step of the start-up load.
    enum ELoadState : int32_t {
        E_LOAD_STATE_NOT_STARTED = 0,
        E_LOAD_STATE_READ_INDEX = 1,
        E_LOAD_STATE_FRONT_END = 2,
        E_LOAD_STATE_DONE = 3,
    };

    // One step of the start-up load, called once per frame until it answers true: the first call
    // only moves on, the second reads the whole index (and puts View::mDot into the slot after
    // the last sheet), the next ones switch to the front-end set until that completes. True once
    // the load is complete, and on every later call (which does nothing).
    static bool Load();
    // One step of the switch to the front-end set (global and front-end sheets) or to the
    // in-game set (global and in-game sheets): a budgeted pass of LoadTextureSheets; once every
    // sheet is in the wanted state, the cells of the set's rows are made and those of the dropped
    // family deleted, and the answer is true. A repeated call after completion changes nothing.
    static bool LoadFrontEndTextureSheets();
    static bool LoadInGameTextureSheets();
    // One budgeted pass over the sheets in ascending name order: first releases every loaded
    // sheet whose group is not listed, then loads every listed one not loaded, asking after each
    // sheet whether more than 0.2 s of real time have passed since the call began and then
    // answering false (work on one sheet is never split; the next call starts both passes again).
    // True when every sheet is in the wanted state.
    static bool LoadTextureSheets(vystl::vector<EGroup> groups);
    // Makes a cell for every row of the listed groups, in index order, whose name has no cell
    // yet: the first such row of a name provides its rectangle and size.
    static void AppendTextures(const vystl::vector<EGroup>& groups);
    // Takes out of the dictionary the cell of every name that a row of the listed groups bears.
    // The cell is parked with its dictionary node rather than deleted, and made again from them
    // (no heap call) by the next AppendTextures that brings the name back: a switch to and fro
    // leaves the same cells in the same places instead of scattering them over the heap.
    static void RemoveTextures(vystl::vector<EGroup> groups);

    // The cell of an image path written in any case of A to Z, with "/" or "\\" separators, with
    // or without ".png" or ".tga" (removed wherever they stand); null when none has that name.
    // A failed look-up leaves nothing behind.
    static CGtTexture* GetTexture(std::u16string_view path);
    // The dictionary's key of a path: every "/" turned into "\\", A to Z lowered, then every
    // ".png" and every ".tga" removed wherever they stand.
    static vystl::wstring NormaliseName(vystl::wstring path);

    // Reads the index into maTexturesFromSheets and maSheets (the second step of Load). A missing
    // or empty index gives no rows and no sheets, and the white texture goes into slot 0.
    static void ReadIndex();

    // Enters the cell under the path's key unless a cell is there already (the first one stays
    // and the new one is deleted); the dictionary owns it. Returns the key's cell. For tests that
    // need a cell without sheets.
    static CGtTexture* AddTexture(const vystl::wstring& path, CGtTexture* cell);
    // Gives back everything: every cell, every loaded sheet's texture (its slot is emptied), the
    // rows and sheets, and the white texture's slot; the start-up load starts again from its
    // first step. For tests and the end of the process.
    static void Release();

    // Normalised image name to cell: the images available now.
    static vystl::map<vystl::wstring, CGtTexture*> mDictionary;
    // Normalised image name to a cell taken out of the dictionary, kept for its next use; never
    // handed out. At most one per name of the index.
    static vystl::map<vystl::wstring, CGtTexture*> maParkedCells;
    // Sheet name (as the index writes it) to sheet, one per sheet.
    static vystl::map<vystl::wstring, TextureSheet*> maSheets;
    // One per index row, in index order.
    static vystl::vector<TextureDataFromSheet*> maTexturesFromSheets;
    static ELoadState meLoadState;
};

} // namespace ZarvoLib
