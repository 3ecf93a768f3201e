// Loading tips: the table, and which tips a request chooses among for the player's open levels.
#include <gtest/gtest.h>

#include <set>

#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibProgression/Tips.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::PlayerLevelData;
using ZarvoLib::Profile;
using ZarvoLib::Tips;
namespace S = ZarvoLib::StringId;

// Fixture that gives each test a fresh profile with one player and a newly built tips table. The
// tests compare sets of text ids rather than table indexes, so the order in which candidates are
// listed does not matter.
class TipsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZarvoLib::LevelMakers::GiveCatalogue();
        ZarvoLib::Levels::Setup();
        ZarvoLib::VehicleTypes::SetPlayerVehicles();
        Profile::Reset();
        Profile::DisableSaving(true);
        // Captures whatever adding the player writes to stderr, and the text is then discarded.
        // Each capture must be ended before another starts, since googletest allows one stderr
        // capturer at a time.
        testing::internal::CaptureStderr();
        Profile::AddPlayerProfile(u"Sam");
        testing::internal::GetCapturedStderr();
        Tips::Construct();
    }
    void TearDown() override
    {
        // The table, the profile and the levels are static state that outlives the fixture, so
        // each is emptied here for the next test.
        Tips::maTips.clear();
        Profile::Reset();
        ZarvoLib::Levels::Clear();
    }
    // Sets the level's record in the current profile to the given state, played as well as open.
    // It needs a current profile holding a record for that level, because the result is
    // dereferenced directly.
    static void Open(const vystl::wstring& level, PlayerLevelData::ELevelState state)
    {
        Profile::GetCurrentProfilePlayerLevelData(level)->meLevelState = state;
    }
    // The text ids a request chooses among.
    static std::set<int> Texts(Tips::ETipType type)
    {
        // Candidates are indexes into maTips, so each is turned into its text id. A set drops
        // repeats, so the sizes checked below count distinct texts.
        std::set<int> texts;
        for (int index : Tips::GetCandidates(type))
            texts.insert(Tips::maTips[static_cast<size_t>(index)].meTextStringId);
        return texts;
    }
    // Both ends are included: TIPS_MISC_01 to TIPS_MISC_15 gives 15 ids. This relies on the ids in
    // between being consecutive.
    static std::set<int> Range(S::EStringId first, S::EStringId last)
    {
        std::set<int> ids;
        for (int id = first; id <= last; ++id)
            ids.insert(id);
        return ids;
    }
};

TEST_F(TipsTest, TheTableHoldsTheTipsInTextOrderWithTheirTypesAndTitles)
{
    // An assertion rather than an expectation, because the fixed indexes below, up to 119, need a
    // full table.
    ASSERT_EQ(Tips::maTips.size(), 120u);
    int counts[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < Tips::maTips.size(); ++i) {
        const Tips::Tip& tip = Tips::maTips[i];
        // Index and id advance together: index 0 is TIPS_MISC_01 and index 55 is TIPS_MISC_56, so
        // the 14 Vova Ra tips start at index 56.
        EXPECT_EQ(tip.meTextStringId, S::TIPS_MISC_01 + static_cast<int>(i));
        ++counts[tip.meType];
    }
    EXPECT_EQ(counts[Tips::E_TIP_MISC], 56);
    EXPECT_EQ(counts[Tips::E_TIP_VOVARA], 14);
    EXPECT_EQ(counts[Tips::E_TIP_ZERUREZI], 39);
    EXPECT_EQ(counts[Tips::E_TIP_ZIDIZUDI], 11);
    EXPECT_EQ(Tips::maTips[0].meTitleStringId, S::TIPS_TITLE_ZUDAV_TIP);
    EXPECT_EQ(Tips::maTips[56].meTitleStringId, S::TIPS_TITLE_VOVARA_TIP);
    EXPECT_EQ(Tips::maTips[119].meTitleStringId, S::TIPS_TITLE_ZIDIZUDI_TIP);
    EXPECT_EQ(Tips::maTips[119].mLevelName, u"arcade4");
    EXPECT_EQ(Tips::maTips[55].mLevelName, u"") << "TIPS_MISC_56 is ungated";

    Tips::Construct();
    EXPECT_EQ(Tips::maTips.size(), 120u) << "a second Construct rebuilds, it does not append";
}

TEST_F(TipsTest, CandidatesFollowTheTypeAndTheOpenLevels)
{
    const std::set<int> general = [] {
        std::set<int> ids = Range(S::TIPS_MISC_01, S::TIPS_MISC_15);
        ids.insert(S::TIPS_MISC_56);
        return ids;
    }();
    // A new profile: the 16 ungated general tips and the mode's own ungated ones.
    std::set<int> zidi = general;
    zidi.insert(S::TIPS_ZIDIZUDI_01);
    EXPECT_EQ(Texts(Tips::E_TIP_ZIDIZUDI), zidi);
    EXPECT_EQ(Texts(Tips::E_TIP_ZIDIZUDI).size(), 17u);
    EXPECT_EQ(Texts(Tips::E_TIP_MISC), general) << "type 3 offers only general tips";

    // "arcade4" open but not played opens its gate as a played level does.
    std::set<int> vova = general;
    for (int id : Range(S::TIPS_VOVARA_01, S::TIPS_VOVARA_02))
        vova.insert(id);
    EXPECT_EQ(Texts(Tips::E_TIP_VOVARA), vova);
    // Adds 8 general and 4 Vova Ra tips to the 18 already offered, making 30.
    Open(u"arcade4", PlayerLevelData::E_LEVEL_STATE_OPEN);
    for (int id : Range(S::TIPS_MISC_16, S::TIPS_MISC_23))
        vova.insert(id);
    for (int id : Range(S::TIPS_VOVARA_03, S::TIPS_VOVARA_06))
        vova.insert(id);
    EXPECT_EQ(Texts(Tips::E_TIP_VOVARA), vova);

    // Every gate open: 56 general and 14 Vova Ra tips.
    for (const char16_t* level : {u"arcade2", u"arcade3", u"arcade5", u"arcade6", u"arcade7", u"arcade8",
                                  u"arcade10", u"arcade11", u"arcade14", u"arcade15"})
        Open(level, PlayerLevelData::E_LEVEL_STATE_PLAYED);
    EXPECT_EQ(Texts(Tips::E_TIP_VOVARA).size(), 70u);
    // The same 56 general tips plus the 39 of this type.
    EXPECT_EQ(Texts(Tips::E_TIP_ZERUREZI).size(), 95u);
}

TEST_F(TipsTest, ADrawReturnsACandidateAndNoCandidateGivesNull)
{
    // A default-seeded generator makes the 200 draws repeat from run to run.
    ZarvoLib::View::mRNG = System::Random();
    const std::set<int> candidates = Texts(Tips::E_TIP_ZIDIZUDI);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const Tips::Tip* tip = Tips::GetRandomTip(Tips::E_TIP_ZIDIZUDI);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(candidates.count(tip->meTextStringId), 1u);
        drawn.insert(tip->meTextStringId);
    }
    // Guards against a draw that keeps returning the same one of the 17 candidates.
    EXPECT_GT(drawn.size(), 1u);

    Tips::maTips.clear();
    EXPECT_EQ(Tips::GetRandomTip(Tips::E_TIP_VOVARA), nullptr);
    // Only gated tips of a locked level: none qualifies.
    Tips::AddTip(Tips::E_TIP_VOVARA, S::TIPS_VOVARA_03, u"arcade4");
    EXPECT_EQ(Tips::GetRandomTip(Tips::E_TIP_VOVARA), nullptr);
    // Without a profile player every gated tip stays held back.
    Open(u"arcade4", PlayerLevelData::E_LEVEL_STATE_OPEN);
    // Shows that the gate is now open, so the null after the index changes comes from the profile
    // alone.
    EXPECT_NE(Tips::GetRandomTip(Tips::E_TIP_VOVARA), nullptr);
    // Only one player was added, so index 5 selects none.
    Profile::miCurrentPlayerProfileIndex = 5;
    EXPECT_EQ(Tips::GetRandomTip(Tips::E_TIP_VOVARA), nullptr);
}

} // namespace

TEST_F(TipsTest, WithoutTheProfileOnlyTheTipsBehindNoLevelAreOffered)
{
    for (const char16_t* level : {u"arcade4", u"arcade7", u"arcade10"})
        Open(level, PlayerLevelData::E_LEVEL_STATE_PLAYED);
    // Taken while the profile still answers, to compare with once it is given back.
    const std::set<int> opened = Texts(Tips::E_TIP_VOVARA);

    const ZarvoLib::ITipsProfile* given = Tips::SetProfile(nullptr);
    ASSERT_NE(given, nullptr) << "the profile gives its own when the program starts";
    std::set<int> ungated = Range(S::TIPS_MISC_01, S::TIPS_MISC_15);
    ungated.insert(S::TIPS_MISC_56);
    for (int id : Range(S::TIPS_VOVARA_01, S::TIPS_VOVARA_02))
        ungated.insert(id);
    EXPECT_EQ(Texts(Tips::E_TIP_VOVARA), ungated) << "every gate stays shut, whatever the records";

    // Gives the profile back for later tests; the null returned is the one set above. The checks
    // in between are expectations, so a failing one does not skip this step.
    EXPECT_EQ(Tips::SetProfile(given), nullptr);
    EXPECT_EQ(Texts(Tips::E_TIP_VOVARA), opened);
    // Proves that the three played levels did open gates; otherwise the ungated comparison would
    // hold even with the profile in place.
    EXPECT_GT(opened.size(), ungated.size());
}
