#pragma once
// The game view stepped as the host steps it (1/30 s a step, drawn after each update), fully
// loaded so that the pop-ups run, on the 2D toolkit's recording hooks with a 1280 x 720 screen
// and the test font as the text face; pad presses and taps scripted per step. Strings set by a
// test are put back afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetTestSupport.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/GamePadState.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace PopUpTest {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using HI = Microsoft::Xna::Framework::HardwareInterface;

constexpr int64_t K_TICKS_PER_STEP = 333333;

class PopUpFixture : public testing::Test {
protected:
    void SetUp() override
    {
        HI::SetScalingBehaviour = [](int) {};
        bool fullScreen = false;
        ZarvoLib::LevelMakers::Give();
        mpView = std::make_unique<ZarvoLib::View>(mHooks.GetDevice(), nullptr, nullptr, 1280, 720, fullScreen,
                                                  u"en", vystl::vector<vystl::wstring>());
        mpView->Initialize();
        ZarvoLib::Fonts::m2dHelveticaStdMedCn = mFont.Get();
        // The answers are buttons of the widgets' bench cells.
        ZarvoLib::Fonts::m2dHelveticaStdCnBd = mFont.Get();
        miCellSlot = WidgetTest::AddWidgetCells(&mSheet);
        ZarvoLib::View::meLoadState = ZarvoLib::View::E_LOAD_STATE_LOADED;
        // A menu screen that loads nothing stands under the pop-ups.
        ZarvoLib::FlowManager::SnapToScreen(ZarvoLib::FlowManager::E_SCREEN_SETTINGS);
        mClock.setElapsedGameTime(System::TimeSpan(K_TICKS_PER_STEP));
        Step();
    }
    void TearDown() override
    {
        WidgetTest::RemoveWidgetCells(miCellSlot);
        mpView.reset();
        ZarvoLib::View::ResetStatics();
        ZarvoLib::Fonts::m2dHelveticaStdMedCn = nullptr;
        ZarvoLib::Fonts::m2dHelveticaStdCnBd = nullptr;
        ZarvoLib::Fonts::mVySSanConRegFont = nullptr;
        for (auto& [id, text] : mSavedStrings)
            ZarvoLib::LanguageManager::Strings[id].mText = text;
        HI::SetScalingBehaviour = nullptr;
        HI::mGamePadStates[0] = Xna::Input::GamePadState();
        ZarvoLib::InputManager::maPadState[0] = Xna::Input::GamePadState();
        ZarvoLib::InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        ZarvoLib::InputManager::mTouchInputState.AddTouchPoints({});
    }

    // One host step: pad and taps of the step, the view's update, then its draw.
    // taps: touches that came up in the step; they went down in it too unless wentDownBefore.
    void Step(Xna::Input::Buttons::EButtons pressed = Xna::Input::Buttons::EButtons(0),
              std::vector<Xna::Vector2> taps = {}, bool wentDownBefore = false)
    {
        Xna::Input::GamePadState pad;
        pad.setButtons(Xna::Input::GamePadButtons(pressed));
        HI::mGamePadStates[0] = pad;
        const vystl::vector<Xna::Vector2> points(taps.begin(), taps.end());
        if (!wentDownBefore)
            ZarvoLib::InputManager::mTouchInputState.AddTouchDownPoints(points);
        ZarvoLib::InputManager::mTouchInputState.AddTouchPoints(points);
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(K_TICKS_PER_STEP)));
        mpView->Update(&mClock);
        mpView->Draw(&mClock);
        ZarvoLib::InputManager::mTouchInputState.AddTouchDownPoints({});
        ZarvoLib::InputManager::mTouchInputState.AddTouchPoints({});
    }
    // Steps until the top pop-up waits for input; the number of steps taken.
    int StepUntilWaiting()
    {
        int steps = 0;
        while (ZarvoLib::PopUpManager::getPopUp(ZarvoLib::PopUpManager::getNumPopUps() - 1)->getState() ==
               ZarvoLib::PopUp::E_STATE_OPENING) {
            Step();
            if (++steps > 100)
                break;
        }
        return steps;
    }
    // Steps until no pop-up is stacked; the number of steps taken.
    int StepUntilNoPopUp()
    {
        int steps = 0;
        while (ZarvoLib::PopUpManager::getPopUpActive() && ++steps < 200)
            Step();
        return steps;
    }
    void SetString(ZarvoLib::StringId::EStringId id, const vystl::wstring& text)
    {
        mSavedStrings.push_back({id, ZarvoLib::LanguageManager::Strings[id].mText});
        ZarvoLib::LanguageManager::Strings[id].mText = text;
    }

    TestSupport::Gt2dTestHooks mHooks{1280.0f, 720.0f, 1.0f};
    TestSupport::TextTestFont mFont;
    Gfx::Texture2D mSheet{nullptr, 512, 512, 21};
    int miCellSlot = 0;
    std::unique_ptr<ZarvoLib::View> mpView;
    Xna::GameTime mClock;
    std::vector<std::pair<ZarvoLib::StringId::EStringId, vystl::wstring>> mSavedStrings;
};

} // namespace PopUpTest
