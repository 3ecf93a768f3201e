/*
 * Checks the sound table gaRows against lists written out by hand, so that a row changed by
 * mistake disagrees with one of them. Categories and load stages are compared as whole sets of
 * ids, built from inclusive spans by Expand. Paths, volumes and voice-over groups are checked for
 * form and then at chosen rows. Subtitles are derived again from each speech row's file name
 * through the string table, with listed exceptions. A deliberate change to the table needs the
 * matching list and totals here changed too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Z4Strings/StringMap.h"
#include "ZarvoLibAudioRows/AudioRows.h"

namespace {

using namespace ZarvoLib::AudioRows;
namespace S = ZarvoLib::StringId;

// A run of row ids with both ends included; a single row has first equal to last.
struct Span {
    int first;
    int last;
};

// Turns spans into the set of ids they cover: {56, 57} and {119, 119} give 56, 57 and 119.
// Overlapping spans merge silently, which is why totals are checked separately.
std::set<int> Expand(const std::vector<Span>& spans)
{
    std::set<int> ids;
    for (const Span& span : spans)
        for (int id = span.first; id <= span.last; ++id)
            ids.insert(id);
    return ids;
}

// Converts each code unit to one char, so only ASCII text comes through intact. That is enough for
// the names and paths compared and printed here.
template <class Text>
std::string Narrow(const Text& text)
{
    return std::string(text.begin(), text.end());
}

// A bare pointer has no begin or end, so it is wrapped in a string and passed to the template
// above. The pointer must not be null.
std::string Narrow(const char16_t* text)
{
    return Narrow(std::u16string(text));
}

// The rows of each category, as the table of categories lists them (kept apart from the rows so
// that each checks the other).
TEST(AudioRows, EachCategoryHoldsTheRowsItIsListedWith)
{
    const std::vector<std::pair<EMixerType, std::vector<Span>>> categories = {
        {E_MIXER_HUD_STINGER, {{56, 57}, {119, 119}, {135, 140}, {605, 605}, {608, 608}, {611, 614}}},
        {E_MIXER_SPARE_1, {}},
        {E_MIXER_FEATURE_EFFECT,
         {{58, 58},
          {69, 75},
          {79, 79},
          {88, 88},
          {91, 96},
          {98, 103},
          {105, 107},
          {126, 128},
          {131, 131},
          {133, 134},
          {143, 144}}},
        {E_MIXER_FEATURE_MUSIC, {{68, 68}, {78, 78}, {80, 80}, {83, 83}, {85, 85}, {89, 89}}},
        {E_MIXER_SPECIAL_VEHICLE_JINGLE,
         {{53, 53}, {77, 77}, {121, 124}, {130, 130}, {585, 585}, {595, 595}}},
        {E_MIXER_FEATURE_LOOP,
         {{10, 10},
          {81, 82},
          {84, 84},
          {86, 87},
          {90, 90},
          {97, 97},
          {125, 125},
          {129, 129},
          {132, 132},
          {606, 607},
          {609, 610}}},
        {E_MIXER_VOICE_OVER, {{11, 18}, {115, 117}, {225, 584}, {597, 603}, {615, 677}, {682, 744}}},
        {E_MIXER_RADIO_VOICE_OVER, {}},
        {E_MIXER_CHAIN_EXPLOSION, {{166, 174}}},
        {E_MIXER_CASH, {{59, 62}, {104, 104}}},
        {E_MIXER_PUNT, {{22, 27}}},
        {E_MIXER_HIGH_SCORE, {{51, 51}}},
        {E_MIXER_BELL, {{66, 67}}},
        {E_MIXER_INTERFACE,
         {{28, 28},
          {42, 44},
          {52, 52},
          {109, 114},
          {118, 118},
          {120, 120},
          {146, 165},
          {586, 586},
          {596, 596},
          {678, 681},
          {745, 747}}},
        {E_MIXER_REWARD, {{45, 50}, {63, 65}, {76, 76}}},
        {E_MIXER_LEVEL_END, {{55, 55}, {604, 604}}},
        {E_MIXER_IMPACT, {{1, 1}, {21, 21}, {41, 41}, {54, 54}, {196, 221}}},
        {E_MIXER_EXPLOSION_LARGE, {{35, 40}}},
        {E_MIXER_EXPLOSION_MEDIUM, {{19, 19}, {32, 34}}},
        {E_MIXER_EXPLOSION_SMALL, {{29, 31}}},
        {E_MIXER_SKID, {{20, 20}, {222, 224}}},
        {E_MIXER_ENGINE, {{108, 108}, {141, 142}, {182, 195}, {587, 594}}},
        {E_MIXER_HORN, {{0, 0}, {2, 9}}},
        {E_MIXER_SPARE_23, {}},
        {E_MIXER_PLAYLIST_MUSIC, {}},
        {E_MIXER_AMBIENCE, {{145, 145}, {175, 181}}},
        {E_MIXER_DYNAMIC_MUSIC, {}},
    };
    // Ties the list to the enum: raising the number of mixer types without adding an entry here
    // stops the test. Categories without rows are listed with no spans, so a row that strays into
    // one is noticed.
    ASSERT_EQ(categories.size(), size_t(KI_NUM_MIXER_TYPES));
    for (const auto& [category, spans] : categories) {
        std::set<int> found;
        for (int id = 0; id < KI_NUM_ROWS; ++id)
            if (gaRows[id].meMixerType == category)
                found.insert(id);
        // Comparing whole sets catches both a row missing from the category and one that does not
        // belong there.
        EXPECT_EQ(found, Expand(spans)) << "category " << category;
    }
    // Checks the list itself, not the table: 8 + 3 + 360 + 7 + 63 + 63 = 504 speech rows. The
    // subtitle test's total builds on this number.
    EXPECT_EQ(Expand({{11, 18}, {115, 117}, {225, 584}, {597, 603}, {615, 677}, {682, 744}}).size(), 504u);
}

TEST(AudioRows, EachLoadStageHoldsItsRows)
{
    // The count is written apart from the spans, so a slip in one shows against the other. The
    // three counts, 179 + 128 + 441, add up to the 748 rows of the table.
    struct Case {
        ELoadStage stage;
        size_t count;
        std::vector<Span> spans;
    };
    const Case cases[] = {
        {E_LOAD_STAGE_STARTUP,
         179,
         {{45, 47},
          {52, 52},
          {54, 54},
          {63, 65},
          {76, 76},
          {141, 156},
          {175, 181},
          {189, 195},
          {198, 198},
          {209, 209},
          {213, 213},
          {225, 314},
          {375, 403},
          {564, 569},
          {574, 580},
          {729, 731},
          {746, 747}}},
        {E_LOAD_STAGE_PARTY, 128, {{615, 728}, {732, 745}}},
        {E_LOAD_STAGE_LEVEL,
         441,
         {{0, 44},
          {48, 51},
          {53, 53},
          {55, 62},
          {66, 75},
          {77, 140},
          {157, 174},
          {182, 188},
          {196, 197},
          {199, 208},
          {210, 212},
          {214, 224},
          {315, 374},
          {404, 563},
          {570, 573},
          {581, 614}}},
    };
    for (const Case& c : cases) {
        std::set<int> found;
        for (int id = 0; id < KI_NUM_ROWS; ++id)
            if (gaRows[id].meLoadStage == c.stage)
                found.insert(id);
        EXPECT_EQ(found.size(), c.count) << "stage " << c.stage;
        EXPECT_EQ(found, Expand(c.spans)) << "stage " << c.stage;
    }
}

TEST(AudioRows, PathsVolumesAndGroupsKeepTheirForm)
{
    int motion = 0;
    for (int id = 0; id < KI_NUM_ROWS; ++id) {
        const Row& row = gaRows[id];
        const std::u16string path = row.mpPath;
        SCOPED_TRACE(id);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the path begins with this prefix.
        EXPECT_TRUE(path.rfind(u"Audio/", 0) == 0 ||
                    (id == 119 && path.rfind(u"../ContentMusic/Audio/Music/", 0) == 0))
            << Narrow(path);
        EXPECT_EQ(path.find(u'\\'), std::u16string::npos);
        // Row 119 begins with "../", so its search for a dot starts at index 3, just past those
        // characters.
        EXPECT_EQ(path.find(u'.', id == 119 ? 3 : 0), std::u16string::npos) << "no extension";
        // Both bounds are inclusive; row 175 sits exactly on the lower one.
        EXPECT_GE(row.mfVolume, 0.06f);
        EXPECT_LE(row.mfVolume, 1.0f);
        if (row.meMixerType == E_MIXER_VOICE_OVER) {
            EXPECT_EQ(path.rfind(u"Audio/VO 2/", 0), 0u) << Narrow(path);
        }
        EXPECT_GE(row.miVoiceOverGroup, -1);
        EXPECT_LE(row.miVoiceOverGroup, 1);
        motion += path.find(u"Motion") != std::u16string::npos ? 1 : 0;
    }
    // The spans hold 63 + 47 + 14 + 2 rows. The search is case-sensitive and looks at the whole
    // path, folders included.
    EXPECT_EQ(motion, 126) << "rows 615-677, 682-728, 731-744 and 746-747";

    // Rows that share a resource, and rows whose volume differs from the others of their run.
    EXPECT_EQ(std::u16string(gaRows[58].mpPath), u"Audio/Alerts/hudmessage_out");
    // One side is made a string so that the text is compared; two bare pointers would compare
    // addresses.
    EXPECT_EQ(std::u16string(gaRows[156].mpPath), gaRows[58].mpPath);
    EXPECT_EQ(std::u16string(gaRows[63].mpPath), u"Audio/Incidentals/Whoosh_Short");
    EXPECT_EQ(std::u16string(gaRows[67].mpPath), gaRows[63].mpPath);
    EXPECT_EQ(std::u16string(gaRows[174].mpPath), gaRows[173].mpPath);
    EXPECT_EQ(std::u16string(gaRows[22].mpPath), u"Audio/Alerts/punt01");
    EXPECT_EQ(std::u16string(gaRows[12].mpPath), u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_1");
    EXPECT_EQ(std::u16string(gaRows[119].mpPath), u"../ContentMusic/Audio/Music/Aftermath/Zudav Over sfx_01");
    EXPECT_EQ(std::u16string(gaRows[747].mpPath), u"Audio/Motion/score_count");
    const std::pair<int, float> volumes[] = {{9, 1.0f},    {2, 0.3f},    {58, 0.3f},    {156, 0.45f},
                                             {67, 0.38f},  {175, 0.06f}, {181, 0.071f}, {185, 0.43f},
                                             {187, 0.33f}, {521, 0.85f}, {532, 0.85f},  {533, 1.0f},
                                             {592, 1.0f},  {591, 0.4f},  {92, 1.0f}};
    // The comparison is exact, so a volume in the table must round to the same float as the
    // literal here.
    for (const auto& [id, volume] : volumes)
        EXPECT_EQ(gaRows[id].mfVolume, volume) << id;
    // Rows 320 and 321 are neighbours in the same load stage but differ in group, so the group
    // cannot be worked out from the stage.
    EXPECT_EQ(gaRows[321].miVoiceOverGroup, 0);
    EXPECT_EQ(gaRows[320].miVoiceOverGroup, 1);
    // Row 678 has a group although its category is the interface one, so a group does not imply
    // the speech category.
    EXPECT_EQ(gaRows[678].miVoiceOverGroup, 0);
    EXPECT_EQ(gaRows[745].miVoiceOverGroup, -1);
}

// A speech row's subtitle is "SUBT_" and its file name, names compared without regard to case and
// ignoring the trailing space a few names have, but for the rows below.
TEST(AudioRows, SpeechRowsCarryTheSubtitleOfTheirFileName)
{
    // byName finds an id by its lower-case key, while names keeps the original case for failure
    // messages.
    std::map<std::string, S::EStringId> byName;
    std::map<int, std::string> names;
    for (const auto& [name, id] : *ZarvoLib::StringMap::getStringIds()) {
        std::string key = Narrow(name);
        // Trailing spaces go before the name is stored in either map; the empty test must come
        // first because back() needs a character.
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        names[id] = key;
        // tolower is undefined for negative values other than EOF, and char may be signed, hence
        // the cast to unsigned char.
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Names that differ only in case or trailing spaces share a key, and the one visited last
        // stays.
        byName[key] = id;
    }
    // Rows whose subtitle is given outright. They are looked up before the path is used, so their
    // file names play no part.
    const std::map<int, S::EStringId> exceptions = {
        {225, S::VEHICLE_DUST_STORM_BUGGY},
        {226, S::VEHICLE_P12_SPORTS_CAR},
        {227, S::VEHICLE_VEGAS_SALOON},
        {228, S::VEHICLE_4x4_VELKRANE},
        {229, S::VEHICLE_B_TEAM_VAN},
        {230, S::VEHICLE_ARMOURED_TRUCK},
        {231, S::VEHICLE_GARBAGE_TRUCK},
        // The string table names the intro lines' subtitles after another word.
        {232, S::SUBT_ZudavIntro_RADUV_110307_2},
        {234, S::SUBT_CRASHINTRO_RADUV_110307_3},
        {235, S::SUBT_CRASHINTRO_RADUV_110307_4},
        {236, S::SUBT_CRASHINTRO_RADUV_110307_5},
        {373, S::SUBT_MOTION_PARTY_PICKSUPS_124},
        {402, S::SUBT_Rewards_ZORI_101124_19},
        {495, S::SUBT_Features_ZORI_101124_141},
        {579, S::SUBT_MOTION_PARTY_PICKSUPS_123},
        {601, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_7},
        {602, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_8},
        {603, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_9},
        {627, S::SUBT_MOTION_PARTY_SPLIT_7},
        {729, S::SUBT_MOTION_PARTY_B_ROLL_109},
        {730, S::SUBT_MOTION_PARTY_B_ROLL_110},
    };
    // Speech rows that carry no subtitle: 8 + 3 + 1 + 1 = 13.
    const std::set<int> silent = Expand({{11, 18}, {115, 117}, {403, 403}, {496, 496}});
    int subtitled = 0;
    for (int id = 0; id < KI_NUM_ROWS; ++id) {
        const Row& row = gaRows[id];
        // Stays in force for silent rows and for other categories, so a subtitle on a row that is
        // not speech fails as well.
        S::EStringId expected = S::EMPTY_STRING;
        if (row.meMixerType == E_MIXER_VOICE_OVER && silent.count(id) == 0) {
            if (exceptions.count(id) != 0) {
                expected = exceptions.at(id);
            } else {
                const std::string path = Narrow(row.mpPath);
                // Takes what follows the last slash: a path ending in
                // "/Exclamations_ZORI_101124_8" becomes "subt_exclamations_zori_101124_8" once
                // lowered. Without a slash, npos + 1 wraps to 0 and the whole path is used.
                std::string key = "subt_" + path.substr(path.rfind('/') + 1);
                for (char& c : key)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // Ends the test on an unknown key, since at() on the next line would throw.
                ASSERT_EQ(byName.count(key), 1u) << id << " " << key;
                expected = byName.at(key);
            }
            ++subtitled;
        }
        EXPECT_EQ(row.meSubtitle, expected) << id << " " << names[row.meSubtitle];
    }
    // The 504 speech rows less the 13 silent ones. The count guards against the loop skipping rows
    // unnoticed.
    EXPECT_EQ(subtitled, 491);
    EXPECT_EQ(gaRows[12].meSubtitle, S::EMPTY_STRING);
    EXPECT_EQ(gaRows[574].meSubtitle, S::SUBT_Exclamations_ZORI_101124_8);
    // Matches because the space was stripped from the key, while the id still belongs to the full
    // name.
    EXPECT_EQ(gaRows[301].meSubtitle, S::SUBT_FerrobyAlert_RADUV_110307_9) << "its name ends with a space";
}

} // namespace
