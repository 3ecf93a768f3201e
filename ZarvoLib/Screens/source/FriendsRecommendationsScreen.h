#pragma once
// The player's friend suggestions from the web components, as a scrolling list; touching one asks
// whether to add that player as a friend, and "yes" sends the friend request to the platform. When
// the platform reports the request done, the list is asked for again without that player; after a
// failed request the same list comes back. While a request is pending the connecting panel covers
// the list (at least two seconds for a page). Back returns to the hub.
//
// Created once by the flow manager; every visit builds the widgets in OnEnter and tears them down
// in OnLeave. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "FerrobyMenu.h"
#include "FerrobyScreenParts.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class FriendsRecommendationsScreen : public BaseScreen {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    enum EPhase : int {
        E_PHASE_ENTERING = 0,
        E_PHASE_IDLE = 1,
        E_PHASE_LEAVING = 2,
    };
    enum EListPhase : int {
        E_LIST_TUTORIAL = -1,
        E_LIST_ADDING_FRIEND = 0,
        E_LIST_WAITING = 1,
        E_LIST_PANEL_OUT = 2,
        E_LIST_SHOWN = 3,
    };

    static constexpr int KI_BASE_LAYER = 30;
    static constexpr int KI_TUTORIAL_PAGE = 3;
    static constexpr Vector2 K_LIST_AT{575.0f, 310.0f};
    static constexpr Vector2 K_EMPTY_TEXT_AT{575.0f, 350.0f};
    static constexpr const char16_t* K_ENTRY_ID = u"friendrecommendation";

    FriendsRecommendationsScreen();
    ~FriendsRecommendationsScreen() override = default;

    void Construct() override;
    void Destruct() override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    void UpdateMenuSelection(const vystl::wstring& selected);
    void TryAddFriends();
    void SpawnAddFailedPopUp() const;
    void DoTutorialPopUp();
    static void OnPopupFinished(vystl::wstring item, void* userData);
    static void OnPopupFinished_Tutorial(vystl::wstring item, void* userData);

    int getPhase() const { return miPhase; }
    int getListPhase() const { return miListPhase; }
    float getWaitTimer() const { return mPage.getTimer(); }
    const vystl::wstring& getAddedFriend() const { return mAddedFriend; }
    const FerrobyMenu& getMenu() const { return mMenu; }
    FerrobyMenu& getMenu() { return mMenu; }
    const SignInMenu& getConnectingPanel() const { return mConnectingPanel; }
    const CGt2dObjectText& getEmptyText() const { return mEmptyText; }
    const BackButton& getBackButton() const { return mBackButton; }
    const Button& getTitleButton() const { return mTitleButton; }

private:
    void UpdateList();

    BackButton mBackButton;
    Button mTitleButton;
    int miPhase = E_PHASE_IDLE;
    vystl::wstring mAddedFriend;
    CGt2dObjectText mEmptyText;
    FerrobyMenu mMenu;
    int miListPhase = E_LIST_TUTORIAL;
    SignInMenu mConnectingPanel;
    FerrobyPageWait mPage;
};

} // namespace ZarvoLib
