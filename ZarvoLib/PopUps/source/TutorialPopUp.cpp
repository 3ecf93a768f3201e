/*
 * Shows a tutorial card: a picture, a title, a body text and a continue button carried by the
 * layers of one animation set. The constructor hooks the button and texts to layers as followers,
 * and each Update advances the animation before PlaceTexts shifts the texts from their layers'
 * places. Touching the button or pressing A while the card waits starts the closing animation.
 * getIsFinished reports the end once that animation has stopped, and deletes the set at that
 * moment. From then on mpAnimationSet is null, so the code that uses it tests it first.
 */
#include "ZarvoLibPopUps/TutorialPopUp.h"

#include "XnaInput/Buttons.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {

namespace {

constexpr auto K_NO_EFFECT = CGt2dObjectText::E_TEXT_EFFECT_NONE;
const Microsoft::Xna::Framework::Graphics::Color K_TITLE_COLOUR(0, 0, 0, 255);

} // namespace

TutorialPopUp::TutorialPopUp(const vystl::wstring& imageName, StringId::EStringId title,
                             StringId::EStringId body)
{
    mbHasBody = false;
    AnimationDictionary::CreateInstance(&mpAnimationSet, AnimationDictionary::E_ANIM_EVENT_INSTRUCTION);

    // The animation brings a picture layer of its own; only the texture of its image is swapped
    // for the card's picture.
    if (AnimationLayer* picture = Layer(K_PICTURE_LAYER); picture && picture->getImage())
        picture->getImage()->setImageTexture(UIImageDictionary::GetTexture(imageName));

    mContinueButton.Construct(1.0f);
    mContinueButton.SetText(StringId::BUTTONPROMPT_CONTINUE, Button::E_STYLE_GREEN, true);
    if (AnimationLayer* layer = Layer(K_CONTINUE_LAYER))
        layer->AddFollowerFrame(&mContinueButton);

    mTitle.Construct(Fonts::m2dHelveticaStdCnBd, title, KF_TITLE_HEIGHT, K_NO_EFFECT);
    mTitle.setColour(K_TITLE_COLOUR);
    if (AnimationLayer* layer = Layer(K_TITLE_LAYER))
        layer->AddFollowerFrame(&mTitle);
    // The width is measured at the full height, and a title that is too wide drops once to the
    // small height.
    if (mTitle.getInnerSize().X > KF_TITLE_MAX_WIDTH)
        mTitle.setTextHeight(KF_TITLE_SMALL_HEIGHT);

    mBodyText.Construct(Fonts::m2dHelveticaStdMedCn, body, KF_BODY_HEIGHT, K_NO_EFFECT);
    if (AnimationLayer* layer = Layer(K_PICTURE_LAYER))
        layer->AddFollowerFrame(&mBodyText);
    // Measured while the text is still a single line, so this asks whether it would fit unwrapped.
    // PlaceTexts reads mbBodyWrapped later to choose the matching drop.
    if (mBodyText.getInnerSize().X > KF_BODY_MAX_WIDTH) {
        mbBodyWrapped = true;
        mBodyText.setWordWrap(true);
        mBodyText.setBoxWidth(KF_BODY_BOX_WIDTH);
        mBodyText.setBoxHeight(KF_BODY_BOX_HEIGHT);
        mBodyText.setLineSpacing(KF_BODY_LINE_SPACING);
        mBodyText.setLineJustification(KE_BODY_WRAPPED_JUSTIFICATION);
    }

    // The layers play in and then loop their idle section; one update puts the followers in place
    // before the first frame is drawn.
    if (mpAnimationSet) {
        mpAnimationSet->Play();
        mpAnimationSet->Update();
        PlaceTexts();
    }
}

// The set goes first because its layers refer to the button and texts as followers. Those are then
// taken out of the tree before they are destructed.
TutorialPopUp::~TutorialPopUp()
{
    DeleteAnimationSet();
    mContinueButton.RemoveFromTree();
    mTitle.RemoveFromTree();
    mBodyText.RemoveFromTree();
    mTitle.Destruct();
    mBodyText.Destruct();
    mContinueButton.Destruct();
}

// May run twice, from getIsFinished and again from the destructor; the null pointer turns the
// second call into a no-op.
void TutorialPopUp::DeleteAnimationSet()
{
    if (!mpAnimationSet)
        return;
    mpAnimationSet->RemoveFromTree();
    delete mpAnimationSet;
    mpAnimationSet = nullptr;
}

// Gives null once the animation set is gone, so callers test the result before using it.
AnimationLayer* TutorialPopUp::Layer(const char16_t* source) const
{
    return mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(source) : nullptr;
}

void TutorialPopUp::OnAddToTree()
{
    PopUp::OnAddToTree();
    if (mpAnimationSet)
        AddChild(mpAnimationSet, 0);
    AddChild(&mContinueButton, 1);
    AddChild(&mTitle, 1);
    AddChild(&mBodyText, 1);
}

// Also runs when another pop-up is spawned over this card; OnAddToTree puts the same parts back
// when the card is on top again.
void TutorialPopUp::OnRemoveFromTree()
{
    PopUp::OnRemoveFromTree();
    if (mpAnimationSet)
        mpAnimationSet->RemoveFromTree();
    mContinueButton.RemoveFromTree();
    mTitle.RemoveFromTree();
    mBodyText.RemoveFromTree();
}

void TutorialPopUp::Update()
{
    PopUp::Update();
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (meState == E_STATE_WAITING) {
        // PopUpManager hides real input while a pop-up is up, so it is let through just for these
        // two queries and hidden again straight after. A return between the two calls would leave
        // it visible to the rest of the game.
        InputManager::setShowRealInput(true);
        // The button is asked first: a touch on it plays the menu-select sound.
        if (mContinueButton.HasTouched() ||
            InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                            Microsoft::Xna::Framework::Input::Buttons::A)) {
            StartClosing();
            // Closing isn't immediate: getIsFinished keeps answering false until the set has
            // played out and stopped.
            if (mpAnimationSet)
                mpAnimationSet->PlayOut(true);
        }
        InputManager::setShowRealInput(false);
    }
    // Has to follow the animation update, which puts the texts back on their layers without the
    // offsets.
    PlaceTexts();
}

void TutorialPopUp::PlaceTexts()
{
    // The followers have just taken their layers' places; the offsets go from those places, so
    // they never add up from frame to frame.
    if (const AnimationLayer* layer = Layer(K_TITLE_LAYER))
        mTitle.setPosition(layer->getPosition() + Vector2(0.0f, KF_TITLE_DROP));
    mBodyText.setHandle(Vector2(0.5f, 0.0f));
    if (const AnimationLayer* layer = Layer(K_PICTURE_LAYER))
        mBodyText.setPosition(layer->getPosition() +
                              Vector2(0.0f, mbBodyWrapped ? KF_BODY_WRAPPED_DROP : KF_BODY_DROP));
}

// Does more than answer: the first call after the animation stops deletes the set and latches
// mbAnimationEnded. Without the latch, a later call would find no set and take the base class's
// answer, which is meant for a card that never had one.
bool TutorialPopUp::getIsFinished()
{
    if (mbAnimationEnded)
        return true;
    if (!mpAnimationSet)
        return PopUp::getIsFinished();
    if (!mpAnimationSet->IsStopped())
        return false;
    DeleteAnimationSet();
    mbAnimationEnded = true;
    return true;
}

} // namespace ZarvoLib
