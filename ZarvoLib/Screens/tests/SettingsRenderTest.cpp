// The settings' two pages and the about screen drawn for real (the host's sprite renderer on a
// headless GL context, 640 x 360 with the canvas scaled by half, the data builder's default texture
// sheets and layouts, the dot-pattern test font), each compared with a golden image: the sliders at
// three volumes with their tinted bars, the check box, the second page's four buttons (the first
// as wide as its caption), in English and in French, where the title's and the credits button's
// captions are lowered to fit; and the about screen's six buttons over its backdrop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AnimationTestSupport.h"
#include "AudioTestScope.h"
#include "TestSupport/DefaultDataFiles.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/UIRender.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "AboutScreen.h"
#include "SettingsScreen.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

struct Text {
    StringId::EStringId meId;
    const char16_t* mpEnglish;
    const char16_t* mpFrench;
};

const Text K_TEXTS[] = {
    {StringId::SETTINGS_TITLE, u"SETTINGS", u"PARAMETRES"},
    {StringId::SETTINGS_MUSIC_VOLUME, u"MUSIC", u"MUSIQUE"},
    {StringId::SETTINGS_VO_VOLUME, u"VOICE", u"VOIX"},
    {StringId::SETTINGS_EFFECTS_VOLUME, u"EFFECTS", u"EFFETS"},
    {StringId::SUBTITLES, u"SUBTITLES", u"SOUS-TITRES"},
    {StringId::SETTINGS_ACCOUNT_SETTINGS, u"ACCOUNT", u"COMPTE"},
    {StringId::OPTIONMENU_CREDITS, u"CREDITS", u"GENERIQUE"},
    {StringId::ABOUT_ABOUT, u"ABOUT", u"A PROPOS"},
    {StringId::SHARE_USAGE_DATA_TITLE, u"SHARE USAGE DATA", u"PARTAGER LES DONNEES"},
    {StringId::ABOUT_END_USER_LICENSE_AGREEMENT, u"LICENCE AGREEMENT", u"CONTRAT DE LICENCE"},
    {StringId::ABOUT_PRIVACY_POLICY, u"PRIVACY POLICY", u"CONFIDENTIALITE"},
    {StringId::ABOUT_TERMS_OF_SERVICE, u"TERMS OF SERVICE", u"CONDITIONS"},
    {StringId::ABOUT_QUENLARIS_GAMES_WEBSITE, u"STUDIO WEBSITE", u"SITE DU STUDIO"},
    {StringId::ABOUT_VY_WEBSITE, u"PUBLISHER WEBSITE", u"SITE DE L'EDITEUR"},
};

class SettingsRender : public TestSupport::UIRender {
protected:
    void SetUp() override
    {
        UIRender::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultAnimations(GameTest::PreparedGame::GetDataRoot(), &error))
            << error;
        for (int calls = 0; !AnimationDictionary::LoadContent(); ++calls)
            ASSERT_LT(calls, 100);
        UseTestFont({&Fonts::m2dHelveticaStdMedCn, &Fonts::m2dHelveticaStdCnBd, &Fonts::m2dHelveticaStdBd});
        View::SetGameTimestep(1.0f / 30.0f);
        View::miScreenWidth = 1280;
        View::miScreenHeight = 720;
        for (const Text& text : K_TEXTS)
            mSaved.emplace_back(text.meId, LanguageManager::Strings[text.meId].mText);
        MusicManager::mfMusicVolume = 0.8f;
        AudioMixer::setVoVolume(0.5f);
        AudioMixer::setEffectsVolume(0.25f);
        Profile::DisableSaving(true);
        mScene.Construct(70);
        mpGameScene = View::m2DScene;
        View::m2DScene = &mScene;
    }
    void TearDown() override
    {
        mScene.RemoveFromTreeRecursively();
        View::m2DScene = mpGameScene;
        for (const auto& [id, text] : mSaved)
            LanguageManager::Strings[id].mText = text;
        LanguageManager::ChangeLanguage(LANGUAGE_ENGLISH_US);
        MusicManager::mfMusicVolume = 1.0f;
        AudioMixer::setVoVolume(1.0f);
        AudioMixer::setEffectsVolume(1.0f);
        AnimationTest::ResetRegistries();
        Profile::Reset();
        UIRender::TearDown();
    }
    void UseLanguage(bool french)
    {
        LanguageManager::ChangeLanguage(french ? LANGUAGE_FRENCH : LANGUAGE_ENGLISH_US);
        for (const Text& text : K_TEXTS)
            LanguageManager::Strings[text.meId].mText = french ? text.mpFrench : text.mpEnglish;
    }

    CGt2dScene mScene;
    CGt2dScene* mpGameScene = nullptr;
    std::vector<std::pair<StringId::EStringId, vystl::wstring>> mSaved;
};

TEST_F(SettingsRender, BothPagesMatchTheirGoldensInEnglishAndFrench)
{
    AudioTest::AudioTestScope sounds;
    struct Case {
        bool french;
        const char* page1;
        const char* page2;
    };
    const Case cases[] = {{false, "settings_page1.png", "settings_page2.png"},
                          {true, "settings_page1_fr.png", "settings_page2_fr.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page1);
        UseLanguage(c.french);
        SettingsScreen screen;
        screen.OnEnter();
        ASSERT_TRUE(screen.getHasPage2());
        for (int frame = 0; frame < 3; ++frame)
            screen.Update();
        ExpectGolden(mScene, c.page1);
        // The second page in front, as a drag to the left leaves it.
        screen.getScroller().SetCurrentPosition(-static_cast<float>(View::getIOSWidth()));
        for (int frame = 0; frame < 3; ++frame)
            screen.Update();
        EXPECT_EQ(screen.getPageDots().getSelectedDot(), 1);
        ExpectGolden(mScene, c.page2);
        screen.OnLeave();
    }
}

TEST_F(SettingsRender, TheAboutScreenMatchesItsGolden)
{
    UseLanguage(false);
    AboutScreen screen;
    screen.OnEnter();
    for (int frame = 0; frame < 3; ++frame)
        screen.Update();
    ExpectGolden(mScene, "about.png");
    screen.OnLeave();
}

} // namespace
