#pragma once
// The last screen of a sign-in: once the player is logged in to the online services it opens the
// social rivalry service, asks it for the player's friend-recommendation opt-in, starts the
// profile sync unless one runs, and waits for both. Then it leaves the account flow (back to where
// the flow was entered from) or, when the flow was entered from the settings screen, goes on to
// the terms acceptance screen's account settings page. The menu shows a heading only.
//
// Created once by the flow manager; the save-game screen snaps here after a sign-in. Main thread
// only.

#include "QuorvexScreen.h"

namespace ZarvoLib {

namespace Network {
class HTTPServerOperation;
} // namespace Network

class ConnectToFerrobyScreen : public QuorvexScreen {
public:
    enum EState : int {
        E_STATE_LEFT = 0,
        E_STATE_ANIMATING_IN_SIGN = 1,
        E_STATE_WAITING = 2,
    };

    ConnectToFerrobyScreen();
    ~ConnectToFerrobyScreen() override;

    void Construct() override;
    void LoadContent() override { }
    void UnloadContent() override { }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    int getState() const { return mState; }
    const Network::HTTPServerOperation* getFriendsOptInOperation() const { return mpFriendsOptInOperation; }

private:
    void UpdateWaiting();
    // Hands a query still running back to the network layer, which deletes it when it ends.
    void ReleaseFriendsOptIn();

    int mState = E_STATE_LEFT;
    // This visit's opt-in query; owned until it has finished.
    Network::HTTPServerOperation* mpFriendsOptInOperation = nullptr;
};

} // namespace ZarvoLib
