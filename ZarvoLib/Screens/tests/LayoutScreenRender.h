#pragma once
// The fixture of the render tests of screens built from their layouts: the host's sprite renderer
// on a headless GL context (640 x 360, the canvas scaled by half), the data builder's default
// texture sheets and layouts, and the dot-pattern test font in the screens' three faces. The
// layouts' layers count as on screen over the whole 1280 x 720 canvas. Tear-down empties the
// layout registries, the progression and the profile.

#include <gtest/gtest.h>

#include <string>

#include "AnimationTestSupport.h"
#include "TestSupport/DefaultDataFiles.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/UIRender.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibView/View.h"

class LayoutScreenRender : public TestSupport::UIRender {
protected:
    void SetUp() override
    {
        UIRender::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultAnimations(GameTest::PreparedGame::GetDataRoot(), &error))
            << error;
        for (int calls = 0; !ZarvoLib::AnimationDictionary::LoadContent(); ++calls)
            ASSERT_LT(calls, 100);
        UseTestFont({&ZarvoLib::Fonts::m2dHelveticaStdMedCn, &ZarvoLib::Fonts::m2dHelveticaStdCnBd,
                     &ZarvoLib::Fonts::m2dHelveticaStdBd});
        ZarvoLib::View::SetGameTimestep(1.0f / 30.0f);
        ZarvoLib::View::miScreenWidth = 1280;
        ZarvoLib::View::miScreenHeight = 720;
    }
    void TearDown() override
    {
        AnimationTest::ResetRegistries();
        ZarvoLib::Progression::Reset();
        ZarvoLib::Profile::Reset();
        UIRender::TearDown();
    }
};
