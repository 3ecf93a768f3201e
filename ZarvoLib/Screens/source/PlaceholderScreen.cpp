#include "ZarvoLibScreens/PlaceholderScreen.h"

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// The backdrop overhangs the layout area on every side, so it fills the screen under any of the
// platform's scalings.
constexpr float K_OVERHANG = 400.0f;

// Screens the flow only passes through on its way elsewhere: going back to one of them would
// start that passage again, so back leads to the main menu instead.
bool IsPassage(FlowManager::EScreenState state)
{
    switch (state) {
    case FlowManager::E_SCREEN_NONE:
    case FlowManager::E_SCREEN_START_LOAD:
    case FlowManager::E_SCREEN_LEVEL_LOAD:
    case FlowManager::E_SCREEN_FRONT_END_LOAD:
    case FlowManager::E_SCREEN_AUTOSAVE:
    case FlowManager::E_SCREEN_BLANK_1:
    case FlowManager::E_SCREEN_WORLD:
        return true;
    default:
        return false;
    }
}

bool JustPressed(Microsoft::Xna::Framework::Input::Buttons::EButtons button)
{
    return InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, button);
}

} // namespace

PlaceholderScreen::PlaceholderScreen(EScreenState state, EScreenState next, int transition, bool hasBack)
    : meState(state), meNextState(next), miTransition(transition), mbHasBack(hasBack)
{
    PlaceholderScreen::Construct();
    AddChild(&mBackdrop, 0);
}

PlaceholderScreen::~PlaceholderScreen()
{
    mBackdrop.RemoveFromTree();
    mName.RemoveFromTree();
    mBackButton.RemoveFromTree();
}

void PlaceholderScreen::Construct()
{
    BaseScreen::Construct();
    miAnimationLayer = 1;
}

Microsoft::Xna::Framework::Graphics::Color PlaceholderScreen::GetStateColour(EScreenState state)
{
    // Muted colours that differ from state to state.
    const int n = static_cast<int>(state);
    return Color(40 + (n * 53) % 110, 40 + (n * 97) % 110, 60 + (n * 31) % 110, 255);
}

void PlaceholderScreen::OnEnter()
{
    BaseScreen::OnEnter();
    if (View::mDot && mBackdrop.getTexture() != View::mDot)
        mBackdrop.setTexture(View::mDot);
    mBackdrop.setPosition(Vector2(-K_OVERHANG, -K_OVERHANG));
    mBackdrop.setInnerSize(Vector2(static_cast<float>(View::KI_CONSOLE_WIDTH) + 2.0f * K_OVERHANG,
                                   static_cast<float>(View::KI_CONSOLE_HEIGHT) + 2.0f * K_OVERHANG));
    mBackdrop.setColour(GetStateColour(meState));
    if (Fonts::IsLoaded(Fonts::m2dHelveticaStdMedCn) && mName.getText().empty()) {
        // Constructing a frame resets its parent and layer, so the name joins the screen only once
        // it is built: built while attached, it would be drawn at layer 0, under the backdrop.
        mName.Construct(Fonts::m2dHelveticaStdMedCn, FlowManager::KAPC_ENUM_STRINGS[meState], KF_NAME_HEIGHT,
                        CGt2dObjectText::E_TEXT_EFFECT_NONE);
        mName.setHandle(Vector2(0.5f, 0.5f));
        mName.setPosition(Vector2(static_cast<float>(View::KI_CONSOLE_WIDTH) * 0.5f,
                                  static_cast<float>(View::KI_CONSOLE_HEIGHT) * 0.5f));
        AddChild(&mName, KI_NAME_LAYER);
    }
    mName.setVisible(true);
    if (mbHasBack) {
        // A screen entered again (its own re-entry, the flow's previous state being itself)
        // keeps where it first came from.
        const EScreenState from = FlowManager::mMainScreenFlow
                                      ? FlowManager::mMainScreenFlow->getPreviousState()
                                      : FlowManager::E_SCREEN_NONE;
        if (from != meState)
            meEnteredFrom = from;
        if (!mBackButton.getParentFrame()) {
            mBackButton.Construct();
            AddChild(&mBackButton, KI_BACK_LAYER);
        }
        mBackButton.setVisible(true);
    }
    if (View::m2DScene) {
        // A screen that was still leaving when it was entered again is in the scene already.
        RemoveFromTree();
        View::m2DScene->AddChild(this, KI_SCENE_LAYER);
    }
}

void PlaceholderScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    mName.setVisible(false);
    mBackButton.setVisible(false);
    BaseScreen::OnTransitionOut(animation);
}

void PlaceholderScreen::OnLeave()
{
    BaseScreen::OnLeave();
    RemoveFromTree();
}

bool PlaceholderScreen::IsCurrent() const
{
    return FlowManager::mMainScreenFlow && FlowManager::mMainScreenFlow->getCurrentScreen() == this;
}

void PlaceholderScreen::Update()
{
    BaseScreen::Update();
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (!IsCurrent())
        return;
    if (FlowManager::mMainScreenFlow->getLeavingScreen()) {
        if (!mpAnimationSet || mpAnimationSet->IsIdling() || mpAnimationSet->IsStopped())
            FlowManager::RemoveOldScreen();
        return;
    }
    if (mbHasBack &&
        (JustPressed(Microsoft::Xna::Framework::Input::Buttons::B) || mBackButton.HasTouched())) {
        GoBack();
        return;
    }
    if (meNextState == FlowManager::E_SCREEN_NONE && !mpReturnCallback)
        return;
    const bool tapped = InputManager::mTouchInputState.GetNumTouchPoints() > 0;
    if (tapped || JustPressed(Microsoft::Xna::Framework::Input::Buttons::A))
        MoveOn();
}

void PlaceholderScreen::GoBack()
{
    if (mpReturnCallback) {
        mpReturnCallback();
        return;
    }
    FlowManager::SnapToScreen(IsPassage(meEnteredFrom) ? FlowManager::E_SCREEN_MAIN_MENU : meEnteredFrom);
}

void PlaceholderScreen::MoveOn()
{
    if (mpReturnCallback)
        mpReturnCallback();
    else if (miTransition < 0)
        FlowManager::SnapToScreen(meNextState);
    else
        FlowManager::TransitionToNextScreen(meNextState,
                                            static_cast<ScreenTransitions::EScreenTransition>(miTransition));
}

} // namespace ZarvoLib
