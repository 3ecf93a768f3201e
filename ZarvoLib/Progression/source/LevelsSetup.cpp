/*
 * Builds the fixed catalogue: 18 levels for each of three modes, spread over six locations with
 * three intersections each. Setup asks the installed maker for each level, stores it in
 * maOwnedLevels and registers it through the mode's Add function, then AddLocations ties the level
 * names to places. Names and places are both worked out from the level number, so the arithmetic
 * in DisplayName, IntersectionNumber and AddLocations has to agree. A maker must be set before
 * Setup is called.
 */
#include <array>
#include <utility>

#include "Z4Language/StringUtils.h"
#include "ZarvoLibProgression/Levels.h"

namespace ZarvoLib {
namespace {

constexpr std::int32_t KI_NUM_LOCATIONS = 6;
// Six locations times three intersections must equal KI_LEVELS_PER_MODE, since each intersection
// takes one level of each mode.
constexpr std::int32_t KI_INTERSECTIONS_PER_LOCATION = 3;

using AD = AudioDictionary;

struct LocationRow {
    // Serves as the name of the location and of its three intersections, and opens the display
    // names of their levels.
    const char16_t* name;
    std::int32_t starsRequired;
    // Sounds: the first "Location Selected" line, the run of further lines, the ambience loop.
    AD::EAudio firstVoiceOver;
    AD::EAudio furtherVoiceOversFirst;
    AD::EAudio furtherVoiceOversLast;
    AD::EAudio ambience;
};

// Row order carries meaning: row r holds levels 3r + 1 to 3r + 3 of each mode, and
// GetFirstBlockingLocation checks the star thresholds in this order.
constexpr std::array<LocationRow, KI_NUM_LOCATIONS> KA_LOCATIONS = {{
    {u"WINDRUSH", 0, AD::E_VO_TITLE_WINDRUSH, AD::E_VO_LOCATION_WINDRUSH_1, AD::E_VO_LOCATION_WINDRUSH_3,
     AD::E_AMBIENCE_WINDRUSH},
    {u"SKYWING", 15, AD::E_VO_TITLE_SKYWING, AD::E_VO_LOCATION_SKYWING_1, AD::E_VO_LOCATION_SKYWING_3,
     AD::E_AMBIENCE_SKYWING},
    {u"SEACREST", 30, AD::E_VO_TITLE_SEACREST, AD::E_VO_LOCATION_SEACREST_1, AD::E_VO_LOCATION_SEACREST_3,
     AD::E_AMBIENCE_SEACREST},
    {u"ROSWELL", 45, AD::E_VO_TITLE_ROSWELL, AD::E_VO_LOCATION_ROSWELL_1, AD::E_VO_LOCATION_ROSWELL_4,
     AD::E_AMBIENCE_ROSWELL},
    {u"ROCKHAM", 60, AD::E_VO_TITLE_ROCKHAM, AD::E_VO_LOCATION_ROCKHAM_1, AD::E_VO_LOCATION_ROCKHAM_3,
     AD::E_AMBIENCE_ROCKHAM},
    {u"BLUECLAW", 75, AD::E_VO_TITLE_BLUECLAW, AD::E_VO_LOCATION_BLUECLAW_1, AD::E_VO_LOCATION_BLUECLAW_3,
     AD::E_AMBIENCE_BLUECLAW},
}};

// The internal name of level N of a mode: the mode word and N in decimal ("arcade7").
vystl::wstring LevelName(const vystl::wstring& modeWord, std::int32_t number)
{
    return modeWord + System::StringUtils::wToString(number);
}

std::int32_t IntersectionNumber(std::int32_t levelNumber)
{
    // Levels 1, 2 and 3 give 1, 2 and 3, and level 4 starts again at 1.
    return (levelNumber - 1) % KI_INTERSECTIONS_PER_LOCATION + 1;
}

// Location, " & ", the intersection's ordinal and the mode's word: "SEACREST & 1ST ZERU REZI".
vystl::wstring DisplayName(std::int32_t levelNumber, const char16_t* modeWord)
{
    // Arcade level 7 has intersection 6 % 3 + 1 = 1 and row 6 / 3 = 2, SEACREST. The number must
    // lie in 1 to 18: 19 would ask for row 6, past the last one. The mode word brings its own
    // leading space.
    const std::int32_t intersection = IntersectionNumber(levelNumber);
    vystl::wstring name =
        KA_LOCATIONS[static_cast<size_t>((levelNumber - 1) / KI_INTERSECTIONS_PER_LOCATION)].name;
    name += u" & ";
    name += System::StringUtils::wToString(intersection);
    name += Intersection::KA_ORDINAL_SUFFIXES[intersection - 1];
    name += modeWord;
    return name;
}

using AddLevelFunction = void (*)(vystl::wstring, vystl::wstring, std::int32_t, Level*);

Levels::CatalogueLevelMaker gpMakeCatalogueLevel = nullptr;

// Constructs level N of a mode (its awards and its stage) and registers it; a number the maker
// does not know is left out.
void CreateLevel(vystl::vector<std::unique_ptr<Level>>& owned, AddLevelFunction add, std::int32_t typeId,
                 const vystl::wstring& modeWord, const char16_t* displayWord, std::int32_t number)
{
    std::unique_ptr<Level> level = gpMakeCatalogueLevel(typeId, number);
    if (!level)
        return;
    // Ownership is stored before the raw pointer is handed out. Later growth of the list moves the
    // unique_ptrs, not the levels, so registered pointers stay valid.
    owned.push_back(std::move(level));
    add(LevelName(modeWord, number), DisplayName(number, displayWord), IntersectionNumber(number),
        owned.back().get());
}

// The levels 1 to 18 of one mode, in number order.
void CreateModeLevels(vystl::vector<std::unique_ptr<Level>>& owned, AddLevelFunction add, std::int32_t typeId,
                      const vystl::wstring& modeWord, const char16_t* displayWord)
{
    for (std::int32_t number = 1; number <= KI_LEVELS_PER_MODE; ++number)
        CreateLevel(owned, add, typeId, modeWord, displayWord, number);
}

} // namespace

Levels::CatalogueLevelMaker Levels::SetCatalogueLevelMaker(CatalogueLevelMaker maker)
{
    const CatalogueLevelMaker replaced = gpMakeCatalogueLevel;
    gpMakeCatalogueLevel = maker;
    return replaced;
}

void Levels::Setup()
{
    // A second call does nothing, as it would register every level twice. Without a maker the
    // catalogue stays empty, locations included.
    if (!maOwnedLevels.empty() || !gpMakeCatalogueLevel)
        return;
    CreateModeLevels(maOwnedLevels, &AddArcadeLevel, Level::KI_ARCADE_TYPE_ID, K_ARCADE_STRING,
                     u" ZERU REZI");
    CreateModeLevels(maOwnedLevels, &AddEndlessLevel, Level::KI_ENDLESS_TYPE_ID, K_ENDLESS_STRING,
                     u" ZIDI ZUDI");
    CreateModeLevels(maOwnedLevels, &AddClassicLevel, Level::KI_CLASSIC_TYPE_ID, K_CLASSIC_STRING,
                     u" VOVA RA");
    // Level 1 of each mode is open from the start; these are the names GetFactoryState looks for.
    maStartsUnlocked.push_back(LevelName(K_ARCADE_STRING, 1));
    maStartsUnlocked.push_back(LevelName(K_ENDLESS_STRING, 1));
    maStartsUnlocked.push_back(LevelName(K_CLASSIC_STRING, 1));
    AddLocations();
}

bool Levels::IsCatalogueLevelName(const vystl::wstring& name)
{
    // Compares with the 54 generated names, so it works before Setup too. The match is exact:
    // "arcade18" passes, "arcade07" and "arcade19" do not.
    for (const vystl::wstring* mode : {&K_CLASSIC_STRING, &K_ARCADE_STRING, &K_ENDLESS_STRING}) {
        for (std::int32_t number = 1; number <= KI_LEVELS_PER_MODE; ++number) {
            if (name == LevelName(*mode, number))
                return true;
        }
    }
    return false;
}

vystl::wstring Levels::DescribeCatalogueLevelNames()
{
    vystl::wstring text;
    for (const vystl::wstring* mode : {&K_CLASSIC_STRING, &K_ARCADE_STRING, &K_ENDLESS_STRING}) {
        if (!text.empty())
            text += u", ";
        // The result reads "classic1 to classic18, arcade1 to arcade18, endless1 to endless18".
        text += LevelName(*mode, 1) + u" to " + LevelName(*mode, KI_LEVELS_PER_MODE);
    }
    return text;
}

void Levels::AddLocations()
{
    for (std::int32_t location = 0; location < KI_NUM_LOCATIONS; ++location) {
        const LocationRow& row = KA_LOCATIONS[static_cast<size_t>(location)];
        vystl::vector<vystl::wstring> locationLevels;
        for (std::int32_t number = 1; number <= KI_INTERSECTIONS_PER_LOCATION; ++number) {
            // The reverse of the split in DisplayName: location 2 with number 1 gives level 7, and
            // location 5 with number 3 gives level 18.
            const std::int32_t level = KI_INTERSECTIONS_PER_LOCATION * location + number;
            const vystl::vector<vystl::wstring> intersectionLevels = {LevelName(K_ENDLESS_STRING, level),
                                                                      LevelName(K_ARCADE_STRING, level),
                                                                      LevelName(K_CLASSIC_STRING, level)};
            AddIntersection(row.name, location, number, intersectionLevels);
            // After three rounds this holds nine names, grouped by intersection and, within each,
            // endless, arcade, classic.
            locationLevels.insert(locationLevels.end(), intersectionLevels.begin(), intersectionLevels.end());
        }
        AddLocation(row.name, locationLevels, row.starsRequired, AudioDictionary::Range(row.firstVoiceOver),
                    AudioDictionary::Range(row.furtherVoiceOversFirst, row.furtherVoiceOversLast),
                    row.ambience);
    }
}

} // namespace ZarvoLib
