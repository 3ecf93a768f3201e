#pragma once
// The main menu: the MAIN_MENU layout with the game's title and its PLAY, FERROBY, achievements
// and settings buttons (the big two with their sheens, the FERROBY one with its word and logo),
// the more-games button with its caption following its layer, the FERROBY badge with the number of
// waiting items the page request brings, the collision sound two seconds into an animated entry,
// and the entry-time chores (the welcome message and the one-time rate-me pop-up). PLAY plays the
// layout out and then snaps to the location select; the other buttons snap to their screens or
// call the platform's hooks. Main thread only.
#include <memory>

#include "VySTL/string.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibMenus/MoreGamesButton.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class MixerInstance;

class MainMenuScreen : public BaseScreen {
public:
    enum EState {
        E_STATE_ENTERING = 0,
        E_STATE_IDLE = 1,
        E_STATE_SERVER_STEP = 2,
        E_STATE_LEAVING = 3,
        E_STATE_PLAYING_OUT = 4,
    };
    // The source names of the layout's layers the menu reads.
    static constexpr const char16_t* K_PLAY_LAYER = u"UI\\ios_style\\MAIN_PLAY_BUTTON.png";
    static constexpr const char16_t* K_BADGE_LAYER = u"UI\\ios_style\\FERROBY_NUMBER.png";
    static constexpr const char16_t* K_FERROBY_LAYER = u"UI\\ios_style\\MAIN_FERROBY_BUTTON.png";
    static constexpr const char16_t* K_MORE_GAMES_LAYER = u"UI\\ios_style\\MORE_GAMES_BUTTONSpng.png";
    static constexpr const char16_t* K_ACHIEVEMENTS_LAYER = u"UI\\ios_style\\GEN_BUTTON_GAME_CENpng.png";
    static constexpr const char16_t* K_SETTINGS_LAYER = u"UI\\ios_style\\GEN_BUTTON_SETTINGS.png";
    static constexpr const char16_t* K_LOGO_OFF_LAYER = u"UI\\ios_style\\Ferroby_logo_large_off.png";
    static constexpr const char16_t* K_LOGO_ON_LAYER = u"UI\\ios_style\\Ferroby_logo_large_on.png";
    // Stars won from which the rate-me pop-up is offered, once.
    static constexpr int KI_RATE_ME_STARS = 6;
    // The platform's logo messages: considered on every third run of the application, each shown
    // until it has been displayed ten times.
    static constexpr const char* K_LOGO_MESSAGE_FERROBY = "torvanezarvo_logo_Ferroby";
    static constexpr const char* K_LOGO_MESSAGE_SKILLS = "torvanezarvo_logo_DestructionSkills";
    static constexpr int KI_LOGO_MESSAGE_RUNS = 3;
    static constexpr int KI_LOGO_MESSAGE_MAX_SHOWN = 9;
    // The word on the FERROBY button and the picture beside it.
    static constexpr const char16_t* K_FERROBY_WORD = u"FERROBY";
    static constexpr const char16_t* K_FERROBY_LOGO_IMAGE = u"ios_Ferroby_logo_large_on";
    // The sound of the buttons landing, and when it comes after an animated entry.
    static constexpr AudioDictionary::EAudio K_COLLISION_SOUND = AudioDictionary::E_IMPACT_SMALL3;
    static constexpr float KF_COLLISION_TIME = 2.0f;
    static constexpr const char* K_COLLISION_KEY = "play_collision";

    MainMenuScreen();
    ~MainMenuScreen() override;

    void Construct() override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The badge's text for n waiting items: the decimal number, at most "99".
    static vystl::wstring BadgeText(int count);
    // Shows the badge with the number of waiting items (nothing for 0 or fewer).
    void ShowBadge(int count);

    // Set while the page request with the waiting items is out or has succeeded; the event select
    // screen reads it and sends the request itself while it is clear.
    static bool getRequestMade() { return mbRequestMade; }
    static void setRequestMade(bool made) { mbRequestMade = made; }
    bool getRequestFailed() const { return mbRequestFailed; }
    const Network::HTTPServerOperation* getPageRequest() const { return mpPageRequest.get(); }

    int getState() const { return miState; }
    vystl::wstring getBadgeText() const { return mBadgeText.getText(); }
    float getBadgeScale() const { return mBadgeText.getScale().X; }
    const CGt2dObjectText& getFerrobyText() const { return mFerrobyText; }
    const CGt2dObjectImage& getFerrobyLogo() const { return mFerrobyLogo; }
    const ButtonSheen& getPlaySheen() const { return mPlaySheen; }
    const ButtonSheen& getFerrobySheen() const { return mFerrobySheen; }
    const MoreGamesButton& getMoreGamesButton() const { return mMoreGamesButton; }
    const MixerInstance* getCollisionSound() const { return mpCollisionSound; }

private:
    // A layer of the current layout by its source name; null when the layout lacks it.
    AnimationLayer* Layer(const char16_t* source) const;
    // Whether this frame's first tap lies on the layer (false for a missing layer).
    static bool Tapped(const AnimationLayer* layer);
    void UpdateIdle();
    void UpdateServerOp();
    // The SDK's logo, which the host lays over the game's picture: wanted by the menu, and out of
    // sight while a pop-up of the game is up (the pop-up's backdrop cannot dim it, and the pop-up
    // owns the touches), back when the pop-up closes.
    void ShowPelmarIcon(bool show);
    void UpdatePelmarIconUnderPopUps();
    void UpdateOffsets();
    // The collision sound when the collision timeline reaches its key.
    void UpdateAudio();
    // Reads a finished page request, or sends one when none was made yet.
    void UpdatePageRequest();
    void Play();
    static void OnShowRatingPopupFinished(vystl::wstring choice, void* userData);
    static void OnConnectToFerrobyMessagePopupFinished(vystl::wstring choice, void* userData);
    // The one-time pop-up that offers signing in to Ferroby while a full sign-in is needed.
    void UpdateConnectToFerrobyMessage();
    // A change of the platform's signed-in user sends the player to sign in again; true then.
    bool UpdateSignInChange();

    int miState = E_STATE_ENTERING;
    std::unique_ptr<Network::HTTPServerOperation> mpPageRequest;
    CGt2dObjectText mBadgeText;
    CGt2dObjectText mFerrobyText;
    CGt2dObjectText mPlayText;
    CGt2dObjectImage mFerrobyLogo;
    MoreGamesButton mMoreGamesButton;
    MixerInstance* mpCollisionSound = nullptr;
    ButtonSheen mPlaySheen;
    ButtonSheen mFerrobySheen;
    // The collision timeline: the sound's key two seconds in. The badge's pop: from nothing to
    // 110 % and back to 100 % in half a second.
    Animator mAnimator;
    int miCollisionTimeline = -1;
    int miBadgeTimeline = -1;
    // The platform's achievements view was opened from here: the Pelmar icon stays hidden until
    // that view has closed.
    bool mbAchievementsShown = false;
    bool mbPelmarIconWanted = false;
    bool mbPelmarIconHiddenForPopUp = false;
    static bool mbRequestMade;
    bool mbRequestFailed = false;
};

} // namespace ZarvoLib
