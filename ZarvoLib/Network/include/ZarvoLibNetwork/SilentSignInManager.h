#pragma once
// Signs the player in to the online services without a screen: connect, log in, then the profile
// sync, each step one server operation that the manager owns and polls. It starts by itself on an
// idle update when the device is signed in to its own online service, the save profile belongs to
// the same account and no sign-in or save screen shows; the web request queue asks it to start
// when a request finds the player signed out. After an attempt that failed, no new one starts
// until the player has been seen fully signed in again (and only when a sign-in completed earlier
// in this boot). The game above is reached through ISignInGame (SetGame); without one nothing
// starts by itself. Main thread only, inside the game step.

#include <cstdint>
#include <memory>

#include "ZarvoLibNetwork/ServerOperation.h"

namespace TestSupport {
class NetworkTestAccess;
}

namespace ZarvoLib {
namespace Network {

class ISignInGame;
class NetworkManager;

class SilentSignInManager {
public:
    enum EState : int {
        E_STATE_IDLE = 0,
        E_STATE_CONNECTING = 1,
        E_STATE_LOGGING_IN = 2,
        E_STATE_SYNCHRONISING = 3,
        E_STATE_CANCELLING = 4,
    };
    // The game errors the sign-in tells apart: log-in details wanted (the Pelmar log-in is tried
    // instead) and the terms to accept (only the full sign-in can go on).
    static constexpr int KI_ERROR_DISPLAY_LOGIN = ServerOperation::KI_ERROR_DISPLAY_LOGIN;
    static constexpr int KI_ERROR_DISPLAY_TOS = 19;

    // Returns the game it replaces.
    static ISignInGame* SetGame(ISignInGame* game)
    {
        ISignInGame* replaced = spGame;
        spGame = game;
        return replaced;
    }
    static ISignInGame* GetGame() { return spGame; }

    explicit SilentSignInManager(NetworkManager* manager) : mpManager(manager) { }
    SilentSignInManager(const SilentSignInManager&) = delete;
    SilentSignInManager& operator=(const SilentSignInManager&) = delete;

    // Starts an attempt unless one of the rules refuses (a refused second attempt shows the
    // connection-error pop-up).
    void AttemptSilentSignIn();
    // The per-update step, last in the network manager's.
    void Update();
    bool IsSignInRunning() const { return meState != E_STATE_IDLE || mbForcedRunning; }
    // The last attempt ended where only the full (interactive) sign-in can go on.
    bool RequiresFullSignIn() const { return miLastError == KI_ERROR_DISPLAY_TOS; }
    // The initial-connect screen's entry: the full sign-in is under way.
    void AttemptedFullSignIn() { miLastError = 0; }
    // Another player signed in to the device's own service: the last player's log-in to the
    // online services (or the attempt under way) is cancelled, so that the next sign-in logs the
    // new player in rather than going on as the last.
    void SignedInUserChanged();

    // The network manager's frame step saw the player fully signed in.
    void SetSucceeded() { mbSucceeded = true; }
    bool HasSucceeded() const { return mbSucceeded; }
    bool HasAttempted() const { return mbAttempted; }
    int GetLastError() const { return miLastError; }
    EState GetState() const { return meState; }
    const ServerOperation* GetOperation() const { return mpOperation.get(); }

private:
    // The screens' tests force the sign-in's answers through it.
    friend class ::TestSupport::NetworkTestAccess;

    // Ends the log-in when the platform's user is no longer the one it was made for.
    void FollowSignedInUser();
    // The start conditions of an idle update.
    bool MayStartByItself() const;
    bool IsFullySignedIn() const;
    void StartSync();
    // Ends the attempt with the step's errors, logging the cause.
    void Fail(int error, int sdkError);

    static inline ISignInGame* spGame = nullptr;

    NetworkManager* mpManager;
    EState meState = E_STATE_IDLE;
    std::unique_ptr<ServerOperation> mpOperation;
    bool mbSucceeded = false;
    bool mbAttempted = false;
    int miLastError = 0;
    // The platform's user (0 for none) at the first update that saw the online services' log-in in
    // place, while mbFollowsUser.
    std::int64_t miLoggingInQuorvexId = 0;
    bool mbFollowsUser = false;
    // Set only by tests: a sign-in taken as running whatever the state, and no attempt starting at
    // all (as on a platform without online services, whose steps would never be answered).
    bool mbForcedRunning = false;
    bool mbAttemptsBlocked = false;
};

} // namespace Network
} // namespace ZarvoLib
