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

} // namespace

PlaceholderScreen::PlaceholderScreen(EScreenState state, EScreenState next, int transition)
    : meState(state), meNextState(next), miTransition(transition)
{
    PlaceholderScreen::Construct();
    AddChild(&mBackdrop, 0);
}

PlaceholderScreen::~PlaceholderScreen()
{
    mBackdrop.RemoveFromTree();
    mName.RemoveFromTree();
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
    if (View::m2DScene) {
        // A screen that was still leaving when it was entered again is in the scene already.
        RemoveFromTree();
        View::m2DScene->AddChild(this, KI_SCENE_LAYER);
    }
}

void PlaceholderScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    mName.setVisible(false);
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
    if (meNextState == FlowManager::E_SCREEN_NONE && !mpReturnCallback)
        return;
    const bool tapped = InputManager::mTouchInputState.GetNumTouchPoints() > 0;
    const bool pressed = InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                                         Microsoft::Xna::Framework::Input::Buttons::A);
    if (tapped || pressed)
        MoveOn();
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
