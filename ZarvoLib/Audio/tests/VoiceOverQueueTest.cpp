// The voice-over queue: which request gets in by priority, interruptions, separations, the order
// of a range's variants, the subtitle shown with a line by its voice-over group, and the level's
// end and unload.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "AudioTestScope.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibScreens/VoiceOverSubtitles.h"
#include "ZarvoLibView/View.h"

namespace {

using AudioTest::AudioTestScope;
using ZarvoLib::AudioDictionary;
using ZarvoLib::MixerInstance;
using ZarvoLib::SubtitleComponent;
using ZarvoLib::View;
using ZarvoLib::VoiceOverQueue;
using ZarvoLib::VoiceOverRequest;

AudioDictionary::EAudio Id(int id)
{
    return static_cast<AudioDictionary::EAudio>(id);
}

AudioDictionary::Range Range(int first, int last)
{
    return AudioDictionary::Range(Id(first), Id(last));
}

// The rows the tests play: the four escape lines (in-game, 337 to 340), the zeru-rezi complete
// line (front end, 372), an exclamation without subtitle or group (11), and two single lines
// (12, 13).
constexpr int KI_ESCAPE_FIRST = 337;
constexpr int KI_ESCAPE_LAST = 340;
constexpr int KI_COMPLETE = 372;
constexpr int KI_EXCLAMATION = 11;

class VoiceOverQueueTest : public ::testing::Test {
protected:
    VoiceOverQueueTest() : mAudio({11, 12, 13, 337, 338, 339, 340, 372}) { }
    void SetUp() override
    {
        View::SetGameTimestep(1.0f / 30.0f);
        ZarvoLib::Profile::mbForceSubtitles = false;
        VoiceOverQueue::Reset();
        VoiceOverQueue::Construct();
        VoiceOverQueue::ResetCounters();
    }
    void TearDown() override
    {
        VoiceOverQueue::Reset();
        ZarvoLib::Profile::mbForceSubtitles = false;
        View::SetGameTimestep(0.0f);
    }
    static void Offer(int first, int last, int priority, float separation = 0.0f)
    {
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(Range(first, last), separation, priority));
    }
    // The sound id of the line that plays; -1 when none.
    static int Playing()
    {
        const MixerInstance* line = VoiceOverQueue::getVoiceOver();
        return line != nullptr ? line->getAudio() : -1;
    }
    // The platform ends the line; the queue notices at the next update.
    static void EndLine()
    {
        AudioTestScope::EndEverySound();
        VoiceOverQueue::Update();
    }
    static std::vector<int> Started()
    {
        const auto& started = VoiceOverQueue::GetCounters().maStarted;
        return std::vector<int>(started.begin(), started.end());
    }

    AudioTestScope mAudio;
};

TEST_F(VoiceOverQueueTest, AWaitingRequestStartsAtTheNextUpdateAndEndsWithItsSound)
{
    Offer(12, 12, 5);
    EXPECT_TRUE(VoiceOverQueue::getIsQueuing());
    EXPECT_EQ(Playing(), -1);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 12);
    EXPECT_FALSE(VoiceOverQueue::getIsQueuing());
    EXPECT_TRUE(VoiceOverQueue::getIsPlaying());
    EXPECT_EQ(VoiceOverQueue::getVoiceOver()->getState(), MixerInstance::E_STATE_PLAYING);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 12) << "a playing line goes on";
    EndLine();
    EXPECT_EQ(Playing(), -1);
    EXPECT_EQ(VoiceOverQueue::getPlayingRequest(), nullptr);
    EXPECT_FALSE(VoiceOverQueue::getIsPlaying());
}

// A reset leaves nothing a test before could pass on: no line, no waiting request, no range
// remembered (its next line would be the second variant, held back by its separation), no forced
// answers, no log.
TEST_F(VoiceOverQueueTest, ResetLeavesNothingOfWhatPlayedBefore)
{
    Offer(337, 340, 5, 30.0f);
    VoiceOverQueue::Update();
    Offer(12, 12, 7);
    VoiceOverQueue::mbIsQueuing = VoiceOverQueue::mbShowingSubtitles = true;
    ASSERT_EQ(Playing(), 337);
    ASSERT_NE(VoiceOverQueue::FindCacheRecord(static_cast<AudioDictionary::EAudio>(337)), nullptr);

    VoiceOverQueue::Reset();
    EXPECT_EQ(Playing(), -1);
    EXPECT_FALSE(VoiceOverQueue::getIsQueuing());
    EXPECT_FALSE(VoiceOverQueue::getShowingSubtitles());
    EXPECT_EQ(VoiceOverQueue::FindCacheRecord(static_cast<AudioDictionary::EAudio>(337)), nullptr);
    EXPECT_EQ(VoiceOverQueue::getVoiceOverGroup(), -1);
    EXPECT_TRUE(VoiceOverQueue::getRequested().empty());
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(VoiceOverQueue::GetCounters().miUpdate, 0);

    // The range starts again from its first line, at once.
    VoiceOverQueue::Construct();
    Offer(337, 340, 5, 30.0f);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 337);
}

// Who gets in: a strictly lower value only; with a line playing and one waiting, nothing more.
TEST_F(VoiceOverQueueTest, OnlyAStrictlyMoreImportantRequestGetsIn)
{
    struct Case {
        const char* mName;
        bool mbPlayFirst; // the first request is started before the second is offered
        int miFirstPriority;
        int miSecondPriority;
        bool mbSecondWaits; // the second request is the one that waits afterwards
        bool mbInterrupt;
    };
    const Case cases[] = {
        {"waiting: equal priority is dropped", false, 5, 5, false, false},
        {"waiting: lower priority is dropped", false, 5, 7, false, false},
        {"waiting: more important replaces", false, 5, 2, true, false},
        {"playing: equal priority is dropped", true, 5, 5, false, false},
        {"playing 5: a 2 waits for its end", true, 5, 2, true, false},
        {"playing 6: a 2 cuts it short", true, 6, 2, true, true},
        {"playing 1: a 0 cuts it short", true, 1, 0, true, true},
        {"playing 4: a 3 cuts it short", true, 4, 3, true, true},
        {"playing 8: a 7 waits", true, 8, 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        VoiceOverQueue::Release();
        Offer(12, 12, c.miFirstPriority);
        if (c.mbPlayFirst)
            VoiceOverQueue::Update();
        Offer(13, 13, c.miSecondPriority);
        const int waiting = c.mbSecondWaits ? 13 : (c.mbPlayFirst ? -1 : 12);
        EXPECT_EQ(VoiceOverQueue::getIsQueuing(), waiting != -1);
        EXPECT_EQ(VoiceOverQueue::getInterrupt(), c.mbInterrupt);
        // A further request, however important, is dropped while one plays and one waits.
        if (c.mbPlayFirst && c.mbSecondWaits)
            Offer(KI_EXCLAMATION, KI_EXCLAMATION, 0);
        // What waits plays next: after an interruption one update ends the line and the next
        // starts it; otherwise the line must end first.
        if (c.mbPlayFirst && !c.mbInterrupt)
            AudioTestScope::EndEverySound();
        VoiceOverQueue::Update();
        if (c.mbPlayFirst) {
            EXPECT_EQ(Playing(), -1) << "no new line starts in the frame a line ends";
        }
        VoiceOverQueue::Update();
        EXPECT_EQ(Playing(), waiting);
        EXPECT_FALSE(VoiceOverQueue::getIsQueuing());
    }
}

TEST_F(VoiceOverQueueTest, ARangePlaysItsVariantsInTurnAndASingleLineNeverCounts)
{
    for (int i = 0; i < 6; ++i) {
        Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 6);
        VoiceOverQueue::Update();
        EndLine();
    }
    EXPECT_EQ(Started(), (std::vector<int>{337, 338, 339, 340, 337, 338}));
    EXPECT_EQ(VoiceOverQueue::FindCacheRecord(Id(KI_ESCAPE_FIRST))->miPlayCount, 6);

    Offer(12, 12, 8);
    VoiceOverQueue::Update();
    EndLine();
    EXPECT_EQ(VoiceOverQueue::FindCacheRecord(Id(12))->miPlayCount, 0);

    // A range with the same first id shares the counter and the clock: its next line is the
    // third variant of its own range.
    Offer(KI_ESCAPE_FIRST, 339, 6);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 337 + 6 % 3);
}

TEST_F(VoiceOverQueueTest, ASeparationDiscardsARequestTooSoonAfterTheRangeLastStarted)
{
    // The first request of a range always passes.
    Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 6, 20.0f);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 337);
    EndLine();
    // 10 s after it started (300 updates of 1/30 s, the first was the update that ended it).
    for (int i = 1; i < 300; ++i)
        VoiceOverQueue::Update();
    Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 6, 20.0f);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), -1) << "discarded when its turn came";
    EXPECT_FALSE(VoiceOverQueue::getIsPlaying());
    EXPECT_EQ(VoiceOverQueue::FindCacheRecord(Id(KI_ESCAPE_FIRST))->miPlayCount, 1) << "nothing counted";
    // Past 20 s it plays, the next variant.
    for (int i = 0; i < 301; ++i)
        VoiceOverQueue::Update();
    Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 6, 20.0f);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 338);
}

// The subtitle of a line: placed by the line's voice-over group, only with subtitles on.
TEST_F(VoiceOverQueueTest, ALinesSubtitleIsPlacedByItsVoiceOverGroup)
{
    const SubtitleComponent& subtitles = ZarvoLib::VoiceOverSubtitles::mSubtitleComponent;
    const auto& text = subtitles.getText();

    // Subtitles off: the line plays without one.
    Offer(KI_COMPLETE, KI_COMPLETE, 0);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), KI_COMPLETE);
    EXPECT_FALSE(VoiceOverQueue::getShowingSubtitles());
    EndLine();

    ZarvoLib::Profile::mbForceSubtitles = true;
    struct Case {
        int miId;
        int miGroup;
        float mfHandleX;
    };
    // Front end: bottom left on its background; in game: bottom right.
    for (const Case& c : {Case{KI_COMPLETE, 0, 0.0f}, Case{KI_ESCAPE_FIRST, 1, 1.0f}}) {
        SCOPED_TRACE(c.miId);
        Offer(c.miId, c.miId, 0);
        VoiceOverQueue::Update();
        EXPECT_EQ(VoiceOverQueue::getVoiceOverGroup(), c.miGroup);
        EXPECT_TRUE(VoiceOverQueue::getShowingSubtitles());
        EXPECT_TRUE(subtitles.getIsShowing()) << "shown in the update that started the line";
        EXPECT_EQ(text.getText(),
                  ZarvoLib::LanguageManager::FindString(AudioDictionary::FindRow(c.miId)->meSubtitle));
        EXPECT_EQ(text.getHandle().X, c.mfHandleX);
        EXPECT_EQ(text.getHandle().Y, 1.0f);
        EXPECT_EQ(text.getBoxWidth(), 600.0f);
        EXPECT_EQ(text.getBoxHeight(), 500.0f);
        EXPECT_EQ(text.getBackgroundColour().A, 153);
        EXPECT_EQ(text.getTopLeftMargin().X, 15.0f);
        // It stays for the whole line and goes with it.
        for (int i = 0; i < 90; ++i)
            VoiceOverQueue::Update();
        EXPECT_TRUE(subtitles.getIsShowing());
        EndLine();
        EXPECT_FALSE(VoiceOverQueue::getShowingSubtitles());
        EXPECT_EQ(VoiceOverQueue::getVoiceOverGroup(), -1);
    }

    // A row without a subtitle shows none (and the previous one is gone).
    Offer(KI_EXCLAMATION, KI_EXCLAMATION, 0);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), KI_EXCLAMATION);
    EXPECT_FALSE(VoiceOverQueue::getShowingSubtitles());
    EndLine();

    // No group: bottom centre without background, the box left as the last line set it.
    AudioDictionary::AudioData& row = AudioDictionary::maAudioData[KI_EXCLAMATION];
    const auto saved = row.meSubtitle;
    row.meSubtitle = AudioDictionary::FindRow(KI_COMPLETE)->meSubtitle;
    Offer(KI_EXCLAMATION, KI_EXCLAMATION, 0);
    VoiceOverQueue::Update();
    row.meSubtitle = saved;
    EXPECT_TRUE(VoiceOverQueue::getShowingSubtitles());
    EXPECT_EQ(text.getHandle().X, 0.5f);
    EXPECT_EQ(text.getHandle().Y, 1.0f);
    EXPECT_EQ(text.getBackgroundColour().A, 0);
    EXPECT_EQ(text.getTopLeftMargin().X, 0.0f);
    EXPECT_EQ(text.getBoxWidth(), 600.0f);
}

// The flow gives the queue its subtitles when the program starts; without any, the lines play on
// and no subtitle shows, even when a test forces them.
TEST_F(VoiceOverQueueTest, WithoutTheFlowsSubtitlesALinePlaysWithoutOne)
{
    EXPECT_EQ(&VoiceOverQueue::GetSubtitles(), &ZarvoLib::VoiceOverSubtitles::Get());

    ZarvoLib::IVoiceOverSubtitles* given = VoiceOverQueue::SetSubtitles(nullptr);
    EXPECT_EQ(given, &ZarvoLib::VoiceOverSubtitles::Get());
    ZarvoLib::Profile::mbForceSubtitles = true;
    VoiceOverQueue::Construct();
    EXPECT_FALSE(VoiceOverQueue::GetSubtitles().GetPlayerUsesSubtitles());
    Offer(KI_COMPLETE, KI_COMPLETE, 0);
    VoiceOverQueue::Update();
    const bool playing = Playing() == KI_COMPLETE;
    const bool showing = VoiceOverQueue::getShowingSubtitles();
    const bool shownByTheFlows = ZarvoLib::VoiceOverSubtitles::mSubtitleComponent.getIsPlaying();
    EndLine();
    EXPECT_EQ(VoiceOverQueue::SetSubtitles(given), nullptr);

    EXPECT_TRUE(playing);
    EXPECT_FALSE(showing);
    EXPECT_FALSE(shownByTheFlows);
}

TEST_F(VoiceOverQueueTest, AZudavOverStopsOnlyAGoodCopsLineAndAnUnloadStopsAnyButKeepsTheCache)
{
    ZarvoLib::Profile::mbForceSubtitles = true;
    // Priority 4 with a more important request waiting: both go.
    Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 4, 8.0f);
    VoiceOverQueue::Update();
    Offer(12, 12, 2);
    VoiceOverQueue::OnZudavOverStart();
    EXPECT_EQ(Playing(), -1);
    EXPECT_FALSE(VoiceOverQueue::getIsPlaying());
    EXPECT_FALSE(VoiceOverQueue::getShowingSubtitles());
    EXPECT_FALSE(VoiceOverQueue::getInterrupt());

    // Any other priority plays on.
    Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 5);
    VoiceOverQueue::Update();
    VoiceOverQueue::OnZudavOverStart();
    EXPECT_EQ(Playing(), 338);

    Offer(12, 12, 2);
    VoiceOverQueue::Update();
    const float sinceStarted = VoiceOverQueue::FindCacheRecord(Id(KI_ESCAPE_FIRST))->mfTimeSinceTrigger;
    VoiceOverQueue::UnloadLevel();
    EXPECT_FALSE(VoiceOverQueue::getIsPlaying());
    EXPECT_FALSE(VoiceOverQueue::getShowingSubtitles());
    // The separation clock carries on too: a line of the range with a separation is still too soon.
    EXPECT_EQ(VoiceOverQueue::FindCacheRecord(Id(KI_ESCAPE_FIRST))->mfTimeSinceTrigger, sinceStarted);
    Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 5, 20.0f);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), -1);
    // The variant counter carries on after the unload.
    Offer(KI_ESCAPE_FIRST, KI_ESCAPE_LAST, 5);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 339);
}

// A row whose sound is not loaded makes an instance without a sound: the line ends at the next
// update and the queue goes on.
TEST_F(VoiceOverQueueTest, ALineWithoutALoadedSoundEndsAtTheNextUpdate)
{
    Offer(13 + 1, 13 + 1, 5);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 14);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), -1);
    Offer(12, 12, 5);
    VoiceOverQueue::Update();
    EXPECT_EQ(Playing(), 12);
}

} // namespace
