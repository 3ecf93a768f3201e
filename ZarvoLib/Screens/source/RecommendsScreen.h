#pragma once
// The player's score recommendations from the web components: stories, each naming an event, the
// recommending player and a call to action, as a scrolling list. Touching a story starts its event
// at the vehicle select with the story as the current recommendation; touching the high-score
// button inside a story slides the event's high-score table in over a dimmed list, and the table's
// own back button slides it out again. While the page is asked for the connecting panel covers the
// list (at least two seconds). Back returns to the hub.
//
// Created once by the flow manager; every visit builds the widgets in OnEnter and tears them down
// in OnLeave. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "FerrobyMenu.h"
#include "FerrobyScreenParts.h"
#include "IOSHighScoreTable.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class RecommendsScreen : public BaseScreen {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    enum EPhase : int {
        E_PHASE_IDLE = 1,
        E_PHASE_TABLE_IN = 3,
        E_PHASE_TABLE_SHOWN = 4,
        E_PHASE_TABLE_OUT = 5,
    };
    enum EListPhase : int {
        E_LIST_TUTORIAL = -1,
        E_LIST_WAITING = 0,
        E_LIST_PANEL_OUT = 1,
        E_LIST_SHOWN = 2,
    };

    static constexpr int KI_BASE_LAYER = 30;
    static constexpr int KI_TUTORIAL_PAGE = 2;
    // Where a level started from here is recorded as started from.
    static constexpr int KI_LEVEL_START_LOCATION = 3;
    static constexpr Vector2 K_LIST_AT{575.0f, 310.0f};
    static constexpr Vector2 K_EMPTY_TEXT_AT{575.0f, 350.0f};
    static constexpr Vector2 K_TABLE_REST{278.0f, 242.0f};
    // The table waits this far below its rest place.
    static constexpr float KF_TABLE_AWAY = 700.0f;
    static constexpr Vector2 K_TABLE_BACK_AT{225.0f, 290.0f};
    static constexpr float KF_DIMMER_ALPHA = 0.5f;
    static constexpr const char16_t* K_ENTRY_ID = u"recommendation";
    static constexpr const char* K_DONE_KEY = "done";

    RecommendsScreen();
    ~RecommendsScreen() override = default;

    void Construct() override;
    void Destruct() override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    void SetupAnimator();
    // True when this frame's touch hit a story's high-score button; the table is then filled and
    // shown.
    bool HasSelectedHighScoreTable();
    void ShowHighScores(Progression::EGameMode mode, const vystl::wstring& levelName);
    void UpdateHighScoresIn();
    void UpdateHighScores();
    void UpdateHighScoresOut();
    void UpdateMenuSelection(const vystl::wstring& selected);
    void DoTutorialPopUp();
    static void OnPopupFinished_Tutorial(vystl::wstring item, void* userData);

    int getPhase() const { return miPhase; }
    int getListPhase() const { return miListPhase; }
    float getWaitTimer() const { return mPage.getTimer(); }
    const FerrobyMenu& getMenu() const { return mMenu; }
    FerrobyMenu& getMenu() { return mMenu; }
    const SignInMenu& getConnectingPanel() const { return mConnectingPanel; }
    const CGt2dObjectText& getEmptyText() const { return mEmptyText; }
    const BackButton& getBackButton() const { return mBackButton; }
    const BackButton& getTableBackButton() const { return mTableBackButton; }
    const IOSHighScoreTable& getTable() const { return mTable; }
    const CGt2dObjectImage& getDimmer() const { return mDimmer; }
    const Button& getTitleButton() const { return mTitleButton; }

private:
    void UpdateList();

    BackButton mTableBackButton;
    CGt2dObjectImage mDimmer;
    IOSHighScoreTable mTable;
    Animator mTableAnimator;
    int miTableIn = -1;
    int miTableOut = -1;
    int miDimmerIn = -1;
    int miDimmerOut = -1;
    Vector2 mTableRest{0.0f, 0.0f};
    int miPhase = E_PHASE_IDLE;
    BackButton mBackButton;
    Button mTitleButton;
    FerrobyMenu mMenu;
    SignInMenu mConnectingPanel;
    CGt2dObjectText mEmptyText;
    int miListPhase = E_LIST_TUTORIAL;
    FerrobyPageWait mPage;
};

} // namespace ZarvoLib
