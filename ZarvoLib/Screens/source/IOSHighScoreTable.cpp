/*
 * Shows one level's high scores as scrolling rows, each fading between its score and its number of
 * attempts. Construct builds everything hidden or empty, and FillScoreTable then either arranges
 * the local list at once or starts a server request. Update polls that request by id and arranges
 * the list when it stops running, whatever the outcome. miState is 1 only after a list has been
 * arranged, and Update scrolls and animates rows only then. Rows are filled from
 * Profile::maHighScoreTables, so a server reply reaches the table through that map.
 */
#include "IOSHighScoreTable.h"

#include "DecimalText.h"

#include <string>

#include "VyStdC/Integer.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4CharacterSet/SupportedCharacterSet.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;
using Text = CGt2dObjectText;

constexpr const char16_t* K_SCORE_BLOCK = u"UI\\ios_style\\CRASHWALL_SCOREBLOCK";
constexpr const char16_t* K_COLOUR_STRIP = u"UI\\ios_style\\CRASHWALL_COLOUR";
constexpr const char16_t* K_BACKING = u"UI\\ios_style\\CRASHWALL_BACKING";
constexpr const char16_t* K_TITLE_TINT = u"UI\\ios_style\\CRASHWALL_TINT_TITLE";
// The vehicle pictures start with the buggy; a packed id adds the type and 7 per colour.
constexpr int KI_FIRST_VEHICLE_IMAGE = 59;
constexpr int KI_DEFAULT_ROW_IMAGE = 61;
constexpr int KI_UNKNOWN_VEHICLE_IMAGE = 62;
constexpr int KI_FRIENDS_FOR_CHALLENGE = 2;
// The modes' titles, made once with the program: a fill copies one into the kept title text.
const vystl::wstring K_TABLE_CLASSIC_TITLE(u"VOVA RA");
const vystl::wstring K_TABLE_ARCADE_TITLE(u"ZERU REZI");
const vystl::wstring K_TABLE_ENDLESS_TITLE(u"ZIDI ZUDI");
// The intersection sign's image name before the intersection's index.
constexpr const char16_t* K_TABLE_SIGN_PREFIX = u"intersection_sign";

// Decimal digits and the minus sign are plain ASCII, so widening character by character is enough.
vystl::wstring Digits(int value)
{
    const std::string digits = std::to_string(value);
    return vystl::wstring(digits.begin(), digits.end());
}

// Turns a font that is not loaded into null, so the texts here are never constructed with one that
// is not ready.
CGt2dFont* Font(CGt2dFont* font)
{
    return Fonts::IsLoaded(font) ? font : nullptr;
}

// Messages start hidden. ArrangeTableData shows the empty and friends messages, and Update the
// connecting one.
void ConstructMessage(Text& message, StringId::EStringId id, Vector2 position)
{
    message.Construct(Font(Fonts::m2dHelveticaStdCnBd), id, 40.0f, Text::E_TEXT_EFFECT_NONE);
    message.setWordWrap(true);
    message.setBoxWidth(550.0f);
    message.setVisible(false);
    message.setLineSpacing(-5.0f);
    // Each line centred in the box.
    message.setLineJustification(static_cast<Text::ELineJustification>(6));
    message.setPosition(position);
}

// With no delegate installed the count is 0, which leads ArrangeTableData to the find-more-friends
// message.
int FriendsWithThisGame()
{
    using State = Network::NetworkManagerState;
    return State::mGetNumFirstPartyFriendsWithThisGameDelegate
               ? State::mGetNumFirstPartyFriendsWithThisGameDelegate()
               : 0;
}

} // namespace

void IOSHighScoreTableEntry::Construct()
{
    // Detached and destructed first, so that a row can be constructed again; the images below are
    // overwritten and must not hang in a tree while that happens.
    OnRemoveFromTree();
    Destruct();
    mBacking = CGt2dObjectImage();
    mBacking.setImageTexture(TextureSheetManager::GetTexture(K_SCORE_BLOCK));
    mColourStrip = CGt2dObjectImage();
    mColourStrip.setImageTexture(TextureSheetManager::GetTexture(K_COLOUR_STRIP));
    mColourStrip.setPosition(Vector2(111.0f, 12.0f));

    CGt2dFont* condensed = Font(Fonts::m2dHelveticaStdCnBd);
    mNameText.Construct(condensed, u"-", 46.0f, Text::E_TEXT_EFFECT_NONE);
    mNameText.setPosition(Vector2(124.0f, 17.0f));
    mScoreText.Construct(condensed, u"-", 48.0f, Text::E_TEXT_EFFECT_NONE);
    mScoreText.setPosition(Vector2(126.0f, 58.0f));
    // Attempts take exactly the score's place, since the two are shown in turn through their
    // alpha.
    mAttemptsText.Construct(condensed, u"-", 48.0f, Text::E_TEXT_EFFECT_NONE);
    mAttemptsText.setPosition(Vector2(126.0f, 58.0f));
    // Until attempts are set the score shows alone.
    mAttemptsText.setAlpha(0.0f);
    mNumberText.Construct(Font(Fonts::m2dHelveticaStdBd), u"1", 80.0f, Text::E_TEXT_EFFECT_NONE);
    mNumberText.setHandle(Vector2(0.5f, 0.5f));
    mNumberText.setPosition(Vector2(60.0f, 60.0f));
    mNumberText.setColour(Color::getCharcoal());

    mVehicleImage = CGt2dObjectImage();
    mVehicleImage.setImageTexture(ImageDictionary::GetTexture(KI_DEFAULT_ROW_IMAGE));
    mVehicleImage.setHandle(Vector2(0.5f, 0.5f));
    mVehicleImage.setScaleFloat(0.45f);
    mVehicleImage.setPosition(Vector2(516.0f, 55.0f));

    // The row takes the backing's size, so the backing's texture has to be set before this.
    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());

    // One round lasts 5 s: the score alone for 2 s, half a second of fading, the attempts alone
    // from 2.5 to 4.5 s, and half a second back. The value is the attempts' alpha, so at 3 s it is
    // 1 and the score is invisible. The timeline does not play until SetAttempts starts it.
    mAnimator.ClearAllTimelines();
    miFadeTimeline = -1;
    mAnimator.CreateTimeline(miFadeTimeline);
    mAnimator.SetType(miFadeTimeline, Timeline::E_SMOOTH);
    mAnimator.AddKey(miFadeTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeTimeline, 2.0f, 0.0f, "1");
    mAnimator.AddKey(miFadeTimeline, 2.5f, 1.0f, "2");
    mAnimator.AddKey(miFadeTimeline, 4.5f, 1.0f, "3");
    mAnimator.AddKey(miFadeTimeline, 5.0f, 0.0f, "Finish");
}

// All parts share layer 0, so the order of adding decides what is drawn over what; the backing has
// to come first.
void IOSHighScoreTableEntry::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mColourStrip, 0);
    AddChild(&mNameText, 0);
    AddChild(&mNumberText, 0);
    AddChild(&mAttemptsText, 0);
    AddChild(&mScoreText, 0);
    AddChild(&mVehicleImage, 0);
}

void IOSHighScoreTableEntry::OnRemoveFromTree()
{
    mBacking.RemoveFromTree();
    mColourStrip.RemoveFromTree();
    mNameText.RemoveFromTree();
    mNumberText.RemoveFromTree();
    mAttemptsText.RemoveFromTree();
    mScoreText.RemoveFromTree();
    mVehicleImage.RemoveFromTree();
}

void IOSHighScoreTableEntry::SetBackingColour(Progression::EGameMode mode)
{
    switch (mode) {
    case Progression::E_GAME_MODE_CLASSIC:
        mColourStrip.setColour(Color(220, 60, 45, 255));
        break;
    case Progression::E_GAME_MODE_ARCADE:
        mColourStrip.setColour(Color(30, 145, 215, 255));
        break;
    case Progression::E_GAME_MODE_ENDLESS:
        mColourStrip.setColour(Color(230, 150, 20, 255));
        break;
    // An unknown mode leaves the strip in the colour it had.
    default:
        break;
    }
}

void IOSHighScoreTableEntry::SetScore(int score)
{
    miScore = score;
    mbHasContent = true;
    // msLine and msDigits are members reused by the setters as working buffers, so their contents
    // hold only until the next setter runs.
    LanguageManager::FormatCurrency(&msLine, &msDigits, score);
    mScoreText.setText(msLine);
}

void IOSHighScoreTableEntry::SetAttempts(int attempts)
{
    miAttempts = attempts;
    mbHasContent = true;
    // Counts at or above the cap show the cap itself. The singular is chosen from the shown
    // number, so 1 reads as one attempt while 0 and 2 take the plural.
    const int shown = attempts >= KI_MAX_SHOWN_ATTEMPTS ? KI_MAX_SHOWN_ATTEMPTS : attempts;
    DecimalText(&msDigits, shown);
    System::StringUtils::FormatInto(
        msLine, LanguageManager::FindStringText(shown == 1 ? StringId::ATTEMPT : StringId::ATTEMPTS),
        &msDigits, 1);
    mAttemptsText.setText(msLine);
    // Starts the alternation with the score; a row that never gets attempts keeps showing its
    // score.
    mAnimator.Play(miFadeTimeline);
}

void IOSHighScoreTableEntry::setName(const vystl::wstring& name)
{
    // Only the displayed text is altered. The table compares the unaltered entry name with the
    // player's, so a replaced character does not stop the player's row from being recognised.
    SupportedCharacterSet::ReplaceIllegalCharacters(name, u"_", &msLine);
    mNameText.setText(msLine);
    mbHasContent = true;
}

void IOSHighScoreTableEntry::SetNumber(int number, bool isPlayer)
{
    // Makes Update pulse the number and the vehicle of this row; other rows keep their fixed
    // scale.
    mbIsPlayer = isPlayer;
    mNumberText.setTextHeight(80.0f);
    mNumberText.setTextEffect(Text::E_TEXT_EFFECT_NONE);
    mNumberText.setColour(Color(0, 0, 0, 255));
    mNumberText.setText(Digits(number));
}

void IOSHighScoreTableEntry::SetVehicleImage(int packedVehicle)
{
    // A negative id means that no vehicle is known. Otherwise type 2 in colour 1 packs to 2 + 7 =
    // 9 and shows image 59 + 9 = 68.
    const int image = packedVehicle < 0 ? KI_UNKNOWN_VEHICLE_IMAGE : KI_FIRST_VEHICLE_IMAGE + packedVehicle;
    mVehicleImage.setImageTexture(ImageDictionary::GetTexture(image));
    mVehicleImage.setScaleFloat(0.5f);
}

void IOSHighScoreTableEntry::Update()
{
    if (mbIsPlayer) {
        mVehicleImage.ScaleWithHandle(Pulse::PulseTime(1.2f, 0.5f, 0.575f), Vector2(0.5f, 0.5f));
        mNumberText.ScaleWithHandle(Pulse::PulseTime(1.2f, 1.0f, 1.15f), Vector2(0.5f, 0.5f));
    }
    mAnimator.Update(View::GetGameTimestep());
    const float v = mAnimator.GetFloat(miFadeTimeline);
    // The two alphas always add up to 1, so one timeline is enough for both texts.
    mScoreText.setAlpha(1.0f - v);
    mAttemptsText.setAlpha(v);
    // Reset and played again at the last key, which makes the fade loop. Its first and last values
    // are both 0, so the restart does not show.
    if (mAnimator.HasReachedKey(miFadeTimeline, "Finish")) {
        mAnimator.Reset(miFadeTimeline);
        mAnimator.Play(miFadeTimeline);
    }
}

void IOSHighScoreTableEntry::Destruct()
{
    mNameText.Destruct();
    mNumberText.Destruct();
    mAttemptsText.Destruct();
    mScoreText.Destruct();
    // The timeline is gone after this, so the row needs Construct before it is filled or updated
    // again.
    mAnimator.ClearAllTimelines();
    miFadeTimeline = -1;
}

IOSHighScoreTable::IOSHighScoreTable()
{
    mLevelName.reserve(std::char_traits<char16_t>::length(u"endless18"));
    // Room for the prefix and an intersection index of up to two digits.
    mSignName.reserve(std::char_traits<char16_t>::length(K_TABLE_SIGN_PREFIX) + 2);
    // The messages' texts are laid out at every entry to the page; with their room made here the
    // first entry lays them out without a heap call either.
    for (Text* message : {&mEmptyMessage, &mFriendsMessage, &mConnectingMessage})
        message->ReserveText(KU_MESSAGE_ROOM);
}

IOSHighScoreTable::~IOSHighScoreTable()
{
    // The parts are members, so they are detached before they die with the table. Destruct also
    // releases a request that is still running.
    OnRemoveFromTree();
    Destruct();
}

// Can be called again at any time: it detaches and clears the former contents first, including a
// pending request. The table shows no list until FillScoreTable runs.
void IOSHighScoreTable::Construct(bool showSign)
{
    OnRemoveFromTree();
    Destruct();
    miState = 0;
    mbNoContent = true;
    miFirstEmptyRow = 0;

    for (int k = 0; k < KI_NUM_ENTRIES; ++k) {
        IOSHighScoreTableEntry& row = maEntries[k];
        row.Construct();
        const Vector2 home(43.0f, 111.0f + KF_ROW_SPACING * static_cast<float>(k));
        row.setPosition(home);
        // The home position is kept apart from the current one because Update places the row at
        // home plus the scroll offset; adding to the current position would let the rows drift.
        row.setHomePosition(home);
        row.setVisible(false);
    }

    using HI = Microsoft::Xna::Framework::HardwareInterface;
    // The text of the empty message is settled here by the sign-in state; ArrangeTableData later
    // only shows or hides it.
    const bool signedIn = HI::IsSignedInToFirstPartyOnline();
    ConstructMessage(mEmptyMessage, signedIn ? StringId::EMPTY_ZUDAV_WALL : StringId::SIGN_IN_TO_PELMAR,
                     Vector2(70.0f, 250.0f));
    ConstructMessage(mFriendsMessage, StringId::EMPTY_STRING, Vector2(70.0f, 350.0f));
    ConstructMessage(mConnectingMessage, StringId::SIGN_IN_CONNECT_CONNECTING_TITLE, Vector2(70.0f, 150.0f));

    mClipFrame = CGt2dFrame();
    mClipFrame.setIsClipFrame(true);
    mClipFrame.setPosition(Vector2(40.0f, 112.0f));
    mClipFrame.setInnerSize(Vector2(595.0f, 350.0f));

    // OnAddToTree reads this flag, so Construct has to run before the table is attached.
    mbShowSign = showSign;
    mSign = CGt2dObjectImage();
    if (showSign) {
        const int intersection = Progression::getCurrentIntersectionIndex();
        if (intersection >= 0) {
            // Twelve characters hold the longest 32-bit value, eleven with its sign, and the
            // terminator. Intersection 4 gives "intersection_sign4"; a negative index leaves the
            // sign without a picture.
            char16_t digits[12];
            mSignName.assign(K_TABLE_SIGN_PREFIX);
            mSignName.append(Vy::StdC::I32toa(intersection, digits, 10));
            mSign.setImageTexture(UIImageDictionary::GetTexture(mSignName));
        }
        mSign.setHandle(Vector2(1.0f, 0.0f));
        mSign.setScaleFloat(0.55f);
        mSign.setPosition(Vector2(648.0f, 25.0f));
    }

    mBacking = CGt2dObjectImage();
    mBacking.setImageTexture(TextureSheetManager::GetTexture(K_BACKING));
    mTitleTint = CGt2dObjectImage();
    mTitleTint.setImageTexture(TextureSheetManager::GetTexture(K_TITLE_TINT));
    mTitleTint.setHandle(Vector2(1.0f, 0.0f));
    mTitleTint.setPosition(Vector2(664.0f, 12.0f));
    mPanel = CGt2dObjectImage();
    mPanel.setTexture(View::mDot);
    mPanel.setPosition(Vector2(16.0f, 89.0f));
    mPanel.setInnerSize(Vector2(647.0f, 380.0f));
    mTitleText.Construct(Font(Fonts::m2dHelveticaStdCnBd), StringId::EMPTY_STRING, 64.0f,
                         Text::E_TEXT_EFFECT_NONE);
    mTitleText.setPosition(Vector2(30.0f, 25.0f));
    mTitleText.setColour(Color(0, 0, 0, 255));

    // The table takes its size from the backing; handles given as shares of the size, such as 0.5
    // for the middle, depend on it.
    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());
}

void IOSHighScoreTable::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mTitleTint, 0);
    AddChild(&mPanel, 0);
    AddChild(&mTitleText, 0);
    // Only the first rows are drawn: a local list never holds more than ten filled places that
    // matter to the player, and the rest stay filled and placed for the scroll range.
    for (int k = 0; k < KI_NUM_ATTACHED_ROWS; ++k)
        AddChild(&maEntries[k], 1);
    AddChild(&mClipFrame, 1);
    AddChild(&mEmptyMessage, 1);
    AddChild(&mFriendsMessage, 1);
    AddChild(&mConnectingMessage, 1);
    // Added on layer 2, above the rows and messages on layer 1.
    if (mbShowSign)
        AddChild(&mSign, 2);
}

void IOSHighScoreTable::OnRemoveFromTree()
{
    mBacking.RemoveFromTree();
    mTitleTint.RemoveFromTree();
    mPanel.RemoveFromTree();
    mTitleText.RemoveFromTree();
    // Goes over every row, although only the first ones are attached; removing a row that hangs
    // nowhere has to stay harmless, as Construct relies on it too.
    for (IOSHighScoreTableEntry& row : maEntries)
        row.RemoveFromTree();
    mClipFrame.RemoveFromTree();
    mEmptyMessage.RemoveFromTree();
    mFriendsMessage.RemoveFromTree();
    mConnectingMessage.RemoveFromTree();
    mSign.RemoveFromTree();
}

void IOSHighScoreTable::FillScoreTable(Progression::EGameMode mode, const vystl::wstring& levelName,
                                       bool askServer)
{
    for (IOSHighScoreTableEntry& row : maEntries)
        row.setVisible(false);
    // Back to 0, so Update stops scrolling and animating the old rows while a reply is awaited.
    miState = 0;
    meGameMode = mode;
    // Copied, because the list may be arranged many frames later, when the server has answered.
    mLevelName = levelName;
    Color colour;
    const vystl::wstring* title = nullptr;
    switch (mode) {
    case Progression::E_GAME_MODE_CLASSIC:
        colour = Color::getEventVovaRa();
        title = &K_TABLE_CLASSIC_TITLE;
        break;
    case Progression::E_GAME_MODE_ARCADE:
        colour = Color::getEventRoadBlock();
        title = &K_TABLE_ARCADE_TITLE;
        break;
    case Progression::E_GAME_MODE_ENDLESS:
        colour = Color::getEventZidiZudi();
        title = &K_TABLE_ENDLESS_TITLE;
        break;
    default:
        break;
    }
    // A mode without a title keeps the former title and colours.
    if (title) {
        mTitleTint.setColour(colour);
        mPanel.setColour(colour);
        mTitleText.setText(*title);
    }
    // A request still running for an earlier fill is let go of: the table waits only for the new
    // one (the earlier reply still refreshes its own level's list).
    ReleasePendingOperation();
    // A name the catalogue does not hold has no ids to ask for; its local list shows at once.
    const Level* level = Progression::getLevel(levelName);
    // The server is asked only when the caller wants it, the level is known and a connection is
    // possible. In that case the rows stay hidden until Update sees the request end; in every
    // other case the local list is arranged at once.
    if (askServer && level && View::mNetworkManager && View::mNetworkManager->IsServerConnectionPossible()) {
        miPendingOperation = View::mNetworkManager->GetNetworkViewModelManager()->GenerateSingleZudavWall(
            mode, level->getGameModeTypeID() + level->getGameModeLevelID());
        return;
    }
    ArrangeTableData();
}

// An id of 0 means that nothing is pending, so repeated calls do nothing. The id is dropped even
// without a network manager, which ends the wait in Update.
void IOSHighScoreTable::ReleasePendingOperation()
{
    if (miPendingOperation != 0 && View::mNetworkManager)
        View::mNetworkManager->GetNetworkViewModelManager()->ReleaseOperation(miPendingOperation);
    miPendingOperation = 0;
}

int IOSHighScoreTable::StartRow(int filled, int playerPosition)
{
    // Positions count from 0, and -1 stands for a player who is not listed. A player within the
    // first visible rows needs no scrolling.
    if (playerPosition < 0 || playerPosition < KI_VISIBLE_ROWS)
        return 0;
    // More than two filled places after the player put the player's row at the top; otherwise the
    // list is shown from its end, with the last filled row in the last slot. With 12 filled and
    // the player at 8, past the visible rows, 11 - 8 = 3 gives row 8; at 9 the difference is 2 and
    // the start is 12 - KI_VISIBLE_ROWS.
    if ((filled - 1) - playerPosition > 2)
        return playerPosition;
    return filled - KI_VISIBLE_ROWS;
}

void IOSHighScoreTable::ArrangeTableData()
{
    // Shown before filling, which then hides the rows of empty entries. Rows beyond the list stay
    // visible with what they held, after Construct a dash.
    for (IOSHighScoreTableEntry& row : maEntries)
        row.setVisible(true);
    // Looked up with find, so that a level without a list does not gain an empty one; it then
    // counts as 0 filled places.
    const auto found = Profile::maHighScoreTables.find(mLevelName);
    const HighScoreList* list = found != Profile::maHighScoreTables.end() ? &found->second : nullptr;
    const int filled = list ? list->getFullCount() : 0;
    std::int32_t position = -1;
    const bool inList = list && Profile::IsPlayerInLevelHighScoreList(
                                    mLevelName, Profile::GetCurrentPlayerNameText(), position);
    FillOutTableFromStartIndex(StartRow(filled, inList ? position : -1));

    mbNoContent = true;
    for (const IOSHighScoreTableEntry& row : maEntries)
        if (row.getHasContent())
            mbNoContent = false;
    // From here on Update scrolls and animates the rows.
    miState = 1;

    // Without a current player nothing is saved for the level.
    const PlayerLevelData* saved = Profile::CurrentRecord() && !mLevelName.empty()
                                       ? Profile::GetCurrentProfilePlayerLevelData(mLevelName)
                                       : nullptr;
    // The wall counts as empty only if the player has no saved score for the level either. With 0
    // filled places and a saved score of 1200 the friends message appears instead.
    const bool emptyWall = (filled == 0 || mLevelName.empty()) && (!saved || saved->miHighScore == 0);
    mEmptyMessage.setVisible(emptyWall);
    // At most one of the two messages shows: with 1 or 2 filled places the friends message, from 3
    // on neither. Up to 2 friends with the game ask for more friends, 3 or more for a challenge.
    if ((filled < 3 || mLevelName.empty()) && !emptyWall) {
        mFriendsMessage.setStringID(FriendsWithThisGame() <= KI_FRIENDS_FOR_CHALLENGE
                                        ? StringId::FIND_MORE_FRIENDS_ZUDAV_WALL
                                        : StringId::CHALLENGE_YOUR_FRIENDS_ZUDAV_WALL);
        mFriendsMessage.setVisible(true);
    } else {
        mFriendsMessage.setVisible(false);
    }
}

void IOSHighScoreTable::FillOutTableFromStartIndex(int start)
{
    miFirstEmptyRow = 0;
    const auto found = Profile::maHighScoreTables.find(mLevelName);
    const HighScoreList* list = found != Profile::maHighScoreTables.end() ? &found->second : nullptr;
    const int count = list ? list->size() : 0;
    const vystl::wstring& player = Profile::GetCurrentPlayerNameText();
    // Every entry but the last fills its row.
    for (int i = 0; i + 1 < count && i < KI_NUM_ENTRIES; ++i) {
        const HighScore& entry = list->GetEntry(i);
        IOSHighScoreTableEntry& row = maEntries[i];
        row.SetScore(entry.miScore);
        row.setName(entry.mName);
        row.SetVehicleImage(entry.miVehicle);
        // Numbers shown start at 1, while entries are counted from 0.
        row.SetNumber(i + 1, entry.mName == player);
        row.SetBackingColour(meGameMode);
        row.SetAttempts(entry.miAttempts);
        if (list->IsEntryEmpty(i)) {
            row.setVisible(false);
            // Kept as a number counted from 1, so that 0 can mean that no empty row has been met;
            // only the first one is recorded. With 8 filled places it becomes 9.
            if (miFirstEmptyRow == 0)
                miFirstEmptyRow = i + 1;
        } else {
            row.setVisible(true);
        }
    }
    // The last filled row can be scrolled up to the last visible slot.
    const float minimum = miFirstEmptyRow < KI_VISIBLE_ROWS + 1
                              ? 0.0f
                              : static_cast<float>(KI_VISIBLE_ROWS + 1 - miFirstEmptyRow) * KF_ROW_SPACING;
    // Offsets are zero or negative and are added to each row's home: a start of 3 gives minus
    // three spacings, which puts the fourth row on the first row's home. With the first empty row
    // at 9, the lowest offset moves the rows up by 8 - KI_VISIBLE_ROWS spacings.
    mScrollHelper.Construct(KF_ROW_SPACING, -static_cast<float>(start) * KF_ROW_SPACING, minimum, 0.0f,
                            ScrollHelper::E_SCROLL_VERTICAL, vystl::vector<float>());
}

void IOSHighScoreTable::Update()
{
    if (miState == 1) {
        // Without content the rows stay at their places and the scroll helper is not updated.
        if (!mbNoContent) {
            mScrollHelper.Update();
            for (IOSHighScoreTableEntry& row : maEntries) {
                const Vector2 home = row.getHomePosition();
                row.setPosition(Vector2(home.X, home.Y + mScrollHelper.GetCurrentPosition()));
            }
        }
        for (IOSHighScoreTableEntry& row : maEntries)
            row.Update();
    }
    // Set before the status is polled, so the message disappears in the update after the one in
    // which the request ended.
    mConnectingMessage.setVisible(miPendingOperation != 0);
    if (miPendingOperation != 0) {
        // Asked by id: the network layer may already have disposed of the operation itself.
        using Models = Network::NetworkViewModelManager;
        const Models::EOperationStatus status =
            View::mNetworkManager
                ? View::mNetworkManager->GetNetworkViewModelManager()->GetOperationStatus(miPendingOperation)
                : Models::E_OPERATION_UNKNOWN;
        // Finished, failed and unknown requests are treated alike, as is a missing network
        // manager: the wait ends and the list held in the profile is shown. The release clears the
        // id, so the list is arranged once for each request.
        if (status != Models::E_OPERATION_RUNNING) {
            ReleasePendingOperation();
            ArrangeTableData();
        }
    }
}

void IOSHighScoreTable::Destruct()
{
    // Released first, so that no request stays registered for a table that no longer waits for it.
    // Nothing is detached here; Construct and the destructor call OnRemoveFromTree beforehand.
    ReleasePendingOperation();
    for (IOSHighScoreTableEntry& row : maEntries)
        row.Destruct();
    mScrollHelper.Destruct();
    mTitleText.Destruct();
    mEmptyMessage.Destruct();
    mFriendsMessage.Destruct();
    mConnectingMessage.Destruct();
}

} // namespace ZarvoLib
