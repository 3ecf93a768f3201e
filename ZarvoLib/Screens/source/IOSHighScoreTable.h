#pragma once
// The high-score card of one level in one game mode: a title band in the event's colour, a
// coloured panel, up to 100 score rows in a clipped area the player scrolls by dragging, the
// empty-wall and friends hints and, on the high-scores screen, the current intersection's sign.
// It shows the level's local high-score list. The owner builds it on each entry of its screen,
// adds it to its tree, fills it for a level, updates it every frame and tears it down on leaving.
// Main thread only.
#include <cstdint>

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibProfile/Progression.h"

namespace ZarvoLib {

class HighScoreList;

// One row: a place number, the player's name, the score alternating with the attempts, the
// vehicle's picture and a strip in the mode's colour. The current player's row pulses.
class IOSHighScoreTableEntry : public CGt2dFrame {
public:
    // Attempts above this show as this.
    static constexpr int KI_MAX_SHOWN_ATTEMPTS = 999;

    IOSHighScoreTableEntry() = default;
    ~IOSHighScoreTableEntry() override = default;

    // Builds the pictures, the texts and the cross-fade; keeps the score, attempts and flags.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Colours the strip by game mode; other modes leave it as it was.
    void SetBackingColour(Progression::EGameMode mode);
    void SetScore(int score);
    // Shows the attempts (999 at most) and starts the score/attempts cross-fade.
    void SetAttempts(int attempts);
    // Characters the fonts cannot draw show as "_".
    void setName(const vystl::wstring& name);
    void SetNumber(int number, bool isPlayer);
    void SetVehicleImage(int packedVehicle);
    // The pulse of the player's row and the cross-fade.
    void Update();
    // Frees the texts' lines and the cross-fade.
    void Destruct();

    bool getHasContent() const { return mbHasContent; }
    bool getIsPlayer() const { return mbIsPlayer; }
    int getScore() const { return miScore; }
    int getAttempts() const { return miAttempts; }
    Microsoft::Xna::Framework::Vector2 getHomePosition() const { return mHomePosition; }
    void setHomePosition(Microsoft::Xna::Framework::Vector2 home) { mHomePosition = home; }
    const CGt2dObjectImage& getColourStrip() const { return mColourStrip; }
    const CGt2dObjectImage& getVehicleImage() const { return mVehicleImage; }
    const CGt2dObjectText& getNameText() const { return mNameText; }
    const CGt2dObjectText& getNumberText() const { return mNumberText; }
    const CGt2dObjectText& getAttemptsText() const { return mAttemptsText; }
    const CGt2dObjectText& getScoreText() const { return mScoreText; }

private:
    CGt2dObjectImage mBacking;
    CGt2dObjectImage mColourStrip;
    CGt2dObjectText mNameText;
    CGt2dObjectText mNumberText;
    CGt2dObjectText mAttemptsText;
    CGt2dObjectText mScoreText;
    CGt2dObjectImage mVehicleImage;
    int miAttempts = 0;
    int miScore = 0;
    bool mbHasContent = false;
    Microsoft::Xna::Framework::Vector2 mHomePosition{0.0f, 0.0f};
    bool mbIsPlayer = false;
    Animator mAnimator;
    int miFadeTimeline = -1;
    // The rows' texts are formatted here before they go to their frames, which keep their own
    // copies: the storage is reused, so a table filled again on each visit makes no heap call.
    // Main thread only, as the rows.
    static inline vystl::wstring msLine;
    static inline vystl::wstring msDigits;
};

class IOSHighScoreTable : public CGt2dFrame {
public:
    static constexpr int KI_NUM_ENTRIES = 100;
    // Rows attached to the tree (and so drawn).
    static constexpr int KI_NUM_ATTACHED_ROWS = 10;
    static constexpr float KF_ROW_SPACING = 115.0f;
    static constexpr int KI_VISIBLE_ROWS = 3;
    // Room in UTF-16 units for each message's text (the longest in any language is 54).
    static constexpr std::size_t KU_MESSAGE_ROOM = 128;

    // Room for the longest level name ("endless18") and sign name, which each fill writes anew.
    IOSHighScoreTable();
    ~IOSHighScoreTable() override;
    IOSHighScoreTable(const IOSHighScoreTable&) = delete;
    IOSHighScoreTable& operator=(const IOSHighScoreTable&) = delete;

    using CGt2dFrame::Construct;
    // Builds every piece; showSign adds the current intersection's sign.
    void Construct(bool showSign);
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Shows the level's list in the mode's colours and title. askServer asks for the friends' wall
    // first when the servers can be reached: the rows stay hidden behind the connecting message
    // until the request has finished. Otherwise the local list shows at once.
    void FillScoreTable(Progression::EGameMode mode, const vystl::wstring& levelName, bool askServer);
    // Per frame: scrolling and the rows' animation once arranged; arranges once a pending
    // request has finished, successfully or not.
    virtual void Update();
    // Stops the rows scrolling and updating until the next fill.
    virtual void Reset() { miState = 0; }
    // Fills the rows from the local list, starting where the player's row is best seen, and shows
    // the hints.
    void ArrangeTableData();
    void FillOutTableFromStartIndex(int start);
    void Destruct();

    // The first row to show at the top for a list of filled entries with the player at position
    // (-1 when absent).
    static int StartRow(int filled, int playerPosition);

    int getState() const { return miState; }
    int getFirstEmptyRow() const { return miFirstEmptyRow; }
    bool getNoContent() const { return mbNoContent; }
    const IOSHighScoreTableEntry& getEntry(int index) const { return maEntries[index]; }
    const CGt2dObjectText& getTitle() const { return mTitleText; }
    const CGt2dObjectImage& getTitleTint() const { return mTitleTint; }
    const CGt2dObjectImage& getSign() const { return mSign; }
    const CGt2dObjectText& getEmptyMessage() const { return mEmptyMessage; }
    const CGt2dObjectText& getFriendsMessage() const { return mFriendsMessage; }
    const CGt2dObjectText& getConnectingMessage() const { return mConnectingMessage; }
    const ScrollHelper& getScroller() const { return mScrollHelper; }
    Progression::EGameMode getGameMode() const { return meGameMode; }
    const vystl::wstring& getLevelName() const { return mLevelName; }
    // The id of the zudav-wall request the table waits for; 0 when none.
    std::int32_t getPendingOperation() const { return miPendingOperation; }

private:
    int miState = 0;
    IOSHighScoreTableEntry maEntries[KI_NUM_ENTRIES];
    bool mbNoContent = true;
    int miFirstEmptyRow = 0;
    bool mbShowSign = false;
    CGt2dObjectImage mBacking;
    CGt2dObjectImage mTitleTint;
    CGt2dObjectImage mPanel;
    CGt2dObjectText mTitleText;
    CGt2dObjectImage mSign;
    CGt2dObjectText mEmptyMessage;
    CGt2dObjectText mFriendsMessage;
    CGt2dObjectText mConnectingMessage;
    CGt2dFrame mClipFrame;
    ScrollHelper mScrollHelper;
    Progression::EGameMode meGameMode = Progression::E_GAME_MODE_NONE;
    vystl::wstring mLevelName;
    // The intersection sign's image name, written on each build.
    vystl::wstring mSignName;
    std::int32_t miPendingOperation = 0;

    // Lets go of the pending request, if any.
    void ReleasePendingOperation();
};

} // namespace ZarvoLib
