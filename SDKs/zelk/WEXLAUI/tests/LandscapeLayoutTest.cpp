// The social UI over a game in landscape: the toolkit's screen is the game's 480 x 320 point view,
// the status bar is turned to landscape right and the game asks for the layout that follows the
// device (mode 3). Opening the UI lays it out for landscape: the vertical category bar at the left
// edge and the 320-wide content column beside it. Every text, button and field of the account
// flow's e-mail, registration and password screens and of the news, friends, profile and settings
// screens lies on the screen
// (where a list clips it, its visible part does), none of them lies under the category bar, and
// each takes the touches where it shows (the UI's main view spans the whole landscape screen).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeSwitchboard.h"
#include "MainControllerFixture.h"
#include "uik/Button.h"
#include "uik/Control.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/ScrollView.h"
#include "uik/TableView.h"
#include "uik/TextField.h"
#include "uik/Window.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/WEXLA_PopupRegSuccessViewController.h"
#include "zelkui/WEXLAUILayout.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_FriendsNetworkPelmarCell.h"
#include "zelkui/WEXLA_FriendsViewController.h"
#include "zelkui/WEXLA_LogoMessageViewController.h"
#include "zelkui/WEXLA_PelmarDisabledDialog.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_PopupReportUserViewController.h"
#include "zelkui/WEXLA_PopupRequiredSignInViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"
#include "zelkui/WEXLA_ProfileServices.h"
#include "WEXLA_ProfileSettingsEditingCell.h"
#include "WEXLA_ProfileSettingsEditingGenderCell.h"
#include "WEXLA_ProfileSettingsEditingTextCell.h"
#include "zelkui/WEXLA_ProfileSettingsViewController.h"
#include "zelkui/WEXLA_ProfileViewController.h"

using namespace zelk;
using Main = WEXLAUIMainViewController;

namespace {

const uik::Rect K_SCREEN(0, 0, 480, 320);

// A control or text that a player reads or touches, where it shows on the screen: its frame in
// window coordinates cut to the lists that hold it (empty when scrolled out of sight).
struct Shown {
    std::string what;
    uik::Rect rect;
};

// The part of a that lies in b (of no size when they do not meet).
uik::Rect Cut(const uik::Rect& a, const uik::Rect& b)
{
    const double x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return uik::Rect(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
}

bool IsEmpty(const uik::Rect& r)
{
    return r.size.width <= 0.0 || r.size.height <= 0.0;
}

// A text, a field, or a button that takes a tap or shows something (a disabled, empty button
// behind a screen only ends the typing).
bool IsContent(const uik::View& view)
{
    if (const auto* label = dynamic_cast<const uik::Label*>(&view))
        return !label->text().empty();
    if (const auto* button = dynamic_cast<const uik::Button*>(&view))
        return button->isEnabled() || !button->currentTitle().empty() || button->currentImage() ||
               button->currentBackgroundImage();
    return dynamic_cast<const uik::TextField*>(&view) != nullptr;
}

std::string Describe(const uik::View& view)
{
    if (const auto* label = dynamic_cast<const uik::Label*>(&view))
        return "label \"" + label->text() + "\"";
    if (const auto* button = dynamic_cast<const uik::Button*>(&view))
        return "button \"" + button->currentTitle() + "\"";
    if (dynamic_cast<const uik::TableViewCell*>(&view)) {
        // A row, by the first text it shows.
        std::vector<const uik::View*> below{&view};
        for (size_t i = 0; i < below.size(); ++i) {
            if (const auto* label = dynamic_cast<const uik::Label*>(below[i]);
                label && !label->text().empty())
                return "row \"" + label->text() + "\"";
            for (const uik::ViewRef& subview : below[i]->subviews())
                below.push_back(subview.get());
        }
        return "row";
    }
    return "text field";
}

// Lists (scroll views) count with their frame; what they hold, with the part of it that shows
// through the list on the screen: a list that runs past the screen's bottom edge scrolls the rest
// into view.
void Collect(const uik::View& view, const uik::Rect& clip, std::vector<Shown>& out)
{
    if (view.isHidden() || view.alpha() <= 0.0)
        return;
    const uik::Rect inWindow = view.convertRectTo(view.bounds(), nullptr);
    const bool list = dynamic_cast<const uik::ScrollView*>(&view) != nullptr;
    if (list) {
        // Its top left corner on the screen, so that it shows.
        out.push_back({"list", uik::Rect(inWindow.minX(), inWindow.minY(), 1, 1)});
    } else if (IsContent(view) && !IsEmpty(view.bounds())) {
        const uik::Rect cut = Cut(inWindow, clip);
        if (!IsEmpty(cut))
            out.push_back({Describe(view), cut});
    }
    const uik::Rect inner = list ? Cut(Cut(clip, inWindow), K_SCREEN) : clip;
    for (const uik::ViewRef& subview : view.subviews())
        Collect(*subview, inner, out);
}

std::string Text(const uik::Rect& r)
{
    return std::to_string(r.minX()) + "," + std::to_string(r.minY()) + " " + std::to_string(r.size.width) +
           "x" + std::to_string(r.size.height);
}

// A blank button behind the rest of its view, spanning it: a tap anywhere else on the screen
// (the account screens end the typing with it), never a control of its own.
bool IsBackdrop(const uik::View& view)
{
    const auto* button = dynamic_cast<const uik::Button*>(&view);
    const uik::View* parent = view.superview();
    return button && parent && button->currentTitle().empty() && !button->currentImage() &&
           !button->currentBackgroundImage() && parent->subviews().size() > 1 &&
           parent->subviews().front().get() == &view && view.frame() == parent->bounds();
}

// The controls a player taps under the view: enabled buttons and text fields that show, and the
// rows of the lists (a row is chosen by a tap anywhere on it that no control of its own takes).
void CollectControls(uik::View& view, std::vector<uik::View*>& out)
{
    if (view.isHidden() || view.alpha() <= 0.0 || !view.isUserInteractionEnabled())
        return;
    if (auto* control = dynamic_cast<uik::Control*>(&view);
        control && control->isEnabled() && !IsEmpty(view.bounds()) && IsContent(view) && !IsBackdrop(view))
        out.push_back(control);
    if (dynamic_cast<uik::TableViewCell*>(&view) && !IsEmpty(view.bounds()))
        out.push_back(&view);
    for (const uik::ViewRef& subview : view.subviews())
        CollectControls(*subview, out);
}

void CollectLists(uik::View& view, std::vector<uik::ScrollView*>& out)
{
    if (view.isHidden())
        return;
    if (auto* list = dynamic_cast<uik::ScrollView*>(&view); list && list->isScrollEnabled())
        out.push_back(list);
    for (const uik::ViewRef& subview : view.subviews())
        CollectLists(*subview, out);
}

// Whether the button draws something a player sees: its title, its image or background, or the
// text it holds as a link's tap area.
bool Draws(uik::Button& button)
{
    if (!button.currentTitle().empty() || button.currentImage() || button.currentBackgroundImage())
        return true;
    for (const uik::ViewRef& subview : button.subviews())
        if (dynamic_cast<const uik::Label*>(subview.get()) && subview.get() != &button.titleLabel() &&
            !subview->isHidden())
            return true;
    return false;
}

// Where the control shows on the screen: its frame in window coordinates cut to the screen and to
// every view above it that clips what it holds.
uik::Rect ShownPart(const uik::View& control)
{
    uik::Rect shown = Cut(control.convertRectTo(control.bounds(), nullptr), K_SCREEN);
    for (const uik::View* up = control.superview(); up; up = up->superview()) {
        if (up->clipsToBounds())
            shown = Cut(shown, up->convertRectTo(up->bounds(), nullptr));
    }
    return shown;
}

// Whether a tap in the middle of what shows of the control reaches it: the whole control shows
// (or, when it is larger than the list that holds it, all the list shows of it).
bool Tappable(uik::View& control, const uik::ScrollView* list)
{
    const uik::Rect whole = control.convertRectTo(control.bounds(), nullptr);
    const uik::Rect shown = ShownPart(control);
    if (IsEmpty(shown))
        return false;
    bool complete = Cut(whole, shown) == whole;
    if (!complete && list) {
        const uik::Rect seen = ShownPart(*list);
        complete = shown.size.height >= std::min(whole.size.height, seen.size.height) - 0.5 &&
                   shown.size.width >= std::min(whole.size.width, seen.size.width) - 0.5;
    }
    if (!complete)
        return false;
    uik::View* hit = control.window()->hitTest(uik::Point{shown.midX(), shown.midY()});
    return hit == &control || (hit && hit->isDescendantOf(&control));
}

// The nearest list above the view, or null.
const uik::ScrollView* ListAbove(const uik::View& view)
{
    for (const uik::View* up = view.superview(); up; up = up->superview())
        if (const auto* list = dynamic_cast<const uik::ScrollView*>(up))
            return list;
    return nullptr;
}

// Every control under the view that can be tapped with its lists resting where they are, added to
// the reached ones; every control met, to the seen ones (by its description and place in its list).
void Visit(uik::View& root, std::map<const uik::View*, std::string>& seen,
           std::map<const uik::View*, bool>& reached)
{
    root.layoutIfNeeded();
    std::vector<uik::View*> controls;
    CollectControls(root, controls);
    for (uik::View* control : controls) {
        seen.emplace(control,
                     Describe(*control) + " at " + Text(control->convertRectTo(control->bounds(), nullptr)));
        if (Tappable(*control, ListAbove(*control)))
            reached[control] = true;
    }
}

// A player scrolls each list of the view through its whole range, resting every half a list's
// height: every button and field under the view must show whole at some rest, where a tap in it
// reaches it. Answers what cannot be reached.
std::vector<std::string> Unreachable(uik::View& root)
{
    std::map<const uik::View*, std::string> seen;
    std::map<const uik::View*, bool> reached;
    Visit(root, seen, reached);
    std::vector<uik::ScrollView*> lists;
    CollectLists(root, lists);
    for (uik::ScrollView* list : lists) {
        const uik::Point start = list->contentOffset();
        const double top = list->minimumOffset().y, bottom = list->maximumOffset().y;
        const double step = std::max(10.0, list->bounds().size.height / 2.0);
        for (double y = top;; y = std::min(bottom, y + step)) {
            list->setContentOffset(uik::Point{start.x, y});
            Visit(root, seen, reached);
            if (y >= bottom)
                break;
        }
        list->setContentOffset(start);
    }
    std::vector<std::string> out;
    for (const auto& [view, what] : seen)
        if (!reached.count(view))
            out.push_back(what);
    return out;
}

class LandscapeLayoutTest : public testing::Test {
protected:
    LandscapeLayoutTest()
    {
        uik::Screen::main().setBounds(K_SCREEN);
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        makeHarness(true);
    }
    ~LandscapeLayoutTest() override
    {
        mpHarness.reset();
        zelk::WEXLA_DataManager::destroySharedInstance();
    }

    // The UI over the game in landscape; with the real service-disabled screen, or one that only
    // records that it was shown.
    void makeHarness(bool recordingDisabledDialog)
    {
        mpHarness.reset();
        mpHarness = std::make_unique<uiTest::MainControllerHarness>(
            false, 0, "5.0", &zelk::WEXLA_DataManager::getSharedInstance(), recordingDisabledDialog,
            [this](WEXLAUIMainSetup& s) {
                s.news = nullptr;
                s.friends = [] {
                    return std::make_shared<WEXLA_FriendsViewController>(WEXLA_FriendsSetup{});
                };
                s.profile = [this] {
                    return std::make_shared<WEXLA_ProfileViewController>(
                        WEXLA_ProfileScreenSetup{&mHarnessApplication, LinkPolicy({"store.example"})});
                };
                s.profileSettings = [] { return std::make_shared<WEXLA_ProfileSettingsViewController>(); };
            });
        mpHarness->mApplication.setStatusBarOrientation(3);
        main().setUiMode(K_PELMAR_UI_MODE_UNIVERSAL);
    }

    Main& main() { return mpHarness->main(); }
    uik::Rect catBar()
    {
        return main().catBar()->view()->convertRectTo(main().catBar()->view()->bounds(), nullptr);
    }

    // Every shown text, button and field under the view is on the screen and clear of the bar.
    void expectOnScreenBesideTheBar(const uik::View& root)
    {
        std::vector<Shown> shown;
        Collect(root, uik::Rect(-1000, -1000, 3000, 3000), shown);
        EXPECT_FALSE(shown.empty()) << "the screen shows something";
        const uik::Rect bar = catBar();
        uik::Window* window = root.window();
        ASSERT_NE(window, nullptr);
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.what + " at " + Text(s.rect));
            if (s.what != "list") {
                EXPECT_NE(window->hitTest(uik::Point{s.rect.midX(), s.rect.midY()}), window)
                    << "a touch where it shows reaches the UI";
            }
            EXPECT_GE(s.rect.minX(), K_SCREEN.minX() - 0.5);
            EXPECT_GE(s.rect.minY(), K_SCREEN.minY() - 0.5);
            EXPECT_LE(s.rect.maxX(), K_SCREEN.maxX() + 0.5);
            EXPECT_LE(s.rect.maxY(), K_SCREEN.maxY() + 0.5);
            EXPECT_FALSE(s.rect.intersects(bar)) << "under the bar at " << Text(bar);
        }
        // A screen that takes no touches (one behind a pop-up) would pass with nothing reached.
        std::vector<uik::View*> targets;
        CollectControls(const_cast<uik::View&>(root), targets);
        EXPECT_FALSE(targets.empty()) << "the screen has something to touch";
        for (const std::string& what : Unreachable(const_cast<uik::View&>(root)))
            ADD_FAILURE() << what << " never shows whole where a tap reaches it";
    }
    // The screen's list has come: the loading pop-up over it goes, and the screen takes touches.
    static void closeLoading() { WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage(); }
    WEXLA_FriendsViewController* friendsScreen()
    {
        return dynamic_cast<WEXLA_FriendsViewController*>(
            main().screenController(Main::K_SCREEN_FRIENDS).get());
    }
    // The add-friends tab's heading: the picker's search row (its network's name, field and button).
    std::vector<const uik::View*> searchRow()
    {
        const auto& search = friendsScreen()->networkView()->pelmarSearchCell();
        if (!search)
            return {};
        return {search->mNetworkNameLblView.get(), search->mSearchTextView.get(),
                search->mSearchBtnView.get()};
    }
    // Where the logo bubble's picture shows, in window coordinates.
    uik::Rect bubbleBackground()
    {
        const WEXLA_LogoMessageViewController& bubble = *main().logoMessageViewController();
        return bubble.mBackgroundView->convertRectTo(bubble.mBackgroundView->bounds(), nullptr);
    }
    // The heading's parts show, and none lies under the bubble.
    void expectClearOfTheBubble(const std::vector<const uik::View*>& heading)
    {
        EXPECT_FALSE(heading.empty()) << "the heading shows";
        const uik::Rect background = bubbleBackground();
        for (const uik::View* part : heading) {
            ASSERT_NE(part, nullptr);
            ASSERT_NE(part->window(), nullptr);
            const uik::Rect r = part->convertRectTo(part->bounds(), nullptr);
            EXPECT_FALSE(r.intersects(background))
                << Describe(*part) << " at " << Text(r) << " under " << Text(background);
        }
    }

    fnd::Application mHarnessApplication;
    uiTest::FakeSwitchboard mSwitchboard;
    std::unique_ptr<uiTest::MainControllerHarness> mpHarness;
};

TEST_F(LandscapeLayoutTest, OpeningSignedOutLaysTheAccountFlowBesideTheBarWithItsFieldAndContinueWhole)
{
    mpHarness->recording().mbRealAccountFlow = true;
    mpHarness->mStack.service().setLoggedIn(false);
    main().showWEXLAUI();
    EXPECT_EQ(main().layout().kind(), WexlaLayoutKind::PhoneLandscape);
    EXPECT_EQ(mpHarness->mApplication.statusBarOrientation(), 3);
    EXPECT_EQ(main().wexlaOrientation(), 3);
    // The bar stands at the left edge, whole.
    const uik::Rect bar = catBar();
    EXPECT_EQ(bar.minX(), 0.0);
    EXPECT_LE(bar.maxY(), K_SCREEN.maxY());
    ASSERT_NE(main().registrationController(), nullptr);
    auto* enter = dynamic_cast<EnterEmailViewController*>(main().registrationController()->getSubState());
    ASSERT_NE(enter, nullptr);
    const uik::View& flow = *main().registrationController();
    EXPECT_EQ(flow.convertRectTo(flow.bounds(), nullptr), uik::Rect(80, 0, 320, 320));
    expectOnScreenBesideTheBar(flow);
    for (const uik::View* view : {static_cast<const uik::View*>(enter->m_txfEmail.get()),
                                  static_cast<const uik::View*>(enter->m_btnContinue.get())}) {
        ASSERT_NE(view, nullptr);
        const uik::Rect r = view->convertRectTo(view->bounds(), nullptr);
        EXPECT_EQ(Cut(r, K_SCREEN), r) << Text(r);
        EXPECT_FALSE(r.intersects(bar)) << Text(r);
    }
    // The registration form and the password screen after it, in the same place.
    for (const int screen :
         {REG_SCREEN_REGISTER, REG_SCREEN_SIGN_IN, REG_SCREEN_RECOVER_PASSWORD, REG_SCREEN_SETUP_ACCOUNT}) {
        SCOPED_TRACE(screen);
        main().registrationController()->gotoScreen(screen, fnd::Dictionary{{"email", "ann@example.com"}});
        ASSERT_EQ(main().registrationController()->getCurrentScreen(), screen);
        expectOnScreenBesideTheBar(flow);
    }
}

// Turning the device with the registration form and a pop-up open: the flow moves to the new
// layout's frame and lays its form out again, and the pop-up is centred in the new layout.
TEST_F(LandscapeLayoutTest, ATurnMovesTheAccountFlowAndRecentresThePopups)
{
    mpHarness->recording().mbRealAccountFlow = true;
    mpHarness->mStack.service().setLoggedIn(false);
    main().showWEXLAUI();
    RegistrationController& flow = *main().registrationController();
    flow.gotoScreen(REG_SCREEN_REGISTER, fnd::Dictionary{{"email", "ann@example.com"}});
    auto* form = dynamic_cast<RegistrationViewController*>(flow.getSubState());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->m_ScrollView->frame(), uik::Rect(0, 32, 320, 288)) << "opened in landscape";
    main().showPopupRegSuccess();
    ASSERT_NE(main().popupRegSuccess(), nullptr);
    const uik::ViewRef popup = main().popupRegSuccess()->view();
    const double width = popup->frame().size.width;
    const struct {
        int orientation;
        uik::Rect form;
        double popupX;
    } turns[] = {
        {1, uik::Rect(0, 32, 320, 338), (320.0 - width) / 2.0},
        {3, uik::Rect(0, 32, 320, 288), 80.0 + (320.0 - width) / 2.0},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.orientation);
        ASSERT_TRUE(main().rotateToInterfaceOrientation(turn.orientation));
        // Portrait: below the navigation bar, above the category bar; landscape: the column.
        const uik::Rect expected =
            turn.orientation == 1 ? main().layout().accountFlowFrame(true) : uik::Rect(80, 0, 320, 320);
        EXPECT_EQ(flow.frame(), expected);
        EXPECT_EQ(form->m_ScrollView->frame(), turn.form);
        EXPECT_EQ(popup->frame().minX(), turn.popupX);
    }
}

TEST_F(LandscapeLayoutTest, TheSignedInScreensLieOnTheScreenBesideTheBar)
{
    mpHarness->giveFriends();
    main().showWEXLAUI();
    ASSERT_EQ(main().layout().kind(), WexlaLayoutKind::PhoneLandscape);
    const struct {
        const char* what;
        std::function<void()> go;
        int screen;
    } cases[] = {
        {"news", [this] { main().goToNewsFeed(); }, Main::K_SCREEN_NEWS},
        {"friends", [this] { main().goToFriends(); }, Main::K_SCREEN_FRIENDS},
        {"profile", [this] { main().goToProfile(); }, Main::K_SCREEN_PROFILE},
        {"settings", [this] { main().goToProfileSettings(std::nullopt); }, Main::K_SCREEN_PROFILE_SETTINGS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.go();
        ASSERT_EQ(main().getCurrentScreen(), c.screen);
        closeLoading();
        const uik::ViewRef& view = main().screenController(c.screen)->view();
        ASSERT_EQ(view->superview(), main().view().get());
        EXPECT_EQ(view->frame().minX(), 80.0) << "the content column";
        expectOnScreenBesideTheBar(*view);
    }
}

TEST_F(LandscapeLayoutTest, TheDisabledScreenShowsItsMessageAndItsWayBackWholeBesideTheBar)
{
    makeHarness(false);
    mpHarness->giveFriends();
    mpHarness->disableUi();
    main().showWEXLAUI();
    ASSERT_EQ(main().layout().kind(), WexlaLayoutKind::PhoneLandscape);
    auto* dialog = dynamic_cast<WEXLA_PelmarDisabledDialog*>(main().disabledDialog().get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(main().currentViewController(), dialog);
    expectOnScreenBesideTheBar(*dialog->view());
    const uik::View& message = *dialog->mUserFeedbackText;
    const uik::Rect shown = message.convertRectTo(message.bounds(), nullptr);
    EXPECT_EQ(Cut(shown, K_SCREEN), shown) << "the message's box at " << Text(shown) << " shows whole";
    EXPECT_FALSE(shown.intersects(catBar()));
}

// Each row of the settings screen opened for editing, a text row as the player types in it (the
// list does not scroll then): every choice, field and Save of the row shows whole in the list,
// below the screen's title row, and takes a tap; once the typing ends the whole screen passes.
TEST_F(LandscapeLayoutTest, EachOpenSettingsRowShowsWholeBelowTheTitleRow)
{
    for (const char* mark : {"radio_off.png", "radio_on.png", "checkbox.png", "checked.png"})
        uik::Image::registerNamed(mark, uik::Size{24, 24});
    mpHarness->giveFriends();
    main().showWEXLAUI();
    main().goToProfile();
    main().goToProfileSettings(std::nullopt);
    ASSERT_EQ(main().getCurrentScreen(), Main::K_SCREEN_PROFILE_SETTINGS);
    auto& screen = dynamic_cast<WEXLA_ProfileSettingsViewController&>(
        *main().screenController(Main::K_SCREEN_PROFILE_SETTINGS));
    const uik::ViewRef& view = screen.view();
    uik::TableView& list = *screen.mMainTableView;
    const uik::Rect table = list.convertRectTo(list.bounds(), nullptr);
    for (int row = 0; row < WEXLA_ProfileSettingsViewController::K_ROWS; ++row) {
        SCOPED_TRACE(row);
        screen.editSetting(uik::IndexPath{0, row});
        const auto cell = std::dynamic_pointer_cast<WEXLA_ProfileSettingsEditingCell>(
            list.cellForRow(uik::IndexPath{0, row}));
        ASSERT_NE(cell, nullptr);
        if (auto* text = dynamic_cast<WEXLA_ProfileSettingsEditingTextCell*>(cell.get()))
            text->mTextFieldView->becomeFirstResponder();
        view->layoutIfNeeded();
        std::vector<uik::View*> controls;
        CollectControls(*cell, controls);
        EXPECT_TRUE(std::find(controls.begin(), controls.end(), cell->mSaveBtnView.get()) != controls.end());
        for (uik::View* control : controls) {
            const uik::Rect r = control->convertRectTo(control->bounds(), nullptr);
            EXPECT_EQ(Cut(r, table), r)
                << Describe(*control) << " at " << Text(r) << ", the list at " << Text(table);
            EXPECT_TRUE(Tappable(*control, &list)) << Describe(*control) << " at " << Text(r);
            // (Save's title is a text this test does not load.)
            if (auto* button = dynamic_cast<uik::Button*>(control);
                button && control != cell->mSaveBtnView.get()) {
                EXPECT_TRUE(Draws(*button)) << Describe(*control) << " at " << Text(r) << " shows nothing";
            }
        }
        // The gender's buttons: a tap on one chooses it, and each draws whether it is chosen.
        if (auto* gender = dynamic_cast<WEXLA_ProfileSettingsEditingGenderCell*>(cell.get())) {
            for (const auto& [chosen, other] : {std::pair{gender->mFemaleBtnView, gender->mMaleBtnView},
                                                std::pair{gender->mMaleBtnView, gender->mFemaleBtnView}}) {
                const uik::Rect r = chosen->convertRectTo(chosen->bounds(), nullptr);
                const uik::ImageRef before = chosen->currentImage();
                EXPECT_EQ(chosen->window()->tap(uik::Point{r.midX(), r.midY()}), chosen.get());
                EXPECT_TRUE(chosen->isSelected());
                EXPECT_FALSE(other->isSelected());
                EXPECT_NE(chosen->currentImage(), before) << "the chosen one looks chosen";
                EXPECT_EQ(gender->getGender(), chosen == gender->mFemaleBtnView ? 1 : 0);
            }
        }
        cell->hideKeyboard(&list);
        expectOnScreenBesideTheBar(*view);
    }
}

// The add-friends picker's rows (the search row, the networks' rows and the contacts row) and the
// pop-ups that come over the screens (the account-created message, the sign-in question, an
// error with two buttons and the loading pop-up with its cancel): every button and field shows
// whole on the screen where a touch reaches it.
TEST_F(LandscapeLayoutTest, ThePickerRowsAndThePopupsShowWholeAndTakeATouch)
{
    mpHarness->giveFriends();
    main().showWEXLAUI();
    main().goToFriends();
    auto* friends =
        dynamic_cast<WEXLA_FriendsViewController*>(main().screenController(Main::K_SCREEN_FRIENDS).get());
    ASSERT_NE(friends, nullptr);
    friends->rightTabPressed();
    closeLoading();
    {
        SCOPED_TRACE("the add-friends picker");
        friends->view()->layoutIfNeeded();
        std::vector<uik::View*> targets;
        CollectControls(*friends->view(), targets);
        const auto rows = std::count_if(targets.begin(), targets.end(), [](const uik::View* target) {
            return dynamic_cast<const uik::TableViewCell*>(target) != nullptr;
        });
        EXPECT_GE(rows, 4) << "the search row, two networks and the contacts";
        expectOnScreenBesideTheBar(*friends->view());
    }
    WEXLA_PopupMessageManager& messages = WEXLA_PopupMessageManager::getSharedInstance();
    const struct {
        const char* what;
        std::function<uik::ViewRef()> show;
        std::function<void()> close;
    } popups[] = {
        {"the account-created message",
         [this] {
             main().showPopupRegSuccess();
             return main().popupRegSuccess() ? main().popupRegSuccess()->view() : nullptr;
         },
         [this] { main().closePopupRegSuccess(); }},
        {"the sign-in question",
         [this] {
             main().showPopupRequiredSignIn();
             return main().popupRequiredSignIn() ? main().popupRequiredSignIn()->view() : nullptr;
         },
         [this] { main().closePopupRequiredSignIn(); }},
        {"an error",
         [&messages] {
             const WEXLA_ErrorPopupRef error = messages.showPopupErrorMessage(
                 "No connection", "The services cannot be reached right now.", {}, std::string("Cancel"),
                 std::string("Try again"), WEXLA_PopupMessageManager::K_PRIORITY_DEFAULT);
             return error ? error->view() : nullptr;
         },
         [&messages] { messages.removeCurrentError(); }},
        {"the loading pop-up",
         [&messages] {
             messages.showPopupLoadingMessage("Loading...");
             return messages.popupMessageViewController() ? messages.popupMessageViewController()->view()
                                                          : nullptr;
         },
         [&messages] { messages.closePopupMessage(); }},
    };
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.what);
        const uik::ViewRef view = popup.show();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->window(), nullptr) << "on the screen";
        std::vector<uik::View*> controls;
        CollectControls(*view, controls);
        EXPECT_FALSE(controls.empty()) << "it has a button";
        for (const std::string& what : Unreachable(*view))
            ADD_FAILURE() << what << " never shows whole where a tap reaches it";
        popup.close();
    }
}

// The signed-in hint beside the logo, over each screen it opens on: its text keeps clear of its
// close button, and the bubble opens below the screen's title row and the heading under it (the
// news and friends tabs, the profile's back button; the add-friends search row's name and field,
// which come right under the tabs, the bubble opens below).
TEST_F(LandscapeLayoutTest, TheLogoBubbleKeepsClearOfItsCloseButtonAndTheTitleRow)
{
    mpHarness->giveFriends();
    main().showWEXLAUI();
    const struct {
        const char* what;
        std::function<void()> go;
        int screen;
        int titles;
        // The heading's texts and fields below the title row.
        std::function<std::vector<const uik::View*>()> heading;
    } cases[] = {
        {"news", [this] { main().goToNewsFeed(); }, Main::K_SCREEN_NEWS, 2, {}},
        {"friends", [this] { main().goToFriends(); }, Main::K_SCREEN_FRIENDS, 2, {}},
        {"add friends", [this] { main().goToAddFriends(); }, Main::K_SCREEN_FRIENDS, 2,
         [this] { return searchRow(); }},
        {"profile", [this] { main().goToProfile(); }, Main::K_SCREEN_PROFILE, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.go();
        ASSERT_EQ(main().getCurrentScreen(), c.screen);
        closeLoading();
        const uik::ViewRef& screen = main().screenController(c.screen)->view();
        screen->layoutIfNeeded();
        main().showLogoMessageLoggedIn();
        ASSERT_TRUE(main().isLogoMessageShowing());
        const WEXLA_LogoMessageViewController& bubble = *main().logoMessageViewController();
        const uik::Label& message = *bubble.mMessageLblView;
        const uik::Rect text = message.convertRectTo(message.textRect(), nullptr);
        const uik::Rect close =
            bubble.mCloseButtonView->convertRectTo(bubble.mCloseButtonView->bounds(), nullptr);
        EXPECT_FALSE(text.intersects(close)) << Text(text) << " and " << Text(close);
        const uik::Rect background = bubbleBackground();
        EXPECT_EQ(Cut(background, K_SCREEN), background) << "on the screen at " << Text(background);
        std::vector<Shown> shown;
        Collect(*screen, uik::Rect(-1000, -1000, 3000, 3000), shown);
        int titles = 0;
        for (const Shown& s : shown) {
            if (s.what.rfind("button", 0) != 0 || s.rect.minY() > 10.0)
                continue;
            ++titles;
            EXPECT_FALSE(s.rect.intersects(background))
                << s.what << " at " << Text(s.rect) << " under " << Text(background);
        }
        EXPECT_EQ(titles, c.titles) << "the title row's buttons";
        if (c.heading)
            expectClearOfTheBubble(c.heading());
        main().closeLogoMessage();
    }
}

// The bubble opened over a screen whose heading ends high (my friends, the news feed) moves clear
// of the search row when the player changes to the add-friends tab while it shows, and back to
// where it opened when the tab changes back.
TEST_F(LandscapeLayoutTest, TheLogoBubbleMovesClearOfTheSearchRowWhenTheTabChanges)
{
    mpHarness->giveFriends();
    main().showWEXLAUI();
    const struct {
        const char* what;
        std::function<void()> start, change, back;
    } cases[] = {
        {"the tabs of the friends screen", [this] { main().goToFriends(); },
         [this] {
             friendsScreen()->mRightTabBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
         },
         [this] {
             friendsScreen()->mLeftTabBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
         }},
        {"the news feed, then add friends", [this] { main().goToNewsFeed(); },
         [this] { main().goToAddFriends(); }, [this] { main().goToNewsFeed(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        closeLoading();
        main().showLogoMessageLoggedIn();
        ASSERT_TRUE(main().isLogoMessageShowing());
        const uik::Rect opened = bubbleBackground();
        c.change();
        closeLoading();
        ASSERT_EQ(friendsScreen()->currentTab(), WEXLA_FriendsViewController::K_TAB_ADD_FRIENDS);
        ASSERT_TRUE(main().isLogoMessageShowing());
        expectClearOfTheBubble(searchRow());
        c.back();
        closeLoading();
        EXPECT_EQ(bubbleBackground(), opened) << "where it opened";
        main().closeLogoMessage();
    }
}

// The news badge on the vertical bar stands clear of the news button's title.
TEST_F(LandscapeLayoutTest, TheNewsBadgeStandsClearOfItsTitle)
{
    mpHarness->giveFriends();
    main().showWEXLAUI();
    main().catBar()->setNewsBadgeCounter(3);
    zelk::WEXLA_CatBarViewController& bar = *main().catBar();
    ASSERT_NE(bar.mNewsBadgeCounter, nullptr);
    const uik::View& badge = *bar.mNewsBadgeCounter;
    const uik::Label& title = bar.mNewsBtnView->titleLabel();
    bar.view()->layoutIfNeeded();
    const uik::Rect badgeRect = badge.convertRectTo(badge.bounds(), nullptr);
    const uik::Rect titleRect = title.convertRectTo(title.textRect(), nullptr);
    EXPECT_FALSE(badgeRect.intersects(titleRect)) << Text(badgeRect) << " over " << Text(titleRect);
}

// The report pop-up over a screen in the 320-point landscape screen, as the player types its text:
// it moves up for the keyboard, but never so far that its title leaves the screen, and it comes
// back to where it was when the keyboard goes.
TEST_F(LandscapeLayoutTest, TheReportPopupKeepsItsTitleOnTheScreenWhileTyping)
{
    mpHarness->giveFriends();
    main().showWEXLAUI();
    main().goToProfile();
    closeLoading();
    const uik::ViewRef& screen = main().screenController(Main::K_SCREEN_PROFILE)->view();
    auto report = std::make_shared<WEXLA_PopupReportUserViewController>();
    report->setRootController(&main());
    screen->addSubview(report->view());
    report->viewWillAppear(false);
    report->setUserName("Bo");
    const uik::Label& title = *report->mTitleLblView;
    const uik::Rect before = title.convertRectTo(title.bounds(), nullptr);
    ASSERT_GE(before.minY(), 0.0);
    report->keyboardWillShow();
    EXPECT_TRUE(report->isMovedUp());
    const uik::Rect typing = title.convertRectTo(title.bounds(), nullptr);
    EXPECT_LT(typing.minY(), before.minY()) << "it moves up for the keyboard";
    EXPECT_GE(typing.minY(), 0.0) << "the title at " << Text(typing) << " stays on the screen";
    const uik::Rect popup = report->view()->convertRectTo(report->view()->bounds(), nullptr);
    EXPECT_GE(popup.minY(), 0.0) << Text(popup);
    report->keyboardWillHide();
    EXPECT_EQ(title.convertRectTo(title.bounds(), nullptr), before);
    report->cancelPressed();
}

} // namespace
