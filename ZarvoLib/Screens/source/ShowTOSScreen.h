#pragma once
// Shows one legal document of the online services (the terms of service or the privacy policy, as
// the network layer downloaded them) in a scrolling text box on the sign-in menu, with an arrow
// above and below the box while there is more text that way and a marker sliding down the box's
// slanted left edge. Up and down scroll a line a frame; back slides the menu out and returns to
// the terms acceptance screen in the mode it had when it was left.
//
// The screen leading here sets mDocument, then snaps to the screen; leaving clears it. Created
// once by the flow manager. Main thread only.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "QuorvexScreen.h"
#include "ZarvoLibWidgets/ButtonPrompt.h"

namespace ZarvoLib {

class ShowTOSScreen : public QuorvexScreen {
public:
    enum EState : int {
        E_STATE_LEFT = 0,
        E_STATE_ANIMATING_IN_BACKGROUND = 1,
        E_STATE_ANIMATING_IN_SIGN = 2,
        E_STATE_DISPLAYING_TEXT = 3,
        E_STATE_LEAVING = 4,
    };
    enum EDocument : int {
        E_DOCUMENT_NONE = 0,
        E_DOCUMENT_TERMS_OF_SERVICE = 1,
        E_DOCUMENT_PRIVACY_POLICY = 2,
    };
    static constexpr const char16_t* K_MENU_ITEM_NAME_BACK = u"back";
    // The text box: its title and body sizes, the body's width and height in lines, and the slant
    // of its left edge from top to bottom.
    static constexpr float KF_TITLE_HEIGHT = 30.0f;
    static constexpr float KF_BODY_HEIGHT = 22.0f;
    static constexpr float KF_BOX_WIDTH = 755.0f;
    static constexpr int KI_BOX_LINES = 15;
    static constexpr float KF_INDENT = -75.0f;
    static constexpr float KF_TITLE_X = 98.0f;
    static constexpr float KF_TITLE_Y = 12.0f;
    // The menu's layer of the texts, arrows and marker: over its backing, which the menu adds at 0
    // when it joins the scene (after the screen has built them).
    static constexpr int KI_TEXT_LAYER = 1;
    // The marker and the arrows sit left of the box.
    static constexpr float KF_MARKER_OFFSET_X = -16.0f;
    static constexpr float KF_ARROW_OFFSET_X = -6.0f;
    static constexpr float KF_ARROW_GAP = 3.0f;

    ShowTOSScreen();
    ~ShowTOSScreen() override;

    void Construct() override;
    void LoadContent() override { }
    void UnloadContent() override { }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    int getState() const { return mState; }
    const CGt2dObjectText& getBodyText() const { return mBodyText; }
    const CGt2dObjectText& getTitleText() const { return mTitleText; }
    const CGt2dObjectImage& getUpArrow() const { return mUpArrow; }
    const CGt2dObjectImage& getDownArrow() const { return mDownArrow; }
    const CGt2dObjectImage& getScrollMarker() const { return mScrollMarker; }

    // Which document the next visit shows; cleared when the screen is left.
    int mDocument = E_DOCUMENT_NONE;

private:
    void UpdateAnimatingInBackground();
    void UpdateAnimatingInSign();
    void UpdateDisplayingText();
    void UpdateLeaving();
    // One frame of held up or down, and the marker following the scroll.
    void Scroll(bool up, bool down);

    int mState = E_STATE_LEFT;
    CGt2dObjectText mBodyText;
    CGt2dObjectText mTitleText;
    CGt2dObjectImage mUpArrow;
    CGt2dObjectImage mScrollMarker;
    CGt2dObjectImage mDownArrow;
    ButtonPrompt mBackPrompt;
};

} // namespace ZarvoLib
