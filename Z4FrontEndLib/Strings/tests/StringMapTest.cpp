/*
 * Checks the compiled name table and the map built from it, both against ids listed by hand and
 * against each other. Lookups cover names that must be found and near misses that must not, and
 * the counts show that named and unused numbers together fill the whole range. The tests only read
 * the shared map; the last one builds a second map of its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "StringIdNames.h"
#include "VySTL/allocator.h"
#include "Z4Strings/StringId.h"
#include "Z4Strings/StringMap.h"

namespace {

using ZarvoLib::StringMap;
namespace StringId = ZarvoLib::StringId;

static_assert(sizeof(StringId::EStringId) == 4);
static_assert(StringId::K_COUNT == 1885);
// The highest named id is 1884, so the "no id" value lies one past it and cannot be mistaken for a
// text.
static_assert(StringId::K_NONE == 1885);

// The number is written out beside the enumerator because the enumerator follows the list: if an
// entry were renumbered, only the plain number would show it.
struct NamedId {
    const char16_t* mpKey;
    StringId::EStringId meId;
    int miNumber;
};

// Checked by hand against the list of ids: the ends, the numbers on both sides of each unused
// range, mixed case, keys ending with a space, misspellings and near neighbours.
const NamedId KA_NAMED_IDS[] = {
    {u"ABOUT_ABOUT", StringId::ABOUT_ABOUT, 0},
    {u"ALERT_CHALLENGE_RESULT_WAITING", StringId::ALERT_CHALLENGE_RESULT_WAITING, 38},
    {u"ALERT_CHALLENGE_RESULTS_WAITING", StringId::ALERT_CHALLENGE_RESULTS_WAITING, 39},
    {u"BUTTONPROMPT_BACK", StringId::BUTTONPROMPT_BACK, 94},
    {u"BUTTONPROMPT_CONNECT", StringId::BUTTONPROMPT_CONNECT, 96},
    {u"BUYNOW_POPUP_CANCEL", StringId::BUYNOW_POPUP_CANCEL, 113},
    {u"CHAL_CALL_TO_ACTION", StringId::CHAL_CALL_TO_ACTION, 122},
    {u"EMPTY_STRING", StringId::EMPTY_STRING, 255},
    {u"FORMAT_CURRENCY", StringId::FORMAT_CURRENCY, 293},
    {u"FORMAT_PERCENTAGE", StringId::FORMAT_PERCENTAGE, 302},
    {u"FORMAT_THOUSANDS_SEPARATOR", StringId::FORMAT_THOUSANDS_SEPARATOR, 303},
    {u"FORMAT_X", StringId::FORMAT_X, 307},
    {u"Motion_Party_Main_Menu_Green", StringId::Motion_Party_Main_Menu_Green, 470},
    {u"MAKE_FRIENDS_ID", StringId::MAKE_FRIENDS_ID, 504},
    {u"Make_New_Friends", StringId::Make_New_Friends, 505},
    {u"Make_New_Friends_title", StringId::Make_New_Friends_title, 506},
    {u"no_recs", StringId::no_recs, 530},
    {u"NO_RECS_SUGGEST", StringId::NO_RECS_SUGGEST, 531},
    {u"NOT_SIGNED_IN_TO_PROFILE__MESSAGE", StringId::NOT_SIGNED_IN_TO_PROFILE__MESSAGE, 532},
    {u"PAUSEMENU_TOOL_TIP_ACHIEVEMENTS", StringId::PAUSEMENU_TOOL_TIP_ACHIEVEMENTS, 656},
    {u"PAUSEMENU_TOOL_TIP_EXIT_GAME", StringId::PAUSEMENU_TOOL_TIP_EXIT_GAME, 658},
    {u"POPUP_FERROBY_SERVER_NOT_AVAILABLE", StringId::POPUP_FERROBY_SERVER_NOT_AVAILABLE, 731},
    {u"POPUP_CONNECTION_ERROR_TITLE", StringId::POPUP_CONNECTION_ERROR_TITLE, 733},
    {u"SECOND_FEATURE_TRIGGERED", StringId::SECOND_FEATURE_TRIGGERED, 1061},
    {u"SENDING_CHALLENGE", StringId::SENDING_CHALLENGE, 1071},
    {u"SUBT_FerrobyAlert_RADUV_110307_9 ", StringId::SUBT_FerrobyAlert_RADUV_110307_9, 1156},
    {u"SUBT_Features_ZORI_101124_18 ", StringId::SUBT_Features_ZORI_101124_18, 1294},
    {u"SUBT_Features_ZORI_101124_19 ", StringId::SUBT_Features_ZORI_101124_19, 1295},
    {u"SUBT_Features_ZORI_101124_20 ", StringId::SUBT_Features_ZORI_101124_20, 1297},
    {u"SUBT_Inferno_RADUV_110307_7 ", StringId::SUBT_Inferno_RADUV_110307_7, 1413},
    {u"TOLL", StringId::TOLL, 1826},
    {u"YET_TO_PLAY", StringId::YET_TO_PLAY, 1880},
    {u"YOU", StringId::YOU, 1881},
    {u"AUTOSAVE_UNREADABLE_NEW_PROFILE", StringId::AUTOSAVE_UNREADABLE_NEW_PROFILE, 1883},
    {u"FERROBY_ADD_FRIEND_FAILED", StringId::FERROBY_ADD_FRIEND_FAILED, 1884},
};

// Numbers that no id names.
const int KA_UNUSED_NUMBERS[] = {95,  114,  115,  116,  117,  118,  119,  120,  121,  657,
                                 732, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070};

const StringMap& Ids()
{
    return *StringMap::getStringIds();
}

TEST(StringMap, HoldsOneEntryPerNamedId)
{
    // Compared with the literal as well as the constant, so changing the list and the constant
    // together still fails here until the literal is updated.
    EXPECT_EQ(Ids().size(), 1865u);
    EXPECT_EQ(Ids().size(), ZarvoLib::K_STRING_ID_NAME_COUNT);
    EXPECT_EQ(StringMap::getStringIds(), StringMap::getStringIds());
}

TEST(StringMap, FindsNamesUnderTheirNumbers)
{
    for (const NamedId& named : KA_NAMED_IDS) {
        const vystl::wstring key(named.mpKey);
        // The closing bar makes a trailing space in the key visible in a failure message.
        SCOPED_TRACE(std::string(key.begin(), key.end()) + "|");
        const StringMap::const_iterator it = Ids().find(key);
        // Has to be fatal, because the lines below dereference the iterator.
        ASSERT_NE(it, Ids().end());
        EXPECT_EQ(it->second, named.meId);
        EXPECT_EQ(static_cast<int>(it->second), named.miNumber);
    }
}

TEST(StringMap, MatchesNamesExactly)
{
    // Near misses in case, spaces and length. The "YOU" entry with a null unit passes its length
    // of 4 explicitly; built from the pointer alone it would end at the null and match the real
    // key.
    const vystl::wstring aUnknown[] = {
        u"",
        u"about_about",
        u"About_About",
        u"ABOUT_ABOUT ",
        u" ABOUT_ABOUT",
        u"ABOUT_ABOU",
        vystl::wstring(u"YOU\0", 4),
        u"NO_RECS",
        u"MAKE_NEW_FRIENDS",
        u"SUBT_Features_ZORI_101124_18",
        u"SUBT_FEATURES_ZORI_101124_18 ",
        u"SUBT_Inferno_RADUV_110307_7",
        u"SUBT_Features_ZORI_101124_17 ",
        u"CHALLENGE_RESULT_YOU_TAKE_TROPHY",
        u"NOT_A_STRING_ID",
    };
    for (const vystl::wstring& key : aUnknown) {
        SCOPED_TRACE(std::string(key.begin(), key.end()) + "|");
        EXPECT_EQ(Ids().find(key), Ids().end());
    }
}

// 1865 distinct ids within 0 to 1884, plus the 20 unused numbers, make 1885, so every number is
// either named or listed as unused.
TEST(StringMap, EveryNumberBelowTheCountHasAtMostOneName)
{
    std::set<int> numbers;
    for (const auto& [key, id] : Ids()) {
        EXPECT_FALSE(key.empty());
        EXPECT_GE(id, 0);
        EXPECT_LT(id, StringId::K_COUNT);
        // The set refuses a number it already holds, which is how a second name for one id shows
        // up.
        EXPECT_TRUE(numbers.insert(id).second) << "number " << id << " has two names";
    }
    for (int unused : KA_UNUSED_NUMBERS) {
        EXPECT_EQ(numbers.count(unused), 0u) << unused;
    }
    EXPECT_EQ(numbers.size() + std::size(KA_UNUSED_NUMBERS), static_cast<std::size_t>(StringId::K_COUNT));
}

TEST(StringMap, NameTableRisesWithTheIdsAndEveryNameFindsItsId)
{
    // Starts below zero so that id 0 passes the strict comparison, which also rules out two
    // entries with the same id.
    int previous = -1;
    for (std::size_t i = 0; i < ZarvoLib::K_STRING_ID_NAME_COUNT; ++i) {
        const ZarvoLib::StringIdName& entry = ZarvoLib::KA_STRING_ID_NAMES[i];
        ASSERT_NE(entry.mpKey, nullptr) << i;
        EXPECT_GT(entry.meId, previous);
        previous = entry.meId;
        const StringMap::const_iterator it = Ids().find(vystl::wstring(entry.mpKey));
        ASSERT_NE(it, Ids().end()) << i;
        EXPECT_EQ(it->second, entry.meId);
    }
    // The last entry must carry 1884, so a name added at the end of the list without raising the
    // count fails here.
    EXPECT_EQ(previous, StringId::K_COUNT - 1);
}

TEST(StringMap, StorageComesFromTheAllocationHook)
{
    const std::size_t before = vystl::AllocationCount();
    // Despite its name this is default-constructed: it fills itself from the name table again, so
    // the comparison at the end shows that the constructor gives the same content each time.
    const StringMap copy;
    // One node per entry at least; most keys are too long for the string's inline buffer.
    EXPECT_GE(vystl::AllocationCount() - before, ZarvoLib::K_STRING_ID_NAME_COUNT);
    EXPECT_EQ(copy, Ids());
}

} // namespace
