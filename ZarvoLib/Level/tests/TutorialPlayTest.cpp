// A new player's tutorial cards in levels played in this process: in each mode the player has seen
// none of the cards, each of the mode's cards shows once as its moment comes (the drive-in at the
// start of play, the zudav card after the car's first crash, the escape card of the mode at the
// first escape), holds the world until the pad's A, and the level still plays to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "NoSpecialVehicles.h"
#include "Platform/GamePad.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPopUps/TutorialPopUp.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::FlowManager;
using ZarvoLib::PopUp;
using ZarvoLib::PopUpManager;
using ZarvoLib::Progression;
using ZarvoLib::SimSpeedManager;
using ZarvoLib::TutorialPopUpManager;

// A new player's record of the cards: none seen; the cards shown, in order, and the saves.
class NewPlayerCards final : public ZarvoLib::ITutorialRecord {
public:
    bool CanRemember() const override { return true; }
    bool HasShown(int type) const override { return mabShown[static_cast<size_t>(type)]; }
    void MarkShown(int type) const override
    {
        mabShown[static_cast<size_t>(type)] = true;
        maiOrder.push_back(type);
    }
    void Save() const override { ++miSaves; }

    mutable std::array<bool, TutorialPopUpManager::E_NUM_TUTORIAL_POP_UPS> mabShown{};
    mutable std::vector<int> maiOrder;
    mutable int miSaves = 0;
};

// The pad's A held (or let go) from the next frame on, as the keyboard's Enter presses it.
void HoldA(bool down)
{
    Platform::GamePad::SetButton(Platform::GamePad::ESource::Keyboard, Platform::GamePad::EButton::A, down);
}

const ZarvoLib::TutorialPopUp* TopCard()
{
    const int count = PopUpManager::getNumPopUps();
    return count > 0 ? dynamic_cast<const ZarvoLib::TutorialPopUp*>(PopUpManager::getPopUp(count - 1))
                     : nullptr;
}

struct ModeCase {
    const char16_t* mLevel;
    Progression::EGameMode meMode;
    // The cards this mode's unattended play shows, the drive-in's first.
    std::vector<int> maiCards;
    int miFrameLimit;
};

class TutorialPlay : public testing::TestWithParam<int> { };

const ModeCase& Case(int index)
{
    static const ModeCase cases[] = {
        {u"classic1",
         Progression::E_GAME_MODE_CLASSIC,
         {TutorialPopUpManager::E_TUTORIAL_DRIVE_IN, TutorialPopUpManager::E_TUTORIAL_FIRST_ZUDAV,
          TutorialPopUpManager::E_TUTORIAL_VOVA_RA_ESCAPE},
         6000},
        {u"arcade1",
         Progression::E_GAME_MODE_ARCADE,
         {TutorialPopUpManager::E_TUTORIAL_DRIVE_IN, TutorialPopUpManager::E_TUTORIAL_FIRST_ZUDAV,
          TutorialPopUpManager::E_TUTORIAL_ZERU_REZI_ESCAPE},
         9000},
        {u"endless1",
         Progression::E_GAME_MODE_ENDLESS,
         {TutorialPopUpManager::E_TUTORIAL_DRIVE_IN, TutorialPopUpManager::E_TUTORIAL_FIRST_ZUDAV},
         6000},
    };
    return cases[index];
}

// Unattended play but for the cards: each one is left up for a second, in which the world stands
// still, and then closed with the pad's A.
TEST_P(TutorialPlay, EachCardOfTheModeShowsOnceHoldsTheWorldUntilThePadsAAndTheLevelEnds)
{
    const ModeCase& mode = Case(GetParam());
    NewPlayerCards cards;
    Game run(mode.mLevel);
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    const ZarvoLib::ITutorialRecord* seen = TutorialPopUpManager::SetRecord(&cards);
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_EQ(Progression::getCurrentGameMode(), mode.meMode);
    // No pizza van is called in the timed level: its wreck's wheel of fortune would wait for a
    // swipe nobody gives.
    const LevelPlay::NoSpecialVehicles noPizzaVan;

    int cardsClosed = 0;
    int framesUnderCard = 0;
    bool worldRanUnderCard = false;
    bool pressed = false;
    const bool left = run.RunUntil(
        [&] {
            if (pressed) {
                HoldA(false);
                pressed = false;
            }
            const ZarvoLib::TutorialPopUp* card = TopCard();
            if (card == nullptr) {
                if (framesUnderCard > 0)
                    ++cardsClosed;
                framesUnderCard = 0;
                return LevelPlay::LevelLeft();
            }
            ++framesUnderCard;
            // The step that raised the card ran; every one after it stands until the card has gone.
            if (framesUnderCard > 1)
                worldRanUnderCard = worldRanUnderCard || ZarvoLib::View::GetTimestep() != 0.0f ||
                                    SimSpeedManager::GetSimulationSpeed() != 0.0f;
            if (framesUnderCard > 30 && card->getState() != PopUp::E_STATE_OPENING) {
                HoldA(true);
                pressed = true;
            }
            return false;
        },
        mode.miFrameLimit);
    Platform::GamePad::Reset();
    TutorialPopUpManager::SetRecord(seen);

    EXPECT_TRUE(left) << "after " << run.getFrame() << " frames";
    ASSERT_FALSE(cards.maiOrder.empty());
    EXPECT_EQ(cards.maiOrder.front(), TutorialPopUpManager::E_TUTORIAL_DRIVE_IN);
    std::vector<int> shown = cards.maiOrder;
    std::vector<int> expected = mode.maiCards;
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(cards.miSaves, static_cast<int>(mode.maiCards.size())) << "one save a card";
    EXPECT_EQ(cardsClosed, static_cast<int>(mode.maiCards.size())) << "each closed by the pad's A";
    EXPECT_FALSE(worldRanUnderCard);
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1);
}

std::string ModeName(const testing::TestParamInfo<int>& param)
{
    static const char* const names[] = {"VovaRa", "ZeruRezi", "ZidiZudi"};
    return names[param.param];
}

INSTANTIATE_TEST_SUITE_P(Modes, TutorialPlay, testing::Values(0, 1, 2), ModeName);

} // namespace
