#pragma once
// The headless game of the save-flow tests, with taps on the layers of the front end's layouts:
// a tap is one frame with a touch at the layer's centre in screen pixels, then a frame without.
#include "SaveFlowFixture.h"

#include <string>

#include "TestSupport/DefaultDataSet.h"
#include "ZarvoLibProfile/Progression.h"
#include "EventSelectScreen.h"
#include "LocationSelectScreen.h"
#include "MainMenuScreen.h"

namespace MenuFlowTest {

using namespace ZarvoLib;
using F = FlowManager;

class MenuFlowFixture : public SaveFlowTest::SaveFlowFixture {
protected:
    // The layouts' layers take their sizes from the default texture sheets, which the game view
    // loads from the data root.
    void SetUp() override
    {
        SaveFlowFixture::SetUp();
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultTextureSheets(mRoot.Path(), &error)) << error;
    }
    static MainMenuScreen* Menu() { return static_cast<MainMenuScreen*>(F::mMenuScreen); }
    static LocationSelectScreen* Locations()
    {
        return static_cast<LocationSelectScreen*>(F::mLocationSelectScreen);
    }
    static EventSelectScreen* Events() { return static_cast<EventSelectScreen*>(F::mpEventSelect); }
    // A new game at its main menu, at rest and taking input.
    void StartAtMainMenu()
    {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    }
    // The centre of the layer as a touch reports it; the layer must contain it.
    static Microsoft::Xna::Framework::Vector2 Centre(const CGt2dFrame* frame)
    {
        const auto& space = frame->getHitSpace();
        Microsoft::Xna::Framework::Vector2 centre = space.mTopLeft + space.mBoundingBoxSize * 0.5f;
        if (!frame->IsPointInsideBounds(centre) && SaveFlowTest::HI::ApplyGlobalScaleToPoint)
            SaveFlowTest::HI::ApplyGlobalScaleToPoint(centre.X, centre.Y);
        EXPECT_TRUE(frame->IsPointInsideBounds(centre));
        return centre;
    }
    // One frame with pad button B held, then one without.
    void PressB()
    {
        Microsoft::Xna::Framework::Input::GamePadState pad;
        pad.setButtons(
            Microsoft::Xna::Framework::Input::GamePadButtons(Microsoft::Xna::Framework::Input::Buttons::B));
        SaveFlowTest::HI::mGamePadStates[0] = pad;
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        DrawFrame();
        Frame();
    }
    // One frame with a touch at the point, then one without.
    void TapAt(Microsoft::Xna::Framework::Vector2 point)
    {
        InputManager::mTouchInputState.AddTouchPoints({point});
        Frame();
        InputManager::mTouchInputState.AddTouchPoints({});
        Frame();
    }
    // As TapAt, the touch also going down in its frame, as a finger's does: what a pop-up's answer
    // asks for (a pop-up takes only touches begun once it waits).
    void TouchAt(Microsoft::Xna::Framework::Vector2 point)
    {
        InputManager::mTouchInputState.AddTouchDownPoints({point});
        InputManager::mTouchInputState.AddTouchPoints({point});
        Frame();
        InputManager::mTouchInputState.AddTouchDownPoints({});
        InputManager::mTouchInputState.AddTouchPoints({});
        Frame();
    }
    void Tap(const CGt2dFrame* frame)
    {
        ASSERT_NE(frame, nullptr);
        TapAt(Centre(frame));
    }
    // The layer of the screen's current layout with that source name (the first of several).
    static AnimationLayer* LayerOf(const BaseScreen* screen, const char16_t* source)
    {
        return screen->getAnimationSet() ? screen->getAnimationSet()->GetLayerBySourceName(source) : nullptr;
    }
    // Frames until the flow rests on the state (no screen leaving).
    bool RunToScreen(int state, int maxFrames = 1000)
    {
        return RunUntil(
            [state] { return F::GetCurrentMainScreen() == state && !F::mMainScreenFlow->getLeavingScreen(); },
            maxFrames);
    }
    // Sets the first n star flags of the current player's levels, in catalogue order of their names.
    static void WinStars(int n)
    {
        for (int i = 1; n > 0 && i <= 18; ++i) {
            for (const char* mode : {"arcade", "classic", "endless"}) {
                vystl::wstring name(mode, mode + std::char_traits<char>::length(mode));
                if (i >= 10)
                    name.push_back(static_cast<char16_t>(u'0' + i / 10));
                name.push_back(static_cast<char16_t>(u'0' + i % 10));
                PlayerLevelData* level = Profile::GetCurrentProfilePlayerLevelData(name);
                if (!level)
                    continue;
                for (bool& star : level->maStarsWon)
                    if (n > 0 && !star) {
                        star = true;
                        --n;
                    }
            }
        }
    }
};

} // namespace MenuFlowTest
