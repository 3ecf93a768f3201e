// The account screens painted as a player sees them: the UI layer over a stand-in of the game's
// picture, compared with golden images within the game's tolerance, in English and in French.
// ZARVO_UPDATE_GOLDENS=1 writes new goldens (look at them before committing).

#include <gtest/gtest.h>

#include <string>

#include "Platform/GoldenImage.h"
#include "RegistrationFixture.h"
#include "uik/Canvas.h"
#include "uik/Painter.h"
#include "uik/Window.h"
#include "zelkui/SignInViewController.h"

namespace {

// The game's golden tolerance, per channel.
constexpr int K_TOLERANCE = 2;

constexpr const char* K_FRENCH_ACCOUNT_TABLE =
    "WEXLA_ERROR_ERROR_TITLE_STR=Erreur\n"
    "WEXLA_LOGIN_CONTINUE_STR=Continuer\n"
    "WEXLA_LOGIN_EMAIL_STR=E-mail\n"
    "WEXLA_LOGIN_ACCOUNT_STR=Saisissez votre adresse e-mail\n"
    "WEXLA_LOGIN_SIGN_IN_PELMAR_STR=Connexion\n"
    "WEXLA_LOGIN_DUMMY_EMAIL_STR=vous@exemple.com\n"
    "WEXLA_LOGIN_SIGN_IN_PELMAR_PASSWORD_STR=Connexion par mot de passe\n"
    "WEXLA_LOGIN_WELCOME_BACK_STR=Bon retour parmi nous\n"
    "WEXLA_LOGIN_PASSWORD_STR=Mot de passe\n"
    "WEXLA_LOGIN_LOGIN_STR=Se connecter\n"
    "WEXLA_LOGIN_FORGOT_PASSWORD_STR=Mot de passe oubli\xC3\xA9 ?\n"
    "WEXLA_LOGIN_CREATE_ACCOUNT_STR=Cr\xC3\xA9"
    "er un compte\n"
    "WEXLA_FRIENDS_BACK_STR=Retour\n";

class PaintedScreensTest : public uiTest::RegistrationFixture {
protected:
    void useFrench()
    {
        mFolder.WriteFile("French Text.plist", K_FRENCH_ACCOUNT_TABLE);
        zelk::WEXLA_StringManager::destroySharedInstance();
        zelk::WEXLA_StringManager::Sources sources;
        sources.currentLanguage = [] { return std::string("fr"); };
        sources.bundle = mpBundle.get();
        zelk::WEXLA_StringManager::setSources(std::move(sources));
        // The flow's first screen again, with the texts of the new language.
        mFlow->start("Game");
    }
    // The flow's view at its place on the phone's 320 x 480 point screen at scale 2, over a
    // stand-in of the game's picture (a dusk-blue road scene's flat colours).
    void expectGolden(const std::string& name)
    {
        uik::Canvas layer(640, 960, 2.0);
        uik::Painter::paintView(*mFlow, layer, mFlow->frame().origin);
        Platform::RgbaImage picture;
        picture.miWidth = 640;
        picture.miHeight = 960;
        picture.maPixels.resize(size_t(640) * 960 * 4);
        for (int y = 0; y < 960; ++y) {
            const bool road = y > 600;
            for (int x = 0; x < 640; ++x) {
                uint8_t* p = picture.Row(y) + size_t(x) * 4;
                p[0] = road ? 70 : 40;
                p[1] = road ? 72 : 70;
                p[2] = road ? 78 : 120;
                p[3] = 255;
            }
        }
        layer.compositeOver(picture.maPixels);
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(picture, std::string(ZARVO_TEST_DIR "/golden/") + name, K_TOLERANCE);
        EXPECT_TRUE(result.mbMatched) << name << ": " << result.mMessage;
    }
};

TEST_F(PaintedScreensTest, TheEnterEmailScreenInEnglish)
{
    expectGolden("enter_email_en.png");
}

TEST_F(PaintedScreensTest, TheSignInScreenInEnglish)
{
    reachSignIn();
    expectGolden("sign_in_en.png");
}

TEST_F(PaintedScreensTest, TheEnterEmailScreenInFrench)
{
    useFrench();
    expectGolden("enter_email_fr.png");
}

TEST_F(PaintedScreensTest, TheSignInScreenInFrench)
{
    useFrench();
    reachSignIn();
    expectGolden("sign_in_fr.png");
}

} // namespace
