// The one-time tutorial cards during play: each of the four once for a new player, remembered and
// saved when shown; the zudav card 0.5 s after the latest first zudav into traffic; nothing (and
// no save) once seen or without a player profile; the world paused under a card until the pad's A.
#include "PopUpTestSupport.h"

#include <array>

#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace {

using namespace PopUpTest;
using ZarvoLib::PopUpManager;
using ZarvoLib::TutorialPopUpManager;

// A player's remembered cards, counting the saves.
class FakeRecord final : public ZarvoLib::ITutorialRecord {
public:
    bool CanRemember() const override { return mbProfile; }
    bool HasShown(int type) const override { return mabShown[static_cast<size_t>(type)]; }
    void MarkShown(int type) const override { mabShown[static_cast<size_t>(type)] = true; }
    void Save() const override { ++miSaves; }

    bool mbProfile = true;
    mutable std::array<bool, TutorialPopUpManager::E_NUM_TUTORIAL_POP_UPS> mabShown{};
    mutable int miSaves = 0;
};

class TutorialPopUpManagerTest : public PopUpFixture {
protected:
    void SetUp() override
    {
        PopUpFixture::SetUp();
        mpReplaced = TutorialPopUpManager::SetRecord(&mRecord);
        TutorialPopUpManager::Construct();
    }
    void TearDown() override
    {
        TutorialPopUpManager::SetRecord(mpReplaced);
        TutorialPopUpManager::Construct();
        PopUpManager::Release();
        PopUpFixture::TearDown();
    }
    // Closes the card on top with the pad's A once it waits.
    void CloseCard()
    {
        StepUntilWaiting();
        Step(Xna::Input::Buttons::A);
        StepUntilNoPopUp();
    }
    static void Crash()
    {
        ZarvoLib::WorldEvents::Tell(&ZarvoLib::IWorldEventsListener::OnPlayerFirstZudavIntoTraffic);
    }

    FakeRecord mRecord;
    const ZarvoLib::ITutorialRecord* mpReplaced = nullptr;
};

TEST_F(TutorialPopUpManagerTest, ANewPlayerSeesEachOfTheFourCardsOnceAndEachIsSavedAsItShows)
{
    struct Case {
        const char* what;
        void (*moment)();
        int type;
    };
    const Case cases[] = {
        {"drive-in", &TutorialPopUpManager::OnDriveIn, TutorialPopUpManager::E_TUTORIAL_DRIVE_IN},
        {"classic escape", &TutorialPopUpManager::OnClassicEscape,
         TutorialPopUpManager::E_TUTORIAL_VOVA_RA_ESCAPE},
        {"arcade escape", &TutorialPopUpManager::OnArcadeEscape,
         TutorialPopUpManager::E_TUTORIAL_ZERU_REZI_ESCAPE},
        {"zudav", &TutorialPopUpManager::ShowZudavPopUp, TutorialPopUpManager::E_TUTORIAL_FIRST_ZUDAV},
    };
    int saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(mRecord.HasShown(c.type));
        c.moment();
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
        EXPECT_TRUE(mRecord.HasShown(c.type));
        EXPECT_EQ(mRecord.miSaves, ++saves);
        EXPECT_EQ(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 0.0f) << "the world waits under the card";
        for (int i = 0; i < 60; ++i)
            Step();
        EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "only the pad's A ends it";
        CloseCard();
        EXPECT_EQ(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 1.0f);
        c.moment();
        EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "once per player";
        EXPECT_EQ(mRecord.miSaves, saves) << "and nothing saved again";
    }
}

TEST_F(TutorialPopUpManagerTest, TwoCrashesAThirdOfASecondApartShowTheZudavCardHalfASecondAfterTheSecond)
{
    Crash();
    EXPECT_EQ(TutorialPopUpManager::GetZudavDelay(), TutorialPopUpManager::KF_ZUDAV_DELAY);
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    Crash();
    int steps = 0;
    while (PopUpManager::getNumPopUps() == 0 && steps < 60) {
        Step();
        ++steps;
    }
    // 0.5 s of 1/30-s game steps, give or take the rounding of the sum.
    EXPECT_GE(steps, 15);
    EXPECT_LE(steps, 16);
    EXPECT_TRUE(mRecord.HasShown(TutorialPopUpManager::E_TUTORIAL_FIRST_ZUDAV));
    EXPECT_EQ(mRecord.miSaves, 1);
    CloseCard();

    // Once seen, later crashes still run the timer but show and save nothing.
    Crash();
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_LE(TutorialPopUpManager::GetZudavDelay(), 0.0f) << "the timer ran out";
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    EXPECT_EQ(mRecord.miSaves, 1);
}

TEST_F(TutorialPopUpManagerTest, WithoutAPlayerProfileNoCardIsShownOrSaved)
{
    mRecord.mbProfile = false;
    TutorialPopUpManager::OnDriveIn();
    TutorialPopUpManager::ShowZudavPopUp();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    EXPECT_EQ(mRecord.miSaves, 0);
    EXPECT_FALSE(mRecord.HasShown(TutorialPopUpManager::E_TUTORIAL_DRIVE_IN));
}

} // namespace
