/*
 * Drives the about menu through three states: entering, active and leaving. OnEnter builds the
 * timelines and buttons and decides, by whether an animation set is already there, between sliding
 * in and standing in place at once. Update moves the buttons with the timelines and acts on
 * touches in the active state alone. A web button raises the pop-up and notes its page; the
 * pop-up's callback comes back later through a plain pointer to the screen and opens the page
 * noted by then.
 */
#include "AboutScreen.h"

#include <string>

#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibScreens/AboutAddresses.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;

constexpr const char16_t* K_YES = u"yes";
constexpr const char16_t* K_NO = u"no";
// The sixth button opens the details instead of a page.
constexpr int K_DETAILS = -2;

// One button: its caption, the height of its centre, and either a page number for AboutAddresses
// or K_DETAILS.
struct ButtonRow {
    StringId::EStringId meCaption;
    float mfY;
    int miWebPage;
};

const ButtonRow K_BUTTONS[AboutScreen::KI_NUM_BUTTONS] = {
    {StringId::ABOUT_END_USER_LICENSE_AGREEMENT, 110.0f, AboutAddresses::E_PAGE_END_USER_LICENSE_AGREEMENT},
    {StringId::ABOUT_PRIVACY_POLICY, 220.0f, AboutAddresses::E_PAGE_PRIVACY_POLICY},
    {StringId::ABOUT_TERMS_OF_SERVICE, 330.0f, AboutAddresses::E_PAGE_TERMS_OF_SERVICE},
    {StringId::ABOUT_QUENLARIS_GAMES_WEBSITE, 440.0f, AboutAddresses::E_PAGE_STUDIO_WEBSITE},
    {StringId::ABOUT_VY_WEBSITE, 550.0f, AboutAddresses::E_PAGE_MAKER_WEBSITE},
    {StringId::ABOUT_ABOUT, 660.0f, K_DETAILS},
};

} // namespace

AboutScreen::AboutScreen()
{
    AboutScreen::Construct();
}

AboutScreen::~AboutScreen()
{
    // The buttons are members and are destroyed before the base class, so they leave the tree
    // while they are still whole.
    mBackButton.RemoveFromTree();
    for (Button& button : maButtons)
        button.RemoveFromTree();
}

void AboutScreen::Construct()
{
    BaseScreen::Construct();
    miAnimationLayer = KI_BASE_LAYER;
    miWebPage = KI_NO_WEB_PAGE;
}

void AboutScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionIn(animation);
    miState = E_STATE_ENTERING;
}

void AboutScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionOut(animation);
    if (mpAnimationSet)
        mpAnimationSet->Update();
    miState = E_STATE_LEAVING;
    // Needs the timeline that OnEnter created; after OnLeave the id is -1 until the next entry.
    mAnimator.Play(miSlideOutTimeline);
}

void AboutScreen::OnEnter()
{
    // Read before the snap branch below creates a set, as from then on the two ways in could not
    // be told apart.
    const bool enteredWithTransition = mpAnimationSet != nullptr;
    const float height = static_cast<float>(View::getIOSHeight());
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miSlideInTimeline);
    mAnimator.AddKey(miSlideInTimeline, 0.0f, height);
    mAnimator.AddKey(miSlideInTimeline, KF_SLIDE_TIME, 0.0f);
    mAnimator.CreateTimeline(miSlideOutTimeline);
    mAnimator.AddKey(miSlideOutTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miSlideOutTimeline, KF_SLIDE_TIME, height);
    if (!enteredWithTransition) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_BUS);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            // A snap skips the layout's intro: it starts at its idle part, and the screen takes
            // input from the first Update.
            mpAnimationSet->SetToStartOfIdle();
        }
        miState = E_STATE_ACTIVE;
    } else {
        mAnimator.Play(miSlideInTimeline);
    }

    mBackButton.RemoveFromTree();
    mBackButton.Construct();
    AddChild(&mBackButton, KI_BASE_LAYER + 1);

    const float x = static_cast<float>(View::getIOSWidth()) * 0.5f;
    for (int i = 0; i < KI_NUM_BUTTONS; ++i) {
        Button& button = maButtons[i];
        button.RemoveFromTree();
        button.Construct(1.0f);
        button.SetText(K_BUTTONS[i].meCaption, Button::E_STYLE_WHITE, true);
        button.setHandle(Vector2(0.5f, 0.5f));
        button.setPosition(Vector2(x, K_BUTTONS[i].mfY));
        button.SetMinWidth(KF_BUTTON_MIN_WIDTH);
        button.SetMaxWidth(KF_BUTTON_MAX_WIDTH);
        AddChild(&button, KI_BASE_LAYER + 1);
    }
    // The home positions are taken before any slide offset is applied. PlaceButtons adds its drop
    // to them and not to the current position, so drops do not pile up: a home of 110 with a drop
    // of 300 gives 410, and with a drop of 0 gives 110 again.
    for (int i = 0; i < KI_NUM_BUTTONS; ++i)
        maHomePositions[i] = maButtons[i].getPosition();
    // Entered by the transition, they start a screen's height below their places.
    if (enteredWithTransition)
        PlaceButtons(miSlideInTimeline);

    if (View::m2DScene) {
        // Detached first, so that the screen does not hang in the scene twice.
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    mbPlayMenuTransition = enteredWithTransition;
    BaseScreen::OnEnter();
}

void AboutScreen::PlaceButtons(int timeline)
{
    const float drop = mAnimator.GetFloat(timeline);
    for (int i = 0; i < KI_NUM_BUTTONS; ++i)
        maButtons[i].setPosition(maHomePositions[i] + Vector2(0.0f, drop));
}

void AboutScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mAnimator.Update(View::GetGameTimestep());
    // Set before the state can change below, so the back button appears one Update after the entry
    // has ended.
    mBackButton.setVisible(miState == E_STATE_ACTIVE);
    if (miState == E_STATE_ENTERING) {
        PlaceButtons(miSlideInTimeline);
        // The layout's idling ends the entry, not the slide timeline. The buttons are not moved
        // once the screen is active, so the layout must take at least KF_SLIDE_TIME to reach its
        // idle. Until then the old screen stays up behind this one.
        if (!mpAnimationSet || mpAnimationSet->IsIdling()) {
            FlowManager::RemoveOldScreen();
            miState = E_STATE_ACTIVE;
        }
    } else if (miState == E_STATE_LEAVING) {
        PlaceButtons(miSlideOutTimeline);
    }
    if (miState == E_STATE_ACTIVE) {
        // The pad's B button (Escape in a window) goes back too, as on every other screen.
        if (mBackButton.HasTouched() ||
            InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                            Microsoft::Xna::Framework::Input::Buttons::B)) {
            FlowManager::TransitionToNextScreen(FlowManager::E_SCREEN_SETTINGS,
                                                ScreenTransitions::E_TRANSITION_ABOUT_TO_SETTINGS);
        } else {
            for (int i = 0; i < KI_NUM_BUTTONS; ++i) {
                if (!maButtons[i].HasTouched())
                    continue;
                if (K_BUTTONS[i].miWebPage == K_DETAILS) {
                    FlowManager::SnapToScreen(FlowManager::E_SCREEN_ABOUT_DETAILS);
                } else {
                    DoPopUp();
                    // Stored after the pop-up is spawned, which works because the callback reads
                    // it when the player answers.
                    miWebPage = K_BUTTONS[i].miWebPage;
                }
                // One button per frame; of several touched, the first in the table wins.
                break;
            }
        }
    }
    BaseScreen::Update();
}

void AboutScreen::DoPopUp()
{
    // The screen goes along as user data, so it must outlive the pop-up.
    const vystl::vector<PopupMenuItem> items = {{K_YES, StringId::MENU_YES}, {K_NO, StringId::MENU_NO}};
    PopUpManager::SpawnPopUp(StringId::ABOUT_EXIT, StringId::ABOUT_LEAVING, items, K_NO, K_YES,
                             &AboutScreen::OnPopupFinished_WebBrowser, this, false);
}

void AboutScreen::OnPopupFinished_WebBrowser(vystl::wstring answer, void* userData)
{
    if (answer == K_YES && userData)
        static_cast<AboutScreen*>(userData)->GoToWeBrowser();
}

void AboutScreen::GoToWeBrowser()
{
    // With KI_NO_WEB_PAGE the address comes back empty and the browser is not called.
    const std::string address = AboutAddresses::Address(miWebPage, HI::GetURLLanguageCode());
    if (!address.empty())
        HI::ShowBrowserAtURLFunction(address.c_str());
}

void AboutScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    mAnimator.ClearAllTimelines();
    // The ids go with the cleared timelines; OnEnter fills them again.
    miSlideInTimeline = miSlideOutTimeline = -1;
    for (Button& button : maButtons)
        button.Destruct();
    BaseScreen::OnLeave();
}

} // namespace ZarvoLib
