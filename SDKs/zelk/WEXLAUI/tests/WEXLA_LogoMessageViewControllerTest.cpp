// The logo-message bubble: its size from its content (the picture column dropped without a
// picture and put back when one arrives, the height from the message or the action button), the
// background's mirroring per corner and the placement that puts the arrow's tip the pad away from
// the anchor, inside the social UI and floating over the game in each orientation, as the draw
// recorder sees it; its buttons reach the delegate.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FakeHttp.h"
#include "UiTestSupport.h"
#include "fnd/FileManager.h"
#include "fnd/OperationQueue.h"
#include "zelkpromo/Picture.h"
#include "zelkpromo/PictureCache.h"
#include "zelkui/WEXLA_LogoMessageViewController.h"

namespace {

using zelk::WEXLA_LogoMessageParams;
using zelk::WEXLA_LogoMessageViewController;

// Keeps the bubble's calls as words in the order they came, so one comparison checks which calls
// arrived, how often and in what order.
class RecordingDelegate : public zelk::WEXLA_LogoMessageDelegate {
public:
    void logoMessageButtonPressed() override { mCalls.push_back("button"); }
    void logoMessageDismissed() override { mCalls.push_back("dismissed"); }
    std::vector<std::string> mCalls;
};

// Params() hands bubbles raw pointers to the delegate and the window. Both are fixture members, so
// they outlive the bubbles that a test body holds in local variables.
class WEXLA_LogoMessageViewControllerTest : public testing::Test {
protected:
    // Drawn() looks pictures up by name, so both names are registered before a test creates its
    // first bubble. The tests compare the centre of the tip picture, not its size.
    WEXLA_LogoMessageViewControllerTest()
    {
        for (const char* name : {"logo_message_arrow_tip.png", "logo_message_bkg_top.png"})
            uik::Image::registerNamed(name, {10, 10});
    }
    // Pictures are registered through a static call, not in this object, so the UI state is reset
    // after each test. This body runs before the members are destroyed, while the window still
    // exists.
    ~WEXLA_LogoMessageViewControllerTest() override { uiTest::ResetUiState(); }

    // Gives the plainest bubble, with a title and a message but neither picture nor button. It
    // returns a fresh value each time, so a test can change its own copy without touching
    // another's.
    WEXLA_LogoMessageParams Params(int style)
    {
        WEXLA_LogoMessageParams params;
        params.mTitle = "Hello";
        params.mMessage = "A new race is open";
        // Style 2 is the portrait art, with the tip on the bubble's upper or lower edge, and style
        // 1 the landscape art, with the tip at its left or right side. Style 0 gives a bubble
        // without a layout.
        params.mArrowStyle = style;
        params.mDelegate = &mDelegate;
        params.mParentWindow = mpWindow.get();
        return params;
    }
    // The recorded place of the named picture in the window.
    uik::Rect Drawn(const std::string& name)
    {
        // The whole window is drawn afresh, so the rectangle includes the bubble's place, turn and
        // mirroring. The first match in drawing order wins, so a test that places several bubbles
        // has to take the earlier ones out first.
        uik::DrawRecorder recorder;
        mpWindow->drawHierarchy(recorder);
        for (const uik::DrawCommand& command : recorder.commands())
            if (command.kind == uik::DrawCommand::Kind::Image && command.text == name)
                return command.rect;
        // ADD_FAILURE marks the test as failed without leaving the function, which still has to
        // return a rectangle to its caller.
        ADD_FAILURE() << name << " not drawn";
        return uik::Rect();
    }

    RecordingDelegate mDelegate;
    std::shared_ptr<uik::Window> mpWindow = uik::make<uik::Window>(uik::Rect(0, 0, 320, 480));
};

// The tolerance covers the rounding of the written values: 136.428571 is 136 and 3/7 cut after six
// decimals, about 4e-7 too small. The trace puts the case's name on each failure.
void ExpectRect(const uik::Rect& got, const uik::Rect& want, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-5);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-5);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-5);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-5);
}

// The tip lies 23.571429 in from the bubble's side in the portrait art, and 4 in from its top or
// bottom in the landscape art. For style 2 in corner 0 the tip is at (160, 260), so the bubble
// starts at 160 - 23.571429 = 136.428571 with its top edge at 260. Corner 1 is the mirror image:
// the right edge is at 183.571429, and less the width of 220 that gives -36.428571.
TEST_F(WEXLA_LogoMessageViewControllerTest, GoldenFramesPutTheArrowsTipThePadFromTheAnchor)
{
    const uik::Point anchor{160, 240};
    struct Case {
        // Corners count clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
        // bottom left. Orientation 1 is upright, 2 a half turn, and 3 and 4 are quarter turns in
        // opposite directions.
        int style, corner, orientation;
        bool inside;
        // The tip's offset from the anchor, the bubble's frame and the background top's frame.
        uik::Point tip;
        // Both are upright rectangles along the window's axes, so a quarter turn swaps the sides
        // and 220 x 68 reads as 68 x 220. The 30-high top strip shows the flip: for style 2 in
        // corner 2 it covers 190 to 220, the lower end of a bubble that covers 152 to 220.
        uik::Rect bubble, top;
    };
    // In the floating rows the pad turns with the bubble. For style 2, corner 1, orientation 4 the
    // tip is at (180, 240), so the bubble's left edge is 180 and its top is 23.571429 higher, at
    // 216.428571. Orientation 3 goes the other way: the right edge is 140, so the left one is 140
    // - 68 = 72.
    const Case cases[] = {
        // Portrait art inside the UI: below the anchor for the top corners, above for the bottom ones.
        {2, 0, 1, true, {0, 20}, uik::Rect(136.428571, 260, 220, 68), uik::Rect(136.428571, 260, 220, 30)},
        {2, 1, 1, true, {0, 20}, uik::Rect(-36.4285714, 260, 220, 68), uik::Rect(-36.4285714, 260, 220, 30)},
        {2, 2, 1, true, {0, -20}, uik::Rect(-36.4285714, 152, 220, 68), uik::Rect(-36.4285714, 190, 220, 30)},
        {2, 3, 1, true, {0, -20}, uik::Rect(136.428571, 152, 220, 68), uik::Rect(136.428571, 190, 220, 30)},
        // Landscape art: beside the anchor, toward the screen's middle.
        {1, 0, 1, true, {20, 0}, uik::Rect(180, 236, 240, 68), uik::Rect(180, 236, 240, 30)},
        {1, 1, 1, true, {-20, 0}, uik::Rect(-100, 236, 240, 68), uik::Rect(-100, 236, 240, 30)},
        {1, 2, 1, true, {-20, 0}, uik::Rect(-100, 176, 240, 68), uik::Rect(-100, 214, 240, 30)},
        {1, 3, 1, true, {20, 0}, uik::Rect(180, 176, 240, 68), uik::Rect(180, 214, 240, 30)},
        // Floating over the game, the bubble turns with the orientation, and its tip with it.
        {2,
         2,
         1,
         false,
         {0, -20},
         uik::Rect(-36.4285714, 152, 220, 68),
         uik::Rect(-36.4285714, 190, 220, 30)},
        {2, 1, 4, false, {20, 0}, uik::Rect(180, 216.428571, 68, 220), uik::Rect(180, 216.428571, 30, 220)},
        {2, 1, 3, false, {-20, 0}, uik::Rect(72, 43.5714286, 68, 220), uik::Rect(110, 43.5714286, 30, 220)},
        {2, 1, 2, false, {0, -20}, uik::Rect(136.428571, 152, 220, 68), uik::Rect(136.428571, 190, 220, 30)},
        {1, 0, 4, false, {0, -20}, uik::Rect(156, -20, 68, 240), uik::Rect(156, -20, 30, 240)},
        {1, 2, 3, false, {0, -20}, uik::Rect(156, -20, 68, 240), uik::Rect(156, -20, 30, 240)},
    };
    for (const Case& c : cases) {
        const std::string what = "style " + std::to_string(c.style) + " corner " + std::to_string(c.corner) +
                                 " orientation " + std::to_string(c.orientation) +
                                 (c.inside ? " inside" : "");
        // Each case gets a new bubble, so no turn or mirroring carries over from the case before.
        auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(Params(c.style));
        bubble->placeLogoMessageAtAnchorPoint(anchor, 20.0, c.corner, c.orientation, c.inside);
        const uik::Rect tip = Drawn("logo_message_arrow_tip.png");
        EXPECT_NEAR(tip.midX(), anchor.x + c.tip.x, 1e-6) << what;
        EXPECT_NEAR(tip.midY(), anchor.y + c.tip.y, 1e-6) << what;
        ExpectRect(bubble->view()->frame(), c.bubble, what + " bubble");
        ExpectRect(Drawn("logo_message_bkg_top.png"), c.top, what + " background top");
        // A bubble left in the window would be drawn before the next one, and Drawn() would return
        // its pictures' places instead.
        bubble->view()->removeFromSuperview();
    }
}

// Compares only the turning and scaling terms; the translation is left out. The tolerance is
// needed because the cosine of a quarter turn comes out near 6e-17 and not as 0.
void ExpectTransform(const uik::AffineTransform& got, const uik::AffineTransform& want,
                     const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.a, want.a, 1e-9);
    EXPECT_NEAR(got.b, want.b, 1e-9);
    EXPECT_NEAR(got.c, want.c, 1e-9);
    EXPECT_NEAR(got.d, want.d, 1e-9);
}

// The portrait art fits the top-right corner as it is, and the landscape art the top-left one.
// From there a change of side flips x and a change between top and bottom flips y, so style 2 in
// corner 3 differs in both and gets -1, -1. Corners outside 0 to 3, here 7 and -1, leave the art
// unmirrored.
TEST_F(WEXLA_LogoMessageViewControllerTest, TheBackgroundIsMirroredPerCornerAndArt)
{
    struct Case {
        int style, corner;
        double sx, sy;
    };
    const Case cases[] = {
        {2, 0, -1, 1}, {2, 1, 1, 1},  {2, 2, 1, -1},  {2, 3, -1, -1}, {2, 7, 1, 1},
        {1, 0, 1, 1},  {1, 1, -1, 1}, {1, 2, -1, -1}, {1, 3, 1, -1},  {1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(Params(c.style));
        bubble->placeLogoMessageAtAnchorPoint({100, 100}, 20.0, c.corner, 1, true);
        // The mirroring sits on the background view, while a turn sits on the bubble's own view,
        // so the two can be checked apart.
        ExpectTransform(bubble->mBackgroundView->transform(), uik::AffineTransform::scale(c.sx, c.sy),
                        "style " + std::to_string(c.style) + " corner " + std::to_string(c.corner));
    }
}

// The tip is 20 above the anchor, at 430.5, and is the bubble's bottom edge, so the top is 430.5 -
// 68 = 362.5. The right edge lies 23.571429 past the anchor, at 305.071429, which is still on the
// 320-wide screen and puts the left edge at 85.071429.
TEST_F(WEXLA_LogoMessageViewControllerTest, ABottomRightPortraitBubbleOpensAboveAndLeftOfTheLogo)
{
    // The logo button's centre in the bottom-right corner of the portrait phone.
    const uik::Point anchor{281.5, 450.5};
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(Params(2));
    bubble->placeLogoMessageAtAnchorPoint(anchor, 20.0, 2, 1, false);
    ExpectTransform(bubble->mBackgroundView->transform(), uik::AffineTransform::scale(1, -1),
                    "mirrored vertically");
    ExpectTransform(bubble->view()->transform(), uik::AffineTransform::identity(), "not turned");
    EXPECT_LT(bubble->view()->center().x, anchor.x);
    EXPECT_LT(bubble->view()->center().y, anchor.y);
    ExpectRect(bubble->view()->frame(), uik::Rect(85.0714286, 362.5, 220, 68), "bubble");
    const uik::Rect tip = Drawn("logo_message_arrow_tip.png");
    EXPECT_NEAR(tip.midX(), anchor.x, 1e-6);
    EXPECT_NEAR(tip.midY(), anchor.y - 20.0, 1e-6);
}

// Unturned, this art would have its tip 20 to the right of the anchor. The quarter turn back makes
// that 20 upward, to 451.5 - 20 = 431.5, and the bubble stands on that point from 431.5 - 240 =
// 191.5. The 4 points between the tip and the bubble's long edge now count sideways: 28.5 - 4 =
// 24.5.
TEST_F(WEXLA_LogoMessageViewControllerTest,
       ALandscapeLeftBubbleOverTheGameTurnsAQuarterBackWithItsArrowOnTheAnchor)
{
    // Turned to landscape left, the game's top-left corner lies at the portrait screen's bottom left.
    const uik::Point anchor{28.5, 451.5};
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(Params(1));
    bubble->placeLogoMessageAtAnchorPoint(anchor, 20.0, 0, 4, false);
    ExpectTransform(bubble->view()->transform(), uik::AffineTransform::rotation(-std::numbers::pi / 2),
                    "turned");
    const uik::Rect tip = Drawn("logo_message_arrow_tip.png");
    EXPECT_NEAR(tip.midX(), anchor.x, 1e-6);
    EXPECT_NEAR(tip.midY(), anchor.y - 20.0, 1e-6) << "the pad lies along the turned bubble";
    ExpectRect(bubble->view()->frame(), uik::Rect(24.5, 191.5, 68, 240),
               "bubble: on the screen, up the left edge");

    // Inside the social UI the bubble never turns by itself.
    bubble->placeLogoMessageAtAnchorPoint(anchor, 20.0, 1, 1, true);
    // The turn is cleared by hand, so an identity after the next call, which passes orientation 4,
    // shows that placing inside the UI added no turn.
    bubble->view()->setTransform(uik::AffineTransform::identity());
    bubble->placeLogoMessageAtAnchorPoint(anchor, 20.0, 1, 4, true);
    ExpectTransform(bubble->view()->transform(), uik::AffineTransform::identity(), "inside");
}

// The portrait layout is 280 wide and gives up the 60 of its picture column. With the short
// message the content ends at 38, and the 30 around it makes the height of 68 seen in the golden
// frames.
TEST_F(WEXLA_LogoMessageViewControllerTest,
       WithoutPictureTheColumnGoesAndWithoutButtonTheHeightIsTheMessagesPlusThirty)
{
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(Params(2));
    EXPECT_EQ(bubble->view()->bounds().size.width, 280.0 - 60.0) << "narrower by the picture column";
    EXPECT_TRUE(bubble->mButtonView->isHidden());
    const uik::Rect message = bubble->mMessageLblView->frame();
    EXPECT_EQ(message.origin.x, 0.0) << "the message moved into the column";
    EXPECT_EQ(bubble->getInternalContentViewSize().height, message.maxY());
    EXPECT_EQ(bubble->view()->bounds().size.height, message.maxY() + 30.0);
    EXPECT_EQ(bubble->mCloseButtonView->frame(), uik::Rect(172, 0, 24, 24))
        << "at the narrowed content's right";

    // A longer message takes more lines, and the bubble grows with it.
    WEXLA_LogoMessageParams params = Params(2);
    params.mMessage = std::string(60, 'x');
    auto tall = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    EXPECT_GT(tall->mMessageLblView->frame().size.height, 18.0);
    EXPECT_EQ(tall->view()->bounds().size.height, tall->mMessageLblView->frame().maxY() + 30.0);
}

// The content is as high as the lower end of picture or message. The picture reaches 50, so the
// bubble is 50 + 30 = 80 high, and it keeps the landscape layout's 300 where a bubble without a
// picture has 240.
TEST_F(WEXLA_LogoMessageViewControllerTest, AShownPictureLowerThanTheMessageSetsTheHeight)
{
    uik::Image::registerNamed("face.png", {50, 50});
    WEXLA_LogoMessageParams params = Params(1);
    params.mImage = uik::Image::named("face.png");
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    EXPECT_EQ(bubble->view()->bounds().size.width, 300.0) << "the column stays";
    EXPECT_EQ(bubble->getInternalContentViewSize().height, 50.0);
    EXPECT_EQ(bubble->view()->bounds().size.height, 80.0);
}

// The rows stack from the top: the message from the title's line, a gap of 2, the button, then the
// 30 around the content. The button's place depends on the message's final height, so the message
// has to be laid out first.
TEST_F(WEXLA_LogoMessageViewControllerTest, WithoutTitleTheMessageTakesTheTitlesPlaceAndTheButtonSitsBelowIt)
{
    WEXLA_LogoMessageParams params = Params(2);
    params.mTitle.reset();
    params.mButtonTitle = "Race";
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    EXPECT_EQ(bubble->mTitleLblView->text(), "");
    EXPECT_EQ(bubble->mMessageLblView->frame().origin.y, bubble->mTitleLblView->frame().origin.y);
    EXPECT_FALSE(bubble->mButtonView->isHidden());
    EXPECT_EQ(bubble->mButtonView->currentTitle(), "Race");
    const uik::Rect button = bubble->mButtonView->frame();
    EXPECT_EQ(button.origin.y, bubble->mMessageLblView->frame().maxY() + 2.0);
    EXPECT_EQ(button.maxX(), bubble->getInternalContentViewSize().width - 10.0) << "10 from the right edge";
    EXPECT_EQ(bubble->view()->bounds().size.height, button.maxY() + 30.0);
}

// The answer is handed straight to iconUrlDoneLoading, so the change of layout is checked without
// a cache or a request. The width goes from 220 to 280, the message moves right by the same 60,
// and the picture's 50 now sets the height.
TEST_F(WEXLA_LogoMessageViewControllerTest, APictureArrivingByAddressWidensTheBubbleByItsColumn)
{
    uik::Image::registerNamed("face.png", {50, 50});
    WEXLA_LogoMessageParams params = Params(2);
    params.mImageLinkUrl = "https://pictures.zelk.example/face.jpg";
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    EXPECT_EQ(bubble->view()->bounds().size.width, 220.0);
    const double messageX = bubble->mMessageLblView->frame().origin.x;

    fnd::Dictionary none;
    none.set("url", fnd::Value(*params.mImageLinkUrl));
    fnd::Dictionary answer = none;
    answer.set("image", fnd::Value(fnd::ObjectRef(
                            std::make_shared<zelk::PictureObject>(uik::Image::named("face.png")))));
    bubble->iconUrlDoneLoading(answer);
    EXPECT_EQ(bubble->view()->bounds().size.width, 280.0);
    EXPECT_EQ(bubble->mImageView->image()->name(), "face.png");
    EXPECT_EQ(bubble->mMessageLblView->frame().origin.x, messageX + 60.0);
    EXPECT_EQ(bubble->view()->bounds().size.height, 50.0 + 30.0) << "the picture is lower than the message";
}

// A tap only reports to the delegate. The close button does not take the view out of the window
// either, so whoever shows a bubble has to remove it.
TEST_F(WEXLA_LogoMessageViewControllerTest, TheButtonsReachTheDelegateAndTheBubbleStays)
{
    WEXLA_LogoMessageParams params = Params(2);
    params.mButtonTitle = "Race";
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    bubble->mButtonView->simulateTap();
    bubble->mCloseButtonView->simulateTap();
    EXPECT_EQ(mDelegate.mCalls, (std::vector<std::string>{"button", "dismissed"}));
    EXPECT_EQ(bubble->view()->superview(), mpWindow.get()) << "the owner removes it";

    // Without a delegate the tap has nobody to tell, and the count stays at the two calls made
    // before.
    params.mDelegate = nullptr;
    auto silent = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    silent->mCloseButtonView->simulateTap();
    EXPECT_EQ(mDelegate.mCalls.size(), 2u);
}

// The parent view is used only when no parent window is given; with both set, the bubble goes into
// the window.
TEST_F(WEXLA_LogoMessageViewControllerTest, TheWindowWinsOverTheViewAndTheBubbleComesToTheFront)
{
    auto parent = uik::make<uik::View>(uik::Rect(0, 0, 320, 480));
    auto other = uik::make<uik::View>(uik::Rect(0, 0, 10, 10));
    WEXLA_LogoMessageParams params = Params(2);
    params.mParentView = parent.get();
    auto inWindow = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    EXPECT_EQ(inWindow->view()->superview(), mpWindow.get());
    params.mParentWindow = nullptr;
    auto inView = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    // This view now lies above the first bubble, so the second bubble can be the last subview only
    // if it was added in front of everything.
    parent->addSubview(other);
    auto second = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    EXPECT_EQ(parent->subviews().back(), second->view());
    EXPECT_EQ(inView->view()->superview(), parent.get());
    params.mArrowStyle = 0;
    auto plain = WEXLA_LogoMessageViewController::createLogoMessageViewController(params);
    EXPECT_EQ(plain->layoutName(), "");
    EXPECT_EQ(plain->mBackgroundView, nullptr) << "no interface file, nothing to place";
    // Nothing is compared after this call: the test passes if placing a bubble without a layout
    // simply returns.
    plain->placeLogoMessageAtAnchorPoint({1, 1}, 20.0, 0, 3, false);
}

// The picture cache on a virtual clock and the scripted HTTP client.
class PictureCacheBubbleTest : public WEXLA_LogoMessageViewControllerTest {
protected:
    PictureCacheBubbleTest()
    {
        zelk::PictureCacheSetup setup;
        setup.loop = &mLoop;
        setup.http = &mHttp;
        setup.files = &mFiles;
        setup.executor = std::make_shared<fnd::InlineExecutor>();
        mpCache = std::make_unique<zelk::PictureCache>(setup);
        zelk::PixelPicture pixels;
        pixels.width = 6;
        pixels.height = 4;
        // Three bytes per pixel, so 6 * 4 * 3 = 72, all of one grey. The unequal sides let a test
        // recognise the picture by its size once it has been encoded and decoded.
        pixels.rgb.assign(6 * 4 * 3, 90);
        fnd::HttpResult reply;
        reply.status = 200;
        reply.body = zelk::encodeJpeg(pixels);
        // The reply comes one virtual second after the request, so Pump(2.0) goes past it.
        mHttp.scriptReply("GET", K_URL, reply, 1.0);
    }

    // The answers come on later turns of the loop, after the decoding's work is posted back.
    void Pump(double seconds)
    {
        // Only the virtual clock moves, so the test does not wait in real time. Work posted during
        // one turn needs another turn to run, hence the extra rounds.
        mLoop.advance(seconds);
        for (int i = 0; i < 4; ++i)
            mLoop.runDue();
    }

    static constexpr const char* K_URL = "https://pictures.zelk.example/cup.jpg";
    TestSupport::TempDir mFolder;
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    // Members are built in the order they are declared: the loop needs the clock, and the HTTP
    // client needs the loop.
    fnd::RunLoop mLoop{mpClock};
    fndTest::FakeHttp mHttp{mLoop};
    fnd::FileManager mFiles{fnd::Sandbox(mFolder.Path().string())};
    // The cache was given plain pointers to the loop, the HTTP client and the files. Declared
    // last, it is destroyed first, while they all still exist.
    std::unique_ptr<zelk::PictureCache> mpCache;
};

// The bubble starts without the picture column, at 220, because the picture has only been asked
// for. ASSERT_NE ends the test on a missing picture, before the next line would follow a null
// pointer.
TEST_F(PictureCacheBubbleTest, TheAddressIsFetchedThroughTheCacheAndThePictureWidensTheBubble)
{
    WEXLA_LogoMessageParams params = Params(2);
    params.mImageLinkUrl = K_URL;
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(params, mpCache.get());
    EXPECT_EQ(bubble->view()->bounds().size.width, 220.0);
    Pump(2.0);
    ASSERT_NE(bubble->mImageView->image(), nullptr);
    EXPECT_EQ(bubble->mImageView->image()->size(), (uik::Size{6, 4}));
    EXPECT_EQ(bubble->view()->bounds().size.width, 280.0);
}

// The view leaves the window and the controller is released while the request is still under way.
// An answer sent to the bubble after that would reach a destroyed object, so the load may finish
// only for the cache.
TEST_F(PictureCacheBubbleTest, ABubbleThatGoesBeforeItsPictureIsNeverAnswered)
{
    WEXLA_LogoMessageParams params = Params(2);
    params.mImageLinkUrl = K_URL;
    auto bubble = WEXLA_LogoMessageViewController::createLogoMessageViewController(params, mpCache.get());
    bubble->view()->removeFromSuperview();
    bubble.reset();
    Pump(2.0);
    EXPECT_TRUE(mpCache->isReady(K_URL)) << "the load itself completes";
}

} // namespace
