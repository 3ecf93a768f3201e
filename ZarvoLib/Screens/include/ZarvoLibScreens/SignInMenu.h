#pragma once
// The menu panel of the account screens, of the social screens that show a waiting panel and of
// the save-game selection: a title and its sub-text, a heading and its sub-text (which doubles as
// the help line of the current entry), a list of entries (plain, separator, save profile, check
// box, edit box) that scrolls by touch when it is taller than the panel, clipped to the panel's
// list area and faded at its edges, the pop-up backing and the server-communication indicator that
// the busy mode shows. It slides in from below and out downward and takes input only while it
// rests. Positions are in the 2D toolkit's virtual pixels; the panel centres on the 1150 x 768
// design screen.
//
// The menu toggles check boxes itself, opens the on-screen keyboard for edit boxes and writes the
// accepted text back into the edit box; every other choice goes to the screen as the entry's id.
// The screen reads texts and ticks back by id.
//
// The owning screen constructs it, calls Construct, optionally SetMode, the texts and the entries,
// adds the menu to its frame, calls AnimateIn, then Update every frame; AnimateOutMenu and waits
// for getIsIdle; removes it from the tree; Destruct. Owns its entries and backing. Main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibMenus/BaseMenu.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"

namespace ZarvoLib {

class PopUpBodyBacking;
class SignInMenuEntry;

class SignInMenu : public BaseMenu {
public:
    enum EMode : int { E_MODE_FULL = 0, E_MODE_BUSY = 1, E_MODE_TITLE_ONLY = 2, E_MODE_NO_BACKING = 3 };
    enum EMenuState : int {
        E_MENU_STATE_CONSTRUCTED = 0,
        E_MENU_STATE_ANIMATING_IN = 1,
        E_MENU_STATE_SETTLING_LIST = 2,
        E_MENU_STATE_IDLE = 3,
        E_MENU_STATE_ANIMATING_OUT = 4,
    };
    // The panel's size and the gap between entries.
    static constexpr float KF_WIDTH = 785.0f;
    static constexpr float KF_HEIGHT = 580.0f;
    static constexpr float KF_ENTRY_GAP = 9.0f;
    // The slide times (in and out) in seconds, and how far below the screen the panel starts and
    // ends.
    static constexpr float KF_IN_TIME = 1.1f;
    static constexpr float KF_OUT_TIME = 0.6f;
    static constexpr float KF_OFFSCREEN = 600.0f;
    // How fast a scrolled list runs back to its top once the panel is in, in pixels a second.
    static constexpr float KF_SETTLE_SPEED = 300.0f;
    // The list starts this far past its end when it scrolls.
    static constexpr float KF_SCROLL_START_OVERRUN = 15.0f;
    // The panel's offset from the screen centre without the backing.
    static constexpr float KF_NO_BACKING_OFFSET_X = 65.0f;
    static constexpr float KF_NO_BACKING_OFFSET_Y = 166.0f;
    // The options frame's x and its gap below the texts.
    static constexpr float KF_OPTIONS_X = 40.0f;
    static constexpr float KF_OPTIONS_GAP = 16.0f;
    // Where the screens place texts of their own on the panel: the body's x as a share of its y,
    // the width of a text box, the gap between a text and the entries below it.
    static constexpr float KF_ITEM_X_OFFSET_RATIO = 0.0f;
    static constexpr float KF_BOX_WIDTH = 740.0f;
    static constexpr float KF_ITEM_Y_OFFSET = 9.0f;

    SignInMenu();
    // Deletes a backing that Destruct has not.
    ~SignInMenu() override;

    using BaseMenu::Construct;
    // Builds the menu without entries, in the full mode, waiting below the screen.
    void Construct() override;
    void SetMode(EMode mode);
    void SetTitleText(StringId::EStringId title, StringId::EStringId subTitle);
    // The heading with an empty sub-text; the default help line is kept.
    void SetHeading(StringId::EStringId heading);
    // The heading, and the sub-text that is also the default help line.
    void SetHeading(StringId::EStringId heading, StringId::EStringId subTitle);
    // As above, the sub-text's parameters set in ascending key order.
    void SetHeading(StringId::EStringId heading, StringId::EStringId subTitle,
                    const vystl::map<int, vystl::wstring>& parameters);
    // Stacks the visible texts and puts the options frame below them.
    void ArrangeComponents();
    void SetOptionsStartYPos(float y);

    void AnimateIn();
    void AnimateOutMenu();
    // Idle: resting in place, or gone after the out animation.
    bool getIsIdle() const { return miMenuState == E_MENU_STATE_IDLE; }
    using BaseMenu::Update;
    // One frame: the entries take input only while the menu rests and allowInput is set; the
    // chosen entry's id goes to selected, the current entry's to current.
    void Update(vystl::wstring& selected, vystl::wstring& current, bool allowInput) override;

    // Appends an entry made with new; the menu owns it from then on.
    void AddEntry(BaseMenuEntry* entry);
    void AddEntry(StringId::EStringId caption, const vystl::wstring& id);
    void AddEntry(StringId::EStringId caption, const vystl::wstring& id, float textHeight);
    void AddSeparatorEntry(const vystl::wstring& id);
    void AddProfileEntry(StringId::EStringId caption, int count, const vystl::wstring& id);
    void AddProfileEntry(const vystl::wstring& caption, int count, const vystl::wstring& id);
    void AddEditBoxEntry(StringId::EStringId caption, const vystl::wstring& id, const vystl::wstring& text,
                         StringId::EStringId prompt, OSKB::OnscreenKeyboard::EEntryBoxType type,
                         int maxCharacters);
    void AddCheckBoxEntry(StringId::EStringId caption, const vystl::wstring& id, bool isTrue);
    void RemoveAllEntries() override;

    // Lookups by id (the first entry with it); an id that names no entry of the matching kind
    // gives an empty text or false, and the setters do nothing.
    vystl::wstring GetEnteredText(const vystl::wstring& id) const;
    bool GetCheckBoxIsTrue(const vystl::wstring& id) const;
    void SetCheckBoxTrue(const vystl::wstring& id, bool isTrue);
    // Every entry with the id; an unselectable entry also hides.
    void SetIsSelectable(const vystl::wstring& id, bool selectable);
    void SetEntryHeadingSubTitle(const vystl::wstring& id, StringId::EStringId subTitle);

    // Opens the on-screen keyboard for the current entry.
    void SetupKeyboard(StringId::EStringId prompt, OSKB::OnscreenKeyboard::EEntryBoxType type);
    // The keyboard's change callback; menu is this menu. An accepted text goes into the current
    // edit box; a cancelled one changes nothing.
    static void mOnscreenKeyboard_EnabledChanged(void* menu);

    // A check box toggles and an edit box opens the keyboard (neither reports a choice); any
    // other entry is chosen.
    void EntrySelected(vystl::wstring& selection) override;
    void UpdateButtonPrompt() override;
    void Destruct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    int getMenuState() const { return miMenuState; }
    EMode getMode() const { return meMode; }
    bool getIsScrollable() const { return mbScrollable; }
    float getEntriesHeight() const { return mfEntriesHeight; }
    const ScrollHelper& getScroller() const { return mScroller; }
    const CGt2dFrame& getContentFrame() const { return mContentFrame; }
    const CGt2dFrame& getOptionsFrame() const { return mOptionsFrame; }
    const CGt2dObjectText& getTitleText() const { return mTitleText; }
    const CGt2dObjectText& getTitleSubText() const { return mTitleSubText; }
    const CGt2dObjectText& getHeadingText() const { return mHeadingText; }
    const CGt2dObjectText& getHeadingSubText() const { return mHeadingSubText; }
    const CGt2dObjectImage& getTopFade() const { return mTopFade; }
    const CGt2dObjectImage& getBottomFade() const { return mBottomFade; }
    const PopUpBodyBacking* getBacking() const { return mpBacking; }
    const ServerCommunicationComponent& getServerIndicator() const { return mServerIndicator; }

private:
    void CreateAnimations(EMode mode);
    // The top fade's alpha follows how far the content is scrolled up.
    void UpdateTopFade();
    // The scroller waiting at 0 for a touch anywhere on the screen, its range empty.
    void SetUpScroller();
    // The entry at index as a sign-in entry, or null.
    SignInMenuEntry* SignInEntryAt(int index) const;
    template <class Entry>
    Entry* FindEntry(const vystl::wstring& id, BaseMenuEntry::EType type) const;

    int miMenuState = E_MENU_STATE_CONSTRUCTED;
    EMode meMode = E_MODE_FULL;
    PopUpBodyBacking* mpBacking = nullptr;
    CGt2dObjectText mTitleText;
    CGt2dObjectText mTitleSubText;
    CGt2dObjectText mHeadingText;
    CGt2dObjectText mHeadingSubText;
    CGt2dObjectImage mTopFade;
    CGt2dObjectImage mBottomFade;
    CGt2dObjectImage mScreenOverlay;
    CGt2dFrame mContentFrame;
    CGt2dFrame mOptionsFrame;
    ScrollHelper mScroller;
    CGt2dFrame mClipFrame;
    ServerCommunicationComponent mServerIndicator;
    float mfEntryX = 40.0f;
    // The stacked height of the entries.
    float mfEntriesHeight = 0.0f;
    float mfOffsetX = 0.0f;
    float mfOffsetY = 0.0f;
    bool mbScrollable = false;
    StringId::EStringId meDefaultHeadingSubTitle = StringId::EMPTY_STRING;
    int miInTimeline = -1;
    int miOutTimeline = -1;
    int miFadeInTimeline = -1;
    int miFadeOutTimeline = -1;
};

} // namespace ZarvoLib
