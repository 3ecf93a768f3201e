/*
 * Assembles one challenge line out of pictures and texts. Construct loads the slots and the box,
 * then the challenge's type picks a set-up method, which fills its own parts and ends in Layout.
 * Layout derives most places from the widths of the left slot, the box and the texts, so these
 * must be built before it runs. Later updates only arrange and measure; they do not run Layout
 * again. Joining the tree is separate from building: every part is added whatever the type,
 * including those the type leaves unfilled.
 */
#include "FerrobyChallengeMenuEntry.h"

#include "XnaGraphics/Color.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

namespace {

constexpr float K_NAME_HEIGHT = 60.0f;

// Basic Latin letters to capitals; every other unit stays as it is.
vystl::wstring UpperCaseLatin(vystl::wstring text)
{
    // Each letter keeps its distance from the start of the alphabet: 'd' is 'a' + 3 and becomes
    // 'A' + 3, 'D'. The text is taken by value, so the caller's string is not changed.
    for (char16_t& unit : text)
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    return text;
}

// Takes finished text rather than a string id, so a caller looks up or formats the string first.
void Build(CGt2dObjectText& text, const vystl::wstring& literal, float height, Color colour)
{
    text.Construct(Fonts::m2dHelveticaStdCnBd, literal, height, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setColour(colour);
}

} // namespace

FerrobyChallengeMenuEntry::FerrobyChallengeMenuEntry(const vystl::wstring& id)
    : BaseMenuEntry(id, E_TYPE_CHALLENGE)
{
}

void FerrobyChallengeMenuEntry::Construct(Network::Challenge* challenge)
{
    // Stored before the switch because the set-up methods take no argument and read the record
    // through this member.
    mpChallenge = challenge;
    mNoTrophyLeft = CGt2dObjectImage(TextureSheetManager::GetTexture(K_NO_TROPHY));
    mNoTrophyRight = CGt2dObjectImage(TextureSheetManager::GetTexture(K_NO_TROPHY));
    mBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BOX));
    // With the handle at (0, 0) a position means the top left corner, which lets Layout place
    // parts side by side by adding widths.
    for (CGt2dObjectImage* image : {&mNoTrophyLeft, &mNoTrophyRight, &mBox})
        image->setHandle(Vector2(0.0f, 0.0f));
    switch (challenge->getChallengeType()) {
    case Network::Challenge::E_CHALLENGE_TYPE_NEW:
        SetUpStarts();
        break;
    case Network::Challenge::E_CHALLENGE_TYPE_THEIR_TURN:
        SetUpTheirTurns();
        break;
    case Network::Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD:
        SetUpYourTurns();
        break;
    default:
        // An unknown kind shows only the slots and the plain box.
        mNoTrophyRight.setPosition(Vector2(mNoTrophyLeft.getInnerSize().X + mBox.getInnerSize().X, 0.0f));
        mBox.setPosition(Vector2(mNoTrophyLeft.getInnerSize().X, 0.0f));
        break;
    }
    Arrange();
    MeasureSizes();
}

void FerrobyChallengeMenuEntry::GetTrophy(int streak, CGt2dObjectImage* image)
{
    // The image is left untouched, so an entry without a streak keeps its default trophy image.
    // Streaks of 1 and 7 look the same: the number itself is not shown.
    if (streak < 1)
        return;
    *image = CGt2dObjectImage(TextureSheetManager::GetTexture(K_TROPHY));
    // The assignment above replaces the whole image, so the handle and the visibility have to be
    // set after it.
    image->setHandle(Vector2(0.0f, 0.0f));
    image->setVisible(true);
}

void FerrobyChallengeMenuEntry::SetUpStarts()
{
    GetTrophy(mpChallenge->getYourStreak(), &mTrophyLeft);
    GetTrophy(mpChallenge->getTheirStreak(), &mTrophyRight);
    mColourBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_NEW_BOX_COLOUR));
    mColourBox.setHandle(Vector2(0.0f, 0.0f));
    Build(mYouText, LanguageManager::FindString(StringId::PLAYER_NAME_YOU), K_NAME_HEIGHT, Color::getBlack());
    Build(mVsText, u"VS", K_NAME_HEIGHT, Color::getFriendsGreen());
    Build(mRivalNameText, mpChallenge->getTheirName(), K_NAME_HEIGHT, Color::getBlack());
    // The name is another player's choice, from the server: shown as typed, markup and all, as
    // every record text of the lists is.
    mRivalNameText.setIgnoreTags(true);
    const vystl::wstring time = mpChallenge->getLastCompleteTime();
    // An empty time means the two have not played. Otherwise only the time is put in capitals, the
    // label staying as translated: "2 days ago" follows it as "2 DAYS AGO".
    if (time.empty()) {
        mLastPlayedText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::NEVER_CHALLENGED, 40.0f,
                                  CGt2dObjectText::E_TEXT_EFFECT_NONE);
        mLastPlayedText.setColour(Color::getBlack());
    } else {
        Build(mLastPlayedText,
              LanguageManager::FindString(StringId::LAST_PLAYED) + u" " + UpperCaseLatin(time), 40.0f,
              Color::getBlack());
    }
    mLastPlayedText.setIgnoreTags(true);
    // Layout moves the sheen only for the other types, so a start sets its place here.
    mSheen.setPosition(Vector2(mNoTrophyLeft.getInnerSize().X, 0.0f));
    Layout();
}

// The caller must have loaded mColourBox already, since the tint is set on that image and a later
// load would replace it. Nothing is placed here, so Layout has to follow.
void FerrobyChallengeMenuEntry::SetUpRunning(Color scoreColour)
{
    const int eventId = mpChallenge->getEventID();
    const Color eventColour = Progression::GetEventColour(eventId);
    mColourBox.setColour(eventColour);
    Build(mYouText, LanguageManager::FindString(StringId::PLAYER_NAME_YOU), K_NAME_HEIGHT, Color::getBlack());
    Build(mVsText, u"VS", K_NAME_HEIGHT, eventColour);
    Build(mRivalNameText, mpChallenge->getTheirName(), K_NAME_HEIGHT, Color::getBlack());
    // Shown as typed (see SetUpStarts).
    mRivalNameText.setIgnoreTags(true);
    Build(mScoreText, LanguageManager::FormatCurrency(mpChallenge->getNewScore()), K_NAME_HEIGHT,
          scoreColour);
    mScoreText.setWordWrap(true);
    mScoreText.setIgnoreTags(true);
    mJunctionSign =
        CGt2dObjectImage(UIImageDictionary::GetTexture(Progression::GetJunctionSignForEventID(eventId)));
    mJunctionSign.setScaleFloat(0.4f);
    // A centred handle, because Layout puts the sheen at the middle of the box.
    mSheen.setHandle(Vector2(0.5f, 0.5f));
}

void FerrobyChallengeMenuEntry::SetUpYourTurns()
{
    GetTrophy(mpChallenge->getYourStreak(), &mTrophyLeft);
    GetTrophy(mpChallenge->getTheirStreak(), &mTrophyRight);
    mColourBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BOX_COLOUR));
    mColourBox.setSpriteEffect(Gfx::SpriteEffects::FlipHorizontally);
    SetUpRunning(Color::getBlack());
    const Vector2 box = mBox.getInnerSize();
    // The sheen is 12 narrower and 6 lower than the box. Centred on it, that leaves 6 pixels at
    // each side and 3 above and below: a box of 600 by 140 gets a sheen of 588 by 134.
    mSheen.Construct(Vector2(box.X - 12.0f, box.Y - 6.0f));
    Layout();
}

// The sheen is given no size for this type, unlike in SetUpYourTurns.
void FerrobyChallengeMenuEntry::SetUpTheirTurns()
{
    GetTrophy(mpChallenge->getYourStreak(), &mTrophyLeft);
    GetTrophy(mpChallenge->getTheirStreak(), &mTrophyRight);
    mColourBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BOX_COLOUR_THEIRS));
    SetUpRunning(Color::getWhite());
    Layout();
}

void FerrobyChallengeMenuEntry::Layout()
{
    const Network::Challenge::EChallengeType type = mpChallenge->getChallengeType();
    const float slot = mNoTrophyLeft.getInnerSize().X;
    const float boxWidth = mBox.getInnerSize().X;
    // For a slot 100 wide and a box 700 wide, the texts start at 118 and the right slot at 800.
    const float left = slot + 18.0f;
    mTrophyLeft.setPosition(Vector2(0.0f, 0.0f));
    mNoTrophyLeft.setPosition(Vector2(0.0f, 0.0f));
    mColourBox.setPosition(Vector2(slot, 0.0f));
    mBox.setPosition(Vector2(slot, 0.0f));
    if (type == Network::Challenge::E_CHALLENGE_TYPE_THEIR_TURN) {
        // The rival's turn names the rival first.
        mVsText.setPosition(Vector2(KF_THEIR_TURN_VS_X, 14.0f));
        // "YOU" follows the measured width of "VS": if that is 50, it starts at 525 + 50 + 20 =
        // 595.
        mYouText.setPosition(Vector2(KF_THEIR_TURN_VS_X + mVsText.getInnerSize().X + 20.0f, 14.0f));
        mRivalNameText.setPosition(Vector2(left, 14.0f));
    } else {
        mYouText.setPosition(Vector2(left, 14.0f));
        mVsText.setPosition(Vector2(left + mYouText.getInnerSize().X + 20.0f, 14.0f));
        mRivalNameText.setPosition(Vector2(KF_RIVAL_NAME_X, 14.0f));
    }
    // The limit keeps the name clear of its neighbours. In the rival's turn it starts at slot + 18
    // and ends by slot + 358, short of "VS" at 525 while the slot is narrower than 167. In the
    // other types it ends by 336.48 + 340 = 676.48.
    mRivalNameText.SetAutoResizable(KF_RIVAL_NAME_WIDTH);
    if (type == Network::Challenge::E_CHALLENGE_TYPE_NEW) {
        mLastPlayedText.setPosition(Vector2(left, 80.0f));
    } else {
        mScoreText.setPosition(Vector2(left, 72.0f));
        mJunctionSign.setPosition(Vector2(465.0f, 82.0f));
        // Reads the box's position, so it must come after the box has been placed above.
        mSheen.setPosition(mBox.getPosition() + mBox.getInnerSize() * 0.5f);
    }
    mTrophyRight.setPosition(Vector2(slot + boxWidth, 0.0f));
    mNoTrophyRight.setPosition(Vector2(slot + boxWidth, 0.0f));
}

// Only the texts are released; the pictures and mpChallenge keep their values.
void FerrobyChallengeMenuEntry::Destruct()
{
    mLastPlayedText.Destruct();
    mYouText.Destruct();
    mVsText.Destruct();
    mRivalNameText.Destruct();
    mScoreText.Destruct();
}

void FerrobyChallengeMenuEntry::Update()
{
    // The offsets set by Layout are not worked out again here, so a text changed after Construct
    // would leave its neighbours where they stood.
    Arrange();
    MeasureSizes();
}

void FerrobyChallengeMenuEntry::OnAddToTree()
{
    BaseMenuEntry::OnAddToTree();
    AddChild(&mNoTrophyLeft, 0);
    AddChild(&mNoTrophyRight, 0);
    AddChild(&mTrophyLeft, 1);
    AddChild(&mTrophyRight, 1);
    AddChild(&mBox, 0);
    AddChild(&mColourBox, 0);
    AddChild(&mYouText, 0);
    AddChild(&mVsText, 0);
    AddChild(&mRivalNameText, 0);
    AddChild(&mJunctionSign, 0);
    AddChild(&mScoreText, 0);
    AddChild(&mLastPlayedText, 1);
    AddChild(&mSheen, 0);
    MeasureSizes();
    Arrange();
}

void FerrobyChallengeMenuEntry::OnRemoveFromTree()
{
    // The list's type is written out because images, texts and the sheen have different pointer
    // types, from which a bare braced list could not deduce one. A part added in OnAddToTree needs
    // its entry here too.
    for (CGt2dFrame* part : std::initializer_list<CGt2dFrame*>{
             &mTrophyLeft, &mTrophyRight, &mNoTrophyLeft, &mNoTrophyRight, &mBox, &mColourBox, &mYouText,
             &mVsText, &mRivalNameText, &mJunctionSign, &mScoreText, &mLastPlayedText, &mSheen})
        part->RemoveFromTree();
    BaseMenuEntry::OnRemoveFromTree();
}

} // namespace ZarvoLib
