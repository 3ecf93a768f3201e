// The pop-up body's layout from its contents, its texts and answers per Construct form, the
// error-code line, and the nine-slice backing.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport/TestStrings.h"
#include "WidgetTestSupport.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpBody.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Rectangle;
namespace SE = Microsoft::Xna::Framework::Graphics::SpriteEffects;

// Both font faces point to one test font with known character widths, which lets the tests work
// out sizes in advance. mHooks is declared first, so it is built before the font, sheet and
// strings and destroyed after them.
class PopUpBodyTest : public testing::Test {
protected:
    void SetUp() override
    {
        Fonts::m2dHelveticaStdMedCn = mFont.Get();
        // The answers are buttons of the widgets' bench cells.
        Fonts::m2dHelveticaStdCnBd = mFont.Get();
        // The slot is kept because TearDown needs it to remove these same cells.
        miCellSlot = WidgetTest::AddWidgetCells(&mSheet);
    }
    // Fonts, strings and widget cells are global and outlive the test, so whatever is left here
    // would reach the next one.
    void TearDown() override
    {
        Fonts::m2dHelveticaStdMedCn = nullptr;
        Fonts::m2dHelveticaStdCnBd = nullptr;
        mStrings.Restore();
        WidgetTest::RemoveWidgetCells(miCellSlot);
    }
    void SetString(StringId::EStringId id, const vystl::wstring& text) { mStrings.Put(id, text); }
    // The body as the pop-up puts it in the tree.
    static void Attach(CGt2dFrame& parent, PopUpBody& body) { parent.AddChild(&body, 0); }
    static float Height(const CGt2dFrame& frame) { return frame.getInnerSize().Y; }

    TestSupport::Gt2dTestHooks mHooks;
    TestSupport::TextTestFont mFont;
    Microsoft::Xna::Framework::Graphics::Texture2D mSheet{nullptr, 512, 512, 21};
    int miCellSlot = 0;
    TestSupport::TestStrings mStrings;
};

// The expected height is the three text heights plus fixed gaps of 20 + 9 + 10 + 10 + 50 = 99
// pixels, and then either the menu's height or 10 when it is hidden.
TEST_F(PopUpBodyTest, TheHeightFollowsTheContentsAndTheMenuWhenItIsVisible)
{
    SetString(StringId::POP_UP_WARNING, u"Warning");
    SetString(StringId::MENU_OK, u"OK");
    const vystl::vector<PopupMenuItem> ok{{u"ok", StringId::MENU_OK}};
    for (bool menuVisible : {false, true}) {
        SCOPED_TRACE(menuVisible ? "menu visible" : "menu hidden");
        PopUpBody body;
        body.Construct(StringId::EMPTY_STRING, u"A few words of body text", PopUpReplacements(), ok, u"ok",
                       u"ok", PopUp::KF_X_SIZE);
        // Visibility changes after Construct, so a height settled in Construct alone would fail
        // one of the two cases.
        body.getMenu().setVisible(menuVisible);
        CGt2dFrame parent;
        Attach(parent, body);
        const float texts = Height(body.getHeading()) + 20.0f + 9.0f + 10.0f + Height(body.getTitle()) +
                            10.0f + Height(body.getBody()) + 50.0f;
        const float menu = menuVisible ? Height(body.getMenu()) : 10.0f;
        // Checked for the hidden case too: the menu has a real height there, so a total with only
        // 10 for it shows that the menu was left out and not merely empty.
        EXPECT_GT(Height(body.getMenu()), 0.0f);
        EXPECT_FLOAT_EQ(Height(body), texts + menu);
        EXPECT_EQ(body.getInnerSize().X, PopUp::KF_X_SIZE);
        EXPECT_EQ(body.getOriginalSize().Y, Height(body));
        // Arranged top to bottom and centred.
        EXPECT_EQ(body.getHeading().getPosition().X, 205.0f);
        EXPECT_EQ(body.getHeading().getPosition().Y, 20.0f);
        EXPECT_EQ(body.getTitle().getPosition().X, 30.0f) << "30 pixels in from each side";
        // The menu keeps its place 50 pixels under the body text even when hidden; only the
        // panel's height leaves it out.
        EXPECT_FLOAT_EQ(body.getMenu().getPosition().Y,
                        body.getBody().getPosition().Y + Height(body.getBody()) + 50.0f);
        EXPECT_EQ(body.getBacking().getInnerSize().X, 410.0f);
        EXPECT_EQ(body.getBacking().getInnerSize().Y, Height(body));
        // parent is declared after body and so destroyed before it; the link is cut while both
        // still exist.
        parent.RemoveChild(&body);
    }
}

// The heading comes from POP_UP_WARNING, which this form of Construct isn't given. Title and body
// both hold a {0}, so the same replacement list shows which of them uses it.
TEST_F(PopUpBodyTest, ALongHeadingShrinksToFitAndOnlyTheBodyTakesReplacements)
{
    SetString(StringId::POP_UP_WARNING, u"A heading far too long for the panel");
    SetString(StringId::MENU_OK, u"Title {0}");
    SetString(StringId::MENU_NO, u"Body {0} and {9}");
    PopUpBody body;
    // Keys 0 and 9 leave a gap, so the replacements must be matched by key: taken by position, {9}
    // would find nothing in a list of two.
    body.Construct(StringId::MENU_OK, StringId::MENU_NO, PopUpReplacements{{0, u"zero"}, {9, u"nine"}},
                   PopUp::KF_X_SIZE);
    // The limit of 350 is the 410 pixel panel less 30 on each side. The heading gets there through
    // a smaller text height, which the next check confirms.
    EXPECT_LE(body.getHeading().getInnerSize().X, 350.0f);
    EXPECT_LT(body.getHeading().getTextHeight(), PopUpBody::KF_HEADING_HEIGHT);
    EXPECT_EQ(body.getWidth(), PopUp::KF_X_SIZE)
        << "a heading that fits after shrinking does not widen the panel";
    // The divider takes the heading's width after shrinking, not the width of the panel.
    EXPECT_EQ(body.getDivider().getInnerSize().X, body.getHeading().getInnerSize().X);
    EXPECT_EQ(body.getTitle().getText().find(u"zero"), vystl::wstring::npos);
    EXPECT_EQ(body.getBody().getText(), u"Body zero and nine");
    EXPECT_EQ(body.getHeadingColour(), PopUpBody::K_RED);
    EXPECT_EQ(body.getMenu().getNumEntries(), 0);

    // A body that was never constructed has its own defaults: an orange heading colour, where the
    // form above sets red, and an empty heading string.
    PopUpBody empty;
    EXPECT_EQ(empty.getHeadingColour(), Microsoft::Xna::Framework::Graphics::Color::getOrange());
    EXPECT_EQ(empty.getWidth(), PopUp::KF_X_SIZE);
    EXPECT_EQ(empty.getHeading().getStringID(), StringId::EMPTY_STRING);
}

// In the normal panel two answers side by side would get 350 / 2 = 175 pixels each, so they are
// stacked and PLAY ON shrinks from 410 to 350 or less. In the wide panel each half is 840 / 2 =
// 420, enough for 410, so they share a row.
TEST_F(PopUpBodyTest, TheAnswersMayUseTheTextsWidthAndStayInsideThePanel)
{
    // The test font is 50 pixels a character at the buttons' height: "PLAY ON" needs a 410 pixel
    // button, "QUIT" 260; the text is 410 - 60 wide in a normal panel, 900 - 60 in a wide one.
    SetString(StringId::MENU_YES, u"PLAY ON");
    SetString(StringId::MENU_NO, u"QUIT");
    const vystl::vector<PopupMenuItem> items{{u"keep", StringId::MENU_YES}, {u"quit", StringId::MENU_NO}};
    struct Case {
        float width;
        bool stacked;
    };
    for (const Case& c : {Case{PopUp::KF_X_SIZE, true}, Case{PopUp::KF_X_SIZE_WIDE, false}}) {
        SCOPED_TRACE(c.width);
        PopUpBody body;
        body.Construct(StringId::EMPTY_STRING, StringId::EMPTY_STRING, PopUpReplacements(), items, u"quit",
                       u"keep", c.width, vystl::vector<MotionOption>());
        // The title's box stands for the width open to the texts, and the answers are held to the
        // same limit.
        const float textWidth = body.getTitle().getBoxWidth();
        EXPECT_EQ(textWidth, c.width - 60.0f);
        for (int i = 0; i < 2; ++i) {
            const auto& entry = *static_cast<PopUpMenuEntry*>(body.getMenu().GetEntryAt(i));
            EXPECT_LE(entry.getButton().getInnerSize().X, textWidth) << i;
            // Fitted, not squeezed to a sliver of the answers' caption height of 60.
            EXPECT_GT(entry.getButton().mText.getTextHeight(), 40.0f) << i;
        }
        const CGt2dFrame& second = *body.getMenu().GetEntryAt(1);
        // Stacked, the second answer starts at the left edge, X 0; in a shared row it starts
        // halfway, at 840 / 2 = 420.
        EXPECT_EQ(second.getPosition().X, c.stacked ? 0.0f : textWidth * 0.5f);
    }
}

// The answer styles tell the cases apart: 0 is the highlighted answer and 4 a plain one, so a list
// of only 4s means that nothing is highlighted.
TEST_F(PopUpBodyTest, EachFormFillsItsTextsAndHighlightsItsAnswer)
{
    const vystl::vector<PopupMenuItem> three{
        {u"a", StringId::MENU_YES}, {u"b", StringId::MENU_NO}, {u"c", StringId::MENU_OK}};
    // The cast relies on the menu's entries being PopUpMenuEntry objects, as the body builds them.
    const auto styles = [](PopUpBody& body) {
        std::vector<int> result;
        for (int i = 0; i < body.getMenu().getNumEntries(); ++i)
            result.push_back(static_cast<PopUpMenuEntry*>(body.getMenu().GetEntryAt(i))->getStyle());
        return result;
    };

    PopUpBody literal;
    // In these items the caption comes first and the id second, so the back id 1 names the answer
    // captioned One, while the index 2 highlights the third.
    literal.Construct(u"Literal title", u"Literal body", {{u"One", u"1"}, {u"Two", u"2"}, {u"Three", u"3"}},
                      u"1", 2, PopUp::KF_X_SIZE);
    EXPECT_EQ(literal.getTitle().getText(), u"Literal title");
    EXPECT_EQ(literal.getBody().getText(), u"Literal body");
    EXPECT_TRUE(literal.getBody().getIsLocalised());
    EXPECT_EQ(styles(literal), (std::vector<int>{4, 4, 0}));
    EXPECT_EQ(literal.getMenu().getHighlightIndex(), 2);
    EXPECT_EQ(literal.getMenu().getBackID(), u"1");

    // Style and menu index part ways here: with index 5 and two answers no entry gets the
    // highlighted style, yet the menu's own index stays at 0.
    PopUpBody outOfRange;
    outOfRange.Construct(u"T", u"B", {{u"One", u"1"}, {u"Two", u"2"}}, u"", 5, PopUp::KF_X_SIZE);
    EXPECT_EQ(styles(outOfRange), (std::vector<int>{4, 4})) << "an index past the answers highlights none";
    EXPECT_EQ(outOfRange.getMenu().getHighlightIndex(), 0);

    const PopUpBody::Color blue(0, 0, 255, 255);
    PopUpBody headed;
    // An id that matches no answer is accepted and leaves all three plain. The colour passed in
    // replaces the default for the heading and the divider alike.
    headed.Construct(StringId::MENU_OK, StringId::MENU_YES, StringId::MENU_NO, PopUpReplacements(), three,
                     u"b", u"none of them", PopUp::KF_X_SIZE_WIDE, blue);
    EXPECT_EQ(styles(headed), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(headed.getHeadingColour(), blue);
    EXPECT_EQ(headed.getDivider().getColour(), blue);
    EXPECT_EQ(headed.getWidth(), PopUp::KF_X_SIZE_WIDE);

    PopUpBody gestures;
    // The options name a once, b never and c twice, which covers a plain match, no match and a
    // repeated one in a single body.
    gestures.Construct(StringId::MENU_OK, StringId::MENU_NO, PopUpReplacements(), three, u"", u"b",
                       PopUp::KF_X_SIZE,
                       {{u"a", NaturalInputState::E_GESTURE_JUMP},
                        {u"c", NaturalInputState::E_GESTURE_JUMP},
                        {u"c", NaturalInputState::E_GESTURE_HANDS_ABOVE_HEAD}});
    const auto gesture = [&](int i) {
        return static_cast<PopUpMenuEntry*>(gestures.getMenu().GetEntryAt(i))->getGesture();
    };
    EXPECT_EQ(gesture(0), NaturalInputState::E_GESTURE_JUMP);
    EXPECT_EQ(gesture(1), NaturalInputState::E_GESTURE_NONE) << "no option names it";
    EXPECT_EQ(gesture(2), NaturalInputState::E_GESTURE_HANDS_ABOVE_HEAD) << "the later option wins";
    EXPECT_EQ(styles(gestures), (std::vector<int>{4, 0, 4}));
    EXPECT_EQ(gestures.getMenu().getHighlightIndex(), 1);

    SetString(StringId::MENU_OK, u"Localised title");
    PopUpBody literalBody;
    // A replacement for {0} is supplied, yet the literal body keeps its placeholder: in this form
    // the text is shown just as it was passed.
    literalBody.Construct(StringId::MENU_OK, u"Literal {0}", PopUpReplacements{{0, u"x"}}, three, u"", u"a",
                          PopUp::KF_X_SIZE);
    EXPECT_EQ(literalBody.getTitle().getText(), u"Localised title");
    EXPECT_EQ(literalBody.getBody().getText(), u"Literal {0}");
}

// The line hangs on the scene and not on the body, so the body has to take it out itself. The test
// follows it through leaving the tree, joining again, a second code and the body's destruction.
TEST_F(PopUpBodyTest, TheErrorCodeLineLivesInTheSceneUntilTheBodyLeavesTheTree)
{
    SetString(StringId::POPUP_SERVER_NOT_AVAILABLE_ERROR_CODE, u"Error {0}");
    CGt2dScene scene;
    scene.Construct(View::KI_SCENE_LAYERS);
    // The body finds the scene through this global, so it must be set before AddErrorCode is
    // called.
    View::m2DScene = &scene;
    {
        PopUpBody body;
        body.Construct(StringId::MENU_OK, StringId::MENU_NO, PopUpReplacements(), PopUp::KF_X_SIZE);
        body.AddErrorCode(u"B2A10000");
        const CGt2dObjectText& line = body.getErrorCode();
        EXPECT_EQ(line.getText(), u"Error B2A10000");
        EXPECT_EQ(line.getParentFrame(), &scene) << "added to the scene while the body is out of the tree";
        EXPECT_EQ(line.getLayer(), PopUpBody::KI_ERROR_CODE_LAYER);
        EXPECT_EQ(line.getPosition().X, 100.0f);
        EXPECT_EQ(line.getPosition().Y, 620.0f);
        EXPECT_EQ(line.getHandle().Y, 1.0f);
        // 191 of 255 makes the background about three quarters opaque.
        EXPECT_EQ(line.getBackgroundColour().A, 191);

        CGt2dFrame parent;
        parent.AddChild(&body, 0);
        // Taking the body out of its parent also takes the line out of the scene, though the line
        // was never a child of that parent.
        parent.RemoveChild(&body);
        EXPECT_EQ(line.getParentFrame(), nullptr);
        parent.AddChild(&body, 0);
        EXPECT_EQ(line.getParentFrame(), nullptr) << "adding the body again does not bring the line back";
        parent.RemoveChild(&body);

        // The face the line names is never loaded: it is drawn with the text face.
        EXPECT_EQ(Fonts::mVySSanConRegFont, nullptr);
        // A width above 0 shows that the text was measured with a font even though the named face
        // is null.
        EXPECT_GT(line.getInnerSize().X, 0.0f);
        // A new code brings the line back after it was dropped, again with the body itself out of
        // the tree.
        body.AddErrorCode(u"0");
        EXPECT_EQ(line.getParentFrame(), &scene);
    }
    // The block above has ended, so the body was destroyed with its line still in the scene; an
    // empty scene shows that the destructor removed it.
    EXPECT_TRUE(scene.getChildren().empty()) << "a body that goes takes its line out of the scene";
    // scene is a local, so the global is reset before it goes out of scope and would be left
    // dangling.
    View::m2DScene = nullptr;
}

TEST_F(PopUpBodyTest, TheBackingIsANineSliceOnA35PixelGridWithItsBottomRowOnePixelHigher)
{
    for (const char16_t* path :
         {u"UI/ios_style/POP_UP_TOP_CORNER", u"UI/ios_style/POP_UP_BOT_CORNER", u"UI/ios_style/POP_UP_TOP",
          u"UI/ios_style/POP_UP_SIDE", u"UI/ios_style/POP_UP_BOTTOM", u"UI/ios_style/POST"}) {
        auto* cell = new CGtTexture();
        cell->mSize = Vector2(35.0f, 35.0f);
        TextureSheetManager::AddTexture(path, cell);
    }
    // The bottom edge's picture is loaded above but has no name in this table, so the lookup by
    // name fails for that one piece.
    UIImageDictionary::maImagePaths = {{u"ios_popup_top_corner", u"UI/ios_style/POP_UP_TOP_CORNER"},
                                       {u"ios_popup_bottom_corner", u"UI/ios_style/POP_UP_BOT_CORNER"},
                                       {u"ios_popup_top", u"UI/ios_style/POP_UP_TOP"},
                                       {u"ios_popup_side", u"UI/ios_style/POP_UP_SIDE"},
                                       {u"POST", u"UI/ios_style/POST"}};
    PopUpBodyBacking backing;
    EXPECT_EQ(backing.mBottom.getImageTexture(), nullptr) << "a name missing from the table: no picture";
    EXPECT_NE(backing.mTopLeft.getImageTexture(), nullptr);
    // The right-hand pieces reuse the left-hand pictures mirrored, which is why the table has no
    // separate names for them.
    EXPECT_EQ(backing.mTopRight.getSpriteEffect(), SE::FlipHorizontally);
    EXPECT_EQ(backing.mBottomRight.getSpriteEffect(), SE::FlipHorizontally);
    EXPECT_EQ(backing.mRight.getSpriteEffect(), SE::FlipHorizontally);
    EXPECT_EQ(backing.mLeft.getSpriteEffect(), SE::None);

    // An odd position set on purpose: it is still there after ArrangeBacking, which shows that the
    // top-left corner isn't placed by that call.
    backing.mTopLeft.setPosition(Vector2(3.0f, 4.0f));
    // From 410 by 300 with 35 pixel corners, the right column starts at 410 - 35 = 375, the edges
    // are 410 - 70 = 340 wide and the sides 300 - 70 = 230 high. The bottom row starts at 300 - 35
    // - 1 = 264, so it overlaps the sides, which end at 265, by one pixel.
    backing.ArrangeBacking(Vector2(410.0f, 300.0f));
    // Holds references to the images, so the table reads the live pieces and must not outlive
    // backing.
    struct Piece {
        const char* what;
        const CGt2dObjectImage& image;
        float x, y, w, h;
    };
    const Piece pieces[] = {
        {"top-right corner", backing.mTopRight, 375, 0, 35, 35},
        {"bottom-left corner", backing.mBottomLeft, 0, 264, 35, 35},
        {"bottom-right corner", backing.mBottomRight, 375, 264, 35, 35},
        {"top edge", backing.mTop, 35, 0, 340, 35},
        {"bottom edge, as long and high as the top", backing.mBottom, 35, 264, 340, 35},
        {"left side", backing.mLeft, 0, 35, 35, 230},
        {"right side", backing.mRight, 375, 35, 35, 230},
        {"centre", backing.mCentre, 35, 35, 340, 230},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.image.getPosition().X, p.x);
        EXPECT_EQ(p.image.getPosition().Y, p.y);
        EXPECT_EQ(p.image.getInnerSize().X, p.w);
        EXPECT_EQ(p.image.getInnerSize().Y, p.h);
    }
    EXPECT_EQ(backing.mTopLeft.getPosition().X, 3.0f) << "never moved";
    EXPECT_EQ(backing.getInnerSize().X, 410.0f);
    EXPECT_EQ(backing.getOriginalSize().Y, 300.0f);
    // No source rectangle means that the whole picture is used, whatever size the piece is drawn
    // at.
    EXPECT_FALSE(backing.mCentre.getHasSourceRect()) << "the small dot is stretched";

    // Without the post it is placed but never joins the tree.
    EXPECT_EQ(backing.mPost.getPosition().X, 125.0f);
    EXPECT_EQ(backing.mPost.getPosition().Y, 264.0f);
    CGt2dFrame parent;
    parent.AddChild(&backing, 0);
    // Four corners, four edges and the centre; the post would be the tenth.
    EXPECT_EQ(backing.getChildren().size(), 9u);
    EXPECT_EQ(backing.mPost.getParentFrame(), nullptr);
    parent.RemoveChild(&backing);
    EXPECT_TRUE(backing.getChildren().empty());
    PopUpBodyBacking withPost(true);
    parent.AddChild(&withPost, 0);
    // Being first among the children is the point here, so a change to the order in which pieces
    // are added has to keep the post ahead of the other nine.
    EXPECT_EQ(withPost.getChildren().front(), &withPost.mPost) << "the post is added first";
    parent.RemoveChild(&withPost);

    // A centre picture larger than the area is cropped from its corner, not scaled.
    auto* large = new CGtTexture();
    large->mSize = Vector2(1024.0f, 1024.0f);
    // The backing was taken out of the tree above, so the image is replaced while it has no
    // parent.
    backing.mCentre = CGt2dObjectImage(TextureSheetManager::AddTexture(u"large", large));
    // Arranged again because the crop depends on the picture's size: 1024 by 1024 is larger than
    // the 340 by 230 centre, so only that much of it is used, at its own scale.
    backing.ArrangeBacking(Vector2(410.0f, 300.0f));
    // Stops the test here on failure, since the rectangle read next would mean nothing without a
    // crop.
    ASSERT_TRUE(backing.mCentre.getHasSourceRect());
    const Rectangle crop = backing.mCentre.getSourceRect();
    EXPECT_EQ(crop.X, 0);
    EXPECT_EQ(crop.Width, 340);
    EXPECT_EQ(crop.Height, 230);
    EXPECT_EQ(backing.mCentre.getInnerSize().X, 340.0f);

    // A panel smaller than two corners has edges and a centre of length 0.
    backing.ArrangeBacking(Vector2(50.0f, 40.0f));
    EXPECT_EQ(backing.mTop.getInnerSize().X, 0.0f);
    EXPECT_EQ(backing.mLeft.getInnerSize().Y, 0.0f);
    EXPECT_EQ(backing.mCentre.getInnerSize().X, 0.0f);
    EXPECT_EQ(backing.mTopRight.getPosition().X, 35.0f);
}

} // namespace
