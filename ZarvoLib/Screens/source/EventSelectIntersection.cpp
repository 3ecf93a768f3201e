/*
 * Turns the profile's state of an intersection's three events into pictures and texts placed on
 * the layout's buttons. Construct derives the three level names first, and the level states, stars
 * and place texts are all looked up by those names. Most pieces become children of the layout's
 * layers rather than of the card, so the card has to hide and detach them itself; the locks and
 * NEW badges are its own children and join when it enters the tree. The place texts can be reread
 * later without a rebuild.
 */
#include "EventSelectIntersection.h"

#include <string>

#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "EventSelectScreen.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWidgets/LayerSheen.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

struct EventRow {
    Progression::EGameMode mode;
    const char16_t* name;
    const char16_t* lock;
    Vector2 lockPosition;
    Vector2 badgePosition;
    Color colour;
};
// Indexed by EEvent, so the rows must keep the enum's order: endless, classic, arcade. The name
// texts below are built from this table at program start, which is why it has to be defined before
// them.
const EventRow K_ROWS[EventSelectIntersection::KI_NUM_EVENTS] = {
    {Progression::E_GAME_MODE_ENDLESS,
     u"ZIDI ZUDI",
     u"UI\\ios_style\\EVENT_LOCKED_ZIDIZUDI",
     {287.0f, 251.0f},
     {286.0f, 254.0f},
     Color::getEventZidiZudi()},
    {Progression::E_GAME_MODE_CLASSIC,
     u"VOVA RA",
     u"UI\\ios_style\\EVENT_LOCKED_VOVARA",
     {287.0f, 399.0f},
     {286.0f, 403.0f},
     Color::getEventVovaRa()},
    {Progression::E_GAME_MODE_ARCADE,
     u"ZERU REZI",
     u"UI\\ios_style\\EVENT_LOCKED_ROADBLOCK",
     {287.0f, 548.0f},
     {286.0f, 551.0f},
     Color::getEventRoadBlock()},
};

// The events' names as the cards' texts take them, made once with the program: a card built on
// each entry copies them into the storage its texts keep.
const vystl::wstring K_CARD_EVENT_NAMES[EventSelectIntersection::KI_NUM_EVENTS] = {
    K_ROWS[0].name, K_ROWS[1].name, K_ROWS[2].name};

void SetText(CGt2dObjectText& text, const vystl::wstring& string)
{
    text.Construct(Fonts::m2dHelveticaStdCnBd, string, 75.0f, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    // The handle at the top centre makes the X of a later setPosition the text's centre line.
    text.setHandle(Vector2(0.5f, 0.0f));
    text.setColour(Color(0, 0, 0, 255));
}

PlayerLevelData::ELevelState StateOf(const vystl::wstring& level)
{
    // Without a current player every event reads as locked.
    return Profile::CurrentRecord() ? Profile::GetPlayersLevelState(level)
                                    : PlayerLevelData::E_LEVEL_STATE_LOCKED;
}

} // namespace

EventSelectIntersection::EventSelectIntersection()
{
    for (vystl::wstring& name : maLevelNames)
        name.reserve(std::char_traits<char16_t>::length(u"endless18"));
    for (int e = 0; e < KI_NUM_EVENTS; ++e)
        maNames[e].ReserveText(K_CARD_EVENT_NAMES[e].size());
}

EventSelectIntersection::~EventSelectIntersection()
{
    // A card still built when the game ends frees what its build made.
    Detach();
    Destruct();
}

vystl::wstring EventSelectIntersection::PositionText(int storedPosition)
{
    // Any negative value counts as no place and gives an empty text.
    if (storedPosition < 0)
        return vystl::wstring();
    // Widened before adding 1, so the largest int does not overflow: 2147483647 gives
    // "2147483648", and 0 gives "1".
    const std::string text = std::to_string(static_cast<long long>(storedPosition) + 1);
    return vystl::wstring(text.begin(), text.end());
}

bool EventSelectIntersection::StarWon(EEvent event, int star) const
{
    if (!Profile::CurrentRecord())
        return false;
    const PlayerLevelData* level = Profile::GetCurrentProfilePlayerLevelData(maLevelNames[event]);
    // A level the profile holds no data for has no stars won. The star index is not checked here;
    // callers pass 0 to 4.
    return level && level->maStarsWon[static_cast<size_t>(star)];
}

void EventSelectIntersection::Construct(int intersection, const Layers& layers)
{
    // A card is built again on each entry, so the old pieces leave the previous layers and the old
    // texts are freed before anything is made anew.
    Detach();
    Destruct();
    miIntersectionIndex = intersection;
    // Both arrays follow EEvent, which differs from the order of the members in Layers.
    AnimationLayer* const buttons[KI_NUM_EVENTS] = {layers.mpZidiZudi, layers.mpVovaRa, layers.mpRoadBlock};
    AnimationLayer* const boards[KI_NUM_EVENTS] = {layers.mpZidiZudiHighScore, layers.mpVovaRaHighScore,
                                                   layers.mpRoadBlockHighScore};
    // Half the width of the Vova Ra button serves as the centre line of the names on all three
    // buttons; the Zidi Zudi leaderboard button does the same for the places.
    const float nameX = layers.mpVovaRa ? layers.mpVovaRa->getInnerSize().X / 2.0f : 0.0f;
    const float positionX =
        layers.mpZidiZudiHighScore ? layers.mpZidiZudiHighScore->getInnerSize().X / 2.0f : 0.0f;
    for (int e = 0; e < KI_NUM_EVENTS; ++e) {
        const EventRow& row = K_ROWS[e];
        const EEvent event = static_cast<EEvent>(e);
        // Must come first in the loop, since StateOf, StarWon and LevelPositionText below look the
        // event up by this name.
        EventSelectScreen::LevelName(row.mode, intersection, &maLevelNames[e]);
        const PlayerLevelData::ELevelState state = StateOf(maLevelNames[e]);
        for (int k = 0; k < KI_NUM_STARS; ++k) {
            CGt2dObjectImage& star = maStars[e][k];
            star.setImageTexture(TextureSheetManager::GetTexture(u"UI\\ios_style\\STAR.png"));
            star.setScaleFloat(0.6f);
            star.setVisible(StarWon(event, k));
            // The stars stand 50 apart, at X 59, 109, 159, 209 and 259 within the button.
            star.setPosition(Vector2(59.0f + 50.0f * static_cast<float>(k), 87.0f));
            if (buttons[e])
                buttons[e]->AddChild(&star, 0);
        }
        maTints[e] = CGt2dObjectImage();
        maTints[e].setImageTexture(
            TextureSheetManager::GetTexture(u"UI\\ios_style\\FERROBY_LB_BUTTON_TINT.png"));
        maTints[e].setColour(row.colour);
        maTints[e].setPosition(Vector2(12.0f, 73.0f));
        if (boards[e])
            boards[e]->AddChild(&maTints[e], 0);
        PlaceSheenOver(maSheens[e], buttons[e], Vector2(20.0f, 14.0f));
        PlaceSheenOver(maHighScoreSheens[e], boards[e], Vector2(16.0f, 6.0f));

        maLocks[e].setImageTexture(TextureSheetManager::GetTexture(row.lock));
        maLocks[e].setPosition(row.lockPosition);
        maLocks[e].setVisible(state == PlayerLevelData::E_LEVEL_STATE_LOCKED);

        Button& badge = maNewBadges[e];
        badge.Construct(1.0f);
        badge.setPressFeedback(false);
        badge.SetText(StringId::NEW, Button::E_STYLE_NEW_NAME, false);
        // Kept apart from the badge's visible flag, because ShowNewBadges changes that flag and
        // needs to know later which badges may return.
        mabNew[e] = state == PlayerLevelData::E_LEVEL_STATE_OPEN;
        badge.setVisible(mabNew[e]);
        badge.setHandle(Vector2(1.0f, 0.0f));
        badge.setPosition(row.badgePosition);
        badge.SetMaxWidth(200.0f);
        badge.setScaleFloat(0.8f);

        SetText(maPositions[e], LevelPositionText(maLevelNames[e]));
        maPositions[e].setPosition(Vector2(positionX, 10.0f));
        if (boards[e])
            boards[e]->AddChild(&maPositions[e], 7);

        SetText(maNames[e], K_CARD_EVENT_NAMES[e]);
        // The opposite of the lock's condition above, so a row shows either its lock or its name.
        maNames[e].setVisible(state != PlayerLevelData::E_LEVEL_STATE_LOCKED);
        maNames[e].setPosition(Vector2(nameX, 15.0f));
        if (buttons[e])
            buttons[e]->AddChild(&maNames[e], 7);
    }
    // The card spans a whole page; EventSelectScreen::PlaceStrip asks it whether it lies inside
    // the screen rectangle.
    const Vector2 page(static_cast<float>(View::getIOSWidth()), static_cast<float>(View::getIOSHeight()));
    setInnerSize(page);
    setOriginalSize(page);
}

void EventSelectIntersection::setVisible(bool visible)
{
    CGt2dFrame::setVisible(visible);
    for (int e = 0; e < KI_NUM_EVENTS; ++e) {
        // Stars and places hang on the layout's layers, so hiding the card's frame does not reach
        // them. The stars are tested against the profile again, or showing the card would reveal
        // those not won.
        for (int k = 0; k < KI_NUM_STARS; ++k)
            maStars[e][k].setVisible(visible && StarWon(static_cast<EEvent>(e), k));
        maPositions[e].setVisible(visible);
    }
}

void EventSelectIntersection::OnAddToTree()
{
    for (int e = 0; e < KI_NUM_EVENTS; ++e)
        if (mabNew[e])
            AddChild(&maNewBadges[e], 0);
    if (maLocks[E_ZIDIZUDI].getVisible())
        for (CGt2dObjectImage& lock : maLocks)
            AddChild(&lock, 6);
}

void EventSelectIntersection::OnRemoveFromTree()
{
    Detach();
}

void EventSelectIntersection::Detach()
{
    // Reached from the destructor, from Construct and from leaving the tree, so pieces may already
    // be out when this runs.
    for (int e = 0; e < KI_NUM_EVENTS; ++e) {
        for (CGt2dObjectImage& star : maStars[e])
            star.RemoveFromTree();
        maLocks[e].RemoveFromTree();
        maNames[e].RemoveFromTree();
        maPositions[e].RemoveFromTree();
        maNewBadges[e].RemoveFromTree();
        maTints[e].RemoveFromTree();
        maSheens[e].RemoveFromTree();
        maHighScoreSheens[e].RemoveFromTree();
    }
}

void EventSelectIntersection::Update()
{
    for (Button& badge : maNewBadges)
        badge.UpdateGlint(View::GetGameTimestep());
}

void EventSelectIntersection::ShowNewBadges(bool show)
{
    for (int e = 0; e < KI_NUM_EVENTS; ++e)
        maNewBadges[e].setVisible(show && mabNew[e]);
}

vystl::wstring EventSelectIntersection::LevelPositionText(const vystl::wstring& levelName)
{
    const Level* level = Progression::getLevel(levelName);
    // An unknown level or a missing network manager reads as no place, and so as an empty text.
    if (!level || !View::mNetworkManager)
        return PositionText(-1);
    const auto& positions =
        View::mNetworkManager->GetNetworkViewModelManager()->getEventLocalPlayerPositionDictionary();
    const auto found = positions.find(level->getGameModeTypeID() + level->getGameModeLevelID());
    return PositionText(found == positions.end() ? -1 : found->second);
}

void EventSelectIntersection::SetupIntersectionPostions()
{
    for (int e = 0; e < KI_NUM_EVENTS; ++e)
        maPositions[e].setText(LevelPositionText(maLevelNames[e]));
}

void EventSelectIntersection::Destruct()
{
    // Frees the texts and badges only. The level names stay, with the storage the constructor
    // reserved for them.
    for (int e = 0; e < KI_NUM_EVENTS; ++e) {
        maPositions[e].Destruct();
        maNewBadges[e].Destruct();
        maNames[e].Destruct();
    }
}

} // namespace ZarvoLib
