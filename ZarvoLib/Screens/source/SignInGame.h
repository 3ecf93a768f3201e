#pragma once
// The screen flow's answers to what the silent sign-in asks of the game (the save profile's
// account, the screen showing, the connect message seen); the flow manager gives it (FlowManager::SignInAnswers).

#include "ZarvoLibNetwork/ISignInGame.h"

namespace ZarvoLib {

Network::ISignInGame* GetSignInGame();

} // namespace ZarvoLib
