// Reads the input as the texture-sheet index "TextureSheets/PHONE/TexturesOut.csv" through the
// API layer's stream reader, as the sheet manager's start-up load reads it, then completes the
// start-up load, switches to the in-game set and back, and looks every row's image up. The sheets
// load through texture hooks that hand out numbers, so no GL is needed. Every row kept holds a
// normalised name and a sheet that the index names; sheets get the slots 0 to N - 1 in order and
// the white texture slot N; no row gives a rectangle or size beyond any sheet (0 to 16384); a
// switch leaves exactly its families' sheets loaded and a cell for each of their rows' names.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Check.h"
#include "DataRoot.h"
#include "FuzzTarget.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::CGtTextureArray;
using ZarvoLib::TextureDataFromSheet;
using ZarvoLib::TextureSheetManager;
namespace HI = Microsoft::Xna::Framework;

const std::filesystem::path& IndexPath()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path root = FuzzSupport::MakeDataRoot("fuzz-sheetindex");
        std::filesystem::create_directories(root / "TEXTURESHEETS" / "PHONE");
        // Sheets load as numbers of 256 x 256 texels; real time stands still, so no budget runs out.
        HI::HardwareInterface::TextureLoadFunction = [](const vystl::wstring&) {
            static int next = 1;
            return next++;
        };
        HI::HardwareInterface::TextureGetWidthFunction = [](int) { return 256; };
        HI::HardwareInterface::TextureGetHeightFunction = [](int) { return 256; };
        ZarvoLib::View::SetRealClock([] { return System::TimeSpan(0); });
        // The manager's tables are plain static containers of owned pointers: release them before
        // the static destructors empty the containers, or the leak check at exit finds the last
        // input's rows, sheets and textures unreachable.
        std::atexit([] {
            TextureSheetManager::Release();
            CGtTextureArray::maTextures.clear();
        });
        return root / "TEXTURESHEETS" / "PHONE" / "TEXTURESOUT.CSV";
    }();
    return path;
}

bool IsFamily(TextureDataFromSheet::EGroup group, bool inGame)
{
    const int family = group % 3; // global, front end, in game, in each variant
    return family == 0 || family == (inGame ? 2 : 1);
}

// After a completed switch: the family's sheets loaded, the others not, a cell for every row of
// the family on its sheet's slot.
void CheckResident(bool inGame)
{
    for (const auto& [name, sheet] : TextureSheetManager::maSheets) {
        Check(sheet->mbLoaded == IsFamily(sheet->meGroup, inGame), "a sheet of the wrong family is loaded");
        Check((CGtTextureArray::maTextures.count(sheet->miTextureIndex) != 0 &&
               CGtTextureArray::maTextures.at(sheet->miTextureIndex) != nullptr) == sheet->mbLoaded,
              "a sheet's slot disagrees with its state");
    }
    for (const TextureDataFromSheet* row : TextureSheetManager::maTexturesFromSheets) {
        ZarvoLib::CGtTexture* cell = TextureSheetManager::GetTexture(row->mName);
        // A name a dropped row also bears is gone; the look-up of a name holding ".png" or ".tga"
        // finds the row named without them, if any.
        if (!IsFamily(row->meGroup, inGame) || cell == nullptr)
            continue;
        const vystl::wstring key = TextureSheetManager::NormaliseName(row->mName);
        bool fromResidentRow = false;
        for (const TextureDataFromSheet* other : TextureSheetManager::maTexturesFromSheets)
            fromResidentRow |= other->mName == key && IsFamily(other->meGroup, inGame) &&
                               TextureSheetManager::maSheets.at(other->mSheetName)->miTextureIndex ==
                                   cell->getTextureIndex();
        Check(fromResidentRow, "a cell on a slot no resident row of its name names");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteInput(IndexPath(), data, size);
    TextureSheetManager::Release();
    CGtTextureArray::maTextures.clear();

    int calls = 0;
    while (!TextureSheetManager::Load())
        Check(++calls < 4, "the start-up load takes more than three calls");

    const auto& rows = TextureSheetManager::maTexturesFromSheets;
    const auto& sheets = TextureSheetManager::maSheets;
    std::set<int> slots;
    for (const auto& [name, sheet] : sheets) {
        Check(sheet->mName == name, "a sheet filed under another name");
        Check(sheet->miTextureIndex >= 0 && sheet->miTextureIndex < static_cast<int>(sheets.size()),
              "a sheet's slot outside 0 to N - 1");
        slots.insert(sheet->miTextureIndex);
    }
    Check(slots.size() == sheets.size(), "two sheets share a slot");
    Check(CGtTextureArray::maTextures.count(static_cast<int>(sheets.size())) == 1,
          "no white texture after the sheets");
    for (const TextureDataFromSheet* row : rows) {
        Check(sheets.count(row->mSheetName) == 1, "a row's sheet is not in the map");
        Check(row->meGroup == TextureDataFromSheet::GetGroup(row->mSheetName),
              "a row's group is not its sheet's");
        for (char16_t c : row->mName)
            Check(c != u'/' && (c < u'A' || c > u'Z'), "a row name is not normalised");
        const auto& rectangle = row->mSourceRectangle;
        for (int value : {rectangle.X, rectangle.Y, rectangle.Width, rectangle.Height})
            Check(value >= 0 && value <= 16384, "a row's rectangle beyond any sheet is kept");
        for (float value : {row->mSize.X, row->mSize.Y})
            Check(value >= 0.0f && value <= 16384.0f, "a row's size out of range is kept");
    }
    CheckResident(false);

    calls = 0;
    while (!TextureSheetManager::LoadInGameTextureSheets())
        Check(++calls < 2, "a switch without a budget takes more than one call");
    CheckResident(true);
    while (!TextureSheetManager::LoadFrontEndTextureSheets()) { }
    CheckResident(false);
    return 0;
}
