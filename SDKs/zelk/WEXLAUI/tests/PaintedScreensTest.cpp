// The account flow's first screens painted as a player sees them (PaintedScreen.h), in English and
// in French, the flow alone on an upright phone.

#include <gtest/gtest.h>

#include <string>

#include "PaintedScreen.h"
#include "RegistrationFixture.h"
#include "SignInViewController.h"

namespace {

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
    // The flow's view at its place on the phone's 320 x 480 point screen.
    void expectGolden(const std::string& name)
    {
        uiTest::ExpectPaintedGolden(*mFlow, mFlow->frame().origin, uik::Size{320, 480},
                                    ZARVO_TEST_DIR + "/golden/" + name);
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
