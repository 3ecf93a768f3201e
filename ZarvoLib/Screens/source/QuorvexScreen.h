#pragma once
// The base of the account-flow screens (initial connect, connect to Ferroby, terms acceptance and
// display, account description and creation). It hosts the sign-in menu each screen builds in
// OnEnter and tears down in OnLeave; runs two slots of server operations, polled once a frame,
// with a success and a failure callback each; turns an unhandled failure or a lost connection into
// leaving the account flow; and leaves the flow once (LeaveQuorvexFlow: cancels a log-in still
// under way, slides the menu out, then returns to where the flow was entered from or goes on to
// the save-game screen).
//
// A screen starts a request by writing the new operation, its callbacks and itself into a slot:
// from a callback or its own state step into mNextOperation, which becomes current at the end of
// this frame's base update and is polled from the next frame on. The screen owns the operation in
// a slot; the base deletes it after its callback. Created once by the flow manager; main thread
// only.

#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/SignInMenu.h"

namespace ZarvoLib {

namespace Network {
class ServerOperation;
class NetworkManager;
} // namespace Network

class QuorvexScreen : public BaseScreen {
public:
    using OnSuccessCallback = void (*)(void* userData);
    // error: the game's server error; sdkError: the lower-level code the pop-up shows.
    using OnFailureCallback = void (*)(int error, int sdkError, void* userData);

    // The server error of a lost connection, which the disconnect rule reports instead.
    static constexpr int KI_ERROR_DISCONNECTED = 2;
    // The layer of the animation set under the screen; the menu sits 2 above it, back buttons 10.
    static constexpr int KI_ANIMATION_LAYER = 25;
    static constexpr int KI_MENU_LAYER = KI_ANIMATION_LAYER + 2;
    static constexpr int KI_BACK_BUTTON_LAYER = KI_ANIMATION_LAYER + 10;

    enum ELeavingState : int {
        E_LEAVING_NONE = 0,
        E_LEAVING_CANCELLING_LOGIN = 1,
        E_LEAVING_MENU_OUT = 4,
        E_LEAVING_DONE = 5,
    };

    struct ServerOperationSlot {
        // Owned; null when the slot is empty.
        Network::ServerOperation* mpOperation = nullptr;
        OnSuccessCallback mpOnSuccess = nullptr;
        // Null hands a failure to the base's rule.
        OnFailureCallback mpOnFailure = nullptr;
        void* mpUserData = nullptr;
        bool mbUpdateOperation = true;
    };

    QuorvexScreen();
    // Deletes the operations still in the slots.
    ~QuorvexScreen() override;

    // The base's reset, then animation layer 25.
    void Construct() override;
    // The menu-transition sound when asked for; both slots emptied (an operation left from an
    // earlier visit is dropped unreported); the flow exit reset. Derived screens call it last.
    void OnEnter() override;
    // The animation set goes; the menu is torn down.
    void OnLeave() override;
    // Plays the out part of that layout (none for K_NO_ANIMATION) and steps it once.
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    // The slots, the disconnect rule and the flow exit, then the base screen's step. Derived
    // screens call it at the end of their own Update.
    void Update() override;

    // Starts the flow exit once a visit.
    void LeaveQuorvexFlow();
    void UpdateLeavingQuorvexFlow();
    static void OnCancelLoginComplete(void* userData);
    static void OnCancelLoginFailed(int error, int sdkError, void* userData);

    // Fills a slot (the caller passes ownership of the operation).
    static void Start(ServerOperationSlot& slot, Network::ServerOperation* operation,
                      OnSuccessCallback onSuccess, OnFailureCallback onFailure, void* userData);

    SignInMenu& getSignInMenu() { return mSignInMenu; }
    const ServerOperationSlot& getCurrentOperation() const { return mCurrentOperation; }
    const ServerOperationSlot& getNextOperation() const { return mNextOperation; }
    bool getIsLeavingFlow() const { return mbIsLeavingFlow; }
    int getLeavingState() const { return mLeavingState; }

protected:
    // The game's network layer (the view's), or null when it has none.
    static Network::NetworkManager* Network();
    // The account screens' layout: the bus animation played and idle at once.
    void CreateAnimationSet();
    // One menu step with empty outputs; input while the animation set idles. The chosen id.
    vystl::wstring UpdateMenu();
    bool IsAnimationSetIdling() const;
    // The background-in step: a menu step; once the animation set idles the menu animates in and
    // the previous screen is ended (true).
    bool StepBackgroundIn();
    // The sign-in step: a menu step; true once the menu rests.
    bool StepSignIn();
    // The on-screen keyboard shows: the screens' own steps wait.
    static bool IsKeyboardVisible();
    static void Empty(ServerOperationSlot& slot);

    ServerOperationSlot mCurrentOperation;
    ServerOperationSlot mNextOperation;
    bool mbIsLeavingFlow = false;
    SignInMenu mSignInMenu;
    int mLeavingState = E_LEAVING_NONE;
};

} // namespace ZarvoLib
