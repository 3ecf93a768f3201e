/*
 * Runs the credits from entry to exit. Each entry rebuilds the roll, the two vignettes, the title
 * and the continue button as children of the screen and then hangs the screen itself under the 2D
 * scene. Each update scrolls the roll and looks for a reason to leave; the exit goes through the
 * return callback if one is set, else to the return state. The leaving flag, set once an exit has
 * been taken and cleared on entry, stops the roll and the input tests in between.
 */
#include "CreditsScreen.h"

#include "XnaGraphics/SpriteEffects.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
namespace Xna = Microsoft::Xna::Framework;

constexpr const char16_t* K_VIGNETTE = u"UI\\ios_style\\VIGNETTE";

// The vignette across the screen's width at the picture's own height.
void ConstructVignette(CGt2dObjectImage& image)
{
    image = CGt2dObjectImage();
    image.setImageTexture(TextureSheetManager::GetTexture(K_VIGNETTE));
    // The texture must be set before this line, because the height read back here is the one the
    // texture gave the image.
    image.setInnerSize(Vector2(static_cast<float>(View::getIOSWidth()), image.getInnerSize().Y));
}

} // namespace

CreditsScreen::CreditsScreen()
{
    BaseScreen::Construct();
}

CreditsScreen::~CreditsScreen()
{
    // The children are members, so they leave the tree before their own destructors run and no
    // node is left pointing at them.
    mTopVignette.RemoveFromTree();
    mBottomVignette.RemoveFromTree();
    mRoll.RemoveFromTree();
    mTitle.RemoveFromTree();
    mTitle.Destruct();
    mContinueButton.RemoveFromTree();
    mContinueButton.Destruct();
}

void CreditsScreen::Construct()
{
    BaseScreen::Construct();
    mpReturnCallback = nullptr;
}

void CreditsScreen::OnEnter()
{
    BaseScreen::OnEnter();
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_CREDITS);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
    }
    // Without a layout, or with one that lacks this layer, the pointer is null and the layering is
    // skipped.
    AnimationLayer* texturePass =
        mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(K_TEXTURE_PASS_SOURCE) : nullptr;
    if (texturePass)
        texturePass->setLayer(KI_TEXTURE_PASS_LAYER);

    mbLeaving = false;
    mRoll.RemoveFromTree();
    mRoll.Construct();
    AddChild(&mRoll, KI_ROLL_LAYER);

    mTopVignette.RemoveFromTree();
    ConstructVignette(mTopVignette);
    mTopVignette.setPosition(Vector2(0.0f, KF_TOP_VIGNETTE_Y));
    mTopVignette.setSpriteEffect(Xna::Graphics::SpriteEffects::FlipVertically);
    AddChild(&mTopVignette, KI_VIGNETTE_LAYER);

    mBottomVignette.RemoveFromTree();
    ConstructVignette(mBottomVignette);
    // The handle at the lower left corner makes the position below place the picture's bottom edge
    // on the screen's bottom edge.
    mBottomVignette.setHandle(Vector2(0.0f, 1.0f));
    mBottomVignette.setPosition(Vector2(0.0f, static_cast<float>(View::getIOSHeight())));
    AddChild(&mBottomVignette, KI_VIGNETTE_LAYER);

    // The title at the left end of the row above the panel, the continue button at its right end.
    const float width = static_cast<float>(View::getIOSWidth());
    mTitle.RemoveFromTree();
    mTitle.Destruct();
    mTitle.Construct(1.0f);
    mTitle.setPressFeedback(false);
    mTitle.SetText(StringId::CREDITS, Button::E_STYLE_TITLE_NAME, false);
    mTitle.setHandle(Vector2(0.0f, 0.5f));
    mTitle.setPosition(Vector2(KF_ROW_MARGIN, KF_TITLE_ROW_Y));
    AddChild(&mTitle, KI_BUTTON_LAYER);

    mContinueButton.RemoveFromTree();
    mContinueButton.Destruct();
    mContinueButton.Construct(1.0f);
    mContinueButton.SetText(StringId::MENU_CONTINUE_UPPER, Button::E_STYLE_GREEN, true);
    mContinueButton.setHandle(Vector2(1.0f, 0.5f));
    // The handle is the middle of the right edge, so for a width of 1024 the button ends at 984.
    mContinueButton.setPosition(Vector2(width - KF_ROW_MARGIN, KF_TITLE_ROW_Y));
    AddChild(&mContinueButton, KI_BUTTON_LAYER);

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
}

void CreditsScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (!mbLeaving) {
        mRoll.Update();
        const bool pressed = InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::A) ||
                             InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::B);
        // A tap anywhere leaves, the continue button's included.
        const bool touched = InputManager::mTouchInputState.GetNumTouchPoints() > 0;
        if (pressed || touched || mRoll.IsFinished()) {
            if (mpReturnCallback) {
                // Used once: a later visit goes back by the return state.
                void (*callback)() = mpReturnCallback;
                // Cleared before the call, so a callback that sets a new one does not have it
                // wiped afterwards.
                mpReturnCallback = nullptr;
                callback();
            } else {
                FlowManager::SnapToScreen(meReturnState);
            }
            mbLeaving = true;
        }
    }
    BaseScreen::Update();
}

void CreditsScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    mTitle.Destruct();
    mContinueButton.Destruct();
    BaseScreen::OnLeave();
}

} // namespace ZarvoLib
