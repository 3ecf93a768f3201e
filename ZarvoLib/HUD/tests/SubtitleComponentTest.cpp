// Subtitles: the playing-time clock and the order in which lines show and go, the lines' owner,
// the anchors in the safe areas and the background.
#include <gtest/gtest.h>

#include <cfloat>

#include "HUDTestSupport.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibHUD/SubtitleComponent.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ScreenTransitions.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;
using SC = SubtitleComponent;

// The view's scene is swapped for mScene for the length of a test, so the text joins a scene the
// test can inspect. View::m2DScene and FlowManager::mbInGame outlive the fixture, which is why
// TearDown puts both back.
class SubtitleComponentTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mScene.Construct(70);
        mpGameScene = View::m2DScene;
        View::m2DScene = &mScene;
        mSubtitles.Construct(mFont.Get(), 24.0f, SC::E_CENTRE);
    }
    void TearDown() override
    {
        // Stop comes first: it takes the text out of its parent frame and frees the lines still
        // queued while mScene is still the view's scene.
        mSubtitles.Stop();
        View::m2DScene = mpGameScene;
        FlowManager::mbInGame = false;
        HUDFixture::TearDown();
    }
    // Plays lines given as (start, end) pairs, named "1", "2", ... in order.
    void Play(std::initializer_list<std::pair<float, float>> times)
    {
        // Play moves the lines out of this local queue and the component owns them from then on,
        // so the queue may end with this call.
        SimpleQueue<Subtitle> lines(SC::KI_QUEUE_CAPACITY);
        int n = 0;
        // The name is one character counted up from '1', so it reads as a number for up to nine
        // lines; a tenth would be named ":".
        for (const auto& [start, end] : times)
            lines.Push(new Subtitle(start, end, vystl::wstring(1, static_cast<char16_t>(u'1' + n++))));
        mSubtitles.Play(&lines);
    }
    // The line shown ("" for none).
    vystl::wstring Shown() const
    {
        // A line counts as shown only with both flags set. Stop clears neither, so after it this
        // still returns the last line.
        return mSubtitles.getIsShowing() && mSubtitles.getText().getVisible() ? mSubtitles.getText().getText()
                                                                              : vystl::wstring();
    }

    // Declared before mSubtitles and so destroyed after it: the text does not outlive its scene.
    CGt2dScene mScene;
    // The scene the view had, put back afterwards.
    CGt2dScene* mpGameScene = nullptr;
    SubtitleComponent mSubtitles;
};

TEST_F(SubtitleComponentTest, LinesShowFromTheirStartAndGoAtTheirEnd)
{
    Play({{1.0f, 2.0f}, {3.0f, 4.0f}});
    EXPECT_TRUE(mSubtitles.getIsPlaying());
    EXPECT_EQ(mSubtitles.getText().getParentFrame(), &mScene);
    EXPECT_EQ(mSubtitles.getText().getLayer(), 65);
    // Clock after each update of 0.5 s, and the line shown then.
    const struct {
        float clock;
        const char16_t* shown;
    } steps[] = {{0.5f, u""},  {1.0f, u"1"}, {1.5f, u"1"}, {2.0f, u""}, {2.5f, u""},
                 {3.0f, u"2"}, {3.5f, u"2"}, {4.0f, u""},  {4.5f, u""}};
    for (const auto& step : steps) {
        mSubtitles.Update(0.5f);
        EXPECT_EQ(mSubtitles.getClock(), step.clock);
        EXPECT_EQ(Shown(), step.shown) << "at " << step.clock;
    }
    EXPECT_TRUE(mSubtitles.getText().getIsLocalised());
}

TEST_F(SubtitleComponentTest, ADueLineReplacesTheShownOneAndOneChangeIsMadePerUpdate)
{
    // At 2.0 the second line falls due while the first has three seconds left; both use the one
    // text, so the later line takes it over.
    Play({{1.0f, 5.0f}, {2.0f, 6.0f}});
    mSubtitles.Update(1.0f);
    EXPECT_EQ(Shown(), u"1");
    mSubtitles.Update(1.0f);
    EXPECT_EQ(Shown(), u"2") << "at 2.0, whatever the first line's end";

    // A line starting at 0 shows on the next update, even one of no time.
    Play({{0.0f, FLT_MAX}});
    // The clock still stands at 2.0 from the updates above, so a start of 0 is already past and an
    // update of no time is enough.
    mSubtitles.Update(0.0f);
    EXPECT_EQ(Shown(), u"1");
}

TEST_F(SubtitleComponentTest, TheClockCountsPlayingTimeOnlyAndIsNeverRestarted)
{
    Play({{0.0f, 1.0f}});
    // This one update jumps past both the start and the end of the line. The line still shows,
    // because the update that shows it does not also take it away.
    mSubtitles.Update(3.0f);
    mSubtitles.Stop();
    EXPECT_FALSE(mSubtitles.getIsPlaying());
    EXPECT_EQ(mSubtitles.getText().getParentFrame(), nullptr);
    mSubtitles.Update(10.0f);
    EXPECT_EQ(mSubtitles.getClock(), 3.0f) << "no time passes while stopped";
    EXPECT_EQ(Shown(), u"1") << "the shown line stays after Stop";

    // Lines whose start has passed show one per update, in order.
    Play({{1.0f, 10.0f}, {2.0f, 10.0f}, {2.5f, 10.0f}});
    // The clock is still at 3.0. Updates of no time show that the number of updates, not the time
    // passed, moves a late queue on.
    mSubtitles.Update(0.0f);
    EXPECT_EQ(Shown(), u"1");
    mSubtitles.Update(0.0f);
    EXPECT_EQ(Shown(), u"2");
    mSubtitles.Update(0.0f);
    EXPECT_EQ(Shown(), u"3");
    EXPECT_EQ(mSubtitles.getNumQueued(), 0);
}

TEST_F(SubtitleComponentTest, PlayTakesAtMostFiftyLinesOutOfTheCallersQueue)
{
    // With room for 60, the caller's queue holds all 52 lines, so the limit of 50 comes from Play.
    SimpleQueue<Subtitle> lines(60);
    for (int i = 0; i < 52; ++i)
        lines.Push(new Subtitle(static_cast<float>(i), static_cast<float>(i) + 0.5f, u"x"));
    mSubtitles.Play(&lines);
    EXPECT_EQ(mSubtitles.getNumQueued(), 50);
    // The two not taken are still the caller's, the first of them line 50; the taken ones left
    // the caller's queue, so every line has one owner.
    ASSERT_EQ(lines.getCount(), 2);
    // Each line starts at its own index, so a start of 50 identifies the 51st line pushed: lines
    // are taken from the front.
    EXPECT_EQ(lines.Peek()->mfStart, 50.0f);

    // A new Play frees what still waited.
    Play({{100.0f, 101.0f}});
    EXPECT_EQ(mSubtitles.getNumQueued(), 1);
    mSubtitles.Stop();
    EXPECT_EQ(mSubtitles.getNumQueued(), 0);
}

TEST_F(SubtitleComponentTest, EachAnchorSitsOnItsPointOfTheAreaTheBottomOnesAboveTheScreensMarginInALevel)
{
    // The area is x, y, width, height: its right edge is 100 + 1000 = 1100, its bottom 50 + 600 =
    // 650 and its centre (600, 350). The handle is the part of the text that sits on the point,
    // from 0 at the left or top to 1 at the right or bottom.
    const Vector4 area{100.0f, 50.0f, 1000.0f, 600.0f};
    const Vector2 margin =
        ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_SUBTITLE);
    // With a margin of zero the cases in a level would pass whether or not it was added.
    ASSERT_NE(margin.Y, 0.0f);
    struct Case {
        SC::EPosition position;
        float x, y, handleX, handleY;
        bool margin;
    };
    const Case cases[] = {
        {SC::E_TOP_LEFT, 100, 50, 0, 0, false},          {SC::E_TOP_RIGHT, 1100, 50, 1, 0, false},
        {SC::E_TOP_CENTRE, 600, 50, 0.5f, 0, false},     {SC::E_MIDDLE_LEFT, 100, 350, 0, 0.5f, false},
        {SC::E_MIDDLE_RIGHT, 1100, 350, 1, 0.5f, false}, {SC::E_CENTRE, 600, 350, 0.5f, 0.5f, false},
        {SC::E_BOTTOM_LEFT, 100, 650, 0, 1, true},       {SC::E_BOTTOM_RIGHT, 1100, 650, 1, 1, true},
        {SC::E_BOTTOM_CENTRE, 600, 650, 0.5f, 1, true},
    };
    for (bool inGame : {false, true}) {
        FlowManager::mbInGame = inGame;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "position " << c.position << (inGame ? " in a level" : ""));
            mSubtitles.SetPosition(c.position, area);
            const Vector2 shift = inGame && c.margin ? margin : Vector2();
            EXPECT_FLOAT_EQ(mSubtitles.getText().getPosition().X, c.x + shift.X);
            EXPECT_FLOAT_EQ(mSubtitles.getText().getPosition().Y, c.y + shift.Y);
            EXPECT_EQ(mSubtitles.getText().getHandle().X, c.handleX);
            EXPECT_EQ(mSubtitles.getText().getHandle().Y, c.handleY);
        }
    }
    // A value outside the list leaves the text where it was.
    mSubtitles.SetPosition(static_cast<SC::EPosition>(9), Vector4{0, 0, 10, 10});
    // The loop ended on the bottom centre in a level, at 600 plus the margin; the area of 10 x 10
    // given here would have moved the text close to 0.
    EXPECT_FLOAT_EQ(mSubtitles.getText().getPosition().X, 600.0f + margin.X);
}

TEST_F(SubtitleComponentTest, WithoutAMainFlowTheSubtitlesSitInThePlayAreaOfNoLevel)
{
    // The handler is shared by the whole program, so the former one is kept and set again at the
    // end.
    IMainScreenFlow* const flow = MainScreenFlow::SetHandler(nullptr);
    // Set to show that this flag alone does not bring in the margin when there is no main flow.
    FlowManager::mbInGame = true;
    SubtitleComponent alone;
    alone.Construct(mFont.Get(), 24.0f, SC::E_BOTTOM_CENTRE);
    EXPECT_EQ(alone.getText().getBoxWidth(), 1088.0f) << "no menu screen is current";
    EXPECT_EQ(alone.getText().getBoxHeight(), 612.0f);
    // The area starts at (96, 54): half the width of 1088 gives the centre, the full height of 612
    // the bottom.
    EXPECT_FLOAT_EQ(alone.getText().getPosition().X, 96.0f + 544.0f);
    EXPECT_FLOAT_EQ(alone.getText().getPosition().Y, 54.0f + 612.0f) << "no level adds the screen's margin";
    MainScreenFlow::SetHandler(flow);
}

TEST_F(SubtitleComponentTest, TheBackgroundReachesTheMarginAtTheAlphaGiven)
{
    mSubtitles.SetBackground(Color::getBlack(), 0.6f, 15.0f);
    const CGt2dObjectText& text = mSubtitles.getText();
    // 0.6 of 255 is 153.
    EXPECT_EQ(text.getBackgroundColour().A, 153);
    EXPECT_EQ(text.getBackgroundColour().R, 0);
    EXPECT_EQ(text.getTopLeftMargin().X, 15.0f);
    EXPECT_EQ(text.getTopLeftMargin().Y, 15.0f);
    EXPECT_EQ(text.getBottomRightMargin().X, 15.0f);
    EXPECT_EQ(text.getBottomRightMargin().Y, 15.0f);
    mSubtitles.SetBackground(Color::getBlack(), 0.0f, 0.0f);
    EXPECT_EQ(text.getBackgroundColour().A, 0) << "no background";
    EXPECT_EQ(text.getTopLeftMargin().X, 0.0f);
}

TEST_F(SubtitleComponentTest, TheWrapBoxIsTheSafeAreaOfTheScreenShown)
{
    // Outside the world screen (here no flow at all): the menus' area, with a wrapping, hidden text.
    EXPECT_EQ(mSubtitles.getText().getBoxWidth(), 950.0f);
    EXPECT_EQ(mSubtitles.getText().getBoxHeight(), 612.0f);
    EXPECT_TRUE(mSubtitles.getText().getWordWrap());
    EXPECT_FALSE(mSubtitles.getText().getVisible());
    // The menus' area has the same left edge but is narrower, so its centre lies at 96 + 950 / 2 =
    // 571.
    EXPECT_FLOAT_EQ(mSubtitles.getText().getPosition().X, 96.0f + 475.0f);

    ZarvoLib::Network::NetworkManager network;
    View::mNetworkManager = &network;
    ScreenTransitions::Construct();
    ZarvoLib::LevelMakers::Give();
    FlowManager::Initialize();
    FlowManager::mMainScreenFlow->SnapToScreen(FlowManager::E_SCREEN_WORLD);
    FlowManager::mMainScreenFlow->Update();
    // The wrap box is chosen in Construct, so the flow must have left the menus before inPlay is
    // built.
    ASSERT_FALSE(FlowManager::IsIOSStyleScreen());
    SubtitleComponent inPlay;
    inPlay.Construct(mFont.Get(), 24.0f, SC::E_CENTRE);
    EXPECT_EQ(inPlay.getText().getBoxWidth(), 1088.0f);
    EXPECT_EQ(inPlay.getText().getBoxHeight(), 612.0f);
    FlowManager::Release();
    // The view must not keep a pointer to the local manager, which ends with this test; the flow
    // is released before it is taken away.
    View::mNetworkManager = nullptr;
    ScreenTransitions::maTransitions.clear();

    mSubtitles.SetSize(Vector2(600.0f, 500.0f));
    EXPECT_EQ(mSubtitles.getText().getBoxWidth(), 600.0f);
    EXPECT_EQ(mSubtitles.getText().getBoxHeight(), 500.0f);
}

} // namespace
