#pragma once
// The hub of the Ferroby social feature: the feature's title on the layout's signpost and three
// large buttons of one width that lead to the friend recommendations, the score recommendations and
// the challenges, with count badges beside the two lower ones (the score recommendations and the
// challenges waiting for the player's turn that the last page reply left in the view-model
// manager; the hub asks the network for nothing). A player without friends who own the game is
// offered to make friends instead of the two lower screens. The first visit shows the feature's
// tutorial pop-up.
//
// Created once by the flow manager; every visit builds the widgets in OnEnter and tears them down
// in OnLeave. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "VySTL/string.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class FerrobyScreen : public BaseScreen {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    enum EPhase : int {
        E_PHASE_ENTERING = 0,
        E_PHASE_IDLE = 1,
        E_PHASE_LEAVING = 2,
    };

    static constexpr int KI_BASE_LAYER = 10;
    static constexpr int KI_TUTORIAL_PAGE = 0;
    // The buttons' centres on the layout's centre line, top to bottom.
    static constexpr Vector2 K_MAKE_FRIENDS_AT{575.0f, 350.0f};
    static constexpr Vector2 K_RECOMMENDS_AT{575.0f, 470.0f};
    static constexpr Vector2 K_CHALLENGES_AT{575.0f, 590.0f};
    // A badge sits on the buttons' right edge, this far above the button's centre.
    static constexpr float KF_BADGE_RISE = 30.0f;
    static constexpr float KF_COUNT_TEXT_HEIGHT = 44.0f;
    // The number-badge picture of the texture sheets.
    static constexpr const char16_t* K_BADGE_IMAGE = u"UI\\ios_style\\FERROBY_NUMBER";

    FerrobyScreen() = default;
    ~FerrobyScreen() override = default;

    void Construct() override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    void UpdateIdle();
    // Marks the player as friendless when signed in, the friends enumeration has ended and no
    // friend owns the game; the pop-up then opens by itself when the hub was entered from the main
    // menu.
    void DoNoFriendsCheck();
    void DoNoFriendsPopUp();
    void DoTutorialPopUp();
    static void OnPopupFinished_NoFriends(vystl::wstring item, void* userData);
    static void OnPopupFinished_Tutorial(vystl::wstring item, void* userData);

    int getPhase() const { return miPhase; }
    bool getNoFriends() const { return mbNoFriends; }
    const BackButton& getBackButton() const { return mBackButton; }
    const Button& getTitleButton() const { return mTitleButton; }
    const Button& getMakeFriendsButton() const { return mMakeFriendsButton; }
    const Button& getRecommendsButton() const { return mRecommendsButton; }
    const Button& getChallengesButton() const { return mChallengesButton; }
    const CGt2dObjectText& getRecommendationCount() const { return mRecommendationCount; }
    const CGt2dObjectText& getYourTurnCount() const { return mYourTurnCount; }
    const CGt2dObjectImage& getRecommendationBadge() const { return mRecommendationBadge; }
    const CGt2dObjectImage& getYourTurnBadge() const { return mYourTurnBadge; }

private:
    void BuildMenuButton(Button& button, StringId::EStringId caption, Vector2 at);
    // The count text and its badge for a list of n entries, at the badge's place.
    void BuildBadge(CGt2dObjectText& count, CGt2dObjectImage& badge, int n, Vector2 at);

    BackButton mBackButton;
    Button mTitleButton;
    Button mMakeFriendsButton;
    Button mRecommendsButton;
    Button mChallengesButton;
    CGt2dObjectText mRecommendationCount;
    CGt2dObjectText mYourTurnCount;
    CGt2dObjectImage mRecommendationBadge;
    CGt2dObjectImage mYourTurnBadge;
    int miPhase = E_PHASE_IDLE;
    bool mbNoFriends = false;
};

} // namespace ZarvoLib
