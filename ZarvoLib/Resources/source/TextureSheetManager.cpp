/*
 * Keeps one set of texture sheets resident at a time, the global groups plus either the front
 * end's or play's, and finds images on them by name. Load steps through start-up over several
 * calls, and a switch of set likewise returns false until its sheets are in. The index rows drive
 * both directions: they make the cells of the wanted groups findable and park those of the dropped
 * family. Cells refer to sheets by slot number, so textures can come and go without touching them.
 */
#include "ZarvoLibResources/TextureSheetManager.h"

#include <algorithm>
#include <string_view>

#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibResources/LoadBudget.h"
#include "ZarvoLibPulse/HostGraphics.h"

namespace ZarvoLib {

// The cells GetTexture can find now, owned by this map.
vystl::map<vystl::wstring, CGtTexture*> TextureSheetManager::mDictionary;
// Cells taken out of mDictionary by a switch and owned here meanwhile. Both maps have the same
// type, which lets a node move between them.
vystl::map<vystl::wstring, CGtTexture*> TextureSheetManager::maParkedCells;
// Walked in name order, while slot numbers follow the order in which the index first names the
// sheets.
vystl::map<vystl::wstring, TextureSheet*> TextureSheetManager::maSheets;
// Holds the rows of both families until Release, since each switch goes through them again.
vystl::vector<TextureDataFromSheet*> TextureSheetManager::maTexturesFromSheets;
TextureSheetManager::ELoadState TextureSheetManager::meLoadState = E_LOAD_STATE_NOT_STARTED;

namespace {

using EGroup = TextureDataFromSheet::EGroup;

// Every family comes in three variants that are resident together.
const vystl::vector<EGroup> K_GLOBAL_GROUPS = {TextureDataFromSheet::E_GLOBAL,
                                               TextureDataFromSheet::E_GLOBALHIRES,
                                               TextureDataFromSheet::E_GLOBALHIRES16BIT};
const vystl::vector<EGroup> K_FRONT_END_GROUPS = {TextureDataFromSheet::E_UI, TextureDataFromSheet::E_UIHIRES,
                                                  TextureDataFromSheet::E_UIHIRES16BIT};
const vystl::vector<EGroup> K_IN_GAME_GROUPS = {TextureDataFromSheet::E_INGAME,
                                                TextureDataFromSheet::E_INGAMEHIRES,
                                                TextureDataFromSheet::E_INGAMEHIRES16BIT};

vystl::vector<EGroup> Join(const vystl::vector<EGroup>& a, const vystl::vector<EGroup>& b)
{
    vystl::vector<EGroup> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

bool Contains(const vystl::vector<EGroup>& groups, EGroup group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Works anywhere in the text, not just at its end. The search goes on from the place of the cut,
// without going back over text before it.
void RemoveAll(vystl::wstring& text, std::u16string_view part)
{
    for (size_t at = text.find(part.data(), 0, part.size()); at != vystl::wstring::npos;
         at = text.find(part.data(), at, part.size()))
        text.erase(at, part.size());
}

// Destroys the texture in the sheet's slot and empties the slot.
void ReleaseSheet(TextureSheet& sheet)
{
    // The slot holds the pointer needed here, so the texture must be deleted before the slot is
    // emptied.
    delete CGtTextureArray::GetTexture(sheet.miTextureIndex);
    CGtTextureArray::SetTexture(sheet.miTextureIndex, nullptr);
    sheet.mbLoaded = false;
}

// The switch to a resident set: the global groups and one family's, dropping the other family's.
bool Switch(const vystl::vector<EGroup>& family, const vystl::vector<EGroup>& dropped)
{
    const vystl::vector<EGroup> groups = Join(K_GLOBAL_GROUPS, family);
    // Until the sheets are all in, the dictionary stays as it was; the caller repeats the call,
    // and names change over only in the one that returns true.
    if (!TextureSheetManager::LoadTextureSheets(groups))
        return false;
    TextureSheetManager::AppendTextures(groups);
    TextureSheetManager::RemoveTextures(dropped);
    return true;
}

void DeleteCells()
{
    // A cell sits in just one of the two maps, so it is deleted once.
    for (auto* cells : {&TextureSheetManager::mDictionary, &TextureSheetManager::maParkedCells}) {
        for (auto& entry : *cells)
            delete entry.second;
        cells->clear();
    }
}

} // namespace

// Returns true once the front-end set is resident. The first call only moves the state on, the
// second reads the index, and later ones load sheets until the budget no longer cuts them short;
// after that it does no work.
bool TextureSheetManager::Load()
{
    switch (meLoadState) {
    case E_LOAD_STATE_NOT_STARTED:
        meLoadState = E_LOAD_STATE_READ_INDEX;
        return false;
    case E_LOAD_STATE_READ_INDEX:
        ReadIndex();
        DeleteCells();
        meLoadState = E_LOAD_STATE_FRONT_END;
        return false;
    case E_LOAD_STATE_FRONT_END:
        if (!LoadFrontEndTextureSheets())
            return false;
        meLoadState = E_LOAD_STATE_DONE;
        return true;
    case E_LOAD_STATE_DONE:
        break;
    }
    return true;
}

bool TextureSheetManager::LoadFrontEndTextureSheets()
{
    return Switch(K_FRONT_END_GROUPS, K_IN_GAME_GROUPS);
}

bool TextureSheetManager::LoadInGameTextureSheets()
{
    return Switch(K_IN_GAME_GROUPS, K_FRONT_END_GROUPS);
}

// Releases unwanted sheets before loading new ones, so the two sets need not be held together.
// Progress lives in mbLoaded: if time runs out after two of five sheets, the next call skips those
// two. A call that spends its budget on the very last sheet still returns false, and the following
// one finds nothing left to do.
bool TextureSheetManager::LoadTextureSheets(vystl::vector<EGroup> groups)
{
    LoadBudget budget;
    budget.Start();
    for (auto& [name, sheet] : maSheets) {
        if (sheet->mbLoaded && !Contains(groups, sheet->meGroup))
            ReleaseSheet(*sheet);
        if (budget.IsSpent())
            return false;
    }
    for (auto& [name, sheet] : maSheets) {
        if (!sheet->mbLoaded && Contains(groups, sheet->meGroup))
            sheet->Load();
        if (budget.IsSpent())
            return false;
    }
    return true;
}

void TextureSheetManager::AppendTextures(const vystl::vector<EGroup>& groups)
{
    for (const TextureDataFromSheet* row : maTexturesFromSheets) {
        // A name already present keeps its cell, so of several wanted rows with one name the first
        // in the index counts, and repeating the call changes nothing.
        if (!Contains(groups, row->meGroup) || mDictionary.count(row->mName) != 0)
            continue;
        const auto sheet = maSheets.find(row->mSheetName);
        if (sheet == maSheets.end())
            continue;
        // The cell names the sheet's slot, so it draws whatever texture the slot holds. A parked
        // cell of the name comes back with its dictionary node, set afresh from this row.
        const auto parked = maParkedCells.find(row->mName);
        auto node = parked == maParkedCells.end() ? decltype(maParkedCells)::node_type()
                                                  : maParkedCells.extract(parked);
        // Reusing the parked cell keeps its address, so a pointer handed out before the switch
        // sees the new values.
        CGtTexture* cell = node ? node.mapped() : new CGtTexture();
        *cell = CGtTexture();
        cell->miTextureIndex = sheet->second->miTextureIndex;
        cell->mSourceRect = row->mSourceRectangle;
        cell->mSize = row->mSize;
        if (node)
            mDictionary.insert(std::move(node));
        else
            mDictionary.emplace(row->mName, cell);
    }
}

void TextureSheetManager::RemoveTextures(vystl::vector<EGroup> groups)
{
    for (const TextureDataFromSheet* row : maTexturesFromSheets) {
        if (!Contains(groups, row->meGroup))
            continue;
        const auto entry = mDictionary.find(row->mName);
        if (entry == mDictionary.end())
            continue;
        // Parked with its node (no heap call): the switch that brings the name back reuses both.
        auto parked = maParkedCells.insert(mDictionary.extract(entry));
        // The insert fails if a cell of this name is already parked, as when AddTexture filled the
        // name in the meantime. The node then comes back, and freeing it would not free the cell
        // it points to.
        if (!parked.inserted)
            delete parked.node.mapped();
    }
}

// Turns effects/SCORCHMARK.png into effects\scorchmark. Lowering comes first so that .PNG is
// removed too; a trailing png without its dot stays part of the name.
vystl::wstring TextureSheetManager::NormaliseName(vystl::wstring path)
{
    for (char16_t& c : path) {
        if (c == u'/')
            c = u'\\';
        else if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    RemoveAll(path, u".png");
    RemoveAll(path, u".tga");
    return path;
}

CGtTexture* TextureSheetManager::GetTexture(std::u16string_view path)
{
    // The key is normalised in storage kept from one look-up to the next: once it has held the
    // longest name, a look-up (vehicles and effects make them as they appear) makes no heap call.
    thread_local vystl::wstring key;
    key.assign(path.begin(), path.end());
    // Moving the string in and back out carries its buffer along; passing a copy would need new
    // storage.
    key = NormaliseName(std::move(key));
    const auto found = mDictionary.find(key);
    // Null also covers names whose family is not resident, since parked cells are not searched.
    return found == mDictionary.end() ? nullptr : found->second;
}

// Takes ownership of the cell. If the name is taken by another cell, that one stays and the new
// one is deleted, so callers must go on with the returned pointer.
CGtTexture* TextureSheetManager::AddTexture(const vystl::wstring& path, CGtTexture* cell)
{
    CGtTexture*& entry = mDictionary[NormaliseName(path)];
    if (entry == nullptr)
        entry = cell;
    else if (entry != cell)
        delete cell;
    return entry;
}

void TextureSheetManager::Release()
{
    DeleteCells();
    for (auto& [name, sheet] : maSheets) {
        if (sheet->mbLoaded)
            ReleaseSheet(*sheet);
        CGtTextureArray::maTextures.erase(sheet->miTextureIndex);
        delete sheet;
    }
    // The white texture after the last sheet belongs to the view.
    const auto white = CGtTextureArray::maTextures.find(static_cast<int>(maSheets.size()));
    if (white != CGtTextureArray::maTextures.end() && white->second == HostGraphics::getDot())
        CGtTextureArray::maTextures.erase(white);
    maSheets.clear();
    for (TextureDataFromSheet* row : maTexturesFromSheets)
        delete row;
    maTexturesFromSheets.clear();
    // Lets a later Load start over and read the index again.
    meLoadState = E_LOAD_STATE_NOT_STARTED;
}

} // namespace ZarvoLib
