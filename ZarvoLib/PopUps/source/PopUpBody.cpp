/*
 * Lays out the panel of a pop-up: a coloured heading with a divider under it, a title, a body text
 * and a menu of answers on a stretched backing. Each Construct overload first lets CreatePopUpBody
 * build the texts and settle the width, then replaces texts with literals or fills the menu where
 * it needs to. Positions are settled later: entering the tree measures the children and then
 * arranges them from top to bottom. The error code stands apart, attached to the scene instead of
 * the panel, and so has to be removed separately.
 */
#include "ZarvoLibPopUps/PopUpBody.h"

#include "XnaFramework/MathHelper.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;

const PopUpBody::Color PopUpBody::K_RED(0.8f, 0.1f, 0.12f, 1.0f);

namespace {

const PopUpBody::Color K_TEXT_COLOUR(0.59f, 0.6f, 0.61f, 1.0f);
const PopUpBody::Color K_ERROR_CODE_COLOUR(0.59f, 0.6f, 0.61f, 0.75f);
const PopUpBody::Color K_ERROR_CODE_BACKGROUND(0.0f, 0.0f, 0.0f, 0.75f);
constexpr float K_SIDE_ROOM = 60.0f;
constexpr float K_HEADING_ROOM = 35.0f;
constexpr float K_DIVIDER_HEIGHT = 9.0f;
constexpr float K_HEADING_TOP = 20.0f;
constexpr float K_GAP = 10.0f;
constexpr float K_MENU_GAP = 50.0f;
constexpr float K_ERROR_CODE_INSET = 100.0f;
constexpr float K_ERROR_CODE_MARGIN = 5.0f;

constexpr auto K_NO_EFFECT = CGt2dObjectText::E_TEXT_EFFECT_NONE;
constexpr auto K_CENTRED = CGt2dObjectText::E_JUSTIFY_CENTRE;

CGt2dFont* TextFont()
{
    return Fonts::m2dHelveticaStdMedCn;
}

// The line names a face the font loading never creates; it is drawn with the text face then.
CGt2dFont* ErrorCodeFont()
{
    return Fonts::IsLoaded(Fonts::mVySSanConRegFont) ? Fonts::mVySSanConRegFont : Fonts::m2dHelveticaStdMedCn;
}

// The loop does not stop at a match, so the last option with the id wins. An id without an option
// yields E_GESTURE_NONE.
NaturalInputState::EGesture GestureOf(const vystl::wstring& id, const vystl::vector<MotionOption>& options)
{
    NaturalInputState::EGesture gesture = NaturalInputState::E_GESTURE_NONE;
    for (const MotionOption& option : options)
        if (option.mId == id)
            gesture = option.meGesture;
    return gesture;
}

} // namespace

// Gives every text a font and a size even before a Construct call, using the normal pop-up width.
PopUpBody::PopUpBody() : mHeadingColour(Color::getOrange())
{
    CreatePopUpBody(StringId::EMPTY_STRING, StringId::EMPTY_STRING, StringId::EMPTY_STRING,
                    PopUpReplacements(), mHeadingColour, PopUp::KF_X_SIZE);
}

PopUpBody::~PopUpBody()
{
    mMenu.Destruct();
    // The error code is a child of the scene, not of this frame, so taking the panel down would
    // otherwise leave the scene holding a destroyed object.
    mErrorCode.RemoveFromTree();
}

// The order matters: the heading is built first because its measured size may widen the panel, and
// the divider and both text boxes take their widths from the result. Safe to run again on the same
// object, which happens in every Construct after the default constructor.
void PopUpBody::CreatePopUpBody(StringId::EStringId heading, StringId::EStringId title,
                                StringId::EStringId body, const PopUpReplacements& replacements,
                                Color headingColour, float width)
{
    mBacking = PopUpBodyBacking();
    mfWidth = width;

    mHeading.Construct(TextFont(), heading, KF_HEADING_HEIGHT, K_NO_EFFECT);
    mHeading.setColour(headingColour);
    mHeading.setHandle(Vector2(0.5f, 0.0f));
    mHeading.SetAutoResizable(width - K_SIDE_ROOM);
    // With a requested width of 600 and a heading measuring 580, the panel becomes 615 wide and
    // the text boxes 555. A heading of 500 would leave the panel at 600 and the boxes at 540.
    mfWidth = MathHelper::Max(mfWidth, mHeading.getInnerSize().X + K_HEADING_ROOM);

    mDivider = CGt2dObjectImage(View::mDot);
    mDivider.setInnerSize(Vector2(mHeading.getInnerSize().X, K_DIVIDER_HEIGHT));
    mDivider.setHandle(Vector2(0.5f, 0.0f));
    mDivider.setColour(mHeading.getColour());

    // The boxes are as high as the console so that the height does not limit the wrapped text; the
    // panel's height comes from the measured inner sizes instead.
    const float boxHeight = static_cast<float>(View::getConsoleHeight());
    mTitle.Construct(TextFont(), title, KF_TITLE_HEIGHT, K_NO_EFFECT);
    mTitle.setColour(K_TEXT_COLOUR);
    mTitle.setWordWrap(true);
    mTitle.setBoxWidth(mfWidth - K_SIDE_ROOM);
    mTitle.setBoxHeight(boxHeight);
    mTitle.setHandle(Vector2(0.0f, 0.0f));
    mTitle.setLineJustification(K_CENTRED);

    mBody.Construct(TextFont(), body, KF_BODY_HEIGHT, K_NO_EFFECT);
    // The replacements go into the body text alone; the title and the heading do not receive them.
    for (const auto& [key, text] : replacements)
        mBody.SetStringParam(key, text);
    mBody.setColour(K_TEXT_COLOUR);
    mBody.setWordWrap(true);
    mBody.setBoxWidth(mTitle.getBoxWidth());
    mBody.setBoxHeight(boxHeight);
    mBody.setHandle(Vector2(0.0f, 0.0f));
    mBody.setLineJustification(K_CENTRED);
}

void PopUpBody::SetLiteral(CGt2dObjectText& text, const vystl::wstring& literal)
{
    text.setText(literal);
    text.setIsLocalised(true);
}

// Call after CreatePopUpBody, since the menu's width comes from the title's box. A null options
// pointer adds the entries without a gesture, while a given list passes one for every entry,
// E_GESTURE_NONE included.
void PopUpBody::FillMenu(const vystl::vector<PopupMenuItem>& items,
                         const vystl::vector<MotionOption>* options, const vystl::wstring& backId,
                         const vystl::wstring& highlightId)
{
    // The answers may use the text's width: without it every answer would be squeezed to nothing.
    mMenu.setWidth(mTitle.getBoxWidth());
    for (const PopupMenuItem& item : items)
        if (options)
            mMenu.AddEntry(item.meCaption, item.mId, GestureOf(item.mId, *options));
        else
            mMenu.AddEntry(item.meCaption, item.mId);
    // Arranging and highlighting look entries up by id, so both come after all the entries have
    // been added.
    mMenu.ArrangeItems(highlightId);
    mMenu.SetBackID(backId);
    mMenu.setHandle(Vector2(0.0f, 0.0f));
    mMenu.HighlightId(highlightId);
}

// The variant without answers: no entry is added, so nothing here lets the player close the
// pop-up.
void PopUpBody::Construct(StringId::EStringId title, StringId::EStringId body,
                          const PopUpReplacements& replacements, float width)
{
    CGt2dFrame::Construct();
    mHeadingColour = K_RED;
    CreatePopUpBody(StringId::POP_UP_WARNING, title, body, replacements, mHeadingColour, width);
}

void PopUpBody::Construct(const vystl::wstring& title, const vystl::wstring& body,
                          const vystl::vector<PopupMenuItem2>& items, const vystl::wstring& backId,
                          int selectedIndex, float width)
{
    CGt2dFrame::Construct();
    mHeadingColour = K_RED;
    CreatePopUpBody(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, StringId::EMPTY_STRING,
                    PopUpReplacements(), mHeadingColour, width);
    // Has to follow CreatePopUpBody, which constructs both texts from string ids and would
    // overwrite the literals.
    SetLiteral(mTitle, title);
    SetLiteral(mBody, body);
    mMenu.setWidth(mTitle.getBoxWidth());
    for (const PopupMenuItem2& item : items)
        mMenu.AddEntry(item.mCaption, item.mId);
    // An index outside the list highlights nothing.
    const bool valid = selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < items.size();
    // With three items, index 2 gives the last item's id, while 3 or -1 gives an empty one. The
    // bounds are tested before the list is read.
    mMenu.ArrangeItems(valid ? items[static_cast<size_t>(selectedIndex)].mId : vystl::wstring());
    mMenu.SetBackID(backId);
    mMenu.setHandle(Vector2(0.0f, 0.0f));
    mMenu.HighlightIndex(selectedIndex);
}

void PopUpBody::Construct(StringId::EStringId heading, StringId::EStringId title, StringId::EStringId body,
                          const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                          const vystl::wstring& backId, const vystl::wstring& highlightId, float width,
                          Color headingColour)
{
    CGt2dFrame::Construct();
    mHeadingColour = headingColour;
    CreatePopUpBody(heading, title, body, replacements, mHeadingColour, width);
    FillMenu(items, nullptr, backId, highlightId);
}

void PopUpBody::Construct(StringId::EStringId title, StringId::EStringId body,
                          const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                          const vystl::wstring& backId, const vystl::wstring& highlightId, float width,
                          const vystl::vector<MotionOption>& options)
{
    CGt2dFrame::Construct();
    mHeadingColour = K_RED;
    CreatePopUpBody(StringId::POP_UP_WARNING, title, body, replacements, mHeadingColour, width);
    FillMenu(items, &options, backId, highlightId);
}

void PopUpBody::Construct(StringId::EStringId title, const vystl::wstring& body,
                          const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                          const vystl::wstring& backId, const vystl::wstring& highlightId, float width)
{
    CGt2dFrame::Construct();
    mHeadingColour = K_RED;
    CreatePopUpBody(StringId::POP_UP_WARNING, title, StringId::EMPTY_STRING, replacements, mHeadingColour,
                    width);
    // The body was built from the empty id just above, and the literal now takes its place.
    SetLiteral(mBody, body);
    FillMenu(items, nullptr, backId, highlightId);
}

// The text hangs on the scene, so it keeps its place near the screen's lower left while the panel
// slides. Its handle is the bottom left corner: on a console 640 high that corner lies at 100,
// 540.
void PopUpBody::AddErrorCode(const vystl::wstring& code)
{
    mErrorCode.Construct(ErrorCodeFont(), StringId::POPUP_SERVER_NOT_AVAILABLE_ERROR_CODE,
                         KF_ERROR_CODE_HEIGHT, K_NO_EFFECT);
    mErrorCode.SetStringParam(0, code);
    mErrorCode.setHandle(Vector2(0.0f, 1.0f));
    mErrorCode.setPosition(
        Vector2(K_ERROR_CODE_INSET, static_cast<float>(View::getConsoleHeight()) - K_ERROR_CODE_INSET));
    mErrorCode.setColour(K_ERROR_CODE_COLOUR);
    mErrorCode.setBackgroundColour(K_ERROR_CODE_BACKGROUND);
    mErrorCode.setTopLeftMargin(Vector2(K_ERROR_CODE_MARGIN, K_ERROR_CODE_MARGIN));
    mErrorCode.setBottomRightMargin(Vector2(K_ERROR_CODE_MARGIN, K_ERROR_CODE_MARGIN));
    // Without a scene the text is prepared but not shown. Removing it first lets a second code
    // replace the first without adding the same child twice.
    if (View::m2DScene) {
        mErrorCode.RemoveFromTree();
        View::m2DScene->AddChild(&mErrorCode, KI_ERROR_CODE_LAYER);
    }
    MeasureSizes();
    Arrange();
}

// The backing goes on layer 0 and the contents on layer 1, so the contents are drawn over it.
// Measuring waits until here because it works on the children, and Arrange needs the size it sets.
void PopUpBody::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mHeading, 1);
    AddChild(&mDivider, 1);
    AddChild(&mTitle, 1);
    AddChild(&mBody, 1);
    AddChild(&mMenu, 1);
    MeasureSizes();
    Arrange();
}

void PopUpBody::OnRemoveFromTree()
{
    for (CGt2dFrame* piece : {static_cast<CGt2dFrame*>(&mHeading), static_cast<CGt2dFrame*>(&mDivider),
                              static_cast<CGt2dFrame*>(&mBacking), static_cast<CGt2dFrame*>(&mTitle),
                              static_cast<CGt2dFrame*>(&mBody), static_cast<CGt2dFrame*>(&mMenu)})
        piece->RemoveFromTree();
    mErrorCode.RemoveFromTree();
}

// Adds up the column that Arrange lays out, so a changed gap must be changed in both. A heading of
// 50, a title of 40, a body of 80 and a menu of 120 give 50+20+9+10+40+10+80+50+120 = 389. With
// the menu hidden, 10 stands in for the 120 and the sum is 279. A short column is raised to the
// minimum height.
void PopUpBody::MeasureSizes()
{
    MeasureChildren();
    const float menu = mMenu.getVisible() ? mMenu.getInnerSize().Y : K_GAP;
    float height = mHeading.getInnerSize().Y + K_HEADING_TOP + mDivider.getInnerSize().Y + K_GAP +
                   mTitle.getInnerSize().Y + K_GAP + mBody.getInnerSize().Y + K_MENU_GAP + menu;
    height = MathHelper::Max(height, PopUp::KF_MIN_Y_SIZE);
    setInnerSize(Vector2(mfWidth, height));
    setOriginalSize(Vector2(mfWidth, height));
}

// Each piece is placed from the bottom of the one above, so the order of these lines is fixed. For
// the sizes in the example at MeasureSizes, the heading lies at 20, the divider at 70, the title
// at 89, the body at 139 and the menu at 269, ending at 389. Any height added by the minimum stays
// empty below the menu.
void PopUpBody::Arrange()
{
    const float width = getInnerSize().X;
    // Centres the text boxes by their left edge: a 615 wide panel with 555 wide boxes leaves 30 on
    // each side.
    const float textX = (width - mTitle.getBoxWidth()) * 0.5f;
    mHeading.setPosition(Vector2(width * 0.5f, K_HEADING_TOP));
    mDivider.setPosition(Vector2(width * 0.5f, mHeading.getPosition().Y + mHeading.getInnerSize().Y));
    mTitle.setPosition(Vector2(textX, mDivider.getPosition().Y + mDivider.getInnerSize().Y + K_GAP));
    mBody.setPosition(Vector2(textX, mTitle.getPosition().Y + mTitle.getInnerSize().Y + K_GAP));
    mMenu.setPosition(Vector2(width * 0.5f, mBody.getPosition().Y + mBody.getInnerSize().Y + K_MENU_GAP));
    mBacking.ArrangeBacking(getInnerSize());
}

} // namespace ZarvoLib
