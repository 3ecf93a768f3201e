#pragma once
// The about screen: six buttons in a column. Five open a web page (the end-user licence agreement,
// the privacy policy, the terms of service, the studio's and the maker's websites) in the
// platform's browser, each after a yes/no pop-up warning that the game is about to be left; the
// sixth opens the about details. Back (its button or the pad's B) returns to the settings with an
// animated transition. Entered from the settings the buttons slide up into place while the layout
// plays in; from the details, by a snap, they stand in place at once.
//
// The sign-in flow's terms screen uses the pop-up and the browser step without showing the screen:
// it calls DoPopUp and then sets the web page, which is read only when "yes" is answered.
// Created once by the flow manager and kept for the process. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class AboutScreen : public BaseScreen {
public:
    enum EState : int { E_STATE_ENTERING = 0, E_STATE_ACTIVE = 1, E_STATE_LEAVING = 2 };
    static constexpr int KI_NUM_BUTTONS = 6;
    static constexpr int KI_BASE_LAYER = 40;
    // No page: nothing opens.
    static constexpr int KI_NO_WEB_PAGE = -1;
    static constexpr float KF_BUTTON_MIN_WIDTH = 700.0f;
    static constexpr float KF_BUTTON_MAX_WIDTH = 701.0f;
    // The buttons slide this long (seconds) between their places and a screen's height below.
    static constexpr float KF_SLIDE_TIME = 0.5f;

    AboutScreen();
    ~AboutScreen() override;

    void Construct() override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The leaving-the-game pop-up; a "yes" opens the web page set by then.
    void DoPopUp();
    static void OnPopupFinished_WebBrowser(vystl::wstring answer, void* userData);
    // Opens the current web page in the platform's browser; nothing without one.
    void GoToWeBrowser();

    void setWebPage(int page) { miWebPage = page; }
    int getWebPage() const { return miWebPage; }
    int getState() const { return miState; }
    const Button& getButton(int index) const { return maButtons[index]; }
    const BackButton& getBackButton() const { return mBackButton; }
    Microsoft::Xna::Framework::Vector2 getHomePosition(int index) const { return maHomePositions[index]; }

private:
    // The buttons at their places, lowered by the timeline's current value.
    void PlaceButtons(int timeline);

    Button maButtons[KI_NUM_BUTTONS];
    BackButton mBackButton;
    int miState = E_STATE_ACTIVE;
    Microsoft::Xna::Framework::Vector2 maHomePositions[KI_NUM_BUTTONS];
    Animator mAnimator;
    int miSlideInTimeline = -1;
    int miSlideOutTimeline = -1;
    int miWebPage = KI_NO_WEB_PAGE;
};

} // namespace ZarvoLib
