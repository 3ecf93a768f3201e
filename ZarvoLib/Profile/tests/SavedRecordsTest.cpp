// The saved records: their sizes and bytes, how each is read back, and which streams are refused
// with the destination left as it was.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SaveStreamTestSupport.h"
#include "TestSupport/SavedPlayers.h"
#include "ZarvoLibProfile/ChallengeRecords.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "VySTL/allocator.h"
#include "RecordStream.h"

namespace {

using SaveTest::AppendInt32;
using SaveTest::Bytes;
using SaveTest::Encoded;
using SaveTest::FindKey;
using SaveTest::Int32After;
using SaveTest::Joined;
using SaveTest::StreamOf;
using SaveTest::Written;
using namespace ZarvoLib;

int Size(const Bytes& bytes)
{
    return static_cast<int>(bytes.size());
}

// A list holding one player with values in every field, as a destination that must not change.
PlayerListXMLData Sentinel()
{
    // The seed is fixed so that separate calls give the same bytes. ReadList relies on this when
    // it compares its list with a fresh Sentinel().
    SaveTest::RandomFields random(7);
    PlayerListXMLData list;
    list.mPlayersData.push_back(SaveTest::RandomPlayer(random));
    return list;
}

// Reads bytes into a copy of Sentinel(); on failure checks that it kept every byte and that a
// reason was given.
bool ReadList(const Bytes& bytes, PlayerListXMLData* read = nullptr, std::string* reason = nullptr)
{
    PlayerListXMLData list = Sentinel();
    std::string why;
    const bool ok = PlayerListXMLData::TryReadFromBytes(bytes.data(), Size(bytes), list, &why);
    if (!ok) {
        // The comparison is made on the written bytes, so it covers the saved fields without
        // naming them one by one.
        EXPECT_EQ(StreamOf(list), StreamOf(Sentinel())) << "a refused stream changed the destination";
        EXPECT_FALSE(why.empty());
    }
    // Filled on failure too, in which case the caller gets the untouched sentinel player. Callers
    // that look at the list therefore check the result first.
    if (read)
        *read = std::move(list);
    if (reason)
        *reason = why;
    return ok;
}

// Takes 4 + 14 + 4 bytes for the version and 4 + 24 + 4 for the count, 54 in all. Other tests
// build on these places: the version's value is at byte 18, the player count at byte 50 and the
// first player's block at byte 54.
Bytes ListHeader(std::int32_t version, std::int32_t players)
{
    Bytes bytes = Joined({Encoded(u"Version")});
    AppendInt32(bytes, version);
    bytes = Joined({bytes, Encoded(u"mPlayersData")});
    AppendInt32(bytes, players);
    return bytes;
}

// A record as the list holds it: its byte count, then its bytes.
Bytes Block(const Bytes& inner)
{
    Bytes bytes;
    AppendInt32(bytes, Size(inner));
    return Joined({bytes, inner});
}

// Keys are part of the stream, so renaming a field changes these sizes and stops existing saves
// from being read. The vehicle shows the sum: "mName" 14 bytes, its empty value 4,
// "meVehicleState" 32 and its value 4 make 54. A save of one player is the 54 bytes of the list, a
// block count of 4 and the player's 4273, which gives 4331.
TEST(SavedRecords, StreamsHaveTheirFixedSizes)
{
    PlayerListXMLData onePlayer;
    onePlayer.mPlayersData.emplace_back();
    const struct {
        const char* what;
        size_t size;
        size_t expected;
    } cases[] = {
        {"empty list", StreamOf(PlayerListXMLData()).size(), 54},
        {"player with an empty name", StreamOf(PlayerXMLData()).size(), 4273},
        {"save of that player", StreamOf(onePlayer).size(), 4331},
        {"vehicle with an empty name", StreamOf(PlayerVehicleData()).size(), 54},
        {"level with an empty name", StreamOf(PlayerLevelData()).size(), 275},
        {"abort request", StreamOf(AbortChallengeData()).size(), 65},
        {"cancel request", StreamOf(CancelChallengeData()).size(), 65},
        {"completion", StreamOf(CompleteChallengeData()).size(), 93},
        {"result to send", StreamOf(SendChallengeData()).size(), 505},
        {"history row", StreamOf(ChallengeHistoryData()).size(), 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.size, c.expected) << c.what;
}

// The expected bytes come from the test's own helpers and not from the writer, so a change in the
// format cannot slip by on both sides at once.
TEST(SavedRecords, AnEmptyListIsVersionThenANoughtCount)
{
    const Bytes bytes = StreamOf(PlayerListXMLData());
    EXPECT_EQ(bytes, ListHeader(25, 0));
    PlayerListXMLData read;
    ASSERT_TRUE(ReadList(bytes, &read));
    EXPECT_TRUE(read.mPlayersData.empty());
}

TEST(SavedRecords, AClearedCancelRequestIsItsZeroIdThenAZeroFlagByte)
{
    const Bytes expected =
        Joined({Encoded(u"miFriendCorvaId"), {0, 0, 0, 0, 0, 0, 0, 0}, Encoded(u"mbIsValid"), {0}});
    EXPECT_EQ(StreamOf(CancelChallengeData()), expected);
    // All eight bytes of the id differ, so a wrong byte order shows: they must stand in the stream
    // as 8 down to 1.
    CancelChallengeData pending{0x0102030405060708LL, true};
    EXPECT_EQ(StreamOf(pending),
              Joined({Encoded(u"miFriendCorvaId"), {8, 7, 6, 5, 4, 3, 2, 1}, Encoded(u"mbIsValid"), {1}}));
}

// The flags have a count and one byte each, without keys of their own. The vehicle's colour has no
// key either: the light vehicle with colour 1 is saved as the single number 9 under "meVehicleID".
TEST(SavedRecords, ALevelIsItsFlagsThenSevenFieldsWithTotalAttemptsBeforePending)
{
    PlayerLevelData level;
    level.maStarsWon = {true, false, false, true, false};
    level.mName = u"arcade2";
    level.miHighScore = 1000;
    level.meLevelState = PlayerLevelData::E_LEVEL_STATE_PLAYED;
    level.meScoreSyncState = 1;
    level.meVehicleID = VehicleTypes::E_LIGHT_PLAYER;
    level.miVehicleColour = 1;
    level.miAttemptsTotal = 30;
    level.miAttemptsPendingUpload = 4;
    Bytes expected = Encoded(u"maStarsWon");
    AppendInt32(expected, 5);
    expected.insert(expected.end(), {1, 0, 0, 1, 0});
    // A string field is two encoded strings in a row, the key and then the value, each with its
    // own byte count.
    expected = Joined({expected, Encoded(u"mName"), Encoded(u"arcade2")});
    const std::pair<std::u16string_view, std::int32_t> fields[] = {
        {u"miHighScore", 1000}, {u"meLevelState", 2},     {u"meScoreSyncState", 1},
        {u"meVehicleID", 9},    {u"miAttemptsTotal", 30}, {u"miAttemptsPendingUpload", 4},
    };
    for (const auto& [key, value] : fields) {
        expected = Joined({expected, Encoded(key)});
        AppendInt32(expected, value);
    }
    EXPECT_EQ(StreamOf(level), expected);
}

// Each play of a level counts in both attempt counters; a saved counter at the int32 limit (as a
// damaged or edited save can hold) stays there rather than overflowing.
TEST(SavedRecords, APlayedLevelCountsItsAttemptsUpToTheInt32Limit)
{
    // The two counters stop at the limit separately. From max and max - 1, the total stays where
    // it is while the pending count still takes its last step; from max - 1 and 7, they become max
    // and 8.
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t total, pending, totalAfter, pendingAfter;
    } cases[] = {
        {0, 0, 1, 1}, {29, 0, 30, 1}, {max - 1, 7, max, 8}, {max, max - 1, max, max}, {max, max, max, max},
    };
    for (const auto& c : cases) {
        PlayerLevelData level;
        level.miAttemptsTotal = c.total;
        level.miAttemptsPendingUpload = c.pending;
        level.CountAttempt();
        EXPECT_EQ(level.miAttemptsTotal, c.totalAfter) << c.total;
        EXPECT_EQ(level.miAttemptsPendingUpload, c.pendingAfter) << c.pending;
    }
}

// The ids 1 to 4 mark the four pending requests. The abort and cancel blocks have the same size
// and the same keys, so only their ids can show that the two were swapped.
TEST(SavedRecords, APlayersFieldsStandInTheirFixedOrder)
{
    PlayerXMLData player(u"Ana");
    player.mSendChallengeData.miTheirCorvaId = 1;
    player.mCompleteChallengeData.miTheirCorvaId = 2;
    player.mAbortChallengeData.miFriendCorvaId = 3;
    player.mCancelChallengeData.miFriendCorvaId = 4;
    const Bytes bytes = StreamOf(player);
    std::vector<std::u16string> keys = {u"maLevels",
                                        u"maVehicles",
                                        u"maChallengeHistories",
                                        u"mName",
                                        u"msLastUsedVehicleName",
                                        u"mfMusicVolume",
                                        u"mfVoVolume",
                                        u"mfEffectsVolume",
                                        u"mbHasPlayerSeenIntroTutorial",
                                        u"mbHasPlayerSeenVovaRaTutorial",
                                        u"mbHasPlayerSeenZeruReziTutorial",
                                        u"mbHasPlayerSeenZidiZudiTutorial",
                                        u"mbHasPlayerSeenBasicTutorial",
                                        u"mbHasPlayerEnteredChallengeScreen",
                                        u"mbHasPlayerSeenFinalCredits",
                                        u"mbHasPlayerFinishedFinalZeruRezi",
                                        u"mbUsesSubtitles"};
    const std::pair<std::u16string, int> indexed[] = {
        {u"mabHasPlayedIntroVoiceOver_", 6}, {u"maiPromptVoiceOverTriggers_", 11},
        {u"mabHasSeenFerrobyTutorial_", 4},  {u"mabHasGotAchievement_", 20},
        {u"mabTutorialPopUpsShowed_", 4},
    };
    // Adds the indexed keys with the index in decimal, lowest first: 6 + 11 + 4 + 20 + 4 = 45
    // keys. With the 17 before them and the 4 after, this makes the 66 checked below.
    for (const auto& [prefix, count] : indexed)
        for (int i = 0; i < count; ++i) {
            const std::string digits = std::to_string(i);
            keys.push_back(prefix + std::u16string(digits.begin(), digits.end()));
        }
    for (const char16_t* key :
         {u"QuorvexId", u"msVyLoginUserName", u"mbSeenRateAppMessage", u"mbSeenConnectToFerrobyMessage"})
        keys.push_back(key);
    ASSERT_EQ(keys.size(), 66u);
    long previous = -1;
    for (const std::u16string& key : keys) {
        // FindKey gives the first match, and this works because the new player has no levels or
        // vehicles, whose own "mName" keys would be found earlier. The byte count in front of a
        // key keeps "_1" from matching inside "_10".
        const long at = FindKey(bytes, key);
        // A key that is not in the stream gives -1, which is not above the previous place either,
        // so this one check catches both missing and misplaced keys.
        EXPECT_GT(at, previous) << std::string(key.begin(), key.end());
        previous = at;
    }
    EXPECT_EQ(FindKey(bytes, u"maLevels"), 0);
    // The four pending requests stand between the history count and the name, each as a block:
    // send, complete, abort, cancel.
    size_t at = static_cast<size_t>(FindKey(bytes, u"maChallengeHistories")) + 44 + 4;
    // The position starts after the history key (4 + 20 * 2 = 44 bytes) and its 4-byte count,
    // which is zero here, so the first block follows at once.
    const struct {
        std::int32_t size;
        std::u16string_view idKey;
        std::int32_t id;
    } blocks[] = {{505, u"miTheirCorvaId", 1},
                  {93, u"miTheirCorvaId", 2},
                  {65, u"miFriendCorvaId", 3},
                  {65, u"miFriendCorvaId", 4}};
    for (const auto& block : blocks) {
        const auto start = bytes.begin() + static_cast<long>(at);
        Bytes count;
        AppendInt32(count, block.size);
        EXPECT_EQ(Bytes(start, start + 4), count);
        // The search is limited to this block's bytes. Over the whole stream it would find the
        // first block with that key and miss the later one.
        EXPECT_EQ(Int32After(Bytes(start + 4, start + 4 + block.size), block.idKey), block.id);
        at += 4 + static_cast<size_t>(block.size);
    }
    // The four blocks and their counts, 744 bytes, must end exactly where the name's key begins,
    // so nothing else can stand between them.
    EXPECT_EQ(static_cast<long>(at), FindKey(bytes, u"mName"));
}

// The key "mName" takes 4 + 5 * 2 = 14 bytes, so bytes 14 to 17 after its start are the value's
// byte count. An empty name is still written as a field and is not left out.
TEST(SavedRecords, APlayerWithAnEmptyNameWritesFourZeroBytesAfterTheKey)
{
    const Bytes bytes = StreamOf(PlayerXMLData());
    const long at = FindKey(bytes, u"mName");
    ASSERT_GE(at, 0);
    EXPECT_EQ(Bytes(bytes.begin() + at + 14, bytes.begin() + at + 18), (Bytes{0, 0, 0, 0}));
}

// Checks the first and last index of the arrays and the first one beyond them. "_00" must be
// absent because indexes are not padded, and "_{0}" because the placeholder must have been filled.
TEST(SavedRecords, IndexedKeysCarryTheirIndexInDecimal)
{
    const Bytes bytes = StreamOf(PlayerXMLData());
    const struct {
        std::u16string_view key;
        bool present;
    } cases[] = {
        {u"maiPromptVoiceOverTriggers_0", true},   {u"maiPromptVoiceOverTriggers_9", true},
        {u"maiPromptVoiceOverTriggers_10", true},  {u"maiPromptVoiceOverTriggers_11", false},
        {u"maiPromptVoiceOverTriggers_00", false}, {u"mabHasGotAchievement_19", true},
        {u"mabHasGotAchievement_20", false},       {u"mabHasPlayedIntroVoiceOver_5", true},
        {u"mabHasSeenFerrobyTutorial_3", true},    {u"mabTutorialPopUpsShowed_3", true},
        {u"mabTutorialPopUpsShowed_4", false},     {u"maiPromptVoiceOverTriggers_{0}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindKey(bytes, c.key) >= 0, c.present) << std::string(c.key.begin(), c.key.end());
    // The eleventh key is one unit longer: its byte count is 58, the others' 56.
    EXPECT_EQ(Encoded(u"maiPromptVoiceOverTriggers_10")[0], 58);
}

// A key written into kept text is the formatted one, every placeholder filled, whatever the text
// held; once it has room a key makes no heap call (a save writes some ninety of them).
TEST(SavedRecords, AnIndexedKeyWrittenInPlaceIsTheFormattedOne)
{
    const struct {
        std::u16string_view pattern;
        int index;
    } cases[] = {
        {u"mabHasGotAchievement_{0}", 19},
        {u"{0}", 0},
        {u"no placeholder", 3},
        {u"{0}_{0}", 12},
        {u"a_{1}_{0}", -7},
        {u"", 5},
    };
    // Starts with 43 units, more than any result below, so letters left behind by a shorter key
    // would show up in the comparison. It also gives the string its room before the allocations
    // are counted.
    vystl::wstring key(u"a key longer than any written into it below");
    for (const auto& c : cases) {
        // The pattern "{0}_{0}" with index 12 must give "12_12": a repeated placeholder is filled
        // each time, and a pattern without one comes out unchanged.
        ZarvoLib::RecordStream::IndexedKey(c.pattern, c.index, &key);
        EXPECT_EQ(key, ::System::StringUtils::Format(vystl::wstring(c.pattern),
                                                     ::System::StringUtils::wToString(c.index), 0))
            << std::string(c.pattern.begin(), c.pattern.end());
    }
    // The counter is read before and after the call, so only the difference matters. The key
    // written has 29 units and fits in the room the text already has.
    const size_t before = vystl::AllocationCount();
    ZarvoLib::RecordStream::IndexedKey(u"maiPromptVoiceOverTriggers_{0}", 10, &key);
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(key, vystl::wstring(u"maiPromptVoiceOverTriggers_10"));
}

// No vehicle is saved as -1, which keeps it apart from 0, the lightest vehicle with colour 0.
// These numbers are in existing saves, so the packing must stay the same in both directions.
TEST(SavedRecords, TheLevelsVehicleAndColourTravelAsOneNumber)
{
    const struct {
        VehicleTypes::eVehicleID vehicle;
        std::int32_t colour;
        std::int32_t packed;
    } cases[] = {
        {VehicleTypes::E_VEHICLE_NONE, 0, -1},
        {VehicleTypes::E_MEDIUM_PLAYER, 2, 17},
        {VehicleTypes::E_LIGHTEST_PLAYER, 0, 0},
        {VehicleTypes::E_HEAVIEST_PLAYER, 8, 62},
    };
    for (const auto& c : cases) {
        PlayerLevelData level;
        level.meVehicleID = c.vehicle;
        level.miVehicleColour = c.colour;
        const Bytes bytes = StreamOf(level);
        EXPECT_EQ(Int32After(bytes, u"meVehicleID"), c.packed);
        PlayerLevelData read;
        ASSERT_TRUE(PlayerLevelData::TryReadFromBytes(bytes.data(), Size(bytes), read));
        EXPECT_EQ(read.meVehicleID, c.vehicle);
        EXPECT_EQ(read.miVehicleColour, c.colour);
    }
}

// A level stream with the given flag count and flag bytes, the other fields as written.
Bytes LevelWithFlags(std::int32_t count, const Bytes& flags)
{
    // The name, score and attempts set here stand after the flags, so a reader that loses its
    // place among the flags will not find them again.
    PlayerLevelData level;
    level.mName = u"arcade4";
    level.miHighScore = 1234;
    level.miAttemptsTotal = 9;
    const Bytes written = StreamOf(level);
    // The writer's stream after its five flags.
    const Bytes rest(written.begin() + 4 + 20 + 4 + 5, written.end());
    // Count and flag bytes are given separately, so a caller can make them disagree. The rest
    // starts at byte 33 of the written stream: 24 for the key, 4 for the count and 5 flags.
    Bytes bytes = Encoded(u"maStarsWon");
    AppendInt32(bytes, count);
    return Joined({bytes, flags, rest});
}

// The record has room for five flags, but the count in the stream decides how many bytes are
// passed. With a count of 3 and bytes 1, 0, 2, the flags are true, false, true, since any byte
// other than zero is true, and the last two stay false.
TEST(SavedRecords, ALevelTakesAsManyFlagsAsItsCountUpToFiveAndKeepsItsPlace)
{
    const struct {
        const char* what;
        std::int32_t count;
        Bytes flags;
        std::array<bool, 5> expected;
    } cases[] = {
        {"three flags", 3, {1, 0, 2}, {true, false, true, false, false}},
        {"five flags", 5, {0, 1, 0, 1, 1}, {false, true, false, true, true}},
        {"seven flags: five read, two passed over", 7, {1, 1, 1, 1, 1, 1, 1}, {true, true, true, true, true}},
        {"no flags", 0, {}, {false, false, false, false, false}},
        {"a negative count reads none", -3, {}, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        const Bytes bytes = LevelWithFlags(c.count, c.flags);
        PlayerLevelData read;
        ASSERT_TRUE(PlayerLevelData::TryReadFromBytes(bytes.data(), Size(bytes), read)) << c.what;
        EXPECT_EQ(read.maStarsWon, c.expected) << c.what;
        // The fields after the flags come back only if the reader passed over exactly as many
        // bytes as were counted, the sixth and seventh included.
        EXPECT_EQ(read.mName, u"arcade4") << c.what;
        EXPECT_EQ(read.miHighScore, 1234) << c.what;
        EXPECT_EQ(read.miAttemptsTotal, 9) << c.what;
    }
    // A count beyond the bytes there are fails.
    const Bytes missing = LevelWithFlags(INT32_MAX, {});
    // The bytes left are far fewer than INT32_MAX, so this large count must fail and not be
    // skipped like the two extra flags above.
    PlayerLevelData read;
    EXPECT_FALSE(PlayerLevelData::TryReadFromBytes(missing.data(), Size(missing), read));
}

// Older and newer versions are both refused; nothing is converted. The rest of the save is valid,
// so the version alone causes the refusal.
TEST(SavedRecords, TheVersionMustBeTwentyFive)
{
    const Bytes valid = StreamOf(Sentinel());
    for (const std::int32_t version : {24, 26, 0, -25, INT32_MAX}) {
        Bytes bytes = valid;
        // The version's value follows its 18-byte key, lowest byte first. For -25 the four bytes
        // are 0xE7, 0xFF, 0xFF and 0xFF.
        bytes[18] = static_cast<std::uint8_t>(version & 0xFF);
        bytes[19] = static_cast<std::uint8_t>(version >> 8 & 0xFF);
        bytes[20] = static_cast<std::uint8_t>(version >> 16 & 0xFF);
        bytes[21] = static_cast<std::uint8_t>(version >> 24 & 0xFF);
        std::string reason;
        EXPECT_FALSE(ReadList(bytes, nullptr, &reason)) << version;
        EXPECT_EQ(reason, "version " + std::to_string(version) + "; only version 25 is read");
    }
}

TEST(SavedRecords, ListsAreRefusedWholeForAnyFaultInThem)
{
    SaveTest::RandomFields random(11);
    PlayerListXMLData two;
    two.mPlayersData.push_back(SaveTest::RandomPlayer(random));
    two.mPlayersData.push_back(SaveTest::RandomPlayer(random));
    const Bytes valid = StreamOf(two);
    const Bytes first = StreamOf(two.mPlayersData[0]);

    Bytes appended = valid;
    appended.push_back(0);
    Bytes lowerCase = valid;
    // Byte 4 is the first letter of the key "Version", right after the key's byte count.
    lowerCase[4] = 'v';
    // The second player's "mName" key with one letter changed.
    Bytes secondDamaged = valid;
    // The second player starts after the 54-byte list header, the first block's count of 4, the
    // first player's bytes and the second block's count of 4.
    const size_t second = 58 + 4 + first.size();
    // Searches only in the second player's part, because the first player has the same key. The
    // damage thus comes after one player has been read in full, which shows that a list half read
    // does not reach the destination.
    const long nameKey = FindKey(Bytes(valid.begin() + static_cast<long>(second), valid.end()), u"mName");
    ASSERT_GT(nameKey, 0);
    // The 4 skips the key's byte count, so the "m" becomes "N" while the length stays right and
    // the letters alone fail to match.
    secondDamaged[second + static_cast<size_t>(nameKey) + 4] = 'N';
    Bytes countTooHigh = valid;
    // Byte 50 is the lowest byte of the player count. Raised from 2 to 3, it makes the reader look
    // for a third block where the stream has ended.
    countTooHigh[50] = 3;

    const struct {
        const char* what;
        const Bytes& bytes;
        const char* reason;
    } cases[] = {
        {"one byte appended", appended, "bytes left after the last field"},
        {"\"version\" for \"Version\"", lowerCase, "key \"Version\" expected"},
        {"the second player damaged", secondDamaged, "key \"mName\" expected"},
        {"more players counted than held", countTooHigh, "block byte count cut short"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(ReadList(c.bytes, nullptr, &reason)) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
    // The unchanged stream must still be read, so the refusals above come from the single change
    // made in each copy.
    PlayerListXMLData read;
    ASSERT_TRUE(ReadList(valid, &read));
    EXPECT_EQ(read.mPlayersData.size(), 2u);
    EXPECT_EQ(StreamOf(read), valid);
}

// A count below zero is taken as zero and is no fault in itself. The save still has to end there:
// a player's block behind such a count is refused as bytes left over.
TEST(SavedRecords, ANegativePlayerCountReadsAsNoPlayers)
{
    PlayerListXMLData read;
    ASSERT_TRUE(ReadList(ListHeader(25, -3), &read));
    EXPECT_TRUE(read.mPlayersData.empty());
    // Nothing is read for it, so a block behind it is a byte left over.
    EXPECT_FALSE(ReadList(Joined({ListHeader(25, -3), Block(StreamOf(PlayerXMLData()))})));
}

// Unlike a negative player count, a negative block size is an error. The player's bytes behind it
// are complete, so the refusal is due to the sign alone, and the reason names byte 54, where the
// block's count stands.
TEST(SavedRecords, NegativeBlockSizesAreRefused)
{
    Bytes bytes = ListHeader(25, 1);
    AppendInt32(bytes, -4273);
    bytes = Joined({bytes, StreamOf(PlayerXMLData())});
    std::string reason;
    EXPECT_FALSE(ReadList(bytes, nullptr, &reason));
    EXPECT_EQ(reason, "at byte 54: block byte count -4273 is negative");
}

TEST(SavedRecords, ANegativeListCountInAPlayerReadsAsAnEmptyList)
{
    const Bytes valid = StreamOf(PlayerXMLData(u"Ana"));
    for (const std::u16string_view key : {u"maLevels", u"maVehicles", u"maChallengeHistories"}) {
        Bytes bytes = valid;
        // The first byte of the list's count, just after its key: the key's own 4-byte count and
        // two bytes for each unit.
        const size_t count = static_cast<size_t>(FindKey(bytes, key)) + 4 + key.size() * 2;
        bytes[count] = 0xF6; // -10
        bytes[count + 1] = bytes[count + 2] = bytes[count + 3] = 0xFF;
        PlayerXMLData* read = nullptr;
        ASSERT_TRUE(PlayerXMLData::TryReadFromBytes(bytes.data(), Size(bytes), &read));
        const std::unique_ptr<PlayerXMLData> owned(read);
        // The new player's lists are empty, so no records stand behind the changed count. Written
        // again, the count is zero, and the bytes equal those of the stream before it was changed.
        EXPECT_EQ(StreamOf(*read), valid);
    }
}

TEST(SavedRecords, APlayerReadIsANewRecordOrNull)
{
    SaveTest::RandomFields random(3);
    const PlayerXMLData player = SaveTest::RandomPlayer(random);
    Bytes bytes = StreamOf(player);
    // An address that holds no record. The read must replace it without looking at it or deleting
    // it.
    PlayerXMLData* read = reinterpret_cast<PlayerXMLData*>(0x1);
    ASSERT_TRUE(PlayerXMLData::TryReadFromBytes(bytes.data(), Size(bytes), &read));
    // A successful read hands the caller a record to delete; the unique_ptr does so even if a
    // later check ends the test early.
    const std::unique_ptr<PlayerXMLData> owned(read);
    EXPECT_EQ(StreamOf(*read), bytes);
    // The picture is not brought back by the read; a player fresh from a save starts without one.
    EXPECT_TRUE(read->maPictureBuffer.empty());

    // The last field is a bool of one byte, so removing one byte leaves its key whole and its
    // value missing. That is why the reason says "cut short" and not that the key was expected.
    bytes.pop_back();
    // Starts at the record that owned still holds. The failed read must set this pointer to null
    // without deleting the record, or it would be freed twice.
    PlayerXMLData* failed = read;
    std::string reason;
    EXPECT_FALSE(PlayerXMLData::TryReadFromBytes(bytes.data(), Size(bytes), &failed, &reason));
    EXPECT_EQ(failed, nullptr);
    EXPECT_NE(reason.find("\"mbSeenConnectToFerrobyMessage\" cut short"), std::string::npos) << reason;
}

// Both fields are there and valid, only swapped. The reader wants "mName" first, so it fails at
// byte 0 and the vehicle keeps its old name.
TEST(SavedRecords, AFieldOutOfOrderFailsWhereItStands)
{
    SerialisationHelper out;
    out.AddInt32(u"meVehicleState", 2);
    out.AddString(u"mName", u"light_player_red");
    const Bytes bytes = Written(out);
    PlayerVehicleData vehicle{u"kept", PlayerVehicleData::E_VEHICLE_STATE_DRIVEN};
    std::string reason;
    EXPECT_FALSE(PlayerVehicleData::TryReadFromBytes(bytes.data(), Size(bytes), vehicle, &reason));
    EXPECT_EQ(reason, "at byte 0: key \"mName\" expected, another found");
    EXPECT_EQ(vehicle.mName, u"kept");
}

// Bytes after the last field are accepted for a challenge record but refused for a vehicle, a
// level or a player. A change to shared reading code must keep the two rules apart.
TEST(SavedRecords, ChallengeRecordsIgnoreBytesAfterTheirLastField)
{
    const ChallengeHistoryData row{-5, 12};
    const Bytes bytes = Joined({StreamOf(row), {1, 2, 3}});
    ChallengeHistoryData read;
    ASSERT_TRUE(ChallengeHistoryData::TryReadFromBytes(bytes.data(), Size(bytes), read));
    EXPECT_EQ(read, row);
    // The player records do not.
    SaveTest::RandomFields random(4);
    const struct {
        const char* what;
        Bytes bytes;
        bool (*read)(const Bytes&);
    } records[] = {
        {"vehicle", StreamOf(PlayerVehicleData()),
         [](const Bytes& b) {
             PlayerVehicleData r;
             return PlayerVehicleData::TryReadFromBytes(b.data(), Size(b), r);
         }},
        {"level", StreamOf(PlayerLevelData()),
         [](const Bytes& b) {
             PlayerLevelData r;
             return PlayerLevelData::TryReadFromBytes(b.data(), Size(b), r);
         }},
        {"player", StreamOf(SaveTest::RandomPlayer(random)),
         [](const Bytes& b) {
             PlayerXMLData* r = nullptr;
             const bool ok = PlayerXMLData::TryReadFromBytes(b.data(), Size(b), &r);
             // The pointer is null after a failed read, and deleting null does nothing, so both
             // outcomes can share this line.
             delete r;
             return ok;
         }},
    };
    for (const auto& record : records) {
        // The same bytes are first read without an addition, so the refusal on the next line is
        // caused by the one extra zero byte.
        EXPECT_TRUE(record.read(record.bytes)) << record.what;
        EXPECT_FALSE(record.read(Joined({record.bytes, {0}}))) << record.what;
    }
}

// The stream has the other fields of a result in their order and leaves out "miVehicleId", which
// belongs just before "mbIsValid". The reader meets the flag's key in its place and fails.
TEST(SavedRecords, AResultWithoutItsVehicleFailsWhereTheVehicleIsExpected)
{
    SerialisationHelper out;
    out.AddInt64(u"miTheirCorvaId", 8);
    for (const char16_t* key :
         {u"miEventId", u"miTotalScore", u"miCrashesPercentage", u"miExplosionsPercentage",
          u"miCombosPercentage", u"miDemolitionsPercentage", u"miSkillShotsPercentage",
          u"miFeaturesPercentage", u"miSuperFeaturesPercentage"})
        out.AddInt32(key, 1);
    out.AddBool(u"mbIsValid", true);
    const Bytes bytes = Written(out);
    SendChallengeData kept;
    kept.miTheirCorvaId = 77;
    kept.miVehicleId = 3;
    kept.mbIsValid = true;
    std::string reason;
    EXPECT_FALSE(SendChallengeData::TryReadFromBytes(bytes.data(), Size(bytes), kept, &reason));
    EXPECT_NE(reason.find("key \"miVehicleId\" expected, another found"), std::string::npos) << reason;
    // The id 8 had been read correctly before the failure, yet the record still holds 77: fields
    // reach the destination only once the whole record has been read.
    EXPECT_EQ(kept.miTheirCorvaId, 77);
    EXPECT_EQ(kept.miVehicleId, 3);
    EXPECT_TRUE(kept.mbIsValid);
}

TEST(SavedRecords, ChallengeRecordsReadBackWhatTheyHold)
{
    // The values are given in the order of the members and the numbers differ, so mixed-up fields
    // would show. The checks below rely on this: the fourth value is the crashes percentage and
    // the eleventh the vehicle.
    SendChallengeData send{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, true};
    CompleteChallengeData complete{-9, 42, true};
    AbortChallengeData abort{INT64_MAX, true};
    SendChallengeData sendRead;
    CompleteChallengeData completeRead;
    AbortChallengeData abortRead;
    const Bytes sendBytes = StreamOf(send);
    const Bytes completeBytes = StreamOf(complete);
    const Bytes abortBytes = StreamOf(abort);
    ASSERT_TRUE(SendChallengeData::TryReadFromBytes(sendBytes.data(), Size(sendBytes), sendRead));
    ASSERT_TRUE(
        CompleteChallengeData::TryReadFromBytes(completeBytes.data(), Size(completeBytes), completeRead));
    ASSERT_TRUE(AbortChallengeData::TryReadFromBytes(abortBytes.data(), Size(abortBytes), abortRead));
    EXPECT_EQ(StreamOf(sendRead), sendBytes);
    EXPECT_EQ(Int32After(sendBytes, u"miVehicleId"), 11);
    EXPECT_EQ(Int32After(sendBytes, u"miCrashesPercentage"), 4);
    EXPECT_EQ(completeRead.miTheirCorvaId, -9);
    EXPECT_EQ(completeRead.miYourScore, 42);
    EXPECT_EQ(abortRead.miFriendCorvaId, INT64_MAX);
    EXPECT_TRUE(abortRead.mbIsValid);
}

TEST(SavedRecords, ANewPlayerHasTheDefaults)
{
    const PlayerXMLData player(u"Ana");
    EXPECT_EQ(player.mName, u"Ana");
    EXPECT_EQ(player.mfMusicVolume, 1.0f);
    EXPECT_EQ(player.mfVoVolume, 1.0f);
    EXPECT_EQ(player.mfEffectsVolume, 1.0f);
    // The subtitle default comes from the language manager's current setting and is not a fixed
    // value, so the test compares with that setting and not with true or false.
    EXPECT_EQ(player.mbUsesSubtitles, LanguageManager::getShowSubtitles());
    EXPECT_FALSE(player.mSendChallengeData.mbIsValid);
    EXPECT_EQ(PlayerLevelData().meVehicleID, VehicleTypes::E_VEHICLE_NONE);
}

} // namespace
