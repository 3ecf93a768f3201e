/*
 * Answers the silent sign-in by reading the profile and the flow manager's current main screen at
 * the moment of the call, so it keeps no state of its own. One file-local object serves the
 * callers of GetSignInGame, who get a pointer they must not delete.
 */
#include "SignInGame.h"

#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace ZarvoLib {

namespace {

class SignInGame final : public Network::ISignInGame {
public:
    std::int64_t GetProfileQuorvexId() override { return Profile::getQuorvexId(); }
    bool IsSignInScreenShowing() override
    {
        switch (FlowManager::GetCurrentMainScreen()) {
        case FlowManager::E_SCREEN_INITIAL_CONNECT:
        case FlowManager::E_SCREEN_CONNECT_TO_FERROBY:
        case FlowManager::E_SCREEN_ACCEPT_TOS:
        case FlowManager::E_SCREEN_SHOW_TOS:
        case FlowManager::E_SCREEN_QUORVEX_SETTINGS:
        case FlowManager::E_SCREEN_AUTOSAVE:
            return true;
        default:
            return false;
        }
    }
    void SetSeenConnectToFerrobyMessage() override { Profile::setSeenConnectToFerrobyMessage(true); }
    // A level counts as playing from its loading screen on, and a paused one still does.
    bool IsLevelPlaying() override
    {
        switch (FlowManager::GetCurrentMainScreen()) {
        case FlowManager::E_SCREEN_LEVEL_LOAD:
        case FlowManager::E_SCREEN_LEVEL_INTRO:
        case FlowManager::E_SCREEN_WORLD:
        case FlowManager::E_SCREEN_PAUSE:
            return true;
        default:
            return false;
        }
    }
};

SignInGame gSignInGame;

} // namespace

Network::ISignInGame* GetSignInGame()
{
    return &gSignInGame;
}

} // namespace ZarvoLib
