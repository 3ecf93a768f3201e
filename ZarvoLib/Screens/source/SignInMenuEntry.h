#pragma once
// One entry of the sign-in menu: a white button with its caption, and the base of the menu's other
// kinds (separator, save profile, check box, edit box). The menu creates entries with new, owns,
// stacks, selects and updates them; an entry only builds and lays out its parts and reports its
// height. A literal caption is white, a string-id caption light grey; the highlight has no look of
// its own. Main thread only.

#include "VySTL/string.h"
#include "XnaGraphics/Color.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class SignInMenuEntry : public BaseMenuEntry {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    static constexpr float KF_CAPTION_HEIGHT = 40.0f;
    static constexpr float KF_LITERAL_CAPTION_HEIGHT = 28.0f;
    static constexpr float KF_MAX_BUTTON_WIDTH = 740.0f;

    // caption, id, an int only the edit box reads (its ticker layer), and the caption's height or
    // the entry's kind.
    SignInMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int layer);
    SignInMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int layer, float textHeight);
    SignInMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int layer, EType type);
    SignInMenuEntry(const vystl::wstring& caption, const vystl::wstring& id, int layer, EType type);
    ~SignInMenuEntry() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The button's teardown, then the caption's.
    void Destruct() override;
    // The button's bounding height while it shows, else the caption's text height.
    float getHeight() const override;
    void PlayHighlight() override { mbHighlighted = true; }
    void StopHighlighting() override;
    bool getSelectable() const override { return mbSelectable; }
    // An unselectable entry hides; the menu keeps its place in the stack.
    void setSelectable(bool selectable) override;
    void Update() override { SetTextColour(); }
    virtual void SetTextColour() { }

    const Button& getButton() const { return mButton; }
    const CGt2dObjectText& getCaptionText() const { return mText; }
    Color getNormalColour() const { return mNormalColour; }

    // The help line the menu shows while this entry is current; StringId::K_NONE for the menu's
    // default.
    StringId::EStringId meHeadingSubTitle = StringId::K_NONE;

protected:
    void Initialise(StringId::EStringId caption, float textHeight);
    void Initialise(const vystl::wstring& caption, float textHeight);
    // The caption text built hidden and the white button built with it.
    void BuildParts();
    // The kinds that show their caption otherwise hide the button (and so measure by the caption).
    void HideButton()
    {
        mButton.setVisible(false);
        mbButtonShown = false;
    }

    Color mNormalColour;
    Button mButton;
    bool mbButtonShown = true;
};

} // namespace ZarvoLib
