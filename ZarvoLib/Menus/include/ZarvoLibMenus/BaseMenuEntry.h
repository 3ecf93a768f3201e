#pragma once
// One entry of a menu: a frame with the id that a selection reports, a text child, a type and a
// selectable flag. Subclasses draw the entry and react to being highlighted. Owned by its menu.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class BaseMenuEntry : public CGt2dFrame {
public:
    enum EType : int {
        E_TYPE_CHALLENGE = 2,
        E_TYPE_FERROBY_LIST = 3,
        E_TYPE_POP_UP = 5,
        // The sign-in menu's kinds: plain and save-profile entries, check boxes, edit boxes and
        // separators.
        E_SIGN_IN_ENTRY = 8,
        E_SIGN_IN_CHECK_BOX = 9,
        E_SIGN_IN_EDIT_BOX = 10,
        E_SIGN_IN_SEPARATOR = 11,
    };

    // Press feedback is on: the entry is drawn pressed while a touch that went down in it is held.
    BaseMenuEntry(const vystl::wstring& id, EType type);
    BaseMenuEntry(const BaseMenuEntry&) = delete;
    BaseMenuEntry& operator=(const BaseMenuEntry&) = delete;

    using CGt2dFrame::Construct;
    void Construct() override { }
    virtual void Destruct() { }
    // Attaches (detaches) the text at layer 1.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The entry's height in the menu's layout.
    virtual float getHeight() const { return 0.0f; }
    virtual void PlayHighlight() { }
    virtual void StopHighlighting() { }
    virtual bool getSelectable() const { return mbSelectable; }
    virtual void setSelectable(bool selectable) { mbSelectable = selectable; }
    virtual void Update() { }

    const vystl::wstring& getId() const { return mId; }
    EType getType() const { return meType; }
    bool getHighlighted() const { return mbHighlighted; }

    // For menus that lay out and scroll their entries themselves.
    Vector2 mAnchorPosition;
    int miAttachLayer = 0;

protected:
    EType meType;
    CGt2dObjectText mText;
    vystl::wstring mId;
    // Set and cleared by subclasses whose look changes when highlighted.
    bool mbHighlighted = false;
    bool mbSelectable = true;
};

} // namespace ZarvoLib
