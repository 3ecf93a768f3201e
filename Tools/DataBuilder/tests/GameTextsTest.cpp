// The default data set's texts as the game meets them: every id the game's code names (in its
// sources and in the sound table's subtitles) and every other id of the string table has a real
// English text, and every language writes well-formed placeholders, the English text's
// placeholders, and only characters the fonts draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/EnglishTexts.h"
#include "DataBuilder/LangWriter.h"
#include "DataBuilder/TextTable.h"
#include "ZarvoLibAudioRows/AudioRows.h"

using DataBuilder::TextOrigin;

namespace {

std::string Narrow(std::u16string_view text)
{
    std::string narrow;
    for (char16_t unit : text)
        narrow += unit < 0x80 ? char(unit) : '?';
    return narrow;
}

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// The keys of the string table by id number (the numbers have gaps).
const std::map<int, std::u16string>& KeysByNumber()
{
    static const std::map<int, std::u16string> keys = {
#define ZARVO_STRING_ID(name, number) {number, u"" #name},
#define ZARVO_STRING_ID_KEYED(name, number, key) {number, key},
#include "Z4Strings/StringIdList.inc"
    };
    return keys;
}

bool IsIdentifierCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The names that follow "StringId::" or "S::" (the alias the game's tables use) in a source text.
std::vector<std::string> QualifiedNames(const std::string& text)
{
    std::vector<std::string> found;
    for (size_t colons = text.find("::"); colons != std::string::npos; colons = text.find("::", colons + 2)) {
        size_t qualifier = colons;
        while (qualifier > 0 && IsIdentifierCharacter(text[qualifier - 1]))
            --qualifier;
        const std::string_view scope(text.data() + qualifier, colons - qualifier);
        if (scope != "StringId" && scope != "S")
            continue;
        size_t end = colons + 2;
        while (end < text.size() && IsIdentifierCharacter(text[end]))
            ++end;
        found.emplace_back(text, colons + 2, end - colons - 2);
    }
    return found;
}

// The ids the game's code names: "StringId::NAME" or "S::NAME"
// in the sources of the game's packages, tests, benchmarks, fuzz targets and tools left out,
// and the subtitles of the sound table's rows. The key of an id whose key ends in a space is given
// as its name, as the sources spell it.
std::set<std::string> IdsTheGameNames()
{
    std::set<std::string> names;
    for (const auto& [number, key] : KeysByNumber())
        names.insert(Narrow(key.substr(0, key.find(u' '))));

    std::set<std::string> named;
    const std::filesystem::path root = ZARVO_SOURCE_DIR;
    const std::set<std::string> skipped = {"tests", "bench", "fuzz", "Tools", "build", "golden"};
    auto it = std::filesystem::recursive_directory_iterator(root);
    for (; it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string leaf = it->path().filename().string();
        if (it->is_directory()) {
            if (skipped.count(leaf) != 0 || leaf.starts_with(".") || leaf.starts_with("build"))
                it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (extension != ".cpp" && extension != ".h" && extension != ".inc")
            continue;
        if (leaf == "StringIdList.inc")
            continue;
        std::ifstream file(it->path());
        std::stringstream source;
        source << file.rdbuf();
        for (const std::string& name : QualifiedNames(source.str())) {
            if (names.count(name) != 0)
                named.insert(name);
        }
    }
    for (const ZarvoLib::AudioRows::Row& row : ZarvoLib::AudioRows::gaRows) {
        const std::u16string& key = KeysByNumber().at(row.meSubtitle);
        named.insert(Narrow(key.substr(0, key.find(u' '))));
    }
    return named;
}

// A text's placeholders ("{0}" to "{9}") and tags ("<...>"), sorted, or an error saying what is
// malformed: a brace or angle bracket that does not open or close one, or a number above 9 (a text
// object keeps ten values).
struct Markers {
    std::vector<std::u16string> found;
    std::string error;
};

Markers MarkersOf(std::u16string_view text)
{
    Markers markers;
    for (size_t i = 0; i < text.size() && markers.error.empty(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'{') {
            const size_t close = text.find(u'}', i);
            const std::u16string_view digits = text.substr(i + 1, close == text.npos ? 0 : close - i - 1);
            if (close == text.npos || digits.size() != 1 || digits[0] < u'0' || digits[0] > u'9')
                markers.error = "malformed placeholder at " + std::to_string(i);
            else
                markers.found.emplace_back(text.substr(i, close - i + 1));
            i = close == text.npos ? i : close;
        } else if (unit == u'<') {
            const size_t close = text.find_first_of(u"<>", i + 1);
            if (close == text.npos || text[close] != u'>' || close == i + 1)
                markers.error = "unclosed tag at " + std::to_string(i);
            else
                markers.found.emplace_back(text.substr(i, close - i + 1));
            i = close == text.npos ? i : close;
        } else if (unit == u'}' || unit == u'>') {
            markers.error = "stray '" + std::string(1, char(unit)) + "' at " + std::to_string(i);
        }
    }
    std::sort(markers.found.begin(), markers.found.end());
    return markers;
}

std::string Joined(const std::vector<std::u16string>& parts)
{
    std::string joined;
    for (const std::u16string& part : parts)
        joined += Narrow(part);
    return joined;
}

std::string Code(size_t language)
{
    return DataBuilder::LangFileCodes()[language];
}

} // namespace

TEST(GameTexts, TheMarkerCheckTellsWellFormedTextsFromBrokenOnes)
{
    const struct {
        const char16_t* text;
        const char* markers;
        bool wellFormed;
    } cases[] = {
        {u"plain words", "", true},
        {u"{1} beat {0}, {0}!", "{0}{0}{1}", true},
        {u"<colour dark grey>000</colour>", "</colour><colour dark grey>", true},
        {u"Score {a}", "", false},
        {u"Score {10}", "", false}, // a text object keeps the values 0 to 9
        {u"Score {0", "", false},
        {u"Score 0}", "", false},
        {u"{}", "", false},
        {u"a < b", "", false},
        {u"<colour <red>", "", false},
        {u"a > b", "", false},
    };
    for (const auto& c : cases) {
        const Markers markers = MarkersOf(c.text);
        EXPECT_EQ(markers.error.empty(), c.wellFormed) << Narrow(c.text) << ": " << markers.error;
        if (c.wellFormed) {
            EXPECT_EQ(Joined(markers.found), c.markers) << Narrow(c.text);
        }
    }
}

TEST(GameTexts, EveryIdTheGameNamesHasARealEnglishText)
{
    const std::set<std::string> named = IdsTheGameNames();
    // The scan finds what the game names; a scan that found nothing would prove nothing.
    for (const char* id : {"RESULTS_PUNT_2", "RESULTS_SNOWSHUNTS_2", "MAINMENU_PLAY", "PROPTYPE_LIGHTHOUSE",
                           "SUBT_Features_ZORI_101124_18", "VEHICLE_GARBAGE_TRUCK", "TIPS_MISC_01"})
        EXPECT_EQ(named.count(id), 1u) << id;
    EXPECT_GT(named.size(), 900u);
    for (const std::string& name : named) {
        const TextOrigin origin = DataBuilder::MakeDefaultText(0, Widen(name)).origin;
        EXPECT_NE(origin, TextOrigin::FROM_NAME) << name << " would show a text made from its name";
    }
}

TEST(GameTexts, EveryIdHasAnEnglishText)
{
    size_t own = 0;
    for (const std::u16string& key : DataBuilder::StringIdNames()) {
        const DataBuilder::DefaultText text = DataBuilder::MakeDefaultText(0, key);
        EXPECT_NE(text.origin, TextOrigin::FROM_NAME) << Narrow(key) << " has no English text";
        if (text.origin != TextOrigin::EMPTY) {
            EXPECT_FALSE(text.text.empty()) << Narrow(key);
        }
        own += text.origin == TextOrigin::OWN ? 1 : 0;
    }
    // Every English text names an id of the game: a misspelt name would leave the id without one.
    EXPECT_EQ(own, DataBuilder::EnglishTextCount());
    EXPECT_TRUE(DataBuilder::EnglishTextsAreSorted());
}

// The ids whose English texts take values, with the placeholders the game fills: a text that drops
// one loses a value, a text with one the game does not fill shows "{n}" on screen. Number formats,
// the shared texts and the star awards (whose placeholders follow the award's type, checked with
// the level catalogue) are left to their own tests.
TEST(GameTexts, EnglishTextsCarryThePlaceholdersTheGameFills)
{
    const std::map<std::string, std::string> filled = {
        {"ACHIEVEMENT_BLAST_ZONE", "{0}"},
        {"ACHIEVEMENT_BUTTON_MASHER", "{0}"},
        {"ACHIEVEMENT_CHAIN_REACTION", "{0}"},
        {"ACHIEVEMENT_DAMAGE_LIMITATION", "{0}"},
        {"ACHIEVEMENT_MAXIMUM_WITHDRAWL", "{0}"},
        {"ACHIEVEMENT_PURE_GOLD", "{0}"},
        {"ACHIEVEMENT_SCATTERSHOT", "{0}"},
        {"ACHIEVEMENT_SET_EM_UP", "{0}"},
        {"ACHIEVEMENT_THE_BIG_BANG", "{0}"},
        {"ACHIEVEMENT_TRAIL_OF_DESTRUCTION", "{0}"},
        {"ATTEMPT", "{0}"},
        {"ATTEMPTS", "{0}"},
        {"CHALLENGING_GAMERTAG", "{0}"},
        {"FERROBY_ADDING_FRIEND_BODY", "{0}"},
        {"FERROBY_ADD_FRIEND_FAILED", "{0}"},
        {"FRIENDS_REC_MORE_THAN_TWO", "{0}{1}{2}"},
        {"FRIENDS_REC_ONE", "{0}"},
        {"FRIENDS_REC_TWO", "{0}{1}"},
        {"FY_BEAT", "{0}"},
        {"FY_YOU_BEAT", "{0}"},
        {"HUDMESSAGE_SUPERMULTIPLIER_BOTTOMLINE", "{0}{1}"},
        {"HUDMESSAGE_VEHICLES_ESCAPED", "{0}"},
        {"HUD_EXPLOSIONCOMBO", "{0}"},
        {"HUD_EXPLOSION_CHAIN_SCORE", "{0}"},
        {"HUD_PROP_CHAIN_SCORE", "{0}"},
        {"NEXT_VEHICLE_UNLOCK_THRESHOLD", "{0}"},
        {"PARTY_RESULTS_TEAM", "{0}"},
        {"POPUP_SERVER_NOT_AVAILABLE_ERROR_CODE", "{0}"},
        {"PRESENCE_PLAYING_GAME_MODE", "{0}"},
        {"PROFILES_USE_GUEST_OR_CREATE_NEW", "{0}"},
        {"STARS_TO_UNLOCK_VEHICLE", "{0}"},
        {"STAR_THRESHOLD_DESCRIPTION", "{0}"},
        {"VERSION_NUMBER", "{0}"},
        // The account settings' heading: the player's name and the account's email address.
        {"SIGN_IN_VY_ACCOUNT_SUBTITLE", "{0}{1}"},
        // Texts of screens still to come, written for the values their screens will give.
        {"ALERT_BEAT_YOU", "{0}"},
        {"ALERT_BEAT_YOU_SINGLE", "{0}"},
        {"ALERT_CHALLENGE_RESULTS_WAITING", "{0}"},
        {"ALERT_JUMP_TO_RECOMMENDS", "{0}"},
        {"PARTY_RESULTS_TEAM_LEADS", "{0}"},
        {"PARTY_RESULTS_TEAM_WINS", "{0}"},
        {"PARTY_ROUND_NUMBER", "{0}"},
        {"PARTY_TEAM_GET_READY", "{0}"},
        {"RESULTS_BREAKDOWN_NEXT_THRESHOLD_PLURAL", "{0}"},
        {"RESULTS_NEW_EVENTS_UNLOCKED", "{0}"},
    };
    for (const std::u16string& key : DataBuilder::StringIdNames()) {
        const DataBuilder::DefaultText text = DataBuilder::MakeDefaultText(0, key);
        const std::string name = Narrow(key);
        if (text.origin != TextOrigin::OWN || name.find("_BONUS_STAR_") != std::string::npos)
            continue;
        const Markers markers = MarkersOf(text.text);
        const auto expected = filled.find(name);
        EXPECT_EQ(Joined(markers.found), expected != filled.end() ? expected->second : "") << name;
    }
}

class LanguageTexts : public testing::TestWithParam<size_t> { };

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageTexts, testing::Range<size_t>(0, 5),
                         [](const testing::TestParamInfo<size_t>& param) {
                             std::string code = Code(param.param);
                             std::replace(code.begin(), code.end(), '-', '_');
                             return code;
                         });

TEST_P(LanguageTexts, OwnTableIsSortedAndNamesOnlyIdsOfTheGame)
{
    const DataBuilder::TextTable* table = DataBuilder::LanguageTextTable(GetParam());
    if (table == nullptr)
        GTEST_SKIP() << "English has its own checks";
    EXPECT_TRUE(DataBuilder::IsSortedByName(table->texts));
    std::set<std::u16string> names;
    for (const std::u16string& key : DataBuilder::StringIdNames())
        names.insert(key.substr(0, key.find(u' ')));
    for (const DataBuilder::NamedText& text : table->texts) {
        EXPECT_EQ(names.count(std::u16string(text.name)), 1u) << Narrow(text.name) << " is no id of the game";
        // The formats and the texts shared by every language are not the table's to change.
        EXPECT_EQ(DataBuilder::MakeDefaultText(GetParam(), text.name).origin, TextOrigin::OWN)
            << Narrow(text.name) << " is written from elsewhere";
    }
}

// The online pages with nothing to show say so and, on a second line, what the player can do.
TEST_P(LanguageTexts, TheOnlinePagesEmptyTextsSayWhatThePlayerCanDo)
{
    for (const char16_t* key : {u"NO_FRIEND_RECS", u"NO_RECS_SUGGEST", u"NO_CHALLENGE_IN_PROGRESS"}) {
        const std::u16string text = DataBuilder::MakeDefaultText(GetParam(), key).text;
        const size_t line = text.find(u'\n');
        ASSERT_NE(line, std::u16string::npos) << Code(GetParam()) << " " << Narrow(key);
        EXPECT_GT(line, 0u) << Code(GetParam()) << " " << Narrow(key);
        EXPECT_GT(text.size(), line + 10) << Code(GetParam()) << " " << Narrow(key) << ": what to do";
        EXPECT_EQ(text.find(u'\n', line + 1), std::u16string::npos) << "two lines";
    }
}

TEST_P(LanguageTexts, WriteOnlyCharactersTheFontsDraw)
{
    const std::u16string& set = DataBuilder::DefaultCharacterSet();
    for (const std::u16string& key : DataBuilder::StringIdNames()) {
        const std::u16string text = DataBuilder::MakeDefaultText(GetParam(), key).text;
        for (char16_t unit : text)
            EXPECT_NE(set.find(unit), std::u16string::npos)
                << Code(GetParam()) << " " << Narrow(key) << ": U+" << std::hex << int(unit);
    }
}

TEST_P(LanguageTexts, KeepTheEnglishPlaceholdersWellFormed)
{
    for (const std::u16string& key : DataBuilder::StringIdNames()) {
        const DataBuilder::DefaultText text = DataBuilder::MakeDefaultText(GetParam(), key);
        const Markers markers = MarkersOf(text.text);
        EXPECT_EQ(markers.error, "") << Code(GetParam()) << " " << Narrow(key);
        // The formats are each language's own; every other text fills the English text's values.
        if (text.origin == TextOrigin::FORMAT)
            continue;
        const Markers english = MarkersOf(DataBuilder::MakeDefaultText(0, key).text);
        EXPECT_EQ(Joined(markers.found), Joined(english.found)) << Code(GetParam()) << " " << Narrow(key);
    }
}

TEST_P(LanguageTexts, AnIdTheTableLacksShowsTheEnglishTextMarked)
{
    const DataBuilder::TextTable* table = DataBuilder::LanguageTextTable(GetParam());
    if (table == nullptr)
        GTEST_SKIP() << "English marks nothing";
    std::string letters = Code(GetParam()).substr(0, 2);
    std::transform(letters.begin(), letters.end(), letters.begin(),
                   [](char c) { return char(c - 'a' + 'A'); });
    const std::u16string marker = u" (" + Widen(letters) + u")";
    for (const std::u16string& key : DataBuilder::StringIdNames()) {
        const DataBuilder::DefaultText text = DataBuilder::MakeDefaultText(GetParam(), key);
        const std::u16string name = key.substr(0, key.find(u' '));
        if (const char16_t* own = DataBuilder::FindText(table->texts, name)) {
            EXPECT_EQ(text.text, own) << Narrow(key);
        } else if (text.origin == TextOrigin::MARKED_ENGLISH) {
            EXPECT_EQ(text.text, DataBuilder::EnglishText(name) + marker) << Narrow(key);
        }
    }
}

// A translator sets the table's complete flag (in its own source file) once every id has a text;
// from then on an id the table lacks fails here.
TEST_P(LanguageTexts, ACompleteTableHasEveryId)
{
    const DataBuilder::TextTable* table = DataBuilder::LanguageTextTable(GetParam());
    if (table != nullptr && !table->complete)
        GTEST_SKIP() << Code(GetParam()) << " is not complete yet: its table's complete flag is off";
    for (const std::u16string& key : DataBuilder::StringIdNames()) {
        const TextOrigin origin = DataBuilder::MakeDefaultText(GetParam(), key).origin;
        EXPECT_TRUE(origin != TextOrigin::MARKED_ENGLISH && origin != TextOrigin::FROM_NAME)
            << Code(GetParam()) << " has no text of its own for " << Narrow(key);
    }
}
