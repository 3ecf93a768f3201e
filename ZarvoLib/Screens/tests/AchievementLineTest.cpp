// The achievement pop-up drawn by the game view: its line is built while an achievement shows,
// reads the "achievement" text followed by the achievement's, and goes once the pop-up ends or a
// subtitle shows.
#include "MenuFlowFixture.h"

#include "TestSupport/DefaultDataFiles.h"
#include "XnaContent/ContentManager.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace MenuFlowTest;

class AchievementLineTest : public MenuFlowFixture {
protected:
    // The line draws only with its font loaded.
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultFonts(mRoot.Path(), &error)) << error;
    }
    void TearDown() override
    {
        VoiceOverQueue::mbShowingSubtitles = false;
        MenuFlowFixture::TearDown();
    }
    // The headless game view has no content manager: the fixture loads the face into the game's
    // own font object through one of its own, and the game's end frees it.
    void LoadLineFont()
    {
        ASSERT_NE(Fonts::m2dHelveticaStdBd, nullptr);
        if (!Fonts::IsLoaded(Fonts::m2dHelveticaStdBd))
            Fonts::m2dHelveticaStdBd->LoadContent(&mContent, u"Fonts/HelveticaStdBd");
        ASSERT_TRUE(Fonts::IsLoaded(Fonts::m2dHelveticaStdBd));
    }
    Microsoft::Xna::Framework::Content::ContentManager mContent;
};

TEST_F(AchievementLineTest, TheViewDrawsTheAchievementWhileItShows)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_NO_FATAL_FAILURE(LoadLineFont());
    EXPECT_EQ(View::getAchievementText(), nullptr);
    AchievementManager::mAchievementsAwarded.clear();
    AchievementManager::AwardAchievement(E_ACHIEVEMENT_LONGSHOT, u"50");
    Frame();
    ASSERT_TRUE(AchievementManager::getIsShowingAchievement());
    const CGt2dObjectText* line = View::getAchievementText();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getText(), LanguageManager::FindString(StringId::ACHIEVEMENT_LOCKED) +
                                   AchievementManager::getCurrentAchievement());
    EXPECT_FLOAT_EQ(line->getHandle().X, 1.0f);
    EXPECT_FLOAT_EQ(line->getBoxWidth(), 600.0f);

    // A subtitle hides it; it comes back with the same pop-up.
    VoiceOverQueue::mbShowingSubtitles = true;
    Frame();
    EXPECT_EQ(View::getAchievementText(), nullptr);
    VoiceOverQueue::mbShowingSubtitles = false;
    Frame();
    EXPECT_NE(View::getAchievementText(), nullptr);

    // 2.5 s later the pop-up and its line are gone.
    ASSERT_TRUE(RunUntil([] { return !AchievementManager::getIsShowingAchievement(); }, 90));
    Frame();
    EXPECT_EQ(View::getAchievementText(), nullptr);
}

} // namespace
