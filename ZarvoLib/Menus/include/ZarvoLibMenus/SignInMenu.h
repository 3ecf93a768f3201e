#pragma once
// The menu panel of the account screens, in the least form the save-game selection needs: a
// heading over a stack of save-profile entries (a tile with the profile's name and its stars out
// of 270) that slides in from below and out downward, taking input only while it rests. The other
// entry kinds, the backing, the texts, the scrolling and the keyboard belong to the account
// screens and are not built here.
//
// The owning screen constructs it, sets the mode and the heading, adds entries, adds the menu to
// its frame, calls AnimateIn, then Update every frame, reading the picked entry's id; AnimateOutMenu
// and wait for getIsIdle; Destruct. Main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibMenus/BaseMenu.h"

namespace ZarvoLib {

// A save-profile tile: the "profile_button" image, the name, and the count out of 270.
class SignInProfileMenuEntry : public BaseMenuEntry {
public:
    static constexpr int KI_SIGN_IN_ENTRY = 8;

    SignInProfileMenuEntry(const vystl::wstring& caption, int count, const vystl::wstring& id);
    SignInProfileMenuEntry(StringId::EStringId caption, int count, const vystl::wstring& id);
    ~SignInProfileMenuEntry() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The image's height.
    float getHeight() const override;
    void PlayHighlight() override { mbHighlighted = true; }
    void StopHighlighting() override { mbHighlighted = false; }

    const CGt2dObjectText& getNameText() const { return mNameText; }
    const CGt2dObjectText& getCountText() const { return mCountText; }

private:
    void Initialise(int count);

    CGt2dObjectImage mProfileImage;
    CGt2dObjectText mNameText;
    CGt2dObjectText mCountText;
    CGt2dObjectText mOutOfText;
};

class SignInMenu : public BaseMenu {
public:
    enum EMode : int { E_MODE_FULL = 0, E_MODE_BUSY = 1, E_MODE_TITLE_ONLY = 2, E_MODE_NO_BACKING = 3 };
    enum EMenuState : int {
        E_MENU_STATE_CONSTRUCTED = 0,
        E_MENU_STATE_ANIMATING_IN = 1,
        E_MENU_STATE_IDLE = 3,
        E_MENU_STATE_ANIMATING_OUT = 4,
    };
    // The panel's size, its gap between entries and the slide times (in and out) in seconds.
    static constexpr float KF_WIDTH = 785.0f;
    static constexpr float KF_HEIGHT = 580.0f;
    static constexpr float KF_ENTRY_GAP = 9.0f;
    static constexpr float KF_IN_TIME = 1.1f;
    static constexpr float KF_OUT_TIME = 0.6f;
    // How far below the screen the panel starts and ends.
    static constexpr float KF_OFFSCREEN = 600.0f;

    SignInMenu();
    ~SignInMenu() override;

    using BaseMenu::Construct;
    // Builds the menu without entries, in the full mode, waiting below the screen.
    void Construct() override;
    // The least form places the panel: centred, or (65, 166) off the centre without the backing.
    void SetMode(int mode);
    void SetHeading(StringId::EStringId heading);
    void AddProfileEntry(const vystl::wstring& caption, int count, const vystl::wstring& id);
    void AddProfileEntry(StringId::EStringId caption, int count, const vystl::wstring& id);
    void AnimateIn();
    void AnimateOutMenu();
    // Idle: resting in place, or gone after the out animation.
    bool getIsIdle() const { return miMenuState == E_MENU_STATE_IDLE; }
    using BaseMenu::Update;
    // One frame: the entries take input only while the menu rests and allowInput is set; the picked
    // entry's id goes to selected.
    void Update(vystl::wstring& selected, vystl::wstring& current, bool allowInput) override;
    void Destruct() override;
    void RemoveAllEntries() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    int getMenuState() const { return miMenuState; }
    int getMode() const { return miMode; }
    const CGt2dObjectText& getHeadingText() const { return mHeadingText; }

private:
    // Where the panel rests.
    Vector2 RestPosition() const;
    void AddStackedEntry(BaseMenuEntry* entry);

    int miMenuState = E_MENU_STATE_CONSTRUCTED;
    int miMode = E_MODE_FULL;
    float mfTime = 0.0f;
    float mfStartY = 0.0f;
    float mfEntriesHeight = 0.0f;
    CGt2dObjectText mHeadingText;
    CGt2dFrame mOptionsFrame;
};

} // namespace ZarvoLib
