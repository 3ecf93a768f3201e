/*
 * Builds all the pop-up body's child frames up front, leaving only the backing, tint and
 * retrieving text visible, then fills and reveals the rest in one later step. Construct has to run
 * before ShowStats, because it stores the button flags, the event name and the event flag that
 * ShowStats reads to decide what appears. The tree hooks only attach and detach the children,
 * which are members of the body, so their lifetime is tied to it.
 */
#include "ChallengePopUpBody.h"

#include "VyStdC/Integer.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibNetwork/ChallengeHistory.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

constexpr float K_NAME_HEIGHT = 64.0f;
// The tint without an event: one step greener than the friends' green of the lists.
const Color K_NO_EVENT_GREEN(0, 146, 71, 255);

// A row's index also selects its count in ShowStats, so reordering the table means reordering the
// counts there too.
struct LineRow {
    StringId::EStringId label;
    float y;
};
// Rows sit 40 apart, from 175 down to 335.
constexpr LineRow K_LINES[ChallengePopUpBody::KI_NUM_LINES] = {
    {StringId::HISTORY_TTL_CAHLLENGES, 175.0f},         {StringId::HISTORY_CHALLENGES_WON, 215.0f},
    {StringId::HISTORY_CHALLENGES_LOST, 255.0f},        {StringId::HISTORY_YOUR_BEST_STREAK, 295.0f},
    {StringId::HISTORY_CHALLENGER_BEST_STREAK, 335.0f},
};
constexpr float K_LINES_X = 50.0f;

// The zero handle anchors a text by its top left corner, so the position given is where the text
// starts.
void BuildText(CGt2dObjectText& text, StringId::EStringId id, float height, Vector2 position)
{
    text.Construct(Fonts::m2dHelveticaStdCnBd, id, height, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setPosition(position);
    text.setHandle(Vector2(0.0f, 0.0f));
}

// Plain decimal digits, '-' before a negative count, no separators.
vystl::wstring Decimal(std::int32_t value)
{
    // The longest value, -2147483648, takes 11 characters plus the terminator, so 16 is enough for
    // every 32-bit count.
    char16_t buffer[16] = {};
    Vy::StdC::I32toa(value, buffer, 10);
    return vystl::wstring(buffer);
}

} // namespace

ChallengePopUpBody::~ChallengePopUpBody()
{
    // Detaches while the child members still exist, since they are destroyed right after this body
    // runs. A virtual hook reached from here still resolves to this class's override, which it
    // would not from the base destructor.
    RemoveFromTree();
}

void ChallengePopUpBody::Construct(long long /*challengeId*/, bool showPlay, bool showForfeit,
                                   const vystl::wstring& eventName)
{
    CGt2dFrame::Construct();
    mbShowForfeit = showForfeit;
    mbShowPlay = showPlay;

    BuildText(mYouText, StringId::YOU, K_NAME_HEIGHT, Vector2(35.0f, 15.0f));
    mYouText.setVisible(false);
    mYouText.setColour(Color::getBlack());
    mVsText.Construct(Fonts::m2dHelveticaStdCnBd, u"VS", K_NAME_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    // Placed from the measured width of the text before it, which must therefore be constructed
    // first: a width of 100 gives x = 35 + 100 + 10 = 145.
    mVsText.setPosition(Vector2(35.0f + mYouText.getInnerSize().X + 10.0f, 15.0f));
    mVsText.setHandle(Vector2(0.0f, 0.0f));
    mVsText.setVisible(false);

    mbHasEvent = true;
    mEventName = eventName;
    mBacking = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BACKING));
    mTint = CGt2dObjectImage(TextureSheetManager::GetTexture(K_TINT));
    for (CGt2dObjectImage* image : {&mBacking, &mTint})
        image->setHandle(Vector2(0.0f, 0.0f));

    // No event: no catalogue or profile look-up at all.
    Color colour = K_NO_EVENT_GREEN;
    if (eventName.empty()) {
        mbHasEvent = false;
        mJunctionSign = CGt2dObjectImage(View::mDot);
        mModeImage = CGt2dObjectImage(View::mDot);
    } else {
        const char16_t* button = K_VOVARA_BUTTON;
        // The mode picks the colour and the button picture together; the button starts as the
        // default one, so only the two special modes replace it.
        switch (Levels::LevelGameMode(eventName)) {
        case 1:
            colour = Color::getEventRoadBlock();
            button = K_ROADBLOCK_BUTTON;
            break;
        case 2:
            colour = Color::getEventZidiZudi();
            button = K_ZIDIZUDI_BUTTON;
            break;
        default:
            // Classic, and a name in no catalogue.
            colour = Color::getEventVovaRa();
            break;
        }
        mModeImage = CGt2dObjectImage(TextureSheetManager::GetTexture(button));
        mJunctionSign = CGt2dObjectImage(
            UIImageDictionary::GetTexture(Progression::GetJunctionSignForEventName(eventName)));
    }
    // The colour is final only after the event branch, so the tint and the VS text are coloured
    // here and not where they are built.
    mTint.setColour(colour);
    mVsText.setColour(colour);
    mModeImage.setPosition(Vector2(405.0f, 375.0f));
    mJunctionSign.setPosition(Vector2(50.0f, 375.0f));
    for (CGt2dObjectImage* image : {&mModeImage, &mJunctionSign}) {
        image->setHandle(Vector2(0.0f, 0.0f));
        image->setScaleFloat(0.65f);
        image->setVisible(false);
    }

    // Shares its position with the first statistics line, so the two must not be visible together;
    // ShowStats hides this one as it shows the lines.
    BuildText(mRetrievingText, StringId::RETRIEVING_DATA, 40.0f, Vector2(50.0f, 175.0f));
    mRetrievingText.setColour(Color::getBlack());
    BuildText(mHistoryVsText, StringId::HISTORY_VS, 70.0f, Vector2(50.0f, 95.0f));
    mHistoryVsText.setVisible(false);
    BuildText(mRivalNameText, StringId::EMPTY_STRING, K_NAME_HEIGHT, Vector2(230.0f, 15.0f));
    // The rival's name comes from the server, another player's choice: shown as typed, markup and all.
    mRivalNameText.setIgnoreTags(true);
    mRivalNameText.setVisible(false);

    for (int i = 0; i < KI_NUM_LINES; ++i) {
        maLines[i].Construct(K_LINES[i].label, KF_LINE_WIDTH);
        maLines[i].setPosition(Vector2(K_LINES_X, K_LINES[i].y));
        maLines[i].setVisible(false);
    }

    mBackButton.Construct();
    mBackButton.setHandle(Vector2(1.0f, 0.0f));
    // With the handle on the right edge, the button ends 10 pixels left of the body's origin.
    mBackButton.setPosition(Vector2(-10.0f, 0.0f));
    mBackButton.setVisible(false);

    mPlayButton.Construct(1.0f);
    mPlayButton.SetText(StringId::OPTIONMENU_PLAY, Button::E_STYLE_GREEN, true);
    mPlayButton.setPosition(Vector2(KF_BUTTONS_RIGHT, KF_BUTTONS_Y));
    mPlayButton.setHandle(Vector2(1.0f, 0.0f));
    mPlayButton.setVisible(false);
    // The forfeit button's right edge stays 15 left of the play button's left edge, offered or not.
    mForfeitButton.Construct(1.0f);
    mForfeitButton.SetText(StringId::FORFEIT, Button::E_STYLE_RED, true);
    // Measures the play button, so that one is built and labelled first. A play button 200 wide
    // puts this right edge at 654 - 215 = 439.
    mForfeitButton.setPosition(
        Vector2(KF_BUTTONS_RIGHT - (mPlayButton.getInnerSize().X + 15.0f), KF_BUTTONS_Y));
    mForfeitButton.setHandle(Vector2(1.0f, 0.0f));
    mForfeitButton.setVisible(false);

    for (int i = 0; i < KI_NUM_STARS; ++i) {
        maStars[i] = CGt2dObjectImage(TextureSheetManager::GetTexture(K_STAR));
        // Positions are star centres because of the handle set below: x runs 457, 489.5, 522,
        // 554.5, 587.
        maStars[i].setPosition(Vector2(457.0f + 32.5f * static_cast<float>(i), 444.0f));
        maStars[i].setScaleFloat(0.37f);
        maStars[i].setVisible(false);
        maStars[i].setHandle(Vector2(0.5f, 0.5f));
    }

    // The body takes the size of its backing picture, so this has to follow the loading of that
    // texture.
    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());
}

// Only sets texts and visibility on children that Construct has built, so calling it again simply
// refreshes the values from the current history.
void ChallengePopUpBody::ShowStats()
{
    // No network manager is handled like no history, and the pointer is used only within this
    // call.
    const Network::ChallengeHistory* history =
        View::mNetworkManager ? View::mNetworkManager->GetNetworkViewModelManager()->getGetChallengeHistory()
                              : nullptr;
    mRivalNameText.setText(history ? history->getTheirName() : vystl::wstring());
    // In the lines' order.
    const std::int32_t counts[KI_NUM_LINES] = {
        history ? history->getPlayed() : 0, history ? history->getYouWon() : 0,
        history ? history->getThemWon() : 0, history ? history->getYouBestStreak() : 0,
        history ? history->getThemBestStreak() : 0};
    for (int i = 0; i < KI_NUM_LINES; ++i)
        maLines[i].SetValue(Decimal(counts[i]));

    // The list type is spelled out because the pointers have different types, from which a bare
    // braced list could not be deduced.
    for (CGt2dFrame* shown : std::initializer_list<CGt2dFrame*>{&mHistoryVsText, &mRivalNameText,
                                                                &mBackButton, &mYouText, &mVsText})
        shown->setVisible(true);
    for (ChallengePopUpBodyLine& line : maLines)
        line.setVisible(true);
    mRetrievingText.setVisible(false);
    // Offered or not is decided by the flags given to Construct; the statistics have no influence
    // on it.
    mPlayButton.setVisible(mbShowPlay);
    mForfeitButton.setVisible(mbShowForfeit);
    mJunctionSign.setVisible(mbHasEvent);
    mModeImage.setVisible(mbHasEvent);

    // The stars stay hidden as Construct left them, and no profile record is looked up.
    if (mEventName.empty())
        return;
    // A null record means no stars are shown; otherwise each star follows its own won flag, so
    // gaps between lit stars are possible.
    const PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(mEventName);
    for (int i = 0; i < KI_NUM_STARS; ++i)
        maStars[i].setVisible(record != nullptr && record->maStarsWon[static_cast<std::size_t>(i)]);
}

// Hidden children are attached as well, which lets ShowStats reveal them by visibility alone. Each
// child added here is also removed in OnRemoveFromTree, so a new child needs an entry in both.
void ChallengePopUpBody::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mTint, 0);
    AddChild(&mYouText, 0);
    AddChild(&mVsText, 0);
    AddChild(&mHistoryVsText, 0);
    AddChild(&mRivalNameText, 0);
    AddChild(&mRetrievingText, 0);
    AddChild(&mJunctionSign, 1);
    AddChild(&mBackButton, 1);
    for (ChallengePopUpBodyLine& line : maLines)
        AddChild(&line, 0);
    AddChild(&mModeImage, 1);
    AddChild(&mForfeitButton, 1);
    AddChild(&mPlayButton, 1);
    for (CGt2dObjectImage& star : maStars)
        AddChild(&star, 1);
}

void ChallengePopUpBody::OnRemoveFromTree()
{
    for (CGt2dFrame* child : std::initializer_list<CGt2dFrame*>{
             &mBacking, &mTint, &mYouText, &mVsText, &mHistoryVsText, &mRivalNameText, &mRetrievingText,
             &mBackButton, &mJunctionSign, &mModeImage, &mForfeitButton, &mPlayButton})
        child->RemoveFromTree();
    for (ChallengePopUpBodyLine& line : maLines)
        line.RemoveFromTree();
    for (CGt2dObjectImage& star : maStars)
        star.RemoveFromTree();
}

} // namespace ZarvoLib
