#pragma once
// The player's head-to-head Ferroby challenges on three side-by-side pages the player scrolls
// between (or picks with the tab menu): your turn, their turn, and the friends who can be
// challenged. On the way in the screen fetches the challenge lists behind the connecting panel
// (which stays at least two seconds); on the first visit it records the rivals, on later visits it
// sends the player to the results screen when rivals' results have arrived. Touching a line opens
// the challenge-history pop-up for that rival, from which the challenge is played or forfeited.
// Back (or pad B) returns to the hub; a lost connection goes to the main menu.
//
// Created once by the flow manager and re-entered; widgets are built in OnEnter and the layout
// deleted in OnLeave. Main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "ZarvoLibMenus/PlacementDots.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "ZarvoLibMenus/TabMenu.h"
#include "ZarvoLibWidgets/PopUpItems.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ChallengeTabs.h"
#include "FerrobyScreenParts.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class ChallengeScreen : public BaseScreen {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    enum EState : int {
        E_STATE_TUTORIAL = -1,
        E_STATE_LOADING = 0,
        E_STATE_PANEL_OUT = 1,
        E_STATE_BROWSING = 2,
    };
    // The page shown: none while the pages move between two snap points.
    enum ETab : int {
        E_TAB_NONE_YET = -1,
        E_TAB_MOVING = 0,
        E_TAB_YOUR_TURN = 1,
        E_TAB_THEIR_TURN = 2,
        E_TAB_STARTS = 3,
    };

    static constexpr int KI_BASE_LAYER = 30;
    static constexpr int KI_TUTORIAL_PAGE = 1;
    static constexpr float KF_PAGE_Y = 310.0f;
    static constexpr float KF_TAB_MENU_Y = 260.0f;
    static constexpr float KF_DOTS_FROM_BOTTOM = 50.0f;
    static constexpr float KF_SCROLL_OVERSHOOT = 100.0f;
    static constexpr Vector2 K_TITLE_OFFSET{-35.0f, -440.0f};
    // The pad's back button.
    static constexpr int KI_PAD_B = 0x2000;

    ChallengeScreen();
    ~ChallengeScreen() override;

    void Construct() override;
    void Destruct() override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    void DoTutorialPopUp();
    // On the first visit the rivals are recorded; later, arrived results go to the results screen.
    void CheckForChallengeResults();
    void WriteFirstTimeToProfile();
    // Fills the three pages and shows the your-turn page when it has a line, else the their-turn
    // page when there is nobody to challenge, else the starts page.
    void CreateListsAndSelect();
    void UpdateIdle();
    void UpdateTabs();
    void UpdateYourTurns();
    void UpdateTheirTurns();
    void UpdateStarts();
    void OnItemSelection();
    void SpawnChallengeHistroyPopUp(std::int64_t rivalId);
    static void SpawnForfeitConfirmPopUp();

    static void OnPopupFinished_Tutorial(vystl::wstring item, void* userData);
    static void OnHistoryPopUpFinished(vystl::wstring item, void* userData);
    static void OnForfeitConfirmPopUpFinished(vystl::wstring item, void* userData);

    // Opens the challenge-history pop-up for the rival, offering "play" where the first flag allows
    // it and "forfeit" where the second does; going back gives the default item.
    static void OpenChallengeHistoryPopUp(const vystl::wstring& defaultItem, std::int64_t rivalId,
                                          PopUpCallback callback, void* userData, bool canPlay,
                                          bool canForfeit, const vystl::wstring& levelName);

    // The page i's place at scroller position 0.
    static Vector2 PageBase(int page);
    // The page at rest for a scroller position (1 your turn, 2 their turn, 3 starts), else 0.
    static int TabAtRest(float position);

    int getState() const { return miState; }
    int getCurrentTab() const { return miCurrentTab; }
    float getWaitTimer() const { return mPage.getTimer(); }
    const SignInMenu& getConnectingPanel() const { return mConnectingPanel; }
    const TabMenu& getTabMenu() const { return mTabMenu; }
    const ChallengeTabYourTurns& getYourTurns() const { return mYourTurns; }
    ChallengeTabYourTurns& getYourTurns() { return mYourTurns; }
    const ChallengeTabTheirTurns& getTheirTurns() const { return mTheirTurns; }
    ChallengeTabTheirTurns& getTheirTurns() { return mTheirTurns; }
    const ChallengeTabStarts& getStarts() const { return mStarts; }
    ChallengeTabStarts& getStarts() { return mStarts; }
    const PlacementDots& getDots() const { return mDots; }
    ScrollHelper& getScroller() { return mScroller; }
    const BackButton& getBackButton() const { return mBackButton; }
    const Button& getTitleButton() const { return mTitleButton; }

private:
    ChallengeTab* CurrentPage();
    void ShowTab(int tab);

    int miState = E_STATE_TUTORIAL;
    SignInMenu mConnectingPanel;
    int miCurrentTab = E_TAB_NONE_YET;
    TabMenu mTabMenu;
    ChallengeTabYourTurns mYourTurns;
    ChallengeTabTheirTurns mTheirTurns;
    ChallengeTabStarts mStarts;
    PlacementDots mDots;
    FerrobyPageWait mPage;
    ScrollHelper mScroller;
    BackButton mBackButton;
    Button mTitleButton;
};

} // namespace ZarvoLib
