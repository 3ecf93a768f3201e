/*
 * Drives the texture-sheet manager, mostly from index text the tests write, through start-up,
 * look-ups, switches between front-end and in-game sheets, and release. The fixture's fake hooks
 * record the sheets asked for, and its clock charges nothing until a test installs a price, so a
 * time budget runs out only where a test wants it to. Index rows become cells on numbered texture
 * slots; Load or a switch is called until it answers true, and the new family's cells can be found
 * only then. The manager's state is static, so the fixture's TearDown has to release it after each
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SheetTestSupport.h"
#include "XnaDevice/Texture2D.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace {

using ZarvoLib::CGtTexture;
using ZarvoLib::CGtTextureArray;
using ZarvoLib::TextureDataFromSheet;
using ZarvoLib::TextureSheetManager;
using Group = TextureDataFromSheet::EGroup;

// Two global sheets, a front-end sheet and two in-game sheets. "Effects/glow" lies on a global
// sheet and on a front-end one; "UI/shared" twice on the front end (the first row wins).
const char* const K_INDEX = "UI/ios_style/POST,UIHIRES_MENUS,4,8,32,64,16,32\n"
                            "Effects/glow,GLOBAL_SHARED,0,0,64,64,64,64\n"
                            "UI/shared,UIHIRES_MENUS,40,0,10,10,10,10\n"
                            "UI/shared,UIHIRES_MENUS,80,0,20,20,20,20\n"
                            "Effects/scorchmark,INGAME_EFFECTS,64,0,64,64,64,64\n"
                            "Effects/glow,UIHIRES_MENUS,100,100,8,8,8,8\n"
                            "HUD/bar,INGAMEHIRES_HUD,0,0,128,32,128,32\n"
                            "Fonts/Corner,GLOBALHIRES_TEXT,0,0,16,16,16,16\n";

// K_INDEX names five sheets, which take slots in order of first mention: UIHIRES_MENUS 0,
// GLOBAL_SHARED 1, INGAME_EFFECTS 2, INGAMEHIRES_HUD 3 and GLOBALHIRES_TEXT 4. Rows added to it
// change the loads and cell counts the tests below expect.
class TextureSheetManagerTest : public SheetTest::SheetFixture {
protected:
    // Leaves the global and front-end sheets loaded and their cells in the dictionary. The index
    // has to be on disk before Load runs, because a missing one does not stop the start-up and
    // would just leave nothing to find.
    void StartUp()
    {
        WriteIndex(K_INDEX);
        Complete(&TextureSheetManager::Load);
    }

    static CGtTexture* Find(const char16_t* path) { return TextureSheetManager::GetTexture(path); }
};

// GetGroup looks for keys inside the sheet name, so the order of the search matters:
// GLOBALHIRES16BIT also contains GLOBALHIRES and GLOBAL, and the longer keys have to be tried
// before the shorter ones they contain. A name that holds none of the keys falls to E_INGAME,
// which is how INGAME_EFFECTS gets its group.
TEST(TextureSheetGroups, TheFirstKeyTheNameHoldsDecidesWithExactCase)
{
    const struct {
        const char16_t* name;
        Group group;
    } cases[] = {
        {u"GLOBAL_SHARED", TextureDataFromSheet::E_GLOBAL},
        {u"UI_GLOBAL", TextureDataFromSheet::E_GLOBAL}, // GLOBAL is searched before UI
        {u"MY_GLOBALHIRES_1", TextureDataFromSheet::E_GLOBALHIRES},
        {u"GLOBALHIRES16BIT", TextureDataFromSheet::E_GLOBALHIRES16BIT},
        {u"MENUS_UI", TextureDataFromSheet::E_UI},
        {u"BUILDINGS", TextureDataFromSheet::E_UI}, // "UI" inside a longer word
        {u"UIHIRES_MENUS", TextureDataFromSheet::E_UIHIRES},
        {u"X_UIHIRES16BIT", TextureDataFromSheet::E_UIHIRES16BIT},
        {u"INGAMEHIRES_HUD", TextureDataFromSheet::E_INGAMEHIRES},
        {u"INGAMEHIRES16BIT", TextureDataFromSheet::E_INGAMEHIRES16BIT},
        {u"INGAME_EFFECTS", TextureDataFromSheet::E_INGAME},
        {u"EFFECTS", TextureDataFromSheet::E_INGAME}, // INGAME itself is never searched for
        {u"global_ui", TextureDataFromSheet::E_INGAME}, // small letters match no key
        {u"", TextureDataFromSheet::E_INGAME},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextureDataFromSheet::GetGroup(c.name), c.group) << std::string(c.name, c.name + 1);
}

TEST_F(TextureSheetManagerTest, TheIndexIsReadRowByRowUpToTheFirstEmptyLine)
{
    // The first row exercises the lenient parsing: 3x gives 3, 1.5e1 gives 15, and the carriage
    // return does no harm to 2.25. The last row is well formed, so it is the empty line before it
    // that keeps it out of the result.
    WriteIndex(" UI/Buttons/OK.x , MENUS_UI ,  12, 3x,7,8 ,1.5e1,2.25\r\n" // trimmed names, loose numbers
               "a,SHEET_B,1,2,3,4,5,6,\n" // a comma at the end adds no field
               "b,SHEET_A,1,2,3,4,5,6,7,8,9\n" // fields after the eighth are ignored
               "c,Sheet_A,,,,,,x\n" // empty fields and non-numbers read as 0; another case, another sheet
               "\n"
               "d,SHEET_C,1,2,3,4,5,6\n");
    TextureSheetManager::ReadIndex();

    const auto& rows = TextureSheetManager::maTexturesFromSheets;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->mName, u"ui\\buttons\\ok.x");
    EXPECT_EQ(rows[0]->mSheetName, u"MENUS_UI");
    EXPECT_EQ(rows[0]->meGroup, TextureDataFromSheet::E_UI);
    const TextureDataFromSheet::Rectangle first(12, 3, 7, 8);
    EXPECT_TRUE(rows[0]->mSourceRectangle.Equals(&first));
    EXPECT_EQ(rows[0]->mSize.X, 15.0f);
    EXPECT_EQ(rows[0]->mSize.Y, 2.25f);
    // Cell names are folded to lower case but sheet names are kept as written, so SHEET_A and
    // Sheet_A are two sheets with a slot each.
    EXPECT_EQ(rows[2]->mSheetName, u"SHEET_A");
    EXPECT_EQ(rows[3]->mSheetName, u"Sheet_A");
    EXPECT_EQ(rows[3]->mSourceRectangle.Width, 0);
    EXPECT_EQ(rows[3]->mSize.Y, 0.0f);

    // Slots in the order the sheet names first appear; the white texture after them.
    const auto& sheets = TextureSheetManager::maSheets;
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(sheets.at(u"MENUS_UI")->miTextureIndex, 0);
    EXPECT_EQ(sheets.at(u"SHEET_B")->miTextureIndex, 1);
    EXPECT_EQ(sheets.at(u"SHEET_A")->miTextureIndex, 2);
    EXPECT_EQ(sheets.at(u"Sheet_A")->miTextureIndex, 3);
    for (const auto& [name, sheet] : sheets) {
        EXPECT_FALSE(sheet->mbLoaded);
        EXPECT_EQ(sheet->meGroup, TextureDataFromSheet::GetGroup(name));
    }
    EXPECT_EQ(CGtTextureArray::maTextures.count(4), 1u);
    EXPECT_EQ(CGtTextureArray::maTextures.at(4), ZarvoLib::View::mDot);
    EXPECT_TRUE(sLoads.empty()) << "reading the index loads no sheet";
}

TEST_F(TextureSheetManagerTest, RowsShortOfEightFieldsAreSkippedWithAMessageAndTheOthersKept)
{
    WriteIndex("a,S,1,2,3,4,5,6\n"
               "b,S,1,2,3,4,5\n" // seven fields
               "c\n"
               "d,S,1,2,3,4,5,6\n");
    testing::internal::CaptureStderr();
    TextureSheetManager::ReadIndex();
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_EQ(TextureSheetManager::maTexturesFromSheets.size(), 2u);
    EXPECT_EQ(TextureSheetManager::maTexturesFromSheets[0]->mName, u"a");
    EXPECT_EQ(TextureSheetManager::maTexturesFromSheets[1]->mName, u"d");
    EXPECT_EQ(log,
              "Texture-sheet index 'TextureSheets/PHONE/TexturesOut.csv': 2 rows skipped, the first: row 2 "
              "has 7 of the 8 fields a row needs\n");
}

// A rectangle or size out of any sheet's range refuses its row, and only its row; the index is
// named once for all of them, with the first one's reason.
TEST_F(TextureSheetManagerTest, RowsWithNumbersOutOfRangeAreSkippedAndTheIndexNamedOnce)
{
    // Each case spoils one field of row b. The rectangle needs whole numbers, while the drawn size
    // may have a fraction, such as the 2.25 in the index test above. Some values, 99999999999 and
    // -1e39 among them, lie beyond what a 32-bit int or a float can hold, so a range check made
    // after narrowing would come too late.
    const struct {
        const char* row;
        const char* reason;
    } cases[] = {
        {"b,S,2147483647,2,3,4,5,6", "has an x that is not a whole number from 0 to 16384"},
        {"b,S,1,-2147483648,3,4,5,6", "has a y that is not a whole number from 0 to 16384"},
        {"b,S,1,2,1e308,4,5,6", "has a width that is not a whole number from 0 to 16384"},
        {"b,S,1,2,3,99999999999,5,6", "has a height that is not a whole number from 0 to 16384"},
        {"b,S,1,2,3,4,-1e39,6", "has a drawn width that is not a number from 0 to 16384"},
        {"b,S,1,2,3,4,5,1e308", "has a drawn height that is not a number from 0 to 16384"},
        {"b,S,1,-3,3,4,5,6", "has a y that is not a whole number from 0 to 16384"},
        {"b,S,16385,2,3,4,5,6", "has an x that is not a whole number from 0 to 16384"},
        {"b\xce\xcf,S,1,2,3,4,5,6", "holds characters that are not text"},
    };
    for (const auto& c : cases) {
        TextureSheetManager::Release();
        // The bad row stands second and fourth among good ones, which shows that reading goes on
        // after each. Row c sits on both ends of the range, 0 and 16384, and has to be kept.
        WriteIndex(std::string("a,S,1,2,3,4,5,6\n") + c.row + "\nc,S,16384,0,0,16384,0,16384\n" + c.row +
                   "\nd,S,1,2,3,4,5,6\n");
        testing::internal::CaptureStderr();
        TextureSheetManager::ReadIndex();
        const std::string log = testing::internal::GetCapturedStderr();
        const auto& rows = TextureSheetManager::maTexturesFromSheets;
        ASSERT_EQ(rows.size(), 3u) << c.row;
        EXPECT_EQ(rows[1]->mName, u"c") << c.row;
        EXPECT_EQ(
            log,
            "Texture-sheet index 'TextureSheets/PHONE/TexturesOut.csv': 2 rows skipped, the first: row 2 " +
                std::string(c.reason) + "\n")
            << c.row;
    }
    // A last row the file ends inside: it may have lost digits, so it is left out.
    TextureSheetManager::Release();
    // Row b has all eight fields within range; the missing line end alone drops it. An index
    // written for these tests therefore needs a newline after its last row.
    WriteIndex("a,S,1,2,3,4,5,6\nb,S,1,2,3,4,5,60");
    testing::internal::CaptureStderr();
    TextureSheetManager::ReadIndex();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TextureSheetManager::maTexturesFromSheets.size(), 1u);
    EXPECT_EQ(log,
              "Texture-sheet index 'TextureSheets/PHONE/TexturesOut.csv': 1 row skipped, the first: row 2 "
              "is cut short: the file ends inside it\n");
}

TEST_F(TextureSheetManagerTest, StartUpReadsTheIndexInTheSecondCallThenLoadsTheFrontEndSet)
{
    WriteIndex(K_INDEX);
    EXPECT_FALSE(TextureSheetManager::Load());
    EXPECT_EQ(TextureSheetManager::meLoadState, TextureSheetManager::E_LOAD_STATE_READ_INDEX);
    EXPECT_TRUE(TextureSheetManager::maSheets.empty()) << "the first call only moves on";
    EXPECT_FALSE(TextureSheetManager::Load());
    EXPECT_EQ(TextureSheetManager::maSheets.size(), 5u);
    EXPECT_TRUE(sLoads.empty());
    // The third call loads the whole set, since the clock charges nothing. GLOBALHIRES_TEXT comes
    // before GLOBAL_SHARED because H sorts before the underscore.
    EXPECT_TRUE(TextureSheetManager::Load());
    EXPECT_EQ(TextureSheetManager::meLoadState, TextureSheetManager::E_LOAD_STATE_DONE);

    // Global and front-end sheets, in ascending name order, each from its own path.
    EXPECT_EQ(sLoads, (std::vector<std::string>{"TextureSheets/PHONE/GLOBALHIRES_TEXT",
                                                "TextureSheets/PHONE/GLOBAL_SHARED",
                                                "TextureSheets/PHONE/UIHIRES_MENUS"}));
    EXPECT_FALSE(IsLoaded(u"INGAME_EFFECTS"));
    EXPECT_FALSE(IsLoaded(u"INGAMEHIRES_HUD"));
    EXPECT_NE(Find(u"UI/ios_style/POST"), nullptr);
    EXPECT_NE(Find(u"Fonts/Corner"), nullptr);
    EXPECT_EQ(Find(u"Effects/scorchmark"), nullptr);

    // Later calls do nothing.
    CGtTexture* post = Find(u"UI/ios_style/POST");
    EXPECT_TRUE(TextureSheetManager::Load());
    EXPECT_EQ(sLoads.size(), 3u);
    EXPECT_EQ(Find(u"UI/ios_style/POST"), post);
}

TEST_F(TextureSheetManagerTest, WithoutAnIndexTheStartUpCompletesInThreeCallsAndFindsNothing)
{
    EXPECT_FALSE(TextureSheetManager::Load());
    EXPECT_FALSE(TextureSheetManager::Load());
    EXPECT_TRUE(TextureSheetManager::Load());
    EXPECT_TRUE(TextureSheetManager::maSheets.empty());
    EXPECT_EQ(CGtTextureArray::maTextures.count(0), 1u) << "the white texture goes into slot 0";
    EXPECT_EQ(Find(u"Effects/glow"), nullptr);
    EXPECT_TRUE(sLoads.empty());
}

TEST_F(TextureSheetManagerTest, ACellIsTheFirstRowsRectangleAndSizeOnItsSheetsSlot)
{
    StartUp();
    CGtTexture* post = Find(u"ui\\IOS_STYLE\\post.png");
    ASSERT_NE(post, nullptr);
    // The texture index is the sheet's slot in CGtTextureArray, not the handle the load hook
    // returned. A cell can therefore stay as it is when its sheet is released and later loaded
    // again under a new handle.
    EXPECT_EQ(post->getTextureIndex(), TextureSheetManager::maSheets.at(u"UIHIRES_MENUS")->miTextureIndex);
    const CGtTexture::Rectangle rectangle(4, 8, 32, 64);
    EXPECT_TRUE(post->getSourceRect().Equals(&rectangle));
    // Width and height come from the row's last two numbers, the drawn size, and not from the 32
    // by 64 rectangle.
    EXPECT_EQ(post->getWidth(), 16);
    EXPECT_EQ(post->getHeight(), 32);
    // Texture coordinates are the rectangle's edges divided by the sheet's side: the low X is 4 /
    // 256 = 0.015625 and the high Y is (8 + 64) / 256 = 0.28125.
    EXPECT_FLOAT_EQ(post->GetLowUVs().X, 4.0f / SheetTest::K_SHEET_SIDE);
    EXPECT_FLOAT_EQ(post->GetHighUVs().Y, 72.0f / SheetTest::K_SHEET_SIDE);

    CGtTexture* shared = Find(u"UI/shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getSourceRect().X, 40) << "the earlier of two rows of one name";
    EXPECT_EQ(Find(u"Effects/glow")->getSourceRect().Width, 64) << "the global row comes first";
}

TEST_F(TextureSheetManagerTest, LookUpsFoldCaseAndSlashesAndDropImageExtensionsLeavingNothingBehind)
{
    const struct {
        const char16_t* path;
        const char16_t* key;
    } cases[] = {
        {u"UI/ios_style/VIGNETTE", u"ui\\ios_style\\vignette"},
        {u"UI\\ios_style\\VIGNETTE.png", u"ui\\ios_style\\vignette"},
        {u"ui/IOS_STYLE/vignette.TGA", u"ui\\ios_style\\vignette"},
        // Every occurrence goes, wherever it stands; other extensions stay.
        {u"UI/a.pngb.tga/C.PNG", u"ui\\ab\\c"},
        {u"UI/NEW_NAME_ENDpng", u"ui\\new_name_endpng"},
        {u"UI/X.jpg", u"ui\\x.jpg"},
        {u"\u00C9T\u00C9", u"\u00C9t\u00C9"}, // only A to Z are lowered
    };
    // In the fourth case .png and .tga are cut from the middle of the path and the extension in
    // capitals goes from its end, which leaves ui\ab\c; the name ending in ENDpng keeps its
    // letters for want of a dot.
    for (const auto& c : cases)
        EXPECT_EQ(TextureSheetManager::NormaliseName(c.path), vystl::wstring(c.key));

    StartUp();
    // A look-up that entered the missing name with a null cell would break code that follows each
    // entry's pointer unchecked, as SheetDictionaryCells below does.
    const size_t entries = TextureSheetManager::mDictionary.size();
    EXPECT_EQ(Find(u"UI/ios_style/MISSING"), nullptr);
    EXPECT_EQ(Find(u""), nullptr);
    EXPECT_EQ(TextureSheetManager::mDictionary.size(), entries) << "a failed look-up enters nothing";
}

TEST_F(TextureSheetManagerTest, TheInGameSwitchSwapsTheFamiliesAndBackAgain)
{
    StartUp();
    CGtTexture* corner = Find(u"Fonts/Corner");
    const int menus = TextureSheetManager::maSheets.at(u"UIHIRES_MENUS")->miTextureIndex;

    Complete(&TextureSheetManager::LoadInGameTextureSheets);
    EXPECT_FALSE(IsLoaded(u"UIHIRES_MENUS"));
    EXPECT_EQ(CGtTextureArray::GetTexture(menus), nullptr) << "the released sheet's slot is empty";
    EXPECT_TRUE(IsLoaded(u"INGAME_EFFECTS"));
    EXPECT_TRUE(IsLoaded(u"INGAMEHIRES_HUD"));
    EXPECT_TRUE(IsLoaded(u"GLOBAL_SHARED"));
    EXPECT_EQ(Find(u"UI/ios_style/POST"), nullptr) << "front-end names are gone";
    EXPECT_NE(Find(u"Effects/scorchmark"), nullptr);
    EXPECT_NE(Find(u"HUD/bar"), nullptr);
    EXPECT_EQ(Find(u"Fonts/Corner"), corner) << "global cells stay";
    // A name a front-end row bears goes with the front end, though its cell came from a global row.
    EXPECT_EQ(Find(u"Effects/glow"), nullptr);

    // Again: nothing changes.
    const size_t loads = sLoads.size();
    CGtTexture* scorch = Find(u"Effects/scorchmark");
    EXPECT_TRUE(TextureSheetManager::LoadInGameTextureSheets());
    EXPECT_EQ(sLoads.size(), loads);
    EXPECT_EQ(Find(u"Effects/scorchmark"), scorch);

    Complete(&TextureSheetManager::LoadFrontEndTextureSheets);
    EXPECT_TRUE(IsLoaded(u"UIHIRES_MENUS"));
    EXPECT_FALSE(IsLoaded(u"INGAME_EFFECTS"));
    EXPECT_EQ(Find(u"Effects/scorchmark"), nullptr);
    ASSERT_NE(Find(u"Effects/glow"), nullptr);
    EXPECT_EQ(Find(u"Effects/glow")->getSourceRect().Width, 64) << "the global row comes first again";
    EXPECT_EQ(Find(u"Fonts/Corner"), corner);
}

// Each name's cell as the dictionary holds it: where its node, key and cell lie, and what the
// cell draws.
struct SheetDictionaryCell {
    // The three addresses serve only as identities: the comparison sets them side by side and
    // never reads through them. Cells with equal numbers in other places therefore count as
    // different.
    const void* node;
    const void* key;
    const CGtTexture* cell;
    int texture, x, y, width, height;
    float sizeX, sizeY;
    bool operator==(const SheetDictionaryCell&) const = default;
};

std::vector<SheetDictionaryCell> SheetDictionaryCells()
{
    std::vector<SheetDictionaryCell> cells;
    // The entry has to be taken by reference: with a copy, the node address stored below would be
    // that of the loop variable and say nothing about the dictionary.
    for (const auto& entry : TextureSheetManager::mDictionary) {
        const CGtTexture& c = *entry.second;
        cells.push_back({&entry, entry.first.data(), &c, c.miTextureIndex, c.mSourceRect.X, c.mSourceRect.Y,
                         c.mSourceRect.Width, c.mSourceRect.Height, c.mSize.X, c.mSize.Y});
    }
    return cells;
}

TEST_F(TextureSheetManagerTest, SwitchesToAndFroKeepEachFamilysCellsWhereTheyWere)
{
    StartUp();
    const std::vector<SheetDictionaryCell> frontEnd = SheetDictionaryCells();
    // The four are POST, glow, shared and Corner; glow and shared have two rows each but one
    // entry. The in-game family below has three: scorchmark, bar and Corner.
    ASSERT_EQ(frontEnd.size(), 4u);
    Complete(&TextureSheetManager::LoadInGameTextureSheets);
    const std::vector<SheetDictionaryCell> inGame = SheetDictionaryCells();
    ASSERT_EQ(inGame.size(), 3u);
    for (int round = 0; round < 2; ++round) {
        Complete(&TextureSheetManager::LoadFrontEndTextureSheets);
        EXPECT_TRUE(SheetDictionaryCells() == frontEnd) << "round " << round;
        EXPECT_EQ(Find(u"HUD/bar"), nullptr) << "a parked cell is never handed out";
        Complete(&TextureSheetManager::LoadInGameTextureSheets);
        EXPECT_TRUE(SheetDictionaryCells() == inGame) << "round " << round;
        EXPECT_EQ(Find(u"UI/shared"), nullptr);
    }
    // A cell entered by hand under a parked name stays until its name's family is dropped; it is
    // then deleted (the parked one stays) and the parked cell comes back after it.
    CGtTexture* byHand = TextureSheetManager::AddTexture(u"UI/shared", new CGtTexture());
    // The cell entered by hand already holds the name, so the parked one has to wait: the switch
    // does not replace a cell that is in use.
    Complete(&TextureSheetManager::LoadFrontEndTextureSheets);
    EXPECT_EQ(Find(u"UI/shared"), byHand);
    // UI/shared is a front-end name, so this switch deletes the cell entered by hand; byHand must
    // not be used from here on.
    Complete(&TextureSheetManager::LoadInGameTextureSheets);
    EXPECT_EQ(Find(u"UI/shared"), nullptr);
    Complete(&TextureSheetManager::LoadFrontEndTextureSheets);
    EXPECT_TRUE(SheetDictionaryCells() == frontEnd);
}

TEST_F(TextureSheetManagerTest, ACallWhoseBudgetRunsOutInTheReleasePassLoadsNoSheet)
{
    StartUp();
    ASSERT_EQ(SheetTest::SheetClock::CountLoaded(), 3);
    // Each sheet loaded or released costs 0.25 s: every call stops after its first change.
    SheetTest::SheetClock::Install(0.25);
    const size_t loads = sLoads.size();
    // A switch releases the sheets it does not want, then loads the wanted ones in name order, and
    // swaps the cells last. Here that takes four calls: one for the release, one for each of the
    // two loads, and a last one that finds no sheet to change and swaps the cells.
    EXPECT_FALSE(TextureSheetManager::LoadInGameTextureSheets());
    EXPECT_FALSE(IsLoaded(u"UIHIRES_MENUS"));
    EXPECT_EQ(sLoads.size(), loads) << "the release pass ran out: no sheet was loaded";
    EXPECT_FALSE(IsLoaded(u"INGAME_EFFECTS"));
    EXPECT_FALSE(IsLoaded(u"INGAMEHIRES_HUD"));
    EXPECT_NE(Find(u"UI/ios_style/POST"), nullptr) << "front-end cells stay until the switch completes";

    EXPECT_FALSE(TextureSheetManager::LoadInGameTextureSheets());
    EXPECT_EQ(sLoads.size(), loads + 1);
    EXPECT_TRUE(IsLoaded(u"INGAMEHIRES_HUD")) << "the first in-game sheet by name";
    EXPECT_FALSE(TextureSheetManager::LoadInGameTextureSheets());
    EXPECT_TRUE(IsLoaded(u"INGAME_EFFECTS"));
    EXPECT_EQ(Find(u"Effects/scorchmark"), nullptr) << "no cells before the switch completes";
    EXPECT_TRUE(TextureSheetManager::LoadInGameTextureSheets());
    EXPECT_NE(Find(u"Effects/scorchmark"), nullptr);
    EXPECT_EQ(Find(u"UI/ios_style/POST"), nullptr);
}

TEST_F(TextureSheetManagerTest, WithinTheBudgetOneCallSwitchesEverySheet)
{
    StartUp();
    // Install counts the loaded sheets anew and sets the time back to zero, so the start-up's own
    // loads are not charged to the switch.
    SheetTest::SheetClock::Install(0.05);
    // Three sheets change (one release, two loads): 0.15 s in all.
    EXPECT_TRUE(TextureSheetManager::LoadInGameTextureSheets());
    // A change costing 0.2 s exactly is still within the budget; the next one crosses it.
    Complete(&TextureSheetManager::LoadFrontEndTextureSheets);
    // The release brings the clock to 0.2 s, which is not above the limit, so INGAMEHIRES_HUD is
    // loaded as well; that makes 0.4 s, and the call ends before INGAME_EFFECTS. A limit that
    // stopped at exactly 0.2 s would load neither.
    SheetTest::SheetClock::Install(0.2);
    EXPECT_FALSE(TextureSheetManager::LoadInGameTextureSheets());
    EXPECT_FALSE(IsLoaded(u"UIHIRES_MENUS"));
    EXPECT_TRUE(IsLoaded(u"INGAMEHIRES_HUD")) << "after the release 0.2 s had passed, not more";
    EXPECT_FALSE(IsLoaded(u"INGAME_EFFECTS"));
}

TEST_F(TextureSheetManagerTest, ReleaseGivesEverythingBackAndTheStartUpRunsAgain)
{
    StartUp();
    Complete(&TextureSheetManager::LoadInGameTextureSheets);
    // Called with the in-game family in place, so that front-end cells are parked at this moment
    // and have to be given back along with those in use.
    TextureSheetManager::Release();
    EXPECT_TRUE(TextureSheetManager::mDictionary.empty());
    EXPECT_TRUE(TextureSheetManager::maParkedCells.empty());
    EXPECT_TRUE(TextureSheetManager::maSheets.empty());
    EXPECT_TRUE(TextureSheetManager::maTexturesFromSheets.empty());
    EXPECT_TRUE(CGtTextureArray::maTextures.empty());
    EXPECT_EQ(TextureSheetManager::meLoadState, TextureSheetManager::E_LOAD_STATE_NOT_STARTED);
    EXPECT_EQ(Complete(&TextureSheetManager::Load), 3);
    EXPECT_NE(Find(u"UI/ios_style/POST"), nullptr);
}

TEST_F(TextureSheetManagerTest, TestCellsEnteredByHandKeepTheFirstOfAName)
{
    CGtTexture* cell = new CGtTexture();
    EXPECT_EQ(TextureSheetManager::AddTexture(u"UI/ios_style/POST", cell), cell);
    // The name folds to the one already entered, so the earlier cell is kept and returned. A
    // caller has to go on with the returned pointer, not with the one it passed in.
    EXPECT_EQ(TextureSheetManager::AddTexture(u"ui/ios_style/post", new CGtTexture()), cell);
    EXPECT_EQ(Find(u"ui\\IOS_STYLE\\post.png"), cell);
}

} // namespace
