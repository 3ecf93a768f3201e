// The registration screen's views as the layout builds them and as the loaded screen leaves them:
// every view of the tree in order with its kind, frame and look, and which of the screen's outlets
// holds which view. The layout's golden drawing shows only what is drawn; these rows also pin the
// hidden, empty and untouchable views and the outlets.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <typeinfo>

#include "AccountScreensFixture.h"
#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/Layout.h"
#include "uik/TextField.h"
#include "uik/WebView.h"
#include "zelkui/RegistrationViewController.h"

using namespace zelk;

namespace {

// Gives the class a view really has, not the one it is declared as: typeid on a reference to a
// polymorphic object looks at the object itself. The screen's own label class therefore shows up
// as zelk::WEXLA_AutoSizeLabel and not as uik::Label.
std::string KindOf(const uik::View& view)
{
    int status = 0;
    // With no buffer passed in, the function allocates one with malloc, and the caller owns it.
    char* name = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
    // If demangling fails the pointer is null, so the raw type name is used. Building a string
    // from the null pointer would be undefined.
    std::string kind = status == 0 ? name : typeid(view).name();
    // Must follow the copy into the string above, and must be free rather than delete. Freeing a
    // null pointer does nothing.
    std::free(name);
    return kind;
}

// An empty image reference becomes "-", so that a row keeps its shape whether or not an image is
// set.
std::string ImageName(const uik::ImageRef& image)
{
    return image ? image->name() : "-";
}

// A stream prints whole numbers without decimals, so white reads "1/1/1/1". The recorded rows
// depend on this format, and std::to_string would print six decimals instead.
std::string ColourOf(const uik::Color& colour)
{
    std::ostringstream out;
    out << colour.r << "/" << colour.g << "/" << colour.b << "/" << colour.a;
    return out.str();
}

// One row a view: depth, kind, frame, hidden, and what its kind shows.
void DescribeTree(const uik::View& view, int depth, std::vector<std::string>& rows,
                  std::map<const uik::View*, size_t>& index)
{
    // Walks the tree depth first, a parent before its children and the children in the order of
    // their superview. A row's position in the list therefore identifies its view, and the depth
    // in front shows whose child it is.
    std::ostringstream row;
    // Relative to the superview, not to the screen: the form reads 0,0 although the scroll view
    // around it starts at 32.
    const uik::Rect frame = view.frame();
    row << depth << " " << KindOf(view) << " " << frame.minX() << "," << frame.minY() << " "
        << frame.size.width << "x" << frame.size.height << (view.isHidden() ? " hidden" : "");
    // The casts also match subclasses, so the self-sizing labels print their font, lines, colour
    // and text like plain labels. They are separate ifs, and a view that matches none of them
    // keeps just its kind and frame.
    if (const auto* label = dynamic_cast<const uik::Label*>(&view))
        row << " " << label->fontSize() << "pt lines " << label->numberOfLines() << " colour "
            << ColourOf(label->textColor()) << " '" << label->text() << "'";
    if (const auto* field = dynamic_cast<const uik::TextField*>(&view))
        row << " " << field->fontSize() << "pt" << (field->isSecureTextEntry() ? " secure" : "");
    if (const auto* web = dynamic_cast<const uik::WebView*>(&view))
        row << " " << web->fontSize() << "pt";
    // An enabled button prints nothing about it, so " disabled" appears in a row just where it
    // applies.
    if (const auto* button = dynamic_cast<const uik::Button*>(&view))
        row << (button->isEnabled() ? "" : " disabled") << " image " << ImageName(button->currentImage())
            << " background " << ImageName(button->currentBackgroundImage());
    if (const auto* picture = dynamic_cast<const uik::ImageView*>(&view))
        row << " " << ImageName(picture->image());
    // Must come before the push: the size is then the position this row is about to take. For the
    // root it is 0; after the push it would be one too high.
    index[&view] = rows.size();
    rows.push_back(row.str());
    for (const uik::ViewRef& child : view.subviews())
        DescribeTree(*child, depth + 1, rows, index);
}

// The row of each outlet's view in the tree, "none" for an empty outlet.
std::vector<std::string> Outlets(const RegistrationViewController& s,
                                 const std::map<const uik::View*, size_t>& index)
{
    // Raw pointers taken for comparison by address; nothing here owns a view. The names are labels
    // for the rows and need not match the members.
    const std::pair<const char*, const uik::View*> outlets[] = {
        {"hideKeyboard", s.m_btnHideKeyboard.get()},
        {"pageTitle", s.m_lblPageTitle.get()},
        {"back", s.m_BackView.get()},
        {"scroll", s.m_ScrollView.get()},
        {"form", s.mViewContainer.get()},
        {"background", s.m_imageBkg.get()},
        {"backgroundBottom", s.m_imageBkgBottom.get()},
        {"emailLabel", s.m_lblEmail.get()},
        {"email", s.m_lblEmailId.get()},
        {"allow", s.m_lblAllowText.get()},
        {"userLabel", s.m_lblUsername.get()},
        {"user", s.m_txfUsername.get()},
        {"userIcon", s.m_imvUsernameOk.get()},
        {"userStatus", s.m_lblUsernameOk.get()},
        {"passwordLabel", s.m_lblPassword.get()},
        {"password", s.m_txfPassword.get()},
        {"passwordIcon", s.m_imvPasswordOk.get()},
        {"passwordStatus", s.m_lblPasswordInfo.get()},
        {"confirmLabel", s.m_lblConfirm.get()},
        {"confirm", s.m_txfPasswordVerify.get()},
        {"confirmIcon", s.m_imvConfirmOk.get()},
        {"confirmStatus", s.m_lblConfirmError.get()},
        {"ageLabel", s.m_lblBirthDate.get()},
        {"age", s.m_txfDateofBirth.get()},
        {"terms", s.m_TOSWebView.get()},
        {"termsBox", s.m_BtnTOS.get()},
        {"updates", s.m_lblVyUpdates.get()},
        {"optInBox", s.m_BtnOptIn.get()},
        {"cancel", s.m_BtnCancel.get()},
        {"cancelText", s.m_LblCancel.get()},
        {"signUp", s.m_BtnSignUp.get()},
        {"bottom", s.m_lblInfoMessageBottom.get()},
        {"realNameInfo", s.m_lblRealnameInfo.get()},
        {"phoneInfo", s.m_lblPhoneInfo.get()},
        {"genderInfo", s.m_lblGenderInfo.get()},
        {"optionalNote", s.m_lblOptionalMsg.get()},
    };
    std::vector<std::string> rows;
    for (const auto& [name, view] : outlets) {
        // The index holds the addresses of views met in the tree, so a null outlet is not found,
        // and neither is an outlet whose view hangs outside the tree. Both read "none".
        const auto found = index.find(view);
        rows.push_back(std::string(name) + " " +
                       (found == index.end() ? "none" : std::to_string(found->second)));
    }
    return rows;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own and access to the
// fixture's flow and screens.
class RegistrationScreenTreeTest : public uiTest::AccountScreensFixture { };

// The tree the layout alone builds for a screen that has not loaded: recorded from the layout.
const char* const K_LAYOUT_TREE[] = {
    "0 uik::View 0,0 320x416",
    "1 uik::Button 0,0 320x416 disabled image - background -",
    "2 uik::ImageView 160,208 0x0 -",
    "2 uik::Label 0,0 320x416 15pt lines 1 colour 1/1/1/1 ''",
    "1 uik::Label 20,2 220x30 18pt lines 1 colour 1/1/1/1 ''",
    "1 uik::View 250,2 60x30",
    "2 uik::Button 0,0 60x30 image - background -",
    "3 uik::ImageView 30,15 0x0 -",
    "3 uik::Label 0,0 60x30 15pt lines 1 colour 1/1/1/1 ''",
    "1 uik::ScrollView 0,32 320x384",
    "2 uik::View 0,0 320x404",
    "3 uik::ImageView 0,0 320x404 -",
    "3 uik::Label 10,6 85x20 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Label 100,6 210x20 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Label 10,28 300x14 10pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Label 10,46 85x31 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::TextField 100,46 180x31 14pt",
    "3 uik::ImageView 285,51 20x20 -",
    "3 zelk::WEXLA_AutoSizeLabel 100,77 180x15 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Label 10,94 85x31 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::TextField 100,94 180x31 14pt secure",
    "3 uik::ImageView 285,99 20x20 -",
    "3 zelk::WEXLA_AutoSizeLabel 100,125 180x15 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Label 10,142 85x31 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::TextField 100,142 180x31 14pt secure",
    "3 uik::ImageView 285,147 20x20 -",
    "3 zelk::WEXLA_AutoSizeLabel 100,173 180x15 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Label 10,190 85x31 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::TextField 100,190 60x31 14pt",
    "3 uik::WebView 40,236 270x40 12pt",
    "3 uik::Button 10,241 25x21 image checkbox.png background -",
    "4 uik::ImageView 0,0 25x21 checkbox.png",
    "4 uik::Label 0,0 25x21 15pt lines 1 colour 1/1/1/1 ''",
    "3 zelk::WEXLA_AutoSizeLabel 40,286 270x28 12pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Button 10,291 25x21 image checkbox.png background -",
    "4 uik::ImageView 0,0 25x21 checkbox.png",
    "4 uik::Label 0,0 25x21 15pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Button 10,324 140x40 image - background -",
    "4 uik::ImageView 70,20 0x0 -",
    "4 uik::Label 0,0 140x40 15pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Label 10,329 140x30 14pt lines 0 colour 1/1/1/1 ''",
    "3 uik::Button 170,324 140x40 image - background -",
    "4 uik::ImageView 70,20 0x0 -",
    "4 uik::Label 0,0 140x40 15pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Label 10,374 300x30 10pt lines 0 colour 1/1/1/1 ''",
    "2 uik::ImageView 0,404 320x10 -",
};
// The numbers are positions in K_LAYOUT_TREE counted from 0: "form 10" is the row "2 uik::View 0,0
// 320x404". Adding or removing a row there shifts the number of each outlet below it. The last
// four read "none" because the layout does not build the info labels of the optional rows.
const char* const K_LAYOUT_OUTLETS[] = {
    "hideKeyboard 1",
    "pageTitle 4",
    "back 5",
    "scroll 9",
    "form 10",
    "background 11",
    "backgroundBottom 45",
    "emailLabel 12",
    "email 13",
    "allow 14",
    "userLabel 15",
    "user 16",
    "userIcon 17",
    "userStatus 18",
    "passwordLabel 19",
    "password 20",
    "passwordIcon 21",
    "passwordStatus 22",
    "confirmLabel 23",
    "confirm 24",
    "confirmIcon 25",
    "confirmStatus 26",
    "ageLabel 27",
    "age 28",
    "terms 29",
    "termsBox 30",
    "updates 33",
    "optInBox 34",
    "cancel 37",
    "cancelText 40",
    "signUp 41",
    "bottom 44",
    "realNameInfo none",
    "phoneInfo none",
    "genderInfo none",
    "optionalNote none",
};

// The same screen loaded: texts set, the form's info labels of the optional rows made hidden under
// the user name's status, the back button rebuilt; recorded from the screen.
const char* const K_LOADED_TREE[] = {
    "0 uik::View 0,0 320x416",
    "1 uik::Button 0,0 320x416 disabled image - background -",
    "2 uik::ImageView 160,208 0x0 -",
    "2 uik::Label 0,0 320x416 15pt lines 1 colour 1/1/1/1 ''",
    "1 uik::Label 20,2 220x30 18pt lines 1 colour 1/1/1/1 'Create an account'",
    "1 uik::View 250,2 60x30",
    "2 uik::View 0,0 60x30",
    "3 uik::ImageView 0,15 0x0 -",
    "3 uik::ImageView 60,15 0x0 -",
    "3 uik::ImageView 0,15 0x0 -",
    "3 uik::Label 7,0 53x30 11pt lines 1 colour 1/1/1/1 'Back'",
    "2 uik::Button 0,0 60x30 image - background -",
    "3 uik::ImageView 30,15 0x0 -",
    "3 uik::Label 0,0 60x30 15pt lines 1 colour 1/1/1/1 ''",
    "1 uik::ScrollView 0,32 320x384",
    "2 uik::View 0,0 320x404",
    "3 uik::ImageView 0,0 320x404 -",
    "3 uik::Label 10,6 85x20 12pt lines 0 colour 1/1/1/1 'E-mail'",
    "3 uik::Label 100,6 210x20 12pt lines 0 colour 1/1/1/1 'ann@example.com'",
    "3 uik::Label 10,28 300x14 10pt lines 0 colour 1/1/1/1 'Others can find you'",
    "3 uik::Label 10,46 85x31 12pt lines 0 colour 1/1/1/1 'User name'",
    "3 uik::TextField 100,46 180x31 14pt",
    "3 uik::ImageView 285,51 20x20 -",
    "3 zelk::WEXLA_AutoSizeLabel 100,77 180x15 12pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Label 10,94 85x31 12pt lines 0 colour 1/1/1/1 'Password'",
    "3 uik::TextField 100,94 180x31 14pt secure",
    "3 uik::ImageView 285,99 20x20 -",
    "3 zelk::WEXLA_AutoSizeLabel 100,125 180x15 12pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Label 10,142 85x31 12pt lines 0 colour 1/1/1/1 'Confirm'",
    "3 uik::TextField 100,142 180x31 14pt secure",
    "3 uik::ImageView 285,147 20x20 -",
    "3 zelk::WEXLA_AutoSizeLabel 100,173 180x15 12pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Label 10,190 85x31 12pt lines 0 colour 1/1/1/1 'Age'",
    "3 uik::TextField 100,190 60x31 14pt",
    "3 uik::WebView 40,236 270x40 12pt",
    "3 uik::Button 10,241 25x21 image checkbox.png background -",
    "4 uik::ImageView 0,0 25x21 checkbox.png",
    "4 uik::Label 0,0 25x21 15pt lines 1 colour 1/1/1/1 ''",
    "3 zelk::WEXLA_AutoSizeLabel 40,286 270x28 12pt lines 1 colour 1/1/1/1 'Send me news'",
    "3 uik::Button 10,291 25x21 image checkbox.png background -",
    "4 uik::ImageView 0,0 25x21 checkbox.png",
    "4 uik::Label 0,0 25x21 15pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Button 10,324 140x40 image - background -",
    "4 uik::ImageView 70,20 0x0 -",
    "4 uik::Label 0,0 140x40 15pt lines 1 colour 1/1/1/1 ''",
    "3 uik::Label 10,329 140x30 14pt lines 0 colour 1/1/1/1 'Cancel'",
    "3 uik::Button 170,324 140x40 image - background -",
    "4 uik::ImageView 70,20 0x0 -",
    "4 uik::Label 0,0 140x40 15pt lines 1 colour 1/1/1/1 'Sign up'",
    "3 uik::Label 10,374 300x30 10pt lines 0 colour 1/1/1/1 ''",
    "3 zelk::WEXLA_AutoSizeLabel 100,77 180x15 hidden 12pt lines 1 colour 1/1/1/1 ''",
    "3 zelk::WEXLA_AutoSizeLabel 100,77 180x15 hidden 12pt lines 1 colour 1/1/1/1 ''",
    "3 zelk::WEXLA_AutoSizeLabel 100,77 180x15 hidden 12pt lines 1 colour 1/1/1/1 ''",
    "3 zelk::WEXLA_AutoSizeLabel 100,77 180x15 hidden 12pt lines 1 colour 1/1/1/1 ''",
    "2 uik::ImageView 0,404 320x10 -",
};
// The same outlets against K_LOADED_TREE. The rebuilt back button adds five rows, so the scroll
// view moves from 9 to 14, and the four hidden info labels add four more, so the bottom background
// moves from 45 to 54. Those four labels now fill the outlets that were empty before.
const char* const K_LOADED_OUTLETS[] = {
    "hideKeyboard 1",
    "pageTitle 4",
    "back 5",
    "scroll 14",
    "form 15",
    "background 16",
    "backgroundBottom 54",
    "emailLabel 17",
    "email 18",
    "allow 19",
    "userLabel 20",
    "user 21",
    "userIcon 22",
    "userStatus 23",
    "passwordLabel 24",
    "password 25",
    "passwordIcon 26",
    "passwordStatus 27",
    "confirmLabel 28",
    "confirm 29",
    "confirmIcon 30",
    "confirmStatus 31",
    "ageLabel 32",
    "age 33",
    "terms 34",
    "termsBox 35",
    "updates 38",
    "optInBox 39",
    "cancel 42",
    "cancelText 45",
    "signUp 46",
    "bottom 49",
    "realNameInfo 50",
    "phoneInfo 51",
    "genderInfo 52",
    "optionalNote 53",
};

// The array's length is deduced from the argument, so the tables can grow without a count to keep
// in step. Turning the pointers into strings makes the comparison one of texts and not of
// addresses.
template <size_t N>
std::vector<std::string> Rows(const char* const (&rows)[N])
{
    return std::vector<std::string>(std::begin(rows), std::end(rows));
}

// Loads the layout straight into a new controller without going through the flow. The texts, the
// info labels and the rebuilt back button come with the loaded screen, so this table changes when
// the layout does and not when the screen's own code does.
TEST_F(RegistrationScreenTreeTest, TheLayoutBuildsEveryViewInItsPlaceAndFillsEveryOutlet)
{
    auto fresh = std::make_shared<RegistrationViewController>();
    // The controller is passed as the owner whose outlets the loader fills, and the top-level
    // views come back as the result.
    const std::vector<uik::ViewRef> top =
        uik::LayoutRegistry::shared().load(RegistrationViewController::getNibName(), fresh.get());
    // Stops here unless there is exactly one top-level view, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(top.size(), 1u);
    // The loader also sets the controller's own view, and it must be this same object.
    EXPECT_EQ(fresh->view(), top.front());
    std::vector<std::string> rows;
    std::map<const uik::View*, size_t> index;
    // Has to run before the outlets are listed, since it fills the index they are looked up in.
    DescribeTree(*top.front(), 0, rows, index);
    EXPECT_EQ(rows, Rows(K_LAYOUT_TREE));
    EXPECT_EQ(Outlets(*fresh, index), Rows(K_LAYOUT_OUTLETS));
}

// Opens the screen through the flow, as the program does, and describes it at rest. The row step
// can be read from the table: the user name field starts at 46, its status ends at 77 + 15 = 92,
// and a spacing of 2 makes 48, which is also the distance to the password field at 94.
TEST_F(RegistrationScreenTreeTest, TheLoadedScreenHoldsItsTextsInfoLabelsAndMeasures)
{
    // The address passed here comes back as the text of the e-mail label's row.
    mFlow->gotoScreen(REG_SCREEN_REGISTER, fnd::Dictionary{{"email", std::string("ann@example.com")}});
    auto* s = screen<RegistrationViewController>();
    // An assertion and not an expectation, because the pointer is followed right after.
    ASSERT_NE(s, nullptr);
    std::vector<std::string> rows;
    std::map<const uik::View*, size_t> index;
    DescribeTree(*s->view(), 0, rows, index);
    EXPECT_EQ(rows, Rows(K_LOADED_TREE));
    // The index holds addresses taken from the live view, so the screen must still be the same one
    // when the outlets are listed.
    EXPECT_EQ(Outlets(*s, index), Rows(K_LOADED_OUTLETS));
    // One row step: the user name field's top to its status's bottom and the spacing.
    EXPECT_EQ(s->rowStep(), 48.0);
    EXPECT_EQ(s->preferredLanguage(), "en");
}

} // namespace
