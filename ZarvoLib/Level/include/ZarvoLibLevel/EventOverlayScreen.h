#pragma once
// The event card shown over the junction before play: the screen of the level's overlay flow in
// its event-overlay state. It plays the card layout (event_overlay) over a charcoal dimmer: the
// junction's sign, the game mode's name on a bar in the mode's colour, the mode's how-to-play text
// and a scrolling tip. Once the card idles, the continue button (or pad A) plays it out with the
// dimmer fading; when the card has stopped, play starts (FlowManager::StartPlayingLevel).
//
// The world screen owns the one instance for the process, constructs it at its one-time set-up
// and at every level load (which builds the dimmer's timelines), and the overlay flow enters and
// leaves it. Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibMenus/TickerText.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class EventOverlayScreen : public BaseScreen {
public:
    enum EState : int {
        E_STATE_COMING_IN = 0,
        E_STATE_SHOWN = 1,
        E_STATE_GOING_OUT = 2,
    };
    // The source names of the card's layers the screen reads.
    static constexpr const char16_t* K_CONTINUE_LAYER = u"UI\\ios_style\\CONTINUE_END.png";
    static constexpr const char16_t* K_SIGN_LAYER = u"UI\\ios_style\\WINDRUSH&1st.png";
    static constexpr const char16_t* K_INTRO_LAYER = u"UI\\ios_style\\EVENT_BASE_EVENTINTRO.png";
    static constexpr const char16_t* K_TIPS_LAYER = u"UI\\ios_style\\EVENT_STAR_TIPS-ONSCREEN.png";
    // The tips layer's pictures of the two modes that replace the authored one.
    static constexpr const char16_t* K_TIPS_ZERU_REZI = u"UI\\ios_style\\EVENT_STAR_TIPS_RB-ONSCREEN.png";
    static constexpr const char16_t* K_TIPS_VOVA_RA = u"UI\\ios_style\\EVENT_STAR_TIPS_PU-ONSCREEN.png";
    // The card's vertical offset, pixels.
    static constexpr float KF_LAYER_OFFSET_Y = 140.0f;

    EventOverlayScreen();
    ~EventOverlayScreen() override;

    // Creates the dimmer's fade-in and fade-out timelines.
    void Construct() override;
    void UnloadContent() override { }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The tip of the card: a fixed tip for some levels, otherwise a random tip of the current game
    // mode (or of every mode). Reads only the current level name and game mode.
    static StringId::EStringId GetTipStringId();
    // The mode's title as the card shows it (a literal text, not a string id).
    static const char16_t* ModeTitle(int mode);
    static StringId::EStringId HowToPlayStringId(int mode);

    int getState() const { return miState; }
    const Button& getContinueButton() const { return mContinueButton; }
    const CGt2dObjectText& getModeTitleText() const { return mModeTitleText; }
    const CGt2dObjectImage& getModeBar() const { return mModeBar; }
    const CGt2dObjectText& getHowToPlayText() const { return mHowToPlayText; }
    const TickerText& getTipTicker() const { return mTipTicker; }
    const CGt2dObjectImage& getDimmer() const { return mDimmer; }

private:
    AnimationLayer* Layer(const char16_t* source) const;
    void Layout();

    int miState = E_STATE_COMING_IN;
    Button mContinueButton;
    CGt2dObjectText mModeTitleText;
    CGt2dObjectImage mModeBar;
    CGt2dObjectText mHowToPlayText;
    TickerText mTipTicker;
    Animator mAnimator;
    CGt2dObjectImage mDimmer;
    int mFadeInTimeline = -1;
    int mFadeOutTimeline = -1;
    float mfLayerOffsetY = KF_LAYER_OFFSET_Y;
};

} // namespace ZarvoLib
