/*
 * Tests the table of sounds: its ids and paths, its loading by stages within a time budget, the
 * French speech folder and the Range type. Loads go to a fake platform that records each name in
 * order, and the tests compare that record with the rows that now hold a sound. The real clock and
 * the language are static settings of View, so a test sets them before it loads and the fixture
 * puts them back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AudioTestScope.h"
#include "ZarvoLibView/View.h"

namespace {

using TestSupport::FakeSounds;
using ZarvoLib::AudioDictionary;
using ZarvoLib::View;

// The rows loaded so far. Every load of the fake platform made one sound, so a load no row holds,
// or one that two rows hold, shows as a row missing or a count short.
std::multiset<int> LoadedRows()
{
    // Multisets keep duplicates, so a row or handle that turned up twice would still be counted
    // twice.
    std::multiset<int> rows;
    std::multiset<int> handles;
    for (const AudioDictionary::AudioData& row : AudioDictionary::maAudioData) {
        if (row.mpSoundEffect) {
            rows.insert(row.meAudio);
            handles.insert(row.mpSoundEffect->getResourceHandle());
        }
    }
    EXPECT_EQ(handles.size(), FakeSounds().maLoads.size()) << "every load is a row's";
    // A set drops repeated handles. Its size falls below the multiset's as soon as two rows share
    // one load.
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), handles.size())
        << "no load serves two rows";
    return rows;
}

// Gives the rows a stage is expected to load, worked out from the table alone. Rows with "Motion"
// in their path are left out, since the loader passes them over; the startup stage has 179 rows,
// of which 176 remain.
std::set<int> StageRows(AudioDictionary::ELoadStage stage)
{
    std::set<int> rows;
    for (const AudioDictionary::AudioData& row : AudioDictionary::maAudioData)
        if (row.meLoadStage == stage && row.mPath.find(u"Motion") == vystl::wstring::npos)
            rows.insert(row.meAudio);
    return rows;
}

class AudioDictionaryTest : public testing::Test {
protected:
    AudioDictionaryTest() { View::mInitLanguage = ZarvoLib::LANGUAGE_ENGLISH_US; }
    // This body runs before mSounds is destroyed. The clock must go back, as a later test would
    // otherwise measure its budget with this test's lambda.
    ~AudioDictionaryTest() override
    {
        View::SetRealClock(nullptr);
        View::mInitLanguage = ZarvoLib::LANGUAGE_ENGLISH_US;
    }

    AudioTest::AudioTestScope mSounds;
    // The clock and load lambdas capture nothing, so the time they share has to be static. It
    // outlives a test, and a test that uses it sets it to 0 first.
    static inline int64_t sTicks = 0;
};

TEST_F(AudioDictionaryTest, TheTableIsBuiltBeforeTheGameWithNoSoundLoaded)
{
    // An assertion that stops the test, because the loop below indexes 748 rows without a further
    // check.
    ASSERT_EQ(AudioDictionary::maAudioData.size(), 748u);
    for (int id = 0; id < 748; ++id) {
        const AudioDictionary::AudioData& row = AudioDictionary::maAudioData[static_cast<size_t>(id)];
        EXPECT_EQ(row.meAudio, id);
        EXPECT_EQ(row.mpSoundEffect, nullptr);
    }
    // Ids picked along the whole enumeration: an entry added or dropped in between shifts the
    // later numbers and shows here.
    EXPECT_EQ(AudioDictionary::E_COPS_SIREN, 0);
    EXPECT_EQ(AudioDictionary::E_VO_VEHICLE_ID_4x4_SKORVEL, 228);
    EXPECT_EQ(AudioDictionary::E_VO_PIZZA_TRUCK3, 495);
    EXPECT_EQ(AudioDictionary::E_VO_MOTION_FRUIT_MACHINE_ROUND_8, 638);
    EXPECT_EQ(AudioDictionary::E_PARTY_SCORE_TICK, 747);
    EXPECT_EQ(AudioDictionary::E_AUDIO_COUNT, 748);
    EXPECT_EQ(AudioDictionary::E_AUDIO_NONE, AudioDictionary::E_AUDIO_COUNT);
    EXPECT_EQ(AudioDictionary::maAudioData[AudioDictionary::E_MENU_TRANSITION_2].mPath,
              u"Audio/Incidentals/transition_traffic02");
    EXPECT_EQ(AudioDictionary::K_VOICE_OVER_PATH, u"Audio/VO 2/");
    // One past the end and one below zero both give null, while 747 is still a row. E_AUDIO_NONE
    // has the value 748, so it finds no row either.
    EXPECT_EQ(AudioDictionary::FindRow(748), nullptr);
    EXPECT_EQ(AudioDictionary::FindRow(-1), nullptr);
    EXPECT_EQ(AudioDictionary::FindRow(747), &AudioDictionary::maAudioData[747]);
}

TEST_F(AudioDictionaryTest, EachStageLoadsItsOwnRowsOnceAndNeverThePartyRows)
{
    // Real time stands still: every call has its whole budget.
    View::SetRealClock([] { return System::TimeSpan(0); });
    EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_STARTUP));
    const std::set<int> startup = StageRows(AudioDictionary::E_LOAD_STAGE_STARTUP);
    EXPECT_EQ(startup.size(), 176u) << "179 rows but 731, 746 and 747";
    EXPECT_EQ(LoadedRows(), std::multiset<int>(startup.begin(), startup.end()));
    EXPECT_EQ(AudioDictionary::maAudioData[731].mpSoundEffect, nullptr);
    EXPECT_NE(AudioDictionary::maAudioData[730].mpSoundEffect, nullptr);
    for (int id : StageRows(AudioDictionary::E_LOAD_STAGE_LEVEL))
        EXPECT_EQ(AudioDictionary::maAudioData[static_cast<size_t>(id)].mpSoundEffect, nullptr) << id;

    EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_LEVEL));
    // 176 startup rows and 441 level rows make 617 loads. That agrees with the ids checked below:
    // 0 to 614 are 615 rows, and 729 and 730 are the other two.
    EXPECT_EQ(FakeSounds().maLoads.size(), 176u + 441u);
    const size_t loads = FakeSounds().maLoads.size();
    EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_LEVEL));
    EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_STARTUP));
    EXPECT_EQ(FakeSounds().maLoads.size(), loads) << "a loaded stage loads nothing again";

    const std::multiset<int> loaded = LoadedRows();
    EXPECT_EQ(loaded.size(), FakeSounds().maLoads.size()) << "each row once";
    for (int id = 615; id <= 747; ++id) {
        if (id != 729 && id != 730) {
            EXPECT_EQ(loaded.count(id), 0u) << id;
        }
    }
    // Speech and music are streamed from their files; other sounds are read whole.
    for (size_t i = 0; i < FakeSounds().maLoads.size(); ++i) {
        // maStreamed runs parallel to maLoads, so index i speaks of the same load in both. One
        // aftermath sound is streamed although its path is not in the speech folder.
        const std::u16string& name = FakeSounds().maLoads[i];
        const bool speech =
            name.find(u"VO 2/") != std::u16string::npos && name.find(u"PARTY_B_ROLL") == std::u16string::npos;
        EXPECT_EQ(FakeSounds().maStreamed[i], speech || name == u"Audio/Music/Aftermath/Zudav Over sfx_01")
            << std::string(name.begin(), name.end());
    }
}

TEST_F(AudioDictionaryTest, ACallStopsOnceItsBudgetIsSpentAndTheNextGoesOnFromTheRowsMissing)
{
    // The clock jumps past the budget once row 300 has been loaded.
    View::SetRealClock(
        [] { return System::TimeSpan(AudioDictionary::maAudioData[300].mpSoundEffect ? 10000000 : 0); });
    // The clock reads 0 until row 300 holds a sound and 10000000 ticks, one second, from then on.
    // The call sees that jump after the load and returns false, as rows are still missing.
    EXPECT_FALSE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_STARTUP));
    const std::multiset<int> first = LoadedRows();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(*first.rbegin(), 300) << "the row that crossed the budget is the call's last";
    // Row 300 stays loaded, so the clock now stands still at one second. No time passes within
    // this call, and it finishes the stage.
    EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_STARTUP));
    const std::set<int> startup = StageRows(AudioDictionary::E_LOAD_STAGE_STARTUP);
    EXPECT_EQ(LoadedRows(), std::multiset<int>(startup.begin(), startup.end())) << "each row exactly once";
}

TEST_F(AudioDictionaryTest, EveryCallLoadsAtLeastOneRowHoweverSlowTheLoads)
{
    // Each reading of the clock after a load is 0.15 s later: two rows per call.
    sTicks = 0;
    View::SetRealClock([] { return System::TimeSpan(sTicks); });
    // Stands in for the fake's own load function so that loading takes time. It returns the index
    // of the load as the handle, which keeps handles distinct, as LoadedRows requires.
    Microsoft::Xna::Framework::HardwareInterface::SoundLoadFunction = [](const vystl::wstring& name, bool) {
        sTicks += 1500000;
        FakeSounds().maLoads.emplace_back(name.begin(), name.end());
        return static_cast<int>(FakeSounds().maLoads.size()) - 1;
    };
    // Counts the call being made in the loop's condition. After one load 0.15 s have passed and
    // the call goes on; after two it is 0.3 s and the call stops. A call that loaded nothing would
    // fail the assertion instead of looping for ever.
    int calls = 1;
    while (!AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_STARTUP)) {
        ASSERT_EQ(FakeSounds().maLoads.size(), 2u * calls);
        ++calls;
    }
    // The 88th call loads the last two rows and finds its budget spent after them; the 89th finds
    // nothing left to load.
    EXPECT_EQ(calls, 89);
    EXPECT_EQ(FakeSounds().maLoads.size(), 176u);
    const std::set<int> startup = StageRows(AudioDictionary::E_LOAD_STAGE_STARTUP);
    EXPECT_EQ(LoadedRows(), std::multiset<int>(startup.begin(), startup.end()));
}

TEST_F(AudioDictionaryTest, InFrenchSpeechLoadsFromTheFrenchFolder)
{
    for (const AudioDictionary::AudioData& row : AudioDictionary::maAudioData) {
        const vystl::wstring french =
            AudioDictionary::GetLocalisedResourceName(ZarvoLib::LANGUAGE_FRENCH, &row);
        // "Audio/VO 2/" is 11 characters long, so substr(11) is the part behind it and FR/ goes in
        // between. The row's mixer category decides this, not its path.
        const vystl::wstring expected = row.meMixerType == AudioDictionary::E_MIXER_VOICE_OVER
                                            ? u"Audio/VO 2/FR/" + row.mPath.substr(11)
                                            : row.mPath;
        EXPECT_EQ(french, expected) << row.meAudio;
        for (ZarvoLib::Language language : {ZarvoLib::LANGUAGE_ENGLISH_US, ZarvoLib::LANGUAGE_ITALIAN,
                                            ZarvoLib::LANGUAGE_GERMAN, ZarvoLib::LANGUAGE_SPANISH})
            EXPECT_EQ(AudioDictionary::GetLocalisedResourceName(language, &row), row.mPath);
    }
    // Row 106 lies in the speech folder but has another category, so its French name equals its
    // English one.
    EXPECT_EQ(AudioDictionary::GetLocalisedResourceName(ZarvoLib::LANGUAGE_FRENCH,
                                                        &AudioDictionary::maAudioData[106]),
              u"Audio/VO 2/Features Final VO/Features_ZORI_101124_12")
        << "speech in an effects category stays where it is";

    View::SetRealClock([] { return System::TimeSpan(0); });
    // The path is chosen while a row loads, so the language has to be set before LoadContent.
    View::mInitLanguage = ZarvoLib::LANGUAGE_FRENCH;
    EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_LEVEL));
    const auto& loads = FakeSounds().maLoads;
    EXPECT_NE(std::find(loads.begin(), loads.end(), u"Audio/VO 2/FR/Prompts/Prompt_RADUV_110307_2"),
              loads.end());
    // The English file must be absent as well: finding the French one alone would not show that it
    // was loaded in its place.
    EXPECT_EQ(std::find(loads.begin(), loads.end(), u"Audio/VO 2/Prompts/Prompt_RADUV_110307_2"),
              loads.end());
    EXPECT_NE(std::find(loads.begin(), loads.end(), u"Audio/Engine/police_siren"), loads.end());
}

TEST(AudioDictionaryRange, EndsIndexingHashAndEquality)
{
    using Range = AudioDictionary::Range;
    const auto id = [](int value) { return static_cast<AudioDictionary::EAudio>(value); };
    EXPECT_FALSE(Range().IsValid());
    // A default range has 748, the count of rows, at both ends, which no row has as its id.
    EXPECT_EQ(Range().getFirst(), 748);
    EXPECT_EQ(Range().getLast(), 748);
    EXPECT_TRUE(Range(id(5)).IsValid());
    struct Case {
        Range range;
        int index;
        int expected;
    };
    // An index beyond the range gives its last id: for 5 to 9, index 2 gives 7, index 4 gives 9,
    // and index 7 would be 12 but gives 9. A range of a single sound gives that sound for index 3
    // too.
    const Case cases[] = {
        {Range(id(5)), 0, 5},        {Range(id(5)), 3, 5},        {Range(id(5), id(9)), 2, 7},
        {Range(id(5), id(9)), 7, 9}, {Range(id(5), id(9)), 4, 9}, {Range(id(151), id(152)), 1, 152},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.range.GetByIndex(c.index), c.expected) << c.range.getFirst() << " " << c.index;

    const Range range(id(5), id(9));
    const Range same(id(5), id(9));
    const Range shorter(id(5), id(8));
    EXPECT_FALSE(range.Equals(nullptr));
    EXPECT_TRUE(range.Equals(&same));
    EXPECT_FALSE(range.Equals(&shorter));
    // The hash is the first id alone. The ranges 5 to 9 and 5 to 8 therefore share a hash though
    // they are not equal, which a hash is allowed to do.
    EXPECT_EQ(range.GetHashCode(), 5);
    EXPECT_EQ(shorter.GetHashCode(), 5);
}

} // namespace
