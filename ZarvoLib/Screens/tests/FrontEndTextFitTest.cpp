// Every text of the front end's screens laid out in the data set's fonts (the sizes the screens
// draw them at, the glyphs' real advances) and checked against the box or frame it is drawn in:
// no word cut to its box, no line past its box, no text past the picture, button or card it sits
// on or off the screen's edge, a new player's star counter ("0/270") clear of its star, and the
// pause menu's questions inside their pop-up's panel. Each language runs in a test of its own, the
// longest first; a failure names the text, where it lies and what it overruns.
#include "MenuFlowFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/DefaultDataFiles.h"
#include "RealFontMetrics.h"
#include "TestSupport/TextFit.h"
#include "XnaContent/ContentManager.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibMenus/MoreGamesButton.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpBody.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPopUps/TutorialPopUp.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibResults/Results.h"
#include "AboutScreen.h"
#include "CreditsScreen.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "SettingsScreen.h"
#include "VehicleSelectScreen.h"
#include "VehicleStatBar.h"
#include "ZarvoLibRewards/RewardStars.h"
#include "ZarvoLibRewards/TotalStarAmount.h"
#include "EventSelectScreen.h"
#include "IOSHighScoreTable.h"
#include "LocationSelectScreen.h"
#include "MainMenuScreen.h"
#include "ZarvoLibWidgets/Button.h"

namespace {

using namespace MenuFlowTest;
using TestSupport::Rect;

Microsoft::Xna::Framework::Content::ContentManager* gContent = nullptr;

// The credits layout's panel under the rolling names.
constexpr const char16_t* K_CREDITS_PANEL = u"UI\\ios_style\\EVENT_PANEL_INSTRUCTIONS";

// The frame a text must stay inside: its nearest ancestor that is a picture, a layout layer, a
// button or a card of its own; the frames of composite widgets (a counter, a vehicle card) only
// group their parts and are passed over.
const CGt2dFrame* FrameOf(const CGt2dObjectText& text)
{
    for (const CGt2dFrame* frame = text.getParentFrame(); frame != nullptr; frame = frame->getParentFrame()) {
        if (dynamic_cast<const AnimationLayer*>(frame) || dynamic_cast<const CGt2dObjectImage*>(frame) ||
            dynamic_cast<const Button*>(frame) || dynamic_cast<const MoreGamesButton*>(frame) ||
            dynamic_cast<const PopUpBody*>(frame) || dynamic_cast<const IOSHighScoreTableEntry*>(frame) ||
            dynamic_cast<const IOSHighScoreTable*>(frame))
            return frame;
    }
    return nullptr;
}

class FrontEndTextFitTest : public MenuFlowFixture, public testing::WithParamInterface<const char16_t*> {
protected:
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultFonts(mRoot.Path(), &error)) << error;
        gContent = &mContent;
        Fonts::SetLoader(
            [](CGt2dFont* font, const vystl::wstring& path) { font->LoadContent(gContent, path); });
        mpMetrics = std::make_unique<TextFitTest::RealFontMetrics>();
        mLanguage = GetParam();
    }
    void TearDown() override
    {
        MenuFlowFixture::TearDown();
        mpMetrics.reset();
        Fonts::SetLoader(nullptr);
        gContent = nullptr;
    }
    // Draws a frame (which places every frame where it is drawn), then checks every visible text of
    // the scene.
    void ExpectEveryTextFits(const std::string& screen)
    {
        Frame();
        std::vector<const CGt2dObjectText*> texts;
        TestSupport::CollectVisibleTexts(*View::m2DScene, &texts);
        EXPECT_FALSE(texts.empty()) << screen << ": no text to check";
        const Rect layout{0.0f, 0.0f, static_cast<float>(View::getIOSWidth()),
                          static_cast<float>(View::getIOSHeight())};
        for (const CGt2dObjectText* text : texts) {
            const Rect ink = TestSupport::InkRect(*text);
            // Cards of the strips that are scrolled away are not on the screen.
            if (ink.right <= layout.left || ink.left >= layout.right)
                continue;
            Expect(screen, TestSupport::OwnBoxProblem(*text));
            const CGt2dFrame* frame = FrameOf(*text);
            if (frame)
                Expect(screen,
                       TestSupport::InsideProblem(*text, TestSupport::FrameRect(*frame), "its frame"));
            // A card of a strip may be scrolled partly off the screen; everything else stays on it.
            const Rect onto = frame ? TestSupport::FrameRect(*frame) : ink;
            if (onto.left >= layout.left && onto.right <= layout.right)
                Expect(screen, TestSupport::InsideProblem(*text, layout, "the screen"));
        }
    }
    // The counter's number and maximum keep clear of its star and stand on its pale plate, which the
    // data set paints in its 208 by 80 picture: the plate from 2 to 156 across and 26 to 78 down,
    // the star right of 160. Off the plate, the charcoal number is lost on the dark backdrops.
    void ExpectCounterClearOfItsStar(const std::string& screen, const TotalStarAmount& counter)
    {
        const Rect picture = TestSupport::FrameRect(counter.getStarImage());
        const float across = (picture.right - picture.left) / 208.0f,
                    down = (picture.bottom - picture.top) / 80.0f;
        Rect star = picture;
        star.left = picture.left + 160.0f * across;
        Rect plate = picture;
        plate.left = picture.left + 2.0f * across;
        plate.right = picture.left + 156.0f * across;
        plate.top = picture.top + 26.0f * down;
        plate.bottom = picture.top + 78.0f * down;
        for (const CGt2dObjectText* text : {&counter.getCountText(), &counter.getMaxText()}) {
            Expect(screen, TestSupport::ApartProblem(*text, star, "the star"));
            Expect(screen, TestSupport::InsideProblem(*text, plate, "the plate"));
        }
    }
    void Expect(const std::string& screen, const std::string& problem)
    {
        EXPECT_TRUE(problem.empty()) << screen << ": " << problem;
    }
    Microsoft::Xna::Framework::Content::ContentManager mContent;
    std::unique_ptr<TextFitTest::RealFontMetrics> mpMetrics;
};

TEST_P(FrontEndTextFitTest, EveryTextOfTheMenusFitsItsBox)
{
    StartAtMainMenu();
    ExpectEveryTextFits("main menu");

    // A new player's counter, "0/270", stands clear of its star.
    F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT));
    Frame();
    ExpectCounterClearOfItsStar(
        "a new player's location select",
        static_cast<LocationSelectScreen*>(F::mLocationSelectScreen)->getTotalStars());
    F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
    ASSERT_TRUE(RunToMainMenu());

    // Every location open, each card in view in turn.
    WinStars(270);
    Profile::setSeenRateAppMessage(true);
    F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT));
    auto* locations = static_cast<LocationSelectScreen*>(F::mLocationSelectScreen);
    ASSERT_TRUE(
        RunUntil([locations] { return locations->getState() == LocationSelectScreen::E_STATE_IDLE; }, 300));
    // Every star won: the three digits of "270" stand clear of the star too.
    ExpectCounterClearOfItsStar("a finished player's location select", locations->getTotalStars());
    for (int location = 0; location < LocationSelectScreen::KI_NUM_LOCATIONS; ++location) {
        const_cast<ScrollHelper&>(locations->getScroller()).SetCurrentPosition(-670.0f * float(location));
        Frame();
        ExpectEveryTextFits("location " + std::to_string(location));
    }

    // Every junction's page, then an event's high scores over the first.
    auto* events = static_cast<EventSelectScreen*>(F::mpEventSelect);
    for (int junction = 0; junction < EventSelectScreen::KI_NUM_INTERSECTIONS; ++junction) {
        events->setCurrentIntersection(junction);
        F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT));
        for (int i = 0; i < 10; ++i)
            Frame();
        ExpectEveryTextFits("junction " + std::to_string(junction));
        F::SnapToScreen(F::E_SCREEN_CREDITS);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS));
    }
    events->setCurrentIntersection(0);
    F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT));
    Frame();
    Tap(events->getList(EventSelectScreen::E_LIST_VOVARA_LEADERBOARD)[0]);
    ASSERT_TRUE(
        RunUntil([events] { return events->getState() == EventSelectScreen::E_STATE_HIGH_SCORES; }, 30));
    ExpectEveryTextFits("the event's high scores");
}

// The main menu's more-games caption, its two lines in the picture's lower right: inside the
// picture and off its light rim, which the data set paints 3 pixels wide round the picture.
TEST_P(FrontEndTextFitTest, TheMoreGamesCaptionStandsInsideItsPictureOffTheRim)
{
    constexpr float K_RIM = 3.0f;
    StartAtMainMenu();
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }, 300));
    Frame();
    const MoreGamesButton& button = Menu()->getMoreGamesButton();
    Rect inside = TestSupport::FrameRect(button.getPicture());
    inside.left += K_RIM;
    inside.right -= K_RIM;
    inside.top += K_RIM;
    inside.bottom -= K_RIM;
    Expect("more games", TestSupport::OwnBoxProblem(button.getCaption()));
    Expect("more games",
           TestSupport::InsideProblem(button.getCaption(), inside, "the picture inside its rim"));
}

// The about screen's six buttons: each caption between its bar's end caps, clear of the caps.
TEST_P(FrontEndTextFitTest, TheAboutButtonsHoldTheirCaptionsBetweenTheEndCaps)
{
    StartAtMainMenu();
    F::SnapToScreen(F::E_SCREEN_ABOUT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_ABOUT));
    for (int i = 0; i < 10; ++i)
        Frame();
    const auto* about = static_cast<const AboutScreen*>(F::mpAboutScreen);
    for (int i = 0; i < AboutScreen::KI_NUM_BUTTONS; ++i) {
        const Button& button = about->getButton(i);
        const std::string what = "about button " + std::to_string(i + 1);
        Expect(what, TestSupport::OwnBoxProblem(button.mText));
        Expect(what, TestSupport::InsideProblem(button.mText, TestSupport::FrameRect(button.mMidImage),
                                                "the bar between its end caps"));
    }
}

// After a level: the rewards with their stars and the high scores with the player's row.
TEST_P(FrontEndTextFitTest, EveryTextOfTheRewardsAndHighScoresFitsItsBox)
{
    StartAtMainMenu();
    for (const auto& [mode, level] : {std::pair{Progression::E_GAME_MODE_CLASSIC, u"classic1"},
                                      std::pair{Progression::E_GAME_MODE_ENDLESS, u"endless1"},
                                      std::pair{Progression::E_GAME_MODE_ARCADE, u"arcade1"}}) {
        const std::string what(level, level + std::char_traits<char16_t>::length(level));
        Progression::SetCurrentIntersection(0);
        Progression::SetCurrentGameMode(mode);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
        Progression::SetCurrentLevel(level);
        Progression::getCurrentSession()->StartRound();
        Results::InitializeLevel();
        Level* played = Progression::getCurrentLevel();
        ASSERT_NE(played, nullptr);
        // Every award won: five stars show.
        for (const auto& award : played->maStarAwards)
            StarAwardManager::AwardStar(award.get());
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(123456789);
        Profile::FinishedLevel();
        F::StartFrontEndLoad();
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_REWARDS));
        auto* rewards = static_cast<RewardScreen*>(F::mRewardScreen);
        // Through every reward to the continue button.
        for (int i = 0; i < 600 && rewards->getPhase() != RewardScreen::E_PHASE_CONTINUE; ++i)
            Frame(i % 30 == 0);
        ASSERT_EQ(rewards->getPhase(), RewardScreen::E_PHASE_CONTINUE);
        for (int i = 0; i < 30; ++i)
            Frame();
        ExpectEveryTextFits(what + " rewards");
        // The star total at the top right: its number clear of its star and on its plate, and its
        // whole picture a margin in from the screen's edges.
        const TotalStarAmount& total = rewards->getRewards().mTotalStarAmount;
        ExpectCounterClearOfItsStar(what + " rewards", total);
        const Rect counter = TestSupport::FrameRect(total.getStarImage());
        constexpr float K_EDGE_MARGIN = 20.0f;
        EXPECT_TRUE(counter.left >= K_EDGE_MARGIN && counter.top >= K_EDGE_MARGIN &&
                    counter.right <= static_cast<float>(View::getIOSWidth()) - K_EDGE_MARGIN)
            << what << ": the star total at " << TestSupport::Describe(counter)
            << " runs against the screen's edge (" << View::getIOSWidth() << " wide)";
        // The mode's name on its band and on the block, each star slot on the block.
        const AnimationSetInstance* layout = rewards->getCurrentAnimset();
        ASSERT_NE(layout, nullptr);
        const Rect band =
            TestSupport::FrameRect(*layout->GetLayerBySourceName(u"UI\\ios_style\\AWARDS_TINT.png"));
        const Rect block =
            TestSupport::FrameRect(*layout->GetLayerBySourceName(RewardStars::K_BLOCK_BACKING_LAYER));
        Expect(what, TestSupport::InsideProblem(rewards->getModeTitle(), band, "its band"));
        Expect(what, TestSupport::InsideProblem(rewards->getModeTitle(), block, "the award block"));
        for (const RewardStars::RewardStar* slot : rewards->getRewards().mRewardStars.maStars) {
            ASSERT_NE(slot, nullptr);
            const Rect star = TestSupport::FrameRect(slot->mBlackStar);
            EXPECT_TRUE(star.left >= block.left && star.right <= block.right && star.top >= block.top &&
                        star.bottom <= block.bottom)
                << what << ": star slot " << slot->miIndex << " at " << TestSupport::Describe(star)
                << " is cut by the award block's edge " << TestSupport::Describe(block);
        }
        F::SnapToScreen(F::E_SCREEN_HISCORES);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_HISCORES));
        for (int i = 0; i < 60; ++i)
            Frame();
        ExpectEveryTextFits(what + " high scores");
        F::SnapToScreen(F::E_SCREEN_CREDITS);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS));
    }
}

// The garage: each rating's label ("SMASHBREAKER", "AFTERFLICK" and their translations) stands
// clear of its bar, left of where the bar's fill starts.
TEST_P(FrontEndTextFitTest, TheGaragesRatingLabelsStayClearOfTheirBars)
{
    StartAtMainMenu();
    auto* events = static_cast<EventSelectScreen*>(F::mpEventSelect);
    events->setCurrentIntersection(0);
    F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
    Progression::getCurrentSession()->StartRound();
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 10));
    Frame();
    Tap(&events->getVehicleCard().getVehicleImage());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_VEHICLE_SELECT, 10));
    for (int i = 0; i < 30; ++i)
        Frame();
    VehicleSelectScreen* garage = F::mVehicleSelectScreen;
    for (const VehicleStatBar* bar :
         {&garage->getVehicleSelect().getSmashbreakerBar(), &garage->getVehicleSelect().getAfterflickBar()}) {
        Rect fill = TestSupport::FrameRect(bar->getBar());
        // The fill grows from its left edge: the whole bar's room counts, whatever the rating.
        fill.right = fill.left + VehicleStatBar::KF_UNIT * 7.0f;
        fill.bottom = fill.top + VehicleStatBar::KF_HEIGHT;
        Expect("garage", TestSupport::OwnBoxProblem(bar->getLabel()));
        Expect("garage", TestSupport::ApartProblem(bar->getLabel(), fill, "its bar"));
        EXPECT_LE(TestSupport::InkRect(bar->getLabel()).right, fill.left)
            << "garage: " << TestSupport::Quoted(bar->getLabel()) << " reaches under its bar at "
            << fill.left;
    }
}

// The credits: the title and the continue button's caption inside their bars, apart from each
// other and above the panel; every name and heading of the roll, as it rises through the band,
// across the dark panel's middle, and the panel under the whole band, so that no name is ever read
// on the pale backdrop.
TEST_P(FrontEndTextFitTest, TheCreditsNamesRollOnTheirPanelUnderTheTitle)
{
    StartAtMainMenu();
    auto* credits = static_cast<CreditsScreen*>(F::mCreditsScreen);
    credits->setReturnState(F::E_SCREEN_MAIN_MENU);
    F::SnapToScreen(F::E_SCREEN_CREDITS);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS));
    Frame();
    // The roll enters from below the screen's foot, cut there: its texts are checked as they rise.
    const Rect layout{0.0f, 0.0f, static_cast<float>(View::getIOSWidth()),
                      static_cast<float>(View::getIOSHeight())};
    for (const Button* button : {&credits->getTitle(), &credits->getContinueButton()}) {
        Expect("credits", TestSupport::OwnBoxProblem(button->mText));
        Expect("credits",
               TestSupport::InsideProblem(button->mText, TestSupport::FrameRect(*button), "its bar"));
        Expect("credits", TestSupport::InsideProblem(button->mText, layout, "the screen"));
    }
    const AnimationLayer* panelLayer = LayerOf(credits, K_CREDITS_PANEL);
    ASSERT_NE(panelLayer, nullptr) << "the credits layout has its panel";
    const Rect panel = TestSupport::FrameRect(*panelLayer);
    const Rect title = TestSupport::FrameRect(credits->getTitle());
    const Rect button = TestSupport::FrameRect(credits->getContinueButton());
    const auto band = credits->getRoll().getVisibleBand();
    EXPECT_LE(panel.top, band.Y) << "the panel reaches above the band";
    EXPECT_GE(panel.bottom, static_cast<float>(View::getIOSHeight())) << "and to the screen's foot";
    EXPECT_LE(title.bottom, panel.top) << "the title above the panel";
    EXPECT_LE(button.bottom, panel.top) << "the button above the panel";
    EXPECT_LE(title.right, button.left) << "the title left of the button";
    EXPECT_TRUE(button.right <= static_cast<float>(View::getIOSWidth()) && title.left >= 0.0f);
    Expect("credits", TestSupport::ApartProblem(credits->getContinueButton().mText, title, "the title"));

    Rect inside = panel;
    constexpr float K_RIM = 3.0f;
    inside.left += K_RIM;
    inside.right -= K_RIM;
    int checked = 0;
    while (!credits->getLeaving()) {
        for (int i = 0; i < 15 && !credits->getLeaving(); ++i)
            Frame();
        std::vector<const CGt2dObjectText*> texts;
        TestSupport::CollectVisibleTexts(credits->getRoll(), &texts);
        for (const CGt2dObjectText* text : texts) {
            Rect ink = TestSupport::InkRect(*text);
            if (ink.bottom <= band.Y || ink.top >= band.W)
                continue;
            ++checked;
            Expect("credits", TestSupport::OwnBoxProblem(*text));
            // A text draws only the lines whose tops lie more than a text height above its box's
            // foot: a long list of names must not lose its last names.
            const auto& lines = text->getLines();
            if (!lines.empty()) {
                EXPECT_LT(lines.back().mOffset.Y, text->getBoxHeight() - text->getTextHeight())
                    << "credits: the last line of " << TestSupport::Quoted(*text) << " is not drawn";
            }
            EXPECT_TRUE(ink.left >= inside.left && ink.right <= inside.right)
                << "credits: " << TestSupport::Quoted(*text) << " at " << TestSupport::Describe(ink)
                << " runs off the panel's middle " << TestSupport::Describe(inside);
        }
    }
    EXPECT_GT(checked, 114) << "every block seen in the band";
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU));
}

// The settings' second page: each button's caption inside the bar between its end caps, the four
// bars alike, and their captions written alike.
TEST_P(FrontEndTextFitTest, TheSettingsBarsHoldTheirCaptionsWrittenAlike)
{
    StartAtMainMenu();
    F::SnapToScreen(F::E_SCREEN_SETTINGS);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
    auto* settings = static_cast<SettingsScreen*>(F::mSettingsScreen);
    ASSERT_TRUE(settings->getHasPage2());
    settings->getScroller().SetCurrentPosition(-static_cast<float>(View::getIOSWidth()));
    for (int i = 0; i < 10; ++i)
        Frame();
    const SettingsScreenPage2& page = settings->getPage2();
    const Rect layout{0.0f, 0.0f, static_cast<float>(View::getIOSWidth()),
                      static_cast<float>(View::getIOSHeight())};
    const float firstWidth =
        TestSupport::FrameRect(page.GetButton(0)).right - TestSupport::FrameRect(page.GetButton(0)).left;
    for (int i = 0; i < SettingsScreenPage2::KI_NUM_BUTTONS; ++i) {
        const Button& button = page.GetButton(i);
        const std::string what = "settings button " + std::to_string(i + 1);
        Expect(what, TestSupport::OwnBoxProblem(button.mText));
        Expect(what, TestSupport::InsideProblem(button.mText, TestSupport::FrameRect(button.mMidImage),
                                                "the bar between its end caps"));
        Expect(what, TestSupport::InsideProblem(button.mText, layout, "the screen"));
        const Rect bar = TestSupport::FrameRect(button);
        EXPECT_NEAR(bar.right - bar.left, firstWidth, 1.0f) << what << " is not as wide as the first";
    }
    // The second page's caption is written as its neighbours are, not in capitals alone.
    const vystl::wstring& usage = page.GetButton(3).mText.getText();
    EXPECT_TRUE(std::any_of(usage.begin(), usage.end(),
                            [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF); }))
        << TestSupport::Quoted(page.GetButton(3).mText) << " is in capitals alone";
}

// The pause menu's questions (restart, quit, quit a challenge) as the pop-up shows them: every
// text and answer button inside the panel's dark middle, clear of its rim.
TEST_P(FrontEndTextFitTest, ThePauseMenusQuestionsFitTheirPanel)
{
    // The thickness of the panel frame's rim on the 35-pixel grid.
    constexpr float K_RIM = 7.0f;
    StartAtMainMenu();
    for (StringId::EStringId title :
         {StringId::CONFIRM_RESTART_LOSE_PROGRESS, StringId::CONFIRM_QUIT_LOSE_PROGRESS,
          StringId::CONFIRM_QUIT_LOSE_CHALLENGE_PROGRESS}) {
        const std::string what = "question " + std::to_string(static_cast<int>(title));
        PopUpManager::SpawnPopUp(
            title, StringId::EMPTY_STRING,
            {PopupMenuItem{u"quit", StringId::MENU_YES}, PopupMenuItem{u"cancel", StringId::MENU_NO}},
            u"cancel", u"cancel", nullptr, nullptr);
        ASSERT_TRUE(RunUntil(
            [] {
                return PopUpManager::getPopUp(0) &&
                       PopUpManager::getPopUp(0)->getState() == PopUp::E_STATE_WAITING;
            },
            60));
        Frame();
        PopUpBody& body = PopUpManager::getPopUp(0)->getBody();
        Rect inside = TestSupport::FrameRect(body);
        inside.left += K_RIM;
        inside.right -= K_RIM;
        inside.top += K_RIM;
        inside.bottom -= K_RIM;
        std::vector<const CGt2dObjectText*> texts;
        TestSupport::CollectVisibleTexts(body, &texts);
        EXPECT_GE(texts.size(), 4u) << what << ": the heading, the question and two answers";
        for (const CGt2dObjectText* text : texts) {
            Expect(what, TestSupport::OwnBoxProblem(*text));
            Expect(what, TestSupport::InsideProblem(*text, inside, "the panel's middle"));
        }
        // The frame's pieces fit the panel: none reaches past its edge.
        const Rect panel = TestSupport::FrameRect(body);
        for (const CGt2dFrame* piece : body.getBacking().getChildren()) {
            const Rect drawn = TestSupport::FrameRect(*piece);
            EXPECT_TRUE(drawn.left >= panel.left - 1 && drawn.right <= panel.right + 1 &&
                        drawn.top >= panel.top - 1 && drawn.bottom <= panel.bottom + 1)
                << what << ": a piece of the panel's frame at " << TestSupport::Describe(drawn)
                << " reaches past the panel " << TestSupport::Describe(panel);
        }
        for (int i = 0; i < body.getMenu().getNumEntries(); ++i) {
            const Rect button = TestSupport::FrameRect(*body.getMenu().GetEntryAt(i));
            EXPECT_TRUE(button.left >= inside.left && button.right <= inside.right &&
                        button.top >= inside.top && button.bottom <= inside.bottom)
                << what << ": answer " << i << " at " << TestSupport::Describe(button)
                << " lies on the panel's rim " << TestSupport::Describe(inside);
        }
        for (int i = 0; i < 20 && PopUpManager::getNumPopUps() > 0; ++i) {
            PressB();
            RunUntil([] { return PopUpManager::getNumPopUps() == 0; }, 10);
        }
        ASSERT_EQ(PopUpManager::getNumPopUps(), 0);
    }
}

// The four tutorial cards as play shows them: each title on its plate and each instruction whole
// (no line left out of its box) on the card's panel, inside its rim and clear of the continue
// button below it.
TEST_P(FrontEndTextFitTest, EveryTutorialCardsTextFitsTheCard)
{
    // The panel's pale rim, as the data set paints it.
    constexpr float K_RIM = 3.0f;
    struct Card {
        const char16_t* picture;
        StringId::EStringId title;
        StringId::EStringId body;
    };
    const Card cards[] = {
        {u"tutorial_drive_in_pop_up", StringId::TUTORIAL_IOS_TITLE_1, StringId::TUTORIAL_IOS_BODY_1},
        {u"tutorial_flick_pop_up", StringId::TUTORIAL_IOS_TITLE_2, StringId::TUTORIAL_IOS_BODY_2},
        {u"tutorial_escape_zerurezi_pop_up", StringId::TUTORIAL_IOS_TITLE_3, StringId::TUTORIAL_IOS_BODY_3},
        {u"tutorial_escape_vovara_pop_up", StringId::TUTORIAL_IOS_TITLE_4, StringId::TUTORIAL_IOS_BODY_4},
    };
    StartAtMainMenu();
    for (const Card& card : cards) {
        const std::string what = "tutorial card " + TestSupport::Narrow(card.picture);
        PopUpManager::SpawnTutorialPopUp(card.picture, card.title, card.body);
        ASSERT_TRUE(RunUntil(
            [] {
                const auto* shown = static_cast<const TutorialPopUp*>(PopUpManager::getPopUp(0));
                return shown && shown->getState() == PopUp::E_STATE_WAITING && shown->getAnimationSet() &&
                       shown->getAnimationSet()->IsIdling();
            },
            120))
            << what;
        Frame();
        const auto& shown = *static_cast<const TutorialPopUp*>(PopUpManager::getPopUp(0));
        const AnimationSetInstance& layout = *shown.getAnimationSet();
        const AnimationLayer* panelLayer =
            layout.GetLayerBySourceName(u"UI\\ios_style\\EVENT_PANEL_INSTRUCTIONS");
        ASSERT_NE(panelLayer, nullptr);
        Rect panel = TestSupport::FrameRect(*panelLayer);
        panel.left += K_RIM;
        panel.right -= K_RIM;
        panel.top += K_RIM;
        panel.bottom -= K_RIM;
        const CGt2dObjectText& body = shown.getBodyText();
        EXPECT_FALSE(body.getText().empty()) << what;
        Expect(what, TestSupport::OwnBoxProblem(shown.getTitle()));
        Expect(what, TestSupport::OwnBoxProblem(body));
        Expect(what, TestSupport::InsideProblem(
                         shown.getTitle(),
                         TestSupport::FrameRect(*layout.GetLayerBySourceName(TutorialPopUp::K_TITLE_LAYER)),
                         "its plate"));
        Expect(what, TestSupport::InsideProblem(body, panel, "the card's panel"));
        Expect(what, TestSupport::ApartProblem(body, TestSupport::FrameRect(shown.getContinueButton()),
                                               "the continue button"));
        PopUpManager::Release();
        Frame();
    }
}

// The longest language first: a failure shows the worst case.
INSTANTIATE_TEST_SUITE_P(Languages, FrontEndTextFitTest,
                         testing::Values(u"de", u"fr-fr", u"es", u"it", u"en-us"),
                         [](const testing::TestParamInfo<const char16_t*>& language) {
                             std::string name;
                             for (const char16_t* c = language.param; *c != 0; ++c)
                                 if (*c != u'-')
                                     name.push_back(static_cast<char>(*c));
                             return name;
                         });

} // namespace
