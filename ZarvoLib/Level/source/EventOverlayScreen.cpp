/*
 * Runs the card shown before a level is played: a dimmer, an animated set of layers, and texts, a
 * bar, a ticker and a button that follow those layers. Construct makes the two fade timelines, and
 * OnEnter builds the frames and hangs them on the layers. Update then advances the animations,
 * corrects the frames' positions through Layout and steps a state from coming in, to shown, to
 * going out. When the closing animation has stopped, control passes to FlowManager, which starts
 * the level. OnLeave unlinks and destructs what OnEnter built.
 */
#include "ZarvoLibLevel/EventOverlayScreen.h"

#include <string>

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Tips.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;
namespace Input = Microsoft::Xna::Framework::Input;

// Shared by both fades: the first ends at this alpha and the second starts from it, so the dimmer
// does not jump between them.
constexpr float KF_DIMMER_ALPHA = 0.5f;
constexpr float KF_FADE_SECONDS = 0.3f;
constexpr float KF_TITLE_HEIGHT = 72.0f;
constexpr float KF_HOW_TO_PLAY_HEIGHT = 50.0f;
// Serves as the wrap width of the text and as the box width that Layout centres on the intro
// layer.
constexpr float KF_HOW_TO_PLAY_WIDTH = 700.0f;
constexpr float KF_HOW_TO_PLAY_BOX_HEIGHT = 250.0f;
constexpr float KF_BAR_WIDTH = 760.0f;
constexpr float KF_BAR_HEIGHT = 146.0f;
constexpr float KF_TIP_HEIGHT = 48.0f;
constexpr float KF_TIP_SPEED = 60.0f;
constexpr float KF_TIP_GAP = 30.0f;
constexpr float KF_TIP_WIDTH = 660.0f;
// Line justification 6 centres each line (the value is taken modulo the four kinds).
constexpr int KI_HOW_TO_PLAY_JUSTIFICATION = 6;

// The levels whose card always shows one tip.
struct FixedTip {
    // An array of level names that ends with a null pointer; no length is stored.
    const char16_t* const* mapLevels;
    StringId::EStringId meTip;
};
// The closing nullptr is what stops the search in GetTipStringId, so it must stay last in each of
// these lists.
constexpr const char16_t* K_TIP_23[] = {u"classic3", u"classic5",  u"classic10",
                                        u"endless9", u"endless14", nullptr};
constexpr const char16_t* K_TIP_19[] = {u"arcade15", u"classic2", u"classic6", u"endless18", nullptr};
constexpr const char16_t* K_TIP_20[] = {u"classic4", u"classic11", u"endless7", u"endless17", nullptr};
constexpr const char16_t* K_TIP_13[] = {u"arcade6", nullptr};
constexpr const char16_t* K_TIP_15[] = {u"arcade5",   u"arcade14", u"classic8",  u"classic12",
                                        u"classic18", u"endless8", u"endless15", nullptr};
constexpr const char16_t* K_TIP_14[] = {u"arcade4", u"endless13", nullptr};
// Rows are searched from the top and the first match wins. No level name is in two lists at
// present, so the order of the rows does not affect the result.
const FixedTip K_FIXED_TIPS[] = {
    {K_TIP_23, StringId::TIPS_MISC_23}, {K_TIP_19, StringId::TIPS_MISC_19},
    {K_TIP_20, StringId::TIPS_MISC_20}, {K_TIP_13, StringId::TIPS_MISC_13},
    {K_TIP_15, StringId::TIPS_MISC_15}, {K_TIP_14, StringId::TIPS_MISC_14},
};

} // namespace

EventOverlayScreen::EventOverlayScreen() = default;

// The frames are members that were attached by address, so each is unlinked before its storage
// goes away.
EventOverlayScreen::~EventOverlayScreen()
{
    mDimmer.RemoveFromTree();
    mTipTicker.RemoveFromTree();
    mHowToPlayText.RemoveFromTree();
    mModeBar.RemoveFromTree();
    mModeTitleText.RemoveFromTree();
    mContinueButton.RemoveFromTree();
}

// Each key is a time in seconds and an alpha. OnEnter and Update only reset, play and read these
// timelines, so this has to run before the screen is entered.
void EventOverlayScreen::Construct()
{
    BaseScreen::Construct();
    mAnimator.CreateTimeline(mFadeInTimeline);
    mAnimator.AddKey(mFadeInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(mFadeInTimeline, KF_FADE_SECONDS, KF_DIMMER_ALPHA);
    mAnimator.CreateTimeline(mFadeOutTimeline);
    mAnimator.AddKey(mFadeOutTimeline, 0.0f, KF_DIMMER_ALPHA);
    mAnimator.AddKey(mFadeOutTimeline, KF_FADE_SECONDS, 0.0f);
}

// Returns null while no animation set is loaded, so callers test the result before they use it.
AnimationLayer* EventOverlayScreen::Layer(const char16_t* source) const
{
    return mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(source) : nullptr;
}

// Any mode other than arcade and classic gets the endless title.
const char16_t* EventOverlayScreen::ModeTitle(int mode)
{
    switch (mode) {
    case Progression::E_GAME_MODE_ARCADE:
        return u"ZERU REZI";
    case Progression::E_GAME_MODE_CLASSIC:
        return u"VOVA RA";
    default:
        return u"ZIDI ZUDI";
    }
}

// Unlike ModeTitle, an unknown mode gets the empty string here, not the endless text.
StringId::EStringId EventOverlayScreen::HowToPlayStringId(int mode)
{
    switch (mode) {
    case Progression::E_GAME_MODE_CLASSIC:
        return StringId::EVENT_INTRO_VOVA_RA_HOW_TO_PLAY;
    case Progression::E_GAME_MODE_ARCADE:
        return StringId::EVENT_INTRO_ZERU_REZI_HOW_TO_PLAY_UNLOCKED;
    case Progression::E_GAME_MODE_ENDLESS:
        return StringId::EVENT_INTRO_ZIDI_ZUDI_HOW_TO_PLAY;
    default:
        return StringId::EMPTY_STRING;
    }
}

// Looks for a tip fixed to the current level first and draws a random one only when there is none.
// For example, "endless9" is found in the first row and gives TIPS_MISC_23, while "endless1" is in
// no list and goes on to the random draw.
StringId::EStringId EventOverlayScreen::GetTipStringId()
{
    const vystl::wstring level = Progression::getCurrentLevelName();
    for (const FixedTip& fixed : K_FIXED_TIPS)
        for (const char16_t* const* name = fixed.mapLevels; *name != nullptr; ++name)
            if (level == *name)
                return fixed.meTip;
    // The cast relies on the tip types for the modes having the same numbers as the modes from
    // classic to endless. A mode outside that range draws from the miscellaneous tips.
    const int mode = Progression::getCurrentGameMode();
    const Tips::ETipType type =
        mode >= Progression::E_GAME_MODE_CLASSIC && mode <= Progression::E_GAME_MODE_ENDLESS
            ? static_cast<Tips::ETipType>(mode)
            : Tips::E_TIP_MISC;
    const Tips::Tip* tip = Tips::GetRandomTip(type);
    // An empty tip table has no tip to show.
    return tip != nullptr ? tip->meTextStringId : StringId::EMPTY_STRING;
}

// Builds the frames anew on entry. Each one is unlinked, constructed, made a follower of its layer
// and then added to this screen, in that order.
void EventOverlayScreen::OnEnter()
{
    BaseScreen::OnEnter();
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_EVENT_OVERLAY);
        // The pointer may still be null after the switch. The screen then goes on without
        // animation, because Update treats a null set as having finished.
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->setPosition(Vector2(0.0f, KF_LAYER_OFFSET_Y));
        }
        // Kept so that Layout can shift the follower frames by the same amount as the set itself.
        mfLayerOffsetY = KF_LAYER_OFFSET_Y;
        miState = E_STATE_COMING_IN;
    }
    mAnimator.Reset(mFadeInTimeline);
    mAnimator.Play(mFadeInTimeline);

    // Constructing a frame resets its parent, so each joins the screen once built.
    mDimmer.RemoveFromTree();
    mDimmer = CGt2dObjectImage(View::mDot);
    mDimmer.setColour(Color::getCharcoal());
    // The extra 400 makes the dimmer taller than the screen: a 1280 by 720 console gets 1280 by
    // 1120.
    mDimmer.setInnerSize(Vector2(static_cast<float>(View::getConsoleWidth()),
                                 static_cast<float>(View::getConsoleHeight()) + 400.0f));
    // Starts fully transparent; Update raises the alpha from the fade-in timeline.
    mDimmer.setAlpha(0.0f);
    AddChild(&mDimmer, 0);

    mContinueButton.RemoveFromTree();
    mContinueButton.Construct(1.0f);
    mContinueButton.SetText(StringId::BUTTONPROMPT_CONTINUE, Button::E_STYLE_GREEN, true);
    if (AnimationLayer* layer = Layer(K_CONTINUE_LAYER))
        layer->AddFollowerFrame(&mContinueButton);
    AddChild(&mContinueButton, 5);

    if (AnimationLayer* sign = Layer(K_SIGN_LAYER)) {
        // The texture name ends in the intersection's number, so index 7 gives
        // "intersection_sign7". The digits are plain ASCII, which makes the widening cast exact.
        vystl::wstring name = u"intersection_sign";
        for (char digit : std::to_string(Progression::getCurrentIntersectionIndex()))
            name.push_back(static_cast<char16_t>(digit));
        sign->getImage()->setImageTexture(UIImageDictionary::GetTexture(name));
    }

    // Text is constructed only when the font is loaded. The frames are still positioned and added
    // without it, so the rest of the card does not depend on the font.
    const bool fonts = Fonts::IsLoaded(Fonts::m2dHelveticaStdCnBd);
    mModeTitleText.RemoveFromTree();
    if (fonts)
        mModeTitleText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, KF_TITLE_HEIGHT,
                                 CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mModeTitleText.setColour(Color::getBlack());
    mModeBar.RemoveFromTree();
    mModeBar = CGt2dObjectImage(View::mDot);
    mModeBar.setInnerSize(Vector2(KF_BAR_WIDTH, KF_BAR_HEIGHT));

    const int mode = Progression::getCurrentGameMode();
    AnimationLayer* tips = Layer(K_TIPS_LAYER);
    // The endless colour is the default. Only arcade and classic replace it and the tips picture,
    // so other modes keep the picture the layer already has.
    Color barColour = Color::getEventZidiZudi();
    if (mode == Progression::E_GAME_MODE_ARCADE) {
        if (tips)
            tips->getImage()->setImageTexture(TextureSheetManager::GetTexture(K_TIPS_ZERU_REZI));
        barColour = Color::getEventRoadBlock();
    } else if (mode == Progression::E_GAME_MODE_CLASSIC) {
        if (tips)
            tips->getImage()->setImageTexture(TextureSheetManager::GetTexture(K_TIPS_VOVA_RA));
        barColour = Color::getEventVovaRa();
    }
    if (fonts)
        mModeTitleText.setText(ModeTitle(mode));
    mModeBar.setColour(barColour);
    // The title, the bar and the how-to-play text all follow this one layer; Layout gives them
    // their separate places.
    AnimationLayer* intro = Layer(K_INTRO_LAYER);
    if (intro) {
        intro->AddFollowerFrame(&mModeTitleText);
        intro->AddFollowerFrame(&mModeBar);
    }
    AddChild(&mModeTitleText, 5);
    AddChild(&mModeBar, 5);

    mHowToPlayText.RemoveFromTree();
    if (fonts) {
        mHowToPlayText.Construct(Fonts::m2dHelveticaStdCnBd, HowToPlayStringId(mode), KF_HOW_TO_PLAY_HEIGHT,
                                 CGt2dObjectText::E_TEXT_EFFECT_NONE);
        mHowToPlayText.setColour(Color(1.0f, 1.0f, 1.0f, 1.0f));
        mHowToPlayText.setLineSpacing(-6.0f);
        mHowToPlayText.setLineJustification(
            static_cast<CGt2dObjectText::ELineJustification>(KI_HOW_TO_PLAY_JUSTIFICATION));
        mHowToPlayText.setWordWrap(true);
        mHowToPlayText.setBoxWidth(KF_HOW_TO_PLAY_WIDTH);
        mHowToPlayText.setBoxHeight(KF_HOW_TO_PLAY_BOX_HEIGHT);
    }
    if (intro)
        intro->AddFollowerFrame(&mHowToPlayText);
    AddChild(&mHowToPlayText, 5);

    mTipTicker.RemoveFromTree();
    if (fonts)
        mTipTicker.Construct(GetTipStringId(), Fonts::m2dHelveticaStdCnBd, KF_TIP_HEIGHT, KF_TIP_SPEED,
                             KF_TIP_GAP, 0.0f, KF_TIP_WIDTH, 0, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f),
                             false);
    mTipTicker.setTextColour(Color::getCharcoal());
    if (tips)
        tips->AddFollowerFrame(&mTipTicker);
    AddChild(&mTipTicker, 3);

    // Unlinked first so that the screen has one parent when it joins the scene. Without a scene it
    // stays where it is.
    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
}

// The whole tree is unlinked before the texts, ticker and button are destructed, so the scene no
// longer reaches them. The dimmer and the bar need no such call here, as OnEnter replaces them by
// assignment.
void EventOverlayScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    mHowToPlayText.Destruct();
    mTipTicker.Destruct();
    mContinueButton.Destruct();
    mModeTitleText.Destruct();
    mAnimator.ClearAllTimelines();
    BaseScreen::OnLeave();
}

// Adds offsets to the frames' current positions, so it must run once per update, after the
// animation set has moved. A second call would add the offsets twice.
void EventOverlayScreen::Layout()
{
    const float off = mfLayerOffsetY;
    if (Layer(K_TIPS_LAYER)) {
        const Vector2 at = mTipTicker.getPosition();
        // This handle puts the ticker's position at its left edge, halfway up.
        mTipTicker.setHandle(Vector2(0.0f, 0.5f));
        mTipTicker.setPosition(Vector2(at.X + 50.0f, at.Y + off));
    }
    if (Layer(K_INTRO_LAYER)) {
        Vector2 at = mHowToPlayText.getPosition();
        const Vector2 size = mHowToPlayText.getInnerSize();
        mHowToPlayText.setHandle(Vector2(0.0f, 0.0f));
        // Horizontally the text's width cancels out: a 600 wide text moves left by 300 + 50 and a
        // 400 wide one by 200 + 150, both 350, half the box. Vertically half the real height is
        // taken off, so longer texts grow both up and down.
        mHowToPlayText.setPosition(Vector2(at.X - size.X / 2.0f - (KF_HOW_TO_PLAY_WIDTH - size.X) / 2.0f,
                                           at.Y - size.Y / 2.0f + off + 44.0f));
        at = mModeTitleText.getPosition();
        mModeTitleText.setHandle(Vector2(0.0f, 0.0f));
        mModeTitleText.setPosition(Vector2(at.X - 360.0f, at.Y + off - 110.0f));
        at = mModeBar.getPosition();
        mModeBar.setHandle(Vector2(0.0f, 0.0f));
        mModeBar.setInnerSize(Vector2(KF_BAR_WIDTH, KF_BAR_HEIGHT));
        // 380 is half of the bar's 760, which centres it on the layer. With the layer at (640,
        // 300) and no offset, the bar goes to (260, 270) and the title to (280, 190).
        mModeBar.setPosition(Vector2(at.X - 380.0f, at.Y + off - 30.0f));
    }
    if (Layer(K_CONTINUE_LAYER)) {
        const Vector2 at = mContinueButton.getPosition();
        mContinueButton.setPosition(Vector2(at.X, at.Y + off));
    }
}

// The animations advance before Layout, and Layout runs before the state is handled, so the
// positions are corrected in every state.
void EventOverlayScreen::Update()
{
    BaseScreen::Update();
    mAnimator.Update(View::GetGameTimestep());
    if (mpAnimationSet)
        mpAnimationSet->Update();
    Layout();
    switch (miState) {
    case E_STATE_COMING_IN:
        mDimmer.setAlpha(mAnimator.GetFloat(mFadeInTimeline));
        if (mpAnimationSet == nullptr || mpAnimationSet->IsIdling())
            miState = E_STATE_SHOWN;
        break;
    case E_STATE_SHOWN:
        // The ticker scrolls and the continue input is read in this state only, so neither happens
        // while the card moves in or out.
        mTipTicker.Update();
        if (mContinueButton.HasTouched() ||
            InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, Input::Buttons::A)) {
            // Rewound before it plays, so the fade starts from its first key.
            mAnimator.Reset(mFadeOutTimeline);
            mAnimator.Play(mFadeOutTimeline);
            if (mpAnimationSet)
                mpAnimationSet->PlayOut(true);
            miState = E_STATE_GOING_OUT;
        }
        break;
    case E_STATE_GOING_OUT:
        mDimmer.setAlpha(mAnimator.GetFloat(mFadeOutTimeline));
        // The level starts only after the layers have played out; with no set there is nothing to
        // wait for.
        if (mpAnimationSet == nullptr || mpAnimationSet->IsStopped())
            FlowManager::StartPlayingLevel();
        break;
    default:
        break;
    }
}

} // namespace ZarvoLib
