#pragma once
// The content panel of every pop-up: from top to bottom a large heading, a thin divider line, a
// title, a body text and a column of answers (the menu), over a nine-slice backing. It measures
// its height from its contents (never below PopUp::KF_MIN_Y_SIZE), centres its pieces
// horizontally and can show an error-code line in the bottom-left corner of the screen.
//
// The owning pop-up default-constructs it, fills it through one Construct overload, adds it to the
// 2D tree (which measures and arranges it) and each frame runs its menu and reads back the chosen
// entry. The body knows nothing of callbacks, stacking or the simulation pause. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibMenus/PopUpMenu.h"
#include "ZarvoLibPopUps/PopUpBodyBacking.h"
#include "ZarvoLibWidgets/PopUpItems.h"

namespace ZarvoLib {

class PopUpBody : public CGt2dFrame {
public:
    using PopUpBodyBacking = ZarvoLib::PopUpBodyBacking;

    static constexpr float KF_HEADING_HEIGHT = 81.0f;
    static constexpr float KF_TITLE_HEIGHT = 38.0f;
    static constexpr float KF_BODY_HEIGHT = 34.0f;
    static constexpr float KF_ERROR_CODE_HEIGHT = 34.0f;
    // Where the error-code line joins the 2D scene: above the pop-ups' layer 60.
    static constexpr int KI_ERROR_CODE_LAYER = 64;
    // The default heading colour of the Construct overloads.
    static const Color K_RED;

    // Empty heading, title and body, an orange heading, width PopUp::KF_X_SIZE.
    PopUpBody();
    // Tears the menu down, and takes the error-code line out of the scene.
    ~PopUpBody() override;
    PopUpBody(const PopUpBody&) = delete;
    PopUpBody& operator=(const PopUpBody&) = delete;

    using CGt2dFrame::Construct;
    // Each resets the frame and builds the body anew. The heading is POP_UP_WARNING in red except
    // in the overload that takes a heading and its colour. Replacements fill the body text's
    // numbered parameters (never the title's or the heading's); literal texts are shown as given.
    // No menu.
    virtual void Construct(StringId::EStringId title, StringId::EStringId body,
                           const PopUpReplacements& replacements, float width);
    // Literal title and body and literal answers; the answer at selectedIndex is highlighted.
    virtual void Construct(const vystl::wstring& title, const vystl::wstring& body,
                           const vystl::vector<PopupMenuItem2>& items, const vystl::wstring& backId,
                           int selectedIndex, float width);
    virtual void Construct(StringId::EStringId heading, StringId::EStringId title, StringId::EStringId body,
                           const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                           const vystl::wstring& backId, const vystl::wstring& highlightId, float width,
                           Color headingColour);
    // Each answer takes the gesture of the last option of its id (none when no option names it).
    virtual void Construct(StringId::EStringId title, StringId::EStringId body,
                           const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                           const vystl::wstring& backId, const vystl::wstring& highlightId, float width,
                           const vystl::vector<MotionOption>& options);
    // A literal body text.
    virtual void Construct(StringId::EStringId title, const vystl::wstring& body,
                           const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                           const vystl::wstring& backId, const vystl::wstring& highlightId, float width);

    // The builder every overload uses: backing, heading (shrunk to fit width - 60; the panel widens
    // to the heading's width + 35 when it is still wider), divider, title and body.
    void CreatePopUpBody(StringId::EStringId heading, StringId::EStringId title, StringId::EStringId body,
                         const PopUpReplacements& replacements, Color headingColour, float width);
    // Shows the error-code line 100 pixels in from the left and up from the bottom of the screen,
    // on a translucent black box, in the 2D scene; then measures and arranges the body again.
    void AddErrorCode(const vystl::wstring& code);

    // Backing, then heading, divider, title, body and menu; then measures and arranges itself.
    void OnAddToTree() override;
    // Every piece leaves the tree, the error-code line the scene.
    void OnRemoveFromTree() override;
    void MeasureSizes() override;
    void Arrange() override;

    PopUpMenu& getMenu() { return mMenu; }
    // The strings the owning pop-up hands the menu: the entry chosen in the last frame and the
    // highlighted one.
    vystl::wstring& getSelectedId() { return mSelectedId; }
    vystl::wstring& getHighlightedId() { return mHighlightedId; }
    float getWidth() const { return mfWidth; }
    Color getHeadingColour() const { return mHeadingColour; }
    const PopUpBodyBacking& getBacking() const { return mBacking; }
    const CGt2dObjectText& getHeading() const { return mHeading; }
    const CGt2dObjectText& getTitle() const { return mTitle; }
    const CGt2dObjectText& getBody() const { return mBody; }
    const CGt2dObjectText& getErrorCode() const { return mErrorCode; }
    const CGt2dObjectImage& getDivider() const { return mDivider; }

private:
    // Answers with localised captions, highlighted by id.
    void FillMenu(const vystl::vector<PopupMenuItem>& items, const vystl::vector<MotionOption>* options,
                  const vystl::wstring& backId, const vystl::wstring& highlightId);
    void SetLiteral(CGt2dObjectText& text, const vystl::wstring& literal);

    Color mHeadingColour;
    PopUpBodyBacking mBacking;
    CGt2dObjectText mHeading;
    CGt2dObjectText mTitle;
    CGt2dObjectText mBody;
    CGt2dObjectText mErrorCode;
    PopUpMenu mMenu;
    CGt2dObjectImage mDivider;
    vystl::wstring mSelectedId;
    vystl::wstring mHighlightedId;
    float mfWidth = 0.0f;
};

} // namespace ZarvoLib
