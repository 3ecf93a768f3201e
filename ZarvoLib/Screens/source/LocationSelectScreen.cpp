#include "ZarvoLibScreens/LocationSelectScreen.h"

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibScreens/EventSelectScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Color = Microsoft::Xna::Framework::Graphics::Color;
namespace Input = Microsoft::Xna::Framework::Input;
namespace Player = Microsoft::Xna::Framework::PlayerIndex;

const char16_t* const K_MAIN_NAMES[] = {u"WINDRUSH", u"SKYWING", u"SEACREST",
                                        u"ROSWELL",  u"ROCKHAM", u"BLUECLAW"};
const char16_t* const K_SUB_NAMES[] = {u"RD", u"RD", u"DR", u"RD", u"RD", u"BLVD"};

void SetName(CGt2dObjectText& text, const vystl::wstring& name, float height)
{
    text.Construct(Fonts::m2dHelveticaStdCnBd, name, height, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setHandle(Vector2(0.0f, 0.0f));
    text.setColour(Color(255, 255, 255, 255));
}

float SnapPoint(int location)
{
    return -LocationSelectScreen::KF_CARD_SPACING * static_cast<float>(location);
}

bool JustPressed(InputManager::Buttons button)
{
    return InputManager::ButtonJustPressed(Player::One, button);
}

} // namespace

const char16_t* const LocationSelectScreen::KAPC_LOCATION_LAYERS[KI_NUM_LOCATIONS] = {
    u"UI\\ios_style\\LOCATION_WINDRUSHrd.png", u"UI\\ios_style\\LOCATION_SKYWINGrd.png",
    u"UI\\ios_style\\LOCATION_SEACRESTdr.png", u"UI\\ios_style\\LOCATION_ROSWELLrd.png",
    u"UI\\ios_style\\LOCATION_ROCKHAMrd.png",  u"UI\\ios_style\\LOCATION_BLUECLAWbvld.png",
};

LocationSelectScreen::LocationSelectScreen()
{
    LocationSelectScreen::Construct();
}

LocationSelectScreen::~LocationSelectScreen()
{
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        maMainNames[i].RemoveFromTree();
        maSubNames[i].RemoveFromTree();
        maStarsWon[i].RemoveFromTree();
        maLockedCards[i].RemoveFromTree();
    }
    mPageDots.RemoveFromTree();
    mBackButton.RemoveFromTree();
}

void LocationSelectScreen::Construct()
{
    BaseScreen::Construct();
    ResetSelection();
}

bool LocationSelectScreen::IsLocationOpen(int location)
{
    // Without a current player only the first location, which asks no stars, is open.
    if (!Profile::CurrentRecord())
        return location == 0;
    return !Progression::IsIntersectionBlockedByTollBooth(3 * location);
}

void LocationSelectScreen::OnEnter()
{
    BaseScreen::OnEnter();
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_LOCATION_SELECT);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miState = E_STATE_IDLE;
    }
    miFrameCounter = 0;
    mBackButton.Construct();
    AddChild(&mBackButton, 3);

    vystl::vector<float> snaps;
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i)
        snaps.push_back(SnapPoint(i));
    mScroller.Construct(100.0f, 0.0f, -3330.0f, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL, snaps);
    mScroller.SetCurrentPosition(SnapPoint(miRememberedLocation));

    for (int i = 0; i < KI_NUM_LOCATIONS; ++i)
        mapLocationLayers[i] =
            mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(KAPC_LOCATION_LAYERS[i]) : nullptr;
    const float cardWidth = mapLocationLayers[0] ? mapLocationLayers[0]->getOriginalSize().X : 0.0f;
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        SetName(maMainNames[i], K_MAIN_NAMES[i], 100.0f);
        SetName(maSubNames[i], K_SUB_NAMES[i], 58.0f);
        const float main = maMainNames[i].getContentWidth(), sub = maSubNames[i].getContentWidth();
        maMainNames[i].setPosition(Vector2((cardWidth - (main + 3.0f + sub)) / 2.0f, 30.0f));
        maSubNames[i].setPosition(Vector2(maMainNames[i].getPosition().X + main + 3.0f, 30.0f + 7.0f));

        maStarsWon[i].Construct(i);
        maStarsWon[i].setPosition(Vector2(112.0f, 112.0f));
        maLockedCards[i].Construct(i);
        maLockedCards[i].setHandle(Vector2(0.5f, 0.5f));
        if (!IsLocationOpen(i))
            AddChild(&maLockedCards[i], 10);
        AnimationLayer* layer = mapLocationLayers[i];
        if (!layer)
            continue;
        layer->setPressFeedback(true);
        layer->AddChild(&maStarsWon[i], 2);
        layer->AddChild(&maMainNames[i], 7);
        layer->AddChild(&maSubNames[i], 7);
    }
    mPageDots.Construct(miRememberedLocation, KI_NUM_LOCATIONS);
    mPageDots.setHandle(Vector2(0.5f, 0.0f));
    mPageDots.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) / 2.0f,
                                  static_cast<float>(View::getIOSHeight()) - 50.0f));
    AddChild(&mPageDots, 3);
    mTotalStars.Construct();
    mTotalStars.setHandle(Vector2(1.0f, 0.0f));
    mTotalStars.setPosition(Vector2(static_cast<float>(View::getIOSWidth() - 80), 40.0f));
    AddChild(&mTotalStars, 10);
    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
}

void LocationSelectScreen::OnLeave()
{
    RemoveFromTree();
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        maStarsWon[i].RemoveFromTree();
        maLockedCards[i].RemoveFromTree();
        maMainNames[i].RemoveFromTree();
        maSubNames[i].RemoveFromTree();
        maStarsWon[i].Destruct();
        maLockedCards[i].Destruct();
        maMainNames[i].Destruct();
        maSubNames[i].Destruct();
        mapLocationLayers[i] = nullptr;
    }
    mPageDots.RemoveFromTree();
    mBackButton.RemoveFromTree();
    mTotalStars.RemoveFromTree();
    mTotalStars.Destruct();
    mScroller.Destruct();
    BaseScreen::OnLeave();
}

void LocationSelectScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->UpdateThenHideOffscreenLayers(View::miScreenWidth, View::miScreenHeight);
    if (miState == E_STATE_IDLE)
        UpdateIdle();
    else if (miState == E_STATE_CANCELLING_CHALLENGE)
        // Offline there is no challenge request to cancel: the flow goes straight back.
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_MAIN_MENU);
    const float position = mScroller.GetCurrentPosition();
    if (mpAnimationSet)
        mpAnimationSet->setPosition(Vector2(position, 0.0f));
    UpdateLocationStars();
    mPageDots.SetSelectedDot(mScroller.GetTargetIndex());
    UpdateOffscreenLayers();
    if (mpAnimationSet)
        if (AnimationLayer* pass = mpAnimationSet->GetLayerBySourceName(K_TEXTURE_PASS_SOURCE))
            pass->setPosition(pass->getPosition() - Vector2(position, 0.0f));
    ++miFrameCounter;
    BaseScreen::Update();
}

void LocationSelectScreen::UpdateIdle()
{
    mScroller.Update();
    UpdateButtonPulses();
    if (JustPressed(Input::Buttons::A)) {
        StartLocation(miRememberedLocation);
        return;
    }
    const auto& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchPoints() > 0) {
        miRememberedLocation = 0;
        for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
            if (!IsLocationOpen(i) || !mapLocationLayers[i])
                continue;
            if (mapLocationLayers[i]->IsPointInsideBounds(touch.GetTouchPoint(0))) {
                miRememberedLocation = i;
                StartLocation(i);
                return;
            }
        }
    }
    if (JustPressed(Input::Buttons::B) || mBackButton.HasTouched()) {
        if (Progression::GetCurrentGameModeType() == Progression::E_GAME_MODE_TYPE_CHALLENGE)
            miState = E_STATE_CANCELLING_CHALLENGE;
        else
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_MAIN_MENU);
    }
}

void LocationSelectScreen::StartLocation(int location)
{
    if (auto* events = dynamic_cast<EventSelectScreen*>(FlowManager::mpEventSelect))
        events->setCurrentIntersection(3 * location);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_EVENT_SELECT);
    Progression::getCurrentSession()->StartRound();
    View::PlayMenuSelect();
}

void LocationSelectScreen::UpdateButtonPulses()
{
    const auto& touch = InputManager::mTouchInputState;
    const bool touching = touch.IsHolding() || touch.GetNumTouchDownPoints() > 0;
    const int target = mScroller.GetTargetIndex();
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        if (!IsLocationOpen(i) || !mapLocationLayers[i])
            continue;
        mapLocationLayers[i]->setScaleFloat(!touching && i == target ? Pulse::PulseTime(1.2f, 0.95f, 1.05f)
                                                                     : 1.0f);
    }
}

void LocationSelectScreen::UpdateLocationStars()
{
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i)
        if (mapLocationLayers[i])
            maLockedCards[i].setPosition(mapLocationLayers[i]->getPosition() +
                                         Vector2(mScroller.GetCurrentPosition(), 0.0f));
}

void LocationSelectScreen::UpdateOffscreenLayers()
{
    if (miFrameCounter < 1)
        return;
    const Vector4 screen(0.0f, 0.0f, static_cast<float>(View::getIOSWidth()),
                         static_cast<float>(View::getIOSHeight()));
    for (int i = 0; i < KI_NUM_LOCATIONS; ++i) {
        maStarsWon[i].setVisible(maStarsWon[i].IsInRect(screen));
        maLockedCards[i].setVisible(maLockedCards[i].IsInRect(screen));
    }
}

} // namespace ZarvoLib
